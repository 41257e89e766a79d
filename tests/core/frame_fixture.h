// A headless game in the world for the tests of the frame, the tick and the keys: a map with its
// window at a known pivot, the player in it, a connected game socket on the in-memory network
// whose messages the test reads back decoded, and the fake clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "core/world_frame.h"
#include "media/screen_mode.h"
#include "net/frame_codec.h"
#include "platform/clock.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/client_frames.h"
#include "support/game_socket.h"
#include "support/headless_client.h"
#include "support/world_window.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace frame_test {

// A message the client sent, its body unscrambled.
struct Sent {
    uint32_t id = 0;
    uint16_t sub = 0;
    std::string body;  // the whole message, header included
    int32_t I32(size_t at) const {
        if (at + 4 > body.size()) return 0;
        const auto* b = reinterpret_cast<const uint8_t*>(body.data() + at);
        return static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24);
    }
    int16_t I16(size_t at) const {
        if (at + 2 > body.size()) return 0;
        const auto* b = reinterpret_cast<const uint8_t*>(body.data() + at);
        return static_cast<int16_t>(b[0] | b[1] << 8);
    }
};

class FrameFixture : public ::testing::Test {
  protected:
    static constexpr int16_t kPivotX = 100;
    static constexpr int16_t kPivotY = 200;
    static constexpr int kPlayerX = kPivotX + 19;
    static constexpr int kPlayerY = kPivotY + 17;

    explicit FrameFixture(int16_t screenMode = SCREEN_MODE_800X600)
        : game(std::make_unique<CGame>(client.host())) {
        SetScreenMode(screenMode);
        EXPECT_TRUE(game->display.Init(0, 0, 0));
        test_support::MakeWindowedMap(*game, kPivotX, kPivotY);
        game->playerObjectId = 7;
        test_support::EnterWorldAtWindow(*game, kPivotX, kPivotY, Now());
        test_support::ConnectGameSocket(client, *game, peer_);
    }
    ~FrameFixture() override { SetScreenMode(savedMode_); }

    CMapData& map() { return *game->mapData; }
    uint32_t Now() { return client.host().clock().NowMs(); }
    void Advance(uint32_t ms) { client.host().fakeClock().Advance(ms); }
    // One frame of the world at the next clock step.
    void Frame(uint32_t ms = 0) {
        Advance(ms);
        game->RunFrame();
    }
    // Ticks of the 200 ms timer for the given time, the clock moving between them.
    void Ticks(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 200) {
            Advance(200);
            game->OnTimerTick();
        }
    }
    platform::MemoryNet& net() { return *client.host().memoryNet(); }

    // Every message sent since the last call, decoded.
    std::vector<Sent> SentMessages() {
        std::vector<Sent> out;
        for (const test_support::ClientFrame& frame :
             test_support::ReadClientFrames(net(), peer_, game->clientConfig.scrambleKey)) {
            if (frame.body.size() < 6) break;
            out.push_back({frame.msgId, frame.subType, frame.body});
        }
        return out;
    }
    // The ids of the messages sent since the last call.
    std::vector<uint32_t> SentIds() {
        std::vector<uint32_t> ids;
        for (const Sent& m : SentMessages()) ids.push_back(m.id);
        return ids;
    }
    // The texts of the lower event list, oldest first, non-empty only.
    std::vector<std::string> LowerLines() const {
        std::vector<std::string> lines;
        for (const CEventLine& line : game->lowerEventLines) {
            if (line.text[0] != '\0') lines.emplace_back(line.text);
        }
        return lines;
    }
    std::string LastLine() const {
        const std::vector<std::string> lines = LowerLines();
        return lines.empty() ? std::string() : lines.back();
    }

    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game;

  private:
    const int16_t savedMode_ = GetScreenMode();
    platform::PeerId peer_ = platform::kNoPeer;
};

}  // namespace frame_test
