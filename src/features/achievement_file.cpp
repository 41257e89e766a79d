// The achievements file reader: "Title", "Description" and "Reward" keys, each followed by its
// value; a "Reward" closes a record and moves on to the next.
#include <optional>
#include <string>
#include <type_traits>

#include "core/game.h"
#include "features/content_files.h"
#include "media/str_tok.h"
#include "platform/platform.h"

namespace {

constexpr int kAchievementRecords = std::extent_v<decltype(FeaturesState::achievements)>;
// Only '=' and line ends separate: blanks belong to the texts.
constexpr char kAchievementSeparators[] = "=\n";

enum class AchievementField { kNone, kTitle, kDescription, kReward };

struct AchievementKey {
    const char* keyword;
    AchievementField field;
};
constexpr AchievementKey kAchievementKeys[] = {
    {"Title", AchievementField::kTitle},
    {"Description", AchievementField::kDescription},
    {"Reward", AchievementField::kReward},
};

AchievementField KeyOf(const char* token) {
    for (const AchievementKey& key : kAchievementKeys) {
        if (HasKeyword(token, key.keyword)) return key.field;
    }
    return AchievementField::kNone;
}

}  // namespace

int FeaturesState::ParseAchievements(const char* text) {
    CStrTok tokens(text, kAchievementSeparators);
    int index = 0;
    AchievementField pending = AchievementField::kNone;  // the field the next token fills
    while (const char* token = tokens.GetToken()) {
        if (pending == AchievementField::kNone) {
            pending = KeyOf(token);
            // A key past the last record has no record to go to.
            if (pending != AchievementField::kNone && index >= kAchievementRecords) return 0;
            continue;
        }
        // Texts longer than their fields are cut.
        CAchievement& record = achievements[index];
        switch (pending) {
            case AchievementField::kTitle:
                CopyTextField(record.title, token);
                break;
            case AchievementField::kDescription:
                CopyTextField(record.description, token);
                break;
            default:
                CopyTextField(record.reward, token);
                ++index;
                break;
        }
        pending = AchievementField::kNone;
    }
    return 1;
}

int CGame::LoadAchievements() {
    const std::optional<std::string> text = host.files().ReadText(kAchievementsPath);
    return text ? ParseAchievements(text->c_str()) : 0;
}
