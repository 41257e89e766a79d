// What other subsystems may change of the graphics and input objects: the clip rectangle of the
// blitters, and the mouse's wheel, position and cursor mode.
#pragma once

#include <cstdint>

#include "platform/surface.h"

class CGame;

// The rectangle the sprite blitters clip to.
void SetClipRect(CGame& game, const platform::Rect& rect);
// Whether the full bottom panel covers the screen's last 53 rows: the play area of the shadows
// and of the partial-height blend ends above it only while it does (with the compact bar or
// none the world shows down to the last row). Process-wide, as the screen mode is; shown until
// said otherwise.
void SetBottomPanelShown(bool shown);
// A dialog used this frame's wheel turn: no one else scrolls with it.
void ConsumeWheel(CGame& game);
// The mouse placed at a screen point (a screen's opening position).
void PlaceMouse(CGame& game, int16_t x, int16_t y);
// The absolute ("optimized") cursor mode on (1) or off (0).
void SetOptimizedMouse(CGame& game, uint8_t on);
