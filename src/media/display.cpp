// DXC_ddraw: the display mode, the drawing and background surfaces, the flip with its repair
// after a loss, re-creation, offscreen surfaces and colour keys, and the pixel format.
#include "media/display.h"

#include "media/screen_mode.h"
#include "platform/platform.h"

namespace {

// The background surface caches the ground one cell (32 pixels) beyond the screen each way.
constexpr int kBackgroundMargin = 32;

}  // namespace

DXC_ddraw::DXC_ddraw(platform::Platform& host) : host_(host) {
    SetScreenMode(SCREEN_MODE_640X480);
}

DXC_ddraw::~DXC_ddraw() {
    ReleaseSurfaces();
    if (initialized != 0) host_.display().RestoreMode();
}

bool DXC_ddraw::Init(uint8_t want800, uint8_t want640, uint8_t want1024) {
    initialized = 0;
    width = 0;
    height = 0;
    if (want800 != 0) {
        SetScreenMode(SCREEN_MODE_800X600);
    } else if (want640 != 0) {
        SetScreenMode(SCREEN_MODE_640X480);
    } else if (want1024 != 0) {
        SetScreenMode(SCREEN_MODE_1024X768);
    }
    if (!CreateModeAndSurfaces()) return false;
    DetectPixelFormat();
    BuildBlendTables(pixelFormat, blendTables);
    font = host_.displayFont();
    textDC = nullptr;
    initialized = 1;
    return true;
}

bool DXC_ddraw::CreateModeAndSurfaces() {
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return false;
    width = w;
    height = h;
    clipRect = {0, 0, width, height};
    if (!host_.display().SetMode(width, height)) return false;
    screenRect = {0, 0, width, height};
    drawSurface = CreateOffscreenSurface(width, height);
    if (drawSurface == nullptr) return false;
    backgroundSurface =
        CreateOffscreenSurface(width + kBackgroundMargin, height + kBackgroundMargin);
    if (backgroundSurface == nullptr) return false;
    return TakeDrawPixels();
}

bool DXC_ddraw::TakeDrawPixels() {
    if (drawSurface == nullptr || drawSurface->IsLost()) return false;
    drawPixels = drawSurface->Pixels();
    pitch = static_cast<int16_t>(drawSurface->Pitch());
    return true;
}

void DXC_ddraw::ReleaseSurfaces() {
    textDC = nullptr;
    drawPixels = nullptr;
    pitch = 0;
    drawSurface.reset();
    backgroundSurface.reset();
}

int DXC_ddraw::Flip() {
    if (drawSurface == nullptr) return platform::kOk;
    platform::Display& screen = host_.display();
    const int result = screen.Present(*drawSurface);
    if (result != platform::kErrSurfaceLost) return result;
    // The display repairs itself first; only then do the sprites need theirs. A failed repair
    // makes the caller skip this frame; the next flip tries again.
    if (screen.Restore() != platform::kOk) return platform::kOk;
    if (drawSurface->IsLost()) drawSurface->Restore();
    if (!TakeDrawPixels()) return platform::kOk;
    return platform::kErrSurfaceLost;
}

void DXC_ddraw::SendFrame() {
    host_.display().Flush();
}

bool DXC_ddraw::Reinit() {
    if (initialized == 0) return false;
    // The background surface goes too: it is made again with the others below, and keeping
    // the old one would leak it and leave a surface sized for the previous mode.
    ReleaseSurfaces();
    host_.display().RestoreMode();
    return CreateModeAndSurfaces();
}

std::unique_ptr<platform::Surface> DXC_ddraw::CreateOffscreenSurface(int width, int height) const {
    if (width <= 0 || height <= 0) return nullptr;
    const int rounded = (width + 3) & ~3;
    return std::make_unique<platform::Surface>(rounded, height);
}

int32_t DXC_ddraw::ConvertColorKey(const platform::Surface* surface, uint32_t colour) const {
    // All surfaces are 16 bits deep.
    if (surface == nullptr || surface->IsLost()) return -1;
    return static_cast<int32_t>(colour & 0xFFFF);
}

void DXC_ddraw::SetColorKey(platform::Surface* surface, uint32_t colour) const {
    if (surface == nullptr) return;
    const int32_t key = ConvertColorKey(surface, colour);
    surface->SetColorKey(static_cast<uint16_t>(key));
}

void DXC_ddraw::DetectPixelFormat() {
    masks_ = host_.display().Masks();
    switch (masks_.red) {
        case kRedMask565:
            pixelFormat = PIXEL_FORMAT_565;
            break;
        case kRedMask555:
            pixelFormat = PIXEL_FORMAT_555;
            break;
        case kRedMaskBgr:
            pixelFormat = PIXEL_FORMAT_BGR;
            break;
        default:
            break;
    }
}

int32_t DXC_ddraw::CalcBlendValue(int src, int dest, char channel, int type, double alpha) const {
    return ::CalcBlendValue(pixelFormat, src, dest, channel, type, alpha);
}

int32_t DXC_ddraw::CalcSubtractValue(int src, int dest, char channel) const {
    return ::CalcSubtractValue(pixelFormat, src, dest, channel);
}
