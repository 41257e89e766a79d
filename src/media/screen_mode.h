// The screen mode: the one process-wide value that says which of the three screen sizes the
// client runs at, read by nearly every drawing, layout and input routine.
#pragma once

#include <cstdint>

inline constexpr int16_t SCREEN_MODE_800X600 = 1;
inline constexpr int16_t SCREEN_MODE_640X480 = 2;
inline constexpr int16_t SCREEN_MODE_1024X768 = 3;

// Holder of the screen mode value; the process has one, `screenMode`.
class CScreenMode {
  public:
    CScreenMode() {}

    int16_t mode = SCREEN_MODE_640X480;
};

extern CScreenMode* const screenMode;

int16_t GetScreenMode();
// Written by the display (its construction and its initialisation) and by tests.
void SetScreenMode(int16_t mode);

// The pixel size of a screen mode; false for a value that is none of the three. The mouse
// ranges over 0..width-1 and 0..height-1.
bool GetScreenModeSize(int16_t mode, int* width, int* height);

// A screen's size in pixels.
struct ScreenPixels {
    int w = 800;
    int h = 600;
};
// The size of the current screen mode; 800x600 for a mode that is none of the three.
ScreenPixels CurrentScreenPixels();
