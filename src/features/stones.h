// Stone kinds: the effect a stone raises on a wearable item, read from the item's attribute
// word, with their names, levels and costs, and which items take which stones.
#pragma once

#include <cstdint>

class CGame;
class CItem;

// The secondary effect kinds 1..12 are stone kinds as they are; three primary kinds are stone
// kinds with 100 added.
inline constexpr int32_t STONE_NONE = 0;
inline constexpr int32_t STONE_FOREIGN = -1;
inline constexpr int32_t STONE_POISON_RESISTANCE = 1;
inline constexpr int32_t STONE_HITTING = 2;
inline constexpr int32_t STONE_DEFENSE_RATIO = 3;
inline constexpr int32_t STONE_HP_RECOVERY = 4;
inline constexpr int32_t STONE_SP_RECOVERY = 5;
inline constexpr int32_t STONE_MP_RECOVERY = 6;
inline constexpr int32_t STONE_MAGIC_RESISTANCE = 7;
inline constexpr int32_t STONE_PHYSICAL_ABSORPTION = 8;
inline constexpr int32_t STONE_MAGIC_ABSORPTION = 9;
inline constexpr int32_t STONE_CONSECUTIVE_DAMAGE = 10;
inline constexpr int32_t STONE_EXPERIENCE = 11;
inline constexpr int32_t STONE_GOLD = 12;
inline constexpr int32_t STONE_POISON = 102;
inline constexpr int32_t STONE_LIGHT = 106;
inline constexpr int32_t STONE_STRONG = 108;

inline constexpr int STONE_KINDS = 15;
// The stone grid's order: the armour group (first eight), then the weapon group.
inline constexpr int32_t STONE_DISPLAY_ORDER[STONE_KINDS] = {7,   4,  8, 3,   6,  9,  1,  5,
                                                             102, 11, 2, 108, 12, 10, 106};
inline constexpr const char* STONE_SHORT_LABELS[STONE_KINDS] = {
    "MR",     "HP",  "PA",      "DR",     "MP",   "MA",      "PR",   "SP",
    "Poison", "Exp", "Hitting", "Strong", "Gold", "ConsDmg", "Light"};
// Stones needed to go from level L to L + 1 for L = 0..12.
inline constexpr int STONE_COST_BY_LEVEL[13] = {2, 2, 2, 3, 3, 4, 4, 4, 5, 6, 7, 8, 10};

int GetStoneMaxLevel(int32_t kind);
// -1 when the level is below 0 or at the kind's maximum.
int GetStonesNeeded(int level, int32_t kind);
bool CanItemTakeStone(const CItem* item, int32_t kind);
const char* GetPrimaryEffectName(int primaryKind);
const char* GetStoneEffectName(int32_t kind);
// The stone kind an item carries and its level (0 when it carries none).
int32_t DecodeItemStone(const CItem* item, int& level);
// The bag item name of a stone kind; null for any other value.
const char* GetStoneItemName(int32_t kind);
// The bag slots whose item's name is exactly the text; 0 for a null text.
int CountBagItemsNamed(const CGame& game, const char* name);
