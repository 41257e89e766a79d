// The language flag buttons of the bilingual dialogs.
#include <gtest/gtest.h>

#include "core/game.h"
#include "features/features.h"
#include "support/content_tree.h"

namespace {

TEST(LanguageFlags, AClickOnAFlagChoosesItsLanguage) {
    constexpr LanguageFlags kFlags = {195, 223, 13, 196, 219, 225, 246, 13, 29};
    test_support::ContentTree tree;
    CGame& game = tree.game();
    struct Case {
        int x, y;
        bool taken;
        int16_t language;  // after the click, from Spanish or from English
    };
    for (const Case& c : {Case{296, 113, true, 1}, Case{319, 129, true, 1}, Case{325, 113, true, 0},
                          Case{346, 129, true, 0}, Case{322, 120, false, -1},  // between the flags
                          Case{300, 130, false, -1}}) {                        // below them
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        for (int16_t before : {int16_t{0}, int16_t{1}}) {
            game.englishText = before;
            EXPECT_EQ(ClickLanguageFlags(game, 100, 100, c.x, c.y, kFlags), c.taken);
            EXPECT_EQ(game.englishText, c.taken ? c.language : before);
        }
    }
}

}  // namespace
