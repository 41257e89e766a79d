// The live rows of a list the server fills: the count as sent, clamped to the table, and a row
// read past them stopped by the library's checked indexing.
#include "kit/live_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveRowsTest, CountsAreClampedToTheTable) {
    int table[5] = {};
    struct Case {
        int count;
        size_t rows;
    };
    for (const Case c :
         {Case{-7, 0}, Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 5}, Case{1 << 30, 5}}) {
        const std::span<int> rows = LiveRows(table, c.count);
        EXPECT_EQ(rows.data(), table) << c.count;
        EXPECT_EQ(rows.size(), c.rows) << c.count;
    }
    // A list whose count is its last listed row, -1 none.
    for (const Case c : {Case{-2, 0}, Case{-1, 0}, Case{0, 1}, Case{4, 5}, Case{5, 5}}) {
        EXPECT_EQ(RowsToLast(table, c.count).size(), c.rows) << c.count;
    }
}

#if defined(_GLIBCXX_ASSERTIONS)
TEST(LiveRowsDeathTest, ARowPastTheCountStops) {
    int table[5] = {1, 2, 3, 4, 5};
    const std::span<int> rows = LiveRows(table, 2);
    // The table holds the row, so only the span's bound can catch the read.
    EXPECT_DEATH({ (void)rows[2]; }, "");
}
#endif

}  // namespace
