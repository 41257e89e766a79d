// The NPC menu (DLG_NPC_MENU): the pop-up through which the player deals with a town NPC, and
// the offer of a bag item dropped on a player, a shop keeper, the blacksmith or the warehouse
// keeper.
#include "ui_town/dlg_npc_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actors/actors.h"
#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/text.h"
#include "ui/ui.h"
#include "ui_town/dlg_shop.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {252, 87, {{237, 57}, {237, 57}, {237, 57}}};

constexpr int kLabelY = 55;
constexpr int kButtonTop = 55;  // the buttons take 55 < y < 70, edges excluded
constexpr int kButtonBottom = 70;
// The second row, below the first, of the services added to a full row.
constexpr int kRowHeight = 15;
constexpr int kGiveReach = 4;
constexpr int kDepositReach = 8;
constexpr int kWarehousePageSize = 20;
constexpr int kTradeMainMenu = 5;
// The shop numbers of the currency shops: the coin trade goods and the enemy-kill trade goods.
constexpr int kCoinTradeShop = -3;
constexpr int kEnemyKillTradeShop = -1;
// The blacksmith's talk: talk page 23, shown with the "Next" link.
constexpr int kBlacksmithTalk = 3;
constexpr int kTalkWithNext = 2;

// The record's values. An NPC's menu (modes 0 and 4 to 10): the dialog its first button opens
// and that dialog's mode, and the NPC's owner type. An item offer (modes 1 to 3): the bag slot
// offered, the target's owner type, the count, and the target's object id and cell.
enum NpcMenuSlot : int {
    kServiceDialogSlot = 0,
    kServiceModeSlot = 1,
    kNpcTypeSlot = 2,
    kOfferedItemSlot = 0,
    kOfferTypeSlot = 1,
    kOfferCountSlot = 2,
    kOfferObjectIdSlot = 3,
    kOfferCellXSlot = 4,
    kOfferCellYSlot = 5,
};
// The item menus by the owner an item is dropped on; the owner types of the NPCs that buy,
// repair and keep items.
constexpr int kPlayerOffer = 1;
constexpr int kShopOffer = 2;
constexpr int kWarehouseOffer = 3;
constexpr int kShopKeeperType = 15;
constexpr int kBlacksmithType = 24;
constexpr int kWarehouseKeeperType = 20;

// How far from the screen's last column and row the menu's corner stays.
constexpr int kPlaceRightMargin = 235;
constexpr int kPlaceBottomMargin = 100;

constexpr int kCityhallOfficer = 25;
constexpr int kMarketOfficer = 129;

struct Title {
    int ownerType;
    const char* text;
};
constexpr Title kTitles[] = {
    {15, "Shop Keeper"},
    {19, "Sorcerer"},
    {20, "Warehouse Keeper"},
    {21, "Guard"},
    {24, "BlackSmith Keeper"},
    {25, "Cityhall Officer"},
    {26, "Guildhall Officer"},
    {32, "Unicorn"},
    {67, "Mcgaffin"},
    {68, "Perry"},
    {69, "Devlin"},
    {90, "Trade Officer"},
    {111, "Assassin Officer"},
    {129, "Market Officer"},
    {130, "Solvaine Officer"},
    {131, "Master Craftsman"},
};

// The NPC of the modes that belong to one kind of NPC; modes 0 and 4 take it from kNpcTypeSlot.
constexpr int kModeNpc[] = {0, 0, 0, 0, 0, 15, 90, 24, 111, 130, 131};

// The talk of the mode-4 people: the talk kind is their owner type.
struct PeopleTalk {
    int ownerType;
    const char* line;
};
constexpr PeopleTalk kPeopleTalks[] = {
    {21, "Talking to Guard..."},           {32, "Talking to Unicorn..."},
    {67, "Talking to a town man..."},      {68, "Talking to a town maiden..."},
    {69, "Talking to a town magician..."},
};

// The mode-0 services: the dialog the first button opens, its label, and its talk.
struct Service {
    int dialogId;
    int ownerType;
    const char* label;
    int talkKind;  // 0: the talk is the quest offers
    const char* talkLine;
};
constexpr Service kServices[] = {
    {DLG_GUILD_MENU, 26, "Trade", 1, "Talking to Guildhall Officer..."},
    {DLG_CITY_HALL, 25, "Offer", 0, "Talking to Cityhall Officer..."},
    {DLG_WAREHOUSE, 20, "Withdraw", 5, "Talking to Warehouse Keeper..."},
    {DLG_MAGIC_SHOP, 19, "Learn", 6, "Talking to Sorcerer..."},
};

const Service* ServiceOf(int dialogId) {
    for (const Service& s : kServices) {
        if (s.dialogId == dialogId) return &s;
    }
    return nullptr;
}

const char* FirstLabel(int ownerType) {
    for (const Service& s : kServices) {
        if (s.ownerType == ownerType) return s.label;
    }
    return "Trade";
}

bool Open(const CGame& game, int id) {
    return game.dialogOpen[id] != 0;
}

const CDialogBox& Menu(const CGame& game) {
    return game.dialogs[DLG_NPC_MENU];
}

void Close(CGame& game) {
    game.CloseDialogBox(DLG_NPC_MENU);
}

void SendTalk(CGame& game, int kind, const char* line) {
    SendNpcTalk(game, kind, 0);
    AddNotice(game, line);
}

void AskForQuests(CGame& game, const char* line) {
    AskForQuestOffers(game);
    AddNotice(game, line);
}

// Whether the target cell of an item offer lies within reach of the player's cell.
bool TargetWithin(const CGame& game, int reach) {
    const CDialogBox& box = Menu(game);
    return std::abs(box.values[kOfferCellXSlot] - game.playerX) <= reach &&
           std::abs(box.values[kOfferCellYSlot] - game.playerY) <= reach;
}

// An item offer: the bag item the menu holds.
const CItem* OfferedItem(const CGame& game) {
    return BagItemAt(game, Menu(game).values[kOfferedItemSlot]);
}

void GiveOrExchange(CGame& game, uint16_t command, const char* tooFar) {
    const CDialogBox& box = Menu(game);
    const CItem* const item = OfferedItem(game);
    if (!TargetWithin(game, kGiveReach)) {
        AddNotice(game, tooFar);
    } else if (item != nullptr) {
        PlayClickSound(game);
        const auto send = command == CMD_GIVE_ITEM ? SendGiveItem : SendExchangeRequest;
        const int sent = send(game, box.values[kOfferedItemSlot], box.values[kOfferCountSlot],
                              box.values[kOfferCellXSlot], box.values[kOfferCellYSlot],
                              box.values[kOfferObjectIdSlot]);
        // A give keeps its item until the server answers; an exchange request lets it go, and
        // the exchange's start holds it again. What was not sent is answered by nothing: the
        // menu's close frees its item.
        if (command == CMD_GIVE_ITEM && sent == 1) {
            PassBagItem(game, box.values[kOfferedItemSlot], DLG_NPC_MENU, kHeldByRequest);
        }
    }
    Close(game);
}

void Deposit(CGame& game) {
    const CDialogBox& box = Menu(game);
    const CItem* const item = OfferedItem(game);
    if (!TargetWithin(game, kDepositReach)) {
        AddNotice(game, "Too far to give the item.");
    } else if (game.CountWarehousePageItems() >= kWarehousePageSize) {
        AddNotice(game, "There is no empty space left in warehouse.");
    } else if (item != nullptr) {
        PlayClickSound(game);
        SendWarehousePage(game, game.warehousePage);
        // Kept until the server answers, as a give is, when the give went out.
        if (SendGiveItem(game, box.values[kOfferedItemSlot], box.values[kOfferCountSlot],
                         box.values[kOfferCellXSlot], box.values[kOfferCellYSlot],
                         box.values[kOfferObjectIdSlot]) == 1) {
            PassBagItem(game, box.values[kOfferedItemSlot], DLG_NPC_MENU, kHeldByRequest);
            MarkDepositRequest(game, box.values[kOfferedItemSlot]);
        }
    }
    Close(game);
}

// The sale or repair query of an item dropped on the shop keeper or the blacksmith.
void AskShop(CGame& game, uint16_t command, int32_t count) {
    const CDialogBox& box = Menu(game);
    if (const CItem* const item = OfferedItem(game)) {
        PlayClickSound(game);
        const int sent =
            command == CMD_SELL_QUERY
                ? SendSellQuery(game, box.values[kOfferedItemSlot], box.values[kOfferTypeSlot],
                                count, box.values[kOfferObjectIdSlot])
                : SendRepairQuery(game, box.values[kOfferedItemSlot], box.values[kOfferTypeSlot],
                                  box.values[kOfferObjectIdSlot]);
        // The query keeps the item until the server offers a price or refuses; one that did not
        // go out leaves it to the menu's close.
        if (sent == 1) {
            PassBagItem(game, box.values[kOfferedItemSlot], DLG_NPC_MENU, kHeldByPriceQuery);
        }
    }
    Close(game);
}

void Talk(CGame& game) {
    const CDialogBox& box = Menu(game);
    PlayClickSound(game);
    if (box.mode == 0) {
        const Service* const service = ServiceOf(box.values[kServiceDialogSlot]);
        if (service != nullptr && service->talkKind == 0) {
            AskForQuests(game, service->talkLine);
        } else if (service != nullptr) {
            SendTalk(game, service->talkKind, service->talkLine);
        }
    } else if (box.mode == 4) {
        for (const PeopleTalk& t : kPeopleTalks) {
            if (t.ownerType == box.values[kNpcTypeSlot]) SendTalk(game, t.ownerType, t.line);
        }
    } else if (box.mode == 5) {
        SendTalk(game, 2, "Talking to Shop Keeper...");
    } else if (box.mode == 9) {
        AskForQuests(game, "Talking to Solvaine Officer...");
    }
    Close(game);
}

// Opens a dialog of the menu and closes the menu.
void OpenAndClose(CGame& game, int id, int mode) {
    PlayClickSound(game);
    game.OpenDialogBox(id, mode, 0, 0, nullptr);
    Close(game);
}

void Act(CGame& game, NpcMenuAction action) {
    const CDialogBox& box = Menu(game);
    const int menuX = box.x;
    const int menuY = box.y;
    switch (action) {
        case NpcMenuAction::kOpenService:
            // Only the dialogs of the NPC kinds are opened from here.
            if (ServiceOf(box.values[kServiceDialogSlot]) != nullptr ||
                box.values[kServiceDialogSlot] == DLG_SHOP) {
                OpenAndClose(game, box.values[kServiceDialogSlot], box.values[kServiceModeSlot]);
            } else {
                Close(game);
            }
            break;
        case NpcMenuAction::kRebirth:
            OpenAndClose(game, DLG_REBIRTH, 0);
            break;
        case NpcMenuAction::kTalk:
            Talk(game);
            break;
        case NpcMenuAction::kGive:
            GiveOrExchange(game, CMD_GIVE_ITEM, "Too far to give the item.");
            break;
        case NpcMenuAction::kExchange:
            GiveOrExchange(game, CMD_EXCHANGE_REQUEST, "Too far to exchange item.");
            break;
        case NpcMenuAction::kSell:
            AskShop(game, CMD_SELL_QUERY, box.values[kOfferCountSlot]);
            break;
        case NpcMenuAction::kRepair:
            AskShop(game, CMD_REPAIR_QUERY, 0);
            break;
        case NpcMenuAction::kRepairAll:
            PlayClickSound(game);
            SendRepairAll(game);
            Close(game);
            break;
        case NpcMenuAction::kDeposit:
            Deposit(game);
            break;
        case NpcMenuAction::kTradeMenu:
            ShowTradeList(game, kTradeMainMenu);
            OpenAndClose(game, DLG_TRADES, 0);
            break;
        case NpcMenuAction::kMarketPlace:
            OpenAndClose(game, DLG_MARKET_PLACE, 0);
            break;
        case NpcMenuAction::kOpenSellList:
            OpenAndClose(game, DLG_SELL_LIST, 0);
            break;
        case NpcMenuAction::kInert:
            break;
        case NpcMenuAction::kCityHallOffer:
            Close(game);
            OpenCityHallOffer(game);
            PlayClickSound(game);
            break;
        case NpcMenuAction::kCraft:
            PlayClickSound(game);
            RunRecipeCraftCheck(game, menuX, menuY);
            break;
        case NpcMenuAction::kRecipes:
            PlayClickSound(game);
            OpenRecipeList(game, menuX, menuY);
            break;
        case NpcMenuAction::kQuestList:
            OpenAndClose(game, DLG_QUEST_LIST, 0);
            break;
        case NpcMenuAction::kEnchanting:
            OpenAndClose(game, DLG_ENCHANTING, 0);
            break;
        case NpcMenuAction::kCoinShop:
            OpenAndClose(game, DLG_COIN_SHOP, kCoinTradeShop);
            break;
        case NpcMenuAction::kTradeShop:
            OpenAndClose(game, DLG_TRADE_SHOP, kEnemyKillTradeShop);
            break;
        case NpcMenuAction::kNextTalk:
            PlayClickSound(game);
            game.OpenDialogBox(DLG_NPC_TALK, kTalkWithNext, kBlacksmithTalk, 0, nullptr);
            Close(game);
            break;
    }
}

bool OverButton(const CDialogBox& box, const NpcMenuButton& b, int mouseX, int mouseY) {
    const int down = b.row * kRowHeight;
    return mouseX > box.x + b.left && mouseX < box.x + b.right &&
           mouseY > box.y + kButtonTop + down && mouseY < box.y + kButtonBottom + down;
}

// The offered item's shown name with the count and the target: two lines.
void ItemOfferLines(CGame& game, char (&first)[160], char (&second)[160]) {
    const CDialogBox& box = Menu(game);
    first[0] = '\0';
    if (const CItem* const item = OfferedItem(game)) {
        ItemText name;
        ItemText line1;
        ItemText line2;
        game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                          item->bonusValue);
        std::snprintf(first, sizeof first, "%d %s to", box.values[kOfferCountSlot], name);
    }
    std::snprintf(second, sizeof second, "%.*s", static_cast<int>(sizeof box.text), box.text);
}

void DrawTitle(CGame& game, const CDialogBox& box) {
    const int npc = box.mode == 0 || box.mode == 4 ? box.values[kNpcTypeSlot]
                                                   : kModeNpc[std::clamp<int>(box.mode, 0, 10)];
    const char* const title = NpcMenuTitle(npc);
    const int x = box.x;
    const int y = box.y;
    if (box.mode == 4) {
        game.DrawText(x + 35, y + 25, title, kWhite);
    } else if (box.mode >= 8) {
        game.DrawText(x + 33, y + 23, title, kDarkBrown);
        game.DrawText(x + 32, y + 22, title, kWhite);
    } else {
        game.DrawText(x + 33, y + 23, title, kWhite);
    }
}

void DrawOfferLines(CGame& game, const CDialogBox& box) {
    char first[160];
    char second[160];
    ItemOfferLines(game, first, second);
    const int x = box.x;
    const int y = box.y;
    if (box.mode == NPC_OFFER_TO_PLAYER) {
        game.DrawText(x + 24, y + 25, first, kWhite);
        game.DrawText(x + 24, y + 40, second, kWhite);
    } else if (box.mode == NPC_OFFER_TO_SHOP) {
        game.DrawText(x + 24, y + 20, first, kWhite);
        game.DrawText(x + 24, y + 35, second, kWhite);
    } else {
        game.DrawCenteredText(x, x + 240, y + 20, first, kWhite);
        game.DrawCenteredText(x, x + 240, y + 35, second, kWhite);
    }
}

// Where the menu opens, for a clicked NPC and an offered item alike: left of and above the
// mouse, its corner at most 235 pixels left of the screen's last column and 100 above its last
// row. While the full panel shows, the menu also ends above the panel's top: the panel is drawn
// last and hit first, and would take the presses on the buttons it covered.
void PlaceNpcMenu(CGame& game, int mouseX, int mouseY) {
    const ScreenPixels screen = CurrentScreenPixels();
    CDialogBox& menu = game.dialogs[DLG_NPC_MENU];
    const int x = std::clamp(mouseX - 117, 0, screen.w - 1 - kPlaceRightMargin);
    const int y = std::clamp(mouseY - 50, 0, screen.h - 1 - kPlaceBottomMargin);
    // Kept whole as a box as wide as the right margin leaves (x stays where the clamp put it)
    // and as high as the menu: it rises only over the full panel.
    PlaceBoxWhole(game, menu, x, y, kPlaceRightMargin + 1, menu.height);
}

// value1 and value2: an offer's bag slot and target type, or the dialog and the mode an NPC's
// first button opens.
int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    ClearShopChoice(game);
    box.view = 0;
    box.values[kOfferedItemSlot] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[kOfferTypeSlot] = value2;
    return kOpenGoesOn;
}

// Only the menus of an item offer (modes 1 to 3) hold that item in value 0; an NPC's menu
// keeps something else there.
void CleanUp(CGame& game, CDialogBox& box) {
    if (box.mode >= NPC_OFFER_TO_PLAYER && box.mode <= NPC_OFFER_TO_WAREHOUSE)
        ReleaseBagItem(game, box.values[kOfferedItemSlot], DLG_NPC_MENU);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgNpcMenuDraw(game, mouseX, mouseY);
}

// A label our face draws past the right end of its band takes the clicks there as well: the
// band reaches a pixel past the label's second copy.
void ReachDrawnLabels(const CGame& game, std::vector<NpcMenuButton>& buttons) {
    const platform::Font* const font = game.display.font;
    if (font == nullptr) return;
    for (NpcMenuButton& b : buttons)
        b.right = std::max(b.right, b.labelX + 1 + font->Measure(b.label).width + 1);
}

}  // namespace

const char* NpcMenuTitle(int ownerType) {
    for (const Title& t : kTitles) {
        if (t.ownerType == ownerType) return t.text;
    }
    return "";
}

std::vector<NpcMenuButton> NpcMenuButtons(const CGame& game) {
    using A = NpcMenuAction;
    const CDialogBox& box = Menu(game);
    const bool talkShown = !Open(game, DLG_NPC_TALK);
    std::vector<NpcMenuButton> buttons;
    switch (box.mode) {
        case 0: {
            const bool cityHall = box.values[kNpcTypeSlot] == kCityhallOfficer;
            buttons.push_back({FirstLabel(box.values[kNpcTypeSlot]), 28, 25, cityHall ? 70 : 100,
                               A::kOpenService});
            if (cityHall) buttons.push_back({"Rebirth", 75, 75, 120, A::kRebirth});
            if (talkShown) buttons.push_back({"Talk", 125, 125, 180, A::kTalk});
            if (cityHall) buttons.push_back({"Quests", 185, 185, 240, A::kQuestList});
            break;
        }
        case 1:
            buttons.push_back({"Give", 28, 25, 100, A::kGive});
            buttons.push_back({"Exchange", 155, 155, 210, A::kExchange});
            break;
        case 2: {
            buttons.push_back({"Sell", 28, 25, 100, A::kSell});
            const CItem* const item = OfferedItem(game);
            const bool stack =
                item != nullptr && (item->kind == ITEM_KIND_STACK || item->kind == ITEM_KIND_ARROW);
            if (item != nullptr && !stack && box.values[kOfferCountSlot] == 1) {
                buttons.push_back({"Repair", 125, 125, 180, A::kRepair});
            }
            break;
        }
        case 3:
            buttons.push_back({"Deposit", 28, 25, 105, A::kDeposit});
            break;
        case 4:
            if (box.values[kNpcTypeSlot] == kMarketOfficer) {
                if (talkShown) buttons.push_back({"Market Place", 25, 25, 80, A::kMarketPlace});
            } else if (talkShown) {
                buttons.push_back({"Talk", 125, 125, 180, A::kTalk});
            }
            break;
        case 5:
            buttons.push_back({"Trade", 28, 25, 100, A::kOpenService});
            buttons.push_back({"Sell", 103, 100, 155, A::kOpenSellList});
            if (talkShown) buttons.push_back({"Talk", 155, 155, 210, A::kTalk});
            break;
        case 6:
            buttons.push_back({"Trade", 28, 25, 100, A::kTradeMenu});
            buttons.push_back({"Coins", 103, 100, 155, A::kCoinShop});
            buttons.push_back({"Kills", 155, 155, 210, A::kTradeShop});
            break;
        case 7:
            buttons.push_back({"Trade", 28, 25, 100, A::kOpenService});
            buttons.push_back({"Sell", 103, 100, 155, A::kOpenSellList});
            buttons.push_back({"Repair All", 155, 155, 210, A::kRepairAll});
            buttons.push_back({"Enchant", 28, 25, 100, A::kEnchanting, 1});
            if (talkShown) buttons.push_back({"Talk", 103, 100, 155, A::kNextTalk, 1});
            break;
        case 8:
            buttons.push_back({"Trade", 28, 25, 100, A::kInert});
            buttons.push_back({"Talk", 125, 125, 180, A::kInert});
            break;
        case 9:
            buttons.push_back({"Offer", 28, 25, 70, A::kCityHallOffer});
            buttons.push_back({"Talk", 78, 75, 145, A::kTalk});
            break;
        case 10:
            buttons.push_back({"Craft", 28, 25, 70, A::kCraft});
            buttons.push_back({"Recipes", 78, 75, 145, A::kRecipes});
            break;
        default:
            break;
    }
    ReachDrawnLabels(game, buttons);
    return buttons;
}

void DlgNpcMenuDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = Menu(game);
    game.DrawDialogShade(box.x, box.y, DLG_NPC_MENU);
    if (box.mode >= NPC_OFFER_TO_PLAYER && box.mode <= NPC_OFFER_TO_WAREHOUSE) {
        DrawOfferLines(game, box);
    } else {
        DrawTitle(game, box);
    }
    for (const NpcMenuButton& b : NpcMenuButtons(game)) {
        const uint32_t colour = OverButton(box, b, mouseX, mouseY) ? kWhite : kYellow;
        const int labelY = box.y + kLabelY + b.row * kRowHeight;
        game.DrawText(box.x + b.labelX, labelY, b.label, colour);
        game.DrawText(box.x + b.labelX + 1, labelY, b.label, colour);
    }
}

void DlgNpcMenuClick(CGame& game, int mouseX, int mouseY) {
    if (Open(game, DLG_EXCHANGE)) {
        AddNotice(game, "Item transaction not finished.");
        return;
    }
    const CDialogBox& box = Menu(game);
    const int mode = box.mode;
    for (const NpcMenuButton& b : NpcMenuButtons(game)) {
        if (OverButton(box, b, mouseX, mouseY)) {
            Act(game, b.action);
            break;
        }
    }
    // Every click on the menu of the town people ends it, on a button or not.
    if (mode == 4 && Open(game, DLG_NPC_MENU)) Close(game);
}

void OpenNpcMenuForItem(CGame& game, int mode, int slot, int32_t target, int count, bool withCell,
                        int mouseX, int mouseY) {
    const CDialogBox& quantity = game.dialogs[DLG_QUANTITY];
    const QuantityTarget counted = QuantityEntryTarget(game);
    game.CloseDialogBox(DLG_NPC_MENU);
    game.OpenDialogBox(DLG_NPC_MENU, mode, slot, target, nullptr);
    // The counted stack passes from the count entry to the menu.
    if (!PassBagItem(game, slot, DLG_QUANTITY, DLG_NPC_MENU)) HoldBagItem(game, slot, DLG_NPC_MENU);
    CDialogBox& menu = game.dialogs[DLG_NPC_MENU];
    PlaceNpcMenu(game, mouseX, mouseY);
    menu.values[kOfferCountSlot] = count;
    // The object recorded when the quantity entry opened: the world's last clicked object may
    // have changed since.
    menu.values[kOfferObjectIdSlot] = counted.objectId;
    if (withCell) {
        menu.values[kOfferCellXSlot] = counted.cellX;
        menu.values[kOfferCellYSlot] = counted.cellY;
    }
    if (mode == NPC_OFFER_TO_PLAYER) {
        std::memcpy(menu.text, quantity.text, sizeof(menu.text));
    } else {
        NpcName name = {};
        game.NpcDisplayName(static_cast<int16_t>(target), name);
        std::snprintf(menu.text, sizeof(menu.text), "%s", name);
    }
}

void OpenNpcOffer(CGame& game, int mode, int bagIndex, const ItemDropTarget& target, int mouseX,
                  int mouseY) {
    game.CloseDialogBox(DLG_NPC_MENU);
    CDialogBox& box = game.dialogs[DLG_NPC_MENU];
    box.values[kOfferCountSlot] = 1;
    box.values[kOfferObjectIdSlot] = target.objectId;
    box.values[kOfferCellXSlot] = target.cellX;
    box.values[kOfferCellYSlot] = target.cellY;
    PlaceNpcMenu(game, mouseX, mouseY);
    std::memset(box.text, 0, sizeof box.text);
    std::snprintf(box.text, sizeof box.text, "%s", target.name);
    game.OpenDialogBox(DLG_NPC_MENU, mode, bagIndex, target.ownerType, nullptr);
    HoldBagItem(game, bagIndex, DLG_NPC_MENU);
}

void PlaceNpcMenuForNpc(CGame& game, int mouseX, int mouseY, int npcType) {
    PlaceNpcMenu(game, mouseX, mouseY);
    game.dialogs[DLG_NPC_MENU].values[kNpcTypeSlot] = npcType;
}

bool NpcMenuOffersToOwner(const CGame& game) {
    const int16_t mode = Menu(game).mode;
    return Open(game, DLG_NPC_MENU) && (mode == NPC_OFFER_TO_PLAYER || mode == NPC_OFFER_TO_SHOP);
}

bool NpcMenuHoldsBagItem(const CGame& game, int bagIndex) {
    const CDialogBox& box = Menu(game);
    return Open(game, DLG_NPC_MENU) && box.mode >= NPC_OFFER_TO_PLAYER &&
           box.mode <= NPC_OFFER_TO_WAREHOUSE && box.values[kOfferedItemSlot] == bagIndex;
}

extern const DialogRow kDlgNpcMenuRow = {
    .id = DLG_NPC_MENU,
    .draw = Draw,
    .click = DlgNpcMenuClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
};

void NameNpcMenuItem(const CGame& game, BagItemNamers& out) {
    const CDialogBox& box = Menu(game);
    if (Open(game, DLG_NPC_MENU) && box.mode >= NPC_OFFER_TO_PLAYER &&
        box.mode <= NPC_OFFER_TO_WAREHOUSE) {
        out.Add(game, DLG_NPC_MENU, box.values[kOfferedItemSlot]);
    }
}

int NpcOfferModeFor(int ownerType) {
    if (IsPlayerType(ownerType)) return kPlayerOffer;
    if (ownerType == kShopKeeperType || ownerType == kBlacksmithType) return kShopOffer;
    if (ownerType == kWarehouseKeeperType) return kWarehouseOffer;
    return 0;
}

CountOutcome CompleteNpcOfferCount(CGame& game, const CountedStack& stack) {
    const int32_t target = QuantityEntryTarget(game).target;
    const int mode = NpcOfferModeFor(target);
    // The shop's menu has no cell: it names the keeper by its type.
    OpenNpcMenuForItem(game, mode, stack.slot, target, stack.count, mode != kShopOffer,
                       stack.mouseX, stack.mouseY);
    return CountOutcome::kStarted;
}
