#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Names the floor a case is measured against in the same run (a floor
// itself has none) and the ratio it should stay within (0: none, the ratio is
// only shown).
void Pair(const std::string& name, const std::string& floor, double target);

// Registers an in-process case with its pairing. Every case times its
// iterations by hand, in wall-clock time, and is reported as the median of
// its repetitions.
benchmark::internal::Benchmark* AddCase(const std::string& name, std::function<void(benchmark::State&)> run,
                                        const std::string& floor = {}, double target = 0);

// Registers a case whose samples are taken before it runs (each in a
// process of its own, or in turns with its floor): one iteration a
// repetition, each reporting one sample, shown as the median.
benchmark::internal::Benchmark* AddSampledCase(const std::string& name, std::function<void(benchmark::State&)> run,
                                               int repetitions, const std::string& floor = {}, double target = 0);

// Times one iteration, so that whatever sets it up stays out of the figure.
template <typename Action>
void Timed(benchmark::State& state, Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// The console output with each case's ratio to its floor, then a table of
// every case, its floor, the ratio and whether the target is met.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;
    bool AnyError() const;

private:
    struct Result {
        double seconds = 0;
        std::string label;
        std::string error;
    };
    std::map<std::string, Result> results_;
};
