// The answers to the player's production requests (fishing, manufacturing, crafting, stones,
// recipes).
#pragma once

#include <cstdint>

// Declares the handlers for production answers, all with the signature of NotifyHandler so that
// the dispatch table can hold them as plain function pointers. A handler whose parameters change
// no longer fits its row there. Handlers that need no fields still take the message and its length
// for that reason.
class CGame;

void OnNotifyFishingStarted(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyFishChance(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyFishCaught(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyFishFailed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyFishingEnded(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyManufactureDone(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyManufactureFailed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCraftDone(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCraftFailed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStoneResult(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRecipeCraftResult(CGame& game, const uint8_t* message, uint32_t length);
