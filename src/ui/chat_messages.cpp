// Chat lines from the server, the ground item information, and the chat commands the client
// handles itself.
#include "ui/chat_messages.h"

#include "core/game.h"

void OnMsgChat(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

int CGame::HandleLocalChatCommand(const char*) {
    // placeholder: no chat line is a local command yet.
    return 0;
}
