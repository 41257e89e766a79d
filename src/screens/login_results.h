// What the login exchange hands to the screens: the one road from the exchange to the screens'
// state. The exchange says what a step of a request came to; the screens choose their mode,
// their codes and their focus.
#pragma once

#include <cstdint>

class CGame;

namespace screens {

enum class LoginResultKind : uint8_t {
    kConnecting,       // a request is under way; text: the screen behind and the result code
    kWaitingResponse,  // its connection is open and the request is sent
    kResultBox,        // the result box; text: the two-character code, "" for none
    kPasswordChanged,  // the password change asked for is made; then the result box as above
    kCharacterList,    // the account's characters are stored: the selection screen
    kVersionMismatch,  // they are stored, but the server expects another client version
    kMessage,          // the message screen; text: the whole message
    kCharacterInUse,   // the account is in use
};

struct LoginResult {
    LoginResultKind kind;
    const char* text = "";
};

void OnLoginResult(CGame& game, const LoginResult& result);

}  // namespace screens
