// A headless game in the world for the notification tests: a map window around the player, a
// game socket on the in-memory network whose sent messages the test reads back, sounds that
// record their plays, and a notification builder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/window_messages.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/frame_codec.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/client_frames.h"
#include "support/game_socket.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"
#include "support/python.h"
#include "support/wave_bytes.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace notify_test {

using test_support::MessageBytes;

// One client message as the game server received it.
struct SentMessage {
    uint32_t id = 0;
    uint16_t command = 0;
    std::string body;  // from offset 6
};

// The test server's script: (name, whole message) of every notification it sends.
inline std::vector<std::pair<std::string, std::string>> ServerScript() {
    std::vector<std::pair<std::string, std::string>> script;
    const char* const source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr) return script;
    const std::string command = std::string(test_support::PythonInterpreter()) + " -B '" +
                                std::string(source) + "/tests/server/notifications.py' --dump";
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return script;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string kind, name, hex;
        words >> kind >> name >> hex;
        if (kind != "notify") continue;
        std::string bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        script.emplace_back(name, bytes);
    }
    pclose(pipe);
    return script;
}

class NotifyFixture : public ::testing::Test {
  protected:
    static constexpr int16_t kPivotX = 100;
    static constexpr int16_t kPivotY = 200;
    static constexpr int32_t kPlayerId = 7;
    // The draw time of the step under test: the event lines it adds carry it.
    static constexpr uint32_t kStepTime = 777;

    NotifyFixture() : game(std::make_unique<CGame>(client.host())) {
        SetScreenMode(SCREEN_MODE_800X600);
        game->mapData = std::make_unique<CMapData>(*game);
        game->mapData->Reset();
        game->mapData->SetWindow(kPivotX, kPivotY);
        game->playerObjectId = kPlayerId;
        game->playerX = kPivotX + 19;
        game->playerY = kPivotY + 17;
        game->playerType = 1;
        std::strcpy(game->playerName, "Aldric");
        game->appActive = 1;
        game->gameMode = MODE_IN_WORLD;
        for (uint8_t& entry : game->bagOrder) entry = 0xFF;
        for (int32_t& worn : game->equippedItems) worn = -1;
        test_support::ConnectGameSocket(client, *game, peer_);
        LoadSounds();
        PlacePlayer();
    }
    ~NotifyFixture() override { SetScreenMode(savedMode_); }

    // The player's own occupant on its cell, so that balloons find it.
    void PlacePlayer() {
        OwnerLook look;
        look.type = 1;
        look.direction = 5;
        char name[12] = "Aldric";
        game->mapData->SetOwner(kPlayerId, game->playerX, game->playerY, look, name, MOTION_STOP, 0,
                                0, 0, 0, 0);
    }

    // A notification of that code and body through the dispatcher, as one step: the event lines
    // it adds are those of Lines().
    void Notify(uint16_t code, const MessageBytes& body = MessageBytes()) {
        MessageBytes message(MSG_NOTIFY, code);
        message.Raw(body.bytes());
        Dispatch(message.bytes());
    }
    void Dispatch(const std::string& message) {
        ClearLines();
        game->drawTime = kStepTime;
        // An exact-size copy, so that a read past the message's end is caught.
        const std::vector<uint8_t> bytes(message.begin(), message.end());
        DispatchNotification(*game, bytes.data(), static_cast<uint32_t>(bytes.size()));
        game->drawTime = 0;
    }

    // The texts of the event lines the last step added to the lower (or upper) list.
    std::vector<std::string> Lines(bool upper = false) const {
        std::vector<std::string> texts;
        for (const CEventLine& line : upper ? game->upperEventLines : game->lowerEventLines) {
            if (line.time == kStepTime) texts.emplace_back(line.text);
        }
        return texts;
    }
    // Forgets the lines of earlier steps.
    void ClearLines() {
        for (CEventLine& line : game->lowerEventLines) line = CEventLine{};
        for (CEventLine& line : game->upperEventLines) line = CEventLine{};
    }

    // The names of the sounds played since the last call ("C21", "E23" ...).
    std::vector<std::string> Sounds() {
        return test_support::SoundsPlayedSince(client, soundsSeen_);
    }

    // The messages the client sent since the last call.
    std::vector<SentMessage> Sent() {
        std::vector<SentMessage> messages;
        for (const test_support::ClientFrame& frame :
             test_support::ReadClientFrames(net(), peer_, game->clientConfig.scrambleKey)) {
            if (frame.body.size() < 6) break;
            messages.push_back({frame.msgId, frame.subType, frame.body.substr(6)});
        }
        return messages;
    }

    // A bag item in a slot, placed in the drawing order.
    CItem& PutItem(int slot, const char* name, uint8_t kind = 1, int32_t count = 1) {
        auto item = std::make_unique<CItem>();
        std::strncpy(item->name, name, 20);
        item->kind = kind;
        item->count = count;
        CItem& made = *item;
        game->bagItems[static_cast<size_t>(slot)] = std::move(item);
        for (uint8_t& entry : game->bagOrder) {
            if (entry != 0xFF) continue;
            entry = static_cast<uint8_t>(slot);
            break;
        }
        return made;
    }

    platform::MemoryNet& net() { return *client.host().memoryNet(); }
    platform::PeerId peer() const { return peer_; }

    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game;

  private:
    void LoadSounds() {
        test_support::LoadTestSounds(client, *game, {19, 20, 21, 22},
                                     {10, 17, 20, 21, 22, 23, 24, 25, 29, 30, 34, 35, 52, 53});
    }

    const int16_t savedMode_ = GetScreenMode();
    platform::PeerId peer_ = platform::kNoPeer;
    size_t soundsSeen_ = 0;
};

}  // namespace notify_test
