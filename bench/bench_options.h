// The command-line defaults the benchmarks share: repetitions interleaved at random, so that a
// load that comes and goes on the machine falls on every case alike, and only the aggregates.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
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

// The processor's model as the system names it ("model name" of /proc/cpuinfo), with its
// family and model numbers (a virtual machine may name only the maker), so that a table's
// absolute figures can be told apart by machine; "unknown" where none is given.
inline std::string CpuModel() {
    std::ifstream info("/proc/cpuinfo");
    std::string name;
    std::string family;
    std::string model;
    const auto value = [](const std::string& line) {
        const size_t colon = line.find(':');
        return colon != std::string::npos && colon + 2 <= line.size() ? line.substr(colon + 2)
                                                                      : std::string();
    };
    for (std::string line; std::getline(info, line) && !line.empty();) {
        if (line.rfind("model name", 0) == 0) name = value(line);
        if (line.rfind("cpu family", 0) == 0) family = value(line);
        if (line.rfind("model\t", 0) == 0) model = value(line);
    }
    if (name.empty()) return "unknown";
    return family.empty() ? name : name + " (family " + family + ", model " + model + ")";
}
