// net/'s state.
#pragma once

#include "core/item.h"

struct NetState {
    int socketState = 0;
    // Embedded by value, so pointers to it die with the CGame.
    CItem offered;
};
