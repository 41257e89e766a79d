// The screen mode: the one process-wide value that says which of the three screen sizes the
// client runs at, read by nearly every drawing, layout and input routine.
#pragma once

#include <cstdint>

inline constexpr int16_t SCREEN_MODE_800X600 = 1;
inline constexpr int16_t SCREEN_MODE_640X480 = 2;
inline constexpr int16_t SCREEN_MODE_1024X768 = 3;

int16_t GetScreenMode();
// Written by the display (its construction and its initialisation) and by tests.
void SetScreenMode(int16_t mode);

// The pixel size of a screen mode; false for a value that is none of the three.
bool GetScreenModeSize(int16_t mode, int* width, int* height);
