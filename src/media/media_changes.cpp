// The changes other subsystems make to the graphics and input objects (see media/media.h).
#include "core/game.h"
#include "media/media.h"

void SetClipRect(CGame& game, const platform::Rect& rect) {
    game.display.clipRect = rect;
}

void ConsumeWheel(CGame& game) {
    game.input.wheel = 0;
}

void PlaceMouse(CGame& game, int16_t x, int16_t y) {
    game.input.PlaceCursor(x, y);
}

void SetOptimizedMouse(CGame& game, uint8_t on) {
    game.input.absoluteCursor = on;
}
