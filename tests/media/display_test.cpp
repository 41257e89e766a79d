// DXC_ddraw: the screen mode it picks from the size requests and the surfaces it makes.
#include "media/display.h"

#include <gtest/gtest.h>

#include "media/screen_mode.h"
#include "support/headless_client.h"

namespace {

using test_support::HeadlessClient;

TEST(DisplayTest, ScreenModeFromTheSizeRequests) {
    struct Row {
        const char* name;
        uint8_t want800, want640, want1024;
        int16_t mode;
        int width, height;
    };
    const Row rows[] = {
        {"none keeps the initial mode", 0, 0, 0, SCREEN_MODE_640X480, 640, 480},
        {"800x600", 1, 0, 0, SCREEN_MODE_800X600, 800, 600},
        {"800x600 wins over the others", 1, 1, 1, SCREEN_MODE_800X600, 800, 600},
        {"640x480 before 1024x768", 0, 1, 1, SCREEN_MODE_640X480, 640, 480},
        {"1024x768", 0, 0, 1, SCREEN_MODE_1024X768, 1024, 768},
    };
    for (const Row& row : rows) {
        HeadlessClient client;
        DXC_ddraw display(client.host().display());
        EXPECT_EQ(GetScreenMode(), SCREEN_MODE_640X480) << row.name;
        ASSERT_TRUE(display.Init(row.want800, row.want640, row.want1024)) << row.name;
        EXPECT_EQ(GetScreenMode(), row.mode) << row.name;
        EXPECT_EQ(display.width, row.width) << row.name;
        EXPECT_EQ(display.height, row.height) << row.name;
        EXPECT_EQ(client.host().display().ModeWidth(), row.width) << row.name;
        EXPECT_EQ(display.backgroundSurface->Width(), row.width + 32) << row.name;
        EXPECT_EQ(display.backgroundSurface->Height(), row.height + 32) << row.name;
        EXPECT_EQ(display.drawPixels, display.drawSurface->Pixels()) << row.name;
    }
}

TEST(DisplayTest, OffscreenWidthIsRoundedUpToFour) {
    HeadlessClient client;
    const DXC_ddraw display(client.host().display());
    EXPECT_EQ(display.CreateOffscreenSurface(31, 5)->Width(), 32);
    EXPECT_EQ(display.CreateOffscreenSurface(32, 5)->Width(), 32);
    EXPECT_EQ(display.CreateOffscreenSurface(0, 5), nullptr);
}

TEST(DisplayTest, FlipReportsALostDisplayAfterRepairingIt) {
    HeadlessClient client;
    DXC_ddraw display(client.host().display());
    ASSERT_TRUE(display.Init(1, 0, 0));
    EXPECT_EQ(display.Flip(), platform::kOk);
    client.host().LoseDisplay();
    EXPECT_EQ(display.Flip(), platform::kErrSurfaceLost);
    EXPECT_EQ(display.Flip(), platform::kOk);
    EXPECT_EQ(client.host().PresentCount(), 2);
}

}  // namespace
