// CStrTok: the tokenizer of the file parsers.
#include "media/str_tok.h"

#include <cstring>

namespace {

constexpr int kMaxTokenChars = static_cast<int>(sizeof(CStrTok::token)) - 1;

}  // namespace

CStrTok::CStrTok(const char* text, const char* delimiters)
    : text(text != nullptr ? text : ""),
      delimiters(delimiters != nullptr ? delimiters : ""),
      token{},
      length(static_cast<int32_t>(std::strlen(this->text))),
      position(0) {}

bool CStrTok::IsDelimiter(char ch, char next) const {
    if (ch == '\0') return true;
    if (ch == '\r' && next == '\n') return true;
    return std::strchr(delimiters, ch) != nullptr;
}

char* CStrTok::GetToken() {
    std::memset(token, 0, sizeof(token));
    int n = 0;
    // The text is NUL-terminated, so the character after the last one is readable.
    while (position < length && !IsDelimiter(text[position], text[position + 1])) {
        if (n < kMaxTokenChars) token[n++] = text[position];
        ++position;
    }
    if (position >= length) return n > 0 ? token : nullptr;

    // Skip this delimiter and the run that follows it; the last character of the text is
    // left for the next call, which then yields an empty token or the text's end.
    ++position;
    while (position < length - 1 && IsDelimiter(text[position], text[position + 1])) ++position;
    return token;
}
