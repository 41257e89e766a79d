// CStrTok: tokens at delimiters, empty tokens, the CR-LF rule and the bounded token.
#include "media/str_tok.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every token up to the end, with "<end>" for the null that ends them.
std::vector<std::string> Tokens(const char* text, const char* delimiters) {
    CStrTok tokenizer(text, delimiters);
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) {
        const char* token = tokenizer.GetToken();
        if (token == nullptr) {
            out.push_back("<end>");
            break;
        }
        out.push_back(token);
    }
    return out;
}

TEST(StrTokTest, SplitsAtDelimiters) {
    struct Row {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    const Row rows[] = {
        {"a,,b", ",", {"a", "b", "<end>"}},
        {",a", ",", {"", "a", "<end>"}},
        {"a,,", ",", {"a", "", "<end>"}},
        {"a,", ",", {"a", "<end>"}},
        {"", ",", {"<end>"}},
        {"one two\tthree", " \t", {"one", "two", "three", "<end>"}},
        {"key = value", " =", {"key", "value", "<end>"}},
        // CR-LF ends a token though neither is a delimiter; the LF begins the next token.
        {"ab\r\ncd", ",", {"ab", "\ncd", "<end>"}},
        {"ab\r\ncd", "\n", {"ab", "cd", "<end>"}},
        // A lone CR is an ordinary character.
        {"a\rb", ",", {"a\rb", "<end>"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Tokens(row.text, row.delimiters), row.tokens) << row.text;
    }
}

TEST(StrTokTest, LongTokenIsCutAndTheRestSkipped) {
    const std::string text = std::string(300, 'x') + ",next";
    CStrTok tokenizer(text.c_str(), ",");
    const char* first = tokenizer.GetToken();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first), std::string(255, 'x'));
    const char* second = tokenizer.GetToken();
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second, "next");
}

TEST(StrTokTest, NullTextHasNoTokens) {
    CStrTok tokenizer(nullptr, ",");
    EXPECT_EQ(tokenizer.GetToken(), nullptr);
}

}  // namespace
