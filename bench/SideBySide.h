#pragma once

// A console reporter that also keeps each benchmark's time a run (the median when repeated),
// and prints pairs of benchmarks side by side after the table: both times, the first's time
// over the second's, and the second's over the first's (how many times as fast the first is).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace sidebyside {

struct Pair {
    const char* first;
    const char* second;
};

class Reporter : public benchmark::ConsoleReporter {
public:
    // Colours on a terminal only, as the library's own reporter does.
    Reporter() : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            if (median || m_seconds.count(name) == 0) {
                m_seconds[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void printPairs(const std::vector<Pair>& pairs) const {
        bool header = false;
        for (const Pair& pair : pairs) {
            auto first = m_seconds.find(pair.first);
            auto second = m_seconds.find(pair.second);
            if (first == m_seconds.end() || second == m_seconds.end() || first->second <= 0) {
                continue;
            }
            if (!header) {
                std::printf("\nside by side (CPU time a run)\n");
                header = true;
            }
            std::printf("  %-24s %10.3f us  %-30s %10.3f us  time %.2fx, %.2fx as fast\n", pair.first,
                        first->second * 1e6, pair.second, second->second * 1e6,
                        first->second / second->second, second->second / first->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

// Runs the benchmarks the command line selects, then prints the pairs that ran.
inline int runAndCompare(int argc, char** argv, const std::vector<Pair>& pairs,
                         void (*beforeRuns)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (beforeRuns) {
        beforeRuns();
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printPairs(pairs);
    benchmark::Shutdown();
    return 0;
}

} // namespace sidebyside
