// In-world frame benchmark: the whole frame of the world (ScreenInWorld), headless at 1024 x 768
// in 565, on seeded scenes and a fixed clock step of 16 ms: A a busy town at night in the rain,
// B a stress scene with a player in every visible cell, C the town with the ground redrawn every
// frame, D the town of A with the interface a player has open (the sample tree's art, generated
// for the run); the animation pass and the effect update of the town on their own; and scene D
// drawn and presented through the client's own display in a real window at 800 x 600 and
// 1024 x 768 (each drawn in that screen mode, as a client of that size draws it), with the present
// alone and the present of a frame that did not change (under Xvfb where no display is set).
// Reports the median and p95 time per frame over every repetition, with the spread of the
// repetitions' medians, in wall time and in the thread's CPU time, and whether the goals hold.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench_options.h"
#include "bench_sample_tree.h"
#include "core/game.h"
#include "core/world_frame.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "platform/sdl/sdl_display.h"
#include "platform/surface.h"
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

// The screen mode of a window size, for the life of a case that draws in it: a client in an
// 800 x 600 window draws an 800 x 600 frame, its interface laid out for that size.
class ScreenModeScope {
  public:
    explicit ScreenModeScope(int width) : saved_(GetScreenMode()) {
        SetScreenMode(width == 800 ? SCREEN_MODE_800X600 : SCREEN_MODE_1024X768);
    }
    ~ScreenModeScope() { SetScreenMode(saved_); }
    ScreenModeScope(const ScreenModeScope&) = delete;
    ScreenModeScope& operator=(const ScreenModeScope&) = delete;

  private:
    int16_t saved_;
};

// Scene D's town drawn at a window's size (under that size's ScreenModeScope).
Town& HudTownAt(int width) {
    if (width != 800) return HudTown();
    static Town town(bench_tree::SampleTree(), SCREEN_MODE_800X600);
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

// Adds a repetition's frames (wall and CPU times, in ms) to the case's samples.
void Keep(const std::string& name, const std::vector<double>& times,
          const std::vector<double>& cpuTimes) {
    Samples& s = samples[name];
    s.frames.insert(s.frames.end(), times.begin(), times.end());
    s.medians.push_back(Percentile(times, 0.5));
    s.cpuFrames.insert(s.cpuFrames.end(), cpuTimes.begin(), cpuTimes.end());
    s.cpuMedians.push_back(Percentile(cpuTimes, 0.5));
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
    Keep(name, times, cpuTimes);
    state.counters["cpu_median_ms"] = Percentile(cpuTimes, 0.5);
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p95_ms"] = Percentile(times, 0.95);
}

// Pixels the draws of a case wrote over its frames (as the drawing surface's writers mark
// them) and the frames counted: a scene's floor is a memcpy of as many bytes a frame.
struct Written {
    uint64_t pixels = 0;
    uint64_t frames = 0;
    double BytesPerFrame() const {
        return frames == 0 ? 0.0 : 2.0 * static_cast<double>(pixels) / static_cast<double>(frames);
    }
};
std::map<std::string, Written> written;

template <typename Timed>
void RunCase(benchmark::State& state, const std::string& name, const SceneSpec& scene,
             Timed timed) {
    Town& town = TownFor(scene);
    Build(town, scene);
    const platform::Surface& frame = *town.game().display.drawSurface;
    Written& w = written[name];
    TimeIterations(
        state, name, [&] { town.BeforeFrame(); },
        [&] {
            const uint64_t before = frame.PixelsWritten();
            timed(town.game());
            w.pixels += frame.PixelsWritten() - before;
            ++w.frames;
        },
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
// The memory's floor for a scene: a memcpy of the bytes the scene's draws write a frame,
// from one frame-sized buffer into another (1024 x 768 pixels each, as the scenes draw), in
// pieces of a row of the frame, timed a frame at a time as the scene is.
void FloorCase(benchmark::State& state, const SceneSpec& scene) {
    constexpr size_t kFrameBytes = size_t{1024} * 768 * sizeof(uint16_t);
    constexpr size_t kRowBytes = size_t{1024} * sizeof(uint16_t);
    static std::vector<uint8_t> from(kFrameBytes, 0x5A);
    static std::vector<uint8_t> to(kFrameBytes, 0);
    // The repetitions run interleaved: before the scene's first, ten of its frames are counted.
    Written& w = written[scene.name];
    if (w.frames == 0) {
        Town& town = TownFor(scene);
        Build(town, scene);
        const platform::Surface& frame = *town.game().display.drawSurface;
        for (int i = 0; i < 10; ++i) {
            town.BeforeFrame();
            const uint64_t before = frame.PixelsWritten();
            WholeFrame(town.game());
            w.pixels += frame.PixelsWritten() - before;
            ++w.frames;
            town.Keep();
        }
    }
    const auto bytes = static_cast<size_t>(w.BytesPerFrame());
    if (bytes == 0) {
        state.SkipWithError("the scene wrote nothing");
        return;
    }
    size_t at = 0;
    TimeIterations(
        state, std::string("floor ") + scene.name, [] {},
        [&] {
            for (size_t left = bytes; left > 0;) {
                const size_t piece = std::min(left, kRowBytes);
                if (at + piece > kFrameBytes) at = 0;
                std::memcpy(to.data() + at, from.data() + at, piece);
                at += piece;
                left -= piece;
            }
            benchmark::ClobberMemory();
        },
        [] {});
}

// The two steps of the frame that run whether or not it draws.
void AnimateOnly(CGame& game) {
    game.mapData->Animate(game.playerName);
}
void UpdateEffectsOnly(CGame& game) {
    game.UpdateEffects();
}

// ---- The present ----

// The client's own display (a window of the mode's size, the renderer it picks, its copy of the
// frame to the window), as `make run` opens it: under X, or Xvfb where no display is set.
class Presenter {
  public:
    Presenter(int width, int height) : display_(true, false), frame_(width, height) {
        ready_ =
            display_.CreateMainWindow("bench", width, height) && display_.SetMode(width, height);
    }

    bool ready() const { return ready_; }

    // Takes the rows of the drawn frame that may have changed since it took them last (all of
    // them the first time), cropped to the window's size, and marks them written in the window's
    // frame, as the client's display gets them from its drawing surface.
    void Take(const DXC_ddraw& drawn) {
        platform::Surface& source = *drawn.drawSurface;
        source.TakeRows(platform::Surface::kCopyReader);
        const int rows = std::min(frame_.Height(), source.Height());
        for (int y = 0; y < rows; ++y) {
            if (taken_ && !source.RowChanged(y, platform::Surface::kCopyReader)) continue;
            std::memcpy(frame_.RowsToWrite(y, y + 1, frame_.Width()) +
                            static_cast<ptrdiff_t>(y) * frame_.Pitch(),
                        drawn.drawPixels + static_cast<ptrdiff_t>(y) * drawn.pitch,
                        static_cast<size_t>(frame_.Width()) * sizeof(uint16_t));
        }
        taken_ = true;
    }
    // Not inlined, so that callgrind can count the present alone
    // (`--toggle-collect='*PresentFrame*'`).
    // The client's frame pays for the flush of the connection too (its event pump makes it).
    [[gnu::noinline]] void PresentFrame() {
        if (display_.Present(frame_) != platform::kOk) std::abort();
        display_.Flush();
    }
    // Waits until the X server has shown the frames presented.
    void Sync() { display_.Sync(); }

  private:
    platform::sdl::SdlDisplay display_;
    platform::Surface frame_;
    // Whether the drawn frame's rows were taken before.
    bool taken_ = false;
    bool ready_ = false;
};

std::map<int, std::unique_ptr<Presenter>> presenters;

Presenter* PresenterFor(benchmark::State& state, int width, int height) {
    std::unique_ptr<Presenter>& presenter = presenters[width];
    if (presenter == nullptr) presenter = std::make_unique<Presenter>(width, height);
    if (!presenter->ready()) {
        state.SkipWithError(SDL_GetError());
        return nullptr;
    }
    return presenter.get();
}

// Scene D drawn and presented, a frame at a time, as a player's machine pays for it: the
// drawing and the present are timed apart (the copy of the frame's part between them is the
// bench's own), and the case keeps the present alone and the two together.
void DrawAndPresentCase(benchmark::State& state, const std::string& size, int width, int height) {
    Presenter* const presenter = PresenterFor(state, width, height);
    if (presenter == nullptr) return;
    const ScreenModeScope mode(width);
    Town& town = HudTownAt(width);
    Build(town, kSceneD);
    CGame& game = town.game();
    std::vector<double> present, presentCpu, both, bothCpu;
    for (auto _ : state) {
        town.BeforeFrame();
        const double cpu0 = ThreadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        ScreenInWorld(game);
        const double cpu1 = ThreadCpuMs();
        const auto t1 = std::chrono::steady_clock::now();
        presenter->Take(game.display);
        const double cpu2 = ThreadCpuMs();
        const auto t2 = std::chrono::steady_clock::now();
        presenter->PresentFrame();
        const double cpu3 = ThreadCpuMs();
        const auto t3 = std::chrono::steady_clock::now();
        town.Keep();
        const std::chrono::duration<double, std::milli> draw = t1 - t0;
        const std::chrono::duration<double, std::milli> shown = t3 - t2;
        present.push_back(shown.count());
        presentCpu.push_back(cpu3 - cpu2);
        both.push_back(draw.count() + shown.count());
        bothCpu.push_back(cpu1 - cpu0 + cpu3 - cpu2);
        state.SetIterationTime((draw + shown).count() * 1e-3);
    }
    Keep("present " + size, present, presentCpu);
    Keep("D + present " + size, both, bothCpu);
    state.counters["median_ms"] = Percentile(both, 0.5);
    state.counters["present_median_ms"] = Percentile(present, 0.5);
}

// The present of a frame that did not change since the one shown before it, as at rest.
void UnchangedCase(benchmark::State& state, const std::string& name, int width, int height) {
    Presenter* const presenter = PresenterFor(state, width, height);
    if (presenter == nullptr) return;
    const ScreenModeScope mode(width);
    Town& town = HudTownAt(width);
    Build(town, kSceneD);
    presenter->Take(town.game().display);
    presenter->PresentFrame();
    TimeIterations(
        state, name, [] {}, [&] { presenter->PresentFrame(); }, [] {});
}

void RegisterPresent(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string name = "D + present " + size;
    benchmark::RegisterBenchmark(name.c_str(),
                                 [size, width, height](benchmark::State& state) {
                                     DrawAndPresentCase(state, size, width, height);
                                 })
        ->UseManualTime()
        ->Iterations(framesPerRepetition)
        ->Unit(benchmark::kMillisecond);
    const std::string unchanged = "present unchanged " + size;
    benchmark::RegisterBenchmark(unchanged.c_str(),
                                 [unchanged, width, height](benchmark::State& state) {
                                     UnchangedCase(state, unchanged, width, height);
                                 })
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
    std::printf("\nProcessor: %s\n", CpuModel().c_str());
    std::printf(
        "\n| case | median per frame | p95 per frame | repetition medians | "
        "CPU median | CPU p95 | CPU repetition medians |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const char* name : {"A town", "B stress", "C ground redraw", "D town with HUD",
                             "A town: Animate", "A town: UpdateEffects", "D + present 800x600",
                             "present 800x600", "present unchanged 800x600", "D + present 1024x768",
                             "present 1024x768", "present unchanged 1024x768"}) {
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
    // Each scene beside the memory's floor: a memcpy of the bytes its draws write a frame, in
    // the same run. The ratio is what a machine's speed leaves out.
    std::printf(
        "\n| scene | bytes its draws write a frame | median per frame | memcpy of those bytes | "
        "ratio |\n|---|---|---|---|---|\n");
    for (const char* name : {"A town", "B stress", "C ground redraw", "D town with HUD"}) {
        const Samples& scene = samples[name];
        const Samples& floor = samples[std::string("floor ") + name];
        if (scene.frames.empty() || floor.frames.empty()) continue;
        const double time = Percentile(scene.frames, 0.5);
        const double copy = Percentile(floor.frames, 0.5);
        std::printf("| %s | %.2f MB | %s | %s | %.1f |\n", name,
                    written[name].BytesPerFrame() / 1e6, Shown(time).c_str(), Shown(copy).c_str(),
                    time / copy);
    }
    // The goals of the frame: the median of every frame of every repetition in wall time, the
    // p95 in the CPU time of the drawing thread (wall time on a shared core also counts the
    // neighbours' work): A within 1.5 ms, B within 6 ms (p95 within 6 ms, so that a busy host
    // still keeps 60 Hz), C within 2 ms, D (a player's whole frame) within 2 ms (p95 within
    // 3 ms), and D drawn and presented at 800 x 600 within 1.5 ms.
    const auto met = [](const char* name, double median, double p95) {
        const Samples& s = samples[name];
        if (s.frames.empty()) return;
        const double m = Percentile(s.frames, 0.5);
        const double cpuP = Percentile(s.cpuFrames, 0.95);
        char bound[48] = "";
        if (p95 > 0.0) std::snprintf(bound, sizeof bound, ", CPU p95 <= %.1f ms", p95);
        std::printf(
            "Goal %s (median <= %.1f ms%s): %.2f ms, p95 %.2f ms; CPU %.2f ms, p95 %.2f ms: %s\n",
            name, median, bound, m, Percentile(s.frames, 0.95), Percentile(s.cpuFrames, 0.5), cpuP,
            m <= median && (p95 <= 0.0 || cpuP <= p95) ? "met" : "NOT met");
    };
    std::printf("\n");
    met("A town", 1.5, 0.0);
    met("B stress", 6.0, 6.0);
    met("C ground redraw", 2.0, 0.0);
    met("D town with HUD", 2.0, 3.0);
    met("D + present 800x600", 1.5, 0.0);
    // The present's goal: at most what drawing the frame costs, and its share of the frame.
    for (const char* size : {"800x600", "1024x768"}) {
        const Samples& shown = samples[std::string("present ") + size];
        const Samples& both = samples[std::string("D + present ") + size];
        if (shown.frames.empty() || both.frames.empty()) continue;
        const double present = Percentile(shown.frames, 0.5);
        const double frame = Percentile(both.frames, 0.5);
        const double draw = frame - present;
        std::printf(
            "Goal present %s (median <= the drawing's): %.2f ms (CPU %.2f ms), drawing %.2f ms, "
            "%.0f%% of a frame that draws D and presents it: %s\n",
            size, present, Percentile(shown.cpuFrames, 0.5), draw, 100.0 * present / frame,
            present <= draw ? "met" : "NOT met");
    }
}

// `--capture=DIR`: instead of timing, presents scene D's frames at both sizes and takes the
// screen with xwd into DIR after the first frame (shown whole), after five more (their changes)
// and after the last one presented again unchanged, so that two builds' screens can be compared
// byte for byte. False when a step fails.
bool Capture(const std::string& folder) {
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        Presenter presenter(width, height);
        if (!presenter.ready()) return false;
        const ScreenModeScope mode(width);
        Town& town = HudTownAt(width);
        Build(town, kSceneD);
        const auto shot = [&](const char* step) {
            presenter.Sync();
            const std::string command = "xwd -root -silent -out '" + folder + "/" +
                                        std::to_string(width) + "x" + std::to_string(height) + "-" +
                                        step + ".xwd'";
            return std::system(command.c_str()) == 0;
        };
        for (int frame = 0; frame < 6; ++frame) {
            town.BeforeFrame();
            ScreenInWorld(town.game());
            presenter.Take(town.game().display);
            presenter.PresentFrame();
            town.Keep();
            if (frame == 0 && !shot("first")) return false;
        }
        if (!shot("changed")) return false;
        presenter.PresentFrame();
        if (!shot("unchanged")) return false;
    }
    return true;
}

// The present goes through a real window: where no display is set, the bench starts an Xvfb of
// its own (1280 x 1024 at 24 bits, as the client's scripts run it) for its run and stops it at
// the end; the bench itself stays the process it is, so that callgrind still counts it.
class OwnXvfb {
  public:
    OwnXvfb() {
        if (std::getenv("DISPLAY") != nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_bench_xvfb-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        // Xvfb picks a free display and writes its number once it takes connections.
        const std::string command = "Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >'" +
                                    folder_ + "/display' 2>/dev/null & echo $! >'" + folder_ +
                                    "/pid'";
        if (std::system(command.c_str()) != 0) return;
        std::ifstream(folder_ + "/pid") >> pid_;
        for (int wait = 0; wait < 200; ++wait) {
            std::string display;
            std::ifstream(folder_ + "/display") >> display;
            if (!display.empty()) {
                setenv("DISPLAY", (":" + display).c_str(), 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~OwnXvfb() {
        if (pid_ > 0) std::system(("kill " + std::to_string(pid_)).c_str());
        std::error_code error;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

  private:
    std::string folder_;
    long pid_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const OwnXvfb xvfb;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        std::printf("No display and no Xvfb: the present runs on SDL's dummy driver.\n");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // `--frames=N` and `--capture=DIR` are this benchmark's own; the rest go to Google Benchmark.
    std::string captureFolder;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            framesPerRepetition = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--capture=", 10) == 0) {
            captureFolder = argv[i] + 10;
        } else {
            args.push_back(argv[i]);
        }
    }
    // Five repetitions of every case: the table gives the spread of their medians.
    InitializeWithRepetitions(static_cast<int>(args.size()), args.data(), 5);
    SetScreenMode(SCREEN_MODE_1024X768);
    // As the client starts SDL: the software renderer's window surface is the window's own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return 1;
    }
    if (!captureFolder.empty()) {
        const bool captured = Capture(captureFolder);
        presenters.clear();
        SDL_Quit();
        return captured ? 0 : 1;
    }
    for (const SceneSpec* scene : {&kSceneA, &kSceneB, &kSceneC, &kSceneD}) {
        Register(scene->name, *scene, &WholeFrame);
    }
    for (const SceneSpec* scene : {&kSceneA, &kSceneB, &kSceneC, &kSceneD}) {
        const std::string name = std::string("floor ") + scene->name;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [scene](benchmark::State& state) { FloorCase(state, *scene); })
            ->UseManualTime()
            ->Iterations(framesPerRepetition)
            ->Unit(benchmark::kMillisecond);
    }
    Register(std::string(kSceneA.name) + ": Animate", kSceneA, &AnimateOnly);
    Register(std::string(kSceneA.name) + ": UpdateEffects", kSceneA, &UpdateEffectsOnly);
    RegisterPresent(800, 600);
    RegisterPresent(1024, 768);
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    presenters.clear();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
