// Fuzzes the login reply parser on a headless game object: any bytes as one reply, as the login
// socket delivers it while a request waits. Whatever the reply, at most four characters are
// stored, each with its texts terminated, the request's socket is gone, and the game mode is
// one that a reply can leave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "fuzz_host.h"
#include "fuzz_support.h"
#include "net/frame_codec.h"
#include "net/login_exchange.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"

namespace {

// The modes the reply rows set; the waiting mode stays for an unknown code and a hand-over
// whose connect started, and a hand-over to a bad address is a connection lost at once.
constexpr int8_t kModesAfterReply[] = {
    MODE_WAITING_RESPONSE, MODE_LOGIN_RESULT,     MODE_SELECT_CHARACTER, MODE_VERSION_MISMATCH,
    MODE_MESSAGE,          MODE_CHARACTER_IN_USE, MODE_CONNECTION_LOST,
};

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The socket hands over only whole, non-empty frame bodies.
    if (size == 0 || size > kMaxFrameBody) return 0;
    static fuzz_support::FuzzHost fuzzHost;
    static const auto game = std::make_unique<CGame>(fuzzHost.host());
    // The hand-over connects to the address the reply names: only ever on the in-memory
    // network, where nobody listens and nothing leaves the process.
    Check(fuzzHost.host().memoryNet() != nullptr);

    // The state a reply finds: a request sent, its socket open, the game waiting for it.
    game->gameServerAddressMode = 2;
    game->SetGameMode(MODE_WAITING_RESPONSE);
    game->loginSocket = std::make_unique<XSocket>();
    game->gameSocket.reset();

    // An exact-size copy, so that a read past the reply's end is caught.
    const std::vector<uint8_t> reply(data, data + size);
    DispatchLoginReply(*game, reply.data(), static_cast<uint32_t>(reply.size()));

    Check(game->loginSocket == nullptr);
    Check(std::find(std::begin(kModesAfterReply), std::end(kModesAfterReply), game->gameMode) !=
          std::end(kModesAfterReply));
    // The stored characters fill the first slots, as many as the count says.
    Check(game->characterCount >= 0 &&
          static_cast<size_t>(game->characterCount) <= game->characters.size());
    for (size_t slot = 0; slot < game->characters.size(); ++slot) {
        const CCharInfo* const character = game->characters[slot].get();
        Check((character != nullptr) == (slot < static_cast<size_t>(game->characterCount)));
        if (character == nullptr) continue;
        CheckTerminated(character->name);
        CheckTerminated(character->mapName);
    }
    CheckTerminated(game->screenCode);
    CheckTerminated(game->gameServerAddress);
    return 0;
}
