// The key handlers: the key flags that the screens read once per frame (Enter, Esc, Ctrl,
// Shift), the presses that act at once in the world (the Deathmatch list, Ctrl with a digit,
// the chat start), and the releases, which go to the hot-key tables of core/hot_keys.cpp.
#include <cstring>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/hot_keys.h"
#include "core/world_frame.h"
#include "features/features.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

namespace vk = platform::vk;

// Keys that do nothing when pressed: they act on release, or not at all.
bool ActsOnlyOnRelease(uintptr_t key) {
    static constexpr int kKeys[] = {vk::kTab,  vk::kReturn,  vk::kEscape, vk::kPrior,  vk::kNext,
                                    vk::kEnd,  vk::kHome,    vk::kInsert, vk::kDelete, vk::kLWin,
                                    vk::kRWin, vk::kNumLock, vk::kScroll};
    for (const int k : kKeys) {
        if (key == static_cast<uintptr_t>(k)) return true;
    }
    const bool numericPadSign =
        key >= static_cast<uintptr_t>(vk::kMultiply) && key <= static_cast<uintptr_t>(vk::kDivide);
    const bool functionKey =
        key >= static_cast<uintptr_t>(vk::kF1) && key <= static_cast<uintptr_t>(vk::kF1 + 11);
    return numericPadSign || functionKey;
}

// The bit of a letter key in CGame::ctrlChordLetters; 0 for any other key.
uint32_t LetterBit(uintptr_t key) {
    if (key < 'A' || key > 'Z') return 0;
    return 1u << (key - 'A');
}

// Ctrl with a digit: the warehouse page, or the spell-book page (digit 0 is page 9).
void TurnPage(CGame& game, uintptr_t key) {
    if (key < '0' || key > '9') return;
    const int page = key == '0' ? 9 : static_cast<int>(key - '1');
    if (WarehouseOpen(game)) {
        TurnWarehousePage(game, page);
        SendWarehousePage(game, page);
        return;
    }
    OpenMagicPage(game, page);
}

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
    const bool inWorld = gameMode == MODE_IN_WORLD;
    if (virtualKey == vk::kShift) {
        shiftDown = 1;
        // On the Deathmatch map the top list shows while Shift is held; the frame closes it.
        if (inWorld && std::strcmp(mapName, "dm") == 0) ShowDeathmatchTop(*this);
        return;
    }
    if (virtualKey == vk::kControl) {
        ctrlDown = 1;
        return;
    }
    const uint32_t letter = LetterBit(virtualKey);
    if (ctrlDown != 0 && letter != 0) {
        ctrlChordLetters |= letter;
        framesSinceCtrl = 0;
    } else {
        ctrlChordLetters &= ~letter;
    }
    if (ActsOnlyOnRelease(virtualKey) || !inWorld) return;
    if (ctrlDown != 0) {
        TurnPage(*this, virtualKey);
        return;
    }
    // Typing in the world opens an empty chat line; the key's character then goes into it.
    if (textInputActive == 0 && !host.input().IsKeyDown(vk::kMenu)) {
        StartChatInput(*this, "");
        ClearTextInput();
    }
}

void CGame::HandleKeyUp(uintptr_t virtualKey) {
    idleSeconds = 0;
    // A letter pressed with Ctrl counts as released with it while Ctrl's own release came in
    // this frame or the one before.
    const uint32_t letter = LetterBit(virtualKey);
    const bool chord = (ctrlChordLetters & letter) != 0;
    ctrlChordLetters &= ~letter;
    if (virtualKey < vk::kTab || virtualKey > vk::kF1 + 11) return;
    RunHotKey(*this, static_cast<int>(virtualKey), ctrlDown != 0 || chord);
}

void CGame::EndKeyChords() {
    if (ctrlDown != 0) {
        framesSinceCtrl = 0;
        return;
    }
    // The frame after the one of Ctrl's release still takes the chord; the one after that no more.
    if (framesSinceCtrl < 2) ++framesSinceCtrl;
    if (framesSinceCtrl >= 2) ctrlChordLetters = 0;
}
