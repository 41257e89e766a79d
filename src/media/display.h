// DXC_ddraw: the display. Frames are composed in a 16-bit drawing surface in ordinary memory
// and shown by presenting it on the platform's display.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/surface.h"

class DXC_ddraw {
    // placeholder: the mode, the drawing and background surfaces and the flip; the pixel
    // format, blend tables, pixel primitives, text and screenshots come with the graphics layer.
  public:
    explicit DXC_ddraw(platform::Display& screen);
    virtual ~DXC_ddraw();
    DXC_ddraw(const DXC_ddraw&) = delete;
    DXC_ddraw& operator=(const DXC_ddraw&) = delete;

    // Picks the screen mode from the three size requests (the first one set wins, in the order
    // 800x600, 640x480, 1024x768; none keeps the current mode), sets the display mode and makes
    // the drawing and background surfaces. False at the first step that fails.
    bool Init(uint8_t want800, uint8_t want640, uint8_t want1024);
    // Shows the drawing surface. platform::kErrSurfaceLost after the display repaired itself
    // (the caller then restores its sprite surfaces); platform::kOk otherwise, also when the
    // repair failed (the next flip tries again).
    int Flip();
    // Releases and re-creates the display mode and the surfaces.
    bool Reinit();
    // Sets every pixel of the drawing surface to black.
    int ClearDrawSurface();
    // A surface of that size, its width rounded up to a multiple of 4.
    std::unique_ptr<platform::Surface> CreateOffscreenSurface(int width, int height) const;

    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<platform::Surface> drawSurface;
    std::unique_ptr<platform::Surface> backgroundSurface;
    uint16_t* drawPixels = nullptr;
    int16_t pitch = 0;
    uint8_t pixelFormat = 0;
    uint8_t initialized = 0;

  private:
    bool CreateSurfaces();
    void ReleaseSurfaces();

    platform::Display& screen_;
};
