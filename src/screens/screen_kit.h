// What every front-end screen is made of: the layout row of the screen size, the mouse
// reading, sprite frames and the cursor, the flip, focus stepping, the click sound and the
// turning character preview.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/game.h"

namespace screen_kit {

struct Point {
    int x;
    int y;
};

// Left, top, right, bottom; both edges belong to the box.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// Arrow requests: 1 up, 2 right, 3 down, 4 left.
inline constexpr int kMoveUp = 1;
inline constexpr int kMoveRight = 2;
inline constexpr int kMoveDown = 3;
inline constexpr int kMoveLeft = 4;

inline constexpr uint8_t kScreenFrameHold = 100;
inline constexpr int kCursorSprite = 0;
inline constexpr int kMessageBoxSprite = 63;
inline constexpr int kMessageBoxFrame = 2;

// The row of a per-size table: 0 for 640x480, 1 for 800x600, 2 for 1024x768; -1 for a screen
// mode that is none of the three.
int LayoutRow();

// The entry of a per-size table for the current screen size (the 640x480 one when the size
// is unknown).
template <typename T>
const T& BySize(const std::array<T, 3>& table) {
    const int row = LayoutRow();
    return table[static_cast<size_t>(row < 0 ? 0 : row)];
}

// The offset of the connection and result boxes.
Point BoxOffset();

// The whole screen as a box, inclusive corners.
Box ScreenBox();

struct MouseReading {
    int16_t x = 0;
    int16_t y = 0;
    int16_t wheel = 0;
    uint8_t left = 0;
    uint8_t right = 0;
};

// A reading that fails keeps the last position.
MouseReading ReadMouse(CGame& game);

// Draws the frame of the sprite in a slot; an empty slot draws nothing and is reported to the
// recorder of sprite draws, if one is installed.
void DrawSpriteFrame(CGame& game, int slot, int x, int y, int frame, uint32_t time);
// One line of black text centred between left and right, as DrawCenteredText centres it, but
// never wrapped: the boxes' lines were laid out for a narrower face than the display font, in
// which a few of them are wider than their edges and would push their last word onto the line
// below, over the next line. Such a line is centred on the same middle between edges widened
// just enough to hold it.
void DrawCentredLine(CGame& game, int left, int right, int top, const char* text);
void DrawCursor(CGame& game, const MouseReading& mouse, int frame, uint32_t time);
// The full-screen picture of the screen size; none at a size the game does not know.
void DrawFullScreenBackground(CGame& game);
// Flips; restores the sprites when the display lost its surfaces.
void Flip(CGame& game);
void PlayClick(CGame& game);
bool Inside(const Box& box, int x, int y);
// The box moved by an offset.
Box Moved(const Box& box, Point offset);
// Adds a box as the next click rectangle.
void AddBox(CMouseInterface& mouse, const Box& box);
// The item whose rectangle was clicked this frame, or 0.
int ClickedItem(CMouseInterface* mouse, const MouseReading& reading);
// The previous or next item of 1..count, wrapping round.
uint8_t StepFocus(uint8_t focus, uint8_t count, bool forward);
// Left and right switch between two neighbouring items when one of them has the focus.
uint8_t SwitchPair(uint8_t focus, uint8_t first);
// The arrow request of a form: up and down step the focus through its items, left and right
// switch between the pair of buttons from pairFirst. The request is used up.
void TakeFormMoveRequest(CGame& game, uint8_t pairFirst);
void EndProgram(CGame& game);
// After a frame of a screen that scripts wait for: its readiness line, the first time only.
void ReportShownOnce(CGame& game, bool& reported, const char* state);
// One tick of the turning preview: eight ticks turn the frame, past frame 8 the direction.
void StepPreview(CGame& game);
// The turning preview of the selection and creation screens, one tick per 100 ms.
void TurnPreview(CGame& game);

// A fixed-size text field as a terminated string, whether or not the field holds a terminator.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Copies a terminated text into a field, cleared first, cut to the field's size. A text that
// fills the field keeps no terminator, as the fixed-width fields of the wire expect.
template <size_t N>
void SetField(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N));
}

// The first n bytes of two fields compared as texts.
bool SameText(const char* a, const char* b, size_t n);

}  // namespace screen_kit
