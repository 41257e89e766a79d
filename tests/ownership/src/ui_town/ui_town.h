// ui_town/'s public functions.
#pragma once

class CGame;
struct CDialogBox;

// The shop dialog's record and values, handed out by the shop's own file.
CDialogBox* ShopRecord(CGame& game);
int* ShopValues(CGame& game);
