// What the screens make of each step of a login request: the screen that follows, and the
// code and focus it starts with.
#include "screens/login_results.h"

#include <cstring>

#include "core/game.h"
#include "core/game_modes.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace {

// The two characters of a connection or result code: the screen behind, then the result.
constexpr size_t kCodeChars = 2;

// Clears screenCode and puts at most `chars` characters of text at its start.
void SetScreenCode(CGame& game, const char* text, size_t chars) {
    std::memset(game.screenCode, 0, sizeof(game.screenCode));
    std::memcpy(game.screenCode, text, strnlen(text, chars));
}

}  // namespace

void screens::OnLoginResult(CGame& game, const LoginResult& result) {
    switch (result.kind) {
        case LoginResultKind::kConnecting:
            game.SetGameMode(MODE_CONNECTING);
            SetScreenCode(game, result.text, kCodeChars);
            break;
        case LoginResultKind::kWaitingResponse:
            game.SetGameMode(MODE_WAITING_RESPONSE);
            break;
        case LoginResultKind::kPasswordChanged:
            // Only now does the session's login change: a refused change leaves the accepted
            // password in use.
            screen_kit::SetField(game.accountName, game.passwordFormAccount);
            screen_kit::SetField(game.accountPassword, game.newPassword);
            [[fallthrough]];
        case LoginResultKind::kResultBox:
            game.SetGameMode(MODE_LOGIN_RESULT);
            SetScreenCode(game, result.text, kCodeChars);
            break;
        case LoginResultKind::kCharacterList:
        case LoginResultKind::kVersionMismatch:
            game.SetGameMode(MODE_SELECT_CHARACTER);
            ResetMenuFocus(game);
            // The notice ends the program; the list stays stored all the same.
            if (result.kind == LoginResultKind::kVersionMismatch) {
                game.SetGameMode(MODE_VERSION_MISMATCH);
            }
            break;
        case LoginResultKind::kMessage:
            game.SetGameMode(MODE_MESSAGE);
            SetScreenCode(game, result.text, sizeof(game.screenCode) - 1);
            break;
        case LoginResultKind::kCharacterInUse:
            game.SetGameMode(MODE_CHARACTER_IN_USE);
            break;
    }
}
