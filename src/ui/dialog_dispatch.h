// The dialog dispatchers of the clicks, double clicks and item drops that a released press
// passes to the dialogs, each routed by dialog id through the dialog table. The drawing of the
// open dialogs, the presses and the dragged box are ui's public functions (ui/ui.h).
#pragma once

class CGame;

// A released click: 1 when a box (the topmost whose inside holds the point) took it.
int DispatchDialogClick(CGame& game, int mouseX, int mouseY);
int DispatchDialogDoubleClick(CGame& game, int mouseX, int mouseY);
// The dragged item let go: 1 when it fell on a box (raised, then its drop handler runs);
// outside every box it goes to the world unless a press handled it already.
int DispatchItemDrop(CGame& game, int mouseX, int mouseY);
