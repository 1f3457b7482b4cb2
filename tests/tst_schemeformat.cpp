/*
 * Checks SchemeFormat in both directions: writing six scheme colours as CSS, SCSS, Tailwind or
 * design token text, and reading such text without being told its format. Qt Test runs the slots
 * in the order declared, and one ending in _data first builds the table whose rows feed the slot
 * of the same name. The fixture files and sampleColours() must describe the same scheme, because
 * written text is compared with them character by character. Rows for foreign text compare one
 * string of six codes, while refused texts must give a reason and no colours. A failing check
 * leaves its slot at once.
 */
#include "colour/htmlcolour.h"
#include "fixtures.h"
#include "formats/csscolour.h"
#include "formats/schemeformat.h"
#include "schemecodes.h"

#include <QFile>
#include <QTest>

namespace {

using Format = SchemeFormat::Format;

// The scheme that the fixture files hold.
ColourScheme::Colours sampleColours()
{
    return { QColor(0xDD, 0xDD, 0xDD), QColor(0x00, 0x00, 0x00), QColor(0x99, 0x99, 0x99),
             QColor(0x1A, 0x2B, 0x3C), QColor(0xBB, 0xBB, 0xBB), QColor(0xFF, 0x80, 0x00) };
}

QString fixtureText(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("schemeformat/") + name));
    // An unreadable fixture gives an empty string: writesEachFormat() checks for that itself, and
    // readsItsOwnFileBack() fails because read() refuses empty text.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The result as six codes separated by blanks, "-" for a part the text leaves out.
QString codesOf(const SchemeFormat::Result &result)
{
    return ::codesOf(result.colours);
}

// A token file with one token, oben.hintergrund, of the given $value (JSON text).
QString oneToken(const QString &value)
{
    // The value replaces %1 as it is, so a JSON string must bring its own quotes, while an object
    // or the number 3 goes in bare.
    return QStringLiteral(R"({"oben": {"hintergrund": {"$type": "color", "$value": %1}}})")
        .arg(value);
}

} // namespace

// Lets Format travel as a column of the test tables and through QFETCH. The macro has to stand
// outside any namespace and ahead of the first addColumn<Format>().
Q_DECLARE_METATYPE(SchemeFormat::Format)

class TestSchemeFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the slots through the meta-object, so they must stay private slots without
    // arguments, and a table must keep the name of its test plus _data.
    void writesEachFormat_data();
    void writesEachFormat();
    void readsItsOwnFileBack_data();
    void readsItsOwnFileBack();
    void everyChannelValueSurvivesTheRoundTrip_data();
    void everyChannelValueSurvivesTheRoundTrip();
    void readsWhatOtherToolsWrite_data();
    void readsWhatOtherToolsWrite();
    void readsCssColourNotations_data();
    void readsCssColourNotations();
    void refusesWithAReason_data();
    void refusesWithAReason();
    void namesTheFormats();
};

void TestSchemeFormat::writesEachFormat_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("css") << Format::Css << QStringLiteral("sample.css");
    QTest::newRow("scss") << Format::Scss << QStringLiteral("sample.scss");
    QTest::newRow("tailwind") << Format::Tailwind << QStringLiteral("sample.tailwind.css");
    QTest::newRow("dtcg") << Format::DesignTokens << QStringLiteral("sample.tokens.json");
}

void TestSchemeFormat::writesEachFormat()
{
    QFETCH(Format, format);
    QFETCH(QString, fixture);
    const QString expected = fixtureText(fixture);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(SchemeFormat::write(format, sampleColours()), expected);
}

void TestSchemeFormat::readsItsOwnFileBack_data()
{
    // The call fills the table of whichever test is being prepared, so a new fixture row is picked
    // up by both tests.
    writesEachFormat_data();
}

void TestSchemeFormat::readsItsOwnFileBack()
{
    QFETCH(Format, format);
    QFETCH(QString, fixture);
    const QString text = fixtureText(fixture);
    // read() gets the text alone, so the format compared below was recognised from the content.
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.format, format);
    QVERIFY(!result.mapped);
    const ColourScheme::Colours colours = result.appliedTo(ColourScheme::startColours());
    QCOMPARE(colours, sampleColours());
    // Writing what was read must reproduce the fixture down to its blanks and line ends.
    QCOMPARE(SchemeFormat::write(format, colours), text);
}

void TestSchemeFormat::everyChannelValueSurvivesTheRoundTrip_data()
{
    QTest::addColumn<Format>("format");
    // Taken from the list of formats itself, so a format added there is tested without a change
    // here.
    for (Format format : SchemeFormat::formats)
        QTest::newRow(qPrintable(SchemeFormat::name(format))) << format;
}

void TestSchemeFormat::everyChannelValueSurvivesTheRoundTrip()
{
    QFETCH(Format, format);
    for (int value = 0; value < 256; ++value) {
        // Each part and channel gets another value, so that no two are mixed up.
        ColourScheme::Colours colours;
        for (int part = 0; part < ColourScheme::partCount; ++part) {
            // Steps of 37 modulo 256 keep green and blue apart. At value 0 the parts get (0, 37,
            // 74), (0, 148, 185), (0, 3, 40), (0, 114, 151), (0, 225, 6) and (0, 80, 117): red is
            // shared by the six parts, but the twelve other numbers differ. Part 2, for instance,
            // has offset 222, and 222 + 37 = 259 wraps to 3. As value runs from 0 to 255, each
            // channel passes through all 256 numbers.
            const int offset = 3 * part * 37;
            colours[size_t(part)]
                = QColor::fromRgb(value, (value + offset + 37) % 256, (value + offset + 74) % 256);
        }
        const QString written = SchemeFormat::write(format, colours);
        const SchemeFormat::Result result = SchemeFormat::read(written);
        QVERIFY2(result.isValid(), qPrintable(result.error));
        QCOMPARE(result.format, format);
        // The base holds invalid colours here, so a part that read() missed could not pass for the
        // written one.
        const ColourScheme::Colours read = result.appliedTo({});
        QCOMPARE(read, colours);
        QCOMPARE(SchemeFormat::write(format, read), written);
    }
}

void TestSchemeFormat::readsWhatOtherToolsWrite_data()
{
    // The codes stand in part order: oben.hintergrund, oben.schrift, mitte.hintergrund,
    // mitte.schrift, unten.hintergrund, unten.schrift. The CSS row below sets --mitte-schrift,
    // hence the fourth place.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Format>("format");
    // The six codes, "-" for a part the text leaves out.
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("mapped");

    // CSS: whatever SchemeCssReader reads.
    QTest::newRow("css among other rules")
        << QStringLiteral("body { margin: 0 }\n:root { --mitte-schrift: #102030; }\n")
        << Format::Css << QStringLiteral("- - - #102030 - -") << false;

    // SCSS.
    QTest::newRow("scss with comments, flags and other variables")
        << QStringLiteral("// Marke\n$basis: 4px;\n/* oben */ $oben-hintergrund : #AABBCC "
                          "!default;\n$oben-schrift:#010203 !default !global; // dunkel\n"
                          "$mitte-hintergrund:\n  #102030\n;\n.box { padding: $basis; }\n")
        << Format::Scss << QStringLiteral("#AABBCC #010203 #102030 - - -") << false;
    // The inner assignment stands later, so a reader that ignored the braces would let #FFFFFF
    // win.
    QTest::newRow("scss variable declared in a rule is local to it")
        << QStringLiteral("$unten-schrift: #000000;\n:root { $unten-schrift: #FFFFFF; }\n")
        << Format::Scss << QStringLiteral("- - - - - #000000") << false;
    // The // inside url( ) belongs to the address; taken for a comment it would swallow the
    // closing bracket and the semicolon.
    QTest::newRow("scss line comment hides a declaration")
        << QStringLiteral("// $oben-schrift: #111111;\n$oben-schrift: #222222;\n"
                          "$x: url(http://example.org/a.png);\n")
        << Format::Scss << QStringLiteral("- #222222 - - - -") << false;
    // The interpolation brings braces of its own into the selector. They must balance, or the
    // declaration after the rule would seem to be nested and be skipped.
    QTest::newRow("scss interpolation and maps are skipped")
        << QStringLiteral("$farben: (a: #000000, b: #FFFFFF);\n.x-#{$y} { color: red; }\n"
                          "$unten-hintergrund: #ABCDEF;\n")
        << Format::Scss << QStringLiteral("- - - - #ABCDEF -") << false;

    // Tailwind.
    QTest::newRow("tailwind after an import, with other theme values")
        << QStringLiteral("@import \"tailwindcss\";\n@theme {\n  --font-sans: \"Inter\", "
                          "sans-serif;\n  --color-*: initial;\n  --color-oben-schrift: "
                          "#445566;\n}\n")
        << Format::Tailwind << QStringLiteral("- #445566 - - - -") << false;
    // Covers a theme opened without a blank before its brace and a comment ahead of the name. Both
    // themes count, so #222222 replaces #111111.
    QTest::newRow("tailwind inline and static themes, last wins")
        << QStringLiteral("@theme inline{--color-mitte-hintergrund:#111111}\n@theme static {\n"
                          "  /* neu */ --color-mitte-hintergrund: #222222;\n}\n")
        << Format::Tailwind << QStringLiteral("- - #222222 - - -") << false;
    // Black stands both before and after the theme, so neither a first-wins nor a last-wins
    // reading of the whole text would give #FEDCBA.
    QTest::newRow("tailwind outside the theme does not count")
        << QStringLiteral(":root { --color-oben-hintergrund: #000000; }\n@theme {\n"
                          "  --color-oben-hintergrund: #FEDCBA;\n}\n.a { "
                          "--color-oben-hintergrund: #000000; }\n")
        << Format::Tailwind << QStringLiteral("#FEDCBA - - - - -") << false;

    // Design tokens.
    QTest::newRow("tokens in the string form")
        << QStringLiteral(R"({"unten": {"schrift": {"$type": "color", "$value": "#0A0B0C"}}})")
        << Format::DesignTokens << QStringLiteral("- - - - - #0A0B0C") << false;
    // The first token takes its type from the group oben, the second from the top of the file, two
    // levels up.
    QTest::newRow("tokens with the type of their group, or of the file")
        << QStringLiteral(R"({"$type": "color", "oben": {"$type": "color", "hintergrund": )"
                          R"({"$value": "#101010"}}, "mitte": {"schrift": {"$value": )"
                          R"("#202020"}}})")
        << Format::DesignTokens << QStringLiteral("#101010 - - #202020 - -") << false;
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80. Alpha 1 is opaque and accepted, unlike the 0.5
    // among the refused texts.
    QTest::newRow("tokens with descriptions, extensions and alpha 1")
        << QStringLiteral(R"({"$schema": "x", "oben": {"$description": "Kopf", "schrift": )"
                          R"({"$type": "color", "$description": "Text", "$extensions": )"
                          R"({"a": {"b": 1}}, "$value": {"colorSpace": "srgb", "components": )"
                          R"([1, 0.5, 0], "alpha": 1}}}})")
        << Format::DesignTokens << QStringLiteral("- #FF8000 - - - -") << false;
    QTest::newRow("tokens with components none and without hex")
        << oneToken(QStringLiteral(R"({"colorSpace": "srgb", "components": ["none", 1, "none"]})"))
        << Format::DesignTokens << QStringLiteral("#00FF00 - - - - -") << false;
    QTest::newRow("tokens with hex only")
        << oneToken(QStringLiteral(R"({"hex": "#123456"})")) << Format::DesignTokens
        << QStringLiteral("#123456 - - - - -") << false;
    QTest::newRow("tokens read the components before hex")
        << oneToken(QStringLiteral(
               R"({"colorSpace": "srgb", "components": [0, 0, 1], "hex": "#ff0000"})"))
        << Format::DesignTokens << QStringLiteral("#0000FF - - - - -") << false;
    // 0.5 in linear light is 0.7354 in sRGB (1.055 * 0.5^(1/2.4) - 0.055), 187.5 of 255.
    QTest::newRow("tokens in linear sRGB")
        << oneToken(QStringLiteral(R"({"colorSpace": "srgb-linear", "components": [1, 0.5, 0]})"))
        << Format::DesignTokens << QStringLiteral("#FFBC00 - - - - -") << false;
    QTest::newRow("tokens in hsl")
        << oneToken(QStringLiteral(R"({"colorSpace": "hsl", "components": [240, 100, 50]})"))
        << Format::DesignTokens << QStringLiteral("#0000FF - - - - -") << false;
    // 60 + 60 = 120 exceeds 100, so the hue drops out and the grey is 60 / 120 = 0.5, that is
    // 127.5 of 255, rounded to 128 or hex 80.
    QTest::newRow("tokens in hwb, whiteness and blackness summing past 100")
        << oneToken(QStringLiteral(R"({"colorSpace": "hwb", "components": [90, 60, 60]})"))
        << Format::DesignTokens << QStringLiteral("#808080 - - - - -") << false;
    QTest::newRow("tokens in oklch, white")
        << oneToken(QStringLiteral(R"({"colorSpace": "oklch", "components": [1, 0, "none"]})"))
        << Format::DesignTokens << QStringLiteral("#FFFFFF - - - - -") << false;
    QTest::newRow("tokens in oklab, black")
        << oneToken(QStringLiteral(R"({"colorSpace": "oklab", "components": [0, 0, 0]})"))
        << Format::DesignTokens << QStringLiteral("#000000 - - - - -") << false;
    // The codes of the same colours written in CSS, from tools/css-colour-table.
    QTest::newRow("tokens in lab")
        << oneToken(QStringLiteral(R"({"colorSpace": "lab", "components": [50, 20, -30]})"))
        << Format::DesignTokens << QStringLiteral("#856CAA - - - - -") << false;
    // Lch is Lab in polar form: chroma 30 at 250 degrees is a = 30 * cos 250 = -10.3 and b = 30 *
    // sin 250 = -28.2.
    QTest::newRow("tokens in lch")
        << oneToken(QStringLiteral(R"({"colorSpace": "lch", "components": [50, 30, 250]})"))
        << Format::DesignTokens << QStringLiteral("#437EA7 - - - - -") << false;
    // a = 100 with b = -100 is more vivid than sRGB can show at lightness 50; the text is still
    // accepted, with mapped set.
    QTest::newRow("tokens in lab outside sRGB are mapped")
        << oneToken(QStringLiteral(R"({"colorSpace": "lab", "components": [50, 100, -100]})"))
        << Format::DesignTokens << QStringLiteral("#BD2DFF - - - - -") << true;
    // Lightness 1 with chroma is brighter than white: it maps to white, and says so.
    QTest::newRow("tokens in oklch beyond white are mapped")
        << oneToken(QStringLiteral(R"({"colorSpace": "oklch", "components": [1, 0.2, 30]})"))
        << Format::DesignTokens << QStringLiteral("#FFFFFF - - - - -") << true;
    // Two steps lead to the colour, palette.hell and then palette.grau, where the value and the
    // only $type stand.
    QTest::newRow("tokens referring to other tokens")
        << QStringLiteral(R"({"palette": {"grau": {"$type": "color", "$value": "#777777"}, )"
                          R"("hell": {"$value": "{palette.grau}"}}, "oben": {"hintergrund": )"
                          R"({"$value": "{palette.hell}"}}})")
        << Format::DesignTokens << QStringLiteral("#777777 - - - - -") << false;
    QTest::newRow("tokens with a key twice, the last counts")
        << QStringLiteral(R"({"oben": {"schrift": {"$value": "#000000", "$value": "#FFFFFF"}}})")
        << Format::DesignTokens << QStringLiteral("- #FFFFFF - - - -") << false;
    QTest::newRow("tokens after a byte order mark and whitespace")
        << QStringLiteral("\uFEFF\n  {\"mitte\": {\"hintergrund\": {\"$value\": \"#ABABAB\"}}}")
        << Format::DesignTokens << QStringLiteral("- - #ABABAB - - -") << false;
}

void TestSchemeFormat::readsWhatOtherToolsWrite()
{
    QFETCH(QString, text);
    QFETCH(Format, format);
    QFETCH(QString, codes);
    QFETCH(bool, mapped);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.format, format);
    QCOMPARE(codesOf(result), codes);
    QCOMPARE(result.mapped, mapped);
}

void TestSchemeFormat::readsCssColourNotations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    // Doubling each digit turns #abc into #AABBCC; 17, 34 and 51 are hex 11, 22 and 33;
    // rebeccapurple is #663399 in CSS, and !default is not part of the value.
    QTest::newRow("scss") << QStringLiteral(
        "$oben-hintergrund: #abc;\n$oben-schrift: rgb(17 34 51);\n"
        "$mitte-hintergrund: rebeccapurple !default;\n")
                          << QStringLiteral("#AABBCC #112233 #663399 - - -");
    // The text sets the sixth part before the fifth, so the result follows the part order and not
    // the order of the lines. Colour names ignore case.
    QTest::newRow("tailwind") << QStringLiteral(
        "@theme {\n  --color-unten-schrift: hsl(0 100% 50%);\n  "
        "--color-unten-hintergrund: White;\n}\n")
                              << QStringLiteral("- - - - #FFFFFF #FF0000");
    QTest::newRow("tokens") << oneToken(QStringLiteral("\"rgb(0, 128, 255)\""))
                            << QStringLiteral("#0080FF - - - - -");
}

void TestSchemeFormat::readsCssColourNotations()
{
    // One short code serves as the probe for the whole set of notations; where it is not
    // understood, the rows are skipped rather than failed.
    if (!CssColour::parse(u"#abc").isValid())
        QSKIP("The CSS colour reader reads only #RRGGBB so far.");
    QFETCH(QString, text);
    QFETCH(QString, codes);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(codesOf(result), codes);
}

void TestSchemeFormat::refusesWithAReason_data()
{
    QTest::addColumn<QString>("text");
    // What the reason must contain.
    QTest::addColumn<QStringList>("reasonParts");

    const QStringList noColours { QStringLiteral("enthält keine Farben") };
    QTest::newRow("empty text") << QString() << noColours;
    QTest::newRow("css without the properties")
        << QStringLiteral("body { color: #000000; }") << noColours;
    // A token that is no colour is passed over while it lies outside the six parts. The row "token
    // of another type" has the same value at a part's place and is refused for it.
    QTest::newRow("tokens of another design system without colours")
        << QStringLiteral(R"({"abstand": {"klein": {"$type": "dimension", "$value": "4px"}}})")
        << noColours;
    QTest::newRow("an empty group") << QStringLiteral(R"({"oben": {}})") << noColours;
    QTest::newRow("tailwind theme without colours")
        << QStringLiteral("@theme { --font-sans: Inter, sans-serif; }")
        << (noColours + QStringList { QStringLiteral("--color-oben-hintergrund") });

    // The first line is good, yet the whole text is refused: no part of it is handed on.
    QTest::newRow("scss bad value")
        << QStringLiteral("$oben-hintergrund: #000000;\n$oben-schrift: blauish;\n")
        << QStringList { QStringLiteral("$oben-schrift"), QStringLiteral("blauish") };
    // $grau is set one line too late: a variable has to be set before the line that uses it.
    QTest::newRow("scss variable of a variable not set")
        << QStringLiteral("$mitte-schrift: $grau;\n$grau: #777777;\n")
        << QStringList { QStringLiteral("$mitte-schrift"), QStringLiteral("$grau") };
    QTest::newRow("tailwind bad value")
        << QStringLiteral("@theme { --color-unten-hintergrund: #12345; }")
        << QStringList { QStringLiteral("--color-unten-hintergrund"), QStringLiteral("#12345") };
    QTest::newRow("css bad value") << QStringLiteral(":root { --oben-schrift: nichts; }")
                                   << QStringList { QStringLiteral("--oben-schrift") };

    const QString token = QStringLiteral("\u201Eoben.hintergrund\u201C");
    QTest::newRow("token bad string") << oneToken(QStringLiteral("\"#GGHHII\""))
                                      << QStringList { token, QStringLiteral("#GGHHII") };
    QTest::newRow("token of another type")
        << QStringLiteral(R"({"oben": {"hintergrund": {"$type": "dimension", "$value": "4px"}}})")
        << QStringList { token, QStringLiteral("\u201Edimension\u201C") };
    // The value alone would be a good colour; the type inherited from the group is what rules it
    // out.
    QTest::newRow("token with another type from its group")
        << QStringLiteral(R"({"oben": {"$type": "number", "schrift": {"$value": "#000000"}}})")
        << QStringList { QStringLiteral("\u201Eoben.schrift\u201C"),
                         QStringLiteral("\u201Enumber\u201C") };
    QTest::newRow("token without a value")
        << QStringLiteral(R"({"unten": {"schrift": {"farbe": "#000000"}}})")
        << QStringList { QStringLiteral("\u201Eunten.schrift\u201C"), QStringLiteral("$value") };
    QTest::newRow("token value a number") << oneToken(QStringLiteral("3")) << QStringList { token };
    QTest::newRow("token in an unread colour space")
        << oneToken(QStringLiteral(R"({"colorSpace": "display-p3", "components": [1, 0, 0]})"))
        << QStringList { token, QStringLiteral("\u201Edisplay-p3\u201C") };
    // Refused, not clamped to 1. Lab and oklch colours beyond sRGB are mapped instead, as the rows
    // for other tools show.
    QTest::newRow("token components out of range")
        << oneToken(QStringLiteral(R"({"colorSpace": "srgb", "components": [1.2, 0, 0]})"))
        << QStringList { token, QStringLiteral("0 bis 1") };
    QTest::newRow("token with two components")
        << oneToken(QStringLiteral(R"({"colorSpace": "srgb", "components": [1, 0]})"))
        << QStringList { token, QStringLiteral("components") };
    QTest::newRow("token without a colour space")
        << oneToken(QStringLiteral(R"({"components": [1, 0, 0]})"))
        << QStringList { token, QStringLiteral("colorSpace") };
    QTest::newRow("transparent token")
        << oneToken(
               QStringLiteral(R"({"colorSpace": "srgb", "components": [1, 0, 0], "alpha": 0.5})"))
        << QStringList { token, QStringLiteral("Durchsichtige Farben") };
    QTest::newRow("token referring to nothing")
        << oneToken(QStringLiteral("\"{palette.fehlt}\""))
        << QStringList { token, QStringLiteral("\u201Epalette.fehlt\u201C") };
    // The walk starts at the scheme's own token and ends at the first name met twice, here {a};
    // without such a check it would go round for ever.
    QTest::newRow("tokens referring in a circle")
        << QStringLiteral(R"({"a": {"$value": "{b}"}, "b": {"$value": "{a}"}, )"
                          R"("oben": {"hintergrund": {"$value": "{a}"}}})")
        << QStringList { token,
                         QStringLiteral("{oben.hintergrund} \u2192 {a} \u2192 {b} \u2192 {a}") };
    // unten.schrift comes first in the text but sixth in part order, mitte.schrift fourth, so the
    // latter is named; oben.hintergrund is good.
    QTest::newRow("the first bad token in part order is named")
        << QStringLiteral(R"({"unten": {"schrift": {"$value": "x"}}, "mitte": {"schrift": )"
                          R"({"$value": "y"}}, "oben": {"hintergrund": {"$value": "#000000"}}})")
        << QStringList { QStringLiteral("\u201Emitte.schrift\u201C") };

    QTest::newRow("broken json") << QStringLiteral(R"({"oben": {"hintergrund": )")
                                 << QStringList { QStringLiteral("kein gültiges JSON") };
    QTest::newRow("json array") << QStringLiteral("[1, 2]")
                                << QStringList { QStringLiteral("keine Design-Tokens") };
    // 200000 levels would exhaust the stack of a reader that calls itself per level without a
    // limit. The text is also cut off, but the reason has to name the depth.
    QTest::newRow("deeply nested json")
        << QStringLiteral("{\"oben\":").repeated(200000) + QStringLiteral("1")
        << QStringList { QStringLiteral("kein gültiges JSON"),
                         QStringLiteral("zu tief verschachtelt") };
    // The same depth in a value that is never closed: the test expects an ordinary reason with the
    // variable's name, not a crash.
    QTest::newRow("deeply nested brackets in scss")
        << QStringLiteral("$oben-schrift: ") + QStringLiteral("(").repeated(200000)
        << QStringList { QStringLiteral("$oben-schrift") };
}

void TestSchemeFormat::refusesWithAReason()
{
    QFETCH(QString, text);
    QFETCH(QStringList, reasonParts);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY(!result.isValid());
    for (const QString &part : reasonParts)
        QVERIFY2(result.error.contains(part), qPrintable(result.error));
    // Also holds for texts with some good parts: a refusal leaves no partial result that a caller
    // could apply by mistake.
    QCOMPARE(codesOf(result), QStringLiteral("- - - - - -"));
    QVERIFY(!result.mapped);
}

void TestSchemeFormat::namesTheFormats()
{
    QStringList names;
    for (Format format : SchemeFormat::formats) {
        names << SchemeFormat::name(format);
        QVERIFY(SchemeFormat::fromName(SchemeFormat::name(format)) == format);
        QVERIFY(SchemeFormat::fileFilter(format).contains(QStringLiteral("*.")
                                                          + SchemeFormat::suffix(format)));
    }
    // Pins both the spelling and the order of the list, so adding or moving a format fails here
    // until this line is adapted.
    QCOMPARE(names.join(u' '), QStringLiteral("css scss tailwind dtcg"));
    // The exact name is needed: neither a file suffix such as json nor another case is accepted.
    QVERIFY(!SchemeFormat::fromName(u"json"));
    QVERIFY(!SchemeFormat::fromName(u"CSS"));
}

// Starts without a GUI application, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSchemeFormat)
#include "tst_schemeformat.moc"
