// What the dialog kit asks of the bag and the event lines: the kit lies below the dialogs'
// folders, so their side gives it these few services through kit/dialog_table.h.
#include "core/game.h"
#include "kit/dialog_table.h"
#include "ui/event_line.h"
#include "ui/ui.h"
#include "world/world.h"

int KitFreeBagSlots(const CGame& game) {
    return kBagSlots - CountBagItems(game);
}

void KitNotice(CGame& game, const char* text) {
    AddNotice(game, text);
}

void KitDrawItemPicture(CGame& game, const CItem& item, int x, int y, uint32_t time) {
    DrawItemPicture(game, item, x, y, false, time);
}

void KitReleaseHeldItems(CGame& game, int id) {
    ReleaseBagItemsOf(game, id);
}

void KitCancelPick(CGame& game) {
    CancelTargeting(game);
}
