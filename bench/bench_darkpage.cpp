// Cost of deriving a dark page (DarkPage::derive): six colours mirrored, then a proposal for
// every area below the target. A table of light pages (hand-picked ones, then a fixed
// pseudo-random sample) at AA and AAA, with normal vision and also as seen under each deficiency
// at full strength, each page timed on its own; then the slowest pages found so, each by name.
//
//   bench_darkpage [runs per page]               the table, then the slowest pages
//   bench_darkpage [runs per page] slowest       the slowest pages only (for callgrind)
//   bench_darkpage [runs per page] search COUNT  COUNT random pages derived once each in every
//                                                setting; prints the ten slowest
#include "benchharness.h"

#include "colour/colourvision.h"
#include "colour/contrast.h"
#include "colour/contrastproposal.h"
#include "colour/htmlcolour.h"
#include "model/colourscheme.h"
#include "model/darkpage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using Colours = ColourScheme::Colours;
using Deficiency = ColourVision::Deficiency;
constexpr int areaCount = ColourScheme::partCount / 2;

struct Setting
{
    double target;
    ColourVision vision;
};

struct Case
{
    Colours light;
    Setting setting;
};

QColor colourOf(const char *code)
{
    // "#RRGGBB"
    return QColor::fromRgb(QRgb(QByteArray(code + 1).toUInt(nullptr, 16)));
}

Colours pageOf(const std::array<const char *, ColourScheme::partCount> &codes)
{
    Colours colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = colourOf(codes[i]);
    return colours;
}

// The next colour of a xorshift sequence: the same pages in every run.
QColor randomColour(quint32 &state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return QColor::fromRgb(QRgb(state & 0xFFFFFFu));
}

// Normal vision, then also as seen under each deficiency at full strength; AA and AAA each.
std::vector<Setting> settings()
{
    std::vector<Setting> result;
    for (const Contrast::Level level : { Contrast::Level::NormalAA, Contrast::Level::NormalAAA }) {
        for (const Deficiency deficiency :
             { Deficiency::None, Deficiency::Protanopia, Deficiency::Deuteranopia,
               Deficiency::Tritanopia, Deficiency::Achromatopsia })
            result.push_back({ Contrast::threshold(level), ColourVision(deficiency, 100) });
    }
    return result;
}

// The start page and the pages of the tests, then random ones: a third of any colours, a third
// with light backgrounds and dark text (a light page as it is meant), a third the other way round.
std::vector<Colours> pageTable(int randomCount, quint32 seed)
{
    std::vector<Colours> pages = {
        ColourScheme::startColours(),
        pageOf({ "#FFFF00", "#0000FF", "#FF0000", "#FFFFFF", "#00FFFF", "#FF00FF" }),
        pageOf({ "#1E1E1E", "#EEEEEE", "#000080", "#FFFF00", "#2F4F4F", "#F5DEB3" }),
        pageOf({ "#D03000", "#000000", "#808080", "#000000", "#777777", "#888888" }),
        pageOf({ "#EC6051", "#061456", "#FFFFFF", "#0000FF", "#F09120", "#1A3734" }),
    };
    quint32 state = seed;
    for (int i = 0; i < randomCount; ++i) {
        Colours page;
        for (int part = 0; part < ColourScheme::partCount; ++part) {
            const QRgb colour = randomColour(state).rgb();
            const bool light = (part % 2 == 0) == (i % 3 == 1);
            page[size_t(part)] = QColor::fromRgb(i % 3 == 0  ? colour
                                                     : light ? colour | 0xA0A0A0u
                                                             : colour & 0x5F5F5Fu);
        }
        pages.push_back(page);
    }
    return pages;
}

// How many areas of the page's mirror miss the target.
int missingAreas(const Case &entry)
{
    const Colours mirror = DarkPage::mirrored(entry.light);
    int missing = 0;
    for (int area = 0; area < areaCount; ++area) {
        if (!ContrastProposal::reaches(mirror[size_t(ColourScheme::textOf(area))],
                                       mirror[size_t(ColourScheme::backgroundOf(area))],
                                       entry.setting.target, entry.setting.vision))
            ++missing;
    }
    return missing;
}

QString describe(const Case &entry)
{
    QStringList codes;
    for (const QColor &colour : entry.light)
        codes << HtmlColour::fromColour(colour);
    const ColourVision &vision = entry.setting.vision;
    return QStringLiteral("%1, %2, %3, %4 of 3 areas below")
        .arg(codes.join(QLatin1Char(' ')),
             entry.setting.target == 7.0 ? QStringLiteral("AAA") : QStringLiteral("AA"),
             vision.isNormal() ? QStringLiteral("normal vision")
                               : QStringLiteral("also as seen: ") + vision.description())
        .arg(missingAreas(entry));
}

// Where each derived page's codes go, so that no derivation is left out as unused.
volatile quint32 codeSink = 0;

void derive(const Case &entry)
{
    const Colours dark = DarkPage::derive(entry.light, entry.setting.target, entry.setting.vision);
    quint32 codes = 0;
    for (const QColor &colour : dark)
        codes ^= ContrastProposal::codeNumber(colour);
    codeSink = codes;
}

// The slowest pages found on the machine of bench/README.md: the slowest proposal under a
// simulation of bench_proposal (#05453D against #AB2C2F, AA, deuteranopia) as the mirror of all
// three areas, the slowest page at AAA that a climb from it found, and the slowest random page of
// `search`.
std::vector<Case> slowestCases()
{
    const ColourVision deuteranopia(Deficiency::Deuteranopia, 100);
    return {
        { pageOf({ "#CE4E4C", "#87BFB5", "#CE4E4C", "#87BFB5", "#CE4E4C", "#87BFB5" }),
          { 4.5, deuteranopia } },
        { pageOf({ "#D6994C", "#8BD2C2", "#D6994C", "#90CDC2", "#D6994C", "#8BD2C2" }),
          { 7.0, deuteranopia } },
        { pageOf({ "#E017C7", "#0BA0AB", "#C471A4", "#E2C95C", "#E45EB8", "#57C301" }),
          { 4.5, deuteranopia } },
    };
}

void timeCases(const std::vector<Case> &cases, int runs)
{
    for (const Case &entry : cases)
        BenchHarness::run(
            describe(entry), [&entry] { derive(entry); }, runs);
}

// Times each case on its own and prints the median over the cases of each one's median, the 90th
// percentile and the worst run; then times the three slowest cases again with more runs.
void timeTable(const std::vector<Case> &cases, int runs)
{
    std::vector<std::pair<BenchHarness::Result, const Case *>> timings;
    for (const Case &entry : cases)
        timings.push_back({ BenchHarness::measure([&entry] { derive(entry); }, runs, 2), &entry });
    std::vector<double> medians;
    for (const auto &timing : timings)
        medians.push_back(timing.first.medianMs);
    std::sort(medians.begin(), medians.end());
    const auto worst
        = std::max_element(timings.begin(), timings.end(), [](const auto &a, const auto &b) {
              return a.first.maxMs < b.first.maxMs;
          });
    std::printf("dark pages: %zu cases, %d runs each\n", cases.size(), runs);
    std::printf("median over the cases of each case's median: %.3f ms\n",
                medians[medians.size() / 2]);
    std::printf("90th percentile of the cases' medians:        %.3f ms\n",
                medians[medians.size() * 9 / 10]);
    std::printf("worst single run: %.3f ms (%s)\n", worst->first.maxMs,
                qPrintable(describe(*worst->second)));
    std::sort(timings.begin(), timings.end(),
              [](const auto &a, const auto &b) { return a.first.medianMs > b.first.medianMs; });
    for (size_t i = 0; i < std::min<size_t>(3, timings.size()); ++i) {
        const Case &entry = *timings[i].second;
        BenchHarness::run(
            describe(entry), [&entry] { derive(entry); }, std::max(runs, 101));
    }
}

// Each page once in every setting, timed; the ten slowest.
void search(int count)
{
    std::vector<std::pair<double, Case>> found;
    QElapsedTimer timer;
    for (const Colours &page : pageTable(count, 0x2545F491u)) {
        for (const Setting &setting : settings()) {
            const Case entry { page, setting };
            timer.start();
            derive(entry);
            found.push_back({ double(timer.nsecsElapsed()) / 1e6, entry });
        }
        std::sort(found.begin(), found.end(),
                  [](const auto &a, const auto &b) { return a.first > b.first; });
        if (found.size() > 10)
            found.resize(10);
    }
    for (const auto &slow : found)
        std::printf("%8.3f ms  %s\n", slow.first, qPrintable(describe(slow.second)));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (mode == "slowest") {
        timeCases(slowestCases(), runs);
        return 0;
    }
    if (mode == "search") {
        search(argc > 3 ? QByteArray(argv[3]).toInt() : 1000);
        return 0;
    }

    std::vector<Case> cases;
    for (const Colours &page : pageTable(100, 0x9E3779B9u)) {
        for (const Setting &setting : settings())
            cases.push_back({ page, setting });
    }
    timeTable(cases, runs);
    timeCases(slowestCases(), std::max(runs, 101));
    return 0;
}
