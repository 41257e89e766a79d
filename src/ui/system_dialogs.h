// The handlers of the system menu (DLG_SYSTEM_MENU), the fishing dialog (DLG_FISHING) and the
// slates dialog (DLG_SLATES): each file puts them into its row, and tests call them directly.
#pragma once

class CGame;

// The system menu: time and date, the way into the control panel, the logout toggle and, for
// a dead player, the restart.
void DlgSystemMenuDraw(CGame& game, int mouseX, int mouseY);
void DlgSystemMenuClick(CGame& game, int mouseX, int mouseY);

// Fishing: what is on the hook, and the attempt to catch it.
void DlgFishingDraw(CGame& game, int mouseX, int mouseY);
void DlgFishingClick(CGame& game, int mouseX, int mouseY);

// The slates: four slates from the bag laid into their slots, then combined after the box has
// shaken for a few seconds. The drop takes the dragged bag item from CGame::dragSource.
void DlgSlatesDraw(CGame& game, int mouseX, int mouseY);
void DlgSlatesClick(CGame& game, int mouseX, int mouseY);
void DlgSlatesDrop(CGame& game);
