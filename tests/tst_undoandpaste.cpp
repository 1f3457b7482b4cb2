/*
 * Operates the program's main window through keys, clicks, actions and the clipboard, and checks
 * that each change of the colour scheme makes the right number of undo steps and reaches the
 * views. Every test gets a fresh ProgramWindows from init() and works on its scheme, main window
 * and undo stack through borrowed pointers until cleanup() destroys it. The clipboard outlives a
 * test, so those that paste fill it first. Modal dialogs block their caller, so the checks inside
 * them are queued on a timer before the dialog is opened.
 */
#include "app/programwindows.h"
#include "colour/htmlcolour.h"
#include "colour/oklch.h"
#include "colourcode.h"
#include "formats/csscolour.h"
#include "forms/colourentrydialog.h"
#include "forms/mainwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/sliderchangecommand.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/gradientstrip.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <memory>

using Part = ColourScheme::Part;

namespace {
// Compared literally with the message box text, so a change of the wording in the program has to
// be made here too.
const QString noScheme = QStringLiteral("In der Zwischenablage ist kein Farbschema im CSS-Format.");
} // namespace

class TestUndoAndPaste : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, but init() and cleanup() around every test and every data
    // row, so no row sees the scheme or history of another.
    void initTestCase();
    void init();
    void cleanup();

    void keyStepsOfASliderUndoAndRedoAsOne_data();
    void keyStepsOfASliderUndoAndRedoAsOne();
    void undoKeysWorkInTheCodeField();
    void anotherControlEndsTheSliderRun();
    void undoEndsTheSliderRun();
    void captionClickEndsTheSliderRun();
    void undoKeepsTheSelectedPart();
    void webSafeSnapIsOneStep();
    void pasteSetsTheSixParts();
    void pasteWithoutSchemeChangesNothing_data();
    void pasteWithoutSchemeChangesNothing();
    void copyChangePasteCopyIsByteExact();
    void copyAndPasteCarryTheDarkPage();
    void hintsFollowAFullHistory();

    void pasteColourSetsTheSelectedPart_data();
    void pasteColourSetsTheSelectedPart();
    void pasteColourInOkLchMixing();
    void refusedColourChangesNothing_data();
    void refusedColourChangesNothing();
    void mappedColourIsNamedInTheStatusBar();
    void pasteColourKeyInTheCodeFieldOnly();
    void entryDialogReadsAsTyped_data();
    void entryDialogReadsAsTyped();
    void entryDialogSetsTheSelectedPart();
    void entryDialogEnterAndEscape();

private:
    // Looks up by object name below the main window, so it can be used only between init() and
    // cleanup(), and renaming a widget or action in the window breaks the tests that name it.
    template<typename T> T *child(const char *name) const { return namedChild<T>(m_form, name); }
    QAction *action(const char *name) const { return child<QAction>(name); }
    void pressKeys(const char *slider, Qt::Key key, int times);
    // Checks that the sliders, their strips, the code field and the status panel show colour.
    void verifyShows(const QColor &colour);

    std::unique_ptr<ProgramWindows> m_windows;
    // These three point into what m_windows owns; init() sets them anew and they are valid only
    // until cleanup().
    ColourScheme *m_scheme = nullptr;
    MainWindow *m_form = nullptr;
    QUndoStack *m_stack = nullptr;
};

void TestUndoAndPaste::initTestCase()
{
    // QTEST_MAIN has created the QApplication by now; the setup has to be applied before init()
    // builds the first window.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestUndoAndPaste::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    m_scheme = &m_windows->scheme();
    m_form = &m_windows->mainWindow();
    m_stack = &m_windows->undoStack();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // Keyboard focus and window shortcuts need an active window; without it setFocus() and the
    // Ctrl keys in the tests would not take effect.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestUndoAndPaste::cleanup()
{
    m_windows.reset();
}

// Each click is a press and a release on the focused slider, so it moves by times steps. If the
// slider already has the focus, setFocus() causes no focus change; a test that expects two undo
// steps must therefore do something else between two calls.
void TestUndoAndPaste::pressKeys(const char *slider, Qt::Key key, int times)
{
    auto *bar = child<TrackBar>(slider);
    bar->setFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(bar, key);
}

// Meant for RGB mixing and for the colour of the selected part, which is the one the window shows.
// For #DDDDDD each value label must read 221, and the code must stand both in the field and in the
// status panel.
void TestUndoAndPaste::verifyShows(const QColor &colour)
{
    QCOMPARE(slidersColour(m_form), colour);
    QCOMPARE(child<QLabel>("redValueLabel")->text(), QString::number(colour.red()));
    QCOMPARE(child<QLabel>("greenValueLabel")->text(), QString::number(colour.green()));
    QCOMPARE(child<QLabel>("blueValueLabel")->text(), QString::number(colour.blue()));
    // Each strip shows the other two channels of the colour.
    QCOMPARE(paintedRowColour(child<GradientStrip>("redStrip"), colour.red()), colour);
    // The row at the channel's own value must be the whole colour: with #DEDDDD, row 222 of the
    // red strip is painted rgb(222, 221, 221). A strip that kept an old green or blue would differ
    // there.
    QCOMPARE(paintedRowColour(child<GradientStrip>("greenStrip"), colour.green()), colour);
    QCOMPARE(paintedRowColour(child<GradientStrip>("blueStrip"), colour.blue()), colour);
    QCOMPARE(child<QLineEdit>("codeField")->text(), HtmlColour::fromColour(colour));
    QCOMPARE(statusCode(m_form), HtmlColour::fromColour(colour));
}

void TestUndoAndPaste::keyStepsOfASliderUndoAndRedoAsOne_data()
{
    // The redo action has two key combinations, and each must lead to the same result.
    QTest::addColumn<QKeyCombination>("redoKey");
    QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier,
                                                     Qt::Key_Z);
}

void TestUndoAndPaste::keyStepsOfASliderUndoAndRedoAsOne()
{
    QFETCH(QKeyCombination, redoKey);
    QAction *undo = action("undoAction");
    QAction *redo = action("redoAction");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // Down raises the value: five steps from 0xDD.
    pressKeys("redSlider", Qt::Key_Down, 5);
    // 221 + 5 = 226. The five key clicks changed the scheme five times but were merged into one
    // step, as the count shows.
    const QColor moved = QColor::fromRgb(0xDD + 5, 0xDD, 0xDD);
    QCOMPARE(m_scheme->colour(Part::TopBackground), moved);
    QCOMPARE(m_stack->count(), 1);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->statusTip(), QStringLiteral("Rückgängig: Schieberegler Rot"));

    // Sent to the window rather than the slider, so the key works as a shortcut of the window.
    QTest::keyClick(m_form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    verifyShows(QColor::fromRgb(0xDD, 0xDD, 0xDD));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->statusTip(), QStringLiteral("Wiederholen: Schieberegler Rot"));
    QCOMPARE(undo->statusTip(), QStringLiteral("Nichts rückgängig zu machen"));

    QTest::keyClick(m_form, redoKey.key(), redoKey.keyboardModifiers());
    QCOMPARE(m_scheme->colour(Part::TopBackground), moved);
    verifyShows(moved);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // Undo and redo themselves are no steps.
    QCOMPARE(m_stack->count(), 1);
}

// The read-only code field leaves the undo and redo keys to the window.
void TestUndoAndPaste::undoKeysWorkInTheCodeField()
{
    pressKeys("redSlider", Qt::Key_Down, 1);
    auto *field = child<QLineEdit>("codeField");
    field->setFocus();
    // An editable QLineEdit claims these keys for its own text history before a shortcut can see
    // them. Sending them to the focused field shows that this one lets them pass.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_scheme->colour(Part::TopBackground), QColor::fromRgb(0xDD + 1, 0xDD, 0xDD));
    QCOMPARE(field->text(), QStringLiteral("#DEDDDD"));
}

void TestUndoAndPaste::anotherControlEndsTheSliderRun()
{
    pressKeys("redSlider", Qt::Key_Down, 2);
    // Copying changes no colour and pushes no step, yet it separates the two runs: the red value
    // goes from 221 to 223 and then to 226, and one undo goes back to 223, not to 221.
    QTest::mouseClick(child<QPushButton>("copyButton"), Qt::LeftButton);
    pressKeys("redSlider", Qt::Key_Down, 3);
    QCOMPARE(m_stack->count(), 2);
    action("undoAction")->trigger();
    QCOMPARE(m_scheme->colour(Part::TopBackground), QColor::fromRgb(0xDD + 2, 0xDD, 0xDD));
    verifyShows(QColor::fromRgb(0xDD + 2, 0xDD, 0xDD));
}

// Undo, then the same slider again: after the undo the slider's earlier step is on top of the
// stack, and the new change must not merge into it.
void TestUndoAndPaste::undoEndsTheSliderRun()
{
    pressKeys("redSlider", Qt::Key_Down, 2);
    // A scheme with one property sets only that part and leaves the other five, so the red value
    // of the top background survives the paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("--unten-schrift: #123456;"));
    // Sent to the slider, which keeps the focus throughout, so only the paste and its undo can end
    // the run, not a change of focus.
    QTest::keyClick(child<TrackBar>("redSlider"), Qt::Key_V,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_scheme->code(Part::BottomText), QStringLiteral("#123456"));
    QTest::keyClick(child<TrackBar>("redSlider"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_scheme->code(Part::BottomText), QStringLiteral("#000000"));
    pressKeys("redSlider", Qt::Key_Down, 1);
    // Pushing the new slider step discards the undone paste, which leaves the first slider step
    // and the new one. A count of 1 would mean that the two had merged.
    QCOMPARE(m_stack->count(), 2);
    action("undoAction")->trigger();
    verifyShows(QColor::fromRgb(0xDD + 2, 0xDD, 0xDD));
}

// A caption takes no focus, yet a click on it is something else the user did.
void TestUndoAndPaste::captionClickEndsTheSliderRun()
{
    pressKeys("redSlider", Qt::Key_Down, 2);
    QTest::mouseClick(child<QWidget>("topTextCaption"), Qt::LeftButton);
    // Confirms that the focus stayed, so the second step below must come from the click itself and
    // not from a focus change.
    QVERIFY(child<TrackBar>("redSlider")->hasFocus());
    pressKeys("redSlider", Qt::Key_Down, 1);
    QCOMPARE(m_stack->count(), 2);
}

// Undo restores the colours of another part; the selected part and the sliders stay.
void TestUndoAndPaste::undoKeepsTheSelectedPart()
{
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    pressKeys("greenSlider", Qt::Key_Down, 3);
    // The text part starts as black, so three steps of the green slider give 0, 3, 0.
    QCOMPARE(m_scheme->colour(Part::MiddleText), QColor::fromRgb(0, 3, 0));
    QTest::mouseClick(child<QRadioButton>("topBackgroundRadio"), Qt::LeftButton);
    // Selecting a part leaves no step.
    QCOMPARE(m_stack->count(), 1);

    QTest::keyClick(m_form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QCOMPARE(m_form->selectedPart(), Part::TopBackground);
    // The step belongs to the middle text, but the window must go on showing the selected top
    // background, not the part whose colour came back.
    verifyShows(QColor::fromRgb(0xDD, 0xDD, 0xDD));

    // With the changed part selected, the sliders follow its restored colour.
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    QTest::keyClick(m_form, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_scheme->colour(Part::MiddleText), QColor::fromRgb(0, 3, 0));
    QCOMPARE(m_form->selectedPart(), Part::MiddleText);
    verifyShows(QColor::fromRgb(0, 3, 0));
    QTest::keyClick(m_form, Qt::Key_Z, Qt::ControlModifier);
    verifyShows(QColor::fromRgb(0, 0, 0));
}

void TestUndoAndPaste::webSafeSnapIsOneStep()
{
    // Nine steps bring red to 230, just past 229.5, the middle between the web-safe levels 204 and
    // 255, so it snaps up to 255. Green and blue at 221 snap down to 204. With eight steps red
    // would be 229 and go down as well.
    pressKeys("redSlider", Qt::Key_Down, 9);
    QTest::mouseClick(child<QPushButton>("webSafeButton"), Qt::LeftButton);
    QCOMPARE(m_scheme->colour(Part::TopBackground), QColor::fromRgb(255, 204, 204));
    QCOMPARE(action("undoAction")->statusTip(), QStringLiteral("Rückgängig: Webfarbe"));
    // The first undo takes back only the snap, the second the nine key steps as one.
    action("undoAction")->trigger();
    verifyShows(QColor::fromRgb(0xDD + 9, 0xDD, 0xDD));
    action("undoAction")->trigger();
    verifyShows(QColor::fromRgb(0xDD, 0xDD, 0xDD));
    QVERIFY(!action("undoAction")->isEnabled());
}

void TestUndoAndPaste::pasteSetsTheSixParts()
{
    // Mixes the spellings that must be read: a property before the :root block, a comment,
    // three-digit codes, rgb() with blanks and with commas, upper case, blanks before a semicolon,
    // a missing last semicolon, and an order other than that of the parts.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("/* aus dem Stylesheet */\n"
                       "--unten-schrift: rgb(0 17 34);\n"
                       ":root {\n"
                       "\t--oben-hintergrund: #123;\n"
                       "\t--mitte-schrift: RGB(170, 187, 204);\n"
                       "\t--oben-schrift: #445566 ;\n"
                       "\t--unten-hintergrund:#ddeeff;--mitte-hintergrund: #789\n"
                       "}\n"));
    QTest::keyClick(m_form, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // In the order of the parts: background, then text, for top, middle and bottom. Three-digit
    // codes double each digit, so #123 becomes #112233, and rgb(0 17 34) is #001122.
    const std::array<QString, 6> codes
        = { QStringLiteral("#112233"), QStringLiteral("#445566"), QStringLiteral("#778899"),
            QStringLiteral("#AABBCC"), QStringLiteral("#DDEEFF"), QStringLiteral("#001122") };
    QCOMPARE(m_scheme->codes(), codes);
    QCOMPARE(m_form->selectedPart(), Part::TopBackground);
    verifyShows(QColor::fromRgb(0x11, 0x22, 0x33));
    QCOMPARE(child<QAction>("undoAction")->statusTip(),
             QStringLiteral("Rückgängig: Schema aus CSS einfügen"));

    // One step: one undo brings all six back.
    QTest::keyClick(m_form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    verifyShows(QColor::fromRgb(0xDD, 0xDD, 0xDD));
    QVERIFY(!action("undoAction")->isEnabled());
}

void TestUndoAndPaste::pasteWithoutSchemeChangesNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << noScheme;
    QTest::newRow("a colour code") << QStringLiteral("#FF0000") << noScheme;
    QTest::newRow("other CSS") << QStringLiteral("body { color: red; }") << noScheme;
    // The first property is valid, but one bad value refuses the whole paste: the scheme must not
    // be changed in part, and the message names the property at fault.
    QTest::newRow("a bad value among good ones")
        << QStringLiteral("--oben-hintergrund: #000; --mitte-schrift: rot;")
        << QStringLiteral("Die Eigenschaft --mitte-schrift hat keine g\u00FCltige Farbe: "
                          "\u201Erot\u201C ist keine CSS-Farbe.");
}

void TestUndoAndPaste::pasteWithoutSchemeChangesNothing()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    // A step to redo, which a paste that changes nothing must keep.
    pressKeys("blueSlider", Qt::Key_Down, 2);
    action("undoAction")->trigger();
    QVERIFY(action("redoAction")->isEnabled());

    QGuiApplication::clipboard()->setText(clipboard);
    // Has to exist before the action runs, as it collects the requests for message boxes made from
    // then on.
    MessageRecorder recorder;
    action("pasteCssAction")->trigger();
    QCOMPARE(recorder.requests().size(), 1);
    const AppMessageBox::Request request = recorder.requests().at(0);
    QCOMPARE(request.text, message);
    QCOMPARE(request.title, QStringLiteral("Fehler"));
    QCOMPARE(request.icon, AppMessageBox::Icon::Error);
    QCOMPARE(request.buttons, AppMessageBox::Buttons::Ok);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    verifyShows(QColor::fromRgb(0xDD, 0xDD, 0xDD));
    QVERIFY(!action("undoAction")->isEnabled());
    // QUndoStack drops the steps that could be redone as soon as anything is pushed, so this fails
    // even for a pushed step that changes no colour.
    QVERIFY(action("redoAction")->isEnabled());
}

void TestUndoAndPaste::copyChangePasteCopyIsByteExact()
{
    // Black, white and bytes below 0x10 are among the colours, so a lost leading zero in the text
    // would show up as a difference.
    m_scheme->setColours({ QColor::fromRgb(0x12, 0x34, 0x56), QColor::fromRgb(0xFE, 0xDC, 0xBA),
                           QColor::fromRgb(0, 0, 0), QColor::fromRgb(255, 255, 255),
                           QColor::fromRgb(0x0A, 0x0B, 0x0C), QColor::fromRgb(0xA0, 0xB0, 0xC0) });
    const ColourScheme::Colours copied = m_scheme->colours();
    action("copyCssAction")->trigger();
    const QByteArray first = QGuiApplication::clipboard()->text().toUtf8();

    pressKeys("redSlider", Qt::Key_Up, 4);
    // Changes a second part as well. The bottom text stays selected, which is why its colour, the
    // last of the six, is the one shown after the paste.
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    pressKeys("greenSlider", Qt::Key_Down, 4);
    QVERIFY(m_scheme->colours() != copied);

    action("pasteCssAction")->trigger();
    QCOMPARE(m_scheme->colours(), copied);
    verifyShows(QColor::fromRgb(0xA0, 0xB0, 0xC0));
    // Cleared so that the comparison below cannot succeed with the text of the first copy.
    QGuiApplication::clipboard()->clear();
    action("copyCssAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), first);
}

// A scheme with a dark page is copied with both pages and pasted back to both, as one step.
void TestUndoAndPaste::copyAndPasteCarryTheDarkPage()
{
    ColourScheme::Colours dark;
    dark.fill(QColor::fromRgb(0x16, 0x16, 0x16));
    // Index 1 is the top text. It alone differs from the rest of the dark page, so a mix-up of
    // parts or pages would be noticed: its light colour is #000000, its dark one #F0E0D0.
    dark[1] = QColor::fromRgb(0xF0, 0xE0, 0xD0);
    m_windows->pages().setDarkColours(dark);
    const ColourScheme::Colours light = m_scheme->colours();
    action("copyCssAction")->trigger();
    const QByteArray first = QGuiApplication::clipboard()->text().toUtf8();
    QVERIFY(first.contains("--oben-schrift: light-dark(#000000, #F0E0D0);"));

    // Both pages are changed before the paste, the light one by the slider and the dark one by
    // removing it, so the paste has to restore each of them.
    pressKeys("redSlider", Qt::Key_Up, 4);
    m_windows->pages().setDarkColours(std::nullopt);
    // Counted only now, so that the steps made so far do not matter and the paste alone accounts
    // for the one more.
    const int steps = m_stack->count();
    action("pasteCssAction")->trigger();
    QCOMPARE(m_stack->count(), steps + 1);
    QCOMPARE(m_scheme->colours(), light);
    QCOMPARE(m_windows->pages().darkColours(), std::optional<ColourScheme::Colours>(dark));
    QGuiApplication::clipboard()->clear();
    action("copyCssAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), first);
}

// With a full history every new step drops the oldest, and the stack's position stays where it
// was; the hints must still name the newest step.
void TestUndoAndPaste::hintsFollowAFullHistory()
{
    // Colour and last argument differ from push to push, so that the commands count as steps of
    // their own; i = 257, for example, gives rgb(1, 1, 1). The stack takes ownership of each
    // command. The two pushes beyond the limit drop the two oldest steps.
    for (int i = 0; i < ProgramWindows::undoLimit + 2; ++i)
        m_stack->push(new SliderChangeCommand(m_scheme, Part::BottomText,
                                              QColor::fromRgb(i % 256, i / 256, 1),
                                              MixingChannel::Id::Red, quint64(i)));
    QCOMPARE(m_stack->count(), ProgramWindows::undoLimit);
    QCOMPARE(action("undoAction")->statusTip(), QStringLiteral("Rückgängig: Schieberegler Rot"));
    QGuiApplication::clipboard()->setText(QStringLiteral("--oben-schrift: #fff"));
    action("pasteCssAction")->trigger();
    QCOMPARE(action("undoAction")->statusTip(),
             QStringLiteral("Rückgängig: Schema aus CSS einfügen"));
    action("undoAction")->trigger();
    QCOMPARE(action("redoAction")->statusTip(),
             QStringLiteral("Wiederholen: Schema aus CSS einfügen"));
}

void TestUndoAndPaste::pasteColourSetsTheSelectedPart_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("code");
    QTest::newRow("#RRGGBB") << QStringLiteral("#3366CC") << QStringLiteral("#3366CC");
    // Blanks, tabs and line ends around the code are ignored, and the code is shown in upper case.
    QTest::newRow("lower case, blanks around")
        << QStringLiteral(" \t#a0b1c2\n") << QStringLiteral("#A0B1C2");
    // Read by the full CSS colour reader.
    QTest::newRow("#RGB") << QStringLiteral("#36c") << QStringLiteral("#3366CC");
    // 51, 102 and 204 are 0x33, 0x66 and 0xCC, so this is the same colour as in the rows above.
    QTest::newRow("rgb()") << QStringLiteral("rgb(51 102 204)") << QStringLiteral("#3366CC");
    QTest::newRow("named") << QStringLiteral("RebeccaPurple") << QStringLiteral("#663399");
}

// The selected part gets the colour, as one step; the other five stay.
void TestUndoAndPaste::pasteColourSetsTheSelectedPart()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, code);
    QTest::mouseClick(child<QRadioButton>("middleBackgroundRadio"), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(clipboard);
    MessageRecorder recorder;
    QTest::keyClick(m_form, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(recorder.requests().isEmpty());
    ColourScheme::Colours expected = ColourScheme::startColours();
    // The numeric value of a part is its index in the six colours, so comparing the whole array
    // also proves that the other five are unchanged.
    expected[size_t(Part::MiddleBackground)] = colourFromCode(code);
    QCOMPARE(m_scheme->colours(), expected);
    verifyShows(expected[size_t(Part::MiddleBackground)]);
    QCOMPARE(child<ColourLabel>("middleBackgroundCaption")->caption(),
             QStringLiteral("Hintergrund: ") + code);
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(action("undoAction")->statusTip(), QStringLiteral("Rückgängig: Farbe einfügen"));
    action("undoAction")->trigger();
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    // Undo brings back #999999, the start colour of the middle background, which is still
    // selected.
    verifyShows(QColor::fromRgb(0x99, 0x99, 0x99));
}

// Mixing in OKLCH, the sliders move to the pasted colour's coordinates and the part keeps the
// pasted colour itself.
void TestUndoAndPaste::pasteColourInOkLchMixing()
{
    action("oklchMixingAction")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("#3366CC"));
    action("pasteColourAction")->trigger();
    const QColor pasted = QColor::fromRgb(0x33, 0x66, 0xCC);
    QCOMPARE(m_scheme->colour(Part::TopBackground), pasted);
    // The slider positions are whole numbers and mostly cannot hit the colour exactly. The colour
    // must therefore stay the pasted one instead of being worked out again from the rounded
    // positions.
    QCOMPARE(slidersColour(m_form), pasted);
    const OkLch coordinates = OkLch::fromColour(pasted);
    // In this mixing the first slider holds the lightness in hundredths, so 0.546 would become 55,
    // and the third the hue, rounded to a whole number.
    QCOMPARE(child<TrackBar>("redSlider")->value(), int(std::lround(coordinates.lightness * 100)));
    QCOMPARE(child<TrackBar>("blueSlider")->value(), int(std::lround(coordinates.hue)));
    QCOMPARE(statusCode(m_form), QStringLiteral("#3366CC"));
    // Neither switching the mixing nor moving the sliders to the new coordinates may add a step
    // beside the paste.
    QCOMPARE(m_stack->count(), 1);
}

void TestUndoAndPaste::refusedColourChangesNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("empty") << QString();
    QTest::newRow("words") << QStringLiteral("kein Farbwert");
    QTest::newRow("five digits") << QStringLiteral("#12345");
    // Valid for the action that pastes a scheme, but not as a single colour.
    QTest::newRow("a whole scheme") << QStringLiteral("--oben-hintergrund: #000000;");
    QTest::newRow("two colours") << QStringLiteral("#000000 #FFFFFF");
    // The colour itself is readable, but it is refused because of its opacity below 100%.
    QTest::newRow("transparent") << QStringLiteral("rgb(0 0 0 / 50%)");
}

// The reader's message in a box; the scheme, the page and what can be redone stay.
void TestUndoAndPaste::refusedColourChangesNothing()
{
    QFETCH(QString, clipboard);
    pressKeys("blueSlider", Qt::Key_Down, 2);
    action("undoAction")->trigger();
    QVERIFY(action("redoAction")->isEnabled());

    QGuiApplication::clipboard()->setText(clipboard);
    MessageRecorder recorder;
    QTest::keyClick(m_form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(recorder.requests().size(), 1);
    const AppMessageBox::Request request = recorder.requests().at(0);
    // The expected text comes from the reader itself, so the test requires that its message
    // reaches the box unchanged, whatever the wording. The check for an empty text keeps two empty
    // strings from passing as equal.
    const QString error = CssColour::parse(clipboard).error;
    QVERIFY(!error.isEmpty());
    QCOMPARE(request.text, error);
    QCOMPARE(request.title, QStringLiteral("Fehler"));
    QCOMPARE(request.icon, AppMessageBox::Icon::Error);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    verifyShows(QColor::fromRgb(0xDD, 0xDD, 0xDD));
    QVERIFY(!action("undoAction")->isEnabled());
    QVERIFY(action("redoAction")->isEnabled());
}

// A colour outside sRGB is set as mapped, and the status bar says so; a colour inside it leaves
// the hint as it was.
void TestUndoAndPaste::mappedColourIsNamedInTheStatusBar()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("#3366CC"));
    action("pasteColourAction")->trigger();
    QVERIFY(!statusHint(m_form).contains(QStringLiteral("abgebildet")));

    const QString outside = QStringLiteral("oklch(70% 0.4 150)");
    // The mapped colour is taken from the reader instead of being written out here. Checking
    // mapped first makes sure that the example really lies outside sRGB; otherwise the hint would
    // not be due.
    const CssColour::Result expected = CssColour::parse(outside);
    QVERIFY(expected.isValid());
    QVERIFY(expected.mapped);
    QGuiApplication::clipboard()->setText(outside);
    action("pasteColourAction")->trigger();
    QCOMPARE(m_scheme->colour(Part::TopBackground), *expected.colour);
    QCOMPARE(statusHint(m_form),
             QStringLiteral("\u201Eoklch(70% 0.4 150)\u201C wurde in sRGB abgebildet: ")
                 + HtmlColour::fromColour(*expected.colour));
    // One step for each of the two pastes; being mapped adds none.
    QCOMPARE(m_stack->count(), 2);

    // A scheme pasted as CSS says so too when one of its colours was mapped.
    QGuiApplication::clipboard()->setText(
        QStringLiteral(":root { --mitte-schrift: #123456; --unten-schrift: ") + outside
        + QStringLiteral("; }"));
    action("pasteCssAction")->trigger();
    QCOMPARE(m_scheme->colour(Part::BottomText), *expected.colour);
    QCOMPARE(statusHint(m_form),
             QStringLiteral("Farben aus der Zwischenablage wurden in sRGB abgebildet"));
}

// Ctrl+V pastes a colour also from the read-only code field, but an editable field of the window
// keeps its own paste.
void TestUndoAndPaste::pasteColourKeyInTheCodeFieldOnly()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("#123456"));
    auto *codeField = child<QLineEdit>("codeField");
    codeField->setFocus();
    QTest::keyClick(codeField, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_scheme->code(Part::TopBackground), QStringLiteral("#123456"));
    QCOMPARE(codeField->text(), QStringLiteral("#123456"));

    QGuiApplication::clipboard()->setText(QStringLiteral("#654321"));
    // Added to the window for this test only, so that an editable field has the focus in the same
    // window in which the shortcut is active.
    auto *editable = new QLineEdit(m_form->centralWidget());
    editable->show();
    editable->setFocus();
    QTest::keyClick(editable, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editable->text(), QStringLiteral("#654321"));
    // Still the colour of the first paste: the key was used up by the editable field and did not
    // also reach the window's action.
    QCOMPARE(m_scheme->code(Part::TopBackground), QStringLiteral("#123456"));
    QCOMPARE(m_stack->count(), 1);
    delete editable;
}

void TestUndoAndPaste::entryDialogReadsAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("#RRGGBB") << QStringLiteral("#3366CC") << QStringLiteral("#3366CC");
    QTest::newRow("lower case") << QStringLiteral("#a0b1c2") << QStringLiteral("#A0B1C2");
    // An empty code in a row stands for a text that gives no colour, for which OK must be
    // disabled.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("five digits") << QStringLiteral("#3366C") << QString();
    QTest::newRow("no hex digits") << QStringLiteral("#GG66CC") << QString();
    QTest::newRow("seven digits") << QStringLiteral("#3366CC0") << QString();
    // Read by the full CSS colour reader.
    QTest::newRow("oklch() inside sRGB")
        << QStringLiteral("oklch(100% 0 0)") << QStringLiteral("#FFFFFF");
    // With full saturation and 25% lightness the green channel is 0.5, that is 127.5 of 255,
    // rounded to 128 or 0x80.
    QTest::newRow("hsl()") << QStringLiteral("hsl(120 100% 25%)") << QStringLiteral("#008000");
}

// Each key is read at once: OK only for a colour, and the line below says what the text gives.
void TestUndoAndPaste::entryDialogReadsAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    ColourEntryDialog dialog;
    // Starting from a valid colour, OK is enabled, so the rows with a refused text show that it is
    // switched off again and not merely off from the start.
    dialog.setText(QStringLiteral("#DDDDDD"));
    auto *field = namedChild<QLineEdit>(&dialog, "colourField");
    auto *ok = namedChild<QPushButton>(&dialog, "okButton");
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.feedback(), QStringLiteral("Ergibt #DDDDDD"));
    // In the row "empty" nothing is typed afterwards, so clearing the field alone must bring the
    // new reading.
    field->clear();
    QTest::keyClicks(field, typed);
    QCOMPARE(ok->isEnabled(), !code.isEmpty());
    // The swatch beside the line shows the colour the text gives, and nothing of its own without.
    auto *swatch = namedChild<ColourPanel>(&dialog, "swatchPanel");
    if (code.isEmpty()) {
        QCOMPARE(dialog.feedback(), CssColour::parse(typed).error);
        QVERIFY(!dialog.reading().isValid());
        QVERIFY(!swatch->colour().isValid());
    } else {
        QCOMPARE(dialog.feedback(), QStringLiteral("Ergibt ") + code);
        QCOMPARE(HtmlColour::fromColour(*dialog.reading().colour), code);
        QCOMPARE(HtmlColour::fromColour(swatch->colour()), code);
        // Besides the colour the swatch holds, the pixel it paints in its middle is checked, so
        // the dialog is shown for these rows.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shown = swatch->grab().toImage();
        QCOMPARE(HtmlColour::fromColour(QColor(shown.pixel(shown.rect().center()))), code);
    }
    // The result of the reading is also the field's accessible description, so a screen reader can
    // give it while the focus stays in the field.
    QCOMPARE(field->accessibleDescription(), dialog.feedback());
    QCOMPARE(field->accessibleName(), QStringLiteral("Farbwert"));
    QCOMPARE(namedChild<QLabel>(&dialog, "feedbackLabel")->accessibleDescription(),
             QStringLiteral("Prüfung des Farbwertes"));
}

// Ctrl+E opens the dialog with the selected part's code, selected; OK sets the part as one step.
void TestUndoAndPaste::entryDialogSetsTheSelectedPart()
{
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    // A failed check inside the lambda leaves only the lambda, and if the lambda never ran no
    // check would fail at all. The flag is set in its last line and tested after the dialog has
    // closed, which covers both cases.
    bool checked = false;
    // The key click below does not return until the modal dialog is closed, so the checks are
    // queued first and run in the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        ColourEntryDialog *dialog = &m_windows->colourEntryDialog();
        // A failed check leaves the lambda; the dialog must still close.
        const auto closeDialog = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Farbwert eingeben"));
        auto *field = namedChild<QLineEdit>(dialog, "colourField");
        QCOMPARE(field->text(), QStringLiteral("#000000"));
        QCOMPARE(field->selectedText(), QStringLiteral("#000000"));
        QCOMPARE(dialog->focusWidget(), field);
        // Typing replaces the selected code, so the field needs no clearing first.
        QTest::keyClicks(field, QStringLiteral("#3366cc"));
        QTest::mouseClick(namedChild<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        checked = true;
    });
    QTest::keyClick(m_form, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(checked);
    ColourScheme::Colours expected = ColourScheme::startColours();
    expected[size_t(Part::BottomText)] = QColor::fromRgb(0x33, 0x66, 0xCC);
    QCOMPARE(m_scheme->colours(), expected);
    verifyShows(QColor::fromRgb(0x33, 0x66, 0xCC));
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(action("undoAction")->statusTip(), QStringLiteral("Rückgängig: Farbwert eingeben"));
}

// Enter accepts only a colour; Escape closes the dialog without a step.
void TestUndoAndPaste::entryDialogEnterAndEscape()
{
    bool checked = false;
    QTimer::singleShot(0, this, [&] {
        ColourEntryDialog *dialog = &m_windows->colourEntryDialog();
        // A failed check leaves the lambda; the dialog must still close.
        const auto closeDialog = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        auto *field = namedChild<QLineEdit>(dialog, "colourField");
        // Replaces the preset code with a text that is no colour, so Enter must leave the dialog
        // open.
        QTest::keyClicks(field, QStringLiteral("#12"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        checked = true;
    });
    // Returns only after the queued lambda has closed the dialog.
    m_windows->showColourEntryDialog();
    QVERIFY(checked);
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QCOMPARE(m_stack->count(), 0);

    // Reset, as the value left by the first round would hide that the second lambda did not run.
    checked = false;
    QTimer::singleShot(0, this, [&] {
        ColourEntryDialog *dialog = &m_windows->colourEntryDialog();
        // A failed check leaves the lambda; the dialog must still close.
        const auto closeDialog = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        auto *field = namedChild<QLineEdit>(dialog, "colourField");
        // The code field's text again: the field shows the current code, not the last text.
        QCOMPARE(field->text(), QStringLiteral("#DDDDDD"));
        QTest::keyClicks(field, QStringLiteral("#102030"));
        QTest::keyClick(field, Qt::Key_Return);
        checked = true;
    });
    // Once the dialog has closed, the main window has to be active again before the focus and the
    // shortcut work.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    auto *codeField = child<QLineEdit>("codeField");
    codeField->setFocus();
    // Sent to the read-only field, which has to let Ctrl+E pass to the window as it does the undo
    // keys.
    QTest::keyClick(codeField, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(checked);
    QCOMPARE(m_scheme->code(Part::TopBackground), QStringLiteral("#102030"));
    // The dialog left with Escape added nothing, so the only step is the one accepted with Enter.
    QCOMPARE(m_stack->count(), 1);
}

QTEST_MAIN(TestUndoAndPaste)
#include "tst_undoandpaste.moc"
