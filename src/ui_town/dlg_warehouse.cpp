// The warehouse (DLG_WAREHOUSE): the items kept by the warehouse keeper, page by page, taken
// back with a click and deposited by a drop; the server's answers to both, and the notice of a
// bag item handed to an NPC.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{60, 50}, {60, 50}, {60, 50}}};

constexpr int kPages = 10;
constexpr int kPageSize = 20;  // items one page holds
constexpr int kShownRows = 12;
constexpr int kWaiting = -1;  // the mode while a take-out waits for the server
constexpr int kBankSlots = static_cast<int>(std::tuple_size_v<decltype(TownState::bankItems)>);

constexpr int8_t kStripSprite = SPRITE_INTERFACE_TABS;
constexpr int8_t kThumbSprite = SPRITE_DIALOG_BOXES;
constexpr int kStripY = 295;
// Where each page's number lies on the strip (its highlight), and the strip's click spans.
constexpr std::array<int, kPages> kPageMarks = {30, 43, 61, 86, 106, 121, 142, 169, 202, 222};
struct Span {
    int left, right;
};
constexpr std::array<Span, kPages> kPageSpans = {{{20, 38},
                                                  {39, 56},
                                                  {57, 81},
                                                  {82, 101},
                                                  {102, 116},
                                                  {117, 137},
                                                  {138, 165},
                                                  {166, 197},
                                                  {198, 217},
                                                  {218, 235}}};

// The strip's buttons take clicks between these rows.
constexpr int kStripTop = 292;
constexpr int kStripBottom = 308;

bool OnPageStrip(int x, int y) {
    return y >= kStripTop && y <= kStripBottom && x >= kPageSpans.front().left &&
           x <= kPageSpans.back().right;
}

// Where the held left button scrolls the list, relative to the dialog's corner: the thumb's
// track and the strip left of it (40 to 320), and the gap above it, which goes back to the top
// (11 to 39). The last page's button reaches into the band's lower left corner and keeps its
// clicks. A press anywhere in the band holds the scroll bar, so the box stays put while the list
// follows the pointer.
constexpr int kBandLeft = 230;
constexpr int kBandRight = 260;
constexpr int kBandTop = 11;
constexpr int kTrackTop = 40;
constexpr int kTrackBottom = 320;

bool OnScrollBand(int x, int y) {
    return InsideBox(x, y, kBandLeft, kBandTop, kBandRight, kTrackBottom) && !OnPageStrip(x, y);
}

bool WarehouseScrollThumb(const CGame&, const CDialogBox&, int x, int y) {
    return OnScrollBand(x, y);
}

constexpr int kRowTop = 110;
constexpr int kRowHeight = 15;
constexpr int kThumbBand = 274;
constexpr int kWheelNotch = 120;
// Lists of this many items and more would scroll four rows per notch (a page lists 20 at most).
constexpr int kFastWheelItems = 22;
constexpr int kFastWheelDivisor = 30;
// The record's value holding the number of rows the list shows.
constexpr int kShownRowsSlot = 0;
// The record's value holding how many take-outs wait for the server's answer: each answer ends
// one, and an answer that comes when none waits (the same answer twice) changes nothing.
constexpr int kTakeOutsWaitingSlot = 1;
// The record's values naming the warehouse keeper it was opened from, whom every deposit goes
// to: his owner type (0 when none is known), object id and cell.
enum KeeperSlot : int {
    kKeeperTypeSlot = 2,
    kKeeperIdSlot = 3,
    kKeeperCellXSlot = 4,
    kKeeperCellYSlot = 5,
};
constexpr int32_t kWarehouseKeeperType = 20;

// A taken-out item without a namesake in the bag lies here.
constexpr int16_t kNewItemX = 40;
constexpr int16_t kNewItemY = 30;

struct PageList {
    std::array<int, kPageSize> bank{};  // bank indexes in bank order
    int count = 0;
};

// The bank items of a page, in bank order; a page the server filled beyond 20 lists its first
// 20.
PageList ListPage(const CGame& game, int page) {
    PageList list;
    for (int i = 0; i < kBankSlots && list.count < kPageSize; ++i) {
        const CItem* const item = game.bankItems[static_cast<size_t>(i)].get();
        if (item != nullptr && item->warehousePage == page) list.bank[list.count++] = i;
    }
    return list;
}

int CountPage(const CGame& game, int page) {
    int count = 0;
    for (const auto& item : game.bankItems) count += item != nullptr && item->warehousePage == page;
    return count;
}

bool IsStack(const CItem& item) {
    return item.kind == ITEM_KIND_STACK || item.kind == ITEM_KIND_ARROW;
}

// The list row r (0..11) under the mouse: strictly inside across, edges included down.
bool OnRow(const CDialogBox& box, int mouseX, int mouseY, int r) {
    const int top = box.y + kRowTop + kRowHeight * r;
    return mouseX > box.x + 30 && mouseX < box.x + 210 && mouseY >= top && mouseY <= top + 14;
}

int RowsShown(const CDialogBox& box) {
    return std::clamp<int>(box.values[kShownRowsSlot], 0, kPageSize);
}

void DrawStrip(CGame& game, const CDialogBox& box) {
    game.DrawInterfaceSprite(kStripSprite, box.x + 30, box.y + kStripY, TABS_PAGE_STRIP, 0, 0);
}

// The item under the mouse: its name, description, requirements and picture at the top.
void DrawDetails(CGame& game, const CDialogBox& box, const CItem& item, bool special,
                 const ItemText& name, const ItemText& line1, const ItemText& line2) {
    const int x = box.x;
    const int y = box.y;
    if (special) {
        game.DrawCenteredText(x + 70, x + box.width - 5, y + 47, name, kBrightGreen);
    } else {
        game.DrawCenteredText(x + 70, x + box.width - 5, y + 47, name, kWhite);
    }
    int lineY = y + 62;
    char text[64];
    const auto grey = [&](const char* line) {
        game.DrawCenteredText(x + 70, x + box.width - 5, lineY, line, kMidGrey);
        lineY += kRowHeight;
    };
    if (line1[0] != '\0') grey(line1);
    if (line2[0] != '\0') grey(line2);
    if (item.levelLimit != 0 && (item.attribute & ITEM_ATTR_CRAFTED) != 0) {
        std::snprintf(text, sizeof text, "%s: %d", "Level", item.levelLimit);
        grey(text);
    }
    if (item.equipPosition != 0 && item.weight >= 1100) {
        std::snprintf(text, sizeof text, "Available for above Str %d", (item.weight + 99) / 100);
        grey(text);
    }
    DrawItemPicture(game, item, x + 60, y + 68, false, game.frameTime);
}

// Scrolling by the bar and the wheel; the first row stays within the list.
void ScrollList(CGame& game, CDialogBox& box, int n, int mouseX, int mouseY, int wheel,
                int leftButton) {
    const int rows = RowsShown(box);
    const bool top = game.TopmostDialog() == DLG_WAREHOUSE;
    if (leftButton != 0 && top && n > rows) {
        const int mx = mouseX - box.x;
        const int my = mouseY - box.y;
        if (OnScrollBand(mx, my)) {
            if (my >= kTrackTop) {
                const int span = n - rows;
                box.view =
                    static_cast<int16_t>(((my - 35) * span * 2 + kThumbBand) / (2 * kThumbBand));
            } else {
                box.view = 0;
            }
        }
    } else {
        box.scrollDragging = 0;
    }
    if (wheel != 0 && top) {
        const int step = n < kFastWheelItems ? wheel / kWheelNotch : wheel / kFastWheelDivisor;
        box.view = static_cast<int16_t>(box.view - step);
        ConsumeWheel(game);
    }
    box.view =
        static_cast<int16_t>(std::clamp(static_cast<int>(box.view), 0, std::max(0, n - rows)));
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_WAREHOUSE];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_WAREHOUSE);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "WareHouse", kWhite);
    DrawStrip(game, box);
    if (box.mode == kWaiting) {
        game.DrawText(x + 45, y + 70, "Taking back items.", kWhite);
        game.DrawText(x + 45, y + 85, "Please wait until process is finished.", kWhite);
        return;
    }
    if (box.mode < 0 || box.mode >= kPages) return;

    const PageList list = ListPage(game, box.mode);
    const int n = list.count;
    char text[32];
    game.DrawText(x + 90, y + 33, "Total Item in Page: ", kWhite);
    const uint32_t countColour = n < kPageSize ? kBrightGreen : kRed;
    std::snprintf(text, sizeof text, "%d", n);
    game.DrawText(x + 190, y + 33, text, countColour);
    game.DrawText(x + 203, y + 33, " / 20", countColour);

    ScrollList(game, box, n, mouseX, mouseY, wheel, leftButton);

    bool detailed = false;
    for (int r = 0; r < RowsShown(box); ++r) {
        const int entry = box.view + r;
        if (entry >= n) break;
        const CItem& item = *game.bankItems[static_cast<size_t>(list.bank[entry])];
        ItemText name, line1, line2;
        game.GetItemDescription(item, name, line1, line2);
        const bool special = game.specialItemName != 0;
        const int rowY = y + kRowTop + kRowHeight * r;
        if (OnRow(box, mouseX, mouseY, r) && !detailed) {
            detailed = true;
            game.DrawCenteredText(x, x + box.width - 5, rowY, name, kWhite);
            DrawDetails(game, box, item, special, name, line1, line2);
        } else if (special) {
            game.DrawCenteredText(x, x + box.width - 5, rowY, name, kBrightGreen);
        } else {
            game.DrawCenteredText(x, x + box.width - 5, rowY, name, kWhite);
        }
    }
    if (!detailed) {
        game.DrawCenteredText(x, x + box.width - 5, y + 45,
                              "Either drag an item to restore from bag", kWhite);
        game.DrawCenteredText(x, x + box.width - 5, y + 60,
                              "or click an item to take out on the list.", kWhite);
        game.DrawCenteredText(x, x + box.width - 5, y + 75, "item to take out on the list.",
                              kWhite);
    }
    if (n > RowsShown(box)) {
        game.DrawInterfaceSprite(kThumbSprite, x + 242,
                                 y + 35 + box.view * kThumbBand / (n - RowsShown(box)),
                                 BOX_LIST_THUMB, 0, 0);
    }
    game.DrawInterfaceSprite(kStripSprite, x + kPageMarks[static_cast<size_t>(box.mode)],
                             y + kStripY, TABS_FIRST_PAGE_LIT + box.mode, 0, 0);
}

void TakeOut(CGame& game, CDialogBox& box, int bankIndex) {
    if (CountBagItems(game) >= static_cast<int>(game.bagItems.size())) {
        AddNotice(game, "You cannot withdraw the item because your bag is full.");
        return;
    }
    if (SendTakeBankItem(game, bankIndex) != 1) return;  // nothing to wait for
    box.mode = kWaiting;
    ++box.values[kTakeOutsWaitingSlot];
    PlayClickSound(game);
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_WAREHOUSE];
    if (box.mode >= 0 && box.mode < kPages) {
        const PageList list = ListPage(game, box.mode);
        for (int r = 0; r < RowsShown(box); ++r) {
            if (!OnRow(box, mouseX, mouseY, r)) continue;
            const int entry = box.view + r;
            if (entry >= 0 && entry < list.count) TakeOut(game, box, list.bank[entry]);
            return;
        }
    }
    if (mouseY < box.y + kStripTop || mouseY > box.y + kStripBottom) return;
    for (int page = 0; page < kPages; ++page) {
        const Span& span = kPageSpans[static_cast<size_t>(page)];
        if (mouseX < box.x + span.left || mouseX > box.x + span.right) continue;
        TurnWarehousePage(game, page);
        SendWarehousePage(game, page);
        return;
    }
}

bool IsOpen(const CGame& game, int id) {
    return game.dialogOpen[id] != 0;
}

// True when the warehouse knows its keeper; otherwise a deposit is refused with a notice, since
// a give that names nobody would never be answered.
bool KeeperKnown(CGame& game) {
    if (game.dialogs[DLG_WAREHOUSE].values[kKeeperTypeSlot] == kWarehouseKeeperType) return true;
    AddNotice(game, "No Warehouse Keeper to give the item to.");
    return false;
}

// The stack goes to the keeper when the shown page has room: held until the server answers the
// deposit (taken from the count entry that asked for it). False when the page is full or the
// give did not go out.
bool Deposit(CGame& game, int slot, int32_t count) {
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr) return false;
    if (game.CountWarehousePageItems() >= kPageSize) {
        AddNotice(game, "There is no empty space left in warehouse.");
        return false;
    }
    SendWarehousePage(game, game.warehousePage);
    const CDialogBox& box = game.dialogs[DLG_WAREHOUSE];
    if (SendGiveItem(game, slot, count, box.values[kKeeperCellXSlot], box.values[kKeeperCellYSlot],
                     box.values[kKeeperIdSlot]) != 1) {
        return false;  // nothing went out: no answer will free the item
    }
    // The counted stack is the entry's own item.
    if (!PassBagItem(game, slot, DLG_QUANTITY, kHeldByRequest)) {
        HoldBagItem(game, slot, kHeldByRequest);
    }
    MarkDepositRequest(game, slot);
    return true;
}

void Drop(CGame& game, int mouseX, int mouseY) {
    const int slot = game.dragSource;
    const CItem* const item = BagItemAt(game, slot);
    if (game.currentCommand < 0 || item == nullptr || BagItemBusy(game, slot)) return;
    const int16_t menuMode = game.dialogs[DLG_NPC_MENU].mode;
    if (IsOpen(game, DLG_QUANTITY) ||
        (IsOpen(game, DLG_NPC_MENU) && (menuMode == 1 || menuMode == 2)) ||
        IsOpen(game, DLG_SELL_CONFIRM) || IsOpen(game, DLG_DROP_CONFIRM)) {
        AddNotice(game, "Item transaction not finished.");
        return;
    }
    if (!KeeperKnown(game)) return;
    // Recorded only for a drop taken: a refused one leaves the waiting deposit's item alone.
    SetHandoverSlot(game, slot);
    if (IsStack(*item) && item->count >= 2) {
        AskQuantityForDialog(game, QUANTITY_WAREHOUSE, slot, mouseX, mouseY);
        return;
    }
    Deposit(game, slot, 1);
}

// ---- Opening and closing ----

// A count typed for a deposit, or an open entry's item, goes with the warehouse that asked.
void CleanUp(CGame& game, CDialogBox&) {
    CloseCountFor(game, DLG_WAREHOUSE);
}

// The warehouse keeper whose "Withdraw" opens the warehouse was recorded by the click on him;
// deposits go to him alone, whomever the player meets while it stays open (the blacksmith's
// click writes the same record).
void BindKeeper(const CGame& game, CDialogBox& box) {
    const ItemHandover met = PendingItemHandover(game);
    const bool keeper = met.type == kWarehouseKeeperType;
    box.values[kKeeperTypeSlot] = keeper ? met.type : 0;
    box.values[kKeeperIdSlot] = keeper ? met.objectId : 0;
    box.values[kKeeperCellXSlot] = keeper ? met.cellX : 0;
    box.values[kKeeperCellYSlot] = keeper ? met.cellY : 0;
}

int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    BindKeeper(game, box);
    box.mode = 0;
    box.view = 0;
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    game.warehousePage = 0;
    SendWarehousePage(game, 0);
    return kOpenGoesOn;
}

// A negative mode waits for the server: the warehouse stays.
bool Busy(const CDialogBox& box) {
    return box.mode < 0;
}

void Presets(CDialogBox& box) {
    box.values[kShownRowsSlot] = kShownRows;
}

// A new character waits for no take-out and knows no keeper.
void ForNewCharacter(CDialogBox& box) {
    box.values[kTakeOutsWaitingSlot] = 0;
    for (int i = kKeeperTypeSlot; i <= kKeeperCellYSlot; ++i) box.values[i] = 0;
}

bool ShopOpen(const CGame& game) {
    return game.dialogOpen[DLG_SHOP] != 0;
}

// ---- The server's answers ----

// The shown name of an item without its count, for the lines that give the count themselves.
void NameWithoutCount(CGame& game, const CItem& item, ItemText& name) {
    ItemText line1, line2;
    game.GetItemDescriptionFromFields(item.name, item.attribute, name, line1, line2,
                                      item.bonusValue);
}

bool IsBankIndex(int index) {
    return index >= 0 && index < kBankSlots;
}

// One ascending pass: every item whose predecessor slot is empty moves down one slot, which
// closes the gap an item left.
void CloseBankGap(CGame& game) {
    for (size_t i = 1; i < game.bankItems.size(); ++i) {
        if (game.bankItems[i - 1] == nullptr && game.bankItems[i] != nullptr) {
            game.bankItems[i - 1] = std::move(game.bankItems[i]);
        }
    }
}

// Where an item joining the bag lies: just off the first of its name, or at the default place.
void PlaceLikeNamesake(const CGame& game, CItem& item) {
    item.bagX = kNewItemX;
    item.bagY = kNewItemY;
    for (const auto& other : game.bagItems) {
        if (other != nullptr && std::strcmp(other->name, item.name) == 0) {
            item.bagX = static_cast<int16_t>(other->bagX + 1);
            item.bagY = static_cast<int16_t>(other->bagY + 1);
            return;
        }
    }
}

// The bank item goes into the bag slot; true when it left the bank.
bool MoveToBag(CGame& game, int bankIndex, int bagIndex) {
    std::unique_ptr<CItem>& banked = game.bankItems[static_cast<size_t>(bankIndex)];
    ItemText name;
    NameWithoutCount(game, *banked, name);
    AddNoticef(game, "You took out %s.", name);
    const bool occupied = game.bagItems[static_cast<size_t>(bagIndex)] != nullptr;
    if (occupied) {
        if (!IsStack(*banked)) return false;
        // The server added the stack to the bag's.
        banked.reset();
        return true;
    }
    PlaceLikeNamesake(game, *banked);
    const int16_t bagX = banked->bagX;
    const int16_t bagY = banked->bagY;
    PutBagItem(game, bagIndex, std::move(banked));
    game.BuildCraftableList();
    SendItemPosition(game, bagIndex, bagX, bagY);
    return true;
}

}  // namespace

// The page deposits go to: the page shown, which is also the page a waiting take-out returns to
// (the mode then is negative and names no page).
int CGame::CountWarehousePageItems() const {
    return CountPage(*this, warehousePage);
}

void OnMsgTakeBankItem(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length, kMessageIdSize);
    const uint16_t answer = ReadU16(c);
    const int16_t bankIndex = ReadI16(c);
    const int8_t bagIndex = ReadI8(c);
    if (c.IsShort()) return;
    // Each take-out has one answer: a second one for the same take-out would name the slot its
    // item left, where the next bank item lies now.
    int32_t& waiting = game.dialogs[DLG_WAREHOUSE].values[kTakeOutsWaitingSlot];
    if (waiting <= 0) return;
    --waiting;
    if (answer != CMD_REJECT && IsBankIndex(bankIndex) && bagIndex >= 0 &&
        bagIndex < static_cast<int>(game.bagItems.size()) &&
        game.bankItems[static_cast<size_t>(bankIndex)] != nullptr) {
        if (MoveToBag(game, bankIndex, bagIndex)) CloseBankGap(game);
    }
    // Whatever the answer, the take-out is over: a dialog left waiting could never close.
    RestoreWarehousePage(game);
}

void OnNotifyItemDeposited(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t bankIndex = ReadI16(c);
    const int8_t replace = ReadI8(c);
    auto item = std::make_unique<CItem>();
    GetText(c, item->name, kItemNameChars);
    item->count = ReadI32(c);
    item->kind = ReadU8(c);
    item->equipPosition = ReadU8(c);
    c.Skip(1);
    item->levelLimit = ReadI16(c);
    item->gender = ReadU8(c);
    item->endurance = ReadU16(c);
    item->weight = ReadU16(c);
    item->sprite = ReadI16(c);
    item->spriteFrame = ReadI16(c);
    item->colour = ReadU8(c);
    item->effectValues[1] = ReadI16(c);
    item->attribute = ReadU32(c);
    item->craftQuality = ReadI16(c);
    item->bonusValue = ReadI8(c);
    item->warehousePage = ReadI8(c);
    // A count below 1 is no item to keep.
    if (c.IsShort() || !IsBankIndex(bankIndex) || item->count < 1) return;
    std::unique_ptr<CItem>& slot = game.bankItems[static_cast<size_t>(bankIndex)];
    if (slot != nullptr && replace == 0) return;
    slot = std::move(item);
    ItemText name;
    NameWithoutCount(game, *slot, name);
    if (slot->count == 1) {
        AddNoticef(game, "Item %s: put in safekeeping.", name);
    } else {
        AddNoticef(game, "Item %d %s: put in safekeeping.", slot->count, name);
    }
    if (game.dialogOpen[DLG_WAREHOUSE] == 0) return;
    CDialogBox& box = game.dialogs[DLG_WAREHOUSE];
    // The page shown is the page worked on: a take-out returns to it and the next deposit goes
    // to it. A page outside the ten stays with the item: as the mode it would match no page, and
    // a negative one would keep the warehouse from closing.
    if (slot->warehousePage >= 0 && slot->warehousePage < kPages) {
        TurnWarehousePage(game, slot->warehousePage);
    }
    box.view = 9;
}

void OnNotifyItemGivenToNpc(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t bagIndex = ReadI16(c);
    const int32_t count = ReadI32(c);
    char receiver[kItemNameChars + 1];
    GetText(c, receiver, kItemNameChars);
    const CItem* const item = BagItemAt(game, bagIndex);
    if (c.IsShort() || item == nullptr) return;
    ReleaseIfWorn(game, bagIndex);
    MarkStallItemSold(game, bagIndex);

    // The NPCs the server names, by the title the line gives them; names are compared whole.
    struct Receiver {
        const char* name;
        const char* title;
    };
    static constexpr Receiver kReceivers[] = {
        {"Howard", "Warehouse Keeper"},
        {"William", "Guildhall Officer"},
        {"Kennedy", "Cityhall Officer"},
        {"Tom", "Blacksmith Keeper"},
    };
    ItemText name;
    NameWithoutCount(game, *item, name);
    if (receiver[0] == '\0') {
        AddNoticef(game, "You dropped %d %s. unable to transfer.", count, name);
    } else {
        const char* title = receiver;
        for (const Receiver& known : kReceivers) {
            if (std::strcmp(known.name, receiver) == 0) title = known.title;
        }
        AddNoticef(game, "You gave %d %s to %s.", count, name, title);
    }
    game.RemoveBagItem(bagIndex);
    game.BuildCraftableList();
}

extern const DialogRow kDlgWarehouseRow = {
    .id = DLG_WAREHOUSE,
    .draw = Draw,
    .click = Click,
    .drop = Drop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = SetUp,
    .refusesClose = Busy,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .presets = Presets,
    .forNewCharacter = ForNewCharacter,
    .onScrollThumb = WarehouseScrollThumb,
    .closedInsteadOfDrawn = ShopOpen,
};

CountOutcome CompleteWarehouseCount(CGame& game, const CountedStack& stack) {
    return Deposit(game, stack.slot, stack.count) ? CountOutcome::kStarted : CountOutcome::kRefused;
}

bool WarehouseOpen(const CGame& game) {
    return game.dialogOpen[DLG_WAREHOUSE] != 0;
}
