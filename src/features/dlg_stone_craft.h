// The stone craft dialog's and the replace confirmation's handlers.
#pragma once

class CGame;

void DlgStoneCraftDraw(CGame& game, int mouseX, int mouseY);
void DlgStoneCraftClick(CGame& game, int mouseX, int mouseY);
void DlgStoneCraftDrop(CGame& game);
void DlgStoneReplaceDraw(CGame& game, int mouseX, int mouseY);
void DlgStoneReplaceClick(CGame& game, int mouseX, int mouseY);
