// The fuzz harnesses' host: every game over its data tree reads the tree as the host made it,
// whatever the games before it wrote.
#include "fuzz_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/game.h"
#include "sample_town.h"

namespace {

constexpr char kSettings[] = "DATA\\Aldric\\Settings.cfg";
constexpr char kMuted[] = "DATA\\Aldric\\MuteList.txt";

TEST(FuzzHostTest, WhatAGameChangedInTheTreeIsPutBackAsTheHostMadeIt) {
    fuzz_support::FuzzHost host(fuzz_support::DataTree::kSample);
    host.KeepTreeReads();
    const std::optional<std::string> settings = host.host().files().ReadText(kSettings);
    const std::optional<std::string> muted = host.host().files().ReadText(kMuted);
    ASSERT_TRUE(settings.has_value());
    ASSERT_TRUE(muted.has_value());
    {
        // What games write: the settings saved, a muted name's list removed, a friend added,
        // another character's folder, a log at the root, a screenshot.
        const platform::FileSystem& files = host.host().files();
        ASSERT_TRUE(files.WriteText(kSettings, "changed"));
        ASSERT_TRUE(files.Remove(kMuted));
        ASSERT_TRUE(files.WriteText("DATA\\Aldric\\FriendList.txt", "Brisa\n"));
        ASSERT_TRUE(files.CreateFolder("DATA\\Brisa\\Notes"));
        ASSERT_TRUE(files.WriteText("DATA\\Brisa\\Settings.cfg", "x"));
        ASSERT_TRUE(files.WriteText("Debug.txt", "log"));
        ASSERT_TRUE(files.CreateFolder("SAVE"));
        ASSERT_TRUE(files.WriteText("SAVE\\Captura_01_01_2026_120000_Town000.jpg", "jpg"));
        host.RestoreTree();
        // Read through the same file system, which had kept the first reads.
        EXPECT_EQ(files.ReadText(kSettings), settings);
        EXPECT_EQ(files.ReadText(kMuted), muted);
        EXPECT_FALSE(files.Exists("DATA\\Aldric\\FriendList.txt"));
        EXPECT_FALSE(files.Exists("DATA\\Brisa"));
        EXPECT_FALSE(files.Exists("Debug.txt"));
        EXPECT_FALSE(files.Exists("SAVE"));
        EXPECT_TRUE(files.Exists("contents"));
        // A change made just before the host moves to a new platform is put back too.
        ASSERT_TRUE(files.WriteText(kSettings, "again"));
    }
    host.Renew();
    EXPECT_EQ(host.host().files().ReadText(kSettings), settings);
}

// Over the empty tree: every game reads its settings, which makes their folder, and that
// folder is there already, so such a game changes nothing; what a game writes besides is gone
// for the next.
TEST(FuzzHostTest, EachFreshGameFindsTheEmptyTreeAsTheHostMadeIt) {
    fuzz_support::FreshGames games(fuzz_support::DataTree::kEmpty);
    CGame& first = games.Renew();
    const platform::FileSystem& files = first.host.files();
    const uint64_t before = files.ChangeCount();
    first.LoadSettings();
    EXPECT_EQ(files.ChangeCount(), before);
    ASSERT_TRUE(files.WriteText("DATA\\FriendList.txt", "Brisa\n"));
    CGame& second = games.Renew();
    EXPECT_FALSE(second.host.files().Exists("DATA\\FriendList.txt"));
    EXPECT_TRUE(second.host.files().Exists("DATA"));
}

}  // namespace
