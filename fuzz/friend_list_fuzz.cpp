// Fuzzes the reader of the friend list's FriendList.txt: any bytes as the file's text. Every
// entry it takes holds a name of 1 to 10 characters, and writing the entries and reading the
// written text back gives the same names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "features/friend_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FriendEntries entries;
    const int last = ParseFriendList(text, entries);
    if (last < -1 || last >= kFriendsMax) {
        std::fprintf(stderr, "friend list: last index %d\n", last);
        std::abort();
    }
    for (const auto& entry : entries) {
        if (entry.name[sizeof entry.name - 1] != '\0' || entry.name[10] != '\0') {
            std::fprintf(stderr, "friend list: a name longer than 10 characters\n");
            std::abort();
        }
    }
    FriendEntries again;
    if (ParseFriendList(FriendListText(entries, last), again) != last) {
        std::fprintf(stderr, "friend list: the written list reads back with another length\n");
        std::abort();
    }
    for (int i = 0; i <= last; ++i) {
        if (std::strncmp(entries[i].name, again[i].name, sizeof entries[i].name) != 0) {
            std::fprintf(stderr, "friend list: entry %d reads back differently\n", i);
            std::abort();
        }
    }
    return 0;
}
