// The frame's copy into an X11 window through a shared-memory image, on a connection of its own:
// the connection's only events are the server's reports that it has read the image, and an
// error on it closes the copy instead of ending the program.

#include "platform/sdl/x11_window_copy.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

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

// A rectangle of the image to send.
struct Piece {
    int x;
    int y;
    int w;
    int h;
};

::Window X11WindowOf(SDL_Window* window) {
    if (window == nullptr) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

bool HostIsLittleEndian() {
    const uint16_t probe = 1;
    return *reinterpret_cast<const uint8_t*>(&probe) == 1;
}

// Errors on the copy's connection mark it failed; errors on any other connection go to the
// handler that was there before (Xlib's handler is one for the whole program).
::Display* errorWatched = nullptr;
bool errorSeen = false;
int (*errorPrevious)(::Display*, XErrorEvent*) = nullptr;

int NoteError(::Display* display, XErrorEvent* error) {
    if (display == errorWatched) {
        errorSeen = true;
        return 0;
    }
    return errorPrevious != nullptr ? errorPrevious(display, error) : 0;
}

}  // namespace

struct X11WindowCopy::State {
    const SDL_Window* sdlWindow = nullptr;
    ::Window window = 0;
    ::Display* display = nullptr;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
    int width = 0;
    int height = 0;
    uint32_t format = 0;
    int completionType = 0;
    // A put was sent whose report has not been read: the image is still the server's.
    bool awaited = false;
    std::vector<Piece> pieces;

    ~State() {
        if (display != nullptr) {
            if (attached) XShmDetach(display, &shm);
            if (gc != nullptr) XFreeGC(display, gc);
            // The server lets go of the segment before it is detached here.
            XSync(display, False);
        }
        if (image != nullptr) {
            image->data = nullptr;
            XDestroyImage(image);
        }
        if (shm.shmaddr != nullptr && shm.shmaddr != reinterpret_cast<char*>(-1)) {
            shmdt(shm.shmaddr);
        }
        if (display != nullptr) {
            if (errorWatched == display) {
                errorWatched = nullptr;
                // A handler set after this one stays (this one passes everything on now).
                const auto current = XSetErrorHandler(errorPrevious);
                if (current != NoteError) XSetErrorHandler(current);
            }
            XCloseDisplay(display);
        }
    }

    // Makes the image and its shared segment and attaches it; false on any refusal.
    bool Build(SDL_Window* sdl, int w, int h) {
        sdlWindow = sdl;
        window = X11WindowOf(sdl);
        if (window == 0) return false;
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return false;
        errorPrevious = XSetErrorHandler(NoteError);
        errorWatched = display;
        errorSeen = false;
        if (XShmQueryExtension(display) != True) return false;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0 || errorSeen) return false;
        // A window made for OpenGL may have a DirectColor visual (SDL gives it an identity
        // colour map); its pixels are written as SDL's own copy writes them.
        const Visual* const visual = attributes.visual;
        if (attributes.depth != 24 || visual == nullptr ||
            (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
            visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
            visual->blue_mask != 0xFF) {
            return false;
        }
        shm.shmaddr = reinterpret_cast<char*>(-1);
        image = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &shm,
                                static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (image == nullptr || image->bits_per_pixel != 32 ||
            image->byte_order != (HostIsLittleEndian() ? LSBFirst : MSBFirst)) {
            return false;
        }
        shm.shmid =
            shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(h),
                   IPC_CREAT | 0600);
        if (shm.shmid < 0) return false;
        shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        // The segment goes once both sides let go of it, also when this program ends abruptly.
        shmctl(shm.shmid, IPC_RMID, nullptr);
        if (shm.shmaddr == reinterpret_cast<char*>(-1)) return false;
        image->data = shm.shmaddr;
        shm.readOnly = True;

        attached = XShmAttach(display, &shm) == True;
        gc = XCreateGC(display, window, 0, nullptr);
        XSync(display, False);
        if (!attached || errorSeen || gc == nullptr) return false;
        completionType = XShmGetEventBase(display) + ShmCompletion;
        width = w;
        height = h;
        format = SDL_MasksToPixelFormatEnum(32, 0xFF0000, 0xFF00, 0xFF, 0);
        return format != SDL_PIXELFORMAT_UNKNOWN;
    }
};

X11WindowCopy::X11WindowCopy() = default;

X11WindowCopy::~X11WindowCopy() = default;

bool X11WindowCopy::Open(SDL_Window* window, int width, int height) {
    Close();
    if (width <= 0 || height <= 0) return false;
    state_ = std::make_unique<State>();
    if (!state_->Build(window, width, height)) {
        state_.reset();
        return false;
    }
    return true;
}

void X11WindowCopy::Close() {
    state_.reset();
}

bool X11WindowCopy::IsOpenFor(const SDL_Window* window, int width, int height) const {
    return state_ != nullptr && state_->sdlWindow == window && state_->width == width &&
           state_->height == height &&
           state_->window == X11WindowOf(const_cast<SDL_Window*>(window));
}

uint32_t X11WindowCopy::Format() const {
    return state_ != nullptr ? state_->format : 0;
}

bool X11WindowCopy::BeginWrite() {
    if (state_ == nullptr) return false;
    State& s = *state_;
    s.pieces.clear();
    if (s.awaited) {
        XEvent event;
        // The report has mostly come long before the next frame: it is read without waiting.
        // Otherwise a round trip makes sure the server is done with the image (or refused it).
        if (XCheckTypedEvent(s.display, s.completionType, &event) != True) {
            XSync(s.display, False);
            while (XCheckTypedEvent(s.display, s.completionType, &event) == True) {
            }
        }
        s.awaited = false;
    }
    if (errorSeen) {
        Close();
        return false;
    }
    return true;
}

uint32_t* X11WindowCopy::Row(int y) {
    return reinterpret_cast<uint32_t*>(state_->image->data +
                                       static_cast<ptrdiff_t>(y) * state_->image->bytes_per_line);
}

void X11WindowCopy::Put(int x, int y, int w, int h) {
    if (state_ != nullptr && w > 0 && h > 0) state_->pieces.push_back(Piece{x, y, w, h});
}

bool X11WindowCopy::Send() {
    if (state_ == nullptr) return false;
    State& s = *state_;
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        const Piece& p = s.pieces[i];
        // The server reports the last piece read; it reads them in order.
        const bool report = i + 1 == s.pieces.size();
        XShmPutImage(s.display, s.window, s.gc, s.image, p.x, p.y, p.x, p.y,
                     static_cast<unsigned>(p.w), static_cast<unsigned>(p.h), report ? True : False);
    }
    s.awaited = !s.pieces.empty();
    s.pieces.clear();
    XFlush(s.display);
    if (errorSeen) {
        Close();
        return false;
    }
    return true;
}

#else

struct X11WindowCopy::State {};

X11WindowCopy::X11WindowCopy() = default;
X11WindowCopy::~X11WindowCopy() = default;
bool X11WindowCopy::Open(SDL_Window*, int, int) {
    return false;
}
void X11WindowCopy::Close() {}
bool X11WindowCopy::IsOpenFor(const SDL_Window*, int, int) const {
    return false;
}
uint32_t X11WindowCopy::Format() const {
    return 0;
}
bool X11WindowCopy::BeginWrite() {
    return false;
}
uint32_t* X11WindowCopy::Row(int) {
    return nullptr;
}
void X11WindowCopy::Put(int, int, int, int) {}
bool X11WindowCopy::Send() {
    return false;
}

#endif

}  // namespace platform::sdl
