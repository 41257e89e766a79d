// The kit's public functions: the framework opens a dialog by its id and resets every record.
#pragma once

#include <array>

#include "kit/dialog_box.h"

class CGame;

void OpenDialog(CGame& game, int id);
void ResetRecords(std::array<CDialogBox, 9>& dialogs);
