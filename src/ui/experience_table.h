// The experience table: the total experience at which each level is reached.
#pragma once

#include <cstdint>

// The last level the table holds; a higher level gets its entry.
inline constexpr int kExpTableLastLevel = 1000;

// ExpForLevel(0) = 0 and ExpForLevel(L) = ExpForLevel(L - 1) + L * ((L / 17)^2 * L + 50): 50 a
// level up to 16, a cubic term from 17 on. 0 below level 1. The sums pass 32 bits from level
// 316, so the table is 64-bit.
int64_t ExpForLevel(int level);
// The experience at which the level after `level` is reached. The level comes from the server as
// any 32-bit value: the largest has no level after it, and gets its own entry.
int64_t ExpForNextLevel(int level);
