// Opening, raising and closing dialogs: the stacking order, the clamps that keep a box on the
// screen at each screen size, every id opened at its default place and closed again, the
// shops that exclude each other, and the set-ups and clean-ups of the dialogs that have them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using Ids = std::vector<int>;

constexpr int16_t kSizes[] = {SCREEN_MODE_640X480, SCREEN_MODE_800X600, SCREEN_MODE_1024X768};

TEST(DialogOpenTest, OpenRaiseAndCloseKeepTheOrderPacked) {
    DialogFixture f;
    CGame& game = f.game();
    EXPECT_EQ(game.TopmostDialog(), 0);  // the bottom panel in slot 99 does not count
    EXPECT_EQ(game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(game.OpenDialogBox(DLG_CHARACTER, 0, 0, 0, nullptr), 2);
    EXPECT_EQ(game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr), 2);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_CHARACTER, DLG_SKILLS}));
    EXPECT_EQ(game.TopmostDialog(), DLG_SKILLS);
    game.CloseDialogBox(DLG_CHARACTER);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_SKILLS}));
    EXPECT_EQ(game.dialogOpen[DLG_CHARACTER], 0);
    // Closing a closed dialog leaves the order as it is; the panel keeps slot 99 throughout.
    game.CloseDialogBox(DLG_CHARACTER);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_SKILLS}));
    EXPECT_EQ(game.dialogOrder[kIconBarSlot], DLG_ICON_BAR);
    // Ids outside the records change nothing.
    EXPECT_EQ(game.OpenDialogBox(0, 0, 0, 0, nullptr), kNoDialogSlot);
    EXPECT_EQ(game.OpenDialogBox(100, 0, 0, 0, nullptr), kNoDialogSlot);
    game.CloseDialogBox(-1);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_SKILLS}));
}

TEST(DialogOpenTest, AFullOrderGivesTheFlagButNoSlot) {
    DialogFixture f;
    CGame& game = f.game();
    int slot = 0;
    for (int id = 1; id < kDialogCount; ++id) {
        if (id != DLG_SKILLS) game.dialogOrder[slot++] = static_cast<int8_t>(id);
    }
    ASSERT_EQ(slot, kLastManagedSlot + 1);
    EXPECT_EQ(game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr), kNoDialogSlot);
    EXPECT_EQ(game.dialogOpen[DLG_SKILLS], 1);
    EXPECT_EQ(game.dialogOrder[kNoDialogSlot], 0);
    // Room again: the next raise finds a slot at the top.
    game.CloseDialogBox(DLG_CHARACTER);
    EXPECT_EQ(game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr), kLastManagedSlot);
}

TEST(DialogOpenTest, ClampsPerScreenSize) {
    struct Case {
        const char* name;
        int16_t mode;
        int16_t x, y;  // before
        bool raise;    // open first, then move the box and open it again
        int16_t wantX, wantY;
    };
    const Case cases[] = {
        {"first open at 800x600", SCREEN_MODE_800X600, 790, 560, false, 770, 420},
        {"raise at 800x600", SCREEN_MODE_800X600, 790, 530, true, 780, 470},
        {"on the limit stays", SCREEN_MODE_800X600, 780, 520, false, 780, 520},
        {"first open at 640x480", SCREEN_MODE_640X480, 630, 401, false, 610, 300},
        {"raise at 640x480", SCREEN_MODE_640X480, 621, 401, true, 620, 350},
        {"first open at 1024x768", SCREEN_MODE_1024X768, 1005, 689, false, 994, 588},
        {"raise at 1024x768", SCREEN_MODE_1024X768, 1005, 689, true, 1004, 638},
        // A box almost wholly off the left and top edges comes back 20 pixels per clamp: after
        // the first-open clamp and again after the every-open clamp.
        {"nudged", SCREEN_MODE_800X600, -300, -350, false, -260, -310},
        {"nudged once more", SCREEN_MODE_800X600, -300, -350, true, -280, -330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f(c.mode);
        CGame& game = f.game();
        CDialogBox& box = game.dialogs[DLG_SKILLS];
        if (c.raise) game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr);
        box.x = c.x;
        box.y = c.y;
        game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr);
        EXPECT_EQ(box.x, c.wantX);
        EXPECT_EQ(box.y, c.wantY);
    }
}

TEST(DialogOpenTest, TheBottomPanelByBarStyle) {
    struct Case {
        const char* name;
        int16_t mode;
        int16_t style;
        bool wasOpen;
        int16_t x, y;
        int16_t wantX, wantY;
    };
    const Case cases[] = {
        {"full panel, bar clamp", SCREEN_MODE_800X600, BAR_BIG, false, 790, 600, 770, 547},
        {"full panel stays", SCREEN_MODE_640X480, BAR_BIG, false, 0, 427, 0, 427},
        {"hidden below the screen", SCREEN_MODE_640X480, BAR_SMALL, false, 0, 427, 0, 480},
        {"hidden at 1024x768", SCREEN_MODE_1024X768, BAR_OFF, false, 1010, 716, 1024, 768},
        {"raised while hidden: not moved", SCREEN_MODE_800X600, BAR_SMALL, true, 0, 548, 0, 548},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f(c.mode);
        CGame& game = f.game();
        game.hudStyle = c.style;
        game.dialogOpen[DLG_ICON_BAR] = c.wasOpen ? 1 : 0;
        game.dialogs[DLG_ICON_BAR].x = c.x;
        game.dialogs[DLG_ICON_BAR].y = c.y;
        game.OpenDialogBox(DLG_ICON_BAR, 0, 0, 0, nullptr);
        EXPECT_EQ(game.dialogs[DLG_ICON_BAR].x, c.wantX);
        EXPECT_EQ(game.dialogs[DLG_ICON_BAR].y, c.wantY);
    }
    // The compact bar gets the first-open clamp only.
    DialogFixture f(SCREEN_MODE_800X600);
    CDialogBox& bar = f.game().dialogs[DLG_SMALL_ICON_BAR];
    f.game().OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
    bar.y = 590;
    f.game().OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
    EXPECT_EQ(bar.y, 590);
}

// Where a dialog's own set-up puts it: beside the character dialog (or the level-up dialog),
// or at a place of its own.
struct Placed {
    int id;
    int dx, dy;  // from the character dialog, or absolute when fromCharacter is false
    bool fromCharacter;
};

TEST(DialogOpenTest, EveryIdOpensAtItsPlaceOnTheScreenAndClosesAtEverySize) {
    const Placed placed[] = {
        {DLG_LEVEL_UP, 20, 20, true},   {DLG_QUEST, 20, 20, true},        {DLG_PARTY, 20, 20, true},
        {DLG_RANK_STATS, 20, 20, true}, {DLG_RESURRECT, 185, 100, false},
    };
    for (const int16_t size : kSizes) {
        SCOPED_TRACE(size);
        for (int id = 1; id <= 86; ++id) {
            if (id == DLG_ICON_BAR || id == DLG_MAGIC_SHOP || id == DLG_CRUSADE_DUTY) continue;
            SCOPED_TRACE(id);
            DialogFixture f(size);
            CGame& game = f.game();
            game.skillLevels[4] = 100;
            const CDialogBox before = game.dialogs[id];
            game.OpenDialogBox(id, 0, 0, 0, nullptr);
            const CDialogBox& box = game.dialogs[id];
            ASSERT_EQ(game.dialogOpen[id], 1);
            EXPECT_EQ(game.TopmostDialog(), id);
            int16_t wantX = before.x;
            int16_t wantY = before.y;
            for (const Placed& p : placed) {
                if (p.id != id) continue;
                const CDialogBox& character = game.dialogs[DLG_CHARACTER];
                wantX = static_cast<int16_t>(p.fromCharacter ? character.x + p.dx : p.dx);
                wantY = static_cast<int16_t>(p.fromCharacter ? character.y + p.dy : p.dy);
            }
            if (id == DLG_MAJESTY) {
                wantX = static_cast<int16_t>(game.dialogs[DLG_LEVEL_UP].x + 10);
                wantY = static_cast<int16_t>(game.dialogs[DLG_LEVEL_UP].y + 10);
            }
            // Every default lies within the clamps, so each opens where it is put; a record
            // without a size (an id the layout leaves alone) comes 20 pixels onto the screen.
            if (before.width == 0) {
                wantX = 20;
                wantY = 20;
            }
            EXPECT_EQ(box.x, wantX);
            EXPECT_EQ(box.y, wantY);
            game.CloseDialogBox(id);
            EXPECT_EQ(game.dialogOpen[id], 0);
            // The side menu reads the settings back when it closes, which may open the guide
            // map and the bars.
            if (id == DLG_SIDE_MENU) continue;
            // The gauge bars' clean-up brings the compact bar back, the warehouse leaves the bag
            // it opened; nothing else stays.
            const Ids left = id == DLG_GAUGE_BARS  ? Ids{DLG_SMALL_ICON_BAR}
                             : id == DLG_WAREHOUSE ? Ids{DLG_INVENTORY}
                                                   : Ids{};
            EXPECT_EQ(f.Order(), left);
        }
    }
}

TEST(DialogOpenTest, TheCrusadeDutyOpensForALivingCitizenAtItsPlacePerSize) {
    const struct {
        int16_t size;
        int16_t x, y;
    } places[] = {{SCREEN_MODE_640X480, 360, 65},
                  {SCREEN_MODE_800X600, 460, 120},
                  {SCREEN_MODE_1024X768, 520, 175}};
    for (const auto& place : places) {
        DialogFixture f(place.size);
        CGame& game = f.game();
        game.OpenDialogBox(DLG_CRUSADE_DUTY, 2, 7, 0, nullptr);
        EXPECT_EQ(game.dialogs[DLG_CRUSADE_DUTY].x, place.x);
        EXPECT_EQ(game.dialogs[DLG_CRUSADE_DUTY].y, place.y);
        EXPECT_EQ(game.dialogs[DLG_CRUSADE_DUTY].mode, 2);
        EXPECT_EQ(game.dialogs[DLG_CRUSADE_DUTY].values[0], 7);
    }
    // Refused to the dead and to those without citizenship: nothing changes.
    for (const bool dead : {true, false}) {
        DialogFixture f;
        CGame& game = f.game();
        game.hp = dead ? 0 : 5;
        game.isCitizen = dead ? 1 : 0;
        game.OpenDialogBox(DLG_CRUSADE_DUTY, 2, 7, 0, nullptr);
        EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_DUTY], 0);
        EXPECT_EQ(f.Order(), Ids{});
        EXPECT_EQ(game.dialogs[DLG_CRUSADE_DUTY].mode, 0);
    }
}

TEST(DialogOpenTest, RaisingRunsNoNewSetUpButTheEveryOpenParts) {
    DialogFixture f;
    CGame& game = f.game();
    f.tree().Write("contents/contents21.txt", "[MENU]\nItem-Page Armour\nEnd-Page\n");
    game.OpenDialogBox(DLG_SHOP, 21, 0, 0, nullptr);
    CDialogBox& shop = game.dialogs[DLG_SHOP];
    EXPECT_EQ(shop.values[0], -1);
    shop.mode = 4;  // a page the player chose
    shop.values[0] = 3;
    game.OpenDialogBox(DLG_SHOP, 21, 0, 0, nullptr);
    EXPECT_EQ(shop.mode, 4);
    EXPECT_EQ(shop.values[0], 3);
    // A plain dialog ends the text entry on every opening and resets mode and view only when
    // it was closed.
    CDialogBox& inventory = game.dialogs[DLG_INVENTORY];
    inventory.mode = 5;
    inventory.view = 6;
    game.OpenDialogBox(DLG_INVENTORY, 3, 4, 5, "bag");
    EXPECT_EQ(inventory.mode, 0);
    EXPECT_EQ(inventory.view, 0);
    EXPECT_EQ(inventory.values[0], 0);
    EXPECT_STREQ(inventory.text, "bag");
    char typed[8] = "abc";
    game.StartTextInput(0, 0, sizeof typed, typed);
    inventory.mode = 5;
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    EXPECT_EQ(game.textInputActive, 0);
    EXPECT_EQ(inventory.mode, 5);
    // The text is cut at 127 characters.
    const std::string longText(200, 'x');
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, longText.c_str());
    EXPECT_EQ(std::strlen(inventory.text), 127u);
}

TEST(DialogOpenTest, TheShopsExcludeEachOther) {
    DialogFixture f;
    CGame& game = f.game();
    f.tree().Write("contents/contents5.txt", "[MENU]\nItem-Page Armour\nEnd-Page\n");
    const int shops[] = {DLG_SHOP, DLG_SIDE_MENU, DLG_COIN_SHOP, DLG_TRADE_SHOP, DLG_SHOP};
    for (size_t i = 0; i < std::size(shops); ++i) {
        SCOPED_TRACE(shops[i]);
        game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
        game.shopItems[0] = std::make_unique<CItem>();
        game.OpenDialogBox(shops[i], 5, 0, 0, nullptr);
        EXPECT_EQ(game.TopmostDialog(), shops[i]);
        EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 1);
        for (const int other : shops) {
            EXPECT_EQ(game.dialogOpen[other], other == shops[i] ? 1 : 0) << other;
        }
        if (i > 0) {
            EXPECT_EQ(game.dialogOpen[shops[i - 1]], 0);
            // The closed shop took its goods along; the side menu loads none of its own.
            if (shops[i] == DLG_SIDE_MENU) {
                EXPECT_EQ(game.shopItems[0], nullptr);
            }
        }
    }
}

TEST(DialogOpenTest, SetUpsAndCleanUpsThatTouchOtherDialogsAndTheServer) {
    DialogFixture f;
    CGame& game = f.game();
    // Without magic the magic shop's teacher talks instead; closing that talk tells the server.
    f.tree().Write("contents/contents500.txt", "No magic for you.\n");
    game.OpenDialogBox(DLG_MAGIC_SHOP, 0, 0, 0, nullptr);
    EXPECT_EQ(game.dialogOpen[DLG_MAGIC_SHOP], 0);
    EXPECT_EQ(f.Order(), Ids{DLG_NPC_TALK});
    EXPECT_EQ(game.dialogs[DLG_NPC_TALK].values[1], 500);
    EXPECT_EQ(game.dialogs[DLG_NPC_TALK].values[0], 1);
    game.CloseDialogBox(DLG_NPC_TALK);
    std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 12), "14ac000069ac");  // MSG_COMMON_COMMAND, magic talk

    // The warehouse opens the bag under it and asks for its first page; while it waits (a
    // negative mode) it does not close.
    game.warehousePage = 3;
    game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_WAREHOUSE}));
    EXPECT_EQ(game.warehousePage, 0);
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 12), "14ac000074ac");
    game.dialogs[DLG_WAREHOUSE].mode = -1;
    game.CloseDialogBox(DLG_WAREHOUSE);
    EXPECT_EQ(game.dialogOpen[DLG_WAREHOUSE], 1);
    game.dialogs[DLG_WAREHOUSE].mode = 0;
    game.CloseDialogBox(DLG_WAREHOUSE);
    EXPECT_EQ(f.Order(), Ids{DLG_INVENTORY});

    // Closing the party invitation answers no to the inviter.
    game.OpenDialogBox(DLG_PARTY, 3, 0, 0, "Brisa");
    game.CloseDialogBox(DLG_PARTY);
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 12), "14ac000032ac");
    EXPECT_NE(sent[0].body.find(test_support::HexOf("Brisa")), std::string::npos);

    // The status dialog asks for the status; the gauge bars' closing brings the compact bar.
    game.OpenDialogBox(DLG_STATUS, 0, 0, 0, nullptr);
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 8), "20ac0000");
    game.OpenDialogBox(DLG_GAUGE_BARS, 0, 0, 0, nullptr);
    game.CloseDialogBox(DLG_GAUGE_BARS);
    EXPECT_EQ(game.dialogOpen[DLG_SMALL_ICON_BAR], 1);

    // The own stall: closing frees its items and tells the server an open stall closed.
    game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
    EXPECT_EQ(game.marketSetupActive, 1);
    game.ownMarketSlots[2].bagIndex = 9;
    HoldBagItem(game, 9, DLG_OWN_MARKET);
    game.marketOpen = 1;
    game.CloseDialogBox(DLG_OWN_MARKET);
    EXPECT_EQ(game.bagItemLocked[9], 0);
    EXPECT_EQ(game.ownMarketSlots[2].bagIndex, -1);
    EXPECT_EQ(game.marketSetupActive, 0);
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "89ac00000000ffff");
}

TEST(DialogOpenTest, BagItemsHeldByDialogsAreFreedByTheirOwners) {
    struct Case {
        const char* name;
        int id;
        int mode;
        int value1;
        int heldSlot;  // the bag item the dialog holds
        bool freedOnClose;
    };
    const Case cases[] = {
        {"drop confirmation frees its slot", DLG_DROP_CONFIRM, 6, 0, 6, true},
        // The majesty dialog opens the INT warning without a bag slot: slot 0 is not its own.
        {"INT warning frees none", DLG_INT_WARNING, 0, 0, 0, false},
        {"NPC menu of a drop on a player", DLG_NPC_MENU, 1, 7, 7, true},
        {"NPC menu of a drop on the warehouse keeper", DLG_NPC_MENU, 3, 7, 7, true},
        // An NPC's own menu keeps a dialog id in value 0, not a bag slot.
        {"NPC menu of a town NPC", DLG_NPC_MENU, 0, 7, 7, false},
        {"NPC menu of another kind", DLG_NPC_MENU, 4, 7, 7, false},
        {"quantity", DLG_QUANTITY, 11, 5, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        CGame& game = f.game();
        // Every other item is held by a waiting request; the case's own by the dialog where
        // the dialog holds it.
        for (int slot = 0; slot < 50; ++slot) {
            HoldBagItem(game, slot, slot == c.heldSlot && c.freedOnClose ? c.id : kHeldByRequest);
        }
        game.OpenDialogBox(c.id, c.mode, c.value1, 0, nullptr);
        game.OpenDialogBox(c.id, 0, 0, 0, nullptr);  // raising frees nothing
        EXPECT_EQ(game.bagItemLocked[c.heldSlot], 1);
        game.CloseDialogBox(c.id);
        EXPECT_EQ(game.bagItemLocked[c.heldSlot], c.freedOnClose ? 0 : 1);
        int freed = 0;
        for (const int32_t locked : game.bagItemLocked) freed += locked == 0;
        EXPECT_EQ(freed, c.freedOnClose ? 1 : 0);
    }
    // A quantity already handed on keeps its item busy; a closed dialog closed again still
    // runs its clean-up, which frees no item it does not hold (the item upgrade's record
    // naming a slot that a request holds).
    DialogFixture f;
    CGame& game = f.game();
    HoldBagItem(game, 11, kHeldByRequest);
    game.OpenDialogBox(DLG_QUANTITY, 11, 5, 0, nullptr);
    game.dialogs[DLG_QUANTITY].values[10] = 1;
    game.CloseDialogBox(DLG_QUANTITY);
    EXPECT_EQ(game.bagItemLocked[11], 1);
    game.dialogs[DLG_ITEM_UPGRADE].values[0] = 11;
    game.CloseDialogBox(DLG_ITEM_UPGRADE);
    EXPECT_EQ(game.bagItemLocked[11], 1);
    EXPECT_EQ(f.Order(), Ids{});
}

TEST(DialogOpenTest, TheQuantityEntryTypesItsNumberUntilDragged) {
    DialogFixture f;
    CGame& game = f.game();
    game.OpenDialogBox(DLG_QUANTITY, 4, 250, 0, nullptr);
    const CDialogBox& box = game.dialogs[DLG_QUANTITY];
    EXPECT_EQ(box.mode, 1);
    EXPECT_EQ(box.view, 4);
    EXPECT_STREQ(game.quantityText, "250");
    EXPECT_EQ(game.textInputActive, 1);
    EXPECT_EQ(game.textInputBuffer, game.quantityText);
    EXPECT_EQ(game.textInputX, box.x + 40);
    // Dragging the box stops the typing: mode 20.
    ASSERT_EQ(DispatchDialogPress(game, box.x + 5, box.y + 5, 1), 1);
    MoveDraggedDialog(game, box.x + 30, box.y + 5);
    EXPECT_EQ(game.textInputActive, 0);
    EXPECT_EQ(box.mode, 20);
    // The price entry of the own stall keeps its mode.
    game.CloseDialogBox(DLG_QUANTITY);
    game.dialogs[DLG_QUANTITY].mode = 30;
    game.OpenDialogBox(DLG_QUANTITY, 4, 0, 0, nullptr);
    EXPECT_EQ(box.mode, 30);
}

TEST(DialogOpenTest, TheExchangeStartsAndEndsEmpty) {
    DialogFixture f;
    CGame& game = f.game();
    game.ownExchangeLast = 1;
    game.partnerExchangeLast = 0;
    game.exchangeEntries[1].bagSlot = 8;
    game.exchangeEntries[1].count = 5;
    game.exchangeEntries[20].sprite = 3;
    HoldBagItem(game, 8, kHeldByRequest);
    game.OpenDialogBox(DLG_MANUFACTURE, 1, 0, 0, nullptr);
    game.OpenDialogBox(DLG_EXCHANGE, 2, 0, 0, nullptr);
    EXPECT_EQ(game.exchangeEntries[1].count, -1);
    EXPECT_EQ(game.exchangeEntries[20].sprite, -1);
    EXPECT_EQ(game.ownExchangeLast, -1);
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);  // other item dialogs give way
    EXPECT_EQ(game.dialogs[DLG_EXCHANGE].mode, 2);

    // The request's hold ends; the exchange's own entry holds the item until it closes.
    ReleaseBagItem(game, 8, kHeldByRequest);
    game.ownExchangeLast = 1;
    game.exchangeEntries[1].bagSlot = 8;
    HoldBagItem(game, 8, DLG_EXCHANGE);
    std::strcpy(game.exchangeLog[0].description, "Sword added");
    game.exchangeLog[0].side = 1;
    game.CloseDialogBox(DLG_EXCHANGE);
    EXPECT_EQ(game.bagItemLocked[8], 0);
    EXPECT_EQ(game.exchangeEntries[1].count, -1);
    EXPECT_EQ(game.exchangeLog[0].description[0], '\0');
    EXPECT_EQ(game.exchangeLog[0].side, 0);
    // Last indices past the own side are kept within it.
    game.ownExchangeLast = 400;
    game.CloseDialogBox(DLG_EXCHANGE);
    EXPECT_EQ(game.ownExchangeLast, -1);
}

TEST(DialogOpenTest, ATextPageLeavesAnOpenShopItsGoods) {
    DialogFixture f;
    CGame& game = f.game();
    f.tree().Write("contents/contents5.txt", "[MENU]\nItem-Page Armour\nEnd-Page\n");
    f.tree().Write("contents/contents30.txt", "A page.\n");
    game.OpenDialogBox(DLG_SHOP, 5, 0, 0, nullptr);
    game.shopItems[0] = std::make_unique<CItem>();
    game.OpenDialogBox(DLG_TEXT, 30, 0, 0, nullptr);
    EXPECT_NE(game.shopItems[0], nullptr);
    ASSERT_NE(game.textDialogLines[0], nullptr);
    EXPECT_EQ(game.dialogs[DLG_TEXT].mode, 0);
    // An open side menu and its confirmation give way to the page.
    game.CloseDialogBox(DLG_TEXT);
    game.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
    game.OpenDialogBox(DLG_CONFIRM, 0, 0, 0, nullptr);
    game.OpenDialogBox(DLG_TEXT, 30, 0, 0, nullptr);
    EXPECT_EQ(game.dialogOpen[DLG_SIDE_MENU], 0);
    EXPECT_EQ(game.dialogOpen[DLG_CONFIRM], 0);
    EXPECT_EQ(game.TopmostDialog(), DLG_TEXT);
}

}  // namespace

namespace {

TEST(DialogOpenTest, TheTalkAndTextPagesLoadTheirFiles) {
    DialogFixture f;
    CGame& game = f.game();
    f.tree().Write("contents/contents21.txt", "First line\nSecond line\n");
    // The talk of value 1 is file value 1 + 20, its line count kept in value 0.
    game.OpenDialogBox(DLG_NPC_TALK, 2, 1, 7, nullptr);
    const CDialogBox& talk = game.dialogs[DLG_NPC_TALK];
    EXPECT_EQ(talk.mode, 2);
    EXPECT_EQ(talk.values[0], 2);
    EXPECT_EQ(talk.values[1], 21);
    ASSERT_NE(game.npcTalkLines[1], nullptr);
    game.CloseDialogBox(DLG_NPC_TALK);
    // 100 keeps the lines there; 241 (quest and prize notices) keeps them too.
    game.npcTalkLines[1].reset();
    game.OpenDialogBox(DLG_NPC_TALK, 2, 100, 7, nullptr);
    EXPECT_EQ(game.npcTalkLines[1], nullptr);
    game.CloseDialogBox(DLG_NPC_TALK);
    game.OpenDialogBox(DLG_NPC_TALK, 2, 241, 7, nullptr);
    EXPECT_EQ(talk.values[0], -1);
    EXPECT_EQ(talk.values[1], 7);
    EXPECT_EQ(talk.mode, 0);
    EXPECT_EQ(game.npcTalkLines[1], nullptr);
    EXPECT_TRUE(f.Sent().empty());  // none of them was the magic page

    // The text page takes its file number as the mode; 0 keeps the lines.
    game.OpenDialogBox(DLG_TEXT, 21, 0, 0, nullptr);
    ASSERT_NE(game.textDialogLines[1], nullptr);
    EXPECT_STREQ(game.textDialogLines[1]->text.get(), "Second line");
    game.CloseDialogBox(DLG_TEXT);
    game.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
    EXPECT_NE(game.textDialogLines[1], nullptr);
}

}  // namespace
