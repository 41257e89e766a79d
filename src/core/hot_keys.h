// The hot keys: what a released key does on the current screen, as tables of keys with their
// conditions (in the world, no text input) and effects.
#pragma once

class CGame;

// Runs the hot key of a released key (Tab .. F12); keys without one do nothing. ctrlHeld: the
// key counts as released with Ctrl held.
void RunHotKey(CGame& game, int virtualKey, bool ctrlHeld);
