// The handlers that the rows of the dialogs still to be built carry in the meantime, so that
// the table is whole: each dialog's issue gives its row handlers of its own.
#pragma once

class CGame;

void PendingDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void PendingClick(CGame& game, int mouseX, int mouseY);
// Picks no item: the box is dragged.
int PendingPress(CGame& game, int mouseX, int mouseY);
void PendingDrop(CGame& game, int mouseX, int mouseY);
