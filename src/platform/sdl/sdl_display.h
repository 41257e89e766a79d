// The SDL display: one window, an accelerated renderer (the software one where no GPU draws for
// it, or as the fallback) and a streaming RGB565 texture of the mode's size, shown scaled with
// letterboxing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"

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

    int Present(const Surface& frame) override;
    bool IsLost() const override { return lost_; }
    int Restore() override;

    // The renderer's targets or the whole device were reset: the texture (with deviceReset the
    // renderer too) must be made again before the next frame can show.
    void MarkLost(bool deviceReset);
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    bool CreateRenderer();
    bool CreateTexture();
    void ReportFrames();

    const bool windowed_;
    // Frames shown so far, and when the count was last printed (SDL ticks).
    const bool reportFrames_;
    uint64_t framesShown_ = 0;
    uint32_t framesReportedAt_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int modeWidth_ = 0;
    int modeHeight_ = 0;
    bool fullScreen_ = false;
    bool lost_ = false;
    bool deviceReset_ = false;
};

}  // namespace platform::sdl
