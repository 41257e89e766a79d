// The town, trade, social and war state as the server's notices, the world entry and the keys
// change it: warehouse, sell list, exchange, quests, crusade and party.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "ui_town/ui_town.h"

namespace {

// The table's size comes from its declaration, so a resized table moves the check with it. The
// sign is tested before the cast, as a negative entry would turn into a huge size_t. For
// questSlots, 0 to 2 pass and -1 or 3 fail.
template <typename T, size_t N>
bool InTable(const T (&)[N], int entry) {
    return entry >= 0 && static_cast<size_t>(entry) < N;
}

// The party messages fill the names of 15 members.
constexpr int kPartyNames = 15;

// A text field of a message (its bytes and a terminator) into a wider field, the rest zero.
template <size_t N, size_t M>
void CopyField(char (&field)[N], const char (&text)[M]) {
    // M counts the terminator: an 11-byte message field fits the 12-byte map and name fields, and
    // a longer one stops the build.
    static_assert(M <= N);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, M);
}

}  // namespace

// ---- Warehouse, shop and selling ----

void EmptyWarehouse(CGame& game) {
    for (auto& item : game.bankItems) item.reset();
}

// Takes ownership: the item that held the slot before is freed by the assignment, and an item for
// a slot past 200 is freed on return.
void LoadWarehouseItem(CGame& game, size_t slot, std::unique_ptr<CItem> item) {
    if (slot < game.bankItems.size()) game.bankItems[slot] = std::move(item);
}

void SetShopPriceModifier(CGame& game, int8_t percent) {
    game.shopPriceModifier = percent;
}

bool AddToSellList(CGame& game, int slot, int32_t count) {
    // A bagSlot of -1 marks a free entry, so the first gap is filled, wherever in the list it
    // lies.
    CSellListEntry* const free =
        std::find_if(std::begin(game.sellList), std::end(game.sellList),
                     [](const CSellListEntry& entry) { return entry.bagSlot == -1; });
    if (free == std::end(game.sellList)) return false;
    *free = CSellListEntry{slot, count};
    return true;
}

void ClearCraftResult(CGame& game) {
    game.craftResult = 0;
}

// ---- Quests ----

void CancelQuest(CGame& game, int slot) {
    if (!InTable(game.questSlots, slot)) return;
    CQuestStatus& quest = game.questSlots[slot];
    // The reset below would wipe the spare value, so it is held across it; ClearQuest lets it go
    // with the rest.
    const int32_t spare = quest.spareValue;
    quest = CQuestStatus{};
    quest.spareValue = spare;
}

void CompleteQuest(CGame& game, int slot) {
    if (InTable(game.questSlots, slot)) game.questSlots[slot].remaining = 0;
}

void SetQuestProgress(CGame& game, int slot, int32_t remaining) {
    if (!InTable(game.questSlots, slot)) return;
    // The quest that last made progress becomes the current one; an ignored slot leaves the old
    // choice.
    game.currentQuestSlot = static_cast<int16_t>(slot);
    game.questSlots[slot].remaining = remaining;
}

void ClearQuest(CGame& game, int slot) {
    if (InTable(game.questSlots, slot)) game.questSlots[slot] = CQuestStatus{};
}

// ---- Crusade ----

void StartCrusade(CGame& game, int32_t duty) {
    game.crusadeActive = 1;
    game.crusadeDuty = duty;
}

void SetCrusadeDuty(CGame& game, int32_t duty) {
    game.crusadeDuty = duty;
}

// Points and target places keep their values; the ground layer draws the war markers only while
// crusadeActive is set, so they vanish with it.
void EndCrusade(CGame& game) {
    game.crusadeActive = 0;
    game.crusadeDuty = 0;
}

void SetCrusadePoints(CGame& game, int32_t points) {
    game.crusadePoints = points;
}

void SetKillNoticeValue(CGame& game, int32_t kills) {
    game.killNoticeValue = kills;
}

// An x of -1 means no point: the ground layer then draws no marker for it.
void SetCrusadeTargets(CGame& game, int32_t teleportX, int32_t teleportY,
                       const char (&teleportMap)[11], int32_t buildX, int32_t buildY,
                       const char (&buildMap)[11]) {
    game.teleportPointX = teleportX;
    game.teleportPointY = teleportY;
    CopyField(game.commanderTeleportMap, teleportMap);
    game.constructionPointX = buildX;
    game.constructionPointY = buildY;
    CopyField(game.constructionMapName, buildMap);
}

// ---- Party ----

void SetPartyState(CGame& game, int32_t state) {
    game.partyState = state;
}

void ClearPartyNames(CGame& game) {
    for (int i = 0; i < kPartyNames; ++i) {
        std::memset(game.partyMemberNames[i], 0, sizeof game.partyMemberNames[i]);
    }
}

void SetPartyMemberName(CGame& game, int member, const char (&name)[11]) {
    if (InTable(game.partyMemberNames, member)) CopyField(game.partyMemberNames[member], name);
}

void SetPartyMemberPlace(CGame& game, int member, int16_t x, int16_t y, const char (&map)[13]) {
    if (!InTable(game.partyMemberPositions, member)) return;
    CPartyMemberPosition& position = game.partyMemberPositions[member];
    position.x = x;
    position.y = y;
    std::memset(position.mapName, 0, sizeof position.mapName);
    // One byte less than the field is copied, so the zero set above still ends a name that fills
    // it.
    std::memcpy(position.mapName, map, sizeof position.mapName - 1);
}

// The place table has 15 entries against 16 names, so member 15 can be named but its health and
// place are ignored.
void SetPartyMemberHp(CGame& game, int member, int8_t percent) {
    if (InTable(game.partyMemberPositions, member)) {
        game.partyMemberPositions[member].hpPercent = percent;
    }
}

void ClearPartyMemberPlaces(CGame& game) {
    for (CPartyMemberPosition& position : game.partyMemberPositions) {
        // The whole record returns to its defaults, health included.
        position = CPartyMemberPosition{};
    }
}
