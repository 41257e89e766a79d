// In-world frame benchmark: the whole frame of the world (ScreenInWorld), headless at 1024 x 768
// in 565, on seeded scenes and a fixed clock step of 16 ms: A a busy town at night in the rain,
// B a stress scene with a player in every visible cell, C the town with the ground redrawn every
// frame; and the animation pass and the effect update of the town on their own. Reports the
// median and p95 time per frame over every repetition, with the spread of the repetitions'
// medians, in wall time and in the thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_options.h"
#include "core/game.h"
#include "core/world_frame.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "support/world_scenes.h"
#include "world/map_data.h"

namespace {

using world_scenes::kSceneA;
using world_scenes::kSceneB;
using world_scenes::kSceneC;
using world_scenes::SceneSpec;
using world_scenes::Town;

// Frames per repetition; `--frames=N` on the command line sets another count (a few frames
// under callgrind, which counts the instructions of WholeFrame alone).
int framesPerRepetition = 300;

// Counts the sprite draws of a frame, to show what a scene draws before it is timed.
class DrawCounter final : public SpriteDrawRecorder {
  public:
    DrawCounter() : previous_(spriteDrawRecorder) { spriteDrawRecorder = this; }
    ~DrawCounter() override { spriteDrawRecorder = previous_; }
    DrawCounter(const DrawCounter&) = delete;
    DrawCounter& operator=(const DrawCounter&) = delete;
    void Record(const SpriteDrawRecord&) override { ++draws; }
    int draws = 0;

  private:
    SpriteDrawRecorder* previous_;
};

// Lays the scene out and, the first time, says what one of its frames draws.
void Build(Town& town, const SceneSpec& scene) {
    static std::set<std::string> reported;
    town.Build(scene);
    if (!reported.insert(scene.name).second) return;
    CGame& g = town.game();
    town.BeforeFrame();
    int draws = 0;
    {
        const DrawCounter counter;
        ScreenInWorld(g);
        draws = counter.draws;
    }
    town.Keep();
    int effects = 0;
    for (const auto& effect : g.effects) effects += effect != nullptr ? 1 : 0;
    int texts = 0;
    for (const auto& text : g.floatingTexts) texts += text != nullptr ? 1 : 0;
    std::printf("%s: %zu owners, %d effects, %d texts, %d sprite draws per frame\n", scene.name,
                town.owners(), effects, texts, draws);
    if (draws == 0) std::abort();  // nothing would be measured
}

Town& TheTown() {
    static Town town;
    return town;
}

// ---- Timing ----

// Every timed frame of a case over all its repetitions, and each repetition's median: in wall
// time, and in the CPU time of the thread (which leaves out the time the thread waited for the
// core, when the machine is shared).
struct Samples {
    std::vector<double> frames;
    std::vector<double> medians;
    std::vector<double> cpuFrames;
    std::vector<double> cpuMedians;
};
std::map<std::string, Samples> samples;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t at = static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
    return v[at];
}

// The CPU time the calling thread has used, in ms.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

template <typename Timed>
void RunCase(benchmark::State& state, const std::string& name, const SceneSpec& scene,
             Timed timed) {
    Town& town = TheTown();
    Build(town, scene);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (auto _ : state) {
        town.BeforeFrame();
        const double cpuStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        timed(town.game());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        cpuTimes.push_back(ThreadCpuMs() - cpuStart);
        town.Keep();
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1e3);
    }
    Samples& s = samples[name];
    s.frames.insert(s.frames.end(), times.begin(), times.end());
    s.medians.push_back(Percentile(times, 0.5));
    s.cpuFrames.insert(s.cpuFrames.end(), cpuTimes.begin(), cpuTimes.end());
    s.cpuMedians.push_back(Percentile(cpuTimes, 0.5));
    state.counters["cpu_median_ms"] = Percentile(cpuTimes, 0.5);
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p95_ms"] = Percentile(times, 0.95);
}

void Register(const std::string& name, const SceneSpec& scene, void (*timed)(CGame&)) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [name, scene, timed](benchmark::State& state) { RunCase(state, name, scene, timed); })
        ->UseManualTime()
        ->Iterations(framesPerRepetition)
        ->Unit(benchmark::kMillisecond);
}

// Not inlined, so that callgrind can count its instructions alone
// (`--toggle-collect='*WholeFrame*'`).
[[gnu::noinline]] void WholeFrame(CGame& game) {
    ScreenInWorld(game);
}
// The two steps of the frame that run whether or not it draws.
void AnimateOnly(CGame& game) {
    game.mapData->Animate(game.playerName);
}
void UpdateEffectsOnly(CGame& game) {
    game.UpdateEffects();
}

// A time in ms as the table shows it: in µs below a tenth of a millisecond.
std::string Shown(double ms) {
    char text[32];
    if (ms < 0.1) {
        std::snprintf(text, sizeof text, "%.2f µs", ms * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3f ms", ms);
    }
    return text;
}

void PrintTable() {
    std::printf(
        "\n| case | median per frame | p95 per frame | repetition medians | "
        "CPU median | CPU p95 | CPU repetition medians |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const char* name :
         {"A town", "B stress", "C ground redraw", "A town: Animate", "A town: UpdateEffects"}) {
        const Samples& s = samples[name];
        if (s.frames.empty()) continue;
        const auto [low, high] = std::minmax_element(s.medians.begin(), s.medians.end());
        const auto [cpuLow, cpuHigh] =
            std::minmax_element(s.cpuMedians.begin(), s.cpuMedians.end());
        std::printf("| %s | %s | %s | %s to %s | %s | %s | %s to %s |\n", name,
                    Shown(Percentile(s.frames, 0.5)).c_str(),
                    Shown(Percentile(s.frames, 0.95)).c_str(), Shown(*low).c_str(),
                    Shown(*high).c_str(), Shown(Percentile(s.cpuFrames, 0.5)).c_str(),
                    Shown(Percentile(s.cpuFrames, 0.95)).c_str(), Shown(*cpuLow).c_str(),
                    Shown(*cpuHigh).c_str());
    }
    // The goals of the frame: scene B within 6 ms (p95 within 8 ms), A within 1.5 ms, C within
    // 2 ms, by the median over every frame of every repetition.
    const auto met = [](const char* name, double median, double p95) {
        const Samples& s = samples[name];
        if (s.frames.empty()) return;
        const double m = Percentile(s.frames, 0.5);
        const double p = Percentile(s.frames, 0.95);
        char bound[48] = "";
        if (p95 > 0.0) std::snprintf(bound, sizeof bound, ", p95 <= %.1f ms", p95);
        std::printf("Goal %s (median <= %.1f ms%s): %s\n", name, median, bound,
                    m <= median && (p95 <= 0.0 || p <= p95) ? "met" : "NOT met");
    };
    std::printf("\n");
    met("A town", 1.5, 0.0);
    met("B stress", 6.0, 8.0);
    met("C ground redraw", 2.0, 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // `--frames=N` is this benchmark's own; the rest go to Google Benchmark.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            framesPerRepetition = std::max(1, std::atoi(argv[i] + 9));
        } else {
            args.push_back(argv[i]);
        }
    }
    // Five repetitions of every case: the table gives the spread of their medians.
    InitializeWithRepetitions(static_cast<int>(args.size()), args.data(), 5);
    SetScreenMode(SCREEN_MODE_1024X768);
    for (const SceneSpec* scene : {&kSceneA, &kSceneB, &kSceneC}) {
        Register(scene->name, *scene, &WholeFrame);
    }
    Register(std::string(kSceneA.name) + ": Animate", kSceneA, &AnimateOnly);
    Register(std::string(kSceneA.name) + ": UpdateEffects", kSceneA, &UpdateEffectsOnly);
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    return 0;
}
