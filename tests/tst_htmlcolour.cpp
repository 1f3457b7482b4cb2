#include "colour/converterror.h"
#include "colour/htmlcolour.h"
#include "colour/systemcolours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

class TestHtmlColour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void composeCutsChannels();
    void toHtml_data();
    void toHtml();
    void systemColourIsResolved_data();
    void systemColourIsResolved();
    void fromHtml_data();
    void fromHtml();
    void fromHtmlRejects_data();
    void fromHtmlRejects();
    void roundTrip();
};

void TestHtmlColour::initTestCase()
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::WindowText, QColor(0x01, 0x02, 0x03));
    QGuiApplication::setPalette(palette);
}

void TestHtmlColour::composeCutsChannels()
{
    QCOMPARE(RGB(0x11, 0x22, 0x33), ColourValue(0x00332211));
    QCOMPARE(RGB(0x1FF, -1, 0x100), ColourValue(0x0000FFFF));
    QCOMPARE(redOf(0x00332211), 0x11);
    QCOMPARE(greenOf(0x00332211), 0x22);
    QCOMPARE(blueOf(0x00332211), 0x33);
}

void TestHtmlColour::toHtml_data()
{
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<QString>("html");
    QTest::newRow("red") << ColourValue(0x000000FF) << "#FF0000";
    QTest::newRow("blue") << ColourValue(0x00FF0000) << "#0000FF";
    QTest::newRow("black") << ColourValue(0) << "#000000";
    QTest::newRow("grey") << ColourValue(0x00DDDDDD) << "#DDDDDD";
    QTest::newRow("leading zeros, upper case") << ColourValue(0x000A0B0C) << "#0C0B0A";
}

void TestHtmlColour::toHtml()
{
    QFETCH(ColourValue, colour);
    QFETCH(QString, html);
    QCOMPARE(HtmlColour::fromColour(colour), html);
}

void TestHtmlColour::systemColourIsResolved_data()
{
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<QString>("html");
    QTest::newRow("button face") << clBtnFace << "#123456";
    QTest::newRow("window text") << clWindowText << "#010203";
}

void TestHtmlColour::systemColourIsResolved()
{
    QFETCH(ColourValue, colour);
    QFETCH(QString, html);
    QCOMPARE(HtmlColour::fromColour(colour), html);
    QCOMPARE(SystemColours::resolve(colour), HtmlColour::toColour(html));
}

void TestHtmlColour::fromHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColourValue>("colour");
    QTest::newRow("blue") << "#0000FF" << ColourValue(0x00FF0000);
    QTest::newRow("no hash") << "0000FF" << ColourValue(0x00FF0000);
    QTest::newRow("two hashes") << "##0000FF" << ColourValue(0x00FF0000);
    QTest::newRow("hash anywhere") << "00#00#FF#" << ColourValue(0x00FF0000);
    QTest::newRow("trailing digits ignored") << "#0000FF99" << ColourValue(0x00FF0000);
    QTest::newRow("trailing junk ignored") << "#112233xyz" << ColourValue(0x00332211);
    QTest::newRow("three digits are no short form") << "#FFF" << ColourValue(0x00000FFF);
    QTest::newRow("one digit") << "#7" << ColourValue(0x7);
    QTest::newRow("lower case") << "#0000ff" << ColourValue(0x00FF0000);
    QTest::newRow("byte order") << "#112233" << ColourValue(0x00332211);
    QTest::newRow("white") << "#FFFFFF" << ColourValue(0x00FFFFFF);
}

void TestHtmlColour::fromHtml()
{
    QFETCH(QString, text);
    QFETCH(ColourValue, colour);
    QCOMPARE(HtmlColour::toColour(text), colour);
}

void TestHtmlColour::fromHtmlRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "'$' is not a valid integer value";
    QTest::newRow("hash only") << "#"
                               << "'$' is not a valid integer value";
    QTest::newRow("not hex") << "#GG0000"
                             << "'$0000GG' is not a valid integer value";
    QTest::newRow("blank inside") << "#12 456"
                                  << "'$56 412' is not a valid integer value";
    QTest::newRow("sign") << "-12345"
                          << "'$4523-1' is not a valid integer value";
    QTest::newRow("umlaut") << "#ÄÄ0000"
                            << "'$0000ÄÄ' is not a valid integer value";
}

void TestHtmlColour::fromHtmlRejects()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        HtmlColour::toColour(text);
        QFAIL("no error raised");
    } catch (const ConvertError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestHtmlColour::roundTrip()
{
    for (ColourValue colour : { 0x00000000u, 0x00FFFFFFu, 0x00010203u, 0x00FEDCBAu, 0x0080FF7Fu })
        QCOMPARE(HtmlColour::toColour(HtmlColour::fromColour(colour)), colour);
}

QTEST_MAIN(TestHtmlColour)
#include "tst_htmlcolour.moc"
