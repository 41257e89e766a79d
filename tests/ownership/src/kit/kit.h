// The kit's public functions: the framework opens a dialog by its id and resets every record;
// a record by its id, and a helper that clears a record's values by its id.
#pragma once

#include <array>

#include "kit/dialog_box.h"

class CGame;

void OpenDialogBox(CGame& game, int id);
void ResetRecords(std::array<CDialogBox, 9>& dialogs);
CDialogBox& KitRecord(CGame& game, int id);
void KitClearValues(CGame& game, int id);
