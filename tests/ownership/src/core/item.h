// An item record that the states of several folders hold, so no folder owns the type.
#pragma once

struct CItem {
    int count = 0;
};
