// The fuzz harnesses' host: every game over its data tree reads the tree as the host made it,
// whatever the games before it wrote.
#include "fuzz_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
        // another character's folder, a log at the root.
        const platform::FileSystem& files = host.host().files();
        ASSERT_TRUE(files.WriteText(kSettings, "changed"));
        ASSERT_TRUE(files.Remove(kMuted));
        ASSERT_TRUE(files.WriteText("DATA\\Aldric\\FriendList.txt", "Brisa\n"));
        ASSERT_TRUE(files.CreateFolder("DATA\\Brisa\\Notes"));
        ASSERT_TRUE(files.WriteText("DATA\\Brisa\\Settings.cfg", "x"));
        ASSERT_TRUE(files.WriteText("Debug.txt", "log"));
        host.RestoreTree();
        // Read through the same file system, which had kept the first reads.
        EXPECT_EQ(files.ReadText(kSettings), settings);
        EXPECT_EQ(files.ReadText(kMuted), muted);
        EXPECT_FALSE(files.Exists("DATA\\Aldric\\FriendList.txt"));
        EXPECT_FALSE(files.Exists("DATA\\Brisa"));
        EXPECT_FALSE(files.Exists("Debug.txt"));
        EXPECT_TRUE(files.Exists("contents"));
        // A change made just before the host moves to a new platform is put back too.
        ASSERT_TRUE(files.WriteText(kSettings, "again"));
    }
    host.Renew();
    EXPECT_EQ(host.host().files().ReadText(kSettings), settings);
}

}  // namespace
