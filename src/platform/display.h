// The main window and the 16-bit display it shows: a mode of 640x480, 800x600 or 1024x768,
// the pixel layout it reports, and the presentation of a finished frame (scaled to the window).
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace platform {

// Bit masks of a 16-bit pixel layout.
struct PixelMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};
inline constexpr PixelMasks kMasks565{0xF800, 0x07E0, 0x001F};
inline constexpr PixelMasks kMasks555{0x7C00, 0x03E0, 0x001F};
inline constexpr PixelMasks kMasksBgr565{0x001F, 0x07E0, 0xF800};  // red in the low bits

class Display {
  public:
    virtual ~Display() = default;

    // Creates the main window with its title and first size; false when it cannot exist.
    virtual bool CreateMainWindow(const std::string& title, int width, int height) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual bool HasMainWindow() const = 0;

    // Sets the 16-bit display mode; the window shows frames of this size, scaled to fit.
    virtual bool SetMode(int width, int height) = 0;
    // Leaves the display mode (full screen gives way to the desktop).
    virtual void RestoreMode() = 0;
    virtual int ModeWidth() const = 0;
    virtual int ModeHeight() const = 0;

    // The layout of pixels in presented frames.
    virtual PixelMasks Masks() const = 0;

    // Shows a frame of the mode's size. Returns kOk, or kErrSurfaceLost when the display lost
    // its surfaces (the frame was not shown; Restore brings them back). The present takes the
    // frame's rows, whose record tells which may differ from those shown last, and leaves the
    // pixels as they were.
    virtual int Present(Surface& frame) = 0;
    // Sends what the presents left for the window system at once. A present may leave its
    // frame with the window system's connection until the next event gather, which every pass
    // of the loop makes before it reads input or waits; a caller that works long after a
    // present without gathering events sends the frame itself.
    virtual void Flush() {}
    virtual bool IsLost() const = 0;
    virtual int Restore() = 0;
};

}  // namespace platform
