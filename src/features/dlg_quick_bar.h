// The quick bar's handlers.
#pragma once

class CGame;

void DlgQuickBarDraw(CGame& game, int mouseX, int mouseY);
void DlgQuickBarClick(CGame& game, int mouseX, int mouseY);
// 1 when a slot was picked up (Ctrl held), else 0.
int DlgQuickBarPress(CGame& game, int mouseX, int mouseY);
void DlgQuickBarDrop(CGame& game, int mouseX, int mouseY);
