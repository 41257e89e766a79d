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

void CGame::RequestDeathmatchTop(int unused) {
    // placeholder: the Deathmatch top list is asked for with its dialog.
    (void)unused;
}

void CGame::SendChatCommand(const char* text) {
    // placeholder: the chat command's own handling comes with the side menu; it is sent as is.
    SendGameMessage(MSG_CHAT, 0, 0, 0, 0, 0, text, 0);
}

bool CGame::IsOnMarketSpot() const {
    // placeholder: the market map's stall spots come with the player markets; none is known.
    return false;
}

void CGame::DrawEventStatusLine() {
    // placeholder: the running events' line is drawn with the event status dialog.
}
