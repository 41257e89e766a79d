// net/ writes ui/'s items through the pointers and references ui/'s functions hand out
// (lines marked foreign); reading through them, a const result and net/'s own door into its
// own state are no finding.
#include <utility>

#include "core/game.h"
#include "ui/ui.h"

namespace {

CItem* Offered(CGame& game) {
    return &game.offered;
}

}  // namespace

int NetReturns(CGame& game, int count) {
    const CGame& view0 = game;
    ItemAt(game, 0)->count = count;  // foreign
    ItemRef(game, 1).count = count;  // foreign
    ++ItemAt(game, 2)->count;        // foreign
    CItem* item = ItemAt(game, 3);
    item->count -= 1;  // foreign
    CItem& ref = ItemRef(game, 2);
    ref.count = 0;  // foreign
    CItem& whole = *ItemAt(game, 1);
    whole = CItem{};                                      // foreign
    DialogAt(game, 2).values[0] = 1;                      // foreign
    const_cast<CItem*>(ItemAt(view0, 0))->count = count;  // foreign
    const_cast<CItem&>(ItemView(game, 1)).count = count;  // foreign
    CItem* unlocked = const_cast<CItem*>(ItemAt(view0, 2));
    unlocked->count = 0;  // foreign

    // Reads, a const result and net/'s own state.
    const CGame& view = game;
    int seen = ItemAt(view, 0)->count + ItemView(game, 1).count + item->count + ref.count;
    const CItem* shown = ItemAt(game, 2);
    seen += shown->count;
    Offered(game)->count = seen;
    item = Offered(game);
    item->count = seen;
    return seen;
}
