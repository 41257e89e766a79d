// Placing what the server reports in the view window: occupants, corpses, ground items and
// dynamic objects, with the position tables and the floating-text links.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "media/sound.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

// Names are compared, stored and handed back on their first 10 characters.
constexpr size_t kNameChars = 10;

// The squares searched around a position before the whole window: for full records, for
// corpses of the same name and for text links (half widths).
constexpr int kOwnerSearchReach = 7;
constexpr int kCorpseNameReach = 2;
constexpr int kTextSearchReach = 4;

constexpr uint8_t kSteadyCorpse = 255;

// Aura kinds with a fixed last frame; other kinds keep the one they had.
struct AuraLength {
    int32_t kind;
    int32_t lastFrame;
};
constexpr AuraLength kAuraLengths[] = {{1, 13}, {2, 11}};

// Dynamic objects: the sound-free sparkles left by a removed type 1, and the fade-out that
// types 10 and 11 turn into when removed.
constexpr int16_t kDynamicFire = 1;
constexpr int16_t kDynamicDrifting = 2;
constexpr int16_t kDynamicLowFrames = 6;
constexpr int16_t kDynamicHighFrames = 7;
constexpr int16_t kDynamicFlickering = 10;
constexpr int16_t kDynamicSteady = 11;
constexpr int16_t kDynamicFading = 12;

constexpr int kEffectItemSparkle = 14;
constexpr int kEffectFireEnd = 15;

bool HoldsLive(const CTile& cell, int32_t id) {
    return cell.ownerType != 0 && cell.ownerId == id;
}
bool HoldsCorpse(const CTile& cell, int32_t id) {
    return cell.corpseType != 0 && cell.corpseId == id;
}
bool HoldsSteadyCorpse(const CTile& cell, int32_t id) {
    return HoldsCorpse(cell, id) && cell.corpseFrame == kSteadyCorpse;
}

// A name of up to 10 characters into a field of at least 11 bytes, zero-padded.
void CopyName(char* dest, const char* source) {
    std::memset(dest, 0, kNameChars + 1);
    if (source != nullptr) std::memcpy(dest, source, strnlen(source, kNameChars));
}
void EmptyName(char* name) {
    if (name != nullptr) std::memset(name, 0, kNameChars + 1);
}
bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, kNameChars) == 0;
}

int32_t AuraKind(const OwnerLook& look) {
    return (static_cast<uint16_t>(look.appearance[3]) >> 4) & 0x0F;
}

bool IsMoveMotion(int motion) {
    return motion == MOTION_MOVE || motion == MOTION_RUN || motion == MOTION_DAMAGE_MOVE ||
           motion == MOTION_ATTACK_MOVE;
}

// Visits the window cells of map columns x0..x1 and rows y0..y1 that lie in the window, column
// by column, until visit returns true; whether it did.
template <typename Visit>
bool ScanWindow(CMapData& map, int x0, int y0, int x1, int y1, Visit visit) {
    const int firstX = std::max(x0, static_cast<int>(map.pivotX));
    const int lastX = std::min(x1, map.pivotX + kViewColumns - 1);
    const int firstY = std::max(y0, static_cast<int>(map.pivotY));
    const int lastY = std::min(y1, map.pivotY + kViewRows - 1);
    for (int x = firstX; x <= lastX; ++x) {
        for (int y = firstY; y <= lastY; ++y) {
            if (visit(map.cells[x - map.pivotX][y - map.pivotY], x, y)) return true;
        }
    }
    return false;
}
template <typename Visit>
bool ScanWholeWindow(CMapData& map, Visit visit) {
    return ScanWindow(map, map.pivotX, map.pivotY, map.pivotX + kViewColumns - 1,
                      map.pivotY + kViewRows - 1, visit);
}

// Where an object was found: its cell, the cell's map position, and whether as a corpse.
struct Found {
    CTile* cell = nullptr;
    int x = 0;
    int y = 0;
    bool corpse = false;
};

enum class CorpseMatch { kAny, kSteadyOnly };

// The first cell in the square (column by column) holding the id, the live occupant tested
// before the corpse in each cell.
Found FindInSquare(CMapData& map, int32_t id, int x0, int y0, int x1, int y1, CorpseMatch match) {
    Found found;
    ScanWindow(map, x0, y0, x1, y1, [&](CTile& cell, int x, int y) {
        const bool live = HoldsLive(cell, id);
        const bool corpse =
            match == CorpseMatch::kAny ? HoldsCorpse(cell, id) : HoldsSteadyCorpse(cell, id);
        if (!live && !corpse) return false;
        found = {&cell, x, y, !live};
        return true;
    });
    return found;
}
Found FindInWindow(CMapData& map, int32_t id, CorpseMatch match) {
    return FindInSquare(map, id, map.pivotX, map.pivotY, map.pivotX + kViewColumns - 1,
                        map.pivotY + kViewRows - 1, match);
}

// Deletes a floating text and empties its slot; slot 0 is "no text".
void DeleteFloatingText(CGame& game, int32_t slot) {
    if (slot > 0 && slot < static_cast<int32_t>(game.floatingTexts.size())) {
        game.floatingTexts[static_cast<size_t>(slot)].reset();
    }
}

}  // namespace

void CopyOccupantToCorpse(CTile& cell) {
    cell.corpseId = cell.ownerId;
    cell.corpseType = cell.ownerType;
    cell.corpseDirection = cell.ownerDirection;
    std::memcpy(cell.corpseAppearance, cell.ownerAppearance, sizeof cell.corpseAppearance);
    std::memcpy(cell.corpseColours, cell.ownerColours, sizeof cell.corpseColours);
    cell.corpseStatus = cell.ownerStatus;
    std::memcpy(cell.corpseName, cell.ownerName, sizeof cell.corpseName);
    cell.corpseTextIndex = cell.ownerTextIndex;
    cell.corpseFrame = kSteadyCorpse;
}

namespace {

// Empties the live occupant of a cell: its motion and frame stay for a refresh placed here.
void EmptyOccupant(CTile& cell) {
    cell.ownerId = 0;
    cell.ownerType = 0;
    std::memset(cell.ownerName, 0, sizeof cell.ownerName);
    cell.ownerTextIndex = 0;
}
void EmptyCorpse(CTile& cell) {
    cell.corpseId = 0;
    cell.corpseType = 0;
    cell.corpseTextIndex = 0;
}

// The occupant leaves the view: its text goes with it.
void RemoveOccupant(CMapData& map, CTile& cell) {
    DeleteFloatingText(*map.game, cell.ownerTextIndex);
    EmptyOccupant(cell);
    cell.ownerEffectKind = 0;
}
// The corpse fades out (the animation removes it); its text goes at once.
void FadeCorpse(CMapData& map, CTile& cell) {
    cell.corpseFrame = 0;
    DeleteFloatingText(*map.game, cell.corpseTextIndex);
    cell.corpseTextIndex = 0;
}

// A dying occupant that something else steps onto becomes the cell's steady corpse.
void TurnDyingIntoCorpse(CMapData& map, CTile& cell, int x, int y) {
    CopyOccupantToCorpse(cell);
    cell.corpseFrameTime = map.now;
    map.RememberObject(cell.ownerId, x, y, ObjectPlace::kCorpse);
    EmptyOccupant(cell);
    cell.ownerEffectKind = 0;
    cell.ownerEffectFrame = 0;
    cell.ownerEffectFrameCount = 0;
    cell.ownerEffectFrameTime = 0;
}

// What an object brings from the cell it was found in.
struct Carried {
    int32_t textIndex = 0;
    int32_t auraFrame = 0;
    int32_t auraLastFrame = 0;
};

// Takes the object out of the cell it was found in, keeping what travels with it. Scanned
// marks a find by search rather than by the remembered position: the scanned occupant also
// loses its aura kind, the scanned corpse its name.
Carried TakeFrom(const Found& found, bool scanned) {
    CTile& cell = *found.cell;
    Carried carried;
    carried.auraFrame = cell.ownerEffectFrame;
    carried.auraLastFrame = cell.ownerEffectFrameCount;
    if (found.corpse) {
        carried.textIndex = cell.corpseTextIndex;
        EmptyCorpse(cell);
        if (scanned) std::memset(cell.corpseName, 0, sizeof cell.corpseName);
    } else {
        carried.textIndex = cell.ownerTextIndex;
        EmptyOccupant(cell);
        if (scanned) cell.ownerEffectKind = 0;
    }
    return carried;
}

// One record on its way into a cell.
struct Placement {
    int32_t id = 0;
    int x = 0;  // the record's own position (a dying record's cell)
    int y = 0;
    OwnerLook look;
    char name[kNameChars + 2] = {};
    int motion = 0;
    int params[3] = {};
    bool corpse = false;
    int frame = 0;
    Carried carried;
};

// Where the remembered position points, when it still holds the id: a live occupant, or a
// steady corpse. stale is set when the remembered position lies outside the window (it is
// then forgotten).
Found FindRemembered(CMapData& map, int32_t id, bool& stale, ObjectPlace& place) {
    stale = false;
    place = map.objectState[id];
    Found found;
    if (place == ObjectPlace::kUnknown) return found;
    const int x = map.objectX[id];
    const int y = map.objectY[id];
    CTile* const cell = map.ViewCell(x, y);
    if (cell == nullptr) {
        map.ForgetObject(id);
        stale = true;
        return found;
    }
    const bool corpse = place == ObjectPlace::kCorpse;
    if (corpse ? HoldsSteadyCorpse(*cell, id) : HoldsLive(*cell, id)) found = {cell, x, y, corpse};
    return found;
}

void ApplyAura(CMapData& map, CTile& cell, const Placement& p) {
    const int32_t kind = AuraKind(p.look);
    cell.ownerEffectKind = kind;
    if (kind == 0) return;
    if (p.motion == MOTION_REFRESH) {
        cell.ownerEffectFrameTime = map.now;
        cell.ownerEffectFrame = 0;
    }
    cell.ownerEffectFrameCount = p.carried.auraLastFrame;
    for (const AuraLength& aura : kAuraLengths) {
        if (aura.kind == kind) cell.ownerEffectFrameCount = aura.lastFrame;
    }
}

// Puts the record into the window cell of map cell (x, y), inside the window; 1 when placed.
int Place(CMapData& map, int x, int y, const Placement& p) {
    CGame& game = *map.game;
    CTile* cell = map.ViewCell(x, y);
    if (!p.corpse && cell->ownerType != 0) {
        // A dying record lands on its own cell, when that is in the window.
        CTile* const own = p.motion == MOTION_DYING ? map.ViewCell(p.x, p.y) : nullptr;
        if (own != nullptr) {
            cell = own;
            x = p.x;
            y = p.y;
        }
        if (cell->ownerType != 0 && cell->ownerMotion == MOTION_DYING) {
            TurnDyingIntoCorpse(map, *cell, x, y);
        }
        if (cell->ownerType != 0) {
            if (p.id != game.playerObjectId && cell->ownerId == game.playerObjectId) {
                game.RequestObjectInfo(p.id);
            }
            return 0;
        }
    }
    if (p.corpse) {
        cell->corpseType = p.look.type;
        cell->corpseDirection = p.look.direction;
        std::memcpy(cell->corpseAppearance, p.look.appearance, sizeof cell->corpseAppearance);
        std::memcpy(cell->corpseColours, p.look.colours, sizeof cell->corpseColours);
        cell->corpseId = static_cast<int16_t>(p.id);
        cell->corpseStatus = p.look.status;
        CopyName(cell->corpseName, p.name);
        cell->corpseTextIndex = p.carried.textIndex;
        cell->corpseFrameTime = map.now;
    } else {
        cell->ownerType = p.look.type;
        cell->ownerDirection = p.look.direction;
        std::memcpy(cell->ownerAppearance, p.look.appearance, sizeof cell->ownerAppearance);
        std::memcpy(cell->ownerColours, p.look.colours, sizeof cell->ownerColours);
        cell->ownerStatus = p.look.status;
        cell->ownerAdminLevel = p.look.adminLevel;
        for (int i = 0; i < 3; ++i) cell->ownerMotionParams[i] = static_cast<int16_t>(p.params[i]);
        cell->ownerEffectFrame = p.carried.auraFrame;
        cell->ownerEffectFrameCount = p.carried.auraLastFrame;
        cell->ownerId = static_cast<int16_t>(p.id);
        CopyName(cell->ownerName, p.name);
        cell->ownerTextIndex = p.carried.textIndex;
        cell->ownerFrameTime = map.now;
        if (p.motion != MOTION_REFRESH) {
            cell->ownerMotion = static_cast<uint8_t>(p.motion);
            cell->ownerFrame = static_cast<uint8_t>(p.frame);
        }
    }
    // The aura fields are the live occupant's: a corpse laid under one leaves them alone.
    if (!p.corpse) ApplyAura(map, *cell, p);
    // The table says what the cell now holds.
    map.RememberObject(p.id, x, y, p.corpse ? ObjectPlace::kCorpse : ObjectPlace::kLive);
    return 1;
}

// A full record at (p.x, p.y), inside the window.
int PlaceFullRecord(CMapData& map, Placement& p) {
    bool stale = false;
    ObjectPlace remembered = ObjectPlace::kUnknown;
    Found found = FindRemembered(map, p.id, stale, remembered);
    if (stale) {
        // A live occupant remembered outside the window is asked for again.
        if (remembered == ObjectPlace::kLive) map.game->RequestObjectInfo(p.id);
        return 0;
    }
    bool scanned = false;
    if (found.cell == nullptr) {
        found = FindInSquare(map, p.id, p.x - kOwnerSearchReach, p.y - kOwnerSearchReach,
                             p.x + kOwnerSearchReach, p.y + kOwnerSearchReach, CorpseMatch::kAny);
        scanned = true;
    }
    if (found.cell != nullptr) p.carried = TakeFrom(found, scanned);
    // Remembered even when the placement is refused: the next record finds the object by a
    // search or by the server's answer.
    map.RememberObject(
        p.id, p.x, p.y,
        found.cell != nullptr && found.corpse ? ObjectPlace::kCorpse : ObjectPlace::kLive);
    return Place(map, p.x, p.y, p);
}

// The object leaves the window from the cell it was found in.
void DropFromWindow(CMapData& map, const Found& found, int32_t id) {
    if (found.corpse) {
        FadeCorpse(map, *found.cell);
    } else {
        RemoveOccupant(map, *found.cell);
    }
    map.ForgetObject(id);
}

// A short record (or a refresh) of an object already in the window; name receives its stored
// name.
int PlaceShortRecord(CMapData& map, Placement& p, char* name) {
    CGame& game = *map.game;
    bool stale = false;
    ObjectPlace remembered = ObjectPlace::kUnknown;
    Found found = FindRemembered(map, p.id, stale, remembered);
    if (stale) return 0;
    if (found.cell == nullptr) found = FindInWindow(map, p.id, CorpseMatch::kAny);
    if (found.cell == nullptr) {
        game.RequestObjectInfo(p.id);
        EmptyName(name);
        return 0;
    }

    int targetX = found.x;
    int targetY = found.y;
    int dx = 0;
    int dy = 0;
    // A bad direction places the object where it is.
    if (IsMoveMotion(p.motion) && DirectionStep(p.look.direction, dx, dy)) {
        targetX += dx;
        targetY += dy;
    }
    CTile* const target = map.ViewCell(targetX, targetY);
    if (target == nullptr) {
        // Moving out over the window's edge: the object leaves the view.
        DropFromWindow(map, found, p.id);
        EmptyName(name);
        return 0;
    }
    const bool movesOntoOther = target->ownerType != 0 && !(target == found.cell && !found.corpse);
    if (p.id != game.playerObjectId && movesOntoOther) {
        game.RequestObjectInfo(p.id);
        EmptyName(name);
        return 0;
    }

    const CTile& from = *found.cell;
    if (p.motion == MOTION_REFRESH) {
        p.carried.auraFrame = 0;
        p.carried.auraLastFrame = 0;
    } else {
        // Only the direction comes from the record; the look is the stored one.
        const uint8_t direction = p.look.direction;
        OwnerLook& look = p.look;
        if (found.corpse) {
            look.type = from.corpseType;
            std::memcpy(look.appearance, from.corpseAppearance, sizeof look.appearance);
            std::memcpy(look.colours, from.corpseColours, sizeof look.colours);
            look.status = from.corpseStatus;
            look.adminLevel = from.corpseAdminLevel;
        } else {
            look.type = from.ownerType;
            std::memcpy(look.appearance, from.ownerAppearance, sizeof look.appearance);
            std::memcpy(look.colours, from.ownerColours, sizeof look.colours);
            look.status = from.ownerStatus;
            look.adminLevel = from.ownerAdminLevel;
            p.carried.auraFrame = from.ownerEffectFrame;
            p.carried.auraLastFrame = from.ownerEffectFrameCount;
        }
        look.direction = direction;
    }
    p.carried.textIndex = found.corpse ? from.corpseTextIndex : from.ownerTextIndex;
    CopyName(p.name, found.corpse ? from.corpseName : from.ownerName);
    if (name != nullptr) CopyName(name, p.name);

    if (found.corpse) {
        EmptyCorpse(*found.cell);
    } else {
        EmptyOccupant(*found.cell);
    }
    map.RememberObject(p.id, targetX, targetY,
                       found.corpse ? ObjectPlace::kCorpse : ObjectPlace::kLive);
    return Place(map, targetX, targetY, p);
}

// The cell holding the id as a live occupant or a corpse of any frame: the remembered one,
// else the first found in the window.
Found FindHolder(CMapData& map, int32_t id) {
    bool stale = false;
    ObjectPlace remembered = ObjectPlace::kUnknown;
    Found found = FindRemembered(map, id, stale, remembered);
    if (found.cell == nullptr) found = FindInWindow(map, id, CorpseMatch::kAny);
    return found;
}

}  // namespace

int CMapData::SetOwner(int32_t objectId, int x, int y, const OwnerLook& look, char* name,
                       int motion, int param1, int param2, int param3, int corpse, int frame) {
    if (!hasWindow || objectId < 0) return 0;
    Placement p;
    p.x = x;
    p.y = y;
    p.look = look;
    CopyName(p.name, name);
    p.motion = motion;
    p.params[0] = param1;
    p.params[1] = param2;
    p.params[2] = param3;
    p.corpse = corpse != 0;
    p.frame = frame;

    if (objectId >= kMapObjectIds) {
        p.id = objectId - kMapObjectIds;
        if (p.id >= kMapObjectIds) return 0;
        return PlaceShortRecord(*this, p, name);
    }
    p.id = objectId;
    if (!IsInView(x, y)) {
        RemoveOwner(objectId, name);
        return 0;
    }
    if (motion == MOTION_REFRESH) return PlaceShortRecord(*this, p, name);
    return PlaceFullRecord(*this, p);
}

void CMapData::RemoveOwner(int32_t objectId, char* name) {
    if (!hasWindow || objectId < 0 || objectId >= kMapObjectIds) return;
    bool stale = false;
    ObjectPlace remembered = ObjectPlace::kUnknown;
    const Found atRemembered = FindRemembered(*this, objectId, stale, remembered);
    if (stale) return;
    if (atRemembered.cell != nullptr) {
        DropFromWindow(*this, atRemembered, objectId);
        // A corpse the server takes away is asked for again.
        if (atRemembered.corpse) game->RequestObjectInfo(objectId);
        EmptyName(name);
        return;
    }
    const Found found = FindInWindow(*this, objectId, CorpseMatch::kSteadyOnly);
    if (found.cell != nullptr) {
        DropFromWindow(*this, found, objectId);
    } else {
        game->RequestObjectInfo(objectId);
    }
    EmptyName(name);
}

int CMapData::SetCorpse(int32_t objectId, int x, int y, const OwnerLook& look, const char* name) {
    // The id indexes the position tables; the type indexes the frame table, and 0 is no corpse.
    if (!hasWindow || objectId < 0 || objectId >= kMapObjectIds) return 0;
    if (look.type <= 0 || look.type >= kOwnerTypes) return 0;
    char corpseName[kNameChars + 2] = {};
    CopyName(corpseName, name);
    // A character has one corpse: an older one of the same name goes, a nearby one if there
    // is one, else every one in the window.
    bool removed = false;
    const auto removeSameName = [&corpseName, &removed](CTile& cell, int, int) {
        if (cell.corpseType != 0 && SameName(cell.corpseName, corpseName)) {
            cell.corpseType = 0;
            std::memset(cell.corpseName, 0, sizeof cell.corpseName);
            removed = true;
        }
        return false;
    };
    CTile* const cell = ViewCell(x, y);
    if (cell == nullptr) {
        ScanWholeWindow(*this, removeSameName);
        return 0;
    }
    // An id is held by one cell in one role, whatever order the snapshot lists them in: the
    // live occupant or older corpse holding it gives it up, with its text link.
    const Found held = FindHolder(*this, objectId);
    if (held.cell != nullptr) {
        const int32_t textIndex =
            held.corpse ? held.cell->corpseTextIndex : held.cell->ownerTextIndex;
        if (held.corpse) {
            EmptyCorpse(*held.cell);
        } else {
            EmptyOccupant(*held.cell);
            held.cell->ownerEffectKind = 0;
        }
        cell->corpseTextIndex = textIndex;
    }
    ScanWindow(*this, x - kCorpseNameReach, y - kCorpseNameReach, x + kCorpseNameReach,
               y + kCorpseNameReach, removeSameName);
    if (!removed) ScanWholeWindow(*this, removeSameName);

    cell->corpseId = static_cast<int16_t>(objectId);
    cell->corpseType = look.type;
    cell->corpseDirection = look.direction;
    std::memcpy(cell->corpseAppearance, look.appearance, sizeof cell->corpseAppearance);
    std::memcpy(cell->corpseColours, look.colours, sizeof cell->corpseColours);
    cell->corpseStatus = look.status;
    CopyName(cell->corpseName, corpseName);
    cell->corpseAdminLevel = 0;
    cell->corpseFrame = kSteadyCorpse;
    RememberObject(objectId, x, y, ObjectPlace::kCorpse);
    return 1;
}

int CMapData::SetGroundItem(int x, int y, int16_t sprite, int16_t frame, int32_t colour,
                            int dropped) {
    CTile* const cell = ViewCell(x, y);
    if (cell == nullptr) return 0;
    cell->itemSprite = sprite;
    cell->itemSpriteFrame = frame;
    cell->itemColour = static_cast<int8_t>(colour & 0xFF);
    if (sprite == 0 || dropped != 1) return 1;

    const HearingCell centre = HearingCellOffset();
    const int centreX = game->viewX / 32 + centre.x;
    const int centreY = game->viewY / 32 + centre.y;
    game->PlaySoundEffect(SOUND_EFFECT, kSoundItemDrop,
                          std::max(std::abs(centreX - x), std::abs(centreY - y)), 0);
    game->AddEffect(kEffectItemSparkle, 32 * x, 32 * y, 0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        const int a = game->host.random().Below(20);
        const int b = game->host.random().Below(20);
        const int8_t startFrame = static_cast<int8_t>(game->host.random().Below(2));
        game->AddEffect(kEffectItemSparkle, 32 * x + 10 - a, 32 * y + 10 - b, 0, 0, startFrame, 0);
    }
    return 1;
}

int CMapData::SetDynamicObject(int x, int y, int16_t type, int flag) {
    CTile* const cell = ViewCell(x, y);
    if (cell == nullptr) return 0;
    const int16_t oldType = cell->dynamicType;
    cell->dynamicType = type;
    cell->dynamicFrame = static_cast<int8_t>(game->host.random().Below(5));
    cell->dynamicFrameTime = game->host.clock().NowMs();
    cell->dynamicOffset[0] = cell->dynamicOffset[1] = 0;
    cell->dynamicSpeed[0] = cell->dynamicSpeed[1] = 0;
    switch (type) {
        case 0:
            if (oldType == kDynamicFire) {
                game->AddEffect(kEffectFireEnd, 32 * x, 32 * y, 0, 0, 0, 0);
                for (int i = 0; i < 3; ++i) {
                    const int a = game->host.random().Below(20);
                    const int b = game->host.random().Below(40);
                    game->AddEffect(kEffectFireEnd, 32 * x + 10 - a, 32 * y + 20 - b, 0, 0, 0, 0);
                }
            } else if (oldType == kDynamicFlickering || oldType == kDynamicSteady) {
                cell->dynamicType = kDynamicFading;
                cell->dynamicFrame = 0;
            }
            break;
        case kDynamicDrifting:
            cell->dynamicOffset[0] = static_cast<int8_t>(game->host.random().Below(40) - 20);
            cell->dynamicOffset[1] = static_cast<int8_t>(game->host.random().Below(40) - 20);
            cell->dynamicSpeed[0] = static_cast<int8_t>(game->host.random().Below(10) - 5);
            cell->dynamicSpeed[1] = static_cast<int8_t>(game->host.random().Below(10) - 5);
            break;
        case kDynamicLowFrames:
            cell->dynamicFrame = static_cast<int8_t>(game->host.random().Below(4));
            break;
        case kDynamicHighFrames:
            cell->dynamicFrame = static_cast<int8_t>(4 + game->host.random().Below(4));
            break;
        case kDynamicFlickering:
            if (flag != 0) {
                // A negative frame delays the first visible one.
                cell->dynamicFrame = static_cast<int8_t>(-game->host.random().Below(8));
            } else {
                cell->dynamicType = kDynamicSteady;
                cell->dynamicFrame = static_cast<int8_t>(game->host.random().Below(8));
            }
            break;
        default:
            break;
    }
    return 1;
}

int CMapData::AttachOwnerText(int32_t objectId, int x, int y, int slot) {
    if (!IsInView(x, y)) return 0;
    const Found near = FindInSquare(*this, objectId, x - kTextSearchReach, y - kTextSearchReach,
                                    x + kTextSearchReach, y + kTextSearchReach, CorpseMatch::kAny);
    if (near.cell == nullptr) return AttachOwnerTextAnywhere(objectId, slot);
    (near.corpse ? near.cell->corpseTextIndex : near.cell->ownerTextIndex) = slot;
    return 1;
}

int CMapData::AttachOwnerTextAnywhere(int32_t objectId, int slot) {
    if (!hasWindow || objectId < 0 || objectId >= kMapObjectIds) return 0;
    const Found found = FindInWindow(*this, objectId, CorpseMatch::kAny);
    if (found.cell == nullptr) return 0;
    (found.corpse ? found.cell->corpseTextIndex : found.cell->ownerTextIndex) = slot;
    return 1;
}

void CMapData::DeleteOwnerText(int x, int y) {
    CTile* const cell = ViewCell(x, y);
    if (cell == nullptr) return;
    DeleteFloatingText(*game, cell->ownerTextIndex);
    cell->ownerTextIndex = 0;
}

void CMapData::ClearCorpseText(int x, int y) {
    CTile* const cell = ViewCell(x, y);
    if (cell != nullptr) cell->corpseTextIndex = 0;
}

void CMapData::ClearOwnerText(int x, int y) {
    CTile* const cell = ViewCell(x, y);
    if (cell != nullptr) cell->ownerTextIndex = 0;
}

int CMapData::GetOwnerAt(int x, int y, char* name, int16_t* ownerType, int32_t* status,
                         int16_t* objectId) const {
    const CTile* const cell = ViewCell(x, y);
    if (cell == nullptr) {
        EmptyName(name);
        return 0;
    }
    if (name != nullptr) {
        CopyName(name, cell->ownerType != 0 ? cell->ownerName : "");
    }
    if (ownerType != nullptr) *ownerType = cell->ownerType;
    if (status != nullptr) *status = cell->ownerStatus;
    if (objectId != nullptr) *objectId = cell->ownerId;
    return 1;
}

bool CMapData::GetOwnerById(int32_t objectId, OwnerIdentity& out) const {
    if (!hasWindow) return false;
    for (const auto& column : cells) {
        for (const CTile& cell : column) {
            if (!HoldsLive(cell, objectId)) continue;
            out.look.type = cell.ownerType;
            out.look.direction = cell.ownerDirection;
            std::memcpy(out.look.appearance, cell.ownerAppearance, sizeof out.look.appearance);
            out.look.status = cell.ownerStatus;
            std::memcpy(out.look.colours, cell.ownerColours, sizeof out.look.colours);
            CopyName(out.name, cell.ownerName);
            return true;
        }
    }
    return false;
}
