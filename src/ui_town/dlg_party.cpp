// The party menu (DLG_PARTY): inviting a player picked in the world, answering an invitation,
// withdrawing, the member list with maps and places, and the leader's hunt-mode switch.
#include "ui_town/dlg_party.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/event_line.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

// Runs the party dialog as a small state machine whose state is the box's mode. DlgPartyDraw
// paints the page for the current mode, and DlgPartyClick tests the same rectangles to send a
// request, change the mode or close the box. An invitation leaves the dialog for a moment: the
// menu starts targeting, PickPartyMember receives the chosen character, stores the name in the
// box's text and waits, and CleanUp later reads that text to cancel. The result pages and the
// incoming invitation are not reached by clicks here but by the mode that SetUp takes from whoever
// opens the dialog. The table row at the end ties these functions to the dialog id.
constexpr DialogLayout kLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};

// Pages (the dialog's mode).
constexpr int16_t kMenu = 0;
constexpr int16_t kInvited = 1;
constexpr int16_t kPicking = 2;
constexpr int16_t kWaiting = 3;
constexpr int16_t kMembers = 4;
constexpr int16_t kWithdrawing = 5;
// Numbered after the result pages, which take 6 to 10 in kResults; a new page needs a number
// outside both sets, or the switch will hide its result entry.
constexpr int16_t kWithdrawQuestion = 11;

// The awaited click in the world picks the player to invite.
constexpr int32_t kPartyPick = 200;

constexpr int kLeftX = 30;
constexpr int kRightX = 154;
constexpr int kButtonTop = 292;

// Yes and no take the pointer on their edges too.
bool InButton(const CDialogBox& box, int mouseX, int mouseY, int dx) {
    return InsideBox(mouseX, mouseY, box.x + dx, box.y + kButtonTop, box.x + dx + 74,
                     box.y + kButtonTop + 20);
}
// OK, cancel and the hunt mode box only strictly between their rows.
bool InStrict(const CDialogBox& box, int mouseX, int mouseY, int dx) {
    // The columns include both edges but the rows exclude them: with box.y at 0, rows 293 to 311
    // count, while 292 and 312 do not.
    return mouseX >= box.x + dx && mouseX <= box.x + dx + 74 && mouseY > box.y + kButtonTop &&
           mouseY < box.y + kButtonTop + 20;
}

void DrawButton71(CGame& game, const CDialogBox& box, int dx, int frame) {
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + dx, box.y + kButtonTop, frame, 0, 0);
}

void Text(CGame& game, const CDialogBox& box, int dy, const char* text, Rgb colour = kWhite) {
    game.DrawCenteredText(box.x, box.x + box.width, box.y + dy, text, colour);
}

// Draws one centred line per text, 15 pixels apart. Three texts from 155 land at 155, 170 and 185.
// Callers that put a named line at 95 pass 110, so that the block continues directly below it.
void Lines(CGame& game, const CDialogBox& box, std::initializer_list<const char*> texts,
           int firstY = 95) {
    int y = firstY;
    for (const char* text : texts) {
        Text(game, box, y, text);
        y += 15;
    }
}

// ---- Menu ----

struct MenuRow {
    // Both offsets count from the top of the box. The band starts 5 pixels above its text and is
    // 20 high with both ends excluded, so the first row takes 81 to 99 and the second 101 to 119;
    // offset 100 belongs to neither.
    int16_t y;
    int16_t bandTop;
    const char* text;
};
constexpr std::array<MenuRow, 3> kRows = {{{85, 80, "Join a party."},
                                           {105, 100, "Withdraw from the party."},
                                           {125, 120, "See the list of party members."}}};

// Joining needs partyState to be zero, and the two other rows need it non-zero. Drawing, clicking
// and PartyMenuRowLit share this test, so a row that looks unavailable cannot be clicked.
bool RowAvailable(const CGame& game, size_t row) {
    return row == 0 ? game.partyState == 0 : game.partyState != 0;
}

bool InBand(const CDialogBox& box, int mouseX, int mouseY, int bandTop) {
    return mouseX > box.x + 80 && mouseX < box.x + 195 && mouseY > box.y + bandTop &&
           mouseY < box.y + bandTop + 20;
}

void DrawMenu(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    for (size_t i = 0; i < kRows.size(); ++i) {
        // Yellow marks a row that can be used and is not under the pointer. White therefore has
        // two meanings: a usable row being hovered, or a row that is unavailable in the current
        // party state.
        const bool yellow = RowAvailable(game, i) && !InBand(box, mouseX, mouseY, kRows[i].bandTop);
        Text(game, box, kRows[i].y, kRows[i].text, yellow ? kYellow : kWhite);
    }
    if (game.partyState == 0) {
        Lines(game, box, {"You are not in a party.", "You can make a party with", "other players."},
              155);
    } else {
        Lines(game, box,
              {"You are in a party. You can", "withdraw from the party or",
               "see the list of party members."},
              155);
    }
    DrawButton71(game, box, kRightX,
                 ButtonFrame(BUTTON_OK, InStrict(box, mouseX, mouseY, kRightX)));
}

void ClickMenu(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    if (InStrict(box, mouseX, mouseY, kRightX)) {
        game.CloseDialogBox(DLG_PARTY);
        return;
    }
    for (size_t i = 0; i < kRows.size(); ++i) {
        // The bands do not overlap, so at most one row passes; an unavailable row falls through
        // without a sound or a change of page.
        if (!InBand(box, mouseX, mouseY, kRows[i].bandTop) || !RowAvailable(game, i)) continue;
        if (i == 0) {
            box.mode = kPicking;
            // Hands the next step to the world: the same kPartyPick number stands in this dialog's
            // table row, which ties the awaited pick to the party menu.
            BeginTargeting(game, kPartyPick);
        } else if (i == 1) {
            box.mode = kWithdrawQuestion;
        } else {
            // The page changes without waiting for a reply, so the list shows whatever names the
            // game already holds until they are updated.
            SendParty(game, PartyRequest::kListMembers, game.focusName);
            box.mode = kMembers;
        }
        PlayClickSound(game);
        return;
    }
}

// ---- Member list ----

bool LeadsParty(const CGame& game) {
    // The leader is the player whose name stands in the first entry of the member list. The empty
    // check comes first so that a list not yet filled can never match, even against an empty
    // player name.
    return game.partyMemberNames[0][0] != '\0' &&
           std::strncmp(game.partyMemberNames[0], game.playerName, sizeof game.playerName) == 0;
}

// The hunt mode's switch: a light edge around green when on, red when off.
constexpr Rgb kSwitchEdge = {220, 220, 220};
constexpr Rgb kSwitchOn = {30, 140, 30};
constexpr Rgb kSwitchOff = {150, 30, 30};

// Paints the 74 x 20 switch pixel by pixel, in the same rectangle that InStrict tests for the
// click. Offsets 0 and 19 down and 0 and 73 across form the edge; the rest takes the on or off
// colour.
void DrawHuntModeBox(CGame& game, const CDialogBox& box) {
    const bool on = game.huntBag.huntMode != 0;
    const int left = box.x + kRightX;
    const int top = box.y + kButtonTop;
    for (int row = top; row < top + 20; ++row) {
        for (int column = left; column < left + 74; ++column) {
            const bool edge =
                row == top || row == top + 19 || column == left || column == left + 73;
            const Rgb c = edge ? kSwitchEdge : on ? kSwitchOn : kSwitchOff;
            game.display.PutPixel(column, row, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                  static_cast<uint8_t>(c.b));
        }
    }
    game.DrawCenteredText(left, left + 74, top + 3, on ? "ON" : "OFF", kWhite);
}

void DrawMembers(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const uint32_t white = kWhite;
    game.DrawText(box.x + 20, box.y + 37, "Nombre", white);
    game.DrawText(box.x + 100, box.y + 37, "Mapa", white);
    game.DrawText(box.x + 190, box.y + 37, "Coords", white);
    game.DrawText(box.x + 25, box.y + 47, "---------------------------------------------------",
                  white);
    const uint32_t gold = kGold;
    std::array<PartyMemberRow, 16> rows;
    const int count = PartyMemberRows(game, rows);
    for (int r = 0; r < count; ++r) {
        const PartyMemberRow& row = rows[static_cast<size_t>(r)];
        // Sixteen rows is the most that fits: the last starts at 60 + 15 * 15 = 285, just above
        // the buttons at 292.
        const int y = box.y + 60 + 15 * r;
        game.DrawText(box.x + 20, y, row.name, gold);
        // Without a place the row ends after the name, so that no empty map or 0, 0 position is
        // shown as if it were real.
        if (!row.hasPlace) continue;
        game.DrawText(box.x + 100, y, row.map, gold);
        char number[16];
        std::snprintf(number, sizeof number, "%d", row.x);
        game.DrawText(box.x + 190, y, number, gold);
        std::snprintf(number, sizeof number, "%d", row.y);
        game.DrawText(box.x + 215, y, number, gold);
    }
    game.DrawButton(box.x, box.y, mouseX, mouseY, kLeftX, kButtonTop, "Hunt Bag");
    if (LeadsParty(game)) DrawHuntModeBox(game, box);
}

// The "Hunt Bag" button takes a click anywhere on the 76 x 22 dialog button drawn for it.
bool OnHuntBagButton(const CDialogBox& box, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + kLeftX, box.y + kButtonTop, box.x + kLeftX + 75,
                     box.y + kButtonTop + 21);
}

void ClickMembers(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_PARTY];
    if (OnHuntBagButton(box, mouseX, mouseY)) {
        game.OpenDialogBox(DLG_HUNT_BAG, 0, 0, 0, nullptr);
        // The party dialog stays open beside the hunt bag, since its mode is not touched here.
        PlayClickSound(game);
    } else if (LeadsParty(game) && InStrict(box, mouseX, mouseY, kRightX)) {
        // Sends the request and leaves huntMode as it is; the box keeps its colour and word until
        // that field changes. Members who do not lead get neither the box nor this click.
        SendHuntBagToggle(game);
        PlayClickSound(game);
    }
}

// ---- Result pages ----

struct ResultPage {
    int16_t mode;
    // Entries left out of an initialiser become null. A page may also fill all six, as mode 8
    // does, so a reader must stop at the end of the array as well as at a null.
    std::array<const char*, 6> lines;  // from y+95, 15 pixels apart; null ends them
};
constexpr ResultPage kResults[] = {
    {6, {"You withdrew from the party."}},
    {7,
     {"Failed in withdrawing from the party.", "If you fail repeatedly, you",
      "can withdraw from the party", "by logging out."}},
    {8,
     {"You joined the party.", "You can share the experience", "with your party. And you don't",
      "have to set the safe attack", "mode with your party. So you", "can play efficiently."}},
    {9,
     {"Failed in joining the", "party. Maybe the player", "rejected or the case you",
      "offered to enemy or you", "offered to player who is", "not in peace mode."}},
    {10,
     {"Your party has been dismissed.", "If the number of members is 1",
      "the party dismisses automatically."}},
};

// Finds the page for a mode by a linear search, or returns null. The null is how drawing and
// clicking tell a result page from a mode that has no OK button.
const ResultPage* ResultOf(int mode) {
    for (const ResultPage& page : kResults) {
        if (page.mode == mode) return &page;
    }
    return nullptr;
}

// Puts the name in the box's text into a format that must hold exactly one %s. The 32 spare bytes
// cover the fixed words, at most 15 characters in the two formats used, plus the terminator.
void NamedLine(CGame& game, const CDialogBox& box, const char* format) {
    char line[sizeof box.text + 32];
    std::snprintf(line, sizeof line, format, box.text);
    // White as the lines below it: black does not read on the darkened world.
    Text(game, box, 95, line);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgPartyDraw(game, mouseX, mouseY);
}

int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    // Only the mode is taken over. The invited and waiting pages also print the box's text, and
    // their answers are sent with it, so the name must be in place before they are shown.
    box.mode = static_cast<int16_t>(mode);
    return kOpenGoesOn;
}

// Closing while waiting for the invited player withdraws the invitation.
void CleanUp(CGame& game, CDialogBox& box) {
    // Depends on the mode still being kWaiting when the box closes, so code that closes the dialog
    // must not reset the mode first.
    if (box.mode == kWaiting) {
        SendPartyAnswer(game, PartyAnswer::kCancelOwn, box.text);
    }
}

// A right press leaves the invitation and the wait for an answer open.
bool Waiting(const CDialogBox& box) {
    return box.mode == kInvited || box.mode == kWaiting;
}

}  // namespace

// Packs the filled name entries into consecutive rows and returns how many there are. Place
// records are matched by the index of the name entry, not by the row: with entries 0 and 2 filled,
// row 1 takes its place from record 2. Rows past the count are left untouched.
int PartyMemberRows(const CGame& game, std::array<PartyMemberRow, 16>& rows) {
    constexpr size_t kPlaces = std::extent_v<decltype(TownState::partyMemberPositions)>;
    int count = 0;
    for (size_t i = 0; i < std::size(game.partyMemberNames) && count < 16; ++i) {
        if (game.partyMemberNames[i][0] == '\0') continue;
        PartyMemberRow& row = rows[static_cast<size_t>(count++)];
        // Clears what an earlier call may have left in the caller's array, above all hasPlace,
        // which stays false for an entry without a place record.
        row = PartyMemberRow{};
        std::memcpy(row.name, game.partyMemberNames[i], sizeof game.partyMemberNames[i]);
        // The last name entry has no place record: its row shows the name alone.
        if (i >= kPlaces) continue;
        const CPartyMemberPosition& place = game.partyMemberPositions[i];
        // The zeroed buffer supplies the terminator for a map name that fills its whole field, as
        // long as that field is shorter than 13 bytes.
        char map[13] = {};
        std::memcpy(map, place.mapName, sizeof place.mapName);
        MapDisplayName shown = {};
        game.GetMapDisplayName(map, shown);
        static_assert(sizeof shown <= sizeof row.map);
        std::memcpy(row.map, shown, sizeof shown);
        row.map[sizeof row.map - 1] = '\0';
        row.hasPlace = true;
        row.x = place.x;
        row.y = place.y;
    }
    return count;
}

// Tells whether a menu row is drawn in yellow, by the same test as DrawMenu: available and not
// hovered. A row outside the table gives false. The open page is not checked, so the answer means
// something only while the menu page is showing.
bool PartyMenuRowLit(const CGame& game, int row, int mouseX, int mouseY) {
    if (row < 0 || row >= static_cast<int>(kRows.size())) return false;
    const size_t r = static_cast<size_t>(row);
    return RowAvailable(game, r) &&
           !InBand(game.dialogs[DLG_PARTY], mouseX, mouseY, kRows[r].bandTop);
}

void DlgPartyDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_PARTY];
    game.DrawDialogShade(box.x, box.y, DLG_PARTY);
    // The title is drawn twice, one pixel apart, which gives it a thicker, two-tone look.
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Party Menu", kUntinted);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 4, "Party Menu", kOffWhite);
    switch (box.mode) {
        case kMenu:
            DrawMenu(game, box, mouseX, mouseY);
            return;
        case kInvited:
            NamedLine(game, box, "%s offered you to");
            Lines(game, box,
                  {"join the party. You can", "share the experience by", "the ratio of level if",
                   "you join the party."},
                  110);
            Text(game, box, 175, "Would you like to join party?");
            DrawButton71(game, box, kLeftX,
                         ButtonFrame(BUTTON_YES, InButton(box, mouseX, mouseY, kLeftX)));
            DrawButton71(game, box, kRightX,
                         ButtonFrame(BUTTON_NO, InButton(box, mouseX, mouseY, kRightX)));
            return;
        case kPicking:
            Lines(game, box,
                  {"Click the character which", "you want to join. Press",
                   "cancel button to cancel", "joining the party."});
            DrawButton71(game, box, kRightX,
                         ButtonFrame(BUTTON_CANCEL, InStrict(box, mouseX, mouseY, kRightX)));
            return;
        case kWaiting:
            NamedLine(game, box, "You asked %s to");
            Lines(game, box,
                  {"join party. Please wait", "until he responds. Press", "cancel button to cancel",
                   "making party."},
                  110);
            DrawButton71(game, box, kRightX,
                         ButtonFrame(BUTTON_CANCEL, InStrict(box, mouseX, mouseY, kRightX)));
            return;
        case kMembers:
            DrawMembers(game, box, mouseX, mouseY);
            return;
        // This page has no button, and DlgPartyClick has no case for it, so it stays until the
        // mode changes or the dialog is closed.
        case kWithdrawing:
            Lines(game, box, {"withdrawing from the party.", "Please wait a moment."});
            return;
        case kWithdrawQuestion:
            Text(game, box, 95, "Would you like to withdraw from the party?");
            DrawButton71(game, box, kLeftX,
                         ButtonFrame(BUTTON_YES, InButton(box, mouseX, mouseY, kLeftX)));
            DrawButton71(game, box, kRightX,
                         ButtonFrame(BUTTON_NO, InButton(box, mouseX, mouseY, kRightX)));
            return;
        default:
            break;
    }
    // Modes 6 to 10 arrive here from the switch; a mode without a page leaves just the shade and
    // the title.
    if (const ResultPage* const page = ResultOf(box.mode)) {
        int y = 95;
        for (const char* line : page->lines) {
            if (line == nullptr) break;
            Text(game, box, y, line);
            y += 15;
        }
        DrawButton71(game, box, kRightX,
                     ButtonFrame(BUTTON_OK, InStrict(box, mouseX, mouseY, kRightX)));
    }
}

void DlgPartyClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_PARTY];
    switch (box.mode) {
        case kMenu:
            ClickMenu(game, box, mouseX, mouseY);
            return;
        case kInvited: {
            const bool yes = InButton(box, mouseX, mouseY, kLeftX);
            // A click beside both buttons leaves the invitation unanswered and the page open. From
            // here on, anything but yes means no.
            if (!yes && !InButton(box, mouseX, mouseY, kRightX)) return;
            SendPartyAnswer(game, yes ? PartyAnswer::kAccept : PartyAnswer::kRefuse, box.text);
            game.CloseDialogBox(DLG_PARTY);
            PlayClickSound(game);
            return;
        }
        case kPicking:
            if (!InStrict(box, mouseX, mouseY, kRightX)) return;
            box.mode = kMenu;
            // Leaving the page must also end the targeting that ClickMenu began, or the next click
            // in the world would still count as a pick.
            CancelTargeting(game);
            PlayClickSound(game);
            return;
        case kWaiting:
            if (!InStrict(box, mouseX, mouseY, kRightX)) return;
            // Closing comes before the mode reset because CleanUp sends the cancellation only
            // while the mode is kWaiting; in the reverse order the invited player's offer would
            // stand.
            game.CloseDialogBox(DLG_PARTY);
            box.mode = kMenu;
            PlayClickSound(game);
            return;
        case kMembers:
            ClickMembers(game, mouseX, mouseY);
            return;
        case kWithdrawQuestion:
            if (InButton(box, mouseX, mouseY, kLeftX)) {
                SendParty(game, PartyRequest::kWithdraw, game.focusName);
                box.mode = kWithdrawing;
                PlayClickSound(game);
            } else if (InButton(box, mouseX, mouseY, kRightX)) {
                box.mode = kMenu;
                PlayClickSound(game);
            }
            return;
        default:
            break;
    }
    // OK on a result page goes back to the menu and keeps the dialog open, unlike OK on the menu
    // itself, which closes it.
    if (ResultOf(box.mode) != nullptr && InStrict(box, mouseX, mouseY, kRightX)) {
        box.mode = kMenu;
        PlayClickSound(game);
    }
}

// Completes the pick that ClickMenu started, using the name in focus. An empty name, one beginning
// with an underscore or the player's own is refused with a notice and a return to the menu; any
// other name is invited and the dialog waits for the answer.
void PickPartyMember(CGame& game) {
    CDialogBox& party = game.dialogs[DLG_PARTY];
    const char* const name = game.focusName;
    const bool valid = name[0] != 0 && name[0] != '_' &&
                       std::strncmp(name, game.playerName, sizeof game.playerName) != 0;
    if (!valid) {
        party.mode = kMenu;
        PlayClickSound(game);
        AddNotice(game,
                  "A character for party member has not been selected. You can not join party.");
        return;
    }
    party.mode = kWaiting;
    PlayClickSound(game);
    std::memset(party.text, 0, 32);
    // The name is copied, cut to 31 characters if longer, because the focus can move on while the
    // waiting page still prints it and CleanUp may need it to cancel the same invitation.
    std::snprintf(party.text, 32, "%s", name);
    SendParty(game, PartyRequest::kInvite, party.text);
}

void EndPartyPick(CGame& game) {
    // Other features use targeting too, so it is cancelled only when the awaited pick is the
    // party's own. The dialog's mode is left for the caller to deal with.
    if (game.targeting != 0 && game.pendingTarget == kPartyPick) CancelTargeting(game);
}

// A const object at namespace scope is private to its source file by default; extern makes this
// row visible to the dialog table. The designated fields must keep the order in which DialogRow
// declares them.
extern const DialogRow kDlgPartyRow = {
    .id = DLG_PARTY,
    .draw = Draw,
    .click = DlgPartyClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .pick = kPartyPick,
    .layout = &kLayout,
    .survivesRightPress = Waiting,
    .opensBeside = DLG_CHARACTER,
};
