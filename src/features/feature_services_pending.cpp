// Services of the edition features that the frame and the keys call before their own dialogs
// exist: friends, the guild members online, the Deathmatch list, chat commands, market spots and
// the event and quest lines.
#include "core/game.h"
#include "net/message_ids.h"

void CGame::LoadFriendList() {
    // placeholder: FriendList.txt is read with the friends dialog; the list stays as it is.
}

void CGame::AddFriend(const char* name) {
    // placeholder: the friend list is kept with the friends dialog; nothing is added.
    (void)name;
}

void CGame::RequestGuildMembersOnline() {
    // placeholder: the guild-online list is asked for with the friends dialog.
}
