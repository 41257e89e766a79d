// The edition's values of the player that the server and the dialogs change: rebirth, shards
// and fragments, achievements and the rank-up offer, the news request and the quick bar.
#include <iterator>

#include "core/game.h"
#include "features/features.h"

void SetRebirthLevel(CGame& game, int32_t level) {
    game.rebirthLevel = level;
}

void SetRebirthStatus(CGame& game, int32_t status) {
    game.rebirthStatus = status;
}

void SetRebirthEnabled(CGame& game, int32_t enabled) {
    game.rebirthEnabled = enabled;
}

void SetShards(CGame& game, int32_t light, int32_t strong) {
    game.lightShards = light;
    game.strongShards = strong;
}

void SetFragment(CGame& game, int kind, int32_t count) {
    if (kind >= 0 && static_cast<size_t>(kind) < std::size(game.fragments)) {
        game.fragments[kind] = count;
    }
}

void SetAchievementProgress(CGame& game, int index, uint8_t percent, bool notice) {
    // The last achievement is done at one percent and never offers the rank-up.
    constexpr int kOnePercentAchievement = 29;
    if (index < 0 || static_cast<size_t>(index) >= std::size(game.achievements)) return;
    CAchievement& achievement = game.achievements[index];
    const bool wasDone = achievement.done != 0;
    achievement.progress = static_cast<int8_t>(percent);
    if (index == kOnePercentAchievement) {
        if (percent == 1) achievement.done = 1;
        return;
    }
    if (percent != 100 || wasDone) return;
    if (notice) game.rankUpAvailable = 1;
    achievement.done = 1;
    ++game.achievementsDone;
}

void TakeRankUp(CGame& game) {
    game.rankUpAvailable = 0;
}

bool TakeNewsRequest(CGame& game) {
    if (game.newsRequested != 1) return false;
    game.newsRequested = 0;
    return true;
}

void SetQuickBarSize(CGame& game, uint8_t size) {
    game.quickBarSize = size;
}

void StartQuickBarDrag(CGame& game, uint32_t now) {
    game.quickBarDragTime = now;
}

void ForgetQuickBarItem(CGame& game, int slot) {
    for (int16_t& entry : game.quickBarSlots) {
        if (entry == slot) entry = -1;
    }
}
