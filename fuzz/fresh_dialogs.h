// An open dialog shows what it would show if it were opened now: every value it works out from
// the game's state and keeps (a list, a count, a flag, the row it has chosen in a list) equals
// the same value worked out afresh from the state, here, by code of the check's own that shares
// nothing with the dialog's. What a dialog shows as the server sent it (the exchange, a sale or
// repair offer, the NPC talk) stands until the server sends again, and what a dialog works out
// again in every draw is fresh whenever it is seen: neither is compared here.
#pragma once

#include <span>

class CGame;

namespace fuzz_support {

// One derived value of a dialog, and how to find it stale.
struct DerivedValue {
    int dialog;
    const char* name;
    // True when the dialog is open on a page that shows the value and holds it stale.
    bool (*stale)(const CGame& game);
};

// Every derived value the check compares.
std::span<const DerivedValue> DerivedValues();

// The first open dialog value that differs from a fresh one, named; null when none does.
const char* StaleDialogList(const CGame& game);

// Aborts, naming the value, when an open dialog shows a stale one.
void CheckFreshDialogLists(const CGame& game);

// The bounds a dialog clamps where it draws (the first row a list shows lies within the list):
// fresh whenever the dialog is seen, so compared only once it has been drawn. The first bound
// of the dialog (0: of every open dialog) that lies outside what its list allows, named; null
// when none does.
const char* StaleDrawnBound(const CGame& game, int id);
std::span<const DerivedValue> DrawnBounds();

// Aborts, naming the bound, when a drawn dialog keeps one outside its list.
void CheckDrawnBounds(const CGame& game, int id);

}  // namespace fuzz_support
