// The dialog and feature services the notifications call, as far as their own subsystems have
// not built them yet: each does the least its callers need.
#include <cstring>

#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_services.h"

void OnNotifySellOffer(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the sell confirmation comes with the shop dialogs.
}
void OnNotifyRepairOffer(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the repair confirmation comes with the shop dialogs.
}
void OnNotifyItemDeposited(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the warehouse comes with its issue.
}
void OnNotifyItemGivenToNpc(CGame&, const uint8_t*, uint32_t) {
    // placeholder: handing items to NPCs comes with the item hand-over.
}
void OnNotifyStallItem(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the stall browse list comes with the markets.
}
