#include "benchharness.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

BenchHarness::Result BenchHarness::measure(const std::function<void()> &work, int runs, int warmup)
{
    for (int i = 0; i < warmup; ++i)
        work();
    std::vector<double> times;
    times.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const auto at = [&times](double fraction) {
        return times[std::min(times.size() - 1, size_t(fraction * double(times.size())))];
    };
    return { at(0.5), at(0.1), at(0.9), times.front(), times.back(), runs };
}

void BenchHarness::report(const QString &name, const Result &result)
{
    std::printf("%-40s median %9.4f ms  p10 %9.4f  p90 %9.4f  min %9.4f  max %9.4f  (%d runs)\n",
                qPrintable(name), result.medianMs, result.p10Ms, result.p90Ms, result.minMs,
                result.maxMs, result.runs);
    std::fflush(stdout);
}
