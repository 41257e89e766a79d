// The friend list's file "DATA\<character>\FriendList.txt", adding and removing friends, and
// the requests for their online states and for the guild members online.
#include "features/friend_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "core/game.h"
#include "features/mute_list.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/platform.h"

static_assert(sizeof(FeaturesState::friends) / sizeof(FeaturesState::CFriendEntry) == kFriendsMax);

namespace {

constexpr size_t kMaxNameChars = 10;
// Lines are read with at most this many characters each; the rest of a longer line is dropped.
constexpr size_t kMaxLineChars = 19;
constexpr int kFriendLineType = 10;
constexpr uint8_t kClearedRank = 0xFF;
constexpr const char* kFileName = "\\FriendList.txt";

// The list in memory is the one read from this character's file.
bool ListIsOwn(const CGame& game) {
    return game.friendListOwner[0] != '\0' &&
           std::strncmp(game.friendListOwner, game.playerName, sizeof(game.friendListOwner)) == 0;
}

void AskFriendState(CGame& game, int index) {
    SendFriendQuery(game, index);
}

}  // namespace

int ParseFriendList(std::string_view text, FriendEntries& entries) {
    for (auto& entry : entries) entry = FeaturesState::CFriendEntry{};
    int last = -1;
    size_t pos = 0;
    while (pos < text.size() && last + 1 < kFriendsMax) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, std::min(end - pos, kMaxLineChars));
        pos = end + 1;
        // The name ends at a NUL byte, as the file's writer would end it.
        line = line.substr(0, line.find('\0'));
        // A name no character can have (longer than 10 characters) takes no entry.
        if (line.empty() || line.size() > kMaxNameChars) continue;
        std::memcpy(entries[++last].name, line.data(), line.size());
    }
    return last;
}

std::string FriendListText(const FriendEntries& entries, int last) {
    std::string text;
    for (int i = 0; i <= last && i < kFriendsMax; ++i) {
        text.append(entries[i].name, strnlen(entries[i].name, kMaxNameChars));
        text += '\n';
    }
    return text;
}

void CGame::LoadFriendList() {
    const std::optional<std::string> folder = CharacterFolder(playerName, sizeof(playerName));
    std::optional<std::string> text;
    friendListOwner[0] = '\0';
    if (folder) {
        text = host.files().ReadText(*folder + kFileName);
        const size_t length = strnlen(playerName, kMaxNameChars);
        std::memcpy(friendListOwner, playerName, length);
        friendListOwner[length] = '\0';
    }
    friendLast = static_cast<int32_t>(ParseFriendList(text ? *text : std::string_view{}, friends));
    for (int i = 0; i <= friendLast; ++i) AskFriendState(*this, i);
}

void SaveFriendList(CGame& game) {
    const std::optional<std::string> folder =
        CharacterFolder(game.playerName, sizeof(game.playerName));
    if (!folder || !ListIsOwn(game)) return;
    game.host.files().CreateFolder("DATA");
    game.host.files().CreateFolder(*folder);
    game.host.files().WriteText(*folder + kFileName, FriendListText(game.friends, game.friendLast));
}

void CGame::AddFriend(const char* name) {
    // A friend added before the list was read (the world entry empties it) joins the friends
    // of the file instead of replacing them.
    if (!ListIsOwn(*this)) LoadFriendList();
    char added[kMaxNameChars + 1] = {};
    std::memcpy(added, name, strnlen(name, kMaxNameChars));
    for (int i = 0; i <= friendLast && i < kFriendsMax; ++i) {
        if (std::strcmp(friends[i].name, added) == 0) {
            AddEventLine("Friend in the list", kFriendLineType, 0);
            return;
        }
    }
    if (friendLast + 1 >= kFriendsMax) {
        AddEventLine("Friend not added, full list", kFriendLineType, 0);
        return;
    }
    ++friendLast;
    friends[friendLast] = FeaturesState::CFriendEntry{};
    std::memcpy(friends[friendLast].name, added, sizeof added);
    AddEventLine("Friend added", kFriendLineType, 0);
    SaveFriendList(*this);
    AskFriendState(*this, friendLast);
}

void RemoveFriend(CGame& game, int index) {
    if (index < 0 || index > game.friendLast || index >= kFriendsMax) return;
    for (int i = index; i < game.friendLast; ++i) game.friends[i] = game.friends[i + 1];
    game.friends[game.friendLast] = FeaturesState::CFriendEntry{};
    --game.friendLast;
    SaveFriendList(game);
}

void CGame::RequestGuildMembersOnline() {
    for (auto& member : guildMembersOnline) {
        member = FeaturesState::CGuildMemberOnline{};
        member.rank = kClearedRank;
    }
    if (guildRank != -1) SendGuildOnlineQuery(*this);
    guildMembersOnlineCount = 0;
}
