// The stone rules and the stone craft dialogs: kinds read from the attribute word, costs and
// limits, which items take which stones, and "Aplicar" with and without the replacement
// question, up to the request five seconds later.
#include "features/stones.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "features/dlg_stone_craft.h"
#include "features/features.h"
#include "platform/clock.h"
#include "support/text_draw_log.h"
#include "ui/bag_fixture.h"

namespace {

using bag_test::BagTest;

constexpr uint32_t Secondary(uint32_t kind, uint32_t value) {
    return kind << 12 | value << 8;
}
constexpr uint32_t Primary(uint32_t kind, uint32_t value) {
    return kind << 20 | value << 16;
}

CItem Item(const char* name, int position, uint32_t attribute = 0) {
    CItem item;
    std::strcpy(item.name, name);
    item.equipPosition = static_cast<uint8_t>(position);
    item.attribute = attribute;
    return item;
}

TEST(StoneRules, CostsAndLimits) {
    struct Case {
        int level;
        int32_t kind;
        int needed;
    };
    const Case cases[] = {{12, STONE_HITTING, 10},  {13, STONE_HITTING, -1},
                          {4, STONE_EXPERIENCE, 1}, {5, STONE_EXPERIENCE, -1},
                          {8, STONE_LIGHT, 1},      {0, STONE_STRONG, 2},
                          {-1, STONE_GOLD, -1},     {12, 55, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetStonesNeeded(c.level, c.kind), c.needed) << c.level << " " << c.kind;
    }
    EXPECT_STREQ(GetStoneItemName(STONE_STRONG), "StrongStone");
    EXPECT_EQ(GetStoneItemName(55), nullptr);
    EXPECT_STREQ(GetStoneEffectName(55), "otro efecto");
}

TEST(StoneRules, WhichItemsTakeWhichStones) {
    struct Case {
        const char* name;
        CItem item;
        int32_t kind;
        bool takes;
    };
    const Case cases[] = {
        {"a hero item takes nothing", Item("HeroSword", 8), 0, false},
        {"a wand at 8 takes hitting", Item("MagicWand", 8), STONE_HITTING, true},
        {"but not strong", Item("MagicWand", 8), STONE_STRONG, false},
        {"a shield without its name", Item("Buckler", 7), 0, false},
        {"a bow is a weapon", Item("LongBow", 8), 0, true},
        {"a helmet is armour", Item("Helm", 1), 0, true},
        {"a ring is neither", Item("Ring", 11), 0, false},
        {"armour takes magic resistance", Item("Plate", 2), STONE_MAGIC_RESISTANCE, true},
        {"a weapon does not", Item("Sword", 8), STONE_MAGIC_RESISTANCE, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanItemTakeStone(&c.item, c.kind), c.takes) << c.name;
    }
}

TEST(StoneRules, TheSecondaryEffectWinsAndOtherPrimariesAreForeign) {
    struct Case {
        uint32_t attribute;
        int32_t kind;
        int level;
    };
    const Case cases[] = {
        {Primary(1, 0), STONE_FOREIGN, 0},
        {Primary(8, 4), STONE_STRONG, 4},
        {Primary(8, 4) | Secondary(3, 2), 3, 2},
        {0, STONE_NONE, 0},
    };
    for (const Case& c : cases) {
        const CItem item = Item("Sword", 8, c.attribute);
        int level = -5;
        EXPECT_EQ(DecodeItemStone(&item, level), c.kind);
        EXPECT_EQ(level, c.level);
    }
}

class StoneCraftTest : public BagTest {
  protected:
    StoneCraftTest() { game.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr); }
    CDialogBox& Box() { return game.dialogs[DLG_STONE_CRAFT]; }
    CDialogBox& Ask() { return game.dialogs[DLG_STONE_REPLACE]; }
    void Stones(const char* name, int from, int count) {
        for (int i = 0; i < count; ++i) Put(from + i, name, ITEM_KIND_STACK).count = 5;
    }
    void Choose(int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DlgStoneCraftDrop(game);
    }
    void Apply() { DlgStoneCraftClick(game, Box().x + 40, Box().y + 300); }
    // Picks the grid kind at display position i.
    void Pick(int i) {
        const int p = i < 8 ? i : i - 8;
        DlgStoneCraftClick(game, Box().x + 30 + 76 * (p % 3), Box().y + 248 + 12 * (p / 3));
    }
    // The requests sent over the next six seconds of frames.
    std::vector<std::string> RunFiveSeconds() {
        std::vector<std::string> bodies;
        const uint32_t start = f.host().clock().NowMs();
        for (uint32_t t = start; t <= start + 6000; t += 1000) {
            f.host().fakeClock().Set(t);
            DlgStoneCraftDraw(game, 0, 0);
        }
        for (const auto& m : f.Sent()) bodies.push_back(m.body);
        return bodies;
    }
};

TEST_F(StoneCraftTest, TheCarriedKindIsRaisedWithoutAQuestion) {
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
    Stones("HitStone", 10, 2);
    Choose(0);
    EXPECT_EQ(game.bagItemLocked[0], 1);
    Apply();  // 2 slots of HitStone, 3 needed for level 3 to 4
    EXPECT_EQ(Box().mode, 1);
    Stones("HitStone", 12, 1);
    Apply();
    ASSERT_EQ(Box().mode, 2);
    EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
    const auto sent = RunFiveSeconds();
    ASSERT_EQ(sent.size(), 1u);
    // Bag index 0, kind 2.
    EXPECT_EQ(sent[0].substr(22, 16), "0000000002000000");
}

// The item dropped (the player died) during the animation: the application never names the
// empty slot, and the dialog asks for an item again; a result meanwhile answers nothing.
TEST_F(StoneCraftTest, AnItemThatLeavesDuringTheAnimationIsNotApplied) {
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "left at once" : "left in the last second");
        Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
        Stones("HitStone", 10, 3);
        Choose(0);
        Apply();
        ASSERT_EQ(Box().mode, 2);
        if (!early) {
            f.host().fakeClock().Set(f.host().clock().NowMs() + 4000);
            DlgStoneCraftDraw(game, 0, 0);
        }
        EXPECT_EQ(TakeStoneResult(game, 0, true), 0);
        EXPECT_EQ(Box().mode, 2);
        game.RemoveBagItem(0);
        EXPECT_TRUE(RunFiveSeconds().empty());
        EXPECT_EQ(Box().mode, 1);
        EXPECT_EQ(Box().values[0], -1);
        EXPECT_EQ(game.dialogOpen[DLG_STONE_CRAFT], 1);
        // The choosing page asks for an item again.
        EXPECT_EQ(TakeStoneResult(game, 0, true), 0);
        for (int slot = 10; slot < 13; ++slot) game.RemoveBagItem(slot);
    }
}

TEST_F(StoneCraftTest, AnotherKindAsksFirstAndNoKeepsTheChoice) {
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
    Stones("StrongStone", 10, 2);
    Choose(0);
    Pick(11);  // Strong
    EXPECT_EQ(Box().values[1], STONE_STRONG);
    Apply();
    ASSERT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
    EXPECT_EQ(Ask().values[0], 0);
    DlgStoneReplaceClick(game, Ask().x + 160, Ask().y + 80);  // No
    EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
    EXPECT_EQ(Box().mode, 1);
    Apply();
    DlgStoneReplaceClick(game, Ask().x + 40, Ask().y + 80);  // Si
    ASSERT_EQ(Box().mode, 2);
    const auto sent = RunFiveSeconds();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(22, 16), "000000006c000000");
}

// A stone used from the bag on an item that carries an effect asks first: "No" sends nothing,
// "Si" uses the stone (bag index 4) on the item (bag index 2).
TEST_F(StoneCraftTest, AStoneUsedFromTheBagOnAnItemWithAnEffectAsksFirst) {
    Put(2, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
    Put(4, "RightStone", ITEM_KIND_STACK);
    f.Sent();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Si" : "No");
        game.pendingTarget = 4;
        game.UseSelectionAt(0, 0, 2);
        ASSERT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
        EXPECT_TRUE(f.Sent().empty());
        DlgStoneReplaceClick(game, Ask().x + (yes ? 40 : 160), Ask().y + 80);
        EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
        const auto sent = f.Sent();
        ASSERT_EQ(sent.size(), yes ? 1u : 0u);
        if (!yes) continue;
        // The use request: the stone's bag index, no cell, no text, the item's bag index.
        EXPECT_EQ(sent[0].body.substr(0, 12), "14ac000070af");
        EXPECT_EQ(sent[0].body.substr(22, 24), "040000000000000000000000");
        EXPECT_EQ(sent[0].body.substr(106), "02000000");
    }
}

// "Si" agrees to the loss of the effect the question named: an item dragged into the craft
// box while the question is shown is not changed by it. The question asked again for that
// item then names its own effect.
TEST_F(StoneCraftTest, SiActsOnlyOnTheItemTheQuestionNamed) {
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
    Put(1, "LongSword", ITEM_KIND_EQUIPMENT, 80, 30, 8).attribute = Secondary(STONE_HITTING, 5);
    Stones("StrongStone", 10, 2);
    struct Case {
        const char* name;
        int dragged;  // the item dragged in while the question shows, -1 none
        int applying;
    };
    const Case cases[] = {
        {"the named item", -1, 2},
        {"another item dragged in meanwhile", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(0);
        Pick(11);  // Strong
        Apply();
        ASSERT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
        if (c.dragged != -1) Choose(c.dragged);
        DlgStoneReplaceClick(game, Ask().x + 40, Ask().y + 80);  // Si
        EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
        EXPECT_EQ(Box().mode, c.applying);
        EXPECT_EQ(RunFiveSeconds().size(), c.applying == 2 ? 1u : 0u);
        game.CloseDialogBox(DLG_STONE_CRAFT);
        game.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr);
    }
}

// The question's answer belongs to the craft box as it was when "Aplicar" asked it: once the box
// has closed since, or has gone on to apply the carried kind meanwhile, "Si" and "No" only close
// the question, so that no application of no kind goes out and none in progress starts over or
// loses its answer.
TEST_F(StoneCraftTest, TheAnswerActsOnlyOnTheChoiceThatAskedIt) {
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
    Stones("StrongStone", 10, 2);
    Stones("HitStone", 12, 3);
    struct Case {
        const char* name;
        bool reopened;  // else the carried kind is applied while the question shows
        bool yes;
    };
    const Case cases[] = {
        {"reopened, Si", true, true},
        {"carried kind sent meanwhile, Si", false, true},
        {"carried kind sent meanwhile, No", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(0);
        Pick(11);  // Strong
        Apply();
        ASSERT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
        if (c.reopened) {
            game.CloseDialogBox(DLG_STONE_CRAFT);
            game.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr);
            Choose(0);
        } else {
            Pick(10);  // Hitting, the carried kind: applied without a question
            Apply();
            ASSERT_EQ(Box().mode, 2);
            ASSERT_EQ(RunFiveSeconds().size(), 1u);
        }
        const int modeBefore = Box().mode;
        DlgStoneReplaceClick(game, Ask().x + (c.yes ? 40 : 160), Ask().y + 80);
        EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
        EXPECT_EQ(Box().mode, modeBefore);
        EXPECT_TRUE(RunFiveSeconds().empty());
        if (!c.reopened) {
            EXPECT_EQ(TakeStoneResult(game, 0, true), 2);
        }
        game.CloseDialogBox(DLG_STONE_CRAFT);
        game.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr);
    }
}

// The question names two bag slots: when either empties, the question goes with it, so that
// no "Si" uses whatever lands in the slot later, nor uses the stone on another item.
TEST_F(StoneCraftTest, TheQuestionClosesWhenAnItemItNamesLeavesTheBag) {
    for (const int leaving : {4, 2}) {
        SCOPED_TRACE(leaving == 4 ? "the stone left" : "the item left");
        Put(2, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
        Put(4, "RightStone", ITEM_KIND_STACK);
        f.Sent();
        game.pendingTarget = 4;
        game.UseSelectionAt(0, 0, 2);
        ASSERT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
        game.RemoveBagItem(leaving);
        Put(leaving, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute =
            Secondary(STONE_STRONG, 1);
        EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
        EXPECT_TRUE(f.Sent().empty());
        game.RemoveBagItem(2);
        game.RemoveBagItem(4);
    }
}

TEST_F(StoneCraftTest, ForeignAndMaximumEffectsNeedAPickedKind) {
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Primary(1, 0);
    Put(1, "Plate", ITEM_KIND_EQUIPMENT, 40, 30, 2).attribute =
        Secondary(STONE_MAGIC_RESISTANCE, 13);
    Stones("MrStone", 10, 3);
    Stones("HpStone", 13, 2);
    Stones("HitStone", 15, 2);

    Choose(0);
    Apply();
    EXPECT_EQ(Box().mode, 1);
    EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
    Pick(10);  // Hitting
    Apply();
    EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
    game.CloseDialogBox(DLG_STONE_REPLACE);

    Choose(1);
    EXPECT_EQ(game.bagItemLocked[0], 0);
    Apply();  // at its maximum
    EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 0);
    Pick(1);  // HP: a replacement at level 0
    Apply();
    EXPECT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
}

TEST_F(StoneCraftTest, AplicarShowsOnItsPlaceWhetherItCanBePressedOrNot) {
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Secondary(STONE_HITTING, 3);
    const struct {
        const char* name;
        int stones;
    } cases[] = {{"too few stones: disabled", 2}, {"enough stones: enabled", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stones("HitStone", 10, c.stones);
        Choose(0);
        test_support::TextDrawLog log(game.display);
        DlgStoneCraftDraw(game, 0, 0);
        const auto* label = log.Find("Aplicar");
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->x, Box().x + 30);
        EXPECT_LT(label->x, Box().x + 106);
        EXPECT_EQ(label->y, Box().y + 294);
    }
}

}  // namespace
