/*
 * Checks the reader of CSS colour text: accepted text must give an opaque colour with the expected
 * hex code, refused text a short German message that quotes it. Slots with a _data partner are
 * table-driven: Qt Test runs the partner first, then calls the slot once per row, which fetches
 * the columns by name and passes the text to CssColour::parse. The columns a partner adds must
 * therefore match the fetches in name and type. The named colours come from a fixture file
 * instead, and megabyte-long input checks that reading time and message length stay bounded. The
 * slots share nothing but the constant message parts and the quoting helper, so they don't depend
 * on each other's order.
 */
#include "colour/htmlcolour.h"
#include "formats/csscolour.h"

#include "fixtures.h"

#include <QFile>
#include <QTest>

namespace {

// The refusal rows look for these parts with contains(), so a message may say more around them,
// but rewording the parts themselves in the reader makes the rows fail.
const QString transparentPart
    = QStringLiteral("Durchsichtige Farben kann eine Seite hier nicht zeigen");
const QString notAColour = QStringLiteral("ist keine CSS-Farbe");
const QString several = QStringLiteral("mehr als eine Farbe");

// Puts the text between German quotation marks, low at the start and high at the end. The messages
// must use these same two characters, since the tests search for the quoted text as a whole.
QString quoted(const QString &text)
{
    return QStringLiteral("\u201E") + text + QStringLiteral("\u201C");
}

} // namespace

// Qt Test finds the private slots through the meta-object, so a new test needs a slot declaration
// here, and a table needs the exact name of its slot with _data added.
class TestCssColour : public QObject
{
    Q_OBJECT

private slots:
    void readsNotations_data();
    void readsNotations();
    void refuses_data();
    void refuses();
    void readsTheNamedColours();
    void acceptsSpaceAndCaseAnywhere_data();
    void acceptsSpaceAndCaseAnywhere();
    void readsHostileText_data();
    void readsHostileText();
    void shownTextIsShortAndOnOneLine_data();
    void shownTextIsShortAndOnOneLine();
};

// Each row is tagged with its own text, so a failure names the notation that broke. The groups
// differ in how out-of-range values are treated: clamped rows expect mapped to be false, mapped
// rows expect it to be true.
void TestCssColour::readsNotations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    // True where the colour lay outside sRGB and had to be moved into it by gamut mapping.
    // Limiting a single value to its range doesn't count.
    QTest::addColumn<bool>("mapped");

    // Computed by tools/css-colour-table from CSS Color 4's formulas, matrices and gamut
    // mapping, apart from the code under test.
    // Valid.
    QTest::newRow("#3366CC") << QStringLiteral("#3366CC") << QStringLiteral("#3366CC") << false;
    QTest::newRow("#3366cc") << QStringLiteral("#3366cc") << QStringLiteral("#3366CC") << false;
    // Short forms double each digit: 3, 6 and c become 33, 66 and CC.
    QTest::newRow("#36c") << QStringLiteral("#36c") << QStringLiteral("#3366CC") << false;
    QTest::newRow("#FFF") << QStringLiteral("#FFF") << QStringLiteral("#FFFFFF") << false;
    // The fourth digit is alpha. Doubled, f is FF, which is fully opaque, so the text is accepted
    // and the alpha is dropped from the code.
    QTest::newRow("#ffff") << QStringLiteral("#ffff") << QStringLiteral("#FFFFFF") << false;
    QTest::newRow("#336699FF") << QStringLiteral("#336699FF") << QStringLiteral("#336699") << false;
    QTest::newRow("#369F") << QStringLiteral("#369F") << QStringLiteral("#336699") << false;
    QTest::newRow("rgb(51, 102, 204)")
        << QStringLiteral("rgb(51, 102, 204)") << QStringLiteral("#3366CC") << false;
    QTest::newRow("rgba(51,102,204,1)")
        << QStringLiteral("rgba(51,102,204,1)") << QStringLiteral("#3366CC") << false;
    QTest::newRow("rgb(51 102 204)")
        << QStringLiteral("rgb(51 102 204)") << QStringLiteral("#3366CC") << false;
    QTest::newRow("rgb(51 102 204 / 1)")
        << QStringLiteral("rgb(51 102 204 / 1)") << QStringLiteral("#3366CC") << false;
    QTest::newRow("rgb(51 102 204 / 100%)")
        << QStringLiteral("rgb(51 102 204 / 100%)") << QStringLiteral("#3366CC") << false;
    QTest::newRow("RGB(51 102 204)")
        << QStringLiteral("RGB(51 102 204)") << QStringLiteral("#3366CC") << false;
    // Halves round up: 10% of 255 is 25.5 and gives 26 (1A), 20% is 51 (33), and 30% is 76.5 and
    // gives 77 (4D).
    QTest::newRow("rgb(10%,20%,30%)")
        << QStringLiteral("rgb(10%,20%,30%)") << QStringLiteral("#1A334D") << false;
    QTest::newRow("rgb(10% 20% 30%)")
        << QStringLiteral("rgb(10% 20% 30%)") << QStringLiteral("#1A334D") << false;
    // Percentages and numbers may be mixed when blanks separate them: 20% is 51 and 80% is 204.
    // The same mix with commas is refused, see refuses_data().
    QTest::newRow("rgb(20% 102 80%)")
        << QStringLiteral("rgb(20% 102 80%)") << QStringLiteral("#3366CC") << false;
    QTest::newRow("rgb(127.5 0 0)")
        << QStringLiteral("rgb(127.5 0 0)") << QStringLiteral("#800000") << false;
    // A missing component, written none, counts as 0 here. This holds for the blank-separated
    // syntax; with commas it is refused.
    QTest::newRow("rgb(none 255 none)")
        << QStringLiteral("rgb(none 255 none)") << QStringLiteral("#00FF00") << false;
    QTest::newRow("rgb(  1 ,2,  3  )")
        << QStringLiteral("rgb(  1 ,2,  3  )") << QStringLiteral("#010203") << false;
    QTest::newRow("rgb(1e2 0 0)") << QStringLiteral("rgb(1e2 0 0)") << QStringLiteral("#640000")
                                  << false;
    // Numbers may lack the leading digit or carry a sign. The .5 rounds up to 1, and -0 must come
    // out as plain 00.
    QTest::newRow("rgb(.5 +1 -0)")
        << QStringLiteral("rgb(.5 +1 -0)") << QStringLiteral("#010100") << false;
    QTest::newRow("rgb(/*r*/ 1 /*g*/ 2 3)")
        << QStringLiteral("rgb(/*r*/ 1 /*g*/ 2 3)") << QStringLiteral("#010203") << false;
    // A sign starts a new number even without a blank, so this reads as 1, -2 and -3, and the two
    // negative channels are clamped to 0.
    QTest::newRow("rgb(1-2-3)") << QStringLiteral("rgb(1-2-3)") << QStringLiteral("#010000")
                                << false;
    QTest::newRow("hsl(120deg 100% 50%)")
        << QStringLiteral("hsl(120deg 100% 50%)") << QStringLiteral("#00FF00") << false;
    QTest::newRow("hsl(120, 100%, 50%)")
        << QStringLiteral("hsl(120, 100%, 50%)") << QStringLiteral("#00FF00") << false;
    QTest::newRow("hsla(120, 100%, 25%, 1)")
        << QStringLiteral("hsla(120, 100%, 25%, 1)") << QStringLiteral("#008000") << false;
    // A hue far outside one turn is still taken modulo a turn (2,000,000° is 200°).
    QTest::newRow("hsl(2000000 100% 50%)")
        << QStringLiteral("hsl(2000000 100% 50%)") << QStringLiteral("#00AAFF") << false;
    // The remainder of a negative hue must be brought back into the turn: -2,000,000° leaves
    // -200°, which is 160°. Blue is then (160 - 120) / 60 of full, 170 or AA.
    QTest::newRow("hsl(-2000000 100% 50%)")
        << QStringLiteral("hsl(-2000000 100% 50%)") << QStringLiteral("#00FFAA") << false;
    QTest::newRow("hsl(-120 100% 50%)")
        << QStringLiteral("hsl(-120 100% 50%)") << QStringLiteral("#0000FF") << false;
    QTest::newRow("hsl(240 100% 50%)")
        << QStringLiteral("hsl(240 100% 50%)") << QStringLiteral("#0000FF") << false;
    QTest::newRow("hsl(480 100% 50%)")
        << QStringLiteral("hsl(480 100% 50%)") << QStringLiteral("#00FF00") << false;
    // Half a turn is 180°. With 60% saturation and 40% lightness the channels are 0.64 and 0.16,
    // so 163 (A3) and 41 (29).
    QTest::newRow("hsl(0.5turn 60% 40%)")
        << QStringLiteral("hsl(0.5turn 60% 40%)") << QStringLiteral("#29A3A3") << false;
    // Pi radians are 180°, and without commas the plain 50 means the same as 50%. The next row
    // reaches the same colour through 200grad, as 400 gradians make a turn.
    QTest::newRow("hsl(3.14159rad 50 50)")
        << QStringLiteral("hsl(3.14159rad 50 50)") << QStringLiteral("#40BFBF") << false;
    QTest::newRow("hsl(200grad 50% 50%)")
        << QStringLiteral("hsl(200grad 50% 50%)") << QStringLiteral("#40BFBF") << false;
    QTest::newRow("hsl(210 40 60)")
        << QStringLiteral("hsl(210 40 60)") << QStringLiteral("#7099C2") << false;
    QTest::newRow("hsl(none 0% 50%)")
        << QStringLiteral("hsl(none 0% 50%)") << QStringLiteral("#808080") << false;
    QTest::newRow("HSL(210DEG 40% 60%)")
        << QStringLiteral("HSL(210DEG 40% 60%)") << QStringLiteral("#7099C2") << false;
    QTest::newRow("hsl(30 80% 45% / 1)")
        << QStringLiteral("hsl(30 80% 45% / 1)") << QStringLiteral("#CF7317") << false;
    QTest::newRow("hwb(210 20% 40%)")
        << QStringLiteral("hwb(210 20% 40%)") << QStringLiteral("#336699") << false;
    // Whiteness and blackness add up to 120%, more than a whole, so the hue drops out and the grey
    // is 60 / 120, which is 127.5 and rounds to 128 (80).
    QTest::newRow("hwb(0 60% 60%)")
        << QStringLiteral("hwb(0 60% 60%)") << QStringLiteral("#808080") << false;
    QTest::newRow("hwb(90deg 0% 0%)")
        << QStringLiteral("hwb(90deg 0% 0%)") << QStringLiteral("#80FF00") << false;
    QTest::newRow("hwb(none 100% 0%)")
        << QStringLiteral("hwb(none 100% 0%)") << QStringLiteral("#FFFFFF") << false;
    QTest::newRow("lab(50 20 -30)")
        << QStringLiteral("lab(50 20 -30)") << QStringLiteral("#856CAA") << false;
    // For lab() 100% on the a and b axes stands for 125, so 16% is 20 and -24% is -30, the same
    // colour as the row above.
    QTest::newRow("lab(50% 16% -24%)")
        << QStringLiteral("lab(50% 16% -24%)") << QStringLiteral("#856CAA") << false;
    QTest::newRow("lab(100 0 0)") << QStringLiteral("lab(100 0 0)") << QStringLiteral("#FFFFFF")
                                  << false;
    QTest::newRow("lab(0 0 0)") << QStringLiteral("lab(0 0 0)") << QStringLiteral("#000000")
                                << false;
    QTest::newRow("lab(75 -20 40)")
        << QStringLiteral("lab(75 -20 40)") << QStringLiteral("#A7C26C") << false;
    QTest::newRow("lch(50 30 250)")
        << QStringLiteral("lch(50 30 250)") << QStringLiteral("#437EA7") << false;
    // For lch() 100% chroma stands for 150, so 20% is 30.
    QTest::newRow("lch(60 20% 30deg)")
        << QStringLiteral("lch(60 20% 30deg)") << QStringLiteral("#C17F78") << false;
    QTest::newRow("lch(70 40 120 / 1)")
        << QStringLiteral("lch(70 40 120 / 1)") << QStringLiteral("#97B56A") << false;
    QTest::newRow("lch(50 0 none)")
        << QStringLiteral("lch(50 0 none)") << QStringLiteral("#777777") << false;
    QTest::newRow("oklab(0.6 0.1 -0.1)")
        << QStringLiteral("oklab(0.6 0.1 -0.1)") << QStringLiteral("#9F63BA") << false;
    // For oklab() 100% on the axes stands for 0.4, so 25% is 0.1. The chroma of oklch() has the
    // same scale: 37.5% is 0.15 in a row below.
    QTest::newRow("oklab(60% 25% -25%)")
        << QStringLiteral("oklab(60% 25% -25%)") << QStringLiteral("#9F63BA") << false;
    QTest::newRow("oklab(0.5 0 0)")
        << QStringLiteral("oklab(0.5 0 0)") << QStringLiteral("#636363") << false;
    QTest::newRow("oklab(1 0 0)") << QStringLiteral("oklab(1 0 0)") << QStringLiteral("#FFFFFF")
                                  << false;
    QTest::newRow("oklch(55% 0.15 260)")
        << QStringLiteral("oklch(55% 0.15 260)") << QStringLiteral("#396FC8") << false;
    QTest::newRow("oklch(0.55 0.15 260)")
        << QStringLiteral("oklch(0.55 0.15 260)") << QStringLiteral("#396FC8") << false;
    QTest::newRow("oklch(55% 37.5% 260deg)")
        << QStringLiteral("oklch(55% 37.5% 260deg)") << QStringLiteral("#396FC8") << false;
    QTest::newRow("oklch(70% 0.1 none)")
        << QStringLiteral("oklch(70% 0.1 none)") << QStringLiteral("#D2849C") << false;
    QTest::newRow("oklch(62% 0 250)")
        << QStringLiteral("oklch(62% 0 250)") << QStringLiteral("#868686") << false;
    // Clamped.
    QTest::newRow("rgb(300 -1 0)")
        << QStringLiteral("rgb(300 -1 0)") << QStringLiteral("#FF0000") << false;
    // Both syntaxes clamp each channel to 0 to 255, and mapped stays false although the values lie
    // outside the range.
    QTest::newRow("rgb(300, -1, 0)")
        << QStringLiteral("rgb(300, -1, 0)") << QStringLiteral("#FF0000") << false;
    QTest::newRow("rgb(150%, -10%, 50%)")
        << QStringLiteral("rgb(150%, -10%, 50%)") << QStringLiteral("#FF0080") << false;
    // Alpha is clamped before it is judged: 2 becomes 1, so the colour is opaque and accepted.
    QTest::newRow("rgba(0,0,0,2)")
        << QStringLiteral("rgba(0,0,0,2)") << QStringLiteral("#000000") << false;
    QTest::newRow("rgb(0 0 0 / 200%)")
        << QStringLiteral("rgb(0 0 0 / 200%)") << QStringLiteral("#000000") << false;
    // Negative saturation becomes 0, which leaves the grey of the lightness: 40% of 255 is 102
    // (66).
    QTest::newRow("hsl(0 -50% 40%)")
        << QStringLiteral("hsl(0 -50% 40%)") << QStringLiteral("#666666") << false;
    QTest::newRow("lab(150 0 0)") << QStringLiteral("lab(150 0 0)") << QStringLiteral("#FFFFFF")
                                  << false;
    QTest::newRow("lab(-10 0 0)") << QStringLiteral("lab(-10 0 0)") << QStringLiteral("#000000")
                                  << false;
    // Negative chroma becomes 0 rather than turning the hue round, so the result equals that of
    // lch(50 0 none) above.
    QTest::newRow("lch(50 -30 250)")
        << QStringLiteral("lch(50 -30 250)") << QStringLiteral("#777777") << false;
    QTest::newRow("oklch(50% -0.1 30)")
        << QStringLiteral("oklch(50% -0.1 30)") << QStringLiteral("#636363") << false;
    QTest::newRow("oklab(1.5 0 0)")
        << QStringLiteral("oklab(1.5 0 0)") << QStringLiteral("#FFFFFF") << false;
    QTest::newRow("oklch(-10% 0 0)")
        << QStringLiteral("oklch(-10% 0 0)") << QStringLiteral("#000000") << false;
    QTest::newRow("rgb(1e9 0 0)") << QStringLiteral("rgb(1e9 0 0)") << QStringLiteral("#FF0000")
                                  << false;
    // Mapped.
    QTest::newRow("oklch(70% 0.4 150)")
        << QStringLiteral("oklch(70% 0.4 150)") << QStringLiteral("#00C248") << true;
    QTest::newRow("lab(50 100 -100)")
        << QStringLiteral("lab(50 100 -100)") << QStringLiteral("#BD2DFF") << true;
    QTest::newRow("oklch(62% 0.3 250)")
        << QStringLiteral("oklch(62% 0.3 250)") << QStringLiteral("#0087FE") << true;
    QTest::newRow("lch(50 150 30)")
        << QStringLiteral("lch(50 150 30)") << QStringLiteral("#F80047") << true;
    QTest::newRow("oklab(0.7 0.3 0.1)")
        << QStringLiteral("oklab(0.7 0.3 0.1)") << QStringLiteral("#FF5368") << true;
    // Full lightness ends in white whatever the chroma. Unlike lab(150 0 0), which is only
    // clamped, this counts as mapped because the chroma asked for is lost.
    QTest::newRow("oklch(100% 0.3 100)")
        << QStringLiteral("oklch(100% 0.3 100)") << QStringLiteral("#FFFFFF") << true;
    QTest::newRow("oklch(0% 0.2 40)")
        << QStringLiteral("oklch(0% 0.2 40)") << QStringLiteral("#000000") << true;
    QTest::newRow("lab(90 -100 100)")
        << QStringLiteral("lab(90 -100 100)") << QStringLiteral("#00FF21") << true;
    QTest::newRow("oklch(55% 0.4 260)")
        << QStringLiteral("oklch(55% 0.4 260)") << QStringLiteral("#005CFF") << true;
    QTest::newRow("lch(80% 100% 320)")
        << QStringLiteral("lch(80% 100% 320)") << QStringLiteral("#FDC1FF") << true;
    QTest::newRow("oklab(40% -100% 0%)")
        << QStringLiteral("oklab(40% -100% 0%)") << QStringLiteral("#00574A") << true;
    // HSL and HWB beyond their ranges (only a negative saturation is clamped) lie outside sRGB.
    QTest::newRow("hsl(0 150% 50%)")
        << QStringLiteral("hsl(0 150% 50%)") << QStringLiteral("#FF684B") << true;
    // The red channel is 0.4 - 1.2 × 0.4 = -0.08, below the sRGB range, so the colour is mapped.
    // Clamping the saturation to 100% first would give another code.
    QTest::newRow("hsla(200, 120%, 40%, 1)")
        << QStringLiteral("hsla(200, 120%, 40%, 1)") << QStringLiteral("#008FE0") << true;
    QTest::newRow("hsl(0 100% 150%)")
        << QStringLiteral("hsl(0 100% 150%)") << QStringLiteral("#FFFFFF") << true;
    QTest::newRow("hsl(0 100% -20%)")
        << QStringLiteral("hsl(0 100% -20%)") << QStringLiteral("#000000") << true;
    // Negative whiteness puts green and blue at -0.2 while red stays at 1. Cutting the channels
    // off would give #FF0000; the mapping gives a slightly darker red.
    QTest::newRow("hwb(0 -20% 0%)")
        << QStringLiteral("hwb(0 -20% 0%)") << QStringLiteral("#F70000") << true;
    QTest::newRow("hwb(30 -10% 20%)")
        << QStringLiteral("hwb(30 -10% 20%)") << QStringLiteral("#CC5900") << true;
    // The sum of 110% is more than a whole, so this is a grey of 150 / 110, about 1.36. That is
    // brighter than white and therefore mapped to it.
    QTest::newRow("hwb(120 150% -40%)")
        << QStringLiteral("hwb(120 150% -40%)") << QStringLiteral("#FFFFFF") << true;
}

void TestCssColour::readsNotations()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(bool, mapped);

    const CssColour::Result result = CssColour::parse(text);
    // This check has to come before the colour is dereferenced: on failure the macro returns from
    // the slot, so an empty result is never read.
    QVERIFY2(result.isValid(), qPrintable(result.error));
    // The code is compared as text, and fromColour() writes upper-case digits, which is why the
    // row for #3366cc expects #3366CC.
    QCOMPARE(HtmlColour::fromColour(*result.colour), code);
    QCOMPARE(result.mapped, mapped);
    // A mapped colour is reported through the flag alone; the error text stays empty for each
    // accepted row.
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.colour->alpha(), 255);
}

// The rows are grouped by the message they expect, so they also settle which message wins when a
// text could be refused for more than one reason.
void TestCssColour::refuses_data()
{
    QTest::addColumn<QString>("text");
    // What the message must contain besides the quoted text.
    QTest::addColumn<QString>("reason");

    // This row and the next have nothing to show, so refuses() leaves out its check for the quoted
    // text.
    QTest::newRow("empty") << QString() << QStringLiteral("keine Farbe angegeben");
    QTest::newRow("blanks") << QStringLiteral(" \t\n ") << QStringLiteral("keine Farbe angegeben");
    QTest::newRow("only a comment")
        << QStringLiteral("/* Markenfarbe */") << QStringLiteral("enth\u00E4lt keine Farbe");

    QTest::newRow("#fff0") << QStringLiteral("#fff0") << transparentPart;
    QTest::newRow("#00000080") << QStringLiteral("#00000080") << transparentPart;
    // The alpha digit E doubles to EE, which is 238 of 255 and so not opaque.
    QTest::newRow("#369E") << QStringLiteral("#369E") << transparentPart;
    QTest::newRow("rgb(0 0 0 / 50%)") << QStringLiteral("rgb(0 0 0 / 50%)") << transparentPart;
    QTest::newRow("rgba(0,0,0,0.5)") << QStringLiteral("rgba(0,0,0,0.5)") << transparentPart;
    // Alpha must be compared with 1 before it is rounded to a byte: 0.999 × 255 is 254.7, which
    // would round to 255 and pass as opaque.
    QTest::newRow("alpha just below 1") << QStringLiteral("rgb(1 2 3 / 0.999)") << transparentPart;
    // A missing alpha counts as 0, not as the default of 1.
    QTest::newRow("alpha none") << QStringLiteral("hsl(0 0% 0% / none)") << transparentPart;
    QTest::newRow("negative alpha") << QStringLiteral("oklch(50% 0.1 30 / -1)") << transparentPart;
    QTest::newRow("transparent") << QStringLiteral("transparent") << transparentPart;
    QTest::newRow("TRANSPARENT !important")
        << QStringLiteral("TRANSPARENT !important") << transparentPart;

    QTest::newRow("#ff0000 #00ff00") << QStringLiteral("#ff0000 #00ff00") << several;
    QTest::newRow("two names") << QStringLiteral("red blue") << several;
    QTest::newRow("a list") << QStringLiteral("#fff, #000") << several;
    // The closing parenthesis ends the first colour, so a second one is recognised without a blank
    // between them.
    QTest::newRow("two functions") << QStringLiteral("rgb(1 2 3)hsl(1 2% 3%)") << several;
    // The reader must look past the first colour before it settles on a message: the text holds
    // two colours, and that outranks the second being transparent.
    QTest::newRow("a transparent second") << QStringLiteral("red transparent") << several;

    QTest::newRow("mixed percent and number in the comma syntax")
        << QStringLiteral("rgb(10%, 20, 30)") << notAColour;
    // The first separator fixes the syntax: after one comma the rest need commas too, and after a
    // blank no comma may follow.
    QTest::newRow("comma then space") << QStringLiteral("rgb(1, 2 3)") << notAColour;
    QTest::newRow("space then comma") << QStringLiteral("rgb(1 2, 3)") << notAColour;
    QTest::newRow("two channels") << QStringLiteral("rgb(1,2)") << notAColour;
    QTest::newRow("four channels without slash") << QStringLiteral("rgb(1 2 3 4)") << notAColour;
    QTest::newRow("five in the comma syntax") << QStringLiteral("rgb(1,2,3,1,1)") << notAColour;
    QTest::newRow("none in the comma syntax") << QStringLiteral("rgb(none, 0, 0)") << notAColour;
    QTest::newRow("slash in the comma syntax") << QStringLiteral("rgb(1, 2, 3 / 1)") << notAColour;
    // Saturation and lightness need the percent sign in the comma syntax, while hsl(210 40 60)
    // without commas is accepted.
    QTest::newRow("hsl numbers in the comma syntax")
        << QStringLiteral("hsl(120, 100, 50)") << notAColour;
    QTest::newRow("hue as percentage") << QStringLiteral("hsl(10% 50% 50%)") << notAColour;
    QTest::newRow("angle for a channel") << QStringLiteral("rgb(1deg 2 3)") << notAColour;
    QTest::newRow("angle for alpha") << QStringLiteral("rgb(1 2 3 / 1deg)") << notAColour;
    QTest::newRow("unknown unit") << QStringLiteral("hsl(120px 50% 50%)") << notAColour;
    QTest::newRow("hwb in the comma syntax") << QStringLiteral("hwb(0, 0%, 0%)") << notAColour;
    QTest::newRow("lab in the comma syntax") << QStringLiteral("lab(50, 0, 0)") << notAColour;
    QTest::newRow("oklch with two") << QStringLiteral("oklch(50% 0.1)") << notAColour;
    // In CSS a function name and its parenthesis belong together, so a blank between them leaves a
    // bare word.
    QTest::newRow("blank before the parenthesis") << QStringLiteral("rgb (1 2 3)") << notAColour;
    QTest::newRow("unclosed") << QStringLiteral("rgb(1 2 3") << notAColour;
    QTest::newRow("nested function") << QStringLiteral("rgb(calc(1) 2 3)") << notAColour;
    QTest::newRow("variable") << QStringLiteral("var(--marke)") << notAColour;
    QTest::newRow("five digits") << QStringLiteral("#12345") << notAColour;
    QTest::newRow("no hex digits") << QStringLiteral("#ggg") << notAColour;
    QTest::newRow("hash alone") << QStringLiteral("#") << notAColour;
    QTest::newRow("digits without hash") << QStringLiteral("3366CC") << notAColour;
    QTest::newRow("a German name") << QStringLiteral("blau") << notAColour;
    // This keyword and the system colours below are valid CSS, but their value depends on the page
    // or the system, so there is no fixed colour to return.
    QTest::newRow("currentcolor") << QStringLiteral("currentcolor") << notAColour;
    QTest::newRow("system colour Canvas") << QStringLiteral("Canvas") << notAColour;
    QTest::newRow("system colour ButtonFace") << QStringLiteral("ButtonFace") << notAColour;
    QTest::newRow("a semicolon after") << QStringLiteral("#fff;") << notAColour;
    QTest::newRow("misspelt important") << QStringLiteral("red !importan") << notAColour;
    QTest::newRow("something after important")
        << QStringLiteral("red !important red") << notAColour;
    QTest::newRow("important alone") << QStringLiteral("!important") << notAColour;
    QTest::newRow("a number") << QStringLiteral("12") << notAColour;
    // CSS itself would resolve the escape, as 65 is the hex code of e, and read red. The reader is
    // expected to refuse escapes instead.
    QTest::newRow("an escape") << QStringLiteral("r\\65 d") << notAColour;
    // The last character is the Kelvin sign, which Unicode case folding turns into k. Lowering the
    // text with full Unicode rules would thus accept it as black.
    QTest::newRow("only ASCII letters fold") << QStringLiteral("blac\u212A") << notAColour;

    // The expected color() with empty parentheses doesn't occur in the text itself, so it can't be
    // found in the quotation and must come from the message's own words.
    QTest::newRow("color(display-p3 ...)")
        << QStringLiteral("color(display-p3 1 0 0)") << QStringLiteral("color()");
    QTest::newRow("color(srgb ...)")
        << QStringLiteral("color(srgb 0.2 0.4 0.8)") << QStringLiteral("color()");
}

void TestCssColour::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);

    const CssColour::Result result = CssColour::parse(text);
    QVERIFY(!result.isValid());
    QVERIFY(!result.mapped);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // The message is expected to quote the shortened form, not the raw text. It is empty for blank
    // input, where there is nothing to quote.
    const QString shown = CssColour::shownText(text);
    if (!shown.isEmpty())
        QVERIFY2(result.error.contains(quoted(shown)), qPrintable(result.error));
    // Holds for long input because the quoted part is itself limited, to 40 characters and an
    // ellipsis.
    QVERIFY(result.error.size() < 200);
}

// Reads each line of the fixture as a name and its code, and tries the name as written, in
// capitals and with blanks and !IMPORTANT around it.
void TestCssColour::readsTheNamedColours()
{
    // The list is typed from the table of CSS Color 4, apart from the reader's own table.
    QFile file(fixturePath(QStringLiteral("csscolour/named-colours.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int count = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A leading # marks a remark in the fixture. It can't hide an entry, since those begin
        // with the name and have the code second.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList pair = line.split(u' ');
        // Guards the two accesses below. Exactly one blank must separate name and code: a second
        // blank would add an empty part and make the size 3.
        QCOMPARE(pair.size(), 2);
        const QString &name = pair[0];
        const QString &code = pair[1];
        for (const QString &text :
             { name, name.toUpper(), QStringLiteral(" %1 !IMPORTANT").arg(name) }) {
            const CssColour::Result result = CssColour::parse(text);
            QVERIFY2(result.isValid(), qPrintable(text + u' ' + result.error));
            QCOMPARE(HtmlColour::fromColour(*result.colour), code);
            QVERIFY(!result.mapped);
        }
        ++count;
    }
    // Every name of the table, and no other: a name cut or run on is not a colour.
    QCOMPARE(count, 148);
    for (const char *text : { "re", "redd", "gray1", "lightgoldenrodyellowx", "rebecca purple" })
        QVERIFY2(!CssColour::parse(QString::fromLatin1(text)).isValid(), text);
}

// Spellings that must not change the result: case, blanks, comments, !important and unusual ways
// to write numbers. An empty code means that the row checks acceptance alone.
void TestCssColour::acceptsSpaceAndCaseAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    QTest::newRow("RED") << QStringLiteral("RED") << QStringLiteral("#FF0000");
    QTest::newRow("red !important")
        << QStringLiteral("red !important") << QStringLiteral("#FF0000");
    QTest::newRow("! IMPORTANT with a comment")
        << QStringLiteral("red ! /* ja */ IMPORTANT") << QStringLiteral("#FF0000");
    QTest::newRow("important without a blank")
        << QStringLiteral("#36c!important") << QStringLiteral("#3366CC");
    QTest::newRow("blanks, tabs and line breaks around")
        << QStringLiteral("\r\n\t #3366CC \t\r\n") << QStringLiteral("#3366CC");
    // Neither the no-break space nor the thin space is white space to CSS, yet both are accepted
    // around a colour.
    QTest::newRow("no-break spaces around")
        << QStringLiteral("\u00A0#3366CC\u2009") << QStringLiteral("#3366CC");
    QTest::newRow("comments around")
        << QStringLiteral("/* Marke */ #3366cc /* Ende */") << QStringLiteral("#3366CC");
    // CSS lets the end of the text close an open comment, so what stands before it still counts.
    QTest::newRow("unclosed comment after")
        << QStringLiteral("#3366cc /* offen") << QStringLiteral("#3366CC");
    QTest::newRow("spaces inside")
        << QStringLiteral("OkLcH(  55%\n0.15\t260  /  1  )") << QStringLiteral("#396FC8");
    // A comment separates values just as a blank does, even when it is empty.
    QTest::newRow("comments inside")
        << QStringLiteral("hsl(/**/120deg/**/100%/**/50%/**/)") << QStringLiteral("#00FF00");
    QTest::newRow("upper-case units and exponent")
        << QStringLiteral("HSL(0.5TURN 60% 40%)") << QStringLiteral("#29A3A3");
    QTest::newRow("exponent in upper case")
        << QStringLiteral("rgb(1E2 0 0)") << QStringLiteral("#640000");
    // The number is 50 followed by 500 zeros and a 1 after the point. It must round to 50 (32), so
    // the count of digits may not be limited.
    QTest::newRow("long fraction")
        << QStringLiteral("rgb(50.") + QString(500, u'0') + QStringLiteral("1 0 0)")
        << QStringLiteral("#320000");
    QTest::newRow("leading zeros")
        << QStringLiteral("rgb(") + QString(500, u'0') + QStringLiteral("51 0 0)")
        << QStringLiteral("#330000");
    // The exponent is too large for a 32-bit integer. It must still act as a huge value and clamp
    // to 255, not wrap round; its negative twin below must reach 0.
    QTest::newRow("huge exponent")
        << QStringLiteral("rgb(1e99999999999 0 0)") << QStringLiteral("#FF0000");
    QTest::newRow("tiny exponent")
        << QStringLiteral("rgb(1e-99999999999 0 0)") << QStringLiteral("#000000");
    // Cubing this value, as the Lab formulas do, exceeds the range of a double. The text must
    // still be accepted, but no particular colour is demanded.
    QTest::newRow("huge lab coordinates") << QStringLiteral("lab(50 1e300 0)") << QString();
}

void TestCssColour::acceptsSpaceAndCaseAnywhere()
{
    QFETCH(QString, text);
    QFETCH(QString, code);

    const CssColour::Result result = CssColour::parse(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    if (!code.isEmpty())
        QCOMPARE(HtmlColour::fromColour(*result.colour), code);
}

void TestCssColour::readsHostileText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // About a million characters per row. Rows that repeat a piece divide by its length, so they
    // stay close to this size: "red " is repeated 262,144 times.
    constexpr int size = 1 << 20;
    QTest::newRow("one long name") << QString(size, u'x') << false;
    // Valid in spite of its length: the value is far above 255 and is clamped like any other
    // number.
    QTest::newRow("one long number")
        << QStringLiteral("rgb(") + QString(size, u'1') + QStringLiteral(" 0 0)") << true;
    QTest::newRow("long blank run") << QString(size, u' ') + QStringLiteral("red") << true;
    // The first opener starts a comment that never closes, and the others lie inside it, so the
    // text holds no colour. Searching for the end anew from each opener would take quadratic time.
    QTest::newRow("many comment openers") << QStringLiteral("/* ").repeated(size / 3) << false;
    QTest::newRow("many comments")
        << QStringLiteral("/**/").repeated(size / 4) + QStringLiteral("red") << true;
    QTest::newRow("many colours") << QStringLiteral("red ").repeated(size / 4) << false;
    QTest::newRow("many open parentheses") << QStringLiteral("rgb(").repeated(size / 4) << false;
    QTest::newRow("long hash") << QStringLiteral("#") + QString(size, u'f') << false;
    QTest::newRow("only NUL") << QString(size, QChar(0)) << false;
    // Half of a surrogate pair is no character, but a QString can hold it, so the reader has to
    // cope with it.
    QTest::newRow("lone surrogates") << QString(size, QChar(0xD800)) << false;
}

void TestCssColour::readsHostileText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    // The reader scans the text once; a reader that went back over it would take hours for a
    // megabyte and run into the test's time-out.
    const CssColour::Result result = CssColour::parse(text);
    QCOMPARE(result.isValid(), valid);
    // Without shortening, the message for a refused row would carry the whole megabyte.
    QVERIFY(result.error.size() < 200);
}

void TestCssColour::shownTextIsShortAndOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("40 characters stay") << QString(40, u'a') << QString(40, u'a');
    // The ellipsis comes on top of the limit, so a cut text is 41 characters long, as long as the
    // input here.
    QTest::newRow("41 characters are cut")
        << QString(41, u'a') << QString(40, u'a') + QChar(0x2026);
    QTest::newRow("trimmed first") << QStringLiteral("  #fff  ") << QStringLiteral("#fff");
    // The two line breaks become a single blank, so a run of white space counts once.
    QTest::newRow("line breaks become blanks")
        << QStringLiteral("#fff\n\n#000") << QStringLiteral("#fff #000");
    // NUL and DEL are each replaced by the replacement character rather than dropped, so the
    // reader of the message can see that something stood there.
    QTest::newRow("control characters replaced") << QStringLiteral("a") + QChar(0)
            + QStringLiteral("b") + QChar(0x7F) << QStringLiteral("a\uFFFDb\uFFFD");
    // The emoji takes two UTF-16 units, the 40th and 41st. A cut after 40 would leave half of it,
    // so the text must end after the 39 letters.
    QTest::newRow("a surrogate pair is not split")
        << QString(39, u'a') + QStringLiteral("\U0001F3A8b") << QString(39, u'a') + QChar(0x2026);
}

void TestCssColour::shownTextIsShortAndOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QCOMPARE(CssColour::shownText(text), shown);
    // The message of a refused text names it the same way.
    const CssColour::Result result = CssColour::parse(text);
    // Some rows, such as the trimmed #fff, are valid colours and have no message to check.
    if (!result.isValid() && !shown.isEmpty())
        QVERIFY2(result.error.contains(quoted(shown)), qPrintable(result.error));
}

// Supplies a main() that creates no application object, so nothing tested here may rely on one.
// The moc file is included afterwards because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(TestCssColour)
#include "tst_csscolour.moc"
