// The event menu, the running events' line, the event revival, the Deathmatch top and the kill
// list: their handlers, and the texts the event menu and the status line are made of.
#pragma once

#include <string>

class CGame;

void DlgEventMenuDraw(CGame& game, int mouseX, int mouseY);
void DlgEventReviveDraw(CGame& game, int mouseX, int mouseY);
void DlgEventReviveClick(CGame& game, int mouseX, int mouseY);
void DlgDeathmatchTopDraw(CGame& game);
void DlgKillListDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgKillListClick(CGame& game, int mouseX, int mouseY);

// The week's next event by the local day of the week (0 Sunday) and hour.
const char* NextScheduledEvent(int weekday, int hour);
// The running events' line: " - " and each running event's name, then " -"; empty when none runs.
std::string EventStatusText(const CGame& game);
