/*
 * Measures colour proposals against an answer found by brute force. initTestCase turns the rows of
 * three tables into goals, runs one search over all 2^24 colours for them, and stores the answers
 * in m_exhaustive. The three matching tests then fetch their answer by index: the pairs come
 * first, the simulated pairs next, the pages last, so the order in everyGoal and the offsets in
 * the tests have to agree. The other tests need no search: they check written-out proposals,
 * colours that already reach their target, OKLab coordinates, and the lower bound that
 * OkLab::estimateBox gives for a box of colours.
 */
#include "colour/colourvision.h"
#include "colour/contrast.h"
#include "colour/contrastproposal.h"
#include "colour/htmlcolour.h"
#include "colour/oklab.h"
#include "colourcode.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

namespace {
// A part to change (current), the colour it stands against (other) and the ratio to reach. The
// rows are the proposals the exhaustive search below checks.
struct Pair
{
    // Doubles as the QTest row name, so it should stay unique within its table for a failure to
    // point to one row.
    const char *name;
    const char *current;
    const char *other;
    // Compared with >=, so a ratio of exactly the target counts as reached.
    double target;
};

// The position of a row here is also the position of its answer in m_exhaustive. A row whose
// current colour has three equal channels is searched among the 256 greys alone, so "#808080" on
// red gets a grey even if a tinted colour would lie nearer; the other rows are searched among all
// colours.
const Pair pairs[] = {
    // Greys stay grey.
    { "grey text on white, AA", "#777777", "#FFFFFF", 4.5 },
    { "grey text on white, AAA", "#777777", "#FFFFFF", 7.0 },
    { "grey background under black text, AAA", "#777777", "#000000", 7.0 },
    { "near-white text on white, AAA", "#FAFAFA", "#FFFFFF", 7.0 },
    { "dark grey text on black, AA", "#303030", "#000000", 4.5 },
    { "grey text on a red background, AA", "#808080", "#FF0000", 4.5 },
    // Saturated colours, some far below the target.
    { "red background under white text, AA", "#FF0000", "#FFFFFF", 4.5 },
    { "yellow text on white, AA", "#FFFF00", "#FFFFFF", 4.5 },
    { "yellow text on white, AAA", "#FFFF00", "#FFFFFF", 7.0 },
    { "blue text on black, AA", "#0000FF", "#000000", 4.5 },
    { "green background under black text, AAA", "#008000", "#000000", 7.0 },
    { "magenta text on cyan, AA", "#FF00FF", "#00FFFF", 4.5 },
    { "magenta background under grey text, AA", "#FF00FF", "#808080", 4.5 },
    { "blue on brown, AA", "#3366CC", "#996633", 4.5 },
    { "blue on brown, AAA", "#3366CC", "#996633", 7.0 },
    { "cyan background under white text, AA", "#00FFFF", "#FFFFFF", 4.5 },
    { "cyan background under white text, AAA", "#00FFFF", "#FFFFFF", 7.0 },
    // Just below each threshold (just above: reachingColourIsKept).
    { "violet on white just below AA", "#9A46FD", "#FFFFFF", 4.5 },
    { "green on black just below AA", "#158700", "#000000", 4.5 },
    { "purple on white just below AAA", "#7E3C9A", "#FFFFFF", 7.0 },
    { "teal on black just below AAA", "#1CA0D1", "#000000", 7.0 },
    // Out of reach on this side.
    { "black text on grey, AAA", "#000000", "#777777", 7.0 },
    { "olive text on grey, AAA", "#808000", "#777777", 7.0 },
    // Arbitrary mixtures.
    { "mixed 1", "#1F6E43", "#C2A9E0", 4.5 },
    { "mixed 2", "#D4581B", "#2A2F8C", 7.0 },
    { "mixed 3", "#6B7F00", "#EDEDED", 7.0 },
    { "mixed 4", "#4C0D7A", "#5E5E5E", 4.5 },
};

// The same under a colour-vision simulation: a proposal must reach the target as seen too.
struct SimulatedPair
{
    const char *name;
    const char *current;
    const char *other;
    double target;
    ColourVision::Deficiency deficiency;
    int strength;
};

using Deficiency = ColourVision::Deficiency;
// The answers follow those of pairs, so row i is found at std::size(pairs) + i. In the first row
// the colour passes for normal vision and fails as seen; a proposal that left the vision out of
// account would return "#D03000" itself and differ from the search.
const SimulatedPair simulatedPairs[] = {
    { "passes, fails only as seen, deuteranopia, AA", "#D03000", "#FFFFFF", 4.5,
      Deficiency::Deuteranopia, 100 },
    { "grey text on white, protanopia, AA", "#777777", "#FFFFFF", 4.5, Deficiency::Protanopia,
      100 },
    { "red background under black text, protanopia, AA", "#FF0000", "#000000", 4.5,
      Deficiency::Protanopia, 100 },
    { "green text on red, deuteranopia, AA", "#00A000", "#C00000", 4.5, Deficiency::Deuteranopia,
      100 },
    { "far below, deuteranopia, AA", "#05453D", "#AB2C2F", 4.5, Deficiency::Deuteranopia, 100 },
    { "orange under white text, deuteranopia 60 %, AA", "#FF8000", "#FFFFFF", 4.5,
      Deficiency::Deuteranopia, 60 },
    { "blue text on yellow, tritanopia, AAA", "#4060FF", "#FFFF00", 7.0, Deficiency::Tritanopia,
      100 },
    { "magenta on teal, achromatopsia, AA", "#C040C0", "#008080", 4.5, Deficiency::Achromatopsia,
      100 },
    { "black on white, reached, tritanopia, AAA", "#000000", "#FFFFFF", 7.0, Deficiency::Tritanopia,
      100 },
    { "black text on grey, tritanopia, AAA: out of reach", "#000000", "#777777", 7.0,
      Deficiency::Tritanopia, 100 },
};

// Three areas, one text colour for all: their texts, their backgrounds, the target and the
// simulation the colour must reach it under too (none for normal vision).
struct Page
{
    const char *name;
    // These are the colours to stay near: their squared distances to a candidate are added up. The
    // candidate must then reach the target on all three backgrounds, not just on the one with the
    // same position.
    const char *texts[3];
    const char *backgrounds[3];
    double target;
    ColourVision::Deficiency deficiency;
};

// The two rows on white and black show how narrow the choice can be. With the ratio (lighter +
// 0.05) / (darker + 0.05), AA on white needs a luminance of at most 1.05 / 4.5 - 0.05 = 0.183, and
// AA on black at least 4.5 * 0.05 - 0.05 = 0.175, which leaves a thin band. Replacing one white by
// #F0F0F0 (luminance 0.871) lowers the upper limit to 0.155, below the 0.175, and nothing is left.
const Page pages[] = {
    { "black on light greys, reached",
      { "#000000", "#000000", "#000000" },
      { "#DDDDDD", "#999999", "#BBBBBB" },
      4.5,
      Deficiency::None },
    { "greys on white and black, AA: a narrow band",
      { "#333333", "#CCCCCC", "#808080" },
      { "#FFFFFF", "#000000", "#FFFFFF" },
      4.5,
      Deficiency::None },
    { "greys on white, black and near white, AA: out of reach",
      { "#333333", "#CCCCCC", "#808080" },
      { "#FFFFFF", "#000000", "#F0F0F0" },
      4.5,
      Deficiency::None },
    { "colours on light and dark, AA: out of reach",
      { "#3366CC", "#FFFFFF", "#FFFF00" },
      { "#FFFFFF", "#102040", "#800000" },
      4.5,
      Deficiency::None },
    { "mixed colours, AAA",
      { "#AED1AB", "#497262", "#9592B1" },
      { "#41B059", "#DCF448", "#E49A89" },
      7.0,
      Deficiency::None },
    { "mixed colours, AA",
      { "#FECFEE", "#AC99B7", "#E7F51E" },
      { "#36C032", "#CD92CD", "#F6E2EE" },
      4.5,
      Deficiency::None },
    { "dark backgrounds, AAA",
      { "#FFCC00", "#80FFFF", "#FFFFFF" },
      { "#000000", "#202060", "#402000" },
      7.0,
      Deficiency::None },
    { "tints, deuteranopia, AA",
      { "#C04040", "#40C040", "#4040C0" },
      { "#FFFFFF", "#FFE0E0", "#E0FFE0" },
      4.5,
      Deficiency::Deuteranopia },
    { "dark backgrounds, tritanopia, AAA",
      { "#FFCC00", "#80FFFF", "#FFFFFF" },
      { "#000000", "#202060", "#402000" },
      7.0,
      Deficiency::Tritanopia },
};

QColor colourOf(const char *code)
{
    return colourFromCode(QString::fromLatin1(code));
}

// Decides which candidates a pair is searched among. Black and white count as grey too, so a
// proposal for black text is sought among greys and never gains a tint.
bool isGrey(const QColor &colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue();
}

// The answer of the exhaustive search: every colour (every grey for a grey), nearest first, then
// the lower code.
struct Nearest
{
    // A sum of squares, not a root, as comparing needs no more. Infinity lets the first colour
    // that reaches the target win over the empty answer.
    double distance = std::numeric_limits<double>::infinity();
    // The largest value stands for "nothing found", which requires that
    // ContrastProposal::codeNumber does not yield it for a colour.
    quint32 code = std::numeric_limits<quint32>::max();

    bool found() const { return code != std::numeric_limits<quint32>::max(); }
    // Merges the answers of two threads by the order the search promises. With equal distances and
    // the codes 0x102030 and 0x0F2030 the second is kept. An answer with nothing found changes
    // nothing here: its infinite distance is not smaller and its code not lower.
    void take(const Nearest &other)
    {
        if (other.distance < distance || (other.distance == distance && other.code < code))
            *this = other;
    }
};

// fromRgb ignores the alpha byte of a QRgb, so the result is opaque whatever the upper byte of the
// code holds.
QColor colourOfCode(quint32 code)
{
    return QColor::fromRgb(QRgb(code));
}

// What the exhaustive search looks for: the colour nearest to the froms together (the sum of the
// squared distances, added in their order) whose ratio against each other colour reaches the
// target, and as the vision shows it too; among greys only, or among all colours.
struct Goal
{
    // One entry for a pair, three for a page. Equal texts are entered as often as they occur and
    // weigh accordingly.
    std::vector<OkLab> froms;
    // Luminances instead of colours: the ratio needs nothing else, and working them out here keeps
    // that out of the loop over 2^24 candidates.
    std::vector<double> others;
    // The same colours after the simulation, in the same order. They are filled in for normal
    // vision as well, but read only when the vision is not normal.
    std::vector<double> seenOthers;
    ColourVision vision;
    double target;
    // Chooses which of the two loops in searchEveryColour feeds this goal: the 256 greys or all
    // colours.
    bool greysOnly;
};

// The order of froms is kept, because a sum of doubles can change in its last bits with the order
// of its terms, and equal distances are recognised by exact comparison.
Goal goalOf(const std::vector<QColor> &froms, const std::vector<QColor> &others, double target,
            const ColourVision &vision, bool greysOnly)
{
    Goal goal { {}, {}, {}, vision, target, greysOnly };
    for (const QColor &from : froms)
        goal.froms.push_back(OkLab::fromColour(from));
    for (const QColor &other : others) {
        goal.others.push_back(Contrast::relativeLuminance(other));
        goal.seenOthers.push_back(Contrast::relativeLuminance(vision.simulate(other)));
    }
    return goal;
}

// Looks at every candidate once for all goals: all 2^24 colours, red values shared out over a few
// threads, and all 256 greys for the goals among greys. Each colour's OKLab coordinates and
// luminance are computed once; which colours reach a target is decided by the same ratio as the
// contrast verdicts, as seen by Contrast::ratio of the simulated colours, which is worked out only
// for a colour nearer than the best so far.
std::vector<Nearest> searchEveryColour(const std::vector<Goal> &goals)
{
    // Indices are sorted into two groups, not the goals themselves, so each answer stays at the
    // position of its goal, which the tests count on.
    std::vector<size_t> colourful;
    std::vector<size_t> greyGoals;
    for (size_t i = 0; i < goals.size(); ++i)
        (goals[i].greysOnly ? greyGoals : colourful).push_back(i);
    // Examines one candidate for the listed goals, cheapest test first: the ratios from a
    // luminance already known, then the distance, then the simulation. It reads the goals and
    // writes only through the array it is given, so several threads can run it at once as long as
    // each passes its own array.
    const auto look = [&goals](QColor colour, const std::vector<size_t> &which, Nearest *nearest) {
        const OkLab lab = OkLab::fromColour(colour);
        const double luminance = Contrast::relativeLuminance(colour);
        for (const size_t i : which) {
            const Goal &goal = goals[i];
            // A single other colour short of the target rules the candidate out for this goal,
            // however well it does against the rest.
            bool reaches = true;
            for (const double other : goal.others)
                reaches = reaches && Contrast::ratioOfLuminances(luminance, other) >= goal.target;
            if (!reaches)
                continue;
            // For three black texts and a candidate of lightness 0.1 with a and b at 0, each text
            // adds 0.01 and the sum is 0.03.
            double distance = 0.0;
            for (const OkLab &from : goal.froms) {
                const double dl = lab.lightness - from.lightness;
                const double da = lab.a - from.a;
                const double db = lab.b - from.b;
                distance += dl * dl + da * da + db * db;
            }
            // Candidates come in rising codes, so an equal distance never wins here.
            if (distance >= nearest[i].distance)
                continue;
            // reaches is still true at this point, so the simulated ratios can only take the
            // candidate away, never bring back one that fails for normal vision.
            if (!goal.vision.isNormal()) {
                const double seen = Contrast::relativeLuminance(goal.vision.simulate(colour));
                for (const double other : goal.seenOthers)
                    reaches = reaches && Contrast::ratioOfLuminances(seen, other) >= goal.target;
            }
            if (reaches)
                nearest[i] = { distance, ContrastProposal::codeNumber(colour) };
        }
    };

    // Starts as "nothing found" for each goal, and stays so for a goal no candidate reaches; the
    // tests take that as out of reach.
    std::vector<Nearest> result(goals.size());
    // Done on the calling thread before the others start. The greys come in rising order, as the
    // tie rule in look needs.
    for (int v = 0; v < 256; ++v)
        look(QColor::fromRgb(v, v, v), greyGoals, result.data());

    const int threads = 4;
    // Each thread gets a row of answers of its own, so no lock is needed. The vector must keep its
    // size while the threads run, since they hold pointers into it.
    std::vector<std::vector<Nearest>> found(size_t(threads), std::vector<Nearest>(goals.size()));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs. The
        // rest is captured by reference, which holds because the threads are joined before these
        // locals end.
        workers.emplace_back([&, t] {
            Nearest *nearest = found[size_t(t)].data();
            // Thread 1 takes the red values 1, 5, 9 up to 253, that is 64 of the 256. Within a
            // thread red still rises, and green and blue inside it, so the codes rise too.
            for (int r = t; r < 256; r += threads) {
                for (int g = 0; g < 256; ++g) {
                    for (int b = 0; b < 256; ++b)
                        look(QColor::fromRgb(r, g, b), colourful, nearest);
                }
            }
        });
    }
    // The answers may be read only after the join; before it a thread could still be writing them.
    for (std::thread &worker : workers)
        worker.join();
    // A thread knows the lowest code only among its own red values, so ties between threads are
    // settled by take. Goals among greys are left out, as their answers already stand in result.
    for (const std::vector<Nearest> &part : found) {
        for (const size_t i : colourful)
            result[i].take(part[i]);
    }
    return result;
}

// The goals of the three tables, in their order: pairs, simulated pairs, pages.
std::vector<Goal> everyGoal()
{
    std::vector<Goal> goals;
    for (const Pair &pair : pairs) {
        const QColor current = colourOf(pair.current);
        goals.push_back(goalOf({ current }, { colourOf(pair.other) }, pair.target, ColourVision(),
                               isGrey(current)));
    }
    for (const SimulatedPair &pair : simulatedPairs) {
        const QColor current = colourOf(pair.current);
        goals.push_back(goalOf({ current }, { colourOf(pair.other) }, pair.target,
                               ColourVision(pair.deficiency, pair.strength), isGrey(current)));
    }
    for (const Page &page : pages) {
        std::vector<QColor> texts, backgrounds;
        for (int i = 0; i < 3; ++i) {
            texts.push_back(colourOf(page.texts[i]));
            backgrounds.push_back(colourOf(page.backgrounds[i]));
        }
        // Pages are always searched among all colours, even where the three texts are grey, so the
        // common colour may carry a slight tint. The strength of 100 has to match the vision that
        // commonTextMatchesExhaustiveSearch builds.
        goals.push_back(
            goalOf(texts, backgrounds, page.target, ColourVision(page.deficiency, 100), false));
    }
    return goals;
}
} // namespace

// QtTest runs the private slots by itself: initTestCase once before the rest, and each slot ending
// in _data ahead of the test whose name it extends, which then runs once for each row.
class TestContrastProposal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesExhaustiveSearch_data();
    void matchesExhaustiveSearch();
    void matchesExhaustiveSearchUnderSimulation_data();
    void matchesExhaustiveSearchUnderSimulation();
    void commonTextMatchesExhaustiveSearch_data();
    void commonTextMatchesExhaustiveSearch();
    void knownProposals_data();
    void knownProposals();
    void reachingColourIsKept_data();
    void reachingColourIsKept();
    void okLabOfKnownColours_data();
    void okLabOfKnownColours();
    void boxEstimateHoldsForEveryColour_data();
    void boxEstimateHoldsForEveryColour();

private:
    // Written once by initTestCase and only read afterwards. With 27 pairs, the first simulated
    // pair has index 27; the pages begin after the simulated pairs.
    std::vector<Nearest> m_exhaustive;
};

// All goals share one pass, since a search for each row would convert the 2^24 colours to OKLab
// anew every time. QtTest also runs this when a single test is picked on the command line, so the
// answers are there in that case too.
void TestContrastProposal::initTestCase()
{
    m_exhaustive = searchEveryColour(everyGoal());
}

// The index is the one column, because the test needs it twice: for the row of the table and for
// the stored answer.
void TestContrastProposal::matchesExhaustiveSearch_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(pairs)); ++i)
        QTest::newRow(pairs[i].name) << i;
}

// Compares codes, not distances, so the choice between equally near colours is tested as well:
// ContrastProposal::nearest must take the lower code, as the search does.
void TestContrastProposal::matchesExhaustiveSearch()
{
    QFETCH(int, index);
    const Pair &pair = pairs[index];
    const QColor current = colourFromCode(QString::fromLatin1(pair.current));
    const QColor other = colourFromCode(QString::fromLatin1(pair.other));
    const Nearest &expected = m_exhaustive[size_t(index)];

    const std::optional<QColor> proposal = ContrastProposal::nearest(current, other, pair.target);
    if (Contrast::ratio(current, other) >= pair.target) {
        // Already reaching: the exhaustive search finds the colour itself at distance 0.
        QCOMPARE(expected.distance, 0.0);
    }
    // This happens when both directions end too early. Against #777777 (luminance 0.1845) a ratio
    // of 7 needs a lighter colour of 7 * 0.2345 - 0.05 = 1.59, above white's 1, or a darker one of
    // 0.2345 / 7 - 0.05, which is below 0.
    if (!expected.found()) {
        // value_or keeps the message valid without a proposal, as the text may be built even when
        // the check holds.
        QVERIFY2(!proposal, qPrintable(HtmlColour::fromColour(proposal.value_or(0))));
        return;
    }
    QVERIFY(proposal);
    QCOMPARE(HtmlColour::fromColour(*proposal),
             HtmlColour::fromColour(colourOfCode(expected.code)));
    // Measured on the two colours themselves, so it does not lean on the luminances the search
    // worked with.
    QVERIFY(Contrast::ratio(*proposal, other) >= pair.target);
    if (isGrey(current))
        QVERIFY(isGrey(*proposal));
}

void TestContrastProposal::matchesExhaustiveSearchUnderSimulation_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(simulatedPairs)); ++i)
        QTest::newRow(simulatedPairs[i].name) << i;
}

void TestContrastProposal::matchesExhaustiveSearchUnderSimulation()
{
    QFETCH(int, index);
    const SimulatedPair &pair = simulatedPairs[index];
    const QColor current = colourOf(pair.current);
    const QColor other = colourOf(pair.other);
    const ColourVision vision(pair.deficiency, pair.strength);
    // Skips the answers of the plain pairs, which everyGoal puts first.
    const Nearest &expected = m_exhaustive[std::size(pairs) + size_t(index)];

    const std::optional<QColor> proposal
        = ContrastProposal::nearest(current, other, pair.target, vision);
    // Reaching here includes the simulated view. A colour that passes for normal vision alone gets
    // a different colour as its answer, at a distance above 0.
    if (ContrastProposal::reaches(current, other, pair.target, vision))
        QCOMPARE(expected.distance, 0.0);
    if (!expected.found()) {
        QVERIFY2(!proposal, qPrintable(HtmlColour::fromColour(proposal.value_or(0))));
        return;
    }
    QVERIFY(proposal);
    QCOMPARE(HtmlColour::fromColour(*proposal),
             HtmlColour::fromColour(colourOfCode(expected.code)));
    // Both views are measured, because a colour can pass in either one and fail in the other.
    QVERIFY(Contrast::ratio(*proposal, other) >= pair.target);
    QVERIFY(Contrast::ratio(vision.simulate(*proposal), vision.simulate(other)) >= pair.target);
}

void TestContrastProposal::commonTextMatchesExhaustiveSearch_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(pages)); ++i)
        QTest::newRow(pages[i].name) << i;
}

// Rebuilds the texts, backgrounds and vision of the page the way everyGoal did; a difference
// between the two would compare answers to different questions.
void TestContrastProposal::commonTextMatchesExhaustiveSearch()
{
    QFETCH(int, index);
    const Page &page = pages[index];
    std::vector<QColor> texts, backgrounds;
    for (int i = 0; i < 3; ++i) {
        texts.push_back(colourOf(page.texts[i]));
        backgrounds.push_back(colourOf(page.backgrounds[i]));
    }
    const ColourVision vision(page.deficiency, 100);
    const Nearest &expected
        = m_exhaustive[std::size(pairs) + std::size(simulatedPairs) + size_t(index)];

    const std::optional<QColor> common
        = ContrastProposal::nearestForAll(texts, backgrounds, page.target, vision);
    if (!expected.found()) {
        QVERIFY2(!common, qPrintable(HtmlColour::fromColour(common.value_or(0))));
        return;
    }
    QVERIFY(common);
    QCOMPARE(HtmlColour::fromColour(*common), HtmlColour::fromColour(colourOfCode(expected.code)));
    // Tests the backgrounds one by one, so that a common colour which serves two of them and
    // misses the third is noticed.
    for (const QColor &background : backgrounds)
        QVERIFY(ContrastProposal::reaches(*common, background, page.target, vision));
}

// The results are written out instead of computed, so an error that the search and the proposals
// share, for instance in the luminance, would still show. #777777 on white has 1.05 / 0.2345 =
// 4.48 : 1, and the next darker grey, #767676, already gives 4.54.
void TestContrastProposal::knownProposals_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("other");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("proposal"); // empty: out of reach
    QTest::addColumn<QString>("ratio");

    QTest::newRow("grey text on white, AA") << "#777777"
                                            << "#FFFFFF" << 4.5 << "#767676"
                                            << "4,54 : 1";
    QTest::newRow("grey text on white, AAA") << "#777777"
                                             << "#FFFFFF" << 7.0 << "#595959"
                                             << "7,00 : 1";
    QTest::newRow("black text on grey, AAA") << "#000000"
                                             << "#777777" << 7.0 << QString() << QString();
    // The ends of the grey scale show why nothing is found: white gives 4.48 : 1 against this grey
    // and black 0.2345 / 0.05 = 4.69 : 1, both far from 7.
    QTest::newRow("white text on grey, AAA") << "#FFFFFF"
                                             << "#777777" << 7.0 << QString() << QString();
    QTest::newRow("grey background under black text, AAA") << "#777777"
                                                           << "#000000" << 7.0 << "#959595"
                                                           << "7,01 : 1";
}

void TestContrastProposal::knownProposals()
{
    QFETCH(QString, current);
    QFETCH(QString, other);
    QFETCH(double, target);
    QFETCH(QString, proposal);
    QFETCH(QString, ratio);

    const QColor otherColour = colourFromCode(other);
    const std::optional<QColor> found
        = ContrastProposal::nearest(colourFromCode(current), otherColour, target);
    if (proposal.isEmpty()) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(HtmlColour::fromColour(*found), proposal);
    // Compares the formatted text, which covers the decimal comma and the two decimals along with
    // the value.
    QCOMPARE(Contrast::formatRatio(Contrast::ratio(*found, otherColour)), ratio);
}

void TestContrastProposal::reachingColourIsKept_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("other");
    QTest::addColumn<double>("target");

    // Just above each threshold, and on it: #595959 on white is 7.0 : 1 to two decimals.
    QTest::newRow("grey on white at AA") << "#767676"
                                         << "#FFFFFF" << 4.5;
    QTest::newRow("grey on white at AAA") << "#595959"
                                          << "#FFFFFF" << 7.0;
    QTest::newRow("green on white just above AA") << "#0E8763"
                                                  << "#FFFFFF" << 4.5;
    QTest::newRow("brown on black just above AA") << "#9A694D"
                                                  << "#000000" << 4.5;
    QTest::newRow("blue on white just above AAA") << "#233CF2"
                                                  << "#FFFFFF" << 7.0;
    QTest::newRow("pink on black just above AAA") << "#EE64A5"
                                                  << "#000000" << 7.0;
}

// The colour itself has distance 0, which no other can undercut. A different result would mean
// that the proposal judges the target more strictly than Contrast::ratio or loses its starting
// colour on the way.
void TestContrastProposal::reachingColourIsKept()
{
    QFETCH(QString, current);
    QFETCH(QString, other);
    QFETCH(double, target);

    const QColor colour = colourFromCode(current);
    // Guards the table: for a row that misses its target, a different colour would be the right
    // answer.
    QVERIFY(Contrast::ratio(colour, colourFromCode(other)) >= target);
    const std::optional<QColor> found
        = ContrastProposal::nearest(colour, colourFromCode(other), target);
    QVERIFY(found);
    QCOMPARE(HtmlColour::fromColour(*found), current);
}

void TestContrastProposal::okLabOfKnownColours_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    // Published OKLab coordinates of the sRGB primaries and of white and black.
    QTest::newRow("white") << "#FFFFFF" << 1.0 << 0.0 << 0.0;
    QTest::newRow("black") << "#000000" << 0.0 << 0.0 << 0.0;
    QTest::newRow("red") << "#FF0000" << 0.62796 << 0.22486 << 0.12585;
    QTest::newRow("green") << "#00FF00" << 0.86644 << -0.23389 << 0.17950;
    QTest::newRow("blue") << "#0000FF" << 0.45201 << -0.03246 << -0.31153;
}

// The tolerance of 1e-4 is wider than the rounding of the five decimals in the table, yet far
// below a visible difference. On failure the message gives the value that was computed.
void TestContrastProposal::okLabOfKnownColours()
{
    QFETCH(QString, colour);
    QFETCH(double, lightness);
    QFETCH(double, a);
    QFETCH(double, b);

    const OkLab lab = OkLab::fromColour(colourFromCode(colour));
    QVERIFY2(qAbs(lab.lightness - lightness) < 1e-4, qPrintable(QString::number(lab.lightness)));
    QVERIFY2(qAbs(lab.a - a) < 1e-4, qPrintable(QString::number(lab.a)));
    QVERIFY2(qAbs(lab.b - b) < 1e-4, qPrintable(QString::number(lab.b)));
}

// low and high both belong to the box, and no channel of low may exceed that of high. Otherwise
// the loops of the test visit nothing, the nearest distance stays infinite, and any bound passes.
void TestContrastProposal::boxEstimateHoldsForEveryColour_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<double>("leastLuminance");
    QTest::addColumn<double>("mostLuminance");

    // Boxes at black and at white, thin and thick ones, and small ones around or near `from`,
    // where the bound comes close to the distance; with and without a luminance limit that cuts
    // through the box. Bounds above a colour's distance would make the proposal miss it; bounds
    // far too low only make it slow (bench_proposal).
    QTest::newRow("at black") << "#808080"
                              << "#000000"
                              << "#0F0F0F" << 0.0 << 1.0;
    QTest::newRow("at white") << "#204080"
                              << "#F0F0F0"
                              << "#FFFFFF" << 0.0 << 1.0;
    QTest::newRow("one blue column") << "#FF8000"
                                     << "#400000"
                                     << "#4000FF" << 0.0 << 1.0;
    QTest::newRow("one red row") << "#0000FF"
                                 << "#003080"
                                 << "#FF3080" << 0.0 << 1.0;
    // from lies inside the box, so the nearest distance is 0 and the bound may not be above 0.
    QTest::newRow("holding from") << "#336699"
                                  << "#306090"
                                  << "#3F6F9F" << 0.0 << 1.0;
    // The box begins one step above from in red and in green, so from is just outside and the true
    // distance is very small.
    QTest::newRow("beside from") << "#336699"
                                 << "#346799"
                                 << "#3B6E9F" << 0.0 << 1.0;
    QTest::newRow("saturated corner") << "#777777"
                                      << "#E0E000"
                                      << "#FFFF1F" << 0.0 << 1.0;
    QTest::newRow("dark blues") << "#FFFFFF"
                                << "#000020"
                                << "#1010FF" << 0.0 << 1.0;
    // Both corners are the same colour. No channel has any extent here, which is why the test
    // leaves out its last check for this row.
    QTest::newRow("a single colour") << "#123456"
                                     << "#ABCDEF"
                                     << "#ABCDEF" << 0.0 << 1.0;
    // #777777 has a luminance of 0.1845.
    QTest::newRow("lighter part, from below") << "#707070"
                                              << "#606060"
                                              << "#9F9F9F" << 0.1845 << 1.0;
    QTest::newRow("darker part, from above") << "#808080"
                                             << "#606060"
                                             << "#9F9F9F" << 0.0 << 0.1845;
    QTest::newRow("lighter part of a colourful box") << "#204060"
                                                     << "#103050"
                                                     << "#5080C0" << 0.15 << 1.0;
    QTest::newRow("darker part of a colourful box") << "#C08040"
                                                    << "#806020"
                                                    << "#D0A070" << 0.0 << 0.25;
    QTest::newRow("thin slice of luminance") << "#00FF00"
                                             << "#402000"
                                             << "#A0A0A0" << 0.2 << 0.21;
}

// Walks the whole box and compares the nearest distance it meets with the estimate. The bound may
// lie below that distance or equal it, but not above. The boxes stay small enough for this:
// #606060 to #9F9F9F holds 64 values in each channel, 262144 colours.
void TestContrastProposal::boxEstimateHoldsForEveryColour()
{
    QFETCH(QString, from);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(double, leastLuminance);
    QFETCH(double, mostLuminance);

    const OkLab origin = OkLab::fromColour(colourFromCode(from));
    const QColor least = colourFromCode(low);
    const QColor greatest = colourFromCode(high);
    const OkLab::BoxEstimate estimate
        = OkLab::estimateBox(origin, least, greatest, { leastLuminance, mostLuminance });
    double nearest = std::numeric_limits<double>::infinity();
    for (int r = least.red(); r <= greatest.red(); ++r) {
        for (int g = least.green(); g <= greatest.green(); ++g) {
            for (int b = least.blue(); b <= greatest.blue(); ++b) {
                const QColor colour = QColor::fromRgb(r, g, b);
                const double luminance = Contrast::relativeLuminance(colour);
                // Both limits are inclusive. Colours beyond them are passed over, as the bound
                // speaks only for the part of the box within the limits and such a colour may well
                // lie nearer.
                if (luminance < leastLuminance || luminance > mostLuminance)
                    continue;
                nearest
                    = std::min(nearest, OkLab::distanceSquared(origin, OkLab::fromColour(colour)));
            }
        }
    }
    QVERIFY2(estimate.distanceSquaredBound <= nearest,
             qPrintable(QStringLiteral("bound %1, nearest %2")
                            .arg(estimate.distanceSquaredBound)
                            .arg(nearest)));
    // The channel number counts red, green, blue from 0. The test asks only that the channel named
    // has some extent, not that it is the widest: "one blue column" has the extents 0, 0 and 255,
    // so 2 is the one possible answer there. Dividing a box along a channel without extent would
    // not make it smaller.
    const int extents[3] = { greatest.red() - least.red(), greatest.green() - least.green(),
                             greatest.blue() - least.blue() };
    if (least != greatest)
        QVERIFY(extents[estimate.widestChannel] > 0);
}

// Runs without an application object, as the tests use colours and numbers but no event loop and
// no windows.
QTEST_APPLESS_MAIN(TestContrastProposal)
#include "tst_contrastproposal.moc"
