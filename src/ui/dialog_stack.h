// The stacking order of the dialogs: slots 0..97 packed from slot 0, the most recently opened
// or raised highest; slot 99 keeps the bottom panel and is never touched here.
#pragma once

#include <cstdint>

#include "ui/dialog_ids.h"

using DialogOrder = int8_t[kDialogCount];

// Takes the id out of slots 0..97 and closes the gap it leaves (one pass, each entry moving
// down at most one slot).
void RemoveFromDialogOrder(DialogOrder& order, int id);
// Puts the id into the first empty slot of 0..97 and returns it; kNoDialogSlot (the id is
// then not in the order) when every slot is taken.
int PushOnDialogOrder(DialogOrder& order, int id);
