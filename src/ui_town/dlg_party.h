// The party menu (DLG_PARTY): its handlers and how its menu rows show.
#pragma once

#include <array>
#include <cstdint>

class CGame;

void DlgPartyDraw(CGame& game, int mouseX, int mouseY);
void DlgPartyClick(CGame& game, int mouseX, int mouseY);

// Whether a row of the menu page (0 join, 1 withdraw, 2 member list) is drawn lit (yellow):
// available and not under the pointer.
bool PartyMenuRowLit(const CGame& game, int row, int mouseX, int mouseY);

// A row of the member list: a name entry that is not empty, with its member's map (display
// name) and cell; the last name entry has no place record and shows the name alone.
struct PartyMemberRow {
    char name[13] = {};
    bool hasPlace = false;
    char map[32] = {};
    int32_t x = 0;
    int32_t y = 0;
};
// The rows of the member list, in name-entry order; returns how many there are.
int PartyMemberRows(const CGame& game, std::array<PartyMemberRow, 16>& rows);

// A page the server shows (an invitation, a party result) replaces the picking page: its pick
// of the player to invite ends, so that the next click in the world invites nobody.
void EndPartyPick(CGame& game);
