// The set-up the in-world fixtures share: a game socket connected to a peer of the in-memory
// network, and small sound files loaded into the game's banks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/window_messages.h"
#include "net/xsocket.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "platform/messages.h"
#include "support/headless_client.h"
#include "support/wave_bytes.h"

namespace test_support {

// Connects the game's socket to a listener of the memory network and accepts it; peer is the
// server's end. A fatal failure of the test when the socket does not become writable.
inline void ConnectGameSocket(platform::HeadlessPlatform& host, CGame& game,
                              platform::PeerId& peer) {
    constexpr uint16_t kGamePort = 9736;
    platform::MemoryNet& net = *host.memoryNet();
    net.Listen(platform::Net::ParseIpv4("127.0.0.1"), kGamePort);
    game.gameSocket = std::make_unique<XSocket>(host.net(), game.clientConfig.scrambleKey);
    ASSERT_EQ(game.gameSocket->Connect("127.0.0.1", kGamePort, kMsgGameSocket), 1);
    game.gameSocket->AllocateBuffers();
    platform::Message m;
    while (host.events().Poll(m)) {
        if (m.id == kMsgGameSocket) game.gameSocket->HandleEvent(m.wParam, m.lParam);
    }
    ASSERT_EQ(game.gameSocket->writable, 1);
    peer = net.Accept(kGamePort);
}
inline void ConnectGameSocket(HeadlessClient& client, CGame& game, platform::PeerId& peer) {
    ConnectGameSocket(client.host(), game, peer);
}

// Writes a short mono sound "<kind><number>.wav" into the data tree and loads it into the bank.
template <typename Bank>
void LoadTestSound(HeadlessClient& client, Bank& bank, char kind, int number) {
    const WaveFormatFields mono8{1, 1, 11025, 8, 0};
    const std::string name = std::string(1, kind) + std::to_string(number);
    client.data().WriteFile("sounds/" + name + ".wav", PcmWave(mono8, std::string(64, '\x40')));
    const std::string path = "sounds\\" + name + ".wav";
    bank[static_cast<size_t>(number)] =
        std::make_unique<CSoundBuffer>(&client.host().audio(), &client.host(), path.c_str(), 0);
}

// Loads the sounds "C<n>" and "E<n>" of the lists into the game's banks and turns sound on at
// full volume, so that the sounds the game plays show in the host's audio log.
inline void LoadTestSounds(HeadlessClient& client, CGame& game, std::initializer_list<int> c,
                           std::initializer_list<int> e) {
    for (const int n : c) LoadTestSound(client, game.soundsC, 'C', n);
    for (const int n : e) LoadTestSound(client, game.soundsE, 'E', n);
    game.soundAvailable = 1;
    game.soundOn = 1;
    game.soundVolume = 100;
}

// The names of the sounds played since seen plays ("C17", "E11" ...); seen moves past them, so
// that the next call gives only newer ones.
inline std::vector<std::string> SoundsPlayedSince(HeadlessClient& client, size_t& seen) {
    const auto& plays = client.host().audio().Plays();
    std::vector<std::string> names;
    for (size_t i = seen; i < plays.size(); ++i) {
        const std::string& name = plays[i].name;
        const size_t slash = name.find_last_of("\\/");
        std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
        names.push_back(base.substr(0, base.find('.')));
    }
    seen = plays.size();
    return names;
}

}  // namespace test_support
