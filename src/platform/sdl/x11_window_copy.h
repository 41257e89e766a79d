// The frame's copy into an X11 window through an image in memory shared with the X server
// (MIT-SHM), on a connection of the copy's own. SDL's own window surface waits for the server
// after every update (a round trip, and the program asleep until the answer); here the rows are
// sent and the program goes on: the server reports when it has read the image, and the image is
// written again only after that report.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace platform::sdl {

class X11WindowCopy {
  public:
    X11WindowCopy();
    ~X11WindowCopy();
    X11WindowCopy(const X11WindowCopy&) = delete;
    X11WindowCopy& operator=(const X11WindowCopy&) = delete;

    // Opens the copy into `window`'s X11 window, an image of width x height. False (and
    // closed) where the window is not an X11 one, the server shares no memory with this
    // program, or the window's pixels are not 32 bits of 8-bit red, green and blue.
    bool Open(SDL_Window* window, int width, int height);
    void Close();
    bool IsOpenFor(const SDL_Window* window, int width, int height) const;

    // The SDL pixel format (SDL_PIXELFORMAT_*) of the image's pixels.
    uint32_t Format() const;
    // Waits until the server has read what was sent last, so that the image can be written;
    // false when the connection failed (the copy is closed then).
    bool BeginWrite();
    // Row y of the image, after BeginWrite.
    uint32_t* Row(int y);
    // Sends columns x to x + w of rows y to y + h of the image to the window.
    void Put(int x, int y, int w, int h);
    // Hands what was put to the server, asking for its report of the last one; false when the
    // connection failed (the copy is closed then).
    bool Send();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::sdl
