// The player's equipment: equipping with its refusals and conflicts, releasing, the stat
// pendants' bonuses, the F1 to F3 hot keys and whether the hands are busy.
#include <cstdio>
#include <cstring>

#include "actors/owner_appearance.h"
#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "media/sound.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/bag_items.h"
#include "world/world.h"

namespace {

constexpr int kNoRelease = 0;
// A hotkey entry or selection is one number for two things: below this a bag index, from here on a
// spell number plus 100, so 103 is spell 3.
constexpr int kFirstSpellSelection = 100;
constexpr int kFirstUnboundHotkey = kBagSlots;

// The positions that also come off when a piece is put on at a position, in order.
struct Conflict {
    // Only the first count entries are meaningful; six is the longest list, that of position 13.
    int positions[6];
    int count;
};
// Indexed by equip position, starting at 0. The relation is kept on both sides: 9 takes off 8 and
// 7, and each of those takes off 9, while 7 and 8 leave each other alone. A new conflict needs an
// entry in both rows.
constexpr Conflict kConflicts[kEquipPositions] = {
    {{}, kNoRelease}, {{13}, 1},
    {{13}, 1},        {{13}, 1},
    {{13}, 1},        {{13}, 1},
    {{}, 0},          {{9}, 1},
    {{9}, 1},         {{8, 7}, 2},
    {{}, 0},          {{}, 0},
    {{13}, 1},        {{1, 2, 3, 4, 5, 12}, 6},
    {{}, 0},
};

// The stat pendants: which bonus each sets while worn.
struct Pendant {
    const char* prefix;  // 19 characters
    // A pointer to the member, so that setting and clearing the bonus work from the table without
    // a branch per stat.
    int32_t PlayerState::*bonus;
};
constexpr Pendant kPendants[] = {
    {"AngelicPandent(STR)", &PlayerState::bonusStr},
    {"AngelicPandent(DEX)", &PlayerState::bonusDex},
    {"AngelicPandent(INT)", &PlayerState::bonusInt},
    {"AngelicPandent(MAG)", &PlayerState::bonusMag},
};
constexpr size_t kPendantPrefix = 19;
// Covers the name up to the bracket, so it matches all four pendants; the 19 characters above also
// take in the stat, as in "(STR)".
constexpr size_t kAngelicPrefix = 14;

// A notice that names the item as the bag shows it.
void AddItemNotice(CGame& game, const char* format, const CItem& item) {
    // Only the name reaches the notice, although the description call fills all three texts. The
    // format must therefore hold exactly one %s.
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(item, name, line1, line2);
    AddNoticef(game, format, name);
}

// Returns an entry of the static table, or null for anything that is not a stat pendant. Text
// after the first 19 characters of the name is ignored.
const Pendant* PendantOf(const CItem& item) {
    if (item.kind != ITEM_KIND_EQUIPMENT || item.equipPosition <= 10) return nullptr;
    for (const Pendant& pendant : kPendants) {
        if (std::strncmp(item.name, pendant.prefix, kPendantPrefix) == 0) return &pendant;
    }
    return nullptr;
}

int Strength(const CGame& game) {
    // The pendant's bonus counts, so a worn strength pendant helps to meet the weight demand of
    // other items.
    return game.strength + game.bonusStr + game.rankBonusStr;
}

int AppearanceValue(const CGame& game, const AppearanceField& field) {
    // The word is made unsigned before the shift so that a set top bit does not spread: 0x8000
    // shifted by 12 gives 8.
    return (static_cast<uint16_t>(game.playerAppearance[field.word]) >> field.shift) & field.mask;
}

// The refusal of an item offered to the player's sex; null when it fits.
const char* GenderRefusal(const CGame& game, const CItem& item) {
    // Gender 0 fits everyone, and a player type outside 1 to 6 is not refused. Types 1 to 3 need
    // gender 1, types 4 to 6 need gender 2.
    if (item.gender == 0 || game.playerType < 1 || game.playerType > 6) return nullptr;
    if (game.playerType >= 4) return item.gender == 2 ? nullptr : "The item is not for female.";
    return item.gender == 1 ? nullptr : "The item is not for male.";
}

void ShowHotkeyHelp(CGame& game, int key) {
    char text[128];
    AddNotice(game, " There is no item or magic for hotkey selected.");
    std::snprintf(text, sizeof text, " To Equip an item, weapon, or magic in the F%d Key", key);
    AddNotice(game, text);
    std::snprintf(text, sizeof text,
                  " Cast a spell first then press the [control]-[F%d] to set as a hotkey", key);
    AddNotice(game, text);
}

// Binds the current selection to key index + 1. The binding stores the selection number itself, so
// an item is remembered by its bag index.
void BindHotkey(CGame& game, int index) {
    const int key = index + 1;
    const int selection = game.hotkeySelection;
    char text[400];
    if (selection >= kFirstSpellSelection) {
        const int spell = selection - kFirstSpellSelection;
        // The size test must come before the read of the spell table, whose entries may also be
        // null.
        const bool known = static_cast<size_t>(spell) < game.magics.size() &&
                           game.magics[static_cast<size_t>(spell)] != nullptr;
        if (known) {
            SetHotkeyBinding(game, index, static_cast<int16_t>(selection));
            std::snprintf(text, sizeof text, "Magic(%s) : set to [F%d].",
                          game.magics[static_cast<size_t>(spell)]->name, key);
            AddNotice(game, text);
            return;
        }
    } else if (const CItem* const item = BagItemAt(game, selection)) {
        SetHotkeyBinding(game, index, static_cast<int16_t>(selection));
        ItemText name;
        ItemText line1;
        ItemText line2;
        game.GetItemDescription(*item, name, line1, line2);
        std::snprintf(text, sizeof text, "Item(%s %s %s) : set to [F%d].", name, line1, line2, key);
        AddNotice(game, text);
        return;
    }
    // Reached when the selection is neither a known spell nor an item in the bag: the key is
    // unbound and the selection cleared.
    SetHotkeyBinding(game, index, -1);
    SelectForHotkey(game, -1);
}

}  // namespace

void ClearPendantBonus(CGame& game, const CItem& item) {
    const Pendant* const pendant = PendantOf(item);
    if (pendant != nullptr) SetWornItemBonus(game, pendant->bonus, 0);
}

// Returns 1 when the item was put on and 0 when it was refused. All the checks come before the
// first change, so a refusal leaves the equipment as it was.
int EquipItem(CGame& game, int bagIndex) {
    // Has to stay first: the next line dereferences the bag item without a null test of its own.
    if (CanUseBagItem(game, bagIndex) == 0) return 0;
    CItem& item = *BagItemAt(game, bagIndex);
    if (game.bagItemEquipped[bagIndex] != 0) return 0;
    const char* refusal = nullptr;
    // This range test also protects the later lookups in kConflicts and equippedItems. The checks
    // form a chain, so only the first one that fails is reported.
    if (item.equipPosition == 0 || item.equipPosition >= kEquipPositions) {
        refusal = "The item is not available.";
    } else if (item.endurance == 0) {
        refusal = "The item is exhausted. Fix it to use it.";
    } else if (Strength(game) < item.weight / 100) {
        // Weight is divided as a whole number: a weight of 1250 asks for 12 strength.
        refusal = "The item is too heavy to equip, need more STR.";
    } else if ((item.attribute & 1) == 0 && game.level < item.levelLimit) {
        // A set lowest attribute bit lifts the level limit.
        refusal = "Your level is too low to use it.";
    } else if (game.CheckEquipRestrictions(static_cast<int8_t>(bagIndex)) == 0) {
        return 0;
    } else if (game.skillInUse != 0) {
        refusal = "You can't use the item while using current skill.";
    } else {
        refusal = GenderRefusal(game, item);
    }
    if (refusal != nullptr) {
        AddNotice(game, refusal);
        return 0;
    }
    SendEquipItem(game, bagIndex);
    SelectForHotkey(game, static_cast<int16_t>(bagIndex));
    const int position = item.equipPosition;
    // The old piece comes off before the new one is recorded, or its equipped mark would stay set.
    // It must also precede the bonus below, because releasing a pendant of the same stat sets that
    // bonus to 0.
    ReleaseEquipment(game, position);
    const Conflict& conflict = kConflicts[position];
    for (int i = 0; i < conflict.count; ++i) ReleaseEquipment(game, conflict.positions[i]);
    game.equippedItems[position] = bagIndex;
    game.bagItemEquipped[bagIndex] = 1;
    if (const Pendant* const pendant = PendantOf(item)) {
        // The top four attribute bits are added to the base bonus: a bonusValue of 5 with
        // attribute 0x30000000 gives 5 + 3 = 8.
        SetWornItemBonus(game, pendant->bonus,
                         item.bonusValue + static_cast<int32_t>(item.attribute >> 28));
        game.PlaySoundEffect(SOUND_EFFECT, kSoundPendantOn, 0, 0);
    }
    AddItemNotice(game, "You equipped %s.", item);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundEquip, 0, 0);
    return 1;
}

// The local release used when another piece takes the place: it plays no sound and makes no
// SendReleaseItem call, unlike ReleaseWornItem.
void ReleaseEquipment(CGame& game, int position) {
    if (position < 0 || position >= kEquipPositions) return;
    const int bagIndex = game.equippedItems[position];
    // Cleared before the item is looked up, so the position becomes free even when the bag no
    // longer holds the item.
    game.equippedItems[position] = -1;
    CItem* const item = BagItemAt(game, bagIndex);
    if (item == nullptr) return;
    ClearPendantBonus(game, *item);
    AddItemNotice(game, "Item %s: equipment has been released.", *item);
    game.bagItemEquipped[bagIndex] = 0;
}

// Takes a bag index where ReleaseEquipment takes a position, and besides the local changes it
// plays a sound and sends the release.
void ReleaseWornItem(CGame& game, int bagIndex) {
    CItem* const item = BagItemAt(game, bagIndex);
    if (item == nullptr) return;
    AddItemNotice(game, "Item %s: equipment has been released.", *item);
    const bool angelic = std::strncmp(item->name, "AngelicPandent", kAngelicPrefix) == 0;
    game.PlaySoundEffect(SOUND_EFFECT, angelic ? kSoundPendantOff : kSoundItemPlaced, 0, 0);
    ClearPendantBonus(game, *item);
    SendReleaseItem(game, bagIndex);
    game.bagItemEquipped[bagIndex] = 0;
    if (item->equipPosition < kEquipPositions) game.equippedItems[item->equipPosition] = -1;
}

int AreHandsBusy(const CGame& game) {
    bool oneHanded = false;
    for (int bagIndex = 0; bagIndex < kBagSlots; ++bagIndex) {
        const CItem* const item = BagItemAt(game, bagIndex);
        if (item == nullptr || game.bagItemEquipped[bagIndex] == 0) continue;
        // Position 7 or 9 settles the answer at once. Position 8 alone is only noted, because the
        // weapon group decides it after the loop.
        if (item->equipPosition == 7 || item->equipPosition == 9) return 1;
        oneHanded = oneHanded || item->equipPosition == 8;
    }
    if (!oneHanded) return 0;
    // With just position 8 worn, weapon groups 34 to 39 leave the hands free; any other group
    // makes them busy.
    const int group = AppearanceValue(game, APPR2_WEAPON);
    return group >= 34 && group <= 39 ? 0 : 1;
}

void CGame::UseHotkey(int index) {
    if (gameMode != MODE_IN_WORLD || index < 0 || index > 2) return;
    // Control with a selection binds the key. Control without one falls through to the help,
    // because the use below requires control to be up.
    if (ctrlDown != 0 && hotkeySelection != -1) {
        BindHotkey(*this, index);
        return;
    }
    const int entry = hotkeys[index];
    if (ctrlDown == 0 && entry >= 0) {
        // Spells are tested first, being the higher range: entry 105 casts spell 5, while a bag
        // index such as 4 is equipped.
        if (entry >= kFirstSpellSelection) {
            StartCasting(entry - kFirstSpellSelection);
            return;
        }
        // The stored shortcuts accept up to 199: an entry past the bag is unbound.
        if (entry < kFirstUnboundHotkey) {
            EquipItem(*this, entry);
            return;
        }
    }
    ShowHotkeyHelp(*this, index + 1);
}
