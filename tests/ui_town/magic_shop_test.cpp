// The magic shop: the offered spells of a page, the pages turned by the wheel and the strip,
// and the learn request of a spell not yet known.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "support/text_draw_log.h"
#include "ui_town/dlg_magic_shop.h"
#include "ui_town/town_fixture.h"
#include "world/world.h"

namespace {

using town_test::Command;

// Fills the spell table by hand and drives the shop's list, draw and click functions directly. The
// dialog's view holds the page, 0 to 9, which stands for the tens of the spell numbers. A click on
// a row finds its spell through that page's list.
class MagicShopTest : public ::testing::Test {
  protected:
    MagicShopTest() {
        game.display.Init(true, false, false);
        game.skillLevels[kSkillMagic] = 30;
    }

    // The requirement and the price follow from the number: spell 22 needs 42 and costs 2200. A
    // spell not offered still fills its slot, with inShop 0.
    void Spell(int number, const char* name, bool offered = true) {
        auto magic = std::make_unique<CMagic>();
        std::strcpy(magic->name, name);
        magic->intRequired = 20 + number;
        magic->price = 100 * number;
        magic->inShop = offered ? 1 : 0;
        game.magics[static_cast<size_t>(number)] = std::move(magic);
    }

    CDialogBox& Box() { return game.dialogs[DLG_MAGIC_SHOP]; }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

// Page 1 covers the numbers 10 to 18: 11 is skipped for its inShop of 0, and 19 although it is
// offered. Page 10, one past the last, gives an empty list.
TEST_F(MagicShopTest, APageListsTheOfferedSpellsInOrder) {
    Spell(10, "Energy-Bolt");
    Spell(11, "Hidden", false);
    Spell(13, "Fire-Ball");
    Spell(19, "Never-Listed");  // the tenth number of a page
    EXPECT_EQ(MagicShopPageSpells(game, 1), (std::vector<int>{10, 13}));
    EXPECT_TRUE(MagicShopPageSpells(game, 2).empty());
    EXPECT_TRUE(MagicShopPageSpells(game, 10).empty());
}

TEST_F(MagicShopTest, TheWheelTurnsPagesRoundAndTheStripPicksOne) {
    game.OpenDialogBox(DLG_MAGIC_SHOP, 0, 0, 0, nullptr);
    ASSERT_EQ(game.TopmostDialog(), DLG_MAGIC_SHOP);
    struct Step {
        const char* name;
        int wheel;
        int page;
    };
    // Each step starts from the page the one before left: 0 goes back to 9, then on to 0, and
    // -240, two notches of 120, reaches 2.
    const Step steps[] = {
        {"back from the first page", 120, 9},
        {"on from the last page", -120, 0},
        {"two notches on", -240, 2},
        {"no turn", 0, 2},
    };
    for (const Step& s : steps) {
        DlgMagicShopDraw(game, 0, 0, s.wheel);
        EXPECT_EQ(Box().view, s.page) << s.name;
    }
    struct Pick {
        int dx;
        int page;
    };
    for (const Pick& p : {Pick{53, 0}, Pick{61, 0}, Pick{66, 1}, Pick{200, 7}, Pick{256, 9}}) {
        DlgMagicShopClick(game, Box().x + p.dx, Box().y + 254);
        EXPECT_EQ(Box().view, p.page) << p.dx;
    }
    DlgMagicShopClick(game, Box().x + 63, Box().y + 254);  // between two pages
    EXPECT_EQ(Box().view, 9);
}

TEST_F(MagicShopTest, AClickOnASpellNotYetLearnedAsksToLearnItByItsStoredName) {
    Spell(20, "Energy-Bolt");
    Spell(22, "Chill-Wind");
    game.learnedMagics[20] = 1;
    game.OpenDialogBox(DLG_MAGIC_SHOP, 0, 0, 0, nullptr);
    // Rows follow the listed spells, not their numbers, so on page 2 spell 22 sits on row 1.
    Box().view = 2;
    const int x = Box().x;
    const int y = Box().y;
    {
        test_support::TextDrawLog texts(game.display);
        DlgMagicShopDraw(game, 0, 0, 0);
        EXPECT_TRUE(texts.Has("Select a magic which you want to learn."));
    }
    // Reading empties both records, so what opening and drawing left is not counted for the clicks
    // below.
    f.Sent();
    f.Clicks();
    DlgMagicShopClick(game, x + 100, y + 75);  // row 0: learned
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(f.Clicks(), 0);
    // Rows are 18 pixels apart from 70, so this click at 102 is 14 below row 1's start at 88.
    DlgMagicShopClick(game, x + 100, y + 70 + 18 + 14);  // row 1, its last pixel
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_LEARN_MAGIC);
    EXPECT_EQ(sent[0].text, "Chill-Wind");
    EXPECT_EQ(f.Clicks(), 1);
    DlgMagicShopClick(game, x + 100, y + 70 + 36);  // no third row
    EXPECT_TRUE(f.Sent().empty());
}

}  // namespace
