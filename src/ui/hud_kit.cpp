// The pieces the full panel, the compact icon bar and the gauge bars share.
#include "ui/hud_kit.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "core/game.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "ui/experience_table.h"
#include "world/world.h"

namespace {

// Turns the player's stats into the numbers, bar widths and texts that the different bars show,
// and holds the few button actions they share. Point maxima are worked out from the stats on each
// call. Experience texts build on the progress within the current level, which comes from the
// experience table. Sums are done in 64 bits and narrowed at the end, so extreme stats cannot
// overflow.
constexpr int kEffectSprite = 80;
constexpr std::array<int, 3> kEffectColumn = {601, 761, 985};
constexpr int kCursorKindHidingInvisibility = 4;
constexpr int kMastered = 100;
// Above this much experience done the percentage is worked out in sixteenths.
constexpr int64_t kSixteenthsFrom = 200000;

}  // namespace

int HeldInInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Vitality 20, level 10 and strength 15 without bonuses give 60 + 20 + 7 = 87; the half is cut to
// a whole number.
int MaxHp(const CGame& game) {
    return HeldInInt(3 * int64_t{game.vitality} + 2 * int64_t{game.level} +
                     (int64_t{game.strength} + game.bonusStr + game.rankBonusStr) / 2);
}

int MaxMp(const CGame& game) {
    return HeldInInt(2 * (int64_t{game.magic} + game.bonusMag + game.rankBonusMag + game.level) +
                     (int64_t{game.intelligence} + game.bonusInt + game.rankBonusInt) / 2);
}

int MaxSp(const CGame& game) {
    return HeldInInt(2 * (int64_t{game.strength} + game.bonusStr + game.rankBonusStr + game.level));
}

void LowerPointsToMaxima(CGame& game) {
    LowerPlayerPoints(game, MaxHp(game), MaxMp(game), MaxSp(game));
}

// The width of the missing part, for covering a full bar: 30 of 100 on a 200 pixel bar covers 140.
// Without a positive maximum the whole bar is covered.
int CoverWidth(int64_t value, int64_t maximum, int full) {
    if (maximum <= 0) return full;
    return static_cast<int>(std::clamp<int64_t>(full - full * value / maximum, 0, full));
}

// The counterpart of CoverWidth: the same 30 of 100 fills 60 pixels. Both hold the result between
// 0 and the full width, so a value above the maximum cannot overrun the bar.
int FillWidth(int64_t value, int64_t maximum, int full) {
    if (maximum <= 0) return 0;
    return static_cast<int>(std::clamp<int64_t>(value * full / maximum, 0, full));
}

// The span is 0 from the table's last level on, since both lookups then return the same entry;
// callers must check it before dividing.
LevelProgress ProgressInLevel(const CGame& game) {
    const int64_t start = ExpForLevel(game.level);
    const int64_t next = ExpForNextLevel(game.level);
    return {std::max<int64_t>(game.experience - start, 0), next - start};
}

void FormatExperience(const CGame& game, char* out, size_t size) {
    if (game.experience >= ExpForNextLevel(game.level)) {
        std::snprintf(out, size, "Exp: %d(100.00%%)", game.experience);
        return;
    }
    const LevelProgress progress = ProgressInLevel(game);
    int64_t percent = 0;  // hundredths of a percent
    // Here the experience is below the next level's, so the span exceeds cur and its sixteenth
    // cannot be zero.
    if (progress.cur > kSixteenthsFrom) {
        percent = (progress.cur / 16) * 10000 / (progress.span / 16);
    } else if (progress.span > 0) {
        // At level 16 with 7300 experience, 500 of 1139 is done: 5000000 / 1139 = 4389, shown as
        // 43.89% with 639 to go.
        percent = progress.cur * 10000 / progress.span;
    }
    std::snprintf(out, size, "Rest Exp: %" PRId64 "(%d.%02d%%)", progress.span - progress.cur,
                  static_cast<int>(percent / 100), static_cast<int>(percent % 100));
}

// Unlike the progress above, this goes negative when the experience is below the level's start;
// only the upper end is capped.
int64_t DoneInLevel(const CGame& game) {
    return std::min(game.experience - ExpForLevel(game.level), ProgressInLevel(game).span);
}

void FormatExperienceTenths(const CGame& game, char* out, size_t size) {
    const int64_t span = ProgressInLevel(game).span;
    // The same 500 of 1139 gives 438, shown as 43,8%.
    const int64_t tenths = span > 0 ? DoneInLevel(game) * 1000 / span : 0;
    std::snprintf(out, size, "%" PRId64 " ( %d,%d%% )",
                  ExpForNextLevel(game.level) - game.experience, static_cast<int>(tenths / 10),
                  static_cast<int>(tenths % 10));
}

void DrawSkillCounter(CGame& game, const SkillCounterPlace& place) {
    if (game.critCount <= 0) return;
    // The skill number is used as an index, so it is checked against the array first.
    const int skill = game.GetWeaponSkill();
    const bool mastered = skill >= 0 && skill < static_cast<int>(std::size(game.skillLevels)) &&
                          game.skillLevels[skill] == kMastered;
    // The glow needs mastery and the Alt key held down; a missing sprite drops the glow but not
    // the number.
    if (mastered && game.host.input().IsKeyDown(platform::vk::kMenu)) {
        CSprite* const sprite = game.SpriteAt(place.sprite);
        if (sprite != nullptr) {
            sprite->DrawAdditive(place.glowX, place.glowY, place.glowFrame, game.frameTime);
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", game.critCount);
    int16_t dR = 0;
    int16_t dG = 0;
    int16_t dB = 0;
    if (mastered) game.display.SplitColor(kMasteredTint, &dR, &dG, &dB);
    game.DrawBitmapText(place.textX, place.textY, text, dR, dG, dB);
}

// Each icon has its own fixed height, 43 pixels apart, so an inactive effect leaves a gap. Besides
// drawing, this ends the invisibility when the cursor state calls for it.
void DrawEffectIcons(CGame& game) {
    struct Icon {
        int32_t PlayerState::*flag;
        int frame;
        int y;
    };
    constexpr Icon kIcons[] = {
        {&PlayerState::effectMagicImmunity, 2, 133},
        {&PlayerState::effectBerserk, 1, 176},
        {&PlayerState::effectInvisibility, 0, 219},
        {&PlayerState::effectMagicProtection, 4, 262},
        {&PlayerState::effectArrowProtection, 3, 305},
    };
    const int x = ForScreenSize(kEffectColumn);
    for (const Icon& icon : kIcons) {
        if (game.*icon.flag != 0)
            game.DrawInterfaceSprite(kEffectSprite, x, icon.y, icon.frame, 0, 0);
    }
    if (game.cursorBlink == kCursorKindHidingInvisibility) EndInvisibility(game);
}

// With atOnce the mode changes here before the request goes out; otherwise only the request is
// sent.
void PressCombatButton(CGame& game, bool atOnce) {
    if (atOnce) ToggleCombatMode(game);
    SendToggleCombatMode(game);
    PlayClickSound(game);
}

// The result tells whether a crusade is active, not whether a dialog opened: an entry of 0 opens
// nothing and still returns true. A duty outside 0 to 3 uses the first entry.
bool OpenCrusadeDutyDialog(CGame& game, const int (&dialogByDuty)[4]) {
    if (game.crusadeActive == 0) return false;
    const int duty = game.crusadeDuty;
    const int id = duty >= 0 && duty < 4 ? dialogByDuty[duty] : dialogByDuty[0];
    if (id != 0) game.OpenDialogBox(id, 0, 0, 0, nullptr);
    return true;
}
