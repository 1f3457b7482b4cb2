#include "app/programwindows.h"
#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "colourcode.h"
#include "formats/schemecss.h"
#include "forms/contrastwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/contrasttablemodel.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/gradientstrip.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <memory>

using Part = ColourScheme::Part;

Q_DECLARE_METATYPE(ColourScheme::Colours)

namespace {
// A page whose three areas are pure red, green and blue, with white, magenta and yellow text.
const ColourScheme::Colours primaryPage = {
    QColor::fromRgb(255, 0, 0),   QColor::fromRgb(255, 255, 255), QColor::fromRgb(0, 255, 0),
    QColor::fromRgb(255, 0, 255), QColor::fromRgb(0, 0, 255),     QColor::fromRgb(255, 255, 0)
};

// Whether two colours differ by at most one step in each channel.
bool withinOneStep(QRgb actual, const QColor &expected)
{
    return qAbs(qRed(actual) - expected.red()) <= 1 && qAbs(qGreen(actual) - expected.green()) <= 1
        && qAbs(qBlue(actual) - expected.blue()) <= 1;
}

QString describe(QRgb pixel)
{
    return HtmlColour::fromColour(QColor::fromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
}
} // namespace

// The windows under a colour-vision simulation: the page mock-up's areas and captions' text colours
// and the contrast window's samples are painted as seen, and the contrast window adds the ratios
// as seen; everything that names or copies a colour keeps the real one.
class TestColourVisionView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagePaintedSimulated_data();
    void pagePaintedSimulated();
    void strengthFromTheMenu();
    void sliderStepPaintsSimulated();
    void menuFollowsTheSimulation();
    void menuItemsHintInTheStatusBar();
    void contrastUnderSimulation_data();
    void contrastUnderSimulation();

private:
    template<typename T> T *child(const char *name) const
    {
        return namedChild<T>(&m_windows->mainWindow(), name);
    }
    void trigger(const char *action) { child<QAction>(action)->trigger(); }
    // The pixel of the page in an area, clear of its captions and of the middle area.
    QRgb areaPixel(int area) const;

    std::unique_ptr<ProgramWindows> m_windows;
    ColourScheme *m_scheme = nullptr;
    ColourVisionSimulation *m_simulation = nullptr;
    MainWindow *m_form = nullptr;
};

void TestColourVisionView::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestColourVisionView::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    m_scheme = &m_windows->scheme();
    m_simulation = &m_windows->simulation();
    m_form = &m_windows->mainWindow();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestColourVisionView::cleanup()
{
    m_windows.reset();
}

QRgb TestColourVisionView::areaPixel(int area) const
{
    const char *names[] = { "topArea", "middleArea", "bottomArea" };
    auto *panel = child<QWidget>(names[area]);
    // Right of the captions (at most 164 px from the left edge), below them and, in the top area,
    // above the middle area.
    const QPoint local = area == 1 ? QPoint(200, 80) : QPoint(180, 120);
    auto *page = child<QWidget>("previewPanel");
    const QImage image = page->grab().toImage();
    return image.pixel(panel->mapTo(page, local));
}

void TestColourVisionView::pagePaintedSimulated_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("label");
    // The six parts as seen, in part order; from the published matrices
    // (tools/colour-vision-table).
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("Protanopie") << "protanopiaAction"
                                << "Simulation: Protanopie, 100 %"
                                << QStringList { "#6D5F00", "#FFFFFF", "#FFE500",
                                                 "#007FFF", "#0059FF", "#FFF400" };
    QTest::newRow("Deuteranopie") << "deuteranopiaAction"
                                  << "Simulation: Deuteranopie, 100 %"
                                  << QStringList { "#A39000", "#FFFFFF", "#EFD63A",
                                                   "#689BFA", "#003DFB", "#FFFA31" };
    QTest::newRow("Tritanopie") << "tritanopiaAction"
                                << "Simulation: Tritanopie, 100 %"
                                << QStringList { "#FF000F", "#FFFFFF", "#00F7D9",
                                                 "#FF4A97", "#006B96", "#FFEED9" };
    QTest::newRow("Achromatopsie")
        << "achromatopsiaAction"
        << "Simulation: Achromatopsie, 100 %"
        << QStringList { "#7F7F7F", "#FFFFFF", "#DCDCDC", "#919191", "#4C4C4C", "#F7F7F7" };
}

void TestColourVisionView::pagePaintedSimulated()
{
    QFETCH(QString, action);
    QFETCH(QString, label);
    QFETCH(QStringList, seen);
    m_scheme->setColours(primaryPage);
    m_form->findChild<QRadioButton *>(QStringLiteral("middleBackgroundRadio"))->click();
    const char *captions[]
        = { "topBackgroundCaption", "topTextCaption",          "middleBackgroundCaption",
            "middleTextCaption",    "bottomBackgroundCaption", "bottomTextCaption" };
    auto *simulationLabel = child<QLabel>("simulationLabel");
    QVERIFY(!simulationLabel->isVisible());

    trigger(action.toLatin1().constData());
    QVERIFY(child<QAction>(action.toLatin1().constData())->isChecked());
    QVERIFY(!child<QAction>("normalVisionAction")->isChecked());
    QVERIFY(child<QAction>("strength100Action")->isChecked());
    for (int area = 0; area < 3; ++area) {
        const QRgb pixel = areaPixel(area);
        const QColor expected = colourFromCode(seen.at(2 * area));
        QVERIFY2(withinOneStep(pixel, expected),
                 qPrintable(QStringLiteral("area %1 painted %2, expected %3")
                                .arg(area)
                                .arg(describe(pixel), seen.at(2 * area))));
    }
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        // Both captions of an area are written in its text colour, as seen.
        const Part text = ColourScheme::textOf(ColourScheme::areaOf(Part(i)));
        const QColor expected = colourFromCode(seen.at(int(text)));
        QVERIFY(withinOneStep(child<ColourLabel>(captions[i])->textColour().rgb(), expected));
        // The captions keep the real codes.
        QVERIFY(child<ColourLabel>(captions[i])->caption().endsWith(m_scheme->code(Part(i))));
    }
    // Plainly named beside the page, not on it.
    QVERIFY(simulationLabel->isVisible());
    QCOMPARE(simulationLabel->text(), label);
    QVERIFY(!child<QWidget>("previewPanel")->isAncestorOf(simulationLabel));

    // Codes, status panel, strips and the CSS copy stay real.
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#00FF00"));
    QCOMPARE(statusCode(m_form), QStringLiteral("#00FF00"));
    QCOMPARE(slidersColour(m_form), QColor::fromRgb(0, 255, 0));
    // The red strip's top row: no red, the green and blue of the slider colour.
    QCOMPARE(describe(child<GradientStrip>("redStrip")->grab().toImage().pixel(5, 0)),
             QStringLiteral("#00FF00"));
    trigger("copyCssAction");
    const QString css = QGuiApplication::clipboard()->text();
    QCOMPARE(css, SchemeCss::fromCodes(m_scheme->codes()));
    QVERIFY(css.contains(QStringLiteral("#FF0000")));
    QVERIFY(!css.contains(seen.at(0)));
    QCOMPARE(m_scheme->colours(), primaryPage);

    // Normal vision paints the codes again.
    trigger("normalVisionAction");
    for (int area = 0; area < 3; ++area) {
        const QRgb pixel = areaPixel(area);
        QCOMPARE(describe(pixel), m_scheme->code(ColourScheme::backgroundOf(area)));
    }
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        const Part text = ColourScheme::textOf(ColourScheme::areaOf(Part(i)));
        QCOMPARE(child<ColourLabel>(captions[i])->textColour(), primaryPage[size_t(text)]);
    }
    QVERIFY(!simulationLabel->isVisible());
}

void TestColourVisionView::strengthFromTheMenu()
{
    m_scheme->setColours(primaryPage);
    auto *simulationLabel = child<QLabel>("simulationLabel");
    // A strength chosen with normal vision waits for a deficiency.
    trigger("strength60Action");
    QVERIFY(child<QAction>("strength60Action")->isChecked());
    QVERIFY(!child<QAction>("strength100Action")->isChecked());
    QVERIFY(!simulationLabel->isVisible());
    QCOMPARE(describe(areaPixel(0)), QStringLiteral("#FF0000"));

    trigger("deuteranopiaAction");
    QCOMPARE(simulationLabel->text(), QStringLiteral("Simulation: Deuteranopie, 60 %"));
    QVERIFY(withinOneStep(areaPixel(0), QColor::fromRgb(0xBB, 0x7D, 0x00)));
    trigger("strength30Action");
    QCOMPARE(simulationLabel->text(), QStringLiteral("Simulation: Deuteranopie, 30 %"));
    QVERIFY(withinOneStep(areaPixel(0), QColor::fromRgb(0xD6, 0x63, 0x00)));
    QVERIFY(withinOneStep(areaPixel(2), QColor::fromRgb(0x00, 0x2E, 0xFE)));
    QCOMPARE(m_simulation->vision(), ColourVision(ColourVision::Deficiency::Deuteranopia, 30));
}

void TestColourVisionView::sliderStepPaintsSimulated()
{
    trigger("achromatopsiaAction");
    m_form->findChild<QRadioButton *>(QStringLiteral("topBackgroundRadio"))->click();
    child<TrackBar>("greenSlider")->setValue(0);
    child<TrackBar>("blueSlider")->setValue(0);
    child<TrackBar>("redSlider")->setValue(255);
    QCOMPARE(m_scheme->colour(Part::TopBackground), QColor::fromRgb(255, 0, 0));
    QVERIFY(withinOneStep(areaPixel(0), QColor::fromRgb(0x7F, 0x7F, 0x7F)));
    QCOMPARE(child<ColourLabel>("topBackgroundCaption")->caption(),
             QStringLiteral("Hintergrund: #FF0000"));
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#FF0000"));
}

void TestColourVisionView::menuFollowsTheSimulation()
{
    // A simulation is no change of the scheme: there is nothing to undo.
    trigger("protanopiaAction");
    trigger("strength60Action");
    QVERIFY(!child<QAction>("undoAction")->isEnabled());
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());

    // Another view may change the simulation too: the check marks and the label follow.
    m_simulation->setVision(ColourVision(ColourVision::Deficiency::Tritanopia, 30));
    QVERIFY(child<QAction>("tritanopiaAction")->isChecked());
    QVERIFY(child<QAction>("strength30Action")->isChecked());
    QVERIFY(!child<QAction>("normalVisionAction")->isChecked());
    QVERIFY(!child<QAction>("strength100Action")->isChecked());
    QCOMPARE(child<QLabel>("simulationLabel")->text(),
             QStringLiteral("Simulation: Tritanopie, 30 %"));
}

void TestColourVisionView::menuItemsHintInTheStatusBar()
{
    auto *menu = child<QMenu>("viewMenu");
    m_form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY(menu->isVisible());
    for (const char *name : { "deuteranopiaAction", "strength30Action", "normalVisionAction" }) {
        auto *action = child<QAction>(name);
        QVERIFY(!action->statusTip().isEmpty());
        menu->setActiveAction(action);
        QTRY_COMPARE(statusHint(m_form), action->statusTip());
    }
    menu->close();
    QTRY_COMPARE(statusHint(m_form), QString());
}

void TestColourVisionView::contrastUnderSimulation_data()
{
    QTest::addColumn<ColourScheme::Colours>("page");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("seenRatios");
    QTest::addColumn<QStringList>("seenBackgrounds");
    // The areas whose AA verdict for normal text holds only with normal vision.
    QTest::addColumn<QList<bool>>("marks");
    // Computed from the published matrices and the WCAG formula, apart from the code under test.
    // White, black, and red text #E00000 on white: 5.04 real, 4.08 seen without green cones, 4.20
    // without blue cones; red on yellow fails AA with normal vision already.
    const ColourScheme::Colours markPage
        = { QColor::fromRgb(255, 255, 255), QColor::fromRgb(0xE0, 0, 0),
            QColor::fromRgb(255, 255, 255), QColor::fromRgb(0, 0, 0),
            QColor::fromRgb(255, 255, 0),   QColor::fromRgb(255, 0, 0) };
    QTest::newRow("primaries, Protanopie")
        << primaryPage << "protanopiaAction" << QStringList { "6,38 : 1", "3,00 : 1", "4,69 : 1" }
        << QStringList { "#6D5F00", "#FFE500", "#0059FF" } << QList<bool> { false, false, false };
    QTest::newRow("primaries, Deuteranopie")
        << primaryPage << "deuteranopiaAction" << QStringList { "3,20 : 1", "1,87 : 1", "6,19 : 1" }
        << QStringList { "#A39000", "#EFD63A", "#003DFB" } << QList<bool> { false, false, false };
    QTest::newRow("primaries, Tritanopie")
        << primaryPage << "tritanopiaAction" << QStringList { "3,99 : 1", "2,29 : 1", "5,21 : 1" }
        << QStringList { "#FF000F", "#00F7D9", "#006B96" } << QList<bool> { false, false, false };
    QTest::newRow("primaries, Achromatopsie")
        << primaryPage << "achromatopsiaAction"
        << QStringList { "4,00 : 1", "2,29 : 1", "8,01 : 1" }
        << QStringList { "#7F7F7F", "#DCDCDC", "#4C4C4C" } << QList<bool> { false, false, false };
    QTest::newRow("red text, Protanopie")
        << markPage << "protanopiaAction" << QStringList { "7,79 : 1", "21,00 : 1", "5,53 : 1" }
        << QStringList { "#FFFFFF", "#FFFFFF", "#FFF400" } << QList<bool> { false, false, false };
    QTest::newRow("red text, Deuteranopie")
        << markPage << "deuteranopiaAction" << QStringList { "4,07 : 1", "21,00 : 1", "2,89 : 1" }
        << QStringList { "#FFFFFF", "#FFFFFF", "#FFFA31" } << QList<bool> { true, false, false };
    QTest::newRow("red text, Tritanopie")
        << markPage << "tritanopiaAction" << QStringList { "4,20 : 1", "21,00 : 1", "3,51 : 1" }
        << QStringList { "#FFFFFF", "#FFFFFF", "#FFEED9" } << QList<bool> { true, false, false };
    QTest::newRow("red text, Achromatopsie")
        << markPage << "achromatopsiaAction" << QStringList { "5,02 : 1", "21,00 : 1", "3,73 : 1" }
        << QStringList { "#FFFFFF", "#FFFFFF", "#F7F7F7" } << QList<bool> { false, false, false };
}

void TestColourVisionView::contrastUnderSimulation()
{
    QFETCH(ColourScheme::Colours, page);
    QFETCH(QString, action);
    QFETCH(QStringList, seenRatios);
    QFETCH(QStringList, seenBackgrounds);
    QFETCH(QList<bool>, marks);
    m_scheme->setColours(page);
    trigger("contrastAction");
    ContrastWindow &window = m_windows->contrastWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *table = window.table();
    QAbstractItemModel *model = table->model();
    const auto text = [model](int row, int column) {
        return model->index(row, column).data().toString();
    };
    const auto samplePixel = [table](int row) {
        const QRect cell
            = table->visualRect(table->model()->index(row, ContrastTableModel::SampleColumn))
                  .translated(table->viewport()->pos());
        // Near the right edge of the sample, clear of its text.
        return table->grab().toImage().pixel(cell.right() - 2, cell.center().y());
    };
    const int normalColumns = model->columnCount();
    QCOMPARE(normalColumns, int(ContrastTableModel::SimulatedRatioColumn));
    QStringList realRatios;
    for (int row = 0; row < 3; ++row)
        realRatios << text(row, ContrastTableModel::RatioColumn);
    const int normalWidth = window.width();

    trigger(action.toLatin1().constData());
    QCOMPARE(model->columnCount(), int(ContrastTableModel::ColumnCount));
    QCOMPARE(model->headerData(ContrastTableModel::SimulatedRatioColumn, Qt::Horizontal).toString(),
             QStringLiteral("Simuliert"));
    QVERIFY(window.width() > normalWidth);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QVERIFY(view && view->tableInterface());
    QCOMPARE(view->tableInterface()->columnCount(), int(ContrastTableModel::ColumnCount));
    const QString areas[]
        = { QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten") };
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(text(row, ContrastTableModel::RatioColumn), realRatios.at(row));
        QCOMPARE(text(row, ContrastTableModel::SimulatedRatioColumn), seenRatios.at(row));
        QAccessibleInterface *cell
            = view->tableInterface()->cellAt(row, ContrastTableModel::SimulatedRatioColumn);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), seenRatios.at(row));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Simuliert ") + areas[row]);
        QCOMPARE(text(row, ContrastTableModel::SimulatedMarkColumn),
                 marks.at(row) ? QStringLiteral("✗ unter Simulation nicht erfüllt")
                               : QStringLiteral("wie normal"));
        // A marked row passes AA with normal vision.
        if (marks.at(row))
            QCOMPARE(text(row, ContrastTableModel::NormalAAColumn), QStringLiteral("✓ AA erfüllt"));
        // The sample is painted as seen; its accessible text names the real codes.
        const QRgb pixel = samplePixel(row);
        QVERIFY2(withinOneStep(pixel, colourFromCode(seenBackgrounds.at(row))),
                 qPrintable(describe(pixel)));
        QCOMPARE(model->index(row, ContrastTableModel::SampleColumn)
                     .data(Qt::AccessibleTextRole)
                     .toString(),
                 QStringLiteral("Schrift ") + m_scheme->code(ColourScheme::textOf(row))
                     + QStringLiteral(" auf Hintergrund ")
                     + m_scheme->code(ColourScheme::backgroundOf(row)));
    }

    // The simulated columns follow the scheme as the real ones do, repainting what changed: the
    // window on the screen then looks as a full paint of it.
    const auto shownAsFull = [&window] {
        QCoreApplication::sendPostedEvents();
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        return shown.convertToFormat(QImage::Format_RGB32)
            == window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(shownAsFull());
    for (int red : { 0xE0, 0xA0, 0x40, 0 }) {
        m_scheme->setColour(Part::TopText, QColor::fromRgb(red, 0, 0));
        QVERIFY2(shownAsFull(), qPrintable(QString::number(red)));
    }
    m_scheme->setColour(Part::TopText, page[size_t(Part::TopText)]);
    QVERIFY(shownAsFull());
    const QString mark = text(0, ContrastTableModel::SimulatedMarkColumn);
    // Text in its background's colour fails with normal vision already: no mark, the same as
    // normal.
    m_scheme->setColour(Part::TopText, page[size_t(Part::TopBackground)]);
    QCOMPARE(text(0, ContrastTableModel::SimulatedRatioColumn), QStringLiteral("1,00 : 1"));
    QCOMPARE(text(0, ContrastTableModel::SimulatedMarkColumn), QStringLiteral("wie normal"));
    m_scheme->setColour(Part::TopText, page[size_t(Part::TopText)]);
    QCOMPARE(text(0, ContrastTableModel::SimulatedMarkColumn), mark);
    QCOMPARE(text(0, ContrastTableModel::SimulatedRatioColumn), seenRatios.at(0));
    m_scheme->setColour(Part::MiddleBackground, QColor::fromRgb(255, 255, 255));
    m_scheme->setColour(Part::MiddleText, QColor::fromRgb(255, 255, 255));
    QCOMPARE(text(1, ContrastTableModel::RatioColumn), QStringLiteral("1,00 : 1"));
    QCOMPARE(text(1, ContrastTableModel::SimulatedRatioColumn), QStringLiteral("1,00 : 1"));

    // Normal vision: the simulated columns go, the samples show the real colours again.
    trigger("normalVisionAction");
    QCOMPARE(model->columnCount(), normalColumns);
    QCOMPARE(view->tableInterface()->columnCount(), normalColumns);
    QCOMPARE(window.width(), normalWidth);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(describe(samplePixel(row)), m_scheme->code(ColourScheme::backgroundOf(row)));
    }
}

QTEST_MAIN(TestColourVisionView)
#include "tst_colourvisionview.moc"
