// The fishing dialog (its Try Now button, its message and its picture) and the slates dialog:
// slates dropped from the bag into their slots with the refusals, "Casting", the shaking box
// and the combination message, as the test server's decoder reads the messages.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "media/sprite_slots.h"
#include "platform/headless_host.h"
#include "platform/random.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "ui/bag_items.h"
#include "ui/dialog_fixture.h"
#include "ui/system_dialogs.h"

namespace {

using dialog_test::DialogFixture;
using test_support::Hex;
using test_support::SpriteDrawLog;

// Shared ground for the two dialog tests. The player's cell (100, 200) and the clock's 0x12345 are
// not arbitrary to the tests below: they reappear, low byte first, in the expected message bodies
// as 6400 c800 and 45230100, so changing them here breaks those bodies.
class SmallDialogTest : public ::testing::Test {
  protected:
    SmallDialogTest() {
        game.display.Init(true, false, false);
        game.playerX = 100;
        game.playerY = 200;
        f.host().fakeClock().Set(0x12345);
    }

    // The frames and places of the draws of one sprite slot.
    struct Drawn {
        int frame, x, y;
        bool operator==(const Drawn&) const = default;
    };
    // Picks the draws by comparing sprite pointers with what the slot holds now, so a slot must be
    // given its recorded sprite before the dialog is drawn. The null test keeps an empty slot from
    // matching draws that had no sprite.
    std::vector<Drawn> DrawsOf(const SpriteDrawLog& log, int slot) {
        std::vector<Drawn> out;
        for (const SpriteDrawLog::Draw& d : log.draws) {
            if (d.sprite != nullptr && d.sprite == game.sprites[static_cast<size_t>(slot)].get()) {
                out.push_back({d.frame, d.x, d.y});
            }
        }
        return out;
    }
    void RecordSprite(int slot) {
        game.sprites[static_cast<size_t>(slot)] =
            test_support::RecordedSprite("recorded", game.display);
    }

    DialogFixture f;
    // Bound to the game inside f, so f has to be declared first.
    CGame& game = f.game();
};

// ---- Fishing ----

class FishingTest : public SmallDialogTest {
  protected:
    FishingTest() {
        // As the fishing-started notification opens it: the fish's value and name, its picture.
        game.OpenDialogBox(DLG_FISHING, 0, 0, 150, "Salmon");
        Box().values[0] = 35;
        Box().values[2] = 12;
        Box().values[3] = 4;
    }
    CDialogBox& Box() { return game.dialogs[DLG_FISHING]; }
};

TEST_F(FishingTest, TryNowSendsTheAttemptAndEndsTheSkill) {
    struct Case {
        const char* name;
        int mode;
        int x, y;  // from the dialog's corner
        bool tries;
    };
    // The two accepted corners are inside the button: x 253 still counts, 254 does not, and y 70
    // counts while 69 does not. The last row hits the button's area but in mode 1, where the click
    // must do nothing.
    const Case cases[] = {
        {"left top of Try Now", 0, 160, 70, true}, {"right bottom of Try Now", 0, 253, 90, true},
        {"right of it", 0, 254, 80, false},        {"above it", 0, 200, 69, false},
        {"not ready", 1, 200, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each row, because a successful try closes the dialog; opening it is also
        // what sets skillInUse to 1.
        game.OpenDialogBox(DLG_FISHING, c.mode, 35, 150, "Salmon");
        ASSERT_EQ(game.skillInUse, 1);
        // Reading the count resets it, so the check below sees this row's click alone.
        f.Clicks();
        DispatchDialogClick(game, Box().x + c.x, Box().y + c.y);
        EXPECT_EQ(game.dialogOpen[DLG_FISHING], c.tries ? 0 : 1);
        EXPECT_EQ(game.skillInUse, c.tries ? 0 : 1);
        EXPECT_EQ(f.Clicks(), c.tries ? 1 : 0);
        EXPECT_EQ(f.Notices(), c.tries ? std::vector<std::string>{"Attempting to Fish...."}
                                       : std::vector<std::string>{});
        const std::vector<test_support::DecodedMessage> sent = f.Sent();
        ASSERT_EQ(sent.size(), c.tries ? 1u : 0u);
        if (c.tries) {
            // The value form with no values: three zero values, then the time.
            EXPECT_EQ(sent[0].body,
                      Hex("14ac0000 68ac 6400 c800 00 00000000 00000000 00000000 45230100"));
        }
        // A row that misses leaves the dialog open, so it is closed before the next row opens it
        // in its own mode.
        game.CloseDialogBox(DLG_FISHING);
    }
}

TEST_F(FishingTest, TheCatchIsDrawnOnlyWhileTheAttemptMayBeMade) {
    RecordSprite(60);
    // The picture's slot is the base plus values[2], here 12; values[3] gives its frame, 4.
    RecordSprite(SPRITE_ITEM_PICTURES + 12);
    const int x = Box().x;
    const int y = Box().y;
    {
        SpriteDrawLog log;
        DlgFishingDraw(game, 0, 0);
        EXPECT_EQ(DrawsOf(log, 60), (std::vector<Drawn>{{2, x, y}}));
        EXPECT_EQ(DrawsOf(log, SPRITE_ITEM_PICTURES + 12),
                  (std::vector<Drawn>{{4, x + 53, y + 35}}));
    }
    {
        // A picture number beyond the sprite table draws no picture, and no harm.
        Box().values[2] = 32000;
        SpriteDrawLog log;
        DlgFishingDraw(game, 0, 0);
        EXPECT_EQ(DrawsOf(log, 60).size(), 1u);
        EXPECT_TRUE(DrawsOf(log, SPRITE_ITEM_PICTURES + 12).empty());
    }
    {
        Box().values[2] = 12;
        // The picture number is valid again, so only the mode can be what hides the catch; the
        // dialog's own frame is still drawn.
        Box().mode = 1;
        SpriteDrawLog log;
        DlgFishingDraw(game, 0, 0);
        EXPECT_EQ(DrawsOf(log, 60).size(), 1u);
        EXPECT_TRUE(DrawsOf(log, SPRITE_ITEM_PICTURES + 12).empty());
    }
}

// ---- Slates ----

class SlatesTest : public SmallDialogTest {
  protected:
    SlatesTest() {
        // Emptied so that the bag order holds just the items a test puts in.
        for (uint8_t& entry : game.bagOrder) entry = kEmptyOrderEntry;
        game.OpenDialogBox(DLG_SLATES, 1, 0, 0, nullptr);
    }
    CDialogBox& Box() { return game.dialogs[DLG_SLATES]; }

    // A slate is an item of kind 10 with frame 151 to 154, and the frame less 151 is its slot in
    // the dialog: 153 goes to slot 2. The item must lie in the bag before it is brought to the
    // front.
    void Put(int slot, int kind, int frame) {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, "Slate");
        item->kind = static_cast<uint8_t>(kind);
        item->spriteFrame = static_cast<int16_t>(frame);
        item->count = 1;
        game.bagItems[static_cast<size_t>(slot)] = std::move(item);
        BringItemToFront(game, slot);
    }
    // A bag item dragged onto the middle of the dialog.
    void Drop(int bagIndex) {
        game.dragKind = 2;
        game.dragSource = static_cast<int16_t>(bagIndex);
        // The drop reports 1 whether the item is taken or refused, so refusals show only in the
        // slots and the notices.
        EXPECT_EQ(DispatchItemDrop(game, Box().x + 90, Box().y + 90), 1);
    }
    // Each value is the bag index of the slate laid in that slot, or -1 while it is free.
    std::vector<int32_t> Slots() {
        return {Box().values[0], Box().values[1], Box().values[2], Box().values[3]};
    }
    void ClickCasting() { DispatchDialogClick(game, Box().x + 150, Box().y + 157); }
    // One frame of the dialog, the clock moved by ms before it.
    void Frame(uint32_t ms) {
        f.host().fakeClock().Advance(ms);
        // Drawing also drives the casting: the amplitude steps and the final message come from
        // this call, not from a separate timer.
        DlgSlatesDraw(game, 0, 0);
    }
};

TEST_F(SlatesTest, EachSlateGoesIntoItsOwnSlotAndOtherItemsAreRefused) {
    Put(3, 10, 151);
    Put(4, 10, 151);
    Put(5, 9, 152);
    Put(6, 10, 155);
    Put(8, 10, 152);
    struct Step {
        const char* name;
        int bagIndex;
        int blocker;      // a dialog open during the drop, 0 none
        int blockerMode;  // its mode
        int command;      // the player's current command
        std::vector<int32_t> slotsAfter;
        bool refusedWithNotice;
    };
    // The rows build on each other: slate 3 stays in slot 0 throughout. Slate 8 is refused five
    // times and then taken in the last row, which shows that the player's state or the open dialog
    // refused it, not the item.
    const Step steps[] = {
        {"slate 151 into slot 0", 3, 0, 0, 80, {3, -1, -1, -1}, false},
        {"a second 151", 4, 0, 0, 80, {3, -1, -1, -1}, false},
        {"the same slate again", 3, 0, 0, 80, {3, -1, -1, -1}, false},
        {"no tool", 5, 0, 0, 80, {3, -1, -1, -1}, false},
        {"frame 155", 6, 0, 0, 80, {3, -1, -1, -1}, false},
        {"empty bag slot", 7, 0, 0, 80, {3, -1, -1, -1}, false},
        {"no bag index", 60, 0, 0, 80, {3, -1, -1, -1}, false},
        {"a dead player", 8, 0, 0, -1, {3, -1, -1, -1}, false},
        {"quantity open", 8, DLG_QUANTITY, 0, 80, {3, -1, -1, -1}, true},
        {"NPC menu in mode 1", 8, DLG_NPC_MENU, 1, 80, {3, -1, -1, -1}, true},
        {"NPC menu in mode 2", 8, DLG_NPC_MENU, 2, 80, {3, -1, -1, -1}, true},
        {"sell confirmation open", 8, DLG_SELL_CONFIRM, 0, 80, {3, -1, -1, -1}, true},
        {"NPC menu in mode 0", 8, DLG_NPC_MENU, 0, 80, {3, 8, -1, -1}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.blocker != 0) game.OpenDialogBox(s.blocker, s.blockerMode, -1, 0, nullptr);
        // Set in every row, or the dead player's -1 would carry over and refuse the drops after
        // it.
        game.currentCommand = static_cast<int8_t>(s.command);
        Drop(s.bagIndex);
        if (s.blocker != 0) game.CloseDialogBox(s.blocker);
        EXPECT_EQ(Slots(), s.slotsAfter);
        // Unfit items and a dead player are refused silently; the notice belongs to the open
        // transaction dialogs.
        EXPECT_EQ(f.Notices(), s.refusedWithNotice
                                   ? std::vector<std::string>{"Item transaction not finished."}
                                   : std::vector<std::string>{});
    }
    // Only the slates laid in are held; closing gives them back.
    for (int slot = 0; slot < kBagSlots; ++slot) {
        EXPECT_EQ(game.bagItemLocked[slot], slot == 3 || slot == 8 ? 1 : 0) << slot;
    }
    game.CloseDialogBox(DLG_SLATES);
    EXPECT_EQ(game.bagItemLocked[3], 0);
    EXPECT_EQ(game.bagItemLocked[8], 0);
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(SlatesTest, FourSlatesAreCombinedFourSecondsAfterCasting) {
    // Laid out backwards, frame 154 in bag slot 10 down to 151 in 13, so that the slots read 13,
    // 12, 11, 10 and a mix-up of bag order and slot order would show.
    for (int i = 0; i < 4; ++i) Put(10 + i, 10, 154 - i);
    for (int i = 0; i < 3; ++i) Drop(10 + i);
    ClickCasting();
    EXPECT_EQ(Box().mode, 1) << "three slates cannot be cast";
    Drop(13);
    ASSERT_EQ(Slots(), (std::vector<int32_t>{13, 12, 11, 10}));
    // Discards the clicks counted so far, including any from the attempt with three slates.
    f.Clicks();
    ClickCasting();
    ASSERT_EQ(Box().mode, 2);
    EXPECT_EQ(f.Clicks(), 1);

    // Long after the last step time the first frame steps at once; then one step a second.
    Frame(100000);
    EXPECT_EQ(Box().text[0], 1);
    int steps = 1;
    // Exactly 1000 ms must not step, 1001 must. The first frame made step 1, so four more rounds
    // reach step 5, where the dialog closes. The limit of 10 ends the loop if it never does.
    while (game.dialogOpen[DLG_SLATES] != 0 && steps < 10) {
        Frame(1000);
        EXPECT_EQ(Box().text[0], steps) << "a step needs more than a second";
        Frame(1);
        ++steps;
        // Sent() empties the list as it reads, so it is left alone once the dialog has closed; the
        // message is then still there for the check below.
        if (game.dialogOpen[DLG_SLATES] != 0) {
            EXPECT_TRUE(f.Sent().empty()) << "sent early";
        }
    }
    EXPECT_EQ(steps, 5);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The four slots' bag indices, the two unused values (-1) and a zero byte.
    EXPECT_EQ(sent[0].body, Hex("14ac0000 41ac 6400 c800 00 0d 0c 0b 0a ff ff 00"));
    for (int i = 10; i < 14; ++i) EXPECT_EQ(game.bagItemLocked[i], 0) << i;
}

TEST_F(SlatesTest, TheBoardShowsTheSlotsLaidInAndShakesByItsAmplitude) {
    RecordSprite(67);
    const int x = Box().x;
    const int y = Box().y;
    Put(20, 10, 153);
    Drop(20);
    {
        SpriteDrawLog log;
        DlgSlatesDraw(game, 0, 0);
        EXPECT_EQ(DrawsOf(log, 67), (std::vector<Drawn>{{4, x, y}, {7, x + 85, y + 32}}));
    }
    Box().mode = 2;
    // The time of the last step, set to now so that no step falls due and the amplitude set below
    // stays as it is.
    Box().values[16] = static_cast<int32_t>(f.host().clock().NowMs());
    for (const int amplitude : {0, 3}) {
        SCOPED_TRACE(amplitude);
        Box().text[0] = static_cast<char>(amplitude);
        // A copy taken before the draw, so it yields the numbers the dialog is about to use
        // without advancing the host's own generator.
        platform::Random random = f.host().random();
        int dx = 0;
        int dy = 0;
        if (amplitude != 0) {
            // With amplitude 3 a remainder of 0 to 5 gives dx 8 down to 3, and dy 11 down to 6.
            // The x number is taken first, and the order matters. At amplitude 0 nothing is drawn
            // from the generator, as the remainder would divide by zero.
            dx = amplitude - random.Next() % (2 * amplitude) + 5;
            dy = amplitude - random.Next() % (2 * amplitude) + 8;
        }
        SpriteDrawLog log;
        DlgSlatesDraw(game, 0, 0);
        // Both pictures move by the same offset, and the slate's own picture from mode 1 is no
        // longer drawn.
        EXPECT_EQ(DrawsOf(log, 67),
                  (std::vector<Drawn>{{4, x + dx, y + dy}, {3, x + dx + 22, y + dy + 14}}));
        EXPECT_EQ(Box().text[0], amplitude) << "no step within the second";
    }
}

}  // namespace
