// CGame::SendGameMessage, the one builder of client messages: the layout of every message id,
// the key byte of its frame, the socket it goes to and what a failed send means; and
// CGame::RequestObjectInfo.
#include <array>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/login_requests.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/socket_events.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace {

// Turns one call into one frame: the message id selects a table row, the row names the body
// layout, the key byte and the socket, and the finished bytes go out through that socket. Layouts
// read their values from the call's arguments, from CGame or from both, and append them behind a
// header that is already written. A layout can refuse, and a body that outgrows the buffer is
// dropped before sending. Counters and the socket result are handled after the send, so they see
// only messages that reached the socket.
constexpr size_t kBuildBufferSize = 300;
// A chat text fits the build buffer behind its 21 header bytes, with its terminator.
constexpr size_t kChatTextOffset = 21;
// The text starts at byte 21: 6 of header, 4 of position, 10 of name and 1 for value1. That leaves
// 300 - 21 - 1 = 278 characters.
constexpr size_t kMaxChatText = kBuildBufferSize - kChatTextOffset - 1;

// The arguments of one call, as every layout sees them.
struct SendArgs {
    uint32_t msgId;
    uint16_t command;
    uint8_t dir;
    int32_t value1;
    int32_t value2;
    int32_t value3;
    // May be null: CommonCommand picks its record form by that, and Chat takes null as an empty
    // line.
    const char* text;
    int32_t value4;
    // Read from the clock once per call, before the layout runs.
    uint32_t time;
};

// How SendGameMessage picks the byte it passes to SendFrame: a fresh draw that is not zero, a
// plain 0, or the join byte from the client configuration.
enum class KeyByte : uint8_t { kRandom, kZero, kJoin };

// Lays the body out behind the header that the builder wrote; false sends nothing.
using Layout = bool (*)(CGame& game, const SendArgs& args, MessageWriter& out);

// The layout pointer is also the row's identity: SendGameMessage compares it with LoginRequest and
// Motion to choose the sub-type and to count commands. Wrapping either function in another would
// silently switch that handling off.
struct MessageRow {
    uint32_t msgId;
    KeyByte key;
    Layout layout;
    bool loginSocket;
};

// Writes u32 id and the u16 sub-type: the start of every message.
void PutHeader(MessageWriter& out, uint32_t msgId, uint32_t subType) {
    PutInt32(out, msgId);
    PutInt16(out, subType);
}

bool HeaderOnly(CGame&, const SendArgs&, MessageWriter&) {
    return true;
}

// Seeks back to the two sub-type bytes, so the caller's command is overwritten and the message
// stays at 6 bytes.
bool ConfirmOnly(CGame&, const SendArgs&, MessageWriter& out) {
    out.Seek(kMessageIdSize);
    PutInt16(out, CMD_CONFIRM);
    return true;
}

bool Value1AsI32(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt32(out, static_cast<uint32_t>(args.value1));
    return true;
}

// Only the low 16 bits travel: -1 goes out as 0xFFFF and 65541 as 5. Ids that need the full range
// use Value1AsI32.
bool Value1AsU16(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(args.value1));
    return true;
}

bool KeepAlive(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt32(out, args.time);
    return true;
}

// Takes nothing from the call's arguments, so both market members must be set before the send.
bool MarketPostItem(CGame& game, const SendArgs&, MessageWriter& out) {
    PutInt32(out, static_cast<uint32_t>(game.marketPlaceBagIndex));
    PutInt32(out, static_cast<uint32_t>(game.marketPlacePrice));
    return true;
}

bool MarketItemList(CGame& game, const SendArgs&, MessageWriter& out) {
    PutText(out, game.marketSearchText, 10);
    return true;
}

bool MarketBuyItem(CGame& game, const SendArgs&, MessageWriter& out) {
    // The listing chosen is a copy: a list that came since does not change it. Without one
    // nothing is sent.
    if (!game.marketSelectedListing.has_value()) return false;
    // The price and attribute come from this same copy, so the request describes the listing as it
    // was when it was chosen.
    const CMarketListing& listing = *game.marketSelectedListing;
    PutText(out, game.marketSearchText, 10);
    PutInt32(out, static_cast<uint32_t>(listing.listingId));
    PutInt32(out, static_cast<uint32_t>(listing.price));
    PutText(out, listing.item.name, 20);
    PutInt32(out, listing.item.attribute);
    return true;
}

// The trade purchase: the list's kind, the offer's row and the quantity.
bool TradeBuy(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt32(out, static_cast<uint32_t>(args.value2));
    PutInt32(out, static_cast<uint32_t>(args.value3));
    return true;
}

// The ball conversion: the ball's kind and the amount.
bool ConvertBalls(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt32(out, static_cast<uint32_t>(args.value2));
    return true;
}

// Shared by the join and the world request, whose rows also share the join key byte. The record is
// 47 bytes with its header.
bool PlayerJoin(CGame& game, const SendArgs&, MessageWriter& out) {
    PutInt32(out, game.clientConfig.joinCheckValue1);
    PutInt32(out, game.clientConfig.joinCheckValue2);
    PutText(out, game.playerName, 10);
    PutText(out, game.accountName, 10);
    PutText(out, game.accountPassword, 10);
    PutInt8(out, static_cast<uint32_t>(game.observing));
    PutInt16(out, static_cast<uint32_t>(GetScreenMode()));
    return true;
}

bool Motion(CGame& game, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(game.playerX));
    PutInt16(out, static_cast<uint32_t>(game.playerY));
    PutInt8(out, args.dir);
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt16(out, static_cast<uint32_t>(args.value2));
    PutInt16(out, static_cast<uint32_t>(args.value3));
    // The two attack commands carry one more 16-bit value in front of the time, which makes them
    // 23 bytes instead of 21. The time therefore has no fixed offset, but it is the last field in
    // both forms.
    if (args.command == MOTION_ATTACK || args.command == MOTION_ATTACK_MOVE) {
        PutInt16(out, static_cast<uint32_t>(args.value4));
    }
    PutInt32(out, args.time);
    return true;
}

// The low bytes of the first six values of a dialog record (its ingredient bag slots).
void PutDialogSlots(const CGame& game, int dialogId, MessageWriter& out) {
    // One byte is kept of each value: -1 becomes 0xFF and 300 would become 44. The dialog's values
    // must hold the bag slots when the message is sent, since they are read here and not passed
    // in.
    for (int i = 0; i < 6; ++i)
        PutInt8(out, static_cast<uint32_t>(game.dialogs[dialogId].values[i]));
}

// The position and direction are common to all commands, 11 bytes with the header. Four commands
// then have records of their own and return from the switch; the rest fall through to the general
// record of three values.
bool CommonCommand(CGame& game, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(game.playerX));
    PutInt16(out, static_cast<uint32_t>(game.playerY));
    PutInt8(out, args.dir);
    switch (args.command) {
        // The two slot forms are 18 bytes long: a zero byte follows the slots.
        case CMD_SLATES_COMBINE:
            PutDialogSlots(game, DLG_SLATES, out);
            PutInt8(out, 0);
            return true;
        case CMD_MIX_POTION:
            PutDialogSlots(game, DLG_MANUFACTURE, out);
            PutInt8(out, 0);
            return true;
        case CMD_MANUFACTURE:
            PutText(out, args.text, 20);
            PutDialogSlots(game, DLG_MANUFACTURE, out);
            return true;
        // The same 37-byte shape as CMD_MANUFACTURE, with 20 blanks where that one carries the
        // text.
        case CMD_CRAFT: {
            static constexpr char kBlanks[20] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
            // The array has no terminating zero, so it is copied by its size and not as text.
            PutBytes(out, kBlanks, sizeof kBlanks);
            PutDialogSlots(game, DLG_MANUFACTURE, out);
            return true;
        }
        default:
            break;
    }
    PutInt32(out, static_cast<uint32_t>(args.value1));
    PutInt32(out, static_cast<uint32_t>(args.value2));
    PutInt32(out, static_cast<uint32_t>(args.value3));
    // Null, not empty, decides the form: without a text the record ends in the time and is 27
    // bytes long, while an empty string still takes the 30-byte field and value4, 57 bytes in all.
    if (args.text == nullptr) {
        PutInt32(out, args.time);
    } else {
        PutText(out, args.text, 30);
        PutInt32(out, static_cast<uint32_t>(args.value4));
    }
    return true;
}

bool Chat(CGame& game, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(game.playerX));
    PutInt16(out, static_cast<uint32_t>(game.playerY));
    PutText(out, game.playerName, 10);
    PutInt8(out, static_cast<uint32_t>(args.value1));
    // A line longer than the buffer allows is cut, never written past it.
    const char* const text = args.text != nullptr ? args.text : "";
    // Cutting here keeps a long line sendable. At 278 characters the text ends at byte 298 and the
    // zero below takes byte 299, the last one; one character more would overflow the writer and
    // the whole message would be dropped.
    PutBytes(out, text, strnlen(text, kMaxChatText));
    PutInt8(out, 0);
    return true;
}

bool ObserverMove(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt8(out, args.dir);
    return true;
}

// Creating and disbanding a guild send the same record, so only the message id tells them apart;
// the sub-type is CMD_CONFIRM whatever command was passed.
bool Guild(CGame& game, const SendArgs&, MessageWriter& out) {
    out.Seek(kMessageIdSize);
    PutInt16(out, CMD_CONFIRM);
    PutText(out, game.playerName, 10);
    PutText(out, game.accountName, 10);
    PutText(out, game.accountPassword, 10);
    // Blanks travel as underscores.
    char guild[21] = {};
    // At most 20 characters are copied into 21 zeroed bytes, so the copy stays terminated even
    // when the name fills its field. The replacement works on this copy, and game.guildName keeps
    // its blanks.
    std::memcpy(guild, game.guildName, strnlen(game.guildName, 20));
    game.misc.ReplaceChar(guild, ' ', '_');
    PutText(out, guild, 20);
    return true;
}

bool ItemPosition(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt8(out, args.dir);
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt16(out, static_cast<uint32_t>(args.value2));
    return true;
}

bool SellList(CGame& game, const SendArgs&, MessageWriter& out) {
    // Every entry of the list is written, 5 bytes each, whether it is in use or not, so the
    // record's length depends only on the size of the list.
    for (const CSellListEntry& entry : game.sellList) {
        PutInt8(out, static_cast<uint32_t>(entry.bagSlot));
        PutInt32(out, static_cast<uint32_t>(entry.count));
    }
    PutInt32(out, 0);
    return true;
}

bool TakeBankItem(CGame&, const SendArgs& args, MessageWriter& out) {
    // The sub-type becomes CMD_CONFIRM and value1 follows it, 8 bytes in all.
    out.Seek(kMessageIdSize);
    PutInt16(out, CMD_CONFIRM);
    PutInt16(out, static_cast<uint32_t>(args.value1));
    return true;
}

bool TeleportListRequest(CGame&, const SendArgs& args, MessageWriter& out) {
    static constexpr char kNpc[20] = {'W', 'i', 'l', 'l', 'i', 'a', 'm', '\0', ' ', ' ',
                                      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',  ' ', ' '};
    static constexpr char kNone[20] = {};
    // The name's zero is followed by blanks up to 20 bytes, so the array is copied by count; a
    // copy that stopped at the zero would lose them. A value1 other than 1 sends 20 zero bytes.
    PutBytes(out, args.value1 == 1 ? kNpc : kNone, 20);
    return true;
}

bool StallOpen(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt32(out, static_cast<uint32_t>(args.value1));
    PutInt32(out, static_cast<uint32_t>(args.value2));
    PutText(out, args.text, 10);
    return true;
}

// The same order as StallOpen but with 16-bit values in place of 32-bit ones, so the two layouts
// are not interchangeable.
bool StallBuy(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt16(out, static_cast<uint32_t>(args.value2));
    PutText(out, args.text, 10);
    return true;
}

bool StallItem(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt32(out, static_cast<uint32_t>(args.value2));
    return true;
}

bool StatsChange(CGame& game, const SendArgs&, MessageWriter& out) {
    // A negative change keeps its two's complement form: -1 travels as 0xFFFF.
    for (const int16_t change : game.statChanges) PutInt16(out, static_cast<uint16_t>(change));
    // Read here, before SendGameMessage calls ForgetMajesticPointsSpent for this message.
    PutInt16(out, static_cast<uint32_t>(game.majesticPointsSpent));
    return true;
}

// The four rank bonuses as 16-bit values, in a body of the whole 300 bytes.
bool RankStatsChange(CGame&, const SendArgs& args, MessageWriter& out) {
    for (const int32_t bonus : {args.value1, args.value2, args.value3, args.value4}) {
        PutInt16(out, static_cast<uint32_t>(bonus));
    }
    // The bonuses end at byte 14; moving to the end makes the length 300, and the bytes between
    // are the zeros the buffer started with.
    out.Seek(kBuildBufferSize);
    return true;
}

// The enchanting extraction: the number of listed items still in the bag, then their indexes.
bool EnchantExtract(CGame& game, const SendArgs&, MessageWriter& out) {
    int32_t slots[20] = {};
    // The count leads the record and also bounds the loop, so it must not exceed the 20 entries of
    // slots. A full list takes 4 + 20 * 4 = 84 bytes behind the header.
    const int n = ListExtractionItems(game, slots);
    PutInt32(out, static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) PutInt32(out, static_cast<uint32_t>(slots[i]));
    return true;
}

// The enchanting upgrade: the item's bag index, the kind and the shard kind or fragment stat.
bool EnchantUpgrade(CGame&, const SendArgs& args, MessageWriter& out) {
    PutInt16(out, static_cast<uint32_t>(args.value1));
    PutInt16(out, static_cast<uint32_t>(args.value2));
    PutInt16(out, static_cast<uint32_t>(args.value3));
    return true;
}

// Login requests go to the login socket; their records belong to the login exchange.
bool LoginRequest(CGame& game, const SendArgs& args, MessageWriter& out) {
    // The false for a request that cannot be formed passes straight through and stops the send.
    return PutLoginRequestBody(game, args.msgId, out);
}

// Each row ties an id to its key byte, its layout and its socket; the last column is true just for
// the rows that use LoginRequest. A new message with a body of its own needs a row here, otherwise
// it goes out in the motion layout without any error.
constexpr MessageRow kMessages[] = {
    {MSG_MARKET_POST_ITEM, KeyByte::kRandom, MarketPostItem, false},
    {MSG_MARKET_SELLER_LIST, KeyByte::kRandom, HeaderOnly, false},
    {MSG_MARKET_ITEM_LIST, KeyByte::kRandom, MarketItemList, false},
    {MSG_MARKET_BUY_ITEM, KeyByte::kRandom, MarketBuyItem, false},
    {MSG_PLAYER_JOIN, KeyByte::kJoin, PlayerJoin, false},
    {MSG_WORLD_REQUEST, KeyByte::kJoin, PlayerJoin, false},
    {MSG_COMMON_COMMAND, KeyByte::kZero, CommonCommand, false},
    {MSG_KEEP_ALIVE, KeyByte::kRandom, KeepAlive, false},
    {MSG_CHAT, KeyByte::kZero, Chat, false},
    {MSG_OBSERVER_MOVE, KeyByte::kRandom, ObserverMove, false},
    {MSG_CREATE_GUILD, KeyByte::kRandom, Guild, false},
    {MSG_DISBAND_GUILD, KeyByte::kRandom, Guild, false},
    {MSG_CITIZENSHIP_REQUEST, KeyByte::kZero, ConfirmOnly, false},
    {MSG_ITEM_POSITION, KeyByte::kZero, ItemPosition, false},
    {MSG_SELL_LIST, KeyByte::kRandom, SellList, false},
    {MSG_TAKE_BANK_ITEM, KeyByte::kZero, TakeBankItem, false},
    {MSG_TELEPORT_LIST_REQUEST, KeyByte::kRandom, TeleportListRequest, false},
    {MSG_TELEPORT_REQUEST, KeyByte::kRandom, Value1AsI32, false},
    {MSG_REVIVE_DECLINE, KeyByte::kRandom, HeaderOnly, false},
    {MSG_REVIVE_ACCEPT, KeyByte::kRandom, HeaderOnly, false},
    {MSG_STALL_OPEN, KeyByte::kRandom, StallOpen, false},
    {MSG_STALL_BUY, KeyByte::kRandom, StallBuy, false},
    {MSG_STALL_ITEM, KeyByte::kRandom, StallItem, false},
    {MSG_STALL_STATE, KeyByte::kRandom, Value1AsU16, false},
    {MSG_BOOK_ARENA, KeyByte::kZero, Value1AsI32, false},
    {MSG_STATS_CHANGE, KeyByte::kZero, StatsChange, false},
    {MSG_NEWS_FILE_SIZE, KeyByte::kRandom, Value1AsI32, false},
    {MSG_RESTART, KeyByte::kRandom, HeaderOnly, false},
    {MSG_WINDOW_FOCUS, KeyByte::kRandom, Value1AsI32, false},
    {MSG_CTRL_W_REQUEST, KeyByte::kRandom, HeaderOnly, false},
    {MSG_QUEST_ACCEPT, KeyByte::kZero, Value1AsU16, false},
    {MSG_QUEST_REWARD, KeyByte::kZero, Value1AsI32, false},
    {MSG_QUEST_ENABLE, KeyByte::kZero, Value1AsI32, false},
    {MSG_QUEST_DISABLE, KeyByte::kZero, Value1AsI32, false},
    {MSG_QUEST_DISMISS, KeyByte::kZero, Value1AsI32, false},
    {MSG_RANK_STATS_CHANGE, KeyByte::kZero, RankStatsChange, false},
    {MSG_TRADE_BUY, KeyByte::kZero, TradeBuy, false},
    {MSG_CONVERT_BALLS, KeyByte::kZero, ConvertBalls, false},
    {MSG_ENCHANT_EXTRACT, KeyByte::kZero, EnchantExtract, false},
    {MSG_ENCHANT_UPGRADE, KeyByte::kZero, EnchantUpgrade, false},
    {MSG_CREATE_ACCOUNT, KeyByte::kRandom, LoginRequest, true},
    {MSG_CREATE_CHARACTER, KeyByte::kRandom, LoginRequest, true},
    {MSG_DELETE_CHARACTER, KeyByte::kRandom, LoginRequest, true},
    {MSG_ENTER_GAME, KeyByte::kRandom, LoginRequest, true},
    {MSG_ACCOUNT_LOGIN, KeyByte::kRandom, LoginRequest, true},
    {MSG_CHANGE_PASSWORD, KeyByte::kRandom, LoginRequest, true},
};

// Every id without a row of its own (the motion request, the status and top-list requests,
// logout, its cancel and the change of city among them) takes the motion layout.
constexpr MessageRow kMotionRow = {0, KeyByte::kZero, Motion, false};

// The first match wins, so a second row with the same id would have no effect. The fallback's own
// id of 0 is not compared with anything.
const MessageRow& RowOf(uint32_t msgId) {
    for (const MessageRow& row : kMessages) {
        if (row.msgId == msgId) return row;
    }
    return kMotionRow;
}

}  // namespace

// Returns 1 once the frame was handed to the socket, even if the send failed, because that result
// goes to ApplySocketResult. It returns 0 when nothing was sent: no socket, a chat line handled
// locally, a layout that refused or a body too long.
int CGame::SendGameMessage(uint32_t msgId, uint16_t command, uint8_t dir, int32_t value1,
                           int32_t value2, int32_t value3, const char* text, int32_t value4) {
    const MessageRow& row = RowOf(msgId);
    XSocket* const socket = row.loginSocket ? loginSocket.get() : gameSocket.get();
    // Comes before the local chat commands, so those are not run either while there is no game
    // socket.
    if (socket == nullptr) return 0;

    const SendArgs args{
        msgId, command, dir, value1, value2, value3, text, value4, host.clock().NowMs()};
    // Zeroed, since RankStatsChange sends bytes that it never writes.
    std::array<uint8_t, kBuildBufferSize> buffer{};
    // A non-negative draw gives 1 to 255: 254 gives 255 and 255 gives 1, so a random key is not
    // mistaken for the plain 0. The draw is made for rows with a fixed key too, so the generator
    // advances whatever the id.
    const int drawn = host.random().Next() % 255 + 1;
    const uint8_t keyByte = row.key == KeyByte::kRandom ? static_cast<uint8_t>(drawn)
                            : row.key == KeyByte::kJoin ? clientConfig.joinKeyByte
                                                        : 0;
    MessageWriter out(buffer.data(), buffer.size());
    // Login requests start with sub-type 0 and ignore the command; the two that need another value
    // overwrite it in their layout.
    PutHeader(out, msgId, row.layout == LoginRequest ? 0 : command);
    // A result of 1 means the line was dealt with here and must not reach the server. The null
    // text is replaced first, as Chat does for its own copy.
    if (msgId == MSG_CHAT && HandleLocalChatCommand(text != nullptr ? text : "") == 1) return 0;
    // The overflow test has to follow the layout, because layouts return true without knowing
    // whether everything fitted. Nothing of an overflowed message is sent.
    if (!row.layout(*this, args, out) || out.Overflowed()) return 0;

    const int result = socket->SendFrame(buffer.data(), static_cast<int>(out.Length()), keyByte);
    // Covers every id that falls back to kMotionRow, not just movement, and it counts without
    // looking at the send result.
    if (row.layout == Motion) CountUnconfirmedCommand(*this);
    if (msgId == MSG_STATUS_REQUEST) ++statusRequestsWaiting;
    // Has to come after the layout, which reads the points; clearing them earlier would send the
    // cleared value.
    if (msgId == MSG_STATS_CHANGE) ForgetMajesticPointsSpent(*this);
    // Runs last, with the counters already updated, and learns from the flag which of the two
    // sockets the result belongs to.
    ApplySocketResult(*this, row.loginSocket, SocketResultSource::kSend, result);
    return 1;
}

// Builds its frame without the table: the object id takes the place of the sub-type, so the
// message is just the header and only the low 16 bits travel. An id of 70000 would go out as 4464.
void CGame::RequestObjectInfo(int32_t objectId) {
    if (gameSocket == nullptr) return;
    std::array<uint8_t, kMessageHeaderSize> buffer{};
    MessageWriter out(buffer.data(), buffer.size());
    PutHeader(out, MSG_OBJECT_INFO_REQUEST, static_cast<uint32_t>(objectId));
    // The key byte is fixed at 0, and neither the random generator nor the count of unconfirmed
    // commands is touched on this path.
    const int result = gameSocket->SendFrame(buffer.data(), static_cast<int>(out.Length()), 0);
    ApplySocketResult(*this, false, SocketResultSource::kSend, result);
}
