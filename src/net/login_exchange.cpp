// The exchange with the login server: a connection per request, the request sent on its
// connect, the replies by code, the character lists, the version check and the hand-over to
// the game server. The exchange owns the login socket from the request to the reply; what a
// step means for the screens goes to them through screens::OnLoginResult alone.
#include "net/login_exchange.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/core.h"
#include "core/game.h"
#include "core/window_messages.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/socket_events.h"
#include "net/xsocket.h"
#include "platform/event_queue.h"
#include "platform/platform.h"
#include "screens/login_results.h"

namespace {

using screens::LoginResultKind;

constexpr size_t kCharacterSlots = 4;
constexpr size_t kLongRecordSize = 65;
constexpr size_t kShortRecordSize = 50;

// Where the record count of a character list stands; the records follow it.
struct CharacterListLayout {
    uint32_t code;
    size_t countOffset;
};
constexpr std::array<CharacterListLayout, 3> kCharacterLists = {{
    {CMD_CONFIRM, 31},
    {MSG_CHARACTER_CREATED, 16},
    {MSG_CHARACTER_DELETED, 7},
}};

// Result codes of the enter-game refusal by reason 1 to 7.
constexpr std::array<const char*, 7> kRefusalCodes = {"3E", "3F", "33", "3D", "3G", "3Z", "3J"};

constexpr char kDeleteRefusedText[] =
    "For security reasons, to delete a Character you must go to our site!";

void SetResult(CGame& game, const char* code) {
    screens::OnLoginResult(game, {LoginResultKind::kResultBox, code});
}

// A four-part dotted decimal address of 0..255 parts and nothing else.
bool IsDottedIpv4(const char* text) {
    int parts = 0;
    const char* p = text;
    while (true) {
        int digits = 0;
        int value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)) != 0) {
            value = value * 10 + (*p - '0');
            if (++digits > 3) return false;
            ++p;
        }
        if (digits == 0 || value > 255) return false;
        ++parts;
        if (*p == '\0') return parts == 4;
        if (*p != '.' || parts == 4) return false;
        ++p;
    }
}

// The records of a list: at most four, and only those that lie wholly inside the message.
// Returns the number stored.
int ReadCharacterRecords(CGame& game, MessageCursor& cursor, int count) {
    for (auto& slot : game.characters) slot.reset();
    int stored = 0;
    for (int k = 0; k < count && static_cast<size_t>(k) < kCharacterSlots; ++k) {
        if (cursor.Remaining() < kShortRecordSize) break;
        const uint8_t form = cursor.Position()[10];
        if (form != 0 && cursor.Remaining() < kLongRecordSize) break;
        auto entry = std::make_unique<CCharInfo>();
        GetText(cursor, entry->name, kCharacterNameChars);
        cursor.Skip(1);
        if (form == 0) {
            cursor.Skip(kShortRecordSize - 11);
        } else {
            for (int16_t& word : entry->appearance) word = ReadI16(cursor);
            entry->gender = ReadI16(cursor);
            entry->skinColour = ReadI16(cursor);
            const uint16_t level = ReadU16(cursor);
            entry->level = level;
            entry->experience = ReadI32(cursor);
            for (int16_t& stat : entry->stats) stat = ReadI16(cursor);
            entry->colourWord = ReadI32(cursor);
            for (int16_t& kept : entry->keptWords) kept = ReadI16(cursor);
            GetText(cursor, entry->mapName, kCharacterNameChars);
        }
        game.characters[static_cast<size_t>(k)] = std::move(entry);
        ++stored;
    }
    return stored;
}

void StoreCharacterList(CGame& game, const uint8_t* message, uint32_t length, size_t countOffset) {
    MessageCursor cursor(message, length);
    cursor.Skip(countOffset);
    const int8_t count = ReadI8(cursor);
    game.characterCount = cursor.IsShort() ? 0 : ReadCharacterRecords(game, cursor, count);
    if (cursor.IsShort()) {
        for (auto& slot : game.characters) slot.reset();
    }
}

// The game server the reply names; a bad address is a connect that failed at once.
void HandOverToGameServer(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    GetText(cursor, game.gameServerAddress, 16);
    game.gameServerPort = ReadU16(cursor);
    GetBytes(cursor, game.enterGameExtra, sizeof(game.enterGameExtra));

    game.gameSocket = std::make_unique<XSocket>(game.host.net(), game.clientConfig.scrambleKey);
    const char* address = game.gameServerAddressMode == 2   ? game.gameServerAddress
                          : game.gameServerAddressMode == 1 ? game.loginServerIp
                                                            : nullptr;
    if (address == nullptr) return;
    const int started = IsDottedIpv4(address)
                            ? game.gameSocket->Connect(address, game.gameServerPort, kMsgGameSocket)
                            : 0;
    if (started == 0) {
        ApplySocketResult(game, false, SocketResultSource::kConnectStart, 0);
        return;
    }
    game.gameSocket->AllocateBuffers();
}

bool VersionMatches(const CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    for (const int32_t own : game.clientConfig.clientVersion) {
        const int32_t value = ReadI32(cursor);
        if (value != own) return false;
    }
    return !cursor.IsShort();
}

using ReplyAction = void (*)(CGame& game, const uint8_t* message, uint32_t length);

struct ReplyRow {
    uint32_t code;
    ReplyAction action;
};

template <const char* kCode>
void Result(CGame& game, const uint8_t*, uint32_t) {
    SetResult(game, kCode);
}

constexpr char k6B[] = "6B", k6C[] = "6C", k54[] = "54", k05[] = "05", k11[] = "11", k12[] = "12",
               k28[] = "28", k29[] = "29", k3X[] = "3X";

// The change the client asked for is made: the session's login becomes the account changed
// with its new password.
void PasswordChanged(CGame& game, const uint8_t*, uint32_t) {
    const bool asked = game.pendingLoginRequest == MSG_CHANGE_PASSWORD;
    screens::OnLoginResult(
        game, {asked ? LoginResultKind::kPasswordChanged : LoginResultKind::kResultBox, k6B});
}

void AccountLoginAccepted(CGame& game, const uint8_t* message, uint32_t length) {
    StoreCharacterList(game, message, length, kCharacterLists[0].countOffset);
    // The list is kept all the same: the notice ends the program.
    screens::OnLoginResult(
        game, {VersionMatches(game, message, length) ? LoginResultKind::kCharacterList
                                                     : LoginResultKind::kVersionMismatch});
}

void AccountBlocked(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    for (int32_t& part : game.blockDate) part = ReadI32(cursor);
    SetResult(game, "7H");
}

void CharacterCreated(CGame& game, const uint8_t* message, uint32_t length) {
    StoreCharacterList(game, message, length, kCharacterLists[1].countOffset);
    SetResult(game, "47");
}

void CharacterDeleted(CGame& game, const uint8_t* message, uint32_t length) {
    StoreCharacterList(game, message, length, kCharacterLists[2].countOffset);
    SetResult(game, "3A");
}

void DeleteRefused(CGame& game, const uint8_t*, uint32_t) {
    screens::OnLoginResult(game, {LoginResultKind::kMessage, kDeleteRefusedText});
}

void AccountInUse(CGame& game, const uint8_t*, uint32_t) {
    screens::OnLoginResult(game, {LoginResultKind::kCharacterInUse});
}

void EnterGameRefused(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor cursor(message, length);
    cursor.Skip(kMessageHeaderSize);
    const uint8_t reason = ReadU8(cursor);
    // A reason the table does not know shows the box without a code.
    const bool known = !cursor.IsShort() && reason >= 1 && reason <= kRefusalCodes.size();
    SetResult(game, known ? kRefusalCodes[reason - 1u] : "");
}

constexpr std::array<ReplyRow, 17> kReplies = {{
    {MSG_PASSWORD_CHANGED, PasswordChanged},
    {MSG_PASSWORD_CHANGE_FAILED, Result<k6C>},
    {CMD_CONFIRM, AccountLoginAccepted},
    {CMD_REJECT, AccountBlocked},
    {MSG_ACCOUNT_CREATED, Result<k54>},
    {MSG_ACCOUNT_CREATE_FAILED, Result<k05>},
    {MSG_LOGIN_REFUSED, Result<k11>},
    {MSG_LOGIN_REFUSED_ALT, Result<k12>},
    {MSG_CHARACTER_CREATED, CharacterCreated},
    {MSG_CHARACTER_CREATE_FAILED, Result<k28>},
    {MSG_CHARACTER_NAME_TAKEN, Result<k29>},
    {MSG_CHARACTER_DELETED, CharacterDeleted},
    {MSG_CHARACTER_DELETE_REFUSED, DeleteRefused},
    {MSG_ACCOUNT_IN_USE, AccountInUse},
    {MSG_ENTER_GAME_REFUSED, EnterGameRefused},
    {MSG_ENTER_GAME_GRANTED, HandOverToGameServer},
    {MSG_ACCOUNT_LOGGING_OUT, Result<k3X>},
}};

// Puts the login server of the settings into loginServerIp, looking a host name up. False
// when the lookup failed: the player was told and the program is ending.
bool ResolveLoginServer(CGame& game) {
    std::memset(game.loginServerAddress, 0, sizeof(game.loginServerAddress));
    std::memcpy(game.loginServerAddress, game.clientConfig.loginServerAddress,
                strnlen(game.clientConfig.loginServerAddress, sizeof(game.loginServerAddress) - 1));
    game.loginServerPort = game.clientConfig.loginServerPort;
    std::memset(game.loginServerIp, 0, sizeof(game.loginServerIp));
    const char first = game.loginServerAddress[0];
    if (first < 'A' || first > 'z') {
        std::memcpy(game.loginServerIp, game.loginServerAddress, sizeof(game.loginServerAddress));
        return true;
    }
    uint32_t address = 0;
    if (!game.host.net().Resolve(game.loginServerAddress, address)) {
        game.host.ShowMessageBox("ERROR1", "Failed to get DNS entry for the logserver!");
        // A failure: the program ends with status 1.
        game.host.events().PostQuit(1);
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address);
    std::snprintf(game.loginServerIp, sizeof(game.loginServerIp), "%d.%d.%d.%d", bytes[0], bytes[1],
                  bytes[2], bytes[3]);
    return true;
}

// The request that waited for the connect: the login requests only.
void SendPendingLoginRequest(CGame& game) {
    const uint32_t request = game.pendingLoginRequest;
    if (request == MSG_CREATE_ACCOUNT || request == MSG_ENTER_GAME ||
        request == MSG_ACCOUNT_LOGIN || request == MSG_CREATE_CHARACTER ||
        request == MSG_DELETE_CHARACTER || request == MSG_CHANGE_PASSWORD) {
        game.SendGameMessage(request, 0, 0, 0, 0, 0, nullptr, 0);
    }
}

}  // namespace

void CGame::StartLoginRequest(uint32_t requestId, const char* code) {
    loginSocket = std::make_unique<XSocket>(host.net(), clientConfig.scrambleKey);
    if (!ResolveLoginServer(*this)) {
        loginSocket.reset();
        return;
    }
    const int started = loginSocket->Connect(loginServerIp, loginServerPort, kMsgLoginSocket);
    if (started != 0) loginSocket->AllocateBuffers();
    pendingLoginRequest = requestId;
    screens::OnLoginResult(*this, {LoginResultKind::kConnecting, code});
    // A connect that cannot even start is lost at once, by the connection table.
    if (started == 0) ApplySocketResult(*this, true, SocketResultSource::kConnectStart, 0);
}

void CGame::OnLoginSocketEvent(uintptr_t wParam, intptr_t lParam) {
    const SocketEvent event = TakeSocketEvent(*this, true, wParam, lParam);
    if (event.kind == SocketEvent::kConnected) {
        screens::OnLoginResult(*this, {LoginResultKind::kWaitingResponse});
        SendPendingLoginRequest(*this);
        return;
    }
    if (event.kind != SocketEvent::kMessage) return;
    // A reply too short to carry a code still ends the exchange: the dispatcher acts on no
    // code then, and deletes the login socket as after every reply.
    DispatchLoginReply(*this, receivedMessage.data(), event.length);
    RestartModeClock(*this);
}

void DispatchLoginReply(CGame& game, const uint8_t* message, uint32_t length) {
    const CMessageHeader header = ReadMessageHeader(message, length);
    if (length >= kMessageHeaderSize) {
        for (const ReplyRow& row : kReplies) {
            if (row.code == header.subType) {
                row.action(game, message, length);
                break;
            }
        }
    }
    // One request per connection: every reply ends it.
    game.loginSocket.reset();
}
