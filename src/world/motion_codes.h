// Motion codes: what an occupant of the map is doing and which animation it shows.
#pragma once

#include <cstdint>

inline constexpr int8_t MOTION_ATTACK = 11;
inline constexpr int8_t MOTION_MOVE = 13;
inline constexpr int8_t MOTION_DAMAGE = 15;
inline constexpr int8_t MOTION_MAGIC = 19;
inline constexpr int8_t MOTION_PICK_UP = 22;
inline constexpr int8_t MOTION_DYING = 23;
inline constexpr int8_t MOTION_RUN = 29;
inline constexpr int8_t MOTION_DAMAGE_MOVE = 45;
inline constexpr int8_t MOTION_ATTACK_MOVE = 64;
inline constexpr int8_t MOTION_STOP = 80;
inline constexpr int8_t MOTION_REFRESH = 90;
inline constexpr int8_t MOTION_CORPSE_HIGHLIGHT = 95;  // drawing only
