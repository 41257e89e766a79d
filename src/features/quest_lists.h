// What the quest offers and the character quests share: the scrolled list of sixteen rows, the
// reward tooltip and its box.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/palette.h"
#include "net/message_readers.h"

// The fields a quest offered and an entry of the character's quests begin with alike.
template <class Quest>
void ReadQuestNames(MessageCursor& c, Quest& quest) {
    quest.questId = ReadI16(c);
    GetTextField(c, quest.mobName);
    GetTextField(c, quest.secondName);
    GetTextField(c, quest.mapName);
}

class CGame;
struct CDialogBox;

// Rows the quest lists show at once, from the first visible row (the dialog's view).
inline constexpr int kQuestListShown = 16;
// The top of the first row, the row pitch, and the columns of name, count and map.
inline constexpr int kQuestRowPitch = 15;
inline constexpr int kQuestNameColumn = 23;
inline constexpr int kQuestCountColumn = 145;
inline constexpr int kQuestMapColumn = 220;

// A reward name that means no reward: empty, "none" or "None".
bool IsNoReward(const char* reward);

// Whether the mouse is over the row whose top is rowTop (relative to the dialog): x strictly
// between 20 and 327, y strictly between the top and the top + 15.
bool OnQuestRow(int mx, int my, int rowTop);
// The index of the visible row under the mouse, among rowCount rows shown from the box's view
// with the first at firstRowTop; -1 none.
int HoveredQuestRow(const CDialogBox& box, size_t rowCount, int firstRowTop, int mx, int my);
// The entry a list's selection names, or null when it names none of the list.
template <class Entry>
const Entry* ChosenQuestEntry(const std::vector<Entry>& list, int32_t selected) {
    if (selected < 0 || static_cast<size_t>(selected) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(selected)];
}
// The lists' texts: shadowed at (x, y), or centred across the box at its top + top.
void QuestListText(CGame& game, int x, int y, const char* text, Rgb colour);
void QuestListCentred(CGame& game, const CDialogBox& box, int top, const char* text, Rgb colour);

// The scroll track, the wheel, the view's clamp and the thumb of a list of `rows` rows, in the
// record of the dialog that shows it.
void ScrollQuestList(CGame& game, CDialogBox& box, int rows, int wheel);
// The thumb drag, after the rows are drawn: the view follows the mouse in the scroll band while
// the left button is down on the topmost dialog; otherwise the drag flag is let go.
void DragQuestList(CGame& game, CDialogBox& box, int rows, int mouseX, int mouseY, int leftButton);

// The 200 x 20 outline of the reward tooltip at (x, y).
void DrawQuestTextBox(CGame& game, int x, int y);
// The reward tooltip above the mouse; nothing for no reward.
void DrawRewardTooltip(CGame& game, int mouseX, int mouseY, const char* reward);
