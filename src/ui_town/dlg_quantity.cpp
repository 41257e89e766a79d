// The quantity entry (DLG_QUANTITY): the count of a stack to drop or hand over, or the price of
// an item for the own stall or the market place, typed into the text entry. Enter reads it here
// and hands it to the drop or to the dialog that asked for the count, which completes it.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/text_draw.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {215, 87, {{0, 0}, {0, 0}, {0, 0}}};

constexpr int kTyping = 1;
constexpr int kDragged = 20;
constexpr int kPriceMode = 30;
constexpr uint8_t kInputSize = 12;  // 11 characters and the terminator
// Pending targets from this value up are dialogs, not characters.
constexpr int32_t kFirstSpecialTarget = QUANTITY_EXCHANGE;
// Where the box opens, from the mouse: left of and above it.
constexpr int kLeftOfMouse = 140;
constexpr int kAboveMouse = 70;

// The record's values: what the entry gives to (the target's cell, 0 when dropped on the
// ground; the target, an owner type or a dialog; the target's object id, or the bag slot for
// a dialog), and the market place's price entry (its bag slot + 1; 0 none).
enum QuantitySlot : int {
    kTargetCellXSlot = 0,
    kTargetCellYSlot = 1,
    kTargetSlot = 2,
    kObjectIdSlot = 3,
    kMarketPlaceSlot = 10,
};

void StartInput(CGame& game, CDialogBox& box) {
    game.EndTextInput();
    game.StartTextInput(box.x + 40, box.y + 57, kInputSize, game.quantityText);
}

// Opening the open entry again restarts its typing where it is.
int EveryOpen(CGame& game, CDialogBox& box) {
    if (game.dialogOpen[DLG_QUANTITY] != 0 && box.mode == kTyping) StartInput(game, box);
    return kOpenGoesOn;
}

// mode: the bag slot concerned; value1: the count shown first.
int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int) {
    if (box.mode != kPriceMode) box.mode = kTyping;
    box.view = static_cast<int16_t>(mode);
    game.EndTextInput();
    std::memset(game.quantityText, 0, sizeof game.quantityText);
    std::snprintf(game.quantityText, sizeof game.quantityText, "%d", value1);
    StartInput(game, box);
    // The entry holds the item it counts or prices; the market place holds the item it posts.
    if (box.values[kMarketPlaceSlot] <= 0) HoldBagItem(game, mode, DLG_QUANTITY);
    return kOpenGoesOn;
}

// Every way out of an open entry frees its bag item: an entry that started an action marks
// the item busy again after closing. A market-place price never held its item.
void CleanUp(CGame& game, CDialogBox& box) {
    if (game.dialogOpen[DLG_QUANTITY] == 0) return;
    if (box.mode == kTyping || box.mode == kPriceMode) game.EndTextInput();
    if (box.values[kMarketPlaceSlot] <= 0) ReleaseBagItem(game, box.view, DLG_QUANTITY);
    // A price entry closed without a price is over: the next entry is not one. Nor is the next
    // a stall's price: that one its opener asks for again.
    box.values[kMarketPlaceSlot] = 0;
    box.mode = 0;
}

// The dialogs that ask for counts, each completing its own.
struct CountTarget {
    int32_t target;
    int dialog;
    CountOutcome (*complete)(CGame& game, const CountedStack& stack);
};
constexpr CountTarget kCountTargets[] = {
    {QUANTITY_EXCHANGE, DLG_EXCHANGE, CompleteExchangeCount},
    {QUANTITY_SELL_LIST, DLG_SELL_LIST, CompleteSellListCount},
    {QUANTITY_WAREHOUSE, DLG_WAREHOUSE, CompleteWarehouseCount},
    {QUANTITY_MARKET, DLG_OWN_MARKET, CompleteStallCount},
};

const CountTarget* DialogTarget(int32_t target) {
    for (const CountTarget& row : kCountTargets) {
        if (row.target == target) return &row;
    }
    return nullptr;
}

// A stack given to a character (or an NPC without a menu): held until the server answers.
CountOutcome GiveToCharacter(CGame& game, const CountedStack& stack) {
    const CDialogBox& box = game.dialogs[DLG_QUANTITY];
    const CItem* const item = BagItemAt(game, stack.slot);
    if (item == nullptr) return CountOutcome::kRefused;
    PassBagItem(game, stack.slot, DLG_QUANTITY, kHeldByRequest);
    SendGiveItem(game, stack.slot, stack.count, box.values[kTargetCellXSlot],
                 box.values[kTargetCellYSlot], 0);
    return CountOutcome::kStarted;
}

// Dragged while typing a count: the typing stops until the box is let go.
void OnDragged(CGame& game, CDialogBox& box) {
    if (box.mode != kTyping) return;
    game.EndTextInput();
    box.mode = kDragged;
}

// A new character's entry is no price: a mark left by a session that ended during one would
// keep the next count from holding its item and from being sent, or open it as a price.
void ForNewCharacter(CDialogBox& box) {
    box.values[kMarketPlaceSlot] = 0;
    box.mode = 0;
}

// Left of and above the drop, moved only as far as it must for OK, Cancel and the entry to be
// seen and clicked: a drop at an edge of the world would otherwise leave them out of reach.
void PlaceAtDrop(const CGame& game, CDialogBox& box, int dropX, int dropY) {
    PlaceBoxWhole(game, box, dropX - kLeftOfMouse, dropY - kAboveMouse, kLayout.width,
                  kLayout.height);
}

// Placed at the mouse with the target waiting in the record (null: the ground), the count
// offered first; the caller set the mode.
void OpenForTarget(CGame& game, int bagIndex, int32_t count, const ItemDropTarget* target,
                   int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_QUANTITY];
    box.values[kMarketPlaceSlot] = 0;
    PlaceAtDrop(game, box, mouseX, mouseY);
    box.values[kTargetCellXSlot] = target != nullptr ? target->cellX : 0;
    box.values[kTargetCellYSlot] = target != nullptr ? target->cellY : 0;
    box.values[kTargetSlot] = target != nullptr ? target->ownerType : 0;
    box.values[kObjectIdSlot] = target != nullptr ? target->objectId : 0;
    std::memset(box.text, 0, sizeof box.text);
    if (target != nullptr) std::snprintf(box.text, sizeof box.text, "%s", target->name);
    game.OpenDialogBox(DLG_QUANTITY, bagIndex, count, 0, nullptr);
}

void Draw(CGame& game, int, int, int, int) {
    DlgQuantityDraw(game);
}

// The typed text, drawn by the dialog while the text entry does not show it.
void DrawTyped(CGame& game, const CDialogBox& box) {
    if (box.mode != kDragged && game.TopmostDialog() == DLG_QUANTITY) return;
    game.DrawMaskedText(box.x + 40, box.y + 57, game.quantityText, kGold, 0, TEXT_PLAIN, 0);
}

}  // namespace

void DlgQuantityDraw(CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_QUANTITY];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_QUANTITY);
    char line[320];
    if (box.mode == kPriceMode) {
        game.DrawText(x + 30, y + 35, "Decide the price.", kWhite);
        DrawTyped(game, box);
        game.DrawText(x + 38, y + 62, "_______________", kWhite);
        return;
    }
    if (box.mode != kTyping && box.mode != kDragged) return;
    if (box.values[kMarketPlaceSlot] > 0) {
        game.DrawText(x + 30, y + 20, "Set the price in Coins", kWhite);
        return;
    }
    const CItem* const item = BagItemAt(game, box.view);
    if (item == nullptr) return;
    if (box.values[kTargetSlot] < kFirstSpecialTarget) {
        ItemText name;
        ItemText line1;
        ItemText line2;
        game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                          item->bonusValue);
        if (box.text[0] == '\0') {
            std::snprintf(line, sizeof line, " Dropping %s.", name);
        } else {
            std::snprintf(line, sizeof line, "%s: give to %.*s.", name,
                          static_cast<int>(sizeof box.text), box.text);
        }
        game.DrawText(x + 30, y + 20, line, kWhite);
    }
    game.DrawText(x + 30, y + 35, "Decide the quantity.",
                  box.mode == kDragged ? kFadedInk : kWhite);
    DrawTyped(game, box);
    std::snprintf(line, sizeof line, "__________ (0 ~ %d)", item->count);
    game.DrawText(x + 38, y + 62, line, kWhite);
}

void OpenMarketPlacePriceEntry(CGame& game, int bagIndex, int dropX, int dropY) {
    CDialogBox& box = game.dialogs[DLG_QUANTITY];
    if (game.dialogOpen[DLG_QUANTITY] == 0) box.mode = kTyping;
    PlaceAtDrop(game, box, dropX, dropY);
    box.values[kMarketPlaceSlot] = bagIndex + 1;
    // An entry still open for an item dropped before is this item's now, and names its slot:
    // opening it again runs no set-up, and a slot the entry no longer prices must not close it
    // when that item leaves the bag.
    box.view = static_cast<int16_t>(bagIndex);
    game.OpenDialogBox(DLG_QUANTITY, bagIndex, 0, 0, nullptr);
}

void RestartQuantityEntry(CGame& game) {
    CDialogBox& box = game.dialogs[DLG_QUANTITY];
    if (game.dialogOpen[DLG_QUANTITY] == 0 || box.mode != kDragged) return;
    box.mode = kTyping;
    StartInput(game, box);
}

void AskQuantityForDialog(CGame& game, int32_t target, int slot, int mouseX, int mouseY) {
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr) return;
    CDialogBox& box = game.dialogs[DLG_QUANTITY];
    // A count, whatever entry the record held last (a stall's price is asked by its opener).
    if (game.dialogOpen[DLG_QUANTITY] == 0) box.mode = kTyping;
    PlaceAtDrop(game, box, mouseX, mouseY);
    box.values[kTargetCellXSlot] = game.playerX + 1;
    box.values[kTargetCellYSlot] = game.playerY + 1;
    box.values[kTargetSlot] = target;
    box.values[kObjectIdSlot] = slot;
    box.values[kMarketPlaceSlot] = 0;
    std::memset(box.text, 0, sizeof box.text);
    game.OpenDialogBox(DLG_QUANTITY, slot, item->count, 0, nullptr);
}

void OpenQuantityEntry(CGame& game, int bagIndex, int32_t count, const ItemDropTarget* target,
                       int mouseX, int mouseY) {
    if (game.dialogOpen[DLG_QUANTITY] == 0) game.dialogs[DLG_QUANTITY].mode = kTyping;
    OpenForTarget(game, bagIndex, count, target, mouseX, mouseY);
}

void OpenOwnStallPriceEntry(CGame& game, int bagIndex, int32_t count, int mouseX, int mouseY) {
    ItemDropTarget stall;
    stall.cellX = static_cast<int16_t>(game.playerX + 1);
    stall.cellY = static_cast<int16_t>(game.playerY + 1);
    stall.ownerType = QUANTITY_MARKET;
    stall.objectId = static_cast<int16_t>(bagIndex);
    game.dialogs[DLG_QUANTITY].mode = kPriceMode;
    OpenForTarget(game, bagIndex, count, &stall, mouseX, mouseY);
}

void EndMarketPriceEntry(CGame& game) {
    game.dialogs[DLG_QUANTITY].values[kMarketPlaceSlot] = 0;
}

QuantityTarget QuantityEntryTarget(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_QUANTITY];
    return {box.values[kTargetCellXSlot], box.values[kTargetCellYSlot], box.values[kTargetSlot],
            box.values[kObjectIdSlot]};
}

bool QuantityAsksMarketPlacePrice(const CGame& game) {
    return game.dialogs[DLG_QUANTITY].values[kMarketPlaceSlot] > 0;
}

bool QuantityEntryTyping(const CGame& game) {
    const int16_t mode = game.dialogs[DLG_QUANTITY].mode;
    return game.dialogOpen[DLG_QUANTITY] != 0 && (mode == kTyping || mode == kPriceMode);
}

bool QuantityEntryOnTop(const CGame& game) {
    return QuantityEntryTyping(game) && game.TopmostDialog() == DLG_QUANTITY;
}

// The entry takes no clicks: its number is typed.
extern const DialogRow kDlgQuantityRow = {
    .id = DLG_QUANTITY,
    .draw = Draw,
    .everyOpen = EveryOpen,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .onDragged = OnDragged,
    .afterBoxDrag = [](CGame& game, int, int) { RestartQuantityEntry(game); },
};

void NameQuantityItem(const CGame& game, BagItemNamers& out) {
    // A market-place price names the market place's item, which that dialog holds.
    if (game.dialogOpen[DLG_QUANTITY] == 0 || QuantityAsksMarketPlacePrice(game)) return;
    out.Add(game, DLG_QUANTITY, game.dialogs[DLG_QUANTITY].view);
}

int QuantityTargetDialog(const CGame& game) {
    if (game.dialogOpen[DLG_QUANTITY] == 0) return 0;
    if (QuantityAsksMarketPlacePrice(game)) return DLG_MARKET_PLACE;
    const CountTarget* const target = DialogTarget(game.dialogs[DLG_QUANTITY].values[kTargetSlot]);
    return target != nullptr ? target->dialog : 0;
}

CountOutcome CompleteCount(CGame& game, const CountedStack& stack) {
    const int32_t to = game.dialogs[DLG_QUANTITY].values[kTargetSlot];
    if (const CountTarget* const target = DialogTarget(to)) {
        // The dialog the count was asked for has closed meanwhile: the stack goes nowhere.
        if (game.dialogOpen[target->dialog] == 0) return CountOutcome::kRefused;
        return target->complete(game, stack);
    }
    if (NpcOfferModeFor(to) != 0) return CompleteNpcOfferCount(game, stack);
    return GiveToCharacter(game, stack);
}

void CloseCountFor(CGame& game, int dialogId) {
    if (dialogId != 0 && QuantityTargetDialog(game) == dialogId) {
        game.CloseDialogBox(DLG_QUANTITY);
    }
}

// ---- Enter: the typed count or price read and handed on ----

namespace {

constexpr int32_t kMaxMarketPrice = 500000;
constexpr int kMaxGiveDistance = 8;

bool IsOpen(const CGame& game, int id) {
    return game.dialogOpen[id] != 0;
}

// A number typed by the player, read as atoi reads it but held at the ends of the 32-bit range
// instead of wrapping.
int32_t ParseTypedNumber(const char* text) {
    // As atoi reads it (blanks, a sign, the digits up to the first other character), but a
    // number beyond the 32-bit range stops at its end instead of wrapping.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || value > INT32_MAX) return value < 0 ? INT32_MIN : INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The pending target decides where the counted stack goes. False when the frame ends with the
// dialog left as it is.
bool GiveToTarget(CGame& game, int slot, int count, int32_t price, int mouseX, int mouseY) {
    const CountOutcome outcome = CompleteCount(game, {slot, count, price, mouseX, mouseY});
    if (outcome == CountOutcome::kWaiting) return false;
    // An action started took the item from the entry; a refused one leaves it with the entry,
    // whose close frees it.
    game.CloseDialogBox(DLG_QUANTITY);
    return true;
}

}  // namespace

bool QuantityTakesEnter(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_QUANTITY];
    if (game.dialogOpen[DLG_QUANTITY] == 0 || (box.mode != kTyping && box.mode != kPriceMode)) {
        return false;
    }
    return DialogEntryTakesEnter(game, box, game.quantityText);
}

bool ApplyQuantityEntry(CGame& game, int mouseX, int mouseY) {
    game.EndTextInput();
    const bool busy = game.skillInUse != 0 || NpcMenuOffersToOwner(game) ||
                      IsOpen(game, DLG_DROP_CONFIRM) || IsOpen(game, DLG_SELL_CONFIRM) ||
                      IsOpen(game, DLG_MANUFACTURE);
    if (busy) {
        AddNotice(game, "You can not give or drop before the actual Item transaction.");
        return false;
    }
    if (game.quantityText[0] == '\0') return false;
    const int32_t value = ParseTypedNumber(game.quantityText);
    const CDialogBox& quantity = game.dialogs[DLG_QUANTITY];
    const QuantityTarget to = QuantityEntryTarget(game);

    if (QuantityAsksMarketPlacePrice(game)) {
        // The market place asked for a price.
        if (value < 1 || value > kMaxMarketPrice) return false;
        SetMarketPlacePrice(game, value);
        game.CloseDialogBox(DLG_QUANTITY);
        EndMarketPriceEntry(game);
        return true;
    }

    // The bag slot may have emptied since the dialog opened.
    const int slot = quantity.view;
    if (slot < 0 || slot >= static_cast<int>(game.bagItems.size()) ||
        game.bagItems[static_cast<size_t>(slot)] == nullptr) {
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    const CItem& item = *game.bagItems[static_cast<size_t>(slot)];
    int32_t price = 0;
    int32_t count = 0;
    if (quantity.mode == kPriceMode) {
        // A price means nothing without the stall it is for: the entry ends and frees its item.
        if (!IsOpen(game, DLG_OWN_MARKET)) {
            game.CloseDialogBox(DLG_QUANTITY);
            return true;
        }
        price = value < 0 ? 1 : value;
        count = 1;
    } else {
        count = std::min(value, item.count);
        if (count == 0) {
            game.CloseDialogBox(DLG_QUANTITY);
            return true;
        }
    }
    // A negative count reaches neither the drop nor any give.
    if (count < 0) {
        AddNotice(game, "The quantity you enter is not correct.");
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }

    if (to.cellX == 0) {
        // The stack stays busy until the server's count answer.
        PassBagItem(game, slot, DLG_QUANTITY, kHeldByRequest);
        SendItemDrop(game, slot, count);
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    // The dialogs among the targets (exchange, sell list, warehouse, stall) are no place on
    // the map: only a character or an NPC is measured.
    if (to.target >= QUANTITY_EXCHANGE) {
        return GiveToTarget(game, slot, count, price, mouseX, mouseY);
    }
    const int dx = to.cellX - game.playerX;
    const int dy = to.cellY - game.playerY;
    if (dx == 0 && dy == 0) {
        AddNotice(game, "You can not give the item to your self.");
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    if (std::abs(dx) > kMaxGiveDistance || std::abs(dy) > kMaxGiveDistance) {
        AddNotice(game, "Too far to give the Item.");
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    return GiveToTarget(game, slot, count, price, mouseX, mouseY);
}
