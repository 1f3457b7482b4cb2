/*
 * Drives the main window's three sliders while they mix in OKLCH instead of RGB. Each test gets a
 * new scheme, its pages, a vision simulation and a window, joined by one undo stack that is
 * emptied between tests. A typical test triggers the mixing action, sets lightness, chroma and hue
 * in that order, and compares the selected part's code with the sliders, labels, strips or undo
 * history. Colours written straight into the scheme add no undo step, so the counted steps are
 * those made through the window.
 */
#include "colour/htmlcolour.h"
#include "colourcode.h"
#include "forms/mainwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/channelsliders.h"
#include "platform/gradientstrip.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The sliders mixing in OKLCH: what they are called and show, that switching and selecting
// change no colour, that a run is one step, and the strips. The mapped codes come from
// tools/oklch-gamut-table, the coordinates of the colours from Ottosson's published matrices,
// apart from the code under test.
class TestOkLchMixing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
    // around each data row. A slot ending in _data only supplies the rows for its namesake. A
    // helper without arguments declared here would be run as a test too.
    void initTestCase();
    void init();
    void cleanup();

    void slidersTakeTheirOkLchMeaning();
    void switchingChangesNoColour_data();
    void switchingChangesNoColour();
    void selectingAPartChangesNoColour();
    void numbersShowTheSteps_data();
    void numbersShowTheSteps();
    void keysMoveOneStepOrTen_data();
    void keysMoveOneStepOrTen();
    void runIsOneUndoStep();
    void undoMovesTheSlidersBack();
    void webSafeSnapsTheMixedColour();
    void stripsShowTheMappedRun_data();
    void stripsShowTheMappedRun();
    void switchingBackRestoresRgb();

private:
    template<typename T> T *child(const char *name) const
    {
        // The search covers the whole tree below the window and matches both type and name. A miss
        // ends the program through qFatal, so callers use the pointer without checking it.
        auto *widget = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    TrackBar *bar(const char *name) const { return child<TrackBar>(name); }
    void chooseOkLch() { child<QAction>("oklchMixingAction")->trigger(); }
    void setSliders(int lightness, int chroma, int hue);
    // Reads the scheme itself and not the code field, so a test that compares both notices when
    // one of them lags behind the other.
    QString selectedCode() const { return m_scheme->code(m_form->selectedPart()); }

    std::unique_ptr<ColourScheme> m_scheme;
    std::unique_ptr<SchemePages> m_pages;
    QUndoStack m_undoStack;
    std::unique_ptr<ColourVisionSimulation> m_simulation;
    std::unique_ptr<MainWindow> m_form;
};

void TestOkLchMixing::initTestCase()
{
    // QTEST_MAIN creates a QApplication before any slot runs, so the cast finds one here.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestOkLchMixing::init()
{
    m_scheme = std::make_unique<ColourScheme>();
    m_pages = std::make_unique<SchemePages>(m_scheme.get());
    m_simulation = std::make_unique<ColourVisionSimulation>();
    m_form = std::make_unique<MainWindow>(m_pages.get(), m_simulation.get(), &m_undoStack);
    m_form->show();
    // When this fails in init(), Qt Test leaves out the test function for that row, so no test
    // runs against a window that never appeared.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestOkLchMixing::cleanup()
{
    // The window holds plain pointers to the pages, the simulation and the stack, and the pages
    // hold one to the scheme. The objects therefore go in the reverse order of their creation. The
    // stack is a plain member that lives on through all tests, so it is cleared by hand or the
    // next test would start with old steps.
    m_undoStack.clear();
    m_form.reset();
    m_simulation.reset();
    m_pages.reset();
    m_scheme.reset();
}

// Takes slider steps and not coordinates: 62, 30, 250 stands for lightness 0.62, chroma 0.150 and
// hue 250 degrees. Each value is applied to the selected part at once, so the part passes through
// two intermediate colours, and each call can leave its own undo step.
void TestOkLchMixing::setSliders(int lightness, int chroma, int hue)
{
    bar("redSlider")->setValue(lightness);
    bar("greenSlider")->setValue(chroma);
    bar("blueSlider")->setValue(hue);
}

void TestOkLchMixing::slidersTakeTheirOkLchMeaning()
{
    QVERIFY(child<QAction>("rgbMixingAction")->isChecked());
    chooseOkLch();
    QVERIFY(child<QAction>("oklchMixingAction")->isChecked());
    QVERIFY(!child<QAction>("rgbMixingAction")->isChecked());
    QCOMPARE(child<ChannelSliders>("channelSliders")->mixing(), ChannelSliders::Mixing::OkLch);

    // The OKLCH sliders reuse the widgets named for red, green and blue. The chroma maximum of 74
    // steps of 0.005 is 0.370, and hue ends at 359 because 360 would be the same angle as 0.
    const struct
    {
        const char *slider;
        const char *letter;
        const char *strip;
        QString name;
        int maximum;
    } sliders[] = {
        { "redSlider", "redLetter", "redStrip", QStringLiteral("Helligkeit"), 100 },
        { "greenSlider", "greenLetter", "greenStrip", QStringLiteral("Buntheit"), 74 },
        { "blueSlider", "blueLetter", "blueStrip", QStringLiteral("Farbton"), 359 },
    };
    const QString letters[] = { QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("H") };
    for (size_t i = 0; i < 3; ++i) {
        const TrackBar *slider = bar(sliders[i].slider);
        QCOMPARE(slider->accessibleName(), sliders[i].name);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), sliders[i].maximum);
        QCOMPARE(slider->pageStep(), 10);
        QVERIFY(slider->statusTip().contains(sliders[i].name));
        // The status tip doubles as the description for screen readers, so the two must change
        // together when the mixing changes.
        QCOMPARE(slider->accessibleDescription(), slider->statusTip());
        QCOMPARE(child<QLabel>(sliders[i].letter)->text(), letters[i]);
        QCOMPARE(child<GradientStrip>(sliders[i].strip)->accessibleName(),
                 QStringLiteral("Verlauf ") + sliders[i].name);
    }
}

void TestOkLchMixing::switchingChangesNoColour_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<int>("chroma");
    QTest::addColumn<int>("hue");

    // A grey has no direction of hue, so both chroma and hue are expected at 0. The same holds for
    // black and white below.
    QTest::newRow("grey #DDDDDD") << QStringLiteral("#DDDDDD") << 90 << 0 << 0;
    QTest::newRow("#3366CC") << QStringLiteral("#3366CC") << 53 << 34 << 262;
    // The steps are rounded: 52 stands for chroma 0.260, which is slightly more than pure red has.
    // Colours like this show whether a rounded slider position is written back into the part.
    QTest::newRow("#FF0000") << QStringLiteral("#FF0000") << 63 << 52 << 29;
    QTest::newRow("#8B4513") << QStringLiteral("#8B4513") << 47 << 22 << 51;
    QTest::newRow("black") << QStringLiteral("#000000") << 0 << 0 << 0;
    QTest::newRow("white") << QStringLiteral("#FFFFFF") << 100 << 0 << 0;
}

void TestOkLchMixing::switchingChangesNoColour()
{
    QFETCH(QString, code);
    QFETCH(int, lightness);
    QFETCH(int, chroma);
    QFETCH(int, hue);

    // Written past the undo stack, so the count taken below is the one before switching.
    m_scheme->setColour(m_form->selectedPart(), colourFromCode(code));
    const ColourScheme::Colours before = m_scheme->colours();
    const int steps = m_undoStack.count();
    chooseOkLch();
    QCOMPARE(bar("redSlider")->value(), lightness);
    QCOMPARE(bar("greenSlider")->value(), chroma);
    QCOMPARE(bar("blueSlider")->value(), hue);
    QCOMPARE(m_scheme->colours(), before);
    QCOMPARE(m_undoStack.count(), steps);
    // The colour behind the sliders must still be the exact one and not the one their rounded
    // steps describe. QColor::name() gives lower-case digits, hence toUpper().
    QCOMPARE(slidersColour(m_form.get()).name(QColor::HexRgb).toUpper(), code);
    QCOMPARE(child<QLineEdit>("codeField")->text(), code);
    QCOMPARE(statusCode(m_form.get()), code);

    // The end of a key movement on a slider that did not move changes nothing either.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    // Sent without a key press before it, and delivered before sendEvent() returns. If the release
    // applied the slider's rounded step to the part, the scheme or the undo count would change
    // here.
    QApplication::sendEvent(bar("redSlider"), &release);
    QCOMPARE(m_scheme->colours(), before);
    QCOMPARE(m_undoStack.count(), steps);
}

void TestOkLchMixing::selectingAPartChangesNoColour()
{
    chooseOkLch();
    ColourScheme::Colours colours = m_scheme->colours();
    // Changes a part that is not selected yet, so the sliders can get 53, 34, 262 only through the
    // selection below.
    colours[size_t(ColourScheme::Part::MiddleText)] = QColor(0x33, 0x66, 0xCC);
    m_scheme->setColours(colours);
    const int steps = m_undoStack.count();
    child<QRadioButton>("middleTextRadio")->setChecked(true);
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::MiddleText);
    QCOMPARE(bar("redSlider")->value(), 53);
    QCOMPARE(bar("greenSlider")->value(), 34);
    QCOMPARE(bar("blueSlider")->value(), 262);
    QCOMPARE(m_scheme->colours(), colours);
    QCOMPARE(m_undoStack.count(), steps);
    QCOMPARE(selectedCode(), QStringLiteral("#3366CC"));
}

void TestOkLchMixing::numbersShowTheSteps_data()
{
    QTest::addColumn<int>("lightness");
    QTest::addColumn<int>("chroma");
    QTest::addColumn<int>("hue");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("code");

    QTest::newRow("in gamut") << 62 << 30 << 250 << QStringLiteral("62 0,150 250")
                              << QStringLiteral("#2F8ADC");
    // Step 60 is chroma 0.300, which sRGB cannot show at this lightness and hue. The part gets the
    // mapped #0087FE while the label keeps 0,300, so the sliders must not be read back from the
    // mapped colour.
    QTest::newRow("out of gamut") << 62 << 60 << 250 << QStringLiteral("62 0,300 250")
                                  << QStringLiteral("#0087FE");
    QTest::newRow("the most chroma")
        << 70 << 74 << 30 << QStringLiteral("70 0,370 30") << QStringLiteral("#FF5843");
    QTest::newRow("grey") << 50 << 0 << 0 << QStringLiteral("50 0,000 0")
                          << QStringLiteral("#636363");
    // The part is black as soon as lightness is set to 0. Chroma 40 and hue 40 must still stay on
    // their sliders, although reading #000000 back would give 0 for both.
    QTest::newRow("black") << 0 << 40 << 40 << QStringLiteral("0 0,200 40")
                           << QStringLiteral("#000000");
    QTest::newRow("white") << 100 << 60 << 100 << QStringLiteral("100 0,300 100")
                           << QStringLiteral("#FFFFFF");
}

// The numbers say exactly what the sliders stand at; the part gets the mapped colour.
void TestOkLchMixing::numbersShowTheSteps()
{
    QFETCH(int, lightness);
    QFETCH(int, chroma);
    QFETCH(int, hue);
    QFETCH(QString, numbers);
    QFETCH(QString, code);

    chooseOkLch();
    setSliders(lightness, chroma, hue);
    const QStringList shown
        = { child<QLabel>("redValueLabel")->text(), child<QLabel>("greenValueLabel")->text(),
            child<QLabel>("blueValueLabel")->text() };
    QCOMPARE(shown.join(QLatin1Char(' ')), numbers);
    QCOMPARE(selectedCode(), code);
    QCOMPARE(child<QLineEdit>("codeField")->text(), code);
}

void TestOkLchMixing::keysMoveOneStepOrTen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chroma");

    // Down raises the value and Up lowers it, as on a slider whose minimum is at the top. From 30,
    // Down gives 31, Up 29, PageDown 40 and PageUp 20.
    QTest::newRow("Down") << int(Qt::Key_Down) << 31;
    QTest::newRow("Up") << int(Qt::Key_Up) << 29;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 40;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 20;
    QTest::newRow("End") << int(Qt::Key_End) << 74;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
}

void TestOkLchMixing::keysMoveOneStepOrTen()
{
    QFETCH(int, key);
    QFETCH(int, chroma);

    chooseOkLch();
    setSliders(62, 30, 250);
    QTest::keyClick(bar("greenSlider"), Qt::Key(key));
    QCOMPARE(bar("greenSlider")->value(), chroma);
}

// Five key clicks, each with its own release, must still merge into one step. The start colour
// stands at lightness 90 and Up lowers by one, which gives 85.
void TestOkLchMixing::runIsOneUndoStep()
{
    chooseOkLch();
    const QString before = selectedCode();
    const int steps = m_undoStack.count();
    TrackBar *lightness = bar("redSlider");
    lightness->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(lightness, Qt::Key_Up);
    QCOMPARE(lightness->value(), 85);
    QCOMPARE(m_undoStack.count(), steps + 1);
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Schieberegler Helligkeit"));
    QVERIFY(selectedCode() != before);

    // Another slider is a step of its own.
    QTest::keyClick(bar("greenSlider"), Qt::Key_Down);
    QCOMPARE(m_undoStack.count(), steps + 2);
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Schieberegler Buntheit"));
}

// Sets the part directly first, which is why the stack holds 3 steps and not 4. Undoing all three
// must return the exact #3366CC and its rounded steps 53, 34, 262, and redoing them must lead to
// 62, 30, 250 again.
void TestOkLchMixing::undoMovesTheSlidersBack()
{
    m_scheme->setColour(m_form->selectedPart(), QColor(0x33, 0x66, 0xCC));
    chooseOkLch();
    setSliders(62, 30, 250);
    QCOMPARE(selectedCode(), QStringLiteral("#2F8ADC"));
    // Each slider set from here is a step of its own.
    QCOMPARE(m_undoStack.count(), 3);
    for (int i = 0; i < 3; ++i)
        m_undoStack.undo();
    QCOMPARE(selectedCode(), QStringLiteral("#3366CC"));
    QCOMPARE(bar("redSlider")->value(), 53);
    QCOMPARE(bar("greenSlider")->value(), 34);
    QCOMPARE(bar("blueSlider")->value(), 262);
    for (int i = 0; i < 3; ++i)
        m_undoStack.redo();
    QCOMPARE(selectedCode(), QStringLiteral("#2F8ADC"));
    QCOMPARE(bar("redSlider")->value(), 62);
    QCOMPARE(bar("greenSlider")->value(), 30);
    QCOMPARE(bar("blueSlider")->value(), 250);
}

void TestOkLchMixing::webSafeSnapsTheMixedColour()
{
    chooseOkLch();
    setSliders(62, 30, 250); // #2F8ADC
    // Each channel goes to the nearest multiple of 0x33: 0x2F to 0x33, 0x8A (138) to 0x99 (153)
    // since 102 is farther away, and 0xDC to 0xCC. The sliders then show the steps of the snapped
    // colour.
    child<QPushButton>("webSafeButton")->click();
    QCOMPARE(selectedCode(), QStringLiteral("#3399CC"));
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Webfarbe"));
    QCOMPARE(bar("redSlider")->value(), 65);
    QCOMPARE(bar("greenSlider")->value(), 24);
    QCOMPARE(bar("blueSlider")->value(), 235);
}

void TestOkLchMixing::stripsShowTheMappedRun_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("inGamut");

    // With the sliders at L 62, C 0,150, H 250: row 69 stands for step 20, row 207 for step 60
    // of the chroma run.
    QTest::newRow("chroma 0,100") << "greenStrip" << 69 << QStringLiteral("#558AC0") << true;
    QTest::newRow("chroma 0,300") << "greenStrip" << 207 << QStringLiteral("#0087FE") << false;
    QTest::newRow("chroma 0") << "greenStrip" << 0 << QStringLiteral("#868686") << true;
    // Black itself is an sRGB colour, but this row stands for lightness 0 with chroma 0,150 kept,
    // and such a point lies outside the gamut. Lightness 100 is marked for the same reason.
    QTest::newRow("lightness 0") << "redStrip" << 0 << QStringLiteral("#000000") << false;
    QTest::newRow("lightness 100") << "redStrip" << 255 << QStringLiteral("#FFFFFF") << false;
    // The hue strip shows a step in each pair of rows: rows 178 and 179 the step 252.
    QTest::newRow("hue 252") << "blueStrip" << 178 << QStringLiteral("#3689DD") << true;
}

void TestOkLchMixing::stripsShowTheMappedRun()
{
    QFETCH(QString, strip);
    QFETCH(int, row);
    QFETCH(QString, code);
    QFETCH(bool, inGamut);

    chooseOkLch();
    setSliders(62, 30, 250);
    auto *gradient = child<GradientStrip>(qPrintable(strip));
    QCOMPARE(HtmlColour::fromColour(paintedRowColour(gradient, row)), code);
    QCOMPARE(paintedRowInGamut(gradient, row), inGamut);

    // Painted: an in-gamut row in its colour across, an out-of-gamut row hatched over it.
    const QImage picture = gradient->grab().toImage();
    int inColour = 0;
    // The comparison binds tighter than the assignment, so each pixel adds 1 when it has the
    // expected code and 0 otherwise. A hatched row must land strictly between 0 and the full
    // width.
    for (int x = 0; x < picture.width(); ++x)
        inColour += HtmlColour::fromColour(picture.pixelColor(x, row)) == code;
    if (inGamut)
        QCOMPARE(inColour, picture.width());
    else
        QVERIFY(inColour > 0 && inColour < picture.width());
}

// Goes to OKLCH and back. The part keeps #2F8ADC, and the sliders again carry its bytes, so green
// reads 0x8A, shown as 138. Maximum, page step, names and letters must all return as well, or a
// slider would keep an OKLCH range under an RGB label.
void TestOkLchMixing::switchingBackRestoresRgb()
{
    chooseOkLch();
    setSliders(62, 30, 250);
    child<QAction>("rgbMixingAction")->trigger();
    QCOMPARE(child<ChannelSliders>("channelSliders")->mixing(), ChannelSliders::Mixing::Rgb);
    QCOMPARE(selectedCode(), QStringLiteral("#2F8ADC"));
    QCOMPARE(bar("redSlider")->value(), 0x2F);
    QCOMPARE(bar("greenSlider")->value(), 0x8A);
    QCOMPARE(bar("blueSlider")->value(), 0xDC);
    QCOMPARE(child<QLabel>("greenValueLabel")->text(), QStringLiteral("138"));
    const char *names[] = { "redSlider", "greenSlider", "blueSlider" };
    const QString accessible[]
        = { QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau") };
    const QString letters[] = { QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B") };
    const char *letterNames[] = { "redLetter", "greenLetter", "blueLetter" };
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(bar(names[i])->maximum(), 255);
        QCOMPARE(bar(names[i])->pageStep(), 1);
        QCOMPARE(bar(names[i])->accessibleName(), accessible[i]);
        QCOMPARE(child<QLabel>(letterNames[i])->text(), letters[i]);
    }
    QCOMPARE(bar("redSlider")->statusTip(),
             QStringLiteral("Einstellen des roten Farbanteiles für die ausgewählte Komponente"));
    // An RGB step is named as before.
    bar("redSlider")->setValue(0x30);
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Schieberegler Rot"));
    // Only the first byte moves, from 2F to 30. Green and blue would differ here if the way back
    // had rounded them.
    QCOMPARE(selectedCode(), QStringLiteral("#308ADC"));
}

QTEST_MAIN(TestOkLchMixing)
#include "tst_oklchmixing.moc"
