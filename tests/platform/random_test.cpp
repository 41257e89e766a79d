// The game's random generator: 15-bit draws, the same sequence for the same seed.
#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, ASeedGivesItsOwnRepeatableSequenceOfFifteenBitDraws) {
    platform::Random first;
    // The first draws of seed 1, worked out by hand from the generator's recurrence.
    EXPECT_EQ(first.Next(), 41);
    EXPECT_EQ(first.Next(), 18467);
    EXPECT_EQ(first.Next(), 6334);

    platform::Random a(12345);
    platform::Random b(99);
    b.Seed(12345);
    bool differs = false;
    platform::Random other(12346);
    for (int i = 0; i < 1000; ++i) {
        const int drawn = a.Next();
        ASSERT_EQ(drawn, b.Next());
        ASSERT_GE(drawn, 0);
        ASSERT_LE(drawn, platform::Random::kMax);
        differs = differs || drawn != other.Next();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
