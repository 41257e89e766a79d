// CStrTok: splits a text into tokens at a set of delimiter characters; the parsers of the
// configuration and content files read their words through it.
#pragma once

#include <cstdint>

class CStrTok {
  public:
    // The text is not copied and must outlive the tokenizer; so must the delimiter set.
    CStrTok(const char* text, const char* delimiters);
    virtual ~CStrTok() = default;
    CStrTok(const CStrTok&) = delete;
    CStrTok& operator=(const CStrTok&) = delete;

    // The next token (pointing into `token`), or null at the end of the text. A text that
    // begins with a delimiter, or two delimiters whose gap is not skipped, give an empty token.
    // A token longer than 255 characters is cut to its first 255; the rest of it is skipped.
    char* GetToken();
    // True for NUL, for a carriage return followed by a line feed and for any delimiter.
    bool IsDelimiter(char ch, char next) const;

    const char* text;
    const char* delimiters;
    char token[256];
    int32_t length;
    int32_t position;
};
