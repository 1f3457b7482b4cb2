#pragma once

#include <QString>

#include <functional>

// Runs a piece of work many times and prints the median and the spread of one run.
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

    // Runs `work` `warmup` times untimed, then `runs` times timed, one timing per run.
    static Result measure(const std::function<void()> &work, int runs, int warmup = 5);
    static void report(const QString &name, const Result &result);
};
