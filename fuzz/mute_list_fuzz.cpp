// Fuzzes the reader of the mute list file: any bytes as the file's text. The list must stay in
// its table with every name of at most 10 characters, terminated, and writing the list and
// reading the written text back must give the same list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "features/mute_list.h"

namespace {

[[noreturn]] void Fail(const char* what, long value) {
    std::fprintf(stderr, "mute list: %s (%ld)\n", what, value);
    std::abort();
}

void CheckList(const CMuteEntry (&entries)[MuteListState::kMutedMax], int16_t last) {
    if (last < -1 || last >= MuteListState::kMutedMax) Fail("last entry", last);
    for (int i = 0; i <= last; ++i) {
        const CMuteEntry& entry = entries[i];
        if (std::memchr(entry.name, '\0', sizeof entry.name) == nullptr) Fail("unterminated", i);
        if (std::strlen(entry.name) > 10) Fail("name length", i);
        if (entry.enabled != 0 && entry.enabled != 1) Fail("enabled", entry.enabled);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CMuteEntry entries[MuteListState::kMutedMax];
    const int16_t last = ParseMuteList(text, entries);
    CheckList(entries, last);

    // The writer writes a name up to its first zero byte, so an entry whose name begins with
    // one is not written: those are left out of what must read back.
    CMuteEntry expected[MuteListState::kMutedMax];
    int16_t expectedLast = -1;
    for (int i = 0; i <= last; ++i) {
        if (entries[i].name[0] != '\0') expected[++expectedLast] = entries[i];
    }
    CMuteEntry again[MuteListState::kMutedMax];
    const int16_t lastAgain = ParseMuteList(MuteListText(entries, last), again);
    CheckList(again, lastAgain);
    if (lastAgain != expectedLast) Fail("the written list reads back to another length", lastAgain);
    for (int i = 0; i <= expectedLast; ++i) {
        // Names compare as the list compares senders: on 10 bytes, up to a terminator.
        if (std::strncmp(expected[i].name, again[i].name, 10) != 0 ||
            expected[i].enabled != again[i].enabled) {
            Fail("the written list reads back otherwise at entry", i);
        }
    }
    return 0;
}
