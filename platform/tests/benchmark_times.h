#pragma once

#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace platform::testing {

// Prints the runs as Google Benchmark does and keeps each one's real time in seconds and its
// counters, so that a benchmark can end with the ratios that tell whether a goal is met, measured
// in the same run. With --benchmark_repetitions a benchmark's mean stands for it, under its plain
// name: not its last repetition, nor its median, deviation or coefficient of variation (which is a
// share, not a time).
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            const std::string name = run.run_name.str();
            seconds[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "ratio, WHAT: Nx", the time of `slow` (divided by `slowCount`, for a run that times many
    // of what it measures) over that of `fast`, when both ran.
    void printRatio(const std::string& what, const std::string& slow, const std::string& fast,
                    double slowCount = 1) {
        if (seconds.contains(slow) && seconds.contains(fast))
            std::cout << "ratio, " << what << ": " << seconds[slow] / slowCount / seconds[fast]
                      << "x\n";
    }

    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

} // namespace platform::testing
