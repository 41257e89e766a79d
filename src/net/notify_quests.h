// The quest family, notifications and game messages both: the city hall's hunting quests (a
// slot's status, progress, cancellation and completion, an offer shown in the NPC talk) and
// the edition's quest lists (the quests offered, those the character took, one entry's
// progress). Each parses, then calls the owners' named changes.
#pragma once

#include <cstdint>

class CGame;

// Notifications: each gets the whole message and its length.
void OnNotifyQuestStatus(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestCancelled(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestCompleted(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestProgress(CGame& game, const uint8_t* message, uint32_t length);

// Game messages: each gets the body from offset 6 and its length.
void OnMsgQuestOffers(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgCharacterQuests(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgQuestProgress(CGame& game, const uint8_t* body, uint32_t length);
