// CGame::PlayMapMusic: the music file by location and by a snowy night, the volume rule, a
// playing file left alone, and no music without a sound device.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/platform.h"
#include "support/headless_client.h"
#include "support/wave_bytes.h"

namespace {

using test_support::HeadlessClient;

// Holds a headless client with a file for each piece of music the tests expect, and a game whose
// sound is on. Plays are read back from the host's record, so no real device is needed.
class MapMusicTest : public ::testing::Test {
  protected:
    MapMusicTest() : game(std::make_unique<CGame>(client.host())) {
        for (const char* name : {"aresden", "elvine", "dungeon", "middleland", "druncncity",
                                 "abaddon", "MainTm", "Carol"}) {
            client.data().WriteFile(
                std::string("music/") + name + ".wav",
                test_support::PcmWave({1, 1, 11025, 8, 0}, std::string(2000, '\x40')));
        }
        // Sound must be initialised and marked available, as PlayMapMusic drops the music when
        // soundAvailable is 0.
        game->sound.Init();
        game->soundAvailable = 1;
        game->musicVolume = 100;
    }

    void SetLocation(const char* code) {
        // The whole array is cleared so nothing of a longer earlier code remains. Codes must be
        // shorter than the array, since strncpy adds no terminator when the text fills it.
        std::memset(game->locationName, 0, sizeof game->locationName);
        std::strncpy(game->locationName, code, sizeof game->locationName);
    }
    // The pointer leads into the host's own list of plays, so the tests ask for it again after
    // each play.
    const platform::PlayRecord* LastPlay() {
        const auto& plays = client.host().audio().Plays();
        return plays.empty() ? nullptr : &plays.back();
    }

    // Declared before `game`, which is built from its host and must be destroyed first.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

TEST_F(MapMusicTest, TheFileByLocation) {
    struct Row {
        const char* location;
        int32_t isNight;
        uint8_t weather;
        const char* file;
    };
    // Several rows mark the edges of the match: "middled1n" is a dungeon and not "middleland",
    // "infernia" without A or B falls back to MainTm, and so does "Aresden" because case counts.
    // Carol needs both night and weather 4 or 6 here; weather 3, or snow by day, keeps the
    // location's file.
    const Row rows[] = {
        {"aresden", 0, 0, "music\\aresden.wav"},
        {"aresdend1", 0, 0, "music\\aresden.wav"},
        {"elvine", 0, 0, "music\\elvine.wav"},
        {"dglv2", 0, 0, "music\\dungeon.wav"},
        {"middled1n", 0, 0, "music\\dungeon.wav"},
        {"middleland", 0, 0, "music\\middleland.wav"},
        {"druncncity", 0, 0, "music\\druncncity.wav"},
        {"inferniaA", 0, 0, "music\\middleland.wav"},
        {"inferniaB", 0, 0, "music\\middleland.wav"},
        {"infernia", 0, 0, "music\\MainTm.wav"},
        {"maze", 0, 0, "music\\dungeon.wav"},
        {"abaddon", 0, 0, "music\\abaddon.wav"},
        {"Aresden", 0, 0, "music\\MainTm.wav"},
        {"", 0, 0, "music\\MainTm.wav"},
        {"aresden", 1, 4, "music\\Carol.wav"},
        {"default", 1, 6, "music\\Carol.wav"},
        {"aresden", 1, 3, "music\\aresden.wav"},
        {"aresden", 0, 5, "music\\aresden.wav"},
    };
    for (const Row& row : rows) {
        // Music that already plays is left alone, so without the reset "aresdend1" after "aresden"
        // would start no new play.
        game->music.reset();
        SetLocation(row.location);
        game->isNight = row.isNight;
        game->weather = row.weather;
        game->PlayMapMusic();
        ASSERT_NE(game->music, nullptr) << row.location;
        EXPECT_STREQ(game->music->fileName, row.file) << row.location;
        ASSERT_NE(LastPlay(), nullptr);
        EXPECT_EQ(LastPlay()->name, row.file) << row.location;
        EXPECT_TRUE(LastPlay()->loop) << row.location;
        EXPECT_EQ(LastPlay()->pan, 0) << row.location;
    }
}

TEST_F(MapMusicTest, TheVolumeFollowsTheMusicLevel) {
    struct Row {
        int32_t level;
        int32_t volume;
    };
    // The results fit (level - 100) * 20 held between -10000 and 0: 50 gives -1000, -1000 would
    // give -22000 and stops at -10000, 500 would give 8000 and stops at 0. The INT_MIN and INT_MAX
    // rows require the same limits where plain 32-bit arithmetic would overflow.
    for (const Row row : {Row{100, 0}, Row{50, -1000}, Row{0, -2000}, Row{-1000, -10000},
                          Row{500, 0}, Row{INT_MAX, 0}, Row{INT_MIN, -10000}}) {
        game->music.reset();
        game->musicVolume = row.level;
        game->PlayMapMusic();
        ASSERT_NE(LastPlay(), nullptr);
        EXPECT_EQ(LastPlay()->volume, row.volume) << row.level;
    }
}

TEST_F(MapMusicTest, AFileThatPlaysGoesOnAndAnotherReplacesIt) {
    SetLocation("aresden");
    game->PlayMapMusic();
    const CSoundBuffer* const first = game->music.get();
    // The count after the first play is the baseline; each later step is judged by how many plays
    // it adds.
    const size_t plays = client.host().audio().Plays().size();
    game->PlayMapMusic();
    EXPECT_EQ(game->music.get(), first) << "the same file goes on";
    EXPECT_EQ(client.host().audio().Plays().size(), plays);

    game->music->Stop(0);  // as on the way out of the world
    game->PlayMapMusic();
    EXPECT_EQ(client.host().audio().Plays().size(), plays + 1) << "stopped music starts again";

    SetLocation("elvine");
    game->PlayMapMusic();
    EXPECT_STREQ(game->music->fileName, "music\\elvine.wav");
    EXPECT_EQ(client.host().audio().Plays().size(), plays + 2);

    // Losing the device while music plays releases the buffer and adds no play.
    game->soundAvailable = 0;
    game->PlayMapMusic();
    EXPECT_EQ(game->music, nullptr) << "no sound device: no music";
    EXPECT_EQ(client.host().audio().Plays().size(), plays + 2);
}

}  // namespace
