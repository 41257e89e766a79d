// The game-server messages whose handlers live with the network state: server values, map
// markers, market lists, bag item values, the kill and death count, the focused NPC's health
// and the rebirth announcement. "body" handlers get the message from offset 6 and its length.
#pragma once

#include <cstdint>

class CGame;

void OnMsgMarketSellerList(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgMarketItemList(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRebirth(CGame& game);
void OnMsgItemEndurance(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgItemWeight(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgKillDeathCount(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgSetValue(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgShowMapMarkers(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgMarkerAnnouncement(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgNpcHealth(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRemoveMapMarker(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgAddMapMarker(CGame& game, const uint8_t* body, uint32_t length);

// Applies the value of a server key text (compared exactly, in the table's order); an unknown
// key does nothing.
void ApplyServerValue(CGame& game, const char* key, int32_t value1, int32_t value2);
