// The dialog table: one row for every dialog id, found by its id, with the handlers that the
// handler table of the dialog dispatchers gives each id (written out here from that table,
// not from the code), and the press and right-press behaviour of the rows.
#include "kit/dialog_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "support/display_host.h"

namespace {

// Per id: draw, click, double click, press, drop ('-' = none).
struct HandlerRow {
    int id;
    const char* handlers;
};
// clang-format off
constexpr HandlerRow kHandlerTable[] = {
    {1, "DCBPR"}, {2, "DCBPR"}, {3, "DC-P-"}, {4, "DC---"}, {5, "DC---"}, {6, "-----"},
    {7, "DC---"}, {8, "DC---"}, {9, "DCB--"}, {10, "DC---"}, {11, "DC---"}, {12, "DC---"},
    {13, "DC---"}, {14, "DC--R"}, {15, "DC---"}, {16, "DC---"}, {17, "D----"}, {18, "DC---"},
    {19, "DC---"}, {20, "DC---"}, {21, "DC---"}, {22, "-----"}, {23, "DC---"}, {24, "DC---"},
    {25, "-----"}, {26, "DC-PR"}, {27, "DC--R"}, {28, "DC---"}, {29, "-----"}, {30, "DC---"},
    {31, "DC--R"}, {32, "DC---"}, {33, "DC---"}, {34, "DC--R"}, {35, "DC---"}, {36, "DC---"},
    {37, "DC---"}, {38, "DC---"}, {39, "-----"}, {40, "DC--R"}, {41, "DC---"}, {42, "DC---"},
    {43, "DC---"}, {44, "DC---"}, {45, "D----"}, {46, "DC---"}, {47, "DC---"}, {48, "DC-PR"},
    {49, "DC--R"}, {50, "DC---"}, {51, "-----"}, {52, "DC---"}, {53, "DC---"}, {54, "DC---"},
    {55, "D----"}, {56, "DC---"}, {57, "DC---"}, {58, "DC---"}, {59, "DC---"}, {60, "-----"},
    {61, "DC---"}, {62, "-----"}, {63, "-----"}, {64, "-----"}, {65, "-----"}, {66, "-----"},
    {67, "-----"}, {68, "-----"}, {69, "-----"}, {70, "-----"}, {71, "-----"}, {72, "DC--R"},
    {73, "DC---"}, {74, "DC---"}, {75, "D----"}, {76, "DC--R"}, {77, "DC---"}, {78, "DC---"},
    {79, "DC---"}, {80, "DC---"}, {81, "DC--R"}, {82, "DC--R"}, {83, "DC---"}, {84, "DC---"},
    {85, "DC---"}, {86, "DC---"},
};
// clang-format on

// The dialog ids the three pieces name (DLG_ constants), beyond the handler table's.
constexpr int kNamedIds[] = {
    DLG_CHARACTER,      DLG_INVENTORY,   DLG_LEVEL_UP,     DLG_ICON_BAR,
    DLG_SMALL_ICON_BAR, DLG_GAUGE_BARS,  DLG_MAJESTY,      DLG_ITEM_HANDOVER,
    DLG_NPC_TALK_EXTRA, DLG_RESERVED_51, DLG_RECIPE_CRAFT, DLG_RECIPE_BUY,
};

TEST(DialogTableTest, EveryIdHasOneRowWithTheHandlersOfTheDispatchersTable) {
    std::set<int> ids;
    for (const DialogRow* const row : DialogRows()) {
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(ids.insert(row->id).second) << "two rows for dialog " << row->id;
        EXPECT_EQ(DialogRowOf(row->id), row);
    }
    EXPECT_EQ(ids.size(), std::size(kHandlerTable));
    for (const HandlerRow& expected : kHandlerTable) {
        SCOPED_TRACE(expected.id);
        const DialogRow* const row = DialogRowOf(expected.id);
        ASSERT_NE(row, nullptr);
        const std::string present = {row->draw ? 'D' : '-', row->click ? 'C' : '-',
                                     row->doubleClick ? 'B' : '-', row->press ? 'P' : '-',
                                     row->drop ? 'R' : '-'};
        EXPECT_EQ(present, expected.handlers);
    }
    for (const int id : kNamedIds) EXPECT_NE(DialogRowOf(id), nullptr) << id;
    for (const int id : {-1, 0, 87, kDialogCount}) EXPECT_EQ(DialogRowOf(id), nullptr) << id;
}

TEST(DialogTableTest, PressAndRightPressBehaviourOfTheRows) {
    // Never moved by a press: the bottom panel, the gauge bars and the reserved boxes.
    const std::set<int> neverDragged = {29, 30, 39, 45, 62, 63, 64, 65, 66, 70, 71};
    // Never closed by a right press, whatever their mode.
    const std::set<int> keptOnRightPress = {5, 8, 12, 24, 27, 33, 34};
    for (int id = 1; id <= 86; ++id) {
        SCOPED_TRACE(id);
        const DialogRow& row = *DialogRowOf(id);
        EXPECT_EQ(row.neverDragged, neverDragged.count(id) == 1);
        const CDialogBox box;
        const bool kept = row.survivesRightPress != nullptr && row.survivesRightPress(box);
        EXPECT_EQ(kept, keptOnRightPress.count(id) == 1);
        // Only the compact icon bar passes a press to the world (while it is not shown).
        EXPECT_EQ(row.takesPress != nullptr, id == DLG_SMALL_ICON_BAR);
    }
    // The modes in which the sell confirmation and the party menu wait for an answer.
    struct ModeCase {
        int id;
        int16_t mode;
        bool kept;
    };
    for (const ModeCase& c :
         {ModeCase{DLG_SELL_CONFIRM, 2, false}, ModeCase{DLG_SELL_CONFIRM, 3, true},
          ModeCase{DLG_SELL_CONFIRM, 7, true}, ModeCase{DLG_PARTY, 1, true},
          ModeCase{DLG_PARTY, 2, false}, ModeCase{DLG_PARTY, 3, true}}) {
        CDialogBox box;
        box.mode = c.mode;
        EXPECT_EQ(DialogRowOf(c.id)->survivesRightPress(box), c.kept) << c.id << " " << c.mode;
    }
}

TEST(DialogTableTest, ScrollThumbAreas) {
    struct Case {
        const char* name;
        int id;
        int16_t mode;
        int32_t page;  // value 4 (the side menu's page)
        int x, y;
        bool onThumb;
    };
    const Case cases[] = {
        {"chat history corner", DLG_CHAT_HISTORY, 0, 0, 336, 19, true},
        {"chat history far corner", DLG_CHAT_HISTORY, 0, 0, 361, 162, true},
        {"chat history beside", DLG_CHAT_HISTORY, 0, 0, 335, 50, false},
        {"shop list", DLG_SHOP, 0, 0, 250, 330, true},
        {"shop with pages", DLG_SHOP, -1, 0, 250, 100, false},
        {"trade shop list", DLG_TRADE_SHOP, 0, 0, 240, 20, true},
        {"warehouse", DLG_WAREHOUSE, 0, 0, 260, 40, true},
        {"warehouse below", DLG_WAREHOUSE, 0, 0, 260, 321, false},
        // The skills' thumb column lies in the strip its shade draws right of the box.
        {"skills", DLG_SKILLS, 0, 0, 265, 320, true},
        {"skills, far corner", DLG_SKILLS, 0, 0, 285, 30, true},
        {"skills, left of the column", DLG_SKILLS, 0, 0, 250, 100, false},
        {"text", DLG_TEXT, 0, 0, 250, 200, true},
        {"NPC talk", DLG_NPC_TALK, 0, 0, 250, 39, false},
        {"exchange", DLG_EXCHANGE, 0, 0, 382, 73, true},
        {"quest list", DLG_QUEST_LIST, 0, 0, 370, 335, true},
        {"friends", DLG_FRIENDS, 0, 0, 246, 32, true},
        {"kill list", DLG_KILL_LIST, 0, 0, 251, 336, true},
        {"kill list beside", DLG_KILL_LIST, 0, 0, 252, 100, false},
        {"side menu settings, first slider", DLG_SIDE_MENU, 0, 6, 66, 122, true},
        {"side menu settings, second slider", DLG_SIDE_MENU, 0, 6, 178, 156, true},
        {"side menu settings, between", DLG_SIDE_MENU, 0, 6, 100, 139, false},
        {"side menu settings, list area", DLG_SIDE_MENU, 0, 6, 375, 100, false},
        // A text page's bar lies inside the box, beside its 23 lines, over the track its thumb
        // is drawn on: from 20 pixels above the first line down 317 pixels (the thumb here has
        // no art, so it is one pixel high).
        {"side menu text page, the thumb's top", DLG_SIDE_MENU, 0, 0, 249, 50, true},
        {"side menu text page, bar's foot", DLG_SIDE_MENU, 0, 4, 263, 367, true},
        {"side menu text page, below the bar", DLG_SIDE_MENU, 0, 4, 263, 368, false},
        {"side menu text page, left of the bar", DLG_SIDE_MENU, 0, 1, 248, 200, false},
        {"side menu text page, beyond the box", DLG_SIDE_MENU, 0, 0, 375, 100, false},
        {"side menu without a page", DLG_SIDE_MENU, 0, 10, 256, 200, false},
        {"side menu commands", DLG_SIDE_MENU, 0, 5, 256, 200, false},
        // The bar of the lists 269 and 258 wide (the market place and the trades), from 13
        // pixels inside the right edge to 12 beyond it, and of enchanting's 353-wide box.
        {"market place sellers", DLG_MARKET_PLACE, 2, 0, 256, 44, true},
        {"market place listings", DLG_MARKET_PLACE, 3, 0, 281, 374, true},
        {"market place own items", DLG_MARKET_PLACE, 5, 0, 260, 200, true},
        {"market place menu", DLG_MARKET_PLACE, 0, 0, 260, 200, false},
        {"market place confirmation", DLG_MARKET_PLACE, 4, 0, 260, 200, false},
        {"market place left of the bar", DLG_MARKET_PLACE, 2, 0, 255, 200, false},
        {"trades list", DLG_TRADES, 0, 0, 245, 44, true},
        {"trades list below the bar", DLG_TRADES, 0, 0, 250, 375, false},
        {"trades confirmation", DLG_TRADES, 1, 0, 250, 200, false},
        {"enchanting extraction list", DLG_ENCHANTING, 0, 0, 340, 374, true},
        {"enchanting above the bar", DLG_ENCHANTING, 0, 0, 340, 43, false},
        {"enchanting upgrade page", DLG_ENCHANTING, 1, 0, 345, 200, false},
    };
    test_support::DisplayHost host;
    CGame game(host);
    // The side menu's panel fully open, the trades on a list page.
    game.sideMenuSlide = kSideMenuOpen;
    game.tradeListKind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogBox box;
        box.mode = c.mode;
        box.values[4] = c.page;
        const DialogRow& row = *DialogRowOf(c.id);
        box.width = row.layout != nullptr ? row.layout->width : 0;
        ASSERT_NE(row.onScrollThumb, nullptr);
        EXPECT_EQ(row.onScrollThumb(game, box, c.x, c.y), c.onThumb);
    }
    // Pages without a list take no press on the bar: the side menu's panel while it slides,
    // the trades' menu and balls page.
    CDialogBox box;
    box.width = DialogRowOf(DLG_TRADES)->layout->width;
    for (const int32_t kind : {4, 5}) {
        game.tradeListKind = kind;
        EXPECT_FALSE(DialogRowOf(DLG_TRADES)->onScrollThumb(game, box, 250, 200)) << kind;
    }
    game.sideMenuSlide = 310;
    EXPECT_FALSE(DialogRowOf(DLG_SIDE_MENU)->onScrollThumb(game, box, 256, 200));
    // The hunt bag's bar (258 wide) takes the press only while its 13 rows do not hold the
    // list.
    box.width = DialogRowOf(DLG_HUNT_BAG)->layout->width;
    for (const int32_t items : {13, 14}) {
        game.huntBag.itemCount = items;
        EXPECT_EQ(DialogRowOf(DLG_HUNT_BAG)->onScrollThumb(game, box, 250, 44), items == 14)
            << items;
    }
    EXPECT_FALSE(DialogRowOf(DLG_HUNT_BAG)->onScrollThumb(game, box, 244, 44));
    // Only those dialogs have a thumb.
    const std::set<int> withThumb = {10, 11, 14, 15, 18, 21, 27, 43, 46,
                                     52, 57, 58, 59, 72, 76, 79, 81};
    for (int id = 1; id <= 86; ++id) {
        EXPECT_EQ(DialogRowOf(id)->onScrollThumb != nullptr, withThumb.count(id) == 1) << id;
    }
}

}  // namespace
