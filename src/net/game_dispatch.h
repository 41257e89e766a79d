// The routes of the game-server messages: which handler each of the 47 message ids reaches and
// what it is given.
#pragma once

#include <cstdint>
#include <span>

class CGame;

// What a handler is given: the whole message, the body from offset 6, or nothing.
enum class MessageDelivery : uint8_t { kWhole, kBody, kNothing };

using GameMessageHandler = void (*)(CGame& game, const uint8_t* data, uint32_t length);
using BareGameMessageHandler = void (*)(CGame& game);

struct GameMessageRoute {
    uint32_t msgId;
    const char* name;
    GameMessageHandler handler;          // kWhole and kBody
    BareGameMessageHandler bareHandler;  // kNothing
    MessageDelivery delivery;
};

// Every route, in the order of their ids.
std::span<const GameMessageRoute> GameMessageRoutes();
// The route of an id, or null for an id the client does not take.
const GameMessageRoute* FindGameMessageRoute(uint32_t msgId);

// Puts the alternative dialog sprites (entry 7 of "sprites\GameDialogb.pak") into sprite slot
// 67 when their archive opens; otherwise the slot keeps its set.
void LoadAlternateDialogSprites(CGame& game);

// One message of the game server, the whole message and its length: to the handler of its
// route; after the player-character message, the character's settings and the dialog sprites
// they ask for.
void DispatchGameMessage(CGame& game, const uint8_t* message, uint32_t length);
