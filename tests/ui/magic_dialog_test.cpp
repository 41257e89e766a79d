// The spell book and casting: the spells a page lists, the mana cost with its capped savings,
// the casting chance of a circle, the refusals of a cast in their order, the page tabs and the
// wheel, the alchemy button, dragging a spell, and a targeted cast from the book to the
// server, every message as the test server's decoder reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/owner_appearance.h"
#include "core/game_modes.h"
#include "media/mouse.h"
#include "platform/headless_host.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "ui/bag_items.h"
#include "ui/dialog_fixture.h"
#include "ui/magic.h"
#include "ui/ui.h"
#include "world/command_processor.h"
#include "world/motion_codes.h"

namespace {

using dialog_test::DialogFixture;
using test_support::Hex;

constexpr uint32_t kClock = 0x01020304;

class MagicTest : public ::testing::Test {
  protected:
    MagicTest() {
        f.host().fakeClock().Set(kClock);
        for (uint8_t& entry : game.bagOrder) entry = kEmptyOrderEntry;
        for (int32_t& worn : game.equippedItems) worn = -1;
        game.gameMode = MODE_IN_WORLD;
        game.playerType = 1;
        game.playerX = 100;
        game.playerY = 200;
        game.hp = 50;
        game.mp = 100;
        game.sp = 20;
        game.level = 50;
        game.skillLevels[4] = 100;
        game.pendingTarget = -1;
        game.commandReady = 1;
        game.currentCommand = MOTION_STOP;
        // Combat mode: a cast sends nothing before its motion.
        game.playerAppearance[1] = static_cast<int16_t>(1 << 12);
    }

    void Define(int spell, const char* name, int cost, bool learned = true) {
        auto magic = std::make_unique<CMagic>();
        std::strcpy(magic->name, name);
        magic->manaCost = cost;
        game.magics[static_cast<size_t>(spell)] = std::move(magic);
        game.learnedMagics[spell] = learned ? 1 : 0;
    }

    // A worn item in a bag slot.
    CItem& Wear(int slot, const char* name, int position = 6, uint32_t attribute = 0) {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, name);
        item->kind = 1;
        item->equipPosition = static_cast<uint8_t>(position);
        item->attribute = attribute;
        game.bagItems[static_cast<size_t>(slot)] = std::move(item);
        game.bagItemEquipped[slot] = 1;
        game.equippedItems[position] = slot;
        return *game.bagItems[static_cast<size_t>(slot)];
    }

    CDialogBox& Book() { return game.dialogs[DLG_MAGIC]; }
    // The middle of the k-th listed spell's row.
    int RowX() { return Book().x + 100; }
    int RowY(int k) { return Book().y + 70 + 18 * k + 8; }

    std::vector<std::string> Notices() { return f.Notices(); }

    DialogFixture f;
    CGame& game = f.game();
};

// A common command's value form as the server reads it: the player's cell, the direction, the
// three values and the clock.
std::string CommonValues(const char* subType, const char* v1, const char* v2, const char* v3) {
    return Hex(std::string("14ac0000") + subType + "6400 c800 00" + v1 + v2 + v3 + "04030201");
}

TEST_F(MagicTest, APageListsItsLearnedAndDefinedSpellsButNeverTheNumberEndingInNine) {
    Define(10, "Energy-Bolt", 5);
    Define(12, "Shield", 5);
    Define(13, "Unlearned", 5, false);
    game.learnedMagics[14] = 1;  // learned, but the spell file has no record of it
    Define(19, "Nine", 5);
    Define(99, "Last", 5);
    Define(98, "Ninth", 5);
    EXPECT_EQ(MagicPageSpells(game, 1), (std::vector<int>{10, 12}));
    EXPECT_EQ(MagicPageSpells(game, 9), (std::vector<int>{98}));
    EXPECT_TRUE(MagicPageSpells(game, 0).empty());
    EXPECT_TRUE(MagicPageSpells(game, 10).empty());

    // Nothing below the listed rows is clicked or dragged: row 2 would be spell 19's.
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    Book().view = 1;
    EXPECT_EQ(DlgMagicPress(game, RowX(), RowY(2)), 0);
    DlgMagicClick(game, RowX(), RowY(2));
    EXPECT_EQ(game.currentCommand, MOTION_STOP);
    EXPECT_EQ(f.Clicks(), 0);
    // A press on a listed row picks the spell up for the quick bar.
    ASSERT_EQ(DlgMagicPress(game, RowX(), RowY(1)), 1);
    EXPECT_EQ(game.dragKind, kDragSpell);
    EXPECT_EQ(game.dragSource, 112);
    EXPECT_EQ(game.dragOffsetX, 20);
    EXPECT_EQ(game.dragOffsetY, 15);
    EXPECT_EQ(game.quickBarDragTime, kClock);
}

TEST_F(MagicTest, ManaCostAfterTheWornSavingsCappedAt80) {
    struct Case {
        const char* name;
        std::vector<const char*> worn;
        int baseCost;
        int cost;
    };
    const Case cases[] = {
        {"nothing worn", {}, 30, 30},
        {"one wand", {"MagicWand(MS20)"}, 30, 24},
        {"wand and necklace, truncated", {"MagicWand(MS20)", "MagicNecklace(MS14)"}, 30, 19},
        {"two at 80 save 80", {"NeckPowerMedu", "NeckPowerMedu"}, 100, 20},
        {"past 80 by adding", {"PowerWand(MS.60)", "NeckMasterDef", "MagicWand(MS10)"}, 50, 10},
        {"a cost of 1 stays 1", {"NeckPowerMedu"}, 1, 1},
        {"names compare whole", {"MagicWand(MS20", "magicwand(ms20)"}, 30, 30},
    };
    for (const Case& c : cases) {
        for (int slot = 0; slot < kBagSlots; ++slot) {
            game.bagItems[static_cast<size_t>(slot)].reset();
            game.bagItemEquipped[slot] = 0;
        }
        int slot = 0;
        for (const char* name : c.worn) Wear(slot++, name);
        Define(4, "Spell", c.baseCost);
        EXPECT_EQ(game.GetManaCost(4), c.cost) << c.name;
    }
    // A saving item in the bag but not worn saves nothing.
    game.bagItemEquipped[0] = 0;
    game.bagItemEquipped[1] = 0;
    Wear(2, "MagicWand(MS20)");
    game.bagItemEquipped[2] = 0;
    EXPECT_EQ(game.GetManaCost(4), 30);
    // Numbers past the book cost 1.
    EXPECT_EQ(game.GetManaCost(100), 1);
    EXPECT_EQ(game.GetManaCost(-1), 1);
}

TEST_F(MagicTest, CastingChanceOfACircle) {
    struct Case {
        const char* name;
        int page;
        int level;
        int mastery;
        int intelligence;
        int rankBonusInt;
        int environment;
        int sp;
        int chance;
    };
    const Case cases[] = {
        {"the level's own circle", 4, 50, 100, 10, 0, 0, 20, 100},
        {"level 35 at circle five loses 15", 4, 35, 100, 10, 0, 0, 20, 85},
        {"three circles below the level gain 15", 5, 90, 100, 10, 0, 0, 20, 95},
        {"mastery 0 counts as 1", 0, 10, 0, 10, 0, 0, 20, 3},
        {"INT above 50 adds half the rest", 5, 60, 100, 60, 4, 0, 20, 87},
        {"INT of 50 adds nothing, rank aside", 5, 60, 100, 50, 10, 0, 20, 80},
        {"environment 1", 5, 60, 100, 10, 0, 1, 20, 77},
        {"environment 3", 5, 60, 100, 10, 0, 3, 20, 64},
        {"no stamina keeps 90 %", 5, 60, 100, 10, 0, 0, 0, 72},
        {"never below 1", 9, 0, 100, 10, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        game.level = c.level;
        game.skillLevels[4] = static_cast<uint8_t>(c.mastery);
        game.intelligence = static_cast<uint8_t>(c.intelligence);
        game.rankBonusInt = static_cast<int16_t>(c.rankBonusInt);
        game.mapEnvironment = static_cast<int8_t>(c.environment);
        game.sp = c.sp;
        EXPECT_EQ(CastingChance(game, c.page), c.chance) << c.name;
    }
    // The first worn item with the casting bonus (kind 10 in bits 20-23) adds 3 per step of
    // bits 16-19; a second one adds nothing.
    game.level = 60;
    game.intelligence = 10;
    game.rankBonusInt = 0;
    game.mapEnvironment = 0;
    game.sp = 20;
    Wear(3, "Ring", 10, 0x00A40000);
    Wear(7, "Ring2", 11, 0x00A50000);
    EXPECT_EQ(CastingChance(game, 5), 92);
    // A level and bonus from the server at int's ends: the chance stays 1..100 without
    // overflowing on the way.
    game.sp = 0;
    for (const int32_t extreme : {INT32_MAX, INT32_MIN}) {
        game.level = extreme;
        game.bonusInt = extreme;
        for (int page = 0; page < 10; ++page) {
            const int chance = CastingChance(game, page);
            EXPECT_GE(chance, 1);
            EXPECT_LE(chance, 100);
        }
    }
}

TEST_F(MagicTest, CastingRefusalsInTheirOrder) {
    struct Case {
        const char* name;
        void (*set)(CGame& game);
        const char* notice;  // null: silent
    };
    const Case cases[] = {
        {"past the book", [](CGame& g) { g.castSpell = 100; }, nullptr},
        {"not learned", [](CGame& g) { g.learnedMagics[32] = 0; }, nullptr},
        {"refused on dm", [](CGame& g) { std::strcpy(g.mapName, "dm"); }, nullptr},
        {"dead", [](CGame& g) { g.hp = 0; }, nullptr},
        {"a target awaited", [](CGame& g) { g.targeting = 1; }, nullptr},
        {"too little mana, hands busy too",
         [](CGame& g) {
             g.mp = 9;
             g.bagItemEquipped[0] = 1;
         },
         nullptr},
        {"hands busy, skill in use too",
         [](CGame& g) {
             g.bagItemEquipped[0] = 1;
             g.skillInUse = 1;
         },
         "Your hands must be free for casting magic."},
        {"skill in use", [](CGame& g) { g.skillInUse = 1; }, "Can't cast while using a skill."},
    };
    auto shield = std::make_unique<CItem>();
    shield->equipPosition = 9;
    game.bagItems[0] = std::move(shield);
    for (const Case& c : cases) {
        Define(32, "Spell", 10);
        game.castSpell = 32;
        game.mp = 100;
        game.hp = 50;
        game.targeting = 0;
        game.skillInUse = 0;
        game.bagItemEquipped[0] = 0;
        std::strcpy(game.mapName, "town");
        game.currentCommand = MOTION_STOP;
        game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
        c.set(game);
        game.StartCasting(game.castSpell);
        const std::vector<std::string> notices = Notices();
        if (c.notice == nullptr) {
            EXPECT_TRUE(notices.empty()) << c.name;
        } else {
            EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.name;
        }
        EXPECT_EQ(game.currentCommand, MOTION_STOP) << c.name;
        EXPECT_EQ(game.dialogOpen[DLG_MAGIC], 1) << c.name;
        EXPECT_TRUE(f.Sent().empty()) << c.name;
    }
    // Spells not on the refused list are cast on dm.
    game.skillInUse = 0;
    std::strcpy(game.mapName, "dm");
    Define(31, "Spell", 10);
    game.StartCasting(31);
    EXPECT_EQ(game.currentCommand, MOTION_MAGIC);
}

TEST_F(MagicTest, ACastWaitsForItsTargetAndAsksForCombatModeFirstInPeace) {
    Define(21, "Fire-Ball", 20);
    game.playerAppearance[1] = 0;  // peace mode
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    Book().view = 2;
    DlgMagicClick(game, RowX(), RowY(0));
    EXPECT_EQ(game.selectedMagic, 21);
    EXPECT_EQ(game.hotkeySelection, 121);
    EXPECT_EQ(game.currentCommand, MOTION_MAGIC);
    EXPECT_EQ(game.castSpell, 21);
    EXPECT_EQ(game.pendingTarget, 121);
    EXPECT_EQ(game.dialogOpen[DLG_MAGIC], 0);
    EXPECT_EQ(f.Clicks(), 1);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_COMMON_COMMAND");
    EXPECT_EQ(sent[0].body, CommonValues("63ac", "00000000", "00000000", "00000000"));
}

TEST_F(MagicTest, TabsAndTheWheelTurnPagesThatWrap) {
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    struct Tab {
        int x;
        int page;
    };
    for (const Tab& t :
         {Tab{16, 0}, Tab{38, 0}, Tab{39, 1}, Tab{101, 3}, Tab{102, 4}, Tab{198, 8}, Tab{239, 9}}) {
        DlgMagicClick(game, Book().x + t.x, Book().y + 240);
        EXPECT_EQ(Book().view, t.page) << t.x;
    }
    DlgMagicClick(game, Book().x + 15, Book().y + 268);
    EXPECT_EQ(Book().view, 9);
    EXPECT_EQ(f.Clicks(), 0);  // tabs are silent

    // The topmost book turns back from page 0 to page 9 and on from 9 to 0, and takes the
    // wheel; the tab of the shown page is drawn at its place.
    game.display.Init(true, false, false);
    game.sprites[22] = test_support::RecordedSprite("tabs", game.display);
    Book().view = 0;
    game.input.wheel = 120;
    DlgMagicDraw(game, 0, 0, 120);
    EXPECT_EQ(Book().view, 9);
    EXPECT_EQ(game.input.wheel, 0);
    DlgMagicDraw(game, 0, 0, -120);
    EXPECT_EQ(Book().view, 0);
    test_support::SpriteDrawLog log;
    DlgMagicDraw(game, 0, 0, -120);
    std::vector<std::vector<int>> tabs;
    for (const auto& d : log.draws) {
        if (d.name == "tabs") tabs.push_back({d.frame, d.x - Book().x, d.y - Book().y});
    }
    EXPECT_EQ(tabs, (std::vector<std::vector<int>>{{19, 30, 250}, {21, 43, 250}}));
    // Under another dialog the wheel is left alone.
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    DlgMagicDraw(game, 0, 0, 120);
    EXPECT_EQ(Book().view, 1);
}

TEST_F(MagicTest, TheAlchemyButton) {
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    const auto press = [&] { DlgMagicClick(game, Book().x + 190, Book().y + 295); };
    press();
    EXPECT_EQ(Notices(), std::vector<std::string>{"You should learn alchemy skill to use alchemy "
                                                  "skill. Alchemy manual is purchasable in Shop."});
    game.skillLevels[12] = 20;
    press();
    EXPECT_EQ(Notices(), std::vector<std::string>{
                             "You need Alchemy Bowl to alchemy. It is purchasable in Shop."});
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);
    auto bowl = std::make_unique<CItem>();
    bowl->kind = 10;
    bowl->spriteFrame = 55;
    game.bagItems[8] = std::move(bowl);
    press();
    EXPECT_EQ(Notices(), std::vector<std::string>{"Using alchemy skill..."});
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 1);
    EXPECT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 1);
    EXPECT_EQ(f.Clicks(), 3);
}

// From the book to the server through the in-world mouse handling: the click on the spell
// starts the cast, the next frame sends the casting motion, and a click on the world casts
// the spell on that cell.
TEST_F(MagicTest, ATargetedCastFromTheBookToTheServer) {
    Define(43, "Lightning", 30);
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    Book().view = 4;
    game.playerDirection = 3;
    const auto frame = [&](int x, int y, bool left, int cellX = 0, int cellY = 0) {
        game.frameTime = game.host.clock().NowMs();
        game.ProcessCommand(static_cast<int16_t>(x), static_cast<int16_t>(y),
                            static_cast<int16_t>(cellX), static_cast<int16_t>(cellY), left, 0);
    };
    frame(RowX(), RowY(0), true);
    frame(RowX(), RowY(0), false);
    EXPECT_EQ(game.dialogOpen[DLG_MAGIC], 0);
    EXPECT_EQ(game.dragKind, kDragNothing);
    EXPECT_EQ(game.targeting, 1);
    auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The casting motion: the player's cell, facing east, the spell.
    EXPECT_EQ(sent[0].name, "MSG_MOTION_REQUEST");
    EXPECT_EQ(sent[0].body, Hex("13ac0000 1300 6400 c800 03 2b00 0000 0000 04030201"));

    // The animation ends; a click on cell (105, 203) of the world casts there.
    game.commandReady = 1;
    game.focusX = 0;
    game.focusY = 0;
    frame(300, 300, true, 105, 203);
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_COMMON_COMMAND");
    EXPECT_EQ(sent[0].body, CommonValues("080a", "69000000", "cb000000", "8f000000"));
    EXPECT_EQ(game.targeting, 0);
}

}  // namespace
