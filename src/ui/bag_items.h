// The bag's shared book-keeping and the equipment operations that the bag, the character
// dialog, the drop paths, the hot keys, the quick bar and the item notifications call.
#pragma once

#include <cstdint>

#include "ui/dialog_box.h"
#include "ui/event_line.h"

class CGame;
class CItem;

inline constexpr int kBagSlots = 50;
inline constexpr uint8_t kEmptyOrderEntry = 0xFF;
inline constexpr int kEquipPositions = 15;
// Where a bag item's picture may lie in the bag panel, from the panel's corner.
inline constexpr int16_t kBagMinX = 0;
inline constexpr int16_t kBagMaxX = 170;
inline constexpr int16_t kBagMinY = -10;
inline constexpr int16_t kBagMaxY = 95;
// The sprite table entry of the first bag item picture.
inline constexpr int kBagItemSpriteBase = 300;

// An area of a dialog from its corner, edges included.
struct DialogArea {
    int left, top, right, bottom;
};
inline bool InDialogArea(const CDialogBox& box, int mouseX, int mouseY, const DialogArea& a) {
    return mouseX >= box.x + a.left && mouseX <= box.x + a.right && mouseY >= box.y + a.top &&
           mouseY <= box.y + a.bottom;
}

// The item of a bag slot; null for an empty slot or a value that is not a bag index.
CItem* BagItemAt(CGame& game, int bagIndex);
const CItem* BagItemAt(const CGame& game, int bagIndex);

// Moves a bag index to the top of the drawing order (the first empty entry after the order
// closed one hole); nothing is written when the order is full.
void BringItemToFront(CGame& game, int bagIndex);
// 1 when the item may be used, dropped or equipped now, else 0 after a notice where one is due.
int CanUseBagItem(CGame& game, int bagIndex);
// The number of occupied bag slots.
int CountBagItems(const CGame& game);

// The colour shift of colour index c by the weapon or the armour tables: false for 0 or an
// index outside the tables, else the three deltas.
bool TintDeltas(const CGame& game, int c, bool weapon, int& dR, int& dG, int& dB);
// The colour shift of an item picture: false for an untinted item, else the three deltas.
bool ItemTint(const CGame& game, const CItem& item, int& dR, int& dG, int& dB);
// Draws a bag item picture at (x, y): plain or tinted, half-transparent while busy.
void DrawItemPicture(CGame& game, const CItem& item, int x, int y, bool busy, uint32_t time);

// Equipping and releasing (the player's own view; the server is told by the callers that say
// so). EquipItem refuses with a notice line, in the order the refusals are checked.
int EquipItem(CGame& game, int bagIndex);
void ReleaseEquipment(CGame& game, int position);
// The release of a worn item by the player: notice, sound, pendant bonus, the release
// message, and the worn state cleared.
void ReleaseWornItem(CGame& game, int bagIndex);
// 1 when the worn items take the hands (a shield or two-handed weapon, or a one-handed
// weapon outside the weapon groups that leave a hand free).
int AreHandsBusy(const CGame& game);

// Drops outside the dialogs: 1 when the drop of an item of this name must be confirmed;
// remembers up to 21 names.
int ShouldConfirmDrop(CGame& game, const char* itemName);
// Why an item may not be offered for sale: gold, or an exhausted item (a consumable counts
// only where consumablesWearOut). The exhausted refusal is a format for the shown name. Null
// when it may be sold.
const char* SaleRefusal(const CItem& item, bool consumablesWearOut);
// The drop of the dragged bag item on the own market stall (DLG_OWN_MARKET): refused with a
// notice, or the price entry opens with the item held.
void DlgOwnMarketDrop(CGame& game, int mouseX, int mouseY);

// Writes the value with thousands commas into the game's shared text buffer.
void FormatThousands(CGame& game, int32_t value);
// The tooltip of a bag item with its picture; a 0 picture coordinate follows the dragged
// mouse, and the tooltip follows the mouse unless both of its coordinates are given.
void DrawItemTooltip(CGame& game, const CItem& item, int spriteX, int spriteY, int tooltipX,
                     int tooltipY);

// The dialog handlers of the bag (DLG_INVENTORY), the character sheet (DLG_CHARACTER) and the
// drop confirmation (DLG_DROP_CONFIRM).
void DlgInventoryDraw(CGame& game, int mouseX, int mouseY);
void DlgInventoryClick(CGame& game, int mouseX, int mouseY);
int DlgInventoryPress(CGame& game, int mouseX, int mouseY);
void DlgInventoryDoubleClick(CGame& game, int mouseX, int mouseY);
void DlgInventoryDrop(CGame& game, int mouseX, int mouseY);
void DlgCharacterDraw(CGame& game, int mouseX, int mouseY);
void DlgCharacterClick(CGame& game, int mouseX, int mouseY);
int DlgCharacterPress(CGame& game, int mouseX, int mouseY);
void DlgCharacterDoubleClick(CGame& game, int mouseX, int mouseY);
void DlgCharacterDrop(CGame& game);
void DlgDropConfirmDraw(CGame& game, int mouseX, int mouseY);
void DlgDropConfirmClick(CGame& game, int mouseX, int mouseY);
