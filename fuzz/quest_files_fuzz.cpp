// Fuzzes the readers of the quest files and the achievements: the first byte picks the quest
// kind, the rest is the file's text, read as a quest file and as the achievements. Every text
// they keep must stay terminated, every stat code must have its slot, and the results must be
// 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "features/features_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto questType = static_cast<int16_t>(data[0] % 3 + 1);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto items = std::make_unique<DataState>();
    items->ParseItemNames("Item = LongSword = Long Sword\nItem = IronShield = Iron Shield\n");
    const auto features = std::make_unique<FeaturesState>();

    const int quests = features->ParseQuestFile(text.c_str(), questType, items->itemNames);
    if (quests != 0 && quests != 1) std::abort();
    for (const CQuestDefinition& quest : features->questRecords) {
        CheckTerminated(quest.mapName);
        CheckTerminated(quest.rewardText);
        if (quest.statCode < 0 || quest.statCode >= 10) std::abort();
    }

    const int achievements = features->ParseAchievements(text.c_str());
    if (achievements != 0 && achievements != 1) std::abort();
    for (const CAchievement& achievement : features->achievements) {
        CheckTerminated(achievement.title);
        CheckTerminated(achievement.description);
        CheckTerminated(achievement.reward);
    }
    return 0;
}
