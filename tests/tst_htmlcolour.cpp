/*
 * Converts colours to HTML codes and back through HtmlColour and compares the results with fixed
 * tables. A _data function fills the rows and the test of the same name fetches them one at a
 * time, so the column names must agree between the two. Rejected input is checked by its exact
 * error message, which also shows how the text was rearranged before it was parsed. A final loop
 * sends colours through both directions.
 */
#include "colour/htmlcolour.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

class TestHtmlColour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toHtml_data();
    void toHtml();
    void fromHtml_data();
    void fromHtml();
    void fromHtmlRejects_data();
    void fromHtmlRejects();
    void roundTrip();
};

void TestHtmlColour::initTestCase()
{
    // The two palette roles get values that no row of the parsing tables expects, so a code taken
    // for a reference to one of these system colours would give a visibly different result.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::WindowText, QColor(0x01, 0x02, 0x03));
    QGuiApplication::setPalette(palette);
}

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
    // Only the high byte of a 16-bit channel reaches the code: 0x1234 becomes 12 and 0x0080
    // becomes 00.
    QTest::newRow("16-bit channels")
        << QColor(QRgba64::fromRgba64(0x1234, 0xFFFF, 0x0080, 0xFFFF)) << "#12FF00";
}

void TestHtmlColour::toHtml()
{
    QFETCH(QColor, colour);
    QFETCH(QString, html);
    QCOMPARE(HtmlColour::fromColour(colour), html);
}

void TestHtmlColour::fromHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("blue") << "#0000FF" << QColor(0, 0, 0xFF);
    QTest::newRow("no hash") << "0000FF" << QColor(0, 0, 0xFF);
    QTest::newRow("two hashes") << "##0000FF" << QColor(0, 0, 0xFF);
    // Hashes are dropped wherever they stand before digits are counted, which leaves 0000FF here.
    QTest::newRow("hash anywhere") << "00#00#FF#" << QColor(0, 0, 0xFF);
    QTest::newRow("trailing digits ignored") << "#0000FF99" << QColor(0, 0, 0xFF);
    QTest::newRow("trailing junk ignored") << "#112233xyz" << QColor(0x11, 0x22, 0x33);
    // "$F" "FF": the number 0xFFF, red 0xFF and green 0x0F.
    QTest::newRow("three digits are no short form") << "#FFF" << QColor(0xFF, 0x0F, 0);
    // A lone digit fills the lowest byte of the number, and that byte is red.
    QTest::newRow("one digit") << "#7" << QColor(7, 0, 0);
    QTest::newRow("lower case") << "#0000ff" << QColor(0, 0, 0xFF);
    QTest::newRow("byte order") << "#112233" << QColor(0x11, 0x22, 0x33);
    QTest::newRow("white") << "#FFFFFF" << QColor(0xFF, 0xFF, 0xFF);
    // Six digits never reach the high bit of a system colour reference: blue 0x80 with the index
    // of the button face in red is a plain colour.
    QTest::newRow("no system colour") << "#0F0080" << QColor(0x0F, 0, 0x80);
    QTest::newRow("no system colour, general way") << "0F0080" << QColor(0x0F, 0, 0x80);
}

void TestHtmlColour::fromHtml()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const HtmlColour::Result result = HtmlColour::toColour(text);
    // These two checks leave the function on failure, so the optional is not dereferenced when it
    // is empty.
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QVERIFY(result.colour.has_value());
    QCOMPARE(*result.colour, colour);
    // QColor compares the colour model too: the code gives an RGB colour.
    QCOMPARE(*result.colour, QColor::fromRgb(result.colour->rgb()));
    QCOMPARE(result.colour->alpha(), 255);
}

void TestHtmlColour::fromHtmlRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "'$' is not a valid integer value";
    QTest::newRow("hash only") << "#"
                               << "'$' is not a valid integer value";
    // The text is cut into pairs and joined in reverse order behind a "$": GG, 00, 00 becomes
    // $0000GG. The blank and the sign below travel with their pairs, as in -1, 23, 45 giving
    // $4523-1.
    QTest::newRow("not hex") << "#GG0000"
                             << "'$0000GG' is not a valid integer value";
    QTest::newRow("blank inside") << "#12 456"
                                  << "'$56 412' is not a valid integer value";
    QTest::newRow("sign") << "-12345"
                          << "'$4523-1' is not a valid integer value";
    // An umlaut counts as one character, so the two of them form the first pair.
    QTest::newRow("umlaut") << "#ÄÄ0000"
                            << "'$0000ÄÄ' is not a valid integer value";
}

void TestHtmlColour::fromHtmlRejects()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const HtmlColour::Result result = HtmlColour::toColour(text);
    QVERIFY(!result.colour.has_value());
    QCOMPARE(result.error, message);
}

void TestHtmlColour::roundTrip()
{
    // The three distinct channels of 0x030201 would expose a swapped byte order, which greys
    // cannot.
    for (const QRgb rgb : { 0x000000u, 0xFFFFFFu, 0x030201u, 0xBADCFEu, 0x7FFF80u }) {
        const QColor colour = QColor::fromRgb(rgb);
        // A failed conversion yields an invalid QColor, which equals none of these colours, so it
        // fails the comparison.
        QCOMPARE(HtmlColour::toColour(HtmlColour::fromColour(colour)).colour.value_or(QColor()),
                 colour);
    }
}

QTEST_MAIN(TestHtmlColour)
#include "tst_htmlcolour.moc"
