// Readers of the configuration files and the start-up checks of the data tree: the files,
// the message boxes of a failed check, and what the readers share (token checks, decimal
// conversion, the record machine).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class FileSystem;
}

// The configuration files, as game paths.
inline constexpr char kBuildItemConfigPath[] = "contents\\BItemcfg.txt";
inline constexpr char kItemNamesPath[] = "contents\\ItemName.cfg";
inline constexpr char kMagicConfigPath[] = "contents\\magiccfg.txt";
inline constexpr char kSkillConfigPath[] = "contents\\Skillcfg.txt";
inline constexpr char kGameMessageListPath[] = "contents\\GameMsgList.txt";

// The message box that start-up shows when a check fails, after which the program ends.
struct StartupFailure {
    const char* caption;
    const char* text;
};
inline constexpr StartupFailure kTreesArchiveFailure{
    "ERROR1", "File checksum error! Get Update again please!"};
inline constexpr StartupFailure kBuildItemConfigFailure{
    "ERROR2", "File checksum error! Get Update again please!"};
inline constexpr StartupFailure kItemNamesFailure{"ERROR",
                                                  "ItemName.cfg file contains wrong infomation."};
inline constexpr StartupFailure kMagicConfigFailure{"ERROR",
                                                    "MAGICCFG.TXT file contains wrong infomation."};
inline constexpr StartupFailure kSkillConfigFailure{"ERROR",
                                                    "SKILLCFG.TXT file contains wrong infomation."};

// 1 when the tree sprite archive can be opened for reading, else 0; it reads nothing. A data
// tree without it is incomplete, and the client refuses to run on it.
int CheckTreesArchive(const platform::FileSystem& files);

// 1 when every character is a digit or a '-', wherever it stands; an empty text counts too.
int IsNumericToken(const char* text);

// The decimal conversion of the readers: leading blanks, an optional sign, then the digits up
// to the first other character; a text without digits is 0. False when the value does not fit
// 32 bits: such a number is refused rather than wrapped.
bool ReadDecimal(const char* text, int32_t& value);

// Separators of the spell, skill and recipe files: a run of them counts as one.
inline constexpr char kRecordSeparators[] = "= ,\t\n";

// True when the token begins with the keyword, compared over the keyword's length only.
bool HasKeyword(const char* token, std::string_view keyword);

// Where the record machine stopped.
enum class RecordEnd {
    kBetweenRecords,  // the text ended after a whole record, or before any
    kInsideRecord,    // the text ended inside a record
    kRefused,         // a callback refused a token or a record: the reading stopped there
};

// The record machine. Between records a token that begins with the keyword opens a record at
// position 1 (open() may refuse it, e.g. when the table is full); every other token is
// ignored, so comments and headers can stand between records. Inside a record each token
// goes to take(position, token), which may refuse it, and the position advances; after the
// last position the reader is between records again.
template <typename Tokenizer, typename Open, typename Take>
RecordEnd RunRecordMachine(Tokenizer& tokens, std::string_view keyword, int tokensPerRecord,
                           Open open, Take take) {
    int position = 0;  // 0: between records
    while (const char* token = tokens.GetToken()) {
        if (position == 0) {
            if (!HasKeyword(token, keyword)) continue;
            if (!open()) return RecordEnd::kRefused;
            position = 1;
            continue;
        }
        if (!take(position, token)) return RecordEnd::kRefused;
        position = position == tokensPerRecord ? 0 : position + 1;
    }
    return position == 0 ? RecordEnd::kBetweenRecords : RecordEnd::kInsideRecord;
}

// A number token of the spell and skill files: made of digits and '-' only, and fitting 32
// bits.
inline bool ReadNumericToken(const char* token, int32_t& value) {
    return IsNumericToken(token) == 1 && ReadDecimal(token, value);
}

// Creates the record of the slot that a number token names: the token must be numeric, the
// number within the table and its slot still empty. Null otherwise.
template <typename Record, size_t N>
Record* CreateNumberedRecord(std::array<std::unique_ptr<Record>, N>& table, const char* token) {
    int32_t number = 0;
    if (!ReadNumericToken(token, number)) return nullptr;
    if (number < 0 || static_cast<size_t>(number) >= N || table[number] != nullptr) return nullptr;
    table[number] = std::make_unique<Record>();
    return table[number].get();
}

// Splits a text the way the C runtime's strtok does, without writing into it: a run of
// separators counts as one, separators at the start are skipped and no token is empty.
class SeparatorSplitter {
  public:
    SeparatorSplitter(const char* text, const char* separators);
    // The next token, or null at the end of the text.
    const char* GetToken();

  private:
    const char* next_;
    const char* separators_;
    std::string token_;
};
