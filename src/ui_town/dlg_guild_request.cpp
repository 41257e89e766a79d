// The guild request queue (DLG_GUILD_REQUEST): join and leave requests for the guild master to
// answer, and the answers and dismissals the player acknowledges, shown first in, first out;
// and the guild notices that fill it and change the player's guild and home town.
#include <array>
#include <cstring>
#include <span>
#include <type_traits>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/live_rows.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/guild_dialogs.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {295, 346, {{337, 57}, {460, 128}, {641, 192}}};

constexpr size_t kQueueSize = std::extent_v<decltype(TownState::guildRequests)>;
constexpr size_t kStoredName = 20;
constexpr int kTitleFrame = 19;

constexpr int kApproveX = 30;
constexpr int kRefuseX = 154;
constexpr int kButtonTop = 292;

bool InButton(const CDialogBox& box, int mouseX, int mouseY, int dx) {
    return InsideBox(mouseX, mouseY, box.x + dx, box.y + kButtonTop, box.x + dx + 74,
                     box.y + kButtonTop + 20);
}
// The OK button takes the pointer only strictly between its top and bottom rows.
bool InOk(const CDialogBox& box, int mouseX, int mouseY) {
    return mouseX >= box.x + kRefuseX && mouseX <= box.x + kRefuseX + 74 &&
           mouseY > box.y + kButtonTop && mouseY < box.y + kButtonTop + 20;
}

struct Line {
    int16_t y = 0;
    const char* text = nullptr;  // null: the entry's name
    uint8_t r = 0, g = 0, b = 0;
};
constexpr const char* kRule = "____________________";
constexpr Line kDecision = {160, "Make a decision.", 55, 25, 25};

// The page of each kind (index = kind).
const std::array<std::array<Line, 7>, 8> kPages = {{
    {},
    {{{50, "Guild admission request:"},
      {65, nullptr},
      {69, kRule},
      {90, "* This player wants to join your guild. "},
      {105, " You,Guildmaster can decide whether he"},
      {120, " he can withdraw from guild or not."},
      kDecision}},
    {{{50, "Guild withdrawing request:"},
      {65, nullptr},
      {69, kRule},
      {90, "* This player wants to withdraw from your"},
      {105, " You,Guildmaster can decide whether he"},
      {120, " he can withdraw from guild or not."},
      kDecision}},
    {{{50, "approval of joining the guild:"},
      {65, nullptr},
      {69, kRule},
      {90, "* Your guild master approved your"},
      {105, "submit. You bacame the guildsman."}}},
    {{{50, "Joining the guild failed:"},
      {65, nullptr},
      {69, kRule},
      {90, "* The Guildmaster of this guild"},
      {105, "refused to accept your submit."}}},
    {{{50, "approval of withdrawing from the guild:"},
      {65, nullptr},
      {69, kRule},
      {90, "* The Guildmaster of this guild"},
      {105, "You are not a guildsman anymore. And"},
      {120, "are a normal citizen."}}},
    {{{50, "Withdrawing from guild failed:"},
      {65, nullptr},
      {69, kRule},
      {90, "* The Guildmaster of this guild"},
      {105, "refused to accept your submit."}}},
    {{{50, "* Your guild was dismissed."},
      {90, "* Your guild was dismissed."},
      {105, "You are not a guildsman any more."},
      {120, "And you are a normal citizen."}}},
}};

// The queue's live entries: the run of filled entries from its head (a pop moves the later
// ones up, so no gap lies inside it). The dialog reads its entries only through this view.
std::span<const CGuildRequest> QueuedRequests(const CGame& game) {
    size_t count = 0;
    while (count < kQueueSize && game.guildRequests[count].kind != 0) ++count;
    return LiveRows(game.guildRequests, static_cast<int>(count));
}

bool IsQuestion(uint8_t kind) {
    return kind == GUILD_REQUEST_JOIN || kind == GUILD_REQUEST_LEAVE;
}
bool IsNotice(uint8_t kind) {
    return kind >= GUILD_REQUEST_JOIN_APPROVED && kind <= GUILD_REQUEST_DISMISSED;
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgGuildRequestDraw(game, mouseX, mouseY);
}

// After a pop the dialog shows the next entry, or closes when none is left.
void PopAndShowNext(CGame& game) {
    PopGuildRequest(game);
    if (QueuedRequests(game).empty()) game.CloseDialogBox(DLG_GUILD_REQUEST);
}

// The head's question answered (an empty queue asks nothing: the box only closes).
void Answer(CGame& game, bool approve) {
    PlayClickSound(game);
    const std::span<const CGuildRequest> queue = QueuedRequests(game);
    const uint8_t kind = queue.empty() ? 0 : queue[0].kind;
    int (*send)(CGame&, const char*) = nullptr;
    if (kind == GUILD_REQUEST_JOIN) {
        send = approve ? SendGuildJoinApproved : SendGuildJoinRefused;
    } else if (kind == GUILD_REQUEST_LEAVE) {
        send = approve ? SendGuildLeaveApproved : SendGuildLeaveRefused;
    }
    if (send != nullptr) send(game, queue[0].name);
    PopAndShowNext(game);
}

// ---- Notices ----

// A name field of `width` bytes at the cursor: only the bytes the message holds, terminated.
struct NameField {
    char text[21] = {};
};
NameField ReadName(MessageCursor& c, size_t width) {
    NameField name;
    GetText(c, name.text, width);
    return name;
}

void Show(CGame& game, const char* name, uint8_t kind) {
    game.OpenDialogBox(DLG_GUILD_REQUEST, 0, 0, 0, nullptr);
    PushGuildRequest(game, name, kind);
}

// The name-only notices: header, then a name of `width` bytes (what the message holds of it).
void NameNotice(CGame& game, const uint8_t* message, uint32_t length, size_t width, uint8_t kind) {
    if (length < kMessageHeaderSize) return;
    MessageCursor c = CursorAt(message, length);
    const NameField name = ReadName(c, width);
    // A join or leave request that names no player asks about no one: its answer would name no
    // one to the server either, so the notice is dropped.
    if (IsQuestion(kind) && name.text[0] == '\0') return;
    Show(game, name.text, kind);
}

// The home town field (10 bytes) as the town rule takes it.
void ApplyHomeTownField(CGame& game, MessageCursor& c) {
    char town[11] = {};
    GetText(c, town, 10);
    ApplyHomeTown(game, town);
}

}  // namespace

void PushGuildRequest(CGame& game, const char* name, uint8_t kind) {
    for (CGuildRequest& entry : game.guildRequests) {
        if (entry.kind != 0) continue;
        std::memset(entry.name, 0, sizeof entry.name);
        std::memcpy(entry.name, name, strnlen(name, kStoredName));
        entry.kind = kind;
        return;
    }
}

void PopGuildRequest(CGame& game) {
    game.guildRequests[0] = CGuildRequest{};
    for (size_t i = 1; i < kQueueSize; ++i) {
        if (game.guildRequests[i].kind != 0 && game.guildRequests[i - 1].kind == 0) {
            game.guildRequests[i - 1] = game.guildRequests[i];
            game.guildRequests[i] = CGuildRequest{};
        }
    }
}

void DlgGuildRequestDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_GUILD_REQUEST];
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x, box.y, BOX_BACKGROUND, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, box.x, box.y, kTitleFrame, 0, 0);
    const std::span<const CGuildRequest> queue = QueuedRequests(game);
    if (queue.empty() || queue[0].kind >= kPages.size()) return;
    const CGuildRequest& head = queue[0];
    for (const Line& line : kPages[head.kind]) {
        if (line.y == 0) break;
        if (line.text == nullptr) {
            game.DrawCenteredText(box.x + 24, box.x + 248, box.y + line.y, head.name, kDarkInk);
        } else {
            game.DrawCenteredText(box.x + 24, box.x + 248, box.y + line.y, line.text, line.r,
                                  line.g, line.b);
        }
    }
    if (IsQuestion(head.kind)) {
        game.DrawInterfaceSprite(
            SPRITE_DIALOG_BUTTONS, box.x + kApproveX, box.y + kButtonTop,
            ButtonFrame(BUTTON_ACCEPT, InButton(box, mouseX, mouseY, kApproveX)), 0, 0);
        game.DrawInterfaceSprite(
            SPRITE_DIALOG_BUTTONS, box.x + kRefuseX, box.y + kButtonTop,
            ButtonFrame(BUTTON_REFUSE, InButton(box, mouseX, mouseY, kRefuseX)), 0, 0);
    } else {
        game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + kRefuseX, box.y + kButtonTop,
                                 ButtonFrame(BUTTON_OK, InOk(box, mouseX, mouseY)), 0, 0);
    }
}

void DlgGuildRequestClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_GUILD_REQUEST];
    const std::span<const CGuildRequest> queue = QueuedRequests(game);
    const uint8_t kind = queue.empty() ? 0 : queue[0].kind;
    if (IsNotice(kind)) {
        if (InOk(box, mouseX, mouseY)) PopAndShowNext(game);
        return;
    }
    if (InButton(box, mouseX, mouseY, kApproveX)) {
        Answer(game, true);
    } else if (InButton(box, mouseX, mouseY, kRefuseX)) {
        Answer(game, false);
    }
}

void OnNotifyGuildJoinRequest(CGame& game, const uint8_t* message, uint32_t length) {
    NameNotice(game, message, length, 10, GUILD_REQUEST_JOIN);
}

void OnNotifyGuildLeaveRequest(CGame& game, const uint8_t* message, uint32_t length) {
    NameNotice(game, message, length, 10, GUILD_REQUEST_LEAVE);
}

void OnNotifyGuildJoinRefused(CGame& game, const uint8_t* message, uint32_t length) {
    NameNotice(game, message, length, 20, GUILD_REQUEST_JOIN_REFUSED);
}

void OnNotifyGuildLeaveRefused(CGame& game, const uint8_t* message, uint32_t length) {
    NameNotice(game, message, length, 20, GUILD_REQUEST_LEAVE_REFUSED);
}

// The guild name (20 bytes at 6) and the rank (16 bits at 26) the player joins with.
void OnNotifyGuildJoinApproved(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const NameField guild = ReadName(c, 20);
    const int16_t rank = ReadI16(c);
    if (c.IsShort()) return;
    SetGuild(game, guild.text, rank);
    Show(game, guild.text, GUILD_REQUEST_JOIN_APPROVED);
}

// A name (20 bytes at 6) and the home town (10 bytes at 28) the player is left with.
void OnNotifyGuildLeaveApproved(CGame& game, const uint8_t* message, uint32_t length) {
    constexpr size_t kFixed = 38;
    if (length < kFixed) return;
    MessageCursor c = CursorAt(message, length);
    const NameField name = ReadName(c, 20);
    c.Skip(2);
    SetGuild(game, "", -1);
    ApplyHomeTownField(game, c);
    Show(game, name.text, GUILD_REQUEST_LEAVE_APPROVED);
}

// The guild name (20 bytes at 6, "_" for blanks) and the home town (10 bytes at 26).
void OnNotifyGuildDismissed(CGame& game, const uint8_t* message, uint32_t length) {
    constexpr size_t kFixed = 36;
    if (length < kFixed) return;
    MessageCursor c = CursorAt(message, length);
    NameField guild = ReadName(c, 20);
    for (char& ch : guild.text) {
        if (ch == '_') ch = ' ';
    }
    Show(game, guild.text, GUILD_REQUEST_DISMISSED);
    SetGuild(game, "", -1);
    ApplyHomeTownField(game, c);
}

// The entries stay when the box is closed some other way; the next notice opens it again.
extern const DialogRow kDlgGuildRequestRow = {
    .id = DLG_GUILD_REQUEST,
    .draw = Draw,
    .click = DlgGuildRequestClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};
