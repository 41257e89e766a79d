// The per-character settings file: the written text, reading it back, the read rules and
// clamps, the defaults without a file, the names that make no path, and the sprite sets that
// the options switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "platform/input.h"
#include "support/archive_fixture.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// Relative to the root of the content tree. The folder is the player name that the fixture sets,
// so the two must agree.
constexpr char kAldricFile[] = "DATA/Aldric/Settings.cfg";

// Each test gets its own content tree and a game whose player is Aldric. The game is only a
// reference into the tree, so the tree has to be declared first: members are initialised in the
// order of their declaration.
class SettingsFileTest : public ::testing::Test {
  protected:
    SettingsFileTest() : game(tree.game()) { std::strcpy(game.playerName, "Aldric"); }

    // Reads the text as Aldric's file.
    void Read(const std::string& text) {
        // Replaces the whole file. Fields whose keys are not in the text keep what an earlier Read
        // or the test gave them, so several reads in one test build on each other.
        tree.Write(kAldricFile, text);
        game.LoadSettings();
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(tree.Path() + "/" + relative);
    }

    ContentTree tree;
    CGame& game;
};

TEST_F(SettingsFileTest, WritesEveryOptionInItsOrderAndReadsItBack) {
    game.LoadSettings();  // no file yet: the folders are made, the defaults set
    ASSERT_TRUE(Exists("DATA/Aldric"));
    EXPECT_FALSE(Exists(kAldricFile));

    game.settingM = 7;  // any non-zero flag is written as 1
    // The first load found no file and its defaults opened the guide map. "GuideMap" is written
    // from the open state of that dialog, so it has to be closed to give 0.
    game.CloseDialogBox(DLG_GUIDE_MAP);
    game.guideMapZoom = 0;
    game.autoScreenshot = 1;
    game.soundOn = 0;
    game.musicOn = 1;
    game.soundVolume = 35;
    game.musicVolume = 0;
    game.shoutsOn = 0;
    game.whispersOn = 1;
    game.hudStyle = 2;
    game.showGrid = 1;
    game.gridColour = 7;
    game.gridTransparent = 1;
    game.transparentDialogs = 1;
    game.windowsKeyAllowed = 1;
    game.detailLevel = 1;
    // Only two limits have a code in the file: 300 is written as "Item-Grounds = 0" and 100 as 1.
    game.groundItemLimit = 300;
    game.showGlares = 0;
    game.showStars = 1;
    game.showShadows = 0;
    game.showColours = 1;
    game.hideTrees = 1;
    game.showSteps = 0;
    game.showAfk = 0;
    game.redSteps = 0;
    game.npcHealthBar = 1;
    game.lowSprites = 0;
    game.resolutionSetting = 2;
    game.roofs = 0;
    game.transparentBag = 1;
    game.staggerDamage = 1;
    game.candySize = 0;
    game.showShine = 1;
    // This option lives in the input state and not directly in the game; its key is "ModernMouse".
    game.input.absoluteCursor = 1;
    game.oldCamera = 1;
    game.netGraph = 0;
    game.questHelper = 0;
    game.SaveSettings();

    // The whole text is compared, so the order of the keys, the spaces round '=' and the CRLF line
    // ends are fixed as well. The order is not quite that of the assignments above: "Detail" and
    // "Item-Grounds" come before "Windows-Key".
    const std::string expected =
        "SettingM = 1\r\nGuideMap = 0\r\nZoom = 0\r\nAutoSS = 1\r\nSound = 0\r\nMusic = 1\r\n"
        "SoundLevel = 35\r\nMusicLevel = 0\r\nShout = 0\r\nWhisper = 1\r\nBarType = 2\r\n"
        "ShowGrid = 1\r\nGridColor = 7\r\nGridTransparency = 1\r\nTransparency = 1\r\n"
        "Detail = 1\r\nItem-Grounds = 0\r\nWindows-Key = 1\r\nGlares = 0\r\nStars = 1\r\n"
        "Shadows = 0\r\nColors = 1\r\nTrees = 1\r\nSteeps = 0\r\nAfks = 0\r\nRedSteeps = 0\r\n"
        "BarraNpc = 1\r\nLowSprites = 0\r\nResolution = 2\r\nRoofs = 0\r\nTransBag = 1\r\n"
        "StaggerDmg = 1\r\nCandySize = 0\r\nShowShin = 1\r\nModernMouse = 1\r\nOldCamera = 1\r\n"
        "NetGraph = 0\r\nQuestHelper = 0\r\n";
    EXPECT_EQ(tree.Read(kAldricFile), expected);

    // Everything changed away, then read back.
    game.settingM = 0;
    game.guideMapZoom = 1;
    game.soundVolume = 99;
    game.hudStyle = 0;
    game.gridColour = 0;
    game.detailLevel = 3;
    game.groundItemLimit = 100;
    game.hideTrees = 0;
    game.resolutionSetting = 0;
    game.input.absoluteCursor = 0;
    game.netGraph = 1;
    game.LoadSettings();
    EXPECT_EQ(game.settingM, 1);
    EXPECT_EQ(game.guideMapZoom, 0);
    EXPECT_EQ(game.soundVolume, 35);
    // A stored volume of 0 has to stay 0 and must not be taken for a missing value, which would
    // give the default of 100.
    EXPECT_EQ(game.musicVolume, 0);
    EXPECT_EQ(game.hudStyle, 2);
    EXPECT_EQ(game.gridColour, 7);
    EXPECT_EQ(game.gridTransparent, 1);
    EXPECT_EQ(game.windowsKeyAllowed, 1);
    EXPECT_EQ(game.detailLevel, 1);
    // Comes from "Item-Grounds = 0"; the field was set to 100 just before, so the load really
    // changed it.
    EXPECT_EQ(game.groundItemLimit, 300);
    EXPECT_EQ(game.hideTrees, 1);
    EXPECT_EQ(game.resolutionSetting, 2);
    EXPECT_EQ(game.input.absoluteCursor, 1);
    EXPECT_EQ(game.netGraph, 0);
    EXPECT_EQ(game.questHelper, 0);
    // The dialog was closed before saving, and a "GuideMap = 0" in the file does not open it
    // again.
    EXPECT_EQ(game.dialogOpen[DLG_GUIDE_MAP], 0);
}

TEST_F(SettingsFileTest, ReadRulesAndClamps) {
    // One text to load and the one value it must produce. The field is a function because the
    // options differ in type, one sits inside the input state, and some rows combine two fields in
    // one number.
    struct Row {
        const char* name;
        std::string text;
        std::function<int32_t(const CGame&)> field;
        int32_t expected;
    };
    // The volume is cut to its low byte before its range is checked: 300 is 256 + 44 and gives 44,
    // while -5 becomes 251, which is above 100 and is held to 100.
    const auto soundVolume = [](const CGame& g) { return g.soundVolume; };
    // A transparent grid has an odd colour and an opaque one an even colour. The load moves a
    // colour within its pair to match, so 3 becomes 2 when opaque and 4 becomes 5 when
    // transparent; 12 and -2 are out of range and fall back to the first pair, giving 1 and 0. The
    // order of the two lines in the file does not matter.
    const auto gridColour = [](const CGame& g) { return int32_t{g.gridColour}; };
    // Rows that expect 5 rest on the markers set in the loop. "SoundLevel" is not taken for
    // "Sound", so soundOn stays at 5. In "Sound = Music = 0" the word "Music" is used up as the
    // value of "Sound": it is no number and gives 0, and musicOn keeps its marker, so the sum is 0
    // * 10 + 5 = 5. The "Stars" row adds two flags and reaches 0 only if both lines were read in
    // spite of their carriage returns.
    const Row rows[] = {
        {"volume: the low byte", "SoundLevel = 300", soundVolume, 44},
        {"volume below 0", "SoundLevel = -5", soundVolume, 100},
        {"volume above 100", "MusicLevel = 101", [](const CGame& g) { return g.musicVolume; }, 100},
        {"volume 0 stays", "SoundLevel = 0", soundVolume, 0},
        {"detail above 3", "Detail = 7", [](const CGame& g) { return g.detailLevel; }, 3},
        {"detail below 0", "Detail = -1", [](const CGame& g) { return g.detailLevel; }, 3},
        {"bar type outside 0..2", "BarType = 5", [](const CGame& g) { return int32_t{g.hudStyle}; },
         0},
        {"resolution: the low 16 bits", "Resolution = 65538",
         [](const CGame& g) { return int32_t{g.resolutionSetting}; }, 2},
        {"only 1 switches a flag on", "Zoom = 2", [](const CGame& g) { return g.guideMapZoom; }, 0},
        {"ground items 1 is 100", "Item-Grounds = 1",
         [](const CGame& g) { return g.groundItemLimit; }, 100},
        {"ground items otherwise 300", "Item-Grounds = 0",
         [](const CGame& g) { return g.groundItemLimit; }, 300},
        {"grid colour 3 transparent", "GridColor = 3\nGridTransparency = 1", gridColour, 3},
        {"grid colour 3 opaque", "GridColor = 3\nGridTransparency = 0", gridColour, 2},
        {"grid colour 4 made transparent, in any order", "GridTransparency = 1\nGridColor = 4",
         gridColour, 5},
        {"grid colour out of range", "GridColor = 12\nGridTransparency = 1", gridColour, 1},
        {"grid colour negative, opaque", "GridColor = -2\nGridTransparency = 0", gridColour, 0},
        {"the longer key wins", "SoundLevel = 50", [](const CGame& g) { return g.soundOn; }, 5},
        {"a longer token counts as its key", "Sounds = 0", [](const CGame& g) { return g.soundOn; },
         0},
        {"a missing value takes the next key", "Sound = Music = 0",
         [](const CGame& g) { return g.soundOn * 10 + g.musicOn; }, 5},
        {"not a number", "Shout = yes", [](const CGame& g) { return g.shoutsOn; }, 0},
        {"a number past 32 bits", "NetGraph = 99999999999",
         [](const CGame& g) { return g.netGraph; }, 0},
        {"leading zeros and a sign", "Whisper = +001", [](const CGame& g) { return g.whispersOn; },
         1},
        {"lines of a Windows editor", "Stars = 0\r\nShadows = 0\r\n",
         [](const CGame& g) { return g.showStars + g.showShadows; }, 0},
        {"the mouse option", "ModernMouse = 1",
         [](const CGame& g) { return int32_t{g.input.absoluteCursor}; }, 1},
    };
    for (const Row& row : rows) {
        // Markers that no rule produces, so that a field the file leaves alone shows.
        game.soundOn = 5;
        game.musicOn = 5;
        // The colour and the transparency are corrected together, so both are put back; otherwise
        // the grid rows would depend on the rows before them.
        game.gridColour = 0;
        game.gridTransparent = 0;
        Read(row.text);
        EXPECT_EQ(row.field(game), row.expected) << row.name;
    }
    // Without a "GridColor" line the colour stays as it was, whatever the transparency.
    game.gridColour = 4;
    // Had the pair been matched here too, 4 with transparency would have become 5.
    Read("GridTransparency = 1");
    EXPECT_EQ(game.gridColour, 4);
}

TEST_F(SettingsFileTest, IconBarsAndTheGuideMapFollowTheirOptions) {
    Read("BarType = 5");  // held to 0: the full bar
    EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], 1);
    // The same game is used throughout, so each read must also close the bar that the one before
    // it opened.
    Read("BarType = 1");
    EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], 0);
    EXPECT_EQ(game.dialogOpen[DLG_SMALL_ICON_BAR], 1);
    Read("BarType = 2");
    EXPECT_EQ(game.dialogOpen[DLG_SMALL_ICON_BAR], 0);
    EXPECT_EQ(game.dialogOpen[DLG_GAUGE_BARS], 1) << "Off shows the three gauges";

    Read("GuideMap = 1");
    EXPECT_EQ(game.dialogOpen[DLG_GUIDE_MAP], 1);
    Read("GuideMap = 0");  // only ever opens it
    EXPECT_EQ(game.dialogOpen[DLG_GUIDE_MAP], 1);
}

// The Windows-Key option holds the two Windows keys back through the platform (0) or lets
// them pass (1); a file without the key leaves the platform as it was.
TEST_F(SettingsFileTest, TheWindowsKeyOptionHoldsTheSystemKeysBack) {
    // The input of the host that this game runs on, where the effect of the option can be seen.
    platform::Input& input = tree.host().input();
    struct Case {
        const char* text;
        bool held;
    };
    // The order of the cases matters. "Detail = 1" has no Windows key and expects the state left
    // by the case before it, and 7 follows the 1 to show that any number other than 1 holds the
    // keys back again.
    for (const Case& c : {Case{"Windows-Key = 0", true}, Case{"Detail = 1", true},
                          Case{"Windows-Key = 1", false}, Case{"Windows-Key = 7", true}}) {
        SCOPED_TRACE(c.text);
        Read(c.text);
        EXPECT_EQ(input.SystemKeysHeld(), c.held);
    }
}

TEST_F(SettingsFileTest, AFileWithoutKeysLeavesEveryOption) {
    // None of these three values is a default (2, 100 and 0), so falling back to the defaults
    // would show.
    game.detailLevel = 1;
    game.soundVolume = 12;
    game.windowsKeyAllowed = 1;
    // An empty or meaningless file still counts as a file, so the defaults are not applied. The
    // last text needs its explicit length of 4 because it begins with a zero byte.
    for (const std::string& text : {std::string(), std::string("just words = 4 and 1 more\n"),
                                    std::string("\0\xff\x01=", 4)}) {
        Read(text);
        EXPECT_EQ(game.detailLevel, 1);
        EXPECT_EQ(game.soundVolume, 12);
        EXPECT_EQ(game.windowsKeyAllowed, 1);
        // The defaults would have opened the guide map, so a closed one is a further sign that
        // they were not used.
        EXPECT_EQ(game.dialogOpen[DLG_GUIDE_MAP], 0);
    }
}

// The values the options take without a file.
void ExpectDefaults(const CGame& game) {
    EXPECT_EQ(game.settingM, 0);
    EXPECT_EQ(game.dialogOpen[DLG_GUIDE_MAP], 1);
    EXPECT_EQ(game.guideMapZoom, 1);
    EXPECT_EQ(game.soundOn, 1);
    EXPECT_EQ(game.musicOn, 1);
    EXPECT_EQ(game.soundVolume, 100);
    EXPECT_EQ(game.musicVolume, 100);
    EXPECT_EQ(game.hudStyle, 0);
    // The style is 0, yet the icon bar stays closed. A file that yields style 0, such as "BarType
    // = 5", does open it.
    EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], 0);  // no bar opened
    EXPECT_EQ(game.windowsKeyAllowed, 0);
    EXPECT_EQ(game.detailLevel, 2);
    EXPECT_EQ(game.groundItemLimit, 100);
    EXPECT_EQ(game.showGlares, 1);
    EXPECT_EQ(game.hideTrees, 0);
    EXPECT_EQ(game.showSteps, 1);
    EXPECT_EQ(game.resolutionSetting, 0);
    EXPECT_EQ(game.input.absoluteCursor, 0);
    EXPECT_EQ(game.netGraph, 1);
    EXPECT_EQ(game.questHelper, 1);
    // Checked although the text that SaveSettings writes has no key for it.
    EXPECT_EQ(game.showItemBoxes, 1);
}

TEST_F(SettingsFileTest, WithoutAReadableFileTheDefaults) {
    for (const bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder where the file should be" : "no file");
        // A new tree for each case, since the folder made for the second one must not be there for
        // the first.
        ContentTree fresh;
        CGame& other = fresh.game();
        std::strcpy(other.playerName, "Aldric");
        // Makes "Settings.cfg" itself a directory: the path exists but cannot be read as a file.
        if (folderInItsPlace) std::filesystem::create_directories(fresh.Path() + "/" + kAldricFile);
        // Both fields are moved off their defaults, so that the load has to put them back.
        other.hideTrees = 1;
        other.detailLevel = 0;
        other.LoadSettings();
        ExpectDefaults(other);
    }
}

TEST_F(SettingsFileTest, TheEmptyNameUsesTheFileInData) {
    // Without a name the folder level drops out of the path and the file lies directly in DATA,
    // for reading and for writing.
    game.playerName[0] = '\0';
    tree.Write("DATA/Settings.cfg", "Detail = 0\r\n");
    game.LoadSettings();
    EXPECT_EQ(game.detailLevel, 0);
    game.detailLevel = 1;
    game.SaveSettings();
    EXPECT_NE(tree.Read("DATA/Settings.cfg").find("Detail = 1\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, NamesThatCannotBeAFolderReadAndWriteNothing) {
    // A file where such a name would lead, so that a read of it would show.
    tree.Write("Settings.cfg", "Detail = 0\n");
    tree.Write("DATA/Settings.cfg", "Detail = 0\n");
    // Each name breaks one rule: eleven characters where ten are allowed, the parent folder, a
    // slash, a backslash, a space, and a byte outside ASCII.
    for (const char* name : {"ElevenChars", "..", "a/b", "a\\b", "two words", "caf\xe9"}) {
        SCOPED_TRACE(name);
        // Clearing the whole array and copying at most its size less one keeps the name
        // terminated, whatever its length.
        std::memset(game.playerName, 0, sizeof(game.playerName));
        std::strncpy(game.playerName, name, sizeof(game.playerName) - 1);
        // With 1 here, the three outcomes can be told apart: reading one of the planted files
        // would give 0, leaving the options alone would give 1, and the defaults give 2.
        game.detailLevel = 1;
        game.LoadSettings();
        ExpectDefaults(game);
        game.SaveSettings();
    }
    // No folder or file was made anywhere but the two written above.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Path())) {
        files.push_back(std::filesystem::relative(entry.path(), tree.Path()).string());
    }
    // The order in which a directory is walked is unspecified.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"DATA", "DATA/Settings.cfg", "Settings.cfg"}));
    // The refused saves held a detail level of 2, so an unchanged 0 shows that none of them
    // reached this file.
    EXPECT_EQ(tree.Read("DATA/Settings.cfg"), "Detail = 0\n");

    // Ten letters, digits, '_' and '-' are a name.
    std::strcpy(game.playerName, "Ab_1-xyz90");
    // There is no file for this name yet; loading alone makes its folder, which shows that the
    // name was accepted.
    game.LoadSettings();
    EXPECT_TRUE(Exists("DATA/Ab_1-xyz90"));
}

// An archive of `entries` one-frame entries.
std::string Archive(int entries, bool apk) {
    const std::string bmp =
        test_support::EncodeIndexedBmp({{0, 1}}, 8, {{0, 0, 0}, {255, 255, 255}});
    // All entries share one bitmap of two pixels by one, described by a single frame of that size.
    // Only the number of entries and the archive's name matter to the test.
    std::vector<test_support::EntrySpec> specs(static_cast<size_t>(entries),
                                               {{test_support::FrameSpec{0, 0, 2, 1, 0, 0}}, bmp});
    return test_support::EncodeArchive(specs, apk);
}

TEST_F(SettingsFileTest, OptionsSwitchTheirSpriteSetsOnEveryRead) {
    struct Set {
        const char* archive;
        int entries;
        bool apk;
    };
    // Each archive must hold enough entries for the slots checked below: "effect7" has 12 for
    // slots 45 to 56. "item-pack" has 27, more than the six slots 301 to 306 that are checked for
    // it.
    const Set sets[] = {
        {"effect2", 3, false},      {"effect7", 12, false},    {"effect11", 14, false},
        {"Magic-Effect", 5, true},  {"Tile422-429", 8, false}, {"Tile382-387", 6, false},
        {"Tile370-381", 12, false}, {"objects7", 7, false},    {"item-pack", 27, false}};
    for (const Set& set : sets) {
        const std::string extension = set.apk ? ".apk" : ".pak";
        tree.Write(std::string("sprites/") + set.archive + extension,
                   Archive(set.entries, set.apk));
        // The second archive, with "b" after its name, is the one used while the option is 1. Its
        // contents are the same, so only the name tells which was loaded.
        tree.Write(std::string("sprites/") + set.archive + "b" + extension,
                   Archive(set.entries, set.apk));
    }
    enum Table { kSprites, kTiles, kEffects };
    struct Row {
        const char* key;
        Table table;
        int first, last;
        const char* archive;
        bool nextSlotEmpty = true;  // false where the next set follows at once
    };
    // One key can switch several sets: "LowSprites" has three and "Roofs" four. Slot 381 ends one
    // roof set and 382 begins another, so there the slot after the last is not expected to be
    // empty.
    const Row rows[] = {
        {"RedSteeps", kEffects, 10, 12, "effect2"},
        {"LowSprites", kEffects, 45, 56, "effect7"},
        {"LowSprites", kEffects, 89, 102, "effect11"},
        {"LowSprites", kEffects, 168, 172, "Magic-Effect"},
        {"Roofs", kTiles, 422, 429, "Tile422-429"},
        {"Roofs", kTiles, 382, 387, "Tile382-387"},
        {"Roofs", kTiles, 370, 381, "Tile370-381", false},
        {"Roofs", kTiles, 242, 248, "objects7"},
        {"CandySize", kSprites, 301, 306, "item-pack"},
    };
    // A sprite is recognised by its name, which is that of its archive; an empty slot gets a text
    // that no archive here uses.
    const auto nameAt = [&](Table table, int slot) -> std::string {
        const auto& sprite = table == kSprites ? game.sprites[static_cast<size_t>(slot)]
                             : table == kTiles ? game.tileSprites[static_cast<size_t>(slot)]
                                               : game.effectSprites[static_cast<size_t>(slot)];
        return sprite != nullptr ? sprite->name : "(empty)";
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.archive);
        Read(std::string(row.key) + " = 1");
        EXPECT_EQ(nameAt(row.table, row.first), std::string(row.archive) + "b");
        EXPECT_EQ(nameAt(row.table, row.last), std::string(row.archive) + "b");
        if (row.nextSlotEmpty) {
            EXPECT_EQ(nameAt(row.table, row.last + 1), "(empty)");  // the set's count, no more
        }
        // Switching back on the same slots shows that sprites already loaded are replaced, and not
        // only empty slots filled.
        Read(std::string(row.key) + " = 0");
        EXPECT_EQ(nameAt(row.table, row.first), row.archive);
        EXPECT_EQ(nameAt(row.table, row.last), row.archive);
    }
    // Without the option in the file nothing is reloaded.
    game.effectSprites[10].reset();
    Read("Detail = 1");
    EXPECT_EQ(nameAt(kEffects, 10), "(empty)");
}

}  // namespace
