/*
 * Checks reading and writing of colour schemes as CSS, SCSS and Tailwind style sheets, with a
 * light page and an optional dark one. Texts go through SchemeFormat::read, whose result holds
 * colours for the six parts of the scheme, colours under the file's own names that still need
 * assigning, or an error. The tests compare colours as strings of codes, with a dash for a missing
 * one. Fixtures and a run over 256 values check that writing and reading undo each other; other
 * tables check that bad, circular or oversized input is refused.
 */
#include "colour/htmlcolour.h"
#include "fixtures.h"
#include "formats/schemeformat.h"
#include "formats/stylesheetreader.h"
#include "schemecodes.h"

#include <QFile>
#include <QTest>

namespace {

using Format = SchemeFormat::Format;

// The order is that of the scheme's parts: background and text of oben, mitte and unten in turn.
// The sample fixtures and the code strings in the tables below use the same order, so an entry
// changed or moved here has to change there too.
ColourScheme::Colours sampleColours()
{
    return { QColor(0xDD, 0xDD, 0xDD), QColor(0x00, 0x00, 0x00), QColor(0x99, 0x99, 0x99),
             QColor(0x1A, 0x2B, 0x3C), QColor(0xBB, 0xBB, 0xBB), QColor(0xFF, 0x80, 0x00) };
}

// The dark page of the sample-dark fixtures.
ColourScheme::Colours sampleDarkColours()
{
    return { QColor(0x16, 0x16, 0x16), QColor(0xF0, 0xF0, 0xF0), QColor(0x2A, 0x2A, 0x2A),
             QColor(0xC8, 0xD8, 0xE8), QColor(0x33, 0x33, 0x33), QColor(0xFF, 0xB0, 0x60) };
}

// Gives an empty string if the file cannot be opened; writesBothPages and readsFixtures check for
// that first, so that a missing file is not taken for a reading error. The file is opened without
// text mode, which keeps its line ends as they are for the exact comparison with written text.
QString fixtureText(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("schemeformat/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A file's own colours as "name light dark", "-" for a page it leaves out, joined by "; ".
QString fileColoursOf(const SchemeFormat::Result &result)
{
    QStringList colours;
    for (const SchemeFormat::FileColour &colour : result.fileColours) {
        colours << QStringLiteral("%1 %2 %3")
                       .arg(colour.name,
                            colour.light ? HtmlColour::fromColour(*colour.light)
                                         : QStringLiteral("-"),
                            colour.dark ? HtmlColour::fromColour(*colour.dark)
                                        : QStringLiteral("-"));
    }
    return colours.join(QStringLiteral("; "));
}

// Names the fixture for a format, for example sample-dark.tailwind.css for Tailwind with a dark
// page. Formats without a case of their own, plain CSS among them, get the .css ending.
QString sheetFixture(Format format, bool dark)
{
    const QString stem = dark ? QStringLiteral("sample-dark") : QStringLiteral("sample");
    switch (format) {
    case Format::Scss:
        return stem + QStringLiteral(".scss");
    case Format::Tailwind:
        return stem + QStringLiteral(".tailwind.css");
    default:
        return stem + QStringLiteral(".css");
    }
}

} // namespace

// Lets Format be a column type of the test tables. The macro specialises a template, so it stands
// outside the unnamed namespace and spells out the full type name.
Q_DECLARE_METATYPE(SchemeFormat::Format)

class TestStyleSheetReader : public QObject
{
    Q_OBJECT

private slots:
    void writesBothPages_data();
    void writesBothPages();
    void bothPagesSurviveTheRoundTrip_data();
    void bothPagesSurviveTheRoundTrip();
    void readsFixtures_data();
    void readsFixtures();
    void readsPagesAndReferences_data();
    void readsPagesAndReferences();
    void readsAFilesOwnNames_data();
    void readsAFilesOwnNames();
    void refusesWithTheChain_data();
    void refusesWithTheChain();
    void namesWhatItReads_data();
    void namesWhatItReads();
    void hostileReferencesEndInARefusal_data();
    void hostileReferencesEndInARefusal();
};

void TestStyleSheetReader::writesBothPages_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("dark");
    for (const Format format : { Format::Css, Format::Scss, Format::Tailwind }) {
        for (const bool dark : { false, true }) {
            QTest::addRow("%s%s", qPrintable(SchemeFormat::name(format)),
                          dark ? " with a dark page" : "")
                << format << dark;
        }
    }
}

// The fixtures are the files the real tools were tried with (see the README).
void TestStyleSheetReader::writesBothPages()
{
    QFETCH(Format, format);
    QFETCH(bool, dark);
    const QString expected = fixtureText(sheetFixture(format, dark));
    QVERIFY(!expected.isEmpty());
    const std::optional<ColourScheme::Colours> darkPage
        = dark ? std::optional(sampleDarkColours()) : std::nullopt;
    // Compared character by character, so any change to what the writer puts out needs new
    // fixtures.
    QCOMPARE(SchemeFormat::write(format, sampleColours(), darkPage), expected);

    const SchemeFormat::Result result = SchemeFormat::read(expected);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.format, format);
    QVERIFY(!result.needsAssignment());
    QCOMPARE(result.hasDarkPage(), dark);
    // The base given here holds default, invalid QColors. None of them equals a sample colour, so
    // all six must come from the file.
    const ColourScheme::Colours light = result.appliedTo({});
    QCOMPARE(light, sampleColours());
    // Without a dark page in the file this must be an empty optional, not a copy of the light
    // page.
    QCOMPARE(result.darkAppliedTo(light, std::nullopt), darkPage);
    QCOMPARE(SchemeFormat::write(format, light, result.darkAppliedTo(light, std::nullopt)),
             expected);
}

void TestStyleSheetReader::bothPagesSurviveTheRoundTrip_data()
{
    QTest::addColumn<Format>("format");
    for (const Format format : { Format::Css, Format::Scss, Format::Tailwind })
        QTest::newRow(qPrintable(SchemeFormat::name(format))) << format;
}

void TestStyleSheetReader::bothPagesSurviveTheRoundTrip()
{
    QFETCH(Format, format);
    // Runs through all byte values, so each channel of each part takes every value from 0 to 255
    // once on both pages.
    for (int value = 0; value < 256; ++value) {
        ColourScheme::Colours light;
        ColourScheme::Colours dark;
        for (int part = 0; part < ColourScheme::partCount; ++part) {
            // Shifts the parts against each other by 111, which modulo 256 gives 0, 111, 222, 77,
            // 188 and 43, so mixed-up parts would show. For value 200 and part 1 the light colour
            // is 200, 92, 129 and the dark one 66, 55, 55. The light and dark red of a part never
            // match, so swapped pages would show as well.
            const int offset = 3 * part * 37;
            light[size_t(part)]
                = QColor::fromRgb(value, (value + offset + 37) % 256, (value + offset + 74) % 256);
            dark[size_t(part)]
                = QColor::fromRgb((value + offset + 11) % 256, 255 - value, (value + offset) % 256);
        }
        const QString written = SchemeFormat::write(format, light, dark);
        const SchemeFormat::Result result = SchemeFormat::read(written);
        QVERIFY2(result.isValid(), qPrintable(result.error));
        QCOMPARE(result.format, format);
        QCOMPARE(result.appliedTo({}), light);
        QCOMPARE(result.darkAppliedTo(light, std::nullopt), std::optional(dark));
        QCOMPARE(SchemeFormat::write(format, light, dark), written);
    }
}

void TestStyleSheetReader::readsFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("darkCodes");

    const QString sample = QStringLiteral("#DDDDDD #000000 #999999 #1A2B3C #BBBBBB #FF8000");
    const QString sampleDark = QStringLiteral("#161616 #F0F0F0 #2A2A2A #C8D8E8 #333333 #FFB060");
    // What Tailwind CSS 4's command line builds from sample-dark.tailwind.css and a page that
    // uses the six colours.
    QTest::newRow("tailwind build")
        << QStringLiteral("tailwind-build.css") << Format::Tailwind << sample << sampleDark;
    QTest::newRow("tailwind build, minified")
        << QStringLiteral("tailwind-build.min.css") << Format::Tailwind << sample << sampleDark;
    // oklch() codes from tools/css-colour-table's conversion: slate-50 #F8FAFC, slate-900
    // #0F172B, white, sky-800 #00598A, slate-200 #E2E8F0, amber-600 #E17100; dark: slate-800
    // #1D293D, sky-300 #74D4FF, slate-700 #314158.
    QTest::newRow("theme of palette references")
        << QStringLiteral("palette-references.css") << Format::Tailwind
        << QStringLiteral("#F8FAFC #0F172B #FFFFFF #00598A #E2E8F0 #E17100")
        << QStringLiteral("#0F172B #F8FAFC #1D293D #74D4FF #314158 #E17100");
    QTest::newRow("media query")
        << QStringLiteral("media-dark.css") << Format::Css
        << QStringLiteral("#FFFFFF #1F2937 #F3F4F6 #111827 #E5E7EB #374151")
        << QStringLiteral("#111827 #F9FAFB #1F2937 #F3F4F6 #374151 #374151");
    QTest::newRow("class and attribute rules")
        << QStringLiteral("class-dark.css") << Format::Css
        << QStringLiteral("#FAFAFA #18181B #F4F4F5 #27272A #E4E4E7 #3F3F46")
        << QStringLiteral("#09090B #FAFAFA #18181B #E4E4E7 #27272A #D4D4D8");
    QTest::newRow("scss with defaults and references")
        << QStringLiteral("references.scss") << Format::Scss
        << QStringLiteral("#F8FAFC #0F172A #FFFFFF #1D4ED8 #E2E8F0 #334155")
        << QStringLiteral("#0F172A #F8FAFC #1E293B #1D4ED8 #E2E8F0 #334155");
}

void TestStyleSheetReader::readsFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(Format, format);
    QFETCH(QString, codes);
    QFETCH(QString, darkCodes);
    const QString text = fixtureText(fixture);
    QVERIFY(!text.isEmpty());
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.format, format);
    // False means that names in the file were recognised as parts of the scheme; otherwise the
    // codes below would all be dashes.
    QVERIFY(!result.needsAssignment());
    QCOMPARE(codesOf(result.colours), codes);
    QCOMPARE(codesOf(result.darkColours), darkCodes);
}

void TestStyleSheetReader::readsPagesAndReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("codes");
    // All "-" when the text has no dark page.
    QTest::addColumn<QString>("darkCodes");
    const QString none = QStringLiteral("- - - - - -");

    // Once one property gives a dark page, that page is filled up with the light colours of the
    // others: #123456 appears on both. Parts the text never sets stay dashes.
    QTest::newRow("light-dark()") << QStringLiteral(
        ":root { --oben-hintergrund: light-dark(#ffffff, #000000); "
        "--oben-schrift: #123456; }")
                                  << Format::Css << QStringLiteral("#FFFFFF #123456 - - - -")
                                  << QStringLiteral("#000000 #123456 - - - -");
    // The dark block comes last in the text, yet its #000 must not overwrite the light #fff.
    QTest::newRow("a dark media query is not the light page")
        << QStringLiteral(":root{--oben-hintergrund:#fff}@media (prefers-color-scheme: "
                          "dark){:root{--oben-hintergrund:#000}}")
        << Format::Css << QStringLiteral("#FFFFFF - - - - -")
        << QStringLiteral("#000000 - - - - -");
    QTest::newRow("a light media query is the light page")
        << QStringLiteral("@media screen and (prefers-color-scheme:light){:root{"
                          "--oben-hintergrund:#eee}}")
        << Format::Css << QStringLiteral("#EEEEEE - - - - -") << none;
    // Five rules set the same property, and only the plain :root value #111111 counts. Taking the
    // last one would give #555555, from a selector that merely mentions .dark inside :not().
    QTest::newRow("other selectors and at-rules are not read")
        << QStringLiteral(":root { --mitte-schrift: #111111; }\n.card { --mitte-schrift: "
                          "#222222; }\n@media print { :root { --mitte-schrift: #333333; } }\n"
                          "@container (width > 1px) { :root { --mitte-schrift: #444444; } }\n"
                          ":root:not(.dark) { --mitte-schrift: #555555; }\n")
        << Format::Css << QStringLiteral("- - - #111111 - -") << none;
    QTest::newRow("@layer and @supports are read through")
        << QStringLiteral("@layer a { @supports (color: red) { :host { --unten-schrift: "
                          "#010101; } } }")
        << Format::Css << QStringLiteral("- - - - - #010101") << none;
    // All four properties start as #fff, so a selector that is not recognised leaves #FFFFFF in
    // the dark codes. The last rule is a list whose two selectors both mean dark.
    QTest::newRow("dark selectors")
        << QStringLiteral(":root { --oben-hintergrund: #fff; --oben-schrift: #fff; "
                          "--mitte-hintergrund: #fff; --mitte-schrift: #fff; }\n"
                          "html.dark { --oben-hintergrund: #010101; }\n"
                          "[data-theme=dark] { --oben-schrift: #020202; }\n"
                          ":root[data-theme='dark'] { --mitte-hintergrund: #030303; }\n"
                          ".dark:root, [data-bs-theme=\"dark\"] { --mitte-schrift: #040404; }\n")
        << Format::Css << QStringLiteral("#FFFFFF #FFFFFF #FFFFFF #FFFFFF - -")
        << QStringLiteral("#010101 #020202 #030303 #040404 - -");
    // The declaration after the nested blocks still belongs to :root: #eee is the light value, and
    // although it comes later it does not replace the dark #020202.
    QTest::newRow("nested dark rules")
        << QStringLiteral(":root { --oben-hintergrund: #fff; &.dark { --oben-hintergrund: "
                          "#010101; } @media (prefers-color-scheme: dark) { --oben-schrift: "
                          "#020202; } --oben-schrift: #eee; }")
        << Format::Css << QStringLiteral("#FFFFFF #EEEEEE - - - -")
        << QStringLiteral("#010101 #020202 - - - -");
    QTest::newRow("a dark page only where the file gives one")
        << QStringLiteral(".dark { --unten-hintergrund: #0a0a0a; }") << Format::Css << none
        << QStringLiteral("- - - - #0A0A0A -");
    // --text and --grau are set after their use, so references can be resolved only once the whole
    // text has been read.
    QTest::newRow("var() to another property, in any order")
        << QStringLiteral(":root { --oben-schrift: var(--text); --text: var( --grau ); --grau: "
                          "#777; }")
        << Format::Css << QStringLiteral("- #777777 - - - -") << none;
    // Fallbacks count only for properties the text never sets: --fehlt and --auch-nicht are
    // missing, which leads to #abcdef, while --da is set further on and wins over its fallback
    // #000.
    QTest::newRow("var() with a fallback")
        << QStringLiteral(":root { --oben-schrift: var(--fehlt, var(--auch-nicht, #abcdef)); "
                          "--mitte-schrift: var(--da, #000); --da: #fff; }")
        << Format::Css << QStringLiteral("- #ABCDEF - #FFFFFF - -") << none;
    // The dark rule does not mention --oben-hintergrund. Its dark colour comes from following the
    // reference again for the dark page, so a colour resolved for the light page must not be
    // reused there.
    QTest::newRow("var() takes the dark value of its target on the dark page")
        << QStringLiteral(":root { --oben-hintergrund: var(--flaeche); --flaeche: #fafafa; }\n"
                          ".dark { --flaeche: #0a0a0a; }")
        << Format::Css << QStringLiteral("#FAFAFA - - - - -")
        << QStringLiteral("#0A0A0A - - - - -");
    QTest::newRow("light-dark() of references")
        << QStringLiteral(":root{--oben-hintergrund:light-dark(var(--a),var(--b));--a:red;"
                          "--b:blue}")
        << Format::Css << QStringLiteral("#FF0000 - - - - -")
        << QStringLiteral("#0000FF - - - - -");
    // Fifteen var() around one light-dark() are 16 nested calls, the deepest still read;
    // refusesWithTheChain has the rows with 17.
    QTest::newRow("var() and light-dark() nested 16 deep")
        << QStringLiteral(":root { --oben-hintergrund: ")
            + QStringLiteral("var(--fehlt, ").repeated(15)
            + QStringLiteral("light-dark(#111111, #222222)") + QStringLiteral(")").repeated(15)
            + QStringLiteral("; }")
        << Format::Css << QStringLiteral("#111111 - - - - -")
        << QStringLiteral("#222222 - - - - -");
    // The light page takes the first argument and there the fallback, 3 3 3. The dark page takes
    // the second, and in the inner light-dark() again the second, 5 5 5. Commas inside the inner
    // calls must not split the outer one, and the comment and !important drop out.
    QTest::newRow("nested calls in both arguments of light-dark()")
        << QStringLiteral(":root { --oben-hintergrund: light-dark(var(--f, rgb(3 3 3)), "
                          "light-dark(#444, var(--f, /* dunkel */ rgb(5 5 5)))) !important; }")
        << Format::Css << QStringLiteral("#030303 - - - - -")
        << QStringLiteral("#050505 - - - - -");
    // Three ways to one target are no circle: the check has to look at one chain, not at all names
    // visited so far.
    QTest::newRow("many references to one property")
        << QStringLiteral(":root { --basis: #102030; --oben-hintergrund: var(--basis); "
                          "--oben-schrift: var(--basis); --mitte-hintergrund: var(--basis); }")
        << Format::Css << QStringLiteral("#102030 #102030 #102030 - - -") << none;
    QTest::newRow("tailwind theme with a dark rule")
        << QStringLiteral("@theme { --color-oben-hintergrund: #fff; }\n@layer base { .dark { "
                          "--color-oben-hintergrund: #000; } }")
        << Format::Tailwind << QStringLiteral("#FFFFFF - - - - -")
        << QStringLiteral("#000000 - - - - -");
    QTest::newRow("tailwind theme of properties in :root")
        << QStringLiteral("@theme inline { --color-mitte-hintergrund: var(--flaeche); }\n"
                          ":root { --flaeche: oklch(1 0 0); }\n.dark { --flaeche: oklch(0 0 0); }")
        << Format::Tailwind << QStringLiteral("- - #FFFFFF - - -")
        << QStringLiteral("- - #000000 - - -");
    // Tailwind writes an inline theme's values into the utilities: another value of the name
    // changes nothing there, a value of what it refers to does.
    QTest::newRow("tailwind inline theme")
        << QStringLiteral("@theme inline { --color-oben-hintergrund: #fff; --color-oben-schrift: "
                          "var(--text); }\n:root { --text: #000; }\n.dark { "
                          "--color-oben-hintergrund: #000; }")
        << Format::Tailwind << QStringLiteral("#FFFFFF #000000 - - - -") << none;
    QTest::newRow("tailwind variant dark in a rule")
        << QStringLiteral("@theme { --color-oben-schrift: #111; }\n:root { @variant dark { "
                          "--color-oben-schrift: #eee; } }")
        << Format::Tailwind << QStringLiteral("- #111111 - - - -")
        << QStringLiteral("- #EEEEEE - - - -");

    QTest::newRow("scss references")
        << QStringLiteral("$a: #101010;\n$b: $a;\n$oben-hintergrund: $b;\n") << Format::Scss
        << QStringLiteral("#101010 - - - - -") << none;
    // The second value of $a comes too late for $oben-hintergrund, which keeps #101010. With CSS
    // properties the order does not matter.
    QTest::newRow("scss takes a variable's value at that point")
        << QStringLiteral("$a: #101010;\n$oben-hintergrund: $a;\n$a: #202020;\n"
                          "$oben-schrift: $a;\n")
        << Format::Scss << QStringLiteral("#101010 #202020 - - - -") << none;
    // null counts as not set, so the !default after it takes effect and gives #303030; the one
    // after #101010 does not.
    QTest::newRow("scss !default only where not set")
        << QStringLiteral("$oben-hintergrund: #101010;\n$oben-hintergrund: #202020 !default;\n"
                          "$oben-schrift: null;\n$oben-schrift: #303030 !default;\n")
        << Format::Scss << QStringLiteral("#101010 #303030 - - - -") << none;
    // A .dark rule makes no dark page in SCSS. The plain assignments in the two blocks end with
    // their block, so #fff stays and $unten-schrift is never set for the file; only the one with
    // !global gets out.
    QTest::newRow("scss block-local variables, !global ones")
        << QStringLiteral("$oben-hintergrund: #fff;\n.dark { $oben-hintergrund: #000; "
                          "$oben-schrift: #111 !global; }\n@media print { $unten-schrift: "
                          "#222; }\n")
        << Format::Scss << QStringLiteral("#FFFFFF #111111 - - - -") << none;
    // Here the dark page comes from names ending in -dunkel. One such name is enough for a page,
    // and $oben-schrift then lends its light #000000.
    QTest::newRow("scss dark variables, the light colour where one is missing")
        << QStringLiteral("$oben-hintergrund: #fff;\n$oben-schrift: #000;\n"
                          "$oben-hintergrund-dunkel: #111;\n")
        << Format::Scss << QStringLiteral("#FFFFFF #000000 - - - -")
        << QStringLiteral("#111111 #000000 - - - -");
}

void TestStyleSheetReader::readsPagesAndReferences()
{
    QFETCH(QString, text);
    QFETCH(Format, format);
    QFETCH(QString, codes);
    QFETCH(QString, darkCodes);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.format, format);
    QVERIFY(!result.needsAssignment());
    QCOMPARE(codesOf(result.colours), codes);
    QCOMPARE(codesOf(result.darkColours), darkCodes);
}

void TestStyleSheetReader::readsAFilesOwnNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("colours");

    QTest::newRow("shadcn-style tailwind theme")
        << fixtureText(QStringLiteral("foreign.css")) << Format::Tailwind
        << QStringLiteral("--color-background #FFFFFF #0A0A0A; "
                          "--color-foreground #0A0A0A #FAFAFA; "
                          "--color-primary #171717 #E5E5E5; "
                          "--color-border #E5E5E5 -; "
                          "--color-brand #4284C5 #4284C5");
    // --abstand and --schrift are no colours and drop out without an error, and .card is not read.
    // --brand-fg is listed with the colour behind its reference.
    QTest::newRow("css properties in file order, lengths left out")
        << QStringLiteral(":root { --brand-bg: #102030; --abstand: 4px; --brand-fg: "
                          "var(--weiss); --weiss: white; --schrift: \"Inter\"; }\n"
                          ".card { --karte: #ff0000; }")
        << Format::Css
        << QStringLiteral("--brand-bg #102030 -; --brand-fg #FFFFFF -; --weiss #FFFFFF -");
    QTest::newRow("tailwind theme of other names")
        << QStringLiteral("@theme { --color-brand: #000000; --spacing: 0.25rem; }")
        << Format::Tailwind << QStringLiteral("--color-brand #000000 -");
    // A build has no @theme here, so the format must be recognised without it. Numbers without a
    // leading zero, such as .237, must be read too.
    QTest::newRow("tailwind build of other names")
        << QStringLiteral("@layer theme{:root,:host{--color-red-500:oklch(63.7% .237 "
                          "25.331);--font-sans:ui-sans-serif}}")
        << Format::Tailwind << QStringLiteral("--color-red-500 #FB2C36 -");
    // $primary-dunkel becomes the dark colour of $primary and gets no entry of its own. $secondary
    // took the light value of $primary and has no dark variable, so both its colours are #336699.
    // $lokal ends with its block.
    QTest::newRow("scss variables, -dunkel as the dark page")
        << QStringLiteral("$primary: #336699;\n$primary-dunkel: #99bbdd;\n$abstand: 8px;\n"
                          "$secondary: $primary;\n.x { $lokal: #000; }\n")
        << Format::Scss << QStringLiteral("$primary #336699 #99BBDD; $secondary #336699 #336699");
}

void TestStyleSheetReader::readsAFilesOwnNames()
{
    QFETCH(QString, text);
    QFETCH(Format, format);
    QFETCH(QString, colours);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    // None of the names is a part of the scheme, so the colours arrive only in fileColours.
    // hasDarkPage() stays false even where those carry dark colours, since it speaks of the
    // scheme's own parts.
    QVERIFY(result.needsAssignment());
    QCOMPARE(result.format, format);
    QCOMPARE(codesOf(result.colours), QStringLiteral("- - - - - -"));
    QVERIFY(!result.hasDarkPage());
    QCOMPARE(fileColoursOf(result), colours);
}

void TestStyleSheetReader::refusesWithTheChain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // The chain starts at the part and ends with the first name met a second time.
    // --oben-hintergrund itself is not on the circle, so comparing with the start alone would miss
    // it.
    QTest::newRow("css cycle") << QStringLiteral(
        ":root { --oben-hintergrund: var(--a); --a: var(--b); --b: var(--a); }")
                               << QStringLiteral(
                                      "Die Eigenschaft --oben-hintergrund verweist im Kreis: "
                                      "--oben-hintergrund → --a → --b → --a.");
    // The fallback #000 does not help: the property is set, only its value leads back to itself.
    QTest::newRow("css property referring to itself")
        << QStringLiteral(":root { --oben-schrift: var(--oben-schrift, #000); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift verweist im Kreis: --oben-schrift → "
                          "--oben-schrift.");
    // The missing name stands last in the chain: --text is set, --color-slate-50 is not.
    QTest::newRow("css missing target")
        << QStringLiteral(":root { --mitte-schrift: var(--text); --text: var(--color-slate-50); }")
        << QStringLiteral("Die Eigenschaft --mitte-schrift verweist auf etwas, das der Text "
                          "nicht setzt: --mitte-schrift → --text → --color-slate-50.");
    // The dark page alone would resolve, but the light page has no --a and may not borrow the dark
    // one.
    QTest::newRow("css target only on the dark page")
        << QStringLiteral(":root { --oben-hintergrund: var(--a); }\n.dark { --a: #000; }")
        << QStringLiteral("Die Eigenschaft --oben-hintergrund verweist auf etwas, das der Text "
                          "nicht setzt: --oben-hintergrund → --a.");
    QTest::newRow("css bad value at the end of a chain")
        << QStringLiteral(":root { --oben-schrift: var(--a); --a: blauish; }")
        << QStringLiteral("Die Eigenschaft --oben-schrift hat keine gültige Farbe "
                          "(--oben-schrift → --a): „blauish“ ist keine CSS-Farbe.");
    // A good light page does not save the text: one bad dark value refuses the whole.
    QTest::newRow("css bad value of the dark page")
        << QStringLiteral(":root { --oben-schrift: #000; }\n.dark { --oben-schrift: 12px; }")
        << QStringLiteral("Die Eigenschaft --oben-schrift (dunkle Seite) hat keine gültige "
                          "Farbe: „12px“ ist keine CSS-Farbe.");
    QTest::newRow("css empty value")
        << QStringLiteral(":root { --oben-schrift: ; }")
        << QStringLiteral("Die Eigenschaft --oben-schrift hat keinen Wert.");
    QTest::newRow("css var() inside a colour function")
        << QStringLiteral(":root { --l: 50%; --oben-schrift: oklch(var(--l) 0.1 200); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift hat keine gültige Farbe: "
                          "„oklch(var(--l) 0.1 200)“: var() und light-dark() werden nur als "
                          "ganzer Wert gelesen, nicht innerhalb einer Farbfunktion.");
    QTest::newRow("css light-dark() of one colour")
        << QStringLiteral(":root { --oben-schrift: light-dark(#000); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift hat keine gültige Farbe: light-dark() "
                          "nimmt genau zwei Farben, durch ein Komma getrennt: "
                          "„light-dark(#000)“");
    // One level more than the deepest row of readsPagesAndReferences. --x is never set, so each
    // var() leads into its fallback.
    QTest::newRow("css var() nested more than 16 deep")
        << QStringLiteral(":root { --oben-schrift: ") + QStringLiteral("var(--x, ").repeated(17)
            + QStringLiteral("#000") + QStringLiteral(")").repeated(17) + QStringLiteral(" }")
        << QStringLiteral("Die Eigenschaft --oben-schrift schachtelt in einem Wert mehr als 16 "
                          "var() und light-dark() ineinander: --oben-schrift.");
    // The light page takes #fff from the outermost call and need not go deeper. Only the dark page
    // follows the second arguments down 17 levels, hence the page named in the message.
    QTest::newRow("css light-dark() nested more than 16 deep on the dark page")
        << QStringLiteral(":root { --oben-schrift: ")
            + QStringLiteral("light-dark(#fff, ").repeated(17) + QStringLiteral("#000")
            + QStringLiteral(")").repeated(17) + QStringLiteral(" }")
        << QStringLiteral("Die Eigenschaft --oben-schrift (dunkle Seite) schachtelt in einem "
                          "Wert mehr als 16 var() und light-dark() ineinander: --oben-schrift.");
    QTest::newRow("css text after a nested var()")
        << QStringLiteral(":root { --oben-schrift: light-dark(#fff, var(--f, #000) ]); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift (dunkle Seite) hat keine gültige "
                          "Farbe: „var(--f, #000) ]“ ist keine einzelne Farbe.");
    QTest::newRow("tailwind cycle")
        << QStringLiteral("@theme inline { --color-unten-schrift: var(--x); }\n:root { --x: "
                          "var(--color-unten-schrift); }")
        << QStringLiteral("Die Eigenschaft --color-unten-schrift verweist im Kreis: "
                          "--color-unten-schrift → --x → --color-unten-schrift.");
    // Names that belong to no part are resolved as well, and one circle refuses the text although
    // --ok is a good colour.
    QTest::newRow("cycle among a file's own names")
        << QStringLiteral(":root { --brand: var(--marke); --marke: var(--brand); --ok: red; }")
        << QStringLiteral("Die Eigenschaft --brand verweist im Kreis: --brand → --marke → "
                          "--brand.");
    // $primary is set one line too late. A variable is looked up where it is used, so unlike a CSS
    // property it counts as missing.
    QTest::newRow("scss missing variable")
        << QStringLiteral("$oben-hintergrund: $primary;\n$primary: #fff;\n")
        << QStringLiteral("Die Variable $oben-hintergrund verweist auf etwas, das der Text nicht "
                          "setzt: $oben-hintergrund → $primary.");
    QTest::newRow("scss bad value via a chain")
        << QStringLiteral("$a: lighten(#000, 10%);\n$b: $a;\n$oben-schrift-dunkel: $b;\n")
        << QStringLiteral("Die Variable $oben-schrift-dunkel (dunkle Seite) hat keine gültige "
                          "Farbe ($oben-schrift-dunkel → $b → $a): „lighten(#000, 10%)“ ist keine "
                          "CSS-Farbe.");
    QTest::newRow("css colour outside sRGB's reach")
        << QStringLiteral(":root { --oben-schrift: color(display-p3 1 0 0); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift hat keine gültige Farbe: „color("
                          "display-p3 1 0 0)“: color() wird hier nicht gelesen; bitte als ");
    QTest::newRow("css translucent colour")
        << QStringLiteral(":root { --oben-schrift: var(--a); --a: rgb(0 0 0 / 50%); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift hat keine gültige Farbe "
                          "(--oben-schrift → --a): „rgb(0 0 0 / 50%)“ ist durchsichtig.");
}

void TestStyleSheetReader::refusesWithTheChain()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY(!result.isValid());
    QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
    // A refusal leaves nothing half read behind: no part, no colour under its own name and no
    // mapping, even where some declarations were good.
    QCOMPARE(codesOf(result.colours), QStringLiteral("- - - - - -"));
    QCOMPARE(codesOf(result.darkColours), QStringLiteral("- - - - - -"));
    QVERIFY(result.fileColours.empty());
    QVERIFY(!result.mapped);
}

// No text has a colour in a place that is read: the CSS and SCSS rows hold one in a .x rule, and
// the Tailwind row has only a font.
void TestStyleSheetReader::namesWhatItReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("css") << QStringLiteral(":root { --abstand: 4px; }\n.x { --a: red; }")
                         << StyleSheetReader::noColoursMessage(Format::Css);
    QTest::newRow("scss") << QStringLiteral("$abstand: 4px;\n.x { $a: red; }")
                          << StyleSheetReader::noColoursMessage(Format::Scss);
    QTest::newRow("tailwind") << QStringLiteral("@theme { --font-sans: Inter; }")
                              << StyleSheetReader::noColoursMessage(Format::Tailwind);
}

void TestStyleSheetReader::namesWhatItReads()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QCOMPARE(result.error, error);
    // The expected text comes from the reader itself, so the comparison above says nothing about
    // its content. This asks that it names each part in the spelling of the detected format.
    for (int part = 0; part < ColourScheme::partCount; ++part)
        QVERIFY2(error.contains(StyleSheetReader::partName(result.format, part)),
                 qPrintable(error));
}

void TestStyleSheetReader::hostileReferencesEndInARefusal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // Each property refers to the next, up to --p99999. The first step leads to --p0 and the 65th
    // to --p64, one more than allowed; the message keeps both ends of that way and cuts the
    // middle.
    QString chain = QStringLiteral(":root { --oben-hintergrund: var(--p0); ");
    for (int i = 0; i < 100000; ++i)
        chain += QStringLiteral("--p%1: var(--p%2); ").arg(i).arg(i + 1);
    QTest::newRow("a chain of 100000 references")
        << chain + u'}'
        << QStringLiteral("Die Eigenschaft --oben-hintergrund verweist über mehr als 64 "
                          "Schritte: --oben-hintergrund → --p0 → --p1 → … → --p62 → --p63 → "
                          "--p64.");

    // From --oben-hintergrund to --p1 is one step and 63 more lead to --p64, exactly 64. That
    // chain must pass, so the expected error is the missing target of the other property; this
    // lets a good chain stand in a table of refusals.
    QString sixtyFour = QStringLiteral(":root { --oben-hintergrund: var(--p1); ");
    for (int i = 1; i < 64; ++i)
        sixtyFour += QStringLiteral("--p%1: var(--p%2); ").arg(i).arg(i + 1);
    QTest::newRow("64 references are read")
        << sixtyFour + QStringLiteral("--p64: #123456; --oben-schrift: var(--fehlt); }")
        << QStringLiteral("Die Eigenschaft --oben-schrift verweist auf etwas");

    // Deep enough that a reader without a bound on its depth runs out of stack.
    QTest::newRow("fallbacks nested 30000 deep")
        << QStringLiteral(":root { --oben-schrift: ") + QStringLiteral("var(--x, ").repeated(30000)
            + QStringLiteral("#000") + QStringLiteral(")").repeated(30000) + QStringLiteral(" }")
        << QStringLiteral("Die Eigenschaft --oben-schrift schachtelt in einem Wert mehr als 16");
    // Here the nesting lies in the first argument, so already the light page meets it.
    QTest::newRow("light-dark() nested 30000 deep")
        << QStringLiteral(":root { --oben-schrift: ")
            + QStringLiteral("light-dark(").repeated(30000) + QStringLiteral("#000")
            + QStringLiteral(", #fff)").repeated(30000) + QStringLiteral(" }")
        << QStringLiteral("Die Eigenschaft --oben-schrift schachtelt in einem Wert mehr als 16");

    // Built from the other end, since a variable must be set before its use: $p0 has the colour
    // and each later one refers back.
    QString scss = QStringLiteral("$p0: #000;\n");
    for (int i = 1; i <= 100000; ++i)
        scss += QStringLiteral("$p%1: $p%2;\n").arg(i).arg(i - 1);
    QTest::newRow("an scss chain of 100000 variables")
        << scss + QStringLiteral("$oben-schrift: $p100000;\n")
        << QStringLiteral("Die Variable $oben-schrift verweist über mehr als 64 Schritte: "
                          "$oben-schrift → $p100000 → $p99999 → … →");

    // 50,000 properties all lead into one chain of 2000 references. Walking it in full for each of
    // them would take 100 million steps. The fallbacks #000 do not rescue a chain that is too
    // long.
    QString fanOut = QStringLiteral(":root { --a0: var(--a1, #000); ");
    for (int i = 1; i < 2000; ++i)
        fanOut += QStringLiteral("--a%1: var(--a%2, #000); ").arg(i).arg(i + 1);
    for (int i = 0; i < 50000; ++i)
        fanOut += QStringLiteral("--b%1: var(--a0); ").arg(i);
    QTest::newRow("wide fan-out onto a long chain")
        << fanOut + u'}' << QStringLiteral("Die Eigenschaft --a0 verweist über mehr als 64");

    // More declarations than 65,536 and one per 16 characters: short names, one after another.
    const auto dense = [](const QString &pattern) {
        QString text;
        // Five digits in base 36 keep the names distinct and equally long: 35 becomes 0000z.
        for (int i = 0; i < 240000; ++i)
            text += pattern.arg(i, 5, 36, QLatin1Char('0'));
        return text;
    };
    // Both patterns make 10 characters, so 240,000 of them are 2,400,000. A sixteenth of that is
    // 150,000, and with 65,536 this gives the limit of 215,536, which 240,000 exceeds. The 7
    // characters around the CSS text do not add a full 16.
    const QString denseError
        = QStringLiteral("Der Text ist für ein Stylesheet zu dicht gepackt: das Programm liest "
                         "höchstens 65.536 Deklarationen und eine weitere je 16 Zeichen (hier "
                         "215.536), damit das Lesen nicht mehr als das Vierfache der Datei an "
                         "Speicher braucht.");
    QTest::newRow("css declarations packed too densely")
        << QStringLiteral(":root{") + dense(QStringLiteral("--%1:0;")) + u'}' << denseError;
    QTest::newRow("scss variables packed too densely")
        << dense(QStringLiteral("$%1: 0;")) << denseError;

    // The loop includes its bound and so writes one colour more than allowed. The properties stand
    // in no rule at all and are still read.
    QString many;
    for (int i = 0; i <= StyleSheetReader::maxFileColours; ++i)
        many += QStringLiteral("--c%1: #000;").arg(i);
    QTest::newRow("more colours than can be assigned")
        << many << QStringLiteral("Der Text enthält mehr als 1000 Farben unter eigenen Namen");
}

// Chains, nesting and fan-out of any size are refused in bounded depth and work.
void TestStyleSheetReader::hostileReferencesEndInARefusal()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY(!result.isValid());
    QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
    // Some of these texts run to millions of characters, so the message may quote only a short
    // piece of a chain or value.
    QVERIFY(result.error.size() < 400);
}

// QColor works without a GUI application, so the plain QCoreApplication of this macro is enough.
QTEST_GUILESS_MAIN(TestStyleSheetReader)
#include "tst_stylesheetreader.moc"
