// Start-up benchmark: the headless client on the generated sample tree, from the game object's
// creation through initialisation and every loader step to its first main-menu frame; and the
// loader's 27 steps alone, with their progress pictures. Ends with the breakdown: CPU time and
// bytes read per part of start-up and loader step, and per archive of the sprite rows.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench_sample_tree.h"
#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/loader.h"
#include "core/sprite_numbering.h"
#include "platform/files.h"
#include "platform/headless_host.h"

namespace {

// The sample tree of this run (a folder of its own, removed at the end).
const std::string& SampleTree() {
    return bench_tree::SampleTree();
}

std::unique_ptr<platform::HeadlessPlatform> TreePlatform() {
    platform::PlatformOptions options;
    options.headless = true;
    options.dataRoot = SampleTree();
    return platform::CreateHeadlessPlatform(options);
}

// Start-up and the loop passes up to the first main-menu frame; false when it never got there.
bool StartToMainMenu(platform::HeadlessPlatform& host, App& app) {
    if (!app.Start({"kestrovia"})) return false;
    host.InjectActivation(true);
    for (int pass = 0; pass < 500; ++pass) {
        const bool inMenu = app.game()->gameMode == MODE_MAIN_MENU;
        const int presented = host.PresentCount();
        if (!app.RunOnePass()) return false;
        if (inMenu && host.PresentCount() > presented) return true;
    }
    return false;
}

// The archive file a sprite row reads, as the loader names it.
std::string SpriteArchivePathFor(const SpriteLoadRow& row) {
    return std::string(row.archive) + (row.isPak ? ".pak" : ".apk");
}

// One client over the tree, made and destroyed outside the timing.
struct Client {
    std::unique_ptr<platform::HeadlessPlatform> host = TreePlatform();
    std::unique_ptr<App> app = std::make_unique<App>(*host);
};

// The bytes this process has read through read() so far (the kernel's "rchar"); what the
// loader takes from the files shows here, page cache or not.
uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") return value;
    }
    return 0;
}

// Runs `timed` once per iteration on a fresh client; it reports false to stop with an error.
// Reports the bytes read per iteration in the timed part as "bytes_read".
template <typename Timed>
void PerClient(benchmark::State& state, Timed timed) {
    if (SampleTree().empty()) {
        state.SkipWithError("the sample tree could not be generated");
        return;
    }
    uint64_t bytesRead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<Client>();
        const uint64_t before = BytesReadSoFar();
        state.ResumeTiming();
        if (!timed(state, *client)) return;
        state.PauseTiming();
        bytesRead += BytesReadSoFar() - before;
        client.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_read"] =
        benchmark::Counter(static_cast<double>(bytesRead), benchmark::Counter::kAvgIterations);
}

void StartupToMainMenu(benchmark::State& state) {
    PerClient(state, [](benchmark::State& s, Client& client) {
        if (StartToMainMenu(*client.host, *client.app)) return true;
        s.SkipWithError("the client did not reach the main menu");
        return false;
    });
}
BENCHMARK(StartupToMainMenu)->Unit(benchmark::kMillisecond);

void LoaderSteps(benchmark::State& state) {
    PerClient(state, [](benchmark::State& s, Client& client) {
        s.PauseTiming();
        const bool started = client.app->Start({"kestrovia"});
        s.ResumeTiming();
        if (!started) {
            s.SkipWithError("start-up failed");
            return false;
        }
        CGame& game = *client.app->game();
        while (game.gameMode == MODE_LOADING) ScreenLoading(game, true);
        return true;
    });
}
BENCHMARK(LoaderSteps)->Unit(benchmark::kMillisecond);

// ---- Breakdown ------------------------------------------------------------------------------

constexpr int kBreakdownRuns = 5;

// CPU time of this thread (user and system), in milliseconds.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The CPU time and bytes read of one part, over the runs.
struct Part {
    std::vector<double> ms;
    std::vector<double> bytes;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Measures what `work` does and adds it to the part.
template <typename Work>
void Measure(Part& part, Work work) {
    const uint64_t bytes0 = BytesReadSoFar();
    const double ms0 = CpuMs();
    work();
    part.ms.push_back(CpuMs() - ms0);
    part.bytes.push_back(static_cast<double>(BytesReadSoFar() - bytes0));
}

void PrintTable(const char* title, const std::vector<std::pair<std::string, Part>>& parts) {
    std::printf("\n| %s | CPU time (ms) | bytes read (kB) |\n|---|---|---|\n", title);
    for (const auto& [name, part] : parts) {
        std::printf("| %s | %.2f | %.0f |\n", name.c_str(), Median(part.ms),
                    Median(part.bytes) / 1024);
    }
}

// Start-up part by part: initialisation, each loader step with its progress picture, and the
// passes up to the first main-menu frame. Returns the median CPU time of the whole start-up in
// ms (0 when it failed).
double BreakdownBySteps() {
    std::vector<std::pair<std::string, Part>> parts;
    parts.emplace_back("initialisation", Part{});
    for (const int8_t step : kLoadingSteps)
        parts.emplace_back("loader step " + std::to_string(step), Part{});
    parts.emplace_back("to the first main-menu frame", Part{});
    parts.emplace_back("whole start-up", Part{});
    for (int run = 0; run < kBreakdownRuns; ++run) {
        Client client;
        size_t at = 0;
        const uint64_t bytes0 = BytesReadSoFar();
        const double ms0 = CpuMs();
        bool ok = true;
        Measure(parts[at++].second, [&] { ok = client.app->Start({"kestrovia"}); });
        if (!ok) return 0;
        client.host->InjectActivation(true);
        CGame& game = *client.app->game();
        for (size_t step = 0; step < kLoadingSteps.size(); ++step)
            Measure(parts[at++].second, [&] { ScreenLoading(game, true); });
        Measure(parts[at++].second, [&] {
            for (int pass = 0; pass < 500 && ok; ++pass) {
                const int presented = client.host->PresentCount();
                ok = client.app->RunOnePass();
                if (client.host->PresentCount() > presented) break;
            }
        });
        parts[at].second.ms.push_back(CpuMs() - ms0);
        parts[at].second.bytes.push_back(static_cast<double>(BytesReadSoFar() - bytes0));
    }
    PrintTable("part of start-up", parts);
    return Median(parts.back().second.ms);
}

// Runs `each` over the loader's sprite rows as the loader does: the rows of one step within one
// burst of file lookups.
template <typename Each>
void ForRowsByStep(CGame& game, Each each) {
    std::optional<platform::FileSystem::LookupBurst> burst;
    for (auto row = SpriteLoadRows().begin(); row != SpriteLoadRows().end(); ++row) {
        if (row == SpriteLoadRows().begin() || row->step != (row - 1)->step) {
            burst.reset();
            burst.emplace(game.host.files());
        }
        each(*row);
    }
}

// The sprite rows of the loader grouped by archive: what each archive file costs (each row
// measured on its own, so that the parts add up to a little more than the rows run together).
// The largest first; the rest summed in one line.
void BreakdownByArchive() {
    const std::string kMissing = "(archives not in the tree)";
    std::set<std::string> missing;
    std::map<std::string, Part> byArchive;
    Part rows;
    for (int run = 0; run < kBreakdownRuns; ++run) {
        {
            // Every row on a client of its own, without the probes of the rows.
            Client whole;
            if (!whole.app->Start({"kestrovia"})) return;
            Measure(rows, [&] {
                ForRowsByStep(*whole.app->game(), [&](const SpriteLoadRow& row) {
                    LoadSpriteRow(*whole.app->game(), row);
                });
            });
        }
        Client client;
        if (!client.app->Start({"kestrovia"})) return;
        CGame& game = *client.app->game();
        std::map<std::string, std::pair<double, double>> sums;
        ForRowsByStep(game, [&](const SpriteLoadRow& row) {
            // The archives the tree does not hold are looked for all the same: one line.
            std::string name = SpriteArchivePathFor(row);
            if (!game.host.files().Exists("sprites\\" + name)) {
                missing.insert(name);
                name = kMissing;
            }
            const uint64_t rowBytes0 = BytesReadSoFar();
            const double rowMs0 = CpuMs();
            LoadSpriteRow(game, row);
            sums[name].first += CpuMs() - rowMs0;
            sums[name].second += static_cast<double>(BytesReadSoFar() - rowBytes0);
        });
        for (const auto& [name, sum] : sums) {
            byArchive[name].ms.push_back(sum.first);
            byArchive[name].bytes.push_back(sum.second);
        }
    }
    if (byArchive.count(kMissing) != 0) {
        byArchive[std::to_string(missing.size()) + " archives not in the tree"] =
            byArchive[kMissing];
        byArchive.erase(kMissing);
    }
    std::vector<std::pair<std::string, Part>> sorted(byArchive.begin(), byArchive.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return Median(a.second.ms) > Median(b.second.ms);
    });
    constexpr size_t kShown = 12;
    std::vector<std::pair<std::string, Part>> shown(
        sorted.begin(), sorted.begin() + static_cast<long>(std::min(kShown, sorted.size())));
    if (sorted.size() > kShown) {
        Part rest;
        for (int run = 0; run < kBreakdownRuns; ++run) {
            double ms = 0, bytes = 0;
            for (size_t i = kShown; i < sorted.size(); ++i) {
                ms += sorted[i].second.ms[static_cast<size_t>(run)];
                bytes += sorted[i].second.bytes[static_cast<size_t>(run)];
            }
            rest.ms.push_back(ms);
            rest.bytes.push_back(bytes);
        }
        shown.emplace_back("the other " + std::to_string(sorted.size() - kShown) + " archives",
                           rest);
    }
    shown.emplace_back("every sprite row", rows);
    PrintTable("archive (sprite rows)", shown);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (SampleTree().empty()) return 1;
    std::printf("\nMedians of %d runs each.\n", kBreakdownRuns);
    const double whole = BreakdownBySteps();
    BreakdownByArchive();
    // The goal: the client at its first main-menu frame within 25 ms of its start on the sample
    // tree (the CPU time of the breakdown's whole start-up, median of its runs).
    constexpr double kGoalMs = 25.0;
    const bool met = whole > 0 && whole <= kGoalMs;
    std::printf("\nGoal start-up to the main menu (CPU time <= %.0f ms): %.1f ms, %s\n", kGoalMs,
                whole, met ? "met" : "NOT met");
    return 0;
}
