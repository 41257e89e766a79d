// The rows of the town, trade, social and war dialogs still to be built: their layout, set-up
// and clean-up, how they are pressed, dragged and closed, and stand-in handlers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"
#include "ui_town/dlg_shop.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kMagicShopLayout = {354, 328, {{30, 30}, {30, 30}, {30, 30}}};
constexpr DialogLayout kExchangeLayout = {309, 406, {{100, 30}, {100, 30}, {100, 30}}};
constexpr DialogLayout kItemHandoverLayout = {291, 413, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kExchangeConfirmLayout = {270, 105, {{285, 200}, {285, 200}, {285, 200}}};

// The magic shop's teacher talks of page 500 instead to a player without magic.
constexpr int kNoMagicTalk = 480;

bool WarehouseOpen(const CGame& game) {
    return game.dialogOpen[DLG_WAREHOUSE] != 0;
}

// ---- Magic shop ----

int MagicShopSetUp(CGame& game, CDialogBox& box, int, int, int) {
    if (game.skillLevels[kSkillMagic] == 0) {
        game.CloseDialogBox(DLG_MAGIC_SHOP);
        return game.OpenDialogBox(DLG_NPC_TALK, 0, kNoMagicTalk, 0, nullptr);
    }
    box.mode = 0;
    box.view = 0;
    return kOpenGoesOn;
}

// Other item dialogs give way to the exchange.
void CloseItemDialogs(CGame& game) {
    for (const int id : {DLG_QUANTITY, DLG_NPC_MENU, DLG_SELL_CONFIRM}) game.CloseDialogBox(id);
}

// ---- Exchange ----

void ClearExchangeEntry(CExchangeEntry& entry) {
    entry.sprite = entry.spriteFrame = entry.count = entry.colour = -1;
    entry.endurance = entry.maxEndurance = entry.craftQuality = -1;
    entry.attribute = 0;
    std::memset(entry.name, 0, sizeof entry.name);
    entry.bonusValue = 0;
}

// The entries in use: the own ones from 0, the partner's from 20, each up to its last index.
template <typename Visit>
void ForEachExchangeEntry(CGame& game, Visit visit) {
    constexpr int kSide = 20;
    const int ownLast = std::min<int>(game.ownExchangeLast, kSide - 1);
    const int partnerLast = std::min<int>(game.partnerExchangeLast, kSide - 1);
    for (int i = 0; i <= ownLast; ++i) visit(game.exchangeEntries[i]);
    for (int i = 0; i <= partnerLast; ++i) visit(game.exchangeEntries[kSide + i]);
}

int ExchangeSetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    ForEachExchangeEntry(game, ClearExchangeEntry);
    game.ownExchangeLast = -1;
    game.partnerExchangeLast = -1;
    box.values[0] = 0;
    box.values[1] = 0;
    CloseItemDialogs(game);
    game.CloseDialogBox(DLG_MANUFACTURE);
    return kOpenGoesOn;
}

void ExchangeCleanUp(CGame& game, CDialogBox& box) {
    ForEachExchangeEntry(game, [&game](CExchangeEntry& entry) {
        FreeBagSlot(game, entry.bagSlot);
        ClearExchangeEntry(entry);
    });
    game.ownExchangeLast = -1;
    game.partnerExchangeLast = -1;
    box.values[0] = 0;
    box.values[1] = 0;
    for (CExchangeLogLine& line : game.exchangeLog) line = CExchangeLogLine{};
}

}  // namespace

// placeholder: the magic shop comes with its issue.
extern const DialogRow kDlgMagicShopRow = {
    .id = DLG_MAGIC_SHOP,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = MagicShopSetUp,
    .layout = &kMagicShopLayout,
    .closedInsteadOfDrawn = WarehouseOpen,
};

// placeholder: the exchange comes with its issue.
extern const DialogRow kDlgExchangeRow = {
    .id = DLG_EXCHANGE,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .setUp = ExchangeSetUp,
    .cleanUp = ExchangeCleanUp,
    .layout = &kExchangeLayout,
    .onScrollThumb = WideListScrollThumb,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// The pending hand-over of a bag item: a record only, never drawn or dragged.
extern const DialogRow kDlgItemHandoverRow = {
    .id = DLG_ITEM_HANDOVER,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kItemHandoverLayout,
    .neverDragged = true,
};

// placeholder: the exchange confirmation comes with the exchange. It opens without a set-up.
extern const DialogRow kDlgExchangeConfirmRow = {
    .id = DLG_EXCHANGE_CONFIRM,
    .draw = PendingDraw,
    .click = PendingClick,
    .layout = &kExchangeConfirmLayout,
};

// ---- What the keys, the world and the server change of the town dialogs ----

void TurnWarehousePage(CGame& game, int page) {
    game.dialogs[DLG_WAREHOUSE].mode = static_cast<int16_t>(page);
    game.warehousePage = static_cast<int16_t>(page);
}

void RestoreWarehousePage(CGame& game) {
    game.dialogs[DLG_WAREHOUSE].mode = game.warehousePage;
}

void EndMarketPriceEntry(CGame& game) {
    game.dialogs[DLG_QUANTITY].values[10] = 0;
}

void SetItemHandoverTarget(CGame& game, int type, int objectId, int cellX, int cellY) {
    CDialogBox& handover = game.dialogs[DLG_ITEM_HANDOVER];
    handover.values[2] = type;
    handover.values[3] = objectId;
    handover.values[4] = cellX;
    handover.values[5] = cellY;
}

void SetManufactureResultValue(CGame& game, int32_t value) {
    game.dialogs[DLG_MANUFACTURE].values[0] = value;
}

void SetItemUpgradeMode(CGame& game, int16_t mode) {
    if (game.dialogOpen[DLG_ITEM_UPGRADE] != 0) game.dialogs[DLG_ITEM_UPGRADE].mode = mode;
}

void ShowPartyPage(CGame& game, int16_t mode) {
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    game.dialogs[DLG_PARTY].mode = mode;
}

void ShowPartyInvitation(CGame& game, const char* inviter) {
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[DLG_PARTY];
    box.mode = 1;
    std::memset(box.text, 0, 32);
    std::memcpy(box.text, inviter, std::min<size_t>(std::strlen(inviter), 31));
}
