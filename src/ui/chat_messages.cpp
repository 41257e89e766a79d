// Chat lines from the server: the filters, the history with its wrapping, the speaker's balloon
// and the event-line echo; and the chat commands the client handles itself.
#include "ui/chat_messages.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "features/mute_list.h"
#include "kit/dialog_ids.h"
#include "media/media.h"
#include "media/str_tok.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "ui/ui.h"
#include "world/floating_texts.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

constexpr size_t kNameChars = 10;
// Texts and history lines keep at most this many characters.
constexpr size_t kLineChars = 99;
// The floating-text kind of a speaker's balloon.
constexpr uint8_t kBalloonKind = 1;
// The history entries' record type.
constexpr uint8_t kHistoryType = 1;

// Fields of the chat message after its id: object id, the speaker's cell, the name and
// the channel; the text follows.
constexpr size_t kChatHeadSize = kMessageIdSize + 2 + 2 + 2 + kNameChars + 1;

bool HasHighByte(const char* text) {
    for (; *text != '\0'; ++text) {
        if (static_cast<uint8_t>(*text) >= 0x80) return true;
    }
    return false;
}

// Channels that must be plain ASCII: local speech, global and city.
bool NeedsAscii(int channel) {
    return channel == CHAT_LOCAL || channel == CHAT_GLOBAL || channel == CHAT_CITY;
}

bool Shown(const CGame& game, int channel) {
    if (channel == CHAT_WHISPER) return game.whispersOn != 0;
    if (channel == CHAT_GLOBAL || channel == CHAT_CITY) return game.shoutsOn != 0;
    return true;
}

bool InEventLocation(const CGame& game) {
    const char* const location = game.locationName;
    return (std::strcmp(location, "avaevent") == 0 && game.allEksEvents[0] == 1) ||
           std::strncmp(location, "evento13", 8) == 0 || std::strncmp(location, "evento14", 8) == 0;
}

constexpr const char* kAnonymous = " ????? : ";

// "<head><separator><text>", cut to the longest line kept.
std::string Joined(const char* head, const char* separator, const char* text) {
    std::string line = std::string(head) + separator + text;
    if (line.size() > kLineChars) line.resize(kLineChars);
    return line;
}

// The number of bytes of 0x80 or above among the first n.
size_t HighBytes(const std::string& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n && i < text.size(); ++i) {
        if (static_cast<uint8_t>(text[i]) >= 0x80) ++count;
    }
    return count;
}

// The history line cut into pieces that fit the history dialog's width, each continuation
// behind a blank. A double-byte character is never split.
void AddWrappedHistory(CGame& game, const std::string& line, uint8_t channel) {
    std::string piece = line;
    // Each cut takes at least one byte and gives back one blank: a piece of the rest always
    // fits after this many rounds.
    for (size_t round = 0; round <= kLineChars; ++round) {
        const int fit = game.misc.GetFitLength(game.display.font, piece.c_str());
        if (fit <= 0) break;
        size_t cut = static_cast<size_t>(fit);
        if (HighBytes(piece, cut) % 2 == 1) ++cut;
        if (cut >= piece.size()) {
            // Nothing is left over: no continuation of a lone blank.
            AddChatHistory(game, piece.c_str(), channel);
            return;
        }
        AddChatHistory(game, piece.substr(0, cut).c_str(), channel);
        piece = " " + piece.substr(cut);
    }
    AddChatHistory(game, piece.c_str(), channel);
}

// The speaker's balloon replaces its earlier ones. False when no floating-text slot is free.
bool ShowBalloon(CGame& game, int32_t objectId, int x, int y, const char* text) {
    return AttachBalloon(game, objectId, x, y, kBalloonKind, text);
}

}  // namespace

void AddChatHistory(CGame& game, const char* text, uint8_t channel) {
    auto& history = game.chatHistory;
    for (size_t i = history.size() - 1; i > 0; --i) history[i] = std::move(history[i - 1]);
    const int32_t stored = channel == CHAT_LOCAL ? CHAT_LOCAL_HISTORY : channel;
    history[0] = std::make_unique<CMsg>(kHistoryType, text, stored);
}

void OnMsgChat(CGame& game, const uint8_t* message, uint32_t length) {
    if (std::strcmp(game.mapName, "dm") == 0) return;
    if (length < kChatHeadSize) return;
    MessageCursor c(message, length);
    c.Skip(kMessageIdSize);
    uint16_t objectId = 0;
    int16_t x = 0;
    int16_t y = 0;
    char sender[kNameChars + 1];
    uint8_t channel = 0;
    objectId = ReadU16(c);
    x = ReadI16(c);
    y = ReadI16(c);
    GetText(c, sender, kNameChars);
    channel = ReadU8(c);
    if (c.IsShort() || IsMuted(game, sender) != 0) return;

    char text[kLineChars + 1];
    GetTerminatedText(c, text, sizeof text);
    if (NeedsAscii(channel) && HasHighByte(text)) return;
    if (!Shown(game, channel)) return;

    // In the event locations the speakers stay anonymous.
    const bool anonymous = InEventLocation(game);
    AddWrappedHistory(game, anonymous ? Joined(kAnonymous, "", text) : Joined(sender, ": ", text),
                      channel);

    if (!ShowBalloon(game, objectId, x, y, text)) return;

    if (channel != CHAT_LOCAL && game.dialogOpen[DLG_CHAT_HISTORY] == 0) {
        const std::string line =
            anonymous ? Joined(kAnonymous, "", text) : Joined(sender, ":", text);
        game.AddEventLine(line.c_str(), channel, 1);
    }
}

// ---- The chat commands the client handles itself ----

namespace {

void EnableToggleScreen(CGame& game, const char*) {
    EnableScreenToggle(game);
}

void ToggleMouse(CGame& game, const char*) {
    const bool wasSet = game.input.absoluteCursor != 0;
    SetOptimizedMouse(game, wasSet ? 0 : 1);
    AddNotice(game, wasSet ? "Optimized Mouse Disabled" : "Optimized Mouse Enabled");
}

// Opens the quick bar with three slots, then widens it by two per call up to nine, and closes
// it after that.
void StepQuickBar(CGame& game, const char*) {
    if (game.dialogOpen[DLG_QUICK_BAR] == 0) {
        if (game.quickBarSize == 0) SetQuickBarSize(game, 3);
        game.OpenDialogBox(DLG_QUICK_BAR, 0, 0, 0, nullptr);
        return;
    }
    game.OpenDialogBox(DLG_QUICK_BAR, 0, 0, 0, nullptr);
    uint8_t size = static_cast<uint8_t>(game.quickBarSize + 2);
    if (size == 0) size = 3;
    if (size > 9) size = 0;
    SetQuickBarSize(game, size);
    if (size == 0) game.CloseDialogBox(DLG_QUICK_BAR);
}

void WhispersOn(CGame& game, const char*) {
    SetWhispersOn(game, 1);
    AddNotice(game, "Enable to listen to whispers.");
}
void WhispersOff(CGame& game, const char*) {
    SetWhispersOn(game, 0);
    AddNotice(game, "Unable to listen to whispers.");
}
void ShoutsOn(CGame& game, const char*) {
    SetShoutsOn(game, 1);
    AddNotice(game, "Enable to chat in public.");
}
void ShoutsOff(CGame& game, const char*) {
    SetShoutsOn(game, 0);
    AddNotice(game, "Unable to chat in public.");
}

// The name after the command: the line's second token; null when there is none.
template <typename Action>
void WithNamedCharacter(CGame& game, const char* line, Action action) {
    CStrTok tokens(line, " \t\n");
    tokens.GetToken();
    const char* const name = tokens.GetToken();
    if (name == nullptr || name[0] == '\0') return;
    if (std::strlen(name) > kNameChars) {
        AddNotice(game, "The character's name you want to refuse is too long.");
        return;
    }
    action(name);
}

int FindMuted(const CGame& game, const char* name) {
    for (int i = 0; i <= game.mutedLast && i < CGame::kMutedMax; ++i) {
        if (std::strncmp(game.mutedNames[i].name, name, kNameChars) == 0) return i;
    }
    return -1;
}

void MuteNamed(CGame& game, const char* line) {
    WithNamedCharacter(game, line, [&game](const char* name) {
        if (std::strncmp(name, game.playerName, kNameChars) == 0) {
            AddNotice(game, "You can't refuse your own messages.");
            return;
        }
        if (FindMuted(game, name) >= 0) {
            AddNotice(game, "User in the Mute list");
            return;
        }
        if (!AddMutedName(game, name, true)) {
            game.AddEventLine("Mute List is Full", CHAT_LOCAL, 1);
            return;
        }
        char notice[96];
        std::snprintf(notice, sizeof notice,
                      "Character %s has been listed on the message refusing list.", name);
        AddNotice(game, notice);
        game.SaveMuteList();
        game.LoadMuteList();
    });
}

// The removal is saved at once, so that the name does not come back with the next load.
void UnmuteNamed(CGame& game, const char* line) {
    WithNamedCharacter(game, line, [&game](const char* name) {
        const int index = FindMuted(game, name);
        if (index < 0) return;
        game.RemoveMuted(index);
        char notice[96];
        std::snprintf(notice, sizeof notice,
                      "Character %s has been released from the message refusing list.", name);
        AddNotice(game, notice);
        game.SaveMuteList();
    });
}

struct ChatCommand {
    const char* word;
    bool exact;  // the whole line, else its beginning
    void (*run)(CGame& game, const char* line);
};

// Tried in this order; the first that matches takes the line.
constexpr ChatCommand kChatCommands[] = {
    {"/enabletogglescreen", false, EnableToggleScreen},
    {"/mouse", true, ToggleMouse},
    {"/bind", true, StepQuickBar},
    {"/whon", false, WhispersOn},
    {"/whoff", false, WhispersOff},
    {"/shon", false, ShoutsOn},
    {"/shoff", false, ShoutsOff},
    {"/tooff", false, MuteNamed},
    {"/mute", false, MuteNamed},
    {"/toon", false, UnmuteNamed},
    {"/unmute", false, UnmuteNamed},
};

}  // namespace

int CGame::HandleLocalChatCommand(const char* text) {
    char line[256] = {};
    if (text != nullptr) std::memcpy(line, text, strnlen(text, sizeof line - 1));
    for (const ChatCommand& command : kChatCommands) {
        const bool matches = command.exact
                                 ? std::strcmp(line, command.word) == 0
                                 : std::strncmp(line, command.word, std::strlen(command.word)) == 0;
        if (matches) {
            command.run(*this, line);
            return 1;
        }
    }
    return 0;
}

void SetWhisperMode(CGame& game, int mode) {
    game.whisperMode = static_cast<int8_t>(mode);
}

void StartWhisperWith(CGame& game, const char* name, uint32_t now) {
    auto& targets = game.whisperTargets;
    for (size_t i = targets.size() - 1; i > 0; --i) targets[i] = std::move(targets[i - 1]);
    targets[0] = std::make_unique<CMsg>(0, name, static_cast<int32_t>(now));
    game.whisperMode = 0;
}
