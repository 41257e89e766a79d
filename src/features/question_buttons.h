// The Yes and No buttons of the small question boxes (the confirmation of a paid command and
// the resurrection question): sprite 71 at (x+30, y+55) and (x+170, y+55), 74 x 20, edges
// included, lit under the mouse.
#pragma once

#include "core/game.h"
#include "kit/kit.h"
#include "media/sprite_slots.h"

inline bool OnQuestionYes(int mouseX, int mouseY, int x, int y) {
    return InsideBox(mouseX, mouseY, x + 30, y + 55, x + 104, y + 75);
}
inline bool OnQuestionNo(int mouseX, int mouseY, int x, int y) {
    return InsideBox(mouseX, mouseY, x + 170, y + 55, x + 244, y + 75);
}
inline void DrawQuestionButtons(CGame& game, int x, int y, int mouseX, int mouseY) {
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 30, y + 55,
                             ButtonFrame(BUTTON_YES, OnQuestionYes(mouseX, mouseY, x, y)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 170, y + 55,
                             ButtonFrame(BUTTON_NO, OnQuestionNo(mouseX, mouseY, x, y)), 0, 0);
}
