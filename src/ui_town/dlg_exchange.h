// The exchange between two players (DLG_EXCHANGE, DLG_EXCHANGE_CONFIRM): its handlers and the
// log of its changes.
#pragma once

#include <cstdint>

class CGame;

// Entries 0..19 are the own offer, 20..39 the partner's.
inline constexpr int kExchangeSide = 20;
inline constexpr int kExchangeEntries = 40;

void DlgExchangeDraw(CGame& game, int mouseX, int mouseY);
void DlgExchangeClick(CGame& game, int mouseX, int mouseY);
void DlgExchangeDrop(CGame& game, int mouseX, int mouseY);
// The detail pane of an entry: side 1 (an own entry) on the right, 2 on the left.
void DrawExchangeItemInfo(CGame& game, int dialogId, int x, int y, int entryIndex, int side);
void DlgExchangeConfirmDraw(CGame& game, int mouseX, int mouseY);
void DlgExchangeConfirmClick(CGame& game, int mouseX, int mouseY);
// A log line of an entry's change (side 1 own, 0 partner; added 1, removed 0); the oldest of
// the three lines goes.
void AddExchangeLogLine(CGame& game, int side, int added, int entryIndex);
