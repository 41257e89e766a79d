// The rows of the edition features' dialogs still to be built: their layout, set-up and
// clean-up, how they are pressed and closed, and stand-in handlers.
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "net/message_ids.h"
#include "ui/bag_items.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"
#include "ui/ui.h"
#include "ui_town/dlg_shop.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kMajestyLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kFriendsLayout = {269, 380, {{310, 10}, {310, 10}, {310, 10}}};
constexpr DialogLayout kAchievementsLayout = {310, 405, {{20, 20}, {20, 20}, {20, 20}}};
constexpr DialogLayout kMarketLayout = {269, 380, {{50, 30}, {50, 30}, {50, 30}}};
constexpr DialogLayout kRankStatsLayout = {258, 272, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kRebirthLayout = {353, 414, {{100, 50}, {100, 50}, {100, 50}}};
constexpr DialogLayout kPageLayout = {258, 339, {{20, 65}, {20, 65}, {20, 65}}};
constexpr DialogLayout kTradeBallLayout = {252, 130, {{100, 50}, {100, 50}, {100, 50}}};
constexpr DialogLayout kCraftLayout = {258, 339, {{350, 80}, {350, 80}, {350, 80}}};
constexpr DialogLayout kSmallQuestionLayout = {269, 120, {{345, 190}, {345, 190}, {345, 190}}};

// ---- Majesty ----

int MajestySetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.x = static_cast<int16_t>(game.dialogs[DLG_LEVEL_UP].x + 10);
    box.y = static_cast<int16_t>(game.dialogs[DLG_LEVEL_UP].y + 10);
    box.mode = 0;
    box.view = 0;
    box.values[0] = 0;
    EndSkillUse(game);
    return kOpenGoesOn;
}

void MajestyCleanUp(CGame& game, CDialogBox&) {
    ClearDialogCloseValues(game);
    game.majestyDialogState = 0;
    ClearMajestyChanged(game);
}

// ---- Lists with a view row ----

int ViewAtTop(CGame&, CDialogBox& box, int, int, int) {
    box.view = 0;
    return kOpenGoesOn;
}

// The page to show comes as the mode; the dialog starts in mode 0.
int ViewTakesModeThenModeZero(CGame&, CDialogBox& box, int mode, int, int) {
    box.view = static_cast<int16_t>(mode);
    box.mode = 0;
    return kOpenGoesOn;
}

void FriendsCleanUp(CGame& game, CDialogBox&) {
    game.SaveMuteList();
}

bool FriendsThumb(const CDialogBox&, int x, int y) {
    return InsideBox(x, y, 246, 32, 260, 336);
}

// ---- Markets ----

int OwnMarketSetUp(CGame& game, CDialogBox&, int, int, int) {
    game.marketSetupActive = 1;
    return kOpenGoesOn;
}

// Closing the stall takes its items back and tells buyers it is closed.
void OwnMarketCleanUp(CGame& game, CDialogBox&) {
    for (CMarketSlot& slot : game.ownMarketSlots) {
        FreeBagSlot(game, slot.bagIndex);
        slot.bagIndex = -1;
        slot.quantity = 0;
        slot.price = 0;
        std::memset(slot.name, 0, sizeof slot.name);
        std::memset(slot.line1, 0, sizeof slot.line1);
        std::memset(slot.line2, 0, sizeof slot.line2);
    }
    if (game.marketOpen != 0) game.SendGameMessage(MSG_STALL_STATE, 0, 0, -1, 0, 0, nullptr, 0);
    game.marketOpen = 0;
    game.marketSetupActive = 0;
}

int MarketBuySetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.mode = 0;
    box.view = 1;
    game.marketBuyCurrency = 0;
    return kOpenGoesOn;
}

void MarketBuyCleanUp(CGame& game, CDialogBox&) {
    for (auto& item : game.marketBuyItems) item.reset();
}

void MarketPlaceCleanUp(CGame&, CDialogBox& box) {
    box.mode = 0;
}

int NpcTalkExtraSetUp(CGame&, CDialogBox& box, int, int, int) {
    box.values[0] = 0;
    return kOpenGoesOn;
}

int RankStatsSetUp(CGame& game, CDialogBox& box, int, int, int) {
    PlaceBesideCharacterDialog(game, box);
    box.values[0] = game.rankPoints;
    return kOpenGoesOn;
}

}  // namespace

// placeholder: the majesty dialog comes with its issue.
extern const DialogRow kDlgMajestyRow = {
    .id = DLG_MAJESTY,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = MajestySetUp,
    .cleanUp = MajestyCleanUp,
    .layout = &kMajestyLayout,
};

// placeholder: the friends and mute lists come with their issue.
extern const DialogRow kDlgFriendsRow = {
    .id = DLG_FRIENDS,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = ViewAtTop,
    .cleanUp = FriendsCleanUp,
    .layout = &kFriendsLayout,
    .onScrollThumb = FriendsThumb,
};

// placeholder: the achievements come with their issue.
extern const DialogRow kDlgAchievementsRow = {
    .id = DLG_ACHIEVEMENTS,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kAchievementsLayout,
};

// placeholder: the own stall's drawing and clicks come with its issue.
extern const DialogRow kDlgOwnMarketRow = {
    .id = DLG_OWN_MARKET,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = DlgOwnMarketDrop,
    .setUp = OwnMarketSetUp,
    .cleanUp = OwnMarketCleanUp,
    .layout = &kMarketLayout,
};

// placeholder: buying from a stall comes with its issue.
extern const DialogRow kDlgMarketBuyRow = {
    .id = DLG_MARKET_BUY,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = MarketBuySetUp,
    .cleanUp = MarketBuyCleanUp,
    .layout = &kMarketLayout,
};

// A record the NPC talk keeps beside its own; never drawn.
extern const DialogRow kDlgNpcTalkExtraRow = {
    .id = DLG_NPC_TALK_EXTRA,
    .setUp = NpcTalkExtraSetUp,
};

// placeholder: the rank dialog comes with the rank system.
extern const DialogRow kDlgRankStatsRow = {
    .id = DLG_RANK_STATS,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = RankStatsSetUp,
    .layout = &kRankStatsLayout,
};

// placeholder: rebirth comes with its issue.
extern const DialogRow kDlgRebirthRow = {
    .id = DLG_REBIRTH,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = ViewTakesModeThenModeZero,
    .layout = &kRebirthLayout,
};

// placeholder: the market place comes with its issue.
extern const DialogRow kDlgMarketPlaceRow = {
    .id = DLG_MARKET_PLACE,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .setUp = ResetModeAndView,
    .cleanUp = MarketPlaceCleanUp,
    .layout = &kMarketLayout,
};

// placeholder: the trades come with their issue.
extern const DialogRow kDlgTradesRow = {
    .id = DLG_TRADES,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = ViewTakesModeThenModeZero,
    .layout = &kPageLayout,
};

// placeholder: the trade ball confirmation comes with the trades.
extern const DialogRow kDlgTradeBallConfirmRow = {
    .id = DLG_TRADE_BALL_CONFIRM,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kTradeBallLayout,
};

// placeholder: the hunt bag comes with its issue.
extern const DialogRow kDlgHuntBagRow = {
    .id = DLG_HUNT_BAG,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kCraftLayout,
};

// ---- What the server changes of the stone craft and rank dialogs ----

int TakeStoneResult(CGame& game, int slot, bool success) {
    constexpr int16_t kAsking = 1;
    constexpr int16_t kWaiting = 2;
    constexpr int16_t kApplied = 3;
    CDialogBox& box = game.dialogs[DLG_STONE_CRAFT];
    if (game.dialogOpen[DLG_STONE_CRAFT] == 0 || box.mode != kWaiting) return 0;
    if (!success) {
        box.mode = kAsking;
        return 1;
    }
    if (slot < 0 || static_cast<size_t>(slot) >= game.bagItems.size()) return 0;
    const int32_t held = box.values[0];
    if (held != -1 && held != slot) UnlockBagItem(game, held);
    box.values[0] = slot;
    LockBagItem(game, slot);
    box.mode = kApplied;
    return 2;
}

// placeholder: the rank dialog's allocation fields come with that dialog.
void SetRankStatsBonuses(CGame& game, int32_t strength, int32_t intelligence, int32_t dexterity,
                         int32_t magic) {
    CDialogBox& box = game.dialogs[DLG_RANK_STATS];
    box.values[1] = strength;
    box.values[2] = intelligence;
    box.values[3] = dexterity;
    box.values[4] = magic;
}
