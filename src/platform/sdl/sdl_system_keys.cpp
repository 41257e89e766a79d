// The system keys held back on X11 by a passive grab of the two Super keys on the root window
// while the window is active: the X server then hands those keys to this program alone, which
// drops them, and every other key reaches the desktop as before.
#include "platform/sdl/sdl_system_keys.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Set by the error handler while a grab is tried: another client holds the key already.
bool grabRefused = false;

int NoteRefusal(::Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) grabRefused = true;
    return 0;
}

constexpr KeySym kSystemKeys[] = {XK_Super_L, XK_Super_R};

::Display* X11DisplayOf(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return info.info.x11.display;
}

void UngrabSystemKeys(::Display* display) {
    const Window root = DefaultRootWindow(display);
    for (const KeySym key : kSystemKeys) {
        const KeyCode code = XKeysymToKeycode(display, key);
        if (code != 0) XUngrabKey(display, code, AnyModifier, root);
    }
    XFlush(display);
}

// Both keys under every modifier, or neither.
bool GrabSystemKeys(::Display* display) {
    const Window root = DefaultRootWindow(display);
    XSync(display, False);
    grabRefused = false;
    const auto previous = XSetErrorHandler(NoteRefusal);
    for (const KeySym key : kSystemKeys) {
        const KeyCode code = XKeysymToKeycode(display, key);
        if (code != 0)
            XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (grabRefused) UngrabSystemKeys(display);
    return !grabRefused;
}

}  // namespace

bool SystemKeyGrab::Update(SDL_Window* window, bool wanted, bool active) {
    if (!wanted || !active) {
        Release();
        return true;
    }
    if (held_) return true;
    ::Display* const display = X11DisplayOf(window);
    if (display == nullptr || !GrabSystemKeys(display)) return false;
    display_ = display;
    held_ = true;
    return true;
}

void SystemKeyGrab::Release() {
    if (!held_) return;
    UngrabSystemKeys(static_cast<::Display*>(display_));
    held_ = false;
    display_ = nullptr;
}

#else

bool SystemKeyGrab::Update(SDL_Window*, bool wanted, bool active) {
    return !(wanted && active);
}

void SystemKeyGrab::Release() {}

#endif

SystemKeyGrab::~SystemKeyGrab() {
    Release();
}

}  // namespace platform::sdl
