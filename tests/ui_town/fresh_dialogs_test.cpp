// Each dialog value the fresh check compares, driven through fixed sequences: the dialog opened
// on the page that shows the value, then each server message that changes what the value is
// worked out from, the check run after every step. A row also proves that the check reaches the
// value: the same state with the value spoiled is named stale.
#include "fresh_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "ui/bag_fixture.h"
#include "ui_town/dlg_manufacture.h"
#include "world/player_state.h"

namespace {

using bag_test::BagTest;
using test_support::MessageBytes;

constexpr int kStonePicture = 6;
constexpr int kXelima = 128;
constexpr int kMerien = 129;

MessageBytes Notice(uint16_t code) {
    return MessageBytes(MSG_NOTIFY, code);
}
// An item the server hands over (obtained): a stack joins its namesake.
MessageBytes Obtained(const char* name, int count, int sprite = 1, int frame = 0,
                      uint8_t kind = ITEM_KIND_STACK) {
    MessageBytes m = Notice(NOTIFY_ITEM_OBTAINED);
    m.U8(1).Text(name, 20).U32(static_cast<uint32_t>(count)).U8(kind).U8(0).U8(0);
    m.U16(0).U8(0).U16(100).U16(10).U16(static_cast<uint32_t>(sprite));
    return m.U16(static_cast<uint32_t>(frame)).U8(0).U16(0).U32(0).U8(0);
}
MessageBytes Counted(int slot, int count) {
    return Notice(NOTIFY_ITEM_COUNT)
        .U16(static_cast<uint32_t>(slot))
        .U32(static_cast<uint32_t>(count))
        .U8(0);
}
MessageBytes Dropped(int slot) {
    return Notice(NOTIFY_ITEM_DROPPED).U16(static_cast<uint32_t>(slot)).U32(1);
}
MessageBytes UsedUp(int slot) {
    return Notice(NOTIFY_ITEM_USED_UP).U16(static_cast<uint32_t>(slot)).U8(1);
}
MessageBytes SkillLevel(int mastery) {
    return Notice(NOTIFY_SKILL_LEVEL).U16(kSkillManufacturing).U16(static_cast<uint32_t>(mastery));
}

class FreshDialogsTest : public BagTest {
  protected:
    void Recipe(int slot, const char* product, int skill,
                std::vector<std::pair<const char*, int>> ingredients) {
        auto r = std::make_unique<CBuildItem>();
        std::strcpy(r->name, product);
        r->skillLevel = skill;
        for (size_t i = 0; i < ingredients.size(); ++i) {
            std::strcpy(r->ingredientNames[i], ingredients[i].first);
            r->ingredientCounts[i] = ingredients[i].second;
        }
        game.buildItems[static_cast<size_t>(slot)] = std::move(r);
    }
    void Stack(int slot, const char* name, int count) {
        Put(slot, name, ITEM_KIND_STACK).count = count;
    }
    void Stone(int slot, int frame) {
        CItem& item = Put(slot, frame == kXelima ? "Xelima" : "Merien", ITEM_KIND_STACK);
        item.sprite = kStonePicture;
        item.spriteFrame = frame;
    }
    void Play(const MessageBytes& m) {
        DispatchNotification(game, m.data(), static_cast<uint32_t>(m.size()));
    }
    CDialogBox& Box(int id) { return game.dialogs[static_cast<size_t>(id)]; }

    // The manufacture on the recipe page of the first recipe, its slots filled from the bag.
    void ChooseFirstRecipe(std::initializer_list<int> slots) {
        game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
        DlgManufactureClick(game, Box(DLG_MANUFACTURE).x + 60, Box(DLG_MANUFACTURE).y + 65);
        ASSERT_EQ(Box(DLG_MANUFACTURE).mode, 4);
        for (const int slot : slots) {
            game.dragSource = static_cast<int16_t>(slot);
            DlgManufactureDrop(game);
        }
    }
    // The item upgrade on its page of the stones, as its choice page's row opens it.
    void UpgradeByStones() {
        game.OpenDialogBox(DLG_ITEM_UPGRADE, 5, 0, 0, nullptr);
        const CDialogBox& box = Box(DLG_ITEM_UPGRADE);
        const DialogRow* const row = DialogRowOf(DLG_ITEM_UPGRADE);
        row->click(game, box.x + 100, box.y + 107);
        ASSERT_EQ(box.mode, 6);
    }
};

// The value a row spoils to see the check name it.
struct Spoil {
    const char* value;  // the name the check gives it
    std::function<void(CGame&)> spoil;
};

TEST_F(FreshDialogsTest, EachDerivedValueFollowsTheMessagesThatChangeItsInputs) {
    struct Row {
        const char* name;
        std::function<void()> open;
        std::vector<MessageBytes> messages;
        Spoil spoil;
    };
    const auto recipes = [this] {
        game.skillLevels[kSkillManufacturing] = 20;
        Recipe(0, "Sword", 20, {{"IronBar", 2}, {"Coal", 1}});
        Recipe(1, "TooHard", 25, {{"Gem", 1}});
        Recipe(2, "Ring", 0, {{"Gold", 1}});
        Stack(0, "IronBar", 3);
        Stack(1, "Coal", 1);
        Stack(2, "Wood", 2);
    };
    const Spoil listMark = {"the manufacture's craftable list",
                            [](CGame& g) { g.buildableItems[0]->canBuild ^= 1; }};
    const Spoil enabled = {"the manufacture's Manufacture button",
                           [](CGame& g) { g.dialogs[DLG_MANUFACTURE].text[4] ^= 1; }};
    const Spoil chosen = {"the manufacture's chosen recipe",
                          [](CGame& g) { g.dialogs[DLG_MANUFACTURE].text[0] ^= 1; }};
    const Spoil stones = {"the item upgrade's stone counts",
                          [](CGame& g) { ++g.dialogs[DLG_ITEM_UPGRADE].values[1]; }};
    const std::vector<Row> rows = {
        {"the recipe list: the bag and the skill change",
         [&] {
             recipes();
             game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
         },
         {Counted(0, 1), Obtained("IronBar", 4), Obtained("Gold", 1), Dropped(1), SkillLevel(30),
          UsedUp(0), SkillLevel(5)},
         listMark},
        {"the recipe page: its ingredients counted down, dropped and obtained again",
         [&] {
             recipes();
             ChooseFirstRecipe({0, 1});
             ASSERT_EQ(Box(DLG_MANUFACTURE).text[4], 1);
         },
         {Counted(0, 1), Counted(0, 5), Obtained("Gold", 1), SkillLevel(30)},
         enabled},
        {"the recipe page: a recipe listed before the chosen one moves it",
         [&] {
             game.skillLevels[kSkillManufacturing] = 20;
             Recipe(0, "Later", 25, {{"Gem", 1}});
             Recipe(1, "Sword", 20, {{"IronBar", 2}});
             Stack(0, "IronBar", 3);
             ChooseFirstRecipe({0});
         },
         {SkillLevel(30), Obtained("Gem", 1), SkillLevel(25)},
         chosen},
        {"the item upgrade's stones: dropped, used up and obtained",
         [&] {
             Stone(3, kXelima);
             Stone(4, kXelima);
             Stone(5, kMerien);
             UpgradeByStones();
         },
         {Dropped(3), UsedUp(5), Obtained("Merien", 1, kStonePicture, kMerien),
          Obtained("Xelima", 1, kStonePicture, kXelima)},
         stones},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int id = 1; id < kDialogCount; ++id) {
            if (id != DLG_INVENTORY) game.CloseDialogBox(id);
        }
        for (auto& item : game.bagItems) item.reset();
        test_support::EmptyBagOrder(game);
        game.buildItems = {};
        row.open();
        const char* const atOpening = fuzz_support::StaleDialogList(game);
        EXPECT_EQ(atOpening, nullptr) << atOpening;
        for (size_t i = 0; i < row.messages.size(); ++i) {
            Play(row.messages[i]);
            const char* const stale = fuzz_support::StaleDialogList(game);
            EXPECT_EQ(stale, nullptr) << "after message " << i << ": " << stale;
        }
        // The same state with the value spoiled: the check reaches it on the page it stays on.
        row.spoil.spoil(game);
        const char* const spoiled = fuzz_support::StaleDialogList(game);
        EXPECT_STREQ(spoiled != nullptr ? spoiled : "none", row.spoil.value);
    }
}

// The bounds a dialog clamps where it draws: after a message that shrinks the list, the next
// draw brings the first row shown back within it.
TEST_F(FreshDialogsTest, ABoundIsWithinItsListOnceDrawnAfterTheListShrank) {
    game.skillLevels[kSkillManufacturing] = 40;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "Recipe" + std::to_string(i);
        Recipe(i, name.c_str(), i < 4 ? 0 : 30, {{"Gem", 1}});
    }
    game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    const DialogRow* const row = DialogRowOf(DLG_MANUFACTURE);
    row->draw(game, 0, 0, -60 * 20, 0);  // the wheel turned down past the end
    ASSERT_EQ(Box(DLG_MANUFACTURE).view, 7);
    EXPECT_EQ(fuzz_support::StaleDrawnBound(game, DLG_MANUFACTURE), nullptr);

    Play(SkillLevel(5));
    row->draw(game, 0, 0, 0, 0);
    EXPECT_EQ(fuzz_support::StaleDrawnBound(game, 0), nullptr);

    Box(DLG_MANUFACTURE).view = 1;  // past the four recipes left, which all fit
    EXPECT_STREQ(fuzz_support::StaleDrawnBound(game, 0), "the recipe list's first row shown");
}

}  // namespace
