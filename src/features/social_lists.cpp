// The guild members online and the friends' online states, as the server's notices change
// them.
#include <cstring>
#include <iterator>
#include <utility>

#include "core/game.h"
#include "features/features.h"

// Appends to the end of the list, or returns false and leaves it unchanged when the list is full
// or the count is negative.
bool AddGuildMemberOnline(CGame& game, uint8_t rank, const char (&name)[11]) {
    auto& members = game.guildMembersOnline;
    if (game.guildMembersOnlineCount < 0 ||
        static_cast<size_t>(game.guildMembersOnlineCount) >= std::size(members)) {
        return false;
    }
    auto& added = members[game.guildMembersOnlineCount++];
    std::memcpy(added.name, name, sizeof added.name);
    added.rank = rank;
    // The guild master stays on top.
    if (members[0].rank == 0) return true;
    // The displaced top member takes the master's old place, so ranks 3, 5, 0 become 0, 5, 3.
    for (int i = 0; i < game.guildMembersOnlineCount; ++i) {
        if (members[i].rank == 0) std::swap(members[0], members[i]);
    }
    return true;
}

void SetFriendOnline(CGame& game, int index, int32_t online) {
    if (index >= 0 && static_cast<size_t>(index) < std::size(game.friends)) {
        game.friends[index].online = online;
    }
}

void MarkFriendOnline(CGame& game, const char* name) {
    // friendLast is the last used index, not a count, so -1 means no friends. Names agreeing in
    // their first 10 characters count as equal, and the search runs on past a match.
    for (int i = 0; i <= game.friendLast && static_cast<size_t>(i) < std::size(game.friends); ++i) {
        if (std::strncmp(game.friends[i].name, name, 10) == 0) game.friends[i].online = 1;
    }
}
