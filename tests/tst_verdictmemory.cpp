#include "model/verdictmemory.h"

#include <QtTest>

using Level = Contrast::Level;

namespace {
// "normal AAA no longer, large AAA now" style summary of flips, for readable failures.
QString describe(const std::vector<VerdictMemory::Flip> &flips)
{
    QStringList parts;
    for (const auto &flip : flips) {
        const char *name = flip.level == Level::NormalAA ? "normal AA"
            : flip.level == Level::NormalAAA             ? "normal AAA"
            : flip.level == Level::LargeAA               ? "large AA"
                                                         : "large AAA";
        parts << QString::fromLatin1(name)
                + (flip.met ? QStringLiteral(" now") : QStringLiteral(" no longer"));
    }
    return parts.join(QStringLiteral(", "));
}
} // namespace

// The contrast window announces a verdict once when it flips; these tests hold the memory to
// that: nothing on the first ratio of an area, nothing while verdicts stay, each flip once.
class TestVerdictMemory : public QObject
{
    Q_OBJECT

private slots:
    void flips_data();
    void flips();
    void areasAreApart();
    void forgottenAreasStartAgain();
};

void TestVerdictMemory::flips_data()
{
    QTest::addColumn<QList<double>>("ratios");
    // What record() returns for each ratio, in order.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first ratio") << QList<double> { 1.2 } << QStringList { "" };
    QTest::newRow("steady inside the verdicts")
        << QList<double> { 7.37, 7.2, 7.5, 7.0 } << QStringList { "", "", "", "" };
    QTest::newRow("AAA lost and won again, 7 exactly meets")
        << QList<double> { 7.37, 6.99, 6.5, 7.0 }
        << QStringList { "", "normal AAA no longer", "", "normal AAA now" };
    QTest::newRow("4.5 is two thresholds")
        << QList<double> { 4.6, 4.49, 4.5 }
        << QStringList { "", "normal AA no longer, large AAA no longer",
                         "normal AA now, large AAA now" };
    QTest::newRow("one jump across all four")
        << QList<double> { 21.0, 1.0, 21.0 }
        << QStringList { "",
                         "normal AA no longer, normal AAA no longer, large AA no longer, "
                         "large AAA no longer",
                         "normal AA now, normal AAA now, large AA now, large AAA now" };
    QTest::newRow("back and forth across large AA")
        << QList<double> { 3.1, 2.9, 3.2, 2.99 }
        << QStringList { "", "large AA no longer", "large AA now", "large AA no longer" };
}

void TestVerdictMemory::flips()
{
    QFETCH(QList<double>, ratios);
    QFETCH(QStringList, expected);
    VerdictMemory memory;
    for (qsizetype i = 0; i < ratios.size(); ++i)
        QCOMPARE(describe(memory.record(1, ratios[i])), expected[i]);
}

void TestVerdictMemory::areasAreApart()
{
    VerdictMemory memory;
    QCOMPARE(describe(memory.record(0, 7.37)), QString());
    // Another area's first ratio is a first record, whatever area 0 had.
    QCOMPARE(describe(memory.record(2, 3.0)), QString());
    QCOMPARE(describe(memory.record(0, 6.9)), QStringLiteral("normal AAA no longer"));
    QCOMPARE(describe(memory.record(2, 3.0)), QString());
    QCOMPARE(describe(memory.record(2, 2.5)), QStringLiteral("large AA no longer"));
}

void TestVerdictMemory::forgottenAreasStartAgain()
{
    VerdictMemory memory;
    memory.record(0, 7.37);
    memory.forget();
    // A loaded scheme: its verdicts are the new starting point, not flips.
    QCOMPARE(describe(memory.record(0, 2.0)), QString());
    QCOMPARE(describe(memory.record(0, 3.5)), QStringLiteral("large AA now"));
}

QTEST_APPLESS_MAIN(TestVerdictMemory)
#include "tst_verdictmemory.moc"
