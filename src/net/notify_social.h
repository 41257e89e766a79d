// The notifications about other people and the server's words: guild membership and the
// guild-name cache, the party, whispers, online checks and friends, penalties and
// evaluations, prizes, arena reservations, and plain texts and announcements.
#pragma once

#include <cstdint>

// Declares the handlers that turn a received notification into changes of the game. They all share
// one signature: the game to act on, the message's bytes, which they may read but not write
// through this pointer, and the number of those bytes. None returns a value, so a caller learns
// nothing of a message that was dropped, and whatever a handler does has to show in the game
// itself. The forward declaration is enough here because the game is passed only by reference.
class CGame;

void OnNotifyGuildMemberJoined(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildMemberLeft(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildMemberOnline(CGame& game, const uint8_t* message, uint32_t length);
// The answer names the cache entry it belongs to, and the name is taken only while that entry
// still holds the name that was asked for. An entry can be reused before its answer arrives, which
// is why unanswered and stale queries are counted per entry.
void OnNotifyGuildName(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPartyMemberLocation(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPartyMemberHp(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPartyMemberName(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPartyInvitation(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyParty(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyWhisperMode(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPlayerOnline(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPlayerOffline(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPlayerCount(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyFriendState(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyFriendOnline(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyChatPenalty(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEvaluateRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEvaluationGiven(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPrize(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPrizeGold(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyArenaReservation(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyResurrectOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPlainText(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyHighlightText(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyUpperText(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAnnouncement(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyDebugValues(CGame& game, const uint8_t* message, uint32_t length);
