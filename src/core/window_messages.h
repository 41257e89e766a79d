// The game's own window messages, beside the platform's (platform/messages.h).
#pragma once

#include <cstdint>

// The 200 ms timer tick.
inline constexpr uint32_t kMsgTimerTick = 1524;
// Leave the world and quit. The window procedure does not take it from the queue: the only
// way to ask for it is a termination signal (platform::kMsgTerminateRequest), which the window
// procedure turns into CGame::OnLeaveWorldRequest while in the world.
inline constexpr uint32_t kMsgLeaveWorld = 1624;
// Socket events of the game-server and the login-server connection.
inline constexpr uint32_t kMsgGameSocket = 3024;
inline constexpr uint32_t kMsgLoginSocket = 3025;

// The period of the timer tick.
inline constexpr uint32_t kTimerTickMs = 200;
