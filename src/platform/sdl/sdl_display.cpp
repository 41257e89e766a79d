// The SDL display: window, renderer and the streaming texture that every frame is copied into.

#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/codepage.h"

namespace platform::sdl {
namespace {

constexpr int kMaxModeSide = 8192;
// How often the frame count is printed when asked for.
constexpr uint32_t kFrameReportMs = 1000;

// Whether an accelerated renderer is OpenGL drawn by the processor: a software rasteriser
// (Mesa's llvmpipe and softpipe, and the like) stands in where there is no GPU, as in a virtual
// machine, a remote desktop or Xvfb. It draws every frame's texture in threads of its own, at
// several times the cost of SDL's software renderer, which copies the frame to the window's
// own surface. A real GPU keeps the accelerated path, where the copy costs the processor least.
bool DrawnInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* const text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (text == nullptr) return false;
    std::string rasteriser(reinterpret_cast<const char*>(text));
    for (char& c : rasteriser) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* software :
         {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "lavapipe"}) {
        if (rasteriser.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

SdlDisplay::~SdlDisplay() {
    if (reportFrames_) ReportFrames();
    DestroyMainWindow();
}

void SdlDisplay::ReportFrames() {
    framesReportedAt_ = SDL_GetTicks();
    std::fprintf(stderr, "kestrovia: frames %llu at %u ms\n",
                 static_cast<unsigned long long>(framesShown_), framesReportedAt_);
    std::fflush(stderr);
}

bool SdlDisplay::CreateMainWindow(const std::string& title, int width, int height) {
    if (window_ != nullptr) {
        return true;
    }
    if (width <= 0 || height <= 0 || width > kMaxModeSide || height > kMaxModeSide) {
        return false;
    }
    // Full screen takes the desktop as it is and scales the frame into it: the 16-bit modes of
    // the original display hardly exist any more.
    const uint32_t flags = windowed_ ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    // Full screen is a request to the window manager. Where none answers (a bare X server),
    // the window would keep the size it was made with while SDL draws for the desktop's size,
    // showing only the frame's top-left corner; made at the desktop's bounds, it covers the
    // screen either way.
    if (!windowed_ && SDL_GetDisplayBounds(0, &place) != 0) {
        place = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    }
    const std::string utf8Title = Windows1252ToUtf8(title);
    window_ = SDL_CreateWindow(utf8Title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "kestrovia: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    fullScreen_ = !windowed_;
    if (!CreateRenderer()) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // The game draws its own cursor.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    if (!SetMode(width, height)) {
        DestroyMainWindow();
        return false;
    }
    return true;
}

void SdlDisplay::DestroyMainWindow() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    modeWidth_ = 0;
    modeHeight_ = 0;
    lost_ = false;
    deviceReset_ = false;
}

bool SdlDisplay::CreateRenderer() {
    // No vertical sync: the game paces itself and flips without waiting. The accelerated
    // renderer unless it is the processor that draws for it (see DrawnInSoftware), or the
    // environment names a renderer (SDL_RENDER_DRIVER), which SDL then creates.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    const char* const chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer_ != nullptr && (chosen == nullptr || *chosen == '\0') &&
        DrawnInSoftware(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "kestrovia: cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    if (modeWidth_ > 0) {
        SDL_RenderSetLogicalSize(renderer_, modeWidth_, modeHeight_);
    }
    return true;
}

bool SdlDisplay::CreateTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 modeWidth_, modeHeight_);
    if (texture_ == nullptr) {
        std::fprintf(stderr, "kestrovia: cannot create the frame texture: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDisplay::SetMode(int width, int height) {
    if (window_ == nullptr || renderer_ == nullptr || width <= 0 || height <= 0 ||
        width > kMaxModeSide || height > kMaxModeSide) {
        return false;
    }
    if (windowed_) {
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (!fullScreen_) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            std::fprintf(stderr, "kestrovia: cannot go full screen: %s\n", SDL_GetError());
            return false;
        }
        fullScreen_ = true;
    }
    const bool sizeChanged = width != modeWidth_ || height != modeHeight_;
    modeWidth_ = width;
    modeHeight_ = height;
    // Letterboxed scaling; SDL also maps mouse events back into these logical coordinates.
    if (SDL_RenderSetLogicalSize(renderer_, width, height) != 0) {
        std::fprintf(stderr, "kestrovia: cannot scale the frame: %s\n", SDL_GetError());
        return false;
    }
    if (sizeChanged || texture_ == nullptr) {
        return CreateTexture();
    }
    return true;
}

void SdlDisplay::RestoreMode() {
    if (window_ != nullptr && fullScreen_) {
        SDL_SetWindowFullscreen(window_, 0);
        fullScreen_ = false;
    }
}

void SdlDisplay::MarkLost(bool deviceReset) {
    if (window_ == nullptr) {
        return;
    }
    lost_ = true;
    deviceReset_ = deviceReset_ || deviceReset;
}

int SdlDisplay::Present(const Surface& frame) {
    if (lost_) {
        return kErrSurfaceLost;
    }
    if (texture_ == nullptr || frame.Width() != modeWidth_ || frame.Height() != modeHeight_) {
        return kErrInvalid;
    }
    const int pitchBytes = frame.Pitch() * static_cast<int>(sizeof(uint16_t));
    if (SDL_UpdateTexture(texture_, nullptr, frame.Pixels(), pitchBytes) != 0) {
        // A texture that no longer takes pixels is as good as lost.
        std::fprintf(stderr, "kestrovia: frame upload failed: %s\n", SDL_GetError());
        lost_ = true;
        return kErrSurfaceLost;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ++framesShown_;
    if (reportFrames_ && SDL_GetTicks() - framesReportedAt_ >= kFrameReportMs) ReportFrames();
    return kOk;
}

int SdlDisplay::Restore() {
    if (window_ == nullptr) {
        return kErrInvalid;
    }
    if (!lost_) {
        return kOk;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (deviceReset_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (!CreateRenderer()) {
            return kErrSurfaceLost;
        }
    }
    if (!CreateTexture()) {
        return kErrSurfaceLost;
    }
    lost_ = false;
    deviceReset_ = false;
    return kOk;
}

}  // namespace platform::sdl
