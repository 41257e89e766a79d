// The party's hunt bag dialog (DLG_HUNT_BAG): the raffle's prizes and the bag's items, and the
// leader's requests to add, take back and raffle.
#pragma once

class CGame;

// The player leads the party: the first party name is the player's own.
bool IsHuntBagLeader(const CGame& game);
// The party members named (1 when none is).
int HuntBagPartySize(const CGame& game);
// A raffle needs items in a whole multiple of the party size.
bool HuntBagRafflePossible(const CGame& game);
// The count the bag should reach: its count rounded up to a multiple of the party size.
int HuntBagTarget(const CGame& game);

// Shows 13 rows from the record's view; the wheel and the thumb scroll a longer list.
void DlgHuntBagDraw(CGame& game, int mouseX, int mouseY, int wheel = 0, int leftButton = 0);
void DlgHuntBagClick(CGame& game, int mouseX, int mouseY);
void DlgHuntBagDrop(CGame& game, int mouseX, int mouseY);
