// The hunt bag dialog (DLG_HUNT_BAG): what the party's raffle handed out and who won it, the
// items in the bag with who put them in, and the leader's requests. The texts are Spanish; the
// server decides everything and its notices bring the state shown.
#include <array>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "features/hunt_bag_dialog.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{350, 80}, {350, 80}, {350, 80}}};

constexpr int kFirstRowTop = 50;
constexpr int kRowPitch = 15;
// The rows that fit above the count line at y + 250; the prizes and the bag's items together
// can make 48, which scroll through the list's thumb and the wheel.
constexpr int kShownRows = 13;
constexpr int kRowHeight = 13;
constexpr int kNameLeft = 15;
constexpr int kNameRight = 165;
constexpr int kRightColumnLeft = 170;
constexpr int kRightColumnMargin = 10;
constexpr uint32_t kFreshPrizeMs = 2000;
constexpr int kButtonTop = 292;
constexpr int kRaffleLeft = 30;
constexpr int kCloseLeft = 154;
// The drawn dialog button: a click anywhere on it counts, down to its last row.
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 22;

const CHuntBag& Bag(const CGame& game) {
    return game.huntBag;
}
int ItemCount(const CGame& game) {
    const int count = Bag(game).itemCount;
    return count < 0 ? 0 : count > 24 ? 24 : count;
}
int PrizeCount(const CGame& game) {
    const int count = Bag(game).prizeCount;
    return count < 0 ? 0 : count > 24 ? 24 : count;
}

// The prizes and the bag's items, one row each, in that order.
int RowCount(const CGame& game) {
    return PrizeCount(game) + ItemCount(game);
}

// The shown place of a list row, or -1 when the list is scrolled past it.
int ShownPlace(const CGame& game, int row) {
    const int place = row - game.dialogs[DLG_HUNT_BAG].view;
    return place >= 0 && place < kShownRows ? place : -1;
}

// The leader may change the bag while no raffle runs and the bag is not sealed.
bool LeaderMayChange(const CGame& game) {
    return IsHuntBagLeader(game) && Bag(game).raffleRunning == 0 && Bag(game).huntMode == 0;
}

bool OnRow(int mx, int my, int place) {
    if (place < 0) return false;
    const int top = kFirstRowTop + kRowPitch * place;
    return mx >= kNameLeft && mx <= kNameRight && my >= top && my < top + kRowHeight;
}
bool OnButton(int mx, int my, int left) {
    return mx >= left && mx < left + kButtonWidth && my >= kButtonTop &&
           my < kButtonTop + kButtonHeight;
}

// A row: the number, ". " and a whole display name.
using NumberedText = char[sizeof(ItemText) + 16];

// "n. name": the display name from the item's name and attribute word; the count is no part of
// it, and the bag carries no bonus value.
void NumberedName(CGame& game, int number, const char* item, int32_t attribute, NumberedText& out) {
    ItemText shown, line1, line2;
    char name[21] = {};
    std::memcpy(name, item, strnlen(item, 20));
    game.GetItemDescriptionFromFields(name, static_cast<uint32_t>(attribute), shown, line1, line2,
                                      0);
    std::snprintf(out, sizeof out, "%d. %s", number, shown);
}

void Text(CGame& game, int x, int y, const char* text, Rgb c) {
    game.DrawText(x, y, text, c);
}
void Centred(CGame& game, int left, int right, int y, const char* text, Rgb c) {
    game.DrawCenteredText(left, right, y, text, c);
}

void DrawRows(CGame& game, int mx, int my) {
    const CDialogBox& box = game.dialogs[DLG_HUNT_BAG];
    const CHuntBag& bag = Bag(game);
    const int x = box.x;
    const int y = box.y;
    const int rightLeft = x + kRightColumnLeft;
    const int rightRight = x + box.width - kRightColumnMargin;
    const int prizes = PrizeCount(game);
    const int items = ItemCount(game);
    if (prizes == 0 && items == 0) {
        Text(game, x + kNameLeft, y + kFirstRowTop, "( vacia )", kMidGrey);
        return;
    }
    NumberedText line;
    char name[13];
    for (int r = 0; r < prizes; ++r) {
        const int place = ShownPlace(game, r);
        if (place < 0) continue;
        const int top = y + kFirstRowTop + kRowPitch * place;
        const bool fresh =
            game.frameTime - static_cast<uint32_t>(bag.prizeTimes[r]) < kFreshPrizeMs;
        NumberedName(game, r + 1, bag.prizes[r], bag.prizeAttributes[r], line);
        Text(game, x + kNameLeft, top, line, fresh ? kFreshPrize : kOldPrize);
        std::memcpy(name, bag.winners[r], 12);
        name[12] = '\0';
        Centred(game, rightLeft, rightRight, top, name, fresh ? kFreshPrize : kWinnerName);
    }
    const bool mayTake = LeaderMayChange(game);
    for (int i = 0; i < items; ++i) {
        const int r = prizes + i;
        const int place = ShownPlace(game, r);
        if (place < 0) continue;
        const int top = y + kFirstRowTop + kRowPitch * place;
        const bool own = std::strncmp(bag.owners[i], game.playerName, 12) == 0;
        Rgb c = own ? kOwnItem : kGrey;
        if (own && mayTake && OnRow(mx, my, place)) c = kTakeItem;
        NumberedName(game, r + 1, bag.items[i], bag.itemAttributes[i], line);
        Text(game, x + kNameLeft, top, line, c);
        Centred(game, rightLeft, rightRight, top, "-", kDimGrey);
    }
}

void DrawStatus(CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_HUNT_BAG];
    const CHuntBag& bag = Bag(game);
    const int left = box.x;
    const int right = box.x + box.width;
    const int top = box.y + 262;
    if (bag.raffleRunning != 0) {
        Centred(game, left, right, top, "[ Sorteo en curso ]", kRed);
    } else if (bag.huntMode != 0) {
        Centred(game, left, right, top, "[ Modo Hunt: bag sellada ]", kAlertRed);
    } else if (IsHuntBagLeader(game) && bag.viewTotal > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "Mirando: %d/%d", bag.viewIndex, bag.viewTotal);
        Centred(game, left, right, top, text,
                bag.viewIndex >= bag.viewTotal ? kViewedRed : kAlertRed);
    } else if (IsHuntBagLeader(game)) {
        Centred(game, left, right, top, "Arrastra un item para agregarlo", kStatusRed);
    } else {
        Centred(game, left, right, top, "Hunt Bag del lider", kStatusRed);
    }
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    DlgHuntBagDraw(game, mouseX, mouseY, wheel, leftButton);
}

// The thumb's bar takes the press while the list scrolls.
bool OnThumb(const CGame& game, const CDialogBox& box, int x, int y) {
    return RowCount(game) > kShownRows && OnListScrollBar(box, x, y);
}

}  // namespace

bool IsHuntBagLeader(const CGame& game) {
    return std::strncmp(game.partyMemberNames[0], game.playerName, sizeof game.playerName) == 0 &&
           game.partyMemberNames[0][0] != '\0';
}

int HuntBagPartySize(const CGame& game) {
    int size = 0;
    for (const auto& name : game.partyMemberNames) {
        if (name[0] != '\0') ++size;
    }
    return size == 0 ? 1 : size;
}

bool HuntBagRafflePossible(const CGame& game) {
    const int count = ItemCount(game);
    return count > 0 && count % HuntBagPartySize(game) == 0;
}

int HuntBagTarget(const CGame& game) {
    const int size = HuntBagPartySize(game);
    const int count = ItemCount(game);
    if (count == 0) return size;
    return (count + size - 1) / size * size;
}

void DlgHuntBagDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_HUNT_BAG];
    const int x = box.x;
    const int y = box.y;
    const int right = x + box.width;
    game.DrawDialogShade(x, y, DLG_HUNT_BAG);
    ScrollDialogList(game, box, RowCount(game), kShownRows, mouseX, mouseY, wheel, leftButton);
    game.DrawCenteredTitle(x, right, y + 3, "Hunt Bag", kUntinted);
    game.DrawCenteredTitle(x, right, y + 4, "Hunt Bag", kTitleGold);
    Text(game, x + kNameLeft, y + 25, "Item", kGrey);
    Centred(game, x + kRightColumnLeft, right - kRightColumnMargin, y + 25, "Sorteo", kGrey);
    Text(game, x + kNameLeft, y + 35, "-----------------------------------", kDimGrey);
    DrawRows(game, mouseX - x, mouseY - y);

    const bool possible = HuntBagRafflePossible(game);
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", ItemCount(game), HuntBagTarget(game));
    Centred(game, x, right, y + 250, count, possible ? kEnoughGreen : kShortRed);
    DrawStatus(game);

    if (IsHuntBagLeader(game) && ItemCount(game) > 0) {
        if (Bag(game).huntMode == 0 && possible) {
            game.DrawButton(x, y, mouseX, mouseY, kRaffleLeft, kButtonTop, "Sortear");
        } else {
            game.DrawDisabledButton(x, y, 0, 0, "Sortear");
        }
    }
    game.DrawButton(x, y, mouseX, mouseY, kCloseLeft, kButtonTop, "Cerrar");
}

void DlgHuntBagClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_HUNT_BAG];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    const int items = ItemCount(game);
    if (LeaderMayChange(game) && items > 0) {
        const int prizes = PrizeCount(game);
        for (int i = 0; i < items; ++i) {
            if (!OnRow(mx, my, ShownPlace(game, prizes + i))) continue;
            SendHuntBagTake(game, i);
            PlayClickSound(game);
            return;
        }
    }
    if (OnButton(mx, my, kRaffleLeft)) {
        if (IsHuntBagLeader(game) && items > 0 && Bag(game).huntMode == 0 &&
            HuntBagRafflePossible(game)) {
            SendHuntBagRaffle(game);
            PlayClickSound(game);
        }
    } else if (OnButton(mx, my, kCloseLeft)) {
        game.CloseDialogBox(DLG_HUNT_BAG);
        PlayClickSound(game);
    }
}

void DlgHuntBagDrop(CGame& game, int, int) {
    if (!IsHuntBagLeader(game) || Bag(game).huntMode != 0) return;
    const int index = game.dragSource;
    // A busy item belongs to another dialog or request: the bag does not take it.
    if (BagItemAt(game, index) == nullptr || BagItemBusy(game, index)) return;
    SendHuntBagAdd(game, index);
}

extern const DialogRow kDlgHuntBagRow = {
    .id = DLG_HUNT_BAG,
    .draw = Draw,
    .click = DlgHuntBagClick,
    .drop = DlgHuntBagDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .onScrollThumb = OnThumb,
    .onLayout = ClearHuntBagItems,
};

bool HuntBagOpen(const CGame& game) {
    return game.dialogOpen[DLG_HUNT_BAG] != 0;
}
