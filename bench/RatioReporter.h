#pragma once
// What the ratio benchmarks share: repetitions interleaved by default (a machine that gets
// busier during the run slows every benchmark alike; flags given on the command line come later
// and win), and a reporter that prints as usual and keeps each benchmark's median CPU time per
// iteration (the median aggregate when repetitions ran, else the median of the runs seen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tumsbench {

// Initialises Google Benchmark with the interleaved repetitions; false on unknown flags.
inline bool InitializeInterleaved(int argc, char** argv) {
    std::vector<char*> args = {argv[0]};
    static char repetitions[] = "--benchmark_repetitions=12";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {repetitions, interleave, aggregates});
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            const auto& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration) times_[name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) {
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        auto& t = times_[name];
        if (t.empty()) return 0;
        std::sort(t.begin(), t.end());
        return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace tumsbench
