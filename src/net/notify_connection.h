// The notifications that steer the connection and the player's situation in the world: close,
// disconnect, forced logout and recall, restrictions, observer mode, event portals, the
// motion unlock and the alternative dialog sprites.
#pragma once

#include <cstdint>

class CGame;

void OnNotifyCloseClient(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyDisconnect(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyForcedLogout(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyForcedRecall(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMoveRestricted(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAttackProhibition(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyObserverMode(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMapFlagSet(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMapFlagClear(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMotionUnlock(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyLoadDialogSprites(CGame& game, const uint8_t* message, uint32_t length);
// NOTIFY_UNUSED: taken and ignored.
void OnNotifyUnused(CGame& game, const uint8_t* message, uint32_t length);

// The notifications that only show fixed event lines, from one table by code.
void ShowFixedNotice(CGame& game, const uint8_t* message, uint32_t length);
// The keeper refuses a deposit: its notice, and the oldest waiting deposit's item is free.
void OnNotifyDepositFull(CGame& game, const uint8_t* message, uint32_t length);
