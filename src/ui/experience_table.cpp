// The experience table, summed once.
#include "ui/experience_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Sums the experience needed for each level at compile time, so that a lookup is one array read
// with the level held to the table's range. Level 17 adds 17 * (1 * 17 + 50) = 1139.
constexpr std::array<int64_t, kExpTableLastLevel + 1> kTable = [] {
    std::array<int64_t, kExpTableLastLevel + 1> table{};
    for (int64_t level = 1; level <= kExpTableLastLevel; ++level) {
        const int64_t steps = level / 17;
        table[static_cast<size_t>(level)] =
            table[static_cast<size_t>(level - 1)] + level * (steps * steps * level + 50);
    }
    return table;
}();

}  // namespace

int64_t ExpForLevel(int level) {
    if (level < 1) return 0;
    if (level > kExpTableLastLevel) level = kExpTableLastLevel;
    return kTable[static_cast<size_t>(level)];
}

int64_t ExpForNextLevel(int level) {
    return ExpForLevel(level < INT32_MAX ? level + 1 : level);
}
