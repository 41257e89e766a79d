// Server values, map markers, market lists, bag item values, the kill and death count, the
// focused NPC's health and the rebirth announcement.
#include "net/game_replies.h"

void OnMsgMarketSellerList(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgMarketItemList(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgItemEndurance(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgItemWeight(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgKillDeathCount(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgSetValue(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgShowMapMarkers(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgMarkerAnnouncement(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgNpcHealth(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgRemoveMapMarker(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgAddMapMarker(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgRebirth(CGame&) {
    // placeholder
}
