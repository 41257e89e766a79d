// The skill of the weapon the player holds, which the command processor's attack reach and the
// bottom panel's weapon-skill counter read.
#include "core/game.h"

int CGame::GetWeaponSkill() const {
    // The weapon code is bits 4 to 11 of the second appearance word.
    const int code = (static_cast<uint16_t>(playerAppearance[1]) >> 4) & 0xFF;
    struct Range {
        int from;
        int to;
        int skill;
    };
    constexpr Range kRanges[] = {{0, 0, 5},    {1, 2, 7},    {7, 7, 9},    {18, 18, 9},
                                 {20, 28, 10}, {30, 32, 14}, {34, 39, 21}, {40, 255, 6}};
    for (const Range& range : kRanges) {
        if (code >= range.from && code <= range.to) return range.skill;
    }
    return 8;
}
