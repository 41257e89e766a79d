// The owner status word: the one table of its bits, as the owner records of the server carry
// them. The invisible bit is a value of this project's own choosing, shared with the test server.
#pragma once

#include <cstdint>

#include "config/protocol_choices.h"

// Bit 3: the owner is away from the keyboard (a marker over its head).
inline constexpr uint32_t OWNER_STATUS_AFK = 1u << 3;
// OWNER_STATUS_INVISIBLE comes from config/protocol_choices.h.
inline constexpr uint32_t OWNER_STATUS_BERSERK = 0x20;
inline constexpr uint32_t OWNER_STATUS_FROZEN = 0x40;
// Bit 7: the animated status sprite over the owner.
inline constexpr uint32_t OWNER_STATUS_ANIMATED_AURA = 1u << 7;
// Bits 8 to 11: a monster's special ability, 1 to 8.
inline constexpr uint32_t OWNER_STATUS_ABILITY = 0xF00;
inline constexpr int OWNER_STATUS_ABILITY_SHIFT = 8;
// Bits 12 to 15: the companion beside a player; the lowest set bit picks its set.
inline constexpr uint32_t OWNER_STATUS_COMPANION = 0xF000;
inline constexpr uint32_t OWNER_STATUS_FURIOUS = 1u << 20;
inline constexpr uint32_t OWNER_STATUS_CIVILIAN = 1u << 27;
// Set for the first town, "Aresden".
inline constexpr uint32_t OWNER_STATUS_SIDE = 1u << 28;
inline constexpr uint32_t OWNER_STATUS_CITIZEN = 1u << 29;
inline constexpr uint32_t OWNER_STATUS_CRIMINAL = 1u << 30;
// The edition title.
inline constexpr uint32_t OWNER_STATUS_SPECIAL = 1u << 31;

static_assert((OWNER_STATUS_INVISIBLE &
               (OWNER_STATUS_AFK | OWNER_STATUS_BERSERK | OWNER_STATUS_FROZEN |
                OWNER_STATUS_ANIMATED_AURA | OWNER_STATUS_ABILITY | OWNER_STATUS_COMPANION |
                OWNER_STATUS_FURIOUS | OWNER_STATUS_CIVILIAN | OWNER_STATUS_SIDE |
                OWNER_STATUS_CITIZEN | OWNER_STATUS_CRIMINAL | OWNER_STATUS_SPECIAL)) == 0,
              "the invisible bit must be one that no other status uses");

// Whether a status word (as the drawing record holds it, signed) has any of the bits.
constexpr bool HasStatus(int32_t status, uint32_t bits) {
    return (static_cast<uint32_t>(status) & bits) != 0;
}
