// DXC_dinput: taking and releasing the mouse.
#include "media/mouse.h"

DXC_dinput::DXC_dinput(platform::Input& device) : device_(device) {}

void DXC_dinput::SetAcquire(int on) {
    if (on == 1) {
        device_.Acquire();
        platform::MouseDeviceState scratch;
        device_.ReadDevice(scratch);
    } else {
        device_.Unacquire();
    }
}
