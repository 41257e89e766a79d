// The window system's connection as a descriptor the event queue can wait on. Apart from the
// rest of the SDL backend because the window system's header brings macros of its own.

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"

namespace platform::sdl {

int SdlInput::WaitHandle() {
    if (waitHandle_ != -2) return waitHandle_;
    SDL_Window* const window = display_.Window();
    if (window == nullptr) return -1;  // asked again once there is a window
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    waitHandle_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        waitHandle_ = ConnectionNumber(info.info.x11.display);
    }
#endif
    return waitHandle_;
}

}  // namespace platform::sdl
