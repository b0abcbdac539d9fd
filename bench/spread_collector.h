#pragma once
// Collects the median and quartiles (CPU time) of every benchmark's
// repetitions as Google Benchmark reports them, by name ("name" or
// "name/args"), and prints the usual console table as it goes.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Spread {
    double q1 = 0, median = 0, q3 = 0;
};

class SpreadCollector : public benchmark::ConsoleReporter {
public:
    explicit SpreadCollector(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                continue;
            Spread& s = cpu_ms[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)];
            if (run.aggregate_name == "median")
                s.median = run.GetAdjustedCPUTime();
            else if (run.aggregate_name == "q1")
                s.q1 = run.GetAdjustedCPUTime();
            else if (run.aggregate_name == "q3")
                s.q3 = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Spread> cpu_ms;
};

} // namespace bench
