// CMouseInterface: the click rectangles of one front-end screen, turning presses and releases
// of the mouse button over them into presses and clicks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/surface.h"

// Results of CMouseInterface::GetStatus.
inline constexpr int MOUSE_RECT_PRESSED = 1;
inline constexpr int MOUSE_RECT_CLICKED = 2;

class CMouseInterface {
  public:
    static constexpr int kSlotCount = 30;  // slots 1..29 are used, slot 0 never

    CMouseInterface() = default;
    virtual ~CMouseInterface() = default;
    CMouseInterface(const CMouseInterface&) = delete;
    CMouseInterface& operator=(const CMouseInterface&) = delete;

    // A rectangle in the first empty slot of 1..29, so the first one added is slot 1; nothing
    // when all are taken.
    void AddRect(int left, int top, int right, int bottom);
    // Called once per frame with the mouse: while the button is down, the first rectangle
    // holding the point strictly inside becomes the pressed one (result MOUSE_RECT_PRESSED);
    // the release inside the pressed rectangle is a click (MOUSE_RECT_CLICKED). Returns the
    // slot the result is about, 0 with result 0 for nothing.
    int GetStatus(int x, int y, int buttonDown, int* result);

    std::array<std::unique_ptr<platform::Rect>, kSlotCount> rects;
    uint8_t pressedIndex = 0;
};
