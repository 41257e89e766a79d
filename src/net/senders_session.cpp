// The named senders of the connection, the world entry, moving, looking and talking, and the
// character's stats.
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/sender_rows.h"
#include "net/senders.h"

using namespace sender_rows;
using enum sender_rows::Field;

// ---- Connection and world entry ----

const PlainSender SendPlayerJoin{{"player join", MSG_PLAYER_JOIN}};
// A row with just a name and an id takes the defaults for the rest: command 0, no value checks and
// no game check. Send then has nothing to refuse it for.
const PlainSender SendWorldRequest{{"world request", MSG_WORLD_REQUEST}};
const PlainSender SendKeepAlive{{"keep alive", MSG_KEEP_ALIVE}};
const PlainSender SendDisconnectAck{{"disconnect ack", MSG_COMMON_COMMAND, CMD_DISCONNECT_ACK}};
const PlainSender SendRestart{{"restart", MSG_RESTART}};
const PlainSender SendLogout{{"logout", MSG_LOGOUT}};
const PlainSender SendLogoutCancel{{"logout cancel", MSG_LOGOUT_CANCEL}};
const PlainSender SendChangeCity{{"change city", MSG_CHANGE_CITY}};
// A size of 0 has to pass, as it says that the client has no news file; only negative sizes are
// refused.
const ValueSender SendNewsFileSize{
    {"news file size", MSG_NEWS_FILE_SIZE, 0, {NotNegativeAt(kValue1, "size")}}};

int SendWindowFocus(CGame& game, bool active) {
    static constexpr Row kRow{"window focus", MSG_WINDOW_FOCUS};
    // The focus travels as 2 when gained and 1 when lost, not as the bool's own 1 and 0.
    return Send(game, kRow, {.value1 = active ? 2 : 1});
}

// ---- Moving, looking and talking ----

const PlainSender SendStatusRequest{{"status request", MSG_STATUS_REQUEST}};
const PlainSender SendTopListsRequest{{"top lists request", MSG_TOP_LISTS_REQUEST}};
const PlainSender SendCtrlWRequest{{"ctrl w request", MSG_CTRL_W_REQUEST}};
const PlainSender SendToggleCombatMode{
    {"toggle combat mode", MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE}};
const PlainSender SendHomeKey{{"home key", MSG_COMMON_COMMAND, CMD_HOME_KEY}};
const PlainSender SendSpecialAbility{{"special ability", MSG_COMMON_COMMAND, CMD_SPECIAL_ABILITY}};
const PlainSender SendReviveAccept{{"revive accept", MSG_REVIVE_ACCEPT}};
const PlainSender SendReviveDecline{{"revive decline", MSG_REVIVE_DECLINE}};

int SendMotionRequest(CGame& game, int8_t motion, int dir, int32_t v1, int32_t v2, int32_t v3,
                      int32_t v4) {
    // The motion code stands where other messages carry their command.
    Row row{"motion", MSG_MOTION_REQUEST, 0, {WithinAt(kDir, "direction", 0, 8)}};
    // The row is a local copy, unlike the constant rows of the other senders, because its command
    // differs from call to call. The cast keeps codes from 0 up unchanged, but a negative one
    // would wrap: -1 becomes 65535.
    row.command = static_cast<uint16_t>(motion);
    return Send(game, row, {.dir = dir, .value1 = v1, .value2 = v2, .value3 = v3, .value4 = v4});
}

int SendObserverMove(CGame& game, int dir) {
    // Direction 0 is refused here, though SendMotionRequest accepts it for motions that have no
    // direction.
    static constexpr Row kRow{
        "observer move", MSG_OBSERVER_MOVE, 0, {WithinAt(kDir, "direction", 1, 8)}};
    return Send(game, kRow, {.dir = dir});
}

int SendChat(CGame& game, const char* line) {
    // The line has no check of its own. A result of 0 need not mean a failure, since a local
    // command is handled without being sent.
    static constexpr Row kRow{"chat", MSG_CHAT};
    return Send(game, kRow, {.text = line});
}

int SendMapGoto(CGame& game, int32_t x, int32_t y) {
    // Neither coordinate is checked; both go out as the caller gives them.
    static constexpr Row kRow{"map goto", MSG_COMMON_COMMAND, CMD_MAP_GOTO};
    return Send(game, kRow, {.value1 = x, .value2 = y});
}

int SendGuildNameQuery(CGame& game, int32_t objectId, int32_t cacheIndex) {
    // An object id of 0 passes and a negative one is refused. The cache index is not checked.
    static constexpr Row kRow{"guild name query",
                              MSG_COMMON_COMMAND,
                              CMD_GUILD_NAME_QUERY,
                              {NotNegativeAt(kValue1, "object id")}};
    return Send(game, kRow, {.value1 = objectId, .value2 = cacheIndex});
}

// ---- Character ----

const PlainSender SendStatsChange{{"stats change", MSG_STATS_CHANGE}};

int SendRankStatsChange(CGame& game, int32_t str, int32_t dex, int32_t intelligence, int32_t mag) {
    // Each bonus must lie between 0 and 32767, and one bad value refuses all four. Their sum is
    // not checked. All four share the label "bonus", so the refusal's wording does not tell which
    // stat failed. The row uses every place kMostChecks allows; a fifth check would not compile
    // without raising it.
    static constexpr Row kRow{
        "rank stats change",
        MSG_RANK_STATS_CHANGE,
        0,
        {WithinAt(kValue1, "bonus", 0, INT16_MAX), WithinAt(kValue2, "bonus", 0, INT16_MAX),
         WithinAt(kValue3, "bonus", 0, INT16_MAX), WithinAt(kValue4, "bonus", 0, INT16_MAX)}};
    return Send(game, kRow, {.value1 = str, .value2 = dex, .value3 = intelligence, .value4 = mag});
}
