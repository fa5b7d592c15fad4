#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

// Cases timed in processes of their own, each run a child from its spawn to
// its exit.

// The seconds from spawning the program (the first argument) with its
// output silenced to its exit, or a negative value when it failed.
double SecondsToExit(std::vector<std::string> arguments);

// Registers a case of one run a repetition, reported as the median, with
// its pairing (see Pair).
void AddProcessCase(const std::string& name, std::function<void(benchmark::State&)> run, int repetitions,
                    const std::string& floor = {}, double target = 0);
