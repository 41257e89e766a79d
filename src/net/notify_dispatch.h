// The dispatcher of MSG_NOTIFY: every notification of the game server to its handler by code,
// through one sorted table that tests can read; and the motion unlocks it schedules.
#pragma once

#include <cstdint>
#include <span>

class CGame;

// Every notification handler gets the whole message and its length.
using NotifyHandler = void (*)(CGame& game, const uint8_t* message, uint32_t length);

struct NotificationRoute {
    uint16_t code;
    const char* name;
    NotifyHandler handler;
};

// Every route, in the order of their codes: the 240 notification codes and the four guild
// answers the server sends as notifications.
std::span<const NotificationRoute> NotificationRoutes();
// The route of a code, or null for a code the client does not take.
const NotificationRoute* FindNotificationRoute(uint16_t code);

// The whole message and its length. An unknown code, or a message too short for its code,
// does nothing.
void DispatchNotification(CGame& game, const uint8_t* message, uint32_t length);

// NOTIFY_MOTION_UNLOCK: 50 ms after the notice the player may send a motion again. Each
// notice is due on its own; the in-world frame and the timer tick run the due ones.
inline constexpr uint32_t kMotionUnlockDelayMs = 50;
void ScheduleMotionUnlock(CGame& game, uint32_t now);
// RunDueMotionUnlocks, which the frame calls, is in net/net.h.
