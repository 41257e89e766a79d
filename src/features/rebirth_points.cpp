// The stat points that rebirths add to the level-up points.
#include "core/game.h"

namespace {

constexpr int kStatPointsPerRebirth = 3;

}  // namespace

int CGame::GetRebirthStatBonus() const {
    return kStatPointsPerRebirth * rebirthLevel;
}
