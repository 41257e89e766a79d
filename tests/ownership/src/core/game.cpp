// A CGame member function defined in core/ that writes other folders' fields unqualified.
#include "core/game.h"

void CGame::Tick() {
    cursor = 2;       // foreign
    socketState = 1;  // foreign
    int seen = cursor + socketState;
    (void)seen;
}
