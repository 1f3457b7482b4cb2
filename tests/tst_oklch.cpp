/*
 * Checks the conversion between OkLch coordinates and sRGB colours in both directions. One table
 * feeds coordinates through mapped() and compares the resulting HTML code and gamut flag; another
 * turns codes into colours and compares what fromColour() returns with reference numbers. A final
 * sweep chains the two conversions and expects the starting colour again. The tests share no
 * state, so they can run singly or in any order.
 */
#include "colour/htmlcolour.h"
#include "colour/oklch.h"
#include "colourcode.h"

#include <QtTest>

#include <cmath>

class TestOkLch : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs each slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void mappedCodes_data();
    void mappedCodes();
    void coordinatesOfColours_data();
    void coordinatesOfColours();
    void everyCodeComesBack();
};

void TestOkLch::mappedCodes_data()
{
    // The column types must match both the streamed values and the QFETCH types exactly, which is
    // why a zero chroma is written 0.000 and not 0.
    QTest::addColumn<int>("lightnessPercent");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<int>("hue");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("inGamut");

    // Computed by tools/oklch-gamut-table from CSS Color 4's steps, apart from the code under
    // test: in gamut, out of gamut, black, white and greys.
    QTest::newRow("oklch(62% 0.100 250)")
        << 62 << 0.100 << 250 << QStringLiteral("#558AC0") << true;
    QTest::newRow("oklch(50% 0.050 30)") << 50 << 0.050 << 30 << QStringLiteral("#7D5952") << true;
    QTest::newRow("oklch(80% 0.100 140)")
        << 80 << 0.100 << 140 << QStringLiteral("#9BCE90") << true;
    QTest::newRow("oklch(70% 0.120 60)") << 70 << 0.120 << 60 << QStringLiteral("#D58B4B") << true;
    QTest::newRow("oklch(62% 0.150 250)")
        << 62 << 0.150 << 250 << QStringLiteral("#2F8ADC") << true;
    // Same lightness and hue as the row before, with the chroma doubled from 0.150 to 0.300: this
    // alone turns inGamut false.
    QTest::newRow("oklch(62% 0.300 250)")
        << 62 << 0.300 << 250 << QStringLiteral("#0087FE") << false;
    QTest::newRow("oklch(70% 0.370 30)") << 70 << 0.370 << 30 << QStringLiteral("#FF5843") << false;
    QTest::newRow("oklch(90% 0.200 200)")
        << 90 << 0.200 << 200 << QStringLiteral("#00FEFF") << false;
    QTest::newRow("oklch(40% 0.370 145)")
        << 40 << 0.370 << 145 << QStringLiteral("#005B00") << false;
    QTest::newRow("oklch(50% 0.200 300)")
        << 50 << 0.200 << 300 << QStringLiteral("#773AC1") << true;
    QTest::newRow("oklch(95% 0.100 100)")
        << 95 << 0.100 << 100 << QStringLiteral("#FEF1A1") << true;
    QTest::newRow("oklch(20% 0.150 0)") << 20 << 0.150 << 0 << QStringLiteral("#350014") << false;
    QTest::newRow("oklch(62% 0.370 359)")
        << 62 << 0.370 << 359 << QStringLiteral("#F70082") << false;
    QTest::newRow("oklch(1% 0.370 250)") << 1 << 0.370 << 250 << QStringLiteral("#000000") << false;
    QTest::newRow("oklch(62% 0.150 252)")
        << 62 << 0.150 << 252 << QStringLiteral("#3689DD") << true;
    QTest::newRow("oklch(0% 0.000 0)") << 0 << 0.000 << 0 << QStringLiteral("#000000") << true;
    // The flag describes the requested coordinates, not the result: zero lightness gives black
    // either way, but with chroma 0.200 it counts as out of gamut.
    QTest::newRow("oklch(0% 0.200 40)") << 0 << 0.200 << 40 << QStringLiteral("#000000") << false;
    QTest::newRow("oklch(100% 0.000 0)") << 100 << 0.000 << 0 << QStringLiteral("#FFFFFF") << true;
    QTest::newRow("oklch(100% 0.300 100)")
        << 100 << 0.300 << 100 << QStringLiteral("#FFFFFF") << false;
    QTest::newRow("oklch(50% 0.000 0)") << 50 << 0.000 << 0 << QStringLiteral("#636363") << true;
    // With zero chroma the hue has no effect, so 250 still gives equal channels.
    QTest::newRow("oklch(62% 0.000 250)")
        << 62 << 0.000 << 250 << QStringLiteral("#868686") << true;
    QTest::newRow("oklch(99% 0.000 0)") << 99 << 0.000 << 0 << QStringLiteral("#FCFCFC") << true;
    QTest::newRow("oklch(25% 0.000 180)")
        << 25 << 0.000 << 180 << QStringLiteral("#222222") << true;
}

void TestOkLch::mappedCodes()
{
    QFETCH(int, lightnessPercent);
    QFETCH(double, chroma);
    QFETCH(int, hue);
    QFETCH(QString, code);
    QFETCH(bool, inGamut);

    // Dividing by 100.0 keeps the fraction, 62 becoming 0.62, where an integer division would give
    // 0. The hue needs its cast because braces reject a narrowing from int to double.
    const OkLch::Mapped mapped = OkLch { lightnessPercent / 100.0, chroma, double(hue) }.mapped();
    QCOMPARE(HtmlColour::fromColour(mapped.colour), code);
    QCOMPARE(mapped.inGamut, inGamut);
}

void TestOkLch::coordinatesOfColours_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("hue");

    // Ottosson's published values of the primaries (bottosson.github.io/posts/oklab/) and the
    // ends of the grey axis.
    QTest::newRow("white") << QStringLiteral("#FFFFFF") << 1.0 << 0.0 << 0.0;
    QTest::newRow("black") << QStringLiteral("#000000") << 0.0 << 0.0 << 0.0;
    QTest::newRow("red") << QStringLiteral("#FF0000") << 0.62796 << 0.25768 << 29.2339;
    QTest::newRow("green") << QStringLiteral("#00FF00") << 0.86644 << 0.29483 << 142.4953;
    QTest::newRow("blue") << QStringLiteral("#0000FF") << 0.45201 << 0.31321 << 264.0520;
}

void TestOkLch::coordinatesOfColours()
{
    QFETCH(QString, code);
    QFETCH(double, lightness);
    QFETCH(double, chroma);
    QFETCH(double, hue);

    const OkLch lch = OkLch::fromColour(colourFromCode(code));
    // The reference values are rounded to five decimals, so a fixed tolerance is used; QCOMPARE on
    // doubles would be far too strict.
    QVERIFY2(std::abs(lch.lightness - lightness) < 1e-4,
             qPrintable(QString::number(lch.lightness)));
    QVERIFY2(std::abs(lch.chroma - chroma) < 1e-4, qPrintable(QString::number(lch.chroma)));
    // The difference is not wrapped at 360, so 359.9999 would fail against 0. White and black are
    // checked here too, so fromColour() must give greys a hue of about 0.
    QVERIFY2(std::abs(lch.hue - hue) < 1e-3, qPrintable(QString::number(lch.hue)));
}

// A colour of sRGB lies in the gamut: its exact coordinates map back to its own code.
void TestOkLch::everyCodeComesBack()
{
    // The steps 15, 17 and 5 all divide 255, so each channel reaches both its ends. That makes 18
    // * 16 * 52 = 14976 colours.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 5) {
                const QColor colour = QColor::fromRgb(r, g, b);
                const OkLch::Mapped mapped = OkLch::fromColour(colour).mapped();
                // QColor equality also compares the colour spec and the 16-bit channels, so
                // mapped() must return an RGB colour rounded to whole 8-bit steps.
                QCOMPARE(mapped.colour, colour);
            }
        }
    }
}

// QColor works without a GUI application, so the test can run with no display.
QTEST_GUILESS_MAIN(TestOkLch)
#include "tst_oklch.moc"
