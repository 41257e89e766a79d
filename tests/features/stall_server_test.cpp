// The test server's stall of another player: the replies it sends when the stall is opened, an
// item bought and the stall closed, read by the client's dispatcher, fill the browse list, put
// the bought item in the bag, refresh the list and close it; the purchase the client sends is
// read back by the server's decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "features/market_dialogs.h"
#include "net/game_dispatch.h"
#include "support/message_bytes.h"
#include "support/python.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;

// (step, whole message) of every reply the test server's stall module prints.
std::vector<std::pair<std::string, std::string>> ServerReplies() {
    std::vector<std::pair<std::string, std::string>> replies;
    test_support::PythonProcess server;
    if (!server.Start("tests/server/stall.py", {}, false)) return replies;
    std::string line;
    while (server.ReadLine(line, 20000)) {
        std::istringstream words(line);
        std::string kind, step, hex;
        words >> kind >> step >> hex;
        if (kind == "reply") replies.emplace_back(step, test_support::BytesOfHex(hex));
    }
    return replies;
}

TEST(StallServerTest, AStallIsBrowsedAnItemBoughtAndTheStallClosed) {
    const auto replies = ServerReplies();
    ASSERT_FALSE(replies.empty()) << "the test server's stall module did not run";
    DialogFixture f;
    CGame& game = f.game();
    game.display.Init(true, false, false);
    std::strcpy(game.marketSellerName, "Vendra");
    game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr);
    auto run = [&](const std::string& wanted) {
        for (const auto& [step, message] : replies) {
            if (step != wanted) continue;
            const std::vector<uint8_t> bytes(message.begin(), message.end());
            DispatchGameMessage(game, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        DlgMarketBuyDraw(game, 0, 0, 0, 0);
    };
    auto listed = [&game] {
        std::vector<std::string> names;
        for (const auto& item : game.marketBuyItems) names.push_back(item ? item->name : "");
        return names;
    };
    const std::vector<std::string> none(kMarketSlots - 5, "");
    auto stall = [&none](std::vector<std::string> first) {
        first.insert(first.end(), none.begin(), none.end());
        return first;
    };

    run("open");
    EXPECT_EQ(game.marketBuyCurrency, STALL_CURRENCY_COIN);
    EXPECT_EQ(listed(), stall({"LongSword", "LeatherArmor", "", "", "RedPotion"}));

    // Row 4 (the potion), then Buy.
    const CDialogBox& box = game.dialogs[DLG_MARKET_BUY];
    DlgMarketBuyClick(game, box.x + 100, box.y + 50 + 15 * 4 + 5);
    ASSERT_EQ(box.view, 2);
    DlgMarketBuyClick(game, box.x + 40, box.y + 345);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_STALL_BUY");
    EXPECT_EQ(sent[0].body.substr(12),
              "0400"
              "0503" +
                  test_support::HexText("Vendra", 10));

    const int before = CountBagItems(game);
    run("buy");
    EXPECT_EQ(CountBagItems(game), before + 1);
    EXPECT_EQ(game.dialogOpen[DLG_MARKET_BUY], 1);
    EXPECT_EQ(listed(), stall({"LongSword", "LeatherArmor", "", "", ""}));

    run("gone");
    EXPECT_EQ(game.dialogOpen[DLG_MARKET_BUY], 0);
    EXPECT_STREQ(game.marketSellerName, "");
}

}  // namespace
