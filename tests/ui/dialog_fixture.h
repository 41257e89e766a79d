// A headless game for the dialog tests: a content tree of its own, a screen size (restored
// afterwards), the default dialog layout, the bottom panel in its slot, a game socket on the
// in-memory network whose messages the test server's decoder reads back, and the click sound
// in a bank that records what plays.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/window_messages.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "media/screen_mode.h"
#include "net/xsocket.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "platform/messages.h"
#include "support/content_tree.h"
#include "support/message_bytes.h"
#include "support/wave_bytes.h"

namespace dialog_test {

class DialogFixture {
  public:
    explicit DialogFixture(int16_t screenMode = SCREEN_MODE_800X600) {
        // The game object's display starts at 640x480: the size is set after it is made.
        game();
        SetScreenMode(screenMode);
        game().dialogOrder[kIconBarSlot] = DLG_ICON_BAR;
        game().InitDialogLayout();
        game().hp = 1;
        game().isCitizen = 1;
        ConnectGameSocket();
        LoadClickSound();
    }
    ~DialogFixture() { SetScreenMode(savedMode_); }
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    CGame& game() { return tree_.game(); }
    test_support::ContentTree& tree() { return tree_; }
    platform::HeadlessPlatform& host() { return tree_.host(); }

    // The stacking order's managed slots up to the first empty one.
    std::vector<int> Order() {
        std::vector<int> ids;
        for (int slot = 0; slot <= kLastManagedSlot && game().dialogOrder[slot] != 0; ++slot) {
            ids.push_back(game().dialogOrder[slot]);
        }
        return ids;
    }

    // The messages sent on the game socket since the last call, as the test server's decoder
    // read them (the message's name and its body in hex).
    std::vector<test_support::DecodedMessage> Sent() {
        const std::string bytes = net().ReadSent(peer_);
        if (bytes.empty()) return {};
        std::vector<std::string> failures;
        std::vector<test_support::DecodedMessage> messages =
            test_support::DecodeClientStreams({{"game", bytes}}, true, &failures);
        EXPECT_TRUE(failures.empty()) << failures.front();
        return messages;
    }

    // The notice lines of the lower event list since the last call, oldest first: the lines
    // read are emptied, so that the next call sees only newer ones.
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (CEventLine& line : game().lowerEventLines) {
            if (line.text[0] != 0) texts.emplace_back(line.text);
            line = CEventLine{};
        }
        return texts;
    }

    // How often the click sound played since the last call.
    int Clicks() {
        const auto& plays = host().audio().Plays();
        const int count = static_cast<int>(plays.size() - playsSeen_);
        playsSeen_ = plays.size();
        return count;
    }

  private:
    platform::MemoryNet& net() { return *host().memoryNet(); }

    void ConnectGameSocket() {
        constexpr uint16_t kGamePort = 9736;
        net().Listen(platform::Net::ParseIpv4("127.0.0.1"), kGamePort);
        game().gameSocket =
            std::make_unique<XSocket>(host().net(), game().clientConfig.scrambleKey);
        ASSERT_EQ(game().gameSocket->Connect("127.0.0.1", kGamePort, kMsgGameSocket), 1);
        game().gameSocket->AllocateBuffers();
        platform::Message m;
        while (host().events().Poll(m)) {
            if (m.id == kMsgGameSocket) game().gameSocket->HandleEvent(m.wParam, m.lParam);
        }
        ASSERT_EQ(game().gameSocket->writable, 1);
        peer_ = net().Accept(kGamePort);
    }

    void LoadClickSound() {
        const test_support::WaveFormatFields mono8{1, 1, 11025, 8, 0};
        tree_.Write("sounds/E14.wav", test_support::PcmWave(mono8, std::string(64, '\x40')));
        game().soundsE[14] =
            std::make_unique<CSoundBuffer>(&host().audio(), &host(), "sounds\\E14.wav", 0);
        game().soundAvailable = 1;
        game().soundOn = 1;
        game().soundVolume = 100;
    }

    test_support::ContentTree tree_;
    const int16_t savedMode_ = GetScreenMode();
    platform::PeerId peer_ = platform::kNoPeer;
    size_t playsSeen_ = 0;
};

// The ways a close test closes a dialog: the right press on its box (past the double-click
// time) and the framework's close, which the server's handlers call.
struct CloseWay {
    const char* name;
    std::function<void(CGame&)> close;
};
inline std::vector<CloseWay> WaysToClose(int id) {
    return {{"right press",
             [id](CGame& g) {
                 g.drawTime = 10000;
                 const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
                 EXPECT_EQ(DispatchDialogPress(g, box.x + 20, box.y + 20, 2), 1);
             }},
            {"the framework's close", [id](CGame& g) { g.CloseDialogBox(id); }}};
}

}  // namespace dialog_test
