// The dialog and feature services the notifications call, as far as their own subsystems have
// not built them yet: each does the least its callers need.
#include <cstring>

#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_services.h"

void OnNotifyExchangeOpened(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the exchange comes with its issue.
}
void OnNotifyExchangeItem(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the exchange comes with its issue.
}
void OnNotifyExchangeItemRemoved(CGame&, int16_t) {
    // placeholder: the exchange comes with its issue.
}
