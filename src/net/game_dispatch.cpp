// CGame::DispatchGameMessage: every game-server message to the handler of the subsystem whose
// state it changes, by a table of routes; and the character's settings and dialog sprites that
// follow the player-character message.
#include "net/game_dispatch.h"

#include <algorithm>

#include "core/game.h"
#include "media/sprite_archive.h"
#include "net/message_ids.h"
#include "net/message_layout.h"

namespace {

using D = MessageDelivery;

constexpr GameMessageRoute Whole(uint32_t id, const char* name,
                                 void (CGame::*handler)(const uint8_t*, uint32_t)) {
    return {id, name, handler, nullptr, D::kWhole};
}
constexpr GameMessageRoute Body(uint32_t id, const char* name,
                                void (CGame::*handler)(const uint8_t*, uint32_t)) {
    return {id, name, handler, nullptr, D::kBody};
}

constexpr GameMessageRoute kRoutes[] = {
    Whole(MSG_MAP_VIEW_EVENT, "MSG_MAP_VIEW_EVENT", &CGame::OnMsgMapViewEvent),
    Whole(MSG_OWNER_MOTION, "MSG_OWNER_MOTION", &CGame::OnMsgOwnerMotion),
    Whole(MSG_OWNER_PRESENCE, "MSG_OWNER_PRESENCE", &CGame::OnMsgOwnerPresence),
    Whole(MSG_DYNAMIC_OBJECT, "MSG_DYNAMIC_OBJECT", &CGame::OnMsgDynamicObject),
    Body(MSG_MARKET_SELLER_LIST, "MSG_MARKET_SELLER_LIST", &CGame::OnMsgMarketSellerList),
    Body(MSG_MARKET_ITEM_LIST, "MSG_MARKET_ITEM_LIST", &CGame::OnMsgMarketItemList),
    Body(MSG_PLAYER_RANKS, "MSG_PLAYER_RANKS", &CGame::OnMsgPlayerRanks),
    Body(MSG_RANK_STATUS, "MSG_RANK_STATUS", &CGame::OnMsgRankStatus),
    Body(MSG_ENABLE_RED_CANDY_KEY, "MSG_ENABLE_RED_CANDY_KEY", &CGame::OnMsgEnableRedCandyKey),
    Body(MSG_ENABLE_BLUE_CANDY_KEY, "MSG_ENABLE_BLUE_CANDY_KEY", &CGame::OnMsgEnableBlueCandyKey),
    {MSG_REBIRTH, "MSG_REBIRTH", nullptr, &CGame::OnMsgRebirth, D::kNothing},
    Whole(MSG_CHAT, "MSG_CHAT", &CGame::OnMsgChat),
    Body(MSG_TRADE_LIST_1, "MSG_TRADE_LIST_1", &CGame::OnMsgTradeList),
    Body(MSG_TRADE_LIST_2, "MSG_TRADE_LIST_2", &CGame::OnMsgTradeList),
    Body(MSG_TRADE_LIST_3, "MSG_TRADE_LIST_3", &CGame::OnMsgTradeList),
    Body(MSG_TRADE_LIST_4, "MSG_TRADE_LIST_4", &CGame::OnMsgTradeList),
    Body(MSG_QUEST_OFFERS, "MSG_QUEST_OFFERS", &CGame::OnMsgQuestOffers),
    Body(MSG_QUEST_PROGRESS, "MSG_QUEST_PROGRESS", &CGame::OnMsgQuestProgress),
    Body(MSG_CHARACTER_QUESTS, "MSG_CHARACTER_QUESTS", &CGame::OnMsgCharacterQuests),
    Body(MSG_ITEM_ENDURANCE, "MSG_ITEM_ENDURANCE", &CGame::OnMsgItemEndurance),
    Body(MSG_ITEM_WEIGHT, "MSG_ITEM_WEIGHT", &CGame::OnMsgItemWeight),
    Body(MSG_KILL_DEATH_COUNT, "MSG_KILL_DEATH_COUNT", &CGame::OnMsgKillDeathCount),
    Body(MSG_DEATHMATCH_TOP, "MSG_DEATHMATCH_TOP", &CGame::OnMsgDeathmatchTop),
    Body(MSG_SET_VALUE, "MSG_SET_VALUE", &CGame::OnMsgSetValue),
    Body(MSG_SHOW_MAP_MARKERS, "MSG_SHOW_MAP_MARKERS", &CGame::OnMsgShowMapMarkers),
    Body(MSG_MARKER_ANNOUNCEMENT, "MSG_MARKER_ANNOUNCEMENT", &CGame::OnMsgMarkerAnnouncement),
    Body(MSG_NPC_HEALTH, "MSG_NPC_HEALTH", &CGame::OnMsgNpcHealth),
    Body(MSG_REMOVE_MAP_MARKER, "MSG_REMOVE_MAP_MARKER", &CGame::OnMsgRemoveMapMarker),
    Body(MSG_ADD_MAP_MARKER, "MSG_ADD_MAP_MARKER", &CGame::OnMsgAddMapMarker),
    Whole(MSG_PLAYER_JOIN_RESULT, "MSG_PLAYER_JOIN_RESULT", &CGame::OnMsgPlayerJoinResult),
    Whole(MSG_WORLD_DATA, "MSG_WORLD_DATA", &CGame::OnMsgWorldData),
    Whole(MSG_MOTION_REPLY, "MSG_MOTION_REPLY", &CGame::OnMsgMotionReply),
    Whole(MSG_MAP_STEP, "MSG_MAP_STEP", &CGame::OnMsgMapStep),
    Whole(MSG_CREATE_GUILD_RESULT, "MSG_CREATE_GUILD_RESULT", &CGame::OnMsgCreateGuildResult),
    Whole(MSG_DISBAND_GUILD_RESULT, "MSG_DISBAND_GUILD_RESULT", &CGame::OnMsgDisbandGuildResult),
    Whole(MSG_PLAYER_CHARACTER, "MSG_PLAYER_CHARACTER", &CGame::OnMsgPlayerCharacter),
    Whole(MSG_PLAYER_ITEMS, "MSG_PLAYER_ITEMS", &CGame::OnMsgPlayerItems),
    Whole(MSG_CITIZENSHIP_RESULT, "MSG_CITIZENSHIP_RESULT", &CGame::OnMsgCitizenshipResult),
    Whole(MSG_TAKE_BANK_ITEM_RESULT, "MSG_TAKE_BANK_ITEM_RESULT", &CGame::OnMsgTakeBankItem),
    Whole(MSG_TELEPORT_LIST, "MSG_TELEPORT_LIST", &CGame::OnMsgTeleportList),
    Whole(MSG_TELEPORT_REFUSED, "MSG_TELEPORT_REFUSED", &CGame::OnMsgTeleportRefused),
    Whole(MSG_ARENA_BOOKING, "MSG_ARENA_BOOKING", &CGame::OnMsgArenaBooking),
    Whole(MSG_NEWS_TEXT, "MSG_NEWS_TEXT", &CGame::OnMsgNewsText),
    Whole(MSG_NOTIFY, "MSG_NOTIFY", &CGame::DispatchNotification),
    Body(MSG_RANK_LEVEL_UP, "MSG_RANK_LEVEL_UP", &CGame::OnMsgRankLevelUp),
    Body(MSG_GROUND_ITEM_INFO, "MSG_GROUND_ITEM_INFO", &CGame::OnMsgGroundItemInfo),
    Body(MSG_RANK_VALUES, "MSG_RANK_VALUES", &CGame::OnMsgRankValues),
};

constexpr bool SortedById() {
    for (size_t i = 1; i < std::size(kRoutes); ++i) {
        if (kRoutes[i - 1].msgId >= kRoutes[i].msgId) return false;
    }
    return true;
}
static_assert(SortedById(), "routes are looked up by a binary search");

// The alternative dialog sprites: entry 7 of this archive replaces sprite slot 67.
constexpr char kAlternateDialogArchive[] = "sprites\\GameDialogb.pak";
constexpr int kAlternateDialogEntry = 7;
constexpr size_t kAlternateDialogSlot = 67;

}  // namespace

std::span<const GameMessageRoute> GameMessageRoutes() {
    return kRoutes;
}

const GameMessageRoute* FindGameMessageRoute(uint32_t msgId) {
    const auto* const found = std::lower_bound(
        std::begin(kRoutes), std::end(kRoutes), msgId,
        [](const GameMessageRoute& route, uint32_t id) { return route.msgId < id; });
    return found != std::end(kRoutes) && found->msgId == msgId ? found : nullptr;
}

void CGame::DispatchGameMessage(const uint8_t* message, uint32_t length) {
    if (message == nullptr || length < kMessageHeaderSize) return;
    const GameMessageRoute* const route =
        FindGameMessageRoute(ReadMessageHeader(message, length).msgId);
    if (route == nullptr) return;
    switch (route->delivery) {
        case MessageDelivery::kWhole:
            (this->*route->handler)(message, length);
            break;
        case MessageDelivery::kBody:
            (this->*route->handler)(message + kMessageHeaderSize,
                                    length - static_cast<uint32_t>(kMessageHeaderSize));
            break;
        case MessageDelivery::kNothing:
            (this->*route->bareHandler)();
            break;
    }
    if (route->msgId != MSG_PLAYER_CHARACTER) return;
    // The character is known now: its own settings, and the dialog art they ask for.
    LoadSettings();
    if (alternateDialogSprites != 0) {
        transparentBag = 1;
        LoadAlternateDialogSprites();
    }
}

void CGame::LoadAlternateDialogSprites() {
    const std::unique_ptr<SpriteArchiveFile> file =
        SpriteArchiveFile::Open(host.files(), kAlternateDialogArchive);
    if (file == nullptr) return;
    // A damaged entry keeps the set that is there.
    std::unique_ptr<CSprite> sprite =
        CSprite::FromArchive(*file, &display, "GameDialogb", kAlternateDialogEntry, false, true);
    if (sprite != nullptr) sprites[kAlternateDialogSlot] = std::move(sprite);
}
