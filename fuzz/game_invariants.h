// The invariants of a game object that every harness running handlers of outside bytes checks
// after each input: the bag and its order, the counts of the fixed tables, the dialog records,
// the fixed text fields (those compared on their whole width excepted) and the view's cells. A
// failed check names itself and aborts, which the fuzzer reports.
#pragma once

class CGame;

namespace fuzz_support {

// The bag: every slot index of the order, the worn table and the sell and market lists lies in
// the bag, no index is listed twice, every item is in the order, a worn index holds an item
// worn at that position, the worn flags say what the worn table says, and every item name is
// terminated.
void CheckBag(const CGame& game);

// What names a bag item holds one: the drop, quantity, NPC menu and enchanting dialogs while
// open, a dragged item, and the item a targeting will use.
void CheckItemReferences(const CGame& game);

// Held items: every busy bag item has one holder, an open dialog or a waiting request, and
// its busy flag says so; the drop confirmation, offer menu and sell list name busy items only.
void CheckHeldItems(const CGame& game);

// The dialogs' stacking order lists valid ids, none twice; every dialog text is terminated.
void CheckDialogs(const CGame& game);

// While the view has a window: every object is held by at most one cell, as a live owner or a
// corpse, and the position tables say where; every text index lies in the text table.
void CheckWorldCells(const CGame& game);

// All of the above but the cells, plus no client message refused by its sender nor sent with a
// value its message must not carry (CheckSentMessages), the counts and last-entry indexes of the
// fixed tables, the dialogs' stacking order and texts, the game's fixed text fields and the open
// dialogs' derived values (fresh_dialogs.h): what a dialog's draw or click can change.
void CheckGameState(const CGame& game);

// All of the above, plus the counts and last-entry indexes of the fixed tables (the teleport
// list, the quest slot, the warehouse page and the posted market item among them), the dialogs'
// stacking order and texts, and the game's fixed text fields.
void CheckGameInvariants(const CGame& game);

}  // namespace fuzz_support
