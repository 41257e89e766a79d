// The kill list (DLG_KILL_LIST): the last 300 kills the server reports, filtered by kind; and the
// Counter map's scores the server sends.
#include <cstring>
#include <optional>

#include "core/game.h"
#include "features/event_dialogs.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/sprite_slots.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 120}, {641, 192}}};
// The first two values match the kind byte of a kill message, which is kept as the line's type;
// the third is used here as a filter value.
constexpr int KILL_CRIMINAL = 0;
constexpr int KILL_ENEMY = 1;
constexpr int KILL_FILTER_ALL = 2;
// The record's value holding the filter: a kind of kill, or all.
constexpr int kFilterSlot = 0;
// Rows are 15 apart, going up from y + 297, so the 17th sits at y + 57, below the filter labels.
constexpr int kShownRows = 17;
constexpr int kWheelPerLine = 30;
// A kill text keeps at most 103 characters.
constexpr size_t kKillTextCapacity = 104;
constexpr int kKillLineType = 12;
constexpr size_t kCounterNameBytes = 11;

// The scroll bar, relative to the box; the thumb rises from its bottom as older kills show.
constexpr ListThumbBar kThumbBar = {.area = {237, 32, 251, 336},
                                    .bandTop = 25,
                                    .band = 274,
                                    .rounded = false,
                                    .letGoOffBar = false};

// Tests the whole bar in box coordinates, whatever the number of lines, so a press there counts
// even when the list is too short to scroll.
bool OnThumb(const CGame&, const CDialogBox&, int x, int y) {
    const DialogArea& a = kThumbBar.area;
    return InsideBox(x, y, a.left, a.top, a.right, a.bottom);
}

// The lines fill the array from the front, so this count is also the index of the first empty
// slot.
int CountLines(const CGame& game) {
    int n = 0;
    for (const auto& line : game.killMessages) {
        if (line != nullptr) ++n;
    }
    return n;
}

}  // namespace

// Index 0 is the newest kill and is drawn lowest. The view is the number of newest lines skipped,
// so a larger view shows older kills.
void DlgKillListDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = game.dialogs[DLG_KILL_LIST];
    const int x = box.x;
    const int y = box.y;
    const int filter = box.values[kFilterSlot];
    game.DrawDialogShade(x, y, DLG_KILL_LIST);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "List of kills", kWhite);
    game.DrawShadowedText(x + 40, y + 30, "Enemy Kills", filter == KILL_ENEMY ? kRed : kGreen);
    game.DrawShadowedText(x + 130, y + 30, "Criminals Kills",
                          filter == KILL_CRIMINAL ? kRed : kGreen);
    // Counts lines of every kind: the scroll range stays the same whichever filter is set.
    const int n = CountLines(game);
    const bool topmost = game.TopmostDialog() == DLG_KILL_LIST;
    if (n > kShownRows) {
        if (topmost && wheel != 0) {
            // Division drops the remainder: a wheel value of 120 moves four lines towards older
            // kills, and one below 30 moves none but is still consumed.
            box.view = static_cast<int16_t>(box.view + wheel / kWheelPerLine);
            ConsumeWheel(game);
        }
        if (box.view < 0) box.view = 0;
        if (box.view > n - kShownRows) box.view = static_cast<int16_t>(n - kShownRows);
        // The enclosing test keeps the divisor above zero. With 57 lines and a view of 20, t is 20
        // * 274 / 40 = 137, which puts the thumb at y + 162.
        const int t = box.view * 274 / (n - kShownRows);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 242, y + 299 - t, BOX_LIST_THUMB, 0, 0);
    }
    int row = 0;
    // Under a filter, lines that don't match take no row, so the walk can go well past 17 entries
    // to fill the list.
    for (size_t i = box.view < 0 ? 0 : static_cast<size_t>(box.view);
         i < game.killMessages.size() && row < kShownRows; ++i) {
        const CMsg* const line = game.killMessages[i].get();
        if (line == nullptr) break;
        const int kind = line->type;
        const int rowY = y + 297 - 15 * row;
        if (filter == KILL_FILTER_ALL) {
            if (kind == KILL_ENEMY) game.DrawShadowedText(x + 25, rowY, line->text.get(), kGreen);
            if (kind == KILL_CRIMINAL) game.DrawShadowedText(x + 25, rowY, line->text.get(), kRed);
            ++row;
        } else if (kind == filter) {
            if (kind == KILL_ENEMY) {
                game.DrawShadowedText(x + 25, rowY, line->text.get(), kGreen);
            } else {
                game.DrawShadowedText(x + 25, rowY, line->text.get(), kRed);
            }
            ++row;
        }
    }
    const int last = n - kShownRows;
    if (const std::optional<int> fromTop =
            DragListThumb(game, box, last, kThumbBar, mouseX, mouseY, leftButton)) {
        // The drag counts from the top but the view counts from the bottom, hence the inversion:
        // with last at 40, 10 from the top gives a view of 30. The rows are already drawn, so the
        // new view shows at the next draw.
        box.view = static_cast<int16_t>(last - *fromTop);
    }
}

void DlgKillListClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_KILL_LIST];
    const int x = box.x;
    const int y = box.y;
    // Both bounds are exclusive: only y + 33 to y + 41 reacts.
    if (mouseY <= y + 32 || mouseY >= y + 42) return;
    if (mouseX > x + 40 && mouseX < x + 98) {
        // Clicking the filter already in force goes back to showing all kinds.
        box.values[kFilterSlot] =
            box.values[kFilterSlot] == KILL_ENEMY ? KILL_FILTER_ALL : KILL_ENEMY;
    } else if (mouseX > x + 129 && mouseX < x + 203) {
        box.values[kFilterSlot] =
            box.values[kFilterSlot] == KILL_CRIMINAL ? KILL_FILTER_ALL : KILL_CRIMINAL;
    }
}

// The text comes first in the message and the kind byte follows it. The view is not adjusted, so a
// scrolled list moves by one line when a kill arrives.
void OnNotifyKillMessage(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c(message, length);
    c.Skip(kMessageHeaderSize);
    if (c.IsShort()) return;
    char text[kKillTextCapacity] = {};
    GetTerminatedText(c, text, sizeof text);
    const uint8_t kind = ReadU8(c);
    auto& lines = game.killMessages;
    lines[lines.size() - 1].reset();
    // Runs from the end down so each line moves on before its slot is overwritten; running upwards
    // would carry the newest line along and destroy the others.
    for (size_t i = lines.size() - 1; i > 0; --i) lines[i] = std::move(lines[i - 1]);
    lines[0] = std::make_unique<CMsg>(kind, text, 0);
    game.AddEventLine(text, kKillLineType, 1);
}

void OnNotifyCounterTopTen(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c(message, length);
    c.Skip(kMessageHeaderSize);
    for (CCounterScoreRow& row : game.counterScoreboard) {
        // A row takes 17 bytes: the name and three 16-bit values. With 40 bytes after the header,
        // two rows are filled and the rest keep their former scores.
        if (c.Remaining() < kCounterNameBytes + 6) break;
        row = CCounterScoreRow{{}, -1, -1, -1};
        GetBytes(c, row.name, kCounterNameBytes);
        row.level = ReadI16(c);
        row.kills = ReadI16(c);
        row.deaths = ReadI16(c);
    }
}

void OnNotifyCounterScore(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c(message, length);
    c.Skip(kMessageHeaderSize);
    int16_t level = 0, kills = 0, deaths = 0;
    level = ReadI16(c);
    kills = ReadI16(c);
    deaths = ReadI16(c);
    // Checked after all three reads and before anything is stored, so a truncated message changes
    // none of the scores.
    if (c.IsShort()) return;
    SetCounterLevel(game, level);
    game.counterKills = kills;
    game.counterDeaths = deaths;
}

namespace {

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    DlgKillListDraw(game, mouseX, mouseY, wheel, leftButton);
}

// A new character's list shows every kind of kill.
void StartFilter(CDialogBox& box) {
    // Must be set explicitly, because a zeroed value would mean KILL_CRIMINAL.
    box.values[kFilterSlot] = KILL_FILTER_ALL;
}

}  // namespace

// The extern is needed: a const at namespace scope is otherwise private to its source file.
extern const DialogRow kDlgKillListRow = {
    .id = DLG_KILL_LIST,
    .draw = Draw,
    .click = DlgKillListClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .forNewCharacter = StartFilter,
    .onScrollThumb = OnThumb,
};

void ToggleKillList(CGame& game) {
    ToggleDialog(game, DLG_KILL_LIST);
}
