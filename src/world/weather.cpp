// Weather particles, rain and snow, the time of day, and the additive lines and lightning bolt.
#include "world/weather.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "media/misc.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "net/message_readers.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/effect.h"
#include "world/map_data.h"

namespace {

constexpr size_t kRainLoopSound = 38;
constexpr uint32_t kWeatherStepMs = 30;
constexpr int kWeatherSprite = 11;
constexpr int kBoltSparkSprite = 6;

// Rain: stages 0..19 fall, 20..24 splash, then the drop starts again.
constexpr int kRainSplashStage = 20;
constexpr int kRainLastStage = 24;
constexpr int8_t kRainParkedStage = 30;
// Snow: stages 0..79 fall (and lie once settled), then the flake starts again.
constexpr int kSnowLastStage = 79;
constexpr int8_t kSnowParkedStage = 80;

// The screen as the weather sees it: its size, the offset added to every drawn y, and the
// screen row from which a flake is drawn as lying on the ground.
struct WeatherView {
    int16_t screenMode;
    int width;
    int height;
    int drawOffsetY;
    int settledRow;
};
constexpr WeatherView kWeatherViews[] = {
    {SCREEN_MODE_800X600, 800, 600, 120, 580},
    {SCREEN_MODE_1024X768, 1024, 768, 288, 748},
    {SCREEN_MODE_640X480, 640, 480, 0, 460},
};

const WeatherView& CurrentWeatherView() {
    const int16_t mode = GetScreenMode();
    for (const WeatherView& view : kWeatherViews) {
        if (view.screenMode == mode) return view;
    }
    return kWeatherViews[0];
}

bool IsRain(uint8_t kind) {
    return kind >= 1 && kind <= 3;
}

bool IsSnow(uint8_t kind) {
    return kind >= 4 && kind <= 6;
}

// How many particles a weather kind moves: by strength, 120, 300 or 600; none for no weather.
int ParticleCount(uint8_t kind) {
    constexpr int kByStrength[3] = {120, 300, 600};
    if (IsRain(kind)) return kByStrength[kind - 1];
    if (IsSnow(kind)) return kByStrength[kind - 4];
    return 0;
}

int16_t Narrow(int64_t value) {
    return static_cast<int16_t>(value);
}

int PivotX(const CGame& game) {
    return game.mapData != nullptr ? game.mapData->pivotX : 0;
}

int PivotY(const CGame& game) {
    return game.mapData != nullptr ? game.mapData->pivotY : 0;
}

// A particle that has finished starts again round the window while the weather is on (a drop
// above it, a flake within it); once the weather is off it is parked out of sight, so that the
// field dies out.
void RestartParticle(CGame& game, CWeatherParticle& p, bool rain) {
    if (game.weatherActive == 0) {
        p.x = 0;
        p.y = 0;
        p.stage = rain ? kRainParkedStage : kSnowParkedStage;
        return;
    }
    p.x = Narrow(32 * int64_t{PivotX(game)} + 100 + game.host.random().Below(940));
    p.y = Narrow(32 * int64_t{PivotY(game)} - (rain ? 360 : 0) + game.host.random().Below(800));
    p.stage = static_cast<int8_t>(-game.host.random().Below(10));
    if (!rain) p.landX = 0;
}

void StepRainDrop(CGame& game, CWeatherParticle& p) {
    p.stage = static_cast<int8_t>(p.stage + 1);
    if (p.stage < 0) return;
    if (p.stage < kRainSplashStage) {
        // Falls 40 down to 21 pixels per step, drifting left.
        p.y = Narrow(int64_t{p.y} + 40 - p.stage);
        p.x = Narrow(int64_t{p.x} - 1);
    } else if (p.stage > kRainLastStage) {
        RestartParticle(game, p, true);
    }
}

void StepSnowFlake(CGame& game, CWeatherParticle& p, const WeatherView& view) {
    p.stage = static_cast<int8_t>(p.stage + 1);
    if (p.stage < 0) return;
    if (p.stage > kSnowLastStage) {
        RestartParticle(game, p, false);
        return;
    }
    p.y = Narrow(int64_t{p.y} + (80 - p.stage) / 10);
    const bool smallBar = game.hudStyle > 0;
    const int64_t bottomLine = int64_t{game.viewY} + view.height - (smallBar ? 1 : 54);
    if (p.y > bottomLine) {
        // Settled: held on the ground line, and mostly kept from ageing, so that a settled
        // flake lasts about ten times as long as a falling one.
        p.y = Narrow(int64_t{game.viewY} + view.height - (smallBar ? 10 : 54));
        if (game.host.random().Below(10) < 9) p.stage = static_cast<int8_t>(p.stage - 1);
        if (p.landX == 0) p.landX = Narrow(int64_t{p.x} - game.viewX);
    } else {
        p.x = Narrow(int64_t{p.x} + 1 - game.host.random().Below(3));
    }
}

// The blend of one line: the additive tables of one strength, red and blue through the red
// table, green through the green one.
struct LineBlend {
    int greenTable;
    int redTable;
};
constexpr LineBlend kFullAdd{kBlendAdd100G, kBlendAdd100R};
constexpr LineBlend kHalfAdd{kBlendAdd50G, kBlendAdd50R};

// The screen lines are drawn on: the drawing surface held to the screen mode's size.
struct LineScreen {
    uint16_t* pixels = nullptr;
    int pitch = 0;
    int w = 0;
    int h = 0;
    // The surface, whose record of written rows the lines mark.
    platform::Surface* surface = nullptr;

    // Records the rows that a walk between rows y0 and y1 may write, up to `reach` pixels
    // beyond them, as written.
    void MarkRows(int y0, int y1, int reach) const {
        const int64_t top = int64_t{std::min(y0, y1)} - reach - 1;
        const int64_t bottom = int64_t{std::max(y0, y1)} + reach + 2;
        surface->MarkRows(static_cast<int>(std::max<int64_t>(top, 0)),
                          static_cast<int>(std::min<int64_t>(bottom, h)), w);
    }
};

// The drawing surface as lines see it; false when lines cannot be drawn on it.
bool LineScreenOf(const DXC_ddraw& display, LineScreen& screen) {
    if (!IsDrawableFormat(display.pixelFormat)) return false;
    if (display.drawPixels == nullptr || display.drawSurface == nullptr) return false;
    int screenWidth = 0;
    int screenHeight = 0;
    if (!GetScreenModeSize(GetScreenMode(), &screenWidth, &screenHeight)) return false;
    screen = {display.drawPixels, display.pitch,
              std::min(screenWidth, display.drawSurface->Width()),
              std::min(screenHeight, display.drawSurface->Height()), display.drawSurface.get()};
    return true;
}

// The steps of a Bresenham walk from (x0, y0) to (x1, y1): the walk moves major + 1 times along
// its major axis and at most minor + 1 times along the other.
struct LineSteps {
    int64_t major;
    int64_t minor;
    int sx;
    int sy;
    bool xMajor;
};

LineSteps StepsOf(int x0, int y0, int x1, int y1) {
    const int64_t ax = std::llabs(int64_t{x1} - x0);
    const int64_t ay = std::llabs(int64_t{y1} - y0);
    const bool xMajor = ax > ay;
    return {xMajor ? ax : ay, xMajor ? ay : ax, x1 >= x0 ? 1 : -1, y1 >= y0 ? 1 : -1, xMajor};
}

// Every point of a walk lies within one pixel of the box of its two ends. True when that box,
// widened by one pixel, is on the screen: then no point needs a test of its own.
bool WalkOnScreen(const LineScreen& screen, int x0, int y0, int x1, int y1) {
    return std::min(x0, x1) >= 1 && std::min(y0, y1) >= 1 &&
           int64_t{std::max(x0, x1)} + 1 < screen.w && int64_t{std::max(y0, y1)} + 1 < screen.h;
}

// True when nothing drawn up to `reach` pixels from the walk's points can be on the screen: the
// box of its two ends, widened by one pixel more, lies wholly beside, above or below it.
bool WalkOffScreen(const LineScreen& screen, int x0, int y0, int x1, int y1, int reach) {
    const int64_t widen = int64_t{reach} + 1;
    return std::max(x0, x1) + widen < 0 || std::max(y0, y1) + widen < 0 ||
           std::min(x0, x1) - widen >= screen.w || std::min(y0, y1) - widen >= screen.h;
}

// The walk of a line whose points are all on the screen (see WalkOnScreen): it steps a pointer
// and hands each point's pixel to `visit`.
template <typename Visit>
[[gnu::always_inline]] inline void WalkPointer(const LineScreen& screen, int x0, int y0,
                                               const LineSteps& steps, Visit visit) {
    const ptrdiff_t rowStep = static_cast<ptrdiff_t>(steps.sy) * screen.pitch;
    const ptrdiff_t majorStep = steps.xMajor ? steps.sx : rowStep;
    const ptrdiff_t minorStep = steps.xMajor ? rowStep : steps.sx;
    uint16_t* pixel = screen.pixels + static_cast<ptrdiff_t>(y0) * screen.pitch + x0;
    int64_t error = 0;
    for (int64_t step = 0; step <= steps.major; ++step) {
        error += steps.minor;
        if (error >= steps.major) {
            error -= steps.major;
            pixel += minorStep;
        }
        pixel += majorStep;
        visit(pixel);
    }
}

// The walk by coordinates, for lines that may leave the screen: it hands each point's x and y
// to `visit`.
template <typename Visit>
[[gnu::always_inline]] inline void WalkPoints(int x0, int y0, const LineSteps& steps, Visit visit) {
    int64_t x = x0;
    int64_t y = y0;
    int64_t error = 0;
    for (int64_t step = 0; step <= steps.major; ++step) {
        error += steps.minor;
        // Over the whole walk the minor axis moves exactly |minor| times, so that the line
        // ends one step beyond its end point whatever its slope.
        if (error >= steps.major) {
            error -= steps.major;
            if (steps.xMajor) {
                y += steps.sy;
            } else {
                x += steps.sx;
            }
        }
        if (steps.xMajor) {
            x += steps.sx;
        } else {
            y += steps.sy;
        }
        visit(x, y);
    }
}

// The walk of a blend line in one pixel layout: each plotted pixel's components through the
// table columns of the line's colour (the colour is the same along the line).
template <bool k565>
void BlendLinePixels(const LineScreen& screen, int x0, int y0, int x1, int y1, const int32_t* red,
                     const int32_t* green, const int32_t* blue) {
    constexpr int kRedShift = k565 ? 11 : 10;
    constexpr int kGreenMask = k565 ? 63 : 31;
    const auto blend = [=](uint16_t* pixel) {
        const int p = *pixel;
        *pixel = static_cast<uint16_t>((red[(p >> kRedShift & 31) * 64] & 0xFFFF) << kRedShift |
                                       (green[(p >> 5 & kGreenMask) * 64] & 0xFFFF) << 5 |
                                       (blue[(p & 31) * 64] & 0xFFFF));
    };
    const LineSteps steps = StepsOf(x0, y0, x1, y1);
    if (WalkOnScreen(screen, x0, y0, x1, y1)) {
        screen.MarkRows(y0, y1, 0);
        WalkPointer(screen, x0, y0, steps, blend);
        return;
    }
    if (WalkOffScreen(screen, x0, y0, x1, y1, 0)) return;
    screen.MarkRows(y0, y1, 0);
    WalkPoints(x0, y0, steps, [&](int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= screen.w || y >= screen.h) return;
        blend(&screen.pixels[y * screen.pitch + x]);
    });
}

// A Bresenham walk from (x0, y0) to (x1, y1) that steps before it plots, so that the first
// pixel is one step beyond the start and the last one step beyond the end; pixels off the
// screen are skipped.
void BlendLine(const DXC_ddraw& display, const LineScreen& screen, int x0, int y0, int x1, int y1,
               int r, int g, int b, const LineBlend& blend) {
    if (x0 == x1 && y0 == y1) return;
    const auto& greenTable = display.blendTables[static_cast<size_t>(blend.greenTable)];
    const auto& redTable = display.blendTables[static_cast<size_t>(blend.redTable)];
    // Entry [dest * 64 + added] of a table: the column of each component's added value.
    const auto column = [](const auto& table, int added) {
        return table.data() + std::clamp(added, 0, 63);
    };
    const int32_t* const red = column(redTable, r);
    const int32_t* const green = column(greenTable, g);
    const int32_t* const blue = column(redTable, b);
    if (display.pixelFormat == PIXEL_FORMAT_565) {
        BlendLinePixels<true>(screen, x0, y0, x1, y1, red, green, blue);
    } else {
        BlendLinePixels<false>(screen, x0, y0, x1, y1, red, green, blue);
    }
}

void DrawBlendLine(const DXC_ddraw& display, int x0, int y0, int x1, int y1, int r, int g, int b,
                   const LineBlend& blend) {
    if (x0 == x1 && y0 == y1) return;
    LineScreen screen;
    if (LineScreenOf(display, screen)) BlendLine(display, screen, x0, y0, x1, y1, r, g, b, blend);
}

// How the bolt's jitter turns toward the guide point, by the direction 1..8 from the bolt's
// end to it.
struct Turn {
    int dx;
    int dy;
};
constexpr Turn kJitterTurns[9] = {{0, 0}, {0, -5}, {5, -5}, {5, 0},  {5, 5},
                                  {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}};
constexpr int kJitterLimit = 20;
constexpr int kBoltSegments = 100;
constexpr int kBoltGuideStep = 10;
constexpr int kBoltEndReach = 4;

// The thick bolt's glow: the core line shifted by these offsets, in three colours.
struct GlowLine {
    int dx;
    int dy;
    int colour;  // 0: K1, 1: K2, 2: K3
};
constexpr GlowLine kThickGlow[] = {
    {-1, 0, 0}, {1, 0, 0}, {0, -1, 0},  {0, 1, 0},  {-2, 0, 1}, {2, 0, 1},
    {0, -2, 1}, {0, 2, 1}, {-1, -1, 2}, {1, -1, 2}, {1, 1, 2},  {-1, 1, 2},
};

constexpr int kBoltThick = 1;
constexpr int kBoltThin = 2;

// The thick bolt's core colour.
constexpr int kCoreRed = 15;
constexpr int kCoreGreen = 15;
constexpr int kCoreBlue = 20;

// Eight neighbouring pixels' components at once (the compiler's vector extension: SSE2 or NEON
// registers).
using Lanes8 = int16_t __attribute__((vector_size(16)));
using Bits8 = uint16_t __attribute__((vector_size(16)));

// One row of what the thick bolt adds round a point of its core line: for the eight pixels
// from two left of the point, each component's addition (0 where nothing is added), and -1 in
// the lanes that a line plots.
struct StampRow {
    Lanes8 red{};
    Lanes8 green{};
    Lanes8 blue{};
    Lanes8 plotted{};
};
constexpr int kStampReach = 2;  // the glow lines lie up to two pixels from the core
constexpr int kStampRows = 2 * kStampReach + 1;
constexpr int kStampLanes = 8;
using ThickStamp = std::array<StampRow, kStampRows>;

// The stamp of the core line and its glow lines (kThickGlow) in the glow colours, each line's
// components as its full additive blend adds them.
ThickStamp ThickStampOf(const int16_t (&glow)[3][3]) {
    ThickStamp stamp;
    const auto add = [&stamp](int dx, int dy, int r, int g, int b) {
        StampRow& row = stamp[static_cast<size_t>(dy + kStampReach)];
        const int lane = dx + kStampReach;
        row.red[lane] = static_cast<int16_t>(row.red[lane] + std::clamp(r, 0, 63));
        row.green[lane] = static_cast<int16_t>(row.green[lane] + std::clamp(g, 0, 63));
        row.blue[lane] = static_cast<int16_t>(row.blue[lane] + std::clamp(b, 0, 63));
        row.plotted[lane] = -1;
    };
    add(0, 0, kCoreRed, kCoreGreen, kCoreBlue);
    for (const GlowLine& line : kThickGlow) {
        const int16_t* k = glow[line.colour];
        add(line.dx, line.dy, k[0], k[1], k[2]);
    }
    return stamp;
}

// Adds one stamp row to the eight pixels from `at`: each component plus its addition, held to
// the component's maximum (the rule the additive tables are built by).
template <bool k565>
[[gnu::always_inline]] inline void AddStampRow(uint16_t* at, const StampRow& row) {
    constexpr int kRedShift = k565 ? 11 : 10;
    constexpr int16_t kGreenMax = k565 ? 63 : 31;
    const Lanes8 maxRed = Lanes8{} + 31;
    const Lanes8 maxGreen = Lanes8{} + kGreenMax;
    Bits8 pixels;
    std::memcpy(&pixels, at, sizeof(pixels));
    Lanes8 r = reinterpret_cast<Lanes8>(pixels >> kRedShift & 31) + row.red;
    Lanes8 g = reinterpret_cast<Lanes8>(pixels >> 5 & kGreenMax) + row.green;
    Lanes8 b = reinterpret_cast<Lanes8>(pixels & 31) + row.blue;
    // Written so that the compiler finds the lanes' minimum instruction.
    r = r > maxRed ? maxRed : r;
    g = g > maxGreen ? maxGreen : g;
    b = b > maxRed ? maxRed : b;
    Bits8 blended = reinterpret_cast<Bits8>(r) << kRedShift | reinterpret_cast<Bits8>(g) << 5 |
                    reinterpret_cast<Bits8>(b);
    // In 565 a lane that gets nothing comes out as it went in; 555 would lose its unused top
    // bit, so there the lanes no line plots keep their pixel.
    if constexpr (!k565) {
        const Bits8 plotted = reinterpret_cast<Bits8>(row.plotted);
        blended = (blended & plotted) | (pixels & ~plotted);
    }
    std::memcpy(at, &blended, sizeof(blended));
}

// The stamp round every point of a walk. Where a point's stamp rows lie on the screen they are
// added in place; near the screen's edges, through a copy of the row's pixels on the screen.
template <bool k565>
void StampLine(const LineScreen& screen, int x0, int y0, const LineSteps& steps,
               const ThickStamp& stamp) {
    WalkPoints(x0, y0, steps, [&](int64_t x, int64_t y) {
        const int64_t left = x - kStampReach;
        const int64_t top = y - kStampReach;
        if (left >= 0 && top >= 0 && left + kStampLanes <= screen.w &&
            top + kStampRows <= screen.h) {
            uint16_t* at = screen.pixels + top * screen.pitch + left;
            for (const StampRow& row : stamp) {
                AddStampRow<k565>(at, row);
                at += screen.pitch;
            }
            return;
        }
        const auto onScreen = [&](int lane) { return left + lane >= 0 && left + lane < screen.w; };
        for (int i = 0; i < kStampRows; ++i) {
            if (top + i < 0 || top + i >= screen.h) continue;
            const StampRow& row = stamp[static_cast<size_t>(i)];
            uint16_t* const rowPixels = screen.pixels + (top + i) * screen.pitch;
            uint16_t lanes[kStampLanes] = {};
            for (int lane = 0; lane < kStampLanes; ++lane) {
                if (onScreen(lane)) lanes[lane] = rowPixels[left + lane];
            }
            AddStampRow<k565>(lanes, row);
            for (int lane = 0; lane < kStampLanes; ++lane) {
                if (onScreen(lane) && row.plotted[lane] != 0) rowPixels[left + lane] = lanes[lane];
            }
        }
    });
}

// One segment of the thick bolt: the core line and its glow lines. They are one walk shifted,
// so the walk is made once and each point gets the whole stamp. Additions held to a maximum
// give the same result in any order, so the pixels are those of the lines drawn one after
// another through the display's additive tables, which are built by that rule for its format.
void BlendThickSegment(const DXC_ddraw& display, const LineScreen& screen, const ThickStamp& stamp,
                       int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return;
    if (WalkOffScreen(screen, x0, y0, x1, y1, kStampReach)) return;
    screen.MarkRows(y0, y1, kStampReach);
    const LineSteps steps = StepsOf(x0, y0, x1, y1);
    if (display.pixelFormat == PIXEL_FORMAT_565) {
        StampLine<true>(screen, x0, y0, steps, stamp);
    } else {
        StampLine<false>(screen, x0, y0, steps, stamp);
    }
}

// Day, night and the snowy night of the time-of-day notice.
constexpr uint8_t kSnowyNight = 3;

}  // namespace

void CGame::ApplyWeather(int on, uint8_t kind) {
    const bool canSound = soundOn != 0 && soundAvailable != 0;
    CSoundBuffer* const rainLoop = soundsE[kRainLoopSound].get();
    // Every change silences the rain loop first: snow and no weather must not keep it, and a
    // change of rain strength must not leave a second loop running in the other buffer.
    if (canSound && rainLoop != nullptr) rainLoop->Stop(0);
    if (on == 0) {
        weatherActive = 0;
        weather = 0;
        return;
    }
    weatherActive = 1;
    weather = kind;
    if (canSound && rainLoop != nullptr && IsRain(kind)) rainLoop->Play(1, 0, 0);
    for (CWeatherParticle& p : weatherParticles) {
        p.x = 1;
        p.y = 1;
        p.landX = 1;
        p.stage = static_cast<int8_t>(-host.random().Below(40));
    }
    if (IsSnow(kind) && musicOn != 0) PlayMapMusic();
}

void CGame::UpdateWeather() {
    if (drawTime - weatherStepTime < kWeatherStepMs) return;
    weatherStepTime = drawTime;
    const int count = ParticleCount(weather);
    const bool rain = IsRain(weather);
    const WeatherView& view = CurrentWeatherView();
    for (int i = 0; i < count; ++i) {
        CWeatherParticle& p = weatherParticles[static_cast<size_t>(i)];
        if (rain) {
            StepRainDrop(*this, p);
        } else {
            StepSnowFlake(*this, p, view);
        }
    }
}

void CGame::DrawWeather() {
    const int count = ParticleCount(weather);
    CSprite* const sprite = effectSprites[kWeatherSprite].get();
    if (count == 0 || sprite == nullptr) return;
    const bool rain = IsRain(weather);
    const WeatherView& view = CurrentWeatherView();
    const int groundRow = hudStyle > 0 ? view.height - 1 : view.height - 54;
    for (int i = 0; i < count; ++i) {
        const CWeatherParticle& p = weatherParticles[static_cast<size_t>(i)];
        const int sx = p.x - viewX;
        const int sy = p.y - viewY;
        if (rain) {
            if (p.x == 0 || p.stage < 0 || p.stage > kRainLastStage) continue;
            const int frame = p.stage < kRainSplashStage ? p.stage / 6 + 16 : p.stage;
            sprite->DrawAdditive(sx, sy + view.drawOffsetY, frame, drawTime);
            continue;
        }
        if (p.stage < 0 || p.stage > kSnowLastStage) continue;
        const int frame = 39 + 3 * (p.stage / 20);
        if (sy >= view.settledRow) {
            sprite->DrawAdditive(p.landX, groundRow + view.drawOffsetY, frame, drawTime);
        } else {
            sprite->DrawAdditive(sx, sy + view.drawOffsetY, frame + host.random().Below(3),
                                 drawTime);
        }
    }
}

void CGame::DrawAdditiveLine(int x0, int y0, int x1, int y1, int r, int g, int b) {
    DrawBlendLine(display, x0, y0, x1, y1, r, g, b, kFullAdd);
}

void CGame::DrawLightningBolt(int x0, int y0, int x1, int y1, int jitterX, int jitterY, int style) {
    const int8_t kind = static_cast<int8_t>(style);
    int16_t glow[3][3] = {};
    const uint32_t glowColours[3] = {RGB(50, 50, 100), RGB(30, 30, 100), RGB(0, 0, 30)};
    for (int i = 0; i < 3; ++i) {
        misc.SplitColor(display.pixelFormat, glowColours[i], &glow[i][0], &glow[i][1], &glow[i][2]);
    }
    int16_t thin[3] = {};
    misc.SplitColor(display.pixelFormat, RGB(50, 50, 200), &thin[0], &thin[1], &thin[2]);

    int ax = x0;
    int ay = y0;
    int bx = x0;
    int by = y0;
    int jx = jitterX;
    int jy = jitterY;
    // The guide point walks straight toward the end, kBoltGuideStep steps further each segment.
    CLineWalk guide(x0, y0, x1, y1, 0);
    // Every line of the bolt is drawn on the same screen, looked up once.
    LineScreen screen;
    const bool drawable = LineScreenOf(display, screen);
    const ThickStamp stamp = ThickStampOf(glow);
    for (int i = 0; i < kBoltSegments; ++i) {
        if (drawable && kind == kBoltThick) {
            BlendThickSegment(display, screen, stamp, ax, ay, bx, by);
        } else if (drawable && kind == kBoltThin) {
            BlendLine(display, screen, ax, ay, bx, by, thin[0], thin[1], thin[2], kHalfAdd);
        }
        // The bolt's jitter turns toward the guide point.
        guide.WalkTo(kBoltGuideStep * i);
        const int tx = guide.x();
        const int ty = guide.y();
        ax = bx;
        ay = by;
        const int direction = misc.GetDirection(bx, by, tx, ty);
        if (direction >= 1 && direction <= 8) {
            jx += kJitterTurns[direction].dx;
            jy += kJitterTurns[direction].dy;
        }
        jx = std::clamp(jx, -kJitterLimit, kJitterLimit);
        jy = std::clamp(jy, -kJitterLimit, kJitterLimit);
        bx += jx;
        by += jy;
        if (std::abs(tx - x1) <= kBoltEndReach && std::abs(ty - y1) <= kBoltEndReach) break;
    }
    if (kind == kBoltThick) {
        CSprite* const spark = effectSprites[kBoltSparkSprite].get();
        if (spark != nullptr) spark->DrawAdditive(bx, by, host.random().Below(2), drawTime);
    }
}

void OnNotifyWeather(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    const uint8_t kind = ReadU8(cursor);
    if (cursor.IsShort()) return;
    game.mapEnvironment = static_cast<int8_t>(kind);
    game.ApplyWeather(kind != 0 ? 1 : 0, kind);
}

void OnNotifyTimeOfDay(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    const uint8_t value = ReadU8(cursor);
    if (cursor.IsShort()) return;
    dayNightMode = value;
    if (value == DAYNIGHT_DAY) {
        game.isNight = 0;
        game.PlaySoundEffect(SOUND_EFFECT, kSoundDayBreaks, 0, 0);
    } else if (value == DAYNIGHT_NIGHT) {
        game.isNight = 0;
        game.PlaySoundEffect(SOUND_EFFECT, kSoundNightFalls, 0, 0);
    } else if (value == kSnowyNight) {
        // The lights of a snowy night only show while it snows.
        game.isNight = game.weather > 3 ? 1 : 0;
        game.PlaySoundEffect(SOUND_EFFECT, kSoundNightFalls, 0, 0);
        dayNightMode = DAYNIGHT_NIGHT;
    }
    MarkBackgroundDirty(game, true);
}
