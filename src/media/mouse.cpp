// DXC_dinput: setting the mouse up, taking and releasing it, and the per-frame reading in both
// modes.
#include "media/mouse.h"

#include "media/screen_mode.h"
#include "platform/messages.h"

namespace {

int16_t Clamp(int16_t v, int max) {
    if (v < 0) return 0;
    return v > max ? static_cast<int16_t>(max) : v;
}

}  // namespace

DXC_dinput::DXC_dinput(platform::Input& device) : device_(device) {}

DXC_dinput::~DXC_dinput() {
    if (deviceReady_) device_.Unacquire();
}

bool DXC_dinput::Init() {
    int cx = 0;
    int cy = 0;
    if (device_.CursorPos(cx, cy)) {
        x = static_cast<int16_t>(cx);
        y = static_cast<int16_t>(cy);
    }
    // The platform's device needs no further set-up: it exists from the start.
    deviceReady_ = true;
    platform::MouseDeviceState state;
    if (!device_.ReadDevice(state)) device_.Acquire();
    return true;
}

void DXC_dinput::SetAcquire(int on) {
    if (!deviceReady_) return;
    if (on == 1) {
        device_.Acquire();
        platform::MouseDeviceState scratch;
        device_.ReadDevice(scratch);
        // In relative mode the movement made while released is dropped, and the pointer may
        // have gone elsewhere meanwhile: it comes back to the cursor. In absolute mode the
        // cursor follows the pointer at the next reading anyway.
        if (absoluteCursor == 0) device_.WarpCursor(x, y);
    } else {
        device_.Unacquire();
    }
}

void DXC_dinput::PlaceCursor(int16_t newX, int16_t newY) {
    x = newX;
    y = newY;
    device_.WarpCursor(x, y);
}

void DXC_dinput::KeepPointerOnCursor(int pointerX, int pointerY) {
    if (pointerX != x || pointerY != y) device_.WarpCursor(x, y);
}

void DXC_dinput::ClampToScreen() {
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return;
    x = Clamp(x, w - 1);
    y = Clamp(y, h - 1);
}

void DXC_dinput::UpdateMouseState(int16_t* outX, int16_t* outY, int16_t* outWheel, uint8_t* left,
                                  uint8_t* right) {
    if (absoluteCursor != 0) {
        int cx = 0;
        int cy = 0;
        if (device_.CursorPos(cx, cy)) {
            x = static_cast<int16_t>(cx);
            y = static_cast<int16_t>(cy);
            ClampToScreen();
            KeepPointerOnCursor(cx, cy);
            *outX = x;
            *outY = y;
        }
        if (device_.ReadDevice(mouseState)) {
            if (mouseState.dz != 0) wheel = static_cast<int16_t>(wheel + mouseState.dz);
        } else {
            device_.Acquire();
        }
        *left = device_.IsKeyDown(platform::vk::kLButton) ? 1 : 0;
        *right = device_.IsKeyDown(platform::vk::kRButton) ? 1 : 0;
        *outWheel = wheel;
        return;
    }

    if (!device_.ReadDevice(mouseState)) {
        device_.Acquire();
        return;
    }
    const int movedX = x + mouseState.dx;
    const int movedY = y + mouseState.dy;
    x = static_cast<int16_t>(movedX);
    y = static_cast<int16_t>(movedY);
    if (mouseState.dz != 0) wheel = static_cast<int16_t>(mouseState.dz);
    ClampToScreen();
    KeepPointerOnCursor(movedX, movedY);
    *outX = x;
    *outY = y;
    *outWheel = wheel;
    *left = mouseState.buttons[0];
    *right = mouseState.buttons[1];
}
