// Shop contents, text pages, NPC talk pages and the news text the server sends.
#include "core/game.h"

void CGame::OnMsgNewsText(const uint8_t* message, uint32_t length) {
    // placeholder: the news file is written with the content pages.
    (void)message;
    (void)length;
}
