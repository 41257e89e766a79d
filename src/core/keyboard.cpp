// The key handlers: the key flags that the screens read once per frame (Enter, Esc, Ctrl,
// Shift), the front-end focus and arrow requests, and the hot keys of the world.
#include "core/game.h"
#include "core/game_modes.h"

namespace {

namespace vk = platform::vk;

constexpr uintptr_t kF12 = vk::kF1 + 11;

}  // namespace

void CGame::HandleSysKeyDown(uintptr_t virtualKey) {
    switch (virtualKey) {
        case vk::kReturn:
            enterPressed = 1;
            break;
        case vk::kShift:
            shiftDown = 1;
            break;
        case vk::kControl:
            ctrlDown = 1;
            break;
        default:
            break;
    }
}

void CGame::HandleSysKeyUp(uintptr_t virtualKey) {
    switch (virtualKey) {
        case vk::kReturn:
            enterPressed = 0;
            // Alt+Enter: the display is opened again, once the player asked for that.
            if (toggleScreenEnabled == 1) {
                backgroundDirty = 1;
                display.Reinit();
            }
            break;
        case vk::kShift:
            shiftDown = 0;
            break;
        case vk::kControl:
            ctrlDown = 0;
            break;
        case vk::kEscape:
            escapePressed = 0;
            break;
        default:
            break;
    }
}

void CGame::HandleKeyDown(uintptr_t virtualKey) {
    // placeholder: in the world, Shift on the deathmatch map shows its top list, Ctrl with a
    // digit turns warehouse or spell-book pages, and other keys start the chat line.
    if (virtualKey == vk::kShift) shiftDown = 1;
    if (virtualKey == vk::kControl) ctrlDown = 1;
}

void CGame::HandleKeyUp(uintptr_t virtualKey) {
    // placeholder: the in-world duties of these keys and the hot keys come with the world and
    // its dialogs; the key flags and the front-end requests are complete.
    idleSeconds = 0;
    if (virtualKey < vk::kTab || virtualKey > kF12) return;
    switch (virtualKey) {
        case vk::kTab:
            // Shift+Tab goes back; both wrap around the screen's items.
            if (shiftDown != 0) {
                menuFocus = menuFocus > 1 ? static_cast<uint8_t>(menuFocus - 1) : menuItemCount;
            } else {
                menuFocus = menuFocus < menuItemCount ? static_cast<uint8_t>(menuFocus + 1) : 1;
            }
            break;
        case vk::kReturn:
            enterPressed = 1;
            break;
        case vk::kShift:
            shiftDown = 0;
            break;
        case vk::kControl:
            ctrlDown = 0;
            break;
        case vk::kEscape:
            escapePressed = 1;
            break;
        case vk::kLeft:
            menuMoveRequest = 4;
            break;
        case vk::kUp:
            menuMoveRequest = 1;
            break;
        case vk::kRight:
            menuMoveRequest = 2;
            break;
        case vk::kDown:
            menuMoveRequest = 3;
            break;
        default:
            break;
    }
}
