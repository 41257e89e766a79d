// DXC_ddraw: display mode, drawing surfaces and the flip.
#include "media/display.h"

#include "media/screen_mode.h"

DXC_ddraw::DXC_ddraw(platform::Display& screen) : screen_(screen) {
    SetScreenMode(SCREEN_MODE_640X480);
}

DXC_ddraw::~DXC_ddraw() {
    if (initialized != 0) screen_.RestoreMode();
}

bool DXC_ddraw::Init(uint8_t want800, uint8_t want640, uint8_t want1024) {
    // placeholder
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
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return false;
    width = w;
    height = h;
    if (!screen_.SetMode(width, height)) return false;
    if (!CreateSurfaces()) return false;
    initialized = 1;
    return true;
}

int DXC_ddraw::Flip() {
    // placeholder
    if (initialized == 0 || drawSurface == nullptr) return platform::kOk;
    const int result = screen_.Present(*drawSurface);
    if (result != platform::kErrSurfaceLost) return result;
    // The display repairs itself first; only then do the sprites need theirs.
    if (screen_.Restore() != platform::kOk) return platform::kOk;
    if (drawSurface->IsLost()) drawSurface->Restore();
    drawPixels = drawSurface->Pixels();
    pitch = static_cast<int16_t>(drawSurface->Pitch());
    return platform::kErrSurfaceLost;
}

bool DXC_ddraw::Reinit() {
    // placeholder
    if (initialized == 0) return false;
    ReleaseSurfaces();
    screen_.RestoreMode();
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return false;
    width = w;
    height = h;
    return screen_.SetMode(width, height) && CreateSurfaces();
}

int DXC_ddraw::ClearDrawSurface() {
    // placeholder
    if (drawSurface == nullptr) return platform::kErrInvalid;
    drawSurface->Fill(0);
    return platform::kOk;
}

std::unique_ptr<platform::Surface> DXC_ddraw::CreateOffscreenSurface(int width, int height) const {
    if (width <= 0 || height <= 0) return nullptr;
    const int rounded = (width + 3) & ~3;
    return std::make_unique<platform::Surface>(rounded, height);
}

bool DXC_ddraw::CreateSurfaces() {
    drawSurface = CreateOffscreenSurface(width, height);
    backgroundSurface = CreateOffscreenSurface(width + 32, height + 32);
    if (drawSurface == nullptr || backgroundSurface == nullptr) return false;
    drawPixels = drawSurface->Pixels();
    pitch = static_cast<int16_t>(drawSurface->Pitch());
    return true;
}

void DXC_ddraw::ReleaseSurfaces() {
    drawPixels = nullptr;
    pitch = 0;
    drawSurface.reset();
    backgroundSurface.reset();
}
