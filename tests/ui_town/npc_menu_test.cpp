// The NPC menu: the title and buttons of each town NPC, what each button sends or opens, and
// the offer of a bag item dropped on a player, a shop or the warehouse keeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "net/common_commands.h"
#include "support/screen_layouts.h"
#include "ui/ui.h"
#include "ui_town/dlg_npc_menu.h"
#include "ui_town/town_fixture.h"
#include "ui_town/ui_town.h"

namespace {

using town_test::Command;

constexpr int kPlayerX = 100;
constexpr int kPlayerY = 120;
constexpr int kSlot = 6;

// The menu as the world opens it for an NPC (the world's own table, repeated here as the
// independent record of what each NPC is).
struct Npc {
    int type;
    int mode, value1, value2;
};
constexpr Npc kShopKeeper = {15, 5, DLG_SHOP, 1};
constexpr Npc kSorcerer = {19, 0, DLG_MAGIC_SHOP, 0};
constexpr Npc kWarehouseKeeper = {20, 0, DLG_WAREHOUSE, 0};
constexpr Npc kGuard = {21, 4, 0, 0};
constexpr Npc kBlacksmith = {24, 7, DLG_SHOP, 2};
constexpr Npc kCityhallOfficer = {25, 0, DLG_CITY_HALL, 0};
constexpr Npc kGuildhallOfficer = {26, 0, DLG_GUILD_MENU, 0};
constexpr Npc kUnicorn = {32, 4, 0, 0};
constexpr Npc kTownMan = {67, 4, 0, 0};
constexpr Npc kTownMaiden = {68, 4, 0, 0};
constexpr Npc kTownMagician = {69, 4, 0, 0};
constexpr Npc kTradeOfficer = {90, 6, 0, 0};
constexpr Npc kAssassinOfficer = {111, 8, 0, 0};
constexpr Npc kMarketOfficer = {129, 4, 0, 0};
constexpr Npc kSolvaineOfficer = {130, 9, 0, 0};
constexpr Npc kMasterCraftsman = {131, 10, 0, 0};

class NpcMenuTest : public ::testing::Test {
  protected:
    NpcMenuTest() {
        game.playerX = kPlayerX;
        game.playerY = kPlayerY;
    }

    void OpenFor(const Npc& npc) {
        game.CloseDialogBox(DLG_NPC_MENU);
        game.OpenDialogBox(DLG_NPC_MENU, npc.mode, npc.value1, npc.value2, nullptr);
        PlaceNpcMenuForNpc(game, 300, 200, npc.type);
    }

    // A bag item offered at a target cell, as the world drop opens it.
    void Offer(int mode, int targetType, int count, int cellX, int cellY) {
        CDialogBox& quantity = game.dialogs[DLG_QUANTITY];
        quantity.values[0] = cellX;
        quantity.values[1] = cellY;
        quantity.values[3] = 4321;
        std::strcpy(quantity.text, "Brynja");
        OpenNpcMenuForItem(game, mode, kSlot, targetType, count, true, 300, 200);
    }

    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const NpcMenuButton& b : NpcMenuButtons(game)) labels.emplace_back(b.label);
        return labels;
    }

    // Clicks the middle of the labelled button; false when the menu shows no such button.
    bool Press(const std::string& label) {
        const CDialogBox& box = game.dialogs[DLG_NPC_MENU];
        for (const NpcMenuButton& b : NpcMenuButtons(game)) {
            if (label != b.label) continue;
            DlgNpcMenuClick(game, box.x + (b.left + b.right) / 2, box.y + 62 + 15 * b.row);
            return true;
        }
        return false;
    }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

TEST_F(NpcMenuTest, EachNpcShowsItsTitleAndButtons) {
    using Labels_ = std::vector<std::string>;
    struct Case {
        Npc npc;
        const char* title;
        Labels_ labels;
        Labels_ whileTalking;  // with the NPC talk dialog open
    };
    const Case cases[] = {
        {kShopKeeper, "Shop Keeper", {"Trade", "Sell", "Talk"}, {"Trade", "Sell"}},
        {kSorcerer, "Sorcerer", {"Learn", "Talk"}, {"Learn"}},
        {kWarehouseKeeper, "Warehouse Keeper", {"Withdraw", "Talk"}, {"Withdraw"}},
        {kGuard, "Guard", {"Talk"}, {}},
        {kBlacksmith,
         "BlackSmith Keeper",
         {"Trade", "Sell", "Repair All", "Enchant", "Talk"},
         {"Trade", "Sell", "Repair All", "Enchant"}},
        {kCityhallOfficer,
         "Cityhall Officer",
         {"Offer", "Rebirth", "Talk", "Quests"},
         {"Offer", "Rebirth", "Quests"}},
        {kGuildhallOfficer, "Guildhall Officer", {"Trade", "Talk"}, {"Trade"}},
        {kUnicorn, "Unicorn", {"Talk"}, {}},
        {kTownMan, "Mcgaffin", {"Talk"}, {}},
        {kTownMaiden, "Perry", {"Talk"}, {}},
        {kTownMagician, "Devlin", {"Talk"}, {}},
        {kTradeOfficer, "Trade Officer", {"Trade", "Coins", "Kills"}, {"Trade", "Coins", "Kills"}},
        {kAssassinOfficer, "Assassin Officer", {"Trade", "Talk"}, {"Trade", "Talk"}},
        {kMarketOfficer, "Market Officer", {"Market Place"}, {}},
        {kSolvaineOfficer, "Solvaine Officer", {"Offer", "Talk"}, {"Offer", "Talk"}},
        {kMasterCraftsman, "Master Craftsman", {"Craft", "Recipes"}, {"Craft", "Recipes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_STREQ(NpcMenuTitle(c.npc.type), c.title);
        game.CloseDialogBox(DLG_NPC_TALK);
        OpenFor(c.npc);
        EXPECT_EQ(Labels(), c.labels);
        game.OpenDialogBox(DLG_NPC_TALK, 0, 0, 0, nullptr);
        OpenFor(c.npc);
        EXPECT_EQ(Labels(), c.whileTalking);
    }
    EXPECT_STREQ(NpcMenuTitle(1), "");
}

TEST_F(NpcMenuTest, EachButtonSendsItsRequestOrOpensItsDialog) {
    // The dialog opened asks the server itself (the warehouse its page).
    constexpr uint16_t kOwnSetUp = 1;
    struct Case {
        const char* name;
        Npc npc;
        const char* button;
        uint16_t sub;  // 0: nothing sent; 0xFFFF: a chat line; kOwnSetUp: not checked
        int32_t value1;
        const char* chat;
        int opens;  // the dialog opened, 0 none
        int opensMode;
        const char* notice;
    };
    const Case cases[] = {
        {"shop trade", kShopKeeper, "Trade", 0, 0, "", DLG_SHOP, 0, ""},  // goods without pages
        {"shop sell", kShopKeeper, "Sell", 0, 0, "", DLG_SELL_LIST, 0, ""},
        {"shop talk", kShopKeeper, "Talk", CMD_NPC_TALK, 2, "", 0, 0, "Talking to Shop Keeper..."},
        {"smith sell", kBlacksmith, "Sell", 0, 0, "", DLG_SELL_LIST, 0, ""},
        {"smith repair all", kBlacksmith, "Repair All", CMD_REPAIR_ALL, 0, "", 0, 0, ""},
        {"sorcerer learn", kSorcerer, "Learn", 0, 0, "", DLG_NPC_TALK, 0, ""},
        {"sorcerer talk", kSorcerer, "Talk", CMD_NPC_TALK, 6, "", 0, 0, "Talking to Sorcerer..."},
        {"warehouse withdraw", kWarehouseKeeper, "Withdraw", kOwnSetUp, 0, "", DLG_WAREHOUSE, 0,
         ""},
        {"warehouse talk", kWarehouseKeeper, "Talk", CMD_NPC_TALK, 5, "", 0, 0,
         "Talking to Warehouse Keeper..."},
        {"city hall offer", kCityhallOfficer, "Offer", 0, 0, "", DLG_CITY_HALL, 0, ""},
        {"city hall rebirth", kCityhallOfficer, "Rebirth", 0, 0, "", DLG_REBIRTH, 0, ""},
        {"city hall talk", kCityhallOfficer, "Talk", 0xFFFF, 0, "/getquests", DLG_QUEST_OFFERS, 0,
         "Talking to Cityhall Officer..."},
        {"guild hall trade", kGuildhallOfficer, "Trade", 0, 0, "", DLG_GUILD_MENU, 0, ""},
        {"guild hall talk", kGuildhallOfficer, "Talk", CMD_NPC_TALK, 1, "", 0, 0,
         "Talking to Guildhall Officer..."},
        {"guard", kGuard, "Talk", CMD_NPC_TALK, 21, "", 0, 0, "Talking to Guard..."},
        {"unicorn", kUnicorn, "Talk", CMD_NPC_TALK, 32, "", 0, 0, "Talking to Unicorn..."},
        {"town man", kTownMan, "Talk", CMD_NPC_TALK, 67, "", 0, 0, "Talking to a town man..."},
        {"town maiden", kTownMaiden, "Talk", CMD_NPC_TALK, 68, "", 0, 0,
         "Talking to a town maiden..."},
        {"town magician", kTownMagician, "Talk", CMD_NPC_TALK, 69, "", 0, 0,
         "Talking to a town magician..."},
        {"market place", kMarketOfficer, "Market Place", 0, 0, "", DLG_MARKET_PLACE, 0, ""},
        {"trade officer", kTradeOfficer, "Trade", 0, 0, "", DLG_TRADES, 0, ""},
        {"solvaine offer", kSolvaineOfficer, "Offer", 0, 0, "", DLG_CITY_HALL, 20, ""},
        {"solvaine talk", kSolvaineOfficer, "Talk", 0xFFFF, 0, "/getquests", DLG_QUEST_OFFERS, 0,
         "Talking to Solvaine Officer..."},
        {"craft", kMasterCraftsman, "Craft", 0, 0, "", DLG_RECIPE_BUY, 1, ""},
        {"recipes", kMasterCraftsman, "Recipes", 0, 0, "", DLG_RECIPE_LIST, 0,
         "Talking to Master Craftsman..."},
        // The dialogs that only these menus open.
        {"city hall quests", kCityhallOfficer, "Quests", 0, 0, "", DLG_QUEST_LIST, 0, ""},
        {"smith enchant", kBlacksmith, "Enchant", 0, 0, "", DLG_ENCHANTING, 0, ""},
        {"trade officer coins", kTradeOfficer, "Coins", 0, 0, "", DLG_COIN_SHOP, 0, ""},
        {"smith talk", kBlacksmith, "Talk", 0, 0, "", DLG_NPC_TALK, 2, ""},
        {"trade officer kills", kTradeOfficer, "Kills", 0, 0, "", DLG_TRADE_SHOP, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int id :
             {DLG_SHOP, DLG_SELL_LIST, DLG_NPC_TALK, DLG_WAREHOUSE, DLG_CITY_HALL, DLG_REBIRTH,
              DLG_QUEST_OFFERS, DLG_GUILD_MENU, DLG_MARKET_PLACE, DLG_TRADES, DLG_RECIPE_BUY,
              DLG_RECIPE_LIST, DLG_QUEST_LIST, DLG_ENCHANTING, DLG_COIN_SHOP, DLG_TRADE_SHOP}) {
            game.CloseDialogBox(id);
        }
        game.tradeListKind = 0;
        game.skillLevels[4] = 0;  // the sorcerer's teacher talks to a player without magic
        OpenFor(c.npc);
        f.Clicks();
        f.Notices();
        town_test::Commands(f);  // what the closing of the last case's dialogs sent
        ASSERT_TRUE(Press(c.button));
        const std::vector<Command> sent = town_test::Commands(f);
        if (c.sub == 0) {
            EXPECT_TRUE(sent.empty());
        } else if (c.sub != kOwnSetUp) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].sub, c.sub);
            EXPECT_EQ(sent[0].v1, c.value1);
            EXPECT_EQ(sent[0].text, c.chat);
        }
        if (c.opens != 0) {
            EXPECT_EQ(game.dialogOpen[c.opens], 1);
            EXPECT_EQ(game.dialogs[c.opens].mode, c.opensMode);
        }
        const std::vector<std::string> notices = f.Notices();
        EXPECT_EQ(notices.empty() ? "" : notices.back(), c.notice);
        EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 0);
        EXPECT_EQ(f.Clicks(), 1);
    }
    // The trade officer's menu leads to the trade main menu.
    OpenFor(kTradeOfficer);
    game.tradeListKind = 0;
    Press("Trade");
    EXPECT_EQ(game.tradeListKind, 5);
    // The currency shops open with the coin and the enemy-kill goods; the blacksmith's talk
    // shows talk page 23.
    OpenFor(kTradeOfficer);
    Press("Coins");
    EXPECT_EQ(game.dialogs[DLG_COIN_SHOP].values[5], -3);
    OpenFor(kTradeOfficer);
    Press("Kills");
    EXPECT_EQ(game.dialogOpen[DLG_COIN_SHOP], 0);
    EXPECT_EQ(game.dialogs[DLG_TRADE_SHOP].values[5], -1);
    game.CloseDialogBox(DLG_NPC_TALK);
    OpenFor(kBlacksmith);
    Press("Talk");
    EXPECT_EQ(game.dialogs[DLG_NPC_TALK].values[1], 23);
}

TEST_F(NpcMenuTest, TheSecondRowLiesBelowTheFirst) {
    OpenFor(kBlacksmith);
    const CDialogBox& box = game.dialogs[DLG_NPC_MENU];
    // Below "Trade": y + 70 is the edge between the rows and belongs to neither.
    DlgNpcMenuClick(game, box.x + 60, box.y + 70);
    EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 1);
    DlgNpcMenuClick(game, box.x + 60, box.y + 84);
    EXPECT_EQ(game.dialogOpen[DLG_ENCHANTING], 1);
    EXPECT_TRUE(town_test::Commands(f).empty());
}

TEST_F(NpcMenuTest, AClickBetweenButtonsClosesOnlyTheTownPeoplesMenu) {
    for (const Npc& npc : {kShopKeeper, kSorcerer, kBlacksmith, kTradeOfficer, kSolvaineOfficer,
                           kMasterCraftsman, kAssassinOfficer, kGuard, kMarketOfficer}) {
        SCOPED_TRACE(npc.type);
        OpenFor(npc);
        const CDialogBox& box = game.dialogs[DLG_NPC_MENU];
        DlgNpcMenuClick(game, box.x + 230, box.y + 62);  // right of every button
        EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], npc.mode == 4 ? 0 : 1);
        // The button rows are strict: y + 55 is outside them.
        OpenFor(npc);
        DlgNpcMenuClick(game, box.x + 50, box.y + 55);
        EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], npc.mode == 4 ? 0 : 1);
    }
    EXPECT_TRUE(town_test::Commands(f).empty());
}

TEST_F(NpcMenuTest, AnExchangeInProgressRefusesEveryClick) {
    game.OpenDialogBox(DLG_EXCHANGE, 0, 0, 0, nullptr);
    OpenFor(kBlacksmith);
    f.Notices();
    ASSERT_TRUE(Press("Repair All"));
    EXPECT_TRUE(town_test::Commands(f).empty());
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Item transaction not finished."});
    EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 1);
}

TEST_F(NpcMenuTest, GiveAndExchangeReachFourCells) {
    town_test::PutItem(game, kSlot, "Arrow", 5, 30);
    struct Case {
        const char* button;
        int dx, dy;
        uint16_t sub;  // 0: refused
        const char* notice;
    };
    const Case cases[] = {
        {"Give", 4, -4, CMD_GIVE_ITEM, ""},
        {"Give", 5, 0, 0, "Too far to give the item."},
        {"Exchange", -4, 4, CMD_EXCHANGE_REQUEST, ""},
        {"Exchange", 0, 5, 0, "Too far to exchange item."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.dx) + "," +
                     std::to_string(c.dy));
        Offer(1, 2, 12, kPlayerX + c.dx, kPlayerY + c.dy);
        game.cellObjectId = 99;  // another object clicked since the entry opened
        f.Notices();
        ASSERT_TRUE(Press(c.button));
        const std::vector<Command> sent = town_test::Commands(f);
        if (c.sub == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(f.Notices(), std::vector<std::string>{c.notice});
        } else {
            ASSERT_EQ(sent.size(), 1u);
            const Command& m = sent[0];
            EXPECT_EQ(m.sub, c.sub);
            EXPECT_EQ(m.dir, kSlot);
            EXPECT_EQ(m.v1, 12);
            EXPECT_EQ(m.v2, kPlayerX + c.dx);
            EXPECT_EQ(m.v3, kPlayerY + c.dy);
            EXPECT_EQ(m.text, "Arrow");
            EXPECT_EQ(m.v4, 4321);  // the target recorded at the drop
        }
        EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 0);
        // A give keeps its item until the server answers; otherwise the menu frees it.
        EXPECT_EQ(game.bagItemLocked[kSlot], c.sub == CMD_GIVE_ITEM ? 1 : 0);
        ReleaseBagItem(game, kSlot, kHeldByRequest);  // the server's answer
    }
}

TEST_F(NpcMenuTest, ShopsAreOfferedASaleAndSingleItemsARepair) {
    struct Case {
        const char* name;
        uint8_t kind;
        int count;
        bool repair;
    };
    const Case cases[] = {
        {"a single sword", 1, 1, true},
        {"two pieces of a stack", 5, 2, false},
        {"one arrow", 6, 1, false},
        {"one piece of a stack", 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        town_test::PutItem(game, kSlot, "Sword", c.kind, 30);
        Offer(2, 24, c.count, 0, 0);
        EXPECT_EQ(Press("Repair"), c.repair);
        if (c.repair) {
            const std::vector<Command> sent = town_test::Commands(f);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].sub, CMD_REPAIR_QUERY);
            EXPECT_EQ(sent[0].v1, kSlot);
            EXPECT_EQ(sent[0].v2, 24);
            EXPECT_EQ(sent[0].v3, 0);
            EXPECT_EQ(sent[0].v4, 4321);
            Offer(2, 24, c.count, 0, 0);
        }
        ASSERT_TRUE(Press("Sell"));
        const std::vector<Command> sent = town_test::Commands(f);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].sub, CMD_SELL_QUERY);
        EXPECT_EQ(sent[0].dir, 0);
        EXPECT_EQ(sent[0].v1, kSlot);
        EXPECT_EQ(sent[0].v2, 24);
        EXPECT_EQ(sent[0].v3, c.count);
        EXPECT_EQ(sent[0].text, "Sword");
        EXPECT_EQ(sent[0].v4, 4321);
    }
}

TEST_F(NpcMenuTest, DepositReachesEightCellsAndTurnsToTheShownPage) {
    town_test::PutItem(game, kSlot, "Arrow", 5, 30);
    game.warehousePage = 3;
    Offer(3, 20, 7, kPlayerX - 9, kPlayerY);
    f.Notices();
    ASSERT_TRUE(Press("Deposit"));
    EXPECT_TRUE(town_test::Commands(f).empty());
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Too far to give the item."});

    Offer(3, 20, 7, kPlayerX - 8, kPlayerY + 8);
    ASSERT_TRUE(Press("Deposit"));
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sub, CMD_WAREHOUSE_PAGE);
    EXPECT_EQ(sent[0].v1, 3);
    EXPECT_EQ(sent[1].sub, CMD_GIVE_ITEM);
    EXPECT_EQ(sent[1].dir, kSlot);
    EXPECT_EQ(sent[1].v1, 7);
    EXPECT_EQ(sent[1].v2, kPlayerX - 8);
    EXPECT_EQ(sent[1].v3, kPlayerY + 8);
    EXPECT_EQ(sent[1].v4, 4321);
    EXPECT_EQ(game.bagItemLocked[kSlot], 1);      // kept until the server answers
    ReleaseBagItem(game, kSlot, kHeldByRequest);  // the answer

    // The page the warehouse shows is full.
    game.dialogs[DLG_WAREHOUSE].mode = 3;
    for (size_t i = 0; i < 20; ++i) {
        game.bankItems[i] = std::make_unique<CItem>();
        game.bankItems[i]->warehousePage = 3;
    }
    Offer(3, 20, 7, kPlayerX - 8, kPlayerY + 8);
    f.Notices();
    ASSERT_TRUE(Press("Deposit"));
    EXPECT_TRUE(town_test::Commands(f).empty());
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"There is no empty space left in warehouse."});
}

// A stack that shrank while its menu showed (the server counts it anew) makes the offered count
// one the sender refuses: nothing goes out, so the item is not kept waiting for an answer.
TEST_F(NpcMenuTest, AnOfferTheSenderRefusesKeepsNothingBusy) {
    struct Case {
        int mode, type;
        const char* button;
    };
    const Case cases[] = {{1, 2, "Give"}, {2, 15, "Sell"}, {3, 20, "Deposit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        town_test::PutItem(game, kSlot, "Arrow", 5, 30);
        Offer(c.mode, c.type, 20, kPlayerX + 1, kPlayerY);
        game.bagItems[kSlot]->count = 10;
        ASSERT_TRUE(Press(c.button));
        const uint16_t refused = c.mode == 2 ? CMD_SELL_QUERY : CMD_GIVE_ITEM;
        for (const Command& m : town_test::Commands(f)) EXPECT_NE(m.sub, refused);
        EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 0);
        EXPECT_FALSE(BagItemBusy(game, kSlot));
        EXPECT_EQ(BagItemRequest(game, kSlot), kHeldByNobody);
    }
}

TEST_F(NpcMenuTest, ARemovedBagItemClosesOnlyTheMenuThatOffersIt) {
    town_test::PutItem(game, kSlot, "Arrow", 5, 30);
    // An NPC's menu keeps a dialog id in value 0, which may equal a bag slot.
    OpenFor(kSorcerer);
    ASSERT_EQ(game.dialogs[DLG_NPC_MENU].values[0], DLG_MAGIC_SHOP);
    town_test::PutItem(game, DLG_MAGIC_SHOP, "Potion", 3, 1);
    game.RemoveBagItem(DLG_MAGIC_SHOP);
    EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 1);

    Offer(1, 2, 1, kPlayerX + 1, kPlayerY);
    game.RemoveBagItem(kSlot);
    EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 0);
}

// The menu opens left of and above the mouse, within 235 pixels of the screen's right end and
// 100 of its bottom, whether an NPC was clicked or an item offered (alone, or counted first). The
// full panel is drawn last and hit first: while it shows, the menu also ends above its top, so
// that every button row can be seen and clicked; with the compact bar or none it stays where the
// mouse puts it. Mouse rows just above the panel's top, 18 and 33 rows up, and far above it.
TEST(NpcMenuPlace, EveryButtonOfAMenuOpenedAboveTheFullPanelCanBeClicked) {
    using screen_layouts::Row;
    using screen_layouts::Size;
    const auto& rows = screen_layouts::kEverySizeAndBar;
    enum class Way { kNpc, kOffer, kCountedOffer };
    struct Opener {
        const char* name;
        Way way;
    };
    const Opener openers[] = {{"the blacksmith clicked (two rows)", Way::kNpc},
                              {"an item offered to a shop", Way::kOffer},
                              {"a counted stack offered to a player", Way::kCountedOffer}};
    constexpr int kSlot = 6;
    for (const Row& row : rows) {
        const Size& size = row.size;
        dialog_test::DialogFixture f(size.mode);
        CGame& game = f.game();
        game.hudStyle = row.barStyle;
        ShowBarStyle(game);
        const bool panelShows = row.barStyle == BAR_BIG;
        if (panelShows) {
            ASSERT_EQ(game.dialogs[DLG_ICON_BAR].y, size.panelTop);
        }
        town_test::PutItem(game, kSlot, "Shield", 1, 1);
        for (const Opener& opener : openers) {
            for (const int up : {1, 18, 33, 200}) {
                for (const int mouseX : {5, size.width / 2, size.width - 1}) {
                    const int mouseY = size.panelTop - up;
                    SCOPED_TRACE(std::to_string(size.width) + " bar " +
                                 std::to_string(row.barStyle) + ", " + opener.name + ", mouse " +
                                 std::to_string(mouseX) + "," + std::to_string(mouseY));
                    game.CloseDialogBox(DLG_NPC_MENU);
                    ReleaseBagItem(game, kSlot, BagItemHolder(game, kSlot));
                    switch (opener.way) {
                        case Way::kNpc:
                            game.OpenDialogBox(DLG_NPC_MENU, 7, DLG_SHOP, 2, nullptr);
                            PlaceNpcMenuForNpc(game, mouseX, mouseY, 24);
                            break;
                        case Way::kOffer: {
                            ItemDropTarget target;
                            target.ownerType = 15;
                            OpenNpcOffer(game, NPC_OFFER_TO_SHOP, kSlot, target, mouseX, mouseY);
                            break;
                        }
                        case Way::kCountedOffer:
                            OpenNpcMenuForItem(game, NPC_OFFER_TO_PLAYER, kSlot, 1, 1, true, mouseX,
                                               mouseY);
                            break;
                    }
                    ASSERT_EQ(game.dialogOpen[DLG_NPC_MENU], 1);
                    const CDialogBox& box = game.dialogs[DLG_NPC_MENU];
                    // The placement's own clamp holds in every case.
                    EXPECT_EQ(box.x, std::clamp(mouseX - 117, 0, size.width - 1 - 235));
                    EXPECT_GE(box.y, 0);
                    EXPECT_LE(box.y, size.height - 1 - 100);
                    if (panelShows) {
                        // Above the panel, moved up only as far as it must.
                        EXPECT_LE(box.y + box.height, size.panelTop);
                        if (box.y != mouseY - 50) {
                            EXPECT_EQ(box.y + box.height, size.panelTop);
                        }
                    } else {
                        EXPECT_EQ(box.y, std::clamp(mouseY - 50, 0, size.height - 1 - 100));
                    }
                    const std::vector<NpcMenuButton> buttons = NpcMenuButtons(game);
                    ASSERT_FALSE(buttons.empty());
                    for (const NpcMenuButton& b : buttons) {
                        const int x = box.x + (b.left + b.right) / 2;
                        const int y = box.y + 62 + 15 * b.row;
                        EXPECT_EQ(DialogUnderPoint(game, x, y), DLG_NPC_MENU)
                            << b.label << " at " << x << "," << y;
                    }
                }
            }
        }
        game.CloseDialogBox(DLG_NPC_MENU);
    }
}

// The Master Craftsman's recipe list opens at the corner of his menu, which a click just above
// the full panel puts low: the list (220 rows) moves up as far as it must to end on the screen
// and, while the full panel shows, above it; higher up it opens at the menu's corner.
TEST(NpcMenuPlace, TheRecipeListOpensWholeAboveTheBottomPanel) {
    using screen_layouts::Row;
    using screen_layouts::Size;
    const auto& rows = screen_layouts::kEverySizeAndBar;
    for (const Row& row : rows) {
        const Size& size = row.size;
        dialog_test::DialogFixture f(size.mode);
        CGame& game = f.game();
        game.hudStyle = row.barStyle;
        ShowBarStyle(game);
        const int bottom = row.barStyle == BAR_BIG ? size.panelTop : size.height;
        for (const int mouseY : {size.panelTop - 1, 200}) {
            SCOPED_TRACE(std::to_string(size.width) + " bar " + std::to_string(row.barStyle) +
                         ", mouse y " + std::to_string(mouseY));
            game.CloseDialogBox(DLG_RECIPE_LIST);
            game.CloseDialogBox(DLG_NPC_MENU);
            game.OpenDialogBox(DLG_NPC_MENU, 10, 0, 0, nullptr);
            PlaceNpcMenuForNpc(game, size.width / 2, mouseY, 131);
            const CDialogBox& menu = game.dialogs[DLG_NPC_MENU];
            const int menuX = menu.x;
            const int menuY = menu.y;
            DlgNpcMenuClick(game, menuX + 100, menuY + 62);  // "Recipes"
            ASSERT_EQ(game.dialogOpen[DLG_RECIPE_LIST], 1);
            const CDialogBox& list = game.dialogs[DLG_RECIPE_LIST];
            EXPECT_EQ(list.x, menuX);
            EXPECT_GE(list.y, 0);
            EXPECT_LE(list.y + list.height, bottom);
            if (menuY + list.height <= bottom) {
                EXPECT_EQ(list.y, menuY);
            } else {
                EXPECT_EQ(list.y + list.height, bottom);
            }
        }
    }
}

}  // namespace
