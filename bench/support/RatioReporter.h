/*
 * Collects throughput while the benchmarks run and prints a comparison table once they are done.
 * The library hands finished runs to ReportRuns, which keeps one rate per benchmark name, and
 * Finalize then joins those rates by name. Both call the base class first, so the usual console
 * output stays and the table follows it.
 */
#pragma once
// A console reporter that, after the runs, pairs each Coinwick_X/N with <peer>_X/N for each peer
// and prints a table of MB/s and ratios (ours / peer; above 1 means faster). With
// --benchmark_repetitions each benchmark's median counts; a single run stands for itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter(std::string caption, std::vector<std::string> peers)
        : caption_(std::move(caption)), peers_(std::move(peers)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run has no usable rate; if nothing else supplies one, its peer cell shows a
            // dash, or its row is absent when it is ours.
            if (run.error_occurred)
                continue;
            // Repetitions also yield aggregates such as the mean and standard deviation; only the
            // median passes, beside plain iteration runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration)
                continue;
            // The library sets this counter when a benchmark reports bytes processed; one without
            // it stays out of the table.
            auto rate = run.counters.find("bytes_per_second");
            if (rate == run.counters.end())
                continue;
            const std::string name = run.run_name.str();
            // The run name carries no aggregate suffix, so repetitions and their median share a
            // key. Single runs of 100, 120 and 130 leave 130 until the median, 120, replaces it;
            // after that single runs no longer overwrite it.
            if (median || !median_.count(name)) {
                rates_[name] = rate->second.value / 1e6;
                if (median)
                    median_.insert(name);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-24s %10s", caption_.c_str(), "ours MB/s");
        for (const std::string& peer : peers_) std::printf(" %10s %10s", peer.c_str(), "ratio");
        std::printf("\n");
        for (const auto& [name, ours] : rates_) {
            if (name.rfind("Coinwick_", 0) != 0)
                continue;
            // 9 is the length of "Coinwick_": "Coinwick_X/64" leaves "X/64", which is looked up as
            // the peer's name, an underscore and "X/64".
            const std::string what = name.substr(9);
            std::printf("%-24s %10.1f", what.c_str(), ours);
            for (const std::string& peer : peers_) {
                auto other = rates_.find(peer + "_" + what);
                if (other == rates_.end()) {
                    std::printf(" %10s %10s", "-", "-");
                } else {
                    // With ours at 300 and the peer at 200 the ratio prints as 1.50.
                    std::printf(" %10.1f %10.2f", other->second, ours / other->second);
                }
            }
            std::printf("\n");
        }
    }

  private:
    std::string caption_;
    std::vector<std::string> peers_;
    // Sorted as text, so the row for X/1024 comes before X/64.
    std::map<std::string, double> rates_;
    std::set<std::string> median_;
};

// Runs the registered benchmarks with a RatioReporter.
inline int runWithRatios(int argc, char** argv, std::string caption, std::vector<std::string> peers) {
    // Takes the library's own flags out of argv, and must come before the run for them to have
    // effect.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(caption), std::move(peers));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
