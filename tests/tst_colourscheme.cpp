/*
 * Checks a scheme of six colours, two for each of three areas, through its setters, its stored
 * values and its change signal. Each test builds a fresh scheme that holds the start colours,
 * attaches a signal spy where changes matter, sets one colour or all six, then compares the stored
 * colours and the parts named by the signal. Parts are addressed by index 0 to 5, and the signal
 * carries a mask in which part i is bit i.
 */
#include "model/colourscheme.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>

using Part = ColourScheme::Part;
using Parts = ColourScheme::Parts;

// QTest columns hold their values by metatype, so the array of six colours has to be declared
// before it can be a column or be fetched.
Q_DECLARE_METATYPE(ColourScheme::Colours)

class TestColourScheme : public QObject
{
    Q_OBJECT

private slots:
    void startsWithThePageColours();
    void setColourReportsOnlyRealChanges_data();
    void setColourReportsOnlyRealChanges();
    void setColoursReportsChangedPartsOnce_data();
    void setColoursReportsChangedPartsOnce();
    void coloursAreNormalisedOnEntry();
};

void TestColourScheme::startsWithThePageColours()
{
    const ColourScheme scheme;
    const std::array<QString, 6> expected
        = { QStringLiteral("#DDDDDD"), QStringLiteral("#000000"), QStringLiteral("#999999"),
            QStringLiteral("#000000"), QStringLiteral("#BBBBBB"), QStringLiteral("#000000") };
    // The codes come in part order, so this also pins which index means which part: 0 is the top
    // background, 3 the middle text, 5 the bottom text.
    QCOMPARE(scheme.codes(), expected);
}

void TestColourScheme::setColourReportsOnlyRealChanges_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("stored");
    QTest::addColumn<bool>("changes");
    const QColor red = QColor::fromRgb(255, 0, 0);
    const QColor black = QColor::fromRgb(0, 0, 0);
    const QColor grey = QColor::fromRgb(0x99, 0x99, 0x99);
    QTest::newRow("top background to red") << 0 << red << red << true;
    QTest::newRow("middle text to blue")
        << 3 << QColor::fromRgb(0, 0, 255) << QColor::fromRgb(0, 0, 255) << true;
    QTest::newRow("bottom text, same black") << 5 << black << black << false;
    QTest::newRow("middle background, same grey") << 2 << grey << grey << false;
    // Other forms of the colour a part has are the same colour.
    QTest::newRow("same grey as HSV") << 2 << grey.toHsv() << grey << false;
    // Alpha is dropped on entry: black at alpha 10 equals the opaque black already held, so no
    // signal is due.
    QTest::newRow("same black, translucent") << 5 << QColor(0, 0, 0, 10) << black << false;
    // Only the high byte of a 16-bit channel counts: 0x9980, 0x9950 and 0x99AA all give 0x99, the
    // grey that part 2 starts with.
    QTest::newRow("same grey in 16-bit channels")
        << 2 << QColor::fromRgba64(0x9980, 0x9950, 0x99AA) << grey << false;
    QTest::newRow("red as HSL") << 0 << red.toHsl() << red << true;
    // An invalid colour is stored as black. Part 0 starts as #DDDDDD, so this is a real change.
    QTest::newRow("no colour is black") << 0 << QColor() << black << true;
}

void TestColourScheme::setColourReportsOnlyRealChanges()
{
    QFETCH(int, part);
    QFETCH(QColor, colour);
    QFETCH(QColor, stored);
    QFETCH(bool, changes);
    ColourScheme scheme;
    QSignalSpy spy(&scheme, &ColourScheme::coloursChanged);
    scheme.setColour(Part(part), colour);
    QCOMPARE(scheme.colour(Part(part)), stored);
    // QColor compares the colour model too: the scheme holds an RGB colour.
    QCOMPARE(scheme.colour(Part(part)), QColor::fromRgb(scheme.colour(Part(part)).rgb()));
    QCOMPARE(spy.count(), changes ? 1 : 0);
    if (changes)
        QCOMPARE(spy.at(0).at(0).value<Parts>(), ColourScheme::flagOf(Part(part)));
    // The other parts keep their start colours.
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        if (i != part)
            QCOMPARE(scheme.colour(Part(i)), ColourScheme::startColours()[size_t(i)]);
    }
}

void TestColourScheme::setColoursReportsChangedPartsOnce_data()
{
    QTest::addColumn<ColourScheme::Colours>("colours");
    QTest::addColumn<int>("changedMask");
    ColourScheme::Colours start = ColourScheme::startColours();
    QTest::newRow("same scheme") << start << 0;
    ColourScheme::Colours two = start;
    two[1] = QColor::fromRgb(1, 2, 3);
    two[4] = QColor::fromRgb(4, 5, 6);
    // Parts 1 and 4 differ from the start: bits 0x02 and 0x10 make 0x12.
    QTest::newRow("two parts") << two << 0x12;
    const ColourScheme::Colours all
        = { QColor::fromRgb(0x11, 0x22, 0x33), QColor::fromRgb(0x44, 0x55, 0x66),
            QColor::fromRgb(0x77, 0x88, 0x99), QColor::fromRgb(0xAA, 0xBB, 0xCC),
            QColor::fromRgb(0xDD, 0xEE, 0xFF), QColor::fromRgb(0x00, 0x11, 0x22) };
    QTest::newRow("all six") << all << 0x3F;
}

void TestColourScheme::setColoursReportsChangedPartsOnce()
{
    QFETCH(ColourScheme::Colours, colours);
    QFETCH(int, changedMask);
    ColourScheme scheme;
    QSignalSpy spy(&scheme, &ColourScheme::coloursChanged);
    scheme.setColours(colours);
    QCOMPARE(scheme.colours(), colours);
    // One call gives at most one signal, however many parts differ, and none when the mask is 0.
    QCOMPARE(spy.count(), changedMask ? 1 : 0);
    if (changedMask)
        QCOMPARE(int(spy.at(0).at(0).value<Parts>()), changedMask);
}

// Each colour is held as the opaque RGB colour of its 8-bit channels, whatever form it was given
// in; a part whose colour is the same in another form does not count as changed.
void TestColourScheme::coloursAreNormalisedOnEntry()
{
    ColourScheme scheme;
    QSignalSpy spy(&scheme, &ColourScheme::coloursChanged);
    const ColourScheme::Colours start = ColourScheme::startColours();
    scheme.setColours({ start[0].toHsv(), QColor(0x12, 0x34, 0x56, 0x80), start[2].toCmyk(),
                        QColor::fromHsv(0, 255, 255), QColor::fromRgba64(0x0101, 0, 0), QColor() });
    const ColourScheme::Colours expected = { start[0],
                                             QColor::fromRgb(0x12, 0x34, 0x56),
                                             start[2],
                                             QColor::fromRgb(255, 0, 0),
                                             QColor::fromRgb(1, 0, 0),
                                             QColor::fromRgb(0, 0, 0) };
    QCOMPARE(scheme.colours(), expected);
    for (const QColor &colour : scheme.colours()) {
        QCOMPARE(colour, QColor::fromRgb(colour.rgb()));
        // Compares 16 bits per channel, so low bytes left over from the input would show: 0x0101
        // must not differ from what fromRgb makes of 1.
        QCOMPARE(colour.rgba64(), QColor::fromRgb(colour.rgb()).rgba64());
    }
    QCOMPARE(spy.count(), 1);
    // Parts 1, 3 and 4 change: 0x02 + 0x08 + 0x10 = 0x1A. Parts 0 and 2 return in another form,
    // and the invalid colour for part 5 becomes the black it already had.
    QCOMPARE(int(spy.at(0).at(0).value<Parts>()), 0x1A);
}

QTEST_MAIN(TestColourScheme)
#include "tst_colourscheme.moc"
