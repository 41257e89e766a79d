// A headless game in the world for the tests of occupants and world messages: a map with its
// view window at a known pivot, a game socket on the in-memory network whose object-info
// requests the test reads back, sound banks that record what plays, and record builders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/window_messages.h"
#include "media/screen_mode.h"
#include "net/frame_codec.h"
#include "net/message_ids.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/client_frames.h"
#include "support/game_socket.h"
#include "support/headless_client.h"
#include "support/wave_bytes.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace world_test {

class WorldFixture : public ::testing::Test {
  protected:
    // The window shows map columns 100..139 and rows 200..234.
    static constexpr int16_t kPivotX = 100;
    static constexpr int16_t kPivotY = 200;
    static constexpr int32_t kPlayerId = 7;

    WorldFixture() : game(std::make_unique<CGame>(client.host())) {
        SetScreenMode(SCREEN_MODE_800X600);
        game->mapData = std::make_unique<CMapData>(*game);
        map().Reset();
        map().SetWindow(kPivotX, kPivotY);
        game->playerObjectId = kPlayerId;
        std::strcpy(game->playerName, "Aldric");
        game->appActive = 1;  // effects are made only while the application is active
        test_support::ConnectGameSocket(client, *game, peer_);
        LoadSounds();
    }
    ~WorldFixture() override { SetScreenMode(savedMode_); }

    CMapData& map() { return *game->mapData; }
    // The window cell of map cell (x, y).
    CTile& At(int x, int y) { return map().cells[x - map().pivotX][y - map().pivotY]; }

    // A look of owner type and appearance word 4 (its bits 4-7 are the aura kind).
    static OwnerLook Look(int16_t type, int16_t appearance4 = 0, uint8_t direction = 1) {
        OwnerLook look;
        look.type = type;
        look.direction = direction;
        look.appearance[0] = 11;
        look.appearance[1] = 22;
        look.appearance[2] = 33;
        look.appearance[3] = appearance4;
        look.colours[0] = 0x1234;
        look.colours[1] = 0x5678;
        look.status = 0x40;
        look.adminLevel = 2;
        return look;
    }

    // SetOwner with a name buffer of the declared size; name receives what the call leaves.
    int Set(int32_t id, int x, int y, const OwnerLook& look, std::string& name, int motion,
            int corpse = 0, int frame = 0, int p1 = 0, int p2 = 0, int p3 = 0) {
        char buffer[12] = {};
        std::strncpy(buffer, name.c_str(), 10);
        const int result =
            map().SetOwner(id, x, y, look, buffer, motion, p1, p2, p3, corpse, frame);
        name = buffer;
        return result;
    }
    // A standing occupant from a full record; 1 when placed.
    int Put(int32_t id, int x, int y, int16_t type = 12, const char* name = "Slime",
            int motion = MOTION_STOP) {
        std::string n = name;
        return Set(id, x, y, Look(type), n, motion);
    }

    // The ids of the object-info requests sent since the last call.
    std::vector<int32_t> Requests() {
        std::vector<int32_t> ids;
        for (const test_support::ClientFrame& frame :
             test_support::ReadClientFrames(net(), peer_, game->clientConfig.scrambleKey)) {
            if (frame.body.size() < 6) break;
            if (frame.msgId == MSG_OBJECT_INFO_REQUEST) ids.push_back(frame.subType);
        }
        return ids;
    }

    // The names of the sound buffers played since the last call ("C17", "E11" ...).
    std::vector<std::string> Sounds() {
        return test_support::SoundsPlayedSince(client, soundsSeen_);
    }

    // The effects in their slots, by type.
    int EffectsOfType(int16_t type) const {
        int count = 0;
        for (const auto& effect : game->effects) count += effect != nullptr && effect->type == type;
        return count;
    }

    // Puts a text into a floating-text slot, owned by objectId.
    void PutText(int slot, int32_t objectId, uint8_t kind = 1, const char* text = "hello") {
        game->floatingTexts[static_cast<size_t>(slot)] = std::make_unique<CMsg>(kind, text, 0);
        game->floatingTexts[static_cast<size_t>(slot)]->objectId = objectId;
    }

    platform::MemoryNet& net() { return *client.host().memoryNet(); }

    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game;

  private:
    // The sounds the world plays, each from a file of its own name.
    void LoadSounds() { test_support::LoadTestSounds(client, *game, {12, 13, 17}, {11}); }

    const int16_t savedMode_ = GetScreenMode();
    platform::PeerId peer_ = platform::kNoPeer;
    size_t soundsSeen_ = 0;
};

}  // namespace world_test
