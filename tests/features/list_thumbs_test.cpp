// The scroll bars of the feature lists as a person drags them through the in-world mouse
// handling: the press on the bar takes the list, not the box, and the list follows the mouse.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/game.h"
#include "drawn_dialog_test.h"
#include "features/features.h"
#include "features/side_menu.h"
#include "kit/kit.h"
#include "ui/ui.h"

namespace {

class ListThumbsTest : public DrawnDialogTest {
  protected:
    // One frame: the mouse handling, then the dialogs drawn, with the left button as given.
    void Frame(int x, int y, int button) {
        g.drawTime += 16;
        if (button != 0) g.ProcessCommand(x, y, 0, 0, 1, 0);
        DrawOpenDialogs(g, x, y, 0, button);
    }
};

TEST_F(ListThumbsTest, ADragOnTheBarScrollsTheListAndLeavesTheBox) {
    struct Case {
        const char* name;
        int id;
        std::function<void()> open;
        int barX;           // the press, relative to the box
        int fromY, toY;     // the press and where the mouse ends, relative to the box
        int16_t viewAfter;  // worked out by hand from the bar's rule
    };
    const Case cases[] = {
        {"the side menu's Drop List, 60 lines", DLG_SIDE_MENU,
         [&] {
             std::string text;
             for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + "\n";
             f.tree().Write("contents/contents3000.txt", text);
             g.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
             const CDialogBox& box = g.dialogs[DLG_SIDE_MENU];
             DlgSideMenuClick(g, box.x + 140, box.y + 30);
             for (int i = 0; i < 12; ++i) Frame(0, 0, 0);
             ASSERT_EQ(g.sideMenuSlide, kSideMenuOpen);
         },
         // Past the track's end (20 pixels above the first line, 317 long): the last lines.
         256, 170, 370, 37},
        {"the market place's sellers, 40 names", DLG_MARKET_PLACE,
         [&] {
             for (int i = 0; i < 40; ++i) g.marketNames.push_back("Seller" + std::to_string(i));
             g.OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
             g.dialogs[DLG_MARKET_PLACE].mode = 2;
         },
         262, 60, 260, 21},
        {"the trades' enemy-kill list, 40 offers", DLG_TRADES,
         [&] {
             for (int i = 0; i < 40; ++i) {
                 CTradeOffer offer;
                 std::snprintf(offer.name, sizeof offer.name, "Offer%d", i);
                 g.tradeList.push_back(offer);
             }
             g.tradeListKind = 0;
             g.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
         },
         250, 60, 260, 23},
        {"the enchanting extraction list, 20 entries", DLG_ENCHANTING,
         [&] {
             g.OpenDialogBox(DLG_ENCHANTING, 0, 0, 0, nullptr);
             for (int i = 0; i < 20; ++i) g.dialogs[DLG_ENCHANTING].extras[i] = i;
         },
         345, 60, 260, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        const CDialogBox& box = g.dialogs[c.id];
        const int16_t x = box.x;
        const int16_t y = box.y;
        for (int dy = 0; dy <= c.toY - c.fromY; dy += 20) Frame(x + c.barX, y + c.fromY + dy, 1);
        EXPECT_EQ(box.x, x);
        EXPECT_EQ(box.y, y);
        EXPECT_EQ(box.view, c.viewAfter);
        EXPECT_EQ(box.scrollDragging, 1);
        Frame(x + c.barX, y + c.toY, 0);
        EXPECT_EQ(box.scrollDragging, 0);
        g.CloseDialogBox(c.id);
    }
}

}  // namespace
