/*
 * Checks how StoredCode::toColour turns an HTML colour code into a colour or an error. The rows of
 * fromHtml give codes that must be read, those of fromHtmlRejects codes that must be refused with
 * an exact message, and roundTrip feeds it what HtmlColour::fromColour writes. initTestCase runs
 * before all of them and changes the application's palette.
 */
#include "colour/htmlcolour.h"
#include "scheme/storedcode.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

class TestStoredCode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fromHtml_data();
    void fromHtml();
    void fromHtmlRejects_data();
    void fromHtmlRejects();
    void roundTrip();
};

// A palette with a button and a text colour of its own, which no code may read as.
void TestStoredCode::initTestCase()
{
    // Starts from the current palette so that the other roles keep their colours.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::WindowText, QColor(0x01, 0x02, 0x03));
    QGuiApplication::setPalette(palette);
}

void TestStoredCode::fromHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("blue") << "#0000FF" << QColor(0, 0, 0xFF);
    QTest::newRow("no hash") << "0000FF" << QColor(0, 0, 0xFF);
    QTest::newRow("two hashes") << "##0000FF" << QColor(0, 0, 0xFF);
    // The hashes are dropped before the digits are counted, which leaves the six digits 0000FF.
    QTest::newRow("hash anywhere") << "00#00#FF#" << QColor(0, 0, 0xFF);
    QTest::newRow("trailing digits ignored") << "#0000FF99" << QColor(0, 0, 0xFF);
    QTest::newRow("trailing junk ignored") << "#112233xyz" << QColor(0x11, 0x22, 0x33);
    // Red FF, then green with the one digit left.
    QTest::newRow("three digits are no short form") << "#FFF" << QColor(0xFF, 0x0F, 0);
    QTest::newRow("one digit") << "#7" << QColor(7, 0, 0);
    QTest::newRow("lower case") << "#0000ff" << QColor(0, 0, 0xFF);
    // All three bytes differ, so a swap of red and blue would show.
    QTest::newRow("byte order") << "#112233" << QColor(0x11, 0x22, 0x33);
    QTest::newRow("white") << "#FFFFFF" << QColor(0xFF, 0xFF, 0xFF);
    // Blue 80 with red 0F stays that colour: no code reads as a colour of the palette.
    QTest::newRow("no system colour") << "#0F0080" << QColor(0x0F, 0, 0x80);
    QTest::newRow("no system colour, general way") << "0F0080" << QColor(0x0F, 0, 0x80);
}

void TestStoredCode::fromHtml()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const StoredCode::Result result = StoredCode::toColour(text);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // Must hold before the optional is dereferenced below.
    QVERIFY(result.colour.has_value());
    QCOMPARE(*result.colour, colour);
    // QColor compares the colour model too: the code gives an RGB colour.
    QCOMPARE(*result.colour, QColor::fromRgb(result.colour->rgb()));
    QCOMPARE(result.colour->alpha(), 255);
}

void TestStoredCode::fromHtmlRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "'$' is not a valid integer value";
    QTest::newRow("hash only") << "#"
                               << "'$' is not a valid integer value";
    // The message quotes the pairs of digits in reverse order after a '$': GG, 00, 00 becomes
    // $0000GG.
    QTest::newRow("not hex") << "#GG0000"
                             << "'$0000GG' is not a valid integer value";
    // The pairs are 12, then a blank with 4, then 56; reversed they read 56 412, blank included.
    QTest::newRow("blank inside") << "#12 456"
                                  << "'$56 412' is not a valid integer value";
    QTest::newRow("sign") << "-12345"
                          << "'$4523-1' is not a valid integer value";
    QTest::newRow("umlaut") << "#ÄÄ0000"
                            << "'$0000ÄÄ' is not a valid integer value";
}

void TestStoredCode::fromHtmlRejects()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const StoredCode::Result result = StoredCode::toColour(text);
    QVERIFY(!result.colour.has_value());
    QCOMPARE(result.error, message);
}

void TestStoredCode::roundTrip()
{
    // fromRgb() ignores alpha, so 0x000000 is opaque black. An error would give an invalid QColor,
    // which equals none of these.
    for (const QRgb rgb : { 0x000000u, 0xFFFFFFu, 0x030201u, 0xBADCFEu, 0x7FFF80u }) {
        const QColor colour = QColor::fromRgb(rgb);
        QCOMPARE(StoredCode::toColour(HtmlColour::fromColour(colour)).colour.value_or(QColor()),
                 colour);
    }
}

// The palette needs a QGuiApplication, which this macro provides.
QTEST_MAIN(TestStoredCode)
#include "tst_storedcode.moc"
