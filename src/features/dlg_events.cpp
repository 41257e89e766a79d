// What the client shows of the server's timed events: the event menu (DLG_EVENT_MENU) with the
// towns' results and the week's next event, the status line of running events, the event
// revival question (DLG_EVENT_REVIVE) and the Deathmatch top list (DLG_DEATHMATCH_TOP).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game.h"
#include "data/event_flags.h"
#include "features/event_dialogs.h"
#include "features/features.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace {

// Draws three dialogs and a status line from counters, flags and lists kept in CGame, and hooks
// the dialogs into the dialog table through DialogRow constants. The menu works from win counters,
// the running event's number and, when none runs, a weekly timetable read with local time. The
// Deathmatch list takes a round trip: showing it empties the list and sends a chat command, then
// OnMsgDeathmatchTop appends the records of the answer, which the draw handler reads on each
// frame. The revive question also answers by chat command.
constexpr DialogLayout kMenuLayout = {269, 356, {{50, 50}, {50, 97}, {93, 152}}};
constexpr DialogLayout kReviveLayout = {252, 87, {{237, 57}, {237, 57}, {237, 57}}};
// The revive question's own background among the dialog boxes.
constexpr int kReviveBackgroundFrame = 6;
constexpr DialogLayout kTopLayout = {258, 339, {{20, 65}, {20, 65}, {20, 65}}};

// One line of the menu's left column in its plain and its hovered form, with the heading the right
// column shows while the row is selected.
struct EventRow {
    const char* text;
    const char* hovered;
    const char* info;
};
// The order is tied to the counters: the row at index k shows the numbers at k + 1 of
// eventLastWinner, aresdenEventWins, elvineEventWins and eventDraws. Moving a row without its
// counters would put results under the wrong name.
constexpr EventRow kEventRows[8] = {
    {"Crusade", "Crusade >>", "Crusade: "},
    {"Capture The Flag", "Capture The Flag >>", "Capture The Flag: "},
    {"Rush", "Rush >>", "Rush: "},
    {"Tower Denfese ", "Tower Denfese >>", "Tower Defense: "},
    {"City Vs City", "City Vs City >>", "City Vs City: "},
    {"Hell of Death", "Hell of Death >>", "Hell of Death: "},
    {"World War", "World War >>", "World War: "},
    {"World War II", "World War II >>", "World War II: "},
};

// Indexed directly by game.currentEvent. Entry 0 just holds the place, since the menu shows the
// timetable for 0; a new entry also needs the limit of 16 in DlgEventMenuDraw raised.
constexpr const char* kRunningEvents[17] = {
    "",
    "ALL VS ALL NOW!!",
    "RUSH NOW!!",
    "TOWER DEFENSE NOW!!",
    "CAPTURE THE FLAG NOW!!",
    "HAPPY HOUR NOW!!",
    "CRUSADE NOW!!",
    "ABADDON NOW!!",
    "CITY VS CITY NOW!!",
    "HELL OF DEATH NOW!!",
    "SUMMON EVENT NOW!!",
    "FINAL FIGHT NOW!!",
    "WORLD WAR NOW!!",
    "WORLD WAR EXTREME NOW!!",
    "PVP EVENT NOW!!",
    "ALL EKS EVENT NOW!!",
    "ALL DK EKS EVENT NOW!!",
};

// The weekly schedule: per day, the events in order with the hour each is announced below.
struct Slot {
    int before;  // the text shows while the hour is below this
    const char* text;
};
// Slots must stand in rising order of hour, because the search takes the first one still ahead.
// Places past count stay zeroed with a null text, so count has to match the slots written.
struct Day {
    Slot slots[8];
    int count;
    const char* after;  // at or past the last hour: the next day's first event
};
// Index 0 is Sunday and 6 is Saturday, the numbering NextScheduledEvent expects. Each day's
// closing text repeats the first slot of the following day, Saturday's wrapping round to Sunday,
// so a change to a day's first event has to be made in two places.
constexpr Day kWeek[7] = {
    {{{12, "Summon Event - 12 Hs - Sunday (Domingo)"},
      {13, "Quest x 2 - 13 Hs - Sunday (Domingo)"},
      {14, "Capture The Flag - 14 Hs - Sunday (Domingo)"},
      {16, "Hell Of Death - 16 Hs - Sunday (Domingo)"},
      {18, "Death Match - 18 Hs - Sunday (Domingo)"},
      {20, "Crusade - 20 Hs - Sunday (Domingo)"},
      {22, "City vs City - 22 Hs - Sunday (Domingo)"}},
     7,
     "Summon Event - 10 Hs - Monday (Lunes)"},
    {{{10, "Summon Event - 10 Hs - Monday (Lunes)"},
      {19, "Capture the Flag - 19 Hs - Monday (Lunes)"},
      {22, "World War - 22 Hs - Monday (Lunes)"}},
     3,
     "Summon Event - 12 Hs - Tuesday (Martes)"},
    {{{12, "Summon Event - 12 Hs - Tuesday (Martes)"},
      {16, "Rush - 16 Hs - Tuesday (Martes)"},
      {21, "Tower Defense - 21 Hs - Tuesday (Martes)"},
      {22, "Quest x 2 - 22 Hs - Tuesday (Martes)"}},
     4,
     "Summon Event - 14 Hs - Wednesday (Miercoles)"},
    {{{14, "Summon Event - 14 Hs - Wednesday (Miercoles)"},
      {18, "Capture the Flag - 18 Hs - Wednesday (Miercoles)"},
      {20, "Crusade - 20 Hs - Wednesday (Miercoles)"}},
     3,
     "Summon Event - 16 Hs - Thursday (Jueves)"},
    {{{16, "Summon Event - 16 Hs - Thursday (Jueves)"},
      {18, "Tower Defense - 18 Hs - Thursday (Jueves)"},
      {20, "City vs City - 20 Hs - Thursday (Jueves)"},
      {22, "Quest x 2 - 22 Hs - Thursday (Jueves)"}},
     4,
     "Summon Event - 12 Hs - Friday (Viernes)"},
    {{{12, "Summon Event - 12 Hs - Friday (Viernes)"},
      {16, "Capture The Flag - 16 Hs - Friday (Viernes)"},
      {19, "Crusade - 19 Hs - Friday (Viernes)"},
      {22, "Abaddon - 22 Hs - Friday (Viernes)"}},
     4,
     "Summon Event - 14 Hs - Saturday (Sabado)"},
    {{{14, "Summon Event - 14 Hs - Saturday (Sabado)"},
      {16, "Rush - 16 Hs - Saturday (Sabado)"},
      {18, "Crusade - 18 Hs - Saturday (Sabado)"},
      {20, "Death Match - 20 Hs - Saturday (Sabado)"},
      {22, "World War Extreme - 22 Hs - Saturday (Sabado)"}},
     5,
     "Summon Event - 12 Hs - Sunday (Domingo)"},
};

// A record is 12 bytes of name, then kills and deaths as 4-byte integers: 12 + 4 + 4 = 20. It must
// agree with what the loop in OnMsgDeathmatchTop reads, or the number of whole records comes out
// wrong.
constexpr size_t kDeathmatchRecordBytes = 20;
constexpr size_t kDeathmatchNameBytes = 12;

// The table's draw signature also carries the wheel and the button state, which this dialog does
// not use; the wrapper drops them.
void DrawMenu(CGame& game, int mouseX, int mouseY, int, int) {
    DlgEventMenuDraw(game, mouseX, mouseY);
}

void DrawText(CGame& game, int x, int y, const char* text, Rgb colour) {
    ShadowText(game, x, y, text, colour);
}

// Sixteen bytes hold the longest value, -2147483648, which takes 11 characters and the terminator.
void DrawNumber(CGame& game, int x, int y, int32_t value, Rgb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ShadowText(game, x, y, text, colour);
}

// Zeroing the totals is what makes DlgEventMenuDraw sum the counters again; without it, the menu
// would go on showing the sums of an earlier opening.
int MenuEveryOpen(CGame& game, CDialogBox&) {
    for (int32_t& total : game.eventTotals) total = 0;
    return kOpenGoesOn;
}

// Mode 0 lies outside the rows 1 to 8, so the right column stays empty until the pointer is over a
// row.
int ModeZero(CGame&, CDialogBox& box, int, int, int) {
    box.mode = 0;
    return kOpenGoesOn;
}

void DrawRevive(CGame& game, int mouseX, int mouseY, int, int) {
    DlgEventReviveDraw(game, mouseX, mouseY);
}

void DrawTop(CGame& game, int, int, int, int) {
    DlgDeathmatchTopDraw(game);
}

}  // namespace

// Takes the first slot whose hour is still ahead. On Monday at 9 that is the 10 o'clock event; at
// 10 the test 10 < 10 fails and the one at 19 is next; from 22 on, the loop runs out and Tuesday's
// first event is returned. A weekday outside 0 to 6 gives an empty text.
const char* NextScheduledEvent(int weekday, int hour) {
    if (weekday < 0 || weekday > 6) return "";
    const Day& day = kWeek[weekday];
    for (int i = 0; i < day.count; ++i) {
        if (hour < day.slots[i].before) return day.slots[i].text;
    }
    return day.after;
}

// Looks at flags 0 and 1. One running event X gives " - X -", both give " - X - Y -", and none
// gives an empty string, which DrawEventStatusLine takes as nothing to draw.
std::string EventStatusText(const CGame& game) {
    std::string text;
    for (uint8_t id = 0; id <= 1; ++id) {
        if (game.eventFlags.State(id) == 0) continue;
        text += " - ";
        text += CEventFlags::GetEventName(id);
    }
    if (!text.empty()) text += " -";
    return text;
}

// Draws the rows first, because the row under the pointer decides which event the right column
// describes; box.mode supplies the row when the pointer is over none.
void DlgEventMenuDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_EVENT_MENU];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_EVENT_MENU);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Event Menu", kUntinted);
    game.DrawCenteredTitle(x, x + box.width, y + 4, "Event Menu", kOffWhite);
    DrawText(game, x + 29, y + 38, "Eventos", kGreen);
    DrawText(game, x + 147, y + 38, "Informacion", kGreen);
    int selected = box.mode;
    for (int k = 0; k < 8; ++k) {
        // The bounds are exclusive: row 0 covers y + 61 to y + 74 and row 1 starts at y + 78. The
        // gap of 3 pixels means two rows can't be hovered at once.
        const bool over = mouseX > x + 25 && mouseX < x + 125 && mouseY > y + 60 + 17 * k &&
                          mouseY < y + 75 + 17 * k;
        if (over) {
            DrawText(game, x + 29, y + 61 + 17 * k, kEventRows[k].hovered, kGold);
            selected = k + 1;
        } else {
            DrawText(game, x + 29, y + 61 + 17 * k, kEventRows[k].text, kWhite);
        }
    }
    if (selected >= 1 && selected <= 8) {
        // Rows are numbered from 1 here, as in the counter arrays, while kEventRows starts at 0,
        // hence the i - 1 for the heading.
        const size_t i = static_cast<size_t>(selected);
        DrawText(game, x + 147, y + 64, kEventRows[i - 1].info, kWhite);
        DrawText(game, x + 147, y + 89, "Ultimo Ganador: ", kWhite);
        DrawText(game, x + 147, y + 129, "Aresden Gano: ", kWhite);
        DrawText(game, x + 147, y + 149, "Elvine Gano: ", kWhite);
        DrawText(game, x + 147, y + 169, "Empates: ", kWhite);
        if (game.eventLastWinner[i] == 1) {
            game.DrawShadowedText(x + 148, y + 110, "Aresden", kRed);
        } else if (game.eventLastWinner[i] == 2) {
            game.DrawShadowedText(x + 148, y + 110, "Elvine", kBlue);
        } else {
            game.DrawShadowedText(x + 148, y + 110, "Sin ganador", kGreen);
        }
        DrawNumber(game, x + 229, y + 129, game.aresdenEventWins[i], kRed);
        DrawNumber(game, x + 229, y + 149, game.elvineEventWins[i], kBlue);
        DrawNumber(game, x + 229, y + 169, game.eventDraws[i], kGreen);
    }
    // The totals leave World War II out; once some event was played they stay until the menu
    // opens again. Until then they are the rows' sums worked out afresh on each frame: counts
    // that play to 0 (the server's are signed) must not pile up from frame to frame.
    if (game.eventTotals[0] == 0) {
        int32_t totals[4] = {};
        for (size_t i = 1; i <= 7; ++i) {
            // The first total is the sum of the other three. With 3 Aresden wins, 2 Elvine wins
            // and 1 draw in all, the four become 6, 3, 2 and 1.
            totals[0] += game.aresdenEventWins[i] + game.elvineEventWins[i] + game.eventDraws[i];
            totals[1] += game.aresdenEventWins[i];
            totals[2] += game.elvineEventWins[i];
            totals[3] += game.eventDraws[i];
        }
        for (size_t k = 0; k < 4; ++k) game.eventTotals[k] = totals[k];
    }
    DrawText(game, x + 71, y + 209, "Total Events Played: ", kWhite);
    DrawNumber(game, x + 179, y + 209, game.eventTotals[0], kGold);
    DrawText(game, x + 68, y + 234, "Aresden Events Wins: ", kWhite);
    DrawNumber(game, x + 186, y + 234, game.eventTotals[1], kRed);
    DrawText(game, x + 73, y + 254, "Elvine Events Wins: ", kWhite);
    DrawNumber(game, x + 180, y + 254, game.eventTotals[2], kBlue);
    DrawText(game, x + 90, y + 274, "Draws Events: ", kWhite);
    DrawNumber(game, x + 166, y + 274, game.eventTotals[3], kGreen);
    game.DrawCenteredText(x - 1, x + 267, y + 299, "Next Event:", kBlack);
    game.DrawCenteredText(x, x + 268, y + 300, "Next Event:", kGold);
    const char* line = "";
    // Numbers 1 to 16 name a running event and 0 falls back to the timetable. Any other number
    // leaves the line blank, which also keeps the index inside kRunningEvents.
    if (game.currentEvent >= 1 && game.currentEvent <= 16) {
        line = kRunningEvents[game.currentEvent];
    } else if (game.currentEvent == 0) {
        const platform::LocalTime now = game.host.clock().Local();
        line = NextScheduledEvent(now.weekday, now.hour);
    }
    game.DrawCenteredText(x - 1, x + 267, y + 314, line, kBlack);
    game.DrawCenteredText(x, x + 268, y + 315, line, kGreen);
}

// The text is centred on the current screen mode, not on a fixed width: at 640 pixels it lies
// between 1 and 639. The height is fetched because the call delivers both sizes.
void CGame::DrawEventStatusLine() {
    const std::string text = EventStatusText(*this);
    if (text.empty()) return;
    int width = 640;
    int height = 480;
    GetScreenModeSize(GetScreenMode(), &width, &height);
    DrawCenteredText(1, width - 1, 40, text.c_str(), kWhite);
}

void DlgEventReviveDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_EVENT_REVIVE];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, kReviveBackgroundFrame, 0, 0);
    game.DrawCenteredText(x, x + box.width, y + 10, "Do you want revive in event?", kWhite);
    game.DrawButton(x, y, mouseX, mouseY, 15, 50, "Yes");
    game.DrawButton(x, y, mouseX, mouseY, 163, 50, "No");
}

// The two boxes are 76 by 22 pixels, with their corners at the offsets DlgEventReviveDraw gives
// its buttons, (15, 50) and (163, 50); move them together. A click elsewhere leaves the question
// open, while an answer is sent first and then closes it.
void DlgEventReviveClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_EVENT_REVIVE];
    const char* command = nullptr;
    if (InsideBox(mouseX, mouseY, box.x + 15, box.y + 50, box.x + 91, box.y + 72)) {
        command = "/reviveyes";
    } else if (InsideBox(mouseX, mouseY, box.x + 163, box.y + 50, box.x + 239, box.y + 72)) {
        command = "/reviveno";
    }
    if (command == nullptr) return;
    game.SendChatCommand(command);
    PlayClickSound(game);
    game.CloseDialogBox(DLG_EVENT_REVIVE);
}

// The place shown is the entry's position in the list plus one, not a number from the message, so
// the ranking is simply the order in which the records arrived. Until the answer comes, the
// headings stand alone.
void DlgDeathmatchTopDraw(CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_DEATHMATCH_TOP];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_BACKGROUND, 0, 0);
    game.DrawCenteredText(x, x + box.width, y + 10, "Deathmatch Top 10", kWhite);
    game.DrawCenteredText(x, x + box.width + 1, y + 10, "Deathmatch Top 10", kWhite);
    const uint32_t gold = kGold;
    game.DrawText(x + 20, y + 52, "Pos", gold);
    game.DrawText(x + 50, y + 52, "Name", gold);
    game.DrawText(x + 140, y + 52, "Kills", gold);
    game.DrawText(x + 200, y + 52, "Deaths", gold);
    int k = 0;
    for (const CDeathmatchEntry& entry : game.deathmatchTop) {
        const int rowY = y + 75 + 15 * k;
        char text[16];
        std::snprintf(text, sizeof text, "%d)", k + 1);
        game.DrawText(x + 20, rowY, text, gold);
        // One byte longer than the field and zeroed, so the text ends even when the name fills the
        // field without a terminator.
        char name[sizeof(entry.name) + 1] = {};
        std::memcpy(name, entry.name, sizeof(entry.name));
        game.DrawText(x + 50, rowY, name, kWhite);
        std::snprintf(text, sizeof text, "%d", entry.kills);
        game.DrawText(x + 140, rowY, text, kWhite);
        std::snprintf(text, sizeof text, "%d", entry.deaths);
        game.DrawText(x + 200, rowY, text, kWhite);
        ++k;
    }
}

// The list is emptied before asking because the answer is appended to it; otherwise a second
// request would show the old rows above the new ones.
void CGame::RequestDeathmatchTop(int) {
    deathmatchTop.clear();
    SendChatCommand("/reqtopdm");
}

void CGame::SendChatCommand(const char* text) {
    // The line passes the client's own chat commands first, inside the send.
    SendChat(*this, text);
}

// The body is a 16-bit count followed by the records. A message too short for the count, or a
// count of 0 or less, leaves the list as it is. The count is not taken at its word: if it says 10
// but 70 bytes follow, 3 records are read and the last 10 bytes are ignored.
void OnMsgDeathmatchTop(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t count = ReadI16(c);
    if (c.IsShort() || count <= 0) return;
    // Only whole records the message holds; a name filling its field keeps 11 characters.
    const size_t records = RecordsPresent(count, c, kDeathmatchRecordBytes);
    for (size_t i = 0; i < records; ++i) {
        CDeathmatchEntry entry;
        char name[kDeathmatchNameBytes] = {};
        GetBytes(c, name, sizeof name);
        std::memcpy(entry.name, name, sizeof entry.name - 1);
        entry.kills = ReadI32(c);
        entry.deaths = ReadI32(c);
        game.deathmatchTop.push_back(entry);
    }
}

// The extern is needed because a const at namespace scope otherwise has internal linkage, and the
// dialog table could not refer to the row. No click handler is set: the menu responds to hovering
// alone.
extern const DialogRow kDlgEventMenuRow = {
    .id = DLG_EVENT_MENU,
    .draw = DrawMenu,
    .everyOpen = MenuEveryOpen,
    .setUp = ModeZero,
    .layout = &kMenuLayout,
};

extern const DialogRow kDlgEventReviveRow = {
    .id = DLG_EVENT_REVIVE,
    .draw = DrawRevive,
    .click = DlgEventReviveClick,
    .setUp = ViewTakesMode,
    .layout = &kReviveLayout,
};

extern const DialogRow kDlgDeathmatchTopRow = {
    .id = DLG_DEATHMATCH_TOP,
    .draw = DrawTop,
    .setUp = ViewTakesMode,
    .layout = &kTopLayout,
};

void ToggleEventMenu(CGame& game) {
    ToggleDialog(game, DLG_EVENT_MENU);
}

// Does nothing while the list is open, so repeated calls neither send the request again nor empty
// the rows on show.
void ShowDeathmatchTop(CGame& game) {
    if (game.dialogOpen[DLG_DEATHMATCH_TOP] != 0) return;
    game.RequestDeathmatchTop(0);
    game.OpenDialogBox(DLG_DEATHMATCH_TOP, 0, 0, 0, nullptr);
}

// The list stays open just while both conditions hold: the map is exactly "dm" and Shift is down.
// Leaving the map closes it even with Shift still held.
void HideDeathmatchTopWithoutShift(CGame& game) {
    if (game.dialogOpen[DLG_DEATHMATCH_TOP] != 0 &&
        (std::strcmp(game.mapName, "dm") != 0 || game.shiftDown == 0)) {
        game.CloseDialogBox(DLG_DEATHMATCH_TOP);
    }
}
