// The player's own stall (DLG_OWN_MARKET): the market spots it may stand on, the items and
// prices it lists, the two buttons that open it for contribution or for coins, and the view of
// the open stall with the sold items marked.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "features/features.h"
#include "features/market_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/display.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite_slots.h"
#include "media/text_draw.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {269, 380, {{50, 30}, {50, 30}, {50, 30}}};

constexpr int32_t kSoldPrice = -1;

// The record's extras: 1 while an opening was sent and its answer has not come. The server's
// stall then holds the rows that were sent, so the shown rows stay as they are (none taken off,
// none added) until the answer.
constexpr size_t kOpeningWaiting = 0;
// The answers still due to a stall the player has closed: one for every close the server was
// told of, and one for an opening whose dialog closed before its answer. The server answers in
// order, so they come before any answer to a stall set up since, and change nothing of it.
constexpr size_t kAnswersToClosed = 1;

// The market spots: each x with the y values allowed on it.
struct SpotColumn {
    int x;
    int ys[4];  // 0 ends the list
};
constexpr SpotColumn kSpots[] = {
    {61, {110}},
    {64, {108}},
    {67, {106, 115}},
    {68, {117}},
    {70, {104, 113}},
    {71, {115}},
    {73, {102, 111}},
    {74, {113}},
    {76, {100, 109, 121}},
    {77, {111, 123}},
    {79, {98, 107, 119}},
    {80, {109, 121}},
    {82, {96, 105, 117}},
    {83, {107, 119}},
    {85, {94, 103, 115, 127}},
    {86, {105, 117}},
    {88, {92, 101, 113, 125}},
    {89, {103, 115}},
    {91, {99, 111, 123}},
    {92, {101, 113}},
    {94, {97, 109, 121}},
    {95, {99, 111}},
    {97, {107, 119}},
    {98, {109}},
    {100, {105, 117}},
    {101, {107}},
    {103, {103, 115}},
    {104, {105}},
    {106, {113}},
    {109, {111}},
    {112, {109}},
};

// The buttons along the bottom, relative to the dialog (edges included).
struct Button {
    int left;
    int sprite;
    int frame;  // the frame under the mouse is the next one
};
constexpr Button kContributionButton = {22, SPRITE_BUTTONS, BUTTONS_CONTRIBUTION};
constexpr Button kCoinButton = {98, SPRITE_BUTTONS, BUTTONS_COINS};
constexpr Button kCloseButton = {174, SPRITE_DIALOG_BUTTONS, BUTTON_CANCEL};
constexpr int kButtonTop = 339;
constexpr int kButtonWidth = 74;
constexpr int kButtonHeight = 20;

bool OnButton(const CDialogBox& box, int mouseX, int mouseY, const Button& b) {
    return InsideBox(mouseX, mouseY, box.x + b.left, box.y + kButtonTop,
                     box.x + b.left + kButtonWidth, box.y + kButtonTop + kButtonHeight);
}

constexpr const char* kHelpLines[] = {
    "Drag the item that you want to", "sell from your bag. You can sell",
    "up to 12 items simultaneously.", "You cannot sell exhausted items.",
    "If you want to remove sel-",     "ected item from the list,",
    "click the name of the item.",    "* Drop the items to sell here! *",
};
constexpr int kHelpTops[] = {80, 95, 110, 125, 145, 160, 175, 205};

bool Used(const CMarketSlot& slot) {
    return slot.bagIndex != -1;
}

bool AnyUsed(const CGame& game) {
    return std::any_of(std::begin(game.ownMarketSlots), std::end(game.ownMarketSlots), Used);
}

void Empty(CMarketSlot& slot) {
    slot = CMarketSlot{};
    slot.bagIndex = -1;
}

void DrawTitle(CGame& game, int x, int y, const char* text) {
    game.DrawBitmapText(x, y, text, kUntinted);
    game.DrawBitmapText(x + 1, y + 1, text, kGold);
}

void DrawRow(CGame& game, int x, int y, int row, const CMarketSlot& slot) {
    const int top = y + 50 + 15 * row;
    const bool sold = slot.price == kSoldPrice;
    const uint32_t colour = sold ? kRed : kBrightGreen;
    char price[16];
    std::snprintf(price, sizeof price, "%d", slot.price);
    const char* const priceText = sold ? "SOLD!" : price;
    game.DrawText(x + 19, top - 1, slot.name, kBlack);
    game.DrawText(x + 20, top, slot.name, colour);
    game.DrawText(x + 202, top - 1, priceText, kBlack);
    game.DrawText(x + 203, top, priceText, colour);
}

void DrawButton(CGame& game, const CDialogBox& box, int mouseX, int mouseY, const Button& b,
                bool lit) {
    const bool over = lit && OnButton(box, mouseX, mouseY, b);
    game.DrawInterfaceSprite(static_cast<int8_t>(b.sprite), box.x + b.left, box.y + kButtonTop,
                             ButtonFrame(b.frame, over), 0, 0);
}

// The item of row `row` leaves the stall: its bag item is free again and the later rows move
// up one, so that the used rows stay a run from row 0.
void TakeOutRow(CGame& game, int row) {
    CMarketSlot* const slots = game.ownMarketSlots;
    ReleaseBagItem(game, slots[row].bagIndex, DLG_OWN_MARKET);
    slots[row].bagIndex = -1;
    slots[row].price = 0;
    for (int j = 0; j + 1 < kMarketSlots; ++j) {
        if (Used(slots[j])) continue;
        slots[j] = slots[j + 1];
        Empty(slots[j + 1]);
    }
}

void RemoveRow(CGame& game, int row) {
    TakeOutRow(game, row);
    PlayClickSound(game);
}

void OpenStall(CGame& game, int16_t currency) {
    // An opening that could not be sent waits for no answer.
    if (SendStallState(game, currency) == 1) {
        SendMarketItems(game);
        game.dialogs[DLG_OWN_MARKET].extras[kOpeningWaiting] = 1;
    }
    PlayClickSound(game);
}

int SetUp(CGame& game, CDialogBox&, int, int, int) {
    game.marketSetupActive = 1;
    return kOpenGoesOn;
}

// Closing the stall takes its items back and tells buyers it is closed. An opening still
// waiting ends with it: its late answer is the closed stall's (SetOwnStallOpen).
void CleanUp(CGame& game, CDialogBox& box) {
    if (box.extras[kOpeningWaiting] != 0) ++box.extras[kAnswersToClosed];
    box.extras[kOpeningWaiting] = 0;
    CloseCountFor(game, DLG_OWN_MARKET);
    for (CMarketSlot& slot : game.ownMarketSlots) {
        // A sold item has left the bag: its slot may hold another item by now.
        if (slot.price != kSoldPrice) ReleaseBagItem(game, slot.bagIndex, DLG_OWN_MARKET);
        Empty(slot);
    }
    if (game.marketOpen != 0) CloseStallOnServer(game);
    game.marketOpen = 0;
    game.marketSetupActive = 0;
}

// A new character has no answer of the last connection due.
void ForNewCharacter(CDialogBox& box) {
    box.extras[kOpeningWaiting] = 0;
    box.extras[kAnswersToClosed] = 0;
}

}  // namespace

bool OwnStallOnServer(const CGame& game) {
    return game.marketOpen != 0 || game.dialogs[DLG_OWN_MARKET].extras[kOpeningWaiting] != 0;
}

bool EndOwnStallOpening(CGame& game) {
    int32_t& waiting = game.dialogs[DLG_OWN_MARKET].extras[kOpeningWaiting];
    const bool waited = waiting != 0;
    waiting = 0;
    return waited;
}

void CloseStallOnServer(CGame& game) {
    if (SendStallState(game, STALL_CLOSED) == 1) {
        ++game.dialogs[DLG_OWN_MARKET].extras[kAnswersToClosed];
    }
}

bool TakeAnswerToClosedStall(CGame& game) {
    int32_t& due = game.dialogs[DLG_OWN_MARKET].extras[kAnswersToClosed];
    if (due <= 0) return false;
    --due;
    return true;
}

void ForgetStallItem(CGame& game, int slot) {
    for (int row = kMarketSlots - 1; row >= 0; --row) {
        const CMarketSlot& entry = game.ownMarketSlots[row];
        if (entry.bagIndex == slot && entry.price != kSoldPrice) TakeOutRow(game, row);
    }
}

bool CGame::IsOnMarketSpot() const {
    for (const SpotColumn& column : kSpots) {
        if (column.x != playerX) continue;
        for (const int y : column.ys) {
            if (y != 0 && y == playerY) return true;
        }
    }
    return false;
}

bool OnMarketRow(int dialogX, int dialogY, int mouseX, int mouseY, int row) {
    const int top = dialogY + 50 + 15 * row;
    return mouseX > dialogX + 20 && mouseX < dialogX + 250 && mouseY >= top && mouseY <= top + 14;
}

void DrawMarketRowTooltip(CGame& game, int mouseX, int mouseY, const char* name, const char* line1,
                          const char* line2) {
    int width = GetTextWidth(name);
    int lines = 0;
    for (const char* line : {line1, line2}) {
        if (line[0] == '\0') continue;
        width = std::max(width, static_cast<int>(GetTextWidth(line)));
        ++lines;
    }
    const ScreenPixels screen = CurrentScreenPixels();
    const int right = std::min(mouseX + width, screen.w - 1);
    const int bottom = std::min(mouseY + 41 + 15 * lines, screen.h - 1);
    game.display.ShadeBox(mouseX, mouseY + 25, right, bottom, SHADE_FILL_GREY);
    game.DrawCenteredText(mouseX, mouseX + width, mouseY + 25, name, kGreen);
    int top = mouseY + 25;
    for (const char* line : {line1, line2}) {
        if (line[0] == '\0') continue;
        top += 15;
        game.DrawText(mouseX, top, line, kGold);
    }
}

void SendMarketItems(CGame& game) {
    for (const CMarketSlot& slot : game.ownMarketSlots) {
        if (!Used(slot)) continue;
        SendStallItem(game, slot.bagIndex, slot.price);
    }
}

void DlgOwnMarketDraw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_OWN_MARKET];
    const int x = box.x;
    const int y = box.y;
    const bool open = game.marketOpen != 0;
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, x, y, WIDE_BOX_BOARD, 0, 0);
    game.DrawInterfaceSprite(SPRITE_LIST_FRAMES, x, y, LIST_FRAME_OVER_BOARD, 0, 0);
    if (open) {
        DrawTitle(game, x + 89, y + 11, "Market Open");
    } else {
        DrawTitle(game, x + 76, y + 11, "Creating Market");
    }
    game.DrawText(x + 22, y + 35, "ITEM", kBlack);
    game.DrawText(x + 23, y + 35, "ITEM", kBlack);
    game.DrawText(x + 203, y + 35, "PRICE", kBlack);
    game.DrawText(x + 204, y + 35, "PRICE", kBlack);

    const CMarketSlot* hovered = nullptr;
    for (int row = 0; row < kMarketSlots; ++row) {
        const CMarketSlot& slot = game.ownMarketSlots[row];
        if (!Used(slot)) continue;
        DrawRow(game, x, y, row, slot);
        if (OnMarketRow(x, y, mouseX, mouseY, row)) hovered = &slot;
    }
    const bool anyUsed = AnyUsed(game);
    // The help lines make way for the price entry of an item dropped on them: the entry opens at
    // the drop, over the lines, and its own texts would read through theirs.
    const bool pricing =
        game.dialogOpen[DLG_QUANTITY] != 0 && QuantityEntryTarget(game).target == QUANTITY_MARKET;
    if (!anyUsed && !pricing) {
        for (size_t i = 0; i < std::size(kHelpLines); ++i) {
            game.DrawCenteredText(x, x + box.width, y + kHelpTops[i], kHelpLines[i], kBlack);
        }
    }
    if (!open) {
        DrawButton(game, box, mouseX, mouseY, kContributionButton, anyUsed);
        DrawButton(game, box, mouseX, mouseY, kCoinButton, anyUsed);
    }
    DrawButton(game, box, mouseX, mouseY, kCloseButton, true);
    if (hovered != nullptr) {
        DrawMarketRowTooltip(game, mouseX, mouseY, hovered->name, hovered->line1, hovered->line2);
    }
}

void DlgOwnMarketClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_OWN_MARKET];
    // The rows the server was told stay until the stall closes, the opening's answer included.
    if (!OwnStallOnServer(game)) {
        for (int row = 0; row < kMarketSlots; ++row) {
            if (!OnMarketRow(box.x, box.y, mouseX, mouseY, row)) continue;
            if (Used(game.ownMarketSlots[row])) RemoveRow(game, row);
            return;
        }
    }
    // An opening asks once: while its answer is to come the server holds the rows it was sent,
    // and a second opening would list them again, whatever has taken them since.
    if (!OwnStallOnServer(game)) {
        if (OnButton(box, mouseX, mouseY, kContributionButton)) {
            OpenStall(game, STALL_CURRENCY_CONTRIBUTION);
            return;
        }
        if (OnButton(box, mouseX, mouseY, kCoinButton)) {
            OpenStall(game, STALL_CURRENCY_COIN);
            return;
        }
    }
    if (OnButton(box, mouseX, mouseY, kCloseButton)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_OWN_MARKET);
    }
}

extern const DialogRow kDlgOwnMarketRow = {
    .id = DLG_OWN_MARKET,
    .draw = DlgOwnMarketDraw,
    .click = DlgOwnMarketClick,
    .drop = DlgOwnMarketDrop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
};

void NameStallItems(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_OWN_MARKET] == 0) return;
    for (const CMarketSlot& entry : game.ownMarketSlots) {
        if (entry.price != kSoldPrice) out.Add(game, DLG_OWN_MARKET, entry.bagIndex);
    }
}

CountOutcome CompleteStallCount(CGame& game, const CountedStack& stack) {
    // An opening that waits for its answer has told the server its rows already.
    if (OwnStallOnServer(game)) {
        AddNotice(game, "Market is open now!");
        return CountOutcome::kRefused;
    }
    if (stack.price == 0) return CountOutcome::kWaiting;
    const bool room = std::any_of(std::begin(game.ownMarketSlots), std::end(game.ownMarketSlots),
                                  [](const CMarketSlot& entry) { return entry.bagIndex == -1; });
    if (!room) return CountOutcome::kRefused;
    PutOnOwnStall(game, stack.slot, stack.price);
    PassBagItem(game, stack.slot, DLG_QUANTITY, DLG_OWN_MARKET);
    return CountOutcome::kStarted;
}

void ToggleOwnStall(CGame& game) {
    if (game.dialogOpen[DLG_OWN_MARKET] != 0) {
        game.CloseDialogBox(DLG_OWN_MARKET);
        game.CloseDialogBox(DLG_INVENTORY);
    } else {
        game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    }
}
