// The key handlers: key flags, the chat start and the hot keys.
#include "core/game.h"

void CGame::HandleKeyDown(uintptr_t virtualKey) {
    // placeholder
    (void)virtualKey;
}

void CGame::HandleKeyUp(uintptr_t virtualKey) {
    // placeholder
    (void)virtualKey;
}

void CGame::HandleSysKeyDown(uintptr_t virtualKey) {
    // placeholder
    (void)virtualKey;
}

void CGame::HandleSysKeyUp(uintptr_t virtualKey) {
    // placeholder
    (void)virtualKey;
}
