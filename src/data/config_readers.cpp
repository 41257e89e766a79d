// What the configuration readers share, and the start-up check of the tree archive.
#include "data/config_readers.h"

#include <cstring>
#include <limits>

#include "platform/files.h"

int CheckTreesArchive(const platform::FileSystem& files) {
    // Opened and closed at once: only whether it can be opened counts.
    return files.Open("SPRITES\\TREES1.PAK", platform::FileMode::kRead) != nullptr ? 1 : 0;
}

int IsNumericToken(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        if ((*c < '0' || *c > '9') && *c != '-') return 0;
    }
    return 1;
}

bool ReadDecimal(const char* text, int32_t& value) {
    const char* c = text;
    while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
    bool negative = false;
    if (*c == '+' || *c == '-') negative = *c++ == '-';
    // Accumulated as a negative number, whose range reaches the 32-bit minimum.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t accumulated = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        accumulated = accumulated * 10 - (*c - '0');
        if (accumulated < kMin) return false;
    }
    if (!negative && accumulated == kMin) return false;
    value = static_cast<int32_t>(negative ? accumulated : -accumulated);
    return true;
}

bool HasKeyword(const char* token, std::string_view keyword) {
    return std::strncmp(token, keyword.data(), keyword.size()) == 0;
}

SeparatorSplitter::SeparatorSplitter(const char* text, const char* separators)
    : next_(text != nullptr ? text : ""), separators_(separators) {}

const char* SeparatorSplitter::GetToken() {
    next_ += std::strspn(next_, separators_);
    if (*next_ == '\0') return nullptr;
    const size_t length = std::strcspn(next_, separators_);
    token_.assign(next_, length);
    next_ += length;
    return token_.c_str();
}
