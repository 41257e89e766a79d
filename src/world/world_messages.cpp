// The world messages of the game server: the view, occupants and their motions, dynamic
// objects, the motion replies and map steps, and the cell snapshot.
#include "world/world_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "actors/actors.h"
#include "config/protocol_choices.h"
#include "core/core.h"
#include "core/game.h"
#include "media/screen_mode.h"
#include "media/sound.h"
#include "net/common_commands.h"
#include "net/message_readers.h"
#include "net/motion_replies.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

// Object ids: players below this, NPCs and monsters from it to kMapObjectIds; from
// kMapObjectIds on, the short record of id - kMapObjectIds.
constexpr uint32_t kFirstNpcId = 10000;

constexpr size_t kPlayerNameChars = 10;
constexpr size_t kNpcNameChars = 5;

// Snapshot entry flags: the parts that follow, in this order.
constexpr uint8_t kCellOwner = 1;
constexpr uint8_t kCellCorpse = 2;
constexpr uint8_t kCellItem = 4;
constexpr uint8_t kCellDynamic = 8;

// Floating-text kinds of the motion records.
constexpr uint8_t kTextDamageLight = 21;  // below 12 points
constexpr uint8_t kTextDamageMedium = 22;
constexpr uint8_t kTextDamageHeavy = 23;  // 40 points and more
constexpr uint8_t kTextSpell = 41;

constexpr int kSoundFailedHit = 17;
constexpr int kSoundRecentreMale = 12;
constexpr int kSoundRecentreFemale = 13;

// Owner types of the arrivals shown with an effect (64, parameter 1).
constexpr int16_t kFirstHeraldType = 43;
constexpr int16_t kLastHeraldType = 47;
constexpr int16_t kEffectArrival = 64;
constexpr int16_t kEffectItemFlash = 4;
// The effect types there are; anything else from the server is not one.
constexpr int kFirstEffectType = 1;
constexpr int kLastEffectType = 252;

// A full record of an occupant: the position, the look and the name.
struct FullRecord {
    uint16_t id = 0;
    int16_t x = 0;
    int16_t y = 0;
    OwnerLook look;
    char name[kPlayerNameChars + 2] = {};
    int8_t dead = 0;
};

// The fields after the object id of a full record, in the player form (ids below 10000) or the
// NPC form; withDeadFlag for motions, not for presences.
void ReadFullRecord(MessageCursor& in, bool playerForm, bool withDeadFlag, FullRecord& r) {
    r.x = ReadI16(in);
    r.y = ReadI16(in);
    r.look.type = ReadI16(in);
    r.look.direction = ReadU8(in);
    if (playerForm) {
        GetText(in, r.name, kPlayerNameChars);
        for (int16_t& word : r.look.appearance) word = ReadI16(in);
        r.look.colours[0] = ReadI32(in);
        r.look.colours[1] = ReadI32(in);
        r.look.status = ReadI32(in);
        r.look.adminLevel = ReadU8(in);
    } else {
        GetText(in, r.name, kNpcNameChars);
        r.look.appearance[1] = ReadI16(in);
        r.look.status = ReadI32(in);
    }
    if (withDeadFlag) r.dead = ReadI8(in);
}

// An occupant or corpse of a snapshot entry.
struct SnapshotOccupant {
    uint16_t id = 0;
    OwnerLook look;
    char name[kPlayerNameChars + 2] = {};
};

void ReadSnapshotOccupant(MessageCursor& in, bool withAdminLevel, SnapshotOccupant& o) {
    o.id = ReadU16(in);
    o.look.type = ReadI16(in);
    o.look.direction = ReadU8(in);
    if (o.id < kFirstNpcId) {
        for (int16_t& word : o.look.appearance) word = ReadI16(in);
        o.look.colours[0] = ReadI32(in);
        o.look.colours[1] = ReadI32(in);
        o.look.status = ReadI32(in);
        GetText(in, o.name, kPlayerNameChars);
        if (withAdminLevel) o.look.adminLevel = ReadU8(in);
    } else {
        o.look.appearance[1] = ReadI16(in);
        o.look.status = ReadI32(in);
        GetText(in, o.name, kNpcNameChars);
    }
}

// One snapshot entry, read whole before any of it is applied.
struct SnapshotEntry {
    int16_t dx = 0;
    int16_t dy = 0;
    uint8_t flags = 0;
    SnapshotOccupant owner;
    SnapshotOccupant corpse;
    int16_t itemSprite = 0;
    int16_t itemFrame = 0;
    uint8_t itemColour = 0;
    uint16_t dynamicType = 0;
};

void ReadSnapshotEntry(MessageCursor& in, SnapshotEntry& e) {
    e.dx = ReadI16(in);
    e.dy = ReadI16(in);
    e.flags = ReadU8(in);
    if (e.flags & kCellOwner) ReadSnapshotOccupant(in, true, e.owner);
    if (e.flags & kCellCorpse) ReadSnapshotOccupant(in, false, e.corpse);
    if (e.flags & kCellItem) {
        e.itemSprite = ReadI16(in);
        e.itemFrame = ReadI16(in);
        e.itemColour = ReadU8(in);
    }
    if (e.flags & kCellDynamic) {
        in.Skip(2);
        e.dynamicType = ReadU16(in);
    }
}

void ApplySnapshotEntry(CMapData& map, int16_t originX, int16_t originY, SnapshotEntry& e) {
    // The server's positions wrap as 16-bit values.
    const int16_t x = static_cast<int16_t>(originX + e.dx);
    const int16_t y = static_cast<int16_t>(originY + e.dy);
    if (e.flags & kCellOwner) {
        map.SetOwner(e.owner.id, x, y, e.owner.look, e.owner.name, MOTION_STOP, 0, 0, 0, 0, 0);
    }
    if (e.flags & kCellCorpse) map.SetCorpse(e.corpse.id, x, y, e.corpse.look, e.corpse.name);
    if (e.flags & kCellItem) {
        map.SetGroundItem(x, y, e.itemSprite, e.itemFrame, e.itemColour, 0);
    }
    if (e.flags & kCellDynamic) {
        map.SetDynamicObject(x, y, static_cast<int16_t>(e.dynamicType), 0);
    }
}

bool SamePlayerName(const char* a, const char* b) {
    return a[0] != '\0' && std::strncmp(a, b, kPlayerNameChars) == 0;
}

uint8_t DamageTextKind(int damage) {
    return damage < 12 ? kTextDamageLight : damage < 40 ? kTextDamageMedium : kTextDamageHeavy;
}

// The damage number over an object hit or dying. With stacking on, the numbers already shown
// rise one level and the new one (even 0) is the newest; with it off, the object's texts are
// replaced, and a hit of 0 points shows as a failure when failText is given.
void ShowDamage(CGame& game, int32_t objectId, int damage, const char* format,
                const char* failText) {
    char text[32];
    std::snprintf(text, sizeof text, format, damage);
    if (game.staggerDamage != 0) {
        for (size_t slot = 1; slot < game.floatingTexts.size(); ++slot) {
            CMsg* const msg = game.floatingTexts[slot].get();
            if (msg != nullptr && msg->objectId == objectId && msg->type >= kTextDamageLight &&
                msg->type <= kTextDamageHeavy) {
                ++msg->stackLevel;
            }
        }
        AddObjectText(game, objectId, DamageTextKind(damage), text);
        return;
    }
    game.RemoveObjectTexts(objectId);
    if (damage > 0) {
        AddObjectText(game, objectId, DamageTextKind(damage), text);
    } else if (failText != nullptr) {
        AddObjectText(game, objectId, kTextDamageMedium, failText);
        game.PlaySoundEffect(SOUND_CHARACTER, kSoundFailedHit, 0, 0);
    }
}

// The texts a short record brings over its object; name is the one the placement handed back.
void ShowMotionTexts(CGame& game, int32_t objectId, int motion, int param1, const char* name) {
    const bool hit = motion == MOTION_DAMAGE || motion == MOTION_DAMAGE_MOVE;
    if ((hit || motion == MOTION_DYING) && SamePlayerName(name, game.playerName)) {
        // Being hit cancels the target choice and the skill in use.
        game.targeting = 0;
        game.pendingTarget = -1;
        game.cursorBlink = 0;
        game.StopUsingSkill();
    }
    if (hit) {
        ShowDamage(game, objectId, param1, "-%dPts", " * Failed! *");
    } else if (motion == MOTION_DYING) {
        ShowDamage(game, objectId, param1, "-%dPts!", nullptr);
    } else if (motion == MOTION_MAGIC) {
        game.RemoveObjectTexts(objectId);
        if (param1 >= 0 && static_cast<size_t>(param1) < game.magics.size() &&
            game.magics[static_cast<size_t>(param1)] != nullptr) {
            char text[kMagicNameChars + 2];
            std::snprintf(text, sizeof text, "%s!", game.magics[static_cast<size_t>(param1)]->name);
            AddObjectText(game, objectId, kTextSpell, text);
        }
    }
}

// The player's own record of a refresh: the stored look, and the combat mode it shows.
void RefreshPlayerLook(CGame& game, const FullRecord& r) {
    const bool wasArmed = (static_cast<uint16_t>(game.playerAppearance[1]) & 0xF000) != 0;
    const bool isArmed = (static_cast<uint16_t>(r.look.appearance[1]) & 0xF000) != 0;
    game.playerType = r.look.type;
    std::memcpy(game.playerAppearance, r.look.appearance, sizeof game.playerAppearance);
    std::memcpy(game.playerColours, r.look.colours, sizeof game.playerColours);
    game.playerStatus = r.look.status;
    game.playerAdminByte = r.look.adminLevel;
    if (!wasArmed && isArmed) {
        game.AddEventLine("Converted to attack mode.", kEventLineNotice, 1);
        game.combatMode = 1;
    } else if (wasArmed && !isArmed) {
        game.AddEventLine("Converted to peace mode.", kEventLineNotice, 1);
        game.combatMode = 0;
    }
}

// The player stands on its cell again: the command, the lag count and the camera start over.
void PutPlayerBack(CGame& game, int frame) {
    game.destinationX = game.playerX;
    game.destinationY = game.playerY;
    game.currentCommand = MOTION_STOP;
    PlacePlayer(game, MOTION_STOP, 0, 0, 0, frame);
    game.unconfirmedCommands = 0;
    game.targeting = 0;
    RecentreCamera(game);
}

// A reply counts one motion request answered; a surplus reply leaves the count at 0.
void CountReply(CGame& game) {
    if (game.unconfirmedCommands > 0) --game.unconfirmedCommands;
}

// The view moves one cell with the player and takes the new edge from the snapshot.
void StepView(CGame& game, int direction, int16_t originX, int16_t originY, MessageCursor& in) {
    if (game.mapData != nullptr) game.mapData->ShiftView(direction);
    DecodeMapSnapshot(game, originX, originY, in.Position(), static_cast<uint32_t>(in.Remaining()));
    MarkBackgroundDirty(game);
}

void OnMotionMoved(CGame& game, MessageCursor& in) {
    uint16_t originX = 0;
    uint16_t originY = 0;
    uint8_t direction = 0;
    int8_t staminaCost = 0;
    originX = ReadU16(in);
    originY = ReadU16(in);
    direction = ReadU8(in);
    staminaCost = ReadI8(in);
    in.Skip(1);
    if (in.IsShort()) return;
    game.sp = std::max(0, game.sp - staminaCost);
    StepView(game, direction, static_cast<int16_t>(originX), static_cast<int16_t>(originY), in);
    CountReply(game);
}

void OnMotionRejected(CGame& game, MessageCursor& in) {
    int16_t x = 0;
    int16_t y = 0;
    x = ReadI16(in);
    y = ReadI16(in);
    if (in.IsShort() || game.hp <= 0) return;
    game.playerX = x;
    game.playerY = y;
    PutPlayerBack(game, 0);
    MarkBackgroundDirty(game);
}

void OnMotionRecentre(CGame& game, MessageCursor& in, uint16_t kind) {
    const uint16_t id = ReadU16(in);
    FullRecord r;
    ReadFullRecord(in, true, false, r);
    if (in.IsShort() || game.hp <= 0 || id != game.playerObjectId) return;
    game.playerX = r.x;
    game.playerY = r.y;
    game.playerType = r.look.type;
    game.playerDirection = static_cast<int8_t>(r.look.direction);
    std::memcpy(game.playerAppearance, r.look.appearance, sizeof game.playerAppearance);
    std::memcpy(game.playerColours, r.look.colours, sizeof game.playerColours);
    game.playerStatus = r.look.status;
    game.playerAdminByte = r.look.adminLevel;
    PutPlayerBack(game, 7);
    game.pathRetry = 1;
    if (kind == MOTION_REPLY_RECENTRE_SOUND) {
        const bool male = IsMaleType(game.playerType);
        const bool female = IsFemaleType(game.playerType);
        if (male || female) {
            game.PlaySoundEffect(SOUND_CHARACTER, male ? kSoundRecentreMale : kSoundRecentreFemale,
                                 0, 0);
        }
    }
}

}  // namespace

OwnerLook PlayerOwnerLook(const CGame& game) {
    OwnerLook look;
    look.type = game.playerType;
    look.direction = static_cast<uint8_t>(game.playerDirection);
    std::memcpy(look.appearance, game.playerAppearance, sizeof look.appearance);
    std::memcpy(look.colours, game.playerColours, sizeof look.colours);
    look.status = game.playerStatus;
    look.adminLevel = static_cast<uint8_t>(game.playerAdminByte);
    return look;
}

void PlacePlayer(CGame& game, int motion, int param1, int param2, int param3, int frame) {
    if (game.mapData == nullptr) return;
    // The placement may empty the name it is given: a copy keeps the player's own.
    char name[kPlayerNameChars + 2] = {};
    std::memcpy(name, game.playerName, kPlayerNameChars);
    game.mapData->SetOwner(game.playerObjectId, game.playerX, game.playerY, PlayerOwnerLook(game),
                           name, motion, param1, param2, param3, 0, frame);
}

void AddObjectText(CGame& game, int32_t objectId, uint8_t kind, const char* text) {
    for (size_t slot = 1; slot < game.floatingTexts.size(); ++slot) {
        if (game.floatingTexts[slot] != nullptr) continue;
        auto message = std::make_unique<CMsg>(kind, text, static_cast<int32_t>(game.drawTime));
        message->objectId = objectId;
        game.floatingTexts[slot] = std::move(message);
        if (game.mapData == nullptr ||
            game.mapData->AttachOwnerTextAnywhere(objectId, static_cast<int>(slot)) == 0) {
            game.floatingTexts[slot].reset();
        }
        return;
    }
}

CameraAnchor PlayerCameraAnchor() {
    switch (GetScreenMode()) {
        case SCREEN_MODE_640X480:
            return {320, 224};
        case SCREEN_MODE_1024X768:
            // 416, not 352: the object layer aims the camera at (512, 416) every frame, and the
            // world entry places it there, so a re-centre at 352 would slide the camera 64
            // pixels back after every re-centred step.
            return {512, 416};
        default:
            return {400, 304};
    }
}

void RecentreCamera(CGame& game) {
    const CameraAnchor anchor = PlayerCameraAnchor();
    game.viewX = game.viewTargetX = 32 * game.playerX - anchor.x;
    game.viewY = game.viewTargetY = 32 * game.playerY - anchor.y;
}

void OnMsgMapViewEvent(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor in(message, length);
    uint16_t subType = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t value1 = 0;   // item sprite, or the effect's destination x
    int16_t value2 = 0;   // item frame, or the effect's destination y
    uint16_t value3 = 0;  // item colour, or the effect type
    int16_t effectParam = 0;
    in.Skip(kMessageIdSize);
    subType = ReadU16(in);
    if (subType == CMD_GUILD_NAMES_CLEAR) {
        game.ClearGuildNameCache();
        return;
    }
    x = ReadI16(in);
    y = ReadI16(in);
    value1 = ReadI16(in);
    value2 = ReadI16(in);
    value3 = ReadU16(in);
    CMapData* const map = game.mapData.get();
    if (subType == CMD_MAGIC_CAST) {
        effectParam = ReadI16(in);
        if (in.IsShort() || value3 < kFirstEffectType || value3 > kLastEffectType) return;
        game.AddEffect(static_cast<int16_t>(value3), x, y, value1, value2, 0, effectParam);
    } else if (subType == CMD_ITEM_DROP) {
        if (in.IsShort() || map == nullptr) return;
        if (value1 == 6 && value2 == 0) game.AddEffect(kEffectItemFlash, x, y, 0, 0, 0, 1);
        map->SetGroundItem(x, y, value1, value2, value3, 1);
    } else if (subType == CMD_GROUND_ITEM_UPDATE) {
        if (in.IsShort() || map == nullptr) return;
        map->SetGroundItem(x, y, value1, value2, value3, 0);
    }
}

void OnMsgOwnerMotion(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor in(message, length);
    uint16_t motion = 0;
    uint16_t id = 0;
    in.Skip(kMessageIdSize);
    motion = ReadU16(in);
    id = ReadU16(in);

    FullRecord r;
    r.id = id;
    int params[3] = {};
    const bool shortRecord = id >= kMapObjectIds;
    if (!shortRecord) {
        ReadFullRecord(in, id < kFirstNpcId, true, r);
    } else {
        r.look.direction = ReadU8(in);
        int8_t small1 = 0;
        int8_t small2 = 0;
        uint16_t word = 0;
        switch (motion) {
            case MOTION_ATTACK:
                small1 = ReadI8(in);
                small2 = ReadI8(in);
                word = ReadU16(in);
                params[0] = small1;
                params[1] = small2;
                params[2] = word;
                break;
            case MOTION_DAMAGE:
            case MOTION_DAMAGE_MOVE:
            case MOTION_DYING:
                word = ReadU16(in);
                small2 = ReadI8(in);
                params[0] = word;
                params[1] = small2;
                if (motion == MOTION_DYING) {
                    r.x = ReadI16(in);
                    r.y = ReadI16(in);
                }
                break;
            case MOTION_MAGIC:
                small1 = ReadI8(in);
                small2 = ReadI8(in);
                params[0] = small1;
                params[1] = small2;
                break;
            default:
                break;
        }
    }
    if (in.IsShort()) return;

    if (!shortRecord && id < kFirstNpcId && motion == MOTION_REFRESH &&
        SamePlayerName(r.name, game.playerName)) {
        RefreshPlayerLook(game, r);
        // The player's own occupant moves under local control meanwhile.
        const int command = game.currentCommand;
        if (command == MOTION_MOVE || command == MOTION_RUN || command == MOTION_MAGIC) return;
    }
    if (game.mapData != nullptr) {
        game.mapData->SetOwner(id, r.x, r.y, r.look, r.name, motion, params[0], params[1],
                               params[2], r.dead != 0 ? 1 : 0, 0);
    }
    const int32_t objectId = static_cast<int32_t>(id) - kMapObjectIds;
    if (shortRecord && objectId < kMapObjectIds) {
        ShowMotionTexts(game, objectId, motion, params[0], r.name);
    }
}

void OnMsgOwnerPresence(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor in(message, length);
    uint16_t subType = 0;
    uint16_t id = 0;
    in.Skip(kMessageIdSize);
    subType = ReadU16(in);
    id = ReadU16(in);
    FullRecord r;
    r.id = id;
    ReadFullRecord(in, id < kFirstNpcId, false, r);
    if (in.IsShort()) return;
    CMapData* const map = game.mapData.get();
    if (map != nullptr && subType == CMD_CONFIRM) {
        map->SetOwner(id, r.x, r.y, r.look, r.name, MOTION_STOP, 0, 0, 0, 0, 0);
        if (r.look.type >= kFirstHeraldType && r.look.type <= kLastHeraldType) {
            game.AddEffect(kEffectArrival, 32 * r.x, 32 * r.y, 0, 0, 0, 1);
        }
    } else if (map != nullptr && subType == CMD_REJECT) {
        map->RemoveOwner(id, r.name);
    }
    game.RemoveObjectTexts(id);
}

void OnMsgDynamicObject(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor in(message, length);
    uint16_t subType = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t type = 0;
    in.Skip(kMessageIdSize);
    subType = ReadU16(in);
    x = ReadI16(in);
    y = ReadI16(in);
    type = ReadI16(in);
    if (in.IsShort() || game.mapData == nullptr) return;
    if (subType == CMD_CONFIRM) {
        game.mapData->SetDynamicObject(x, y, type, 1);
    } else if (subType == CMD_REJECT) {
        game.mapData->SetDynamicObject(x, y, 0, 1);
    }
}

void OnMsgMotionReply(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor in(message, length);
    uint16_t kind = 0;
    in.Skip(kMessageIdSize);
    kind = ReadU16(in);
    if (in.IsShort()) return;
    switch (kind) {
        case MOTION_REPLY_MOVED:
            OnMotionMoved(game, in);
            break;
        case MOTION_REPLY_ACCEPTED:
        case MOTION_REPLY_ACCEPTED_ALT:
            CountReply(game);
            break;
        case MOTION_REPLY_REJECTED:
            OnMotionRejected(game, in);
            break;
        case MOTION_REPLY_RECENTRE:
        case MOTION_REPLY_RECENTRE_SOUND:
            OnMotionRecentre(game, in, kind);
            break;
        default:
            break;
    }
}

void OnMsgMapStep(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor in(message, length);
    int16_t originX = 0;
    int16_t originY = 0;
    uint8_t direction = 0;
    in.Skip(kMessageHeaderSize);
    originX = ReadI16(in);
    originY = ReadI16(in);
    direction = ReadU8(in);
    if (in.IsShort()) return;
    int dx = 0;
    int dy = 0;
    // A bad direction moves nothing but still empties the window, whose edge then comes back
    // from the snapshot.
    if (DirectionStep(direction, dx, dy)) {
        game.playerX = static_cast<int16_t>(game.playerX + dx);
        game.playerY = static_cast<int16_t>(game.playerY + dy);
        game.viewTargetX += 32 * dx;
        game.viewTargetY += 32 * dy;
    }
    StepView(game, direction, originX, originY, in);
    game.mapDataFlag = 0;
}

void DecodeMapSnapshot(CGame& game, int16_t originX, int16_t originY, const uint8_t* data,
                       uint32_t length) {
    game.mapOriginX = originX;
    game.mapOriginY = originY;
    CMapData* const map = game.mapData.get();
    if (map == nullptr || data == nullptr) return;
    MessageCursor in(data, length);
    const int16_t count = ReadI16(in);
    // A negative count is no entry; the count never reads past the snapshot's end.
    for (int i = 0; i < count && !in.IsShort(); ++i) {
        SnapshotEntry entry;
        ReadSnapshotEntry(in, entry);
        if (in.IsShort()) break;
        ApplySnapshotEntry(*map, originX, originY, entry);
    }
}

void CGame::ClearGuildNameCache() {
    EmptyGuildNameCache();
}

void CGame::CopyOwnerLook(int32_t objectId) {
    lookObjectId = objectId;
    std::memset(lookName, 0, sizeof lookName);
    OwnerIdentity owner;
    if (mapData == nullptr || !mapData->GetOwnerById(objectId, owner)) return;
    illusionOwnerType = owner.look.type;
    std::memcpy(lookAppearance, owner.look.appearance, sizeof lookAppearance);
    lookStatus = owner.look.status;
    lookColourA = owner.look.colours[0];
    lookColourB = owner.look.colours[1];
    std::memcpy(lookName, owner.name, sizeof lookName);
}
