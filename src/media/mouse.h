// DXC_dinput: the mouse, read once per frame into a cursor position clamped to the screen, a
// wheel value and two button states, in absolute mode (the system cursor and the button keys)
// or relative mode (movement of the mouse device accumulated).
#pragma once

#include <cstdint>

#include "platform/input.h"

class DXC_dinput {
  public:
    explicit DXC_dinput(platform::Input& device);
    virtual ~DXC_dinput();
    DXC_dinput(const DXC_dinput&) = delete;
    DXC_dinput& operator=(const DXC_dinput&) = delete;

    // Takes the cursor position and sets the mouse device up; one reading follows, and when
    // it fails the device is acquired. False when the device cannot be set up.
    bool Init();
    // 1 takes the mouse (and drops one reading, which clears what piled up meanwhile) and, in
    // relative mode, puts the pointer on the cursor again; any other value lets it go. Nothing
    // before Init.
    void SetAcquire(int on);
    // Puts the cursor at (x, y), and the system pointer with it.
    void PlaceCursor(int16_t newX, int16_t newY);
    // One frame's reading. x, y and wheel are 16-bit outputs; left and right are non-zero
    // while the button is held. A failed device reading acquires the device again; in
    // relative mode that frame then leaves every output untouched.
    void UpdateMouseState(int16_t* outX, int16_t* outY, int16_t* outWheel, uint8_t* left,
                          uint8_t* right);

    uint8_t absoluteCursor = 1;
    platform::MouseDeviceState mouseState;
    int16_t x = 0;
    int16_t y = 0;
    // Consumers set it back to 0 after acting on it.
    int16_t wheel = 0;

  private:
    // x and y clamped to the screen mode's range.
    void ClampToScreen();
    // The pointer put on the cursor when the reading (pointerX, pointerY) left it elsewhere:
    // clamped at an edge, or cut to 16 bits.
    void KeepPointerOnCursor(int pointerX, int pointerY);

    platform::Input& device_;
    bool deviceReady_ = false;
};
