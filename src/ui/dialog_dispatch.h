// The dialog dispatchers: the per-frame drawing of the open dialogs and the mouse presses,
// clicks, double clicks and item drops that the in-world mouse handling passes to them, each
// routed by dialog id through the dialog table; and the box that follows the mouse while it
// is dragged.
#pragma once

class CGame;

// Draws every dialog of the stacking order from slot 0 to slot 99 (the bottom panel last);
// nothing while the player only observes. The wheel value goes to the handlers; the mouse
// object's own wheel value is cleared.
void DrawOpenDialogs(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
// A released click: 1 when a box (the topmost whose inside holds the point) took it.
int DispatchDialogClick(CGame& game, int mouseX, int mouseY);
int DispatchDialogDoubleClick(CGame& game, int mouseX, int mouseY);
// A button going down (1 left, 2 right): 1 when a box took the press, -1 when a scroll-bar
// thumb took it, 0 when it belongs to the world. A left press raises the box and starts
// dragging it (or an item its handler picked); a right press closes the box it hits, at most
// once every 300 ms.
int DispatchDialogPress(CGame& game, int mouseX, int mouseY, int button);
// The dragged item let go: 1 when it fell on a box (raised, then its drop handler runs);
// outside every box it goes to the world unless a press handled it already.
int DispatchItemDrop(CGame& game, int mouseX, int mouseY);
// While the left button stays down after a press that started a box drag: the box's corner
// follows the mouse, keeping the offset of the press.
void MoveDraggedDialog(CGame& game, int mouseX, int mouseY);
// The topmost box whose inside (not its border) holds the point; 0 when none.
int DialogUnderPoint(const CGame& game, int x, int y);
