#pragma once

#include <QString>

#include <functional>

// Runs a piece of work many times and prints the median and the spread of one run.
//
// Under callgrind (started with --collect-atstart=no) only the timed runs are collected, and the
// counts of each measure() are written out as a dump of their own, named after the measurement.
class BenchHarness
{
public:
    struct Result
    {
        double medianMs;
        double p10Ms;
        double p90Ms;
        double minMs;
        double maxMs;
        int runs;
    };

    // Runs `work` `warmup` times untimed, then `runs` times timed, one timing per run. `name`
    // names the callgrind dump of the timed runs.
    static Result measure(const QString &name, const std::function<void()> &work, int runs,
                          int warmup = 5);
    static Result measure(const std::function<void()> &work, int runs, int warmup = 5);
    static void report(const QString &name, const Result &result);
    // Times `work` and prints the result under `name`.
    static void run(const QString &name, const std::function<void()> &work, int runs,
                    int warmup = 5);

    static bool underValgrind();

    // The highest resident set size of this process so far, and the resident set size now, in
    // MiB.
    static double peakMiB();
    static double residentMiB();
};
