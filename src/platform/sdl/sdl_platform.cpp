// The SDL backend as one Platform: real window, input, audio and clock, with the shared parts
// (queue, sockets, files, store, font) of platform_parts.

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/platform_parts.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"

namespace platform {
namespace {

class SdlPlatform final : public Platform {
  public:
    explicit SdlPlatform(const PlatformOptions& options)
        : parts_(options, clock_, nullptr),
          audio_(options.audio),
          display_(options.windowed, options.reportFrames),
          input_(display_) {
        parts_.events.AttachInput(&input_);
    }

    // Audio first (its thread reads the mixer), then the window and its renderer, then SDL.
    ~SdlPlatform() override {
        parts_.events.AttachInput(nullptr);
        input_.HoldSystemKeys(false);  // while the window system is still there
        audio_.Close();
        display_.DestroyMainWindow();
        SDL_Quit();
    }

    Clock& clock() override { return clock_; }
    EventQueue& events() override { return parts_.events; }
    Display& display() override { return display_; }
    Input& input() override { return input_; }
    AudioDevice& audio() override { return audio_.mixer(); }
    Net& net() override { return parts_.net; }
    FileSystem& files() override { return parts_.files; }
    KeyValueStore& store() override { return parts_.store; }
    Random& random() override { return parts_.random; }
    const Font* displayFont() override { return parts_.DisplayFont(); }

    void ShowMessageBox(const std::string& caption, const std::string& text) override {
        const std::string utf8Caption = Windows1252ToUtf8(caption);
        const std::string utf8Text = Windows1252ToUtf8(text);
        // Also on standard error, so that logs show what a user was told (and why a run that
        // nobody watches waits).
        std::fprintf(stderr, "kestrovia: message box \"%s\": %s\n", utf8Caption.c_str(),
                     utf8Text.c_str());
        std::fflush(stderr);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, utf8Caption.c_str(), utf8Text.c_str(),
                                 display_.Window());
    }

    void DebugOutput(const std::string& text) override {
        const bool newline = !text.empty() && text.back() == '\n';
        std::fprintf(stderr, "%s%s", text.c_str(), newline ? "" : "\n");
    }

    void ReportReady(const std::string& state) override { parts_.ReportReady(state); }

  private:
    SteadyClock clock_;
    PlatformParts parts_;
    sdl::SdlAudio audio_;
    sdl::SdlDisplay display_;
    sdl::SdlInput input_;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const PlatformOptions& options) {
    // The game turns SIGINT and SIGTERM into its own request (EventQueue::WatchTerminationSignals);
    // SDL must not take them over as a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the window is a close request the game answers by mode, never a quit by itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The software renderer (the fallback, and what scripts under Xvfb ask for) shows its
    // frame through the window's own surface; letting SDL put an OpenGL texture under that
    // surface costs a software GL rasteriser's work per frame where no GPU is, for nothing.
    // The environment variable of the same hint still decides when it is set.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kestrovia: cannot start the SDL video (%s)\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace platform
