// Fuzzes the reader of the quick bar's Shortcuts.txt: any bytes as the file's text. Writing
// the slots it gives and reading the written text back must give the same nine slots.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "features/shortcuts_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int16_t slots[QUICKBAR_MAX_SLOTS];
    ParseShortcuts(text, slots);
    int16_t again[QUICKBAR_MAX_SLOTS];
    ParseShortcuts(ShortcutsText(slots), again);
    for (int i = 0; i < QUICKBAR_MAX_SLOTS; ++i) {
        if (slots[i] != again[i]) {
            std::fprintf(stderr, "shortcuts: slot %d reads back as %d, not %d\n", i, again[i],
                         slots[i]);
            std::abort();
        }
    }
    return 0;
}
