// Which messages a key press or release becomes, as the window system decides it: a key with
// Alt held (and Ctrl not) becomes a system-key message; a few keys also produce a character
// on key down (and Ctrl+letter its control character). Shared by the backends so that both deliver
// the same messages. F10 stays an ordinary key, unlike on Windows, so that the game's F10 hot key
// (read on key up) works.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace platform {

struct KeyMessages {
    uint32_t keyMessage = 0;  // kMsgKeyDown, kMsgKeyUp, kMsgSysKeyDown or kMsgSysKeyUp
    int character = -1;       // the kMsgChar byte that follows, or -1 for none
};

// altHeld and ctrlHeld: the modifier state with this key's own change already applied for a
// press, and not yet applied for a release (so Alt's own press and release are system keys).
inline KeyMessages KeyMessagesFor(int virtualKey, bool down, bool altHeld, bool ctrlHeld) {
    const bool system = altHeld && !ctrlHeld;
    KeyMessages out;
    out.keyMessage =
        system ? (down ? kMsgSysKeyDown : kMsgSysKeyUp) : (down ? kMsgKeyDown : kMsgKeyUp);
    // The keys whose character the game reads from the character messages.
    static constexpr int kCharacterKeys[] = {vk::kBack, vk::kTab, vk::kReturn, vk::kEscape};
    if (down && !system) {
        for (const int key : kCharacterKeys) {
            if (key == virtualKey) out.character = virtualKey;
        }
        // Ctrl+letter types its control character, 1 for A to 26 for Z.
        if (ctrlHeld && !altHeld && virtualKey >= 'A' && virtualKey <= 'Z') {
            out.character = virtualKey - 'A' + 1;
        }
    }
    return out;
}

}  // namespace platform
