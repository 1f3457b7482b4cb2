/*
 * Drives the main window as a user would, through menu actions, radio buttons and sliders, and
 * checks what the contrast window shows in response. Each test gets a new main form from init();
 * openContrast() then opens the contrast window, and row() or partText() reads a row back to
 * compare it with literal texts or with expectedRow(). The globals MainForm, LoadedScheme and
 * CurrentComponent are shared with the program, so a test sets those it relies on before it calls
 * the form. The last two tests copy the scheme as CSS and read the clipboard.
 */
#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "forms/contrastunit.h"
#include "forms/mainunit.h"
#include "platform/applicationsetup.h"
#include "platform/colourdialog.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/contrastrow.h"
#include "platform/trackbar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {
// The index is the area number used throughout the tests. The names also form part of the rows'
// object names and of their accessible names, so they must match both.
const char *const areas[3] = { "Oben", "Mitte", "Unten" };

// What a row must show for a text colour on a background colour, worked out independently of
// the window: the ratio text and the four verdict texts.
QStringList expectedRow(const QString &text, const QString &background)
{
    const double ratio
        = Contrast::ratio(HtmlColour::toColour(text), HtmlColour::toColour(background));
    QStringList row { Contrast::formatRatio(ratio) };
    // The limits are written out instead of asking Contrast::passes(), so a wrong limit there
    // can't also change the expectation.
    const bool normalAA = ratio >= 4.5, normalAAA = ratio >= 7.0, largeAA = ratio >= 3.0;
    // The order is that of the verdict columns: normal AA, normal AAA, large AA, large AAA. The
    // last reuses normalAA because both need 4.5. A ratio of 5, for example, passes all but the
    // second.
    const bool passed[4] = { normalAA, normalAAA, largeAA, normalAA };
    const char *const grades[4] = { "AA", "AAA", "AA", "AAA" };
    for (int i = 0; i < 4; ++i)
        row << QLatin1String(grades[i])
                + (passed[i] ? QStringLiteral(" erfüllt") : QStringLiteral(" nicht erfüllt"));
    return row;
}
} // namespace

// QtTest treats three of the slot names specially: initTestCase() runs once before the first test,
// init() and cleanup() run around every test.
class TestContrastForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsNonModalToolWindow();
    void menuRaisesTheSameWindow();
    void escapeHidesIt();
    void initialRows();
    void sliderStepUpdatesOnlyItsRow();
    void verdictsFlipAtTheEdge();
    void loadUpdatesAllRows();
    void colourDialogConfirmationUpdates();
    void hiddenWindowCatchesUpOnShow();
    void accessibleNames();
    void fixedSizes();
    void swatchPaintsItsColours();
    void stepRepaintsWhatChanged();

    void cssOfInitialPage();
    void cssAfterLoad();

private:
    // Finds a child of the main form, at any depth, by object name and type. A wrong name or a
    // widget of another class aborts the run with the name in the message, so callers can use the
    // result without a null check.
    template<typename T> T *mainChild(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    TContrastForm *openContrast();
    ContrastRow *rowView(TContrastForm *contrast, int area) const;
    QStringList row(TContrastForm *contrast, int area) const;
    // What assistive technology reads for a part of a row.
    QString partText(TContrastForm *contrast, int area, int part, QAccessible::Text text) const;

    // Owns the main form and, through it, the contrast window, which is its child. Pointers a test
    // gets from openContrast() are valid until cleanup().
    std::unique_ptr<TMainForm> m_form;
};

void TestContrastForm::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QPalette palette = QApplication::palette();
    // Fixes this one role to black whatever theme the desktop uses, and after prepare(), so that
    // this value has the last word. cssAfterLoad() expects #000000 for clWindowText.
    palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(palette);
}

void TestContrastForm::init()
{
    m_form = std::make_unique<TMainForm>();
    // The global is set before show(), so code that runs while the window appears already finds
    // the form. If the window isn't exposed in time, the check below fails and the test itself
    // doesn't run.
    MainForm = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestContrastForm::cleanup()
{
    // The global is cleared before the form is destroyed, so it never points at a dead form, not
    // even while the destructors run.
    MainForm = nullptr;
    m_form.reset();
}

TContrastForm *TestContrastForm::openContrast()
{
    // trigger() calls the connected slots before it returns, so the window can be looked up at
    // once. The lookup gives null if there is none, which opensAsNonModalToolWindow() checks.
    mainChild<QAction>("Kontrastprfen1")->trigger();
    return m_form->findChild<TContrastForm *>();
}

ContrastRow *TestContrastForm::rowView(TContrastForm *contrast, int area) const
{
    auto *view
        = contrast->findChild<ContrastRow *>(QStringLiteral("Zeile") + QLatin1String(areas[area]));
    if (!view)
        qFatal("no row %s", areas[area]);
    return view;
}

// Ratio text and four verdict texts of a row.
QStringList TestContrastForm::row(TContrastForm *contrast, int area) const
{
    const ContrastRow *view = rowView(contrast, area);
    // The list has the same layout as that of expectedRow(), ratio first and then the verdicts by
    // column, so whole rows can be compared.
    QStringList texts { view->ratioText() };
    for (int column = 0; column < ContrastRow::verdictCount; ++column)
        texts << view->verdictText(column);
    return texts;
}

// Reads the text by the path a screen reader takes, from the row's interface to its child, and
// checks the links both ways: the child must name the row as its parent, and the row must find the
// child at the same index.
QString TestContrastForm::partText(TContrastForm *contrast, int area, int part,
                                   QAccessible::Text text) const
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(rowView(contrast, area));
    if (!view || view->childCount() != ContrastRow::partCount)
        qFatal("row %s has no parts for assistive technology", areas[area]);
    QAccessibleInterface *child = view->child(part);
    if (!child || child->parent() != view || view->indexOfChild(child) != part)
        qFatal("part %d of row %s is not its child", part, areas[area]);
    return child->text(text);
}

void TestContrastForm::opensAsNonModalToolWindow()
{
    // The window must not exist until the menu asks for it.
    QVERIFY(!m_form->findChild<TContrastForm *>());
    TContrastForm *contrast = openContrast();
    QVERIFY(contrast);
    QVERIFY(contrast->isVisible());
    QCOMPARE(contrast->windowTitle(), QStringLiteral("Kontrast"));
    QCOMPARE(contrast->parentWidget(), m_form.get());
    QCOMPARE(contrast->windowType(), Qt::Tool);
    QVERIFY(!contrast->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // The main window goes on working while the window is open.
    QVERIFY(m_form->isEnabled());
    // Red goes from DD to 10, which is 0A, and the caption of the top background follows. This
    // relies on that component being the selected one at the start.
    mainChild<TrackBar>("RedBar")->setPosition(10);
    QCOMPARE(mainChild<ColourLabel>("LObenH")->caption(), QStringLiteral("Hintergrund: #0ADDDD"));
}

void TestContrastForm::menuRaisesTheSameWindow()
{
    TContrastForm *first = openContrast();
    TContrastForm *second = openContrast();
    QCOMPARE(first, second);
    QCOMPARE(m_form->findChildren<TContrastForm *>().size(), 1);
    // close() may only hide the window. If it deleted it, first would dangle in the checks that
    // follow.
    first->close();
    QVERIFY(!first->isVisible());
    QCOMPARE(openContrast(), first);
    QVERIFY(first->isVisible());
}

void TestContrastForm::escapeHidesIt()
{
    TContrastForm *contrast = openContrast();
    QVERIFY(QTest::qWaitForWindowExposed(contrast));
    QTest::keyClick(contrast, Qt::Key_Escape);
    QVERIFY(!contrast->isVisible());
    QVERIFY(m_form->isVisible());
}

void TestContrastForm::initialRows()
{
    TContrastForm *contrast = openContrast();
    // These are literal texts and not expectedRow(), so the initial page is checked without
    // Contrast on the expected side. For the middle, #999999 has a luminance of about 0.3185, and
    // 0.3685 / 0.05 = 7.37.
    QCOMPARE(
        row(contrast, 0),
        QStringList({ "15,46 : 1", "AA erfüllt", "AAA erfüllt", "AA erfüllt", "AAA erfüllt" }));
    QCOMPARE(row(contrast, 1),
             QStringList({ "7,37 : 1", "AA erfüllt", "AAA erfüllt", "AA erfüllt", "AAA erfüllt" }));
    QCOMPARE(
        row(contrast, 2),
        QStringList({ "10,93 : 1", "AA erfüllt", "AAA erfüllt", "AA erfüllt", "AAA erfüllt" }));
    // The sample shows the captions' colours: black text on the area's background.
    const ContrastRow *middle = rowView(contrast, 1);
    // The ratio is the same when text and background change places, so only these separate checks
    // can tell which is which.
    QCOMPARE(middle->background(), RGB(0x99, 0x99, 0x99));
    QCOMPARE(middle->textColour(), RGB(0, 0, 0));
    QCOMPARE(middle->sampleText(), QStringLiteral("Beispieltext"));
}

void TestContrastForm::sliderStepUpdatesOnlyItsRow()
{
    TContrastForm *contrast = openContrast();
    // The other two rows are remembered before the first step and must be unchanged after the
    // last.
    const QStringList middle = row(contrast, 1);
    const QStringList bottom = row(contrast, 2);
    auto *red = mainChild<TrackBar>("RedBar");
    for (int position : { 220, 100, 0 }) {
        // No event is processed between the step and the check: the row follows inside the
        // slider's own notification.
        red->setPosition(position);
        const QString background = HtmlColour::fromColour(RGB(position, 0xDD, 0xDD));
        QCOMPARE(row(contrast, 0), expectedRow(QStringLiteral("#000000"), background));
        QCOMPARE(rowView(contrast, 0)->background(), RGB(position, 0xDD, 0xDD));
    }
    QCOMPARE(row(contrast, 1), middle);
    QCOMPARE(row(contrast, 2), bottom);

    // A text component changes the row of its own area.
    QTest::mouseClick(mainChild<QRadioButton>("RUntenS"), Qt::LeftButton);
    // The loop left the sliders at 00, DD, DD. The caption #008000 therefore holds only if
    // choosing RUntenS has loaded that component's own black into the sliders before green moves.
    mainChild<TrackBar>("GreenBar")->setPosition(0x80);
    QCOMPARE(mainChild<ColourLabel>("LUntenS")->caption(), QStringLiteral("Schrift: #008000"));
    QCOMPARE(row(contrast, 2), expectedRow(QStringLiteral("#008000"), QStringLiteral("#BBBBBB")));
    QCOMPARE(rowView(contrast, 2)->textColour(), RGB(0, 0x80, 0));
    QCOMPARE(row(contrast, 1), middle);
}

void TestContrastForm::verdictsFlipAtTheEdge()
{
    // White background in the middle box, then text colours just above and just below 4.5.
    TContrastForm *contrast = openContrast();
    // SetSliders() acts on the selected component, so each call follows the click that selects its
    // target. White has to come first, because the text colours below were picked for their ratio
    // on white.
    QTest::mouseClick(mainChild<QRadioButton>("RMitteH"), Qt::LeftButton);
    m_form->SetSliders(RGB(255, 255, 255));
    QTest::mouseClick(mainChild<QRadioButton>("RMitteS"), Qt::LeftButton);
    m_form->SetSliders(RGB(0x7C, 0x72, 0x90));
    QCOMPARE(row(contrast, 1),
             QStringList(
                 { "4,50 : 1", "AA erfüllt", "AAA nicht erfüllt", "AA erfüllt", "AAA erfüllt" }));
    // The step from 4,50 to 4,49 flips two verdicts at once, normal AA and large AAA, since both
    // need 4.5. Large AA holds until the ratio falls below 3, which the next colour brings about.
    m_form->SetSliders(RGB(0x9A, 0x6C, 0x5A));
    QCOMPARE(row(contrast, 1),
             QStringList({ "4,49 : 1", "AA nicht erfüllt", "AAA nicht erfüllt", "AA erfüllt",
                           "AAA nicht erfüllt" }));
    m_form->SetSliders(RGB(0x98, 0x9A, 0x30));
    QCOMPARE(row(contrast, 1),
             QStringList({ "2,99 : 1", "AA nicht erfüllt", "AAA nicht erfüllt", "AA nicht erfüllt",
                           "AAA nicht erfüllt" }));
}

void TestContrastForm::loadUpdatesAllRows()
{
    TContrastForm *contrast = openContrast();
    // The order is background then text, for top, middle and bottom. ExecuteLoad() takes the
    // colours from this global.
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0xFF, 0xFF, 0xFF),
                     RGB(0x76, 0x76, 0x76), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    QCOMPARE(row(contrast, 0), expectedRow(QStringLiteral("#445566"), QStringLiteral("#112233")));
    QCOMPARE(row(contrast, 1),
             QStringList(
                 { "4,54 : 1", "AA erfüllt", "AAA nicht erfüllt", "AA erfüllt", "AAA erfüllt" }));
    QCOMPARE(row(contrast, 2), expectedRow(QStringLiteral("#001122"), QStringLiteral("#DDEEFF")));
    // A literal figure beside the computed row: the luminances are about 0.087 and 0.015, so 0.137
    // / 0.065 gives roughly 2.10.
    QCOMPARE(row(contrast, 0).first(), QStringLiteral("2,10 : 1"));
}

void TestContrastForm::colourDialogConfirmationUpdates()
{
    TContrastForm *contrast = openContrast();
    // The runner takes the place of the user: it picks a colour in the dialog and returns true for
    // a confirmation, so the test doesn't wait for input.
    ColourDialog::setRunner([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0x59, 0x59, 0x59));
        return true;
    });
    QTest::mouseClick(mainChild<QRadioButton>("RUntenH"), Qt::LeftButton);
    m_form->DialogButtonClick();
    // The runner isn't tied to this form and would stay in place for later tests. It is removed
    // before the checks because a failing QCOMPARE leaves the function at once.
    ColourDialog::setRunner({});
    QCOMPARE(mainChild<ColourLabel>("LUntenH")->caption(), QStringLiteral("Hintergrund: #595959"));
    QCOMPARE(row(contrast, 2), expectedRow(QStringLiteral("#000000"), QStringLiteral("#595959")));
}

void TestContrastForm::hiddenWindowCatchesUpOnShow()
{
    TContrastForm *contrast = openContrast();
    contrast->close();
    // Each row gets a ratio that differs from its initial one: white on black, equal greys, and
    // white on red.
    LoadedScheme = { RGB(0, 0, 0),          RGB(0xFF, 0xFF, 0xFF), RGB(0x20, 0x20, 0x20),
                     RGB(0x20, 0x20, 0x20), RGB(0xFF, 0, 0),       RGB(0xFF, 0xFF, 0xFF) };
    m_form->ExecuteLoad();
    // Hidden, the window is left alone.
    QCOMPARE(row(contrast, 0).first(), QStringLiteral("15,46 : 1"));
    // Opening through the menu shows the same window again, and by then the rows must have caught
    // up with the load made while it was hidden.
    QCOMPARE(openContrast(), contrast);
    QCOMPARE(row(contrast, 0).first(), QStringLiteral("21,00 : 1"));
    QCOMPARE(row(contrast, 1),
             QStringList({ "1,00 : 1", "AA nicht erfüllt", "AAA nicht erfüllt", "AA nicht erfüllt",
                           "AAA nicht erfüllt" }));
    QCOMPARE(row(contrast, 2).first(), QStringLiteral("3,99 : 1"));
}

void TestContrastForm::accessibleNames()
{
    TContrastForm *contrast = openContrast();
    QCOMPARE(contrast->accessibleName(), QStringLiteral("Kontrast"));
    for (const QWidget *part : contrast->findChildren<QWidget *>())
        QVERIFY2(!part->accessibleName().isEmpty(), qPrintable(part->objectName()));
    // Every part of every row has a name of its own and lies inside its row on the screen.
    for (int area = 0; area < 3; ++area) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(rowView(contrast, area));
        QVERIFY(view);
        QStringList names;
        for (int part = 0; part < ContrastRow::partCount; ++part) {
            QAccessibleInterface *child = view->child(part);
            QVERIFY(child);
            names << child->text(QAccessible::Name);
            // Both rectangles are in screen coordinates, which childAt() expects as well. Asking
            // for the part at a centre point must lead back to the same part, so no other part may
            // claim that spot.
            QVERIFY(view->rect().contains(child->rect()));
            QVERIFY(!child->state().invisible);
            QCOMPARE(view->childAt(child->rect().center().x(), child->rect().center().y()), child);
        }
        const QString suffix = QLatin1String(areas[area]);
        // The expected order is the part index: sample, ratio, then the four verdicts. The names
        // carry the text size, which the verdict texts leave out.
        QCOMPARE(
            names,
            QStringList({ QStringLiteral("Probe ") + suffix, QStringLiteral("Kontrast ") + suffix,
                          suffix + QStringLiteral(": normale Schrift, AA"),
                          suffix + QStringLiteral(": normale Schrift, AAA"),
                          suffix + QStringLiteral(": große Schrift, AA"),
                          suffix + QStringLiteral(": große Schrift, AAA") }));
        QCOMPARE(view->child(ContrastRow::Sample)->role(), QAccessible::Graphic);
        QCOMPARE(view->child(ContrastRow::Ratio)->role(), QAccessible::StaticText);
    }
    // A changing part keeps its name; its description repeats what it shows.
    QCOMPARE(partText(contrast, 0, ContrastRow::Ratio, QAccessible::Description),
             QStringLiteral("15,46 : 1"));
    // The fourth verdict is AAA for large text.
    QCOMPARE(partText(contrast, 2, ContrastRow::FirstVerdict + 3, QAccessible::Description),
             QStringLiteral("AAA erfüllt"));
    QCOMPARE(partText(contrast, 1, ContrastRow::Sample, QAccessible::Description),
             QStringLiteral("Schrift #000000 auf Hintergrund #999999"));

    // The descriptions follow the colours.
    QTest::mouseClick(mainChild<QRadioButton>("RMitteH"), Qt::LeftButton);
    // Black on black brings the ratio to 1, so the descriptions have to change while the name
    // stays as it was.
    m_form->SetSliders(RGB(0, 0, 0));
    QCOMPARE(partText(contrast, 1, ContrastRow::Ratio, QAccessible::Description),
             QStringLiteral("1,00 : 1"));
    QCOMPARE(partText(contrast, 1, ContrastRow::FirstVerdict, QAccessible::Name),
             QStringLiteral("Mitte: normale Schrift, AA"));
    QCOMPARE(partText(contrast, 1, ContrastRow::FirstVerdict, QAccessible::Description),
             QStringLiteral("AA nicht erfüllt"));
    QCOMPARE(partText(contrast, 1, ContrastRow::Sample, QAccessible::Description),
             QStringLiteral("Schrift #000000 auf Hintergrund #000000"));
}

void TestContrastForm::fixedSizes()
{
    // The rows keep their sizes, so a new text asks for no new layout.
    TContrastForm *contrast = openContrast();
    for (int area = 0; area < 3; ++area) {
        const ContrastRow *view = rowView(contrast, area);
        // Equal minimum and maximum sizes mean that no layout can stretch or shrink the row.
        QCOMPARE(view->minimumSize(), view->maximumSize());
    }
    QCOMPARE(contrast->minimumSize(), contrast->maximumSize());
}

void TestContrastForm::swatchPaintsItsColours()
{
    // Pixels away from the text: the frame and the background; somewhere on the left, the text.
    TContrastForm *contrast = openContrast();
    ContrastRow *view = rowView(contrast, 0);
    const QRect sample = view->partRect(ContrastRow::Sample);
    // A failing QCOMPARE returns from the lambda only. The test still counts as failed, but the
    // lines after the call go on running.
    const auto check = [view, sample](const QColor &background) {
        // partRect() is relative to the row, so the whole row is rendered first and then cut down
        // to the sample. In the cut-out, (0, 0) is a corner of the frame.
        const QImage image = view->grab().toImage().copy(sample);
        const int right = image.width() - 1;
        QCOMPARE(image.pixelColor(0, 0), view->palette().color(QPalette::WindowText));
        QCOMPARE(image.pixelColor(right, image.height() - 1),
                 view->palette().color(QPalette::WindowText));
        QCOMPARE(image.pixelColor(0, image.height() / 2),
                 view->palette().color(QPalette::WindowText));
        QCOMPARE(image.pixelColor(right, image.height() / 2),
                 view->palette().color(QPalette::WindowText));
        QCOMPARE(image.pixelColor(right - 2, 2), background);
        QCOMPARE(image.pixelColor(right - 2, image.height() - 3), background);
        bool textShown = false;
        // The search leaves out the outermost pixels, because the frame differs from the
        // background too and would pass for text. One pixel of another colour is enough, so
        // smoothed glyph edges count.
        for (int y = 1; y < image.height() - 1 && !textShown; ++y) {
            for (int x = 1; x < image.width() / 2 && !textShown; ++x)
                textShown = image.pixelColor(x, y) != background;
        }
        QVERIFY(textShown);
    };
    check(QColor(0xDD, 0xDD, 0xDD));
    // The second round shows that the background follows a slider step and that the text is still
    // drawn on it.
    mainChild<TrackBar>("RedBar")->setPosition(0x10);
    check(QColor(0x10, 0xDD, 0xDD));
}

void TestContrastForm::stepRepaintsWhatChanged()
{
    // A step repaints only what changed in the window; once the posted events are delivered,
    // the window on the screen must look exactly as a full repaint of it: sample, ratio and
    // verdicts all follow, and nothing is left of the old ones.
    TContrastForm *contrast = openContrast();
    // The comparison reads the real screen, so the window has to be there first.
    QVERIFY(QTest::qWaitForWindowExposed(contrast));
    const auto shownAsFull = [contrast] {
        // Repaint requests wait in the event queue. Delivering them paints just the regions that
        // were marked as changed; grab() below then renders the whole window afresh for
        // comparison.
        QCoreApplication::sendPostedEvents();
        const QImage shown = contrast->screen()->grabWindow(contrast->winId()).toImage();
        const QImage full = contrast->grab().toImage();
        // Images of different formats never compare equal, so both are brought to the same one,
        // which also leaves alpha out of the comparison.
        return shown.convertToFormat(QImage::Format_RGB32)
            == full.convertToFormat(QImage::Format_RGB32);
    };
    // A check before the first step, so that a later difference can be put down to the step.
    QVERIFY(shownAsFull());
    auto *red = mainChild<TrackBar>("RedBar");
    for (int position : { 220, 219, 100, 0 }) {
        red->setPosition(position);
        QVERIFY2(shownAsFull(), "red slider step");
    }
    // Verdicts flipping, a ratio of another length and a new text colour.
    QTest::mouseClick(mainChild<QRadioButton>("RMitteH"), Qt::LeftButton);
    m_form->SetSliders(RGB(255, 255, 255));
    QVERIFY2(shownAsFull(), "white background");
    QTest::mouseClick(mainChild<QRadioButton>("RMitteS"), Qt::LeftButton);
    // On white these give 4,50, 4,49, 2,99, 21,00 and 1,00. The last is shorter than the one
    // before it, so a digit that wasn't erased would remain visible, and its white sample text
    // must leave no trace of the black one.
    for (ColourValue colour : { RGB(0x7C, 0x72, 0x90), RGB(0x9A, 0x6C, 0x5A), RGB(0x98, 0x9A, 0x30),
                                RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF) }) {
        m_form->SetSliders(colour);
        QVERIFY2(shownAsFull(), "text colour");
    }
}

void TestContrastForm::cssOfInitialPage()
{
    // A known text goes in first, so an action that copies nothing can't pass on what an earlier
    // run left in the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    mainChild<QAction>("SchemaalsCSSkopieren1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("/* Farbschema */\n"
                            ":root {\n"
                            "  --oben-hintergrund: #DDDDDD;\n"
                            "  --oben-schrift: #000000;\n"
                            "  --mitte-hintergrund: #999999;\n"
                            "  --mitte-schrift: #000000;\n"
                            "  --unten-hintergrund: #BBBBBB;\n"
                            "  --unten-schrift: #000000;\n"
                            "}\n"));
}

void TestContrastForm::cssAfterLoad()
{
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0x77, 0x88, 0x99),
                     RGB(0xAA, 0xBB, 0xCC), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    // A stored system colour reference is written with the code its caption shows.
    CurrentComponent = 6;
    // The change applies to the component chosen above, the sixth in the order of LoadedScheme,
    // which is the bottom text. Its loaded #001122 becomes #000000 in the CSS, and the other five
    // codes stay as loaded.
    m_form->ChangeMyColor(clWindowText);
    mainChild<QAction>("SchemaalsCSSkopieren1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("/* Farbschema */\n"
                            ":root {\n"
                            "  --oben-hintergrund: #112233;\n"
                            "  --oben-schrift: #445566;\n"
                            "  --mitte-hintergrund: #778899;\n"
                            "  --mitte-schrift: #AABBCC;\n"
                            "  --unten-hintergrund: #DDEEFF;\n"
                            "  --unten-schrift: #000000;\n"
                            "}\n"));
}

// With Qt Widgets this main creates a QApplication, which initTestCase() relies on when it
// dereferences the cast instance.
QTEST_MAIN(TestContrastForm)
#include "tst_contrastform.moc"
