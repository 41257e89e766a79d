// The initialisation on the generated sample tree: what it sets up, the command-line tokens,
// the first sprites per screen size, and the message box of each missing or damaged required
// file, after which the program ends with status 1.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/game.h"
#include "media/screen_mode.h"
#include "platform/headless_host.h"
#include "platform/platform.h"
#include "support/archive_fixture.h"
#include "support/content_tree.h"
#include "world/map_data.h"

namespace {

using test_support::ContentTree;

// Runs CGame::Init over a generated content tree on a headless platform, then compares the game's
// fields and the host's recorded message boxes with expected values. The tree is built once and
// shared through static members, while SetUp gives each test its own host and game. Tests that
// need another setup make further hosts or games over the same tree. Two of them change files on
// disk, so they keep the original bytes and put them back for whatever runs next. The screen mode
// lives outside the fixture, so it is saved at construction and restored in the destructor.
class InitTest : public ::testing::Test {
  protected:
    // The result is only stored here. SetUp asserts it, so a failed generation stops each test
    // with a message before a game is built.
    static void SetUpTestSuite() {
        tree = std::make_unique<ContentTree>();
        generated = tree->GenerateSample();
    }
    static void TearDownTestSuite() { tree.reset(); }

    // A failed ASSERT returns from SetUp at once and GoogleTest then skips the test body, so no
    // body runs with host or game still null.
    void SetUp() override {
        ASSERT_TRUE(generated) << "the sample generator failed (KV_SOURCE_DIR names the source)";
        host = NewHost();
        game = std::make_unique<CGame>(*host);
    }
    // The destructor also runs after a failed assertion in the body, so a screen mode set by one
    // test does not carry over into the next.
    ~InitTest() override { SetScreenMode(savedMode); }

    // A fresh headless platform over the shared tree.
    static std::unique_ptr<platform::HeadlessPlatform> NewHost(bool audio = true) {
        // The data root is the shared tree, so a file that a test writes or removes there is what
        // a host made this way finds. Passing audio as false gives a host without a sound device.
        platform::PlatformOptions options;
        options.headless = true;
        options.audio = audio;
        options.dataRoot = tree->Path();
        return platform::CreateHeadlessPlatform(options);
    }

    static inline std::unique_ptr<ContentTree> tree;
    static inline bool generated = false;
    // Initialised while the fixture is constructed, before SetUp and the body, so it holds the
    // mode from before the test touched anything.
    const int16_t savedMode = GetScreenMode();
    // Must stay declared before game. The game is built from *host, and members are destroyed in
    // reverse order, so the game goes while its host still exists.
    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<CGame> game;
};

TEST_F(InitTest, TheSampleTreeInitialises) {
    // Init returns 1 on success. ASSERT is used because the checks below read data that a failed
    // Init would not have filled.
    ASSERT_EQ(game->Init("1"), 1);
    EXPECT_TRUE(host->MessageBoxes().empty());
    EXPECT_EQ(game->commandReady, 1);
    EXPECT_NE(game->mapData, nullptr);
    EXPECT_EQ(game->mapData->pivotX, 0);
    EXPECT_EQ(game->dialogOrder[99], 30);
    EXPECT_EQ(game->soundVolume, 100);
    EXPECT_EQ(game->musicVolume, 100);
    EXPECT_EQ(game->previewDirection, 4);
    // The readers ran: a quest of each file, the achievements, the game texts.
    EXPECT_EQ(game->questRecords[1].type, QUEST_TYPE_CONTRIBUTION);
    // The three quest files fill one table under separate numbers: 1 comes from Quest.txt, 101
    // from ItemQuest.txt and 201 from StatedQuest.txt.
    EXPECT_STREQ(game->questRecords[101].rewardText, "Long Sword");
    EXPECT_STREQ(game->questRecords[201].rewardText, "Iron Shield - DR 14%");
    EXPECT_STREQ(game->achievements[0].title, "First Steps");
    EXPECT_STRNE(game->achievements[27].reward, "");
    EXPECT_NE(game->gameMessages[0], nullptr);
    EXPECT_NE(game->skills[0], nullptr);
}

TEST_F(InitTest, ColourTablesInTheDisplaysPixelFormat) {
    // Init accepts a null command line as well as a string.
    ASSERT_EQ(game->Init(nullptr), 1);
    struct Row {
        const char* name;
        const int16_t* table;
        int index;
        int16_t expected;  // 565: red and blue 5 bits, green 6 bits
    };
    // The shifts turn 8-bit levels into 565 levels: red 100 >> 3 is 12, green 153 >> 2 is 38,
    // weapon red 75 >> 3 is 9. The values 31 and 63 are the 5-bit and 6-bit maxima. The zero rows
    // cover entries that Init leaves unset: weapon colour 0, and the indexes just past the last
    // colour of each table.
    const Row rows[] = {
        {"main red 29", game->colourTableR, 29, 31},
        {"main green 28", game->colourTableG, 28, 63},
        {"main blue 27", game->colourTableB, 27, 31},
        {"main red 0", game->colourTableR, 0, 100 >> 3},
        {"main green 16", game->colourTableG, 16, 153 >> 2},
        {"main past 30", game->colourTableR, 31, 0},
        {"weapon 0 stays", game->weaponColourTableR, 0, 0},
        {"weapon green 4", game->weaponColourTableG, 4, 100 >> 2},
        {"weapon red 9", game->weaponColourTableR, 9, 75 >> 3},
        {"weapon past 9", game->weaponColourTableB, 10, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(row.table[row.index], row.expected) << row.name;
}

TEST_F(InitTest, CommandLineTokens) {
    struct Row {
        const char* name;
        const char* commandLine;
        std::vector<std::string> tokens;
        // Null skips the check of firstTokenLower for that row.
        const char* lower;
    };
    // The first five words are kept and later ones dropped, so f and g vanish in the second row.
    // The launcher word is replaced by kvweb in the tokens, while firstTokenLower keeps the
    // lower-cased original. In the last row a single word of 140 characters is cut to 119 in its
    // token, though commandLineCopy still holds the whole line.
    const Row rows[] = {
        {"screen size only", "1", {"1", "", "", "", ""}, "1"},
        {"seven words, six delimiters",
         "Alpha&b=c d,e\tf\ng",
         {"Alpha", "b", "c", "d", "e"},
         "alpha"},
        {"launcher word", "KVLaunchXY 2", {"kvweb", "2", "", "", ""}, "kvlaunchxy"},
        {"too long",
         "0123456789012345678901234567890123456789012345678901234567890123456789"
         "0123456789012345678901234567890123456789012345678901234567890123456789",
         {"01234567890123456789012345678901234567890123456789012345678901234567890123456789"
          "012345678901234567890123456789012345678",
          "", "", "", ""},
         nullptr},
    };
    for (const Row& row : rows) {
        // A new game for each row, so tokens left by a longer line cannot show up in a shorter
        // one.
        const auto owned = std::make_unique<CGame>(*host);
        ASSERT_EQ(owned->Init(row.commandLine), 1) << row.name;
        EXPECT_STREQ(owned->commandLineCopy, row.commandLine) << row.name;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(owned->commandTokens[i], row.tokens[i]) << row.name << " token " << i;
        }
        if (row.lower != nullptr) {
            EXPECT_STREQ(owned->firstTokenLower, row.lower) << row.name;
        }
    }
}

TEST_F(InitTest, WithoutASoundDeviceTheGameRunsSilent) {
    // Declared before the game that uses it, so it is destroyed after that game.
    const auto silentHost = NewHost(false);
    const auto silent = std::make_unique<CGame>(*silentHost);
    ASSERT_EQ(silent->Init(nullptr), 1);
    EXPECT_EQ(silent->soundAvailable, 0);
    EXPECT_EQ(silent->soundOn, 0);
    EXPECT_EQ(silent->musicOn, 0);

    // The counterpart with audio enabled, which shows that the zeros above come from the missing
    // device and are not just the initial values.
    ASSERT_EQ(game->Init(nullptr), 1);
    EXPECT_EQ(game->soundAvailable, 1);
    EXPECT_EQ(game->soundOn, 1);
}

TEST_F(InitTest, FirstSpritesForTheScreenSize) {
    // Four identical entries, each with one frame record and a 2 by 2 bitmap. Four is enough for
    // the interface slots 27, 28, 29 and 32 checked below.
    const std::vector<test_support::EntrySpec> entries(
        4, {{{0, 0, 2, 2, 0, 0}}, test_support::EncodeRgbBmp({{{}, {}}, {{}, {}}})});
    // The dialog archives are .pak files with 77-byte index entries; the interface archive
    // has 8-byte ones. Without the font archive its slots stay empty.
    const std::string dialogs = test_support::EncodeArchive(entries, false, 77);
    // An empty string means that the file is to be absent, so sprfonts.pak is removed and not
    // replaced.
    const std::map<std::string, std::string> fixtures = {
        {"sprites/New-Dialog.pak", dialogs},
        {"sprites/New-Dialog2.pak", dialogs},
        {"sprites/New-Dialog3.pak", dialogs},
        {"sprites/interface2.pak", test_support::EncodeArchive(entries, false)},
        {"sprites/sprfonts.pak", ""},
    };
    // Kept so that the loop at the end can rebuild the tree. An empty value marks a file that is
    // not written back.
    std::map<std::string, std::string> originals;
    for (const auto& [file, bytes] : fixtures) {
        originals[file] = tree->Read(file);
        host->files().Remove(file);
        if (!bytes.empty()) tree->Write(file, bytes);
    }
    struct Row {
        const char* size;
        const char* dialogArchive;
    };
    const Row rows[] = {{"1", "New-Dialog"}, {"2", "New-Dialog2"}, {"3", "New-Dialog3"}};
    for (const Row& row : rows) {
        const auto sized = std::make_unique<CGame>(*host);
        // The size is passed twice, as a program argument before Init and again as Init's own
        // command line.
        ParseCommandLine({"kestrovia", row.size}, *sized);
        ASSERT_EQ(sized->Init(row.size), 1) << row.size;
        // Slots 51 to 53 come from the dialog archive chosen by size, so the sprite name tells
        // which of the three files was opened.
        for (const int slot : {51, 52, 53}) {
            ASSERT_NE(sized->sprites[slot], nullptr) << row.size;
            EXPECT_STREQ(sized->sprites[slot]->name, row.dialogArchive) << row.size;
            EXPECT_GT(sized->sprites[slot]->frameCount, 0) << row.size;
        }
        for (const int slot : {27, 28, 29, 32}) {
            ASSERT_NE(sized->sprites[slot], nullptr) << slot;
            EXPECT_STREQ(sized->sprites[slot]->name, "interface2") << slot;
            EXPECT_FALSE(sized->sprites[slot]->followsDayNight) << slot;
        }
        // Slots 30 and 31 lie between the interface slots but belong to the font archive, which
        // this test has removed.
        EXPECT_EQ(sized->sprites[30], nullptr);
        EXPECT_EQ(sized->sprites[31], nullptr);
    }
    // Entries past an archive's stored count are not read: their slots stay empty.
    tree->Write("sprites/interface2.pak",
                test_support::EncodeArchive({entries.begin(), entries.begin() + 2}, false));
    // With two entries stored, the first two fill slots 27 and 28, while 29 and 32 would need the
    // third and fourth. Init still returns 1, so a short interface archive is not an error.
    const auto shorter = std::make_unique<CGame>(*host);
    ASSERT_EQ(shorter->Init(nullptr), 1);
    EXPECT_NE(shorter->sprites[27], nullptr);
    EXPECT_NE(shorter->sprites[28], nullptr);
    EXPECT_EQ(shorter->sprites[29], nullptr);
    EXPECT_EQ(shorter->sprites[32], nullptr);

    for (const auto& [file, bytes] : originals) {
        host->files().Remove(file);
        if (!bytes.empty()) tree->Write(file, bytes);
    }
}

// A required file missing or damaged: its own message box, Init returns 0 and nothing after
// the failed step ran; through the program, exit status 1.
TEST_F(InitTest, EachMissingOrDamagedRequiredFileHasItsOwnMessageBox) {
    struct Row {
        const char* name;
        const char* file;
        // When set, this text replaces the whole file, so the fault in it is the first thing its
        // reader meets.
        std::optional<std::string> damaged;  // nullopt: removed
        const char* box;
    };
    // The damaged rows cover different kinds of bad input: text that ends in the middle of a
    // record, a word where a number belongs, a quest number of 500 that the table cannot hold, and
    // 31 well-formed achievements, which are more than the reader accepts. Missing and damaged
    // forms of a file give the same box.
    const Row rows[] = {
        {"trees archive missing", "sprites/TREES1.PAK", std::nullopt,
         "ERROR1|File checksum error! Get Update again please!"},
        {"recipes missing", "contents/BItemcfg.txt", std::nullopt,
         "ERROR2|File checksum error! Get Update again please!"},
        {"recipe truncated", "contents/BItemcfg.txt", "BuildItem = Dagger 20 IronBar",
         "ERROR2|File checksum error! Get Update again please!"},
        {"item names missing", "contents/ItemName.cfg", std::nullopt,
         "ERROR|ItemName.cfg file contains wrong infomation."},
        {"spells missing", "contents/magiccfg.txt", std::nullopt,
         "ERROR|MAGICCFG.TXT file contains wrong infomation."},
        {"spell number a word", "contents/magiccfg.txt", "magic = one Heal 1 2 3 4 0 0 1\n",
         "ERROR|MAGICCFG.TXT file contains wrong infomation."},
        {"quests missing", "contents/Quest.txt", std::nullopt,
         "ERROR|Quest.txt file contains wrong infomation."},
        {"quest past the table", "contents/Quest.txt", "quest 500 1 10 20 1 30 100 farm\n",
         "ERROR|Quest.txt file contains wrong infomation."},
        {"item quests missing", "contents/ItemQuest.txt", std::nullopt,
         "ERROR|ItemQuest.txt file contains wrong infomation."},
        {"item quest truncated", "contents/ItemQuest.txt", "quest 101 1 10 20 1 30",
         "ERROR|ItemQuest.txt file contains wrong infomation."},
        {"stated quests missing", "contents/StatedQuest.txt", std::nullopt,
         "ERROR|StatedQuest.txt file contains wrong infomation."},
        {"stated quest bad number", "contents/StatedQuest.txt",
         "quest 201 x 10 20 1 30 Dagger farm 3 2\n",
         "ERROR|StatedQuest.txt file contains wrong infomation."},
        {"skills missing", "contents/Skillcfg.txt", std::nullopt,
         "ERROR|SKILLCFG.TXT file contains wrong infomation."},
        {"skill truncated", "contents/Skillcfg.txt", "skill = 0 Mining 1",
         "ERROR|SKILLCFG.TXT file contains wrong infomation."},
        {"achievements missing", "contents/Achivements.txt", std::nullopt,
         "ERROR|Achivements.txt file contains wrong infomation."},
        {"31 achievements", "contents/Achivements.txt",
         [] {
             std::string text;
             for (int i = 0; i < 31; ++i) text += "Title=T\nDescription=D\nReward=R\n";
             return text;
         }(),
         "ERROR|Achivements.txt file contains wrong infomation."},
    };
    for (const Row& row : rows) {
        const std::string original = tree->Read(row.file);
        // An empty original would mean that the sample lacks the file, and the row would then
        // prove nothing.
        ASSERT_FALSE(original.empty()) << row.file;
        if (row.damaged) {
            tree->Write(row.file, *row.damaged);
        } else {
            ASSERT_TRUE(host->files().Remove(row.file)) << row.file;
        }

        // Hosts keep their message boxes, so each run gets a fresh one. Comparing with a
        // one-element vector also catches a second box from a later step.
        const auto failingHost = NewHost();
        const auto failing = std::make_unique<CGame>(*failingHost);
        EXPECT_EQ(failing->Init(nullptr), 0) << row.name;
        EXPECT_EQ(failingHost->MessageBoxes(), std::vector<std::string>{row.box}) << row.name;
        // A null mapData shows that Init stopped before creating the map.
        EXPECT_EQ(failing->mapData, nullptr) << row.name;

        // The same fault again through App, to check that the failed Init becomes the exit status.
        const auto appHost = NewHost();
        App app(*appHost);
        EXPECT_EQ(app.Run({"kestrovia"}), 1) << row.name;
        EXPECT_EQ(appHost->MessageBoxes(), std::vector<std::string>{row.box}) << row.name;

        // Restored before the next row, so just one file is bad at a time.
        tree->Write(row.file, original);
    }
}

}  // namespace
