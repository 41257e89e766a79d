// The friends dialog (DLG_FRIENDS): three tabs listing the friends with their online state, the
// mute list and the guild members online; whispers, mute switches, deletions and bans.
#include <algorithm>
#include <cstdio>
#include <span>

#include "core/game.h"
#include "features/features.h"
#include "features/friend_list.h"
#include "features/mute_list.h"
#include "features/personal_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/live_rows.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"

namespace {

// Draws a list with three tabs and turns clicks on it into chat commands or changes to the lists.
// Drawing and clicking both convert the pointer to dialog-relative coordinates and share RowAt and
// the column spans, so a highlight and a click refer to the same row. The open tab lives in the
// dialog record's mode and the first guild row shown in its view, which the draw handler also
// updates from the wheel and the scroll bar. ToggleFriends loads the lists before it opens the
// dialog, and closing it saves the mute list.
constexpr DialogLayout kLayout = {269, 380, {{310, 10}, {310, 10}, {310, 10}}};

constexpr int kTabFriends = 0;
constexpr int kTabMuted = 1;
constexpr int kTabGuild = 2;

// Eighteen rows of 15 pixels starting at 50 end at 320, just above the rule drawn at 323.
constexpr int kGuildRows = 18;
constexpr int kThumbTravel = 300;
// A wheel value of 120 moves the list two rows; a value below 60 divides to 0 and moves nothing.
constexpr int kWheelPerRow = 60;
// The player's own guildRank is compared with 0 in the same way before a ban is offered, and -1
// there means no guild.
constexpr uint8_t kMasterRank = 0;

struct Title {
    const char* text;
    int dx;
};
constexpr Title kTitles[] = {{"Friend list", 89}, {"Mute list", 93}, {"Guild Members Online", 74}};

// Both ends are excluded, so {25, 150} takes 26 to 149. Pixel 150, where the name and status
// columns meet, belongs to neither, and one click can't act in two columns.
struct Span {
    int from, to;  // the pointer lies strictly between them
};
constexpr Span kNameColumn = {25, 150};
constexpr Span kStatusColumn = {150, 210};
constexpr Span kActionColumn = {215, 250};
constexpr Span kTabButtons[] = {{21, 94}, {98, 171}, {175, 248}};
constexpr int kTabButtonX[] = {21, 98, 175};
constexpr int kTabButtonTop = 340;
constexpr int kTabButtonBottom = 359;

bool Within(int v, const Span& span) {
    return v > span.from && v < span.to;
}

int RowTop(int row) {
    return 50 + 15 * row;
}

// The row under the pointer (dialog-relative y), or -1.
int RowAt(int my) {
    // Each row answers on 14 of its 15 pixels: 51 to 64 is row 0, 65 gives -1 and 66 starts row 1.
    // There is no lower limit, so callers must check the result against their list.
    if (my <= RowTop(0)) return -1;
    const int row = (my - RowTop(0) - 1) / 15;
    return my < RowTop(row) + 15 ? row : -1;
}

// The open tab is the record's mode, which opening the dialog leaves as it was: the dialog
// reopens on its last tab.
int16_t& TabField(CGame& game) {
    return game.dialogs[DLG_FRIENDS].mode;
}

// A label drawn in black one pixel up and left, then in its colour.
void Label(CGame& game, int x, int y, const char* text, uint32_t colour) {
    game.DrawText(x - 1, y - 1, text, kBlack);
    game.DrawText(x, y, text, colour);
}

// Sends any command that takes a name, bans included. The name is cut to 10 characters, so "/ban "
// with a full name needs 16 of the 32 bytes with its terminator.
void Whisper(CGame& game, const char* name, const char* command) {
    char line[32];
    std::snprintf(line, sizeof line, "%s %.10s", command, name);
    game.SendChatCommand(line);
}

// The lists as their live rows: the friends and the muted names to their last listed entry,
// the guild members online to the server's count.
std::span<FeaturesState::CFriendEntry> Friends(CGame& game) {
    return RowsToLast(game.friends, game.friendLast);
}

std::span<CMuteEntry> MutedNames(CGame& game) {
    return RowsToLast(game.mutedNames, game.mutedLast);
}

std::span<FeaturesState::CGuildMemberOnline> GuildMembers(CGame& game) {
    return LiveRows(game.guildMembersOnline, game.guildMembersOnlineCount);
}

int GuildCount(CGame& game) {
    return static_cast<int>(GuildMembers(game).size());
}

// The wheel, the thumb drag and the bounds of the first shown guild row.
void ScrollGuildRows(CGame& game, CDialogBox& box, int mx, int my, int wheel, int leftButton) {
    // The count is read afresh on each frame, as members may come and go while the dialog is open.
    // Once everyone fits on one page, the view returns to the top and a drag ends.
    const int count = GuildCount(game);
    if (count <= kGuildRows) {
        box.view = 0;
        box.scrollDragging = 0;
        return;
    }
    const int last = count - kGuildRows;
    // The wheel is taken just while this dialog is on top, then consumed so that nothing else
    // scrolls by the same turn. A positive value moves towards the top of the list.
    if (game.TopmostDialog() == DLG_FRIENDS && wheel != 0) {
        box.view = static_cast<int16_t>(box.view - wheel / kWheelPerRow);
        ConsumeWheel(game);
    }
    if (leftButton != 0 && InsideBox(mx, my, 246, 32, 260, 336)) {
        // Maps the pointer's height on the track to a first row. With 25 members last is 7, so a
        // pointer at 182 gives 150 * 7 / 300 = 3. The track reaches 304 pixels down, more than the
        // travel of 300, so a long list needs the min.
        box.view = static_cast<int16_t>(std::min((my - 32) * last / kThumbTravel, last));
    }
    if (leftButton == 0) box.scrollDragging = 0;
    // The wheel step above has no bounds of its own; this brings the view back to 0 to last before
    // DrawGuildRows uses it as an index.
    box.view = static_cast<int16_t>(std::clamp<int>(box.view, 0, last));
}

void DrawFriendRows(CGame& game, int x, int y, int mx, int row) {
    const std::span<const FeaturesState::CFriendEntry> friends = Friends(game);
    for (int i = 0; i < static_cast<int>(friends.size()); ++i) {
        const auto& entry = friends[static_cast<size_t>(i)];
        // An empty entry is skipped but keeps its line, so a row on screen remains the entry's
        // index in the list. DlgFriendsClick relies on this.
        if (entry.name[0] == '\0') continue;
        const int top = y + RowTop(i);
        const bool onRow = row == i;
        Label(game, x + 25, top, entry.name, onRow && Within(mx, kNameColumn) ? kGold : kWhite);
        if (entry.online != 0) {
            Label(game, x + 150, top, "ON LINE", kGreen);
        } else {
            Label(game, x + 150, top, "OFF LINE", kRed);
        }
        Label(game, x + 215, top, "Delete", onRow && Within(mx, kActionColumn) ? kGold : kWhite);
    }
}

void DrawMutedRows(CGame& game, int x, int y, int mx, int row) {
    const std::span<const CMuteEntry> muted = MutedNames(game);
    for (int i = 0; i < static_cast<int>(muted.size()); ++i) {
        const CMuteEntry& entry = muted[static_cast<size_t>(i)];
        if (entry.name[0] == '\0') continue;
        const int top = y + RowTop(i);
        const bool onRow = row == i;
        uint32_t nameColour = kGrey;
        if (entry.enabled != 0) nameColour = onRow && Within(mx, kNameColumn) ? kGold : kWhite;
        Label(game, x + 25, top, entry.name, nameColour);
        if (entry.enabled != 0) {
            Label(game, x + 150, top, "Enable", kGreen);
        } else {
            Label(game, x + 150, top, "Disable", kRed);
        }
        Label(game, x + 215, top, "Delete", onRow && Within(mx, kActionColumn) ? kGold : kWhite);
    }
}

// Here r is the line on screen and box.view + r the member's index; the pointer's row is compared
// with r, the name is read by the sum.
void DrawGuildRows(CGame& game, const CDialogBox& box, int mx, int row) {
    const std::span<const FeaturesState::CGuildMemberOnline> members = GuildMembers(game);
    const int count = static_cast<int>(members.size());
    for (int r = 0; r < kGuildRows && box.view + r < count; ++r) {
        const auto& member = members[static_cast<size_t>(box.view + r)];
        const int top = box.y + RowTop(r);
        const bool onRow = row == r;
        const bool master = member.rank == kMasterRank;
        uint32_t nameColour = master ? kGreen : kWhite;
        if (onRow && Within(mx, kNameColumn)) nameColour = kGold;
        Label(game, box.x + 25, top, member.name, nameColour);
        Label(game, box.x + 150, top, master ? "Master" : "Member", master ? kGreen : kGold);
        // Must stay the same test as in DlgFriendsClick, so that the word appears exactly where a
        // click sends the ban.
        if (game.guildRank == 0 && !master) {
            Label(game, box.x + 215, top, "Ban",
                  onRow && Within(mx, kActionColumn) ? kGold : kWhite);
        }
    }
    if (count > kGuildRows) {
        // The inverse of the drag formula: with 25 members and view 3 the thumb stands at 32 + 3 *
        // 300 / 7 = 160. The surrounding condition keeps the divisor above 0.
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 252,
                                 box.y + 32 + box.view * kThumbTravel / (count - kGuildRows),
                                 BOX_LIST_THUMB, 0, 0);
    }
}

bool OnTabButton(int mx, int my, int tab) {
    return Within(mx, kTabButtons[tab]) && my > kTabButtonTop && my < kTabButtonBottom;
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    DlgFriendsDraw(game, mouseX, mouseY, wheel, leftButton);
}

int SetUp(CGame&, CDialogBox& box, int, int, int) {
    box.view = 0;
    return kOpenGoesOn;
}

// Mute switches and deletions made in the dialog reach the file when it closes.
void CleanUp(CGame& game, CDialogBox&) {
    game.SaveMuteList();
}

// The same rectangle as the drag test in ScrollGuildRows; change both together.
bool OnThumb(const CGame&, const CDialogBox&, int x, int y) {
    return InsideBox(x, y, 246, 32, 260, 336);
}

}  // namespace

// Drawing also changes state: the guild tab scrolls before its rows are drawn, so a wheel turn or
// drag shows in the same frame and the view is already within bounds.
void DlgFriendsDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_FRIENDS];
    const int x = box.x;
    const int y = box.y;
    const int mx = mouseX - x;
    const int my = mouseY - y;
    const int tab = TabField(game);
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, x, y, WIDE_BOX_BOARD, 0, 0);
    game.DrawInterfaceSprite(SPRITE_LIST_FRAMES, x, y, LIST_FRAME_OVER_BOARD, 0, 0);
    if (tab >= kTabFriends && tab <= kTabGuild) {
        const Title& title = kTitles[tab];
        game.DrawBitmapText(x + title.dx, y + 9, title.text, kUntinted);
        game.DrawBitmapText(x + title.dx + 1, y + 10, title.text, kGold);
    }
    Label(game, x + 25, y + 33, "Character", kGreen);
    Label(game, x + 150, y + 33, "Status", kGreen);
    game.DrawText(x + 19, y + 323, "_________________________________", kWhite);

    const int row = RowAt(my);
    // Without a guild the third tab shows its title and headings but no rows, and a scroll drag is
    // dropped as on the other tabs.
    const bool inGuild = game.guildRank != -1;
    if (tab == kTabGuild && inGuild) {
        ScrollGuildRows(game, box, mx, my, wheel, leftButton);
        DrawGuildRows(game, box, mx, row);
    } else {
        box.scrollDragging = 0;
        if (tab == kTabFriends) DrawFriendRows(game, x, y, mx, row);
        if (tab == kTabMuted) DrawMutedRows(game, x, y, mx, row);
    }
    for (int t = 0; t < 3; ++t) {
        game.DrawInterfaceSprite(SPRITE_BUTTONS, x + kTabButtonX[t], y + kTabButtonTop,
                                 TABS_FIRST + t + (OnTabButton(mx, my, t) ? TABS_LIT_STEP : 0), 0,
                                 0);
    }
}

void DlgFriendsClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_FRIENDS];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    // The tabs are tested before the rows because RowAt knows no last row: a click on a button at
    // height 345 would also count as row 19 of the list.
    for (int t = 0; t < 3; ++t) {
        if (OnTabButton(mx, my, t)) {
            TabField(game) = static_cast<int16_t>(t);
            return;
        }
    }
    const int row = RowAt(my);
    if (row < 0) return;
    const int tab = TabField(game);
    if (tab == kTabFriends) {
        const std::span<const FeaturesState::CFriendEntry> friends = Friends(game);
        if (row >= static_cast<int>(friends.size())) return;
        const auto& entry = friends[static_cast<size_t>(row)];
        if (entry.name[0] == '\0') return;
        if (Within(mx, kNameColumn) && entry.online != 0) Whisper(game, entry.name, "/to");
        if (Within(mx, kActionColumn)) RemoveFriend(game, row);
    } else if (tab == kTabMuted) {
        const std::span<CMuteEntry> muted = MutedNames(game);
        if (row >= static_cast<int>(muted.size())) return;
        CMuteEntry& entry = muted[static_cast<size_t>(row)];
        if (entry.name[0] == '\0') return;
        if (Within(mx, kNameColumn) && entry.enabled == 0) Whisper(game, entry.name, "/to");
        // Flips the flag in the game's own list through the span, which is why this span is not
        // const as the others here are. The change takes effect at once and is written out by
        // CleanUp.
        if (Within(mx, kStatusColumn)) entry.enabled = entry.enabled != 0 ? 0 : 1;
        if (Within(mx, kActionColumn)) game.RemoveMuted(row);
    } else if (tab == kTabGuild && game.guildRank != -1) {
        const std::span<const FeaturesState::CGuildMemberOnline> members = GuildMembers(game);
        // The area below the last line still yields a row: height 321 gives row 18. Without the
        // first test, a click there could reach a member who is not on screen.
        if (row >= kGuildRows || box.view < 0 ||
            box.view + row >= static_cast<int>(members.size())) {
            return;
        }
        const auto& member = members[static_cast<size_t>(box.view + row)];
        if (Within(mx, kNameColumn)) Whisper(game, member.name, "/to");
        if (Within(mx, kActionColumn) && game.guildRank == 0 && member.rank != kMasterRank) {
            Whisper(game, member.name, "/ban");
        }
    }
}

extern const DialogRow kDlgFriendsRow = {
    .id = DLG_FRIENDS,
    .draw = Draw,
    .click = DlgFriendsClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .onScrollThumb = OnThumb,
};

// The friends and mute lists are loaded before opening. The guild members are asked for instead,
// so their tab shows whatever rows the game holds until the answer arrives.
void ToggleFriends(CGame& game) {
    if (game.dialogOpen[DLG_FRIENDS] != 0) {
        game.CloseDialogBox(DLG_FRIENDS);
        return;
    }
    game.LoadFriendList();
    game.LoadMuteList();
    game.RequestGuildMembersOnline();
    game.OpenDialogBox(DLG_FRIENDS, 0, 0, 0, nullptr);
}
