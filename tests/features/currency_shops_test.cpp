// The shops priced in kills, contributions or coins: the trade shop's title by its currency's
// name, and a purchase that names the shop it comes from.
#include "features/currency_shops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_ids.h"
#include "media/bitmap_font.h"
#include "net/common_commands.h"
#include "support/sprite_draw_log.h"
#include "ui_town/town_fixture.h"

namespace {

using test_support::SpriteDrawLog;

class CurrencyShopTest : public ::testing::Test {
  protected:
    CurrencyShopTest() { game.display.Init(true, false, false); }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

TEST_F(CurrencyShopTest, TheTradeShopTitleMovesLeftForALongCurrencyName) {
    game.OpenDialogBox(DLG_TRADE_SHOP, -2, 0, 0, nullptr);
    const CDialogBox& box = game.dialogs[DLG_TRADE_SHOP];
    game.sprites[SPRITE_FONT_TITLE] = test_support::RecordedSprite("font", game.display, 90, 6);
    struct Case {
        const char* currency;
        int left;  // from x + 79
    };
    const Case cases[] = {{"Contributions", -26}, {"Coins", 8}, {"EnemyKill", 4}};
    for (const Case& c : cases) {
        std::snprintf(game.shopCurrencyName, sizeof game.shopCurrencyName, "%s", c.currency);
        SpriteDrawLog log;
        DlgTradeShopDraw(game, 0, 0, 0, 0);
        // The first letter's shadow, then the letter in its colour one pixel right and down.
        std::vector<SpriteDrawLog::Draw> letters;
        for (const SpriteDrawLog::Draw& d : log.draws) {
            if (d.sprite == game.sprites[SPRITE_FONT_TITLE].get()) letters.push_back(d);
        }
        ASSERT_FALSE(letters.empty()) << c.currency;
        int leftmost = letters.front().x;
        for (const SpriteDrawLog::Draw& d : letters) {
            if (d.y == box.y + 12) leftmost = std::min(leftmost, d.x);
        }
        EXPECT_EQ(leftmost, box.x + 79 + c.left) << c.currency;
    }
}

TEST_F(CurrencyShopTest, APurchaseFromTheCoinTradeFileSendsShopTwo) {
    town_test::PutItem(game, 0, "Potion", 3, 1);
    game.OpenDialogBox(DLG_TRADE_SHOP, -3, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[DLG_TRADE_SHOP];
    EXPECT_EQ(box.values[5], -3);
    auto item = std::make_unique<CItem>();
    std::strcpy(item->name, "MagicWand");
    game.shopItems[2] = std::move(item);
    box.mode = 3;
    box.values[2] = 2;
    f.Sent();
    DlgTradeShopClick(game, box.x + 60, box.y + 300);
    const std::vector<town_test::Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_TRADE_SHOP_BUY);
    EXPECT_EQ(sent[0].v1, 2);
    EXPECT_EQ(sent[0].v2, 2);
    EXPECT_EQ(sent[0].text, "MagicWand");
    EXPECT_EQ(box.mode, 0);

    // The coin shop opens in place of the trade shop and buys the same way.
    game.OpenDialogBox(DLG_COIN_SHOP, -3, 0, 0, nullptr);
    EXPECT_EQ(game.dialogOpen[DLG_TRADE_SHOP], 0);
}

}  // namespace
