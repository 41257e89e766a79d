// Text entry: the one current text input and the messages that edit it.
#include "core/game.h"

bool CGame::HandleTextInputMessage(const platform::Message& message) {
    // placeholder: nothing is consumed while no input buffer is set, and none is set yet.
    (void)message;
    return false;
}
