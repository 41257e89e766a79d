// DispatchNotification: the notifications of the game server, by code.
#include "net/notify_dispatch.h"

void DispatchNotification(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}
