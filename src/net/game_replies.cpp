// Server values, map markers, market lists, bag item values, the kill and death count, the
// focused NPC's health and the rebirth announcement.
#include "core/game.h"

void CGame::OnMsgMarketSellerList(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgMarketItemList(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgItemEndurance(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgItemWeight(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgKillDeathCount(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgSetValue(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgShowMapMarkers(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgMarkerAnnouncement(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgNpcHealth(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgRemoveMapMarker(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgAddMapMarker(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgRebirth() {
    // placeholder
}
