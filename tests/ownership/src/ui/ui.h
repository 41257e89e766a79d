// ui/'s public functions.
#pragma once

struct CGame;
struct CDialogBox;
struct CItem;

void FillChat(char* out);
void SetCursor(CGame& game, int value);

// Doors into ui/'s items: the mutable ones hand out ui/'s state, the const ones only show it.
CItem* ItemAt(CGame& game, int index);
const CItem* ItemAt(const CGame& game, int index);
CItem& ItemRef(CGame& game, int index);
const CItem& ItemView(const CGame& game, int index);

// The record of a dialog by its id, for the dialog folders.
CDialogBox& DialogAt(CGame& game, int id);
// Marks a dialog's record by its id: each call is a write to that dialog's record.
void MarkDialog(CGame& game, int id);
