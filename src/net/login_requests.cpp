// The login-server requests field by field: account login and creation, character creation
// and deletion, entering the game and the password change.
#include "net/login_requests.h"

#include "core/game.h"
#include "net/message_ids.h"
#include "net/message_layout.h"

namespace {

// Writes the part of a login request that differs by id, taking the values from CGame.
// SendGameMessage has already put the id and a zero sub-type in front, and two of the requests
// seek back to replace that sub-type. The fields follow each other at fixed widths, so their order
// and widths are the record. Room in the buffer is checked by the builder afterwards, not here.
constexpr size_t kShortName = 10;
constexpr size_t kWorldName = 30;
constexpr size_t kFullField = 12;

// These 20 bytes are shared by four of the six requests; another width here moves the fields
// behind them in all four.
void PutAccount(const CGame& game, MessageWriter& out) {
    PutText(out, game.accountName, kShortName);
    PutText(out, game.accountPassword, kShortName);
}

}  // namespace

bool PutLoginRequestBody(const CGame& game, uint32_t msgId, MessageWriter& out) {
    switch (msgId) {
        case MSG_ACCOUNT_LOGIN:
            PutAccount(game, out);
            PutText(out, game.worldName, kWorldName);
            return true;
        case MSG_CREATE_ACCOUNT:
            // Name and password take 12 bytes each here against 10 in PutAccount, so the helper
            // cannot be used for this record.
            PutText(out, game.accountName, kFullField);
            PutText(out, game.accountPassword, kFullField);
            PutText(out, game.accountEmail, sizeof(game.accountEmail));
            PutText(out, game.createAccountFields.quiz, sizeof(game.createAccountFields.quiz));
            PutText(out, game.createAccountFields.answer, sizeof(game.createAccountFields.answer));
            return true;
        case MSG_CREATE_CHARACTER:
            PutText(out, game.playerName, kShortName);
            PutAccount(game, out);
            PutText(out, game.worldName, kWorldName);
            for (const int16_t value : game.newCharacterValues) {
                PutInt8(out, static_cast<uint32_t>(value));
            }
            PutInt8(out, static_cast<uint32_t>(game.newCharacterCha));
            return true;
        case MSG_DELETE_CHARACTER: {
            const int slot = game.enterGameSubType;
            // Slots count from 1 and the array from 0: slot 3 reads characters[2]. The range test
            // has to come first, because slot 0 would index outside the array.
            if (slot < 1 || slot > 4 || game.characters[static_cast<size_t>(slot - 1)] == nullptr) {
                return false;
            }
            out.Seek(kMessageIdSize);
            PutInt16(out, static_cast<uint32_t>(slot));
            PutText(out, game.characters[static_cast<size_t>(slot - 1)]->name, kShortName);
            PutAccount(game, out);
            PutText(out, game.worldName, kWorldName);
            return true;
        }
        case MSG_ENTER_GAME:
            // Steps back over the zero sub-type; the value below fills those two bytes and the
            // names start right behind the header.
            out.Seek(kMessageIdSize);
            PutInt16(out, static_cast<uint16_t>(game.enterGameSubType));
            PutText(out, game.playerName, kShortName);
            PutText(out, game.mapName, kShortName);
            PutAccount(game, out);
            PutInt32(out, static_cast<uint32_t>(game.level));
            PutText(out, game.worldName, kWorldName);
            PutText(out, game.commandTokens[0], sizeof(game.commandTokens[0]));
            return true;
        case MSG_CHANGE_PASSWORD:
            // The account and old password as typed on the form, not the session's login.
            PutText(out, game.passwordFormAccount, kShortName);
            PutText(out, game.passwordFormOld, kShortName);
            PutText(out, game.newPassword, kShortName);
            PutText(out, game.newPasswordConfirm, kShortName);
            PutText(out, game.worldName, kWorldName);
            PutText(out, game.accountEmail, sizeof(game.accountEmail));
            return true;
        default:
            return false;
    }
}
