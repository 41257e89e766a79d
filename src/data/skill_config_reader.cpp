// The skill file reader: records opened by "skill", each a skill number, a name, the usable
// flag and the use kind.
#include <optional>
#include <string>

#include "core/game.h"
#include "data/config_readers.h"
#include "data/data.h"
#include "media/str_tok.h"
#include "platform/platform.h"

namespace {

// The values after the keyword, handled as positions 1 to 4 in ParseSkillConfig; a new field needs
// a higher count and its own case there.
constexpr int kSkillTokens = 4;

}  // namespace

int DataState::ParseSkillConfig(const char* text) {
    CStrTok tokens(text, kRecordSeparators);
    // Set at position 1 and used by positions 2 to 4, so the number must stay the first value.
    CSkill* skill = nullptr;
    const RecordEnd end = RunRecordMachine(
        tokens, "skill", kSkillTokens, [] { return true; },
        [&](int position, const char* token) {
            switch (position) {
                case 1:
                    skill = CreateNumberedRecord(skills, token);
                    // A null record stops the parse here, before the name is copied into it.
                    return skill != nullptr;
                case 2:
                    CopyTextField(skill->name, token);
                    return true;
                case 3:
                    return ReadNumericToken(token, skill->isUsable);
                default: {
                    int32_t useKind = 0;
                    if (!ReadNumericToken(token, useKind)) return false;
                    // Just the low byte is kept: 258 becomes 2, and -1 becomes 255.
                    skill->useKind = static_cast<uint8_t>(useKind & 0xFF);
                    return true;
                }
            }
        });
    // Text that ends inside a record gives 0, but skills already created are not removed here.
    return end == RecordEnd::kBetweenRecords ? 1 : 0;
}

int CGame::LoadSkillConfig() {
    const std::optional<std::string> text = host.files().ReadText(kSkillConfigPath);
    return text ? ParseSkillConfig(text->c_str()) : 0;
}

void SetSkillRecordLevel(CGame& game, int skill, int level) {
    if (skill < 0 || static_cast<size_t>(skill) >= game.skills.size()) return;
    CSkill* const record = game.skills[static_cast<size_t>(skill)].get();
    if (record != nullptr) record->level = level;
}
