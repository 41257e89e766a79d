// The SDL display: window, renderer, the streaming texture, and the present of the rows the frame's
// record finds changed.

#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"

namespace platform::sdl {
namespace {

constexpr int kMaxModeSide = 8192;
// How often the frame count is printed when asked for.
constexpr uint32_t kFrameReportMs = 1000;
// At most this many bands of written rows are copied apart; further rows join the last band.
constexpr size_t kMaxBands = 32;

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
    std::fprintf(stderr, "kestrovia: frames %llu at %u ms, %llu copied, %llu rows\n",
                 static_cast<unsigned long long>(framesShown_), framesReportedAt_,
                 static_cast<unsigned long long>(framesCopied_),
                 static_cast<unsigned long long>(rowsCopied_));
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
    ownImage_.Release();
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
    showWhole_ = true;
    lastTarget_ = nullptr;
    lastFrame_ = nullptr;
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
    // SDL's software renderer draws into the window's own surface, which the display can then
    // fill itself; no other renderer lets the window's surface be used.
    SDL_RendererInfo info{};
    softwareRenderer_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                        std::strcmp(info.name, "software") == 0;
    showWhole_ = true;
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
    showWhole_ = true;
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

int SdlDisplay::Present(Surface& frame) {
    if (lost_) {
        return kErrSurfaceLost;
    }
    if (texture_ == nullptr || frame.Width() != modeWidth_ || frame.Height() != modeHeight_) {
        return kErrInvalid;
    }
    TakeChanges(frame);
    int result = kOk;
    // A frame none of whose rows was written since is on the screen already.
    if (!bands_.empty()) {
        if (!ShowOnOwnImage(frame) && !ShowOnWindowSurface(frame, result)) {
            result = ShowThroughRenderer(frame);
        }
        if (result != kOk) return result;
        ++framesCopied_;
        for (const Band& band : bands_) rowsCopied_ += static_cast<uint64_t>(band.h);
    }
    ++framesShown_;
    if (reportFrames_ && SDL_GetTicks() - framesReportedAt_ >= kFrameReportMs) ReportFrames();
    return kOk;
}

void SdlDisplay::TakeChanges(Surface& frame) {
    bands_.clear();
    // Another surface than the one shown last is shown whole.
    if (lastFrame_ != &frame) {
        lastFrame_ = &frame;
        showWhole_ = true;
    }
    frame.TakeRows(Surface::kPresentReader);
    if (showWhole_) {
        bands_.push_back(Band{0, 0, modeWidth_, modeHeight_});
    } else {
        // The rows that may have changed since the window was sent the frame last.
        for (int y = 0; y < modeHeight_; ++y) {
            if (!frame.RowChanged(y, Surface::kPresentReader)) continue;
            Band* const last = bands_.empty() ? nullptr : &bands_.back();
            if (last != nullptr && (last->y + last->h == y || bands_.size() == kMaxBands)) {
                last->h = y + 1 - last->y;
            } else {
                bands_.push_back(Band{0, y, modeWidth_, 1});
            }
        }
    }
    showWhole_ = false;
}

template <typename RowAt>
bool SdlDisplay::ConvertBands(const Surface& frame, uint32_t format, RowAt rowAt) {
    if (converter_.Format() != format || !converter_.Ready()) {
        if (!converter_.Learn(format)) return false;
    }
    for (const Band& band : bands_) {
        for (int y = band.y; y < band.y + band.h; ++y) {
            converter_.ConvertRow(
                frame.Pixels() + static_cast<ptrdiff_t>(y) * frame.Pitch() + band.x,
                rowAt(y) + band.x, band.w);
        }
    }
    return true;
}

bool SdlDisplay::ShowOnOwnImage(const Surface& frame) {
    if (!softwareRenderer_) return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != modeWidth_ || height != modeHeight_ ||
        !ownImage_.Ready(window_, modeWidth_, modeHeight_)) {
        return false;
    }
    if (ownImage_.IsNew() || lastTarget_ != &ownImage_) {
        // A new image, or the frame went elsewhere last: it is shown whole.
        lastTarget_ = &ownImage_;
        bands_.assign(1, Band{0, 0, modeWidth_, modeHeight_});
    }
    if (!ConvertBands(frame, X11WindowImage::PixelFormat(),
                      [this](int y) { return ownImage_.Row(y); })) {
        return false;
    }
    // The requests go out with the event gather's flush (see Flush).
    for (const Band& band : bands_) ownImage_.Put(band.y, band.h);
    return true;
}

bool SdlDisplay::ShowOnWindowSurface(const Surface& frame, int& result) {
    if (!softwareRenderer_) return false;
    SDL_Surface* const surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w != modeWidth_ || surface->h != modeHeight_) return false;
    if (lastTarget_ != surface) {
        // Another surface than the one the frame went to last: it is shown whole.
        lastTarget_ = surface;
        bands_.assign(1, Band{0, 0, modeWidth_, modeHeight_});
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const bool converted = ConvertBands(frame, surface->format->format, [surface](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                           static_cast<ptrdiff_t>(y) * surface->pitch);
    });
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!converted) return false;
    SDL_Rect rects[kMaxBands];
    int count = 0;
    for (const Band& band : bands_) rects[count++] = SDL_Rect{band.x, band.y, band.w, band.h};
    if (SDL_UpdateWindowSurfaceRects(window_, rects, count) != 0) {
        // The window no longer takes pixels: as good as lost.
        std::fprintf(stderr, "kestrovia: frame copy failed: %s\n", SDL_GetError());
        lost_ = true;
        result = kErrSurfaceLost;
    }
    return true;
}

int SdlDisplay::ShowThroughRenderer(const Surface& frame) {
    if (lastTarget_ != renderer_) {
        lastTarget_ = renderer_;
        bands_.assign(1, Band{0, 0, modeWidth_, modeHeight_});
    }
    // The texture takes the rows that changed; the renderer shows it whole.
    int top = modeHeight_;
    int bottom = 0;
    for (const Band& band : bands_) {
        top = std::min(top, band.y);
        bottom = std::max(bottom, band.y + band.h);
    }
    const SDL_Rect rows{0, top, modeWidth_, bottom - top};
    const int pitchBytes = frame.Pitch() * static_cast<int>(sizeof(uint16_t));
    if (SDL_UpdateTexture(texture_, &rows,
                          frame.Pixels() + static_cast<ptrdiff_t>(top) * frame.Pitch(),
                          pitchBytes) != 0) {
        // A texture that no longer takes pixels is as good as lost.
        std::fprintf(stderr, "kestrovia: frame upload failed: %s\n", SDL_GetError());
        lost_ = true;
        return kErrSurfaceLost;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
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
    showWhole_ = true;
    lastTarget_ = nullptr;
    return kOk;
}

}  // namespace platform::sdl
