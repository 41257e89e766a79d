// The sale or repair confirmation (DLG_SELL_CONFIRM): the server's offer for one bag item,
// accepted or declined, then the wait for the server to finish; and the server's messages of
// the sale and repair family: the offers that open it, the refusals, the repair done.
#include "ui_town/dlg_sell_confirm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

constexpr int kSellOffer = 1;
constexpr int kRepairOffer = 2;
constexpr int kSelling = 3;
constexpr int kRepairing = 4;

// The record's values: the bag slot offered, its endurance, the price and the count.
enum OfferSlot : int {
    kItemSlot = 0,
    kEnduranceSlot = 1,
    kPriceSlot = 2,
    kCountSlot = 3,
};
// The record's extras: the sales and repairs whose box closed before the server answered,
// oldest first, each the bag slot + 1 of its item, or kLeftTheBag once the item has left the bag
// (its answer is still to come); 0 past the last. The server answers them in the order they
// were sent, and its close names no item: each close or repair ends the oldest. A repair the
// gold does not pay for is told by a notice that names its item, with or without the close.
constexpr int kMaxRunning = sizeof(CDialogBox::extras) / sizeof(int32_t);
constexpr int32_t kLeftTheBag = -1;
constexpr int kSellTitle = 11;
constexpr int kRepairTitle = 10;
constexpr int kYesX = 30;
constexpr int kNoX = 154;
constexpr int kButtonTop = 292;

// Item sprites of weapons and shields, tinted with the weapon colours.
constexpr int16_t kWeaponSprites[] = {1, 2, 3, 15};

bool OnButton(const CDialogBox& box, int mouseX, int mouseY, int dx) {
    return InsideBox(mouseX, mouseY, box.x + dx, box.y + kButtonTop, box.x + dx + 74,
                     box.y + kButtonTop + 20);
}

bool Selling(const CDialogBox& box) {
    return box.mode == kSellOffer || box.mode == kSelling;
}

void DrawPicture(CGame& game, const CItem& item, int x, int y) {
    const int entry = SPRITE_ITEM_PICTURES + item.sprite;
    if (entry < 0 || static_cast<size_t>(entry) >= game.sprites.size()) return;
    CSprite* const sprite = game.sprites[static_cast<size_t>(entry)].get();
    if (sprite == nullptr) return;
    const int c = item.colour;
    if (c == 0 || c >= static_cast<int>(std::size(game.colourTableR))) {
        sprite->Draw(x, y, item.spriteFrame, game.frameTime);
        return;
    }
    const bool weapon = std::find(std::begin(kWeaponSprites), std::end(kWeaponSprites),
                                  item.sprite) != std::end(kWeaponSprites);
    const int16_t* const r = weapon ? game.weaponColourTableR : game.colourTableR;
    const int16_t* const g = weapon ? game.weaponColourTableG : game.colourTableG;
    const int16_t* const b = weapon ? game.weaponColourTableB : game.colourTableB;
    sprite->DrawColorShifted(x, y, item.spriteFrame, r[c] - game.colourTableR[0],
                             g[c] - game.colourTableG[0], b[c] - game.colourTableB[0],
                             game.frameTime);
}

void DrawOffer(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    const bool selling = box.mode == kSellOffer;
    const CItem* const item = BagItemAt(game, box.values[kItemSlot]);
    char text[sizeof(ItemText) + 16];
    if (item != nullptr) {
        DrawPicture(game, *item, x + 77, y + 114);
        ItemText name, line1, line2;
        game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                          item->bonusValue);
        if (selling && box.values[kCountSlot] != 1) {
            std::snprintf(text, sizeof text, "%d %s", box.values[kCountSlot], name);
        } else {
            std::snprintf(text, sizeof text, "%s", name);
        }
        const bool special = game.specialItemName != 0;
        for (int dx = 0; dx <= 1; ++dx) {
            if (special) {
                game.DrawCenteredText(x + 25 + dx, x + 240 + dx, y + 60, text, kBrightGreen);
            } else {
                game.DrawCenteredText(x + 25 + dx, x + 240 + dx, y + 60, text, kDarkBrown);
            }
        }
    }
    std::snprintf(text, sizeof text, "Endurance: %d", box.values[kEnduranceSlot]);
    game.DrawText(x + 110, y + 113, text, kDarkBrown);
    std::snprintf(text, sizeof text, selling ? "Value: %d Gold" : "Cost: %d Gold",
                  box.values[kPriceSlot]);
    game.DrawText(x + 110, y + 128, text, kDarkBrown);
    game.DrawText(x + 55, y + 190, selling ? "Do you want to sell?" : "Do you want to repair?",
                  kDarkBrown);
    const int yes = selling ? BUTTON_SELL : BUTTON_REPAIR;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kYesX, y + kButtonTop,
                             ButtonFrame(yes, OnButton(box, mouseX, mouseY, kYesX)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kNoX, y + kButtonTop,
                             ButtonFrame(BUTTON_CANCEL, OnButton(box, mouseX, mouseY, kNoX)), 0, 0);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    if (box.mode < kSellOffer || box.mode > kRepairing) return;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x, box.y, BOX_LIST_BACKGROUND, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, box.x, box.y,
                             Selling(box) ? kSellTitle : kRepairTitle, 0, 0);
    if (box.mode == kSellOffer || box.mode == kRepairOffer) {
        DrawOffer(game, box, mouseX, mouseY);
        return;
    }
    game.DrawText(
        box.x + 55, box.y + 100,
        box.mode == kSelling ? " Processing the item sale.." : " Processing the item repair...",
        kDarkBrown);
    game.DrawText(box.x + 55, box.y + 120, "You cannot give or sell", kDarkBrown);
    game.DrawText(box.x + 55, box.y + 135, "until this finishes. ", kDarkBrown);
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    if (box.mode != kSellOffer && box.mode != kRepairOffer) return;
    if (OnButton(box, mouseX, mouseY, kYesX)) {
        const CItem* const item = BagItemAt(game, box.values[kItemSlot]);
        // An item another dialog took while the offer showed is not sold or repaired here.
        if (item == nullptr || BagItemHolder(game, box.values[kItemSlot]) != DLG_SELL_CONFIRM) {
            return;
        }
        PlayClickSound(game);
        const bool sale = box.mode == kSellOffer;
        const int sent = sale ? SendSellItem(game, box.values[kItemSlot], box.values[kCountSlot],
                                             box.values[kPriceSlot])
                              : SendRepairItem(game, box.values[kItemSlot]);
        if (sent != 1) {
            // Nothing went to the server (an offer the sender refuses, such as a count below
            // one, or no connection): no answer can come, so the offer ends here and its item
            // goes free, as "No" would leave them.
            ReleaseBagItem(game, box.values[kItemSlot], DLG_SELL_CONFIRM);
            game.CloseDialogBox(DLG_SELL_CONFIRM);
            return;
        }
        box.mode = sale ? kSelling : kRepairing;
    } else if (OnButton(box, mouseX, mouseY, kNoX)) {
        PlayClickSound(game);
        ReleaseBagItem(game, box.values[kItemSlot], DLG_SELL_CONFIRM);
        game.CloseDialogBox(DLG_SELL_CONFIRM);
    }
}

int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    box.values[kItemSlot] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[kEnduranceSlot] = value2;
    if (mode == kRepairOffer) {
        box.x = game.dialogs[DLG_SHOP].x;
        box.y = game.dialogs[DLG_SHOP].y;
    }
    return kOpenGoesOn;
}

// While the server finishes a sale or repair the confirmation stays.
bool Waiting(const CDialogBox& box) {
    return box.mode >= kSelling;
}

int RunningCount(const CDialogBox& box) {
    int count = 0;
    while (count < kMaxRunning && box.extras[count] != 0) ++count;
    return count;
}

// The oldest running sale or repair is answered: it leaves the queue and its request ends.
void EndOldestRunning(CGame& game, CDialogBox& box) {
    const int32_t entry = box.extras[0];
    std::copy(std::begin(box.extras) + 1, std::end(box.extras), std::begin(box.extras));
    box.extras[kMaxRunning - 1] = 0;
    if (entry > 0) EndItemRequest(game, entry - 1, kHeldByRequest);
}

// Closed while its sale or repair runs (another dialog opened, the warehouse is shown), the
// confirmation hands its item to the request, so that it stays busy until the server answers.
void CleanUp(CGame& game, CDialogBox& box) {
    if (game.dialogOpen[DLG_SELL_CONFIRM] == 0 || !Waiting(box)) return;
    const int slot = box.values[kItemSlot];
    if (!PassBagItem(game, slot, DLG_SELL_CONFIRM, kHeldByRequest)) return;
    // Twenty answers outstanding: the oldest lets go, rather than this item staying held.
    if (RunningCount(box) == kMaxRunning) EndOldestRunning(game, box);
    box.extras[RunningCount(box)] = slot + 1;
}

// A new character has no sale running.
void ForNewCharacter(CDialogBox& box) {
    std::fill(std::begin(box.extras), std::end(box.extras), 0);
}

// An offer opens the confirmation. An offer that comes while one waits for yes or no takes its
// place whole, so that yes answers the offer shown; once the sale or repair runs, a further
// offer is ignored.
void ShowOffer(CGame& game, int mode, int32_t slot, int32_t endurance, int32_t price,
               int32_t count) {
    if (slot < 0 || slot >= kBagSlots) return;
    // An offer answers the query that waits for it; with none waiting (a second offer for one
    // query, or one nobody asked for) it offers nothing.
    if (BagItemRequest(game, slot) != kHeldByPriceQuery) return;
    // An offer for an item another dialog holds (its query answered before, the item taken
    // since), or one the exchange offers meanwhile, names what is not the sale's: it is ignored,
    // and the query's end hands the item to the exchange.
    const int holder = BagItemHolder(game, slot);
    if ((holder != kHeldByNobody && holder != kHeldByPriceQuery && holder != DLG_SELL_CONFIRM) ||
        ExchangeOffersBagItem(game, slot)) {
        EndItemRequest(game, slot, kHeldByPriceQuery);
        return;
    }
    CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    if (game.dialogOpen[DLG_SELL_CONFIRM] == 0) {
        game.OpenDialogBox(DLG_SELL_CONFIRM, mode, slot, endurance, nullptr);
    } else if (box.mode == kSellOffer || box.mode == kRepairOffer) {
        if (box.values[kItemSlot] != slot)
            ReleaseBagItem(game, box.values[kItemSlot], DLG_SELL_CONFIRM);
        box.mode = static_cast<int16_t>(mode);
        box.values[kItemSlot] = slot;
        box.values[kEnduranceSlot] = endurance;
    } else {
        // The ignored offer is its query's answer all the same: the query lets go.
        EndItemRequest(game, slot, kHeldByPriceQuery);
        return;
    }
    // The offer takes its item from the query that asked for it, or holds it unless another
    // dialog took it meanwhile; "No" frees only an item it holds.
    if (!PassBagItem(game, slot, kHeldByPriceQuery, DLG_SELL_CONFIRM)) {
        HoldBagItem(game, slot, DLG_SELL_CONFIRM);
    }
    box.values[kPriceSlot] = price;
    box.values[kCountSlot] = count;
}

// A refusal of a sale or repair query: the bag slot asked about, the reason, and the item's
// shown name, its count included. Empty when the message is short, the slot holds nothing or
// no query waits for it.
struct Refusal {
    uint16_t slot = 0;
    int16_t reason = 0;
    ItemText shown = {};
};

std::optional<Refusal> ReadRefusal(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    Refusal refusal;
    refusal.slot = ReadU16(c);
    refusal.reason = ReadI16(c);
    const CItem* const item = BagItemAt(game, refusal.slot);
    if (c.IsShort() || item == nullptr) return std::nullopt;
    // A refusal answers the query that waits for the item; with none it refuses nothing.
    if (BagItemRequest(game, refusal.slot) != kHeldByPriceQuery) return std::nullopt;
    ItemShownName(game, *item, refusal.shown);
    return refusal;
}

// An answer that names its item ends that item's sale or repair alone: the box closes only
// while it shows that one running, and one whose box closed before leaves the queue. An offer
// not yet answered, and the sales and repairs of other items, wait on for their own answers.
void EndSaleOrRepairOf(CGame& game, int slot) {
    if (slot < 0 || slot >= kBagSlots) return;
    CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    if (game.dialogOpen[DLG_SELL_CONFIRM] != 0 && Waiting(box) && box.values[kItemSlot] == slot) {
        game.CloseDialogBox(DLG_SELL_CONFIRM);  // its item passes to the queue below
    }
    const auto running = std::begin(box.extras) + RunningCount(box);
    const auto entry = std::find(std::begin(box.extras), running, slot + 1);
    if (entry == running) return;
    std::copy(entry + 1, std::end(box.extras), entry);
    box.extras[kMaxRunning - 1] = 0;
    EndItemRequest(game, slot, kHeldByRequest);
}

}  // namespace

void OnNotifySellOffer(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t slot = ReadI32(c);
    const int32_t endurance = ReadI32(c);
    const int32_t price = ReadI32(c);
    const int32_t count = ReadI32(c);
    if (c.IsShort()) return;
    ShowOffer(game, kSellOffer, slot, endurance, price, count);
}

void OnNotifyRepairOffer(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t slot = ReadI32(c);
    const int32_t endurance = ReadI32(c);
    const int32_t cost = ReadI32(c);
    if (c.IsShort()) return;
    ShowOffer(game, kRepairOffer, slot, endurance, cost, 0);
}

// A sale or repair query holds its item until the server answers: an offer hands it to the
// confirmation, a refusal lets it go. The confirmation's close lets go of a repaired item.
void OnNotifySellRefused(CGame& game, const uint8_t* message, uint32_t length) {
    const std::optional<Refusal> refusal = ReadRefusal(game, message, length);
    if (!refusal) return;
    const char* const shown = refusal->shown;
    switch (refusal->reason) {
        case 1:
            AddNoticef(game, "Item %s: You can't sell this item here.", shown);
            break;
        case 2:
            AddNoticef(game, "Item %s: You can't sell an exhausted item.", shown);
            break;
        case 3:
            AddNoticef(game, "Item %s: You can't sell this item.", shown);
            AddNotice(game, "You should get a citizenship to sell this item.");
            break;
        case 4:
            AddNotice(game, "You can't sell anymore items because your bag is full.");
            AddNotice(game, "Try again after removing weight off your bag.");
            break;
        default:
            break;
    }
    EndItemRequest(game, refusal->slot, kHeldByPriceQuery);
}

void OnNotifyRepairRefused(CGame& game, const uint8_t* message, uint32_t length) {
    const std::optional<Refusal> refusal = ReadRefusal(game, message, length);
    if (!refusal) return;
    const char* const shown = refusal->shown;
    if (refusal->reason == 1)
        AddNoticef(game, "Item %s: You don't have to repair this item.", shown);
    if (refusal->reason == 2) AddNoticef(game, "Item %s: You can't repair this item here.", shown);
    EndItemRequest(game, refusal->slot, kHeldByPriceQuery);
}

void OnNotifyItemRepaired(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t slot = ReadI32(c);
    const uint16_t endurance = ReadU16(c);
    if (c.IsShort()) return;
    EndSaleOrRepairOf(game, slot);
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr) return;
    SetBagItemEndurance(game, slot, endurance);
    ItemText shown;
    ItemShownName(game, *item, shown);
    AddNoticef(game, "Item %s: repaired.", shown);
}

// The close ends the oldest sale or repair that runs (the one shown, or one whose box closed
// before). With none running it changes nothing; an offer the player has not answered yet is no
// sale of it, and stays on screen with its item.
void OnNotifySellConfirmClose(CGame& game, const uint8_t*, uint32_t) {
    CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    const bool shownRuns = game.dialogOpen[DLG_SELL_CONFIRM] != 0 && Waiting(box);
    if (!shownRuns && RunningCount(box) == 0) return;
    if (shownRuns) game.CloseDialogBox(DLG_SELL_CONFIRM);
    EndOldestRunning(game, box);
}

void EndUnpaidRepair(CGame& game, int slot) {
    // The notice may come with or without the close: it ends that item's repair where it still
    // waits, so that the next close ends the next one.
    EndSaleOrRepairOf(game, slot);
    EndItemRequest(game, slot, kHeldByRequest);
}

// An item that leaves the bag ends its offer, and the sale or repair of it that ran on.
void ForgetSaleOfferItem(CGame& game, int slot) {
    CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    if (game.dialogOpen[DLG_SELL_CONFIRM] != 0 && box.values[kItemSlot] == slot) {
        game.CloseDialogBox(DLG_SELL_CONFIRM);
    }
    for (int32_t& entry : box.extras) {
        if (entry == slot + 1) entry = kLeftTheBag;
    }
}

extern const DialogRow kDlgSellConfirmRow = {
    .id = DLG_SELL_CONFIRM,
    .draw = Draw,
    .click = Click,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .survivesRightPress = Waiting,
    .closedInsteadOfDrawn = WarehouseOpen,
};

bool SaleRunsOn(const CGame& game, int slot) {
    const CDialogBox& box = game.dialogs[DLG_SELL_CONFIRM];
    return game.dialogOpen[DLG_SELL_CONFIRM] != 0 && Waiting(box) && box.values[kItemSlot] == slot;
}

void NameSaleOfferItem(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_SELL_CONFIRM] != 0) {
        out.Add(game, DLG_SELL_CONFIRM, game.dialogs[DLG_SELL_CONFIRM].values[kItemSlot]);
    }
}
