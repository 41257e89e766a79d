// DXC_dinput: the mouse, read through the platform's relative mouse device.
#pragma once

#include <cstdint>

#include "platform/input.h"

class DXC_dinput {
    // placeholder: acquisition only; the device set-up and the per-frame reading come with
    // the input layer.
  public:
    explicit DXC_dinput(platform::Input& device);
    virtual ~DXC_dinput() = default;
    DXC_dinput(const DXC_dinput&) = delete;
    DXC_dinput& operator=(const DXC_dinput&) = delete;

    // 1 takes the mouse (and drops one reading, which clears what piled up meanwhile); any
    // other value lets it go.
    void SetAcquire(int on);

    uint8_t absoluteCursor = 1;
    int16_t x = 0;
    int16_t y = 0;
    int16_t wheel = 0;

  private:
    platform::Input& device_;
};
