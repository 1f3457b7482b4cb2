/*
 * Checks how SchemeCssReader turns CSS text into six optional colours, one for each part of the
 * scheme, or into an error message. A table of texts drives the main test, with the outcome given
 * as six codes or as fragments of the message. The round trip starts from codes instead: SchemeCss
 * writes them as CSS, the reader parses that, and the same bytes must come out when it is written
 * again. The last test lays a partial result over a full set of colours. The tests share no state.
 */
#include "colour/htmlcolour.h"
#include "formats/schemecss.h"
#include "formats/schemecssreader.h"
#include "schemecodes.h"

#include <QTest>

namespace {

// These three are looked up in the message with contains(), so rewording the reader's messages
// means changing them here too.
const QString noScheme = QStringLiteral("In der Zwischenablage ist kein Farbschema im CSS-Format.");
const QString notAColour = QStringLiteral("keine CSS-Farbe");
const QString several = QStringLiteral("mehr als eine Farbe");

// The result as six codes separated by blanks, "-" for a part the text leaves out.
QString codesOf(const SchemeCssReader::Result &result)
{
    // The leading :: picks the global codesOf, which takes the colours themselves, over the
    // function of the same name defined here.
    return ::codesOf(result.colours);
}

} // namespace

class TestSchemeCssReader : public QObject
{
    Q_OBJECT

private slots:
    // Runs once per row of its _data partner, so a failing text is reported under its row name and
    // the other rows still run.
    void readsTheSixProperties_data();
    void readsTheSixProperties();
    void roundTripGivesTheSameText_data();
    void roundTripGivesTheSameText();
    void appliesOnlyThePartsItSets();
};

void TestSchemeCssReader::readsTheSixProperties_data()
{
    QTest::addColumn<QString>("css");
    // The six codes of a valid result; empty when the text is refused.
    QTest::addColumn<QString>("codes");
    // What the error message must contain.
    QTest::addColumn<QStringList>("errorParts");

    // Six different codes, so that two swapped parts would show. The order is top, middle, bottom,
    // each with background before text. The digits come in pairs, which lets a row write #778899
    // as #789.
    const QString all = QStringLiteral("#112233 #445566 #778899 #AABBCC #DDEEFF #001122");

    // Valid.
    QTest::newRow("our own copy") << SchemeCss::fromCodes(
        { QStringLiteral("#112233"), QStringLiteral("#445566"), QStringLiteral("#778899"),
          QStringLiteral("#AABBCC"), QStringLiteral("#DDEEFF"), QStringLiteral("#001122") })
                                  << all << QStringList();
    // The properties stand in another order than the result, which goes by name and not by
    // position. For example rgb(68,85,102) is 0x44, 0x55, 0x66 and lands in second place as
    // #445566.
    QTest::newRow("mixed notations, any order, no rule")
        << QStringLiteral("--unten-schrift: rgb(0 17 34);--mitte-schrift:#abc;"
                          "--oben-hintergrund : RGB( 17 , 34 , 51 ) ;\n"
                          "--unten-hintergrund:#dDeEfF;--oben-schrift:rgb(68,85,102);"
                          "--mitte-hintergrund: #789")
        << QStringLiteral("#112233 #445566 #778899 #AABBCC #DDEEFF #001122") << QStringList();
    // A comment may stand between any two tokens, even between the name and its colon, and does
    // not become part of the value.
    QTest::newRow("comments everywhere")
        << QStringLiteral("/*a*/:root/*b*/{/*c*/--oben-schrift/*d*/:/*e*/#fff/*f*/;/*g*/}/*h*/")
        << QStringLiteral("- #FFFFFF - - - -") << QStringList();
    QTest::newRow("tabs and CRLF")
        << QStringLiteral(":root\r\n{\r\n\t--mitte-schrift\t:\trgb(1,\t2,\t3)\r\n}\r\n")
        << QStringLiteral("- - - #010203 - -") << QStringList();
    // The end of the text closes a declaration just as a semicolon does.
    QTest::newRow("partial, last one without a semicolon")
        << QStringLiteral("--oben-hintergrund: #000000; --unten-schrift: #FFF")
        << QStringLiteral("#000000 - - - - #FFFFFF") << QStringList();
    QTest::newRow("closing brace ends the value")
        << QStringLiteral(":root{--oben-schrift:#fff}") << QStringLiteral("- #FFFFFF - - - -")
        << QStringList();
    // Leading zeros mean neither octal nor a digit limit: 007 is 7, 0255 is 255 and eleven zeros
    // are 0, which gives #07FF00.
    QTest::newRow("leading zeros") << QStringLiteral("--oben-schrift: rgb(007, 0255, 00000000000)")
                                   << QStringLiteral("- #07FF00 - - - -") << QStringList();
    QTest::newRow("repeated property, last wins")
        << QStringLiteral("--oben-schrift: #000; --oben-schrift: #fff;")
        << QStringLiteral("- #FFFFFF - - - -") << QStringList();
    // Only the last value of a property is judged. An error raised as soon as blau is met would
    // refuse this text.
    QTest::newRow("a bad value overridden later")
        << QStringLiteral("--oben-schrift: blau; --oben-schrift: #00f;")
        << QStringLiteral("- #0000FF - - - -") << QStringList();
    // Declarations are found at any brace depth, here inside :root within @media. The var() at the
    // end names a property without setting it, so --oben-schrift stays unset.
    QTest::newRow("among other rules and properties")
        << QStringLiteral("body { color: red; margin: 0 }\n@media screen {\n  :root { "
                          "--mitte-hintergrund: #123456; --breite: 10px }\n}\n"
                          "a:hover { color: var(--oben-schrift); }")
        << QStringLiteral("- - #123456 - - -") << QStringList();
    // An open comment runs to the end of the text but leaves the value in front of it intact.
    QTest::newRow("unterminated comment after the value")
        << QStringLiteral("--oben-schrift: #fff /* noch offen")
        << QStringLiteral("- #FFFFFF - - - -") << QStringList();
    // The NULs sit between two semicolons and so form a piece of their own, which is skipped
    // without harming its neighbours.
    QTest::newRow("NUL bytes between declarations")
        << QStringLiteral("--oben-schrift: #fff;") + QString(3, QChar(0))
            + QStringLiteral(";--mitte-schrift: #000")
        << QStringLiteral("- #FFFFFF - #000000 - -") << QStringList();

    // Percentages are rounded to the nearest step: 10% of 255 is 25.5 and becomes 26 or 1A, 20% is
    // 51 or 33, 30% is 76.5 and becomes 77 or 4D. The ff at the end of #336699ff is full opacity
    // and therefore accepted.
    QTest::newRow("every notation of CSS Color 4")
        << QStringLiteral(":root { --oben-hintergrund: red; --oben-schrift: hsl(120deg 100% 50%); "
                          "--mitte-hintergrund: rgb(10%, 20%, 30%); --mitte-schrift: #336699ff; "
                          "--unten-hintergrund: oklch(55% 0.15 260); --unten-schrift: lab(0 0 0) }")
        << QStringLiteral("#FF0000 #00FF00 #1A334D #336699 #396FC8 #000000") << QStringList();
    // Out of range numbers are clamped, not refused: 256 becomes FF, -1 becomes 00 and the alpha
    // of 4 counts as 1. The fraction 1.5 is rounded to 2.
    QTest::newRow("clamped channels, fractions and an alpha of 1")
        << QStringLiteral("--oben-schrift: rgb(256, 0, 0); --mitte-schrift: rgb(1.5,2,3,4); "
                          "--unten-schrift: rgba(-1,2,3)")
        << QStringLiteral("- #FF0000 - #020203 - #000203") << QStringList();
    // The !important is cut off before the value is read as a colour.
    QTest::newRow("!important") << QStringLiteral("--unten-schrift: #fff !important;")
                                << QStringLiteral("- - - - - #FFFFFF") << QStringList();
    // This chroma lies outside sRGB; the reader takes the nearest colour its mapping gives instead
    // of reporting an error.
    QTest::newRow("a colour mapped into sRGB")
        << QStringLiteral("--oben-schrift: oklch(70% 0.4 150)")
        << QStringLiteral("- #00C248 - - - -") << QStringList();

    // None of the six.
    QTest::newRow("empty") << QString() << QString() << QStringList { noScheme };
    QTest::newRow("plain text") << QStringLiteral("Hallo Welt") << QString()
                                << QStringList { noScheme };
    // A name has to match as a whole: --oben is too short and --oben-hintergrund-2 merely begins
    // like a known one.
    QTest::newRow("other custom properties")
        << QStringLiteral(":root { --oben: #fff; --oben-hintergrund-2: #000 }") << QString()
        << QStringList { noScheme };
    QTest::newRow("names are case-sensitive")
        << QStringLiteral("--Oben-Schrift: #fff") << QString() << QStringList { noScheme };
    QTest::newRow("name without colon")
        << QStringLiteral("--oben-schrift #fff;") << QString() << QStringList { noScheme };
    QTest::newRow("only inside a comment")
        << QStringLiteral("/* --oben-schrift: #fff; */") << QString() << QStringList { noScheme };
    QTest::newRow("unterminated comment swallows it")
        << QStringLiteral("/* --oben-schrift: #fff;") << QString() << QStringList { noScheme };
    // The semicolon inside the quotes must not start a declaration, so strings have to be skipped
    // as a unit.
    QTest::newRow("only inside a string")
        << QStringLiteral("a { content: \"x; --oben-schrift: #fff\" }") << QString()
        << QStringList { noScheme };
    // A reference has no colon after the name, and that colon is what makes a declaration.
    QTest::newRow("only as a reference") << QStringLiteral("a { color: var(--oben-schrift) }")
                                         << QString() << QStringList { noScheme };
    // Within parentheses a semicolon does not separate declarations, so the name after it is not
    // taken.
    QTest::newRow("inside parentheses")
        << QStringLiteral("x(;--oben-schrift: #fff)") << QString() << QStringList { noScheme };

    // A present property with a bad value.
    const auto bad = [](const char *property, const QString &value) {
        // Yields two fragments, the property name and the value between German quotation marks.
        // Because the marks enclose it, a message that quotes more or less than the value fails
        // the row.
        return QStringList { QLatin1String(property),
                             QStringLiteral("\u201E") + value + QStringLiteral("\u201C") };
    };
    QTest::newRow("German colour name")
        << QStringLiteral("--oben-hintergrund: blau;") << QString()
        << bad("--oben-hintergrund", QStringLiteral("blau")) + QStringList { notAColour };
    // Five is no valid length for a hex colour; 3, 4, 6 and 8 digits are.
    QTest::newRow("five digits") << QStringLiteral("--oben-schrift: #12345") << QString()
                                 << bad("--oben-schrift", QStringLiteral("#12345"));
    QTest::newRow("no hex digits") << QStringLiteral("--oben-schrift: #ggg") << QString()
                                   << bad("--oben-schrift", QStringLiteral("#ggg"));
    // With a comma after the first channel, the blank between 2 and 3 is no longer a separator.
    QTest::newRow("mixed separators") << QStringLiteral("--mitte-schrift: rgb(1, 2 3)") << QString()
                                      << bad("--mitte-schrift", QStringLiteral("rgb(1, 2 3)"));
    // Percentages are fine when all three channels use them, as in the CSS Color 4 row; mixed with
    // plain numbers in the comma form they are refused.
    QTest::newRow("percentages") << QStringLiteral("--mitte-schrift: rgb(10%,2,3)") << QString()
                                 << bad("--mitte-schrift", QStringLiteral("rgb(10%,2,3)"));
    // The end of the text closes a declaration but not an open function.
    QTest::newRow("unclosed rgb") << QStringLiteral("--mitte-schrift: rgb(1,2,3") << QString()
                                  << bad("--mitte-schrift", QStringLiteral("rgb(1,2,3"));
    QTest::newRow("two colours") << QStringLiteral("--unten-schrift: #fff #000") << QString()
                                 << bad("--unten-schrift", QStringLiteral("#fff #000"))
            + QStringList { several };
    // The syntax is valid, but a scheme colour has to be opaque, so an alpha below 1 gets a
    // message of its own.
    QTest::newRow("transparent") << QStringLiteral("--unten-schrift: rgb(0 0 0 / 50%)") << QString()
                                 << bad("--unten-schrift", QStringLiteral("rgb(0 0 0 / 50%)"))
            + QStringList { QStringLiteral("Durchsichtige Farben") };
    QTest::newRow("color()") << QStringLiteral("--oben-schrift: color(display-p3 1 0 0)")
                             << QString()
                             << bad("--oben-schrift", QStringLiteral("color(display-p3 1 0 0)"))
            + QStringList { QStringLiteral("color()") };
    // A property that is present but empty is an error, not the same as one that is left out.
    QTest::newRow("empty value") << QStringLiteral("--unten-hintergrund: ;") << QString()
                                 << QStringList { QStringLiteral("--unten-hintergrund"),
                                                  QStringLiteral("keinen Wert") };
    // The valid white is dropped as well: the test expects six dashes for a refused text, so no
    // half-read scheme can be applied.
    QTest::newRow("one good, one bad: nothing is taken")
        << QStringLiteral("--oben-schrift: #fff; --unten-schrift: weiss") << QString()
        << bad("--unten-schrift", QStringLiteral("weiss"));
    // The order in the text decides, not that of the parts: --unten-schrift is the last part but
    // comes first here.
    QTest::newRow("two bad: the first in the text is named")
        << QStringLiteral("--unten-schrift: a; --oben-schrift: b") << QString()
        << bad("--unten-schrift", QStringLiteral("a"));
    // Comments do not nest: the first "*/" ends the comment.
    QTest::newRow("nested comment")
        << QStringLiteral("/* a /* --oben-schrift: #fff */ --mitte-schrift: #000 */") << QString()
        << bad("--mitte-schrift", QStringLiteral("#000 */"));
    // A NUL is shown as U+FFFD, so the message stays printable and does not end early where it is
    // used as a C string.
    QTest::newRow("NUL inside the value")
        << QStringLiteral("--oben-schrift: #f") + QChar(0) + QStringLiteral("f") << QString()
        << bad("--oben-schrift", QStringLiteral("#f\uFFFDf"));
    // Both line breaks together become one blank, which keeps the message on a single line.
    QTest::newRow("line break inside the value is shown as a blank")
        << QStringLiteral("--oben-schrift: #fff\n\n#000") << QString()
        << bad("--oben-schrift", QStringLiteral("#fff #000"));

    // Hostile sizes: the scan is linear and the message stays short.
    QTest::newRow("huge value is cut in the message")
        << QStringLiteral("--oben-schrift: ") + QString(1 << 20, u'x') << QString()
        << bad("--oben-schrift", QString(40, u'x') + QChar(0x2026));
    // About a million blanks have to be skipped before the value. Rescanning them from each
    // position would take quadratic time.
    QTest::newRow("huge whitespace before the value")
        << QStringLiteral("--oben-schrift:") + QString(1 << 20, u' ') + QStringLiteral("#abc")
        << QStringLiteral("- #AABBCC - - - -") << QStringList();
    // The first opener starts the comment and the other 262,143 are its contents, so the single
    // closer at the end is enough.
    QTest::newRow("many comment openers")
        << QStringLiteral("/* ").repeated(1 << 18) + QStringLiteral("*/--oben-schrift:#fff")
        << QStringLiteral("- #FFFFFF - - - -") << QStringList();
    // The braces are never closed and the property still counts. A parser that recursed once per
    // brace could run out of stack here.
    QTest::newRow("many open braces")
        << QStringLiteral("{").repeated(1 << 18) + QStringLiteral("--oben-schrift:#fff")
        << QStringLiteral("- #FFFFFF - - - -") << QStringList();
    // Unlike open braces, open parentheses hide what follows, so the property after the semicolon
    // is not found.
    QTest::newRow("many open parentheses")
        << QStringLiteral("(").repeated(1 << 18) + QStringLiteral(";--oben-schrift:#fff")
        << QString() << QStringList { noScheme };
    QTest::newRow("many declarations, last wins")
        << QStringLiteral("--oben-schrift:#000;").repeated(1 << 16)
            + QStringLiteral("--oben-schrift:#fff")
        << QStringLiteral("- #FFFFFF - - - -") << QStringList();
    // Nothing after the open quote is read as a declaration, not even on the next line.
    QTest::newRow("unterminated string") << QStringLiteral("a{content:'") + QString(1 << 18, u'x')
            + QStringLiteral("\n--oben-schrift:#fff")
                                         << QString() << QStringList { noScheme };
    QTest::newRow("only NUL bytes")
        << QString(1 << 16, QChar(0)) << QString() << QStringList { noScheme };
    // Only the property name is checked; how the message shows half a surrogate pair is left open.
    QTest::newRow("lone surrogate in the value") << QStringLiteral("--oben-schrift: ")
            + QChar(0xD800) << QString() << QStringList { QStringLiteral("--oben-schrift") };
}

void TestSchemeCssReader::readsTheSixProperties()
{
    QFETCH(QString, css);
    QFETCH(QString, codes);
    QFETCH(QStringList, errorParts);
    const SchemeCssReader::Result result = SchemeCssReader::parse(css);
    // An empty codes column selects the refusal branch, so a row for a valid text must always fill
    // it, with dashes for parts left out.
    if (codes.isEmpty()) {
        QVERIFY(!result.isValid());
        for (const QString &part : errorParts)
            QVERIFY2(result.error.contains(part), qPrintable(result.error));
        // Holds for the rows with huge values too, since the value is quoted in shortened form.
        QVERIFY(result.error.size() < 200);
        QCOMPARE(codesOf(result), QStringLiteral("- - - - - -"));
    } else {
        QVERIFY2(result.isValid(), qPrintable(result.error));
        QCOMPARE(codesOf(result), codes);
    }
}

// Each row needs exactly six codes, as they are copied into an array of six, and in the upper-case
// form that HtmlColour::fromColour returns, because the result is compared as text.
void TestSchemeCssReader::roundTripGivesTheSameText_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("start page") << QStringList { "#DDDDDD", "#000000", "#999999",
                                                 "#000000", "#BBBBBB", "#000000" };
    QTest::newRow("extremes") << QStringList { "#000000", "#FFFFFF", "#FF0000",
                                               "#00FF00", "#0000FF", "#010101" };
    QTest::newRow("all different")
        << QStringList { "#123456", "#789ABC", "#DEF012", "#345678", "#9ABCDE", "#F01234" };
}

void TestSchemeCssReader::roundTripGivesTheSameText()
{
    QFETCH(QStringList, codes);
    std::array<QString, 6> input;
    std::copy(codes.cbegin(), codes.cend(), input.begin());
    const QString css = SchemeCss::fromCodes(input);

    const SchemeCssReader::Result result = SchemeCssReader::parse(css);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    std::array<QString, 6> readBack;
    for (size_t i = 0; i < readBack.size(); ++i) {
        // Has to come before the dereference below: on failure QVERIFY leaves the test, so an
        // empty optional is never read.
        QVERIFY(result.colours[i].has_value());
        readBack[i] = HtmlColour::fromColour(*result.colours[i]);
    }
    QCOMPARE(readBack, input);
    QCOMPARE(SchemeCss::fromCodes(readBack).toUtf8(), css.toUtf8());
}

// Sets only indices 1 and 4; the other four must come through from the start colours unchanged.
void TestSchemeCssReader::appliesOnlyThePartsItSets()
{
    const SchemeCssReader::Result result
        = SchemeCssReader::parse(u"--oben-schrift: #fff; --unten-hintergrund: rgb(1 2 3)");
    QVERIFY(result.isValid());
    const ColourScheme::Colours start = ColourScheme::startColours();
    ColourScheme::Colours expected = start;
    expected[1] = QColor::fromRgb(255, 255, 255);
    expected[4] = QColor::fromRgb(1, 2, 3);
    QCOMPARE(result.appliedTo(start), expected);
}

// Parsing text and comparing colours needs no application object or event loop, so the variant
// without one is enough.
QTEST_APPLESS_MAIN(TestSchemeCssReader)
#include "tst_schemecssreader.moc"
