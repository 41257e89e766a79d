// Blitter benchmark: the keyed copy, the opaque copy and the additive blitter of CSprite
// against SDL2's SDL_BlitSurface (colour key without and with RLE, additive blending) and
// against memcpy of the same bytes, on the same RGB565 data. Every output is first checked
// pixel for pixel; the run ends with a table of time ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_options.h"
#include "media/color_tables.h"
#include "media/display.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_archive.h"
#include "media/sprite_spans.h"
#include "support/sprite_stage.h"

namespace {

constexpr uint16_t kKey = 0xF81F;  // magenta in 565
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

enum class Mask { kEllipse, kNoise };

struct Case {
    int w;
    int h;
    Mask mask;
    bool clipped;

    std::string Name() const {
        return std::to_string(w) + "x" + std::to_string(h) + " " +
               (mask == Mask::kEllipse ? "ellipse" : "noise") + " " +
               (clipped ? "clipped" : "unclipped");
    }
    // The drawing position: clipped frames hang over the screen's left and top edges by a
    // quarter of their size.
    int X() const { return clipped ? -w / 4 : 100; }
    int Y() const { return clipped ? -h / 4 : 100; }
};

// ---- The sprite's picture ----

// RGB565 pixels of a picture: the key outside the mask, random colours inside. Each variant
// has its own noise.
std::vector<uint16_t> Picture(const Case& c, int variant) {
    std::mt19937 random(static_cast<uint32_t>(c.w * 131 + c.h * 7 + variant));
    std::vector<uint16_t> out(static_cast<size_t>(c.w) * c.h, kKey);
    // An ellipse covering half of the frame: radii sqrt(2 / pi) of the inscribed one's.
    const double k = std::sqrt(2.0 / M_PI);
    const double a = k * c.w / 2.0;
    const double b = k * c.h / 2.0;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            bool opaque = false;
            if (c.mask == Mask::kEllipse) {
                const double dx = (x + 0.5 - c.w / 2.0) / a;
                const double dy = (y + 0.5 - c.h / 2.0) / b;
                opaque = dx * dx + dy * dy <= 1.0;
            } else {
                opaque = (random() & 1) != 0;
            }
            if (x == 0 && y == 0) opaque = false;  // the key is the top-left pixel
            uint16_t colour = static_cast<uint16_t>(random());
            if (colour == kKey) colour ^= 1;
            if (opaque) out[static_cast<size_t>(y) * c.w + x] = colour;
        }
    }
    return out;
}

// A one-entry archive whose 24-bit picture converts back to exactly these 565 pixels.
std::string Archive(const Case& c, const std::vector<uint16_t>& pixels) {
    const std::string bmp = sprite_stage::Bmp24(c.w, c.h, [&](int x, int y) {
        const uint16_t p = pixels[static_cast<size_t>(y) * c.w + x];
        return sprite_stage::Rgb{(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
    });
    return sprite_stage::OneEntryArchive(1, c.w, c.h, 0, 0, bmp);
}

// ---- The stage: the game's display and SDL's surfaces over the same pixels ----

// Every case draws one of kVariants pictures in turn, as a frame draws many sprites: the
// same picture over and over lets the processor learn a noise mask's branches by heart.
constexpr int kVariants = 8;

struct Variant {
    std::unique_ptr<CSprite> sprite;
    SDL_Surface* keyed = nullptr;
    SDL_Surface* rle = nullptr;
    SDL_Surface* additive = nullptr;
    SDL_Surface* opaque = nullptr;
};

struct Subject {
    Case c;
    std::vector<Variant> variants;
};

class Stage {
  public:
    Stage() : stage_("kv-bench") {
        SetScreenMode(SCREEN_MODE_640X480);
        display_ = std::make_unique<DXC_ddraw>(stage_.host());
        if (!display_->Init(0, 1, 0) || display_->pixelFormat != PIXEL_FORMAT_565) std::abort();
        BuildColorTables();
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16,
                                                 SDL_PIXELFORMAT_RGB565);
    }
    ~Stage() {
        for (Subject& s : subjects_) {
            for (Variant& v : s.variants) {
                for (SDL_Surface* surface : {v.keyed, v.rle, v.additive, v.opaque}) {
                    SDL_FreeSurface(surface);
                }
            }
        }
        SDL_FreeSurface(screen_);
        subjects_.clear();
        display_.reset();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Subject& Add(const Case& c) {
        Subject s{c, {}};
        for (int variant = 0; variant < kVariants; ++variant) {
            s.variants.push_back(MakeVariant(c, variant));
        }
        subjects_.push_back(std::move(s));
        return subjects_.back();
    }

    DXC_ddraw& display() { return *display_; }
    SDL_Surface* screen() { return screen_; }

    // Both destinations filled with the same pattern.
    void FillScreens() {
        std::mt19937 random(7);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const uint16_t v = static_cast<uint16_t>(random());
                display_->drawPixels[y * display_->pitch + x] = v;
                static_cast<uint16_t*>(screen_->pixels)[y * (screen_->pitch / 2) + x] = v;
            }
        }
    }
    // Pixels where the two destinations differ.
    int Differences() const {
        int count = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (display_->drawPixels[y * display_->pitch + x] !=
                    static_cast<const uint16_t*>(screen_->pixels)[y * (screen_->pitch / 2) + x]) {
                    ++count;
                }
            }
        }
        return count;
    }

  private:
    Variant MakeVariant(const Case& c, int variant) {
        const std::vector<uint16_t> pixels = Picture(c, variant);
        const std::string name = "b" + std::to_string(count_++);
        auto file = stage_.Archive(name, [&] { return Archive(c, pixels); });
        Variant v;
        v.sprite = CSprite::FromArchive(*file, display_.get(), name.c_str(), 0, false, true);
        if (v.sprite == nullptr || !v.sprite->BuildSurface()) std::abort();
        for (int y = 0; y < c.h; ++y) {
            if (std::memcmp(v.sprite->pixels + y * v.sprite->pitch,
                            &pixels[static_cast<size_t>(y) * c.w],
                            static_cast<size_t>(c.w) * 2) != 0) {
                std::abort();  // the picture did not come back as written
            }
        }
        auto make = [&](bool key, bool rle, SDL_BlendMode blend) {
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 16, SDL_PIXELFORMAT_RGB565);
            for (int y = 0; y < c.h; ++y) {
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                            &pixels[static_cast<size_t>(y) * c.w], static_cast<size_t>(c.w) * 2);
            }
            SDL_SetColorKey(surface, key ? SDL_TRUE : SDL_FALSE, kKey);
            SDL_SetSurfaceRLE(surface, rle ? 1 : 0);
            SDL_SetSurfaceBlendMode(surface, blend);
            return surface;
        };
        v.keyed = make(true, false, SDL_BLENDMODE_NONE);
        v.rle = make(true, true, SDL_BLENDMODE_NONE);
        v.additive = make(true, false, SDL_BLENDMODE_ADD);
        v.opaque = make(false, false, SDL_BLENDMODE_NONE);
        return v;
    }

    int count_ = 0;
    sprite_stage::SpriteStage stage_;
    std::unique_ptr<DXC_ddraw> display_;
    SDL_Surface* screen_ = nullptr;
    std::deque<Subject> subjects_;
};

void SdlBlit(SDL_Surface* source, SDL_Surface* screen, const Case& c) {
    SDL_Rect at{c.X(), c.Y(), 0, 0};
    SDL_BlitSurface(source, nullptr, screen, &at);
}

// memcpy of the rows the clipped frame covers.
void RowCopy(const CSprite& sprite, DXC_ddraw& display, const Case& c) {
    const int x0 = std::max(c.X(), 0);
    const int y0 = std::max(c.Y(), 0);
    const int sx = x0 - c.X();
    const int sy = y0 - c.Y();
    const size_t bytes = static_cast<size_t>(c.w - sx) * 2;
    for (int row = 0; row < c.h - sy; ++row) {
        std::memcpy(display.drawPixels + (y0 + row) * display.pitch + x0,
                    sprite.pixels + (sy + row) * sprite.pitch + sx, bytes);
    }
}

// The additive rule per component, as the blend tables give it: destination plus source,
// capped at the component's maximum.
uint16_t AddRule(uint16_t s, uint16_t d) {
    const int r = std::min((s >> 11) + (d >> 11), 31);
    const int g = std::min(((s >> 5) & 63) + ((d >> 5) & 63), 63);
    const int b = std::min((s & 31) + (d & 31), 31);
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// Checks every output before anything is timed; false at the first disagreement.
bool Verify(Stage& stage, const Case& c, Variant& s) {
    DXC_ddraw& display = stage.display();
    bool ok = true;
    auto check = [&](const char* what, int differences) {
        if (differences != 0) {
            std::fprintf(stderr, "%s, %s: %d pixels differ\n", c.Name().c_str(), what, differences);
            ok = false;
        }
    };
    stage.FillScreens();
    s.sprite->Draw(c.X(), c.Y(), 0, 1);
    SdlBlit(s.keyed, stage.screen(), c);
    check("keyed copy vs SDL colour key", stage.Differences());
    stage.FillScreens();
    s.sprite->Draw(c.X(), c.Y(), 0, 1);
    SdlBlit(s.rle, stage.screen(), c);
    check("keyed copy vs SDL colour key with RLE", stage.Differences());
    stage.FillScreens();
    s.sprite->DrawOpaque(c.X(), c.Y(), 0, 1);
    SdlBlit(s.opaque, stage.screen(), c);
    check("opaque copy vs SDL copy", stage.Differences());

    // Additive: our result against the table rule, and SDL's ADD against the same rule.
    stage.FillScreens();
    std::vector<uint16_t> before(display.drawPixels,
                                 display.drawPixels + kScreenHeight * display.pitch);
    s.sprite->DrawAdditive(c.X(), c.Y(), 0, 1);
    SdlBlit(s.additive, stage.screen(), c);
    int ours = 0;
    int sdl = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int sx = x - c.X();
            const int sy = y - c.Y();
            uint16_t expected = before[static_cast<size_t>(y) * display.pitch + x];
            if (sx >= 0 && sx < c.w && sy >= 0 && sy < c.h) {
                const uint16_t src = s.sprite->pixels[sy * s.sprite->pitch + sx];
                if (src != kKey) expected = AddRule(src, expected);
            }
            ours += display.drawPixels[y * display.pitch + x] != expected;
            sdl += static_cast<const uint16_t*>(
                       stage.screen()->pixels)[y * (stage.screen()->pitch / 2) + x] != expected;
        }
    }
    check("additive vs the table rule", ours);
    check("SDL additive vs the table rule", sdl);
    return ok;
}

// ---- Timing and the table of ratios ----

std::map<std::string, double> timesNs;

// Set by `--quick`: three repetitions of a fiftieth of a second each instead of nine of the
// library's default time, the whole run within a minute (the ratios move more).
bool quick = false;

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The fastest of the repetitions when there are several (the one least disturbed by
        // the rest of the machine), else the one run; in the CPU time of the thread, which
        // leaves out the time it waited for the core on a shared machine.
        for (const Run& run : runs) {
            const bool fastest =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "fastest";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (fastest || single) timesNs[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
};

void Register(Stage& stage, Subject& s) {
    const Case c = s.c;
    const std::string base = c.Name() + "/";
    DXC_ddraw* display = &stage.display();
    SDL_Surface* screen = stage.screen();
    std::vector<CSprite*> sprites;
    std::vector<SDL_Surface*> keyed, rle, additive;
    for (Variant& v : s.variants) {
        sprites.push_back(v.sprite.get());
        keyed.push_back(v.keyed);
        rle.push_back(v.rle);
        additive.push_back(v.additive);
    }
    auto add = [](const std::string& name, auto fn) {
        benchmark::internal::Benchmark* const b = benchmark::RegisterBenchmark(name.c_str(), fn);
        if (quick) b->MinTime(0.02);
        b->Unit(benchmark::kNanosecond)
            ->ComputeStatistics("fastest", [](const std::vector<double>& times) {
                return *std::min_element(times.begin(), times.end());
            });
    };
    add(base + "keyed", [=](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) sprites[i++ % kVariants]->Draw(c.X(), c.Y(), 0, 1);
    });
    add(base + "sdl keyed", [=](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) SdlBlit(keyed[i++ % kVariants], screen, c);
    });
    add(base + "sdl keyed rle", [=](benchmark::State& st) {
        for (SDL_Surface* surface : rle) SdlBlit(surface, screen, c);  // encodes the runs
        int i = 0;
        for (auto _ : st) SdlBlit(rle[i++ % kVariants], screen, c);
    });
    add(base + "opaque", [=](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) sprites[i++ % kVariants]->DrawOpaque(c.X(), c.Y(), 0, 1);
    });
    add(base + "memcpy", [=](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) {
            RowCopy(*sprites[i++ % kVariants], *display, c);
            benchmark::ClobberMemory();
        }
    });
    add(base + "additive", [=](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) sprites[i++ % kVariants]->DrawAdditive(c.X(), c.Y(), 0, 1);
    });
    add(base + "sdl add", [=](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) SdlBlit(additive[i++ % kVariants], screen, c);
    });
}

// The goals: the keyed copy at least 1.5 times as fast as SDL's colour key and 1.1 times its
// RLE blit, the additive blitter at least 3 times SDL's ADD blend, the opaque copy within 1.2
// times memcpy's time; each on every row of the table.
struct Goal {
    const char* what;
    double bound;
    bool atMost;  // the ratio must stay at or below the bound, else reach it
};
constexpr Goal kKeyedGoal{"keyed >= 1.5x SDL colour key", 1.5, false};
constexpr Goal kRleGoal{"keyed >= 1.1x SDL RLE", 1.1, false};
constexpr Goal kAddGoal{"additive >= 3x SDL ADD", 3.0, false};
constexpr Goal kOpaqueGoal{"opaque <= 1.2x memcpy's time", 1.2, true};

void PrintTable(const std::vector<Case>& cases) {
    std::printf(
        "\n| frame | keyed vs SDL key | keyed vs SDL RLE | additive vs SDL ADD | opaque / memcpy "
        "|\n");
    std::printf("|---|---|---|---|---|\n");
    // Per goal: the worst ratio and the rows that miss it.
    struct Outcome {
        double worst = 0;
        std::string missed;
    };
    std::map<const Goal*, Outcome> outcomes;
    const auto judge = [&](const Goal& goal, const Case& c, double ratio) {
        Outcome& o = outcomes[&goal];
        const bool first = o.worst == 0;
        o.worst = first ? ratio : goal.atMost ? std::max(o.worst, ratio) : std::min(o.worst, ratio);
        if (goal.atMost ? ratio > goal.bound : ratio < goal.bound) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%s %.2f", o.missed.empty() ? "" : ", ",
                          c.Name().c_str(), ratio);
            o.missed += text;
        }
    };
    bool measured = true;
    for (const Case& c : cases) {
        const std::string base = c.Name() + "/";
        auto t = [&](const char* what) { return timesNs[base + what]; };
        bool whole = true;
        for (const char* what :
             {"keyed", "sdl keyed", "sdl keyed rle", "additive", "sdl add", "opaque", "memcpy"}) {
            whole = whole && t(what) > 0;
        }
        if (!whole) {
            measured = false;  // a filter left some of the row's cases out
            continue;
        }
        const double keyed = t("sdl keyed") / t("keyed");
        const double rle = t("sdl keyed rle") / t("keyed");
        const double add = t("sdl add") / t("additive");
        const double opaque = t("opaque") / t("memcpy");
        judge(kKeyedGoal, c, keyed);
        judge(kRleGoal, c, rle);
        judge(kAddGoal, c, add);
        judge(kOpaqueGoal, c, opaque);
        std::printf("| %s | %.2fx | %.2fx | %.2fx | %.2f |\n", c.Name().c_str(), keyed, rle, add,
                    opaque);
    }
    std::printf(
        "\nSpeed-ups are SDL's time over ours; the last column is our time over memcpy's.\n");
    bool all = true;
    for (const Goal* goal : {&kKeyedGoal, &kRleGoal, &kAddGoal, &kOpaqueGoal}) {
        const Outcome& o = outcomes[goal];
        if (o.worst == 0) {
            std::printf("Goal %s: not measured\n", goal->what);
            continue;
        }
        all = all && o.missed.empty();
        std::printf("Goal %s: worst %.2f, %s%s%s\n", goal->what, o.worst,
                    o.missed.empty() ? "met" : "NOT met (", o.missed.c_str(),
                    o.missed.empty() ? "" : ")");
    }
    if (!measured) std::printf("Rows with cases left out are not in the table nor judged.\n");
    std::printf("Goals: %s\n", all && measured ? "all met" : "NOT all met");
}

}  // namespace

int main(int argc, char** argv) {
    // `--quick` is this benchmark's own; the rest go to Google Benchmark.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    // The fastest of nine repetitions unless the command line asks otherwise: the table should
    // not hang on one disturbed run.
    InitializeWithRepetitions(static_cast<int>(args.size()), args.data(), quick ? 3 : 9);
    std::vector<Case> cases;
    for (const auto& [w, h] : {std::pair{32, 32}, std::pair{64, 96}, std::pair{256, 256}}) {
        for (const Mask mask : {Mask::kEllipse, Mask::kNoise}) {
            for (const bool clipped : {false, true}) cases.push_back({w, h, mask, clipped});
        }
    }
    Stage stage;
    bool agree = true;
    for (const Case& c : cases) {
        Subject& s = stage.Add(c);
        for (Variant& v : s.variants) agree = Verify(stage, c, v) && agree;
        Register(stage, s);
    }
    if (!agree) {
        std::fprintf(stderr, "outputs disagree; nothing timed\n");
        return 1;
    }
    std::printf("All outputs agree pixel for pixel.\n");
    std::printf("Processor: %s\nPaths: %s\n", CpuModel().c_str(),
                sprite_spans::ChosenPaths().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nProcessor: %s\nPaths: %s\n", CpuModel().c_str(),
                sprite_spans::ChosenPaths().c_str());
    PrintTable(cases);
    benchmark::Shutdown();
    return 0;
}
