// The quest file reader: records opened by "quest", each a quest number, side, target type and
// count, level range, the contribution or the reward item, the map and, for stated quests,
// the stat code and amount.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "core/game.h"
#include "features/content_files.h"
#include "media/str_tok.h"
#include "platform/platform.h"

namespace {

constexpr int kQuestTokens = 8;
constexpr int kStatedQuestTokens = 10;
constexpr int kQuestSlots = std::extent_v<decltype(FeaturesState::questRecords)>;
constexpr int kStatCodes = std::extent_v<decltype(FeaturesState::statedQuestStats)>;

// What a stat code of a stated quest adds to the reward text, and the factor that turns the
// amount into the percent shown.
struct StatReward {
    const char* suffix;
    int32_t multiplier;
};
constexpr StatReward kStatRewards[kStatCodes] = {
    {"", 7},       {" - PR ", 7}, {"", 7},       {" - DR ", 7}, {" - HP ", 7},
    {" - SP ", 7}, {" - MP ", 7}, {" - MR ", 7}, {" - PA ", 3}, {" - MA ", 3},
};

// A 16-bit field of a record keeps the low 16 bits of its number.
bool ReadNumeric16(const char* token, int16_t& field) {
    int32_t value = 0;
    if (!ReadNumericToken(token, value)) return false;
    field = static_cast<int16_t>(value);
    return true;
}

// The shown name of the first item whose internal name is the token; "" when none is.
const char* RewardItemName(const decltype(DataState::itemNames)& itemNames, const char* token) {
    for (const auto& item : itemNames) {
        if (item != nullptr && std::strcmp(item->name, token) == 0) return item->displayName;
    }
    return "";
}

}  // namespace

int FeaturesState::ParseQuestFile(const char* text, int16_t questType,
                                  const decltype(DataState::itemNames)& itemNames) {
    for (int16_t& stat : statedQuestStats) stat = 0;
    CStrTok tokens(text, kRecordSeparators);
    CQuestDefinition* quest = nullptr;
    const int recordTokens = questType == QUEST_TYPE_STATED ? kStatedQuestTokens : kQuestTokens;
    const auto take = [&](int position, const char* token) {
        switch (position) {
            case 1: {
                // The number is the slot: a number without one is no quest of this table.
                int32_t number = 0;
                if (!ReadNumericToken(token, number) || number < 0 || number >= kQuestSlots) {
                    return false;
                }
                quest = &questRecords[number];
                quest->number = static_cast<int16_t>(number);
                return true;
            }
            case 2:
                return ReadNumeric16(token, quest->side);
            case 3:
                return ReadNumeric16(token, quest->targetType);
            case 4:
                return ReadNumericToken(token, quest->targetCount);
            case 5:
                return ReadNumeric16(token, quest->minLevel);
            case 6:
                return ReadNumeric16(token, quest->maxLevel);
            case 7:
                if (questType == QUEST_TYPE_CONTRIBUTION) {
                    return ReadNumericToken(token, quest->contribution);
                }
                CopyTextField(quest->rewardText, RewardItemName(itemNames, token));
                return true;
            case 8:
                CopyTextField(quest->mapName, token);
                quest->type = questType;
                return true;
            case 9: {
                // The stat code indexes the stat list, so a code outside it ends the reading.
                int32_t code = 0;
                if (!ReadDecimal(token, code) || code < 0 || code >= kStatCodes) return false;
                quest->statCode = static_cast<int16_t>(code);
                statedQuestStats[code] = static_cast<int16_t>(code);
                return true;
            }
            default: {
                int32_t amount = 0;
                if (!ReadDecimal(token, amount)) return false;
                const StatReward& stat = kStatRewards[quest->statCode];
                const auto percent =
                    static_cast<int16_t>(static_cast<int64_t>(stat.multiplier) * amount & 0xFFFF);
                // The text is cut at its field, suffix and percent included.
                char reward[sizeof(quest->rewardText) + 32] = {};
                std::snprintf(reward, sizeof(reward), "%s%s%d%%", quest->rewardText, stat.suffix,
                              percent);
                CopyTextField(quest->rewardText, reward);
                return true;
            }
        }
    };
    const RecordEnd end = RunRecordMachine(
        tokens, "quest", recordTokens, [] { return true; }, take);
    return end == RecordEnd::kBetweenRecords ? 1 : 0;
}

int CGame::LoadQuestFile(const char* fileName, int16_t questType) {
    const std::optional<std::string> text =
        host.files().ReadText(std::string("contents\\") + fileName);
    return text ? ParseQuestFile(text->c_str(), questType, itemNames) : 0;
}
