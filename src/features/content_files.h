// The content files of the edition features that start-up reads: the three quest files and
// the achievements, with the message box that a failed read shows before the program ends.
#pragma once

#include <cstdint>

#include "data/config_readers.h"
#include "features/feature_records.h"

// One quest file: its name inside "contents", the kind of its quests and its message box.
struct QuestFile {
    const char* name;
    int16_t questType;
    StartupFailure failure;
};
// In the order start-up reads them; the stat list of stated quests is the last file's.
inline constexpr QuestFile kQuestFiles[] = {
    {"Quest.txt", QUEST_TYPE_CONTRIBUTION, {"ERROR", "Quest.txt file contains wrong infomation."}},
    {"ItemQuest.txt", QUEST_TYPE_ITEM, {"ERROR", "ItemQuest.txt file contains wrong infomation."}},
    {"StatedQuest.txt",
     QUEST_TYPE_STATED,
     {"ERROR", "StatedQuest.txt file contains wrong infomation."}},
};

inline constexpr char kAchievementsPath[] = "contents\\Achivements.txt";
inline constexpr StartupFailure kAchievementsFailure{
    "ERROR", "Achivements.txt file contains wrong infomation."};
