// The head-up texts of the in-world frame on the sample art: the dragged item's tooltip and the
// level-up, rank-up and achievement notices in the pixels of a rendered frame; the ground-item
// request's bytes and the tooltip's call once the description arrived.
#include "ui/hud_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/world_frame.h"
#include "kit/dialog_ids.h"
#include "net/frame_codec.h"
#include "net/message_ids.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "support/client_frames.h"
#include "ui/sample_game.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

class HudTextsTest : public ::testing::Test {
  protected:
    HudTextsTest() : sample("2") {
        CGame& g = game();
        g.mapData = std::make_unique<CMapData>(g);
        g.mapData->Reset();
        g.mapData->SetWindow(100, 200);
        g.mapData->mapSizeX = 300;
        g.mapData->mapSizeY = 300;
        std::strcpy(g.playerName, "Aldric");
        g.viewX = 3200;
        g.viewY = 6400;
        g.logoutCountdown = 255;  // as the reset before entering the world leaves it
        g.changeCityCountdown = 255;
        g.SetGameMode(MODE_IN_WORLD);
        // Past the fade-in, so the pixels are the frame's own.
        for (int i = 0; i < 8; ++i) Frame();
    }
    CGame& game() { return sample.game(); }
    void Frame() {
        sample.host().fakeClock().Advance(41);
        game().worldRedraw = -1;
        ScreenInWorld(game());
    }
    // How many pixels of the box differ between the last frame and the one before it.
    int ChangedPixels(const std::vector<uint16_t>& before, int x0, int y0, int x1, int y1) {
        int changed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) changed += sample.Pixel(x, y) != before[y * 800 + x];
        }
        return changed;
    }
    std::vector<uint16_t> Snapshot() {
        std::vector<uint16_t> pixels(800 * 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) pixels[y * 800 + x] = sample.Pixel(x, y);
        }
        return pixels;
    }

    dialog_test::SampleGame sample;
};

TEST_F(HudTextsTest, TheDraggedItemShowsItsNameUnderTheMouse) {
    sample.host().InjectMouseMove(300, 200);
    Frame();
    const std::vector<uint16_t> before = Snapshot();
    auto item = std::make_unique<CItem>();
    std::strcpy(item->name, "LongSword");
    item->sprite = 1;
    game().bagItems[3] = std::move(item);
    game().dragKind = 2;
    game().dragSource = 3;
    game().detailLevel = 0;  // the plain style: the lines only
    Frame();
    EXPECT_GT(ChangedPixels(before, 300, 225, 420, 241), 20) << "the name's line";
    EXPECT_EQ(ChangedPixels(before, 300, 245, 420, 270), 0) << "a name alone has no more lines";
}

TEST_F(HudTextsTest, TheNoticesShowInTheirOrder) {
    const std::vector<uint16_t> before = Snapshot();
    // At 800 x 600 the level and rank notices stand at (700, 510), the achievement at
    // (655, 480).
    game().rankUpAvailable = 1;
    Frame();
    const int achievement = ChangedPixels(before, 655, 480, 780, 500);
    EXPECT_GT(achievement, 10);
    EXPECT_EQ(ChangedPixels(before, 700, 510, 790, 530), 0);
    game().rankPoints = 2;
    Frame();
    EXPECT_GT(ChangedPixels(before, 700, 510, 790, 530), 10) << "Rank Up";
    EXPECT_EQ(ChangedPixels(before, 655, 480, 698, 500), 0) << "the achievement gives way";
    game().rankPoints = 0;
    game().rankUpAvailable = 0;
    game().statPointsLeft = 3;
    game().OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    game().CloseDialogBox(DLG_LEVEL_UP);
    Frame();
    const std::vector<uint16_t> levelUp = Snapshot();
    EXPECT_GT(ChangedPixels(before, 700, 510, 790, 530), 10) << "Level up!";
    game().dialogOpen[DLG_LEVEL_UP] = 1;
    Frame();
    EXPECT_GT(ChangedPixels(levelUp, 700, 510, 790, 530), 10) << "hidden while its dialog is open";
}

TEST_F(HudTextsTest, ShiftOverAGroundItemAsksOnceThenShowsTheTooltip) {
    CGame& g = game();
    // A game socket whose frames the test reads.
    platform::MemoryNet& net = *sample.host().memoryNet();
    net.Listen(platform::Net::ParseIpv4("127.0.0.1"), 9736);
    g.gameSocket = std::make_unique<XSocket>(sample.host().net(), g.clientConfig.scrambleKey);
    ASSERT_EQ(g.gameSocket->Connect("127.0.0.1", 9736, 3024), 1);
    g.gameSocket->AllocateBuffers();
    platform::Message m;
    while (sample.host().events().Poll(m)) {
        if (m.id == 3024) g.gameSocket->HandleEvent(m.wParam, m.lParam);
    }
    const platform::PeerId peer = net.Accept(9736);

    CTile& cell = g.mapData->cells[10][12];
    cell.itemSprite = 6;
    cell.itemSpriteFrame = 2;
    const HudCell at{110, 212};
    g.shiftDown = 1;
    g.cursorBlink = 1;
    uint32_t now = sample.host().clock().NowMs() + 1000;
    UpdateGroundItemTooltip(g, 300, 300, at, now);
    UpdateGroundItemTooltip(g, 300, 300, at, now + 100);
    UpdateGroundItemTooltip(g, 300, 300, at, now + 400);
    const std::vector<test_support::ClientFrame> sent =
        test_support::ReadClientFrames(net, peer, g.clientConfig.scrambleKey);
    ASSERT_EQ(sent.size(), 1u) << "one request";
    const test_support::ClientFrame& request = sent[0];
    const std::string& body = request.body;
    ASSERT_EQ(body.size(), 112u) << "of 112 bytes";
    EXPECT_EQ(request.msgId, MSG_GROUND_ITEM_INFO);
    EXPECT_EQ(request.subType, 0);
    EXPECT_EQ(request.U16(6), 110);
    EXPECT_EQ(request.U16(8), 212);
    EXPECT_EQ(body.find_first_not_of('\0', 10), std::string::npos);

    // The answer describes the item lying there: the tooltip is drawn.
    g.groundItemInfo = std::make_unique<CItem>();
    std::strcpy(g.groundItemInfo->name, "Arrow");
    g.groundItemInfo->sprite = 6;
    g.groundItemInfo->spriteFrame = 2;
    const std::vector<uint16_t> before = Snapshot();
    UpdateGroundItemTooltip(g, 300, 300, at, now + 500);
    // The tooltip places itself by the mouse; it only has to show.
    EXPECT_GT(ChangedPixels(before, 0, 0, 800, 600), 10);
    EXPECT_TRUE(net.ReadSent(peer).empty()) << "the same cell and item: no second request";
}

}  // namespace
