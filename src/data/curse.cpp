// The chat word filter: separator stripping, word search and replacement over the word list.
#include "data/curse.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr char kSeparators[] = "\t _-.:^";

bool IsSeparator(char c) {
    return c != '\0' && std::strchr(kSeparators, c) != nullptr;
}

// One line of the list: its word (up to the tab) and its replacement (the rest of the line),
// each cut to the filter's limit.
struct ListEntry {
    std::string word;
    std::string replacement;
};

template <typename Visit>
void ForEachEntry(std::string_view list, Visit visit) {
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string line(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        ListEntry entry;
        const char* const rest = CCurse::NextToken(line.c_str(), '\t', entry.word);
        if (*rest == '\t') entry.replacement = rest + 1;
        entry.word.resize(std::min(entry.word.size(), CCurse::kMaxWordChars));
        entry.replacement.resize(std::min(entry.replacement.size(), CCurse::kMaxWordChars));
        if (!entry.word.empty() && !visit(entry)) return;
    }
}

}  // namespace

CCurse::CCurse(std::string wordList) : wordList_(std::move(wordList)) {}

std::string CCurse::StripSeparators(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    // The client's code page has one byte per character, so no separator byte can be the
    // second half of a character.
    for (const char* c = text; *c != '\0' && out.size() < kMaxTextChars; ++c) {
        if (!IsSeparator(*c)) out.push_back(*c);
    }
    return out;
}

const char* CCurse::NextToken(const char* text, char separator, std::string& out) {
    out.clear();
    while (*text != '\0' && *text == separator) ++text;
    const char* end = text;
    while (*end != '\0' && *end != separator) ++end;
    out.assign(text, end);
    return end;
}

int CCurse::ContainsWord(const char* text) const {
    if (text == nullptr || wordList_.empty()) return 0;
    const std::string stripped = StripSeparators(text);
    int found = 0;
    ForEachEntry(wordList_, [&](const ListEntry& entry) {
        found = stripped.find(entry.word) != std::string::npos ? 1 : 0;
        return found == 0;
    });
    return found;
}

char* CCurse::FilterText(char* text, size_t length) const {
    if (text == nullptr || length == 0 || length >= kMaxTextChars) return text;
    if (ContainsWord(text) == 0) return text;

    std::string working = StripSeparators(text);
    const size_t limit = length - 1;  // characters the caller's buffer holds
    ForEachEntry(wordList_, [&](const ListEntry& entry) {
        size_t at = working.find(entry.word);
        if (at != std::string::npos && entry.replacement.empty()) {
            working.clear();
            return false;
        }
        while (at != std::string::npos) {
            const size_t grown = working.size() - entry.word.size() + entry.replacement.size();
            const std::string& put = grown <= limit ? entry.replacement : std::string();
            working.replace(at, entry.word.size(), put);
            at = working.find(entry.word, at + put.size());
        }
        return true;
    });
    // Cut to the buffer, terminator included.
    const size_t kept = std::min(working.size(), limit);
    std::memcpy(text, working.data(), kept);
    text[kept] = '\0';
    return text;
}
