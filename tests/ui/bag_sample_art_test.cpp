// The item notifications and the bag agree: an item the test server's notification gives
// appears, drawn from the sample item art, where the bag puts a new item.
#include <gtest/gtest.h>

#include <string>

#include "kit/dialog_ids.h"
#include "net/notify_dispatch.h"
#include "net/notify_fixture.h"
#include "ui/bag_items.h"
#include "ui/sample_game.h"

namespace {

using dialog_test::SampleGame;

TEST(BagSampleArtTest, AnObtainedItemIsDrawnInTheBag) {
    std::string obtained;
    for (const auto& [name, message] : notify_test::ServerScript()) {
        if (name == "NOTIFY_ITEM_OBTAINED") obtained = message;
    }
    ASSERT_FALSE(obtained.empty()) << "the test server's script did not run";

    SampleGame sample("2");
    CGame& game = sample.game();
    for (uint8_t& entry : game.bagOrder) entry = kEmptyOrderEntry;
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    // A new item without a namesake lies at (40, 30) of the panel, which starts at (32, 44).
    const int x = box.x + 32 + 40 + 5;
    const int y = box.y + 44 + 30 + 5;
    // The server's item has sprite 6, frame 0: the sample art's gold-coloured box.
    const uint16_t picture = sample.Colour(255, 204, 0);
    DlgInventoryDraw(game, 0, 0);
    EXPECT_NE(sample.Pixel(x, y), picture);

    DispatchNotification(game, reinterpret_cast<const uint8_t*>(obtained.data()),
                         static_cast<uint32_t>(obtained.size()));
    ASSERT_EQ(CountBagItems(game), 1);
    DlgInventoryDraw(game, 0, 0);
    EXPECT_EQ(sample.Pixel(x, y), picture);
}

}  // namespace
