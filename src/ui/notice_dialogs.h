// The small dialogs that show text: the INT warning, the text page, the NPC talk and the help
// menu; their handlers, and the line list the text page and the NPC talk share.
#pragma once

#include <array>
#include <memory>

class CGame;
struct CDialogBox;
class CMsg;

// The INT warning (DLG_INT_WARNING): asks before a majesty change lowers INT.
void DlgIntWarningDraw(CGame& game, int mouseX, int mouseY);
void DlgIntWarningClick(CGame& game, int mouseX, int mouseY);

// The text page (DLG_TEXT): a content page with its scroll bar.
void DlgTextDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgTextClick(CGame& game, int mouseX, int mouseY);

// The NPC talk (DLG_NPC_TALK): what an NPC says, with the buttons of its mode.
void DlgNpcTalkDraw(CGame& game, int mouseX, int mouseY, int leftButton);
void DlgNpcTalkClick(CGame& game, int mouseX, int mouseY);

// The help menu (DLG_HELP_MENU): the topics, each opening its text page.
void DlgHelpMenuDraw(CGame& game, int mouseX, int mouseY);
void DlgHelpMenuClick(CGame& game, int mouseX, int mouseY);

// The rows a list of text lines takes: up to its last line, so that an empty line (a missing
// entry or an empty text) keeps its row.
using TextLines = std::array<std::unique_ptr<CMsg>, 300>;
int TextListRows(const TextLines& lines);

// Lines shown at once by the text page and the NPC talk, and the height of their scroll band.
inline constexpr int kTextListShown = 17;
inline constexpr double kTextListBand = 274.0;

// Dragging in the scroll band of a text list (x 240..260, y 40..320 of the box, the record) while
// the left button is down, the list is longer than a page and the dialog is the topmost: the first
// shown line follows the mouse, bandTop being the row that maps to line 0. Otherwise the
// thumb is let go.
void DragTextList(CGame& game, CDialogBox& box, int rows, int bandTop, int mouseX, int mouseY,
                  int leftButton);
