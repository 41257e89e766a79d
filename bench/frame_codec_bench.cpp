// Frame benchmark: framing and scrambling a message body and unscrambling it again (what the
// sender and the receiver do per message) against memcpy of the same bytes, for a motion
// request, a full build buffer and the largest body. Ends with the time ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/frame_codec.h"

namespace {

constexpr size_t kSizes[] = {21, 300, kMaxFrameBody};

ScrambleKey BenchKey() {
    ScrambleKey key{};
    for (size_t k = 0; k < key.size(); ++k) key[k] = static_cast<uint8_t>(k * 73 + 5);
    return key;
}

void EncodeDecode(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const ScrambleWalk walk = WalkScrambleKey(BenchKey());
    std::vector<uint8_t> body(n, 0x5A);
    std::vector<uint8_t> frame(n + kFrameHeaderSize);
    for (auto _ : state) {
        WriteFrameHeader(frame.data(), 0x11, n);
        ScrambleBodyInto(frame.data() + kFrameHeaderSize, body.data(), n, walk);
        UnscrambleBody(frame.data() + kFrameHeaderSize,
                       FrameLengthOf(frame.data()) - kFrameHeaderSize, walk);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    if (std::memcmp(frame.data() + kFrameHeaderSize, body.data(), n) != 0)
        state.SkipWithError("round trip differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

void Memcpy(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0)) + kFrameHeaderSize;
    std::vector<uint8_t> from(n, 0x5A);
    std::vector<uint8_t> to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (n - kFrameHeaderSize)));
}

// CPU times per run name, kept for the table at the end.
class TimesReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nsPerRun;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median of the repetitions when there are several, else the one run.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            // CPU time: on a shared machine the wall time also counts the other processes'
            // turns on the core.
            if (median || single) nsPerRun[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }
};

}  // namespace

BENCHMARK(EncodeDecode)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(Memcpy)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n| body bytes | encode + decode / memcpy |\n|---|---|\n");
    for (const size_t n : kSizes) {
        const std::string arg = "/" + std::to_string(n);
        const double codec = reporter.nsPerRun["EncodeDecode" + arg];
        const double copy = reporter.nsPerRun["Memcpy" + arg];
        if (codec > 0 && copy > 0) std::printf("| %zu | %.1f |\n", n, codec / copy);
    }
    benchmark::Shutdown();
    return 0;
}
