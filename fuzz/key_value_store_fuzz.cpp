// Fuzzes the reader of the key-value store file, where the shortcuts are kept: any bytes as
// the file's text. The text written from what was read must read back to the same values, and
// the shortcuts read from the store must be within their tables (or none).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/game.h"
#include "fuzz_host.h"
#include "platform/key_value_store.h"

namespace {

[[noreturn]] void Fail(const char* what, long value) {
    std::fprintf(stderr, "key-value store: %s (%ld)\n", what, value);
    std::abort();
}

struct Harness {
    fuzz_support::FuzzHost fuzzHost;
    std::unique_ptr<CGame> game = std::make_unique<CGame>(fuzzHost.host());
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    CGame& game = *harness.game;
    platform::KeyValueStore& store = game.host.store();
    store.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));

    const std::string written = store.Text();
    platform::KeyValueStore again("");
    again.LoadText(written);
    if (again.Text() != written) Fail("the written text reads back otherwise", 0);

    game.LoadRegistrySettings();
    if (game.selectedMagic < -1 || game.selectedMagic > 99) Fail("magic", game.selectedMagic);
    for (int i = 0; i < 5; ++i) {
        if (game.hotkeys[i] < -1 || game.hotkeys[i] > 199) Fail("shortcut", game.hotkeys[i]);
    }
    return 0;
}
