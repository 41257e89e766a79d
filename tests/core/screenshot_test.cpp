// Screenshots and the debug log: the next free name of the day and map, a JPEG that an outside
// decoder reads with the quantisation tables of quality 80, a full SAVE folder and a failing
// write reported as such with no file left behind, a map name that cannot leave the folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/frame_fixture.h"
#include "platform/headless_host.h"

namespace {

using frame_test::FrameFixture;
namespace fs = std::filesystem;

// The standard JPEG luminance quantisation table, in zig-zag order as DQT stores it.
constexpr int kLuminance[64] = {16,  11, 12, 14,  12,  10,  16,  14,  13, 14,  18,  17,  16,
                                19,  24, 40, 26,  24,  22,  22,  24,  49, 35,  37,  29,  40,
                                58,  51, 61, 60,  57,  51,  56,  55,  64, 72,  92,  78,  64,
                                68,  87, 69, 55,  56,  80,  109, 81,  87, 95,  98,  103, 104,
                                103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};

// Fixes the clock and the map name, the two things a screenshot's name is built from, so that the
// tests can work out each file name beforehand.
class ScreenshotTest : public FrameFixture {
  protected:
    ScreenshotTest() {
        // Year, month, day, hour, minute, second; NameOf has the same moment written out as
        // "07_03_2026_090504", so the two must be changed together.
        client.host().fakeClock().SetLocal({2026, 3, 7, 9, 5, 4});
        // The internal name of the map. The file name carries "Aresden City" instead, the default
        // in NameOf.
        std::strcpy(game->mapName, "aresden");
    }
    std::string SaveFolder() const { return client.data().Path() + "/SAVE"; }
    // The number has at least three digits, so NameOf(7) ends in "007.jpg". The buffer is ample
    // for the short map names used here.
    std::string NameOf(int n, const char* map = "Aresden City") const {
        char name[128];
        std::snprintf(name, sizeof(name), "Captura_07_03_2026_090504_%s%03d.jpg", map, n);
        return name;
    }
    std::vector<std::string> SavedFiles() const {
        std::vector<std::string> names;
        // Iterating over a folder that does not exist would throw, and a test that saves nothing
        // may have none.
        if (!fs::exists(SaveFolder())) return names;
        for (const auto& entry : fs::directory_iterator(SaveFolder())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ScreenshotTest, TheFrameIsSavedAsAJpegOfQuality80) {
    if (std::system("command -v djpeg > /dev/null 2>&1") != 0) GTEST_SKIP() << "djpeg missing";
    // A red frame: the stamp covers only its top-left corner.
    platform::Surface& surface = *game->display.drawSurface;
    // Rows lie Pitch() pixels apart, which need not equal the width. 0xF800 is pure red in 5-6-5
    // format.
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x)
            surface.Pixels()[y * surface.Pitch() + x] = 0xF800;
    }
    game->TakeScreenshot();
    ASSERT_EQ(SavedFiles(), std::vector<std::string>{NameOf(0)});
    EXPECT_EQ(LastLine(), "Screenshot saved to SAVE\\" + NameOf(0) + ".");

    const std::string path = SaveFolder() + "/" + NameOf(0);
    const std::string ppm = client.data().Path() + "/shot.ppm";
    // The file name contains a space, so both paths are quoted for the shell.
    ASSERT_EQ(std::system(("djpeg -pnm -outfile '" + ppm + "' '" + path + "'").c_str()), 0);
    const std::string decoded = client.data().ReadFile("shot.ppm");
    const std::string header = "P6\n800 600\n255\n";
    ASSERT_EQ(decoded.compare(0, header.size(), header), 0);
    // Three bytes per pixel follow the header, so the pixel at x 400, y 300 starts (300 * 800 +
    // 400) * 3 = 721200 bytes after it. JPEG is lossy, hence the limits below in place of exact
    // colours.
    const size_t middle = header.size() + (300 * 800 + 400) * 3;
    EXPECT_GT(static_cast<uint8_t>(decoded[middle]), 230);
    EXPECT_LT(static_cast<uint8_t>(decoded[middle + 1]), 25);
    EXPECT_LT(static_cast<uint8_t>(decoded[middle + 2]), 25);

    // The first quantisation table is the luminance table scaled for quality 80.
    const std::string jpeg = client.data().ReadFile("SAVE/" + NameOf(0));
    // The DQT marker is followed by two length bytes, one byte with the precision and table
    // number, and then the 64 entries, which therefore start at dqt + 5.
    const size_t dqt = jpeg.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    ASSERT_EQ(jpeg[dqt + 4], 0) << "8-bit table 0";
    for (int i = 0; i < 64; ++i) {
        // Quality 80 scales the table by 200 - 2 * 80 = 40 percent, rounded: 16 gives (640 + 50) /
        // 100 = 6 and 121 gives 48.
        const int expected = std::clamp((kLuminance[i] * 40 + 50) / 100, 1, 255);
        EXPECT_EQ(static_cast<uint8_t>(jpeg[dqt + 5 + i]), expected) << "entry " << i;
    }
}

TEST_F(ScreenshotTest, NumbersCountUpWithinTheSecondAndStartAgainAfterIt) {
    game->TakeScreenshot();
    game->TakeScreenshot();
    client.host().fakeClock().SetLocal({2026, 3, 7, 9, 5, 5});
    game->TakeScreenshot();
    const std::vector<std::string> expected = {NameOf(0), NameOf(1),
                                               "Captura_07_03_2026_090505_Aresden City000.jpg"};
    EXPECT_EQ(SavedFiles(), expected);
}

TEST_F(ScreenshotTest, AMapNameCannotLeaveTheFolder) {
    // The leading dot, the slash, the backslash and the control code each become '_', which turns
    // these seven characters into "_a_b_c_".
    std::strcpy(game->mapName, ".a/b\\c\x01");
    game->TakeScreenshot();
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{NameOf(0, "_a_b_c_")});
}

TEST_F(ScreenshotTest, AFullFolderSavesNothing) {
    // Takes the numbers 000 to 999, so no three-digit name is left for this second and map.
    for (int n = 0; n < 1000; ++n) client.data().WriteFile("SAVE/" + NameOf(n), "x");
    game->TakeScreenshot();
    EXPECT_EQ(LastLine(), "Unable to save anymore screenshots.");
    EXPECT_EQ(SavedFiles().size(), 1000u);
    EXPECT_EQ(client.data().ReadFile("SAVE/" + NameOf(999)), "x");
}

TEST_F(ScreenshotTest, AFailedWriteIsReportedAndLeavesNoFile) {
    // Makes the write stop after 100 bytes, partway through the picture. The -1 lifts the limit
    // again, which the second screenshot below relies on.
    client.host().files().LimitWrites(100);
    game->TakeScreenshot();
    client.host().files().LimitWrites(-1);
    EXPECT_EQ(LastLine(), "Screenshot could not be saved to SAVE\\" + NameOf(0) + ".");
    EXPECT_TRUE(SavedFiles().empty());
    // The name is still free for the next one.
    game->TakeScreenshot();
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{NameOf(0)});
}

TEST_F(ScreenshotTest, TheDebugLogAppendsOneStampedLinePerCall) {
    game->WriteDebugLog();
    game->WriteDebugLog();
    // The log pads its numbers with spaces to two places, unlike the zeros in the screenshot
    // names.
    EXPECT_EQ(client.data().ReadFile("Debug.txt"),
              "(2026: 3: 7_ 9: 5: 4) - druncncity\n(2026: 3: 7_ 9: 5: 4) - druncncity\n");
}

TEST_F(ScreenshotTest, TheWorldFrameLogsEveryFrameOnMap25) {
    game->mapIndex = 25;
    Frame(16);
    Frame(16);
    const std::string log = client.data().ReadFile("Debug.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

}  // namespace
