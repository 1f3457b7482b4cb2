/*
 * Tests the program's windows together, as ProgramWindows builds and connects them. Each test
 * starts from a new ProgramWindows with its main window shown, acts through menu actions, sliders
 * and buttons found by object name, and then compares the scheme, its light and dark pages, the
 * captions and the contrast window. The scheme itself is the light page; the dark page is a second
 * set of colours that exists only after it has been derived. One undo stack covers both pages.
 * Modal dialogs are operated from a timer queued before the action that opens them.
 */
#include "announcementrecorder.h"
#include "app/programwindows.h"
#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "forms/aboutbox.h"
#include "forms/contrastwindow.h"
#include "forms/schemedialog.h"
#include "model/darkpage.h"
#include "platform/applicationsetup.h"
#include "platform/colourdialog.h"
#include "platform/colourlabel.h"
#include "platform/listbox.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The windows as the program wires them: the main window's requests open the other windows, and
// every window follows the one scheme.
class TestProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, while init() and cleanup() run around each data row, so no
    // scheme, page or undo step carries over from one row to the next.
    void initTestCase();
    void init();
    void cleanup();

    void onlyTheMainWindowAtStart();
    void contrastMenuRaisesTheSameWindow();
    void contrastWindowFollowsTheSliders();
    void selectingPartsChangesNothing_data();
    void selectingPartsChangesNothing();
    void darkPageIsDerivedAndUndone_data();
    void darkPageIsDerivedAndUndone();
    void darkPageFollowsTheContrastTarget();
    void editsLandOnTheShownPage_data();
    void editsLandOnTheShownPage();
    void undoShowsThePageItChanges();
    void pastedSchemeHasNoDarkPage();
    void contrastWindowTellsTheOtherPage();
    void proposalAppliedInTheContrastWindowReachesTheMainWindow();
    void loadFromTheDialogSelectsTheTopBackground();
    void aboutBoxComesFromTheMenu();

private:
    template<typename T> T *child(const char *name) const
    {
        // Looks below the main window only. Widgets of the contrast window are reached through
        // contrastWindow() instead.
        return namedChild<T>(&m_windows->mainWindow(), name);
    }
    // Column 2 of the contrast table holds the formatted ratio. The rows are the areas from top to
    // bottom: 0 for the top, 1 for the middle and 2 for the bottom.
    QString ratio(int area) const
    {
        return m_windows->contrastWindow().table()->model()->index(area, 2).data().toString();
    }

    SchemePages &pages() const { return m_windows->pages(); }
    // The six codes of a page as its captions show them, in part order.
    QStringList captionCodes() const
    {
        // A caption such as "Schrift: #008000" is cut at the colon and blank, which leaves
        // "#008000". The names stand in part order, background before text in each area, so the
        // list can be compared with codesOf() directly.
        QStringList codes;
        for (const char *name :
             { "topBackgroundCaption", "topTextCaption", "middleBackgroundCaption",
               "middleTextCaption", "bottomBackgroundCaption", "bottomTextCaption" })
            codes << child<ColourLabel>(name)->caption().section(QStringLiteral(": "), 1);
        return codes;
    }
    // Turns colours into codes in the same order as captionCodes(), so that a failed comparison
    // prints readable codes.
    static QStringList codesOf(const ColourScheme::Colours &colours)
    {
        QStringList codes;
        for (const QColor &colour : colours)
            codes << HtmlColour::fromColour(colour);
        return codes;
    }
    void deriveDarkPage() { child<QAction>("deriveDarkPageAction")->trigger(); }

    std::unique_ptr<ProgramWindows> m_windows;
};

void TestProgramWindows::initTestCase()
{
    // QTEST_MAIN has created a QApplication by now, so the cast succeeds.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestProgramWindows::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->mainWindow().show();
    // Tests that send mouse clicks need a window that is really on the screen. A failure here
    // keeps Qt Test from running the test function for this row.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->mainWindow()));
}

void TestProgramWindows::cleanup()
{
    m_windows.reset();
}

// The other windows are made on request, so no dialog may exist below the main window before a
// menu action asks for one.
void TestProgramWindows::onlyTheMainWindowAtStart()
{
    QVERIFY(m_windows->mainWindow().findChildren<QDialog *>().isEmpty());
    QCOMPARE(m_windows->scheme().colours(), ColourScheme::startColours());
}

// Asks for the window while it is open and again after closing it. The pointer taken first stays
// in use throughout, so closing must only hide the window, and its address must be the same when
// it returns.
void TestProgramWindows::contrastMenuRaisesTheSameWindow()
{
    child<QAction>("contrastAction")->trigger();
    ContrastWindow *first = m_windows->mainWindow().findChild<ContrastWindow *>();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    // The window stays open beside the main window, which has to remain usable because the sliders
    // drive the table.
    QVERIFY(!first->isModal());
    QVERIFY(m_windows->mainWindow().isEnabled());
    child<QAction>("contrastAction")->trigger();
    QCOMPARE(m_windows->mainWindow().findChildren<ContrastWindow *>().size(), 1);
    first->close();
    QVERIFY(!first->isVisible());
    child<QAction>("contrastAction")->trigger();
    QCOMPARE(&m_windows->contrastWindow(), first);
    QVERIFY(first->isVisible());
}

void TestProgramWindows::contrastWindowFollowsTheSliders()
{
    child<QAction>("contrastAction")->trigger();
    // The numbers fit #DDDDDD against black: a luminance of 0.723 gives 0.773 / 0.05, or 15,46.
    // With red at 0 its share of 0.2126 is lost, leaving 0.569, and 0.619 / 0.05 gives 12,38.
    QCOMPARE(ratio(0), QStringLiteral("15,46 : 1"));
    // No event is processed between the step and the check.
    child<TrackBar>("redSlider")->setValue(0);
    QCOMPARE(ratio(0), QStringLiteral("12,38 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("7,37 : 1"));
    // A text part changes the row of its own area.
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    // The caption below reads #008000, so red and blue were 0 before and the bottom text started
    // black. Row 2 has to change while row 1 keeps its 7,37.
    child<TrackBar>("greenSlider")->setValue(0x80);
    QCOMPARE(child<ColourLabel>("bottomTextCaption")->caption(),
             QStringLiteral("Schrift: #008000"));
    const QAbstractItemModel *table = m_windows->contrastWindow().table()->model();
    QCOMPARE(table->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
    QCOMPARE(ratio(2), QStringLiteral("2,67 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("7,37 : 1"));
    // A scheme loaded changes all three.
    m_windows->scheme().setColours(
        { QColor::fromRgb(0x11, 0x22, 0x33), QColor::fromRgb(0x44, 0x55, 0x66),
          QColor::fromRgb(0xFF, 0xFF, 0xFF), QColor::fromRgb(0x76, 0x76, 0x76),
          QColor::fromRgb(0xDD, 0xEE, 0xFF), QColor::fromRgb(0x00, 0x11, 0x22) });
    // The colours above are given as background and text for each area in turn. Row 1 is therefore
    // #767676 on white, which is 4,54.
    QCOMPARE(ratio(0), QStringLiteral("2,10 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("4,54 : 1"));
}

// The same clicks run in both mixings. In OKLCH the sliders hold rounded steps, so a selection
// that wrote them back would show up as a changed scheme.
void TestProgramWindows::selectingPartsChangesNothing_data()
{
    QTest::addColumn<QString>("mixing");
    QTest::newRow("RGB") << QStringLiteral("rgbMixingAction");
    QTest::newRow("OKLCH") << QStringLiteral("oklchMixingAction");
}

// Selecting a part moves the sliders to its colour and nothing else: the scheme, the history and
// the contrast window's verdicts stay as they are, so a screen reader hears no flip. A slider's
// step afterwards is the user's change and is heard.
void TestProgramWindows::selectingPartsChangesNothing()
{
    QFETCH(QString, mixing);
    child<QAction>(qPrintable(mixing))->trigger();
    child<QAction>("contrastAction")->trigger();
    // The contrast window is open before the recorder below starts, so what it announces on
    // opening is not counted.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->contrastWindow()));
    const ColourScheme::Colours before = m_windows->scheme().colours();
    // Spy and recorder both start after the setup. From here on, a single signal or message during
    // the clicks fails the test.
    QSignalSpy changes(&m_windows->scheme(), &ColourScheme::coloursChanged);
    AnnouncementRecorder announcements;
    for (const char *radio :
         { "topTextRadio", "middleBackgroundRadio", "middleTextRadio", "bottomBackgroundRadio",
           "bottomTextRadio", "topBackgroundRadio", "bottomTextRadio", "middleBackgroundRadio" }) {
        // Top background is selected at the start, so the list begins with another part and
        // returns to it later. Checking the button afterwards proves that the click really
        // selected the part; without that, the counts of 0 would prove nothing.
        QTest::mouseClick(child<QRadioButton>(radio), Qt::LeftButton);
        QVERIFY(child<QRadioButton>(radio)->isChecked());
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(announcements.messages(), QStringList());
    QCOMPARE(m_windows->scheme().colours(), before);
    QCOMPARE(m_windows->mainWindow().undoStack()->count(), 0);
    // The last part clicked is the middle background, #999999. In OKLCH this also shows that the
    // exact colour stands behind the rounded steps.
    QCOMPARE(slidersColour(&m_windows->mainWindow()), QColor::fromRgb(0x99, 0x99, 0x99));

    // "Mitte" is #999999 on black (7,37 : 1): the lightness or red slider at its end loses AAA.
    child<TrackBar>("redSlider")->setFocus();
    // In RGB this gives #009999, whose ratio to black is about 6,0 and so under the 7 of AAA. In
    // OKLCH lightness 0 makes the area black on black, 1,00. Both rows therefore lose the verdict
    // and must cause exactly one change of the scheme.
    QTest::keyClick(child<TrackBar>("redSlider"), Qt::Key_Home);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!announcements.messages().isEmpty());
    QVERIFY(announcements.messages().constFirst().startsWith(QStringLiteral("Mitte, ")));
}

// Choosing the dark page when there is none derives it, so both actions must lead to the same
// single step with the same name.
void TestProgramWindows::darkPageIsDerivedAndUndone_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Dunkle Variante ableiten") << QStringLiteral("deriveDarkPageAction");
    QTest::newRow("Dunkle Seite without one") << QStringLiteral("darkPageAction");
}

// Deriving is one step that gives the scheme its dark page and shows it; undone, the scheme has
// no dark page again and the light page is shown.
void TestProgramWindows::darkPageIsDerivedAndUndone()
{
    QFETCH(QString, action);
    const ColourScheme::Colours light = ColourScheme::startColours();
    // The expected page comes from the same derivation with the AA threshold and no simulated
    // vision, which is what applies while the contrast window has set nothing else.
    const ColourScheme::Colours dark
        = DarkPage::derive(light, Contrast::threshold(Contrast::Level::NormalAA));
    AnnouncementRecorder announcements;
    child<QAction>(qPrintable(action))->trigger();
    QUndoStack &stack = m_windows->undoStack();
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Dunkle Variante ableiten"));
    QVERIFY(pages().hasDarkPage());
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
    QCOMPARE(pages().dark()->colours(), dark);
    // The scheme stays the light page even while the dark one is shown. The captions, the code
    // field and the sliders are what follow the shown page.
    QCOMPARE(m_windows->scheme().colours(), light);
    QCOMPARE(captionCodes(), codesOf(dark));
    QCOMPARE(child<QLineEdit>("codeField")->text(), HtmlColour::fromColour(dark[0]));
    QCOMPARE(slidersColour(&m_windows->mainWindow()), dark[0]);
    QVERIFY(child<QAction>("darkPageAction")->isChecked());
    QCOMPARE(child<QLabel>("pageLabel")->text(), QStringLiteral("Dunkle Seite"));
    QCOMPARE(announcements.messages(), QStringList { QStringLiteral("Dunkle Seite") });

    // Deriving the same page again is no step.
    child<QAction>("lightPageAction")->trigger();
    deriveDarkPage();
    // The derived colours equal those already there, so the count stays at 1 and only the shown
    // page changes.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
    // Choosing a page is no step.
    child<QAction>("lightPageAction")->trigger();
    QCOMPARE(captionCodes(), codesOf(light));
    child<QAction>("darkPageAction")->trigger();
    QCOMPARE(captionCodes(), codesOf(dark));
    QCOMPARE(stack.count(), 1);

    // Choosing pages added nothing to the stack, so a single undo reaches the derivation itself.
    // The page shown has to return to light because the dark one is gone.
    stack.undo();
    QVERIFY(!pages().hasDarkPage());
    QCOMPARE(pages().shownPage(), SchemePages::Page::Light);
    QCOMPARE(captionCodes(), codesOf(light));
    QVERIFY(child<QAction>("lightPageAction")->isChecked());
    QCOMPARE(child<QLabel>("pageLabel")->text(), QStringLiteral("Helle Seite"));
    stack.redo();
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
    QCOMPARE(captionCodes(), codesOf(dark));
}

// The dark page reaches what the contrast window asks for: AAA, also as simulated.
void TestProgramWindows::darkPageFollowsTheContrastTarget()
{
    child<QAction>("contrastAction")->trigger();
    ContrastWindow &contrast = m_windows->contrastWindow();
    contrast.findChild<QRadioButton *>(QStringLiteral("aaaTargetRadio"))->click();
    child<QAction>("tritanopiaAction")->trigger();
    contrast.findChild<QCheckBox *>(QStringLiteral("simulatedTargetCheck"))->click();
    const ColourVision vision(ColourVision::Deficiency::Tritanopia, 100);
    // Checked before deriving, so that a setting lost in the contrast window fails here and not as
    // an unexplained difference between colours.
    QCOMPARE(contrast.proposalVision().deficiency(), vision.deficiency());
    deriveDarkPage();
    QCOMPARE(pages().dark()->colours(),
             DarkPage::derive(ColourScheme::startColours(),
                              Contrast::threshold(Contrast::Level::NormalAAA), vision));
}

void TestProgramWindows::editsLandOnTheShownPage_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("slider") << QStringLiteral("slider");
    QTest::newRow("colour dialog") << QStringLiteral("colourDialogAction");
    QTest::newRow("web-safe") << QStringLiteral("webSafeAction");
    QTest::newRow("pasted colour") << QStringLiteral("pasteColourAction");
    QTest::newRow("contrast window's fix") << QStringLiteral("proposal");
}

// On the dark page every edit changes the dark page's selected part and leaves the light page as
// it is.
void TestProgramWindows::editsLandOnTheShownPage()
{
    QFETCH(QString, edit);
    // Derived first, so from here on the dark page is the one shown. All rows then edit the middle
    // text and share the comparisons at the end.
    deriveDarkPage();
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    // A colour the snap changes.
    if (edit == QLatin1String("webSafeAction"))
        child<TrackBar>("redSlider")->setValue(0x12);
    // Taken after the slider step that prepares the web-safe row, so that only the edit under test
    // counts as a change.
    const ColourScheme::Colours before = pages().dark()->colours();
    const ColourScheme::Part part = ColourScheme::Part::MiddleText;
    // Stands in for the modal colour dialog: it picks #123456 and returns true as if the dialog
    // had been accepted. Runner and clipboard are set for all rows, though only some of them use
    // these.
    ColourDialog::setRunner([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor::fromRgb(0x12, 0x34, 0x56));
        return true;
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("#123456"));
    if (edit == QLatin1String("slider")) {
        child<TrackBar>("redSlider")->setValue(0x12);
    } else if (edit == QLatin1String("proposal")) {
        // A text of the dark page's background colour, then the contrast window's fix for it.
        child<QAction>("pasteColourAction")->trigger();
        const QColor background = pages().dark()->colour(ColourScheme::Part::MiddleBackground);
        // Text and background are now the same colour, a ratio of 1, so the contrast window has
        // something to correct. The corrected text must reach at least the 4.5 of AA.
        m_windows->mainWindow().enterColour(background);
        child<QAction>("contrastAction")->trigger();
        QPushButton *fix = m_windows->contrastWindow().proposalButton(part);
        QTest::mouseClick(fix, Qt::LeftButton);
        QVERIFY(Contrast::ratio(pages().dark()->colour(part), background) >= 4.5);
    } else {
        child<QAction>(qPrintable(edit))->trigger();
    }
    // The runner is set through the class and not on one dialog, so it would otherwise stay in
    // place for later tests.
    ColourDialog::setRunner({});
    // The scheme is the light page, so equality with the start colours shows that the edit did not
    // land there.
    QCOMPARE(m_windows->scheme().colours(), ColourScheme::startColours());
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
    const ColourScheme::Colours after = pages().dark()->colours();
    QVERIFY(after[size_t(part)] != before[size_t(part)]);
    // Compares the five other parts one by one, so an edit that also moved a neighbouring part is
    // caught.
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        if (ColourScheme::Part(i) != part)
            QCOMPARE(after[size_t(i)], before[size_t(i)]);
    }
    QCOMPARE(captionCodes(), codesOf(after));
}

// Undo and redo of a step on the page not shown first bring that page up.
void TestProgramWindows::undoShowsThePageItChanges()
{
    // Builds three steps: the derivation, red on the dark page and green on the light page. Pages
    // are switched in between so that each undo below starts on the page its step does not belong
    // to.
    deriveDarkPage();
    child<TrackBar>("redSlider")->setValue(0x40);
    const QColor changed = pages().dark()->colour(ColourScheme::Part::TopBackground);
    child<QAction>("lightPageAction")->trigger();
    child<TrackBar>("greenSlider")->setValue(0x40);
    child<QAction>("darkPageAction")->trigger();
    QUndoStack &stack = m_windows->undoStack();
    stack.undo(); // the green slider's step on the light page
    QCOMPARE(pages().shownPage(), SchemePages::Page::Light);
    QCOMPARE(m_windows->scheme().colours(), ColourScheme::startColours());
    QCOMPARE(captionCodes(), codesOf(ColourScheme::startColours()));
    stack.undo(); // the red slider's step on the dark page
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
    QVERIFY(pages().dark()->colour(ColourScheme::Part::TopBackground) != changed);
    // Leaves the dark page before redoing, so that the redo has to bring it up again by itself.
    child<QAction>("lightPageAction")->trigger();
    stack.redo();
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
    QCOMPARE(pages().dark()->colour(ColourScheme::Part::TopBackground), changed);
}

// A scheme pasted as CSS has no dark page; the previous one's does not stay behind.
void TestProgramWindows::pastedSchemeHasNoDarkPage()
{
    deriveDarkPage();
    // Names a single part only. This is still enough to replace the scheme and drop its dark page.
    QGuiApplication::clipboard()->setText(QStringLiteral("--oben-hintergrund: #112233;"));
    child<QAction>("pasteCssAction")->trigger();
    QVERIFY(!pages().hasDarkPage());
    QCOMPARE(pages().shownPage(), SchemePages::Page::Light);
    QCOMPARE(m_windows->scheme().colour(ColourScheme::Part::TopBackground),
             QColor::fromRgb(0x11, 0x22, 0x33));
    // One undo brings back the dark page and shows it, so the loss of the page and the new colour
    // belong to the same step.
    m_windows->undoStack().undo();
    QVERIFY(pages().hasDarkPage());
    QCOMPARE(pages().shownPage(), SchemePages::Page::Dark);
}

// The label speaks of the page that is not shown. It changes from having no dark page, to the
// light page while the dark one is shown, and to the dark page after going back.
void TestProgramWindows::contrastWindowTellsTheOtherPage()
{
    child<QAction>("contrastAction")->trigger();
    // Looks the label up and reads it on each call, so every comparison sees its present text.
    const auto line = [this] {
        return m_windows->contrastWindow()
            .findChild<QLabel *>(QStringLiteral("otherPageLabel"))
            ->text();
    };
    QCOMPARE(line(), QStringLiteral("Keine dunkle Seite"));
    deriveDarkPage();
    QCOMPARE(line(), QStringLiteral("Helle Seite: alle Bereiche erreichen AA"));
    // The table shows the dark page.
    QCOMPARE(ratio(1),
             Contrast::formatRatio(
                 Contrast::ratio(pages().dark()->colour(ColourScheme::Part::MiddleText),
                                 pages().dark()->colour(ColourScheme::Part::MiddleBackground))));
    // Its middle text as its background: the light page then tells of it.
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    m_windows->mainWindow().enterColour(
        pages().dark()->colour(ColourScheme::Part::MiddleBackground));
    child<QAction>("lightPageAction")->trigger();
    // Two equal colours always give 1,00, so the middle area is certain to be the one reported.
    QCOMPARE(line(), QStringLiteral("Dunkle Seite: Mitte unter AA (1,00 : 1)"));
    m_windows->contrastWindow()
        .findChild<QRadioButton *>(QStringLiteral("aaaTargetRadio"))
        ->click();
    // Choosing another target has to reword the line at once, without a change of colour or page.
    QCOMPARE(line(), QStringLiteral("Dunkle Seite: Mitte unter AAA (1,00 : 1)"));
}

// "Oben: Schrift anpassen" changes the scheme; the main window follows as it follows a colour
// dialog: caption, code field and status panel, and the sliders when the top text is selected.
void TestProgramWindows::proposalAppliedInTheContrastWindowReachesTheMainWindow()
{
    // Selects the top text, so the code field, status panel and sliders show the very part the
    // proposal changes.
    QTest::mouseClick(child<QRadioButton>("topTextRadio"), Qt::LeftButton);
    m_windows->scheme().setColour(ColourScheme::Part::TopBackground,
                                  QColor::fromRgb(0xFF, 0xFF, 0xFF));
    // #777777 on white has 4,47 and just misses the 4,5 of AA. One step darker, #767676 has 4,54,
    // which makes it the expected proposal. Both colours are set past the undo stack.
    m_windows->scheme().setColour(ColourScheme::Part::TopText, QColor::fromRgb(0x77, 0x77, 0x77));
    child<QAction>("contrastAction")->trigger();
    ContrastWindow &contrast = m_windows->contrastWindow();
    QPushButton *proposal = contrast.proposalButton(ColourScheme::Part::TopText);
    // Waits with the event loop running, since the button may become enabled only after the
    // colours have changed.
    QTRY_VERIFY(proposal->isEnabled());
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Vorschlag: #767676 (4,54 : 1)"));
    QTest::mouseClick(proposal, Qt::LeftButton);
    QCOMPARE(child<ColourLabel>("topTextCaption")->caption(), QStringLiteral("Schrift: #767676"));
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#767676"));
    QCOMPARE(statusCode(&m_windows->mainWindow()), QStringLiteral("#767676"));
    QCOMPARE(slidersColour(&m_windows->mainWindow()), QColor::fromRgb(0x76, 0x76, 0x76));
    QCOMPARE(ratio(0), QStringLiteral("4,54 : 1"));
    // One step of the history: undo brings the grey back everywhere.
    QCOMPARE(child<QAction>("undoAction")->statusTip(),
             QStringLiteral("Rückgängig: Vorschlag übernehmen"));
    // The proposal is the only step in the history, so one undo returns to the #777777 set above.
    child<QAction>("undoAction")->trigger();
    QCOMPARE(m_windows->scheme().code(ColourScheme::Part::TopText), QStringLiteral("#777777"));
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#777777"));
    QCOMPARE(ratio(0), QStringLiteral("4,47 : 1"));
}

// A scheme loaded in the dialog reaches the scheme, and the main window then edits the top
// background, whatever was selected before.
void TestProgramWindows::loadFromTheDialogSelectsTheTopBackground()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("schema.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In each pair H is the background and S the text, so H1 becomes the top background and S3 the
    // bottom text.
    file.write("[Nacht]\nH1=#112233\nS1=#445566\nH2=#778899\nS2=#AABBCC\nH3=#DDEEFF\nS3=#001122\n");
    file.close();
    // Replaces the windows made by init() with ones that read the temporary directory. The file
    // has to be closed by then so that its contents are written.
    m_windows = std::make_unique<ProgramWindows>(dir.path());
    m_windows->mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->mainWindow()));
    // Selects another part first; otherwise the top background would be selected from the start
    // and the check below would prove nothing.
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);

    SchemeDialog &dialog = m_windows->schemeDialog();
    bool shown = false;
    // The action below opens a modal dialog and returns only when it closes, so the clicks have to
    // be queued beforehand. They run inside the dialog's own event loop, while the local variables
    // captured by reference still exist.
    QTimer::singleShot(0, this, [&] {
        shown = QApplication::activeModalWidget() == &dialog;
        dialog.findChild<ListBox *>(QStringLiteral("schemeList"))->setCurrentRow(0);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("loadButton")),
                          Qt::LeftButton);
    });
    child<QAction>("schemeDialogAction")->trigger();
    // Proves that the queued clicks ran while this dialog was the active modal one. The load
    // button must then have closed it.
    QVERIFY(shown);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_windows->scheme().code(ColourScheme::Part::BottomText), QStringLiteral("#001122"));
    // The middle text was selected before, so loading itself must have moved the selection. The
    // sliders and the status panel must follow to H1, #112233.
    QCOMPARE(m_windows->mainWindow().selectedPart(), ColourScheme::Part::TopBackground);
    QCOMPARE(slidersColour(&m_windows->mainWindow()), QColor::fromRgb(0x11, 0x22, 0x33));
    QCOMPARE(statusCode(&m_windows->mainWindow()), QStringLiteral("#112233"));
}

void TestProgramWindows::aboutBoxComesFromTheMenu()
{
    bool modal = false;
    // Queued before the action for the same reason as in the scheme dialog's test: accept() ends
    // the modal loop, and without it trigger() would not return.
    QTimer::singleShot(0, this, [&] {
        modal = QApplication::activeModalWidget() == &m_windows->aboutBox();
        m_windows->aboutBox().accept();
    });
    child<QAction>("aboutAction")->trigger();
    // Checked only after trigger() has returned, because a failed check inside the timer's
    // function would leave that function early and the box open.
    QVERIFY(modal);
    QVERIFY(!m_windows->aboutBox().isVisible());
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
