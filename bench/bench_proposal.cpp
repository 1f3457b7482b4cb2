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

struct Timing
{
    Pair pair;
    BenchHarness::Result result;
};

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
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Red in the lowest byte, then green, then blue.
        const quint32 value = state & 0xFFFFFFu;
        return rgb(int(value & 0xFF), int((value >> 8) & 0xFF), int(value >> 16));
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
    std::vector<Timing> timings;
    for (const Pair &pair : pairs) {
        const BenchHarness::Result result = BenchHarness::measure(
            [&pair] {
                const std::optional<QColor> proposal
                    = ContrastProposal::nearest(pair.current, pair.other, pair.target);
                if (proposal && Contrast::ratio(*proposal, pair.other) < pair.target)
                    std::abort();
            },
            runs, 2);
        timings.push_back({ pair, result });
    }

    std::vector<double> medians;
    for (const Timing &timing : timings)
        medians.push_back(timing.result.medianMs);
    std::sort(medians.begin(), medians.end());
    const auto worst
        = std::max_element(timings.begin(), timings.end(), [](const Timing &a, const Timing &b) {
              return a.result.maxMs < b.result.maxMs;
          });
    const auto slowestPair
        = std::max_element(timings.begin(), timings.end(), [](const Timing &a, const Timing &b) {
              return a.result.medianMs < b.result.medianMs;
          });
    std::printf("%zu pairs below their target, %d runs each\n", pairs.size(), runs);
    std::printf("median over the pairs of each pair's median: %.3f ms\n",
                medians[medians.size() / 2]);
    std::printf("90th percentile of the pairs' medians:        %.3f ms\n",
                medians[medians.size() * 9 / 10]);
    std::printf("slowest pair's median: %.3f ms (%s)\n", slowestPair->result.medianMs,
                qPrintable(describe(slowestPair->pair)));
    std::printf("worst single run:      %.3f ms (%s)\n", worst->result.maxMs,
                qPrintable(describe(worst->pair)));
    timeSlowestPairs(std::max(runs, 101));
    return 0;
}
