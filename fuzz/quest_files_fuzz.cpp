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
    // One set of tables serves every input (making them costs more than reading a file): the
    // item names read once, the records that the readers fill emptied before each input.
    static const auto items = [] {
        auto made = std::make_unique<DataState>();
        made->ParseItemNames("Item = LongSword = Long Sword\nItem = IronShield = Iron Shield\n");
        return made;
    }();
    static const auto features = std::make_unique<FeaturesState>();
    for (CQuestDefinition& quest : features->questRecords) quest = CQuestDefinition{};
    for (CAchievement& achievement : features->achievements) achievement = CAchievement{};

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
