// The game message list over a small data tree: one numbered text per token split at ';'
// and line ends, the empty first token, the table's end, long texts, the old list replaced,
// a missing file, line ends and file-name case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::WithCrLf;

std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("Text " + std::to_string(i));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(GameMessageListReaderTest, EveryTokenIsTheNextText) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> texts;  // slots 0 on; every later slot is empty
        const char* path = "contents/GameMsgList.txt";
        bool crlf = false;
    };
    const std::string longText(300, 'L');
    const Row rows[] = {
        {"one text per line",
         "The crusade begins!\nThe crusade is over.\n",
         {"The crusade begins!", "The crusade is over."}},
        {"CR-LF line ends and a mixed-case file name",
         "First\nSecond\n",
         {"First", "Second"},
         "CONTENTS/gamemsglist.TXT",
         true},
        {"a number, a semicolon and a text fill two slots",
         "1;Crusade banner\n",
         {"1", "Crusade banner"}},
        {"blanks belong to the texts", " spaced out ;x\n", {" spaced out ", "x"}},
        {"a text starting with a separator moves every text up",
         "\nFirst\nSecond\n",
         {"", "First", "Second"}},
        {"a long text is cut to the tokenizer's 255 characters",
         longText + "\nNext\n",
         {longText.substr(0, 255), "Next"}},
        {"a zero byte ends the text",
         std::string("First\nSec\0ond\nThird\n", 20),
         {"First", "Sec"}},
        {"texts past the last slot are dropped", Joined(Lines(310)), Lines(300)},
        {"a missing file leaves the list empty", "First\n", {}, "contents/GameMsg.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ContentTree tree;
        tree.Write(row.path, row.crlf ? WithCrLf(row.text) : row.text);
        CGame& game = tree.game();
        // The old list goes first, whatever the file holds.
        for (auto& slot : game.gameMessages) slot = std::make_unique<CMsg>(0, "old", 0);
        game.LoadGameMessageList();
        for (size_t slot = 0; slot < game.gameMessages.size(); ++slot) {
            const CMsg* const message = game.gameMessages[slot].get();
            if (slot >= row.texts.size()) {
                EXPECT_EQ(message, nullptr) << slot;
                continue;
            }
            ASSERT_NE(message, nullptr) << slot;
            EXPECT_EQ(message->text.get(), row.texts[slot]) << slot;
            EXPECT_EQ(message->type, 0);
            EXPECT_EQ(message->time, 0);
        }
    }
}

}  // namespace
