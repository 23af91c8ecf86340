#include "platform/tests/benchmark_times.h"

#include <gtest/gtest.h>
#include <sstream>

namespace platform::testing {
namespace {

using Run = benchmark::BenchmarkReporter::Run;

// A run as Google Benchmark hands it over: one repetition's time, or an aggregate of them.
Run run(const std::string& name, double milliseconds, const std::string& aggregate = {}) {
    Run run;
    run.run_name.function_name = name;
    run.time_unit = benchmark::kMillisecond;
    run.iterations = 1;
    run.real_accumulated_time = milliseconds / 1e3;
    run.counters["ratio"] = milliseconds / 10;
    if (!aggregate.empty()) {
        run.run_type = Run::RT_Aggregate;
        run.aggregate_name = aggregate;
    }
    return run;
}

// With --benchmark_repetitions=3 the repetitions come first, then the mean, median, deviation and
// coefficient of variation: a share of 4.16 % read as a time was 41.6 ms.
TEST(TimesReporter, KeepsTheMeanOfRepetitionsUnderThePlainName) {
    std::ostringstream output;
    TimesReporter reporter;
    reporter.SetOutputStream(&output);
    reporter.SetErrorStream(&output);
    const std::string name = "ReconvertOpenedPhoto/3";
    reporter.ReportRuns({run(name, 30), run(name, 32), run(name, 33)});
    reporter.ReportRuns({run(name, 31.6, "mean"), run(name, 32, "median"), run(name, 1.5, "stddev"),
                         run(name, 41.6, "cv")});
    reporter.ReportRuns({run("OpenJpegAtReducedSize", 120)});

    ASSERT_EQ(reporter.seconds.size(), 2u);
    EXPECT_DOUBLE_EQ(reporter.seconds.at(name), 0.0316);
    EXPECT_DOUBLE_EQ(reporter.seconds.at("OpenJpegAtReducedSize"), 0.120);
    EXPECT_DOUBLE_EQ(reporter.counters.at(name).at("ratio"), 3.16);
}

} // namespace
} // namespace platform::testing
