// The Enter key in the world: the guild name typed into the guild menu, the quantity or price
// typed into the quantity dialog (drop, give, exchange, sell, warehouse, market), and the chat
// line (sent, or started).
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "core/text_input.h"
#include "core/world_frame.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr int kQuantityMode = 1;
constexpr int kPriceMode = 30;
constexpr int32_t kMaxMarketPrice = 500000;
constexpr int kMaxGiveDistance = 8;
constexpr uint32_t kChatRepeatMs = 20;

// Copies as much of the text as the target holds, always terminated.
template <size_t N>
void CopyText(char (&target)[N], const char* text) {
    const size_t length = strnlen(text, N - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

bool IsOpen(const CGame& game, int id) {
    return game.dialogOpen[id] != 0;
}

// Enter goes to a dialog's entry (open in one of its typing modes) when the dialog is the topmost
// one, or when the text being typed is the entry's own: a dialog brought up over the entry leaves
// the text where it was typed, and it must not go out as a chat line.
bool EntryTakesEnter(const CGame& game, int id, int modeA, int modeB, const char* entryText) {
    const int16_t mode = game.dialogs[id].mode;
    if (!IsOpen(game, id) || (mode != modeA && mode != modeB)) return false;
    return game.TopmostDialog() == id ||
           (game.textInputActive != 0 && game.textInputBuffer == entryText);
}

// ---- Guild name ----

void SendGuildName(CGame& game) {
    game.EndTextInput();
    if (game.guildName[0] == '\0') return;
    if (std::strcmp(game.guildName, "NONE") == 0) return;
    SendCreateGuild(game);
    AwaitGuildAnswer(game);
}

// ---- Quantity and price ----

// The pending target decides where the counted stack goes. False when the frame ends with the
// dialog left as it is.
bool GiveToTarget(CGame& game, int slot, int count, int32_t price, int mouseX, int mouseY) {
    const CountOutcome outcome = CompleteCount(game, {slot, count, price, mouseX, mouseY});
    if (outcome == CountOutcome::kWaiting) return false;
    // An action started took the item from the entry; a refused one leaves it with the entry,
    // whose close frees it.
    game.CloseDialogBox(DLG_QUANTITY);
    return true;
}

// Enter in the quantity dialog. False when the frame ends here.
bool ApplyQuantity(CGame& game, int mouseX, int mouseY) {
    game.EndTextInput();
    const bool busy = game.skillInUse != 0 ||
                      (IsOpen(game, DLG_NPC_MENU) && (game.dialogs[DLG_NPC_MENU].mode == 1 ||
                                                      game.dialogs[DLG_NPC_MENU].mode == 2)) ||
                      IsOpen(game, DLG_DROP_CONFIRM) || IsOpen(game, DLG_SELL_CONFIRM) ||
                      IsOpen(game, DLG_MANUFACTURE);
    if (busy) {
        AddNotice(game, "You can not give or drop before the actual Item transaction.");
        return false;
    }
    if (game.quantityText[0] == '\0') return false;
    const int32_t value = ParseTypedNumber(game.quantityText);
    const CDialogBox& quantity = game.dialogs[DLG_QUANTITY];
    const QuantityTarget to = QuantityEntryTarget(game);

    if (QuantityAsksMarketPlacePrice(game)) {
        // The market place asked for a price.
        if (value < 1 || value > kMaxMarketPrice) return false;
        SetMarketPlacePrice(game, value);
        game.CloseDialogBox(DLG_QUANTITY);
        EndMarketPriceEntry(game);
        return true;
    }

    // The bag slot may have emptied since the dialog opened.
    const int slot = quantity.view;
    if (slot < 0 || slot >= static_cast<int>(game.bagItems.size()) ||
        game.bagItems[static_cast<size_t>(slot)] == nullptr) {
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    const CItem& item = *game.bagItems[static_cast<size_t>(slot)];
    int32_t price = 0;
    int32_t count = 0;
    if (quantity.mode == kPriceMode) {
        // A price means nothing without the stall it is for: the entry ends and frees its item.
        if (!IsOpen(game, DLG_OWN_MARKET)) {
            game.CloseDialogBox(DLG_QUANTITY);
            return true;
        }
        price = value < 0 ? 1 : value;
        count = 1;
    } else {
        count = std::min(value, item.count);
        if (count == 0) {
            game.CloseDialogBox(DLG_QUANTITY);
            return true;
        }
    }
    // A negative count reaches neither the drop nor any give.
    if (count < 0) {
        AddNotice(game, "The quantity you enter is not correct.");
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }

    if (to.cellX == 0) {
        // The stack stays busy until the server's count answer.
        PassBagItem(game, slot, DLG_QUANTITY, kHeldByRequest);
        SendItemDrop(game, slot, count);
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    // The dialogs among the targets (exchange, sell list, warehouse, stall) are no place on
    // the map: only a character or an NPC is measured.
    if (to.target >= QUANTITY_EXCHANGE) {
        return GiveToTarget(game, slot, count, price, mouseX, mouseY);
    }
    const int dx = to.cellX - game.playerX;
    const int dy = to.cellY - game.playerY;
    if (dx == 0 && dy == 0) {
        AddNotice(game, "You can not give the item to your self.");
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    if (std::abs(dx) > kMaxGiveDistance || std::abs(dy) > kMaxGiveDistance) {
        AddNotice(game, "Too far to give the Item.");
        game.CloseDialogBox(DLG_QUANTITY);
        return true;
    }
    return GiveToTarget(game, slot, count, price, mouseX, mouseY);
}

// ---- Chat ----

// Sends the typed line. False when the frame ends here.
bool SendChatLine(CGame& game) {
    game.EndTextInput();
    if (IsOpen(game, DLG_TRADE_BALL_CONFIRM)) return true;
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

int32_t ParseTypedNumber(const char* text) {
    // As atoi reads it (blanks, a sign, the digits up to the first other character), but a
    // number beyond the 32-bit range stops at its end instead of wrapping.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || value > INT32_MAX) return value < 0 ? INT32_MIN : INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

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
    if (EntryTakesEnter(game, DLG_GUILD_MENU, 1, 1, game.guildName)) {
        SendGuildName(game);
        return game.guildName[0] != '\0';
    }
    if (EntryTakesEnter(game, DLG_QUANTITY, kQuantityMode, kPriceMode, game.quantityText)) {
        return ApplyQuantity(game, mouseX, mouseY);
    }
    if (game.textInputActive != 0) return SendChatLine(game);
    StartChatLine(game);
    return true;
}
