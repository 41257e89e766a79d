// The guild menu (DLG_GUILD_MENU): making and breaking up a guild, the guild tickets, the arena
// reservation and leaving the guild, one page per mode; and the server's answers that turn it
// to a result page, also while it is closed.
#include <array>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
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

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

// Pages (the dialog's mode).
constexpr int16_t kMain = 0;
constexpr int16_t kNameEntry = 1;
constexpr int16_t kMaking = 2;
constexpr int16_t kMade = 3;
constexpr int16_t kMakingRefused = 4;
constexpr int16_t kBreakUpQuestion = 5;
constexpr int16_t kBreakingUp = 6;
constexpr int16_t kBrokenUp = 7;
constexpr int16_t kBreakUpRefused = 8;
constexpr int16_t kAdmissionOffer = 9;
constexpr int16_t kSecessionOffer = 11;
constexpr int16_t kArenaChoice = 13;
constexpr int16_t kArenaReserved = 14;
constexpr int16_t kArenaWrongTime = 15;
constexpr int16_t kArenaTaken = 16;
constexpr int16_t kArenaNoGold = 17;
constexpr int16_t kReserving = 18;
constexpr int16_t kTicketRequest = 19;
constexpr int16_t kArenaNotToday = 21;
constexpr int16_t kArenaOtherReserved = 22;
constexpr int16_t kLeaveQuestion = 23;

// The record's extras count the requests sent and not yet answered: an answer with none
// waiting changes nothing. They outlive the close, since a result still comes to the menu.
constexpr size_t kCreationsWaiting = 0;
constexpr size_t kDisbandsWaiting = 1;

constexpr uint8_t kNameEntrySize = 22;  // 21 characters and the terminator
constexpr int kNameX = 75;
constexpr int kNameY = 140;

// ---- Main page ----

struct Rect {
    int left, top, right, bottom;
};
// The entries' rectangles exclude their edges.
bool Inside(const CDialogBox& box, int mouseX, int mouseY, const Rect& r) {
    return mouseX > box.x + r.left && mouseX < box.x + r.right && mouseY > box.y + r.top &&
           mouseY < box.y + r.bottom;
}

struct MainEntry {
    int16_t y;
    Rect rect;
};
constexpr std::array<MainEntry, kGuildMenuEntries> kMainEntries = {{
    {95, {67, 93, 197, 110}},  // down to our face's descenders of "Make a new guild"
    {115, {59, 112, 209, 129}},
    {135, {48, 133, 213, 150}},
    {155, {47, 153, 214, 169}},
    {175, {59, 173, 215, 189}},
    {195, {47, 193, 214, 209}},
}};
// "Get an entrance ticket" lights in a narrower rectangle than it takes clicks in.
constexpr Rect kTicketHighlight = {59, 173, 203, 189};

constexpr const char* kReserveArena = "Reserve the arena";
constexpr const char* kGetTicket = "Get an entrance ticket";

struct EntryRule {
    const char* text;
    bool enabled;
    int clickMode;  // -1: the click does nothing
};

EntryRule RuleOf(const CGame& game, int entry) {
    const bool master = game.guildRank == 0;
    const bool noCrusade = game.crusadeActive == 0;
    const bool ticketsTaken = game.reservedArena < 0;
    switch (entry) {
        case 0: {
            const bool enabled = game.guildRank == -1 && game.charisma >= 10 && game.level >= 20;
            return {"Make a new guild", enabled, enabled && noCrusade ? kNameEntry : -1};
        }
        case 1:
            return {"Break up your guild", master, master && noCrusade ? kBreakUpQuestion : -1};
        case 2:
            return {"Buy a guild admission ticket", true, kAdmissionOffer};
        case 3:
            return {"Buy a guild withdrawal ticket", true, kSecessionOffer};
        case 4: {
            const char* text = master ? (game.reservedArena == 0 ? kReserveArena : kGetTicket)
                                      : (ticketsTaken ? kGetTicket : kReserveArena);
            int mode = -1;
            if (master && game.reservedArena == 0) mode = kArenaChoice;
            if (master && game.reservedArena > 0) mode = kTicketRequest;
            return {text, master && !ticketsTaken, mode};
        }
        default: {
            const bool member = game.guildRank != 0 && game.guildRank != -1;
            return {"Out of the guild", member, member && !ticketsTaken ? kLeaveQuestion : -1};
        }
    }
}

// ---- Pages other than the main page and the arena choice ----

// A text line centred over the dialog (or between left and right when given); a line without
// text shows the guild name.
struct Line {
    int16_t y = 0;
    const char* text = nullptr;
    uint8_t r = 255, g = 255, b = 255;
    int16_t left = 0, right = 0;
};

enum class Act : uint8_t { kNone, kBack, kCreate, kCreateCancel, kDisband, kBuy, kLeave };

// A button of sprite 71: its plain frame (-1 none) and what a click does. A strict button takes
// the pointer only strictly between its top and bottom rows.
struct Button {
    int16_t frame = -1;
    Act act = Act::kNone;
    bool strict = false;
};

struct Page {
    int16_t mode;
    std::array<Line, 7> lines;
    Button left;
    Button right;
};

constexpr Button kNoButton = {};
constexpr Button kOk = {BUTTON_OK, Act::kBack, true};
constexpr Button kCancel = {BUTTON_CANCEL, Act::kBack, false};
constexpr Button kNo = {BUTTON_NO, Act::kBack, false};

constexpr Line Name(int16_t y) {
    return Line{y, nullptr};
}
// The refusal's lines stand out in red; a light red, since they stand on the darkened world.
constexpr Line Refusal(int16_t y, const char* text) {
    return Line{y, text, kMissingRed.r, kMissingRed.g, kMissingRed.b};
}
constexpr const char* kRule = "____________________";

const std::array<Page, 20> kPages = {{
    {kNameEntry,
     {{{125, "Enter a new guild name", 255, 255, 255, 24, 239}}},
     {BUTTON_CREATE, Act::kCreate, false},
     {BUTTON_CANCEL, Act::kCreateCancel, false}},
    {kMaking, {{{140, "Making a new guild..."}}}, kNoButton, kNoButton},
    {kMade,
     {{{125, "A new guild was made."}, Name(140), {144, kRule}, {160, "You are a GuildMaster."}}},
     kNoButton,
     kOk},
    {kMakingRefused,
     {{Refusal(135, "Failed on making a new guild."), Refusal(150, "Guild name already exists.")}},
     kNoButton,
     kOk},
    {kBreakUpQuestion,
     {{{90, "Guild dismission:"},
       Name(105),
       {109, kRule},
       {130, "Break up your guild. Your auth- "},
       {145, "orization as a GuildMaster will"},
       {160, "be lost. And your guild members"},
       {185, "will be dismissed automatically."}}},
     {BUTTON_YES, Act::kDisband, false},
     kNo},
    {kBreakingUp, {{{140, "Breaking up the guild..."}}}, kNoButton, kNoButton},
    {kBrokenUp, {{{140, "Your guild has been dismissed"}}}, kNoButton, kOk},
    {kBreakUpRefused, {{{140, "Failed on dismission of guild."}}}, kNoButton, kOk},
    {kAdmissionOffer,
     {{{90, "The price for the guild joining paper"},
       {105, "paper is 50Gold. Give it to the master"},
       {120, "of the guild you want to join. He will"},
       {135, "decide to your joining."},
       {160, "Do you want to buy?"}}},
     {BUTTON_BUY, Act::kBuy, false},
     kCancel},
    {kSecessionOffer,
     {{{90, "The price for the guild secession"},
       {105, "paper is 50Gold. Give it to the master"},
       {120, "of the guild you want to join. He will"},
       {135, "to your secession."},
       {160, "Do you want to buy?"}}},
     {BUTTON_BUY, Act::kBuy, false},
     kCancel},
    {kArenaChoice,
     {{{70, "It takes 1500gold to make"},
       {85, "a reservation of arena."},
       {100, "Click the arena that you"},
       {115, "want to reserve. You will"},
       {130, "be able to get 50 tickets,"},
       {145, "and you can use arena for"},
       {160, "2 hours."}}},
     kNoButton,
     {BUTTON_CANCEL, Act::kBack, true}},
    {kArenaReserved,
     {{{130, "You reserved the arena."}, {145, "You can not reserve other"}, {160, "arena."}}},
     kNoButton,
     kOk},
    {kArenaWrongTime,
     {{{135, "This is not the available time for reserving.."},
       {150, "Please try it again later."}}},
     kNoButton,
     kOk},
    {kArenaTaken,
     {{{135, "Selected arena is already reserved."}, {150, "Please select other one.."}}},
     kNoButton,
     kOk},
    {kArenaNoGold, {{{140, "You don't have enough gold for reservation."}}}, kNoButton, kOk},
    {kReserving, {{{140, "Reserving an arena..."}}}, kNoButton, kNoButton},
    {kArenaNotToday,
     {{{125, "This arena is not available today."},
       {140, "Please try other one.."},
       {165, "Aresden can use 2 4 6 8 arena in even"},
       {180, "number day. Elvine can use 1 3 5 7."},
       {195, "in odd number day."}}},
     kNoButton,
     kOk},
    {kArenaOtherReserved, {{{140, "You already reserved other arena."}}}, kNoButton, kOk},
    {kLeaveQuestion,
     {{{140, "Are you sure you want to leave your guild?."}}},
     {BUTTON_YES, Act::kLeave, false},
     kNo},
    {kMain, {}, kNoButton, kNoButton},
}};

const Page* PageOf(int mode) {
    for (const Page& page : kPages) {
        if (page.mode == mode) return &page;
    }
    return nullptr;
}

constexpr int kLeftX = 30;
constexpr int kRightX = 154;
constexpr int kButtonTop = 292;
constexpr int kButtonWidth = 74;
constexpr int kButtonHeight = 20;

bool OverButton(const CDialogBox& box, int mouseX, int mouseY, int dx, bool strict) {
    const int left = box.x + dx;
    const int top = box.y + kButtonTop;
    const bool inColumns = mouseX >= left && mouseX <= left + kButtonWidth;
    if (strict) return inColumns && mouseY > top && mouseY < top + kButtonHeight;
    return inColumns && mouseY >= top && mouseY <= top + kButtonHeight;
}

bool NameIsValid(const CGame& game) {
    return game.guildName[0] != '\0' && std::strcmp(game.guildName, "NONE") != 0;
}

// The entry's page is offered only to a player without a guild, but the page stays while the
// rank changes (a join approved) or a creation sent before is still waiting: the name goes out
// only while the main page's rule still holds and no answer is due.
bool MayCreate(const CGame& game) {
    return NameIsValid(game) && game.guildRank == -1 &&
           game.dialogs[DLG_GUILD_MENU].extras[kCreationsWaiting] == 0;
}

// ---- Arena choice ----

struct ArenaLabel {
    int16_t x, y;
};
constexpr std::array<ArenaLabel, 8> kArenas = {
    {{54, 200}, {139, 200}, {54, 220}, {139, 220}, {54, 240}, {139, 240}, {54, 260}, {139, 260}}};
constexpr const char* kArenaNames[8] = {"Arena 1", "Arena 2", "Arena 3", "Arena 4",
                                        "Arena 5", "Arena 6", "Arena 7", "Arena 8"};

// The label's click rectangle: two pixels left of and above it, 72 wide and 17 high.
Rect ArenaRect(const ArenaLabel& label) {
    return {label.x - 2, label.y - 2, label.x + 70, label.y + 15};
}

void DrawArenaChoice(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    for (size_t i = 0; i < kArenas.size(); ++i) {
        const bool over = Inside(box, mouseX, mouseY, ArenaRect(kArenas[i]));
        game.DrawText(box.x + kArenas[i].x, box.y + kArenas[i].y, kArenaNames[i],
                      over ? kWhite : kGold);
    }
}

void DrawMain(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    for (int i = 0; i < kGuildMenuEntries; ++i) {
        const GuildMenuEntryView view = GuildMenuEntryAt(game, i, mouseX, mouseY);
        game.DrawCenteredText(box.x, box.x + box.width, box.y + kMainEntries[i].y, view.text,
                              view.r, view.g, view.b);
    }
    game.DrawCenteredText(box.x, box.x + box.width, box.y + 235, "* Select an Item you want.",
                          kWhite);
}

void StartNameEntry(CGame& game, const CDialogBox& box) {
    game.EndTextInput();
    game.StartTextInput(box.x + kNameX, box.y + kNameY, kNameEntrySize, game.guildName);
}

void ClickMain(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    for (int i = 0; i < kGuildMenuEntries; ++i) {
        if (!Inside(box, mouseX, mouseY, kMainEntries[i].rect)) continue;
        const int mode = RuleOf(game, i).clickMode;
        if (mode < 0) return;
        if (mode == kNameEntry) StartNameEntry(game, box);
        box.mode = static_cast<int16_t>(mode);
        PlayClickSound(game);
        return;
    }
}

void ClickArenaChoice(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    for (size_t i = 0; i < kArenas.size(); ++i) {
        if (!Inside(box, mouseX, mouseY, ArenaRect(kArenas[i]))) continue;
        const int arena = static_cast<int>(i) + 1;
        SendBookArena(game, arena);
        game.arenaRequest = arena;
        box.mode = kReserving;
        PlayClickSound(game);
        return;
    }
}

void Perform(CGame& game, CDialogBox& box, Act act) {
    switch (act) {
        case Act::kNone:
            return;
        case Act::kBack:
            box.mode = kMain;
            break;
        case Act::kCreate:
            if (!SendGuildCreation(game)) return;
            break;
        case Act::kCreateCancel:
            box.mode = kMain;
            game.EndTextInput();
            break;
        case Act::kDisband:
            SendDisbandGuild(game);
            ++box.extras[kDisbandsWaiting];
            box.mode = kBreakingUp;
            break;
        case Act::kBuy:
            SendBuyItem(
                game, box.mode == kAdmissionOffer ? "GuildAdmissionTicket" : "GuildSecessionTicket",
                1);
            box.mode = kMain;
            break;
        case Act::kLeave:
            SendGuildLeave(game);
            box.mode = kMain;
            break;
    }
    PlayClickSound(game);
}

void DrawButtonOf(CGame& game, const CDialogBox& box, int dx, const Button& button, bool lit) {
    if (button.frame < 0) return;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + dx, box.y + kButtonTop,
                             ButtonFrame(button.frame, lit), 0, 0);
}

void DrawPage(CGame& game, const CDialogBox& box, const Page& page, int mouseX, int mouseY) {
    for (const Line& line : page.lines) {
        if (line.y == 0) break;
        const int left = line.right != 0 ? box.x + line.left : box.x;
        const int right = line.right != 0 ? box.x + line.right : box.x + box.width;
        game.DrawCenteredText(left, right, box.y + line.y,
                              line.text != nullptr ? line.text : game.guildName, line.r, line.g,
                              line.b);
    }
    const bool overLeft = OverButton(box, mouseX, mouseY, kLeftX, page.left.strict);
    const bool overRight = OverButton(box, mouseX, mouseY, kRightX, page.right.strict);
    const bool createLit = page.left.act != Act::kCreate || MayCreate(game);
    DrawButtonOf(game, box, kLeftX, page.left, overLeft && createLit);
    DrawButtonOf(game, box, kRightX, page.right, overRight);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgGuildMenuDraw(game, mouseX, mouseY);
}

// Raising the box while it takes the name keeps the entry alive.
int EveryOpen(CGame& game, CDialogBox& box) {
    if (box.mode == kNameEntry) StartNameEntry(game, box);
    return kOpenGoesOn;
}

void CleanUp(CGame& game, CDialogBox& box) {
    if (box.mode == kNameEntry) game.EndTextInput();
    box.mode = kMain;
}

// The menu opens on the page it was left on (a result that came while it was closed shows when
// it next opens); a new character starts on the main page all the same, with no request of the
// last connection waiting.
void ForNewCharacter(CDialogBox& box) {
    box.mode = kMain;
    box.extras[kCreationsWaiting] = 0;
    box.extras[kDisbandsWaiting] = 0;
}

// The entry stands at a fixed place in the box: it stops while the box moves and starts again
// where the box is let go (ResumeGuildNameEntry); the page and the typed name stay.
void OnDragged(CGame& game, CDialogBox& box) {
    if (box.mode == kNameEntry) game.EndTextInput();
}

}  // namespace

GuildMenuEntryView GuildMenuEntryAt(const CGame& game, int entry, int mouseX, int mouseY) {
    if (entry < 0 || entry >= kGuildMenuEntries) return {"", 255, 255, 255, -1};
    const CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    const EntryRule rule = RuleOf(game, entry);
    const Rect& highlight = rule.text == kGetTicket && entry == 4
                                ? kTicketHighlight
                                : kMainEntries[static_cast<size_t>(entry)].rect;
    const bool white = !rule.enabled || Inside(box, mouseX, mouseY, highlight);
    GuildMenuEntryView view{rule.text, 255, 255, 255, rule.clickMode};
    if (!white) view.g = 200, view.b = 0;
    return view;
}

void DlgGuildMenuDraw(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    if (box.mode == kTicketRequest) {
        if (game.reservedArena > 0) {
            SendArenaTickets(game);
        }
        box.mode = kMain;
    }
    game.DrawDialogShade(box.x, box.y, DLG_GUILD_MENU);
    game.DrawSpacedBitmapText(box.x + 80, box.y + 3, "Items for sale", kLightGrey);
    if (box.mode == kMain) {
        DrawMain(game, box, mouseX, mouseY);
        return;
    }
    const Page* const page = PageOf(box.mode);
    if (page == nullptr) return;
    DrawPage(game, box, *page, mouseX, mouseY);
    if (box.mode == kNameEntry) {
        game.DrawText(box.x + kNameX, box.y + 144, kRule, kWhite);
    } else if (box.mode == kArenaChoice) {
        DrawArenaChoice(game, box, mouseX, mouseY);
    }
}

void DlgGuildMenuClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    if (box.mode == kMain) {
        ClickMain(game, box, mouseX, mouseY);
        return;
    }
    if (box.mode == kArenaChoice) {
        ClickArenaChoice(game, box, mouseX, mouseY);
        if (box.mode != kArenaChoice) return;
    }
    const Page* const page = PageOf(box.mode);
    if (page == nullptr) return;
    if (OverButton(box, mouseX, mouseY, kLeftX, page->left.strict)) {
        Perform(game, box, page->left.act);
    } else if (OverButton(box, mouseX, mouseY, kRightX, page->right.strict)) {
        Perform(game, box, page->right.act);
    }
}

bool SendGuildCreation(CGame& game) {
    if (!MayCreate(game)) return false;
    SendCreateGuild(game);
    CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    ++box.extras[kCreationsWaiting];
    box.mode = kMaking;
    game.EndTextInput();
    return true;
}

void ResumeGuildNameEntry(CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    if (game.dialogOpen[DLG_GUILD_MENU] != 0 && box.mode == kNameEntry) StartNameEntry(game, box);
}

bool GuildNameEntryOpen(const CGame& game) {
    return game.dialogOpen[DLG_GUILD_MENU] != 0 && game.dialogs[DLG_GUILD_MENU].mode == kNameEntry;
}

bool GuildNameEntryOnTop(const CGame& game) {
    return GuildNameEntryOpen(game) && game.TopmostDialog() == DLG_GUILD_MENU;
}

bool GuildNameTakesEnter(const CGame& game) {
    return GuildNameEntryOpen(game) &&
           DialogEntryTakesEnter(game, game.dialogs[DLG_GUILD_MENU], game.guildName);
}

// ---- The server's answers ----

namespace {

// An answer turns the menu to its result page, open or closed (a closed menu shows it when it
// next opens). A page that took the guild name ends its entry, as the close does, so that the
// keys typed next change no name.
void TurnToResult(CGame& game, CDialogBox& box, int16_t mode) {
    if (box.mode == kNameEntry && game.textInputBuffer == game.guildName) game.EndTextInput();
    box.mode = mode;
}

// One of the waiting requests is answered; false when none waits (nothing changes then).
bool EndWaiting(int32_t& waiting) {
    if (waiting <= 0) return false;
    --waiting;
    return true;
}

}  // namespace

void OnMsgCreateGuildResult(CGame& game, const uint8_t* message, uint32_t length) {
    const CMessageHeader header = ReadMessageHeader(message, length);
    if (header.subType != CMD_CONFIRM && header.subType != CMD_REJECT) return;
    CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    if (!EndWaiting(box.extras[kCreationsWaiting])) return;
    if (header.subType == CMD_CONFIRM) {
        SetGuildRank(game, 0);
        TurnToResult(game, box, kMade);
    } else {
        SetGuildRank(game, -1);
        TurnToResult(game, box, kMakingRefused);
    }
}

void OnMsgDisbandGuildResult(CGame& game, const uint8_t* message, uint32_t length) {
    const CMessageHeader header = ReadMessageHeader(message, length);
    if (header.subType != CMD_CONFIRM && header.subType != CMD_REJECT) return;
    CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    if (!EndWaiting(box.extras[kDisbandsWaiting])) return;
    if (header.subType == CMD_CONFIRM) {
        SetGuild(game, "", -1);
        TurnToResult(game, box, kBrokenUp);
    } else {
        TurnToResult(game, box, kBreakUpRefused);
    }
}

void OnMsgArenaBooking(CGame& game, const uint8_t* message, uint32_t length) {
    const CMessageHeader header = ReadMessageHeader(message, length);
    CDialogBox& box = game.dialogs[DLG_GUILD_MENU];
    // The booking waits while it names its arena.
    if (game.arenaRequest == 0) return;
    if (header.subType == CMD_CONFIRM) {
        AddNotice(game, "You were successful on booking arena!");
        TurnToResult(game, box, kArenaReserved);
        SetReservedArena(game, game.arenaRequest);
        game.arenaRequest = 0;
        return;
    }
    if (header.subType != CMD_REJECT) return;
    MessageCursor c = CursorAt(message, length);
    const int32_t reason = ReadI32(c);
    if (c.IsShort()) return;
    AddNotice(game, "Failed on booking arena.");
    game.arenaRequest = 0;
    struct Outcome {
        int32_t reason;
        int16_t mode;
    };
    static constexpr Outcome kOutcomes[] = {{0, kArenaWrongTime},
                                            {-1, kArenaTaken},
                                            {-2, kArenaNoGold},
                                            {-3, kArenaNotToday},
                                            {-4, kArenaOtherReserved}};
    for (const Outcome& outcome : kOutcomes) {
        if (outcome.reason == reason) TurnToResult(game, box, outcome.mode);
    }
}

extern const DialogRow kDlgGuildMenuRow = {
    .id = DLG_GUILD_MENU,
    .draw = Draw,
    .click = DlgGuildMenuClick,
    .everyOpen = EveryOpen,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .onDragged = OnDragged,
    .afterBoxDrag = [](CGame& game, int, int) { ResumeGuildNameEntry(game); },
};
