// The SDL display: one window, an accelerated renderer (the software one where no GPU draws for
// it, or as the fallback) and a streaming RGB565 texture of the mode's size, shown scaled with
// letterboxing. Only the rows the frame's record finds changed since it was shown last are shown
// again, with no pixels compared: with the software renderer and a window of the mode's size,
// those rows go straight into the window's own shared image on an X server (or, elsewhere, into
// SDL's window surface).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/frame_converter.h"
#include "platform/sdl/x11_window_image.h"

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
    void Flush() override { ownImage_.Flush(); }
    // Sends the presented frames and waits until the window system has shown them, for a
    // caller that takes the screen next (a capture).
    void Sync() { ownImage_.Sync(); }
    bool IsLost() const override { return lost_; }
    int Restore() override;

    // The renderer's targets or the whole device were reset: the texture (with deviceReset the
    // renderer too) must be made again before the next frame can show.
    void MarkLost(bool deviceReset);
    // The window lost what it showed (uncovered, resized, restored): the next frame is shown
    // whole.
    void MarkDamaged() { showWhole_ = true; }
    SDL_Window* Window() const { return window_; }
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
    // Takes the frame's rows and gives the bands of those changed since the frame was shown last
    // (all of the frame when it is to be shown whole, or when it is another surface than the one
    // shown last).
    void TakeChanges(Surface& frame);
    // Shows the bands of the frame by converting them into the window's shared image on the X
    // server; false where there is none (another renderer, another size, no X server that
    // shares memory with this process).
    bool ShowOnOwnImage(const Surface& frame);
    // Shows the bands of the frame by converting them into the window's own surface; false when
    // the window's surface is not one this can fill (another renderer, another size).
    bool ShowOnWindowSurface(const Surface& frame, int& result);
    // Converts the bands of the frame into rows of 32-bit pixels of `format`, row y at
    // rowAt(y); false when the converter cannot learn the format.
    template <typename RowAt>
    bool ConvertBands(const Surface& frame, uint32_t format, RowAt rowAt);
    // Shows the frame through the texture and the renderer, which scales it to the window.
    int ShowThroughRenderer(const Surface& frame);

    const bool windowed_;
    // Frames shown so far, and when the count was last printed (SDL ticks).
    const bool reportFrames_;
    uint64_t framesShown_ = 0;
    // Frames of which something changed and was copied to the window, and the rows copied.
    uint64_t framesCopied_ = 0;
    uint64_t rowsCopied_ = 0;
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
    X11WindowImage ownImage_;
};

}  // namespace platform::sdl
