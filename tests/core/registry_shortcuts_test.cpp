// The selected spell and the first five hot keys in the key-value store: read when the game
// object is made, written at shutdown, each as its value plus 1.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless_host.h"
#include "platform/key_value_store.h"
#include "support/headless_client.h"
#include "support/platform_temp_dir.h"

namespace {

using test_support::HeadlessClient;
using test_support::PlatformTempDir;

// The path under which "Magic" and "ShortCut0" to "ShortCut4" are kept. The damaged-file test
// spells the same path out again with a closing backslash, because there it is part of each line
// of the file.
const std::string kKey = "Software\\Orvantique\\Kestrovia\\Settings";

// One value put in the store before the game object is made. A value that should be missing is
// left out of the row's list, not given as nullopt, because the loop dereferences the optional
// unchecked.
struct Stored {
    const char* name;
    std::optional<uint32_t> value;
};

TEST(RegistryShortcutsTest, ReadingTakesEachValueLessOneWithinItsRange) {
    struct Row {
        const char* name;
        std::vector<Stored> stored;
        int16_t magic;
        std::vector<int16_t> hotkeys;  // entries 0..4
    };
    // Magic is taken from 1 to 100 and a shortcut from 1 to 200; outside that the field is -1, so
    // 150 becomes 149 while 201 and 0 become -1. A missing shortcut does more than one out of
    // range: with "ShortCut1" absent the stored 7, 8 and 9 are not taken either, and only the 3 of
    // "ShortCut0" arrives, as 2.
    const Row rows[] = {
        {"nothing stored", {}, -1, {-1, -1, -1, -1, -1}},
        {"magic 0 is none", {{"Magic", 0u}}, -1, {-1, -1, -1, -1, -1}},
        {"magic 101 is out of range", {{"Magic", 101u}}, -1, {-1, -1, -1, -1, -1}},
        {"magic 100 is spell 99", {{"Magic", 100u}}, 99, {-1, -1, -1, -1, -1}},
        {"shortcut 150 is spell 49",
         {{"Magic", 1u},
          {"ShortCut0", 1u},
          {"ShortCut1", 200u},
          {"ShortCut2", 150u},
          {"ShortCut3", 201u},
          {"ShortCut4", 0u}},
         0,
         {0, 199, 149, -1, -1}},
        {"a missing shortcut ends the reading",
         {{"Magic", 5u},
          {"ShortCut0", 3u},
          {"ShortCut2", 7u},
          {"ShortCut3", 8u},
          {"ShortCut4", 9u}},
         4,
         {2, -1, -1, -1, -1}},
        {"without magic nothing is read", {{"ShortCut0", 3u}}, -1, {-1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        // A new client for each row, so that the game does not see the values stored for the row
        // before.
        HeadlessClient client;
        for (const Stored& stored : row.stored) {
            client.host().store().SetNumber(kKey, stored.name, *stored.value);
        }
        const auto game = std::make_unique<CGame>(client.host());
        EXPECT_EQ(game->selectedMagic, row.magic) << row.name;
        EXPECT_EQ(game->hotkeySelection, -1) << row.name;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(game->hotkeys[i], row.hotkeys[i]) << row.name << i;
    }
}

TEST(RegistryShortcutsTest, AValueOfAnotherKindIsUnreadable) {
    HeadlessClient client;
    // Converted to a number, the text "5" would give spell 4; the -1 below shows that it is not
    // converted.
    client.host().store().SetText(kKey, "Magic", "5");
    const auto game = std::make_unique<CGame>(client.host());
    EXPECT_EQ(game->selectedMagic, -1);
}

TEST(RegistryShortcutsTest, WritingStoresEachFieldPlusOneOrZero) {
    HeadlessClient client;
    const auto game = std::make_unique<CGame>(client.host());
    game->selectedMagic = 99;
    // The edges of the range and a step past them: -1 is written as 0, 0 as 1 and 199 as 200,
    // while 200 is out of range and is written as 0, just like an empty entry.
    const int16_t hotkeys[5] = {-1, 0, 199, 200, 120};
    for (int i = 0; i < 5; ++i) game->hotkeys[i] = hotkeys[i];
    game->hotkeys[5] = 7;  // the sixth entry is not kept
    game->SaveRegistrySettings();

    const platform::KeyValueStore& store = client.host().store();
    EXPECT_EQ(store.GetNumber(kKey, "Magic"), 100u);
    const uint32_t expected[5] = {0, 1, 200, 0, 121};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(store.GetNumber(kKey, "ShortCut" + std::to_string(i)), expected[i]) << i;
    }
    // The value has to be absent, which is not the same as a stored 0.
    EXPECT_EQ(store.GetNumber(kKey, "ShortCut5"), std::nullopt);

    // What was written reads back the same.
    const auto next = std::make_unique<CGame>(client.host());
    EXPECT_EQ(next->selectedMagic, 99);
    EXPECT_EQ(next->hotkeys[2], 199);
    // This entry held 200, which was written as 0, so it comes back as -1 and not as it was.
    EXPECT_EQ(next->hotkeys[3], -1);
}

// A headless platform whose key-value store is the file "settings.reg" in the folder.
std::unique_ptr<platform::HeadlessPlatform> HostWithStoreFile(const PlatformTempDir& dir) {
    platform::PlatformOptions options;
    options.headless = true;
    options.dataRoot = dir.Path();
    options.storePath = dir.Path() + "/settings.reg";
    return platform::CreateHeadlessPlatform(options);
}

TEST(RegistryShortcutsTest, ShortcutsSurviveARestartThroughTheStoreFile) {
    PlatformTempDir dir;
    {
        // The block destroys the first game and host before the second host is made, so the values
        // have to come back through the file. The host is declared first because the game is built
        // on it and must be destroyed before it.
        const auto host = HostWithStoreFile(dir);
        const auto game = std::make_unique<CGame>(*host);
        game->selectedMagic = 42;
        const int16_t hotkeys[5] = {3, -1, 149, 199, 0};
        for (int i = 0; i < 5; ++i) game->hotkeys[i] = hotkeys[i];
        game->SaveRegistrySettings();
    }
    const auto host = HostWithStoreFile(dir);
    const auto game = std::make_unique<CGame>(*host);
    EXPECT_EQ(game->selectedMagic, 42);
    const int16_t expected[5] = {3, -1, 149, 199, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->hotkeys[i], expected[i]) << i;
}

TEST(RegistryShortcutsTest, ADamagedStoreFileGivesTheDefaults) {
    const std::string prefix = "Software\\Orvantique\\Kestrovia\\Settings\\";
    struct Row {
        const char* name;
        std::string file;
        int16_t magic;
        int16_t hotkey0;
    };
    // A number counts only as "n:" and decimal digits that fit 32 bits. 4294967297 is 2^32 + 1 and
    // would wrap to 1, which is spell 0, so the expected -1 rules out wrapping. A bad "Magic" also
    // keeps the good "ShortCut0" from being read, while a bad "ShortCut0" leaves the magic before
    // it at 8 - 1 = 7. The explicit length of the first text is needed because it starts with a
    // zero byte.
    const Row rows[] = {
        {"binary garbage", std::string("\x00\xFF\x13=\n\x80n:5\r\n", 10), -1, -1},
        {"magic not a number", prefix + "Magic = n:five\n" + prefix + "ShortCut0 = n:3\n", -1, -1},
        {"magic past 32 bits", prefix + "Magic = n:4294967297\n" + prefix + "ShortCut0 = n:3\n", -1,
         -1},
        {"magic negative", prefix + "Magic = n:-1\n" + prefix + "ShortCut0 = n:3\n", -1, -1},
        {"first shortcut damaged", prefix + "Magic = n:8\n" + prefix + "ShortCut0 = 3\n", 7, -1},
        {"all good", prefix + "Magic = n:8\n" + prefix + "ShortCut0 = n:3\n", 7, 2},
    };
    for (const Row& row : rows) {
        PlatformTempDir dir;
        dir.WriteFile("settings.reg", row.file);
        const auto host = HostWithStoreFile(dir);
        const auto game = std::make_unique<CGame>(*host);
        EXPECT_EQ(game->selectedMagic, row.magic) << row.name;
        EXPECT_EQ(game->hotkeys[0], row.hotkey0) << row.name;
        for (int i = 1; i < 5; ++i) EXPECT_EQ(game->hotkeys[i], -1) << row.name << i;
    }
}

TEST(RegistryShortcutsTest, AStoreThatCannotBeWrittenIsNotReported) {
    PlatformTempDir dir;
    // Writing a file below "settings.reg" makes that name a folder, so the store can neither read
    // nor replace it as a file.
    dir.WriteFile("settings.reg/in-the-way", "a folder where the file should be");
    const auto host = HostWithStoreFile(dir);
    const auto game = std::make_unique<CGame>(*host);
    EXPECT_EQ(game->selectedMagic, -1);
    game->selectedMagic = 5;
    game->SaveRegistrySettings();
    EXPECT_TRUE(host->MessageBoxes().empty());
}

}  // namespace
