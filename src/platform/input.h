// The mouse and the keyboard state, read at any moment (the queue carries key messages).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One reading of the relative mouse device: movement and wheel since the previous reading
// (the wheel moves 120 per notch) and four button bytes, 0x80 while held.
struct MouseDeviceState {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t dz = 0;
    uint8_t buttons[4] = {0, 0, 0, 0};
};

class Input {
  public:
    virtual ~Input() = default;

    // The cursor in frame coordinates (the window's scaling undone); false when unknown.
    virtual bool CursorPos(int& x, int& y) const = 0;
    // The relative device: fails while not acquired (the caller acquires and tries later).
    virtual bool ReadDevice(MouseDeviceState& out) = 0;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    virtual bool IsAcquired() const = 0;

    // Whether a key or a mouse button (vk::kLButton, vk::kRButton) is down now.
    virtual bool IsKeyDown(int virtualKey) const = 0;

    // The text of the last kMsgImeComposition (Windows-1252): the finished result when result
    // is true, else the open composition.
    virtual std::string CompositionText(bool result) const = 0;
};

}  // namespace platform
