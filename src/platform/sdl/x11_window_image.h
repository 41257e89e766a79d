// The window's own shared-memory image on an X server. The present converts the rows that
// changed straight into memory the server reads and puts them on the window, one request a
// band, without waiting for the server's answer: SDL's window surface makes a round trip to the
// server after every update, which costs the client more than the copy it waits for.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace platform::sdl {

class X11WindowImage {
  public:
    X11WindowImage();
    ~X11WindowImage();
    X11WindowImage(const X11WindowImage&) = delete;
    X11WindowImage& operator=(const X11WindowImage&) = delete;

    // Makes the image for the window at width x height, or keeps the one made for it. False
    // where the window is not on an X server that shares memory with this process, or its
    // visual is not 24-bit colour in the order the frame converter writes (x, r, g, b);
    // the present then goes through SDL. Once refused for a window, it is not tried again
    // until Release.
    bool Ready(SDL_Window* window, int width, int height);
    // Gives the image and the server's hold on it back. Before the window is destroyed.
    void Release();
    // Whether the last Ready made a new image (or moved to another window): shown whole.
    bool IsNew() const;

    // The image's pixels: row y, SDL_PIXELFORMAT_XRGB8888.
    uint32_t* Row(int y);
    static uint32_t PixelFormat();

    // Puts rows top to top + count - 1 on the window. The request goes out with the
    // connection's next flush: SDL's event pump makes one whenever it looks for events (Xlib
    // flushes before it reads), and Flush makes one at once when a put is waiting.
    void Put(int top, int count);
    void Flush();
    // Flushes and waits until the server has done every request sent (a round trip).
    void Sync();

  private:
    struct State;
    std::unique_ptr<State> state_;
    // Frees the image, its segment and its graphics context; the window it was made for stays
    // remembered.
    void FreeImage();
};

}  // namespace platform::sdl
