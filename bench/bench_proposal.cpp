// Cost of one contrast proposal (ContrastProposal::nearest): for a table of pairs (the part to
// change, the colour it stands against, AA or AAA), each proposal timed on its own, then the
// median and the worst over the table; then the slowest pairs found so, each timed by name.
//
//   bench_proposal [runs per pair]         the table, then the slowest pairs
//   bench_proposal [runs per pair] slowest the slowest pairs only (for callgrind: one dump each)
#include "benchharness.h"

#include "colour/contrast.h"
#include "colour/contrastproposal.h"
#include "colour/htmlcolour.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct Pair
{
    QColor current;
    QColor other;
    double target;
};

QColor rgb(int red, int green, int blue)
{
    return QColor::fromRgb(red, green, blue);
}

// The next colour of a xorshift sequence: the same pairs in every run.
QColor randomColour(quint32 &state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Red in the lowest byte, then green, then blue.
    const quint32 value = state & 0xFFFFFFu;
    return rgb(int(value & 0xFF), int((value >> 8) & 0xFF), int(value >> 16));
}

// Hand-picked cases (greys, saturated colours far below the target, out of reach), then a fixed
// pseudo-random sample of colour pairs, each at both levels; only pairs below the target, since
// the window asks for proposals only there.
std::vector<Pair> pairTable()
{
    std::vector<Pair> pairs;
    const auto add = [&pairs](const QColor &current, const QColor &other, double target) {
        if (Contrast::ratio(current, other) < target)
            pairs.push_back({ current, other, target });
    };
    const QColor white = rgb(255, 255, 255);
    const QColor black = rgb(0, 0, 0);
    for (const double target : { 4.5, 7.0 }) {
        add(rgb(0x77, 0x77, 0x77), white, target);
        add(black, rgb(0x77, 0x77, 0x77), target);
        add(rgb(255, 255, 0), white, target);
        add(rgb(255, 0, 0), white, target);
        add(rgb(0, 0, 255), black, target);
        add(rgb(0, 255, 255), white, target);
        add(rgb(255, 0, 255), rgb(0, 255, 255), target);
        add(rgb(0x33, 0x66, 0xCC), rgb(0x99, 0x66, 0x33), target);
        add(rgb(0x80, 0x80, 0x00), rgb(0x77, 0x77, 0x77), target);
    }
    quint32 state = 0x2545F491u;
    const auto next = [&state] {
        return randomColour(state);
    };
    while (pairs.size() < 400) {
        const QColor current = next();
        const QColor other = next();
        add(current, other, pairs.size() % 2 == 0 ? 4.5 : 7.0);
    }
    return pairs;
}

QString describe(const Pair &pair)
{
    const std::optional<QColor> proposal
        = ContrastProposal::nearest(pair.current, pair.other, pair.target);
    return QStringLiteral("%1 against %2 to %3: %4")
        .arg(HtmlColour::fromColour(pair.current), HtmlColour::fromColour(pair.other))
        .arg(pair.target)
        .arg(proposal ? HtmlColour::fromColour(*proposal) : QStringLiteral("out of reach"));
}

// The slowest pairs of the table on the machine of bench/README.md, and the grey of the README.
const Pair slowestPairs[] = {
    { rgb(0x9E, 0xEA, 0xE0), rgb(0xA7, 0xB4, 0xD4), 7.0 },
    { rgb(0x76, 0xC5, 0xE6), rgb(0x92, 0xA5, 0x43), 4.5 },
    { rgb(0x16, 0x1E, 0x40), rgb(0x37, 0x0E, 0xD0), 4.5 },
    { rgb(0x77, 0x77, 0x77), rgb(0xFF, 0xFF, 0xFF), 4.5 },
};

void timeSlowestPairs(int runs)
{
    for (const Pair &pair : slowestPairs) {
        BenchHarness::run(
            describe(pair),
            [&pair] {
                if (!ContrastProposal::nearest(pair.current, pair.other, pair.target))
                    std::abort();
            },
            runs);
    }
}
// A piece of work of a table, by name.
struct Case
{
    QString name;
    std::function<void()> work;
};

// Times each case on its own and prints the median over the cases of each one's median, the 90th
// percentile and the worst run; then times the three slowest cases again with more runs.
void timeTable(const char *title, const std::vector<Case> &cases, int runs)
{
    std::vector<std::pair<BenchHarness::Result, const Case *>> timings;
    for (const Case &entry : cases)
        timings.push_back({ BenchHarness::measure(entry.work, runs, 2), &entry });
    std::vector<double> medians;
    for (const auto &timing : timings)
        medians.push_back(timing.first.medianMs);
    std::sort(medians.begin(), medians.end());
    const auto worst
        = std::max_element(timings.begin(), timings.end(), [](const auto &a, const auto &b) {
              return a.first.maxMs < b.first.maxMs;
          });
    std::printf("%s: %zu cases, %d runs each\n", title, cases.size(), runs);
    std::printf("median over the cases of each case's median: %.3f ms\n",
                medians[medians.size() / 2]);
    std::printf("90th percentile of the cases' medians:        %.3f ms\n",
                medians[medians.size() * 9 / 10]);
    std::printf("worst single run: %.3f ms (%s)\n", worst->first.maxMs,
                qPrintable(worst->second->name));
    std::sort(timings.begin(), timings.end(),
              [](const auto &a, const auto &b) { return a.first.medianMs > b.first.medianMs; });
    for (size_t i = 0; i < std::min<size_t>(3, timings.size()); ++i)
        BenchHarness::run(timings[i].second->name, timings[i].second->work, std::max(runs, 101));
}

// Every fourth pair of pairTable() under each deficiency at full strength.
std::vector<Case> simulatedCases(const std::vector<Pair> &pairs)
{
    std::vector<Case> cases;
    for (const ColourVision::Deficiency deficiency :
         { ColourVision::Deficiency::Protanopia, ColourVision::Deficiency::Deuteranopia,
           ColourVision::Deficiency::Tritanopia, ColourVision::Deficiency::Achromatopsia }) {
        const ColourVision vision(deficiency, 100);
        for (size_t i = 0; i < pairs.size(); i += 4) {
            const Pair pair = pairs[i];
            const std::optional<QColor> proposal
                = ContrastProposal::nearest(pair.current, pair.other, pair.target, vision);
            const QString name
                = QStringLiteral("%1 against %2 to %3, %4: %5")
                      .arg(HtmlColour::fromColour(pair.current), HtmlColour::fromColour(pair.other))
                      .arg(pair.target)
                      .arg(ColourVision::nameOf(deficiency),
                           proposal ? HtmlColour::fromColour(*proposal)
                                    : QStringLiteral("out of reach"));
            cases.push_back(
                { name, [pair, vision] {
                     const std::optional<QColor> found
                         = ContrastProposal::nearest(pair.current, pair.other, pair.target, vision);
                     if (found
                         && !ContrastProposal::reaches(*found, pair.other, pair.target, vision))
                         std::abort();
                 } });
        }
    }
    return cases;
}

// Pages of three areas: hand-picked ones (light and dark backgrounds, one mid grey that puts the
// target out of reach), then a fixed pseudo-random sample, AA and AAA.
std::vector<Case> commonTextCases(const ColourVision &vision)
{
    struct Page
    {
        std::vector<QColor> texts;
        std::vector<QColor> backgrounds;
        double target;
    };
    std::vector<Page> pages;
    const QColor white = rgb(255, 255, 255);
    const QColor black = rgb(0, 0, 0);
    for (const double target : { 4.5, 7.0 }) {
        pages.push_back({ { black, black, black },
                          { rgb(0xDD, 0xDD, 0xDD), rgb(0x99, 0x99, 0x99), rgb(0xBB, 0xBB, 0xBB) },
                          target });
        pages.push_back({ { rgb(0x33, 0x66, 0xCC), white, rgb(0xFF, 0xFF, 0x00) },
                          { white, rgb(0x10, 0x20, 0x40), rgb(0x80, 0x00, 0x00) },
                          target });
        pages.push_back({ { rgb(0x80, 0x80, 0x80), rgb(0xC0, 0x40, 0x40), rgb(0x40, 0xC0, 0x40) },
                          { rgb(0x77, 0x77, 0x77), white, black },
                          target });
    }
    quint32 state = 0x9E3779B9u;
    const auto next = [&state] {
        return randomColour(state);
    };
    // Random backgrounds mostly mix light and dark ones, out of reach at once; so a third of the
    // pages have light backgrounds and a third dark ones.
    while (pages.size() < 300) {
        Page page;
        const int kind = int(pages.size() % 3);
        for (int i = 0; i < 3; ++i) {
            page.texts.push_back(next());
            const QRgb background = next().rgb();
            page.backgrounds.push_back(QColor::fromRgb(kind == 0       ? background
                                                           : kind == 1 ? background | 0xA0A0A0u
                                                                       : background & 0x3F3F3Fu));
        }
        page.target = pages.size() / 3 % 2 == 0 ? 4.5 : 7.0;
        pages.push_back(page);
    }
    std::vector<Case> cases;
    for (const Page &page : pages) {
        QStringList parts;
        for (size_t i = 0; i < 3; ++i)
            parts << HtmlColour::fromColour(page.texts[i]) + QStringLiteral(" on ")
                    + HtmlColour::fromColour(page.backgrounds[i]);
        const std::optional<QColor> common
            = ContrastProposal::nearestForAll(page.texts, page.backgrounds, page.target, vision);
        const QString name = parts.join(QStringLiteral(", ")) + QStringLiteral(" to ")
            + QString::number(page.target) + QStringLiteral(": ")
            + (common ? HtmlColour::fromColour(*common) : QStringLiteral("out of reach"));
        cases.push_back(
            { name, [page, vision] {
                 const std::optional<QColor> found = ContrastProposal::nearestForAll(
                     page.texts, page.backgrounds, page.target, vision);
                 for (const QColor &background : page.backgrounds) {
                     if (found
                         && !ContrastProposal::reaches(*found, background, page.target, vision))
                         std::abort();
                 }
             } });
    }
    return cases;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 21;
    if (argc > 2 && QByteArray(argv[2]) == "slowest") {
        timeSlowestPairs(runs);
        return 0;
    }

    const std::vector<Pair> pairs = pairTable();
    std::vector<Case> cases;
    for (const Pair &pair : pairs) {
        cases.push_back({ describe(pair), [pair] {
                             const std::optional<QColor> proposal
                                 = ContrastProposal::nearest(pair.current, pair.other, pair.target);
                             if (proposal && Contrast::ratio(*proposal, pair.other) < pair.target)
                                 std::abort();
                         } });
    }
    timeTable("proposals", cases, runs);
    timeTable("proposals under a simulation", simulatedCases(pairs), runs);
    timeTable("one text colour for three areas", commonTextCases(ColourVision()), runs);
    for (const ColourVision::Deficiency deficiency :
         { ColourVision::Deficiency::Deuteranopia, ColourVision::Deficiency::Tritanopia }) {
        const QByteArray title
            = "one text colour for three areas, " + ColourVision::nameOf(deficiency).toUtf8();
        timeTable(title.constData(), commonTextCases(ColourVision(deficiency, 100)), runs);
    }
    return 0;
}
