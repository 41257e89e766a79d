// The head-up texts of the in-world frame on the sample art: the dragged item's tooltip and the
// level-up, rank-up and achievement notices in the pixels of a rendered frame; the ground-item
// request's bytes and the tooltip's call once the description arrived.
#include "ui/hud_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/world_frame.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "net/frame_codec.h"
#include "net/message_ids.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "support/client_frames.h"
#include "support/sprite_draw_log.h"
#include "support/text_place_log.h"
#include "ui/sample_game.h"
#include "ui/text_overlap.h"
#include "ui/ui.h"
#include "ui/world_scene.h"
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

// The title font inks lower than the face's line: a dialog over the last rows of a notice's ink
// hides the notice as one over its first rows does, rather than lying under its letters.
TEST_F(HudTextsTest, ANoticeGivesWayToADialogOverAnyRowOfItsInk) {
    const std::vector<uint16_t> before = Snapshot();
    game().statPointsLeft = 3;
    // A dialog that draws nothing, over rows 16 and 17 below the notice's top (700, 510).
    game().OpenDialogBox(DLG_BATTLE_AREA, 0, 0, 0, nullptr);
    CDialogBox& box = game().dialogs[DLG_BATTLE_AREA];
    box.x = 700;
    box.y = 526;
    box.width = 90;
    box.height = 30;
    Frame();
    EXPECT_EQ(ChangedPixels(before, 700, 510, 790, 526), 0);
    game().CloseDialogBox(DLG_BATTLE_AREA);
    game().statPointsLeft = 0;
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

// The war score's numbers are drawn 5 pixels below its top in the title font, whose glyphs reach
// lower than the icons beside them: the score keeps its numbers' ink, not only the icons', off
// the upper event list's rows (long, short, long: the third reaches under the numbers) and off
// the compact bar wherever it stands, at every size and in every bar style.
TEST(WarScorePlace, TheScoresNumbersInkOverNoOtherText) {
    struct Scene {
        const char* name;
        bool chat;
        int barY;  // the compact bar's top; -1 where the layout puts it
    };
    const Scene scenes[] = {
        {"chat rows long, short, long, short", true, -1},
        {"the compact bar dragged to y 20", false, 20},
        {"both", true, 20},
    };
    const char* const longLine =
        "Wanderer: a chat line long enough to pass under the war score at every size, twice";
    for (const char* size : {"1", "2", "3"}) {
        dialog_test::SampleGame sample(size);
        ASSERT_NO_FATAL_FAILURE(dialog_test::EnterSampleWorld(sample, 40, 40));
        CGame& g = sample.game();
        g.netGraph = 0;
        for (const int style : {BAR_BIG, BAR_SMALL, BAR_OFF}) {
            for (const Scene& scene : scenes) {
                if (scene.barY >= 0 && style != BAR_SMALL) continue;
                SCOPED_TRACE(std::string(size) + " bar " + std::to_string(style) + ": " +
                             scene.name);
                dialog_test::CloseAllButTheBars(g);
                g.hudStyle = static_cast<int16_t>(style);
                ShowBarStyle(g);
                if (scene.barY >= 0) g.dialogs[DLG_SMALL_ICON_BAR].y = scene.barY;
                for (CEventLine& line : g.upperEventLines) line = CEventLine{};
                if (scene.chat) {
                    // The list's six rows from the top: long, short, long, then short ones.
                    for (const char* text : {longLine, "Wanderer: hi", longLine, "Wanderer: ok",
                                             "Wanderer: yes", "Wanderer: no"}) {
                        g.AddEventLine(text, 0, 1);
                    }
                }
                g.warEvents[0] = 1;
                g.warEventState = 88;
                g.warEventResult = 77;
                test_support::SpriteDrawLog sprites;
                test_support::TextPlaceLog log(g.display, *g.display.font, &sprites);
                sample.host().fakeClock().Advance(16);
                g.worldRedraw = -1;
                ScreenInWorld(g);
                const std::vector<text_overlap::Text> texts =
                    text_overlap::FrameTexts(g, log.lines, sprites.draws);
                // The score's numbers at their columns (B + 271, 351 and 431).
                const int b = size[0] == '1' ? 0 : size[0] == '2' ? 60 : 202;
                const auto ofScore = [&](const text_overlap::Text& t) {
                    return t.bitmap && ((t.text == "0" && t.x == b + 271) ||
                                        (t.text == "88" && std::abs(t.x - (b + 351)) <= 1) ||
                                        (t.text == "77" && std::abs(t.x - (b + 431)) <= 1));
                };
                std::set<std::string> numbers;
                for (const text_overlap::Text& score : texts) {
                    if (!ofScore(score)) continue;
                    numbers.insert(score.text);
                    for (const text_overlap::Text& other : texts) {
                        if (other.bitmap) continue;
                        EXPECT_FALSE(text_overlap::Overlap(score.ink, other.ink))
                            << score.text << " at " << score.ink.top << ".." << score.ink.bottom
                            << " and \"" << other.text << "\" at " << other.ink.top << ".."
                            << other.ink.bottom;
                    }
                }
                EXPECT_EQ(numbers.size(), 3u);
                g.warEvents[0] = 0;
                g.warEventState = -1;
            }
        }
    }
}

}  // namespace
