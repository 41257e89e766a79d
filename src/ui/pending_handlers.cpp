// The stand-in handlers of the dialogs still to be built.
#include "ui/pending_handlers.h"

void PendingDraw(CGame&, int, int, int, int) {
    // placeholder: the dialog draws nothing until its issue builds it.
}

void PendingClick(CGame&, int, int) {
    // placeholder: the click is used up and does nothing until the dialog's issue.
}

int PendingPress(CGame&, int, int) {
    // placeholder: no item is picked until the dialog's issue; the box is dragged.
    return 0;
}

void PendingDrop(CGame&, int, int) {
    // placeholder: the dropped item stays in the bag until the dialog's issue.
}
