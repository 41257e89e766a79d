// net/'s state.
#pragma once

struct NetState {
    int socketState = 0;
};
