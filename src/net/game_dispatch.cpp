// DispatchGameMessage: every game-server message to the handler of the subsystem whose
// state it changes, by a table of routes; and the character's settings and dialog sprites that
// follow the player-character message.
#include "net/game_dispatch.h"

#include <algorithm>

#include "core/core.h"
#include "core/game.h"
#include "data/data.h"
#include "features/features.h"
#include "media/sprite_archive.h"
#include "net/game_replies.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/notify_dispatch.h"
#include "net/notify_quests.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

using D = MessageDelivery;

// A route made here leaves bareHandler null. DispatchGameMessage picks the pointer from the
// delivery tag alone, without a null test, so the tag and the filled pointer have to agree; these
// two helpers keep that pairing in one place.
constexpr GameMessageRoute Whole(uint32_t id, const char* name, GameMessageHandler handler) {
    return {id, name, handler, nullptr, D::kWhole};
}
// The handler of such a route never gets the header: a message of 20 bytes reaches it as a pointer
// to offset 6 and a length of 14.
constexpr GameMessageRoute Body(uint32_t id, const char* name, GameMessageHandler handler) {
    return {id, name, handler, nullptr, D::kBody};
}

// The rows stand in ascending order of the numeric ids, not of the names, so a new route goes in
// where its value belongs. MSG_REBIRTH is written out in full because it is the only row with a
// bare handler. The four trade lists share one handler, and as they are delivered as bodies, it is
// not passed which of the four ids arrived.
constexpr GameMessageRoute kRoutes[] = {
    Whole(MSG_MAP_VIEW_EVENT, "MSG_MAP_VIEW_EVENT", OnMsgMapViewEvent),
    Whole(MSG_OWNER_MOTION, "MSG_OWNER_MOTION", OnMsgOwnerMotion),
    Whole(MSG_OWNER_PRESENCE, "MSG_OWNER_PRESENCE", OnMsgOwnerPresence),
    Whole(MSG_DYNAMIC_OBJECT, "MSG_DYNAMIC_OBJECT", OnMsgDynamicObject),
    Body(MSG_MARKET_SELLER_LIST, "MSG_MARKET_SELLER_LIST", OnMsgMarketSellerList),
    Body(MSG_MARKET_ITEM_LIST, "MSG_MARKET_ITEM_LIST", OnMsgMarketItemList),
    Body(MSG_PLAYER_RANKS, "MSG_PLAYER_RANKS", OnMsgPlayerRanks),
    Body(MSG_RANK_STATUS, "MSG_RANK_STATUS", OnMsgRankStatus),
    Body(MSG_ENABLE_RED_CANDY_KEY, "MSG_ENABLE_RED_CANDY_KEY", OnMsgEnableRedCandyKey),
    Body(MSG_ENABLE_BLUE_CANDY_KEY, "MSG_ENABLE_BLUE_CANDY_KEY", OnMsgEnableBlueCandyKey),
    {MSG_REBIRTH, "MSG_REBIRTH", nullptr, OnMsgRebirth, D::kNothing},
    Whole(MSG_CHAT, "MSG_CHAT", OnMsgChat),
    Body(MSG_TRADE_LIST_1, "MSG_TRADE_LIST_1", OnMsgTradeList),
    Body(MSG_TRADE_LIST_2, "MSG_TRADE_LIST_2", OnMsgTradeList),
    Body(MSG_TRADE_LIST_3, "MSG_TRADE_LIST_3", OnMsgTradeList),
    Body(MSG_TRADE_LIST_4, "MSG_TRADE_LIST_4", OnMsgTradeList),
    Body(MSG_QUEST_OFFERS, "MSG_QUEST_OFFERS", OnMsgQuestOffers),
    Body(MSG_QUEST_PROGRESS, "MSG_QUEST_PROGRESS", OnMsgQuestProgress),
    Body(MSG_CHARACTER_QUESTS, "MSG_CHARACTER_QUESTS", OnMsgCharacterQuests),
    Body(MSG_ITEM_ENDURANCE, "MSG_ITEM_ENDURANCE", OnMsgItemEndurance),
    Body(MSG_ITEM_WEIGHT, "MSG_ITEM_WEIGHT", OnMsgItemWeight),
    Body(MSG_KILL_DEATH_COUNT, "MSG_KILL_DEATH_COUNT", OnMsgKillDeathCount),
    Body(MSG_DEATHMATCH_TOP, "MSG_DEATHMATCH_TOP", OnMsgDeathmatchTop),
    Body(MSG_SET_VALUE, "MSG_SET_VALUE", OnMsgSetValue),
    Body(MSG_SHOW_MAP_MARKERS, "MSG_SHOW_MAP_MARKERS", OnMsgShowMapMarkers),
    Body(MSG_MARKER_ANNOUNCEMENT, "MSG_MARKER_ANNOUNCEMENT", OnMsgMarkerAnnouncement),
    Body(MSG_NPC_HEALTH, "MSG_NPC_HEALTH", OnMsgNpcHealth),
    Body(MSG_REMOVE_MAP_MARKER, "MSG_REMOVE_MAP_MARKER", OnMsgRemoveMapMarker),
    Body(MSG_ADD_MAP_MARKER, "MSG_ADD_MAP_MARKER", OnMsgAddMapMarker),
    Whole(MSG_PLAYER_JOIN_RESULT, "MSG_PLAYER_JOIN_RESULT", OnMsgPlayerJoinResult),
    Whole(MSG_WORLD_DATA, "MSG_WORLD_DATA", OnMsgWorldData),
    Whole(MSG_MOTION_REPLY, "MSG_MOTION_REPLY", OnMsgMotionReply),
    Whole(MSG_MAP_STEP, "MSG_MAP_STEP", OnMsgMapStep),
    Whole(MSG_CREATE_GUILD_RESULT, "MSG_CREATE_GUILD_RESULT", OnMsgCreateGuildResult),
    Whole(MSG_DISBAND_GUILD_RESULT, "MSG_DISBAND_GUILD_RESULT", OnMsgDisbandGuildResult),
    Whole(MSG_PLAYER_CHARACTER, "MSG_PLAYER_CHARACTER", OnMsgPlayerCharacter),
    Whole(MSG_PLAYER_ITEMS, "MSG_PLAYER_ITEMS", OnMsgPlayerItems),
    Whole(MSG_CITIZENSHIP_RESULT, "MSG_CITIZENSHIP_RESULT", OnMsgCitizenshipResult),
    Whole(MSG_TAKE_BANK_ITEM_RESULT, "MSG_TAKE_BANK_ITEM_RESULT", OnMsgTakeBankItem),
    Whole(MSG_TELEPORT_LIST, "MSG_TELEPORT_LIST", OnMsgTeleportList),
    Whole(MSG_TELEPORT_REFUSED, "MSG_TELEPORT_REFUSED", OnMsgTeleportRefused),
    Whole(MSG_ARENA_BOOKING, "MSG_ARENA_BOOKING", OnMsgArenaBooking),
    Whole(MSG_NEWS_TEXT, "MSG_NEWS_TEXT", OnMsgNewsText),
    Whole(MSG_NOTIFY, "MSG_NOTIFY", DispatchNotification),
    Body(MSG_RANK_LEVEL_UP, "MSG_RANK_LEVEL_UP", OnMsgRankLevelUp),
    Body(MSG_GROUND_ITEM_INFO, "MSG_GROUND_ITEM_INFO", OnMsgGroundItemInfo),
    Body(MSG_RANK_VALUES, "MSG_RANK_VALUES", OnMsgRankValues),
};

// Compares each id with its predecessor, starting at index 1 so that the first comparison has one.
// It runs while compiling, so a misplaced row stops the build instead of making lookups miss.
constexpr bool SortedById() {
    for (size_t i = 1; i < std::size(kRoutes); ++i) {
        // Equality fails too: two rows with the same id would leave the second unreachable, since
        // the search stops at the first.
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

// Both ways to fail, an archive that does not open and an entry that yields no sprite, return
// before the slot is touched, so the caller needs no result to check.
void LoadAlternateDialogSprites(CGame& game) {
    const std::unique_ptr<SpriteArchiveFile> file =
        SpriteArchiveFile::Open(game.host.files(), kAlternateDialogArchive);
    if (file == nullptr) return;
    // A damaged entry keeps the set that is there.
    std::unique_ptr<CSprite> sprite = CSprite::FromArchive(*file, &game.display, "GameDialogb",
                                                           kAlternateDialogEntry, false, true);
    // The slot changes only once the replacement exists. Ownership is handed on by the move, so
    // sprite must not be used after this call.
    if (sprite != nullptr) InstallSprite(game, kAlternateDialogSlot, std::move(sprite));
}

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const GameMessageRoute> GameMessageRoutes() {
    return kRoutes;
}

// Binary search over kRoutes, which relies on the ascending order asserted above.
const GameMessageRoute* FindGameMessageRoute(uint32_t msgId) {
    const auto* const found = std::lower_bound(
        std::begin(kRoutes), std::end(kRoutes), msgId,
        [](const GameMessageRoute& route, uint32_t id) { return route.msgId < id; });
    // The search yields the first route whose id is not below msgId. For an id between two routes
    // that is the larger neighbour, and above the largest id it is the end, so both tests are
    // needed, the end test first because the end cannot be dereferenced.
    return found != std::end(kRoutes) && found->msgId == msgId ? found : nullptr;
}

// The handler runs to its end within this call. Messages without a complete header and ids without
// a route are dropped silently, leaving the game state as it was.
void DispatchGameMessage(CGame& game, const uint8_t* message, uint32_t length) {
    // This also protects the subtraction for body routes below: with at least a header present the
    // unsigned length cannot wrap, and a message of just 6 bytes gives a body of length 0.
    if (message == nullptr || length < kMessageHeaderSize) return;
    const GameMessageRoute* const route =
        FindGameMessageRoute(ReadMessageHeader(message, length).msgId);
    if (route == nullptr) return;
    switch (route->delivery) {
        case MessageDelivery::kWhole:
            route->handler(game, message, length);
            break;
        case MessageDelivery::kBody:
            route->handler(game, message + kMessageHeaderSize,
                           length - static_cast<uint32_t>(kMessageHeaderSize));
            break;
        // The message bytes are ignored here, so whatever follows the header has no effect.
        case MessageDelivery::kNothing:
            route->bareHandler(game);
            break;
    }
    // The steps below need the handler to have run first, which is why they follow the switch
    // instead of preceding it.
    if (route->msgId != MSG_PLAYER_CHARACTER) return;
    // The character is known now: its own settings and mute list, and the dialog art they ask
    // for.
    game.LoadSettings();
    game.LoadMuteList();
    // Tested only after LoadSettings, because the character's settings decide whether the
    // alternative art is wanted.
    if (game.alternateDialogSprites != 0) {
        // Called whether or not the archive then opens, so the bag setting does not depend on the
        // sprite file.
        UseTransparentBag(game);
        LoadAlternateDialogSprites(game);
    }
}
