/*
 * Checks the simulation of colour vision deficiencies, first the calculation on single colours,
 * then the object that holds the current choice and signals its changes. A table of expected codes
 * fixes the result for chosen colours at three strengths, while sweeps over many colours test
 * properties that need no table: greys stay put, total colour blindness keeps luminance, and
 * normal vision alters nothing. The remaining tests cover the rounding of strengths, the German
 * descriptions and the signals. The calculation tests build their own vision values and share no
 * state; the signal test is one sequence in which each step starts from the state the previous one
 * left.
 */
#include "colour/colourvision.h"
#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "colourcode.h"
#include "model/colourvisionsimulation.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using Deficiency = ColourVision::Deficiency;

// Lets the enum be a QTest column and be fetched by QFETCH in the table-driven test.
Q_DECLARE_METATYPE(ColourVision::Deficiency)

namespace {
// Shared by the grey and identity sweeps. A deficiency added to the enum is covered there only
// once it is listed here too.
const Deficiency allDeficiencies[]
    = { Deficiency::None, Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia,
        Deficiency::Achromatopsia };

// Linear light of an 8-bit sRGB channel, written out here apart from the code under test.
double linearOf(int v)
{
    // The sRGB curve is straight near black and a power curve above that. With the limit at
    // 0.04045, 10 (0.0392) takes the straight part and 11 (0.0431) the power part.
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to fill the table for the test of the same name. Because the class has Q_OBJECT and lives in a
// source file, the moc output is included at the end.
class TestColourVision : public QObject
{
    Q_OBJECT

private slots:
    void simulatedCodes_data();
    void simulatedCodes();
    void greysStayGrey();
    void achromatopsiaKeepsLuminance();
    void normalVisionIsIdentity();
    void strengthSteps();
    void descriptions();
    void simulationAnnouncesChanges();
};

// Fourteen colours are run through each of the four deficiencies, 56 rows in all. Normal vision
// has no rows here, as the identity sweep covers it.
void TestColourVision::simulatedCodes_data()
{
    QTest::addColumn<Deficiency>("deficiency");
    // The code columns must be QString: the rows pass plain string literals, which QTest converts
    // only for a column of that type.
    QTest::addColumn<QString>("colour");
    // The results run from the strongest to the weakest strength, and each row must keep to that
    // order, as nothing but the column position tells the three codes apart.
    QTest::addColumn<QString>("at100");
    QTest::addColumn<QString>("at60");
    QTest::addColumn<QString>("at30");

    // Computed by tools/colour-vision-table from the published matrices, apart from the code
    // under test.
    QTest::newRow("Protanopia #FF0000") << Deficiency::Protanopia << "#FF0000"
                                        << "#6D5F00"
                                        << "#A75900"
                                        << "#D04A00";
    QTest::newRow("Protanopia #00FF00") << Deficiency::Protanopia << "#00FF00"
                                        << "#FFE500"
                                        << "#E3EB00"
                                        << "#B6F200";
    QTest::newRow("Protanopia #0000FF") << Deficiency::Protanopia << "#0000FF"
                                        << "#0059FF"
                                        << "#004BFF"
                                        << "#0039FF";
    // Shows the upper limit of a channel. Red alone gives 6D in the red channel, about 0.15 in
    // linear light, and green alone already gives FF. Their sum is above one, and the expected
    // channel stays at FF instead of wrapping round.
    QTest::newRow("Protanopia #FFFF00") << Deficiency::Protanopia << "#FFFF00"
                                        << "#FFF400"
                                        << "#FFF700"
                                        << "#FFFA00";
    QTest::newRow("Protanopia #00FFFF") << Deficiency::Protanopia << "#00FFFF"
                                        << "#EDF2FF"
                                        << "#CEF3FF"
                                        << "#A4F7FF";
    // Shows the lower limit. Red alone leaves 6D in the red channel, but red with blue gives 00,
    // so blue counts negatively there and a sum below zero has to end at 00.
    QTest::newRow("Protanopia #FF00FF") << Deficiency::Protanopia << "#FF00FF"
                                        << "#007FFF"
                                        << "#8473FF"
                                        << "#C15DFF";
    QTest::newRow("Protanopia #FF8000") << Deficiency::Protanopia << "#FF8000"
                                        << "#A69100"
                                        << "#C49000"
                                        << "#DE8C00";
    QTest::newRow("Protanopia #008000") << Deficiency::Protanopia << "#008000"
                                        << "#837200"
                                        << "#717500"
                                        << "#597900";
    QTest::newRow("Protanopia #3366CC") << Deficiency::Protanopia << "#3366CC"
                                        << "#2872D0"
                                        << "#286ECE"
                                        << "#2C6ACD";
    // The blue channel crosses the bend of the sRGB curve: 0A at full strength lies on the
    // straight part, 0B at 60 % on the power part, so both branches of the encoding are needed for
    // this row.
    QTest::newRow("Protanopia #8B4513") << Deficiency::Protanopia << "#8B4513"
                                        << "#594E0A"
                                        << "#6A4E0B"
                                        << "#794B0E";
    QTest::newRow("Protanopia #20B2AA") << Deficiency::Protanopia << "#20B2AA"
                                        << "#A7A8AA"
                                        << "#92A9AA"
                                        << "#75ACAA";
    QTest::newRow("Protanopia #C71585") << Deficiency::Protanopia << "#C71585"
                                        << "#3D5787"
                                        << "#795086"
                                        << "#9E4385";
    // A grey must come back unchanged at all three strengths. Matrix rows that no longer add up to
    // one would tint it or change its brightness.
    QTest::newRow("Protanopia #DDDDDD") << Deficiency::Protanopia << "#DDDDDD"
                                        << "#DDDDDD"
                                        << "#DDDDDD"
                                        << "#DDDDDD";
    QTest::newRow("Protanopia #7F3A10") << Deficiency::Protanopia << "#7F3A10"
                                        << "#4E4409"
                                        << "#5F4309"
                                        << "#6D410C";
    // Pure red tells this matrix set from the one for protanopia at once: A39000 at full strength
    // here against 6D5F00 there. Sets swapped by mistake fail on this row.
    QTest::newRow("Deuteranopia #FF0000") << Deficiency::Deuteranopia << "#FF0000"
                                          << "#A39000"
                                          << "#BB7D00"
                                          << "#D66300";
    QTest::newRow("Deuteranopia #00FF00") << Deficiency::Deuteranopia << "#00FF00"
                                          << "#EFD63A"
                                          << "#D6E131"
                                          << "#B0ED25";
    QTest::newRow("Deuteranopia #0000FF") << Deficiency::Deuteranopia << "#0000FF"
                                          << "#003DFB"
                                          << "#0038FD"
                                          << "#002EFE";
    QTest::newRow("Deuteranopia #FFFF00") << Deficiency::Deuteranopia << "#FFFF00"
                                          << "#FFFA31"
                                          << "#FFFA27"
                                          << "#FFFC1A";
    QTest::newRow("Deuteranopia #00FFFF") << Deficiency::Deuteranopia << "#00FFFF"
                                          << "#D0DDFF"
                                          << "#BCE6FF"
                                          << "#9AF0FF";
    QTest::newRow("Deuteranopia #FF00FF") << Deficiency::Deuteranopia << "#FF00FF"
                                          << "#689BFA"
                                          << "#9A88FB"
                                          << "#C66DFD";
    QTest::newRow("Deuteranopia #FF8000") << Deficiency::Deuteranopia << "#FF8000"
                                          << "#C4AE00"
                                          << "#D2A300"
                                          << "#E39700";
    QTest::newRow("Deuteranopia #008000") << Deficiency::Deuteranopia << "#008000"
                                          << "#776A18"
                                          << "#6B7013"
                                          << "#56770D";
    QTest::newRow("Deuteranopia #3366CC") << Deficiency::Deuteranopia << "#3366CC"
                                          << "#0064CA"
                                          << "#0465CB"
                                          << "#1F66CB";
    QTest::newRow("Deuteranopia #8B4513") << Deficiency::Deuteranopia << "#8B4513"
                                          << "#6A5E11"
                                          << "#725810"
                                          << "#7B5111";
    QTest::newRow("Deuteranopia #20B2AA") << Deficiency::Deuteranopia << "#20B2AA"
                                          << "#949AAB"
                                          << "#86A1AB"
                                          << "#6FA8AB";
    QTest::newRow("Deuteranopia #C71585") << Deficiency::Deuteranopia << "#C71585"
                                          << "#707481"
                                          << "#896682"
                                          << "#A25283";
    QTest::newRow("Deuteranopia #DDDDDD") << Deficiency::Deuteranopia << "#DDDDDD"
                                          << "#DDDDDD"
                                          << "#DDDDDD"
                                          << "#DDDDDD";
    QTest::newRow("Deuteranopia #7F3A10") << Deficiency::Deuteranopia << "#7F3A10"
                                          << "#5F540E"
                                          << "#664E0D"
                                          << "#70470E";
    // A weaker strength is not a mix of the original and the full-strength result. Red starts at
    // FF and is FF at 100 %, so a mix could not fall below FF, yet 30 % expects F4. Each strength
    // needs a matrix of its own.
    QTest::newRow("Tritanopia #FF0000") << Deficiency::Tritanopia << "#FF0000"
                                        << "#FF000F"
                                        << "#FF0004"
                                        << "#F42E1F";
    QTest::newRow("Tritanopia #00FF00") << Deficiency::Tritanopia << "#00FF00"
                                        << "#00F7D9"
                                        << "#00FC99"
                                        << "#64F86B";
    QTest::newRow("Tritanopia #0000FF") << Deficiency::Tritanopia << "#0000FF"
                                        << "#006B96"
                                        << "#0046D7"
                                        << "#0032EC";
    QTest::newRow("Tritanopia #FFFF00") << Deficiency::Tritanopia << "#FFFF00"
                                        << "#FFEED9"
                                        << "#FFF899"
                                        << "#FFFB70";
    QTest::newRow("Tritanopia #00FFFF") << Deficiency::Tritanopia << "#00FFFF"
                                        << "#00FFFE"
                                        << "#00FFFF"
                                        << "#56FCFD";
    QTest::newRow("Tritanopia #FF00FF") << Deficiency::Tritanopia << "#FF00FF"
                                        << "#FF4A97"
                                        << "#FF2FD7"
                                        << "#F045EE";
    QTest::newRow("Tritanopia #FF8000") << Deficiency::Tritanopia << "#FF8000"
                                        << "#FF626D"
                                        << "#FF754B"
                                        << "#F7843C";
    QTest::newRow("Tritanopia #008000") << Deficiency::Tritanopia << "#008000"
                                        << "#007C6C"
                                        << "#007E4A"
                                        << "#2E7C32";
    QTest::newRow("Tritanopia #3366CC") << Deficiency::Tritanopia << "#3366CC"
                                        << "#007E8F"
                                        << "#0071B3"
                                        << "#2D6AC0";
    QTest::newRow("Tritanopia #8B4513") << Deficiency::Tritanopia << "#8B4513"
                                        << "#99353B"
                                        << "#913F2B"
                                        << "#874724";
    QTest::newRow("Tritanopia #20B2AA") << Deficiency::Tritanopia << "#20B2AA"
                                        << "#00B7AF"
                                        << "#00B4AC"
                                        << "#43B0AA";
    QTest::newRow("Tritanopia #C71585") << Deficiency::Tritanopia << "#C71585"
                                        << "#D6004F"
                                        << "#CE0A70"
                                        << "#BD307D";
    QTest::newRow("Tritanopia #DDDDDD") << Deficiency::Tritanopia << "#DDDDDD"
                                        << "#DDDDDD"
                                        << "#DDDDDD"
                                        << "#DDDDDD";
    QTest::newRow("Tritanopia #7F3A10") << Deficiency::Tritanopia << "#7F3A10"
                                        << "#8C2A32"
                                        << "#843424"
                                        << "#7B3C1F";
    // Here the weaker strengths do match a mix in linear light. Pure red has luminance 0.2126,
    // which is nearest to grey 7F. At 60 % the red channel is 0.4 + 0.6 × 0.2126 = 0.528, or C0,
    // and the other two are 0.6 × 0.2126 = 0.128, or 64. Mixing the 8-bit codes instead would give
    // other values.
    QTest::newRow("Achromatopsia #FF0000") << Deficiency::Achromatopsia << "#FF0000"
                                           << "#7F7F7F"
                                           << "#C06464"
                                           << "#E24747";
    QTest::newRow("Achromatopsia #00FF00") << Deficiency::Achromatopsia << "#00FF00"
                                           << "#DCDCDC"
                                           << "#AFEBAF"
                                           << "#80F580";
    QTest::newRow("Achromatopsia #0000FF") << Deficiency::Achromatopsia << "#0000FF"
                                           << "#4C4C4C"
                                           << "#3B3BB2"
                                           << "#2828DD";
    QTest::newRow("Achromatopsia #FFFF00") << Deficiency::Achromatopsia << "#FFFF00"
                                           << "#F7F7F7"
                                           << "#FAFAC5"
                                           << "#FDFD90";
    QTest::newRow("Achromatopsia #00FFFF") << Deficiency::Achromatopsia << "#00FFFF"
                                           << "#E5E5E5"
                                           << "#B7F0F0"
                                           << "#85F8F8";
    QTest::newRow("Achromatopsia #FF00FF") << Deficiency::Achromatopsia << "#FF00FF"
                                           << "#919191"
                                           << "#C773C7"
                                           << "#E553E5";
    QTest::newRow("Achromatopsia #FF8000") << Deficiency::Achromatopsia << "#FF8000"
                                           << "#A3A3A3"
                                           << "#CE9681"
                                           << "#E88C5D";
    QTest::newRow("Achromatopsia #008000") << Deficiency::Achromatopsia << "#008000"
                                           << "#6D6D6D"
                                           << "#567556"
                                           << "#3D7B3D";
    QTest::newRow("Achromatopsia #3366CC") << Deficiency::Achromatopsia << "#3366CC"
                                           << "#6B6B6B"
                                           << "#59699B"
                                           << "#4967B6";
    QTest::newRow("Achromatopsia #8B4513") << Deficiency::Achromatopsia << "#8B4513"
                                           << "#585858"
                                           << "#705146"
                                           << "#7E4B34";
    QTest::newRow("Achromatopsia #20B2AA") << Deficiency::Achromatopsia << "#20B2AA"
                                           << "#A0A0A0"
                                           << "#80A7A4"
                                           << "#5FADA7";
    QTest::newRow("Achromatopsia #C71585") << Deficiency::Achromatopsia << "#C71585"
                                           << "#6A6A6A"
                                           << "#985476"
                                           << "#B23E7E";
    // With equal channels the luminance is that of the grey itself, so DD must survive the trip to
    // linear light and back without a rounding step.
    QTest::newRow("Achromatopsia #DDDDDD") << Deficiency::Achromatopsia << "#DDDDDD"
                                           << "#DDDDDD"
                                           << "#DDDDDD"
                                           << "#DDDDDD";
    QTest::newRow("Achromatopsia #7F3A10") << Deficiency::Achromatopsia << "#7F3A10"
                                           << "#4E4E4E"
                                           << "#65473E"
                                           << "#73412D";
}

void TestColourVision::simulatedCodes()
{
    QFETCH(Deficiency, deficiency);
    QFETCH(QString, colour);
    QFETCH(QString, at100);
    QFETCH(QString, at60);
    QFETCH(QString, at30);
    const QColor value = colourFromCode(colour);
    // Results are compared as HTML codes, so a failure prints the two codes in the form the table
    // uses. Each strength gets a vision of its own, because deficiency and strength are passed
    // together to the constructor.
    QCOMPARE(HtmlColour::fromColour(ColourVision(deficiency, 100).simulate(value)), at100);
    QCOMPARE(HtmlColour::fromColour(ColourVision(deficiency, 60).simulate(value)), at60);
    QCOMPARE(HtmlColour::fromColour(ColourVision(deficiency, 30).simulate(value)), at30);
}

void TestColourVision::greysStayGrey()
{
    // Every grey, black and white among them, keeps its code under every deficiency at every
    // strength: the rows of each matrix add up to one.
    for (const Deficiency deficiency : allDeficiencies) {
        // Steps of 10 reach each strength that can be in effect, since others are rounded to a
        // multiple of 10. That makes 5 × 11 × 256 = 14080 checks.
        for (int strength = 0; strength <= 100; strength += 10) {
            const ColourVision vision(deficiency, strength);
            for (int v = 0; v < 256; ++v) {
                const QColor grey = QColor::fromRgb(v, v, v);
                // The comparison also covers the colour model: QColor treats an HSV colour as
                // different from an RGB one, so the result has to be RGB.
                if (vision.simulate(grey) != grey) {
                    // The message is built only on a failure, and QFAIL leaves the test at the
                    // first one. The three texts go into a single arg call because that replaces
                    // the markers in one pass; with chained calls, text already inserted would be
                    // searched for markers again.
                    QFAIL(qPrintable(QStringLiteral("%1 becomes %2 under %3")
                                         .arg(HtmlColour::fromColour(grey),
                                              HtmlColour::fromColour(vision.simulate(grey)),
                                              vision.description())));
                }
            }
        }
    }
}

void TestColourVision::achromatopsiaKeepsLuminance()
{
    // At full strength every colour becomes the grey nearest to its relative luminance: a grey
    // whose luminance lies within one 8-bit step of the colour's.
    const ColourVision vision(Deficiency::Achromatopsia, 100);
    // Since 255 = 17 × 15, the sweep includes both ends of each channel: 18 values per channel,
    // 5832 colours, with black, white and the pure colours among them.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const QColor colour = QColor::fromRgb(r, g, b);
                const QColor seen = vision.simulate(colour);
                // Red stands for the whole grey once green and blue have been found equal to it.
                const int v = seen.red();
                QCOMPARE(seen.green(), v);
                QCOMPARE(seen.blue(), v);
                const double y = Contrast::relativeLuminance(colour);
                // A grey's luminance is the linear value of its one channel, so the neighbours v -
                // 1 and v + 1 bound the permitted error. For pure red v is 127: linearOf(126) is
                // about 0.209 and linearOf(128) about 0.216, with 0.2126 between them. The limits
                // are held to 0 and 255, as black and white have a neighbour on one side only.
                QVERIFY2(linearOf(qMax(v - 1, 0)) <= y && y <= linearOf(qMin(v + 1, 255)),
                         qPrintable(HtmlColour::fromColour(colour)));
            }
        }
    }
}

void TestColourVision::normalVisionIsIdentity()
{
    // A vision built without arguments must be normal.
    QVERIFY(ColourVision().isNormal());
    for (const Deficiency deficiency : allDeficiencies) {
        const ColourVision atZero(deficiency, 0);
        // Strength 0 makes any of the listed deficiencies normal, whichever one was named.
        QVERIFY(atZero.isNormal());
        // At full strength the deficiency alone decides: only None is normal.
        QCOMPARE(ColourVision(deficiency, 100).isNormal(), deficiency == Deficiency::None);
        // Steps of 5 also end exactly on 255, giving 52 values per channel and 140608 colours for
        // each deficiency. The results must equal the input exactly, so even a rounding error of
        // one step on the way through linear light would fail.
        for (int r = 0; r < 256; r += 5) {
            for (int g = 0; g < 256; g += 5) {
                for (int b = 0; b < 256; b += 5) {
                    const QColor colour = QColor::fromRgb(r, g, b);
                    QCOMPARE(atZero.simulate(colour), colour);
                    // The other way to be normal: full strength with no deficiency must leave the
                    // colour alone just as strength 0 does.
                    QCOMPARE(ColourVision(Deficiency::None, 100).simulate(colour), colour);
                }
            }
        }
    }
}

void TestColourVision::strengthSteps()
{
    // The published matrices come in steps of 10 %: between two, the nearer one is taken.
    QCOMPARE(ColourVision(Deficiency::Protanopia, 64).strengthPercent(), 60);
    // 65 lies midway between two steps and goes up, while 64 goes down.
    QCOMPARE(ColourVision(Deficiency::Protanopia, 65).strengthPercent(), 70);
    QCOMPARE(ColourVision(Deficiency::Protanopia, 4).strengthPercent(), 0);
    // Strengths outside the range are not refused but brought to the nearer end: -20 becomes 0 and
    // 250 becomes 100.
    QCOMPARE(ColourVision(Deficiency::Protanopia, -20).strengthPercent(), 0);
    QCOMPARE(ColourVision(Deficiency::Protanopia, 250).strengthPercent(), 100);
    // Rounding comes before the test for normal vision: 4 becomes 0, so this tritanopia has no
    // effect.
    QVERIFY(ColourVision(Deficiency::Tritanopia, 4).isNormal());
    // The rounded strength is the one used for the calculation too, not just the one reported.
    QCOMPARE(ColourVision(Deficiency::Deuteranopia, 58).simulate(QColor::fromRgb(255, 0, 0)),
             ColourVision(Deficiency::Deuteranopia, 60).simulate(QColor::fromRgb(255, 0, 0)));
    // Equality compares the rounded strengths, so 58 and 60 are the same vision. The simulation
    // object can therefore stay silent when a new strength rounds to the current one.
    QCOMPARE(ColourVision(Deficiency::Deuteranopia, 58),
             ColourVision(Deficiency::Deuteranopia, 60));
    QVERIFY(ColourVision(Deficiency::Deuteranopia, 60) != ColourVision(Deficiency::Protanopia, 60));
    // Equality is not the same as equal effect. Both of these are normal vision and alter no
    // colour, but their strengths differ, so they count as different.
    QVERIFY(ColourVision(Deficiency::None, 60) != ColourVision(Deficiency::None, 100));
}

void TestColourVision::descriptions()
{
    QCOMPARE(ColourVision().description(), QStringLiteral("Normale Farbsicht"));
    QCOMPARE(ColourVision(Deficiency::None, 100).description(),
             QStringLiteral("Normale Farbsicht"));
    // At strength 0 the text does not name the deficiency, in line with isNormal.
    QCOMPARE(ColourVision(Deficiency::Protanopia, 0).description(),
             QStringLiteral("Normale Farbsicht"));
    // For a vision that has an effect the text is the German name, a comma and the strength, with
    // a space before the percent sign.
    QCOMPARE(ColourVision(Deficiency::Protanopia, 100).description(),
             QStringLiteral("Protanopie, 100 %"));
    QCOMPARE(ColourVision(Deficiency::Deuteranopia, 60).description(),
             QStringLiteral("Deuteranopie, 60 %"));
    QCOMPARE(ColourVision(Deficiency::Tritanopia, 30).description(),
             QStringLiteral("Tritanopie, 30 %"));
    QCOMPARE(ColourVision(Deficiency::Achromatopsia, 100).description(),
             QStringLiteral("Achromatopsie, 100 %"));
}

void TestColourVision::simulationAnnouncesChanges()
{
    ColourVisionSimulation simulation;
    QSignalSpy changed(&simulation, &ColourVisionSimulation::visionChanged);
    // The start state is no deficiency at full strength. Normal vision comes from the deficiency
    // here, so choosing one takes effect at 100 % without the strength being set first.
    QCOMPARE(simulation.deficiency(), Deficiency::None);
    QCOMPARE(simulation.strengthPercent(), 100);
    QVERIFY(simulation.vision().isNormal());

    simulation.setDeficiency(Deficiency::Deuteranopia);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(simulation.vision(), ColourVision(Deficiency::Deuteranopia, 100));
    // Setting the value already held must not signal again, so the count stays at 1.
    simulation.setDeficiency(Deficiency::Deuteranopia);
    QCOMPARE(changed.count(), 1);

    // Strength and deficiency are chosen apart: each keeps the other.
    simulation.setStrengthPercent(30);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(simulation.vision(), ColourVision(Deficiency::Deuteranopia, 30));
    simulation.setDeficiency(Deficiency::None);
    QCOMPARE(changed.count(), 3);
    QVERIFY(simulation.vision().isNormal());
    // The strength outlives the switch to normal vision. It is still 30 here, so the deficiency
    // chosen next starts at 30 % and not at 100 %.
    QCOMPARE(simulation.strengthPercent(), 30);
    simulation.setDeficiency(Deficiency::Achromatopsia);
    QCOMPARE(simulation.vision(), ColourVision(Deficiency::Achromatopsia, 30));
    QCOMPARE(changed.count(), 4);
    // 33 rounds to the 30 already in effect. Nothing changes for the user of the vision, and no
    // signal is due.
    simulation.setStrengthPercent(33);
    QCOMPARE(changed.count(), 4);

    // Deficiency and strength both change here, from achromatopsia at 30 % to protanopia at 60 %,
    // but they are set in one step and announced by one signal. Calling the two single setters
    // instead would give two signals and a state in between.
    simulation.setVision(ColourVision(Deficiency::Protanopia, 60));
    QCOMPARE(changed.count(), 5);
    QCOMPARE(simulation.deficiency(), Deficiency::Protanopia);
    QCOMPARE(simulation.strengthPercent(), 60);
}

// No GUI application is needed: the test shows no window, and QColor is a plain value type that
// works without one.
QTEST_GUILESS_MAIN(TestColourVision)
#include "tst_colourvision.moc"
