#include "Ratios.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

struct Pairing {
    std::string name;
    std::string floor;
    double target;
};

std::vector<Pairing>& Pairings()
{
    static std::vector<Pairing> pairings;
    return pairings;
}

const Pairing* PairingOf(const std::string& name)
{
    for (const Pairing& p : Pairings())
        if (p.name == name)
            return &p;
    return nullptr;
}

std::string Duration(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

std::string Number(double v, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

} // namespace

void Pair(const std::string& name, const std::string& floor, double target) { Pairings().push_back({name, floor, target}); }

benchmark::internal::Benchmark* AddCase(const std::string& name, std::function<void(benchmark::State&)> run,
                                        const std::string& floor, double target)
{
    Pair(name, floor, target);
    return benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

benchmark::internal::Benchmark* AddSampledCase(const std::string& name, std::function<void(benchmark::State&)> run,
                                               int repetitions, const std::string& floor, double target)
{
    Pair(name, floor, target);
    return benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports)
{
    // Only the figure of each case is shown: the median of its repetitions, or the one run there is.
    std::vector<Run> shown;
    for (const Run& run : reports) {
        const std::string name = run.run_name.function_name;
        if (run.error_occurred) {
            results_[name].error = run.error_message;
            shown.push_back(run);
            continue;
        }
        const bool figure = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
        if (!figure)
            continue;
        Result& result = results_[name];
        result.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        result.label = run.report_label;
        shown.push_back(run);
        const Pairing* pairing = PairingOf(name);
        if (!pairing || pairing->floor.empty())
            continue;
        const auto floor = results_.find(pairing->floor);
        if (floor != results_.end() && floor->second.seconds > 0)
            shown.back().counters["ratio"] = result.seconds / floor->second.seconds;
        if (pairing->target > 0)
            shown.back().counters["target"] = pairing->target;
    }
    if (!shown.empty())
        ConsoleReporter::ReportRuns(shown);
}

void RatioReporter::Finalize()
{
    std::ostringstream table;
    // The columns of names as wide as the longest.
    int names = 4, floors = 5;
    for (const Pairing& p : Pairings()) {
        names = std::max(names, int(p.name.size()));
        floors = std::max(floors, int(p.floor.size()));
    }
    auto row = [&](const std::string& name, const std::string& time, const std::string& floor, const std::string& floorTime,
                   const std::string& ratio, const std::string& target, const std::string& result) {
        char line[1024];
        std::snprintf(line, sizeof line, "%-*s %11s  %-*s %11s %7s %7s  %s\n", names, name.c_str(), time.c_str(), floors,
                      floor.c_str(), floorTime.c_str(), ratio.c_str(), target.c_str(), result.c_str());
        table << line;
    };
    table << '\n';
    row("case", "time", "floor", "floor time", "ratio", "target", "result");
    for (const Pairing& p : Pairings()) {
        const auto found = results_.find(p.name);
        if (found == results_.end())
            continue; // filtered out
        const Result& r = found->second;
        const auto floor = p.floor.empty() ? results_.end() : results_.find(p.floor);
        const bool paired = floor != results_.end() && floor->second.seconds > 0 && r.error.empty();
        const double ratio = paired ? r.seconds / floor->second.seconds : 0;
        std::string result;
        if (!r.error.empty())
            result = "error: " + r.error;
        else if (p.floor.empty())
            result = "floor";
        else if (!paired)
            result = "floor not run";
        else if (p.target > 0)
            result = ratio <= p.target ? "met" : "NOT MET";
        else
            result = "-";
        if (!r.label.empty())
            result += " (" + r.label + ")";
        row(p.name, r.error.empty() ? Duration(r.seconds) : "-", p.floor.empty() ? "-" : p.floor,
            paired ? Duration(floor->second.seconds) : "-", paired ? Number(ratio, 2) : "-",
            p.target > 0 ? Number(p.target, std::round(p.target * 10) == p.target * 10 ? 1 : 2) : "-", result);
    }
    GetOutputStream() << table.str() << std::flush;
}

bool RatioReporter::AnyError() const
{
    for (const auto& [name, result] : results_)
        if (!result.error.empty())
            return true;
    return false;
}
