// The state of the server's timed events and the wars between the towns, as the event
// notifications and the frame's second tick change it.
#include <cstddef>

#include "core/game.h"
#include "features/features.h"
#include "ui/ui.h"

namespace {

// The table's length is deduced from the array itself, so a resized table needs no change here.
// The negative test must come before the cast, which would turn -1 into a huge index.
template <typename T, size_t N>
bool InTable(const T (&)[N], int entry) {
    return entry >= 0 && static_cast<size_t>(entry) < N;
}

}  // namespace

void SetCurrentEvent(CGame& game, int16_t event) {
    game.currentEvent = event;
}

// An entry outside the table is ignored without a report, as in SetServerEventFlag.
void SetAllEksEvent(CGame& game, int entry, int32_t running) {
    if (InTable(game.allEksEvents, entry)) game.allEksEvents[entry] = running;
}

void SetServerEventFlag(CGame& game, int entry, int32_t value) {
    if (InTable(game.serverEventFlags, entry)) game.serverEventFlags[entry] = value;
}

void StopAllEksEvents(CGame& game) {
    for (int32_t& running : game.allEksEvents) running = 0;
}

void SetRelicDefense(CGame& game, int32_t aresden, int32_t elvine) {
    game.aresdenDefense = aresden;
    game.elvineDefense = elvine;
}

void SetRelicState(CGame& game, uint8_t value, uint8_t state) {
    game.flagEventValueB = value;
    game.defenseEventState = state;
}

void SetFlagEventRunning(CGame& game, bool running) {
    game.flagEventValues[0] = running ? 1 : 0;
}

// Entries 1 and 2 are written here; entry 0 belongs to SetFlagEventRunning and keeps its value.
void SetFlagEventState(CGame& game, int32_t value, int32_t state, bool firstHeld, bool secondHeld) {
    game.flagEventValueA = value;
    game.flagEventState = state;
    game.flagEventValues[1] = firstHeld ? 1 : 0;
    game.flagEventValues[2] = secondHeld ? 1 : 0;
}

void SetTowerCount(CGame& game, uint8_t state, uint8_t value) {
    game.towerEventState = state;
    game.towerEventValue = value;
}

// Clears entry 0 only; StopAllEksEvents clears the whole table.
void EndAllVsAll(CGame& game) {
    game.currentEvent = 0;
    game.allEksEvents[0] = 0;
}

// Each index is checked by itself, so a bad one does not keep the other flag from being cleared.
// Clearing the shown flag is what lets the next SetWarState report a new start.
void EndWar(CGame& game, int running, int shown) {
    game.currentEvent = 0;
    game.warEventResult = -1;
    game.warEventState = -1;
    if (InTable(game.warEvents, running)) game.warEvents[running] = 0;
    if (InTable(game.warEvents, shown)) game.warEvents[shown] = 0;
}

// Returns true only for the notice that starts a war. Both indices are checked before anything is
// written, so a bad one changes nothing.
bool SetWarState(CGame& game, int running, int shown, int16_t event, int32_t result,
                 int32_t state) {
    if (!InTable(game.warEvents, running) || !InTable(game.warEvents, shown)) return false;
    // Read before the flags are set below, or the start would be lost. Later notices of the same
    // war refresh the result and state but leave currentEvent alone.
    const bool started = game.warEvents[shown] == 0;
    if (started) {
        game.warEvents[shown] = 1;
        game.currentEvent = event;
    }
    game.warEventResult = result;
    game.warEventState = state;
    game.warEvents[running] = 1;
    return started;
}

void SetSummonEventRounds(CGame& game, uint8_t round, uint8_t rounds) {
    game.summonEventRound = round;
    game.summonEventRounds = rounds;
    game.currentEvent = 10;
}

// A next value other than 1 or 2 keeps the next-round flag as it is; the event value is stored in
// every case.
void SetSummonEventRound(CGame& game, int8_t next, int32_t value) {
    if (next == 1) SetSummonNextRound(game, 1);
    if (next == 2) SetSummonNextRound(game, 0);
    game.summonEventValue = value;
}

// The value of -1 and the lowered next-round flag each stop CountDownSummonEvent.
void EndSummonEvent(CGame& game) {
    game.summonEventValue = -1;
    game.summonEventRound = 255;
    game.summonEventRounds = 255;
    SetSummonNextRound(game, 0);
    game.currentEvent = 0;
}

// Runs only while the next-round flag is up, and stops at 0: a value of 3 goes 2, 1, 0 and stays
// there.
void CountDownSummonEvent(CGame& game) {
    if (game.summonNextRound != 0 && game.summonEventValue > 0) --game.summonEventValue;
}

void SetRelicHealth(CGame& game, int32_t aresden, int32_t elvine) {
    game.aresdenRelicHealth = aresden;
    game.elvineRelicHealth = elvine;
}

void SetSideScores(CGame& game, int32_t aresden, int32_t elvine) {
    game.aresdenScore = aresden;
    game.elvineScore = elvine;
}

void SetEventResults(CGame& game, int element, int32_t aresden, int32_t elvine, int32_t draws,
                     int32_t winner) {
    // This one check covers all four arrays, so they must keep the same length.
    if (!InTable(game.aresdenEventWins, element)) return;
    game.aresdenEventWins[element] = aresden;
    game.elvineEventWins[element] = elvine;
    game.eventDraws[element] = draws;
    game.eventLastWinner[element] = winner;
}

// Flips between 0 and 1, which holds only while the field has one of these two values.
void ToggleCounterScore(CGame& game) {
    game.counterScoreShown = 1 - game.counterScoreShown;
}
