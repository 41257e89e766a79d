// The crafting flows against the test server: the client's dialogs send their requests, the test
// server's crafting module reads them with its decoder and answers from the bag it keeps, and
// the client's dispatcher plays the answers back: a potion mixed, an item manufactured and one
// crafted, an item upgraded, a stone applied after its confirmation, a recipe bought and
// crafted, and an extraction of the listed items still in the bag.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/dlg_enchanting.h"
#include "features/dlg_stone_craft.h"
#include "features/features.h"
#include "kit/kit.h"
#include "net/common_commands.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "support/message_bytes.h"
#include "support/python.h"
#include "ui/bag_fixture.h"
#include "ui_town/dlg_item_upgrade.h"
#include "ui_town/dlg_manufacture.h"
#include "world/player_state.h"

namespace {

using bag_test::BagTest;
using test_support::DecodedMessage;

class CraftingServerTest : public BagTest {
  protected:
    CraftingServerTest() {
        game.skillLevels[kSkillAlchemy] = 20;
        game.skillLevels[kSkillManufacturing] = 20;
        serverUp_ = server_.Start("tests/server/crafting.py", {"--serve"}, true);
    }

    // A chat line as the player types it.
    void Say(const char* text) { game.SendGameMessage(MSG_CHAT, 0, 0, 0, 0, 0, text, 0); }

    // Hands the server every message the client sent since the last call and plays its answers
    // through the client's dispatcher; returns the requests (the bag positions the client
    // reports for new items left out).
    std::vector<DecodedMessage> Exchange() {
        std::vector<DecodedMessage> requests;
        for (DecodedMessage& m : f.Sent()) {
            EXPECT_TRUE(serverUp_ && server_.SendAll(m.body + "\n"))
                << "the test server's crafting module did not run";
            std::string line;
            while (server_.ReadLine(line, 20000) && line != "end") {
                if (line.rfind("reply ", 0) != 0) continue;
                const std::string bytes = test_support::BytesOfHex(line.substr(6));
                DispatchGameMessage(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                                    static_cast<uint32_t>(bytes.size()));
            }
            if (m.name != "MSG_ITEM_POSITION") requests.push_back(std::move(m));
        }
        return requests;
    }

    // The bag slot of the first item of that name; -1 when none.
    int Slot(const char* name) {
        for (size_t slot = 0; slot < game.bagItems.size(); ++slot) {
            const CItem* const item = game.bagItems[slot].get();
            if (item != nullptr && std::strcmp(item->name, name) == 0) {
                return static_cast<int>(slot);
            }
        }
        return -1;
    }

    void Click(int id, int dx, int dy) {
        DispatchDialogClick(game, game.dialogs[id].x + dx, game.dialogs[id].y + dy);
    }

    // The bag item of a slot dropped on a dialog, as a drag ends over it.
    template <typename Drop>
    void DropBag(Drop drop, int slot) {
        ASSERT_GE(slot, 0);
        game.dragSource = static_cast<int16_t>(slot);
        drop(game);
    }

    // Frames of the manufacture dialog a second apart until a request leaves (ten at most);
    // returns the box's shake amplitude (its first text byte) before each frame.
    std::vector<int> RunManufactureUntilSent(std::vector<DecodedMessage>& sent) {
        std::vector<int> amplitudes;
        for (int second = 1; second <= 10 && sent.empty(); ++second) {
            amplitudes.push_back(game.dialogs[DLG_MANUFACTURE].text[0]);
            game.drawTime += 1001;
            DlgManufactureDraw(game, 0, 0, 0, 0);
            sent = Exchange();
        }
        return amplitudes;
    }

    // Frames of a timed dialog over the next six seconds, on the clock it reads.
    template <typename Draw>
    std::vector<DecodedMessage> RunSixSeconds(Draw draw) {
        const uint32_t start = f.host().clock().NowMs();
        for (uint32_t t = start; t <= start + 6000; t += 1000) {
            f.host().fakeClock().Set(t);
            draw(game);
        }
        return Exchange();
    }

    // A request's sub-code, and its bytes from offset 11 on, in hex.
    static uint16_t SubCode(const DecodedMessage& m) {
        return static_cast<uint16_t>(
            std::stoi(m.body.substr(10, 2) + m.body.substr(8, 2), nullptr, 16));
    }
    static std::string BodyFrom11(const DecodedMessage& m) { return m.body.substr(22); }

    // Numbers in little-endian hex, each of the width in bytes.
    static std::string Le(std::vector<int32_t> values, int width) {
        std::string bytes;
        for (const int32_t v : values) {
            for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
        }
        return test_support::HexOf(bytes);
    }

    test_support::PythonProcess server_;
    bool serverUp_ = false;
};

TEST_F(CraftingServerTest, APotionIsMixedFromTheHerbsTheServerHands) {
    Say("potion kit");
    Exchange();
    const int moon = Slot("MoonHerb");
    const int river = Slot("RiverHerb");
    ASSERT_GE(Slot("AlchemyBowl"), 0);

    // The magic book's Alchemy button finds the bowl and opens the alchemy box.
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    Click(DLG_MAGIC, 160, 290);
    ASSERT_EQ(game.dialogOpen[DLG_MANUFACTURE], 1);
    EXPECT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 1);
    DropBag(DlgManufactureDrop, moon);
    DropBag(DlgManufactureDrop, moon);
    DropBag(DlgManufactureDrop, river);
    Click(DLG_MANUFACTURE, 100, 190);  // Try Now!
    EXPECT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 2);
    f.Notices();

    // The box shakes harder each second; the mix leaves once, at the fifth count.
    std::vector<DecodedMessage> sent;
    EXPECT_EQ(RunManufactureUntilSent(sent), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_MIX_POTION);
    EXPECT_EQ(BodyFrom11(sent[0]).substr(0, 12), Le({moon, moon, river, -1, -1, -1}, 1));
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);
    EXPECT_EQ(f.Notices(), (std::vector<std::string>{"You successfully mixed a potion!",
                                                     "You got a GreenPotion."}));
    EXPECT_GE(Slot("GreenPotion"), 0);
}

TEST_F(CraftingServerTest, AnItemIsManufacturedAndAnotherCrafted) {
    auto recipe = std::make_unique<CBuildItem>();
    std::strcpy(recipe->name, "DemonDagger");
    recipe->skillLevel = 10;
    std::strcpy(recipe->ingredientNames[0], "DemonHeart");
    recipe->ingredientCounts[0] = 2;
    std::strcpy(recipe->ingredientNames[1], "DemonEye");
    recipe->ingredientCounts[1] = 1;
    game.buildItems[7] = std::move(recipe);
    Say("craft kit");
    Exchange();
    const int heart = Slot("DemonHeart");
    const int eye = Slot("DemonEye");

    // The list offers the recipe the kit's materials make; its slots take them.
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    Click(DLG_MANUFACTURE, 60, 65);
    ASSERT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 4);
    ASSERT_STREQ(ChosenRecipe(game)->name, "DemonDagger");
    DropBag(DlgManufactureDrop, heart);
    DropBag(DlgManufactureDrop, eye);
    Click(DLG_MANUFACTURE, 200, 350);  // Manufacture
    ASSERT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 5);
    f.Notices();
    std::vector<DecodedMessage> sent;
    RunManufactureUntilSent(sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_MANUFACTURE);
    EXPECT_EQ(BodyFrom11(sent[0]),
              test_support::HexText("DemonDagger", 20) + Le({heart, eye, -1, -1, -1, -1}, 1));
    // The server's quality 75 for a product of kind 2: the result page.
    const CDialogBox& box = game.dialogs[DLG_MANUFACTURE];
    EXPECT_EQ(box.mode, 6);
    EXPECT_EQ(box.text[2], 1);
    EXPECT_EQ(box.text[3], 75);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Item manufacture success!"});
    game.CloseDialogBox(DLG_MANUFACTURE);

    // Crafting: the materials go in, Try Now!, and the craft leaves after the count.
    const int meat = Slot("DemonMeat");
    game.OpenDialogBox(DLG_MANUFACTURE, 7, 0, 0, nullptr);
    DropBag(DlgManufactureDrop, meat);
    DropBag(DlgManufactureDrop, heart);
    Click(DLG_MANUFACTURE, 100, 190);
    ASSERT_EQ(game.dialogs[DLG_MANUFACTURE].mode, 8);
    f.Notices();
    sent.clear();
    RunManufactureUntilSent(sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_CRAFT);
    EXPECT_EQ(BodyFrom11(sent[0]),
              test_support::HexOf(std::string(20, ' ')) + Le({meat, heart, -1, -1, -1, -1}, 1));
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Item manufacture success!"});
}

TEST_F(CraftingServerTest, AnItemIsUpgradedWithMajesticPoints) {
    Say("craft kit");
    Exchange();
    ASSERT_GT(game.majesticPoints, 2);
    const int sword = Slot("GiantSword");

    // The bag's Upgrade button, the majestic page, the sword in, Upgrade.
    Click(DLG_INVENTORY, 40, 165);
    ASSERT_EQ(game.dialogOpen[DLG_ITEM_UPGRADE], 1);
    Click(DLG_ITEM_UPGRADE, 60, 127);
    ASSERT_EQ(game.dialogs[DLG_ITEM_UPGRADE].mode, 1);
    DropBag(DlgItemUpgradeDrop, sword);
    Click(DLG_ITEM_UPGRADE, 60, 300);
    ASSERT_EQ(game.dialogs[DLG_ITEM_UPGRADE].mode, 2);

    const auto sent = RunSixSeconds([](CGame& g) { DlgItemUpgradeDraw(g, 0, 0); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_ITEM_UPGRADE);
    EXPECT_EQ(BodyFrom11(sent[0]).substr(0, 8), Le({sword}, 4));
    EXPECT_EQ(game.dialogs[DLG_ITEM_UPGRADE].mode, 3);
    EXPECT_EQ(game.bagItems[static_cast<size_t>(sword)]->attribute >> 28, 1u);
}

TEST_F(CraftingServerTest, AStoneThatReplacesAnEffectIsAppliedOnlyAfterYes) {
    Say("craft kit");
    Exchange();
    // The first kit item carries poison resistance (kind 1) at level 0; two DefRStone slots
    // pay a first level of defense ratio (kind 3).
    const int plate = Slot("PlateMail");
    ASSERT_EQ(game.bagItems[static_cast<size_t>(plate)]->attribute, 1u << 12);
    game.OpenDialogBox(DLG_STONE_CRAFT, 1, 0, 0, nullptr);
    DropBag(DlgStoneCraftDrop, plate);
    Click(DLG_STONE_CRAFT, 30, 248 + 12);  // DR, the grid's fourth cell
    Click(DLG_STONE_CRAFT, 40, 300);       // Aplicar
    ASSERT_EQ(game.dialogOpen[DLG_STONE_REPLACE], 1);
    const auto draw = [](CGame& g) { DlgStoneCraftDraw(g, 0, 0); };
    EXPECT_TRUE(RunSixSeconds(draw).empty());

    Click(DLG_STONE_REPLACE, 40, 80);  // Si
    const auto sent = RunSixSeconds(draw);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_APPLY_STONE);
    EXPECT_EQ(BodyFrom11(sent[0]).substr(0, 16), Le({plate, 3}, 4));
    EXPECT_EQ(game.dialogs[DLG_STONE_CRAFT].mode, 3);
    EXPECT_EQ(game.bagItems[static_cast<size_t>(plate)]->attribute, 3u << 12 | 1u << 8);
}

TEST_F(CraftingServerTest, ARecipeIsBoughtAndTheFirstTheBagCanMakeIsCrafted) {
    Say("craft kit");
    Exchange();
    const int before = CountBagItems(game);

    // The Master Craftsman's list, the wand's recipe, Si.
    OpenRecipeList(game, 120, 80);
    Click(DLG_RECIPE_LIST, 100, 82 + 16 + 8);
    ASSERT_EQ(game.dialogOpen[DLG_RECIPE_BUY], 1);
    Click(DLG_RECIPE_BUY, 40, 80);
    auto sent = Exchange();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_RECIPE_BUY);
    EXPECT_EQ(BodyFrom11(sent[0]).substr(0, 8), Le({1}, 4));
    EXPECT_EQ(CountBagItems(game), before + 1);

    // Craft: the kit holds everything for both recipes, the first is chosen.
    RunRecipeCraftCheck(game, 120, 80);
    ASSERT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], 1);
    const CDialogBox& craft = game.dialogs[DLG_RECIPE_CRAFT];
    Click(DLG_RECIPE_CRAFT, 40, craft.height - 30);
    f.Notices();
    sent = Exchange();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SubCode(sent[0]), CMD_RECIPE_CRAFT);
    EXPECT_EQ(BodyFrom11(sent[0]).substr(0, 8), Le({0}, 4));
    EXPECT_GE(Slot("DemonSlayer"), 0);
    EXPECT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], 0);
    const auto notices = f.Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "Demon Slayer creado con exito!");
}

TEST_F(CraftingServerTest, AnExtractionSendsOnlyListedItemsStillInTheBag) {
    Say("craft kit");
    Exchange();
    // Kit items by stone kind: strong at level 1 (a shard effect), HP recovery at level 3 and
    // hitting at level 1 (fragment effects).
    const int strong = 14;
    const int hp = 3;
    const int hit = 1;
    game.OpenDialogBox(DLG_ENCHANTING, 0, 0, 0, nullptr);
    const auto extract = [this] {
        Click(DLG_ENCHANTING, 100, 370);  // Extract
        EXPECT_EQ(game.dialogs[DLG_ENCHANTING].mode, 2);
        Click(DLG_ENCHANTING, 100, 370);  // Yes
        return Exchange();
    };

    DropBag(DlgEnchantingDrop, strong);
    auto sent = extract();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_ENCHANT_EXTRACT");
    EXPECT_EQ(sent[0].body.substr(12), Le({1, strong}, 4));
    EXPECT_EQ(game.bagItems[strong], nullptr);
    EXPECT_EQ(game.strongShards, 10);

    // The emptied slot takes a new item, which must not be extracted with the next list.
    DropBag(DlgEnchantingDrop, hp);
    DropBag(DlgEnchantingDrop, hit);
    Say("potion kit");
    Exchange();
    ASSERT_NE(game.bagItems[strong], nullptr);
    sent = extract();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(12), Le({2, hp, hit}, 4));
    EXPECT_NE(game.bagItems[strong], nullptr);
    EXPECT_EQ(game.bagItems[hp], nullptr);
    EXPECT_EQ(game.fragments[0], 10);  // hit probability
    EXPECT_EQ(game.fragments[2], 30);  // HP recovery
}

}  // namespace
