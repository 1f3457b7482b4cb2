/*
 * Times a callable run by run and prints order statistics of the timings in milliseconds. run()
 * passes the result of measure() straight to report(), while measure() alone hands the figures
 * back to a caller. The two memory readings are separate from the timing and describe the whole
 * process, not one piece of work.
 */
#include "benchharness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

bool BenchHarness::underValgrind()
{
    return RUNNING_ON_VALGRIND != 0;
}

BenchHarness::Result BenchHarness::measure(const QString &name, const std::function<void()> &work,
                                           int runs, int warmup)
{
    for (int i = 0; i < warmup; ++i)
        work();
    // Allocated before the timed loop, so storing a timing never grows the vector between runs.
    std::vector<double> times(size_t(runs), 0.0);
    QElapsedTimer timer;
    const bool collect = underValgrind();
    const QByteArray dumpName = name.toUtf8();
    if (collect) {
        CALLGRIND_ZERO_STATS;
        // This flips the collecting state, so it must be off here; the second toggle ends
        // collection before sorting, and the dump then holds the timed runs alone.
        CALLGRIND_TOGGLE_COLLECT;
    }
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times[size_t(i)] = double(timer.nsecsElapsed()) / 1e6;
    }
    if (collect) {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(dumpName.constData());
    }
    std::sort(times.begin(), times.end());
    const auto at = [&times](double fraction) {
        // Needs sorted times: with 2000 runs, 0.1 picks index 200 and 0.5 index 1000. The cap
        // keeps a fraction of 1.0 on the last element.
        return times[std::min(times.size() - 1, size_t(fraction * double(times.size())))];
    };
    return { at(0.5), at(0.1), at(0.9), times.front(), times.back(), runs };
}

BenchHarness::Result BenchHarness::measure(const std::function<void()> &work, int runs, int warmup)
{
    return measure(QStringLiteral("measure"), work, runs, warmup);
}

void BenchHarness::report(const QString &name, const Result &result)
{
    std::printf("%-44s median %9.4f ms  p10 %9.4f  p90 %9.4f  min %9.4f  max %9.4f  (%d runs)\n",
                qPrintable(name), result.medianMs, result.p10Ms, result.p90Ms, result.minMs,
                result.maxMs, result.runs);
    std::fflush(stdout);
}

void BenchHarness::run(const QString &name, const std::function<void()> &work, int runs, int warmup)
{
    report(name, measure(name, work, runs, warmup));
}

double BenchHarness::peakMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB.
    return double(usage.ru_maxrss) / 1024.0;
}

double BenchHarness::residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages, hence the page size; an unreadable file
    // gives 0.
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : 0.0;
}
