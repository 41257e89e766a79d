// Fuzzes the news message handler on a headless game object: any bytes as the whole message.
// The news file it writes must be the text after the header up to its first zero byte, never
// longer than the message holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "data/data.h"
#include "fuzz_host.h"
#include "fuzz_support.h"
#include "platform/platform.h"

namespace {

constexpr char kNewsPath[] = "contents\\contents1000.txt";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz_support::FuzzHost fuzzHost;
    static const auto game = std::make_unique<CGame>(fuzzHost.host());

    const platform::FileSystem& files = fuzzHost.host().files();
    files.Remove(kNewsPath);
    OnMsgNewsText(*game, data, static_cast<uint32_t>(size));

    const std::optional<std::vector<uint8_t>> written = files.ReadAll(kNewsPath);
    if (written) {
        if (size < 6) std::abort();
        const size_t body = size - 6;
        const void* const zero = std::memchr(data + 6, 0, body);
        const size_t expected =
            zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - (data + 6)) : body;
        if (written->size() != expected ||
            (expected != 0 && std::memcmp(written->data(), data + 6, expected) != 0)) {
            std::abort();
        }
    }
    for (const CEventLine& line : game->lowerEventLines) CheckTerminated(line.text);
    return 0;
}
