// Start-up benchmark: the headless client on the generated sample tree, from the game object's
// creation through initialisation and every loader step to its first main-menu frame; and the
// loader's 27 steps alone, with their progress pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/loader.h"
#include "platform/headless_host.h"

namespace {

// The sample tree, generated once into a temporary folder by the tree's own generator.
const std::string& SampleTree() {
    static const std::string path = [] {
        const std::filesystem::path source =
            std::filesystem::path(__FILE__).parent_path().parent_path();
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / "kestrovia_startup_bench";
        std::filesystem::remove_all(out);
        const std::string command = "python3 -B '" +
                                    (source / "tools/sampledata/generate.py").string() + "' '" +
                                    out.string() + "'";
        return std::system(command.c_str()) == 0 ? out.string() : std::string();
    }();
    return path;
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

}  // namespace

BENCHMARK_MAIN();
