// The skill file reader over a small data tree: records, numeric checks, skill numbers and
// their slots, the use kind's low byte, truncation, field widths, line ends and file-name case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::WithCrLf;

// Loads skill files from a fresh content tree per row and checks the result, the number of filled
// slots and each expected skill. The number in a record picks the slot, so the order and gaps of
// the file do not matter. A bad value gives result 0 but keeps the skills before it and the part
// of the failing one already read, with its remaining fields at 0.
struct Skill {
    int slot;
    std::string name;
    int32_t isUsable;
    uint8_t useKind;
};

// The heading has to be skipped without an error. The jump from 1 to 12 shows that slots follow
// the skill number, not the record's position.
const std::string kThreeSkills =
    "[SKILL LIST]\n"
    "skill = 0  Mining   1 0\n"
    "skill = 1  Fishing  1 2\n"
    "skill = 12 Magic-Resistance 0 1\n";
const std::vector<Skill> kThreeSkillsRead = {
    {0, "Mining", 1, 0}, {1, "Fishing", 1, 2}, {12, "Magic-Resistance", 0, 1}};

TEST(SkillConfigReaderTest, ReadsSkillsBySkillNumber) {
    struct Row {
        const char* name;
        std::string text;
        int result;
        std::vector<Skill> skills;  // every filled slot
        const char* path = "contents/Skillcfg.txt";
        bool crlf = false;
    };
    // The use kind is stored in one byte: 258 is 0x102, so 2 remains. Names keep 20 characters,
    // which cuts the long one after "Mastery-A". Slot 59 is the last, so number 60 fails and
    // stores nothing. With "yes" as the usable flag both values stay 0, while with "two" as the
    // use kind the flag 1 read before it is kept.
    const Row rows[] = {
        {"a header and three records", kThreeSkills, 1, kThreeSkillsRead},
        {"CR-LF line ends and a mixed-case file name", kThreeSkills, 1, kThreeSkillsRead,
         "Contents/SKILLCFG.TXT", true},
        {"the use kind keeps its low byte", "skill 2 Alchemy 1 258\n", 1, {{2, "Alchemy", 1, 2}}},
        {"the last slot", "skill 59 Last 0 0\n", 1, {{59, "Last", 0, 0}}},
        {"a name longer than its field is cut",
         "skill 3 Long-Sword-Mastery-Advanced 1 0\n",
         1,
         {{3, "Long-Sword-Mastery-A", 1, 0}}},
        {"two records of the same skill number",
         "skill 4 A 1 0\nskill 4 B 1 0\n",
         0,
         {{4, "A", 1, 0}}},
        {"a word as the usable flag", "skill 5 Bad yes 0\n", 0, {{5, "Bad", 0, 0}}},
        {"a word as the use kind", "skill 5 Bad 1 two\n", 0, {{5, "Bad", 1, 0}}},
        {"a truncated last record",
         kThreeSkills + "skill 6 Half\n",
         0,
         {kThreeSkillsRead[0], kThreeSkillsRead[1], kThreeSkillsRead[2], {6, "Half", 0, 0}}},
        {"a skill number past the table", "skill 60 Over 1 0\n", 0, {}},
        {"a usable flag too long for 32 bits",
         "skill 7 Big 12345678901234 0\n",
         0,
         {{7, "Big", 0, 0}}},
        {"a missing file", kThreeSkills, 0, {}, "contents/skills.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new tree per row, so skills of an earlier row cannot turn up as duplicates.
        ContentTree tree;
        tree.Write(row.path, row.crlf ? WithCrLf(row.text) : row.text);
        CGame& game = tree.game();
        EXPECT_EQ(game.LoadSkillConfig(), row.result);

        size_t filled = 0;
        // Counting the slots in use catches a skill stored under a number the row does not list.
        for (const auto& skill : game.skills) filled += skill != nullptr;
        EXPECT_EQ(filled, row.skills.size());
        for (const Skill& want : row.skills) {
            const CSkill* const skill = game.skills[want.slot].get();
            ASSERT_NE(skill, nullptr) << "slot " << want.slot;
            EXPECT_EQ(skill->name, want.name);
            EXPECT_EQ(skill->isUsable, want.isUsable);
            EXPECT_EQ(skill->useKind, want.useKind);
            // The file has no column for the level, so a skill just read must have level 0.
            EXPECT_EQ(skill->level, 0);
        }
    }
}

}  // namespace
