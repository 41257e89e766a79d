// The kinds of the game server's reply to a motion request (the sub-type of MSG_MOTION_REPLY).
#pragma once

#include <cstdint>

inline constexpr uint16_t MOTION_REPLY_MOVED = 0x07D2;  // a step: the new edge of the view follows
inline constexpr uint16_t MOTION_REPLY_ACCEPTED = 0x07DA;
inline constexpr uint16_t MOTION_REPLY_RECENTRE = 0x07E4;  // the player's record: stand here
inline constexpr uint16_t MOTION_REPLY_ACCEPTED_ALT = 0x0802;
inline constexpr uint16_t MOTION_REPLY_REJECTED = 0x0816;  // back to the cell given
inline constexpr uint16_t MOTION_REPLY_RECENTRE_SOUND = 0x0818;
