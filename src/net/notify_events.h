// The notifications of the server's timed events and of the wars between the two towns:
// banners, the current event, scores and states, the crusade and the event statistics.
#pragma once

#include <cstdint>

class CGame;

// The events announced by a banner of fixed text, by code.
void OnNotifyFixedBanner(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRushEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRelicHealth(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRelicState(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCtfEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCtfState(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyTowerDefenseEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyTowerCount(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAllVsAllEnded(CGame& game, const uint8_t* message, uint32_t length);
// City Vs City, World War and World War Extreme: their ends and states, by code.
void OnNotifyWarEnded(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyWarState(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySummonEventState(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySummonEventRound(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyHellOfDeathEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySideHealth(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySideScores(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGoal(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAbaddonDefeated(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMonstersLeft(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEventResults(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEventToggle(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEventState(CGame& game, const uint8_t* message, uint32_t length);

// The crusade.
void OnNotifyCrusadeState(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadeBanner(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadeEffects(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadeMessage(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadePoints(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadeTargets(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadeNotice(CGame& game, const uint8_t* message, uint32_t length);
