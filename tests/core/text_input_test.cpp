// Text entry: typed characters, backspace and control codes, input-method results and open
// compositions, starting, ending, clearing and reading an input, and the drawn line with its
// caret and mask; input arrives as injected keys, characters and compositions.
#include "core/text_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "support/headless_client.h"

namespace {

using platform::HeadlessPlatform;
using test_support::HeadlessClient;

// Neither white nor black, so that text and shadow both stand out from untouched pixels.
constexpr uint16_t kBackground = 0x4208;
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kBlack565 = 0x0000;

// A game on a headless client with a text buffer of its own. The client is declared before the
// game because the game is built on its host. The game edits the buffer through a pointer, so the
// tests look at the buffer itself to see what was typed.
class TextInputTest : public ::testing::Test {
  protected:
    TextInputTest() : game(std::make_unique<CGame>(client.host())) {}

    HeadlessPlatform& input() { return client.host(); }

    // Hands every queued message to text entry; whether each was consumed, oldest first.
    std::vector<bool> Deliver() {
        std::vector<bool> consumed;
        platform::Message message;
        while (client.host().events().Poll(message)) {
            // Key presses and other messages are taken off the queue but not passed on, so the
            // result has one entry per character or composition message.
            if (message.id == platform::kMsgChar || message.id == platform::kMsgImeComposition) {
                consumed.push_back(game->HandleTextInputMessage(message));
            }
        }
        return consumed;
    }

    // Starts an input of maxLength on the fixture's buffer holding text.
    void Start(uint8_t maxLength, const char* text) {
        // Clears the whole buffer, so that nothing from an earlier row is left behind the new
        // text. The text has to be in place before the start, which keeps what it finds.
        std::memset(buffer, 0, sizeof(buffer));
        std::strcpy(buffer, text);
        game->StartTextInput(10, 20, maxLength, buffer);
    }

    HeadlessClient client;
    std::unique_ptr<CGame> game;
    char buffer[256] = {};
};

TEST_F(TextInputTest, TypingEditsTheActiveInput) {
    const auto chars = [](const char* text) {
        return [text](HeadlessPlatform& in) { in.InjectChars(text); };
    };
    // A key goes down and up again. The rows show which keys lead to a character message:
    // Backspace gives one, plain Q gives none.
    const auto key = [](int virtualKey) {
        return [virtualKey](HeadlessPlatform& in) {
            in.InjectKey(virtualKey, true);
            in.InjectKey(virtualKey, false);
        };
    };
    // Control is held round the letter, which makes the character message a control code. It is
    // consumed but adds nothing to the text.
    const auto ctrlKey = [](int virtualKey) {
        return [virtualKey](HeadlessPlatform& in) {
            in.InjectKey(platform::vk::kControl, true);
            in.InjectKey(virtualKey, true);
            in.InjectKey(virtualKey, false);
            in.InjectKey(platform::vk::kControl, false);
        };
    };
    struct Row {
        const char* name;
        uint8_t maxLength;
        const char* start;
        std::function<void(HeadlessPlatform&)> type;
        const char* text;
        std::vector<bool> consumed;
    };
    // The maximum length counts the terminator: with 11 and nine bytes already there, '9' fits as
    // the tenth and 'X' does not. A character refused for lack of room is reported as not
    // consumed, while a dropped control code is consumed.
    const Row rows[] = {
        {"characters are appended", 11, "", chars("ab c"), "ab c", {true, true, true, true}},
        {"Windows-1252 bytes are kept", 11, "", chars("caf\xE9\x80"), "caf\xE9\x80",
         std::vector<bool>(5, true)},
        {"max length 11 takes 10 bytes; the eleventh passes on",
         11,
         "012345678",
         chars("9X"),
         "0123456789",
         {true, false}},
        {"max length 1 takes nothing", 1, "", chars("a"), "", {false}},
        {"backspace removes one byte of 0x80 and above",
         11,
         "caf\xE9",
         key(platform::vk::kBack),
         "caf",
         {true}},
        {"backspace after such a byte and 'a' removes the 'a' only",
         11,
         "\xE9"
         "a",
         key(platform::vk::kBack),
         "\xE9",
         {true}},
        {"backspace never removes more than the text holds",
         11,
         "\x80",
         chars("\b\b\b"),
         "",
         {true, true, true}},
        {"Tab, Enter and Escape change nothing",
         11,
         "ab",
         chars("\t\r\x1B"),
         "ab",
         {true, true, true}},
        {"control codes are dropped", 11, "ab", chars("\x01\x1F\n"), "ab", {true, true, true}},
        {"Ctrl+letter types no control code", 11, "ab", ctrlKey('A'), "ab", {true}},
        {"a key itself is not text", 11, "ab", key('Q'), "ab", {}},
    };
    for (const Row& row : rows) {
        Start(row.maxLength, row.start);
        row.type(input());
        // Injecting only queues the messages; the buffer changes when they are delivered, so this
        // comes before the check of the text.
        EXPECT_EQ(Deliver(), row.consumed) << row.name;
        EXPECT_STREQ(buffer, row.text) << row.name;
    }
}

TEST_F(TextInputTest, CompositionsJoinTheTextWholeOrNotAtAll) {
    // A composition is either a result, which goes into the text, or still open, which is held in
    // imeComposition until it is committed or dropped.
    struct Row {
        const char* name;
        uint8_t maxLength;
        const char* start;
        const char* composition;
        bool result;
        const char* text;
        const char* pending;
    };
    // The composition is first cut to 4 bytes and then has to leave room for the terminator. With
    // a maximum of 6, "abc" and "de" make 5 and fit; "abc" and "def" make 6 and the whole
    // composition is dropped, not shortened.
    const Row rows[] = {
        {"a result is appended", 11, "ab", "\xE9\xE8", true, "ab\xE9\xE8", ""},
        {"a result is cut to 4 bytes", 11, "", "abcdef", true, "abcd", ""},
        {"a result reaching the maximum length is dropped", 6, "abc", "def", true, "abc", ""},
        {"a result that just fits is appended", 6, "abc", "de", true, "abcde", ""},
        {"control codes of a result are dropped", 11, "", "a\tb\x01", true, "ab", ""},
        {"an open composition is held apart", 11, "ab", "cd", false, "ab", "cd"},
        {"an open composition is cut to 4 bytes", 11, "", "abcdef", false, "", "abcd"},
        {"an open composition that does not fit is not kept", 6, "abc", "def", false, "abc", ""},
    };
    for (const Row& row : rows) {
        Start(row.maxLength, row.start);
        input().InjectComposition(row.composition, row.result);
        // The message counts as consumed even when its composition was dropped.
        EXPECT_EQ(Deliver(), std::vector<bool>{true}) << row.name;
        EXPECT_STREQ(buffer, row.text) << row.name;
        EXPECT_STREQ(game->imeComposition, row.pending) << row.name;
    }
}

TEST_F(TextInputTest, BackspaceKeepsOrDropsTheOpenComposition) {
    struct Row {
        const char* name;
        const char* start;
        const char* text;
        const char* pending;
    };
    const Row rows[] = {
        {"on an empty text the composition stays", "", "", "xy"},
        {"after a byte the composition goes", "ab", "a", ""},
    };
    for (const Row& row : rows) {
        Start(11, row.start);
        input().InjectComposition("xy", false);
        input().InjectChars("\b");
        // Backspace is consumed in both rows, even where there was no byte to remove.
        EXPECT_EQ(Deliver(), (std::vector<bool>{true, true})) << row.name;
        EXPECT_STREQ(buffer, row.text) << row.name;
        EXPECT_STREQ(game->imeComposition, row.pending) << row.name;
    }
}

TEST_F(TextInputTest, NothingIsEditedWithoutAnActiveInput) {
    struct Row {
        const char* name;
        std::function<void(CGame&, char*)> setUp;
    };
    // Three ways to have no active input. In the last two the game was given this buffer earlier,
    // so they also show that it is not written to afterwards.
    const Row rows[] = {
        {"no input was ever started", [](CGame&, char*) {}},
        {"the input ended",
         [](CGame& g, char* b) {
             g.StartTextInput(0, 0, 11, b);
             g.EndTextInput();
         }},
        {"the state was reset",
         [](CGame& g, char* b) {
             g.StartTextInput(0, 0, 11, b);
             g.ResetGameState();
         }},
    };
    for (const Row& row : rows) {
        std::strcpy(buffer, "kept");
        row.setUp(*game, buffer);
        input().InjectChars("x\b");
        input().InjectComposition("yz", true);
        input().InjectComposition("yz", false);
        // Four messages: 'x', the backspace, and the two compositions. With no active input each
        // is passed on for others to handle.
        EXPECT_EQ(Deliver(), std::vector<bool>(4, false)) << row.name;
        EXPECT_STREQ(buffer, "kept") << row.name;
        EXPECT_STREQ(game->imeComposition, "") << row.name;
    }
}

TEST_F(TextInputTest, StartKeepsTheTextAndClearEmptiesIt) {
    Start(11, "old");
    EXPECT_EQ(game->textInputActive, 1);
    EXPECT_EQ(game->textInputX, 10);
    EXPECT_EQ(game->textInputY, 20);
    EXPECT_EQ(game->textInputMaxLength, 11);
    EXPECT_STREQ(buffer, "old");
    input().InjectComposition("xy", false);
    Deliver();
    // Clearing empties the text and the open composition but does not end the input, so the
    // characters typed next still arrive.
    game->ClearTextInput();
    EXPECT_STREQ(buffer, "");
    EXPECT_STREQ(game->imeComposition, "");
    // Starting again empties a pending composition but not the text.
    input().InjectChars("ab");
    input().InjectComposition("c", false);
    Deliver();
    // A restart drops the pending "c" without committing it, so the text is "ab" and not "abc";
    // EndTextInput would have added it.
    game->StartTextInput(0, 0, 11, buffer);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_STREQ(game->imeComposition, "");
}

TEST_F(TextInputTest, EndingCommitsAPendingCompositionThatFits) {
    struct Row {
        const char* name;
        uint8_t maxLength;
        const char* start;
        const char* text;
    };
    // The rule is the same as for typing: "ab" and "cd" make 4 bytes, which is below 11 but not
    // below 4, so the second row loses the composition.
    const Row rows[] = {
        {"fits", 11, "ab", "abcd"},
        {"reaches the maximum length", 4, "ab", "ab"},
    };
    for (const Row& row : rows) {
        Start(row.maxLength, row.start);
        game->imeComposition[0] = 'c';  // held apart as if it had fitted when it was typed
        game->imeComposition[1] = 'd';
        game->imeComposition[2] = '\0';
        game->EndTextInput();
        EXPECT_EQ(game->textInputActive, 0) << row.name;
        // The pointer outlives the end of the input, so the buffer it refers to still matters
        // afterwards.
        EXPECT_EQ(game->textInputBuffer, buffer) << row.name;
        EXPECT_STREQ(buffer, row.text) << row.name;
        EXPECT_STREQ(game->imeComposition, "") << row.name;
    }
}

TEST_F(TextInputTest, GetTextInputCopiesTheText) {
    char copy[16];
    // Filled with another character, so that the empty result has to come from the call.
    std::memset(copy, '#', sizeof(copy));
    GetTextInput(*game, copy);
    EXPECT_STREQ(copy, "") << "without a buffer the copy is empty";
    Start(11, "line");
    GetTextInput(*game, copy);
    EXPECT_STREQ(copy, "line");
}

TEST_F(TextInputTest, ABufferWithoutTerminatorIsNeverReadOrWrittenPastItsSize) {
    // Exactly maxLength bytes on the heap, so that the sanitizer sees any byte beyond them.
    const auto owned = std::make_unique<char[]>(5);
    std::memset(owned.get(), 'x', 5);
    game->StartTextInput(0, 0, 5, owned.get());
    char copy[5];
    GetTextInput(*game, copy);
    // Of the five bytes four are text, and the fifth place of the copy takes the terminator.
    EXPECT_STREQ(copy, "xxxx");
    input().InjectChars("y\b");
    // The text already counts as 4 bytes, the most that 5 allows, so 'y' is refused. The backspace
    // then takes it from 4 to 3, and comparing it as a string works because a terminator is now in
    // the buffer.
    EXPECT_EQ(Deliver(), (std::vector<bool>{false, true}));
    EXPECT_STREQ(owned.get(), "xxx");
}

TEST(TextInputByteClassTest, EveryByteIsASingleCharacter) {
    // Bytes that would be lead and trail bytes in a double-byte code page.
    const unsigned char text[] = {'a', 0x81, 0x40, 0xE9, 0xFF, 'b', 0};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(GetDbcsByteClass(text, index), BYTE_CLASS_SINGLE) << "byte " << index;
    }
}

// Adds a working display and its font, on a frame filled with the background colour. This is done
// in SetUp because the ASSERT macros return from the function and cannot be used in a constructor;
// when one fails, the test body is not run.
class TextInputDrawTest : public TextInputTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game->display.Init(0, 1, 0));
        ASSERT_NE(game->display.font, nullptr) << "display font not found";
        game->display.drawSurface->Fill(kBackground);
    }
};

TEST_F(TextInputDrawTest, TheLineShowsTextCompositionMaskAndBlinkingCaret) {
    struct Row {
        const char* name;
        uint8_t maxLength;
        const char* text;
        const char* composition;
        int mode;
        uint32_t frameTime;
        const char* line;
    };
    // The times fit a cycle of 400 ms with the caret on for the first 210: 609 leaves 209 and
    // shows it, 610 leaves 210 and does not, nor does 300. Mode 1 masks the text, so two bytes of
    // text and two of composition give four stars. With a maximum of 4, "abc" and "d" leave no
    // room for the terminator and the composition is left out.
    const Row rows[] = {
        {"plain with the caret on", 11, "abc", "", 0, 400, "abc_"},
        {"the caret is on until 210 ms", 11, "abc", "", 0, 609, "abc_"},
        {"the caret is off from 210 ms", 11, "abc", "", 0, 610, "abc"},
        {"the composition is shown behind the text", 11, "ab", "\xE9", 2, 0, "ab\xE9_"},
        {"a composition that no longer fits is not shown", 4, "abc", "d", 0, 0, "abc_"},
        {"masked: one star per byte, the composition too", 11, "p\xE9", "xy", 1, 0, "****_"},
        {"masked without the caret", 11, "pw", "", 1, 300, "**"},
    };
    for (const Row& row : rows) {
        Start(row.maxLength, row.text);
        // Set after the start, which would have emptied it.
        std::strcpy(game->imeComposition, row.composition);
        game->frameTime = row.frameTime;
        game->DrawTextInput(row.mode);
        // The scratch text still holds the line as drawn, caret included, so the wording can be
        // checked without looking at pixels.
        EXPECT_STREQ(game->textBuffer, row.line) << row.name;
    }
}

TEST_F(TextInputDrawTest, ALongMaximumStaysInsideTheScratchText) {
    // The largest maximum a uint8_t can hold, with the 254 bytes it allows. The drawn line is cut
    // to 127 characters and a terminator, which leaves no place for the caret.
    Start(255, std::string(254, 'w').c_str());
    std::strcpy(game->imeComposition, "z");
    game->frameTime = 0;
    game->DrawTextInput(0);
    EXPECT_EQ(std::strlen(game->textBuffer), sizeof(game->textBuffer) - 1);
    EXPECT_EQ(std::string(game->textBuffer), std::string(127, 'w'));
}

TEST_F(TextInputDrawTest, WhiteTextOverABlackShadowAtTheInputPosition) {
    const platform::Surface& surface = *game->display.drawSurface;
    game->DrawTextInput(0);
    EXPECT_TRUE(std::all_of(surface.Pixels(), surface.Pixels() + surface.Pitch() * surface.Height(),
                            [](uint16_t p) { return p == kBackground; }))
        << "nothing is drawn without an input";

    game->StartTextInput(100, 200, 11, buffer);
    // Written after the start: the game draws what the buffer holds at that moment, not a copy
    // taken earlier.
    std::strcpy(buffer, "W");
    game->frameTime = 300;  // caret off
    game->DrawTextInput(0);
    int white = 0, black = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const uint16_t p = surface.Pixels()[y * surface.Pitch() + x];
            if (p == kBackground) continue;
            EXPECT_TRUE(p == kWhite565 || p == kBlack565) << x << "," << y;
            // A box from the input position, 40 pixels wide and 17 high, leaves room for one
            // letter and its shadow. Ink above or to the left of the position fails.
            EXPECT_TRUE(x >= 100 && x < 140 && y >= 200 && y <= 216) << x << "," << y;
            (p == kWhite565 ? white : black) += 1;
        }
    }
    // The limits are loose because the exact number of pixels depends on the font.
    EXPECT_GT(white, 10);
    EXPECT_GT(black, 0) << "the shadow shows right and below the white ink";
}

}  // namespace
