/*
 * Checks the reading and writing of colour schemes as design token JSON, with a light page and an
 * optional dark one. The tests feed token text, built inline, by a helper or from fixture files,
 * through SchemeFormat::read or DesignTokens::write and compare the outcome. Six-slot colour sets
 * are flattened to one line of codes, so that a failing comparison shows the whole set at once.
 * Accepted input is checked by its colours, refused input by fragments of its error message. No
 * test leaves state for another, so they can run in any order.
 */
#include "colour/htmlcolour.h"
#include "fixtures.h"
#include "formats/designtokens.h"
#include "formats/schemeformat.h"
#include "schemecodes.h"

#include <QFile>
#include <QTest>

namespace {

// Six different values, so that a swapped slot shows up in a comparison. The slot order, as the
// expectations below use it, is oben.hintergrund, oben.schrift, mitte.hintergrund, mitte.schrift,
// unten.hintergrund, unten.schrift.
ColourScheme::Colours lightColours()
{
    return { QColor(0xDD, 0xDD, 0xDD), QColor(0x00, 0x00, 0x00), QColor(0x99, 0x99, 0x99),
             QColor(0x1A, 0x2B, 0x3C), QColor(0xBB, 0xBB, 0xBB), QColor(0xFF, 0x80, 0x00) };
}

// Again six different values, and no slot equals the same slot of lightColours(), so a page read
// from the wrong side cannot pass unnoticed. Black occurs in both sets, but in slot two there and
// slot five here.
ColourScheme::Colours darkColours()
{
    return { QColor(0x16, 0x16, 0x16), QColor(0xF0, 0xF0, 0xF0), QColor(0x20, 0x20, 0x20),
             QColor(0xC0, 0xD0, 0xE0), QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xA0, 0x40) };
}

// Returns a null string when the file cannot be opened, which looks the same as an empty file.
// Callers that compare against the text therefore verify first that it is not empty.
QString fixtureText(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("designtokens/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Widens each plain colour to an optional, so that expected colours go through the same global
// codesOf() as the colours of a read result. Both sides of a comparison then have the same
// notation.
QString codesOf(const ColourScheme::Colours &colours)
{
    std::array<std::optional<QColor>, 6> optional;
    for (size_t i = 0; i < colours.size(); ++i)
        optional[i] = colours[i];
    return ::codesOf(optional);
}

// The file's own colours as "name light/dark" lines, "-" for a page without it.
QString fileColoursOf(const SchemeFormat::Result &result)
{
    // Joined without a final line break and in the order of result.fileColours, so the expected
    // strings depend on that order too. An empty list gives an empty string.
    QStringList lines;
    for (const SchemeFormat::FileColour &colour : result.fileColours) {
        lines << QStringLiteral("%1 %2/%3")
                     .arg(colour.name,
                          colour.light ? HtmlColour::fromColour(*colour.light)
                                       : QStringLiteral("-"),
                          colour.dark ? HtmlColour::fromColour(*colour.dark) : QStringLiteral("-"));
    }
    return lines.join(u'\n');
}

// A chain of tokens t0 → t1 → … → t(steps - 1), the last one a colour, and oben.hintergrund
// referring to t0: steps references in all.
QString chainOf(int steps)
{
    // The two closing braces end hintergrund and oben; the outermost object stays open for the
    // tokens added by the loop and is closed in the return. chainOf(2) gives oben.hintergrund →
    // {t0}, t0 → {t1}, t1 = #123456, which is two references.
    QString text = QStringLiteral("{\"oben\": {\"hintergrund\": {\"$value\": \"{t0}\"}}");
    for (int i = 0; i < steps; ++i) {
        // The token's number fills %1 first and its value %2 after that. The inner string has had
        // its own %1 replaced before it is passed in, so the two numberings do not mix.
        text += QStringLiteral(", \"t%1\": {\"$value\": %2}")
                    .arg(i)
                    .arg(i + 1 < steps ? QStringLiteral("\"{t%1}\"").arg(i + 1)
                                       : QStringLiteral("\"#123456\""));
    }
    return text + u'}';
}

} // namespace

// Qt Test calls each slot ending in _data once to build a table, then runs the slot of the same
// name once per row. QFETCH finds a column by its name and type, so both must match the addColumn
// call.
class TestDesignTokens : public QObject
{
    Q_OBJECT

private slots:
    void writesBothPagesAsAResolver();
    void roundTripsByteForByte_data();
    void roundTripsByteForByte();
    void readsFixtures_data();
    void readsFixtures();
    void resolvesReferences_data();
    void resolvesReferences();
    void refusesBrokenReferences_data();
    void refusesBrokenReferences();
    void offersTheFilesOwnNames_data();
    void offersTheFilesOwnNames();
    void boundsWhatALargeTextKeeps_data();
    void boundsWhatALargeTextKeeps();
};

void TestDesignTokens::writesBothPagesAsAResolver()
{
    const QString expected = fixtureText(QStringLiteral("both-pages.resolver.json"));
    // A fixture that is not found fails here, rather than as a confusing difference in the next
    // comparison.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(DesignTokens::write(lightColours(), darkColours()), expected);
    // Without a dark page the plain token file, as before.
    QCOMPARE(DesignTokens::write(lightColours(), std::nullopt),
             SchemeFormat::write(SchemeFormat::Format::DesignTokens, lightColours()));
    // Guards the choice of form itself: the resolver's key must be absent when there is one page,
    // even if both writers compared above were to change together.
    QVERIFY(!DesignTokens::write(lightColours(), std::nullopt).contains(u"resolutionOrder"));
}

void TestDesignTokens::roundTripsByteForByte_data()
{
    QTest::addColumn<bool>("withDark");
    QTest::newRow("light page only") << false;
    QTest::newRow("both pages") << true;
}

// Goes from colours to text, back to colours and to text again. Comparing the colours alone would
// miss a change of layout, and comparing the texts alone would miss an error that reading and
// writing share.
void TestDesignTokens::roundTripsByteForByte()
{
    QFETCH(bool, withDark);
    const std::optional<ColourScheme::Colours> dark
        = withDark ? std::optional(darkColours()) : std::nullopt;
    const QString text = DesignTokens::write(lightColours(), dark);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    // Text written by the program uses the scheme's own paths, so nothing is left for the user to
    // assign.
    QVERIFY(!result.needsAssignment());
    QCOMPARE(result.hasDarkPage(), withDark);
    // The start colours are the base the file is applied to. As the text holds all six light
    // colours, the result must equal lightColours() whatever that base is.
    const ColourScheme::Colours light = result.appliedTo(ColourScheme::startColours());
    QCOMPARE(light, lightColours());
    // With no dark page to begin with, the row without one must stay at nullopt, and the other
    // must yield all six dark colours.
    const std::optional<ColourScheme::Colours> readDark = result.darkAppliedTo(light, std::nullopt);
    QCOMPARE(readDark, dark);
    QCOMPARE(SchemeFormat::write(SchemeFormat::Format::DesignTokens, light, readDark), text);
}

// A "-" stands for a slot the file leaves unset, so six of them in the dark column mean a file
// without a dark page.
void TestDesignTokens::readsFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");
    QTest::newRow("$ref, $root and $extends")
        << QStringLiteral("references.tokens.json")
        << QStringLiteral("#1A33CC #FFFFFF #FFFFFF #FF8000 #FFCC99 #222222")
        << QStringLiteral("- - - - - -");
    // The first three slots differ between the pages and the last three are equal, so the row
    // covers colours the theme changes as well as colours common to both contexts.
    QTest::newRow("a resolver with a palette set and a theme modifier")
        << QStringLiteral("resolver.resolver.json")
        << QStringLiteral("#FFFFFF #000000 #EEEEEE #3366FF #3366FF #FFFFFF")
        << QStringLiteral("#000000 #FFFFFF #444444 #3366FF #3366FF #FFFFFF");
    // The same fixture is the expected output in writesBothPagesAsAResolver(), so a change to the
    // helper colours or to the written form needs the fixture changed as well.
    QTest::newRow("our own resolver") << QStringLiteral("both-pages.resolver.json")
                                      << codesOf(lightColours()) << codesOf(darkColours());
}

void TestDesignTokens::readsFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(QString, light);
    QFETCH(QString, dark);
    const QString text = fixtureText(fixture);
    QVERIFY(!text.isEmpty());
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    // Resolver files and plain token files report the same format.
    QCOMPARE(result.format, SchemeFormat::Format::DesignTokens);
    QCOMPARE(::codesOf(result.colours), light);
    QCOMPARE(::codesOf(result.darkColours), dark);
    // When the scheme's own paths are found, the file's names are not offered for assignment.
    QVERIFY(result.fileColours.empty());
}

void TestDesignTokens::resolvesReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    // In a JSON pointer ~1 stands for a slash and ~0 for a tilde, so a~1b/c~0d leads to the keys
    // "a/b" and "c~d". Splitting at slashes has to come before unescaping, or "a/b" would be taken
    // for two steps.
    QTest::newRow("$ref to a value, escaped ~0 and ~1")
        << QStringLiteral(R"({"p": {"a/b": {"c~d": {"$value": "#102030"}}}, "oben": )"
                          R"({"hintergrund": {"$value": {"$ref": "#/p/a~1b/c~0d/$value"}}}})")
        << QStringLiteral("#102030 - - - - -");
    // Here $ref replaces the token itself instead of its $value, and the target takes its type
    // from the group p around it.
    QTest::newRow("$ref in place of a whole token")
        << QStringLiteral(R"({"p": {"$type": "color", "a": {"$value": "#ABCDEF"}}, "oben": )"
                          R"({"schrift": {"$ref": "#/p/a"}}})")
        << QStringLiteral("- #ABCDEF - - - -");
    // The pointer lands on the text "{p.a}", not on a colour, so resolving has to go on from there
    // to reach #010203.
    QTest::newRow("$ref to a value that is an alias")
        << QStringLiteral(R"({"p": {"a": {"$value": "#010203"}, "b": {"$value": "{p.a}"}}, )"
                          R"("oben": {"schrift": {"$value": {"$ref": "#/p/b/$value"}}}})")
        << QStringLiteral("- #010203 - - - -");
    // mitte.hintergrund is a group here, since it also holds hover. Its own value sits under
    // $root, and that one fills the third slot, not the white of hover.
    QTest::newRow("$root token of our path")
        << QStringLiteral(R"({"mitte": {"hintergrund": {"$root": {"$type": "color", )"
                          R"("$value": "#0A0A0A"}, "hover": {"$value": "#FFFFFF"}}}})")
        << QStringLiteral("- - #0A0A0A - - -");
    // hintergrund comes from basis as #111111, while the group's own schrift, #333333, wins over
    // the inherited #222222.
    QTest::newRow("$extends inherits, its own tokens override")
        << QStringLiteral(R"({"basis": {"hintergrund": {"$value": "#111111"}, "schrift": )"
                          R"({"$value": "#222222"}}, "unten": {"$extends": "{basis}", )"
                          R"("schrift": {"$value": "#333333"}}})")
        << QStringLiteral("- - - - #111111 #333333");
    // oben has no tokens of its own and neither has b; the colour is found two groups away, in a.
    QTest::newRow("$extends over two groups")
        << QStringLiteral(R"({"a": {"hintergrund": {"$value": "#111111"}}, "b": {"$extends": )"
                          R"("{a}"}, "oben": {"$extends": "{b}"}})")
        << QStringLiteral("#111111 - - - - -");
    // The longest chain that is still accepted. Its counterpart with 65 steps is among the refused
    // rows, so the two pin the limit from both sides.
    QTest::newRow("64 steps") << chainOf(64) << QStringLiteral("#123456 - - - - -");
}

void TestDesignTokens::resolvesReferences()
{
    QFETCH(QString, text);
    QFETCH(QString, codes);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(::codesOf(result.colours), codes);
}

// The reason is checked by fragments, each of which must occur in the message. The wording around
// them may change, but the named token, the kind of fault and the trail may not.
void TestDesignTokens::refusesBrokenReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reasonParts");
    const QString arrow = QStringLiteral(" \u2192 ");
    // The trail starts at the token that asked and ends with the first reference to come up twice:
    // oben.schrift, a.b, c.d and a.b again.
    QTest::newRow("a circle of aliases")
        << QStringLiteral(R"({"a": {"b": {"$value": "{c.d}"}}, "c": {"d": {"$value": "{a.b}"}}, )"
                          R"("oben": {"schrift": {"$value": "{a.b}"}}})")
        << QStringList { QStringLiteral("\u201Eoben.schrift\u201C"), QStringLiteral("Kreis"),
                         QStringLiteral("{oben.schrift}") + arrow + QStringLiteral("{a.b}") + arrow
                             + QStringLiteral("{c.d}") + arrow + QStringLiteral("{a.b}") };
    QTest::newRow("a circle of $ref pointers")
        << QStringLiteral(R"({"a": {"$value": {"$ref": "#/b/$value"}}, "b": {"$value": )"
                          R"({"$ref": "#/a/$value"}}, "oben": {"schrift": {"$value": {"$ref": )"
                          R"("#/a/$value"}}}})")
        << QStringList { QStringLiteral("Kreis"),
                         QStringLiteral("#/a/$value") + arrow + QStringLiteral("#/b/$value") };
    QTest::newRow("a pointer to nothing")
        << QStringLiteral(
               R"({"oben": {"schrift": {"$value": {"$ref": "#/palette/fehlt/$value"}}}})")
        << QStringList { QStringLiteral("\u201Eoben.schrift\u201C"),
                         QStringLiteral("\u201E#/palette/fehlt/$value\u201C"),
                         QStringLiteral("nicht gibt") };
    QTest::newRow("a pointer to another file")
        << QStringLiteral(R"({"oben": {"schrift": {"$value": {"$ref": "farben.json#/a/$value"}}}})")
        << QStringList { QStringLiteral("anderen Datei") };
    // oben.hintergrund → t0 is the first reference and t63 → t64 the 65th, one more than allowed.
    // The message must still show where the chain starts.
    QTest::newRow("65 steps") << chainOf(65)
                              << QStringList { QStringLiteral("mehr als 64"),
                                               QStringLiteral("{oben.hintergrund}") + arrow
                                                   + QStringLiteral("{t0}") };
    // The circle lies in the inheritance, not in the aliases: looking for schrift in oben leads to
    // a, then b, then a again. The token named is unten.schrift, whose alias set off the search.
    QTest::newRow("groups extending each other")
        << QStringLiteral(R"({"a": {"$extends": "{b}"}, "b": {"$extends": "{a}"}, )"
                          R"("oben": {"$extends": "{a}"}, "x": {"$value": "{oben.schrift}"}, )"
                          R"("unten": {"schrift": {"$value": "{oben.schrift}"}}})")
        << QStringList { QStringLiteral("\u201Eunten.schrift\u201C"), QStringLiteral("Kreis") };
    // No path ever repeats here, so a check for circles alone would not end: a.schrift leads to
    // b.x.schrift, that to a.y.x.schrift, then b.x.y.x.schrift, longer with every round. The limit
    // of 64 steps stops it.
    QTest::newRow("groups extending each other's subgroups")
        << QStringLiteral(R"({"a": {"$extends": "{b.x}"}, "b": {"$extends": "{a.y}"}, )"
                          R"("oben": {"$extends": "{a}"}, "unten": {"schrift": {"$value": )"
                          R"("{oben.schrift}"}}})")
        << QStringList { QStringLiteral("\u201Eunten.schrift\u201C"),
                         QStringLiteral("mehr als 64") };
    QTest::newRow("a resolver source in another file")
        << QStringLiteral(R"({"version": "2025.10", "sets": {"s": {"sources": [{"$ref": )"
                          R"("farben.tokens.json"}]}}, "resolutionOrder": [{"$ref": "#/sets/s"}]})")
        << QStringList { QStringLiteral("\u201Efarben.tokens.json\u201C"),
                         QStringLiteral("anderen Datei") };
    // The light context is empty, so the fault can be met on the dark page alone, and the message
    // has to say which page it means.
    QTest::newRow("a token in the dark context only, unreadable")
        << QStringLiteral(
               R"({"version": "2025.10", "modifiers": {"theme": {"contexts": )"
               R"({"light": [], "dark": [{"oben": {"schrift": {"$value": "#GG0000"}}}]}}}, )"
               R"("resolutionOrder": [{"$ref": "#/modifiers/theme"}]})")
        << QStringList { QStringLiteral("\u201Eoben.schrift\u201C"),
                         QStringLiteral("dunklen Seite") };
    // With no colour at all, the message lists the paths that were looked for; one from each of
    // the three areas is checked.
    QTest::newRow("a file without any colour")
        << QStringLiteral(R"({"abstand": {"$type": "dimension", "klein": {"$value": "4px"}}})")
        << QStringList { QStringLiteral("oben.hintergrund"), QStringLiteral("mitte.schrift"),
                         QStringLiteral("unten.schrift") };
}

void TestDesignTokens::refusesBrokenReferences()
{
    QFETCH(QString, text);
    QFETCH(QStringList, reasonParts);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY(!result.isValid());
    // A refused file must not offer colours for assignment either.
    QVERIFY(result.fileColours.empty());
    for (const QString &part : reasonParts)
        QVERIFY2(result.error.contains(part), qPrintable(result.error));
}

void TestDesignTokens::offersTheFilesOwnNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");
    // The footer exists in the dark page only, hence the "-" before the slash; other names carry a
    // colour for both pages.
    QTest::newRow("a resolver of foreign names, both pages")
        << fixtureText(QStringLiteral("foreign.resolver.json"))
        << QStringLiteral("color.header.bg #F0F0F0/#202020\n"
                          "color.header.fg #101010/#101010\n"
                          "color.content.background #FFFFFF/#FFFFFF\n"
                          "color.content.text #101010/#101010\n"
                          "color.footer.bg -/#000000");
    // The brand colours have no $type and are recognised by their value, while the untyped "4px"
    // is left out. For the hsl value, hue 120 at full saturation and 25 % lightness gives a green
    // of one half, which is rounded to 0x80.
    QTest::newRow("a token file, untyped colours and $root tokens")
        << QStringLiteral(R"({"brand": {"$root": {"$value": "#FF0000"}, "bg": {"$value": )"
                          R"("{brand.$root}"}, "gap": {"$value": "4px"}}, "x": {"$type": )"
                          R"("color", "y": {"$value": {"colorSpace": "hsl", "components": )"
                          R"([120, 100, 25]}}}})")
        << QStringLiteral("brand.$root #FF0000/-\nbrand.bg #FF0000/-\nx.y #008000/-");
}

void TestDesignTokens::offersTheFilesOwnNames()
{
    QFETCH(QString, text);
    QFETCH(QString, colours);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY2(result.isValid(), qPrintable(result.error));
    // Such a file is valid, yet all six slots stay empty until its names have been assigned.
    QVERIFY(result.needsAssignment());
    QCOMPARE(::codesOf(result.colours), QStringLiteral("- - - - - -"));
    QCOMPARE(fileColoursOf(result), colours);
}

void TestDesignTokens::boundsWhatALargeTextKeeps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // Long lists are read through without being kept, so they count against no limit.
    QTest::newRow("a long list of numbers") << QStringLiteral("{\"x\":[")
            + QStringLiteral("0,").repeated(2000000)
            + QStringLiteral("0]}") << QStringLiteral("enthält keine Farben des Schemas");
    QTest::newRow("a long list of lists") << QStringLiteral("{\"x\":[")
            + QStringLiteral("[],").repeated(2000000)
            + QStringLiteral("[]]}") << QStringLiteral("enthält keine Farben des Schemas");
    QTest::newRow("a long list of objects") << QStringLiteral("{\"x\":[")
            + QStringLiteral("{},").repeated(2000000)
            + QStringLiteral("{}]}") << QStringLiteral("65.536");
    // Some twelve million characters of tiny members, all but the last with the same key. The
    // expected reason is their density, not the absence of colours.
    QTest::newRow("many short members") << QStringLiteral("{")
            + QStringLiteral("\"a\":0,").repeated(2000000)
            + QStringLiteral("\"b\":0}") << QStringLiteral("zu dicht gepackt");
}

// No row is readable as a scheme, so isValid() alone would prove little. The reason tells whether
// the text was read through and held no colours, or whether a limit stopped it.
void TestDesignTokens::boundsWhatALargeTextKeeps()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const SchemeFormat::Result result = SchemeFormat::read(text);
    QVERIFY(!result.isValid());
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
}

// Runs with a QCoreApplication, as colours and text need no display. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDesignTokens)
#include "tst_designtokens.moc"
