// The reach table of the message harnesses: which dialog rows' draw and click functions ran in
// this process, and which of the pages inside a dialog (a city hall page, the trades' ball
// conversion, an NPC menu's item offer) were shown when its draw or click ran. A corpus replay
// fails when one never ran, but for the exceptions named, each with its reason.
#pragma once

class CGame;

namespace fuzz_support {

// Before a click is dispatched at the point: the box the dispatcher gives it to (the same hit
// test) and the page that box shows.
void NoteClick(const CGame& game, int x, int y);
// Before a dragged bag item is let go at the point: the box the drop dispatcher gives it to.
void NoteDrop(const CGame& game, int x, int y);
// Before a dialog is drawn through the table: its draw runs unless the row closes it instead.
// Drawn in a frame, with no mouse point the walk chose: the parts of a page drawn only under
// the mouse (an item's details) are not counted.
void NoteDraw(const CGame& game, int id);
// The same, drawn with the mouse at the point.
void NoteDrawAt(const CGame& game, int id, int x, int y);
// A dialog drawn straight through its row's draw, with the mouse at the point.
void NoteRowDraw(const CGame& game, int id, int x, int y);

// Where the corpus was played: the small world of the world messages (an empty bag, no skills,
// no citizenship) excuses some rows; the inner pages, and the rows only a whole bag sent by the
// server opens, are checked over the game messages' corpus in its fast harness only, whose
// clicks the inputs that choose them are written for.
struct ReachScope {
    bool smallWorld = false;
    bool innerPages = false;
};

// True when every row and, in scope, every inner page and every row's drop was reached; prints
// each one missed.
bool EveryDialogReached(ReachScope scope);

}  // namespace fuzz_support
