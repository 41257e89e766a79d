// The bounds check of an index that may come from outside, before it reaches a fixed table.
#pragma once

#include <cstddef>
#include <iterator>

// Whether the index names an entry of the table (an array, std::array or vector).
template <typename Table>
constexpr bool IndexIn(const Table& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < std::size(table);
}
