// Overlays over owners: status auras, the animated status sprite, the companion, the status
// icon, the admin badge, and the lightning strike and storm.
#include <array>
#include <cstring>
#include <iterator>

#include "actors/actors.h"
#include "actors/lightning.h"
#include "actors/owner_appearance.h"
#include "actors/owner_draw_steps.h"
#include "actors/owner_status.h"
#include "core/game.h"
#include "platform/platform.h"
#include "platform/random.h"

namespace {

// Types 0 to 94 have an entry. A row naming a higher type needs this raised first, since the type
// is used directly as the index.
constexpr int kHeightTypes = 95;

// The height of the head over the drawing point, by owner type; the types a row does not name
// stand 0 high.
constexpr std::array<int, kHeightTypes> BuildHeights() {
    // Type 0 cannot be named in a row, because a 0 in the first place of a pair ends the list.
    struct Row {
        int height;
        int types[16];  // closed ranges as pairs, ended by a 0 pair
    };
    constexpr Row kRows[] = {
        {35, {1, 6, 11, 11, 14, 15, 18, 21, 24, 27, 35, 35, 44, 44, 46, 46}},
        {35, {67, 69, 90, 91}},
        {5, {10, 10, 16, 16}},
        {40, {12, 12, 43, 43, 45, 45, 48, 48, 54, 54, 57, 57, 64, 64}},
        {45, {13, 13, 29, 29}},
        {8, {17, 17}},
        {10, {22, 22}},
        {38, {23, 23}},
        {50, {28, 28, 38, 42, 51, 51, 60, 61, 86, 86}},
        {55, {30, 30, 34, 34}},
        {65, {31, 31}},
        {46, {32, 32}},
        {49, {33, 33}},
        {75, {36, 37, 72, 72}},
        {60, {47, 47, 82, 83, 85, 85, 87, 89}},
        {70, {49, 49, 53, 53, 84, 84}},
        {85, {50, 50, 52, 52, 59, 59}},
        {20, {55, 56}},
        {80, {58, 58, 62, 62, 65, 65, 74, 74, 78, 78}},
        {90, {63, 63, 71, 71}},
        {190, {66, 66}},
        {100, {70, 70, 76, 77, 79, 79}},
        {200, {73, 73, 81, 81}},
        {120, {75, 75}},
        {25, {80, 80}},
    };
    std::array<int, kHeightTypes> heights{};
    for (const Row& row : kRows) {
        // The index bound ends the first row, which fills all eight pairs and so has no closing 0
        // pair. Shorter rows stop at the zeros that fill up the array.
        for (int i = 0; i + 1 < 16 && row.types[i] != 0; i += 2) {
            // Both ends count, so the pair 38, 42 sets five types. If two rows named the same
            // type, the later row would win.
            for (int type = row.types[i]; type <= row.types[i + 1]; ++type) {
                heights[static_cast<size_t>(type)] = row.height;
            }
        }
    }
    return heights;
}
// Built at compile time, so a row naming a type past the end of the table fails to compile instead
// of writing out of bounds.
constexpr std::array<int, kHeightTypes> kHeights = BuildHeights();

// One aura: the status bit that shows it, its effect sprite, blend, offset from the drawing
// point (dy counted from the head when overHead) and its frame count.
struct Aura {
    // A bit number, not a mask; DrawAura shifts 1 by it.
    int bit;
    int effect;
    Blit blit;
    int dx;
    int dy;
    bool overHead;
    // Used as a divisor, so it must not be 0.
    int frames;
};
// Shown only over the player's own character.
constexpr Aura kOwnAuras[] = {
    {25, 80, Blit::kAdditive50, 75, 107, false, 17},
    {26, 79, Blit::kAdditive70, 101, 135, false, 15},
    {27, 72, Blit::kAdditive70, 0, 35, false, 30},
};
// Shown over every owner, in this order.
constexpr Aura kAuras[] = {
    {24, 73, Blit::kAdditive70, 125, 130, true, 24},
    {21, 151, Blit::kAdditive70, 90, 90, true, 24},
    {22, 149, Blit::kAdditive70, 90, 120, false, 15},
    {23, 150, Blit::kAdditive70, 1, 26, false, 15},
    {16, 148, Blit::kAdditive70, 0, 32, false, 23},
    {17, 87, Blit::kAdditive70, 53, 54, false, 29},
};
// Kept out of kAuras because it has a display condition of its own.
constexpr Aura kAwayMarker{3, 85, Blit::kAdditive70, 55, 50, true, 24};
constexpr Aura kAnimatedAura{7, 81, Blit::kAdditive70, 115, 120, true, 21};

// The height is subtracted only for auras counted from the head: with y 300, dy 130 and height 50
// the sprite goes to 380; without overHead it would go to 430.
void DrawAura(CGame& game, const Aura& aura, int x, int y, int height, uint32_t time) {
    if (!HasStatus(game.drawStatus, 1u << aura.bit)) return;
    const int atY = y + aura.dy - (aura.overHead ? height : 0);
    // One counter drives all auras, each wrapping it at its own length: 40 gives frame 16 of 24
    // but frame 10 of 15.
    BlitEffect(game, aura.effect, aura.blit, x + aura.dx, atY,
               PositiveMod(game.drawEffectValue, aura.frames), {}, time);
}

constexpr int kCompanionBase = 10800;
// Sets start at 10800, 10850, 10900 and 10950, and each uses the first 48 ids of its 50.
constexpr int kCompanionSetStride = 50;
constexpr int kCompanionSetSize = 48;
constexpr int kStatusIconSprite = 86;
constexpr int kBadgeLevel = 99;

}  // namespace

// Returns 0 both for types outside the table and for those no row names, such as 7, so callers
// need no range check.
int ownerHeightByType(int ownerType) {
    if (ownerType < 0 || ownerType >= kHeightTypes) return 0;
    return kHeights[static_cast<size_t>(ownerType)];
}

void DrawStatusAuras(CGame& game, int x, int y, uint32_t time, int ownerType) {
    const int height = ownerHeightByType(ownerType);
    if (IsOwnCharacter(game)) {
        for (const Aura& aura : kOwnAuras) DrawAura(game, aura, x, y, height, time);
    }
    for (const Aura& aura : kAuras) DrawAura(game, aura, x, y, height, time);
    // The away marker is left out only when the detail level is 3 and showAfk is 0 as well.
    if (game.detailLevel != 3 || game.showAfk != 0) {
        DrawAura(game, kAwayMarker, x, y, height, time);
    }
}

void DrawStatusAnimation(CGame& game, int x, int y, uint32_t time, int ownerType) {
    DrawAura(game, kAnimatedAura, x, y, ownerHeightByType(ownerType), time);
}

void DrawCompanion(CGame& game, int spriteOffset, int x, int y, int frame, uint32_t time) {
    // Keeps the id inside its set. The companion rules add an offset of -1 to 39 to the direction,
    // so directions 1 to 8 give 0 to 47.
    if (spriteOffset < 0 || spriteOffset >= kCompanionSetSize) return;
    if (game.drawDirection >= 1 && game.drawDirection <= 3) x -= 30;
    // The lowest companion bit picks the set; the last two fly higher.
    for (int set = 0; set < 4; ++set) {
        // Bits 12 to 15 stand for sets 0 to 3. With bits 13 and 15 both set, only set 1 is drawn,
        // because the loop returns after the first hit.
        if (!HasStatus(game.drawStatus, 1u << (12 + set))) continue;
        const bool invisible = HasStatus(game.drawStatus, OWNER_STATUS_INVISIBLE);
        BlitOwnerSprite(game, kCompanionBase + kCompanionSetStride * set + spriteOffset,
                        SpriteSet::kCompanion, false, invisible ? Blit::kAdditive : Blit::kDraw, x,
                        set >= 2 ? y - 15 : y, frame, {}, time);
        return;
    }
}

// Bit 18 wins when both bits are set, so at most one icon appears.
void DrawStatusIcon(CGame& game, int x, int y, uint32_t time) {
    if (HasStatus(game.drawStatus, 1u << 18)) {
        BlitOwnerSprite(game, kStatusIconSprite, SpriteSet::kInterface, false, Blit::kDraw, x - 2,
                        y, 20, {}, time);
    } else if (HasStatus(game.drawStatus, 1u << 19)) {
        BlitOwnerSprite(game, kStatusIconSprite, SpriteSet::kInterface, false, Blit::kDraw, x, y,
                        19, {}, time);
    }
}

// Level 99 gets its own sprite exactly at the point; every other positive level, even above 99,
// gets the shifted one. Zero and negative levels draw nothing.
void DrawAdminBadge(CGame& game, int x, int y, int adminLevel) {
    if (adminLevel == kBadgeLevel) {
        BlitEffect(game, 0, Blit::kAdditive, x, y, 1, {}, game.drawTime);
    } else if (adminLevel > 0) {
        BlitEffect(game, 45, Blit::kAdditive, x - 13, y - 34, 0, {}, game.drawTime);
    }
}

void DrawLightningStrike(CGame& game, int x, int y) {
    platform::Random& random = game.host.random();
    ForEachStrikeBolt(
        x, y, [&random](int n) { return random.Next() % n; },
        [&game](const LightningBolt& bolt) {
            // The start and end share bolt.x, so the bolt runs straight down from y 0 before the
            // jitter values are applied.
            game.DrawLightningBolt(bolt.x, 0, bolt.x, bolt.y, bolt.jitterX, bolt.jitterY,
                                   bolt.style);
        });
}

// Draws its bolts as the strike does; only the helper that chooses them differs.
void DrawLightningStorm(CGame& game, int x, int y) {
    platform::Random& random = game.host.random();
    ForEachStormBolt(
        x, y, [&random](int n) { return random.Next() % n; },
        [&game](const LightningBolt& bolt) {
            game.DrawLightningBolt(bolt.x, 0, bolt.x, bolt.y, bolt.jitterX, bolt.jitterY,
                                   bolt.style);
        });
}
