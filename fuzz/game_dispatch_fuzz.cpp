// Fuzzes DispatchGameMessage on a headless game object: any bytes as one message from
// the game server. Handlers must ignore what they cannot use, never read outside the message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game.h"
#include "net/game_dispatch.h"
#include "platform/headless_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<platform::HeadlessPlatform> host = [] {
        platform::PlatformOptions options;
        options.headless = true;
        options.audio = false;
        options.dataRoot = "/nonexistent-kestrovia-fuzz";
        return platform::CreateHeadlessPlatform(options);
    }();
    static const std::unique_ptr<CGame> game = std::make_unique<CGame>(*host);
    // An exact-size copy, so that a read past the message end is caught.
    const std::vector<uint8_t> message(data, data + size);
    DispatchGameMessage(*game, message.data(), static_cast<uint32_t>(message.size()));
    return 0;
}
