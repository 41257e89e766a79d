// CGame::AddEffect: the creation of every visual effect, with its set-up by type, its sound and
// its follow-ups; and the shot heights by owner type.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>

#include "core/game.h"
#include "media/screen_mode.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/effect.h"

const std::array<uint8_t, 95> kOwnerShotHeights = {
    0,   35,  35, 35,  35, 35,  35,  0,   0,  0,    // 0..9
    5,   35,  40, 45,  35, 35,  5,   8,   35, 35,   // 10..19
    35,  35,  10, 38,  35, 35,  35,  35,  50, 45,   // 20..29
    55,  65,  46, 49,  55, 35,  75,  75,  50, 50,   // 30..39
    50,  50,  50, 40,  35, 40,  35,  60,  40, 70,   // 40..49
    85,  50,  85, 70,  40, 20,  20,  40,  80, 85,   // 50..59
    50,  50,  80, 90,  40, 80,  190, 35,  35, 35,   // 60..69
    100, 90,  75, 200, 80, 120, 100, 100, 80, 100,  // 70..79
    25,  200, 60, 60,  70, 60,  50,  60,  60, 60,   // 80..89
    35,  35,  0,  0,   0,                           // 90..94
};

int OwnerShotHeight(int32_t ownerType) {
    if (ownerType < 0 || ownerType >= static_cast<int32_t>(kOwnerShotHeights.size())) return 0;
    return kOwnerShotHeights[static_cast<size_t>(ownerType)];
}

namespace {

// Where a new effect starts.
enum class Start : uint8_t {
    kUnset,       // not placed: drawn from its destination cell, or not at all
    kPixel,       // the source pixel (a, b), plus the row's offset
    kCell,        // the source cell's pixel (32a, 32b), plus the row's offset
    kCellHeight,  // the source cell's pixel, lifted by the shot height of the owner type param
    kDestCell,    // the destination cell's pixel (32c, 32d), plus the row's offset
    kFootprint,   // the source pixel, scattered over the owner's body when it has a height
    kHoming,      // scattered round the source pixel, which it then steers toward
};

// Where an effect's sound is heard from, which sets its distance and pan.
enum class Heard : uint8_t {
    kNone,
    kDestCell,         // the destination cell
    kDestCellCentred,  // the destination cell's distance, always centred
    kSourceCell,       // the source cell
    kPixel,            // the source pixel, panned by its cell
    kPixelFinePan,     // the source pixel, panned by its pixel offset from the view centre
};

// What a type creates besides (or instead of) itself.
enum class FollowUp : uint8_t {
    kNone,
    kFootprintBurst,    // fourteen footprints scattered round the destination; stays
    kReplaceBySparks,   // five staggered sparks round the destination, replacing it
    kReplaceByFlash52,  // one type 52 at the destination, replacing it
    kReplaceByFlash53,  // one type 53 at the destination, replacing it
};

// A drift speed per axis: base - r(range), none when the range is 0.
struct Drift {
    int8_t baseX = 0;
    int8_t rangeX = 0;
    int8_t baseY = 0;
    int8_t rangeY = 0;
};

constexpr int32_t kKeepParam = std::numeric_limits<int32_t>::min();
constexpr size_t kMaxTypesPerRow = 12;

// The set-up of one or more effect types.
struct Setup {
    std::array<int16_t, kMaxTypesPerRow> types{};  // zero-terminated
    Start start = Start::kUnset;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    uint8_t frames = 0;
    uint16_t delay = 0;
    bool bySlope = false;       // direction from the source toward the destination
    bool paramIsCount = false;  // the parameter counts follow-ups the update creates
    Drift drift{};
    int32_t param = kKeepParam;
    char soundKind = 0;
    int16_t soundNumber = 0;
    Heard heard = Heard::kNone;
    FollowUp followUp = FollowUp::kNone;

    constexpr Setup Offset(int16_t x, int16_t y) const {
        Setup s = *this;
        s.offsetX = x;
        s.offsetY = y;
        return s;
    }
    constexpr Setup Slope() const {
        Setup s = *this;
        s.bySlope = true;
        return s;
    }
    constexpr Setup CountParam() const {
        Setup s = *this;
        s.paramIsCount = true;
        return s;
    }
    constexpr Setup Speed(int8_t baseX, int8_t rangeX, int8_t baseY, int8_t rangeY) const {
        Setup s = *this;
        s.drift = {baseX, rangeX, baseY, rangeY};
        return s;
    }
    constexpr Setup Param(int32_t value) const {
        Setup s = *this;
        s.param = value;
        return s;
    }
    constexpr Setup Sound(char kind, int16_t number, Heard from) const {
        Setup s = *this;
        s.soundKind = kind;
        s.soundNumber = number;
        s.heard = from;
        return s;
    }
    constexpr Setup Effect(int16_t number, Heard from) const {
        return Sound(SOUND_EFFECT, number, from);
    }
    constexpr Setup Then(FollowUp followUp) const {
        Setup s = *this;
        s.followUp = followUp;
        return s;
    }
};

struct Types {
    std::array<int16_t, kMaxTypesPerRow> list{};
    constexpr Types(std::initializer_list<int> types) {
        size_t i = 0;
        for (const int t : types) {
            if (i + 1 < list.size()) list[i++] = static_cast<int16_t>(t);
        }
    }
};

constexpr Types Span(int first, int last) {
    Types t{};
    for (int type = first; type <= last && type - first + 1 < int{kMaxTypesPerRow}; ++type) {
        t.list[static_cast<size_t>(type - first)] = static_cast<int16_t>(type);
    }
    return t;
}

constexpr Setup Row(const Types& types, Start start, uint8_t frames, uint16_t delay) {
    Setup s;
    s.types = types.list;
    s.start = start;
    s.frames = frames;
    s.delay = delay;
    return s;
}

constexpr Start kUnset = Start::kUnset;
constexpr Start kPixel = Start::kPixel;
constexpr Start kCell = Start::kCell;
constexpr Heard kDest = Heard::kDestCell;
constexpr Heard kSource = Heard::kSourceCell;
constexpr Heard kAtPixel = Heard::kPixel;
constexpr Heard kAtPixelFine = Heard::kPixelFinePan;

// Every type with a set-up; the 98 other types of 1..252 create nothing.
const Setup kSetups[] = {
    Row({1}, Start::kCellHeight, 2, 10).CountParam(),
    Row({2}, Start::kCellHeight, 0, 10).Slope().Sound(SOUND_CHARACTER, 4, Heard::kDestCellCentred),
    Row({4}, kCell, 12, 100).Effect(12, kSource),
    Row({5}, kPixel, 11, 10).Effect(4, kAtPixel),
    Row({6, 10}, kPixel, 14, 10).Effect(2, kAtPixel),
    Row({7}, kPixel, 5, 50).Effect(3, kAtPixel),
    Row({8}, kPixel, 4, 30),
    Row({9}, kPixel, 14, 30).Speed(6, 12, -8, 6),
    Row({11}, kPixel, 8, 30).Speed(6, 12, -2, 4),
    Row({12}, kPixel, 10, 30).Speed(8, 16, 4, 12),
    Row({13}, kPixel, 18, 20),
    Row({14}, Start::kFootprint, 4, 100),
    Row({15, 57}, kPixel, 16, 80),
    Row({16}, kCell, 0, 20).Offset(0, -40),
    Row({17}, Start::kHoming, 0, 20).Speed(8, 16, 4, 12).Param(0),
    Row({18}, kPixel, 10, 50),
    Row(Span(20, 27), kCell, 0, 10).Offset(0, -40).Slope(),
    Row({30}, kPixel, 9, 40).Effect(4, kAtPixel),
    Row({31, 252}, kPixel, 8, 40).Effect(4, kAtPixel),
    Row({32}, kPixel, 4, 100),
    Row({33}, kPixel, 16, 10),
    Row({34}, kCell, 0, 20).Offset(0, -40),
    Row({35}, kPixel, 18, 40).Effect(4, kAtPixel),
    Row({36}, kPixel, 15, 40).Effect(4, kAtPixel),
    Row({40}, kPixel, 15, 30).Effect(45, kAtPixelFine),
    Row(Span(41, 46), kPixel, 14, 20).Offset(0, -220).Param(20).Effect(46, kAtPixelFine),
    Row(Span(47, 49), kPixel, 12, 20).Offset(0, -220).Param(20).Effect(46, kAtPixelFine),
    Row({50}, kPixel, 12, 50).Effect(47, kAtPixelFine),
    Row({51}, kPixel, 9, 80),
    Row({52, 53}, kPixel, 15, 80).Effect(5, kAtPixelFine),
    Row({54, 55}, kPixel, 10, 15),
    Row({56}, kPixel, 14, 30).Effect(45, kAtPixelFine),
    Row({60}, kPixel, 10, 50).Offset(300, -460),
    Row({61}, kPixel, 16, 10).Effect(4, kAtPixel),
    Row({62}, kPixel, 6, 100),
    Row({63}, kPixel, 16, 20),
    Row({64}, kPixel, 15, 20),
    Row({65}, kPixel, 30, 80),
    Row({66}, kPixel, 14, 30).Effect(4, kAtPixel),
    Row({67}, kPixel, 27, 10),
    Row({68}, kPixel, 17, 30).Effect(4, kAtPixel),
    Row({69, 70}, kPixel, 11, 30).Effect(42, kAtPixel),
    Row({71}, kCell, 0, 20),
    Row({72}, kPixel, 15, 20).Effect(47, kAtPixelFine),
    Row({73}, kPixel, 15, 60),
    Row({74}, kPixel, 19, 40),
    Row(Span(75, 77), kPixel, 16, 40),
    Row({80, 168}, kPixel, 30, 25).Param(20),
    Row({81}, kCell, 27, 40),
    Row({82}, kUnset, 80, 15),
    Row({100, 110, 182}, kCell, 0, 20).Offset(0, -40).Effect(1, kDest),
    Row({101, 111, 121, 123, 128}, kUnset, 14, 80).Effect(5, kDest),
    Row({102, 122, 126, 127, 134, 136, 142, 152, 153, 162, 171}, kUnset, 13, 120).Effect(5, kDest),
    Row({112, 131, 132}, kUnset, 12, 80).Effect(5, kDest),
    Row({113, 144}, kUnset, 12, 120).Effect(5, kDest),
    Row({114}, kUnset, 0, 0).Then(FollowUp::kReplaceBySparks),
    Row({120, 130, 137, 161, 251}, kCell, 0, 20).Offset(0, -40).Slope().Effect(1, kDest),
    Row({124, 133}, kUnset, 0, 0).Then(FollowUp::kReplaceByFlash52),
    Row({125, 135}, kUnset, 0, 0).Then(FollowUp::kReplaceByFlash53),
    Row({138}, kUnset, 2, 10).Effect(4, kDest).Then(FollowUp::kFootprintBurst),
    Row({143}, kCell, 7, 10).Offset(0, -50).Speed(5, 10, 5, 10).Effect(40, kDest),
    Row({151}, kCell, 10, 10).Offset(0, -50).Speed(5, 10, 5, 10).Effect(40, kDest),
    Row({145, 157, 163, 172}, kUnset, 2, 10),
    Row({147}, kUnset, 0, 20),
    Row({150, 177, 180, 183, 185, 190, 195}, kUnset, 11, 100).Effect(5, kDest),
    Row({156}, kUnset, 3, 130),
    Row({160, 170, 191}, kUnset, 7, 80),
    Row({164}, kUnset, 1, 10).Effect(4, kDest).Then(FollowUp::kFootprintBurst),
    Row({165}, kUnset, 21, 70).Effect(5, kDest),
    Row({166}, kUnset, 13, 80).Effect(5, kDest),
    Row({174}, kUnset, 5, 120),
    Row({176}, kUnset, 23, 60).Effect(5, kDest),
    Row({181}, Start::kDestCell, 10, 25).Offset(300, -460),
    Row({192}, kCell, 15, 30),
    Row({194, 242, 245}, kUnset, 30, 40),
    Row({196}, kCell, 30, 25),
    Row({197}, kCell, 15, 35),
    Row({198}, kCell, 30, 35),
    Row(Span(200, 202), kPixel, 15, 25),
    Row({203}, kPixel, 18, 70),
    Row({204, 205}, kPixel, 12, 70),
    Row({206}, kPixel, 3, 70),
    Row({207, 208}, kPixel, 3, 120).Effect(42, kAtPixel),
    Row({209, 210}, kUnset, 3, 30),
    Row({243, 246}, kUnset, 19, 18),
    Row({244}, kPixel, 29, 80),
    Row({250}, kCell, 0, 10).Offset(0, -40),
};

constexpr int kHighestType = 252;

// The set-up row of each type, -1 for none.
const std::array<int16_t, kHighestType + 1>& SetupIndex() {
    static const std::array<int16_t, kHighestType + 1> index = [] {
        std::array<int16_t, kHighestType + 1> rows{};
        rows.fill(-1);
        for (size_t row = 0; row < std::size(kSetups); ++row) {
            for (const int16_t type : kSetups[row].types) {
                if (type <= 0) break;
                rows[static_cast<size_t>(type)] = static_cast<int16_t>(row);
            }
        }
        return rows;
    }();
    return index;
}

const Setup* FindSetup(int32_t type) {
    if (type < 1 || type > kHighestType) return nullptr;
    const int16_t row = SetupIndex()[static_cast<size_t>(type)];
    return row < 0 ? nullptr : &kSetups[row];
}

// The view as effect sounds hear it: the cell they are heard from as an offset from the top-left
// cell, the pan per cell and the half screen in pixels.
struct SoundView {
    int16_t screenMode;
    HearingCell centre;
    int panPerCell;
    int halfWidth;
    int halfHeight;
};
// The centre is the cell the camera keeps the player on: at 1024 x 768 it stands 13 rows (416
// pixels) below the view's top row.
constexpr SoundView kSoundViews[] = {
    {SCREEN_MODE_800X600, {13, 9}, 800, 400, 300},
    {SCREEN_MODE_1024X768, {16, 13}, 800, 512, 384},
    {SCREEN_MODE_640X480, {10, 7}, 1000, 320, 240},
};

const SoundView& CurrentSoundView() {
    const int16_t mode = GetScreenMode();
    for (const SoundView& view : kSoundViews) {
        if (view.screenMode == mode) return view;
    }
    return kSoundViews[0];
}

// Footprints and sparks are the steps setting; stars (54) the stars setting.
constexpr int kDetailLow = 0;
constexpr int kDetailUser = 3;

bool LeftOutByDetail(const CGame& game, int32_t type) {
    const bool step =
        type == 8 || type == 9 || type == 11 || type == 12 || type == 14 || type == 15;
    const bool star = type == 54;
    if (!step && !star) return false;
    if (game.detailLevel == kDetailLow) return true;
    if (game.detailLevel != kDetailUser) return false;
    return step ? game.showSteps == 0 : game.showStars == 0;
}

// Positions come from server messages: arithmetic on them is done wide and wrapped to the
// field's width, so that no value can overflow.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(value);
}

int SaturateToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void PlaceEffect(CGame& game, const Setup& setup, CEffect& effect, int32_t a, int32_t b, int32_t c,
                 int32_t d) {
    const int64_t dx = setup.offsetX;
    const int64_t dy = setup.offsetY;
    switch (setup.start) {
        case Start::kUnset:
            break;
        case Start::kPixel:
            effect.posX = Wrap(a + dx);
            effect.posY = Wrap(b + dy);
            break;
        case Start::kCell:
            effect.posX = Wrap(32 * int64_t{a} + dx);
            effect.posY = Wrap(32 * int64_t{b} + dy);
            break;
        case Start::kCellHeight:
            effect.posX = Wrap(32 * int64_t{a});
            effect.posY = Wrap(32 * int64_t{b} - OwnerShotHeight(effect.param));
            break;
        case Start::kDestCell:
            effect.posX = Wrap(32 * int64_t{c} + dx);
            effect.posY = Wrap(32 * int64_t{d} + dy);
            break;
        case Start::kFootprint: {
            const int h = OwnerShotHeight(effect.param);
            effect.posX = a;
            effect.posY = b;
            if (h != 0) {
                effect.posX = Wrap(int64_t{a} + game.host.random().Below(5) - 2);
                effect.posY = Wrap(int64_t{b} - h / 4 - game.host.random().Below(h / 2));
            }
            break;
        }
        case Start::kHoming:
            effect.posX = Wrap(int64_t{a} - 40 + game.host.random().Below(20));
            effect.posY = Wrap(int64_t{b} - 40 + game.host.random().Below(20));
            effect.targetX = a;
            effect.targetY = b;
            break;
    }
}

// Plays the type's sound with a distance (in cells) and a pan from where it is heard relative
// to the centre of the view.
void PlayEffectSound(CGame& game, const Setup& setup, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (setup.heard == Heard::kNone) return;
    const SoundView& view = CurrentSoundView();
    const int64_t cx = game.viewX / 32 + view.centre.x;
    const int64_t cy = game.viewY / 32 + view.centre.y;
    const int64_t pixelCentreX = int64_t{game.viewX} + view.halfWidth;
    const int64_t pixelCentreY = int64_t{game.viewY} + view.halfHeight;
    int64_t distance = 0;
    int64_t pan = 0;
    switch (setup.heard) {
        case Heard::kNone:
            return;
        case Heard::kDestCell:
        case Heard::kDestCellCentred:
            distance = std::max(std::llabs(c - cx), std::llabs(d - cy));
            pan = setup.heard == Heard::kDestCell ? view.panPerCell * (c - cx) : 0;
            break;
        case Heard::kSourceCell:
            distance = std::max(std::llabs(a - cx), std::llabs(b - cy));
            pan = view.panPerCell * (a - cx);
            break;
        case Heard::kPixel:
        case Heard::kPixelFinePan:
            distance = std::max(std::llabs(a - pixelCentreX), std::llabs(b - pixelCentreY)) / 32;
            pan = setup.heard == Heard::kPixel ? view.panPerCell * (a / 32 - cx)
                                               : 30 * (a - pixelCentreX);
            break;
    }
    game.PlaySoundEffect(setup.soundKind, setup.soundNumber, SaturateToInt(distance),
                         SaturateToInt(pan));
}

void CreateFollowUps(CGame& game, FollowUp followUp, int32_t c, int32_t d) {
    const int64_t x = 32 * int64_t{c};
    const int64_t y = 32 * int64_t{d};
    switch (followUp) {
        case FollowUp::kNone:
            break;
        case FollowUp::kFootprintBurst:
            for (int i = 0; i < 14; ++i) {
                const int64_t fx = x + game.host.random().Below(120) - 60;
                const int64_t fy = y + game.host.random().Below(80) - 40;
                game.AddEffect(14, Wrap(fx), Wrap(fy), 0, 0, 0, 0);
            }
            break;
        case FollowUp::kReplaceBySparks:
            // Three frames apart, so that the sparks light up one after the other.
            for (const int8_t start : {-12, -9, -6, -3, 0}) {
                const int16_t type = static_cast<int16_t>(69 + game.host.random().Below(2));
                const int64_t sx = x - game.host.random().Below(40) + 20;
                const int64_t sy = y - game.host.random().Below(40) + 20;
                game.AddEffect(type, Wrap(sx), Wrap(sy), 0, 0, start, 1);
            }
            break;
        case FollowUp::kReplaceByFlash52:
            game.AddEffect(52, Wrap(x), Wrap(y), 0, 0, 0, 0);
            break;
        case FollowUp::kReplaceByFlash53:
            game.AddEffect(53, Wrap(x), Wrap(y), 0, 0, 0, 0);
            break;
    }
}

bool ReplacesItself(FollowUp followUp) {
    return followUp == FollowUp::kReplaceBySparks || followUp == FollowUp::kReplaceByFlash52 ||
           followUp == FollowUp::kReplaceByFlash53;
}

}  // namespace

HearingCell HearingCellOffset() {
    return CurrentSoundView().centre;
}

bool HasEffectSetup(int32_t type) {
    return FindSetup(type) != nullptr;
}

void CGame::AddEffect(int16_t type, int32_t a, int32_t b, int32_t c, int32_t d, int8_t startFrame,
                      int32_t param) {
    if (appActive == 0) return;
    if (LeftOutByDetail(*this, type)) return;
    // A type without a set-up would be created and deleted at once: nothing is left of it.
    const Setup* const setup = FindSetup(type);
    if (setup == nullptr) return;
    const auto freeSlot =
        std::find_if(effects.begin(), effects.end(), [](const auto& e) { return e == nullptr; });
    if (freeSlot == effects.end()) return;

    *freeSlot = std::make_unique<CEffect>();
    CEffect& effect = **freeSlot;
    effect.type = type;
    effect.sourceX = a;
    effect.sourceY = b;
    effect.destX = c;
    effect.destY = d;
    effect.param = param;
    effect.frame = startFrame;
    effect.lastFrameTime = drawTime;
    // The update creates this many follow-ups from the parameter: no more than the table holds.
    if (setup->paramIsCount) effect.param = std::clamp(param, 0, kEffectSlots);
    if (setup->param != kKeepParam) effect.param = setup->param;

    PlaceEffect(*this, *setup, effect, a, b, c, d);
    effect.frameCount = setup->frames;
    effect.frameDelay = setup->delay;
    if (setup->bySlope) {
        effect.direction = static_cast<uint8_t>(misc.GetDirectionBySlope(a, b, c, d));
    }
    if (setup->drift.rangeX != 0) {
        effect.speedX = setup->drift.baseX - host.random().Below(setup->drift.rangeX);
    }
    if (setup->drift.rangeY != 0) {
        effect.speedY = setup->drift.baseY - host.random().Below(setup->drift.rangeY);
    }
    PlayEffectSound(*this, *setup, a, b, c, d);

    // The follow-ups take later free slots while this record still holds its own.
    CreateFollowUps(*this, setup->followUp, c, d);
    if (ReplacesItself(setup->followUp)) {
        freeSlot->reset();
        return;
    }
    effect.prevX = effect.posX;
    effect.prevY = effect.posY;
}
