// The bag's own book-keeping and the equipment operations that ui/'s dialogs, the drop paths,
// the hot keys and the quick bar call. What other folders may read and change of the bag is in
// ui/ui.h.
#pragma once

#include <cstdint>

#include "kit/kit.h"
#include "ui/event_line.h"
#include "ui/ui.h"

class CGame;
class CItem;

inline constexpr uint8_t kEmptyOrderEntry = 0xFF;

// The item of a bag slot, to change; null for an empty slot or a value that is not a bag
// index. Other folders get the const item (ui/ui.h).
CItem* BagItemAt(CGame& game, int bagIndex);

// Moves a bag index to the top of the drawing order (the first empty entry after the order
// closed one hole); nothing is written when the order is full.
void BringItemToFront(CGame& game, int bagIndex);
// 1 when the item may be used, dropped or equipped now, else 0 after a notice where one is due.
int CanUseBagItem(CGame& game, int bagIndex);

// The colour shift of an item picture: false for an untinted item, else the three deltas.
bool ItemTint(const CGame& game, const CItem& item, int& dR, int& dG, int& dB);

// Equipping and releasing (the player's own view; the server is told by the callers that say
// so). EquipItem refuses with a notice line, in the order the refusals are checked.
int EquipItem(CGame& game, int bagIndex);
void ReleaseEquipment(CGame& game, int position);
// A stat pendant's bonus set back to 0 (any other item changes nothing): it holds only while
// the pendant is worn.
void ClearPendantBonus(CGame& game, const CItem& item);
// The release of a worn item by the player: notice, sound, pendant bonus, the release
// message, and the worn state cleared.
void ReleaseWornItem(CGame& game, int bagIndex);
// 1 when the worn items take the hands (a shield or two-handed weapon, or a one-handed
// weapon outside the weapon groups that leave a hand free).
int AreHandsBusy(const CGame& game);

// Drops outside the dialogs: 1 when the drop of an item of this name must be confirmed;
// remembers up to 21 names.
int ShouldConfirmDrop(CGame& game, const char* itemName);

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
