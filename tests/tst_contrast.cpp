/*
 * Checks contrast computation for pairs of colours, from luminance through ratio to the displayed
 * figure and the pass verdicts, and the CSS text built from six colour codes. The tables feed code
 * pairs through the whole chain, then plain numbers through formatting and threshold checks alone,
 * so a failure can be placed in one stage. The common rule is that a ratio is cut to two decimals,
 * not rounded, so that the figure shown and the verdict cannot contradict each other. The tests
 * share no state and may run in any order.
 */
#include "colour/contrast.h"
#include "colourcode.h"
#include "formats/schemecss.h"

#include <QtTest>

using Level = Contrast::Level;

// Qt Test finds the private slots through the meta-object and runs each as a test, so a function
// moved out of that section no longer runs.
class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void luminanceEnds();
    // A slot ending in _data is not a test itself: it fills the table for the slot of the same
    // name, which then runs once per row. Both names must change together.
    void knownRatios_data();
    void knownRatios();
    void formatCutsOff_data();
    void formatCutsOff();
    void verdictAtThresholds_data();
    void verdictAtThresholds();
    void verdictTexts();
    void cssOfCodes();
};

void TestContrast::luminanceEnds()
{
    // QCOMPARE allows doubles a small relative error, which vanishes against 0.0: black must give
    // exactly zero, while white may miss 1.0 by about 1e-12.
    QCOMPARE(Contrast::relativeLuminance(QColor::fromRgb(0, 0, 0)), 0.0);
    QCOMPARE(Contrast::relativeLuminance(QColor::fromRgb(255, 255, 255)), 1.0);
    // The channel weights: green counts most, blue least.
    QVERIFY(qAbs(Contrast::relativeLuminance(QColor::fromRgb(255, 0, 0)) - 0.2126) < 1e-12);
    // A full channel linearises to 1, so each pure colour yields its bare weight. The three
    // weights add up to 1, which is why white reaches 1.0.
    QVERIFY(qAbs(Contrast::relativeLuminance(QColor::fromRgb(0, 255, 0)) - 0.7152) < 1e-12);
    QVERIFY(qAbs(Contrast::relativeLuminance(QColor::fromRgb(0, 0, 255)) - 0.0722) < 1e-12);
    // Below 0.04045 the curve is linear: 10 / 255 / 12.92.
    QVERIFY(qAbs(Contrast::relativeLuminance(QColor::fromRgb(10, 10, 10)) - 10.0 / 255.0 / 12.92)
            < 1e-15);
}

// The column order must match the fetched verdicts. Large text at AAA has no column, since the
// test derives it from normalAA.
void TestContrast::knownRatios_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("normalAA");
    QTest::addColumn<bool>("normalAAA");
    QTest::addColumn<bool>("largeAA");

    // The largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21. The next row swaps the colours and
    // expects the same, so the order of the arguments must not matter.
    QTest::newRow("black on white") << "#000000"
                                    << "#FFFFFF"
                                    << "21,00 : 1" << true << true << true;
    QTest::newRow("white on black") << "#FFFFFF"
                                    << "#000000"
                                    << "21,00 : 1" << true << true << true;
    // Equal luminances give the smallest possible ratio, 1, which fails at every level.
    QTest::newRow("equal colours") << "#7F3A10"
                                   << "#7F3A10"
                                   << "1,00 : 1" << false << false << false;
    // The lightest grey on white that passes AA for normal text, and the next one.
    QTest::newRow("#767676 on white") << "#767676"
                                      << "#FFFFFF"
                                      << "4,54 : 1" << true << false << true;
    QTest::newRow("#777777 on white") << "#777777"
                                      << "#FFFFFF"
                                      << "4,47 : 1" << false << false << true;
    QTest::newRow("blue on white") << "#0000FF"
                                   << "#FFFFFF"
                                   << "8,59 : 1" << true << true << true;
    // Often quoted as 4:1; it is just below.
    QTest::newRow("red on white") << "#FF0000"
                                  << "#FFFFFF"
                                  << "3,99 : 1" << false << false << true;
    QTest::newRow("green on white") << "#008000"
                                    << "#FFFFFF"
                                    << "5,13 : 1" << true << false << true;
    QTest::newRow("#595959 on white") << "#595959"
                                      << "#FFFFFF"
                                      << "7,00 : 1" << true << true << true;
    // With the next row, this brackets the 3.0 threshold by one grey step: 3.03 passes for large
    // text, 2.99 does not.
    QTest::newRow("#949494 on white") << "#949494"
                                      << "#FFFFFF"
                                      << "3,03 : 1" << false << false << true;
    QTest::newRow("#959595 on white") << "#959595"
                                      << "#FFFFFF"
                                      << "2,99 : 1" << false << false << false;
    // The three areas of the initial page.
    QTest::newRow("top at start") << "#000000"
                                  << "#DDDDDD"
                                  << "15,46 : 1" << true << true << true;
    QTest::newRow("middle at start") << "#000000"
                                     << "#999999"
                                     << "7,37 : 1" << true << true << true;
    QTest::newRow("bottom at start") << "#000000"
                                     << "#BBBBBB"
                                     << "10,93 : 1" << true << true << true;
    // Pairs whose ratio lies within a millionth of a threshold, on either side.
    QTest::newRow("4.5000006") << "#7C7290"
                               << "#FFFFFF"
                               << "4,50 : 1" << true << false << true;
    // Rounding would show 4,50 beside a failed verdict; cutting off gives 4,49.
    QTest::newRow("4.4999999") << "#9A6C5A"
                               << "#FFFFFF"
                               << "4,49 : 1" << false << false << true;
    // Here the text is the lighter colour, unlike in the other rows near a threshold. On black,
    // 4.5 needs a luminance of 0.175, as 0.225 / 0.05 = 4.5, and this green falls just short.
    QTest::newRow("4.49999993 on black") << "#458301"
                                         << "#000000"
                                         << "4,49 : 1" << false << false << true;
    QTest::newRow("3.0000002") << "#E969A1"
                               << "#FFFFFF"
                               << "3,00 : 1" << false << false << true;
    QTest::newRow("2.9999998") << "#989A30"
                               << "#FFFFFF"
                               << "2,99 : 1" << false << false << false;
    QTest::newRow("7.0000003") << "#33642C"
                               << "#FFFFFF"
                               << "7,00 : 1" << true << true << true;
    QTest::newRow("6.9999987") << "#960FB1"
                               << "#FFFFFF"
                               << "6,99 : 1" << true << false << true;
}

void TestContrast::knownRatios()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(QString, shown);
    QFETCH(bool, normalAA);
    QFETCH(bool, normalAAA);
    QFETCH(bool, largeAA);
    // Formatting and verdicts both start from this uncut ratio; the verdicts must not be taken
    // from the shortened figure.
    const double ratio = Contrast::ratio(colourFromCode(text), colourFromCode(background));
    QCOMPARE(Contrast::formatRatio(ratio), shown);
    QCOMPARE(Contrast::passes(ratio, Level::NormalAA), normalAA);
    QCOMPARE(Contrast::passes(ratio, Level::NormalAAA), normalAAA);
    QCOMPARE(Contrast::passes(ratio, Level::LargeAA), largeAA);
    // Large text needs for AAA what normal text needs for AA.
    QCOMPARE(Contrast::passes(ratio, Level::LargeAAA), normalAA);
    // A shown pass is never a rounding artefact: the shown figure passes exactly when the ratio
    // does.
    const double shownValue
        = QString(shown).remove(QStringLiteral(" : 1")).replace(',', '.').toDouble();
    // The text is read back as a number, "4,49 : 1" becoming 4.49, and must fall on the same side
    // of each threshold as the ratio itself.
    QCOMPARE(shownValue >= 4.5, normalAA);
    QCOMPARE(shownValue >= 7.0, normalAAA);
    QCOMPARE(shownValue >= 3.0, largeAA);
}

void TestContrast::formatCutsOff_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("shown");
    QTest::newRow("21") << 21.0 << "21,00 : 1";
    QTest::newRow("1") << 1.0 << "1,00 : 1";
    QTest::newRow("4.5") << 4.5 << "4,50 : 1";
    QTest::newRow("4.4999999") << 4.4999999 << "4,49 : 1";
    QTest::newRow("4.4999999999999") << 4.4999999999999 << "4,49 : 1";
    // The largest double below 4.5. Together with the 4.35 row it leaves little room: a tolerance
    // that rescues 4.35 must not lift this value to 4,50.
    QTest::newRow("next below 4.5") << std::nextafter(4.5, 0.0) << "4,49 : 1";
    QTest::newRow("3") << 3.0 << "3,00 : 1";
    QTest::newRow("next below 3") << std::nextafter(3.0, 0.0) << "2,99 : 1";
    QTest::newRow("7") << 7.0 << "7,00 : 1";
    // Rounding would give 12,64; the third decimal is dropped, so this row and the next show the
    // same figure.
    QTest::newRow("12.639") << 12.639 << "12,63 : 1";
    QTest::newRow("12.63") << 12.63 << "12,63 : 1";
    // 4.35 * 100 is 434.99999999999994 in double arithmetic.
    QTest::newRow("4.35") << 4.35 << "4,35 : 1";
    // Another product that falls short: 1.15 * 100 is just below 115, and a bare cut would show
    // 1,14.
    QTest::newRow("1.15") << 1.15 << "1,15 : 1";
    // Hundredths below ten need their leading zero: 1,05 and not 1,5.
    QTest::newRow("1.05") << 1.05 << "1,05 : 1";
    QTest::newRow("20.999") << 20.999 << "20,99 : 1";
}

void TestContrast::formatCutsOff()
{
    QFETCH(double, ratio);
    QFETCH(QString, shown);
    QCOMPARE(Contrast::formatRatio(ratio), shown);
}

void TestContrast::verdictAtThresholds_data()
{
    // The level travels as an int, a type Qt's meta-type system already knows, and is cast back in
    // the test.
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("threshold");
    QTest::newRow("AA normal") << int(Level::NormalAA) << 4.5;
    QTest::newRow("AAA normal") << int(Level::NormalAAA) << 7.0;
    QTest::newRow("AA large") << int(Level::LargeAA) << 3.0;
    QTest::newRow("AAA large") << int(Level::LargeAAA) << 4.5;
}

void TestContrast::verdictAtThresholds()
{
    QFETCH(int, level);
    QFETCH(double, threshold);
    const auto l = Level(level);
    QCOMPARE(Contrast::threshold(l), threshold);
    // Thresholds are inclusive: exactly 4.5 passes normal AA.
    QVERIFY(Contrast::passes(threshold, l));
    // No tolerance is allowed below the threshold; even the nearest smaller double must fail.
    QVERIFY(!Contrast::passes(std::nextafter(threshold, 0.0), l));
    QVERIFY(!Contrast::passes(threshold - 0.0000001, l));
    // The two ends of the ratio range: 21 passes at every level and 1 at none.
    QVERIFY(Contrast::passes(21.0, l));
    QVERIFY(!Contrast::passes(1.0, l));
}

void TestContrast::verdictTexts()
{
    QCOMPARE(Contrast::verdictText(Level::NormalAA, true), QStringLiteral("AA erfüllt"));
    QCOMPARE(Contrast::verdictText(Level::NormalAA, false), QStringLiteral("AA nicht erfüllt"));
    QCOMPARE(Contrast::verdictText(Level::NormalAAA, true), QStringLiteral("AAA erfüllt"));
    // The wording carries the grade but not the text size: this equals the text for a failed
    // NormalAA, so a display has to name the size separately.
    QCOMPARE(Contrast::verdictText(Level::LargeAA, false), QStringLiteral("AA nicht erfüllt"));
    QCOMPARE(Contrast::verdictText(Level::LargeAAA, false), QStringLiteral("AAA nicht erfüllt"));
}

void TestContrast::cssOfCodes()
{
    // Six different codes, background before text for top, middle and bottom, so that any swapped
    // pair changes the output.
    const std::array<QString, 6> codes
        = { "#112233", "#445566", "#778899", "#AABBCC", "#DDEEFF", "#001122" };
    // The whole text is compared, so indentation, property order and the final newline are all
    // fixed by this test.
    QCOMPARE(SchemeCss::fromCodes(codes),
             QStringLiteral("/* Farbschema */\n"
                            ":root {\n"
                            "  --oben-hintergrund: #112233;\n"
                            "  --oben-schrift: #445566;\n"
                            "  --mitte-hintergrund: #778899;\n"
                            "  --mitte-schrift: #AABBCC;\n"
                            "  --unten-hintergrund: #DDEEFF;\n"
                            "  --unten-schrift: #001122;\n"
                            "}\n"));
}

// Runs without an application object, which colour values and strings do not need. A test using
// widgets or the clipboard would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
