// The process-wide screen mode and the size of each mode.
#include "media/screen_mode.h"

namespace {

CScreenMode theScreenMode;

struct ScreenModeSize {
    int16_t mode;
    int width;
    int height;
};

// Rows are found by their mode field, not by position, so their order is free.
constexpr ScreenModeSize kScreenModeSizes[] = {
    {SCREEN_MODE_800X600, 800, 600},
    {SCREEN_MODE_640X480, 640, 480},
    {SCREEN_MODE_1024X768, 1024, 768},
};

}  // namespace

CScreenMode* const screenMode = &theScreenMode;

int16_t GetScreenMode() {
    return screenMode->mode;
}

void SetScreenMode(int16_t mode) {
    screenMode->mode = mode;
}

// An unknown mode leaves both outputs as the caller set them, so check the result before using
// them.
bool GetScreenModeSize(int16_t mode, int* width, int* height) {
    for (const ScreenModeSize& size : kScreenModeSizes) {
        if (size.mode != mode) continue;
        *width = size.width;
        *height = size.height;
        return true;
    }
    return false;
}

ScreenPixels CurrentScreenPixels() {
    ScreenPixels size;
    // The fallback size comes from the member defaults of ScreenPixels, 800 by 600.
    if (!GetScreenModeSize(GetScreenMode(), &size.w, &size.h)) size = ScreenPixels{};
    return size;
}
