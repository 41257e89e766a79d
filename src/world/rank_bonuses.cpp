// The rank stat bonuses the server confirms: added to the base stats wherever derived values
// and equip requirements are computed.
#include "core/game.h"
#include "world/world.h"

void SetRankBonuses(CGame& game, int16_t strength, int16_t dexterity, int16_t intelligence,
                    int16_t magic) {
    game.rankBonusStr = strength;
    game.rankBonusDex = dexterity;
    game.rankBonusInt = intelligence;
    game.rankBonusMag = magic;
}
