// The process-wide screen mode.
#include "media/screen_mode.h"

namespace {

int16_t screenMode = SCREEN_MODE_640X480;

}  // namespace

int16_t GetScreenMode() {
    return screenMode;
}

void SetScreenMode(int16_t mode) {
    screenMode = mode;
}

bool GetScreenModeSize(int16_t mode, int* width, int* height) {
    switch (mode) {
        case SCREEN_MODE_800X600:
            *width = 800;
            *height = 600;
            return true;
        case SCREEN_MODE_640X480:
            *width = 640;
            *height = 480;
            return true;
        case SCREEN_MODE_1024X768:
            *width = 1024;
            *height = 768;
            return true;
        default:
            return false;
    }
}
