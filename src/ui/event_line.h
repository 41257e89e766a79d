// CEventLine: one line of the upper or lower list of event lines.
#pragma once

#include <cstdint>

struct CEventLine {
    uint32_t time = 0;  // when the line was added, ms
    uint8_t type = 0;   // chat channel or notice kind: selects the list and the colour
    char text[96] = {};
};
