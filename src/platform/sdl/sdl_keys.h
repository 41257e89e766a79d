// The Windows virtual-key numbers of SDL's keys, the one table between SDL's keyboard and the
// game's key messages. Plain ints so tests can read it without SDL's headers: scancode is an
// SDL_Scancode, keycode an SDL_Keycode.
#pragma once

namespace platform::sdl {

// The number of the key at this position on a US layout; 0 for keys the game has no number for.
// The numeric pad gives its digit numbers here (Num Lock on).
int VirtualKeyOfScancode(int scancode);

// The number a key press reports: letters follow the layout (keycode 'a'..'z' give 'A'..'Z',
// wherever the key sits), digits and every other key follow the position. With numLock off the
// numeric pad reports the navigation keys, as on Windows. 0 when the game has no number for it.
int VirtualKeyOf(int scancode, int keycode, bool numLock);

}  // namespace platform::sdl
