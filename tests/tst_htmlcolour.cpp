/*
 * Checks the text that HtmlColour::fromColour gives for a colour: each data row pairs a QColor
 * with the code expected for it, and Qt Test runs toHtml once for each row.
 */
#include "colour/htmlcolour.h"

#include <QtTest>

class TestHtmlColour : public QObject
{
    Q_OBJECT

private slots:
    void toHtml_data();
    void toHtml();
};

void TestHtmlColour::toHtml_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("html");
    QTest::newRow("red") << QColor(255, 0, 0) << "#FF0000";
    QTest::newRow("blue") << QColor(0, 0, 255) << "#0000FF";
    QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
    QTest::newRow("grey") << QColor(0xDD, 0xDD, 0xDD) << "#DDDDDD";
    QTest::newRow("leading zeros, upper case") << QColor(0x0C, 0x0B, 0x0A) << "#0C0B0A";
    // The 8-bit channels of any colour; alpha is not part of a code.
    QTest::newRow("translucent") << QColor(0x12, 0x34, 0x56, 0x78) << "#123456";
    QTest::newRow("given as HSV") << QColor::fromHsv(120, 255, 255) << "#00FF00";
    // The code shows the high byte of a 16-bit channel: 0x1234 gives 12, 0xFFFF gives FF and
    // 0x0080 gives 00.
    QTest::newRow("16-bit channels")
        << QColor(QRgba64::fromRgba64(0x1234, 0xFFFF, 0x0080, 0xFFFF)) << "#12FF00";
}

void TestHtmlColour::toHtml()
{
    QFETCH(QColor, colour);
    QFETCH(QString, html);
    QCOMPARE(HtmlColour::fromColour(colour), html);
}

QTEST_MAIN(TestHtmlColour)
#include "tst_htmlcolour.moc"
