/*
 * Checks how a file's own colour names are split into words, how those words decide which file
 * colour each scheme part gets, and how a finished choice becomes an imported result. The first
 * two checks are tables of rows, each run through one short test function; the last builds a small
 * file result by hand. A choice holds, for each part, an index into the file's colour list, so the
 * order of that list is part of every expected value.
 */
#include "formats/colourassignment.h"
#include "formats/schemeformat.h"

#include <QtTest>

#include <optional>

// Lets a choice travel through a test table: addColumn and QFETCH store values by their meta type.
Q_DECLARE_METATYPE(ColourAssignment::Choice)

namespace {
// The choice as a test row writes it: the place of each part's colour, -1 for none.
ColourAssignment::Choice choice(std::array<int, ColourScheme::partCount> places)
{
    ColourAssignment::Choice result;
    for (size_t i = 0; i < places.size(); ++i) {
        // Place 0 is a real choice, the file's first colour, so only negative numbers leave the
        // part empty.
        if (places[i] >= 0)
            result[i] = size_t(places[i]);
    }
    return result;
}

// Every colour is the same red without a dark counterpart, so a guess can rest only on the names
// and their order. The order is kept: a name's index in the row is the place the choice refers to.
std::vector<SchemeFormat::FileColour> coloursNamed(const QStringList &names)
{
    std::vector<SchemeFormat::FileColour> colours;
    for (const QString &name : names)
        colours.push_back({ name, QColor(Qt::red), std::nullopt });
    return colours;
}
} // namespace

// The guess that gives a file's own colour names to the parts, and what a choice imports.
class TestColourAssignment : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the functions by the _data suffix: it fills the table first, then runs the
    // test once for each row. Rename both together, or QFETCH finds no data.
    void wordsOf_data();
    void wordsOf();
    void guess_data();
    void guess();
    void assignedSetsTheChosenColoursOfEachPage();
};

void TestColourAssignment::wordsOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("custom property")
        << "--brand-header-bg" << QStringList { "brand", "header", "bg" };
    QTest::newRow("scss variable") << "$footer_text" << QStringList { "footer", "text" };
    QTest::newRow("token path") << "color.main.surface"
                                << QStringList { "color", "main", "surface" };
    QTest::newRow("camelCase") << "headerBgColor" << QStringList { "header", "bg", "color" };
    // The last capital of a run belongs to the next word when small letters follow, so the split
    // falls between L and T. A run at the end of the name, as in the next row, stays whole.
    QTest::newRow("capitals run") << "HTMLText" << QStringList { "html", "text" };
    QTest::newRow("capitals at the end") << "headerBG" << QStringList { "header", "bg" };
    // Digits stay with the letters before them, and the capital after them starts a new word.
    QTest::newRow("digits") << "gray900Text" << QStringList { "gray900", "text" };
    QTest::newRow("German") << "--Oben-Schrift" << QStringList { "oben", "schrift" };
    QTest::newRow("separators only") << "--$." << QStringList {};
}

void TestColourAssignment::wordsOf()
{
    QFETCH(QString, name);
    QFETCH(QStringList, words);
    QCOMPARE(ColourAssignment::wordsOf(name), words);
}

void TestColourAssignment::guess_data()
{
    QTest::addColumn<QStringList>("names");
    // The place of the colour each part gets, in part order (top background, top text, middle
    // background, middle text, bottom background, bottom text); -1 leaves the part.
    QTest::addColumn<ColourAssignment::Choice>("expected");

    // Top background is place 1 (--header-bg), top text place 3 (--header-fg), and bottom text
    // place 0 (--footer-fg): fg and text are the same role, whatever the order in the file.
    QTest::newRow("English area and role words")
        << QStringList { "--footer-fg", "--header-bg", "--main-bg",
                         "--header-fg", "--main-text", "--footer-bg" }
        << choice({ 1, 3, 2, 4, 5, 0 });
    QTest::newRow("German words") << QStringList {
        "$oben-hintergrund-farbe", "$oben-schrift-farbe",      "$mitte-hintergrund-farbe",
        "$mitte-schrift-farbe",    "$unten-hintergrund-farbe", "$unten-schrift-farbe"
    } << choice({ 0, 1, 2, 3, 4, 5 });
    QTest::newRow("top, content, bottom; background, foreground")
        << QStringList { "topBackground",     "topForeground",    "contentBackground",
                         "contentForeground", "bottomBackground", "bottomForeground" }
        << choice({ 0, 1, 2, 3, 4, 5 });
    QTest::newRow("a lone pair serves every area")
        << QStringList { "--fg", "--bg" } << choice({ 1, 0, 1, 0, 1, 0 });
    QTest::newRow("an area's own colour wins over the general one")
        << QStringList { "--bg", "--text", "--header-bg", "--footer-text" }
        << choice({ 2, 1, 0, 1, 0, 3 });
    QTest::newRow("on- is text, whatever follows")
        << QStringList { "--md-surface", "--md-on-surface" } << choice({ 0, 1, 0, 1, 0, 1 });
    // The name without "on" has neither an area nor a role word, so the backgrounds stay empty.
    QTest::newRow("onPrimary in camelCase")
        << QStringList { "primary", "onPrimary" } << choice({ -1, 1, -1, 1, -1, 1 });
    QTest::newRow("an area alone is its background")
        << QStringList { "--header", "--footer", "--text" } << choice({ 0, 2, -1, 2, 1, 2 });
    // The top background takes place 1 (--surface), although --header names its area.
    QTest::newRow("a role word beats an area alone")
        << QStringList { "--header", "--surface" } << choice({ 1, -1, 1, -1, 1, -1 });
    QTest::newRow("of equally good names the first")
        << QStringList { "--bg", "--background", "--main-bg", "--main-surface" }
        << choice({ 0, -1, 2, -1, 0, -1 });
    QTest::newRow("a name of another area serves no part here")
        << QStringList { "--footer-bg" } << choice({ -1, -1, -1, -1, 0, -1 });
    QTest::newRow("tokens in groups")
        << QStringList { "color.header.bg",    "color.header.text", "color.content.surface",
                         "color.content.text", "color.footer.bg",   "color.footer.text" }
        << choice({ 0, 1, 2, 3, 4, 5 });
    // Only whole words count: these names merely begin with bg, text, top and main.
    QTest::newRow("word parts are no words")
        << QStringList { "--bgcolor", "--textured", "--topaz", "--mainland" }
        << choice({ -1, -1, -1, -1, -1, -1 });
    QTest::newRow("nothing fits") << QStringList { "--primary", "--accent", "--brand" }
                                  << choice({ -1, -1, -1, -1, -1, -1 });
    QTest::newRow("no colours") << QStringList {} << choice({ -1, -1, -1, -1, -1, -1 });
}

void TestColourAssignment::guess()
{
    QFETCH(QStringList, names);
    QFETCH(ColourAssignment::Choice, expected);
    const ColourAssignment::Choice guessed = ColourAssignment::guess(coloursNamed(names));
    // Compares part by part so that a failure names the part and both places, with -1 for none as
    // in the rows.
    for (size_t i = 0; i < expected.size(); ++i) {
        QVERIFY2(guessed[i] == expected[i],
                 qPrintable(QStringLiteral("part %1: %2 instead of %3")
                                .arg(i)
                                .arg(guessed[i] ? int(*guessed[i]) : -1)
                                .arg(expected[i] ? int(*expected[i]) : -1)));
    }
}

// Each page takes its own colour of the chosen file colour; a part not chosen, or a colour the
// file has not on that page, is left to the scheme.
void TestColourAssignment::assignedSetsTheChosenColoursOfEachPage()
{
    SchemeFormat::Result file;
    file.mapped = true;
    // The second colour has no dark value, which the dark choice below runs into.
    file.fileColours = {
        { QStringLiteral("--a"), QColor(0x11, 0x11, 0x11), QColor(0x22, 0x22, 0x22) },
        { QStringLiteral("--b"), QColor(0x33, 0x33, 0x33), std::nullopt },
    };
    // The first choice is for the light page, the second for the dark one. Place 0 serves parts 0
    // and 5 at once, and the dark page swaps the first two: part 0 points at --b and stays empty,
    // part 1 gets the dark value of --a.
    const SchemeFormat::Result result = ColourAssignment::assigned(
        file, choice({ 0, 1, -1, -1, -1, 0 }), choice({ 1, 0, -1, -1, -1, -1 }));
    QVERIFY(result.isValid());
    QVERIFY(!result.needsAssignment());
    QVERIFY(result.mapped);
    QCOMPARE(result.colours[0], std::optional<QColor>(QColor(0x11, 0x11, 0x11)));
    QCOMPARE(result.colours[1], std::optional<QColor>(QColor(0x33, 0x33, 0x33)));
    QCOMPARE(result.colours[2], std::nullopt);
    QCOMPARE(result.colours[5], std::optional<QColor>(QColor(0x11, 0x11, 0x11)));
    QCOMPARE(result.darkColours[0], std::nullopt);
    QCOMPARE(result.darkColours[1], std::optional<QColor>(QColor(0x22, 0x22, 0x22)));
    // Part 1 is the only dark colour set here, and one is enough for a dark page.
    QVERIFY(result.hasDarkPage());
}

// Runs without an application object, so the code tested here must not come to depend on one.
QTEST_APPLESS_MAIN(TestColourAssignment)
#include "tst_colourassignment.moc"
