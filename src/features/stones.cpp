// The stone kinds and their rules.
#include "features/stones.h"

#include <cstring>

#include "core/game.h"

namespace {

struct StoneKind {
    int32_t kind;
    const char* effect;
    const char* itemName;
};
// Find searches by the kind column, so the row order is free. The row count is not: a missing row
// would be zero-filled, and Find(STONE_NONE) would match it and hand out null texts.
constexpr StoneKind kKinds[STONE_KINDS] = {
    {STONE_POISON_RESISTANCE, "Poison Resistance", "PrStone"},
    {STONE_HITTING, "Hitting Probability", "HitStone"},
    {STONE_DEFENSE_RATIO, "Defense Ratio", "DefRStone"},
    {STONE_HP_RECOVERY, "HP Recovery", "HpStone"},
    {STONE_SP_RECOVERY, "SP Recovery", "SpStone"},
    {STONE_MP_RECOVERY, "MP Recovery", "MpStone"},
    {STONE_MAGIC_RESISTANCE, "Magic Resistance", "MrStone"},
    {STONE_PHYSICAL_ABSORPTION, "Physical Absorption", "PaStone"},
    {STONE_MAGIC_ABSORPTION, "Magic Absorption", "MaStone"},
    {STONE_CONSECUTIVE_DAMAGE, "Consecutive Attack Damage", "CADStone"},
    {STONE_EXPERIENCE, "Experience", "ExpStone"},
    {STONE_GOLD, "Gold", "GoldStone"},
    {STONE_POISON, "Poison", "PoisonStone"},
    {STONE_LIGHT, "Light", "LightStone"},
    {STONE_STRONG, "Strong", "StrongStone"},
};
constexpr const char* kOtherEffect = "otro efecto";

// Null for STONE_NONE, STONE_FOREIGN and any kind without a row; the two name getters each turn
// that into their own fallback.
const StoneKind* Find(int32_t kind) {
    for (const StoneKind& k : kKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

bool IsArmour(const CItem& item) {
    return item.equipPosition >= 1 && item.equipPosition <= 4;
}
// Position 7 alone is not enough: the name must also contain "Shield", case-sensitively.
bool IsShield(const CItem& item) {
    return item.equipPosition == 7 && std::strstr(item.name, "Shield") != nullptr;
}
bool IsWeapon(const CItem& item) {
    return item.equipPosition == 8 || item.equipPosition == 9;
}
// Goes by the name alone, so a wand in position 8 or 9 is a weapon as well.
bool IsWand(const CItem& item) {
    return std::strstr(item.name, "Wand") != nullptr;
}

}  // namespace

int GetStoneMaxLevel(int32_t kind) {
    switch (kind) {
        case STONE_EXPERIENCE:
        case STONE_GOLD:
            return 5;
        case STONE_POISON:
            return 8;
        case STONE_LIGHT:
            return 9;
        // STONE_STRONG, the remaining secondary kinds and unknown values all end here.
        default:
            return 13;
    }
}

int GetStonesNeeded(int level, int32_t kind) {
    if (level < 0 || level >= GetStoneMaxLevel(kind)) return -1;
    if (kind == STONE_EXPERIENCE || kind == STONE_GOLD || kind == STONE_POISON ||
        kind == STONE_LIGHT) {
        return 1;
    }
    // Only kinds with a maximum of 13 get this far, so the level is 0..12 and fits the table.
    // Level 4 costs 3 stones, level 12 costs 10.
    return STONE_COST_BY_LEVEL[level];
}

bool CanItemTakeStone(const CItem* item, int32_t kind) {
    if (item == nullptr || std::strstr(item->name, "Hero") != nullptr) return false;
    // STONE_NONE asks whether the item can take a stone of some kind at all.
    if (kind == STONE_NONE) return IsArmour(*item) || IsWeapon(*item) || IsShield(*item);
    // The primary kinds (100 and up) refuse wands, while the weapon kinds tested next accept them.
    if (kind >= 100) return IsWeapon(*item) && !IsWand(*item);
    if (kind == STONE_HITTING || kind == STONE_CONSECUTIVE_DAMAGE || kind == STONE_EXPERIENCE ||
        kind == STONE_GOLD) {
        return IsWeapon(*item) || IsWand(*item);
    }
    return IsArmour(*item) || IsShield(*item);
}

// Takes the raw primary number from the attribute word, without the 100 that stone kinds add; 2, 6
// and 8 therefore get the fallback here and have their names in kKinds.
const char* GetPrimaryEffectName(int primaryKind) {
    switch (primaryKind) {
        case 1:
            return "Critical";
        case 3:
            return "Right";
        case 5:
            return "Agile";
        case 7:
            return "Sharp";
        case 9:
            return "Ancient";
        default:
            return kOtherEffect;
    }
}

const char* GetStoneEffectName(int32_t kind) {
    const StoneKind* const k = Find(kind);
    return k != nullptr ? k->effect : kOtherEffect;
}

// The secondary effect wins: the primary one is looked at only when the secondary kind is 0. For
// example, attribute 0x00003500 gives kind 3 (STONE_DEFENSE_RATIO) at level 5.
int32_t DecodeItemStone(const CItem* item, int& level) {
    level = 0;
    if (item == nullptr) return STONE_NONE;
    const uint32_t a = item->attribute;
    const int32_t secondary = static_cast<int32_t>((a >> 12) & 0xF);
    if (secondary != 0) {
        level = static_cast<int>((a >> 8) & 0xF);
        return secondary;
    }
    const int primary = static_cast<int>((a >> 20) & 0xF);
    const int value = static_cast<int>((a >> 16) & 0xF);
    // Attribute 0x00270000 has primary 2 and value 7, which gives STONE_POISON (102) at level 7.
    // Another nonzero primary gives STONE_FOREIGN with the level left at 0.
    if (primary == 2 || primary == 6 || primary == 8) {
        level = value;
        return 100 + primary;
    }
    return primary > 0 ? STONE_FOREIGN : STONE_NONE;
}

const char* GetStoneItemName(int32_t kind) {
    const StoneKind* const k = Find(kind);
    return k != nullptr ? k->itemName : nullptr;
}

// Accepts the null that GetStoneItemName returns for an unknown kind, so the two can be chained.
// Each matching slot adds one, whatever amount its item may hold.
int CountBagItemsNamed(const CGame& game, const char* name) {
    if (name == nullptr) return 0;
    int count = 0;
    for (const auto& item : game.bagItems) {
        if (item != nullptr && std::strcmp(item->name, name) == 0) ++count;
    }
    return count;
}
