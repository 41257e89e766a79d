// The sell list (DLG_SELL_LIST): up to twelve bag items dropped on it for the shop keeper or the
// blacksmith, sent together in one message.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

// Shows a list of bag items for sale and sends it off as one message. A drop adds an entry at once
// when the item is single, while a stack of two or more first asks for a count and comes back
// through CompleteSellListCount. Both ways leave the bag item held for DLG_SELL_LIST until a click
// on its row or the clean-up releases it. The entries live in game.sellList, where a bagSlot of -1
// marks a free one, and removals close the gap so that the used entries stay at the front.
constexpr DialogLayout kLayout = {258, 339, {{170, 70}, {170, 70}, {170, 70}}};

// Taken from the array itself, so the loops follow its size; the notices below spell out the 12 as
// text.
constexpr int kEntries = static_cast<int>(std::extent_v<decltype(TownState::sellList)>);
constexpr int kRowTop = 55;
constexpr int kRowHeight = 15;
// A name and its description lines shorter than this go on one row.
constexpr size_t kOneRowChars = 36;

constexpr int kSellX = 30;
constexpr int kCancelX = 154;
constexpr int kButtonTop = 292;

constexpr const char* kHelp[] = {
    "Drag the item that you want to", "sell from your bag. You can sell",
    "up to 12 items simultaneously.", "You cannot sell exhausted items.",
    "If you want to remove sel-",     "ected item from the list, ",
    "click the name of the item.",    "* Drop the items to sell here! *",
};
// Runs parallel to kHelp, one height per line: a line added there needs its height here, since
// Draw loops over the size of kHelp.
constexpr int kHelpY[] = {80, 95, 110, 125, 145, 160, 175, 205};

// The sides are exclusive, top and bottom inclusive. Row 0 covers 55 to 69 below the box's top and
// row 1 starts at 70, so no point lies on two rows.
bool OnRow(const CDialogBox& box, int mouseX, int mouseY, int r) {
    const int top = box.y + kRowTop + kRowHeight * r;
    return mouseX > box.x + 25 && mouseX < box.x + 250 && mouseY >= top && mouseY <= top + 14;
}

bool OnButton(const CDialogBox& box, int mouseX, int mouseY, int dx) {
    return InsideBox(mouseX, mouseY, box.x + dx, box.y + kButtonTop, box.x + dx + 74,
                     box.y + kButtonTop + 20);
}

bool ListEmpty(const CGame& game) {
    return std::all_of(std::begin(game.sellList), std::end(game.sellList),
                       [](const CSellListEntry& e) { return e.bagSlot == -1; });
}

bool Listed(const CGame& game, int slot) {
    return std::any_of(std::begin(game.sellList), std::end(game.sellList),
                       [slot](const CSellListEntry& e) { return e.bagSlot == slot; });
}

// The description lines in brackets: "(a, b)" with both, "(a)" with one.
void Bracketed(char* out, size_t size, const ItemText& line1, const ItemText& line2) {
    // Callers pass at least one line that isn't empty. With just one, the other prints as nothing,
    // so its position doesn't matter.
    if (line1[0] != '\0' && line2[0] != '\0') {
        std::snprintf(out, size, "(%s, %s)", line1, line2);
    } else {
        std::snprintf(out, size, "(%s%s)", line1, line2);
    }
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_SELL_LIST];
    const int x = box.x;
    const int y = box.y;
    const int right = x + box.width;
    game.DrawDialogShade(x, y, DLG_SELL_LIST);
    game.DrawCenteredTitle(x, right, y + 3, "Items for sale", kWhite);

    // A long entry under the mouse shows its lines on the next row instead of that row's entry.
    bool nextRowTaken = false;
    for (int r = 0; r < kEntries; ++r) {
        // Skips one entry only: with a long entry hovered in row 3, its lines stand in row 4 and
        // drawing resumes with row 5.
        if (nextRowTaken) {
            nextRowTaken = false;
            continue;
        }
        const CSellListEntry& entry = game.sellList[r];
        const CItem* const item = BagItemAt(game, entry.bagSlot);
        // Covers both a free entry and a slot whose item is gone; the row stays blank.
        if (item == nullptr) continue;
        // The entry's own count stands before a name that carries none.
        ItemText name, line1, line2;
        game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                          item->bonusValue);
        const bool special = game.specialItemName != 0;
        const bool hovered = OnRow(box, mouseX, mouseY, r);
        const int rowY = y + kRowTop + kRowHeight * r;
        char text[3 * sizeof(ItemText) + 16];
        const bool described = line1[0] != '\0' || line2[0] != '\0';
        // A counted entry shows count and name alone; its description lines appear neither beside
        // it nor on hover.
        if (entry.count >= 2) {
            std::snprintf(text, sizeof text, "%d %s", entry.count, name);
        } else if (!described) {
            // The brackets and comma aren't counted: 12, 10 and 13 characters make 35 and share
            // the row, while one more moves the lines to the hover row.
            std::snprintf(text, sizeof text, "%s", name);
        } else if (std::strlen(name) + std::strlen(line1) + std::strlen(line2) < kOneRowChars) {
            char lines[2 * sizeof(ItemText) + 4];
            Bracketed(lines, sizeof lines, line1, line2);
            std::snprintf(text, sizeof text, "%s%s", name, lines);
        } else {
            std::snprintf(text, sizeof text, "%s", name);
            if (hovered) {
                char lines[2 * sizeof(ItemText) + 4];
                Bracketed(lines, sizeof lines, line1, line2);
                game.DrawCenteredText(x, right, rowY + kRowHeight, lines, kGrey);
                // On the last row there is no entry left to skip, and the lines are simply drawn
                // below it.
                nextRowTaken = true;
            }
        }
        // Hovering wins over the special colour, so a special item turns white under the mouse.
        if (hovered || !special) {
            game.DrawCenteredText(x, right, rowY, text, kWhite);
        } else {
            game.DrawCenteredText(x, right, rowY, text, kBrightGreen);
        }
    }

    const bool empty = ListEmpty(game);
    if (empty) {
        for (size_t i = 0; i < std::size(kHelp); ++i) {
            game.DrawCenteredText(x, right, y + kHelpY[i], kHelp[i], kWhite);
        }
    }
    const bool sellLit = !empty && OnButton(box, mouseX, mouseY, kSellX);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kSellX, y + kButtonTop,
                             ButtonFrame(BUTTON_SELL, sellLit), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kCancelX, y + kButtonTop,
                             ButtonFrame(BUTTON_CANCEL, OnButton(box, mouseX, mouseY, kCancelX)), 0,
                             0);
}

// One ascending pass: every free entry takes its successor, which closes one gap.
void CloseGap(CGame& game) {
    for (int i = 0; i + 1 < kEntries; ++i) {
        if (game.sellList[i].bagSlot != -1) continue;
        game.sellList[i] = game.sellList[i + 1];
        game.sellList[i + 1] = CSellListEntry{-1, 0};
    }
}

void Click(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_SELL_LIST];
    for (int r = 0; r < kEntries; ++r) {
        if (!OnRow(box, mouseX, mouseY, r)) continue;
        CSellListEntry& entry = game.sellList[r];
        // A click on a free row ends here. The rows end well above the buttons, so no button click
        // is lost.
        if (entry.bagSlot == -1) return;
        // The release needs the entry's slot number, so it comes before the entry is cleared.
        ReleaseBagItem(game, entry.bagSlot, DLG_SELL_LIST);
        entry = CSellListEntry{-1, 0};
        PlayClickSound(game);
        CloseGap(game);
        return;
    }
    if (OnButton(box, mouseX, mouseY, kSellX)) {
        // Sent before closing, because CleanUp empties the list.
        SendSellList(game);
        PlayClickSound(game);
        game.CloseDialogBox(DLG_SELL_LIST);
    } else if (OnButton(box, mouseX, mouseY, kCancelX)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_SELL_LIST);
    }
}

void Drop(CGame& game, int mouseX, int mouseY) {
    const int slot = game.dragSource;
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr || BagItemBusy(game, slot) || game.currentCommand < 0) return;
    if (RefusedWhileCountOpen(game)) return;
    if (Listed(game, slot)) {
        AddNotice(game, "That is already on the list.");
        return;
    }
    // The refusal doubles as the format string for the item's name; null lets the sale go on.
    if (const char* const refusal = SaleRefusal(*item, true)) {
        ItemText name, line1, line2;
        game.GetItemDescription(*item, name, line1, line2);
        char text[sizeof(ItemText) + 64];
        std::snprintf(text, sizeof text, refusal, name);
        AddNotice(game, text);
        return;
    }
    // Nothing is listed or held for this dialog yet; that happens in CompleteSellListCount once
    // the count is given. A stack of one skips the question.
    if ((item->kind == ITEM_KIND_STACK || item->kind == ITEM_KIND_ARROW) && item->count >= 2) {
        AskQuantityForDialog(game, QUANTITY_SELL_LIST, slot, mouseX, mouseY);
        return;
    }
    // The hold follows only a successful add, so a full list leaves the item free in the bag.
    if (!AddToSellList(game, slot, 1)) {
        AddNotice(game, "You cannot sell more than 12 items at the same time.");
        return;
    }
    HoldBagItem(game, slot, DLG_SELL_LIST);
}

void CleanUp(CGame& game, CDialogBox&) {
    // A count still being asked for this list is closed too, so that it can't add an entry after
    // the list is emptied.
    CloseCountFor(game, DLG_SELL_LIST);
    for (CSellListEntry& entry : game.sellList) {
        ReleaseBagItem(game, entry.bagSlot, DLG_SELL_LIST);
        entry = CSellListEntry{-1, 0};
    }
}

}  // namespace

// Drops the entry without releasing the bag item's hold, unlike a click on the row. One CloseGap
// pass is enough for a slot listed once, and it changes nothing when the slot wasn't listed.
void ForgetSellListItem(CGame& game, int slot) {
    for (CSellListEntry& entry : game.sellList) {
        if (entry.bagSlot == slot) entry = CSellListEntry{-1, 0};
    }
    CloseGap(game);
}

// A const object at namespace scope is local to its file by default; extern lets the dialog table
// refer to this one.
extern const DialogRow kDlgSellListRow = {
    .id = DLG_SELL_LIST,
    .draw = Draw,
    .click = Click,
    .drop = Drop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .cleanUp = CleanUp,
    .layout = &kLayout,
};

void NameSellListItems(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_SELL_LIST] == 0) return;
    for (const CSellListEntry& entry : game.sellList) out.Add(game, DLG_SELL_LIST, entry.bagSlot);
}

CountOutcome CompleteSellListCount(CGame& game, const CountedStack& stack) {
    if (!AddToSellList(game, stack.slot, stack.count)) {
        AddNotice(game, "You can not see more than 12 items at the same time");
        return CountOutcome::kRefused;
    }
    // The hold moves from the count dialog to the list. On refusal it isn't passed on, and the
    // outcome tells the caller that nothing was listed.
    PassBagItem(game, stack.slot, DLG_QUANTITY, DLG_SELL_LIST);
    return CountOutcome::kStarted;
}
