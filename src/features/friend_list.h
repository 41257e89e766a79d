// The friend list: names kept per character in "FriendList.txt" in the character's folder
// under "DATA", one per line, whose online states the server reports.
#pragma once

#include <string>
#include <string_view>

#include "features/features_state.h"

class CGame;

inline constexpr int kFriendsMax = 19;
using FriendEntries = FeaturesState::CFriendEntry[kFriendsMax];

// The entries of a friend list file's text, from the first: one per line of 1 to 10
// characters (each line read up to 19 characters; an empty line, or a longer name, takes no
// entry), all offline. Stops when the table is full; the index of the last entry, -1 none.
int ParseFriendList(std::string_view text, FriendEntries& entries);
// The file's text of entries 0..last: one "name\n" line each.
std::string FriendListText(const FriendEntries& entries, int last);

// Writes entries 0..last to the character's file (creating its folders first); nothing when
// the file cannot be written.
void SaveFriendList(CGame& game);
// Entry index leaves the list (later ones move up) and the file is written again.
void RemoveFriend(CGame& game, int index);
