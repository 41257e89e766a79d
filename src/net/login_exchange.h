// The replies of the login server. A request starts with CGame::StartLoginRequest and its
// socket's events come through CGame::OnLoginSocketEvent; this is the reply's own entry, for
// the tests and the fuzz harness that hand it a reply without a socket.
#pragma once

#include <cstdint>

class CGame;

// One reply, the whole message and its length: the row of its code acts (stores what the
// reply carries and hands the result to the screens), and the request ends: every reply
// deletes the login socket.
void DispatchLoginReply(CGame& game, const uint8_t* message, uint32_t length);
