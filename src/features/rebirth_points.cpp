// The stat points that rebirths add to the level-up points.
#include "core/game.h"

namespace {

constexpr int64_t kStatPointsPerRebirth = 3;

}  // namespace

int64_t CGame::GetRebirthStatBonus() const {
    return kStatPointsPerRebirth * rebirthLevel;
}
