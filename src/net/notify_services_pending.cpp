// The dialog and feature services the notifications call, as far as their own subsystems have
// not built them yet: each does the least its callers need.
#include <cstring>

#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_services.h"

void OnNotifyGuildJoinApproved(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
void OnNotifyGuildJoinRefused(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
void OnNotifyGuildLeaveApproved(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
void OnNotifyGuildLeaveRefused(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
void OnNotifyGuildJoinRequest(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
void OnNotifyGuildLeaveRequest(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
void OnNotifyGuildDismissed(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the guild request queue comes with the guild dialogs.
}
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
void OnNotifyExchangeOpened(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the exchange comes with its issue.
}
void OnNotifyExchangeItem(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the exchange comes with its issue.
}
void OnNotifyExchangeItemRemoved(CGame&, int16_t) {
    // placeholder: the exchange comes with its issue.
}
void OnNotifyQuestOffer(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the quest offer comes with the quest dialog.
}
void OnNotifyQuestStatus(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the quest slots are written with the quest dialog.
}
void OnNotifyCrusadeStructures(CGame&, const uint8_t*, uint32_t, int) {
    // placeholder: the structure table is filled with the war dialogs.
}
void OnNotifyCrusadeReport(CGame&, const char*, const int32_t*, const int32_t*, int) {
    // placeholder: the report page comes with the war dialogs.
}
void ShowCrusadeReward(CGame&, int32_t) {
    // placeholder: the reward page comes with the war dialogs.
}
void ShowCrusadeOutcome(CGame&, int32_t) {
    // placeholder: the outcome page comes with the war dialogs.
}
void RequestCrusadeMapInfo(CGame& game, const char* mapName, int32_t kind) {
    // placeholder: the request alone; the war dialogs keep its time.
    game.SendGameMessage(MSG_COMMON_COMMAND, CMD_CRUSADE_MAP_QUERY, 0, kind, 0, 0, mapName, 0);
}

void OnNotifyTopLists(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the top lists come with the side menu.
}
void OnNotifyKillMessage(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the kill list comes with its issue.
}
void OnNotifyCounterTopTen(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the Counter scoreboard comes with the events.
}
void OnNotifyCounterScore(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the Counter score comes with the events.
}
void OnNotifyStallItem(CGame&, const uint8_t*, uint32_t) {
    // placeholder: the stall browse list comes with the markets.
}
