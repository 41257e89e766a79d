// The game object of the fixture: it inherits the state of two folders.
#pragma once

#include "net/net_state.h"
#include "ui/ui_state.h"

struct CGame : UiState, NetState {
    void Tick();
};
