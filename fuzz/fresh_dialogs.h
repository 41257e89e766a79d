// An open dialog shows what it would show if it were opened now: the lists it works out from
// the game's state (what may be made, which rows can be used) equal a fresh working-out from the
// same state, done without sending anything. What a dialog shows as the server sent it (the
// exchange, a sale or repair offer, the NPC talk) stands until the server sends again, and
// is not compared here.
#pragma once

class CGame;

namespace fuzz_support {

// The first open dialog list that differs from a fresh one, named; null when none does.
const char* StaleDialogList(const CGame& game);

// Aborts, naming the list, when an open dialog shows a stale one.
void CheckFreshDialogLists(const CGame& game);

}  // namespace fuzz_support
