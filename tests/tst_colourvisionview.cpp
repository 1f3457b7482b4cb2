#include "colour/colourscheme.h"
#include "colour/colourvisionsimulation.h"
#include "colour/htmlcolour.h"
#include "colour/schemecss.h"
#include "forms/mainwindow.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/gradientstrip.h"
#include "platform/trackbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using Part = ColourScheme::Part;

namespace {
// A page whose three areas are pure red, green and blue, with white, magenta and yellow text.
const ColourScheme::Colours primaryPage
    = { RGB(255, 0, 0),   RGB(255, 255, 255), RGB(0, 255, 0),
        RGB(255, 0, 255), RGB(0, 0, 255),     RGB(255, 255, 0) };

// Whether two colours differ by at most one step in each channel.
bool withinOneStep(QRgb actual, ColourValue expected)
{
    return qAbs(qRed(actual) - redOf(expected)) <= 1
        && qAbs(qGreen(actual) - greenOf(expected)) <= 1
        && qAbs(qBlue(actual) - blueOf(expected)) <= 1;
}

QString describe(QRgb pixel)
{
    return HtmlColour::fromColour(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
}
} // namespace

// The page mock-up under a colour-vision simulation: the areas and the captions' text colours are
// painted simulated, everything that names or copies a colour keeps the real one.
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

private:
    template<typename T> T *child(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    void trigger(const char *action) { child<QAction>(action)->trigger(); }
    // The pixel of the page in an area, clear of its captions and of the middle area.
    QRgb areaPixel(int area) const;

    std::unique_ptr<ColourScheme> m_scheme;
    std::unique_ptr<ColourVisionSimulation> m_simulation;
    std::unique_ptr<MainWindow> m_form;
};

void TestColourVisionView::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestColourVisionView::init()
{
    m_scheme = std::make_unique<ColourScheme>();
    m_simulation = std::make_unique<ColourVisionSimulation>();
    m_form = std::make_unique<MainWindow>(m_scheme.get(), m_simulation.get());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestColourVisionView::cleanup()
{
    m_form.reset();
    m_simulation.reset();
    m_scheme.reset();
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
    m_form->selectPart(Part::MiddleBackground);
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
        const ColourValue expected = HtmlColour::toColour(seen.at(2 * area));
        QVERIFY2(withinOneStep(pixel, expected),
                 qPrintable(QStringLiteral("area %1 painted %2, expected %3")
                                .arg(area)
                                .arg(describe(pixel), seen.at(2 * area))));
    }
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        // Both captions of an area are written in its text colour, as seen.
        const Part text = ColourScheme::textOf(ColourScheme::areaOf(Part(i)));
        const ColourValue expected = HtmlColour::toColour(seen.at(int(text)));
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
    QCOMPARE(m_form->codeText(), QStringLiteral("#00FF00"));
    QCOMPARE(m_form->sliderColour(), RGB(0, 255, 0));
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
        QCOMPARE(child<ColourLabel>(captions[i])->textColour(),
                 QColor(redOf(primaryPage[size_t(text)]), greenOf(primaryPage[size_t(text)]),
                        blueOf(primaryPage[size_t(text)])));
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
    QVERIFY(withinOneStep(areaPixel(0), RGB(0xBB, 0x7D, 0x00)));
    trigger("strength30Action");
    QCOMPARE(simulationLabel->text(), QStringLiteral("Simulation: Deuteranopie, 30 %"));
    QVERIFY(withinOneStep(areaPixel(0), RGB(0xD6, 0x63, 0x00)));
    QVERIFY(withinOneStep(areaPixel(2), RGB(0x00, 0x2E, 0xFE)));
    QCOMPARE(m_simulation->vision(), ColourVision(ColourVision::Deficiency::Deuteranopia, 30));
}

void TestColourVisionView::sliderStepPaintsSimulated()
{
    trigger("achromatopsiaAction");
    m_form->selectPart(Part::TopBackground);
    child<TrackBar>("greenSlider")->setPosition(0);
    child<TrackBar>("blueSlider")->setPosition(0);
    child<TrackBar>("redSlider")->setPosition(255);
    QCOMPARE(m_scheme->colour(Part::TopBackground), RGB(255, 0, 0));
    QVERIFY(withinOneStep(areaPixel(0), RGB(0x7F, 0x7F, 0x7F)));
    QCOMPARE(child<ColourLabel>("topBackgroundCaption")->caption(),
             QStringLiteral("Hintergrund: #FF0000"));
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#FF0000"));
}

void TestColourVisionView::menuFollowsTheSimulation()
{
    // Another view may change the simulation too: the check marks and the label follow.
    m_simulation->setVision(ColourVision(ColourVision::Deficiency::Tritanopia, 30));
    QVERIFY(child<QAction>("tritanopiaAction")->isChecked());
    QVERIFY(child<QAction>("strength30Action")->isChecked());
    QVERIFY(!child<QAction>("normalVisionAction")->isChecked());
    QVERIFY(!child<QAction>("strength100Action")->isChecked());
    QCOMPARE(child<QLabel>("simulationLabel")->text(),
             QStringLiteral("Simulation: Tritanopie, 30 %"));
}

QTEST_MAIN(TestColourVisionView)
#include "tst_colourvisionview.moc"
