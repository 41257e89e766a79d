// In-world frame benchmark: the whole frame of the world (ScreenInWorld), headless at 1024 x 768
// in 565, on seeded scenes and a fixed clock step of 16 ms: A a busy town at night in the rain,
// B a stress scene with a player in every visible cell, C the town with the ground redrawn every
// frame, D the town of A with the interface a player has open (the sample tree's art, generated
// for the run); the animation pass and the effect update of the town on their own; and the
// present of a frame through SDL's software renderer at 800 x 600 and 1024 x 768, as the client
// shows it in a window without a GPU (SDL's dummy video driver stands in for the window system,
// so the copy to the screen itself is left out). Reports the median and p95 time per frame over
// every repetition, with the spread of the repetitions' medians, in wall time and in the
// thread's CPU time, and whether the goals hold.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_options.h"
#include "bench_sample_tree.h"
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
using world_scenes::kSceneD;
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

// Scene D's town, with the interface art of the run's sample tree.
Town& HudTown() {
    static Town town(bench_tree::SampleTree());
    return town;
}

Town& TownFor(const SceneSpec& scene) {
    return scene.playerHud ? HudTown() : TheTown();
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

// Runs before, timed and after once per iteration, timing `timed` alone, and keeps the case's
// samples.
template <typename Before, typename Timed, typename After>
void TimeIterations(benchmark::State& state, const std::string& name, Before before, Timed timed,
                    After after) {
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (auto _ : state) {
        before();
        const double cpuStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        cpuTimes.push_back(ThreadCpuMs() - cpuStart);
        after();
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

template <typename Timed>
void RunCase(benchmark::State& state, const std::string& name, const SceneSpec& scene,
             Timed timed) {
    Town& town = TownFor(scene);
    Build(town, scene);
    TimeIterations(
        state, name, [&] { town.BeforeFrame(); }, [&] { timed(town.game()); },
        [&] { town.Keep(); });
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

// ---- The present ----

// A window of the mode's size with SDL's software renderer and the frame's streaming texture,
// as the client's display makes them when it draws without a GPU.
class Presenter {
  public:
    Presenter(int width, int height) : width_(width), height_(height) {
        window_ = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) return;
        SDL_RenderSetLogicalSize(renderer_, width, height);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    }
    ~Presenter() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool ready() const { return texture_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // What the client's display does per frame: the upload, the clear, the copy and the flip.
    void Present(const uint16_t* pixels, int pitchPixels) {
        SDL_UpdateTexture(texture_, nullptr, pixels, pitchPixels * 2);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

  private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// The present of scene D's frame (its top-left part at the smaller size): per frame the town
// draws, untimed, and its frame is presented, timed.
void PresentCase(benchmark::State& state, const std::string& name, int width, int height) {
    static std::map<int, std::unique_ptr<Presenter>> presenters;
    std::unique_ptr<Presenter>& presenter = presenters[width];
    if (presenter == nullptr) presenter = std::make_unique<Presenter>(width, height);
    if (!presenter->ready()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Town& town = HudTown();
    Build(town, kSceneD);
    const DXC_ddraw& display = town.game().display;
    TimeIterations(
        state, name,
        [&] {
            town.BeforeFrame();
            ScreenInWorld(town.game());
            town.Keep();
        },
        [&] { presenter->Present(display.drawPixels, display.pitch); }, [] {});
}

void RegisterPresent(int width, int height) {
    const std::string name = "present " + std::to_string(width) + "x" + std::to_string(height);
    benchmark::RegisterBenchmark(
        name.c_str(),
        [name, width, height](benchmark::State& state) { PresentCase(state, name, width, height); })
        ->UseManualTime()
        ->Iterations(framesPerRepetition)
        ->Unit(benchmark::kMillisecond);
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
         {"A town", "B stress", "C ground redraw", "D town with HUD", "A town: Animate",
          "A town: UpdateEffects", "present 800x600", "present 1024x768"}) {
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
    // The goals of the frame, by the median and the p95 over every frame of every repetition:
    // A within 1.5 ms, B within 6 ms (p95 within 6 ms, so that a busy host still keeps 60 Hz),
    // C within 2 ms, D (a player's whole frame) within 2 ms (p95 within 3 ms).
    const auto met = [](const char* name, double median, double p95) {
        const Samples& s = samples[name];
        if (s.frames.empty()) return;
        const double m = Percentile(s.frames, 0.5);
        const double p = Percentile(s.frames, 0.95);
        char bound[48] = "";
        if (p95 > 0.0) std::snprintf(bound, sizeof bound, ", p95 <= %.1f ms", p95);
        char measured[64];
        std::snprintf(measured, sizeof measured, "%.2f ms, p95 %.2f ms", m, p);
        std::printf("Goal %s (median <= %.1f ms%s): %s, %s\n", name, median, bound, measured,
                    m <= median && (p95 <= 0.0 || p <= p95) ? "met" : "NOT met");
    };
    std::printf("\n");
    met("A town", 1.5, 0.0);
    met("B stress", 6.0, 6.0);
    met("C ground redraw", 2.0, 0.0);
    met("D town with HUD", 2.0, 3.0);
    // The present has no goal of its own: its share of a frame that draws D and presents it.
    const Samples& d = samples["D town with HUD"];
    for (const char* name : {"present 800x600", "present 1024x768"}) {
        const Samples& s = samples[name];
        if (s.frames.empty() || d.frames.empty()) continue;
        const double present = Percentile(s.frames, 0.5);
        const double frame = Percentile(d.frames, 0.5);
        std::printf("%s: %.2f ms, %.0f%% of a frame that draws D (%.2f ms) and presents it\n", name,
                    present, 100.0 * present / (present + frame), frame);
    }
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
    // The present runs without a display: SDL's dummy video driver gives the window its plain
    // surface in memory, unless the environment names another driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return 1;
    }
    for (const SceneSpec* scene : {&kSceneA, &kSceneB, &kSceneC, &kSceneD}) {
        Register(scene->name, *scene, &WholeFrame);
    }
    Register(std::string(kSceneA.name) + ": Animate", kSceneA, &AnimateOnly);
    Register(std::string(kSceneA.name) + ": UpdateEffects", kSceneA, &UpdateEffectsOnly);
    RegisterPresent(800, 600);
    RegisterPresent(1024, 768);
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
