// The services of the town, trade, social and war dialogs and of the edition features that
// the notification handlers hand their messages to. Handlers given the message get the whole
// message and its length.
#pragma once

#include <cstdint>

class CGame;

// ---- Town, trade, social and war dialogs ----
void OnNotifyGuildJoinApproved(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildJoinRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildLeaveApproved(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildLeaveRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildJoinRequest(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildLeaveRequest(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildDismissed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySellOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRepairOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemDeposited(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemGivenToNpc(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeOpened(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeItem(CGame& game, const uint8_t* message, uint32_t length);
// Removes exchange entry `entry` (below 20 an own entry, whose bag slot is unlocked).
void OnNotifyExchangeItemRemoved(CGame& game, int16_t entry);
void OnNotifyQuestOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestStatus(CGame& game, const uint8_t* message, uint32_t length);
// flag 0: the first part of the structure list, 1: a further part.
void OnNotifyCrusadeStructures(CGame& game, const uint8_t* message, uint32_t length, int flag);
// The crusade report of a side: four values, then `extraCount` (0..4) further values.
void OnNotifyCrusadeReport(CGame& game, const char* side, const int32_t values[4],
                           const int32_t extra[4], int extraCount);
void ShowCrusadeReward(CGame& game, int32_t value);
void ShowCrusadeOutcome(CGame& game, int32_t winner);
// Asks for the structures of a crusade map.
void RequestCrusadeMapInfo(CGame& game, const char* mapName, int32_t kind);

// ---- Edition features ----
void OnNotifyTopLists(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyKillMessage(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCounterTopTen(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCounterScore(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStallItem(CGame& game, const uint8_t* message, uint32_t length);
// The product name of a Master Craftsman recipe (index 0 or 1; others count as 0).
const char* RecipeProductName(int32_t index);
