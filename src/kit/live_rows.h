// The rows of a list the server fills, as a bounded view: a fixed table holds more rows than
// the list has, so a draw or click reads the list through a span over its live rows only. A
// row read past them then fails the library's checked indexing (the test and fuzz builds turn
// it on), where a plain read of the table would find a stale or empty row and go unnoticed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

// The first `count` rows of the table, the count clamped to the table's size (a negative one
// is none).
template <typename T, size_t N>
std::span<T> LiveRows(T (&table)[N], int count) {
    const int rows = std::clamp(count, 0, static_cast<int>(N));
    return std::span<T>(table, static_cast<size_t>(rows));
}

// The rows of a list whose count is its last listed row (-1 none).
template <typename T, size_t N>
std::span<T> RowsToLast(T (&table)[N], int last) {
    return LiveRows(table, last < 0 ? 0 : last + 1);
}
