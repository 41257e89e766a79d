// CDialogBox: the record of one dialog id (position, size, page and scratch values).
#pragma once

#include <cstdint>

// The record's last value: the world reset clears it in every record, and a dialog may use it
// as a flag that a new character starts down (the skills' waiting request).
inline constexpr int kDialogLastValue = 17;

struct CDialogBox {
    int32_t values[kDialogLastValue + 1] = {};
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t view = 0;  // first visible row or page
    char text[128] = {};
    int16_t mode = 0;  // page or mode
    int32_t scrollDragging = 0;
    int32_t extras[20] = {};
};
static_assert(sizeof(CDialogBox) == 296, "one dialog record is 296 bytes");
