/*
 * Operates the contrast window as a user would, by clicks, keys and colour changes, and reads back
 * its table, proposal buttons, announcements, position and pixels. init builds a new scheme, its
 * pages, a parent and the window for each test, and cleanup takes them down in an order that keeps
 * pointers valid. Colours come in through m_scheme directly or, where an undoable mixing step
 * matters, through mix. Proposals are worked out with a delay after a colour change, so tests wait
 * for them with QTRY_COMPARE, and a plain QCOMPARE states that a value must be there at once.
 */
#include "announcementrecorder.h"
#include "colour/contrast.h"
#include "colour/contrastproposal.h"
#include "colour/htmlcolour.h"
#include "colourcode.h"
#include "forms/contrastwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/contrasttablemodel.h"
#include "model/schemechangecommand.h"
#include "model/schemepages.h"
#include "model/sliderchangecommand.h"
#include "platform/applicationsetup.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {
// In the order of the columns of ContrastTableModel, since the tests compare by column number.
const QStringList headers { "Bereich",
                            "Probe",
                            "Kontrast",
                            "Normale Schrift AA",
                            "Normale Schrift AAA",
                            "Große Schrift AA",
                            "Große Schrift AAA" };

QColor colourOf(const char *code)
{
    return colourFromCode(QLatin1String(code));
}
} // namespace

// QtTest calls init and cleanup around each test and, for tests with data, around each row, so no
// row sees the colours or the window of the one before. Only the application setup in initTestCase
// is shared.
class TestContrastWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsNonModalToolWindow();
    void escapeAndCloseHideIt();
    void placedBelowItsParent();
    void placedWhereTheStatusBarStaysInSight();
    void fixesAreSeenBeforeTheyAreApplied();
    void missesSeenOnlyUnderTheSimulationPointToTheCheckBox();
    void staysOnTheScreenWhenItGrows();
    void headersAndAreas();
    void startRows();
    void rowTexts_data();
    void rowTexts();
    void changeUpdatesOnlyItsRow();
    void loadOfAllColoursUpdatesEveryRow();
    void hiddenWindowShowsCurrentValues();
    void readOnlyAndKeyboard();
    void fitsWithoutScrollBars();
    void samplePaintsTextOnBackground_data();
    void samplePaintsTextOnBackground();
    void selectedSampleKeepsItsColours();
    void textCellsPaintTheirTexts();
    void changedCellsRepaintAsAFullPaint();
    void accessibleAsTable();
    void flippedVerdictsAreAnnouncedOnce();
    void loadsAndHiddenChangesAnnounceNothing();

    void targetLevels();
    void proposalButtonsPerArea();
    void proposals_data();
    void proposals();
    void greyTextOnWhiteGetsTheNearestPassingGrey();
    void saturatedBackgroundGetsTheNearestPassingColour();
    void proposalsWaitUntilTheColoursSettle();
    void pressRightAfterAChangeUsesTheNewColours();
    void keyboardReachesAndPressesProposals();
    void allAreasFixesEveryFailingArea_data();
    void allAreasFixesEveryFailingArea();
    void oneTextColourForAllAreas_data();
    void oneTextColourForAllAreas();
    void proposalsUnderSimulation();

private:
    QTableView *table() const { return m_window->table(); }
    // Reads the display text from the model, not from the screen, so it also works while the
    // window is hidden or has not been shown yet.
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    // Ratio and the four verdicts of a row, as shown.
    QStringList values(int row) const
    {
        QStringList texts;
        // Relies on the ratio and the four verdicts being adjacent columns in this order; the
        // result then has five texts.
        for (int column = ContrastTableModel::RatioColumn;
             column <= ContrastTableModel::LargeAAAColumn; ++column)
            texts << cell(row, column);
        return texts;
    }
    // The picture covers the whole table with its headers. Rectangles from visualRect are relative
    // to the viewport, so they must be moved by the viewport's position before they are used on
    // it.
    QImage tableImage() const { return table()->grab().toImage(); }
    // A step of the user's mixing: the red slider gives the part the colour.
    void mix(ColourScheme::Part part, const QColor &colour)
    {
        // Pushing a command onto a QUndoStack carries it out, so the colour has changed when this
        // returns and the window has seen it as a mixing step, not as a loaded scheme.
        m_undoStack.push(
            new SliderChangeCommand(m_scheme.get(), part, colour, MixingChannel::Id::Red, 0));
    }
    void show();
    // Shows the window at the target (AAA or AA) on the page of the six codes; the colours set.
    ColourScheme::Colours showPage(const QStringList &codes, bool triple);
    // The page-wide button with this text: reachable by Tab, described and enabled as given.
    void verifyPageButton(QPushButton *expected, const QString &text, const QString &description,
                          bool enabled);
    // A proposal button by its accessible name ("Oben: Schrift anpassen").
    QPushButton *button(const QString &name) const
    {
        // Goes by the accessible name because the visible text has a second line that changes with
        // the proposal. The result is null when no button has the name.
        for (QPushButton *candidate : m_window->findChildren<QPushButton *>()) {
            if (candidate->accessibleName() == name)
                return candidate;
        }
        return nullptr;
    }
    QRadioButton *radio(const char *name) const
    {
        return m_window->findChild<QRadioButton *>(QLatin1String(name));
    }

    // The pages, the window's undo commands and the tests use plain pointers to this object, so it
    // has to outlive the others and is reset last.
    std::unique_ptr<ColourScheme> m_scheme;
    std::unique_ptr<SchemePages> m_pages;
    // The same stack serves all tests; cleanup empties it. Commands left on it would keep pointing
    // to a scheme that no longer exists.
    QUndoStack m_undoStack;
    std::unique_ptr<QWidget> m_main;
    // Belongs to m_main as its Qt child and is deleted with it. cleanup just clears the pointer.
    ContrastWindow *m_window = nullptr;
};

// QTEST_MAIN at the end creates a QApplication, so the cast succeeds. The setup is done before the
// first widget exists, which init creates.
void TestContrastWindow::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

// Built from the bottom up: the scheme, the pages that refer to it, the parent, and last the
// window, which is given the pages, the undo stack and the parent.
void TestContrastWindow::init()
{
    m_scheme = std::make_unique<ColourScheme>();
    m_pages = std::make_unique<SchemePages>(m_scheme.get());
    // A stand-in for the main window: the contrast window's parent, placed high on the screen.
    m_main = std::make_unique<QWidget>();
    m_main->setGeometry(100, 40, 500, 200);
    m_window = new ContrastWindow(m_pages.get(), &m_undoStack, m_main.get());
}

// The commands go first, as they refer to the scheme. Deleting the parent then deletes the window
// while the pages and the scheme it listens to still exist, and after that these two can go as
// well.
void TestContrastWindow::cleanup()
{
    m_undoStack.clear();
    m_main.reset();
    m_window = nullptr;
    m_pages.reset();
    m_scheme.reset();
}

// The parent is shown first because the window takes its place from the parent's position. Waiting
// for exposure matters for tests that look at geometry or pixels, which are not settled before.
void TestContrastWindow::show()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// codes must hold background and text of Oben, then of Mitte, then of Unten. The level is set
// before the colours, so the colour change comes last and the following wait covers both. AA needs
// no click, being the level a new window starts with. The colours are returned so that a test can
// compare with them after an undo.
ColourScheme::Colours TestContrastWindow::showPage(const QStringList &codes, bool triple)
{
    show();
    if (triple)
        radio("aaaTargetRadio")->click();
    ColourScheme::Colours colours {};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = colourFromCode(codes.at(int(i)));
    m_scheme->setColours(colours);
    return colours;
}

void TestContrastWindow::verifyPageButton(QPushButton *expected, const QString &text,
                                          const QString &description, bool enabled)
{
    // Comparing the button found by name with the one the window hands out ensures that a screen
    // reader's name leads to the button the test means.
    QPushButton *found = button(text);
    QVERIFY(found);
    QCOMPARE(found, expected);
    QCOMPARE(found->text().section(u'\n', 0, 0), text);
    QVERIFY(found->focusPolicy() & Qt::TabFocus);
    // The description arrives with the delayed calculation, so it is waited for; the checks below
    // then describe the same state and need no wait.
    QTRY_COMPARE(found->accessibleDescription(), description);
    QCOMPARE(found->toolTip(), description);
    QCOMPARE(found->isEnabled(), enabled);
    // Seen without pointing at it: what it gives, with swatches, or why it is disabled.
    if (enabled)
        QVERIFY(!found->icon().isNull());
    else
        QCOMPARE(found->text().section(u'\n', 1), description);
}

// Two checks on modality: the window itself must not be modal, and no other modal widget may be
// active. Either would keep the user from mixing colours while watching the contrast.
void TestContrastWindow::opensAsNonModalToolWindow()
{
    show();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Kontrast"));
    QCOMPARE(m_window->windowType(), Qt::Tool);
    QCOMPARE(m_window->parentWidget(), m_main.get());
    QVERIFY(!m_window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
}

// The window is shown again between the two ways of closing, since hiding a hidden window would
// prove nothing. That the parent stays visible shows that closing the tool window does not carry
// over to it.
void TestContrastWindow::escapeAndCloseHideIt()
{
    show();
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    m_window->show();
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    // Hidden, not gone: the parent still owns the same window.
    QCOMPARE(m_main->findChildren<ContrastWindow *>().size(), 1);
    QVERIFY(m_main->isVisible());
}

// Frame geometry includes the title bar, so the windows touch without covering each other.
// QRect::bottom() is top + height - 1, hence the + 1: a frame at 40 with a height of 200 has its
// bottom at 239, and the window starts at 240. The centres may differ by 1, as halving an odd
// difference in width rounds.
void TestContrastWindow::placedBelowItsParent()
{
    show();
    const QRect main = m_main->frameGeometry();
    const QRect contrast = m_window->frameGeometry();
    QVERIFY2(m_window->screen()->availableGeometry().contains(contrast), "on the screen");
    QCOMPARE(contrast.top(), main.bottom() + 1);
    // Centred on the parent, unless the screen's edge is in the way.
    if (contrast.left() > m_window->screen()->availableGeometry().left())
        QVERIFY(qAbs(contrast.center().x() - main.center().x()) <= 1);
}

// A proposal is on its button, as code, ratio and swatch, before it is applied; a button without
// one says why.
void TestContrastWindow::fixesAreSeenBeforeTheyAreApplied()
{
    // Oben gets a text that can be fixed and Mitte one that cannot, so both states of a button are
    // seen in one window. The colours are set before the window appears, which also tests that it
    // picks up what the scheme already holds.
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#FFFFFF"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#777777"));
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf("#000000"));
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, colourOf("#777777"));
    show();
    radio("aaaTargetRadio")->click();
    QPushButton *topText = m_window->proposalButton(ColourScheme::Part::TopText);
    QTRY_VERIFY(topText->isEnabled());
    // The description reads "Vorschlag: #595959 (7,00 : 1)"; cut at the blanks, part 1 is the
    // code. The second line on the button must begin with the same code.
    const QString code = topText->accessibleDescription().section(u' ', 1, 1);
    QCOMPARE(topText->text().section(u'\n', 1).section(u' ', 0, 0), code);
    QVERIFY(topText->text().section(u'\n', 1).endsWith(QStringLiteral(" : 1)")));
    // The swatch is painted in the proposed colour.
    const QImage shown = topText->grab().toImage();
    // The whole button is searched for one pixel of exactly this colour, so the test does not
    // depend on where the style puts the icon.
    bool painted = false;
    for (int y = 0; y < shown.height() && !painted; ++y) {
        for (int x = 0; x < shown.width() && !painted; ++x)
            painted = HtmlColour::fromColour(QColor(shown.pixel(x, y))) == code;
    }
    QVERIFY2(painted, qPrintable(code));
    // Black text on #777777 reaches 7 : 1 by no text colour.
    QPushButton *middleText = m_window->proposalButton(ColourScheme::Part::MiddleText);
    QTRY_COMPARE(middleText->text(), QStringLiteral("Schrift anpassen\nZiel nicht erreichbar"));
    QVERIFY(middleText->icon().isNull());
}

// White on #D03000 reaches AA, but not as deuteranopia shows it: with the check box off the window
// names the area and points to the box; checked, the buttons fix it and the note goes.
void TestContrastWindow::missesSeenOnlyUnderTheSimulationPointToTheCheckBox()
{
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#D03000"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#FFFFFF"));
    ColourVisionSimulation simulation;
    m_window->setSimulation(&simulation);
    show();
    auto *note = m_window->findChild<QLabel *>(QStringLiteral("simulatedMissLabel"));
    QVERIFY(note);
    // isHidden tells whether the label itself was hidden, whereas isVisible also depends on the
    // windows around it.
    QVERIFY(note->isHidden());
    // The note must follow the simulation at once, so nothing is waited for here, unlike the
    // proposals.
    simulation.setVision(ColourVision(ColourVision::Deficiency::Deuteranopia, 100));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(),
             QStringLiteral("Unter der Simulation unter dem Ziel: Oben. „Auch unter "
                            "Simulation erreichen“ findet Vorschläge dafür."));
    // Taken by its type alone; proposalsUnderSimulation checks that this finds the box "Auch unter
    // Simulation erreichen".
    m_window->findChild<QCheckBox *>()->click();
    QVERIFY(note->isHidden());
    // The window lives until cleanup, but the simulation ends with this test, so the window has to
    // let go of it first.
    m_window->setSimulation(nullptr);
}

// A parent as tall as the screen leaves no room below it (nor, on this screen, beside it): the
// window opens at the top of the screen rather than over the parent's status bar.
void TestContrastWindow::placedWhereTheStatusBarStaysInSight()
{
    // The parent leaves 20 pixels free above and below. On a screen 800 pixels high it would be
    // 760 high, from 20 to 779, too little room for the window on either side.
    const QRect available = m_main->screen()->availableGeometry();
    m_main->setGeometry(available.left() + 20, available.top() + 20, 500, available.height() - 40);
    show();
    const QRect contrast = m_window->frameGeometry();
    QVERIFY2(available.contains(contrast), "on the screen");
    QCOMPARE(contrast.top(), available.top());
    // More than 20 pixels at the parent's lower edge must stay uncovered, which is where a status
    // bar sits.
    QVERIFY(contrast.bottom() < m_main->frameGeometry().bottom() - 20);
}

// Under a simulation the window grows by two columns; grown near the screen's right edge, it moves
// so that all of it stays on the screen.
void TestContrastWindow::staysOnTheScreenWhenItGrows()
{
    // The parent stands at the right edge of the screen. A wider window centred on it would stick
    // out there, so the window has to be moved left from the start.
    const QRect available = m_main->screen()->availableGeometry();
    m_main->setGeometry(available.right() - 300, available.top() + 20, 300, 100);
    ColourVisionSimulation simulation;
    m_window->setSimulation(&simulation);
    show();
    const int narrow = m_window->frameGeometry().width();
    QVERIFY(available.contains(m_window->frameGeometry()));
    // Makes sure that there is still room on the left. Without it, growing could not be answered
    // by moving, and the check below would test nothing.
    QVERIFY(m_window->frameGeometry().left() > available.left());
    simulation.setVision(ColourVision(ColourVision::Deficiency::Deuteranopia, 100));
    // Read directly after the change of vision: the window has to have grown and moved by the time
    // the call returns.
    const QRect grown = m_window->frameGeometry();
    QVERIFY(grown.width() > narrow);
    // Wider than the screen, it keeps its left edge in sight.
    if (grown.width() <= available.width())
        QVERIFY2(available.contains(grown), "on the screen after growing");
    else
        QCOMPARE(grown.left(), available.left());
    m_window->setSimulation(nullptr);
}

void TestContrastWindow::headersAndAreas()
{
    const QAbstractItemModel *model = table()->model();
    QCOMPARE(model->columnCount(), headers.size());
    QCOMPARE(model->rowCount(), 3);
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers.at(column));
    // The window is not shown in this test, so isVisible would be false in any case; isHidden
    // tells whether the header was hidden on purpose.
    QVERIFY(!table()->horizontalHeader()->isHidden());
    QCOMPARE(cell(0, ContrastTableModel::AreaColumn), QStringLiteral("Oben"));
    QCOMPARE(cell(1, ContrastTableModel::AreaColumn), QStringLiteral("Mitte"));
    QCOMPARE(cell(2, ContrastTableModel::AreaColumn), QStringLiteral("Unten"));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cell(row, ContrastTableModel::SampleColumn), QStringLiteral("Beispieltext"));
}

// The start colours meet all four verdicts in each area. For Oben, #DDDDDD has a luminance of
// 0.723, which against black gives 0.773 / 0.05 = 15.46; for Mitte, #999999 with 0.3186 gives
// 7.37, not far above the limit of 7 that other tests step across.
void TestContrastWindow::startRows()
{
    QCOMPARE(values(0),
             QStringList({ "15,46 : 1", "✓ AA erfüllt", "✓ AAA erfüllt", "✓ AA erfüllt",
                           "✓ AAA erfüllt" }));
    QCOMPARE(values(1),
             QStringList(
                 { "7,37 : 1", "✓ AA erfüllt", "✓ AAA erfüllt", "✓ AA erfüllt", "✓ AAA erfüllt" }));
    QCOMPARE(values(2),
             QStringList({ "10,93 : 1", "✓ AA erfüllt", "✓ AAA erfüllt", "✓ AA erfüllt",
                           "✓ AAA erfüllt" }));
}

// The expected texts are the ratio, then AA and AAA for normal text, then AA and AAA for large
// text. Their limits are 4.5, 7, 3 and 4.5, so normal AA and large AAA share a limit and change
// together: at 4,50 both are met, at 4,49 neither. The rows sit on both sides of each limit.
void TestContrastWindow::rowTexts_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString yes = QStringLiteral("✓ AA erfüllt"), no = QStringLiteral("✗ AA nicht erfüllt");
    const QString yes3 = QStringLiteral("✓ AAA erfüllt"),
                  no3 = QStringLiteral("✗ AAA nicht erfüllt");
    QTest::newRow("black on white")
        << "#FFFFFF"
        << "#000000" << QStringList({ "21,00 : 1", yes, yes3, yes, yes3 });
    QTest::newRow("white on black")
        << "#000000"
        << "#FFFFFF" << QStringList({ "21,00 : 1", yes, yes3, yes, yes3 });
    QTest::newRow("equal colours") << "#777777"
                                   << "#777777" << QStringList({ "1,00 : 1", no, no3, no, no3 });
    QTest::newRow("at 7") << "#FFFFFF"
                          << "#0C6800" << QStringList({ "7,00 : 1", yes, yes3, yes, yes3 });
    // The ratio is about 6.999. Rounded it would read 7,00 beside a failed AAA, so the expected
    // text has the further decimals cut off, and number and verdict agree.
    QTest::newRow("just below 7") << "#FFFFFF"
                                  << "#0F6800" << QStringList({ "6,99 : 1", yes, no3, yes, yes3 });
    QTest::newRow("at 4.5") << "#FFFFFF"
                            << "#7C7290" << QStringList({ "4,50 : 1", yes, no3, yes, yes3 });
    QTest::newRow("at 4.5, green") << "#FFFFFF"
                                   << "#108A00" << QStringList({ "4,50 : 1", yes, no3, yes, yes3 });
    QTest::newRow("just below 4.5") << "#FFFFFF"
                                    << "#9A6C5A" << QStringList({ "4,49 : 1", no, no3, yes, no3 });
    QTest::newRow("just below 4.5, green")
        << "#FFFFFF"
        << "#158A00" << QStringList({ "4,49 : 1", no, no3, yes, no3 });
    QTest::newRow("at 3") << "#FFFFFF"
                          << "#00AD00" << QStringList({ "3,00 : 1", no, no3, yes, no3 });
    QTest::newRow("just below 3") << "#FFFFFF"
                                  << "#989A30" << QStringList({ "2,99 : 1", no, no3, no, no3 });
}

void TestContrastWindow::rowTexts()
{
    QFETCH(QString, background);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Each area in turn, the text set first once and the background first once.
    for (int area = 0; area < 3; ++area) {
        // Returns the other areas to their start colours, so that an area is judged with its own
        // pair alone changed.
        m_scheme->setColours(ColourScheme::startColours());
        if (area % 2 == 0) {
            m_scheme->setColour(ColourScheme::textOf(area), colourFromCode(text));
            m_scheme->setColour(ColourScheme::backgroundOf(area), colourFromCode(background));
        } else {
            m_scheme->setColour(ColourScheme::backgroundOf(area), colourFromCode(background));
            m_scheme->setColour(ColourScheme::textOf(area), colourFromCode(text));
        }
        QCOMPARE(values(area), expected);
        // The visible sample reads the same in each row, so its colours are checked through the
        // roles that painting uses, and the codes through the text meant for screen readers.
        const QModelIndex sample = table()->model()->index(area, ContrastTableModel::SampleColumn);
        QCOMPARE(sample.data(Qt::BackgroundRole).value<QColor>(), QColor(background));
        QCOMPARE(sample.data(Qt::ForegroundRole).value<QColor>(), QColor(text));
        QCOMPARE(sample.data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Schrift ") + text + QStringLiteral(" auf Hintergrund ")
                     + background);
    }
}

void TestContrastWindow::changeUpdatesOnlyItsRow()
{
    show();
    // Created after show(), so it records what the colour changes below cause and nothing from
    // opening the window.
    QSignalSpy changes(table()->model(), &QAbstractItemModel::dataChanged);
    const QStringList middle = values(1), bottom = values(2);
    // Takes the reported ranges apart into single cells, x being the column and y the row, and
    // empties the spy, so each call returns what happened since the last one. A range over columns
    // 1 and 2 of row 0 gives (1, 0) and (2, 0). That makes the result independent of whether the
    // model reports cells one by one or as a range.
    const auto reported = [&changes] {
        QList<QPoint> cells;
        for (const QList<QVariant> &change : changes) {
            const auto from = change.at(0).value<QModelIndex>();
            const auto to = change.at(1).value<QModelIndex>();
            for (int row = from.row(); row <= to.row(); ++row) {
                for (int column = from.column(); column <= to.column(); ++column)
                    cells << QPoint(column, row);
            }
        }
        changes.clear();
        return cells;
    };

    // A new top background that keeps every verdict: the sample and the ratio of "Oben" change,
    // nothing else is reported.
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#10DDDD"));
    QCOMPARE(values(0).first(), QStringLiteral("12,40 : 1"));
    QCOMPARE(reported(),
             QList<QPoint>({ QPoint(ContrastTableModel::SampleColumn, 0),
                             QPoint(ContrastTableModel::RatioColumn, 0) }));
    QCOMPARE(values(1), middle);
    QCOMPARE(values(2), bottom);

    // The same colour again changes nothing.
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#10DDDD"));
    QVERIFY(reported().isEmpty());

    // A text colour of the bottom area that flips two verdicts: only row 2 is reported, and of
    // the verdicts only the two that flipped.
    m_scheme->setColour(ColourScheme::Part::BottomText, colourOf("#5A5A5A"));
    QCOMPARE(values(2),
             QStringList({ "3,59 : 1", "✗ AA nicht erfüllt", "✗ AAA nicht erfüllt", "✓ AA erfüllt",
                           "✗ AAA nicht erfüllt" }));
    // 3,59 is above 3 but below 4.5 and 7: normal AA, normal AAA and large AAA change, while large
    // AA stays met and must not be reported.
    QList<QPoint> cells = reported();
    // The order of the reports does not matter, so they are sorted by column. A cell from another
    // row would still show in the comparison.
    std::sort(cells.begin(), cells.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    QCOMPARE(cells,
             QList<QPoint>({ QPoint(ContrastTableModel::SampleColumn, 2),
                             QPoint(ContrastTableModel::RatioColumn, 2),
                             QPoint(ContrastTableModel::NormalAAColumn, 2),
                             QPoint(ContrastTableModel::NormalAAAColumn, 2),
                             QPoint(ContrastTableModel::LargeAAAColumn, 2) }));
    QCOMPARE(values(1), middle);

    // A change of text colour that keeps the hundredths (7,36): only the sample.
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf("#000001"));
    QCOMPARE(values(1).first(), QStringLiteral("7,36 : 1"));
    // Throws away the report of the step to #000001, which moved the ratio from 7,37 to 7,36. The
    // next step keeps 7,36, so its report must contain the sample alone.
    reported();
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf("#000002"));
    QCOMPARE(reported(), QList<QPoint>({ QPoint(ContrastTableModel::SampleColumn, 1) }));
    QCOMPARE(values(1).first(), QStringLiteral("7,36 : 1"));
}

// A single call replaces all six colours, listed as background and text for each area from top to
// bottom. All rows must be right immediately afterwards, without a wait.
void TestContrastWindow::loadOfAllColoursUpdatesEveryRow()
{
    show();
    m_scheme->setColours({ colourOf("#112233"), colourOf("#445566"), colourOf("#FFFFFF"),
                           colourOf("#767676"), colourOf("#000000"), colourOf("#FFFFFF") });
    QCOMPARE(values(0).first(), QStringLiteral("2,10 : 1"));
    QCOMPARE(values(1),
             QStringList({ "4,54 : 1", "✓ AA erfüllt", "✗ AAA nicht erfüllt", "✓ AA erfüllt",
                           "✓ AAA erfüllt" }));
    QCOMPARE(values(2).first(), QStringLiteral("21,00 : 1"));
}

// The colours change while the window is hidden, and the values are read directly after it is
// shown again, so the model must either have followed in the meantime or catch up on showing.
void TestContrastWindow::hiddenWindowShowsCurrentValues()
{
    show();
    m_window->hide();
    m_scheme->setColours({ colourOf("#000000"), colourOf("#FFFFFF"), colourOf("#202020"),
                           colourOf("#202020"), colourOf("#FF0000"), colourOf("#FFFFFF") });
    m_window->show();
    QCOMPARE(values(0).first(), QStringLiteral("21,00 : 1"));
    QCOMPARE(values(1),
             QStringList({ "1,00 : 1", "✗ AA nicht erfüllt", "✗ AAA nicht erfüllt",
                           "✗ AA nicht erfüllt", "✗ AAA nicht erfüllt" }));
    QCOMPARE(values(2).first(), QStringLiteral("3,99 : 1"));
    // Once shown again, the screen shows what a full paint gives.
    const auto shownAsFull = [this] {
        // Compares what is on the screen with a fresh painting of the window. Both are brought to
        // the same pixel format, or a difference in the unused alpha bits would count as a
        // difference in the picture.
        const QImage shown = m_window->screen()->grabWindow(m_window->winId()).toImage();
        return shown.convertToFormat(QImage::Format_RGB32)
            == m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QTRY_VERIFY(shownAsFull());
}

void TestContrastWindow::readOnlyAndKeyboard()
{
    show();
    QTableView *view = table();
    QVERIFY(view->focusPolicy() & Qt::TabFocus);
    // With tab navigation inside the table, the Tab key would step from cell to cell and the
    // keyboard could not get on to the buttons.
    QVERIFY(!view->tabKeyNavigation());
    // The table has the keyboard when the window becomes active.
    m_window->activateWindow();
    // The focus widget is meaningful only once the window is active, so this comes before the
    // checks on it.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QCOMPARE(QApplication::focusWidget(), view);
    QVERIFY(view->currentIndex().isValid());

    // From column 0 two steps to the right lead to the ratio in column 2, then one step down to
    // the next row. The current index is set first, so the steps do not depend on the cell the
    // window starts with.
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex(), view->model()->index(0, ContrastTableModel::RatioColumn));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex(), view->model()->index(1, ContrastTableModel::RatioColumn));
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentIndex().column(), ContrastTableModel::LargeAAAColumn);

    // Nothing is selected or edited, whatever the keys and clicks.
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    const QModelIndex ratio = view->model()->index(0, ContrastTableModel::RatioColumn);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(ratio).center());
    // An editor opened by F2 or by the double click would be a line edit inside the view.
    QVERIFY(view->findChildren<QLineEdit *>().isEmpty());
    QVERIFY(!view->selectionModel()->hasSelection());
    QVERIFY(!(view->model()->flags(ratio) & Qt::ItemIsEditable));
    QCOMPARE(cell(0, ContrastTableModel::RatioColumn), QStringLiteral("15,46 : 1"));
}

void TestContrastWindow::fitsWithoutScrollBars()
{
    // The widest texts every column can show: "21,00 : 1" and "AAA nicht erfüllt".
    m_scheme->setColours({ colourOf("#FFFFFF"), colourOf("#000000"), colourOf("#808080"),
                           colourOf("#808080"), colourOf("#808080"), colourOf("#808080") });
    // #808080 on itself gives 1,00 : 1, so two rows fail all four verdicts and show the long
    // texts, while the row of white and black gives the longest ratio.
    show();
    QTableView *view = table();
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    QVERIFY(!view->verticalScrollBar()->isVisible());
    // A maximum of 0 means that there is nothing to scroll to. Checking visibility alone would
    // also pass if the bars were merely switched off.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    const QRect viewport = view->viewport()->rect();
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            const QRect rect = view->visualRect(index);
            QVERIFY2(viewport.contains(rect), qPrintable(index.data().toString()));
            if (column != ContrastTableModel::SampleColumn)
                QVERIFY2(metrics.horizontalAdvance(index.data().toString()) < rect.width(),
                         qPrintable(index.data().toString()));
        }
    }
    // A fixed window: a new text asks for no new layout.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(m_window->rect().contains(view->geometry()));
}

void TestContrastWindow::samplePaintsTextOnBackground_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << "#DDDDDD"
                           << "#000000";
    QTest::newRow("white on dark blue") << "#102040"
                                        << "#FFFFFF";
    QTest::newRow("red on yellow") << "#FFFF00"
                                   << "#C80000";
}

void TestContrastWindow::samplePaintsTextOnBackground()
{
    QFETCH(QString, background);
    QFETCH(QString, text);
    show();
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, colourFromCode(background));
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourFromCode(text));
    const QModelIndex sample = table()->model()->index(1, ContrastTableModel::SampleColumn);
    // Moves the cell from viewport coordinates to those of the table picture, which begins above
    // the header.
    const QRect cell = table()->visualRect(sample).translated(table()->viewport()->pos());
    const QImage image = tableImage().copy(cell);
    // Right of the text and near the edges: the background.
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() / 2), QColor(background));
    QCOMPARE(image.pixelColor(image.width() - 3, 2), QColor(background));
    QCOMPARE(image.pixelColor(2, image.height() - 3), QColor(background));
    // Somewhere in the left half, pixels of about the text colour (the glyphs' strokes, blended
    // at their edges).
    const QColor textColour(text), backgroundColour(background);
    // The sum of the differences of the three channels, from 0 to 765; enough to tell which of two
    // colours a pixel is closer to.
    const auto distance = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    // A pixel counts as text when its difference from the text colour is less than a quarter of
    // that between background and text. For black on #DDDDDD the full difference is 3 * 221 = 663,
    // so a pixel may be off by up to 165, which admits blended strokes but not the background.
    bool textShown = false;
    for (int y = 0; y < image.height() && !textShown; ++y) {
        for (int x = 0; x < image.width() / 2 && !textShown; ++x)
            textShown = 4 * distance(image.pixelColor(x, y), textColour)
                < distance(backgroundColour, textColour);
    }
    QVERIFY(textShown);
    // The other rows keep their own colours.
    const QModelIndex top = table()->model()->index(0, ContrastTableModel::SampleColumn);
    const QRect topCell = table()->visualRect(top).translated(table()->viewport()->pos());
    QCOMPARE(tableImage().pixelColor(topCell.right() - 2, topCell.center().y()),
             QColor(0xDD, 0xDD, 0xDD));
}

void TestContrastWindow::selectedSampleKeepsItsColours()
{
    // The current cell of the focused table, pressed as a user would: the sample keeps the area's
    // background everywhere but on the focus frame near its edges.
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, colourOf("#102040"));
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf("#FFFFFF"));
    show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTableView *view = table();
    const QModelIndex sample = view->model()->index(1, ContrastTableModel::SampleColumn);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(sample).center());
    // Down and Up lead back to the same cell, so the frame is looked at after moving by keys as
    // well as after the click.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex(), sample);
    QVERIFY(view->hasFocus());
    const QRect cell = view->visualRect(sample).translated(view->viewport()->pos());
    const QImage image = tableImage().copy(cell);
    const QColor background(0x10, 0x20, 0x40);
    // Inside the frame, right of the text and above it: the area's background, not a tint.
    QCOMPARE(image.pixelColor(image.width() - 6, image.height() / 2), background);
    QCOMPARE(image.pixelColor(image.width() / 2, 4), background);
    QCOMPARE(image.pixelColor(4, image.height() - 5), background);
    // The frame: the selection colour along the edges, white inside it on this dark background.
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    for (const QPoint &edge :
         { QPoint(0, image.height() / 2), QPoint(image.width() - 1, 3),
           QPoint(image.width() / 2, 0), QPoint(image.width() / 2, image.height() - 1) })
        QCOMPARE(image.pixelColor(edge), highlight);
    QCOMPARE(image.pixelColor(2, image.height() / 2), QColor(Qt::white));
    // Without the focus, no frame: the background reaches the edge.
    view->setCurrentIndex(view->model()->index(1, ContrastTableModel::RatioColumn));
    const QImage unfocused = tableImage().copy(cell);
    QCOMPARE(unfocused.pixelColor(0, unfocused.height() / 2), background);
    QCOMPARE(unfocused.pixelColor(unfocused.width() - 6, unfocused.height() / 2), background);
}

void TestContrastWindow::textCellsPaintTheirTexts()
{
    // Each text cell shows dark text on the view's base colour; a new ratio shows other pixels.
    show();
    const QColor base = table()->palette().color(QPalette::Base);
    const auto cellImage = [this](int row, int column) {
        const QModelIndex index = table()->model()->index(row, column);
        return tableImage().copy(table()->visualRect(index).translated(table()->viewport()->pos()));
    };
    for (int column :
         { int(ContrastTableModel::AreaColumn), int(ContrastTableModel::RatioColumn),
           int(ContrastTableModel::NormalAAColumn), int(ContrastTableModel::LargeAAAColumn) }) {
        const QImage image = cellImage(2, column);
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() / 2), base);
        // Counts pixels of a lightness below 96 on the scale up to 255. More than 10 are asked
        // for, so that a stray dark pixel does not pass for text.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 96;
        }
        QVERIFY2(dark > 10, qPrintable(QString::number(column)));
    }
    // Kept for comparison: the model's new text alone would not show that the cell is painted
    // anew.
    const QImage before = cellImage(2, ContrastTableModel::RatioColumn);
    m_scheme->setColour(ColourScheme::Part::BottomBackground, colourOf("#FFFFFF"));
    QCOMPARE(cell(2, ContrastTableModel::RatioColumn), QStringLiteral("21,00 : 1"));
    QVERIFY(cellImage(2, ContrastTableModel::RatioColumn) != before);
}

void TestContrastWindow::changedCellsRepaintAsAFullPaint()
{
    // A change repaints only its cells; once the posted events are delivered, the window on the
    // screen must look exactly as a full paint of it: nothing is left of the old values.
    show();
    const auto shownAsFull = [this] {
        // Delivers the pending repaints now, so the screen can be compared without waiting.
        QCoreApplication::sendPostedEvents();
        const QImage shown = m_window->screen()->grabWindow(m_window->winId()).toImage();
        const QImage full = m_window->grab().toImage();
        return shown.convertToFormat(QImage::Format_RGB32)
            == full.convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(shownAsFull());
    // The red of the start background is 0xDD = 221, so the first two steps change it by just 1
    // each. A cell that was not repainted would differ by very little, which the exact comparison
    // still notices; the larger steps follow.
    for (int red : { 220, 219, 100, 0 }) {
        m_scheme->setColour(ColourScheme::Part::TopBackground, QColor::fromRgb(red, 0xDD, 0xDD));
        QVERIFY2(shownAsFull(), "top background");
    }
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, QColor::fromRgb(255, 255, 255));
    // On white these give 4,50, 4,49, 2,99, 21,00 and 1,00 : 1, so from step to step verdicts
    // change between their short and long texts, and remains of a longer text would be seen.
    for (const char *code : { "#7C7290", "#9A6C5A", "#989A30", "#000000", "#FFFFFF" }) {
        m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf(code));
        QVERIFY2(shownAsFull(), code);
    }
}

void TestContrastWindow::accessibleAsTable()
{
    show();
    // Asks for the table the way assistive technology does, so the checks cover what a screen
    // reader is given, not what the model holds.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table());
    QVERIFY(view);
    QCOMPARE(view->role(), QAccessible::Table);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Kontrast der Bereiche"));
    QAccessibleTableInterface *cells = view->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 3);
    QCOMPARE(cells->columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(cells->columnDescription(column), headers.at(column));

    // Each cell is named by its value and knows its column header, as a screen reader reads
    // "Kontrast, 15,46 : 1".
    const auto cellText = [cells](int row, int column) {
        // A missing cell yields a text that matches no expectation, so the comparison fails with a
        // readable message where a null pointer would end the program.
        QAccessibleInterface *cell = cells->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    // The column headers are children of the table; a cell knows its column.
    // Where a row header is exposed, it names the area, not a row number.
    QStringList columnHeaders, rowHeaders;
    for (int i = 0; i < view->childCount(); ++i) {
        if (view->child(i)->role() == QAccessible::ColumnHeader)
            columnHeaders << view->child(i)->text(QAccessible::Name);
        if (view->child(i)->role() == QAccessible::RowHeader)
            rowHeaders << view->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(columnHeaders, headers);
    QVERIFY(rowHeaders.isEmpty() || rowHeaders == QStringList({ "Oben", "Mitte", "Unten" }));
    // The column number links a cell to its header, which is read out with it. -1 stands for a
    // cell that does not offer the cell interface.
    const auto columnOf = [cells](int row, int column) {
        QAccessibleInterface *cell = cells->cellAt(row, column);
        QAccessibleTableCellInterface *tableCell = cell ? cell->tableCellInterface() : nullptr;
        return tableCell ? tableCell->columnIndex() : -1;
    };
    QCOMPARE(cellText(0, ContrastTableModel::AreaColumn), QStringLiteral("Oben"));
    QCOMPARE(cellText(0, ContrastTableModel::RatioColumn), QStringLiteral("15,46 : 1"));
    QCOMPARE(columnOf(0, ContrastTableModel::RatioColumn), int(ContrastTableModel::RatioColumn));
    // The tick shown on the screen is left out of the accessible name, so the words alone are read
    // out.
    QCOMPARE(cellText(2, ContrastTableModel::NormalAAColumn), QStringLiteral("AA erfüllt"));
    QCOMPARE(columnOf(2, ContrastTableModel::NormalAAColumn),
             int(ContrastTableModel::NormalAAColumn));
    QCOMPARE(cellText(1, ContrastTableModel::SampleColumn),
             QStringLiteral("Schrift #000000 auf Hintergrund #999999"));
    QAccessibleInterface *ratio = cells->cellAt(0, ContrastTableModel::RatioColumn);
    QVERIFY(ratio->state().focusable);
    QVERIFY(!ratio->state().editable);

    // The cells follow the scheme.
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, QColor::fromRgb(0, 0, 0));
    QCOMPARE(cellText(1, ContrastTableModel::RatioColumn), QStringLiteral("1,00 : 1"));
    QCOMPARE(cellText(1, ContrastTableModel::NormalAAColumn), QStringLiteral("AA nicht erfüllt"));
    QCOMPARE(cellText(1, ContrastTableModel::SampleColumn),
             QStringLiteral("Schrift #000000 auf Hintergrund #000000"));
}

void TestContrastWindow::flippedVerdictsAreAnnouncedOnce()
{
    show();
    // Created after show(), so the opening of the window is not part of what it records.
    AnnouncementRecorder announcements;
    using Part = ColourScheme::Part;
    // "Mitte" starts at 7,37 : 1 (#999999 on black): a step below 7 loses AAA for normal text.
    mix(Part::MiddleBackground, colourOf("#949494"));
    // Against black, #949494 gives 6.92 : 1 and #959595 gives 7.01, so the limit lies between two
    // neighbouring greys and the steps below can cross it or stay beside it at will.
    QCOMPARE(announcements.messages(),
             QStringList { QStringLiteral("Mitte, Normale Schrift AAA: AAA nicht erfüllt") });
    QVERIFY(announcements.lastSource() != nullptr);
    // Further steps on the same side of 7 are no news.
    mix(Part::MiddleBackground, colourOf("#939393"));
    mix(Part::MiddleBackground, colourOf("#949494"));
    QCOMPARE(announcements.messages().size(), 1);
    // Back across: met again, once.
    mix(Part::MiddleBackground, colourOf("#959595"));
    mix(Part::MiddleBackground, colourOf("#969696"));
    QCOMPARE(announcements.messages().size(), 2);
    QCOMPARE(announcements.messages().last(),
             QStringLiteral("Mitte, Normale Schrift AAA: AAA erfüllt"));

    // A step across 4,5 flips two verdicts of "Unten": one message names both.
    announcements.clear();
    mix(Part::BottomBackground, colourOf("#767676"));
    mix(Part::BottomBackground, colourOf("#747474"));
    // The first step, to #767676, goes from 10.93 to 4.62 : 1 and loses AAA for normal text alone.
    // The second, to #747474, ends at 4.49; normal AA and large AAA share the limit of 4.5, so
    // both change and must come in one message, not two.
    QCOMPARE(announcements.messages(),
             QStringList({ QStringLiteral("Unten, Normale Schrift AAA: AAA nicht erfüllt"),
                           QStringLiteral("Unten, Normale Schrift AA: AA nicht erfüllt, "
                                          "Große Schrift AAA: AAA nicht erfüllt") }));
}

void TestContrastWindow::loadsAndHiddenChangesAnnounceNothing()
{
    show();
    AnnouncementRecorder announcements;
    using Part = ColourScheme::Part;
    // A loaded scheme flips verdicts of all areas at once: the load is announced, not them.
    ColourScheme::Colours loaded = ColourScheme::startColours();
    loaded[size_t(Part::TopBackground)] = colourOf("#303030");
    loaded[size_t(Part::MiddleBackground)] = colourOf("#949494");
    SchemeChangeCommand::push(&m_undoStack, m_scheme.get(), loaded, QStringLiteral("Schema laden"));
    QCOMPARE(announcements.messages(), QStringList());
    // The loaded verdicts are the new starting point: mixing from there announces real flips only.
    mix(Part::MiddleBackground, colourOf("#939393"));
    // #939393 is on the same side of 7 as the loaded #949494. A message here would mean that the
    // window still compares with the verdicts from before the load.
    QCOMPARE(announcements.messages(), QStringList());
    mix(Part::MiddleBackground, colourOf("#999999"));
    QCOMPARE(announcements.messages(),
             QStringList { QStringLiteral("Mitte, Normale Schrift AAA: AAA erfüllt") });

    // Hidden, the window says nothing, but keeps up: shown again, only a new flip is news.
    announcements.clear();
    m_window->hide();
    mix(Part::MiddleBackground, colourOf("#949494"));
    QCOMPARE(announcements.messages(), QStringList());
    // While hidden, Mitte fell from 7.37 to 6.92 : 1. The next step stays below 7 and is no news,
    // provided the window kept track of the verdicts while it was hidden.
    m_window->show();
    mix(Part::MiddleBackground, colourOf("#939393"));
    QCOMPARE(announcements.messages(), QStringList());
}

void TestContrastWindow::targetLevels()
{
    QRadioButton *aa = radio("aaTargetRadio");
    QRadioButton *aaa = radio("aaaTargetRadio");
    QVERIFY(aa && aaa);
    QCOMPARE(aa->text(), QStringLiteral("Ziel AA (4,5 : 1)"));
    QCOMPARE(aaa->text(), QStringLiteral("Ziel AAA (7 : 1)"));
    // AA is the level a new window starts with. The helpers and tests below depend on that and
    // click only when they want AAA.
    QVERIFY(aa->isChecked());
    QCOMPARE(m_window->targetRatio(), 4.5);
    aaa->click();
    // The two levels exclude each other, so choosing one must clear the other; targetRatio has to
    // follow at once.
    QVERIFY(!aa->isChecked());
    QCOMPARE(m_window->targetRatio(), 7.0);
    // Above the table.
    QVERIFY(aa->mapTo(m_window, QPoint(0, aa->height())).y() <= table()->y());
}

void TestContrastWindow::proposalButtonsPerArea()
{
    show();
    const QStringList areas { "Oben", "Mitte", "Unten" };
    for (int area = 0; area < 3; ++area) {
        for (const bool text : { true, false }) {
            const QString caption = text ? QStringLiteral("Schrift anpassen")
                                         : QStringLiteral("Hintergrund anpassen");
            // The visible captions repeat from area to area. The accessible name puts the area in
            // front, so that each button can be told apart without seeing its place in the window.
            const ColourScheme::Part part
                = text ? ColourScheme::textOf(area) : ColourScheme::backgroundOf(area);
            QPushButton *found = button(areas.at(area) + QStringLiteral(": ") + caption);
            QVERIFY2(found, qPrintable(areas.at(area) + QStringLiteral(": ") + caption));
            QCOMPARE(found, m_window->proposalButton(part));
            QCOMPARE(found->text(), caption + QStringLiteral("\nZiel erreicht"));
            QVERIFY(found->focusPolicy() & Qt::TabFocus);
            // In a dialog, an auto-default button can be pressed by the Enter key without the user
            // having chosen it, which would change a colour by accident.
            QVERIFY(!found->autoDefault());
            // The start scheme passes AAA everywhere: nothing to propose.
            QVERIFY(!found->isEnabled());
            QCOMPARE(found->accessibleDescription(), QStringLiteral("Ziel erreicht"));
        }
    }
}

// background and text are the pair of one area, and changeText chooses which of its two buttons is
// looked at. The description covers the three possible answers: a proposal, target reached, target
// out of reach.
void TestContrastWindow::proposals_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("triple"); // Ziel AAA
    QTest::addColumn<bool>("changeText");
    QTest::addColumn<QString>("description");

    QTest::newRow("grey text on white, AA")
        << 0 << "#FFFFFF"
        << "#777777" << false << true << "Vorschlag: #767676 (4,54 : 1)";
    QTest::newRow("grey text on white, AAA")
        << 0 << "#FFFFFF"
        << "#777777" << true << true << "Vorschlag: #595959 (7,00 : 1)";
    // White cannot get lighter, so the background has to turn dark. The text's luminance of 0.1845
    // allows at most 0.2345 / 4.5 - 0.05 = 0.0021; #060606 has 0.0018 and #070707 is just above
    // the limit, so #060606 is the nearest grey that passes.
    QTest::newRow("white under grey text: the nearest grey")
        << 1 << "#FFFFFF"
        << "#777777" << false << false << "Vorschlag: #060606 (4,52 : 1)";
    QTest::newRow("cyan under white text, AA")
        << 2 << "#00FFFF"
        << "#FFFFFF" << false << false << "Vorschlag: #038392 (4,50 : 1)";
    QTest::newRow("black text on grey, AAA: out of reach")
        << 1 << "#777777"
        << "#000000" << true << true << "Ziel nicht erreichbar";
    QTest::newRow("grey under black text, AAA")
        << 1 << "#777777"
        << "#000000" << true << false << "Vorschlag: #959595 (7,01 : 1)";
    // The same colours as two rows above, where AAA was out of reach: black on this grey gives
    // 4.69 : 1, which is enough for AA.
    QTest::newRow("black text on grey, AA: reached")
        << 1 << "#777777"
        << "#000000" << false << true << "Ziel erreicht";
}

void TestContrastWindow::proposals()
{
    QFETCH(int, area);
    QFETCH(QString, background);
    QFETCH(QString, text);
    QFETCH(bool, triple);
    QFETCH(bool, changeText);
    QFETCH(QString, description);

    show();
    if (triple)
        radio("aaaTargetRadio")->click();
    ColourScheme::Colours colours = m_scheme->colours();
    colours[size_t(ColourScheme::backgroundOf(area))] = colourFromCode(background);
    colours[size_t(ColourScheme::textOf(area))] = colourFromCode(text);
    // Sets both colours in one change, so the window never sees a state with only one of them
    // replaced.
    m_scheme->setColours(colours);
    const ColourScheme::Part part
        = changeText ? ColourScheme::textOf(area) : ColourScheme::backgroundOf(area);
    QPushButton *proposal = m_window->proposalButton(part);
    QTRY_COMPARE(proposal->accessibleDescription(), description);
    QCOMPARE(proposal->toolTip(), description);
    // A button can be pressed exactly when it has a proposal; both other answers leave it
    // disabled.
    QCOMPARE(proposal->isEnabled(), description.startsWith(QStringLiteral("Vorschlag")));

    // The other level: every proposal is worked out again at once.
    radio(triple ? "aaTargetRadio" : "aaaTargetRadio")->click();
    // What to expect at the other level is worked out directly, for the same colour and partner. A
    // result equal to the present colour means that the target is reached, so the button must not
    // offer it as a proposal.
    const std::optional<QColor> other = ContrastProposal::nearest(
        colours[size_t(part)],
        colours[size_t(changeText ? ColourScheme::backgroundOf(area) : ColourScheme::textOf(area))],
        triple ? 4.5 : 7.0);
    // Compared without a wait: a new level takes effect at once, and only colour changes are
    // delayed.
    QCOMPARE(proposal->accessibleDescription().contains(QStringLiteral("Vorschlag")),
             other && *other != colours[size_t(part)]);
}

void TestContrastWindow::greyTextOnWhiteGetsTheNearestPassingGrey()
{
    show();
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#FFFFFF"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#777777"));
    QPushButton *proposal = button(QStringLiteral("Oben: Schrift anpassen"));
    QTRY_VERIFY(proposal->isEnabled());
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Vorschlag: #767676 (4,54 : 1)"));
    // Installed after the colours are set and the proposal is there, so it counts what the press
    // causes and nothing else.
    QSignalSpy changes(m_scheme.get(), &ColourScheme::coloursChanged);
    QTest::mouseClick(proposal, Qt::LeftButton);
    // One change of that part alone.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).value<ColourScheme::Parts>(),
             ColourScheme::flagOf(ColourScheme::Part::TopText));
    QCOMPARE(m_scheme->code(ColourScheme::Part::TopText), QStringLiteral("#767676"));
    QCOMPARE(m_scheme->code(ColourScheme::Part::TopBackground), QStringLiteral("#FFFFFF"));
    // The first two values are the ratio and AA for normal text, the verdict the proposal was made
    // for.
    QCOMPARE(values(0).mid(0, 2), QStringList({ "4,54 : 1", "✓ AA erfüllt" }));
    // Reached now: nothing more to propose.
    QTRY_COMPARE(proposal->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    QVERIFY(!proposal->isEnabled());
}

void TestContrastWindow::saturatedBackgroundGetsTheNearestPassingColour()
{
    // Cyan under white text is 1.25 : 1; the proposal is the OKLab-nearest of all colours that
    // reach 4.5 : 1 against white (checked against every colour in tst_contrastproposal).
    show();
    m_scheme->setColour(ColourScheme::Part::BottomBackground, colourOf("#00FFFF"));
    m_scheme->setColour(ColourScheme::Part::BottomText, colourOf("#FFFFFF"));
    QCOMPARE(values(2).at(0), QStringLiteral("1,25 : 1"));
    QPushButton *proposal = button(QStringLiteral("Unten: Hintergrund anpassen"));
    QTRY_VERIFY(proposal->isEnabled());
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Vorschlag: #038392 (4,50 : 1)"));
    // Asks the proposal function directly, to show that the window passes it the right colour,
    // partner and target and displays its answer unchanged.
    QCOMPARE(ContrastProposal::nearest(colourOf("#00FFFF"), colourOf("#FFFFFF"), 4.5),
             std::optional<QColor>(colourOf("#038392")));
    QTest::mouseClick(proposal, Qt::LeftButton);
    QCOMPARE(m_scheme->code(ColourScheme::Part::BottomBackground), QStringLiteral("#038392"));
    QCOMPARE(m_scheme->code(ColourScheme::Part::BottomText), QStringLiteral("#FFFFFF"));
    QCOMPARE(values(2).mid(0, 2), QStringList({ "4,50 : 1", "✓ AA erfüllt" }));
    // The text's own button: white cannot get lighter, and the nearest passing grey is dark.
    QTRY_COMPARE(button(QStringLiteral("Unten: Schrift anpassen"))->accessibleDescription(),
                 QStringLiteral("Ziel erreicht"));
}

void TestContrastWindow::proposalsWaitUntilTheColoursSettle()
{
    show();
    QPushButton *proposal = button(QStringLiteral("Mitte: Schrift anpassen"));
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    // A change (a slider step) works nothing out by itself...
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, colourOf("#FFFFFF"));
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf("#777777"));
    // No events are processed between the changes and this line, so the delay cannot have run out.
    // The old text has to be there still; a window that calculated during each change would make
    // mixing slow.
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    QVERIFY(!proposal->isEnabled());
    // ... until the colours stay unchanged for a moment,
    QTRY_COMPARE(proposal->accessibleDescription(),
                 QStringLiteral("Vorschlag: #767676 (4,54 : 1)"));
    QVERIFY(proposal->isEnabled());
    // or at once when the pointer comes to the button.
    m_scheme->setColour(ColourScheme::Part::MiddleText, colourOf("#FFFF00"));
    // The yellow text is already set, yet the button still shows the proposal for the grey.
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Vorschlag: #767676 (4,54 : 1)"));
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the event before it returns, so the new description can come only from
    // the pointer entering, not from the delay.
    QCoreApplication::sendEvent(proposal, &enter);
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Vorschlag: #8F7400 (4,50 : 1)"));
    // The background button of the same area was worked out again too, when it is looked at.
    QPushButton *background = button(QStringLiteral("Mitte: Hintergrund anpassen"));
    QCoreApplication::sendEvent(background, &enter);
    // The expected text is put together from direct calls, since the point here is that the button
    // is up to date, not which colour it offers.
    QCOMPARE(background->accessibleDescription(),
             QStringLiteral("Vorschlag: %1 (%2)")
                 .arg(HtmlColour::fromColour(*ContrastProposal::nearest(colourOf("#FFFFFF"),
                                                                        colourOf("#FFFF00"), 4.5)),
                      Contrast::formatRatio(Contrast::ratio(
                          *ContrastProposal::nearest(colourOf("#FFFFFF"), colourOf("#FFFF00"), 4.5),
                          colourOf("#FFFF00")))));
}

void TestContrastWindow::pressRightAfterAChangeUsesTheNewColours()
{
    show();
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#FFFFFF"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#777777"));
    QPushButton *proposal = button(QStringLiteral("Oben: Schrift anpassen"));
    QTRY_VERIFY(proposal->isEnabled());
    // Pressed before the new proposal was shown: what is set is the proposal for the colours as
    // they are, never the one shown before.
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#FFFF00"));
    // click() follows the colour change without the event loop running in between, so the button
    // still shows the proposal for #777777. Setting that one would give a text for a colour that
    // is no longer there.
    proposal->click();
    QCOMPARE(m_scheme->code(ColourScheme::Part::TopText), QStringLiteral("#8F7400"));
    // And when the colours reach the target by now, nothing is set.
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#000000"));
    QSignalSpy changes(m_scheme.get(), &ColourScheme::coloursChanged);
    // The button may still be enabled from the proposal before. If it is, pressing it must work
    // out that black on white needs nothing, and leave the scheme alone.
    if (proposal->isEnabled())
        proposal->click();
    QCOMPARE(changes.size(), 0);
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Ziel erreicht"));
}

void TestContrastWindow::keyboardReachesAndPressesProposals()
{
    show();
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#FFFFFF"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#777777"));
    QPushButton *proposal = button(QStringLiteral("Oben: Schrift anpassen"));
    QTRY_VERIFY(proposal->isEnabled());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The target levels, the table (where the keyboard starts), then the enabled proposals.
    QCOMPARE(QApplication::focusWidget(), table());
    // Going back reaches the target levels, and Tab from there returns to the table, which fixes
    // the order of the two in both directions.
    QTest::keyClick(table(), Qt::Key_Backtab);
    QVERIFY(qobject_cast<QRadioButton *>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table());
    QTest::keyClick(table(), Qt::Key_Tab);
    // Disabled buttons take no focus, so Tab passes over them. Here the text button of Oben is the
    // first enabled one after the table.
    QCOMPARE(QApplication::focusWidget(), proposal);
    QTest::keyClick(proposal, Qt::Key_Space);
    QCOMPARE(m_scheme->code(ColourScheme::Part::TopText), QStringLiteral("#767676"));
}

void TestContrastWindow::allAreasFixesEveryFailingArea_data()
{
    // Each area's background and text, the level AAA, and what the button says and sets.
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<bool>("triple");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("fixed");

    // Oben: the text is far nearer than a background; Mitte passes; Unten: the background is
    // nearer than any grey text on it.
    QTest::newRow("text above, background below")
        << QStringList { "#FFFFFF", "#777777", "#999999", "#000000", "#FF6600", "#FFFFFF" } << false
        << "Oben: Schrift #767676; Unten: Hintergrund #D93F00"
        << QStringList { "#FFFFFF", "#767676", "#999999", "#000000", "#D93F00", "#FFFFFF" };
    // Black text has no way up to 7 : 1 on #777777, where it already gives its most with 4.69, so
    // the background is the side that can be changed.
    QTest::newRow("out of reach on one side, AAA")
        << QStringList { "#777777", "#000000", "#999999", "#000000", "#DDDDDD", "#000000" } << true
        << "Oben: Hintergrund #959595"
        << QStringList { "#959595", "#000000", "#999999", "#000000", "#DDDDDD", "#000000" };
    QTest::newRow("every area passes")
        << QStringList { "#FFFFFF", "#000000", "#999999", "#000000", "#DDDDDD", "#000000" } << false
        << "Ziel erreicht" << QStringList();
    // Against #777777 neither white (4.48 : 1) nor black (4.69 : 1) comes to 7, so neither colour
    // of Oben can be fixed while the other stays. The other two areas pass, and the button has
    // nothing to do.
    QTest::newRow("nothing can be fixed, AAA")
        << QStringList { "#777777", "#777777", "#999999", "#000000", "#DDDDDD", "#000000" } << true
        << "Ziel nicht erreichbar" << QStringList();
}

void TestContrastWindow::allAreasFixesEveryFailingArea()
{
    QFETCH(QStringList, colours);
    QFETCH(bool, triple);
    QFETCH(QString, description);
    QFETCH(QStringList, fixed);

    const ColourScheme::Colours before = showPage(colours, triple);
    QPushButton *all = m_window->allAreasButton();
    verifyPageButton(all, QStringLiteral("Alle Bereiche anpassen"), description, !fixed.isEmpty());
    // A failed check inside the helper ends only the helper, so the failure has to be asked for
    // here. Rows without a result have a disabled button and nothing to press.
    if (QTest::currentTestFailed() || fixed.isEmpty())
        return;

    // Pressed by the keyboard: one step of the undo stack, which brings every colour back.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    all->setFocus();
    // Counted before the press, as the colours were set on the scheme directly and the number of
    // steps is compared, not assumed.
    const int steps = m_undoStack.count();
    QTest::keyClick(all, Qt::Key_Space);
    QStringList codes;
    // Walks the parts by number, which gives the order of the lists in the table: background and
    // text of each area.
    for (int i = 0; i < ColourScheme::partCount; ++i)
        codes << m_scheme->code(ColourScheme::Part(i));
    QCOMPARE(codes, fixed);
    // However many areas change, it is one step. In the first row the text of Oben and the
    // background of Unten are replaced, and one undo has to bring back both.
    QCOMPARE(m_undoStack.count(), steps + 1);
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Alle Bereiche anpassen"));
    m_undoStack.undo();
    QCOMPARE(m_scheme->colours(), before);
    // Every area reaches the target now.
    m_undoStack.redo();
    QTRY_COMPARE(all->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    QVERIFY(!all->isEnabled());
}

void TestContrastWindow::oneTextColourForAllAreas_data()
{
    // Each area's background and text, the level AAA, what the button says and the colour.
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<bool>("triple");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");

    QTest::newRow("three texts on light backgrounds, AAA")
        << QStringList { "#FFFFFF", "#333333", "#DDDDDD", "#3366CC", "#FFFFCC", "#804000" } << true
        << "Vorschlag: #4B4254 (Oben 9,51 : 1, Mitte 7,00 : 1, Unten 9,25 : 1)"
        << "#4B4254";
    // The ratios against white and against black multiply to 1.05 / 0.05 = 21 for any colour
    // between them. With 4,50 on white, 4,66 is left on black, so a colour that passes AA on both
    // has almost no freedom.
    QTest::newRow("white and black backgrounds, AA: a narrow band")
        << QStringList { "#FFFFFF", "#333333", "#000000", "#CCCCCC", "#FFFFFF", "#808080" } << false
        << "Vorschlag: #797676 (Oben 4,50 : 1, Mitte 4,66 : 1, Unten 4,50 : 1)"
        << "#797676";
    QTest::newRow("light and dark backgrounds: out of reach")
        << QStringList { "#FFFFFF", "#3366CC", "#102040", "#FFFFFF", "#800000", "#FFFF00" } << false
        << "Ziel nicht erreichbar" << QString();
    // The three texts are the same and pass everywhere, which is the state this button leads to,
    // so it has nothing to offer.
    QTest::newRow("one text colour already")
        << QStringList { "#FFFFFF", "#000000", "#DDDDDD", "#000000", "#BBBBBB", "#000000" } << false
        << "Ziel erreicht" << QString();
}

void TestContrastWindow::oneTextColourForAllAreas()
{
    QFETCH(QStringList, colours);
    QFETCH(bool, triple);
    QFETCH(QString, description);
    QFETCH(QString, text);

    const ColourScheme::Colours before = showPage(colours, triple);
    QPushButton *common = m_window->commonTextButton();
    verifyPageButton(common, QStringLiteral("Eine Schrift für alle Bereiche"), description,
                     !text.isEmpty());
    if (QTest::currentTestFailed() || text.isEmpty())
        return;

    // The press must write the same colour into the three texts, leave the backgrounds as they
    // were, and make a single step of it.
    const int steps = m_undoStack.count();
    common->click();
    for (int area = 0; area < 3; ++area) {
        QCOMPARE(m_scheme->code(ColourScheme::textOf(area)), text);
        QCOMPARE(m_scheme->colour(ColourScheme::backgroundOf(area)),
                 before[size_t(ColourScheme::backgroundOf(area))]);
    }
    QCOMPARE(m_undoStack.count(), steps + 1);
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Eine Schrift für alle Bereiche"));
    m_undoStack.undo();
    QCOMPARE(m_scheme->colours(), before);
    // Redo brings back the common colour, after which the button has to see its goal as reached;
    // the wait covers the delay after a colour change.
    m_undoStack.redo();
    QTRY_COMPARE(common->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    QVERIFY(!common->isEnabled());
}

void TestContrastWindow::proposalsUnderSimulation()
{
    // White text on an orange red: 5,12 : 1, yet under deuteranopia less than 4,5 : 1.
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#D03000"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#FFFFFF"));
    ColourVisionSimulation simulation;
    m_window->setSimulation(&simulation);
    show();
    QCheckBox *check = m_window->findChild<QCheckBox *>();
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("Auch unter Simulation erreichen"));
    QCOMPARE(check->accessibleName(), check->text());
    QVERIFY(!check->isChecked());
    // Without a simulated deficiency there is no second view to reach, so the box cannot be
    // ticked.
    QVERIFY(!check->isEnabled());
    QPushButton *background = m_window->proposalButton(ColourScheme::Part::TopBackground);
    QPushButton *all = m_window->allAreasButton();
    QTRY_COMPARE(background->accessibleDescription(), QStringLiteral("Ziel erreicht"));

    simulation.setVision(ColourVision(ColourVision::Deficiency::Deuteranopia, 100));
    // The box must be usable as soon as the simulation is on, so this is checked without a wait.
    QVERIFY(check->isEnabled());
    // Not checked: the proposals are those for normal vision.
    QTRY_COMPARE(all->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    QCOMPARE(background->accessibleDescription(), QStringLiteral("Ziel erreicht"));

    check->click();
    const ColourVision vision = simulation.vision();
    const QColor white = colourOf("#FFFFFF");
    // Calculated with the same vision the window uses. The text is white in both views here, but
    // it is simulated as well below, to follow the way the window forms its second ratio.
    const std::optional<QColor> seenBackground
        = ContrastProposal::nearest(colourOf("#D03000"), white, 4.5, vision);
    QVERIFY(seenBackground);
    const QString proposal = HtmlColour::fromColour(*seenBackground);
    const QString ratios = Contrast::formatRatio(Contrast::ratio(*seenBackground, white))
        + QStringLiteral(", simuliert ")
        + Contrast::formatRatio(Contrast::ratio(vision.simulate(*seenBackground),
                                                vision.simulate(white)));
    // Ticking the box acts like a change of level: the proposals are new at once, with the
    // simulated ratio added after the normal one.
    QCOMPARE(background->accessibleDescription(),
             QStringLiteral("Vorschlag: %1 (%2)").arg(proposal, ratios));
    QVERIFY(background->isEnabled());
    QVERIFY(ContrastProposal::reaches(*seenBackground, white, 4.5, vision));
    // The area counts as missing the target: "Alle Bereiche anpassen" fixes it (the white text
    // is a grey, whose nearest reaching grey is far away).
    QCOMPARE(all->accessibleDescription(), QStringLiteral("Oben: Hintergrund ") + proposal);

    const int steps = m_undoStack.count();
    // One press and one step, although the area passes for normal vision; the ticked box makes the
    // simulated miss count.
    all->click();
    QCOMPARE(m_undoStack.count(), steps + 1);
    QCOMPARE(m_scheme->code(ColourScheme::Part::TopBackground), proposal);
    QTRY_COMPARE(background->accessibleDescription(), QStringLiteral("Ziel erreicht"));

    // One text colour for light backgrounds gives each area's ratio both ways.
    m_scheme->setColours({ colourOf("#FFFFFF"), colourOf("#C04040"), colourOf("#FFE0E0"),
                           colourOf("#40C040"), colourOf("#E0FFE0"), colourOf("#4040C0") });
    QPushButton *common = m_window->commonTextButton();
    // The colours changed just now, so the proposal comes after the delay. The beginning of the
    // text is enough to wait for; the full text is compared below.
    QTRY_VERIFY(common->accessibleDescription().startsWith(QStringLiteral("Vorschlag: ")));
    const std::optional<QColor> text = ContrastProposal::nearestForAll(
        { colourOf("#C04040"), colourOf("#40C040"), colourOf("#4040C0") },
        { colourOf("#FFFFFF"), colourOf("#FFE0E0"), colourOf("#E0FFE0") }, 4.5, vision);
    QVERIFY(text);
    QStringList perArea;
    for (int area = 0; area < 3; ++area) {
        // Backgrounds are read from the scheme in area order, matching the names in the list, and
        // both colours of the second ratio are simulated.
        const QColor back = m_scheme->colour(ColourScheme::backgroundOf(area));
        perArea << QStringList { "Oben", "Mitte", "Unten" }.at(area) + QLatin1Char(' ')
                + Contrast::formatRatio(Contrast::ratio(*text, back))
                + QStringLiteral(", simuliert ")
                + Contrast::formatRatio(
                       Contrast::ratio(vision.simulate(*text), vision.simulate(back)));
    }
    QCOMPARE(common->accessibleDescription(),
             QStringLiteral("Vorschlag: %1 (%2)")
                 .arg(HtmlColour::fromColour(*text), perArea.join(QStringLiteral(", "))));
    // Back to the orange red, fixed once more, for the undo below.
    m_scheme->setColours(ColourScheme::startColours());
    m_scheme->setColour(ColourScheme::Part::TopBackground, colourOf("#D03000"));
    m_scheme->setColour(ColourScheme::Part::TopText, colourOf("#FFFFFF"));
    // Pressed directly after the colours were set: the press works with the colours as they are,
    // so no wait is needed before it.
    all->click();

    // Without the simulation the box is left as it is but no longer counts.
    simulation.setVision(ColourVision());
    QVERIFY(!check->isEnabled());
    // Takes back the press above and restores #D03000 under white. That pair has 5,12 : 1 and
    // misses the target only as seen, so with the simulation off it must count as reached although
    // the box is still ticked.
    m_undoStack.undo();
    QTRY_COMPARE(background->accessibleDescription(), QStringLiteral("Ziel erreicht"));
    m_window->setSimulation(nullptr);
}

// Creates the QApplication that widgets need, and with it the event loop the waiting macros run
// on.
QTEST_MAIN(TestContrastWindow)
#include "tst_contrastwindow.moc"
