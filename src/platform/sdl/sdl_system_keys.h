// Holding back the two system keys (left and right Super) from the desktop while the window is
// active, and nothing else: SDL's keyboard grab would take Alt+Tab and every other key too.
#pragma once

#include <SDL.h>

namespace platform::sdl {

class SystemKeyGrab {
  public:
    SystemKeyGrab() = default;
    ~SystemKeyGrab();
    SystemKeyGrab(const SystemKeyGrab&) = delete;
    SystemKeyGrab& operator=(const SystemKeyGrab&) = delete;

    // Whether the keys should be held, and whether the window is active: the keys are held
    // exactly while both hold. False when the window system gives no way to hold the two keys
    // alone (not X11, or another program holds them already).
    bool Update(SDL_Window* window, bool wanted, bool active);
    bool Held() const { return held_; }

  private:
    void Release();

    bool held_ = false;
    void* display_ = nullptr;  // the X11 connection the keys are held on
};

}  // namespace platform::sdl
