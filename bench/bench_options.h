// The command-line defaults the benchmarks share: repetitions interleaved at random, so that a
// load that comes and goes on the machine falls on every case alike, and only the aggregates.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

// Initializes Google Benchmark with `repetitions` interleaved repetitions unless the command
// line asks for repetitions of its own.
inline void InitializeWithRepetitions(int argc, char** argv, int repetitions) {
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=" + std::to_string(repetitions),
        "--benchmark_report_aggregates_only=true",
        "--benchmark_enable_random_interleaving=true",
    };
    std::vector<char*> args(argv, argv + argc);
    bool asked = false;
    for (int i = 1; i < argc; ++i) asked = asked || std::strstr(argv[i], "repetitions") != nullptr;
    if (!asked) {
        for (std::string& option : defaults) args.push_back(option.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}
