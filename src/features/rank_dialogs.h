// The rank system's dialog (DLG_RANK_STATS): four rank bonuses set from the rank points and
// sent to the server in one request.
#pragma once

class CGame;

void DlgRankStatsDraw(CGame& game, int mouseX, int mouseY);
void DlgRankStatsClick(CGame& game, int mouseX, int mouseY);
