// The window's shared-memory image: made through Xlib's shared-memory extension on the window
// SDL made, filled by the present and put on the window without a round trip. Apart from the
// rest of the SDL backend because the window system's headers bring macros of their own.

#include "platform/sdl/x11_window_image.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Set by the error handler while the server is asked to attach a segment: a server on another
// machine (or one that refuses the segment) answers the attach with an error.
bool attachFailed = false;

int NoteAttachError(Display* /*display*/, XErrorEvent* /*error*/) {
    attachFailed = true;
    return 0;
}

}  // namespace

struct X11WindowImage::State {
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    Window window = 0;
    int width = 0;
    int height = 0;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    GC gc = nullptr;
    // Refused for this window and size: not tried again.
    bool refused = false;
    bool fresh = false;
    // A put made since the last Flush (SDL's pump may have sent it meanwhile).
    bool putWaiting = false;
};

X11WindowImage::X11WindowImage() : state_(std::make_unique<State>()) {}

X11WindowImage::~X11WindowImage() {
    Release();
}

bool X11WindowImage::IsNew() const {
    return state_->fresh;
}

uint32_t X11WindowImage::PixelFormat() {
    return SDL_PIXELFORMAT_XRGB8888;
}

uint32_t* X11WindowImage::Row(int y) {
    return reinterpret_cast<uint32_t*>(state_->image->data +
                                       static_cast<ptrdiff_t>(y) * state_->image->bytes_per_line);
}

void X11WindowImage::Put(int top, int count) {
    State& s = *state_;
    XShmPutImage(s.display, s.window, s.gc, s.image, 0, top, 0, top, static_cast<unsigned>(s.width),
                 static_cast<unsigned>(count), False);
    s.putWaiting = true;
}

void X11WindowImage::Flush() {
    State& s = *state_;
    // A flush reads the connection too: none when nothing was put since the last one.
    if (s.display == nullptr || !s.putWaiting) return;
    XFlush(s.display);
    s.putWaiting = false;
}

void X11WindowImage::Sync() {
    State& s = *state_;
    if (s.display == nullptr) return;
    XSync(s.display, False);
    s.putWaiting = false;
}

void X11WindowImage::FreeImage() {
    State& s = *state_;
    if (s.image != nullptr) {
        XShmDetach(s.display, &s.segment);
        // The data is the shared segment, not memory XDestroyImage could free.
        s.image->data = nullptr;
        XDestroyImage(s.image);
        s.image = nullptr;
        shmdt(s.segment.shmaddr);
        s.segment = XShmSegmentInfo{};
    }
    if (s.gc != nullptr) {
        XFreeGC(s.display, s.gc);
        s.gc = nullptr;
    }
    // The detach and the free leave before the window goes.
    if (s.display != nullptr) XFlush(s.display);
}

void X11WindowImage::Release() {
    FreeImage();
    *state_ = State{};
}

bool X11WindowImage::Ready(SDL_Window* window, int width, int height) {
    State& s = *state_;
    s.fresh = false;
    if (window == nullptr || width <= 0 || height <= 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return false;
    }
    const bool same = s.sdlWindow == window && s.display == info.info.x11.display &&
                      s.window == info.info.x11.window && s.width == width && s.height == height;
    if (same) return !s.refused;
    Release();
    s.sdlWindow = window;
    s.display = info.info.x11.display;
    s.window = info.info.x11.window;
    s.width = width;
    s.height = height;
    s.refused = true;

    Display* const display = s.display;
    XWindowAttributes attributes{};
    if (XShmQueryExtension(display) != True ||
        XGetWindowAttributes(display, s.window, &attributes) == 0 || attributes.visual == nullptr) {
        return false;
    }
    const Visual& visual = *attributes.visual;
    // A window made for OpenGL may have a direct-colour visual: SDL gives it a colour map of
    // straight ramps, so its pixels mean what a true-colour visual's do, and SDL's own window
    // surface is put on it the same way.
    if ((visual.c_class != TrueColor && visual.c_class != DirectColor) ||
        visual.red_mask != 0xFF0000 || visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF ||
        (attributes.depth != 24 && attributes.depth != 32)) {
        return false;
    }
    XImage* const image = XShmCreateImage(
        display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
        &s.segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) return false;
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst ||
        image->bytes_per_line < width * 4) {
        XDestroyImage(image);
        return false;
    }
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
    s.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.segment.shmid < 0) {
        XDestroyImage(image);
        s.segment = XShmSegmentInfo{};
        return false;
    }
    void* const address = shmat(s.segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(s.segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        s.segment = XShmSegmentInfo{};
        return false;
    }
    s.segment.shmaddr = static_cast<char*>(address);
    s.segment.readOnly = False;
    image->data = s.segment.shmaddr;

    // The one round trip: whether the server could attach the segment.
    attachFailed = false;
    XErrorHandler const previous = XSetErrorHandler(NoteAttachError);
    const Status attached = XShmAttach(display, &s.segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Marked for removal now, the segment goes when the last of the two lets go of it.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (attached == 0 || attachFailed) {
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(s.segment.shmaddr);
        s.segment = XShmSegmentInfo{};
        return false;
    }
    s.image = image;
    s.gc = XCreateGC(display, s.window, 0, nullptr);
    if (s.gc == nullptr) {
        // Refused as the other failures are: the window stays remembered.
        FreeImage();
        return false;
    }
    s.refused = false;
    s.fresh = true;
    return true;
}

#else  // no X11 in this SDL: the present always goes through SDL.

struct X11WindowImage::State {};
X11WindowImage::X11WindowImage() : state_(std::make_unique<State>()) {}
X11WindowImage::~X11WindowImage() = default;
bool X11WindowImage::Ready(SDL_Window*, int, int) {
    return false;
}
void X11WindowImage::Release() {}
void X11WindowImage::FreeImage() {}
bool X11WindowImage::IsNew() const {
    return false;
}
uint32_t* X11WindowImage::Row(int) {
    return nullptr;
}
uint32_t X11WindowImage::PixelFormat() {
    return SDL_PIXELFORMAT_XRGB8888;
}
void X11WindowImage::Put(int, int) {}
void X11WindowImage::Flush() {}
void X11WindowImage::Sync() {}

#endif

}  // namespace platform::sdl
