// The spell file reader: records opened by "magic", each a spell number, a name, four
// numbers, two unused tokens and the magic-shop flag.
#include <optional>
#include <string>

#include "core/game.h"
#include "data/config_readers.h"
#include "media/str_tok.h"
#include "platform/platform.h"

namespace {

constexpr int kMagicTokens = 9;
// The numbers at positions 3 to 6.
constexpr int32_t CMagic::*kMagicNumbers[] = {&CMagic::manaCost, &CMagic::intRequired,
                                              &CMagic::price, &CMagic::extraValue};

}  // namespace

int DataState::ParseMagicConfig(const char* text) {
    CStrTok tokens(text, kRecordSeparators);
    CMagic* magic = nullptr;
    const RecordEnd end = RunRecordMachine(
        tokens, "magic", kMagicTokens, [] { return true; },
        [&](int position, const char* token) {
            switch (position) {
                case 1:
                    magic = CreateNumberedRecord(magics, token);
                    return magic != nullptr;
                case 2:
                    CopyTextField(magic->name, token);
                    return true;
                case 7:
                case 8:
                    return true;  // not used by the client
                case 9: {
                    int32_t inShop = 0;
                    if (!ReadNumericToken(token, inShop)) return false;
                    magic->inShop = inShop != 0 ? 1 : 0;
                    return true;
                }
                default:
                    return ReadNumericToken(token, magic->*kMagicNumbers[position - 3]);
            }
        });
    return end == RecordEnd::kBetweenRecords ? 1 : 0;
}

int CGame::LoadMagicConfig() {
    const std::optional<std::string> text = host.files().ReadText(kMagicConfigPath);
    return text ? ParseMagicConfig(text->c_str()) : 0;
}
