// The player's own dialogs of the edition features: the friends, mute and guild-online lists,
// the majesty stat change and rebirth.
#pragma once

class CGame;

void DlgFriendsDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgFriendsClick(CGame& game, int mouseX, int mouseY);
void DlgMajestyDraw(CGame& game, int mouseX, int mouseY);
void DlgMajestyClick(CGame& game, int mouseX, int mouseY);
void DlgRebirthDraw(CGame& game, int mouseX, int mouseY);
void DlgRebirthClick(CGame& game, int mouseX, int mouseY);
