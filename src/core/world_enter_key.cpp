// The Enter key in the world: the guild name typed into the guild menu, the quantity or price
// typed into the quantity dialog (which that dialog reads and completes), and the chat line
// (sent, or started).
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "core/text_input.h"
#include "core/world_frame.h"
#include "features/features.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr uint32_t kChatRepeatMs = 20;

// Copies as much of the text as the target holds, always terminated.
template <size_t N>
void CopyText(char (&target)[N], const char* text) {
    const size_t length = strnlen(text, N - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

// ---- Guild name ----

void SendGuildName(CGame& game) {
    game.EndTextInput();
    SendGuildCreation(game);
}

// ---- Chat ----

// Sends the typed line. False when the frame ends here.
bool SendChatLine(CGame& game) {
    game.EndTextInput();
    if (TradeBallAmountOpen(game)) return true;
    // The input may be longer than the scratch buffer: copied through one that holds any.
    char typed[UINT8_MAX + 1] = {};
    GetTextInput(game, typed);
    CopyText(game.textBuffer, typed);
    CopyText(game.lastChatLine, typed);
    if (game.drawTime - game.lastChatSendTime < kChatRepeatMs) return true;
    game.lastChatSendTime = game.drawTime;
    game.curse.FilterText(game.textBuffer, sizeof(game.textBuffer));
    const char first = game.textBuffer[0];
    if (first == '!' || first == '~') {
        if (game.misc.IsAscii(game.textBuffer) == 0 ||
            game.misc.IsAllowedText(game.textBuffer) == 0) {
            return false;
        }
    }
    SendChat(game, game.textBuffer);
    return true;
}

// Opens the chat line; a line that began with a channel mark starts with that mark again.
void StartChatLine(CGame& game) {
    StartChatInput(game, "");
    const char first = game.lastChatLine[0];
    if (first != '\0' && std::strchr("!#$@^", first) != nullptr) {
        game.chatInput[0] = first;
        game.chatInput[1] = '\0';
    }
}

}  // namespace

int ChatLineY(const CGame& game) {
    struct Row {
        int16_t mode;
        int y;
    };
    static constexpr Row kRows[] = {
        {SCREEN_MODE_640X480, 414}, {SCREEN_MODE_800X600, 534}, {SCREEN_MODE_1024X768, 702}};
    int y = kRows[1].y;
    for (const Row& row : kRows) {
        if (row.mode == GetScreenMode()) y = row.y;
    }
    return game.hudStyle <= 0 ? y : y + 50;
}

void StartChatInput(CGame& game, const char* text) {
    game.EndTextInput();
    std::memset(game.chatInput, 0, sizeof(game.chatInput));
    std::snprintf(game.chatInput, sizeof(game.chatInput), "%s", text);
    game.StartTextInput(10, ChatLineY(game), sizeof(game.chatInput), game.chatInput);
}

bool HandleWorldEnter(CGame& game, int mouseX, int mouseY) {
    if (GuildNameTakesEnter(game)) {
        SendGuildName(game);
        return game.guildName[0] != '\0';
    }
    if (QuantityTakesEnter(game)) return ApplyQuantityEntry(game, mouseX, mouseY);
    if (game.textInputActive != 0) return SendChatLine(game);
    StartChatLine(game);
    return true;
}
