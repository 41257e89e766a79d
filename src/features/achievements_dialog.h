// The achievements dialog (DLG_ACHIEVEMENTS): the tree of 28 achievements with their gauges,
// the texts of the one under the mouse, and the claim of the final prize.
#pragma once

#include <cstdint>

class CGame;

inline constexpr int ACHIEVEMENT_COUNT = 28;
inline constexpr int ACHIEVEMENT_PRIZE_SLOT = 29;

// A node is unlocked when every achievement above it is done.
bool IsAchievementUnlocked(const CGame& game, int node);
// The pixels of a node's gauge filled by its percent (a signed byte: above 127 it is negative).
int AchievementGaugeFill(int8_t progress);
// The final prize can be claimed: the three lowest nodes are done and the prize is not claimed.
bool AchievementPrizeOffered(const CGame& game);

void DlgAchievementsDraw(CGame& game, int mouseX, int mouseY);
void DlgAchievementsClick(CGame& game, int mouseX, int mouseY);
