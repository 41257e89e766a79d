// The SDL display: one window, an accelerated renderer (the software one where no GPU draws for
// it, or as the fallback) and a streaming RGB565 texture of the mode's size, shown scaled with
// letterboxing. Only the rows the frame records as written since it was shown last are shown
// again, with nothing compared: with the software renderer and a window of the mode's size,
// those rows go into an image shared with the X server (X11WindowCopy), or where that is
// refused, into the window's surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/frame_converter.h"
#include "platform/sdl/x11_window_copy.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SdlDisplay final : public Display {
  public:
    SdlDisplay(bool windowed, bool reportFrames)
        : windowed_(windowed), reportFrames_(reportFrames) {}
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool CreateMainWindow(const std::string& title, int width, int height) override;
    void DestroyMainWindow() override;
    bool HasMainWindow() const override { return window_ != nullptr; }

    bool SetMode(int width, int height) override;
    void RestoreMode() override;
    int ModeWidth() const override { return modeWidth_; }
    int ModeHeight() const override { return modeHeight_; }
    PixelMasks Masks() const override { return kMasks565; }

    int Present(Surface& frame) override;
    bool IsLost() const override { return lost_; }
    int Restore() override;

    // The renderer's targets or the whole device were reset: the texture (with deviceReset the
    // renderer too) must be made again before the next frame can show.
    void MarkLost(bool deviceReset);
    // The window lost what it showed (uncovered, resized, restored): the next frame is shown
    // whole.
    void MarkDamaged() { showWhole_ = true; }
    SDL_Window* Window() const { return window_; }
    // Whether the last frame went through the image shared with the X server.
    bool CopiesThroughX11() const { return lastTarget_ == &x11Copy_; }
    // Waits until the X server has read what the shared image sent last (for a reader of the
    // window on another connection).
    void FinishCopies() {
        if (CopiesThroughX11()) x11Copy_.BeginWrite();
    }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    bool CreateRenderer();
    bool CreateTexture();
    void ReportFrames();
    // A rectangle of the frame: columns x to x + w, rows y to y + h.
    struct Band {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    // Gives the bands of the rows the frame wrote since it was shown last (all of it when it is
    // to be shown whole, or when it is another surface than the one shown last), and clears the
    // frame's record.
    void TakeChanges(Surface& frame);
    // Shows the bands of the frame by converting them into an image shared with the X server,
    // which is not waited for; false when that copy is refused (no X11 window, no shared
    // memory, a GPU renderer, a window of another size), or was refused once for this window.
    bool ShowThroughX11(const Surface& frame);
    // Shows the bands of the frame by converting them into the window's own surface; false when
    // the window's surface is not one this can fill (another renderer, another size).
    bool ShowOnWindowSurface(const Surface& frame, int& result);
    // Converts the bands' rows into a 32-bit image, `row(y)` giving row y of it.
    template <typename RowOf>
    void ConvertBands(const Surface& frame, RowOf row) const;
    // Shows the frame through the texture and the renderer, which scales it to the window.
    int ShowThroughRenderer(const Surface& frame);

    const bool windowed_;
    // Frames shown so far, and when the count was last printed (SDL ticks).
    const bool reportFrames_;
    uint64_t framesShown_ = 0;
    // Frames of which something changed and was copied to the window.
    uint64_t framesCopied_ = 0;
    uint32_t framesReportedAt_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int modeWidth_ = 0;
    int modeHeight_ = 0;
    bool fullScreen_ = false;
    bool lost_ = false;
    bool deviceReset_ = false;
    // The bands of rows of the frame being shown, and whether it is to be shown whole.
    std::vector<Band> bands_;
    bool showWhole_ = true;
    // The surface shown last; another one is shown whole.
    const Surface* lastFrame_ = nullptr;
    // Where the frame went last: the window surface's pixels (null for the renderer); another
    // target shows the next frame whole.
    const void* lastTarget_ = nullptr;
    bool softwareRenderer_ = false;
    FrameConverter converter_;
    X11WindowCopy x11Copy_;
    // The X11 copy was refused for this window (or KESTROVIA_SDL_WINDOW_COPY asks for SDL's
    // window surface): SDL's own copy is used.
    bool x11Refused_ = false;
};

}  // namespace platform::sdl
