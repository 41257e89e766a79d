// The named senders of the connection, the world entry, moving, looking and talking, and the
// character's stats.
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/send_checks.h"
#include "net/senders.h"

using send_checks::Within;

// ---- Connection and world entry ----

int SendPlayerJoin(CGame& game) {
    return game.SendGameMessage(MSG_PLAYER_JOIN, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendWorldRequest(CGame& game) {
    return game.SendGameMessage(MSG_WORLD_REQUEST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendKeepAlive(CGame& game) {
    return game.SendGameMessage(MSG_KEEP_ALIVE, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendWindowFocus(CGame& game, bool active) {
    return game.SendGameMessage(MSG_WINDOW_FOCUS, 0, 0, active ? 2 : 1, 0, 0, nullptr, 0);
}

int SendDisconnectAck(CGame& game) {
    return SendCommand(game, CMD_DISCONNECT_ACK);
}

int SendRestart(CGame& game) {
    return game.SendGameMessage(MSG_RESTART, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendLogout(CGame& game) {
    return game.SendGameMessage(MSG_LOGOUT, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendLogoutCancel(CGame& game) {
    return game.SendGameMessage(MSG_LOGOUT_CANCEL, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendChangeCity(CGame& game) {
    return game.SendGameMessage(MSG_CHANGE_CITY, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendNewsFileSize(CGame& game, int32_t size) {
    if (!Within(game, "news file size", "size", size, 0, INT32_MAX)) return 0;
    return game.SendGameMessage(MSG_NEWS_FILE_SIZE, 0, 0, size, 0, 0, nullptr, 0);
}

// ---- Moving, looking and talking ----

int SendMotionRequest(CGame& game, int8_t motion, int dir, int32_t v1, int32_t v2, int32_t v3,
                      int32_t v4) {
    if (!Within(game, "motion", "direction", dir, 0, 8)) return 0;
    return game.SendGameMessage(MSG_MOTION_REQUEST, static_cast<uint16_t>(motion),
                                static_cast<uint8_t>(dir), v1, v2, v3, nullptr, v4);
}

int SendObserverMove(CGame& game, int dir) {
    if (!Within(game, "observer move", "direction", dir, 1, 8)) return 0;
    return game.SendGameMessage(MSG_OBSERVER_MOVE, 0, static_cast<uint8_t>(dir), 0, 0, 0, nullptr,
                                0);
}

int SendStatusRequest(CGame& game) {
    return game.SendGameMessage(MSG_STATUS_REQUEST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendTopListsRequest(CGame& game) {
    return game.SendGameMessage(MSG_TOP_LISTS_REQUEST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendCtrlWRequest(CGame& game) {
    return game.SendGameMessage(MSG_CTRL_W_REQUEST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendChat(CGame& game, const char* line) {
    return game.SendGameMessage(MSG_CHAT, 0, 0, 0, 0, 0, line, 0);
}

int SendToggleCombatMode(CGame& game) {
    return SendCommand(game, CMD_TOGGLE_COMBAT_MODE);
}

int SendHomeKey(CGame& game) {
    return SendCommand(game, CMD_HOME_KEY);
}

int SendSpecialAbility(CGame& game) {
    return SendCommand(game, CMD_SPECIAL_ABILITY);
}

int SendMapGoto(CGame& game, int32_t x, int32_t y) {
    return SendCommand(game, CMD_MAP_GOTO, x, y);
}

int SendGuildNameQuery(CGame& game, int32_t objectId, int32_t cacheIndex) {
    if (!Within(game, "guild name query", "object id", objectId, 0, INT32_MAX)) return 0;
    return SendCommand(game, CMD_GUILD_NAME_QUERY, objectId, cacheIndex);
}

int SendReviveAccept(CGame& game) {
    return game.SendGameMessage(MSG_REVIVE_ACCEPT, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendReviveDecline(CGame& game) {
    return game.SendGameMessage(MSG_REVIVE_DECLINE, 0, 0, 0, 0, 0, nullptr, 0);
}

// ---- Character ----

int SendStatsChange(CGame& game) {
    return game.SendGameMessage(MSG_STATS_CHANGE, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendRankStatsChange(CGame& game, int32_t str, int32_t dex, int32_t intelligence, int32_t mag) {
    for (const int32_t bonus : {str, dex, intelligence, mag}) {
        if (!Within(game, "rank stats change", "bonus", bonus, 0, INT16_MAX)) return 0;
    }
    return game.SendGameMessage(MSG_RANK_STATS_CHANGE, 0, 0, str, dex, intelligence, nullptr, mag);
}
