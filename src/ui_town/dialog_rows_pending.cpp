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

constexpr DialogLayout kGuildMenuLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kGuildRequestLayout = {295, 346, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kCityHallLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kWarehouseLayout = {258, 339, {{60, 50}, {60, 50}, {60, 50}}};
constexpr DialogLayout kMagicShopLayout = {354, 328, {{30, 30}, {30, 30}, {30, 30}}};
constexpr DialogLayout kQuantityLayout = {215, 87, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kNpcMenuLayout = {252, 87, {{237, 57}, {237, 57}, {237, 57}}};
constexpr DialogLayout kSellConfirmLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kExchangeLayout = {309, 406, {{100, 30}, {100, 30}, {100, 30}}};
constexpr DialogLayout kQuestLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kSellListLayout = {258, 339, {{170, 70}, {170, 70}, {170, 70}}};
constexpr DialogLayout kPartyLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kCrusadeDutyLayout = {258, 339, {{360, 65}, {460, 120}, {641, 192}}};
constexpr DialogLayout kCrusadeMapLayout = {310, 386, {{20, 20}, {80, 120}, {93, 152}}};
constexpr DialogLayout kItemHandoverLayout = {291, 413, {{0, 0}, {0, 0}, {0, 0}}};
constexpr DialogLayout kExchangeConfirmLayout = {270, 105, {{285, 200}, {285, 200}, {285, 200}}};

// Text entry of the guild name and of the quantity: mode 1 while the dialog takes text.
constexpr int kTyping = 1;
// The mode a dialog that was typing takes when it is dragged.
constexpr int kTypingDragged = 20;
constexpr uint8_t kGuildNameInput = 22;  // 21 characters and the terminator
constexpr uint8_t kQuantityInput = 12;   // 11 characters and the terminator
// The quantity dialog in the price entry of the own market keeps its mode.
constexpr int kQuantityPriceMode = 30;
// The magic shop's teacher talks of page 500 instead to a player without magic.
constexpr int kNoMagicTalk = 480;

// Dragged while typing: the typing stops.
void StopTypingWhenDragged(CGame& game, CDialogBox& box) {
    if (box.mode != kTyping) return;
    game.EndTextInput();
    box.mode = kTypingDragged;
}

// ---- Guild menu ----

int GuildMenuEveryOpen(CGame& game, CDialogBox& box) {
    if (box.mode == kTyping) {
        game.EndTextInput();
        game.StartTextInput(box.x + 75, box.y + 140, kGuildNameInput, game.guildName);
    }
    return kOpenGoesOn;
}

void GuildMenuCleanUp(CGame& game, CDialogBox& box) {
    if (box.mode == kTyping) game.EndTextInput();
    box.mode = 0;
}

// ---- Warehouse: opens with the bag and asks for its first page ----

int WarehouseSetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.mode = 0;
    box.view = 0;
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    game.warehousePage = 0;
    game.SendGameMessage(MSG_COMMON_COMMAND, CMD_WAREHOUSE_PAGE, 0, 0, 0, 0, nullptr, 0);
    return kOpenGoesOn;
}

// A negative mode waits for the server: the warehouse stays.
bool WarehouseBusy(const CDialogBox& box) {
    return box.mode < 0;
}

void WarehousePresets(CDialogBox& box) {
    box.values[0] = 12;
}

bool ShopOpen(const CGame& game) {
    return game.dialogOpen[DLG_SHOP] != 0;
}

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

// ---- Quantity ----

void StartQuantityInput(CGame& game, CDialogBox& box) {
    game.EndTextInput();
    game.StartTextInput(box.x + 40, box.y + 57, kQuantityInput, game.quantityText);
}

int QuantityEveryOpen(CGame& game, CDialogBox& box) {
    if (game.dialogOpen[DLG_QUANTITY] != 0 && box.mode == kTyping) StartQuantityInput(game, box);
    return kOpenGoesOn;
}

// mode: the bag slot concerned; value1: the count shown first.
int QuantitySetUp(CGame& game, CDialogBox& box, int mode, int value1, int) {
    if (box.mode != kQuantityPriceMode) box.mode = kTyping;
    box.view = static_cast<int16_t>(mode);
    game.EndTextInput();
    std::memset(game.quantityText, 0, sizeof game.quantityText);
    std::snprintf(game.quantityText, sizeof game.quantityText, "%d", value1);
    StartQuantityInput(game, box);
    return kOpenGoesOn;
}

// A quantity already handed on (value 10) keeps its bag item busy.
void QuantityCleanUp(CGame& game, CDialogBox& box) {
    if (box.mode != kTyping) return;
    game.EndTextInput();
    if (box.values[10] <= 0) FreeBagSlot(game, box.view);
}

// ---- NPC menu ----

int NpcMenuSetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    ClearShopChoice(game);
    box.view = 0;
    box.values[0] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[1] = value2;
    return kOpenGoesOn;
}

// Only the menus opened by dropping a bag item on a character or shop keeper (modes 1 to 3)
// hold that item in value 0; an NPC's menu keeps something else there.
void NpcMenuCleanUp(CGame& game, CDialogBox& box) {
    if (box.mode >= 1 && box.mode <= 3) FreeBagSlot(game, box.values[0]);
}

// ---- Sell confirmation ----

int SellConfirmSetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    box.values[0] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[1] = value2;
    if (mode == 2) {
        box.x = game.dialogs[DLG_SHOP].x;
        box.y = game.dialogs[DLG_SHOP].y;
    }
    return kOpenGoesOn;
}

bool SellConfirmWaiting(const CDialogBox& box) {
    return box.mode >= 3;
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

// ---- Quest, sell list, party, crusade duty, item upgrade ----

int QuestSetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    PlaceBesideCharacterDialog(game, box);
    box.view = -1;
    return kOpenGoesOn;
}

void SellListCleanUp(CGame& game, CDialogBox&) {
    for (CSellListEntry& entry : game.sellList) {
        FreeBagSlot(game, entry.bagSlot);
        entry.bagSlot = -1;
        entry.count = 0;
    }
}

int PartySetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    PlaceBesideCharacterDialog(game, box);
    return kOpenGoesOn;
}

// Closing the invitation (mode 3) answers no to the inviter named in the text.
void PartyCleanUp(CGame& game, CDialogBox& box) {
    if (box.mode == 3) {
        game.SendGameMessage(MSG_COMMON_COMMAND, CMD_PARTY_ANSWER, 0, 2, 0, 0, box.text, 0);
    }
}

// The party menu waits in modes 1 and 3 for an answer.
bool PartyWaiting(const CDialogBox& box) {
    return box.mode == 1 || box.mode == 3;
}

// Only a living citizen is given a duty.
int CrusadeDutyEveryOpen(CGame& game, CDialogBox&) {
    if (game.hp <= 0 || game.isCitizen == 0) return kNoDialogSlot;
    return kOpenGoesOn;
}

int CrusadeDutySetUp(CGame&, CDialogBox& box, int mode, int value1, int) {
    struct Point {
        int16_t x;
        int16_t y;
    };
    constexpr std::array<Point, 3> kPlaces = {{{360, 65}, {460, 120}, {520, 175}}};
    box.mode = static_cast<int16_t>(mode);
    if (ScreenColumn() >= 0) {
        box.x = ForScreenSize(kPlaces).x;
        box.y = ForScreenSize(kPlaces).y;
    }
    box.values[0] = value1;
    return kOpenGoesOn;
}

}  // namespace

// placeholder: the guild menu comes with the guild dialogs.
extern const DialogRow kDlgGuildMenuRow = {
    .id = DLG_GUILD_MENU,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = GuildMenuEveryOpen,
    .cleanUp = GuildMenuCleanUp,
    .layout = &kGuildMenuLayout,
    .onDragged = StopTypingWhenDragged,
};

// placeholder: the guild requests come with the guild dialogs.
extern const DialogRow kDlgGuildRequestRow = {
    .id = DLG_GUILD_REQUEST,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kGuildRequestLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// placeholder: the city hall comes with its issue.
extern const DialogRow kDlgCityHallRow = {
    .id = DLG_CITY_HALL,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kCityHallLayout,
};

// placeholder: the warehouse comes with its issue.
extern const DialogRow kDlgWarehouseRow = {
    .id = DLG_WAREHOUSE,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = WarehouseSetUp,
    .refusesClose = WarehouseBusy,
    .layout = &kWarehouseLayout,
    .presets = WarehousePresets,
    .onScrollThumb = ListScrollThumb,
    .closedInsteadOfDrawn = ShopOpen,
};

// placeholder: the magic shop comes with its issue.
extern const DialogRow kDlgMagicShopRow = {
    .id = DLG_MAGIC_SHOP,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = MagicShopSetUp,
    .layout = &kMagicShopLayout,
    .closedInsteadOfDrawn = WarehouseOpen,
};

// placeholder: the quantity entry comes with its issue. A click on it is used up.
extern const DialogRow kDlgQuantityRow = {
    .id = DLG_QUANTITY,
    .draw = PendingDraw,
    .everyOpen = QuantityEveryOpen,
    .setUp = QuantitySetUp,
    .cleanUp = QuantityCleanUp,
    .layout = &kQuantityLayout,
    .onDragged = StopTypingWhenDragged,
};

// placeholder: the NPC menu comes with its issue.
extern const DialogRow kDlgNpcMenuRow = {
    .id = DLG_NPC_MENU,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = NpcMenuSetUp,
    .cleanUp = NpcMenuCleanUp,
    .layout = &kNpcMenuLayout,
};

// placeholder: the sell and repair confirmation comes with its issue.
extern const DialogRow kDlgSellConfirmRow = {
    .id = DLG_SELL_CONFIRM,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = SellConfirmSetUp,
    .layout = &kSellConfirmLayout,
    .survivesRightPress = SellConfirmWaiting,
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

// placeholder: the quest dialog comes with its issue.
extern const DialogRow kDlgQuestRow = {
    .id = DLG_QUEST,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = QuestSetUp,
    .layout = &kQuestLayout,
};

// placeholder: the sell list comes with its issue.
extern const DialogRow kDlgSellListRow = {
    .id = DLG_SELL_LIST,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .cleanUp = SellListCleanUp,
    .layout = &kSellListLayout,
};

// placeholder: the party menu comes with its issue.
extern const DialogRow kDlgPartyRow = {
    .id = DLG_PARTY,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = PartySetUp,
    .cleanUp = PartyCleanUp,
    .layout = &kPartyLayout,
    .survivesRightPress = PartyWaiting,
};

// placeholder: the crusade duty comes with the war dialogs.
extern const DialogRow kDlgCrusadeDutyRow = {
    .id = DLG_CRUSADE_DUTY,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = CrusadeDutyEveryOpen,
    .setUp = CrusadeDutySetUp,
    .layout = &kCrusadeDutyLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// placeholder: the three crusade maps come with the war dialogs.
extern const DialogRow kDlgCrusadeCommanderRow = {
    .id = DLG_CRUSADE_COMMANDER,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kCrusadeMapLayout,
};
extern const DialogRow kDlgCrusadeConstructorRow = {
    .id = DLG_CRUSADE_CONSTRUCTOR,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kCrusadeMapLayout,
};
extern const DialogRow kDlgCrusadeSoldierRow = {
    .id = DLG_CRUSADE_SOLDIER,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kCrusadeMapLayout,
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

void AwaitGuildAnswer(CGame& game) {
    game.dialogs[DLG_GUILD_MENU].mode = 2;
}

void EndMarketPriceEntry(CGame& game) {
    game.dialogs[DLG_QUANTITY].values[10] = 0;
}

namespace {

// Where the NPC menu opens: left of and above the mouse, kept on the screen.
void PlaceNpcMenu(CGame& game, int mouseX, int mouseY) {
    struct Limit {
        int16_t mode;
        int maxX;
        int maxY;
    };
    static constexpr Limit kLimits[] = {{SCREEN_MODE_800X600, 564, 499},
                                        {SCREEN_MODE_640X480, 404, 379},
                                        {SCREEN_MODE_1024X768, 788, 667}};
    Limit limit = kLimits[0];
    for (const Limit& row : kLimits) {
        if (row.mode == GetScreenMode()) limit = row;
    }
    CDialogBox& menu = game.dialogs[DLG_NPC_MENU];
    menu.x = static_cast<int16_t>(std::clamp(mouseX - 117, 0, limit.maxX));
    menu.y = static_cast<int16_t>(std::clamp(mouseY - 50, 0, limit.maxY));
}

}  // namespace

void OpenNpcMenuForItem(CGame& game, int mode, int slot, int32_t target, int count, bool withCell,
                        int mouseX, int mouseY) {
    const CDialogBox& quantity = game.dialogs[DLG_QUANTITY];
    game.CloseDialogBox(DLG_NPC_MENU);
    game.OpenDialogBox(DLG_NPC_MENU, mode, slot, target, nullptr);
    CDialogBox& menu = game.dialogs[DLG_NPC_MENU];
    PlaceNpcMenu(game, mouseX, mouseY);
    menu.values[2] = count;
    menu.values[3] = game.cellObjectId;
    if (withCell) {
        menu.values[4] = quantity.values[0];
        menu.values[5] = quantity.values[1];
    }
    if (mode == 1) {
        std::memcpy(menu.text, quantity.text, sizeof(menu.text));
    } else {
        NpcName name = {};
        game.NpcDisplayName(static_cast<int16_t>(target), name);
        std::snprintf(menu.text, sizeof(menu.text), "%s", name);
    }
}

void PlaceNpcMenuForNpc(CGame& game, int mouseX, int mouseY, int npcType) {
    PlaceNpcMenu(game, mouseX, mouseY);
    game.dialogs[DLG_NPC_MENU].values[2] = npcType;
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
