/*
 * Collects throughput while benchmarks run and prints the comparison at the end. The library hands
 * finished runs to ReportRuns, which stores one rate per benchmark name; Finalize then looks up
 * the peers' rates under matching names. Both call the base class first, so the usual console
 * output stays.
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
        : m_caption(std::move(caption)), m_peers(std::move(peers)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // Repetitions also yield aggregates such as mean and stddev; those are skipped here.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration)
                continue;
            // This counter exists when a benchmark calls SetBytesProcessed; one without it gets no
            // row.
            auto rate = run.counters.find("bytes_per_second");
            if (rate == run.counters.end())
                continue;
            // run_name lacks the "_median" suffix, so a median shares its key with the single
            // runs.
            const std::string name = run.run_name.str();
            // A median overwrites single runs and then locks the name: runs of 100, 120 and 110
            // leave 110 from the last one, then the median 110 replaces it for good.
            if (median || !m_median.count(name)) {
                m_rates[name] = rate->second.value / 1e6;
                if (median)
                    m_median.insert(name);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-24s %10s", m_caption.c_str(), "ours MB/s");
        for (const std::string& peer : m_peers) std::printf(" %10s %10s", peer.c_str(), "ratio");
        std::printf("\n");
        // Rows follow text order, so "/1024" comes before "/64".
        for (const auto& [name, ours] : m_rates) {
            if (name.rfind("Coinwick_", 0) != 0)
                continue;
            // "Coinwick_" has 9 characters: "Coinwick_X/64" gives "X/64", and a peer "P" is looked
            // up as "P_X/64".
            const std::string what = name.substr(9);
            std::printf("%-24s %10.1f", what.c_str(), ours);
            for (const std::string& peer : m_peers) {
                auto other = m_rates.find(peer + "_" + what);
                if (other == m_rates.end()) {
                    std::printf(" %10s %10s", "-", "-");
                } else {
                    // Ours at 300 and a peer at 200 print a ratio of 1.50.
                    std::printf(" %10.1f %10.2f", other->second, ours / other->second);
                }
            }
            std::printf("\n");
        }
    }

  private:
    std::string m_caption;
    std::vector<std::string> m_peers;
    std::map<std::string, double> m_rates;
    std::set<std::string> m_median;
};

// Runs the registered benchmarks with a RatioReporter.
inline int runWithRatios(int argc, char** argv, std::string caption, std::vector<std::string> peers) {
    // Must come first: it takes the --benchmark flags out of argv and applies them to the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(caption), std::move(peers));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
