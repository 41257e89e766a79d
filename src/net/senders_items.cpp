// The named senders of the bag (drops, moves, equipment, uses, gives, spells and skills) and of
// crafting.
#include "core/game.h"
#include "features/recipes.h"
#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/sender_rows.h"
#include "net/senders.h"

using namespace sender_rows;
using enum sender_rows::Field;

namespace {

// The row holds this function rather than a number because the skill list is filled at run time
// and the rows are constants. With an empty list the result is -1, so the range from 0 to -1 lets
// nothing pass and any skill number is refused.
int32_t LastSkill(const CGame& game) {
    return static_cast<int32_t>(game.skills.size()) - 1;
}

// The six ingredient slots of a dialog: each empty (-1) or a bag index that holds an item.
bool SlotsHoldItems(CGame& game, const char* sender, int dialogId) {
    // The loop stops at the first bad slot. BagItem has already logged and counted the refusal by
    // then, so false is returned without a second RefuseSend, which would count one send twice. A
    // dialog with all its slots at -1 passes.
    for (int i = 0; i < 6; ++i) {
        const int32_t slot = game.dialogs[dialogId].values[i];
        if (slot != -1 && BagItem(game, sender, slot) == nullptr) return false;
    }
    return true;
}

// A row's gameCheck takes only the game and the sender's name, so the dialog to look at has to be
// fixed in a function of its own.
bool SlatesHoldItems(CGame& game, const char* sender) {
    return SlotsHoldItems(game, sender, DLG_SLATES);
}

// Shared by the mix potion, craft and manufacture rows, which all take their ingredients from the
// same dialog's values.
bool IngredientsHoldItems(CGame& game, const char* sender) {
    return SlotsHoldItems(game, sender, DLG_MANUFACTURE);
}

// A give or an exchange offer: a bag item (its index in the dir byte), a count within its stack,
// a target that is an id.
constexpr Row HandOverRow(const char* name, uint16_t command) {
    // The bag item check has to come before the count check: the checks run in order, and the
    // count is measured against the item the first one found. A target id of 0 passes, for targets
    // without an id. The two cell values have no check, and the text is filled from the item's
    // name, so callers pass none.
    return {name,
            MSG_COMMON_COMMAND,
            command,
            {BagItemAt(kDir), StackCountAt(kValue1), NotNegativeAt(kValue4, "target id")},
            BodyText::kItemName};
}

constexpr Row kGiveItem = HandOverRow("give item", CMD_GIVE_ITEM);
constexpr Row kExchangeRequest = HandOverRow("exchange request", CMD_EXCHANGE_REQUEST);

// The argument order here must match the fields HandOverRow checks. Bag index 3 with 5 pieces
// travels as dir 3 and value1 5, so the row looks up item 3 and then compares 5 with its stack.
int SendHandOver(CGame& game, const Row& row, int32_t bagIndex, int32_t count, int32_t cellX,
                 int32_t cellY, int32_t targetId) {
    return Send(
        game, row,
        {.dir = bagIndex, .value1 = count, .value2 = cellX, .value3 = cellY, .value4 = targetId});
}

}  // namespace

// ---- The bag ----

const ValueSender SendEquipItem{
    {"equip item", MSG_COMMON_COMMAND, CMD_EQUIP_ITEM, {BagItemAt(kValue1)}}};
// A ValueSender puts its one argument in value1, so the check of such a row has to name kValue1.
// These constants are visible to other files only because net/senders.h declares them extern; a
// const at namespace scope is otherwise local to its file.
const ValueSender SendReleaseItem{
    {"release item", MSG_COMMON_COMMAND, CMD_RELEASE_ITEM, {BagItemAt(kValue1)}}};
// Shares its sub-code and its log name with SendUseItemAt, so refusals of both forms appear as
// "use item". This form leaves the text null, where the long one passes an empty string.
const ValueSender SendUseItem{{"use item", MSG_COMMON_COMMAND, CMD_USE_ITEM, {BagItemAt(kValue1)}}};
const ValueSender SendUseCandy{
    {"use candy", MSG_COMMON_COMMAND, CMD_USE_CANDY, {BagItemAt(kValue1)}}};
// LastSkill is asked at each send, so the accepted range follows the list: with 24 skills, 0 to 23
// pass and 24 is refused.
const ValueSender SendUseSkill{
    {"use skill", MSG_COMMON_COMMAND, CMD_USE_SKILL, {ListRowAt(kValue1, "skill", LastSkill)}}};
const ValueSender SendSelectSkill{{"select skill",
                                   MSG_COMMON_COMMAND,
                                   CMD_SELECT_SKILL,
                                   {ListRowAt(kValue1, "skill", LastSkill)}}};
const PlainSender SendFish{{"fish", MSG_COMMON_COMMAND, CMD_FISH}};

int SendItemDrop(CGame& game, int32_t bagIndex, int32_t count) {
    // The item is found first, then the count is held against its stack. For a single item only a
    // count of 1 passes; 0 or 2 is refused and nothing is dropped.
    static constexpr Row kRow{"item drop",
                              MSG_COMMON_COMMAND,
                              CMD_ITEM_DROP,
                              {BagItemAt(kValue1), StackCountAt(kValue2)},
                              BodyText::kItemName};
    return Send(game, kRow, {.value1 = bagIndex, .value2 = count});
}

int SendItemPosition(CGame& game, int32_t bagIndex, int32_t x, int32_t y) {
    // The bag index goes in dir, which leaves value1 and value2 for the panel position. Only the
    // index is checked; x and y go out as given.
    static constexpr Row kRow{"item position", MSG_ITEM_POSITION, 0, {BagItemAt(kDir)}};
    return Send(game, kRow, {.dir = bagIndex, .value1 = x, .value2 = y});
}

int SendUseItemAt(CGame& game, int32_t bagIndex, int32_t cellX, int32_t cellY,
                  int32_t targetBagIndex) {
    // The target may be -1 for none, but any other value must name a bag item, so a stale target
    // index refuses the whole use.
    static constexpr Row kRow{"use item",
                              MSG_COMMON_COMMAND,
                              CMD_USE_ITEM,
                              {BagItemAt(kValue1), BagItemOrNoneAt(kValue4, "target bag index")}};
    // The long form, with an empty text.
    return Send(game, kRow,
                {.value1 = bagIndex,
                 .value2 = cellX,
                 .value3 = cellY,
                 .text = "",
                 .value4 = targetBagIndex});
}

int SendMagicCast(CGame& game, int32_t cellX, int32_t cellY, int32_t spell) {
    // The row has no checks, so the cell and the spell number leave as passed. The caller must
    // already have added the offset to the spell's index.
    static constexpr Row kRow{"magic cast", MSG_COMMON_COMMAND, CMD_MAGIC_CAST};
    return Send(game, kRow, {.value1 = cellX, .value2 = cellY, .value3 = spell});
}

int SendGiveItem(CGame& game, int32_t bagIndex, int32_t count, int32_t cellX, int32_t cellY,
                 int32_t targetId) {
    return SendHandOver(game, kGiveItem, bagIndex, count, cellX, cellY, targetId);
}

int SendExchangeRequest(CGame& game, int32_t bagIndex, int32_t count, int32_t cellX, int32_t cellY,
                        int32_t targetId) {
    return SendHandOver(game, kExchangeRequest, bagIndex, count, cellX, cellY, targetId);
}

// ---- Crafting ----

const PlainSender SendSlatesCombine{
    {"slates combine", MSG_COMMON_COMMAND, CMD_SLATES_COMBINE, {}, {}, SlatesHoldItems}};
// The two empty braces stand for the value checks and the body text (which becomes kGiven), so
// that the function lands in gameCheck, the row's last member.
const PlainSender SendMixPotion{
    {"mix potion", MSG_COMMON_COMMAND, CMD_MIX_POTION, {}, {}, IngredientsHoldItems}};
const PlainSender SendCraft{{"craft", MSG_COMMON_COMMAND, CMD_CRAFT, {}, {}, IngredientsHoldItems}};
const ValueSender SendItemUpgrade{
    {"item upgrade", MSG_COMMON_COMMAND, CMD_ITEM_UPGRADE, {BagItemAt(kValue1)}}};
// A recipe is an index of the client's own recipe table.
const ValueSender SendRecipeCraft{{"recipe craft",
                                   MSG_COMMON_COMMAND,
                                   CMD_RECIPE_CRAFT,
                                   {WithinAt(kValue1, "recipe", 0, CRAFT_RECIPE_COUNT - 1)}}};
// The last valid recipe is one below the table's count, since recipes are numbered from 0.
const ValueSender SendRecipeBuy{{"recipe buy",
                                 MSG_COMMON_COMMAND,
                                 CMD_RECIPE_BUY,
                                 {WithinAt(kValue1, "recipe", 0, CRAFT_RECIPE_COUNT - 1)}}};
const PlainSender SendEnchantExtract{{"enchant extract", MSG_ENCHANT_EXTRACT}};

int SendManufacture(CGame& game, const char* itemName) {
    // The name is checked before the slots, so a null or empty name is refused without the
    // ingredients being looked at.
    static constexpr Row kRow{"manufacture",    MSG_COMMON_COMMAND,
                              CMD_MANUFACTURE,  {NamedText("item name")},
                              BodyText::kGiven, IngredientsHoldItems};
    return Send(game, kRow, {.text = itemName});
}

int SendApplyStone(CGame& game, int32_t bagIndex, int32_t stoneKind) {
    // Only the bag index is checked; the stone kind is passed on unchanged.
    static constexpr Row kRow{
        "apply stone", MSG_COMMON_COMMAND, CMD_APPLY_STONE, {BagItemAt(kValue1)}};
    return Send(game, kRow, {.value1 = bagIndex, .value2 = stoneKind});
}

int SendEnchantUpgrade(CGame& game, int32_t bagIndex, int32_t kind, int32_t value) {
    // The kind is 1 (a shard) or 2 (a fragment).
    static constexpr Row kRow{"enchant upgrade",
                              MSG_ENCHANT_UPGRADE,
                              0,
                              {BagItemAt(kValue1), WithinAt(kValue2, "kind", 1, 2)}};
    // The meaning of value depends on kind, and no check covers it, so the caller must pass a
    // shard kind with 1 and a fragment stat with 2.
    return Send(game, kRow, {.value1 = bagIndex, .value2 = kind, .value3 = value});
}
