// The character quests (DLG_CHARACTER_QUESTS): the quests the character has taken, one entry per
// mob, grouped by quest id; the chosen quest's reward claim, pause, resume and dismissal; and the
// quest tracker at the right edge of the world.
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/game.h"
#include "features/features.h"
#include "features/quest_lists.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/hud_texts.h"

namespace {

// The bytes of one entry of the character's quests.
constexpr size_t kCharacterQuestBytes = 84;

constexpr DialogLayout kLayout = {353, 339, {{100, 50}, {100, 50}, {100, 50}}};

// The quest tracker's column: its title's top, its line step, and its width to the screen's
// right edge at every size.
constexpr int kTrackerTop = 242;
constexpr int kTrackerLine = 15;
// The same at all three sizes: 640 - 515, 800 - 675 and 1024 - 899 are each 125. A change here
// needs the three left edges in DrawQuestTracker changed too.
constexpr int kTrackerWidth = 125;

// The values of box.mode. The list leads to the quest page and that to the dismissal question; the
// right button goes back one step at a time.
constexpr int kPageList = 0;
constexpr int kPageQuest = 1;
constexpr int kPageDismiss = 2;
constexpr int kFirstRowTop = 80;

constexpr Rgb kDone = {100, 220, 100};

// The entries of one quest: every entry with the chosen entry's id, in list order.
struct QuestGroup {
    // Indexes into game.ownQuests, good only until a new list replaces it. GroupOf always finds at
    // least the chosen entry itself, so the list is not empty.
    std::vector<size_t> entries;
    int completed = 0;  // entries whose completed is exactly 1
    // Sums of 32-bit values from the server: wide enough for any number of entries.
    int64_t currentKills = 0;
    int64_t kills = 0;
    // Points into an entry of game.ownQuests and owns nothing, so a group must not be kept across
    // a change of that list.
    const char* rewardName = nullptr;  // the multi quest's name; null: none

    // Decided by how many entries share the id; no flag from the server says so.
    bool Multi() const { return entries.size() > 1; }
    // Each entry must have completed equal to 1. Two entries with 1 and 0 leave the quest open,
    // and so do 1 and 2.
    bool Completed() const { return completed == static_cast<int>(entries.size()); }
};

// The index is not checked, so callers must first make sure that it is in the list. The totals are
// worked out anew on each call and so follow every progress message.
QuestGroup GroupOf(const CGame& game, size_t index) {
    QuestGroup group;
    const std::vector<CCharacterQuest>& quests = game.ownQuests;
    for (size_t i = 0; i < quests.size(); ++i) {
        const CCharacterQuest& q = quests[i];
        // Entries of one quest need not stand together, so the whole list is searched.
        if (q.questId != quests[index].questId) continue;
        group.entries.push_back(i);
        if (q.completed == 1) ++group.completed;
        group.currentKills += q.currentKills;
        group.kills += q.kills;
        // The group's name skips "none" but not "None".
        if (group.rewardName == nullptr && q.reward[0] != '\0' &&
            std::strcmp(q.reward, "none") != 0) {
            // The first entry with a usable reward names the whole group; later names are ignored.
            group.rewardName = q.reward;
        }
    }
    return group;
}

// One line of the list page, with its texts cut to fit. The entry is the index into
// game.ownQuests, which differs from the row's own index as soon as a multi quest takes up several
// entries.
struct ListRow {
    size_t entry;
    char name[32];
    char progress[48];
    char place[16];
};

void Progress(char* text, size_t size, int64_t current, int64_t kills) {
    // The casts match %lld on platforms where int64_t is not long long. Two numbers of at most 20
    // characters, the slash and the ending zero take 42 bytes, which the callers' 48 hold.
    std::snprintf(text, size, "%lld/%lld", static_cast<long long>(current),
                  static_cast<long long>(kills));
}

// One row per single quest, and one for the first entry of each multi quest with a name.
std::vector<ListRow> BuildRows(const CGame& game) {
    std::vector<ListRow> rows;
    const std::vector<CCharacterQuest>& quests = game.ownQuests;
    for (size_t i = 0; i < quests.size(); ++i) {
        const QuestGroup group = GroupOf(game, i);
        // Keeps one row for each group. With quest ids 7, 9, 7, entries 0 and 1 make rows; entry 2
        // is skipped because its group starts at entry 0.
        if (group.entries.front() != i) continue;
        ListRow row{};
        row.entry = i;
        if (!group.Multi()) {
            const CCharacterQuest& q = quests[i];
            std::snprintf(row.name, sizeof row.name, "%s", q.mobName);
            Progress(row.progress, sizeof row.progress, q.currentKills, q.kills);
            std::snprintf(row.place, sizeof row.place, "%s", q.mapName);
        } else {
            // A multi quest with no usable reward name gets no row and so cannot be chosen from
            // the list. A single quest is listed by its mob and needs no name.
            if (group.rewardName == nullptr) continue;
            SplitCamelCase(group.rewardName, row.name, sizeof row.name);
            Progress(row.progress, sizeof row.progress, group.currentKills, group.kills);
            std::snprintf(row.place, sizeof row.place, "Multi");
        }
        rows.push_back(row);
    }
    return rows;
}

// Callers test the result for null before they pass the same index to GroupOf, which does not
// check it.
const CCharacterQuest* ChosenQuest(const CGame& game) {
    return ChosenQuestEntry(game.ownQuests, game.selectedOwnQuestRow);
}

// The result is an index into rows, not into game.ownQuests, and is negative when no row is under
// the mouse.
int HoveredRow(const CGame& game, const std::vector<ListRow>& rows, int mx, int my) {
    return HoveredQuestRow(game.dialogs[DLG_CHARACTER_QUESTS], rows.size(), kFirstRowTop, mx, my);
}

const char* StatusWord(const QuestGroup& group, const CCharacterQuest& chosen) {
    // Completion comes before the active flag. Otherwise the chosen entry speaks for its whole
    // group, and any active value but 1 reads as paused.
    if (group.Completed()) return "Completed";
    return chosen.active == 1 ? "Active" : "Paused";
}

void DrawList(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER_QUESTS];
    QuestListText(game, box.x + kQuestNameColumn, box.y + 55, "Mob", kAmber);
    QuestListText(game, box.x + kQuestCountColumn, box.y + 55, "Kills", kAmber);
    QuestListText(game, box.x + kQuestMapColumn, box.y + 55, "Map", kAmber);
    const std::vector<ListRow> rows = BuildRows(game);
    const int rowCount = static_cast<int>(rows.size());
    // Comes before the hover test and the rows, so that both use the place scrolled to in this
    // frame; box refers to the same dialog and sees the change.
    ScrollQuestList(game, game.dialogs[DLG_CHARACTER_QUESTS], rowCount, wheel);
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    const int hovered = HoveredRow(game, rows, mx, my);
    for (int i = 0; i < kQuestListShown; ++i) {
        const int index = box.view + i;
        // Ends the page early when the list is shorter than the rows shown.
        if (index < 0 || index >= rowCount) break;
        const ListRow& row = rows[static_cast<size_t>(index)];
        const int top = box.y + kFirstRowTop + kQuestRowPitch * i;
        const Rgb c = index == hovered ? kAmber : kWhite;
        QuestListText(game, box.x + kQuestNameColumn, top, row.name, c);
        QuestListText(game, box.x + kQuestCountColumn, top, row.progress, c);
        QuestListText(game, box.x + kQuestMapColumn, top, row.place, c);
    }
    // Drawn after the rows so that none of them covers the tooltip. The row is turned back into
    // its entry to find the reward text.
    if (hovered >= 0) {
        const size_t entry = rows[static_cast<size_t>(hovered)].entry;
        DrawRewardTooltip(game, mouseX, mouseY, game.ownQuests[entry].reward);
    }
    // Runs after the rows are drawn, so a move of the list by dragging shows in the next frame.
    DragQuestList(game, game.dialogs[DLG_CHARACTER_QUESTS], rowCount, mouseX, mouseY, leftButton);
}

void DrawQuest(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER_QUESTS];
    const CCharacterQuest* const chosen = ChosenQuest(game);
    // The chosen entry can be missing; the page then offers the way back and nothing else.
    if (chosen == nullptr) {
        game.DrawButton(box.x, box.y, mouseX, mouseY, 246, 290, "Back");
        return;
    }
    const QuestGroup group = GroupOf(game, static_cast<size_t>(game.selectedOwnQuestRow));
    char text[96];
    QuestListCentred(game, box, 50, "Reward", kAmber);
    if (!group.Multi()) {
        if (!IsNoReward(chosen->reward)) {
            // The limit is 32 although the buffer is larger, so a name is cut at the same length
            // as in the list.
            SplitCamelCase(chosen->reward, text, 32);
            QuestListCentred(game, box, 75, text, kLightGrey);
        }
        std::snprintf(text, sizeof text, "Mob: %s", chosen->mobName);
        QuestListCentred(game, box, 125, text, kLightGrey);
        std::snprintf(text, sizeof text, "Map: %s", chosen->mapName);
        QuestListCentred(game, box, 150, text, kLightGrey);
        std::snprintf(text, sizeof text, "Kills: %d", chosen->kills);
        QuestListCentred(game, box, 175, text, kLightGrey);
        std::snprintf(text, sizeof text, "Current Kills: %d/%d", chosen->currentKills,
                      chosen->kills);
        QuestListCentred(game, box, 200, text, kWhite);
        std::snprintf(text, sizeof text, "Status: %s", StatusWord(group, *chosen));
        QuestListCentred(game, box, 225, text, kWhite);
    } else {
        if (group.rewardName != nullptr) {
            SplitCamelCase(group.rewardName, text, 32);
            QuestListCentred(game, box, 70, text, kLightGrey);
        }
        QuestListText(game, box.x + 30, box.y + 100, "Mob", kAmber);
        QuestListText(game, box.x + 145, box.y + 100, "Progress", kAmber);
        QuestListText(game, box.x + 220, box.y + 100, "Map", kAmber);
        // Counts the mob lines, and the status line is placed from it: with three mobs the lines
        // are at 118, 136 and 154, and the status at 126 + 54 = 180.
        int j = 0;
        for (const size_t entry : group.entries) {
            const CCharacterQuest& q = game.ownQuests[entry];
            // Any value but 0 colours a mob as done, while the group's completion counts exactly
            // 1.
            const Rgb c = q.completed != 0 ? kDone : kWhite;
            const int top = box.y + 118 + 18 * j;
            char progress[48];
            Progress(progress, sizeof progress, q.currentKills, q.kills);
            QuestListText(game, box.x + 30, top, q.mobName, c);
            QuestListText(game, box.x + 145, top, progress, c);
            QuestListText(game, box.x + 220, top, q.mapName, c);
            ++j;
        }
        std::snprintf(text, sizeof text, "Status: %s", StatusWord(group, *chosen));
        QuestListCentred(game, box, 126 + 18 * j, text, kWhite);
    }
    // A single quest is judged by its own value on both sides: with completed at 2 it shows
    // neither the reward nor the dismiss button, and the left button falls back to the active
    // flag.
    const bool done = group.Multi() ? group.Completed() : chosen->completed == 1;
    const bool dismissable = group.Multi() ? !group.Completed() : chosen->completed == 0;
    if (dismissable) game.DrawButton(box.x, box.y, mouseX, mouseY, 246, 33, "Dismiss");
    const char* const action = done ? "Get reward" : chosen->active == 1 ? "Disable" : "Enable";
    // The button corners here are repeated as fixed areas in OnLeftButton, OnRightButton and
    // Click, so a button that moves must be moved there too.
    game.DrawButton(box.x, box.y, mouseX, mouseY, 30, 290, action);
    game.DrawButton(box.x, box.y, mouseX, mouseY, 246, 290, "Back");
}

void DrawDismiss(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER_QUESTS];
    QuestListCentred(game, box, 35, "Dismiss quest", kAmber);
    // Without a chosen entry the question and its buttons still appear; Click then sends nothing
    // for "Yes", and "No" still works.
    if (const CCharacterQuest* const chosen = ChosenQuest(game)) {
        const QuestGroup group = GroupOf(game, static_cast<size_t>(game.selectedOwnQuestRow));
        char text[96];
        if (group.Multi()) {
            // Starts empty, so a group without a reward name prints just the label.
            char name[32] = {};
            if (group.rewardName != nullptr) SplitCamelCase(group.rewardName, name, sizeof name);
            std::snprintf(text, sizeof text, "Quest: %s", name);
            QuestListCentred(game, box, 65, text, kWhite);
            std::snprintf(text, sizeof text, "Progress: %lld/%lld",
                          static_cast<long long>(group.currentKills),
                          static_cast<long long>(group.kills));
            QuestListCentred(game, box, 90, text, kWhite);
        } else {
            std::snprintf(text, sizeof text, "Mob: %s", chosen->mobName);
            QuestListCentred(game, box, 65, text, kWhite);
            std::snprintf(text, sizeof text, "Map: %s", chosen->mapName);
            QuestListCentred(game, box, 90, text, kWhite);
            std::snprintf(text, sizeof text, "Current Kills: %d/%d", chosen->currentKills,
                          chosen->kills);
            QuestListCentred(game, box, 115, text, kWhite);
        }
    }
    QuestListCentred(game, box, 210, "Are you sure to cancel the quest?", kWhite);
    QuestListCentred(game, box, 225, "All data from this quest will be lost.", kWhite);
    game.DrawButton(box.x, box.y, mouseX, mouseY, 30, 290, "Yes");
    game.DrawButton(box.x, box.y, mouseX, mouseY, 246, 290, "No");
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER_QUESTS];
    game.DrawDialogShade(box.x, box.y, DLG_CHARACTER_QUESTS);
    // Drawn twice, one pixel apart, with the lighter copy second so that the first shows as its
    // shadow.
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Character Quest's", kUntinted);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 4, "Character Quest's", kOffWhite);
    switch (box.mode) {
        case kPageList:
            DrawList(game, mouseX, mouseY, wheel, leftButton);
            break;
        case kPageQuest:
            DrawQuest(game, mouseX, mouseY);
            break;
        case kPageDismiss:
            DrawDismiss(game, mouseX, mouseY);
            break;
        // An unknown mode leaves the empty frame with its title.
        default:
            break;
    }
}

// The area of a 75 by 21 button at (30, 290): the reward, enable or disable action on the quest
// page, and "Yes" on the dismissal page.
bool OnLeftButton(int mx, int my) {
    return InsideBox(mx, my, 30, 290, 105, 311);
}
bool OnRightButton(int mx, int my) {
    return InsideBox(mx, my, 246, 290, 321, 311);
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_CHARACTER_QUESTS];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (box.mode == kPageList) {
        // The rows are built again by the same rules as for drawing, so the row under the mouse is
        // the one on screen as long as the list has not changed since.
        const std::vector<ListRow> rows = BuildRows(game);
        const int hovered = HoveredRow(game, rows, mx, my);
        if (hovered < 0) return;
        // Keeps the entry, not the row. With quest ids 7, 7, 9 and names for both quests, the
        // second row is entry 2, and that number goes into every request.
        game.selectedOwnQuestRow = static_cast<int32_t>(rows[static_cast<size_t>(hovered)].entry);
        box.mode = kPageQuest;
        PlayClickSound(game);
        return;
    }
    if (box.mode != kPageQuest && box.mode != kPageDismiss) return;
    // Handled before the chosen entry is looked up, so the player can leave the page even when the
    // entry is gone.
    if (OnRightButton(mx, my)) {
        box.mode = box.mode == kPageQuest ? kPageList : kPageQuest;
        PlayClickSound(game);
        return;
    }
    // Every request names the chosen entry: one the list no longer holds sends nothing.
    const CCharacterQuest* const chosen = ChosenQuest(game);
    if (chosen == nullptr) return;
    const QuestGroup group = GroupOf(game, static_cast<size_t>(game.selectedOwnQuestRow));
    if (box.mode == kPageQuest) {
        if (OnLeftButton(mx, my)) {
            // Asks for the whole group: a multi quest gives its reward only once every one of its
            // mobs is done.
            if (group.Completed()) {
                SendQuestReward(game, game.selectedOwnQuestRow);
                PlayClickSound(game);
                box.mode = kPageList;
            } else {
                // Only the request is sent. The active flag is not flipped here, so the button and
                // status keep their words until the server's progress message or a new list
                // changes them.
                if (chosen->active == 1) {
                    SendQuestDisable(game, game.selectedOwnQuestRow);
                } else {
                    SendQuestEnable(game, game.selectedOwnQuestRow);
                }
                PlayClickSound(game);
            }
        } else if (InsideBox(mx, my, 246, 33, 321, 54) && !group.Completed()) {
            // Opens the question and sends nothing yet.
            box.mode = kPageDismiss;
            PlayClickSound(game);
        }
    } else if (OnLeftButton(mx, my) && !group.Completed()) {
        // Completion is tested again for this page, because a progress message can complete the
        // quest while the question is open. The entry stays in the list until the server sends a
        // new one.
        SendQuestDismiss(game, game.selectedOwnQuestRow);
        PlayClickSound(game);
        box.mode = kPageList;
    }
}

// A new list puts the dialog back on its list, with nothing chosen.
void BackToList(CGame& game) {
    // The old index could name a different quest in the new list, and a click would then send a
    // request for the wrong one.
    game.selectedOwnQuestRow = -1;
    game.dialogs[DLG_CHARACTER_QUESTS].mode = kPageList;
}

// The list from count records of the cursor, which the message holds whole.
void LoadCharacterQuests(CGame& game, MessageCursor& c, size_t count) {
    // Filled aside and moved in at the end, so the game's list is replaced in one step. A count of
    // 0 empties it.
    std::vector<CCharacterQuest> quests(count);
    for (CCharacterQuest& q : quests) {
        // The reads must keep the order of the message, since each one moves the cursor on to the
        // next field; together they take the record's 84 bytes.
        ReadQuestNames(c, q);
        q.currentKills = ReadI32(c);
        q.kills = ReadI32(c);
        q.value = ReadI32(c);
        GetTextField(c, q.reward);
        q.active = ReadI16(c);
        q.completed = ReadI16(c);
    }
    game.ownQuests = std::move(quests);
    BackToList(game);
}

// The index is an entry's place in the list, as in the requests sent. The kills are the current
// count; the target is left alone, and the dialog stays on its page.
void SetCharacterQuestProgress(CGame& game, int32_t index, int32_t kills, int16_t active,
                               int16_t completed) {
    // Progress for an entry the list does not hold is ignored, as when the list is still empty.
    if (index < 0 || static_cast<size_t>(index) >= game.ownQuests.size()) return;
    CCharacterQuest& q = game.ownQuests[static_cast<size_t>(index)];
    q.currentKills = kills;
    q.active = active;
    q.completed = completed;
}

}  // namespace

void CGame::DrawQuestTracker() {
    if (ownQuests.empty()) return;
    const int16_t screen = GetScreenMode();
    // Every mode other than the two smaller ones takes the left edge of a 1024-pixel screen.
    const int x = screen == SCREEN_MODE_640X480 ? 515 : screen == SCREEN_MODE_800X600 ? 675 : 899;
    // The list's size stands for "no active quest", as no entry can have that index.
    size_t first = ownQuests.size();
    for (size_t i = 0; i < ownQuests.size(); ++i) {
        if (ownQuests[i].active == 1) {
            first = i;
            break;
        }
    }
    if (first == ownQuests.size()) return;
    // The first active entry picks the quest, and its whole group is listed, paused entries
    // included.
    const QuestGroup group = GroupOf(*this, first);
    // The tracker gives way to a dialog opened over its column (the spell book, the quest
    // pages at the right of the screen) instead of writing over the dialog's rows.
    const int lines = 1 + static_cast<int>(group.entries.size());
    // It stands below the Counter scoreboard where the table reaches into its column.
    int top = kTrackerTop;
    const HudBox scoreboard = CounterScoreboardBox(*this);
    // The area is the title line and one line for each entry. With two mobs it runs from 242 to
    // 287; a scoreboard that meets it and ends at 260 moves the top to 261.
    if (scoreboard.Meets({x, top, x + kTrackerWidth - 1, top + kTrackerLine * lines})) {
        top = scoreboard.bottom + 1;
    }
    // Tested after the move, so that it is the tracker's final place that is compared with the
    // open dialogs.
    if (DialogCoversArea(*this, x, top, x + kTrackerWidth - 1, top + kTrackerLine * lines)) {
        return;
    }
    // Stays null when the quest has no reward name; the title is then left out and the mob lines
    // are still drawn.
    const char* title = nullptr;
    if (group.Multi()) {
        title = group.rewardName;
    } else if (ownQuests[first].reward[0] != '\0' &&
               std::strcmp(ownQuests[first].reward, "none") != 0) {
        title = ownQuests[first].reward;
    }
    if (title != nullptr) {
        // Room for 20 characters and the ending zero, which keeps the title short for the narrow
        // column.
        char text[21];
        SplitCamelCase(title, text, sizeof text);
        if (text[0] != '\0') DrawShadowedText(x, top, text, kGold);
    }
    int k = 1;
    for (const size_t entry : group.entries) {
        const CCharacterQuest& q = ownQuests[entry];
        char line[96];
        std::snprintf(line, sizeof line, "%s: %d/%d", q.mobName, q.currentKills, q.kills);
        DrawShadowedText(x, top + kTrackerLine * k, line, kWhite);
        ++k;
    }
}

extern const DialogRow kDlgCharacterQuestsRow = {
    .id = DLG_CHARACTER_QUESTS,
    .draw = Draw,
    .click = Click,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
};

void OnMsgCharacterQuests(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t count = ReadI16(c);
    // The count in the message is not used directly: it is first weighed against the bytes
    // present, so that the loader does not size its list by a number the message cannot back.
    const size_t present = RecordsPresent(count, c, kCharacterQuestBytes);
    LoadCharacterQuests(game, c, present);
}

void OnMsgQuestProgress(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int32_t index = ReadI32(c);
    const int32_t kills = ReadI32(c);
    const int16_t active = ReadI16(c);
    const int16_t completed = ReadI16(c);
    // One test after all the reads covers every field, so a message cut short changes nothing.
    if (c.IsShort()) return;
    SetCharacterQuestProgress(game, index, kills, active, completed);
}

void ToggleCharacterQuests(CGame& game) {
    ToggleDialog(game, DLG_CHARACTER_QUESTS);
}
