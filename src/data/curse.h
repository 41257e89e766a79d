// CCurse: the chat word filter. Its word list (lines of a word, a tab and its replacement) is
// empty in this client, so every text passes unchanged; the filter itself works on any list.
#pragma once

#include <cstddef>
#include <string>

class CCurse {
  public:
    // Limits of the filter: list lines, words and replacements, and the working copies.
    static constexpr size_t kMaxWordChars = 127;
    static constexpr size_t kMaxTextChars = 7000;

    explicit CCurse(std::string wordList = {});
    virtual ~CCurse() = default;

    // Filters a writable zero-terminated text whose buffer holds `length` bytes, in place,
    // and returns it. When a listed word occurs, the text becomes its stripped form with every
    // listed word replaced (a replacement that does not fit removes the word; an empty
    // replacement empties the text). Null texts, a length of 0 and lengths from kMaxTextChars
    // on pass unchanged.
    char* FilterText(char* text, size_t length) const;
    // 1 when the text, stripped of separators, contains a listed word; else 0.
    int ContainsWord(const char* text) const;
    // The text without the separator characters (tab, blank, '_', '-', '.', ':', '^').
    static std::string StripSeparators(const char* text);
    // Skips leading separator bytes, copies up to the next separator into out, and returns the
    // position of that separator (the text's end when there is none).
    static const char* NextToken(const char* text, char separator, std::string& out);

  private:
    std::string wordList_;
};
