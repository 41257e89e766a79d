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

// A place of the pointer in frame coordinates.
struct CursorPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CursorPoint&, const CursorPoint&) = default;
};

// Presses kept for the frame that reads the mouse. A press and its release that both come
// between two readings (a touchpad tap, a quick click) would otherwise never be seen held:
// the press shows at the next reading, the release at the one after.
class ButtonLatch {
  public:
    // A button (0 left, 1 right, 2 middle, 3 first extra) went down.
    void Press(int index) {
        if (index >= 0 && index < 4) pending_ |= static_cast<uint8_t>(1u << index);
    }
    // A frame's reading: the presses since the previous one show until the next one.
    void Read() {
        shown_ = pending_;
        pending_ = 0;
    }
    bool Shown(int index) const { return index >= 0 && index < 4 && (shown_ >> index & 1u) != 0; }
    void Clear() { pending_ = shown_ = 0; }

  private:
    uint8_t pending_ = 0;
    uint8_t shown_ = 0;
};

class Input {
  public:
    virtual ~Input() = default;

    // The cursor in frame coordinates (the window's scaling undone); false when unknown.
    virtual bool CursorPos(int& x, int& y) const = 0;
    // Puts the system pointer at (x, y) of the frame, where the game has put its own cursor,
    // so that the pointer a player sees and the cursor the game draws stay together. The move
    // this makes is not reported as movement of the relative device. Nothing while the
    // application is inactive: the pointer then belongs to the desktop.
    virtual void WarpCursor(int x, int y) = 0;
    // The relative device: fails while not acquired (the caller acquires and tries later).
    // Each reading starts a frame's view of the buttons: a press since the previous reading
    // shows as held here and in IsKeyDown until the next reading, even when released already.
    virtual bool ReadDevice(MouseDeviceState& out) = 0;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    virtual bool IsAcquired() const = 0;

    // Whether a key or a mouse button (vk::kLButton, vk::kRButton) is down now.
    virtual bool IsKeyDown(int virtualKey) const = 0;

    // The two system keys (left and right Super, the Windows keys): with hold true they are
    // held back while the window is active, reaching neither the game nor the desktop; every
    // other key passes, Alt+Tab among them. False when this backend cannot hold them back
    // without taking other keys too (they then pass as before).
    virtual bool HoldSystemKeys(bool hold) = 0;
    // Whether the system keys are held back now (asked for, and the window active).
    virtual bool SystemKeysHeld() const = 0;
    // The text of the last kMsgImeComposition (Windows-1252): the finished result when result
    // is true, else the open composition.
    virtual std::string CompositionText(bool result) const = 0;
};

}  // namespace platform
