// The exchange between two players (DLG_EXCHANGE) and its final question (DLG_EXCHANGE_CONFIRM):
// both offers side by side with a detail pane of the item under the mouse, the server's
// warnings and a log of the last three changes. The server owns the exchange; every change
// arrives as a notification, which the handlers here mirror.
#include "ui_town/dlg_exchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "core/game.h"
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

constexpr DialogLayout kLayout = {309, 406, {{100, 30}, {100, 30}, {100, 30}}};
constexpr DialogLayout kConfirmLayout = {270, 105, {{285, 200}, {285, 200}, {285, 200}}};

constexpr int kShown = 1;
constexpr int kAsking = 1;
constexpr int kWaiting = 2;

// values[] of the exchange: the first shown entry of each side.
constexpr int kOwnFirst = 0;
constexpr int kPartnerFirst = 1;

constexpr int kListTop = 65;
constexpr int kLineHeight = 15;
constexpr int kMaxLines = 15;
// A shown name this long takes two lines.
constexpr size_t kLongName = 24;
// An own item's index in the notifications: its bag index plus this.
constexpr int kOwnItemBase = 1000;

constexpr DialogArea kExchangeButton = {14, 370, 88, 390};
constexpr DialogArea kCancelButton = {222, 370, 296, 390};
constexpr DialogArea kConfirmOk = {30, 55, 104, 75};
constexpr DialogArea kConfirmCancel = {170, 55, 244, 75};

// The geometry of one side's list.
struct SideView {
    int base;  // the first entry of the side
    int textLeft, textRight;
    int hoverRight;  // names are under the mouse from textLeft to here
    int arrowX;      // where the arrows are drawn
    int arrowLeft;   // the arrows' click column, 11 pixels wide
    int paneSide;    // the detail pane's side argument
    int valueIndex;  // values[] of the first shown entry
};
constexpr SideView kOwnSide = {0, 16, 144, 139, 145, 139, 1, kOwnFirst};
constexpr SideView kPartnerSide = {kExchangeSide, 159, 295, 283, 289, 283, 2, kPartnerFirst};

// One shown name: its entry (in the whole table), its top and how many lines it takes.
struct ListRow {
    int entry;
    int top;
    int lines;
};

// What a side's list shows from its first shown entry: at most 15 lines.
struct ListView {
    ListRow rows[kMaxLines];
    int count = 0;
    int lines = 0;
    bool moreBelow = false;
};

CDialogBox& Box(CGame& game) {
    return game.dialogs[DLG_EXCHANGE];
}

int SideLast(const CGame& game, const SideView& side) {
    const int last = side.base == 0 ? game.ownExchangeLast : game.partnerExchangeLast;
    return std::clamp(last, -1, kExchangeSide - 1);
}

// A side's live rows: its entries up to its last listed one.
std::span<const CExchangeEntry> SideRows(const CGame& game, const SideView& side) {
    return std::span<const CExchangeEntry>(game.exchangeEntries)
        .subspan(static_cast<size_t>(side.base), static_cast<size_t>(SideLast(game, side) + 1));
}

struct ShownName {
    ItemText name;
    ItemText line1;
    ItemText line2;
};

void Describe(CGame& game, const CExchangeEntry& entry, ShownName& out) {
    game.GetItemDescriptionFromFields(entry.name, entry.attribute, out.name, out.line1, out.line2,
                                      entry.bonusValue);
}

int LinesOf(const char* text) {
    return std::strlen(text) >= kLongName ? 2 : 1;
}

ListView LayoutSide(CGame& game, const SideView& side) {
    ListView view;
    const std::span<const CExchangeEntry> rows = SideRows(game, side);
    const int first = std::max(0, game.dialogs[DLG_EXCHANGE].values[side.valueIndex]);
    int top = kListTop;
    for (int i = first; i < static_cast<int>(rows.size()); ++i) {
        ShownName shown;
        Describe(game, rows[static_cast<size_t>(i)], shown);
        const int lines = LinesOf(shown.name);
        if (view.lines + lines > kMaxLines) {
            view.moreBelow = true;
            break;
        }
        view.rows[view.count++] = {side.base + i, top, lines};
        view.lines += lines;
        top += kLineHeight * lines;
    }
    return view;
}

bool OverRow(const CDialogBox& box, const SideView& side, const ListRow& row, int mouseX,
             int mouseY) {
    return InDialogArea(
        box, mouseX, mouseY,
        {side.textLeft, row.top, side.hoverRight, row.top + kLineHeight * row.lines - 1});
}

// Draws a side's names; the entry under the mouse, -1 when none.
int DrawSide(CGame& game, const SideView& side, int mouseX, int mouseY) {
    const CDialogBox& box = Box(game);
    const ListView view = LayoutSide(game, side);
    const std::span<const CExchangeEntry> rows = SideRows(game, side);
    int hovered = -1;
    for (int r = 0; r < view.count; ++r) {
        const ListRow& row = view.rows[r];
        ShownName shown;
        Describe(game, rows[static_cast<size_t>(row.entry - side.base)], shown);
        const bool over = OverRow(box, side, row, mouseX, mouseY);
        if (over) hovered = row.entry;
        game.DrawCenteredText(box.x + side.textLeft, box.x + side.textRight, box.y + row.top,
                              shown.name, over ? kGold : kWhite);
    }
    if (box.values[side.valueIndex] > 0) {
        const bool over =
            InDialogArea(box, mouseX, mouseY, {side.arrowLeft, 59, side.arrowLeft + 11, 70});
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + side.arrowX, box.y + 64,
                                 over ? BOX_UP_LIT : BOX_UP, 0, 0);
    }
    if (view.moreBelow) {
        const bool over =
            InDialogArea(box, mouseX, mouseY, {side.arrowLeft, 280, side.arrowLeft + 11, 291});
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + side.arrowX, box.y + 285,
                                 over ? BOX_DOWN_LIT : BOX_DOWN, 0, 0);
    }
    return hovered;
}

void DrawCount(CGame& game, int x, int y, int last) {
    char text[16];
    std::snprintf(text, sizeof text, "%d / 20", std::clamp(last, -1, kExchangeSide - 1) + 1);
    game.DrawText(x, y, text, kWhite);
}

void DrawWarning(CGame& game, const CDialogBox& box) {
    if (game.exchangeWeightWarning == 0) return;
    const char* format = nullptr;
    const char* name = nullptr;
    switch (game.exchangeWarning) {
        case 1:
            format = "WARNING! %s Weight Limit Reached!", name = game.playerName;
            break;
        case 2:
            format = "WARNING! %s Weight Limit Reached!", name = game.exchangePartnerName;
            break;
        case 3:
            format = "WARNING! %s Bag Items Limit!", name = game.playerName;
            break;
        case 4:
            format = "WARNING! %s Bag Items Limit!", name = game.exchangePartnerName;
            break;
        default:
            return;
    }
    char text[96];
    std::snprintf(text, sizeof text, format, name);
    game.DrawCenteredText(box.x + 15, box.x + 292, box.y + 300, text, kRed);
    game.DrawCenteredText(box.x + 16, box.x + 293, box.y + 301, text, kWarningShade);
}

void DrawLog(CGame& game, const CDialogBox& box) {
    for (int k = 0; k < 3; ++k) {
        const CExchangeLogLine& line = game.exchangeLog[k];
        if (line.description[0] == '\0') continue;
        char text[160];
        std::snprintf(text, sizeof text,
                      line.added != 0 ? "%s : Add %s to Exchange" : "%s : Remove %s to Exchange",
                      line.side == 1 ? game.playerName : game.exchangePartnerName,
                      line.description);
        const bool added = line.added != 0;
        game.DrawCenteredText(box.x + 16, box.x + 293, box.y + 322 + 14 * k, text,
                              added ? kGreen : kRed);
    }
}

bool Holds(const CExchangeEntry& entry) {
    return entry.sprite != -1;
}

bool BothSidesHoldItems(const CGame& game) {
    return Holds(game.exchangeEntries[0]) && Holds(game.exchangeEntries[kExchangeSide]);
}

// The picture of an offered item: tinted by its colour, with the weapon table for the weapon
// and shield pictures.
void DrawEntryPicture(CGame& game, const CExchangeEntry& entry, int x, int y) {
    CSprite* const sprite = game.SpriteAt(SPRITE_ITEM_PICTURES + entry.sprite);
    if (sprite == nullptr) return;
    const bool weapon = entry.sprite == 1 || entry.sprite == 2 || entry.sprite == 3 ||
                        entry.sprite == 15 || entry.sprite == 17;
    int dR = 0;
    int dG = 0;
    int dB = 0;
    if (!TintDeltas(game, entry.colour, weapon, dR, dG, dB)) {
        sprite->Draw(x, y, entry.spriteFrame, game.drawTime);
        return;
    }
    sprite->DrawColorShifted(x, y, entry.spriteFrame, dR, dG, dB, game.drawTime);
}

void DrawExchange(CGame& game, int mouseX, int mouseY, int, int) {
    DlgExchangeDraw(game, mouseX, mouseY);
}

void DrawConfirm(CGame& game, int mouseX, int mouseY, int, int) {
    DlgExchangeConfirmDraw(game, mouseX, mouseY);
}

// Clicks on a side's arrows.
void ScrollSide(CGame& game, const SideView& side, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    int32_t& first = box.values[side.valueIndex];
    if (InDialogArea(box, mouseX, mouseY, {side.arrowLeft, 59, side.arrowLeft + 11, 70})) {
        if (first > 0) --first;
        return;
    }
    if (!InDialogArea(box, mouseX, mouseY, {side.arrowLeft, 280, side.arrowLeft + 11, 291})) {
        return;
    }
    const ListView view = LayoutSide(game, side);
    if (view.moreBelow) first += view.lines == kMaxLines ? 2 : 1;
}

// ---- The rows ----

// The exchange starts empty; other item dialogs give way to it.
// No own offer waits for its listing any more.
void ForgetAddsWaiting(CGame& game) {
    for (int16_t& slot : game.exchangeAddsWaiting) slot = 0;
    game.exchangeAddsWaitingCount = 0;
}

int SetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    for (CExchangeEntry& entry : game.exchangeEntries) entry = CExchangeEntry{};
    game.ownExchangeLast = -1;
    game.partnerExchangeLast = -1;
    ForgetAddsWaiting(game);
    box.values[kOwnFirst] = 0;
    box.values[kPartnerFirst] = 0;
    for (const int id : {DLG_QUANTITY, DLG_NPC_MENU, DLG_SELL_CONFIRM, DLG_MANUFACTURE}) {
        game.CloseDialogBox(id);
    }
    return kOpenGoesOn;
}

// Neither side has confirmed any more (the exchange ended).
void EndConfirmations(CGame& game) {
    game.exchangeConfirmed = 0;
    game.exchangePartnerConfirmed = 0;
}

// Frees the bag items of the own offer, and those dropped whose adding the server has not
// confirmed. The partner's entries hold no bag index of this player. The exchange ends with its
// dialog: a confirmation given in it, the question waiting for the partner's and a warning about
// its items end with it, also when the server's notice of the end never comes.
void CleanUp(CGame& game, CDialogBox& box) {
    CloseCountFor(game, DLG_EXCHANGE);
    game.CloseDialogBox(DLG_EXCHANGE_CONFIRM);
    EndConfirmations(game);
    game.exchangeWeightWarning = 0;
    game.exchangeWarning = -1;
    ReleaseBagItemsOf(game, DLG_EXCHANGE);
    for (CExchangeEntry& entry : game.exchangeEntries) entry = CExchangeEntry{};
    game.ownExchangeLast = -1;
    game.partnerExchangeLast = -1;
    ForgetAddsWaiting(game);
    box.values[kOwnFirst] = 0;
    box.values[kPartnerFirst] = 0;
    for (CExchangeLogLine& line : game.exchangeLog) line = CExchangeLogLine{};
}

// ---- The notifications ----

// The fields of an item of the start and added notifications.
struct OfferedItem {
    int16_t index = 0;
    CExchangeEntry entry;
};

bool ReadOffer(const uint8_t* message, uint32_t length, OfferedItem& out) {
    MessageCursor c = CursorAt(message, length);
    CExchangeEntry& e = out.entry;
    out.index = ReadI16(c);
    e.sprite = ReadI16(c);
    e.spriteFrame = ReadI16(c);
    e.count = ReadI32(c);
    e.colour = ReadI8(c);
    e.endurance = ReadI32(c);
    e.maxEndurance = ReadI32(c);
    e.craftQuality = ReadI16(c);
    GetText(c, e.name, sizeof e.name - 1);
    GetText(c, e.characterName, sizeof e.characterName - 1);
    e.attribute = ReadU32(c);
    e.bonusValue = ReadI8(c);
    return !c.IsShort();
}

// The next entry of the item's side; -1 when that side holds 20 items.
int NextEntry(const CGame& game, bool own) {
    const int last = own ? game.ownExchangeLast : game.partnerExchangeLast;
    if (last + 1 >= kExchangeSide || last < -1) return -1;
    return (own ? 0 : kExchangeSide) + last + 1;
}

int AddsWaiting(const CGame& game) {
    return std::clamp<int>(game.exchangeAddsWaitingCount, 0, kExchangeSide);
}

// True when the own side has room for one more offer: its listed items and those waiting for
// their listing take 20 at most.
bool OwnSideHasRoom(const CGame& game) {
    const int entry = NextEntry(game, true);
    return entry >= 0 && entry + AddsWaiting(game) < kExchangeSide;
}

// The offered item waits for its listing, held by the exchange meanwhile.
void AwaitListing(CGame& game, int slot) {
    const int waiting = AddsWaiting(game);
    if (waiting >= kExchangeSide) return;
    game.exchangeAddsWaiting[waiting] = static_cast<int16_t>(slot);
    game.exchangeAddsWaitingCount = static_cast<int16_t>(waiting + 1);
}

// The slot's add waits no more: listed, or its item left the bag.
void EndWaitingAdd(CGame& game, int slot) {
    const int waiting = AddsWaiting(game);
    for (int i = 0; i < waiting; ++i) {
        if (game.exchangeAddsWaiting[i] != slot) continue;
        for (int j = i; j + 1 < waiting; ++j) {
            game.exchangeAddsWaiting[j] = game.exchangeAddsWaiting[j + 1];
        }
        game.exchangeAddsWaitingCount = static_cast<int16_t>(waiting - 1);
        return;
    }
}

bool AddWaits(const CGame& game, int slot) {
    const int waiting = AddsWaiting(game);
    for (int i = 0; i < waiting; ++i) {
        if (game.exchangeAddsWaiting[i] == slot) return true;
    }
    return false;
}

// Puts the item in the next entry of its side; false when the side is full. An own entry
// takes its bag index from the notice (the item index less 1000), whichever drop came first,
// and the exchange holds that item: the server has it on offer, so a list or drop confirmation
// that named it meanwhile lets it go. An item the server holds committed elsewhere too (a
// request waiting for its answer, the open stall) stays with that holder, its row or request
// kept, and passes to the exchange when that lets go.
bool AddOffer(CGame& game, const OfferedItem& offer) {
    const bool own = offer.index >= kOwnItemBase;
    const int entry = NextEntry(game, own);
    if (entry < 0) return false;
    const int bagSlot = offer.index - kOwnItemBase;
    if (own) EndWaitingAdd(game, bagSlot);
    // A notice naming an empty bag slot lists its item, but the entry names no bag item.
    const bool inBag = own && BagItemAt(game, bagSlot) != nullptr;
    if (inBag) TakeOverBagItem(game, bagSlot, DLG_EXCHANGE);
    CExchangeEntry& target = game.exchangeEntries[entry];
    target = offer.entry;
    target.bagSlot = inBag ? bagSlot : -1;
    if (own) {
        ++game.ownExchangeLast;
    } else {
        ++game.partnerExchangeLast;
    }
    AddExchangeLogLine(game, own ? 1 : 0, 1, entry);
    return true;
}

}  // namespace

// ---- Drawing ----

void DlgExchangeDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = Box(game);
    if (box.mode != kShown) return;
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_EXCHANGE, x, y, EXCHANGE_PANEL, 0, 0);
    game.DrawText(x + 16, y + 37, game.playerName, kGreen);
    DrawCount(game, x + 115, y + 37, game.ownExchangeLast);
    game.DrawText(x + 159, y + 37, game.exchangePartnerName, kGreen);
    DrawCount(game, x + 260, y + 37, game.partnerExchangeLast);

    const int ownHovered = DrawSide(game, kOwnSide, mouseX, mouseY);
    if (ownHovered >= 0) {
        DrawExchangeItemInfo(game, DLG_EXCHANGE, x, y, ownHovered, 1);
    } else {
        const int partnerHovered = DrawSide(game, kPartnerSide, mouseX, mouseY);
        if (partnerHovered >= 0) DrawExchangeItemInfo(game, DLG_EXCHANGE, x, y, partnerHovered, 2);
    }

    game.DrawInterfaceSprite(SPRITE_EXCHANGE, x + 14, y + 293, EXCHANGE_LOG_BOX, 0, 0);
    DrawWarning(game, box);
    DrawLog(game, box);
    if (game.exchangeConfirmed == 0) {
        const bool over = InDialogArea(box, mouseX, mouseY, kExchangeButton);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 14, y + 370,
                                 ButtonFrame(BUTTON_ACCEPT, over), 0, 0);
    }
    const bool overCancel = InDialogArea(box, mouseX, mouseY, kCancelButton);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 222, y + 370,
                             ButtonFrame(BUTTON_CANCEL, overCancel), 0, 0);
}

void DrawExchangeItemInfo(CGame& game, int dialogId, int x, int y, int entryIndex, int side) {
    (void)dialogId;
    if (entryIndex < 0 || entryIndex >= kExchangeEntries) return;
    const CExchangeEntry& entry = game.exchangeEntries[entryIndex];
    const bool own = side == 1;
    const int left = own ? x + 158 : x + 14;
    const int pictureX = own ? x + 226 : x + 82;
    const int textLeft = own ? x + 159 : x + 16;
    const int textRight = own ? x + 295 : x + 151;
    game.DrawInterfaceSprite(SPRITE_EXCHANGE, left, y + 59, EXCHANGE_ITEM_PANE, 0, 0);
    DrawEntryPicture(game, entry, pictureX, y + 135);

    ShownName shown;
    Describe(game, entry, shown);
    const bool special = game.specialItemName != 0;
    game.DrawCenteredText(textLeft, textRight, y + 207, shown.name,
                          special ? kBrightGreen : kWhite);
    int h = LinesOf(shown.name) * kLineHeight;
    const auto line = [&](const char* text, int grey) {
        game.DrawCenteredText(textLeft, textRight, y + 207 + h, text, grey, grey, grey);
        h += LinesOf(text) * kLineHeight;
    };
    if (shown.line1[0] != '\0') line(shown.line1, 0);
    if (shown.line2[0] != '\0') line(shown.line2, 0);
    char text[64];
    if (entry.count != 1) {
        if (entry.count >= 2) {
            FormatThousands(game, entry.count);
            std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof text - 1),
                          game.textBuffer);
        } else {
            std::snprintf(text, sizeof text, "Quantity: %d", entry.count);
        }
        line(text, 35);
    }
    if (entry.endurance != -1) {
        if (entry.sprite == 22) {
            std::snprintf(text, sizeof text, "Purity: %d%%", entry.craftQuality - 100);
        } else {
            std::snprintf(text, sizeof text, "Completion: %d%%", entry.craftQuality);
        }
        line(text, 35);
    }
    if (h < 45) {
        std::snprintf(text, sizeof text, "Endurance: %d/%d", entry.endurance, entry.maxEndurance);
        line(text, 35);
    }
}

void DlgExchangeConfirmDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_EXCHANGE_CONFIRM];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_SMALL_BOXES, x, y, SMALL_BOX_QUESTION, 0, 0);
    const uint32_t ink = kNavy;
    if (box.mode == kAsking) {
        game.DrawText(x + 35, y + 30, "Do you really want to exchange?", ink);
        game.DrawText(x + 36, y + 30, "Do you really want to exchange?", ink);
        const bool overOk = InDialogArea(box, mouseX, mouseY, kConfirmOk);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 30, y + 55,
                                 ButtonFrame(BUTTON_YES, overOk), 0, 0);
        const bool overCancel = InDialogArea(box, mouseX, mouseY, kConfirmCancel);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 170, y + 55,
                                 ButtonFrame(BUTTON_NO, overCancel), 0, 0);
    } else if (box.mode == kWaiting) {
        game.DrawText(x + 45, y + 36, "Waiting for a other client confirm...", ink);
        game.DrawText(x + 46, y + 36, "Waiting for a other client confirm...", ink);
    }
}

// ---- Clicks and the drop ----

void DlgExchangeClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    if (box.mode != kShown) return;
    if (game.ownExchangeLast >= 0 && game.exchangeConfirmed == 0 &&
        game.exchangePartnerConfirmed == 0) {
        ScrollSide(game, kOwnSide, mouseX, mouseY);
    }
    if (game.partnerExchangeLast >= 0) ScrollSide(game, kPartnerSide, mouseX, mouseY);

    if (InDialogArea(box, mouseX, mouseY, kExchangeButton)) {
        if (game.exchangeConfirmed != 0 || !BothSidesHoldItems(game)) return;
        PlayClickSound(game);
        game.OpenDialogBox(DLG_EXCHANGE_CONFIRM, 0, 0, 0, nullptr);
        game.dialogs[DLG_EXCHANGE_CONFIRM].mode = kAsking;
        return;
    }
    if (InDialogArea(box, mouseX, mouseY, kCancelButton)) {
        game.CloseDialogBox(DLG_EXCHANGE);
        game.CloseDialogBox(DLG_AREA_MAP);
        SendExchangeCancel(game);
        PlayClickSound(game);
    }
}

void DlgExchangeConfirmClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_EXCHANGE_CONFIRM];
    if (box.mode != kAsking) return;
    if (InDialogArea(box, mouseX, mouseY, kConfirmOk)) {
        if (!BothSidesHoldItems(game)) return;
        const CExchangeEntry& first = game.exchangeEntries[0];
        SendExchangeConfirm(game, first.sprite, first.count);
        PlayClickSound(game);
        game.exchangeConfirmed = 1;
        box.mode = kWaiting;
        return;
    }
    if (InDialogArea(box, mouseX, mouseY, kConfirmCancel)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_EXCHANGE_CONFIRM);
    }
}

void DlgExchangeDrop(CGame& game, int mouseX, int mouseY) {
    if (game.currentCommand < 0) return;
    const int slot = game.dragSource;
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr || BagItemBusy(game, slot)) return;
    if (!OwnSideHasRoom(game) || RefusedWhileCountOpen(game)) return;
    const bool stack =
        (item->kind == ITEM_KIND_STACK || item->kind == ITEM_KIND_ARROW) && item->count >= 2;
    if (stack) {
        AskQuantityForDialog(game, QUANTITY_EXCHANGE, slot, mouseX, mouseY);
        return;
    }
    // Held by the exchange from the drop, and named as waiting until the server's notice lists
    // it or the exchange ends.
    if (HoldBagItem(game, slot, DLG_EXCHANGE)) AwaitListing(game, slot);
    SendExchangeAdd(game, slot, 1);
}

void ForgetExchangeItem(CGame& game, int slot) {
    const int ownLast = std::clamp<int>(game.ownExchangeLast, -1, kExchangeSide - 1);
    for (int i = 0; i <= ownLast; ++i) {
        if (game.exchangeEntries[i].bagSlot == slot) game.exchangeEntries[i].bagSlot = -1;
    }
    EndWaitingAdd(game, slot);
}

// ---- The log ----

void AddExchangeLogLine(CGame& game, int side, int added, int entryIndex) {
    if (entryIndex < 0 || entryIndex >= kExchangeEntries) return;
    game.exchangeLog[0] = game.exchangeLog[1];
    game.exchangeLog[1] = game.exchangeLog[2];
    CExchangeLogLine& line = game.exchangeLog[2];
    line = CExchangeLogLine{};
    line.side = side;
    line.added = added;
    ShownName shown;
    Describe(game, game.exchangeEntries[entryIndex], shown);
    std::snprintf(line.description, sizeof line.description, "%.*s",
                  static_cast<int>(sizeof line.description - 1), shown.name);
}

// ---- The notifications ----

void OnNotifyExchangeOpened(CGame& game, const uint8_t* message, uint32_t length) {
    OfferedItem offer;
    if (!ReadOffer(message, length, offer)) return;
    const bool own = offer.index >= kOwnItemBase;
    const int bagSlot = offer.index - kOwnItemBase;
    // An own item is one of the bag's: a start naming a slot outside the bag or an empty one
    // is dropped, as the entry would name (and lock) no item.
    if (own && BagItemAt(game, bagSlot) == nullptr) return;
    game.exchangePartnerConfirmed = 0;
    if (std::strncmp(offer.entry.characterName, game.playerName, kCharacterNameChars) != 0) {
        std::memcpy(game.exchangePartnerName, offer.entry.characterName,
                    sizeof game.exchangePartnerName);
    }
    game.OpenDialogBox(DLG_EXCHANGE, kShown, 0, 0, nullptr);
    AddOffer(game, offer);
}

void OnNotifyExchangeItem(CGame& game, const uint8_t* message, uint32_t length) {
    OfferedItem offer;
    // A notice that comes after the exchange closed lists and holds nothing.
    if (game.dialogOpen[DLG_EXCHANGE] == 0 || !ReadOffer(message, length, offer)) return;
    AddOffer(game, offer);
}

// Entry `entry` (below 20 an own entry, whose bag slot is unlocked) leaves its side, the
// entries behind it moving up.
void OnNotifyExchangeItemRemoved(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t entry = ReadI8(c);
    if (c.IsShort()) return;
    const bool own = entry >= 0 && entry < kExchangeSide;
    const int base = own ? 0 : kExchangeSide;
    const int last = own ? game.ownExchangeLast : game.partnerExchangeLast;
    // An entry past its side's last would take the place of an offered item.
    if (entry < 0 || entry >= kExchangeEntries || entry - base > last) return;
    AddExchangeLogLine(game, own ? 1 : 0, 0, entry);
    const int32_t bagSlot = game.exchangeEntries[entry].bagSlot;
    const int end = base + std::min(last, kExchangeSide - 1);
    for (int i = entry; i < end; ++i) game.exchangeEntries[i] = game.exchangeEntries[i + 1];
    game.exchangeEntries[end] = CExchangeEntry{};
    // The item is free unless another own entry still lists it or offers it again.
    bool listed = own && AddWaits(game, bagSlot);
    for (int i = 0; own && i < end; ++i)
        listed = listed || game.exchangeEntries[i].bagSlot == bagSlot;
    if (own && !listed) ReleaseBagItem(game, bagSlot, DLG_EXCHANGE);
    if (own) {
        --game.ownExchangeLast;
    } else {
        --game.partnerExchangeLast;
    }
    // A side scrolled past its new last entry would show an empty list while entries remain:
    // its first shown entry comes back to the last one.
    int32_t& first = game.dialogs[DLG_EXCHANGE].values[own ? kOwnFirst : kPartnerFirst];
    const int newLast = own ? game.ownExchangeLast : game.partnerExchangeLast;
    if (first > newLast) first = std::max(0, newLast);
}

void OnNotifyExchangeWarning(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t warning = ReadI8(c);
    if (c.IsShort()) return;
    game.exchangeWeightWarning = warning != 0 ? 1 : 0;
    game.exchangeWarning = warning != 0 ? warning : static_cast<int8_t>(-1);
}

void OnNotifyExchangePartnerConfirmed(CGame& game, const uint8_t*, uint32_t) {
    game.exchangePartnerConfirmed = 1;
}

void OnNotifyExchangeCancelled(CGame& game, const uint8_t*, uint32_t) {
    game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 5, 0);
    AddNotice(game, "Item exchange has been cancelled!");
    AddNotice(game, "Maybe the other side has cancelled the exchange.");
    game.CloseDialogBox(DLG_EXCHANGE_CONFIRM);
    game.CloseDialogBox(DLG_EXCHANGE);
    EndConfirmations(game);
}

void OnNotifyExchangeDone(CGame& game, const uint8_t*, uint32_t) {
    AddNotice(game, "Item exchanged!");
    game.CloseDialogBox(DLG_EXCHANGE);
    game.CloseDialogBox(DLG_EXCHANGE_CONFIRM);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 5, 0);
    EndConfirmations(game);
}

extern const DialogRow kDlgExchangeRow = {
    .id = DLG_EXCHANGE,
    .draw = DrawExchange,
    .click = DlgExchangeClick,
    .drop = DlgExchangeDrop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .onScrollThumb = WideListScrollThumb,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// The question opens without a set-up: the exchange button puts it in its asking mode.
extern const DialogRow kDlgExchangeConfirmRow = {
    .id = DLG_EXCHANGE_CONFIRM,
    .draw = DrawConfirm,
    .click = DlgExchangeConfirmClick,
    .layout = &kConfirmLayout,
};

void NameExchangeItems(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_EXCHANGE] == 0) return;
    const int ownLast = std::clamp<int>(game.ownExchangeLast, -1, kExchangeSide - 1);
    for (int i = 0; i <= ownLast; ++i) {
        out.Add(game, DLG_EXCHANGE, game.exchangeEntries[i].bagSlot);
    }
    for (int i = 0; i < AddsWaiting(game); ++i) {
        out.Add(game, DLG_EXCHANGE, game.exchangeAddsWaiting[i]);
    }
}

bool ExchangeOffersBagItem(const CGame& game, int slot) {
    if (game.dialogOpen[DLG_EXCHANGE] == 0 || slot < 0) return false;
    const int ownLast = std::clamp<int>(game.ownExchangeLast, -1, kExchangeSide - 1);
    for (int i = 0; i <= ownLast; ++i) {
        if (game.exchangeEntries[i].bagSlot == slot) return true;
    }
    return AddWaits(game, slot);
}

CountOutcome CompleteExchangeCount(CGame& game, const CountedStack& stack) {
    if (!OwnSideHasRoom(game)) return CountOutcome::kWaiting;
    // The exchange holds the stack, named as waiting, until the server lists it or it ends.
    if (PassBagItem(game, stack.slot, DLG_QUANTITY, DLG_EXCHANGE)) AwaitListing(game, stack.slot);
    SendExchangeAdd(game, stack.slot, stack.count);
    return CountOutcome::kStarted;
}
