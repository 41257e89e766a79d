// The dialog dispatchers: which box a press, click, double click or drop hits, dragging boxes
// and scroll-bar thumbs, the right-button close and its pause, the closings of the draw pass,
// and a scripted session as the in-world mouse handling drives them.
#include <gtest/gtest.h>

#include <vector>

#include "kit/kit.h"
#include "support/sprite_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using Ids = std::vector<int>;

constexpr int kLeft = 1;
constexpr int kRight = 2;

// Puts the box at (x, y) with its size and opens it.
void OpenAt(CGame& game, int id, int16_t x, int16_t y, int16_t width, int16_t height) {
    CDialogBox& box = game.dialogs[id];
    box.x = x;
    box.y = y;
    box.width = width;
    box.height = height;
    game.OpenDialogBox(id, 0, 0, 0, nullptr);
}

TEST(DialogDispatchTest, ThePressCountsTheBorderTheClickDoesNot) {
    DialogFixture f;
    CGame& game = f.game();
    OpenAt(game, DLG_GUIDE_MAP, 100, 100, 200, 150);
    struct Case {
        int x, y;
        int press;
        int click;
    };
    const Case cases[] = {
        {100, 100, 1, 0}, {300, 250, 1, 0}, {101, 101, 1, 1},
        {299, 249, 1, 1}, {99, 150, 0, 0},  {150, 251, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(DispatchDialogPress(game, c.x, c.y, kLeft), c.press);
        EXPECT_EQ(DispatchDialogClick(game, c.x, c.y), c.click);
        EXPECT_EQ(DispatchDialogDoubleClick(game, c.x, c.y), c.click);
    }
}

TEST(DialogDispatchTest, TheBoxRaisedLastTakesThePressAndTheBottomPanelComesFirst) {
    DialogFixture f;
    CGame& game = f.game();
    OpenAt(game, DLG_SKILLS, 100, 100, 200, 150);
    OpenAt(game, DLG_CHARACTER, 150, 150, 200, 150);
    ASSERT_EQ(DispatchDialogPress(game, 160, 160, kLeft), 1);
    EXPECT_EQ(game.dragSource, DLG_CHARACTER);
    EXPECT_EQ(game.dragKind, 1);
    EXPECT_EQ(game.dragOffsetX, 10);
    EXPECT_EQ(game.pressY, 160);
    // A press on the lower box raises it.
    ASSERT_EQ(DispatchDialogPress(game, 120, 120, kLeft), 1);
    EXPECT_EQ(f.Order(), (Ids{DLG_CHARACTER, DLG_SKILLS}));
    // The bottom panel (800x600: y 548 to 605) is tested before every other box: where a box
    // overlaps it, the panel takes the press, and it is never dragged.
    game.dragKind = 0;
    OpenAt(game, DLG_INVENTORY, 10, 515, 100, 40);
    EXPECT_EQ(DispatchDialogPress(game, 50, 552, kLeft), 1);
    EXPECT_EQ(game.dragKind, 0);
    EXPECT_EQ(DispatchDialogPress(game, 50, 530, kLeft), 1);
    EXPECT_EQ(game.dragSource, DLG_INVENTORY);
}

TEST(DialogDispatchTest, RightPressesCloseBoxesButNotTheKeptOnesAndPause300Ms) {
    struct Case {
        const char* name;
        int id;
        int16_t mode;
        bool closes;
    };
    const Case cases[] = {
        {"skills", DLG_SKILLS, 0, true},
        {"level-up", DLG_LEVEL_UP, 0, false},
        {"sell confirmation asking", DLG_SELL_CONFIRM, 2, true},
        {"sell confirmation waiting", DLG_SELL_CONFIRM, 3, false},
        {"party inviting", DLG_PARTY, 1, false},
        {"party", DLG_PARTY, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        CGame& game = f.game();
        OpenAt(game, c.id, 100, 100, 200, 150);
        game.dialogs[c.id].mode = c.mode;
        game.drawTime = 5000;
        EXPECT_EQ(DispatchDialogPress(game, 150, 150, kRight), 1);
        EXPECT_EQ(game.dialogOpen[c.id], c.closes ? 0 : 1);
        EXPECT_EQ(game.rightCloseTime, 5000u);
        // Within 300 ms nothing happens, also on another box.
        OpenAt(game, DLG_INVENTORY, 400, 100, 100, 100);
        game.drawTime = 5299;
        EXPECT_EQ(DispatchDialogPress(game, 450, 150, kRight), 0);
        EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 1);
        game.drawTime = 5300;
        EXPECT_EQ(DispatchDialogPress(game, 450, 150, kRight), 1);
        EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 0);
        // A right press beside every box, and any other button, belongs to the world.
        game.drawTime = 9000;
        EXPECT_EQ(DispatchDialogPress(game, 600, 20, kRight), 0);
        EXPECT_EQ(DispatchDialogPress(game, 150, 150, 3), 0);
    }
}

TEST(DialogDispatchTest, AScrollThumbTakesThePressInsteadOfTheBox) {
    DialogFixture f;
    CGame& game = f.game();
    OpenAt(game, DLG_CHAT_HISTORY, 100, 100, 364, 162);
    EXPECT_EQ(DispatchDialogPress(game, 100 + 350, 100 + 30, kLeft), -1);
    EXPECT_EQ(game.dialogs[DLG_CHAT_HISTORY].scrollDragging, 1);
    EXPECT_EQ(game.dragKind, 0);
    // While the thumb is held a press anywhere in the box stays with it.
    EXPECT_EQ(DispatchDialogPress(game, 110, 110, kLeft), -1);
    EXPECT_EQ(game.dragKind, 0);
    game.dialogs[DLG_CHAT_HISTORY].scrollDragging = 0;
    EXPECT_EQ(DispatchDialogPress(game, 110, 110, kLeft), 1);
    EXPECT_EQ(game.dragKind, 1);
}

TEST(DialogDispatchTest, TheCompactBarTakesPressesOnlyInItsOwnStyle) {
    DialogFixture f;
    CGame& game = f.game();
    OpenAt(game, DLG_SKILLS, 0, 0, 400, 300);
    game.OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
    const CDialogBox& bar = game.dialogs[DLG_SMALL_ICON_BAR];
    game.hudStyle = BAR_BIG;
    EXPECT_EQ(DispatchDialogPress(game, bar.x + 5, bar.y + 5, kLeft), 0);
    EXPECT_EQ(game.TopmostDialog(), DLG_SMALL_ICON_BAR);  // raised all the same
    EXPECT_EQ(game.dragKind, 0);
    // Its click is used up in every style.
    EXPECT_EQ(DispatchDialogClick(game, bar.x + 5, bar.y + 5), 1);
    game.hudStyle = BAR_SMALL;
    EXPECT_EQ(DispatchDialogPress(game, bar.x + 5, bar.y + 5, kLeft), 1);
    EXPECT_EQ(game.dragSource, DLG_SMALL_ICON_BAR);
}

TEST(DialogDispatchTest, AMovedPressLetsGoOnlyOfADragOfTheIconBar) {
    DialogFixture f;
    CGame& game = f.game();
    struct Case {
        const char* name;
        int kind;
        int source;
        bool follows;
    };
    // The bar's id as an item's bag index is an item drag like any other.
    const Case cases[] = {
        {"a box", kDragBox, DLG_GUIDE_MAP, true},
        {"the icon bar", kDragBox, DLG_ICON_BAR, false},
        {"a bag item", kDragItem, DLG_ICON_BAR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.dragKind = c.kind;
        game.dragSource = static_cast<int16_t>(c.source);
        EXPECT_EQ(MovePressPoint(game, 50, 60), c.follows);
        EXPECT_EQ(game.dragKind, c.follows ? c.kind : kDragNothing);
        EXPECT_EQ(game.pressX, 50);
        EXPECT_EQ(game.pressY, 60);
    }
}

TEST(DialogDispatchTest, BoxesWithoutHandlersStillTakeTheMouse) {
    DialogFixture f;
    CGame& game = f.game();
    // The quantity entry has no click handler, the battle area no handler at all.
    OpenAt(game, DLG_QUANTITY, 100, 100, 215, 87);
    EXPECT_EQ(DispatchDialogClick(game, 150, 150), 1);
    OpenAt(game, DLG_BATTLE_AREA, 400, 100, 50, 50);
    EXPECT_EQ(DispatchDialogClick(game, 420, 120), 1);
    EXPECT_EQ(DispatchDialogPress(game, 420, 120, kLeft), 1);
    EXPECT_EQ(game.dragSource, DLG_BATTLE_AREA);
    // A reserved box is taken but never dragged.
    game.dragKind = 0;
    OpenAt(game, DLG_RESERVED_62, 500, 300, 50, 50);
    EXPECT_EQ(DispatchDialogPress(game, 520, 320, kLeft), 1);
    EXPECT_EQ(game.dragKind, 0);
}

TEST(DialogDispatchTest, TheDrawPassClosesTheShopsBesideTheWarehouse) {
    DialogFixture f;
    CGame& game = f.game();
    game.skillLevels[4] = 100;  // the magic shop opens
    for (const int id : {DLG_SHOP, DLG_MAGIC_SHOP, DLG_SELL_CONFIRM}) {
        game.OpenDialogBox(id, 0, 0, 0, nullptr);
    }
    game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
    ASSERT_EQ(f.Order(),
              (Ids{DLG_SHOP, DLG_MAGIC_SHOP, DLG_SELL_CONFIRM, DLG_INVENTORY, DLG_WAREHOUSE}));
    // Each closing moves the next entry into the slot just drawn: it waits for a frame.
    DrawOpenDialogs(game, 0, 0, 0, 0);
    EXPECT_EQ(f.Order(), (Ids{DLG_MAGIC_SHOP, DLG_INVENTORY, DLG_WAREHOUSE}));
    DrawOpenDialogs(game, 0, 0, 0, 0);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_WAREHOUSE}));
    // The shop lower in the order closes, and the warehouse raised later stays.
    game.OpenDialogBox(DLG_SHOP, 0, 0, 0, nullptr);
    DrawOpenDialogs(game, 0, 0, 0, 0);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_SHOP}));
}

TEST(DialogDispatchTest, NothingIsDrawnWhileObservingAndTheWheelIsTakenOnce) {
    DialogFixture f;
    CGame& game = f.game();
    game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    game.input.wheel = 120;
    game.observing = 1;
    {
        test_support::SpriteDrawLog log;
        DrawOpenDialogs(game, 0, 0, 120, 0);
        EXPECT_TRUE(log.draws.empty());
        EXPECT_EQ(game.input.wheel, 120);
    }
    game.observing = 0;
    test_support::SpriteDrawLog log;
    DrawOpenDialogs(game, 0, 0, 120, 0);
    EXPECT_FALSE(log.draws.empty());
    EXPECT_EQ(game.input.wheel, 0);
    game.input.wheel = 240;
    DispatchDialogClick(game, 5, 5);
    EXPECT_EQ(game.input.wheel, 0);
}

TEST(DialogDispatchTest, AScriptedSession) {
    DialogFixture f(SCREEN_MODE_640X480);
    CGame& game = f.game();
    game.drawTime = 1000;
    OpenAt(game, DLG_INVENTORY, 380, 210, 225, 185);
    OpenAt(game, DLG_MAGIC, 337, 57, 258, 339);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_MAGIC}));

    // A press on the bag's right border (beside the spell book) raises it and grabs it there.
    EXPECT_EQ(DispatchDialogPress(game, 605, 300, kLeft), 1);
    EXPECT_EQ(f.Order(), (Ids{DLG_MAGIC, DLG_INVENTORY}));
    EXPECT_EQ(game.dragOffsetX, 225);
    EXPECT_EQ(game.dragOffsetY, 90);
    // The box follows the mouse while the button is held; released on the border point it is
    // dragged by, the click misses it.
    MoveDraggedDialog(game, 300, 150);
    EXPECT_EQ(game.dialogs[DLG_INVENTORY].x, 75);
    EXPECT_EQ(game.dialogs[DLG_INVENTORY].y, 60);
    EXPECT_EQ(DispatchDialogClick(game, 300, 150), 0);
    EXPECT_EQ(DispatchDialogClick(game, 299, 150), 1);
    game.dragKind = 0;

    // Two right presses within 300 ms: the first closes the bag, the second does nothing.
    EXPECT_EQ(DispatchDialogPress(game, 250, 100, kRight), 1);
    EXPECT_EQ(f.Order(), Ids{DLG_MAGIC});
    game.drawTime = 1200;
    EXPECT_EQ(DispatchDialogPress(game, 400, 100, kRight), 0);
    EXPECT_EQ(f.Order(), Ids{DLG_MAGIC});

    // An item dragged from the bag and let go outside every box, after a press that handled
    // it: it stays where it was and the mark is cleared.
    game.bagItems[4] = std::make_unique<CItem>();
    game.dragKind = 2;
    game.dragSource = 4;
    game.dropHandled = 1;
    EXPECT_EQ(DispatchItemDrop(game, 20, 20), 0);
    EXPECT_EQ(game.dropHandled, 0);
    EXPECT_NE(game.bagItems[4], nullptr);
    // Let go on a box: the box is raised and takes it.
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    EXPECT_EQ(DispatchItemDrop(game, 500, 100), 1);
    EXPECT_EQ(f.Order(), (Ids{DLG_INVENTORY, DLG_MAGIC}));
    EXPECT_EQ(game.TopmostDialog(), DLG_MAGIC);
}

}  // namespace
