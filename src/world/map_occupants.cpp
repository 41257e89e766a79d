// Placing what the server reports in the view window: occupants, corpses, ground items and
// dynamic objects, with the position tables and the floating-text links.
#include "core/game.h"
#include "world/map_data.h"

int CMapData::SetOwner(int32_t, int, int, const OwnerLook&, char*, int, int, int, int, int, int) {
    // placeholder
    return 0;
}

void CMapData::RemoveOwner(int32_t, char*) {
    // placeholder
}

int CMapData::SetCorpse(int32_t, int, int, const OwnerLook&, const char*) {
    // placeholder
    return 0;
}

int CMapData::SetGroundItem(int, int, int16_t, int16_t, int32_t, int) {
    // placeholder
    return 0;
}

int CMapData::SetDynamicObject(int, int, int16_t, int) {
    // placeholder
    return 0;
}

int CMapData::AttachOwnerText(int32_t, int, int, int) {
    // placeholder
    return 0;
}

int CMapData::AttachOwnerTextAnywhere(int32_t, int) {
    // placeholder
    return 0;
}

void CMapData::DeleteOwnerText(int, int) {
    // placeholder
}

void CMapData::ClearCorpseText(int, int) {
    // placeholder
}

int CMapData::GetOwnerAt(int, int, char*, int16_t*, int32_t*, int16_t*) const {
    // placeholder
    return 0;
}

bool CMapData::GetOwnerById(int32_t, OwnerIdentity&) const {
    // placeholder
    return false;
}
