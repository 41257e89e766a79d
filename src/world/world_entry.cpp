// World entry: the join result, the character's values, its items and the world data, which
// resets the scene, loads the map and enters the world.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "data/data.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "platform/platform.h"
#include "screens/login_results.h"
#include "screens/screens.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/map_file.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace {

// ---- The character ----

struct HomeTownSide {
    const char* prefix;  // compared over its own length
    int32_t aresden, elvine, citizen, hunter;
};
constexpr HomeTownSide kHomeTownSides[] = {
    {"aresden", 1, 0, 1, 0},
    {"arehunter", 1, 0, 1, 1},
    {"elvine", 0, 1, 1, 0},
    {"elvhunter", 0, 1, 1, 1},
};
constexpr HomeTownSide kNoTown = {"", 0, 0, 0, 1};

const HomeTownSide& SideOf(const char* homeTown) {
    for (const HomeTownSide& side : kHomeTownSides) {
        if (std::strncmp(homeTown, side.prefix, std::strlen(side.prefix)) == 0) return side;
    }
    return kNoTown;
}

// The stat points the server counts include three that are not the player's to spend.
constexpr int kStatPointsKept = 3;

// ---- The items ----

constexpr size_t kBagRecordBytes = 50;
constexpr size_t kWarehouseRecordBytes = 46;
constexpr size_t kLearnedMagicBytes = sizeof(PlayerState::learnedMagics);
constexpr size_t kSkillLevelBytes = sizeof(PlayerState::skillLevels);
// Warehouse items get a fixed place in the bag panel.
constexpr int16_t kWarehouseBagX = 40;
constexpr int16_t kWarehouseBagY = 30;

// Worn stat pendants raise one stat by their bonus and upgrade level.
constexpr uint8_t kFirstPendantPosition = 11;
struct StatPendant {
    const char* name;
    int32_t PlayerState::*bonus;
};
constexpr StatPendant kStatPendants[] = {
    {"AngelicPandent(STR)", &PlayerState::bonusStr},
    {"AngelicPandent(DEX)", &PlayerState::bonusDex},
    {"AngelicPandent(INT)", &PlayerState::bonusInt},
    {"AngelicPandent(MAG)", &PlayerState::bonusMag},
};

// The fields a bag record and a warehouse record share, up to the equip position.
void ReadItemHead(MessageCursor& cursor, CItem& item) {
    GetText(cursor, item.name, kItemNameChars);
    item.count = ReadI32(cursor);
    item.kind = ReadU8(cursor);
    item.equipPosition = ReadU8(cursor);
}

// The fields they share after the worn flag, up to the bonus value.
void ReadItemBody(MessageCursor& cursor, CItem& item) {
    uint16_t endurance = 0;
    uint16_t weight = 0;
    int8_t bonus = 0;
    item.levelLimit = ReadI16(cursor);
    item.gender = ReadU8(cursor);
    endurance = ReadU16(cursor);
    weight = ReadU16(cursor);
    item.sprite = ReadI16(cursor);
    item.spriteFrame = ReadI16(cursor);
    item.colour = ReadU8(cursor);
    item.craftQuality = ReadI16(cursor);
    item.attribute = ReadU32(cursor);
    bonus = ReadI8(cursor);
    item.endurance = endurance;
    item.weight = weight;
    item.bonusValue = bonus;
}

// One bag record, which the message holds whole; worn receives its worn flag.
std::unique_ptr<CItem> ReadBagRecord(const uint8_t* at, uint8_t& worn) {
    MessageCursor cursor(at, kBagRecordBytes);
    auto item = std::make_unique<CItem>();
    ReadItemHead(cursor, *item);
    worn = ReadU8(cursor);
    ReadItemBody(cursor, *item);
    item->bagX = ReadI16(cursor);
    item->bagY = ReadI16(cursor);
    item->bagX = std::clamp(item->bagX, kBagMinX, kBagMaxX);
    item->bagY = std::clamp(item->bagY, kBagMinY, kBagMaxY);
    return item;
}

// One warehouse record, which the message holds whole.
std::unique_ptr<CItem> ReadWarehouseRecord(const uint8_t* at) {
    MessageCursor cursor(at, kWarehouseRecordBytes);
    auto item = std::make_unique<CItem>();
    ReadItemHead(cursor, *item);
    ReadItemBody(cursor, *item);
    const int8_t page = ReadI8(cursor);
    item->warehousePage = page;
    item->bagX = kWarehouseBagX;
    item->bagY = kWarehouseBagY;
    return item;
}

// Walks the records of one list: `declared` records of `recordBytes` each, as far as the
// message holds them whole. The cursor ends behind the last record, or short when the message
// ends inside the list.
template <typename Visit>
void ForEachRecord(MessageCursor& cursor, int32_t declared, size_t recordBytes, Visit visit) {
    for (int32_t i = 0; i < declared; ++i) {
        if (cursor.Remaining() < recordBytes) {
            cursor.Skip(recordBytes);
            return;
        }
        visit(static_cast<size_t>(i), cursor.Position());
        cursor.Skip(recordBytes);
    }
}

// The bonus of a worn stat pendant (the bag marks the item worn).
void WearBagItem(CGame& game, const CItem& item) {
    if (item.equipPosition >= kEquipPositions) return;  // no such place: not worn
    if (item.kind != ITEM_KIND_EQUIPMENT || item.equipPosition < kFirstPendantPosition) return;
    for (const StatPendant& pendant : kStatPendants) {
        if (std::strcmp(item.name, pendant.name) == 0) {
            game.*pendant.bonus = item.bonusValue + static_cast<int32_t>(item.attribute >> 28);
        }
    }
}

// ---- The world data ----

// Dialogs that belong to the place the player leaves.
constexpr int kDialogsClosedOnEntry[] = {
    DLG_GUILD_MENU, DLG_SHOP,     DLG_CITY_HALL,    DLG_WAREHOUSE,   DLG_MAGIC_SHOP, DLG_AREA_MAP,
    DLG_NPC_MENU,   DLG_NPC_TALK, DLG_SELL_CONFIRM, DLG_RESERVED_51, DLG_COIN_SHOP,
};

// The player stands at this cell of the view window.
constexpr int16_t kPlayerColumn = 19;
constexpr int16_t kPlayerRow = 17;
constexpr int8_t kEntryDirection = 5;
constexpr size_t kWorldDataSnapshotOffset = 59;

// Per screen size: the camera's offset from the pivot in map pixels, and where the snapshot's
// cells start (the first cell the screen shows) in cells from the pivot.
struct EntryView {
    int16_t screenMode;
    int32_t cameraX, cameraY;
    int16_t snapshotX, snapshotY;
};
constexpr EntryView kEntryViews[] = {
    {SCREEN_MODE_800X600, 208, 240, 7, 8},
    {SCREEN_MODE_640X480, 288, 320, 9, 10},
    {SCREEN_MODE_1024X768, 96, 128, 3, 6},
};

const EntryView& EntryViewOf(int16_t screenMode) {
    for (const EntryView& view : kEntryViews) {
        if (view.screenMode == screenMode) return view;
    }
    return kEntryViews[0];
}

constexpr uint8_t kSnowyNight = 3;
constexpr uint8_t kFirstSnowKind = 4;
constexpr uint16_t kCombatModeBits = 0xF000;
constexpr char kBeginnerZone[] = "Beginner Zone";
constexpr char kBeginnerBanner[] = "Bienvenidos a Kestrovia Solvaine";
constexpr int kBeginnerBannerSeconds = 5;

// The fields of MSG_WORLD_DATA before its snapshot.
struct WorldData {
    uint16_t objectId = 0;
    uint16_t pivotX = 0;
    uint16_t pivotY = 0;
    uint16_t ownerType = 0;
    uint16_t appearance[4] = {};
    int32_t colours[2] = {};
    int32_t status = 0;
    char mapCode[kCharacterNameChars + 1] = {};
    char location[kCharacterNameChars + 1] = {};
    uint8_t dayNight = 0;
    uint8_t weather = 0;
    uint8_t notPlaced = 0;
    int8_t priceModifier = 0;
    uint8_t adminByte = 0;
};

// False when the message ends before the snapshot.
bool ReadWorldData(const uint8_t* message, uint32_t length, WorldData& data) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    data.objectId = ReadU16(cursor);
    data.pivotX = ReadU16(cursor);
    data.pivotY = ReadU16(cursor);
    data.ownerType = ReadU16(cursor);
    for (uint16_t& word : data.appearance) word = ReadU16(cursor);
    for (int32_t& word : data.colours) word = ReadI32(cursor);
    data.status = ReadI32(cursor);
    GetText(cursor, data.mapCode, kCharacterNameChars);
    GetText(cursor, data.location, kCharacterNameChars);
    data.dayNight = ReadU8(cursor);
    data.weather = ReadU8(cursor);
    data.notPlaced = ReadU8(cursor);
    data.priceModifier = ReadI8(cursor);
    data.adminByte = ReadU8(cursor);
    return !cursor.IsShort();
}

// Everything of the place the player left: dialogs, commands, effects, texts and caches.
void ResetSceneForEntry(CGame& game) {
    CancelMarketSetup(game);
    game.mapData->Reset();
    game.worldEntryFlag = 0;
    ResetGuideMapZoom(game);

    for (const int id : kDialogsClosedOnEntry) game.CloseDialogBox(id);
    ShowBarStyle(game);

    StopAllEksEvents(game);
    game.currentCommand = MOTION_STOP;
    game.unconfirmedCommands = 0;
    game.targeting = 0;
    game.pendingTarget = -1;
    game.lookObjectId = 0;
    game.confused = 0;
    game.illusionOwnerType = 0;
    game.messagesBlocked = 0;
    game.illusionActive = 0;
    game.skillInUse = 0;
    game.itemUseInProgress = 0;
    StopRestartCountdown(game);

    for (auto& effect : game.effects) effect.reset();
    for (CWeatherParticle& particle : game.weatherParticles) particle = CWeatherParticle{};
    game.ClearGuildNameCache();
    for (auto& text : game.floatingTexts) text.reset();
}

void TakeTimeOfDay(CGame& game, uint8_t dayNight, uint8_t weather) {
    dayNightMode = dayNight;
    if (dayNight == DAYNIGHT_DAY || dayNight == DAYNIGHT_NIGHT) game.isNight = 0;
    if (dayNight == kSnowyNight) {
        dayNightMode = DAYNIGHT_NIGHT;
        game.isNight = weather >= kFirstSnowKind ? 1 : 0;
    }
    game.mapEnvironment = static_cast<int8_t>(weather);
}

// The map of the code, or all blocked cells when the code names no file the client may open.
void LoadMapOfCode(CGame& game, const char* code) {
    std::string path;
    if (BuildMapFilePath(code, path)) {
        game.mapData->LoadMapFile(path);
        return;
    }
    game.mapData->BlockStaticCells();
    game.host.DebugOutput(std::string("world entry: no map file for the map code \"") + code +
                          "\"");
}

void PlaceOwnPlayer(CGame& game) {
    // The placement may write the name it is given; the player's own stays as it is.
    char name[sizeof(game.playerName)];
    std::memcpy(name, game.playerName, sizeof(name));
    game.mapData->SetOwner(game.playerObjectId, game.playerX, game.playerY, PlayerOwnerLook(game),
                           name, MOTION_STOP, 0, 0, 0, 0, 0);
}

}  // namespace

void OnMsgPlayerJoinResult(CGame& game, const uint8_t* message, uint32_t length) {
    const CMessageHeader header = ReadMessageHeader(message, length);
    if (header.subType == CMD_CONFIRM) {
        SendWorldRequest(game);
        game.SetGameMode(MODE_WAITING_INIT_DATA);
    } else if (header.subType == CMD_REJECT) {
        screens::OnLoginResult(game, {screens::LoginResultKind::kResultBox, "3J"});
    }
}

void OnMsgPlayerCharacter(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    int16_t hp = 0, mp = 0, sp = 0;
    int32_t level = 0;
    uint8_t stats[6] = {};
    uint16_t statPoints = 0;
    int32_t experience = 0, enemyKills = 0, prizeGold = 0, guildRank = 0, reservedArena = 0;
    char homeTown[kCharacterNameChars + 1];
    char guildName[kItemNameChars + 1];
    uint8_t alternateDialogs = 0;
    hp = ReadI16(cursor);
    mp = ReadI16(cursor);
    sp = ReadI16(cursor);
    level = ReadI32(cursor);
    for (uint8_t& stat : stats) stat = ReadU8(cursor);
    statPoints = ReadU16(cursor);
    experience = ReadI32(cursor);
    enemyKills = ReadI32(cursor);
    cursor.Skip(4);
    prizeGold = ReadI32(cursor);
    GetText(cursor, homeTown, kCharacterNameChars);
    GetText(cursor, guildName, kItemNameChars);
    guildRank = ReadI32(cursor);
    reservedArena = ReadI32(cursor);
    cursor.Skip(1);
    alternateDialogs = ReadU8(cursor);
    if (cursor.IsShort()) return;

    // The items message sets the bonuses of worn items again.
    game.bonusStr = 0;
    game.bonusDex = 0;
    game.bonusInt = 0;
    game.bonusMag = 0;
    game.hp = hp;
    game.mp = mp;
    game.sp = sp;
    game.level = level;
    game.strength = stats[0];
    game.intelligence = stats[1];
    game.vitality = stats[2];
    game.dexterity = stats[3];
    game.magic = stats[4];
    game.charisma = stats[5];
    game.statPointsLeft = static_cast<int16_t>(statPoints - kStatPointsKept);
    game.experience = experience;
    game.enemyKills = enemyKills;
    game.prizeGold = prizeGold;
    CopyTextField(game.homeTown, homeTown);
    game.guildRank = guildRank;
    game.reservedArena = reservedArena;
    UseAlternateDialogSprites(game, alternateDialogs != 0 ? 1 : 0);

    const HomeTownSide& side = SideOf(game.homeTown);
    game.isAresden = side.aresden;
    game.isElvine = side.elvine;
    game.isCitizen = side.citizen;
    game.isHunter = side.hunter;

    CopyTextField(game.guildName, guildName);
    if (std::strcmp(game.guildName, "NONE") == 0) {
        std::memset(game.guildName, 0, sizeof(game.guildName));
    }
    game.misc.ReplaceChar(game.guildName, '_', ' ');
}

void OnMsgPlayerItems(CGame& game, const uint8_t* message, uint32_t length) {
    EmptyBag(game);
    EmptyWarehouse(game);

    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    const int8_t bagCount = ReadI8(cursor);
    // Records past a table are passed over; a record the message does not hold whole is not
    // read at all.
    ForEachRecord(cursor, bagCount, kBagRecordBytes, [&](size_t i, const uint8_t* record) {
        if (i >= game.bagItems.size()) return;
        uint8_t worn = 0;
        std::unique_ptr<CItem> item = ReadBagRecord(record, worn);
        const CItem& read = *item;
        LoadBagItem(game, i, std::move(item), worn != 0);
        if (worn != 0) WearBagItem(game, read);
    });

    uint16_t warehouseCount = 0;  // signed on the wire
    warehouseCount = ReadU16(cursor);
    ForEachRecord(cursor, static_cast<int16_t>(warehouseCount), kWarehouseRecordBytes,
                  [&](size_t i, const uint8_t* record) {
                      LoadWarehouseItem(game, i, ReadWarehouseRecord(record));
                  });

    // The spells and skills only when the message holds them whole.
    if (!cursor.IsShort() && cursor.Remaining() >= kLearnedMagicBytes + kSkillLevelBytes) {
        GetBytes(cursor, game.learnedMagics, kLearnedMagicBytes);
        GetBytes(cursor, game.skillLevels, kSkillLevelBytes);
        for (size_t i = 0; i < kSkillLevelBytes && i < game.skills.size(); ++i) {
            SetSkillRecordLevel(game, static_cast<int>(i), game.skillLevels[i]);
        }
    }
    // A second list (only a faulty server sends one) changes the bag and the skills under an
    // open recipe list: the recipes are marked again, as after every bag change.
    game.BuildCraftableList();
}

void OnMsgWorldData(CGame& game, const uint8_t* message, uint32_t length) {
    WorldData data;
    if (game.mapData == nullptr || !ReadWorldData(message, length, data)) return;
    ResetSceneForEntry(game);

    game.playerObjectId = data.objectId;
    game.playerType = static_cast<int16_t>(data.ownerType);
    for (int i = 0; i < 4; ++i) game.playerAppearance[i] = static_cast<int16_t>(data.appearance[i]);
    game.playerColours[0] = data.colours[0];
    game.playerColours[1] = data.colours[1];
    game.playerStatus = data.status;
    screens::SetEnteringMapName(game, data.mapCode);
    std::memset(game.mapDisplayName, 0, sizeof(game.mapDisplayName));
    game.mapIndex = game.GetMapDisplayName(game.mapName, game.mapDisplayName);
    SetGuideMapForMap(game, game.mapIndex);
    CopyTextField(game.locationName, data.location);

    TakeTimeOfDay(game, data.dayNight, data.weather);
    SetShopPriceModifier(game, data.priceModifier);
    game.playerAdminByte = data.adminByte;
    game.ApplyWeather(data.weather != 0 ? 1 : 0, data.weather);

    LoadMapOfCode(game, game.mapName);

    const auto pivotX = static_cast<int16_t>(data.pivotX);
    const auto pivotY = static_cast<int16_t>(data.pivotY);
    game.mapData->SetWindow(pivotX, pivotY);
    game.playerX = static_cast<int16_t>(pivotX + kPlayerColumn);
    game.playerY = static_cast<int16_t>(pivotY + kPlayerRow);
    game.playerDirection = kEntryDirection;
    if (data.notPlaced == 0) PlaceOwnPlayer(game);

    const EntryView& view = EntryViewOf(GetScreenMode());
    game.viewX = game.viewTargetX = pivotX * 32 + view.cameraX;
    game.viewY = game.viewTargetY = pivotY * 32 + view.cameraY;
    DecodeMapSnapshot(game, static_cast<int16_t>(pivotX + view.snapshotX),
                      static_cast<int16_t>(pivotY + view.snapshotY),
                      message + kWorldDataSnapshotOffset, length - kWorldDataSnapshotOffset);

    MarkBackgroundDirty(game);
    char line[64];
    std::snprintf(line, sizeof(line), "This is %s.", game.mapDisplayName);
    AddNotice(game, line);
    if (std::strcmp(game.mapDisplayName, kBeginnerZone) == 0) {
        game.ShowBanner(kBeginnerBanner, kBeginnerBannerSeconds);
    }

    game.SetGameMode(MODE_IN_WORLD);
    game.display.ClearDrawSurface();
    // The combat bits sit in the second appearance word, as in every motion record.
    game.combatMode = (data.appearance[1] & kCombatModeBits) != 0 ? 1 : 0;

    if (TakeNewsRequest(game)) game.SendNewsFileSize();
    // For scripts that drive the program: the world is entered.
    game.host.ReportReady("in-world");
}
