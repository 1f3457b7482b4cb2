/*
 * Checks how DarkPage turns the colours of a light page into a dark one: first every colour is
 * mirrored, then the areas whose text and background miss the contrast target are adjusted. Single
 * colours and whole pages are compared with mirror codes written in tables. For the table pages
 * the expected result is rebuilt here from ContrastProposal, area by area, and compared with what
 * derive() returns. Pseudo-random pages have no expected colours and are held only to the rules in
 * checkDerivedAreas(), which both page tests share.
 */
#include "colour/colourvision.h"
#include "colour/contrast.h"
#include "colour/contrastproposal.h"
#include "colour/htmlcolour.h"
#include "colourcode.h"
#include "model/colourscheme.h"
#include "model/darkpage.h"

#include <QtTest>

#include <array>
#include <optional>

Q_DECLARE_METATYPE(ColourScheme::Colours)
Q_DECLARE_METATYPE(ColourVision::Deficiency)
Q_DECLARE_METATYPE(Contrast::Level)

namespace {
using Colours = ColourScheme::Colours;
// An area is one text and one background, so there are half as many areas as parts.
constexpr int areaCount = ColourScheme::partCount / 2;

// A light page and its mirror, as tools/dark-page-table computes it apart from the program's code
// (OKLab from Ottosson's matrices, CSS Color 4's gamut mapping of tools/oklch-gamut-table).
struct Page
{
    const char *name;
    std::array<const char *, ColourScheme::partCount> light;
    std::array<const char *, ColourScheme::partCount> mirror;
};

// derivedPage_data() names these pages by their index, so a new page belongs at the end; put in
// between, it would shift the rows of the later ones.
const Page pages[] = {
    { "start page",
      { "#DDDDDD", "#000000", "#999999", "#000000", "#BBBBBB", "#000000" },
      { "#1E1E1E", "#FFFFFF", "#4D4D4D", "#FFFFFF", "#343434", "#FFFFFF" } },
    { "saturated",
      { "#FFFF00", "#0000FF", "#FF0000", "#FFFFFF", "#00FFFF", "#FF00FF" },
      { "#131200", "#3A76FF", "#B20000", "#0B0B0B", "#002525", "#7D007E" } },
    // Light text on dark backgrounds: its mirror is a light page.
    { "dark already",
      { "#1E1E1E", "#EEEEEE", "#000080", "#FFFF00", "#2F4F4F", "#F5DEB3" },
      { "#BEBEBE", "#141414", "#87B2FF", "#131200", "#779999", "#2A1800" } },
    // Backgrounds whose mirror lies between the luminances that black and white text need for
    // 7 : 1; the bottom area's text lies there too.
    { "middle greys",
      { "#D03000", "#000000", "#808080", "#000000", "#777777", "#888888" },
      { "#C31F00", "#FFFFFF", "#606060", "#FFFFFF", "#686868", "#5A5A5A" } },
    // Areas whose mirror reaches 4.5 : 1 but not under deuteranopia.
    { "apart as seen",
      { "#EC6051", "#061456", "#FFFFFF", "#0000FF", "#F09120", "#1A3734" },
      { "#9B0305", "#99BBFF", "#0B0B0B", "#3A76FF", "#653000", "#90B1AC" } },
};

QColor colourOf(const char *code)
{
    return colourFromCode(QString::fromLatin1(code));
}

Colours coloursOf(const std::array<const char *, ColourScheme::partCount> &codes)
{
    Colours colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = colourOf(codes[i]);
    return colours;
}

// Comparing codes lets a failed QCOMPARE print readable colours, and it leaves out what a code
// does not hold, such as QColor's colour model and 16-bit channels.
QStringList codesOf(const Colours &colours)
{
    QStringList codes;
    for (const QColor &colour : colours)
        codes << HtmlColour::fromColour(colour);
    return codes;
}

// What the contrast window's buttons do to an area of the mirrored page: nothing when it reaches
// the target, else "Schrift anpassen" when the text has a proposal, else "Hintergrund anpassen"
// when the background has one.
struct Fixed
{
    QString outcome; // "reached", "text", "background" or "out of reach"
    QColor text;
    QColor background;
};

Fixed fixedByTheWindow(const QColor &text, const QColor &background, double target,
                       const ColourVision &vision)
{
    if (ContrastProposal::reaches(text, background, target, vision))
        return { QStringLiteral("reached"), text, background };
    if (const std::optional<QColor> proposal
        = ContrastProposal::nearest(text, background, target, vision))
        return { QStringLiteral("text"), *proposal, background };
    // The first colour given to nearest() is the one that moves and the second is held, so the
    // swapped call asks for a new background. The order counts: the background is tried only when
    // no text works, and when neither does, the pair comes back unchanged.
    if (const std::optional<QColor> proposal
        = ContrastProposal::nearest(background, text, target, vision))
        return { QStringLiteral("background"), text, *proposal };
    return { QStringLiteral("out of reach"), text, background };
}

// Every area of the derived page reaches the target, or neither of its colours has a proposal
// that would; an area changes only when its mirror missed the target, and then in one part.
void checkDerivedAreas(const Colours &mirror, const Colours &dark, double target,
                       const ColourVision &vision)
{
    for (int area = 0; area < areaCount; ++area) {
        const size_t text = size_t(ColourScheme::textOf(area));
        const size_t background = size_t(ColourScheme::backgroundOf(area));
        // QColor compares its colour model and 16-bit channels, so a colour counts as changed even
        // when its code would look the same. An untouched part therefore has to equal the mirror's
        // colour exactly.
        const bool textChanged = dark[text] != mirror[text];
        const bool backgroundChanged = dark[background] != mirror[background];
        // A failing check leaves only this function and not the test that called it, which is why
        // both callers call it last.
        QVERIFY2(!(textChanged && backgroundChanged), qPrintable(QString::number(area)));
        if (ContrastProposal::reaches(mirror[text], mirror[background], target, vision)) {
            QVERIFY2(!textChanged && !backgroundChanged, qPrintable(QString::number(area)));
            continue;
        }
        if (ContrastProposal::reaches(dark[text], dark[background], target, vision))
            continue;
        // The area still misses the target, so it must have kept the mirror's colours. With that
        // settled, the two calls below ask about the mirrored pair itself, once for a new text and
        // once for a new background.
        QVERIFY2(!textChanged && !backgroundChanged, qPrintable(QString::number(area)));
        QVERIFY(!ContrastProposal::nearest(dark[text], dark[background], target, vision));
        QVERIFY(!ContrastProposal::nearest(dark[background], dark[text], target, vision));
    }
}

// The next colour of a xorshift sequence: the same pages in every run.
QColor randomColour(quint32 &state)
{
    // The state is changed in place, so each call continues the sequence. A state of zero would
    // stay zero and give black forever, so the seed must not be zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Only the low 24 bits become red, green and blue; the top byte is dropped and the colour is
    // opaque.
    return QColor::fromRgb(QRgb(state & 0xFFFFFFu));
}
} // namespace

class TestDarkPage : public QObject
{
    Q_OBJECT

private slots:
    void mirroredColours_data();
    void mirroredColours();
    void greysStayGreysInReverseOrder();
    void derivedPage_data();
    void derivedPage();
    void everyAreaReachesOrCannot_data();
    void everyAreaReachesOrCannot();
};

void TestDarkPage::mirroredColours_data()
{
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");

    // Computed by tools/dark-page-table: white becomes the grey of lightness 0.15, black becomes
    // white, a hue keeps its hue (blue and cyan brought back into sRGB).
    QTest::newRow("#FFFFFF") << QStringLiteral("#FFFFFF") << QStringLiteral("#0B0B0B");
    QTest::newRow("#000000") << QStringLiteral("#000000") << QStringLiteral("#FFFFFF");
    QTest::newRow("#DDDDDD") << QStringLiteral("#DDDDDD") << QStringLiteral("#1E1E1E");
    QTest::newRow("#999999") << QStringLiteral("#999999") << QStringLiteral("#4D4D4D");
    QTest::newRow("#BBBBBB") << QStringLiteral("#BBBBBB") << QStringLiteral("#343434");
    QTest::newRow("#777777") << QStringLiteral("#777777") << QStringLiteral("#686868");
    QTest::newRow("#808080") << QStringLiteral("#808080") << QStringLiteral("#606060");
    // One step from black is a large step in OKLab lightness, about 0.067. The grey rows fit a
    // lightness L becoming 1 - 0.85 L, here about 0.943, which is #ECECEC and already far from
    // white.
    QTest::newRow("#010101") << QStringLiteral("#010101") << QStringLiteral("#ECECEC");
    QTest::newRow("#FF0000") << QStringLiteral("#FF0000") << QStringLiteral("#B20000");
    QTest::newRow("#00FF00") << QStringLiteral("#00FF00") << QStringLiteral("#003000");
    QTest::newRow("#0000FF") << QStringLiteral("#0000FF") << QStringLiteral("#3A76FF");
    QTest::newRow("#FFFF00") << QStringLiteral("#FFFF00") << QStringLiteral("#131200");
    QTest::newRow("#00FFFF") << QStringLiteral("#00FFFF") << QStringLiteral("#002525");
    QTest::newRow("#FF00FF") << QStringLiteral("#FF00FF") << QStringLiteral("#7D007E");
    QTest::newRow("#3366CC") << QStringLiteral("#3366CC") << QStringLiteral("#376BD1");
    QTest::newRow("#D03000") << QStringLiteral("#D03000") << QStringLiteral("#C31F00");
    QTest::newRow("#FFE4B5") << QStringLiteral("#FFE4B5") << QStringLiteral("#261400");
    // Mirroring twice does not lead back: #DDDDDD becomes #1E1E1E, but #1E1E1E becomes #BEBEBE.
    QTest::newRow("#1E1E1E") << QStringLiteral("#1E1E1E") << QStringLiteral("#BEBEBE");
}

void TestDarkPage::mirroredColours()
{
    QFETCH(QString, light);
    QFETCH(QString, dark);

    QCOMPARE(HtmlColour::fromColour(DarkPage::mirrored(colourFromCode(light))), dark);
}

void TestDarkPage::greysStayGreysInReverseOrder()
{
    // Starts above every channel value, so that black, which becomes 255, passes the first
    // comparison.
    int previous = 256;
    for (int value = 0; value < 256; ++value) {
        const QColor mirror = DarkPage::mirrored(QColor::fromRgb(value, value, value));
        const QString context = HtmlColour::fromColour(QColor::fromRgb(value, value, value))
            + QStringLiteral(" to ") + HtmlColour::fromColour(mirror);
        QVERIFY2(mirror.red() == mirror.green() && mirror.green() == mirror.blue(),
                 qPrintable(context));
        // Equal neighbours have to be allowed: the mirrors run from 255 down to 11, which is 245
        // values for 256 greys, so some greys must share one.
        QVERIFY2(mirror.red() <= previous, qPrintable(context));
        previous = mirror.red();
    }
}

void TestDarkPage::derivedPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Contrast::Level>("level");
    QTest::addColumn<ColourVision::Deficiency>("deficiency");
    QTest::addColumn<int>("strengthPercent");
    // What each area (top, middle, bottom) of the mirror needs.
    QTest::addColumn<QStringList>("outcomes");

    using Deficiency = ColourVision::Deficiency;
    // The outcomes are split at the commas alone, so a space after a comma would become part of
    // the word and the comparison would fail.
    const auto add = [](const char *row, int page, Contrast::Level level, Deficiency deficiency,
                        int strengthPercent, const char *outcomes) {
        QTest::newRow(row) << page << level << deficiency << strengthPercent
                           << QString::fromLatin1(outcomes).split(QLatin1Char(','));
    };
    const Contrast::Level aa = Contrast::Level::NormalAA;
    const Contrast::Level aaa = Contrast::Level::NormalAAA;
    add("start page, AA", 0, aa, Deficiency::None, 0, "reached,reached,reached");
    add("start page, AAA", 0, aaa, Deficiency::None, 0, "reached,reached,reached");
    add("start page, AAA, also as seen with achromatopsia", 0, aaa, Deficiency::Achromatopsia, 100,
        "reached,reached,reached");
    // In the middle area #0B0B0B on #B20000 gives only about 2.7 : 1, while white text would give
    // about 7.3 : 1. A new text is therefore enough here, and at 7 : 1 in the next row as well.
    add("saturated, AA", 1, aa, Deficiency::None, 0, "reached,text,text");
    add("saturated, AAA", 1, aaa, Deficiency::None, 0, "text,text,text");
    add("saturated, AA, also as seen with protanopia", 1, aa, Deficiency::Protanopia, 100,
        "reached,text,text");
    add("dark already, AA", 2, aa, Deficiency::None, 0, "reached,reached,reached");
    add("dark already, AAA", 2, aaa, Deficiency::None, 0, "reached,reached,background");
    add("middle greys, AA", 3, aa, Deficiency::None, 0, "reached,reached,text");
    // White text on the top background #C31F00 gives about 6.0 : 1 and black about 3.5 : 1, so no
    // text reaches 7 : 1 and the background has to change. In the bottom area white gives at best
    // about 5.6 : 1 on #686868 and 6.9 : 1 against #5A5A5A, so changing one colour alone cannot
    // reach the target.
    add("middle greys, AAA", 3, aaa, Deficiency::None, 0, "background,background,out of reach");
    add("middle greys, AAA, also as seen with deuteranopia", 3, aaa, Deficiency::Deuteranopia, 100,
        "background,background,out of reach");
    add("apart as seen, AA", 4, aa, Deficiency::None, 0, "reached,reached,reached");
    add("apart as seen, AA, also as seen with deuteranopia", 4, aa, Deficiency::Deuteranopia, 100,
        "text,reached,text");
    add("apart as seen, AAA, also as seen with tritanopia", 4, aaa, Deficiency::Tritanopia, 100,
        "text,text,text");
}

// The derived page is the mirror with the contrast window's proposals pressed for every area below
// the target.
void TestDarkPage::derivedPage()
{
    QFETCH(int, page);
    QFETCH(Contrast::Level, level);
    QFETCH(ColourVision::Deficiency, deficiency);
    QFETCH(int, strengthPercent);
    QFETCH(QStringList, outcomes);

    const Colours light = coloursOf(pages[page].light);
    const Colours mirror = coloursOf(pages[page].mirror);
    const double target = Contrast::threshold(level);
    const ColourVision vision(deficiency, strengthPercent);
    // Settles the mirror before anything is built on it. The expected page below starts from the
    // table's codes, so a wrong mirror fails here and does not show up as a wrong proposal.
    QCOMPARE(codesOf(DarkPage::mirrored(light)), codesOf(mirror));

    Colours expected = mirror;
    QStringList found;
    for (int area = 0; area < areaCount; ++area) {
        const size_t text = size_t(ColourScheme::textOf(area));
        const size_t background = size_t(ColourScheme::backgroundOf(area));
        const Fixed fixed = fixedByTheWindow(mirror[text], mirror[background], target, vision);
        found << fixed.outcome;
        expected[text] = fixed.text;
        expected[background] = fixed.background;
    }
    // Compared before the derived page, so that a row whose outcome words no longer fit the
    // proposals fails with those words and not with colour codes.
    QCOMPARE(found, outcomes);

    // derive() takes the light page and mirrors it itself; passing the mirror would turn the page
    // back.
    const Colours dark = DarkPage::derive(light, target, vision);
    QCOMPARE(codesOf(dark), codesOf(expected));
    checkDerivedAreas(mirror, dark, target, vision);
}

void TestDarkPage::everyAreaReachesOrCannot_data()
{
    QTest::addColumn<ColourScheme::Colours>("light");
    QTest::addColumn<Contrast::Level>("level");
    QTest::addColumn<ColourVision::Deficiency>("deficiency");

    using Deficiency = ColourVision::Deficiency;
    const Deficiency deficiencies[]
        = { Deficiency::None, Deficiency::Deuteranopia, Deficiency::Tritanopia };
    // Fixed and not zero, so every run tests the same pages and randomColour() never gets stuck.
    quint32 state = 0x9E3779B9u;
    for (int i = 0; i < 24; ++i) {
        Colours light;
        for (QColor &colour : light)
            colour = randomColour(state);
        // The level changes with every row and the deficiency with every second one, so six rows
        // go through all pairs of the two and the 24 rows meet each pair four times. Row 3, for
        // example, is AAA with deuteranopia.
        const Contrast::Level level
            = i % 2 == 0 ? Contrast::Level::NormalAA : Contrast::Level::NormalAAA;
        const Deficiency deficiency = deficiencies[(i / 2) % 3];
        // The row's name holds all six colours, the level and the deficiency, so a failure can be
        // repeated from the log alone.
        const QString row = codesOf(light).join(QLatin1Char(' '))
            + (level == Contrast::Level::NormalAA ? QStringLiteral(", AA")
                                                  : QStringLiteral(", AAA"))
            + QStringLiteral(", ") + ColourVision::nameOf(deficiency);
        QTest::newRow(qPrintable(row)) << light << level << deficiency;
    }
}

void TestDarkPage::everyAreaReachesOrCannot()
{
    QFETCH(ColourScheme::Colours, light);
    QFETCH(Contrast::Level, level);
    QFETCH(ColourVision::Deficiency, deficiency);

    const ColourVision vision(deficiency, 100);
    const double target = Contrast::threshold(level);
    // The mirror comes from DarkPage itself here, so this test says nothing about whether the
    // mirrored colours are right. It checks only how the derived page relates to them, for pages
    // nobody worked out beforehand.
    checkDerivedAreas(DarkPage::mirrored(light), DarkPage::derive(light, target, vision), target,
                      vision);
}

QTEST_APPLESS_MAIN(TestDarkPage)
#include "tst_darkpage.moc"
