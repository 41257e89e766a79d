// The quick bar: "/bind" stepping its size, Shortcuts.txt read and written (signs, long and
// missing lines, stale bag indexes), slot use by item kind, the Ctrl pick-up and spell drops.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/dlg_quick_bar.h"
#include "features/shortcuts_file.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "platform/platform.h"
#include "support/message_bytes.h"
#include "support/world_window.h"
#include "ui/bag_fixture.h"
#include "ui/ui.h"
#include "world/player_state.h"

namespace {

using bag_test::BagTest;

std::vector<int> Slots(const int16_t (&slots)[QUICKBAR_MAX_SLOTS]) {
    return std::vector<int>(slots, slots + QUICKBAR_MAX_SLOTS);
}

TEST(ShortcutsFile, ParsesSignedLinesAndIgnoresWhatIsPastTheNinth) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"nine values with -1",
         "-1\n3\n105\n0\n49\n-1\n-1\n199\n7\n",
         {-1, 3, 105, 0, 49, -1, -1, 199, 7}},
        {"twelve lines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"three lines, no newline", "4\n\n-1", {4, 0, -1, -1, -1, -1, -1, -1, -1}},
        {"not numbers and signs", "abc\n+8\n--3\n 12\n-7x\n", {0, 8, 0, 12, -7, -1, -1, -1, -1}},
        {"a long line counts as pieces of 19",
         std::string(19, '1') + "25\n3\n",
         {32767, 25, 3, -1, -1, -1, -1, -1, -1}},
        {"huge numbers saturate",
         "65541\n-99999999999999\n",
         {32767, -32768, -1, -1, -1, -1, -1, -1, -1}},
        {"empty file", "", {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t slots[QUICKBAR_MAX_SLOTS];
        ParseShortcuts(c.text, slots);
        EXPECT_EQ(Slots(slots), c.slots);
    }
}

class QuickBarTest : public BagTest {
  protected:
    QuickBarTest() {
        for (int16_t& slot : game.quickBarSlots) slot = QUICKBAR_EMPTY;
        game.quickBarSize = 3;
        game.OpenDialogBox(DLG_QUICK_BAR, 0, 0, 0, nullptr);
        game.mp = 100;
    }
    CDialogBox& Bar() { return game.dialogs[DLG_QUICK_BAR]; }
    // A point inside shown slot i.
    int SlotX(int i) { return Bar().x + 20 + 42 * i; }
    int SlotY() { return Bar().y + 20; }
    std::string File() {
        return game.host.files().ReadText("DATA\\Hero\\Shortcuts.txt").value_or("<none>");
    }
    void Spell(int number, bool learned) {
        auto magic = std::make_unique<CMagic>();
        std::strcpy(magic->name, "Energy Bolt");
        magic->manaCost = 10;
        game.magics[static_cast<size_t>(number)] = std::move(magic);
        game.learnedMagics[number] = learned ? 1 : 0;
    }
};

TEST_F(QuickBarTest, BindStepsTheSizeAndCloses) {
    game.CloseDialogBox(DLG_QUICK_BAR);
    game.quickBarSize = 0;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        game.HandleLocalChatCommand("/bind");
        seen.push_back(game.dialogOpen[DLG_QUICK_BAR] != 0 ? game.quickBarSize : 0);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 7, 9, 0, 3}));
}

TEST_F(QuickBarTest, SlotsSurviveAReopeningThroughTheFileAndStaleIndexesGo) {
    for (int i = 0; i < 10; ++i) Put(i, "Thing", 0);
    Put(20, "Potion", ITEM_KIND_CONSUMABLE);
    game.dragSource = 20;
    DlgQuickBarDrop(game, SlotX(1), SlotY());
    EXPECT_EQ(File(), "-1\n20\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n");

    game.host.files().WriteText("DATA\\Hero\\Shortcuts.txt", "-1\n12\n10\n0\n11\n");
    game.CloseDialogBox(DLG_QUICK_BAR);
    game.OpenDialogBox(DLG_QUICK_BAR, 0, 0, 0, nullptr);
    // 11 bag items are held: 12 names none of them, 10 and 11 stay.
    EXPECT_EQ(Slots(game.quickBarSlots), (std::vector<int>{-1, -1, 10, 0, 11, -1, -1, -1, -1}));
}

TEST_F(QuickBarTest, DropsLandOnlyOnShownSlots) {
    Put(4, "Potion", ITEM_KIND_CONSUMABLE);
    game.dragSource = 4;
    const int gap = SlotX(0) + 36;  // between slots 0 and 1
    DlgQuickBarDrop(game, gap, SlotY());
    DlgQuickBarDrop(game, SlotX(3), SlotY());  // slot 3 is not shown at size 3
    EXPECT_EQ(File(), "<none>");
    game.currentCommand = -1;
    DlgQuickBarDrop(game, SlotX(0), SlotY());
    EXPECT_EQ(File(), "<none>");

    // Spells: only a learned, defined one, dropped on a slot.
    game.currentCommand = 0;
    Spell(3, true);
    Spell(4, false);
    game.dragSource = 104;
    EXPECT_EQ(game.DropSpellOnDialog(SlotX(0), SlotY()), 1);
    game.dragSource = 103;
    EXPECT_EQ(game.DropSpellOnDialog(SlotX(2), SlotY()), 1);
    EXPECT_EQ(game.DropSpellOnDialog(5, 470), 0);
    EXPECT_EQ(Slots(game.quickBarSlots), (std::vector<int>{-1, -1, 103, -1, -1, -1, -1, -1, -1}));
}

TEST_F(QuickBarTest, ASlotUsesItsItemByKind) {
    Put(0, "Potion", ITEM_KIND_CONSUMABLE);
    Put(1, "Sword", ITEM_KIND_EQUIPMENT, 40, 30, 8);
    CItem& bowl = Put(2, "AlchemyBowl", ITEM_KIND_TOOL);
    bowl.spriteFrame = 55;
    Put(3, "Herb", ITEM_KIND_STACK).count = 5;
    game.skillLevels[kSkillAlchemy] = 10;
    game.quickBarSlots[0] = 0;
    game.quickBarSlots[1] = 1;
    game.quickBarSlots[2] = 2;
    game.quickBarSize = 5;
    game.quickBarSlots[3] = 3;
    game.quickBarSlots[4] = 30;  // a bag index without an item
    f.Sent();

    DlgQuickBarClick(game, SlotX(0), SlotY());
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(8, 4), "70af");  // the use of bag index 0
    EXPECT_EQ(sent[0].body.substr(22, 8), "00000000");
    EXPECT_EQ(game.bagItemLocked[0], 1);
    EXPECT_EQ(game.itemUseInProgress, 1);
    DlgQuickBarClick(game, SlotX(0), SlotY());
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"You can use after using the other item."});
    game.itemUseInProgress = 0;

    DlgQuickBarClick(game, SlotX(2), SlotY());
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 1);
    EXPECT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 1);
    // With alchemy open, a slot offers its item to the box, and nothing more.
    DlgQuickBarClick(game, SlotX(3), SlotY());
    EXPECT_EQ(game.dialogs[DLG_MANUFACTURE].values[0], 3);
    EXPECT_TRUE(f.Sent().empty());
    game.CloseDialogBox(DLG_MANUFACTURE);

    DlgQuickBarClick(game, SlotX(1), SlotY());
    EXPECT_EQ(game.bagItemEquipped[1], 1);
    DlgQuickBarClick(game, SlotX(4), SlotY());
    // The equipment's one message; the slot without an item sent nothing.
    EXPECT_EQ(f.Sent().size(), 1u);
}

// A potion used from the bar and counted down by the server is free for the next use: the count
// notice that frees what the use held answers the use. Another slot's count ends nothing.
TEST_F(QuickBarTest, ACountedDownPotionCanBeUsedAgain) {
    struct Case {
        const char* name;
        int slot;    // the bag slot the count notice names
        int unlock;  // its flag
        bool sends;  // the next click uses the potion again
    };
    const Case cases[] = {
        {"the potion's count, freed", 0, 1, true},
        {"the potion's count, kept busy", 0, 0, false},
        {"another item's count", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(0, "Potion", ITEM_KIND_CONSUMABLE).count = 3;
        Put(1, "Arrow", ITEM_KIND_ARROW).count = 40;
        game.quickBarSlots[0] = 0;
        game.itemUseInProgress = 0;
        DlgQuickBarClick(game, SlotX(0), SlotY());
        ASSERT_EQ(f.Sent().size(), 1u);
        test_support::MessageBytes count(MSG_NOTIFY, NOTIFY_ITEM_COUNT);
        count.U16(static_cast<uint32_t>(c.slot)).U32(2).U8(static_cast<uint32_t>(c.unlock));
        DispatchNotification(game, count.data(), count.size());
        f.Notices();
        DlgQuickBarClick(game, SlotX(0), SlotY());
        EXPECT_EQ(f.Sent().size(), c.sends ? 1u : 0u);
        if (!c.sends) {
            EXPECT_EQ(f.Notices(),
                      std::vector<std::string>{"You can use after using the other item."});
        }
        ReleaseBagItem(game, 0, kHeldByRequest);
    }
}

// The tools act by their frame, but not alike from both places: the bag's double click opens
// crafting with the tool of frame 0, the quick bar only the alchemy, manufacturing and slate
// tools.
TEST_F(QuickBarTest, AToolOfFrameZeroCraftsFromTheBagOnly) {
    game.skillLevels[kSkillAlchemy] = 10;
    game.skillLevels[kSkillManufacturing] = 10;
    struct Case {
        int frame;
        bool fromBag;
        int dialog;  // the dialog opened, 0 none
        int mode;
    };
    const Case cases[] = {
        {0, true, DLG_MANUFACTURE, 7},   {0, false, 0, 0},
        {55, false, DLG_MANUFACTURE, 1}, {113, false, DLG_MANUFACTURE, 3},
        {152, false, DLG_SLATES, 1},     {60, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.fromBag ? " bag" : " bar"));
        game.skillInUse = 0;
        Put(2, "Tool", ITEM_KIND_TOOL).spriteFrame = static_cast<int16_t>(c.frame);
        game.quickBarSlots[0] = 2;
        if (c.fromBag) {
            test_support::DoubleClickBag(game, ScreenX(45), ScreenY(35));
        } else {
            DlgQuickBarClick(game, SlotX(0), SlotY());
        }
        for (const int id : {DLG_MANUFACTURE, DLG_SLATES}) {
            EXPECT_EQ(game.dialogOpen[id], id == c.dialog ? 1 : 0) << id;
        }
        if (c.dialog != 0) {
            EXPECT_EQ(game.dialogs[c.dialog].mode, c.mode);
        }
        for (const int id : {DLG_MANUFACTURE, DLG_SLATES}) game.CloseDialogBox(id);
    }
}

TEST_F(QuickBarTest, CtrlPicksASlotUpAndTakesItOffTheBar) {
    Spell(7, false);
    game.quickBarSlots[0] = 0;
    game.quickBarSlots[1] = 107;
    EXPECT_EQ(DlgQuickBarPress(game, SlotX(0), SlotY()), 0);  // no Ctrl: the bar moves
    game.ctrlDown = 1;
    EXPECT_EQ(DlgQuickBarPress(game, SlotX(2), SlotY()), 0);  // empty slot
    ASSERT_EQ(DlgQuickBarPress(game, SlotX(0), SlotY()), 1);
    EXPECT_EQ(game.dragKind, kDragItem);
    EXPECT_EQ(game.dragSource, 0);
    EXPECT_EQ(game.dropHandled, 1);
    f.host().fakeClock().Set(5000);
    ASSERT_EQ(DlgQuickBarPress(game, SlotX(1), SlotY()), 1);
    EXPECT_EQ(game.dragKind, kDragSpell);
    EXPECT_EQ(game.dragSource, 107);
    EXPECT_EQ(game.quickBarDragTime, 4800u);
    EXPECT_EQ(File(), "-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n");

    // A spell not learned stays on a slot but does nothing when clicked.
    game.quickBarSlots[2] = 107;
    DlgQuickBarClick(game, SlotX(2), SlotY());
    EXPECT_EQ(f.Clicks(), 0);
}

// Drags of the bar through the in-world mouse handling, press to release: a slot picked up
// with Ctrl and let go on the bar lands where it is let go (also a spell, also on a dangerous
// cell, where the press never becomes a drag), and a slot moved within the bar leaves no mark
// that would swallow the next bag item dropped on the world.
TEST_F(QuickBarTest, SlotsLetGoOnTheBarLandAndLeaveTheNextDropAlone) {
    Spell(7, true);
    Put(0, "Potion", ITEM_KIND_CONSUMABLE);
    Put(3, "Sword", ITEM_KIND_EQUIPMENT, 40, 30, 8);
    test_support::MakeWindowedMap(game, 100, 200);
    game.playerX = 119;
    game.playerY = 217;
    const auto frame = [&](int x, int y, bool left) {
        game.frameTime = game.host.clock().NowMs();
        game.ProcessCommand(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0, left, 0);
    };
    // Press at one point, let go at another; Ctrl held only for the press.
    const auto drag = [&](int fromX, int fromY, int toX, int toY, bool ctrl) {
        f.host().fakeClock().Advance(1000);  // no release makes a double click
        game.ctrlDown = ctrl ? 1 : 0;
        frame(fromX, fromY, true);
        game.ctrlDown = 0;
        if (toX != fromX || toY != fromY) frame(toX, toY, true);
        frame(toX, toY, false);
    };
    const int worldX = 300, worldY = 300;  // outside every box
    struct Case {
        const char* name;
        bool dangerous;
        int from, to;  // the slots pressed and let go on; -1: a bag item to the world
        std::vector<int> slots;
        bool thenBagItemDropsOnTheWorld;
    };
    const Case cases[] = {
        {"a Ctrl+click on a spell slot keeps the spell", false, 1, 1, {0, 107, -1}, false},
        {"a spell moved to another slot", false, 1, 2, {0, -1, 107}, false},
        {"a spell moved on a dangerous cell", true, 1, 2, {0, -1, 107}, false},
        {"a Ctrl+click on an item slot keeps the item", false, 0, 0, {0, 107, -1}, true},
        {"an item moved within the bar", false, 0, 2, {-1, 107, 0}, true},
        {"a bag item alone", false, -1, -1, {0, 107, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int16_t& slot : game.quickBarSlots) slot = QUICKBAR_EMPTY;
        game.quickBarSlots[0] = 0;
        game.quickBarSlots[1] = 107;
        game.SaveShortcuts();
        game.mapData->staticCells[119][217].dangerous = c.dangerous ? 1 : 0;
        game.CloseDialogBox(DLG_DROP_CONFIRM);
        game.bagItemLocked[3] = 0;
        game.noRepeatRequestCount = 0;
        if (c.from >= 0) drag(SlotX(c.from), SlotY(), SlotX(c.to), SlotY(), true);
        EXPECT_EQ(Slots(game.quickBarSlots),
                  (std::vector<int>{c.slots[0], c.slots[1], c.slots[2], -1, -1, -1, -1, -1, -1}));
        const std::string saved = std::to_string(c.slots[0]) + "\n" + std::to_string(c.slots[1]) +
                                  "\n" + std::to_string(c.slots[2]) + "\n";
        EXPECT_EQ(File().substr(0, saved.size()), saved);
        if (!c.thenBagItemDropsOnTheWorld) continue;
        EXPECT_EQ(game.dropHandled, 0);
        // The sword dragged from the bag and let go over the world.
        StartDrag(game, kDragItem, 3, 0, 0);
        ReleaseDialogDrag(game, worldX, worldY);
        EXPECT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 1) << "the sword asks to be dropped";
    }
}

}  // namespace
