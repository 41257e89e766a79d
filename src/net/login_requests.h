// The records of the six login-server requests, laid out behind the message header.
#pragma once

#include <cstdint>

#include "net/message_layout.h"

class CGame;

// Writes the sub-type and body of a login request into out, whose header the builder wrote.
// False when the request cannot be formed (a deletion of a slot that holds no character).
bool PutLoginRequestBody(const CGame& game, uint32_t msgId, MessageWriter& out);
