// The chat word filter (empty in this client, and with a list) and the event flags with
// their banners, in both modes, with ids past the table and short bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "data/curse.h"
#include "net/message_layout.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// Feeds literal texts and message bodies to the word filter and to the event flag table, then
// compares what they leave behind. Filtering works in place, so the filter cases read the caller's
// own buffer after the call. The flag cases share one game and run in order: each step starts from
// the states the earlier ones left, while the banner fields are wiped before each step.
TEST(CurseTest, TheClientsEmptyListPassesEveryText) {
    const CCurse curse;
    // The longest input is 6999 letters, so with its terminator the length passed is 7000. The
    // separators in the third input must survive, because nothing is stripped when no word is
    // found.
    const std::string inputs[] = {"hello there", "", "any_word-at:all^", std::string(6999, 'a')};
    for (const std::string& input : inputs) {
        std::vector<char> text(input.begin(), input.end());
        text.push_back('\0');
        // Two char pointers are compared by address here, so this checks that the caller's own
        // buffer comes back; the next line compares the characters.
        EXPECT_EQ(curse.FilterText(text.data(), text.size()), text.data());
        EXPECT_EQ(std::string(text.data()), input);
        EXPECT_EQ(curse.ContainsWord(text.data()), 0);
    }
    EXPECT_EQ(curse.FilterText(nullptr, 10), nullptr);
    EXPECT_EQ(curse.ContainsWord(nullptr), 0);
}

// Each list line is a word, a tab and its replacement. Once a word is hit, the result is the
// stripped text: "b_a-d day" becomes "badday" and then "goodday", without its blank.
TEST(CurseTest, AListReplacesWordsInTheStrippedText) {
    const CCurse curse("bad\tgood\nworse\t\nlong\tlonger-replacement\n");
    struct Row {
        const char* label;
        std::string text;
        size_t length;  // the buffer's size
        std::string filtered;
    };
    const Row rows[] = {
        {"no listed word: unchanged", "a fine day", 32, "a fine day"},
        {"a word found through its separators", "b_a-d day", 32, "goodday"},
        {"every occurrence", "bad bad", 32, "goodgood"},
        {"a replacement that does not fit removes the word", "long x", 10, "x"},
        {"an empty replacement empties the text", "so worse", 32, ""},
        {"a length from 7000 on is not filtered", "bad", 7000, "bad"},
        {"a length of 0 is not filtered", "bad", 0, "bad"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The storage holds at least the text and its terminator, so the row with length 0 still
        // has a real buffer to read back.
        std::vector<char> text(std::max(row.length, row.text.size() + 1), '\0');
        std::memcpy(text.data(), row.text.c_str(), row.text.size() + 1);
        curse.FilterText(text.data(), row.length);
        EXPECT_EQ(std::string(text.data()), row.filtered);
    }
    EXPECT_EQ(CCurse::StripSeparators("\t_a b-c.d:e^f"), "abcdef");
    std::string token;
    // Leading delimiters are skipped, and the returned pointer stops on the delimiter after the
    // token, not behind it.
    const char* const rest = CCurse::NextToken(",,one,two", ',', token);
    EXPECT_EQ(token, "one");
    EXPECT_STREQ(rest, ",two");
}

// Replacing one x while the other two stay gives "yyxx", which needs five bytes with its
// terminator; the array has four.
TEST(CurseTest, TheFilteredTextStaysInsideItsBuffer) {
    const CCurse curse("x\tyy\n");
    char text[4] = "xxx";
    curse.FilterText(text, sizeof text);
    // Each x becomes "yy" while the text still fits its buffer; the others are removed.
    EXPECT_STREQ(text, "yy");
}

TEST(EventFlagsTest, NamesAndStateChanges) {
    EXPECT_STREQ(CEventFlags::GetEventName(0), "Deathmatch");
    EXPECT_STREQ(CEventFlags::GetEventName(1), "GunGame");
    for (const uint8_t id : {2, 8, 255}) EXPECT_EQ(CEventFlags::GetEventName(id), nullptr);

    struct Step {
        const char* label;
        std::vector<uint8_t> body;
        int mode;
        int id;
        uint8_t state;       // of that id afterwards
        const char* banner;  // "" when none is shown
    };
    // The order matters: Deathmatch is switched on in mode 2 so that the next row, switching it
    // off in mode 1, is a real change and shows a banner.
    const Step steps[] = {
        {"GunGame on, mode 1: a banner", {1, 1}, 1, 1, 1, "Event GunGame is Enabled"},
        {"the same state again: nothing", {1, 1}, 1, 1, 1, ""},
        {"another non-zero value still changes it", {1, 7}, 1, 1, 7, "Event GunGame is Enabled"},
        {"off with mode 2: changed, no banner", {1, 0}, 2, 1, 0, ""},
        {"Deathmatch off to on, mode 2", {0, 1}, 2, 0, 1, ""},
        {"Deathmatch off, mode 1", {0, 0}, 1, 0, 0, "Event Deathmatch is Disabled"},
        {"an id without a name changes silently", {5, 1}, 1, 5, 1, ""},
        {"the last id", {7, 1}, 1, 7, 1, ""},
        {"ids past the table are ignored", {8, 1}, 1, 8, 0, ""},
        {"id 255", {255, 1}, 1, 255, 0, ""},
        {"a body without its state byte", {0}, 1, 0, 0, ""},
    };
    ContentTree tree;
    CGame& game = tree.game();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        std::memset(game.bannerText, 0, sizeof game.bannerText);
        game.bannerSeconds = 0;
        game.eventFlags.ApplyEventState(step.body.data(), static_cast<uint32_t>(step.body.size()),
                                        step.mode, game);
        EXPECT_EQ(game.eventFlags.State(step.id), step.state);
        EXPECT_STREQ(game.bannerText, step.banner);
        EXPECT_EQ(game.bannerSeconds, step.banner[0] != '\0' ? 10 : 0);
    }
    // The cursor form advances by the two bytes, also for an id past the table.
    const uint8_t body[] = {9, 1, 0xAB};
    MessageCursor cursor(body, sizeof body);
    game.eventFlags.ApplyEventState(cursor, 1, game);
    EXPECT_EQ(cursor.Remaining(), 1u);
}

}  // namespace
