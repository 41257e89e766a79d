// DXC_ddraw: the display. Frames are composed in a 16-bit drawing surface in ordinary memory,
// written pixel by pixel through drawPixels and pitch, and shown by presenting that surface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "media/blend_tables.h"
#include "media/pixel_format.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {
class Platform;
}

// Types of DXC_ddraw::ShadeBox.
inline constexpr int SHADE_HALF = 0;
inline constexpr int SHADE_FILL_GREY = 1;
inline constexpr int SHADE_FILL_DARK = 2;

class DXC_ddraw {
  public:
    // Uses the platform's display, files (screenshots), display font and debug output.
    explicit DXC_ddraw(platform::Platform& host);
    virtual ~DXC_ddraw();
    DXC_ddraw(const DXC_ddraw&) = delete;
    DXC_ddraw& operator=(const DXC_ddraw&) = delete;

    // ---- Mode, surfaces and the flip (display.cpp) ----
    // Picks the screen mode from the three size requests (the first one set wins, in the order
    // 800x600, 640x480, 1024x768; none keeps the current mode), sets the display mode, makes
    // the drawing and background surfaces, detects the pixel format and builds the blend
    // tables. False at the first step that fails.
    bool Init(uint8_t want800, uint8_t want640, uint8_t want1024);
    // Shows the drawing surface. platform::kErrSurfaceLost after the display repaired itself
    // (the caller then restores its sprite surfaces); 0 when the repair failed (the next flip
    // tries again); otherwise the presentation's result.
    int Flip();
    // Sends the flipped frame on to the window at once, for a caller that works long before
    // the loop's next event gather would send it (see platform::Display::Flush).
    void SendFrame();
    // Releases and re-creates the display mode and every surface of the display in the current
    // screen mode. The pixel format, tables and font stay.
    bool Reinit();
    // A surface of that size, its width rounded up to a multiple of 4; null when it cannot be.
    std::unique_ptr<platform::Surface> CreateOffscreenSurface(int width, int height) const;
    // Sets the surface's source colour key to the colour as ConvertColorKey gives it.
    void SetColorKey(platform::Surface* surface, uint32_t colour) const;
    // The colour masked to the surface's 16 bits; -1 when the surface cannot be reached.
    int32_t ConvertColorKey(const platform::Surface* surface, uint32_t colour) const;

    // ---- Pixel format and blend values (display.cpp, blend_tables.cpp) ----
    // Tells the layout from the display's red mask; any other mask leaves pixelFormat as it is.
    void DetectPixelFormat();
    int32_t CalcBlendValue(int src, int dest, char channel, int type, double alpha) const;
    int32_t CalcSubtractValue(int src, int dest, char channel) const;

    // ---- Pixel primitives (display_pixels.cpp); coordinates are taken as 16-bit values ----
    // Sets every pixel of the drawing surface to black.
    int ClearDrawSurface();
    // A box with inclusive corners, clipped to the screen: SHADE_HALF halves every pixel, the
    // fill types fill it with a fixed grey or dark colour.
    void ShadeBox(int x1, int y1, int x2, int y2, int type);
    void PutPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    // A two-pixel border in RGB(152,123,54), then the whole box halved.
    void DrawFramedBox(int x1, int y1, int x2, int y2);
    // Every pixel of the clipped box halved.
    void DarkenRect(int x1, int y1, int x2, int y2);
    // The pixel averaged with middle grey.
    void HighlightPixel(int x, int y);
    // The colour's components at the display's widths; unchanged outputs in other formats.
    void SplitColor(uint32_t colorRef, int16_t* r, int16_t* g, int16_t* b) const;

    // ---- Text on the drawing surface (display_text.cpp) ----
    // Text is drawn only between BeginText and EndText.
    void BeginText();
    void DrawTextAt(int x, int y, const char* text, uint32_t colorRef);
    // Centred between the rectangle's edges, broken at words into lines down from its top,
    // not clipped.
    void DrawTextInRect(const platform::Rect* rect, const char* text, uint32_t colorRef);
    void EndText();
    // A 0x00BBGGRR colour in the display's pixel layout.
    uint16_t ColorRefToPixel(uint32_t colorRef) const;

    // ---- Screenshots (display_bmp.cpp) ----
    // Writes the surface as a 16-bit bottom-up BMP file at a game path.
    bool SaveSurfaceToBmp(const char* path, const platform::Surface* surface);

    int32_t width = 0;
    int32_t height = 0;
    std::array<CBlendTable, kObjectBlendTableCount> blendTables{};
    std::unique_ptr<platform::Surface> drawSurface;
    std::unique_ptr<platform::Surface> backgroundSurface;
    uint16_t* drawPixels = nullptr;
    platform::Rect clipRect;
    platform::Rect screenRect;
    int16_t pitch = 0;
    uint8_t pixelFormat = 0;
    // The drawing surface between BeginText and EndText, null otherwise.
    platform::Surface* textDC = nullptr;
    // The display font; null when the platform has none (text then draws nothing).
    const platform::Font* font = nullptr;
    uint8_t initialized = 0;

  private:
    // Steps shared by Init and Reinit: the mode's size, the display mode and the surfaces.
    bool CreateModeAndSurfaces();
    void ReleaseSurfaces();
    // The drawing surface's pixel pointer and pitch, taken again.
    bool TakeDrawPixels();
    // The area the per-pixel primitives may touch: the given size, never beyond the drawing
    // surface. False when there is nothing to draw on.
    bool PixelArea(int wantWidth, int wantHeight, int* areaWidth, int* areaHeight) const;
    // The screen mode's size within the drawing surface.
    bool ScreenModeArea(int* areaWidth, int* areaHeight) const;
    // Halves every pixel of a clipped inclusive box.
    void HalveBox(int x1, int y1, int x2, int y2);

    platform::Platform& host_;
    platform::PixelMasks masks_ = platform::kMasks565;
};
