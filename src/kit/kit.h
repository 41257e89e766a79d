// The dialog kit: what every dialog uses, whatever its subsystem. The bar styles, the
// screen-size column of per-size tables, the click sound, point tests and toggling a dialog;
// the drag, the stacking order and the dispatchers of the dialog table; and the widgets that
// dialogs of more than one subsystem draw with (the shop pages, the scrolled list). A dialog's
// record, ids, row and colours are in the kit's headers beside this one. The kit includes no
// header of the folders that use it: what it needs of them, kit/dialog_table.h declares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "kit/dialog_box.h"
#include "kit/dialog_ids.h"

class CGame;
class CItem;

// Bar styles (CGame::hudStyle): the full bottom panel, the compact icon bar, gauges only.
inline constexpr int BAR_BIG = 0;
inline constexpr int BAR_SMALL = 1;
inline constexpr int BAR_OFF = 2;

// The column of a per-size table: 0 for 640x480, 1 for 800x600, 2 for 1024x768; -1 for a
// screen mode that is none of the three.
int ScreenColumn();

// The entry of a per-size table for the screen size; the first for an unknown size.
template <typename T>
const T& ForScreenSize(const std::array<T, 3>& table) {
    const int column = ScreenColumn();
    return table[static_cast<size_t>(column < 0 ? 0 : column)];
}

// The click of every dialog button.
void PlayClickSound(CGame& game);

// Whether (x, y) lies in the box, both edges included.
inline bool InsideBox(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// An area of a dialog from its corner, edges included.
struct DialogArea {
    int left, top, right, bottom;
};
inline bool InDialogArea(const CDialogBox& box, int mouseX, int mouseY, const DialogArea& a) {
    return mouseX >= box.x + a.left && mouseX <= box.x + a.right && mouseY >= box.y + a.top &&
           mouseY <= box.y + a.bottom;
}

// The dialog id of a record of the dialog table (its index there); 0 for any other record. The
// kit's widgets are handed their owner's record and ask it for the id where the framework
// needs one (is it the topmost dialog?).
int DialogIdOf(const CGame& game, const CDialogBox& box);
// Whether Enter goes to the entry of an open dialog in a typing mode: the dialog is the topmost
// one, or the text being typed is the entry's own (a dialog brought up over the entry leaves the
// text where it was typed, and it must not go out as a chat line).
bool DialogEntryTakesEnter(const CGame& game, const CDialogBox& box, const char* entryText);

// Whether the box of an open dialog covers any of the screen rectangle (edges included): the
// HUD's texts at fixed places give way to a dialog opened over them rather than lie over its
// texts.
bool DialogCoversArea(const CGame& game, int left, int top, int right, int bottom);
// Closes the dialog when it is open, else opens it with all arguments 0.
void ToggleDialog(CGame& game, int id);
// The hidden placement of the full bottom panel, which keeps its slot while another bar style
// is shown: a coordinate beyond the screen's limit puts its top edge on the bottom edge.
void ApplyHiddenPlacement(CDialogBox& box);
// Places a box of the given size that opens at a drop with its corner at (x, y), moved only as
// far as it must to lie whole on the screen and, while the full bottom panel is shown, above
// it: the panel is drawn last and hit first, so a box under it could not be answered.
void PlaceBoxWhole(const CGame& game, CDialogBox& box, int x, int y, int width, int height);
// What a closing dialog leaves for its opener, emptied.
void ClearDialogCloseValues(CGame& game);
// The values every record starts a new character with (no view, no thumb dragged, the shared
// flag of the last value down), then each row's own start values.
void ResetDialogsForNewCharacter(std::array<CDialogBox, kDialogCount>& dialogs);

// ---- The stacking order ----
// Slots 0..97 packed from slot 0, the most recently opened or raised highest; slot 99 keeps
// the bottom panel and is never touched here.
using DialogOrder = int8_t[kDialogCount];

// Takes the id out of slots 0..97 and closes the gap it leaves (one pass, each entry moving
// down at most one slot).
void RemoveFromDialogOrder(DialogOrder& order, int id);
// Puts the id into the first empty slot of 0..97 and returns it; kNoDialogSlot (the id is
// then not in the order) when every slot is taken.
int PushOnDialogOrder(DialogOrder& order, int id);

// ---- The drag ----

// CGame::dragKind: what a press on a dialog drags.
inline constexpr int kDragNothing = 0;
inline constexpr int kDragBox = 1;
inline constexpr int kDragItem = 2;
inline constexpr int kDragSpell = 3;

// Nothing is dragged any more (the button went up, or the drag was dropped).
void EndDrag(CGame& game);
// The press moved off its point: the drag follows the mouse from (x, y). A drag of the icon
// bar is let go instead, as the bar does not move.
// False when the drag was let go.
bool MovePressPoint(CGame& game, int x, int y);

// ---- The dispatchers ----
// Each routed by dialog id through the dialog table.

// Draws every dialog of the stacking order from slot 0 to slot 99 (the bottom panel last);
// nothing while the player only observes. The wheel value goes to the handlers; the mouse
// object's own wheel value is cleared.
void DrawOpenDialogs(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
// One dialog drawn as DrawOpenDialogs draws it: closed instead where its row says it must
// close (a shop beside the warehouse, say).
void DrawDialog(CGame& game, int id, int mouseX, int mouseY, int wheel, int leftButton);
// A button going down (1 left, 2 right): 1 when a box took the press, -1 when a scroll-bar
// thumb took it, 0 when it belongs to the world. A left press raises the box and starts
// dragging it (or an item its handler picked); a right press closes the box it hits, at most
// once every 300 ms.
int DispatchDialogPress(CGame& game, int mouseX, int mouseY, int button);
// While the left button stays down after a press that started a box drag: the box's corner
// follows the mouse, keeping the offset of the press.
void MoveDraggedDialog(CGame& game, int mouseX, int mouseY);
// The topmost box whose inside (not its border) holds the point; 0 when none.
int DialogUnderPoint(const CGame& game, int x, int y);

// A released click: 1 when a box (the topmost whose inside holds the point) took it.
int DispatchDialogClick(CGame& game, int mouseX, int mouseY);
int DispatchDialogDoubleClick(CGame& game, int mouseX, int mouseY);
// The dragged item let go: 1 when it fell on a box (raised, then its drop handler runs);
// outside every box it goes to the world unless a press handled it already.
int DispatchItemDrop(CGame& game, int mouseX, int mouseY);

// ---- Drawing routines that are not CGame services ----

// Does nothing: the main menu, account creation and login screens call it just before they
// flip, as the dialogs expect of them.
void EndFrameNoOp(uint64_t value);

// ---- The scrolled list (the market place's and the trades') ----
// A thumb on the right edge, dragged with the left button or moved by the wheel, over a band
// of 275 pixels.

// Draws the thumb when the list holds more rows than it shows, follows a drag on the bar and
// the wheel while the dialog is on top, then keeps the first shown row within the list.
void ScrollDialogList(CGame& game, CDialogBox& box, int rows, int shown, int mouseX, int mouseY,
                      int wheel, int leftButton);
// The bar the thumb is dragged on, (x, y) relative to the box: from 13 pixels inside its right
// edge to 12 beyond it, rows 44 to 374, edges included.
bool OnListScrollBar(const CDialogBox& box, int x, int y);

// ---- The thumb drag of every scrolled list ----

// Where a list's thumb is dragged: the area the held button drags in (relative to the box,
// edges included), the row of the box that maps to the first row and the band's length; the row
// under the mouse rounded to the nearest (halves up) or cut toward zero; and whether the thumb
// is let go whenever the drag does not apply, not only with the button up or a list that does
// not scroll.
struct ListThumbBar {
    DialogArea area;
    int bandTop;
    int band;
    bool rounded;
    bool letGoOffBar;
};
// While the left button is held, the list scrolls (last, its last first row, is above 0), the
// dialog is the topmost and the mouse lies in the bar's area: the first row the mouse asks for,
// last x (mouse row - bandTop) / band, not capped at last. Otherwise nothing, and the thumb is
// let go (scrollDragging 0) as the bar says.
std::optional<int> DragListThumb(CGame& game, CDialogBox& box, int last, const ListThumbBar& bar,
                                 int mouseX, int mouseY, int leftButton);

// ---- The shop pages every shop shows (DLG_SHOP, DLG_COIN_SHOP, DLG_TRADE_SHOP) ----

// A shop record's values: the page of goods shown (-1 none yet), the quantity to buy, and the
// shop number of a priced shop.
inline constexpr int kShopPageSlot = 0;
inline constexpr int kShopQuantitySlot = 2;
inline constexpr int kShopNumberSlot = 5;

// Each takes the shop dialog's record, its corner (x, y) and the mouse; the owning dialog calls the
// pair of its mode: -1 the page list, 0 the item list, n > 0 the detail page of item n - 1.
// The draws of the list and the detail page scroll by the wheel while the shop is top-most;
// the list's draw also moves its scroll bar while the left button is held on it.
void DrawShopPageList(CGame& game, const CDialogBox& box, int x, int y, int mouseX, int mouseY);
void ClickShopPageList(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY);
void DrawShopItemList(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY, int wheel,
                      int leftButton);
void ClickShopItemList(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY);
void DrawShopItemDetail(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY,
                        int wheel);
void ClickShopItemDetail(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY);
// Whether a point relative to the shop's corner lies on the goods list's scroll bar: the band
// the held button scrolls in, where a press holds the bar instead of moving the box.
bool OnShopScrollBar(int x, int y);
// The pages of a shop dialog (its record) by its mode, at the dialog's corner.
void DrawShopPagesByMode(CGame& game, CDialogBox& box, int mouseX, int mouseY, int wheel,
                         int leftButton);
void ClickShopPagesByMode(CGame& game, CDialogBox& box, int mouseX, int mouseY);
// The gold price a shop shows for a list price: the map's change in percent, less one percent
// for every four points of charisma above 10 (more below it), never below half the list price
// less one.
int32_t ShopGoldPrice(int32_t listPrice, int modifier, int charisma);
// Whether an equip position is one of armour's (1 to 5), and the short name of the stat an
// armour asks for by its kind 10..15 (null for another kind): the detail page's lines.
bool IsArmourPosition(int position);
const char* ArmourStatName(int kind);
