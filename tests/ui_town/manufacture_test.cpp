// The craftable recipe list and the slot check, and the manufacture dialog: drops by mode and
// kind, taking an ingredient out, Back, the shaking alchemy box and the counters that send one
// request each, and the chosen recipe kept across a rebuild of the list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_crafting.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/bag_fixture.h"
#include "ui/ui.h"
#include "ui_town/dlg_manufacture.h"
#include "world/player_state.h"

namespace {

using bag_test::BagTest;

class ManufactureTest : public BagTest {
  protected:
    ManufactureTest() { game.skillLevels[kSkillManufacturing] = 20; }

    // A recipe template: its product, skill level and up to six (name, count) ingredients.
    void Recipe(int slot, const char* product, int skill,
                std::vector<std::pair<const char*, int>> ingredients) {
        auto r = std::make_unique<CBuildItem>();
        std::strcpy(r->name, product);
        r->skillLevel = skill;
        r->maxSkillLevel = skill + 10;
        for (size_t i = 0; i < ingredients.size(); ++i) {
            std::strcpy(r->ingredientNames[i], ingredients[i].first);
            r->ingredientCounts[i] = ingredients[i].second;
        }
        game.buildItems[static_cast<size_t>(slot)] = std::move(r);
    }
    CItem& Stack(int slot, const char* name, int count, int kind = ITEM_KIND_STACK) {
        CItem& item = Put(slot, name, kind);
        item.count = count;
        return item;
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const auto& e : game.buildableItems) names.push_back(e ? e->name : "");
        while (!names.empty() && names.back().empty()) names.pop_back();
        return names;
    }
    CDialogBox& Box() { return game.dialogs[DLG_MANUFACTURE]; }
    // The manufacture of the chosen product sent from the waiting page, as its counter sends it.
    void SendFromWaitingPage() {
        Box().mode = 5;
        Box().text[1] = 3;
        if (Box().text[8] == '\0') std::strcpy(Box().text + 8, "Sword");
        Frame(static_cast<uint32_t>(Box().values[16]) + 2000);
        ASSERT_EQ(f.Sent().size(), 1u);
    }
    void Result(uint16_t quality, uint16_t kind) {
        test_support::MessageBytes done(0, 0xDD34);
        done.U16(quality).U16(kind);
        OnNotifyManufactureDone(game, done.data(), done.size());
    }
    void DropBag(int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DlgManufactureDrop(game);
    }
    void Frame(uint32_t at) {
        game.drawTime = at;
        DlgManufactureDraw(game, 0, 0, 0, 0);
    }
    void ClickAt(int x, int y) { DlgManufactureClick(game, Box().x + x, Box().y + y); }
};

TEST_F(ManufactureTest, TheListKeepsAllowedRecipesPackedAndMarksWhatTheBagHolds) {
    Recipe(3, "Sword", 20, {{"IronBar", 6}, {"IronBar", 6}});
    Recipe(40, "TooHard", 21, {{"IronBar", 1}});
    Recipe(77, "Ring", 0, {{"Gold", 1}, {"Gold", 1}});
    Recipe(149, "Bow", 5, {{"Wood", 3}});
    Stack(0, "IronBar", 10);
    Stack(1, "Gold", 1);
    Stack(2, "Wood", 2);
    game.BuildCraftableList();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Sword", "Ring", "Bow"}));
    const auto& sword = *game.buildableItems[0];
    const auto& ring = *game.buildableItems[1];
    const auto& bow = *game.buildableItems[2];
    // A stack of 10 serves two needs of 6; a single item only the first of two; 3 of 2 never.
    EXPECT_EQ(sword.ingredientPresent[0] + sword.ingredientPresent[1], 2);
    EXPECT_EQ(sword.canBuild, 1);
    EXPECT_EQ(ring.ingredientPresent[0], 1);
    EXPECT_EQ(ring.ingredientPresent[1], 0);
    EXPECT_EQ(ring.canBuild, 0);
    EXPECT_EQ(bow.canBuild, 0);

    game.skillLevels[kSkillManufacturing] = 0;
    game.BuildCraftableList();
    EXPECT_EQ(Listed(), std::vector<std::string>{"Ring"});
}

// The open recipe list shows what an opening now would: each change of the bag or of the skill
// the server reports marks the recipes again.
TEST_F(ManufactureTest, TheOpenListFollowsTheServersChanges) {
    using test_support::MessageBytes;
    const auto received = [](uint16_t code, const char* name, int count) {
        MessageBytes m(MSG_NOTIFY, code);
        m.U8(1).Text(name, 20).U32(static_cast<uint32_t>(count)).U8(ITEM_KIND_STACK).U8(0).U8(0);
        m.U16(0).U8(0).U16(100).U16(10).U16(1).U16(0).U8(0);
        return code == NOTIFY_ITEM_PURCHASED ? m.U32(5) : m.U16(0).U32(0).U8(0);
    };
    // The learned spells and the skill masteries, the manufacturing one at `mastery`.
    const auto abilities = [](uint16_t code, int mastery) {
        MessageBytes m(MSG_NOTIFY, code);
        m.Zeros(100 + kSkillManufacturing).U8(static_cast<uint32_t>(mastery));
        return m.Zeros(60 - kSkillManufacturing - 1).U8(1);  // the quiet byte
    };
    // The bag item of the slot becomes another of this name.
    const auto replaced = [](uint16_t code, int slot, const char* name) {
        MessageBytes m(MSG_NOTIFY, code);
        m.U16(static_cast<uint32_t>(slot)).U8(ITEM_KIND_STACK).U16(100).U16(10).U16(1).U8(0);
        return m.U16(0).U32(0).Text(name, 20);
    };
    struct Case {
        const char* name;
        MessageBytes message;
        const char* recipe;  // the recipe whose mark the message changes
        int32_t canBuild;    // its mark after the message (-1: the recipe is not listed)
    };
    const Case cases[] = {
        {"a stack counted down", MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_COUNT).U16(0).U32(1).U8(0),
         "Sword", 0},
        {"an ingredient bought", received(NOTIFY_ITEM_PURCHASED, "Gold", 1), "Ring", 1},
        {"more of a stack obtained", received(NOTIFY_ITEM_OBTAINED, "Wood", 1), "Bow", 1},
        {"the skill raised",
         MessageBytes(MSG_NOTIFY, NOTIFY_SKILL_LEVEL).U16(kSkillManufacturing).U16(30), "TooHard",
         0},
        {"the skill lowered",
         MessageBytes(MSG_NOTIFY, NOTIFY_SKILL_LEVEL).U16(kSkillManufacturing).U16(4), "Bow", -1},
        {"all abilities, the skill raised", abilities(NOTIFY_ABILITIES, 30), "TooHard", 0},
        {"all abilities changed, the skill lowered", abilities(NOTIFY_ABILITIES_CHANGED, 4), "Bow",
         -1},
        {"a bag item replaced by an ingredient", replaced(NOTIFY_ITEM_REPLACED, 1, "Gold"), "Ring",
         1},
        {"an ingredient replaced", replaced(NOTIFY_ITEM_REPLACED_ALT, 0, "Coal"), "Sword", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 0; slot < 50; ++slot) game.bagItems[static_cast<size_t>(slot)].reset();
        game.buildItems = {};
        game.skillLevels[kSkillManufacturing] = 20;
        Recipe(0, "Sword", 20, {{"IronBar", 2}});
        Recipe(1, "TooHard", 25, {{"Gem", 1}});
        Recipe(2, "Ring", 0, {{"Gold", 1}});
        Recipe(3, "Bow", 5, {{"Wood", 3}});
        Stack(0, "IronBar", 2);
        Stack(1, "Wood", 2);
        game.CloseDialogBox(DLG_MANUFACTURE);
        game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
        DispatchNotification(game, c.message.data(), static_cast<uint32_t>(c.message.size()));
        int32_t mark = -1;
        for (const auto& entry : game.buildableItems) {
            if (entry != nullptr && std::strcmp(entry->name, c.recipe) == 0) mark = entry->canBuild;
        }
        EXPECT_EQ(mark, c.canBuild);
    }
}

TEST_F(ManufactureTest, DropsTakeKindsByModeAndTheSlotCheckWantsNoSurplus) {
    Recipe(0, "Sword", 1, {{"IronBar", 2}, {"IronBar", 2}, {"Coal", 1}});
    Stack(0, "IronBar", 3);
    Put(1, "Coal", 0);
    Put(2, "Potion", ITEM_KIND_CONSUMABLE);
    Put(3, "Extra", 0);

    // Alchemy takes kinds 0, 5 and 7; a stack of 3 fills three slots and stays free.
    game.OpenDialogBox(DLG_MANUFACTURE, 1, 0, 0, nullptr);
    for (int i = 0; i < 4; ++i) DropBag(0);
    DropBag(2);
    EXPECT_EQ(std::vector<int>(Box().values, Box().values + 6),
              (std::vector<int>{0, 0, 0, -1, -1, -1}));
    EXPECT_EQ(game.bagItemLocked[0], 0);
    game.CloseDialogBox(DLG_MANUFACTURE);

    // Crafting takes the same stack into all six slots.
    game.OpenDialogBox(DLG_MANUFACTURE, 7, 0, 0, nullptr);
    for (int i = 0; i < 7; ++i) DropBag(0);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"There is no more space for ingredients."});
    game.CloseDialogBox(DLG_MANUFACTURE);

    // The recipe page: exact ingredients enable Manufacture, a surplus slot disables it.
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    ClickAt(60, 65);
    ASSERT_EQ(Box().mode, 4);
    DropBag(0);
    DropBag(0);
    EXPECT_EQ(Box().text[4], 0);
    DropBag(1);
    EXPECT_EQ(Box().text[4], 1);
    EXPECT_EQ(game.bagItemLocked[1], 1);
    DropBag(1);  // a busy single item is ignored
    DropBag(3);
    EXPECT_EQ(Box().text[4], 0);
    EXPECT_EQ(Box().values[kManufactureFirstIngredientSlot + 4], -1);

    // Pressing the surplus out lets Manufacture again; Back frees everything.
    ASSERT_EQ(DlgManufacturePress(game, Box().x + 97 + 5, Box().y + 273 + 5), 1);
    EXPECT_EQ(game.dragSource, 3);
    EXPECT_EQ(Box().text[4], 1);
    ClickAt(40, 350);
    EXPECT_EQ(Box().mode, 3);
    EXPECT_EQ(game.bagItemLocked[1], 0);
    EXPECT_EQ(Box().values[kManufactureFirstIngredientSlot], -1);
}

// The Manufacture button follows what the slots hold: the server replacing the ingredient in a
// slot with another item turns it off (the bag still holds the ingredient elsewhere, so the
// recipe stays makeable), and turning it back into the ingredient turns it on.
TEST_F(ManufactureTest, TheManufactureButtonFollowsAnIngredientTheServerReplaces) {
    Recipe(0, "Sword", 1, {{"IronBar", 1}});
    Put(0, "IronBar", 0);
    Put(1, "IronBar", 0);
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    ClickAt(60, 65);
    ASSERT_EQ(Box().mode, 4);
    DropBag(0);
    ASSERT_EQ(Box().text[4], 1);
    const auto replace = [&](const char* name) {
        test_support::MessageBytes m(MSG_NOTIFY, NOTIFY_ITEM_REPLACED);
        m.U16(0).U8(0).U16(100).U16(10).U16(1).U8(0).U16(0).U32(0).Text(name, 20);
        DispatchNotification(game, m.data(), static_cast<uint32_t>(m.size()));
    };
    replace("Coal");
    ClickAt(200, 350);
    EXPECT_EQ(Box().mode, 4);
    replace("IronBar");
    ClickAt(200, 350);
    EXPECT_EQ(Box().mode, 5);
}

TEST_F(ManufactureTest, TheManufactureCounterSendsOneRequestAboutFourSecondsAfterTheClick) {
    Recipe(0, "Sword", 1, {{"IronBar", 2}});
    Stack(5, "IronBar", 2);
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    ClickAt(60, 65);
    DropBag(5);
    f.Sent();
    game.drawTime = 1000;
    ClickAt(200, 350);
    ASSERT_EQ(Box().mode, 5);
    std::vector<uint32_t> sentAt;
    for (uint32_t t = 1000; t <= 12000; t += 250) {
        Frame(t);
        if (!f.Sent().empty()) sentAt.push_back(t);
    }
    EXPECT_EQ(sentAt, std::vector<uint32_t>{6000});
    EXPECT_EQ(Box().text[1], 7);

    // The request names the product and the six slots (37 bytes).
    Box().text[1] = 3;
    Frame(20000);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.size(), 74u);
    EXPECT_NE(sent[0].body.find(test_support::HexOf("Sword")), std::string::npos);
    EXPECT_EQ(sent[0].body.substr(62), "05ffffffffff");
}

// The chosen recipe's page lists the ingredients under "Ingredients Needed:"; the result page
// keeps the head but not the list, which would cover the success and purity lines.
TEST_F(ManufactureTest, OnlyTheRecipePageListsTheIngredients) {
    Recipe(0, "Sword", 1, {{"IronBar", 1}, {"Gold", 1}, {"Wood", 1}, {"Gem", 1}});
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    ClickAt(60, 65);
    ASSERT_EQ(Box().mode, 4);
    struct Case {
        const char* name;
        int ingredientLines;
        const char* shown;
    };
    const Case cases[] = {
        {"the recipe page", 4, "Ingredients Needed:"},
        {"the result page", 0, " Success in manufacture!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ingredientLines == 0) {
            SendFromWaitingPage();
            Result(45, 12);
            ASSERT_EQ(Box().mode, 6);
        }
        test_support::TextDrawLog texts(game.display);
        Frame(100);
        // The ingredient lines are the texts drawn at x + 122.
        std::set<std::string> ingredients;
        for (const auto& line : texts.lines) {
            if (line.x == Box().x + 122) ingredients.insert(line.text);
        }
        EXPECT_EQ(static_cast<int>(ingredients.size()), c.ingredientLines);
        EXPECT_TRUE(texts.Has(c.shown));
        EXPECT_TRUE(texts.Has("Ingredients Needed:"));
    }
}

// The result page's values are no bag slots (value 0 is the product's kind, the others what the
// page before left): the page names no bag item, so none counts as one it should hold, also
// when the product's kind equals the slot of a single item or a stack.
TEST_F(ManufactureTest, TheResultPageNamesNoBagItem) {
    Put(0, "Dagger", ITEM_KIND_EQUIPMENT);
    Stack(1, "Gold", 1);
    Stack(12, "IronBar", 3);
    for (const uint16_t kind : {0, 1, 12}) {
        SCOPED_TRACE(kind);
        game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
        SendFromWaitingPage();
        Result(45, kind);
        ASSERT_EQ(Box().mode, 6);
        BagItemNamers namers;
        ListBagItemNamers(game, namers);
        EXPECT_EQ(namers.count, 0);
        game.CloseDialogBox(DLG_MANUFACTURE);
    }
}

// A result answers the oldest manufacture still waiting: with none waiting it changes nothing,
// a second result for one request changes nothing, and a result that finds the dialog moved to
// another page since tells the result in its notice and leaves the page.
TEST_F(ManufactureTest, AResultAnswersAManufactureThatWaits) {
    Recipe(0, "Sword", 1, {{"IronBar", 1}});
    struct Case {
        const char* name;
        bool send;
        int16_t pageAtAnswer;  // 5: still waiting on its page; 0: the dialog closed since
        int16_t pageAfter;
        size_t notices;
    };
    const Case cases[] = {
        {"none waiting", false, 3, 3, 0},
        {"answered on its page", true, 5, 6, 1},
        {"answered after the close", true, 0, 6, 1},
        {"answered after the player moved on", true, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
        if (c.send) SendFromWaitingPage();
        if (c.pageAtAnswer != 5) {
            game.CloseDialogBox(DLG_MANUFACTURE);
            if (c.pageAtAnswer != 0) {
                game.OpenDialogBox(DLG_MANUFACTURE, c.pageAtAnswer, 0, 0, nullptr);
            }
        }
        f.Notices();
        Result(45, 12);
        EXPECT_EQ(f.Notices().size(), c.notices);
        EXPECT_NE(game.dialogOpen[DLG_MANUFACTURE], 0);
        EXPECT_EQ(Box().mode, c.pageAfter);
        Result(45, 12);  // a doubled answer
        EXPECT_TRUE(f.Notices().empty());
        EXPECT_EQ(Box().mode, c.pageAfter);
        game.CloseDialogBox(DLG_MANUFACTURE);
    }
}

TEST_F(ManufactureTest, TheAlchemyBoxShakesOnlyOnceStartedAndMixesAtFive) {
    Stack(4, "Herb", 2);
    game.OpenDialogBox(DLG_MANUFACTURE, 1, 0, 0, nullptr);
    DropBag(4);
    Frame(100);
    EXPECT_EQ(Box().text[0], 0);
    game.drawTime = 100;
    ClickAt(70, 190);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Mixing a potion..."});
    std::vector<uint32_t> sentAt;
    for (uint32_t t = 100; t <= 8000 && game.dialogOpen[DLG_MANUFACTURE] != 0; t += 100) {
        Frame(t);
        for (const auto& m : f.Sent()) {
            sentAt.push_back(t);
            EXPECT_EQ(m.body.size(), 36u);
        }
    }
    EXPECT_EQ(sentAt, std::vector<uint32_t>{4500});
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);
    EXPECT_EQ(game.skillInUse, 0);
}

TEST_F(ManufactureTest, TheChosenProductIsFoundAgainWhenTheListChanges) {
    Recipe(10, "Sword", 20, {{"IronBar", 2}});
    Stack(0, "IronBar", 2);
    struct Case {
        const char* name;
        int newSkill;
        int mode;  // 4 choosing, 5 manufacturing, 6 the result
        int expectMode;
    };
    const Case cases[] = {
        {"a new recipe ahead while choosing", 30, 4, 4},
        {"a new recipe ahead while manufacturing", 30, 5, 5},
        {"a new recipe ahead on the result page", 30, 6, 6},
        {"the recipe no longer allowed", 10, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.skillLevels[kSkillManufacturing] = 20;
        game.buildItems[2].reset();
        game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
        ClickAt(60, 65);
        ASSERT_EQ(Box().mode, 4);
        Box().mode = static_cast<int16_t>(c.mode);
        Recipe(2, "Axe", 25, {{"IronBar", 1}});
        game.skillLevels[kSkillManufacturing] = static_cast<uint8_t>(c.newSkill);
        game.BuildCraftableList();
        EXPECT_EQ(Box().mode, c.expectMode);
        const CBuildItem* chosen = ChosenRecipe(game);
        if (c.expectMode == 3) {
            EXPECT_EQ(chosen, nullptr);
        } else {
            ASSERT_NE(chosen, nullptr);
            EXPECT_STREQ(chosen->name, "Sword");
        }
        if (c.mode == 5) {
            f.Sent();
            Box().text[1] = 3;
            game.drawTime += 5000;
            DlgManufactureDraw(game, 0, 0, 0, 0);
            const auto sent = f.Sent();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].body.find(test_support::HexOf("Sword")), std::string::npos);
        }
        game.CloseDialogBox(DLG_MANUFACTURE);
    }
}

// Other dialogs close this one on opening whether it is open or not; a closed dialog's slot
// values are not bag indexes, so another dialog's hold on bag item 0 stays.
TEST_F(ManufactureTest, ClosingItWhileClosedLeavesOtherDialogsItemsHeld) {
    Put(0, "Dagger", 0);
    HoldBagItem(game, 0, kHeldByRequest);
    ASSERT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);
    ASSERT_EQ(Box().values[kManufactureFirstIngredientSlot], 0);
    game.CloseDialogBox(DLG_MANUFACTURE);
    EXPECT_EQ(game.bagItemLocked[0], 1);
}

}  // namespace
