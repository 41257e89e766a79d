// The handlers of this folder's dialogs, by the names of their dialogs: each dialog's file
// puts them into its row of the dialog table, and tests call them directly.
#pragma once

class CGame;

// The level-up dialog (DLG_LEVEL_UP).
void DlgLevelUpDraw(CGame& game, int mouseX, int mouseY);
void DlgLevelUpClick(CGame& game, int mouseX, int mouseY);

// The full bottom panel (DLG_ICON_BAR), one pair per screen size; each does nothing unless
// the bar style is the full panel.
void DlgIconBarDraw640(CGame& game, int mouseX, int mouseY);
void DlgIconBarDraw800(CGame& game, int mouseX, int mouseY);
void DlgIconBarDraw1024(CGame& game, int mouseX, int mouseY);
void DlgIconBarClick640(CGame& game, int mouseX, int mouseY);
void DlgIconBarClick800(CGame& game, int mouseX, int mouseY);
void DlgIconBarClick1024(CGame& game, int mouseX, int mouseY);

// The compact icon bar (DLG_SMALL_ICON_BAR) and the gauge bars (DLG_GAUGE_BARS), each only
// with its own bar style.
void DlgSmallIconBarDraw(CGame& game, int mouseX, int mouseY);
void DlgSmallIconBarClick(CGame& game, int mouseX, int mouseY);
void DlgGaugeBarsDraw(CGame& game);
