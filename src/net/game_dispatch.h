// The routes of the game-server messages: which handler each of the 47 message ids reaches and
// what it is given.
#pragma once

#include <cstdint>
#include <span>

class CGame;

// What a handler is given: the whole message, the body from offset 6, or nothing.
enum class MessageDelivery : uint8_t { kWhole, kBody, kNothing };

struct GameMessageRoute {
    uint32_t msgId;
    const char* name;
    void (CGame::*handler)(const uint8_t* data, uint32_t length);  // kWhole and kBody
    void (CGame::*bareHandler)();                                  // kNothing
    MessageDelivery delivery;
};

// Every route, in the order of their ids.
std::span<const GameMessageRoute> GameMessageRoutes();
// The route of an id, or null for an id the client does not take.
const GameMessageRoute* FindGameMessageRoute(uint32_t msgId);
