// DXC_ddraw: the screen mode it picks from the size requests, the surfaces it makes, the pixel
// format it detects, the flip with its repair after a loss, re-creation and colour keys.
#include "media/display.h"

#include <gtest/gtest.h>

#include "media/screen_mode.h"
#include "platform/platform.h"
#include "support/display_host.h"

namespace {

using platform::PixelLayout;
using test_support::DisplayHost;

// Screen mode is global state read through GetScreenMode, while width, height and the surfaces
// belong to the display. A row therefore checks that the constructor resets the global, that Init
// picks the mode, and that the host, surfaces and rectangles agree with the pick.
TEST(DisplayTest, ScreenModeFromTheSizeRequests) {
    struct Row {
        const char* name;
        uint8_t want800, want640, want1024;
        int16_t mode;
        int width, height;
    };
    // The requests are tried in the order 800x600, 640x480, 1024x768, and the first one set wins.
    // With 0, 1, 1 the result is 640x480 although 1024x768 was asked for too. With none set, Init
    // keeps whatever mode is current, here the constructor's.
    const Row rows[] = {
        {"none keeps the initial mode", 0, 0, 0, SCREEN_MODE_640X480, 640, 480},
        {"800x600", 1, 0, 0, SCREEN_MODE_800X600, 800, 600},
        {"800x600 wins over the others", 1, 1, 1, SCREEN_MODE_800X600, 800, 600},
        {"640x480 before 1024x768", 0, 1, 1, SCREEN_MODE_640X480, 640, 480},
        {"1024x768", 0, 0, 1, SCREEN_MODE_1024X768, 1024, 768},
    };
    for (const Row& row : rows) {
        // A mode other than 640x480 has to be in force before construction, or the check of the
        // constructor's reset would pass without any reset.
        SetScreenMode(SCREEN_MODE_1024X768);
        DisplayHost host;
        DXC_ddraw display(host);
        EXPECT_EQ(GetScreenMode(), SCREEN_MODE_640X480) << row.name << ": the constructor's mode";
        EXPECT_EQ(display.pixelFormat, 0) << row.name;
        // An assertion rather than an expectation: after a failed Init the drawing surface is
        // null, and the lines below dereference it.
        ASSERT_TRUE(display.Init(row.want800, row.want640, row.want1024)) << row.name;
        EXPECT_EQ(display.initialized, 1) << row.name;
        EXPECT_EQ(GetScreenMode(), row.mode) << row.name;
        EXPECT_EQ(display.width, row.width) << row.name;
        EXPECT_EQ(display.height, row.height) << row.name;
        EXPECT_EQ(host.display().ModeWidth(), row.width) << row.name;
        EXPECT_EQ(host.display().ModeHeight(), row.height) << row.name;
        // The ground cache is one cell larger on every side than the screen.
        EXPECT_EQ(display.backgroundSurface->Width(), row.width + 32) << row.name;
        // For 640x480 the ground cache is 672 by 512, while the drawing surface keeps the plain
        // screen size.
        EXPECT_EQ(display.backgroundSurface->Height(), row.height + 32) << row.name;
        EXPECT_EQ(display.drawSurface->Width(), row.width) << row.name;
        // drawPixels and pitch are copies of what the drawing surface reports, so they have to be
        // refreshed whenever that surface is replaced or repaired.
        EXPECT_EQ(display.drawPixels, display.drawSurface->Pixels()) << row.name;
        EXPECT_EQ(display.pitch, display.drawSurface->Pitch()) << row.name;
        // Right and bottom lie one past the last pixel: at 640x480 they are 640 and 480, while the
        // last pixel is at 639, 479.
        const platform::Rect whole{0, 0, row.width, row.height};
        for (const platform::Rect& rect : {display.clipRect, display.screenRect}) {
            EXPECT_EQ(rect.left, whole.left) << row.name;
            EXPECT_EQ(rect.top, whole.top) << row.name;
            EXPECT_EQ(rect.right, whole.right) << row.name;
            EXPECT_EQ(rect.bottom, whole.bottom) << row.name;
        }
    }
}

// The size request is the same in every row, so only the host's pixel layout can change the
// detected format.
TEST(DisplayTest, PixelFormatFromTheRedMask) {
    struct Row {
        const char* name;
        PixelLayout layout;
        uint8_t format;
    };
    const Row rows[] = {
        {"red 0xF800", PixelLayout::k565, PIXEL_FORMAT_565},
        {"red 0x7C00", PixelLayout::k555, PIXEL_FORMAT_555},
        {"red 0x001F", PixelLayout::kBgr565, PIXEL_FORMAT_BGR},
    };
    for (const Row& row : rows) {
        // The layout must be given to the host before Init, because the format is still 0 after
        // construction and is filled in by Init.
        DisplayHost host(row.layout);
        DXC_ddraw display(host);
        ASSERT_TRUE(display.Init(1, 0, 0)) << row.name;
        EXPECT_EQ(display.pixelFormat, row.format) << row.name;
    }
}

TEST(DisplayTest, InitFailsWhenTheModeCannotBeSet) {
    DisplayHost host;
    DXC_ddraw display(host);
    // This has to come after the constructor, which would put the mode back to 640x480. Init gets
    // no size request, so it keeps the 7 and fails.
    SetScreenMode(7);  // none of the three: no size to set
    EXPECT_FALSE(display.Init(0, 0, 0));
    EXPECT_EQ(display.initialized, 0);
    EXPECT_EQ(display.drawSurface, nullptr);
    EXPECT_EQ(display.Flip(), platform::kOk) << "nothing to show, nothing to repair";
    // The mode outlives the display, so the invalid value must not be left behind for other code
    // that reads the global.
    SetScreenMode(SCREEN_MODE_640X480);
}

// Only the width is rounded: 31 becomes 32, 1 becomes 4 and 32 stays, while a height of 5 is kept.
// A zero in either dimension gives a null pointer, so callers have to check the result. Init is
// not needed first.
TEST(DisplayTest, OffscreenWidthIsRoundedUpToFour) {
    DisplayHost host;
    const DXC_ddraw display(host);
    EXPECT_EQ(display.CreateOffscreenSurface(31, 5)->Width(), 32);
    EXPECT_EQ(display.CreateOffscreenSurface(32, 5)->Width(), 32);
    EXPECT_EQ(display.CreateOffscreenSurface(1, 5)->Width(), 4);
    EXPECT_EQ(display.CreateOffscreenSurface(31, 5)->Height(), 5);
    EXPECT_EQ(display.CreateOffscreenSurface(0, 5), nullptr);
    EXPECT_EQ(display.CreateOffscreenSurface(5, 0), nullptr);
}

TEST(DisplayTest, FlipPresentsTheDrawingSurface) {
    DisplayHost host;
    DXC_ddraw display(host);
    ASSERT_TRUE(display.Init(0, 1, 0));
    // The pitch counts 16-bit pixels, not bytes, so this index is column 7 of row 5. Writing
    // through drawPixels also shows that the cached pointer reaches the surface that Flip
    // presents.
    display.drawPixels[5 * display.pitch + 7] = 0xBEEF;
    EXPECT_EQ(display.Flip(), platform::kOk);
    const platform::Surface& frame = host.headless().LastFrame();
    ASSERT_EQ(frame.Width(), 640);
    // The frame is indexed with its own pitch, which need not equal that of the drawing surface.
    EXPECT_EQ(frame.Pixels()[5 * frame.Pitch() + 7], 0xBEEF);
}

TEST(DisplayTest, FlipReportsALostDisplayAfterRepairingIt) {
    DisplayHost host;
    DXC_ddraw display(host);
    ASSERT_TRUE(display.Init(1, 0, 0));
    EXPECT_EQ(display.Flip(), platform::kOk);
    // The display and the drawing surface carry separate lost flags. Both are set here, so one
    // Flip has to repair both.
    host.headless().LoseDisplay();
    display.drawSurface->SetLost(true);
    // The lost frame is not shown; the display and the drawing surface are repaired, and the
    // caller is told to restore its sprites.
    EXPECT_EQ(display.Flip(), platform::kErrSurfaceLost);
    EXPECT_FALSE(host.display().IsLost());
    EXPECT_FALSE(display.drawSurface->IsLost());
    EXPECT_EQ(display.drawPixels, display.drawSurface->Pixels());
    EXPECT_EQ(display.Flip(), platform::kOk);
    // Two presents for three flips: the first and the last count, the one that found the loss does
    // not.
    EXPECT_EQ(host.headless().PresentCount(), 2);
}

TEST(DisplayTest, ReinitMakesEverySurfaceAgainInTheCurrentMode) {
    DisplayHost host;
    DXC_ddraw display(host);
    EXPECT_FALSE(display.Reinit()) << "not initialised yet";
    ASSERT_TRUE(display.Init(0, 1, 0));
    const uint8_t format = display.pixelFormat;
    // Index 40 * 64 + 40 is 2600, an entry inside the table rather than its start. It is saved
    // here to be compared after Reinit.
    const int32_t blendEntry = display.blendTables[kBlendAdd100G][40 * 64 + 40];
    // Non-zero marks in both surfaces: reading 0 at the same place afterwards shows that the old
    // contents are gone.
    display.backgroundSurface->Pixels()[0] = 0x1234;
    display.drawSurface->Pixels()[0] = 0x1234;

    // Reinit takes no size requests; it follows the global mode, so the mode must be set before
    // the call.
    SetScreenMode(SCREEN_MODE_800X600);
    ASSERT_TRUE(display.Reinit());
    EXPECT_EQ(display.width, 800);
    EXPECT_EQ(host.display().ModeWidth(), 800);
    EXPECT_EQ(display.drawSurface->Width(), 800);
    EXPECT_EQ(display.drawPixels, display.drawSurface->Pixels());
    EXPECT_EQ(display.clipRect.right, 800);
    EXPECT_EQ(display.screenRect.bottom, 600);
    // The background surface is made again too, at the new mode's size.
    EXPECT_EQ(display.backgroundSurface->Width(), 832);
    EXPECT_EQ(display.backgroundSurface->Height(), 632);
    EXPECT_EQ(display.backgroundSurface->Pixels()[0], 0);
    EXPECT_EQ(display.drawSurface->Pixels()[0], 0);
    // Format and tables stay.
    EXPECT_EQ(display.pixelFormat, format);
    EXPECT_EQ(display.blendTables[kBlendAdd100G][40 * 64 + 40], blendEntry);
}

TEST(DisplayTest, ColourKeyIsTheColourMaskedToSixteenBits) {
    DisplayHost host;
    const DXC_ddraw display(host);
    auto surface = display.CreateOffscreenSurface(4, 4);
    // Only the low 16 bits are kept: 0x12345678 gives 0x5678. A null or lost surface gives -1
    // instead, even for a colour that would convert.
    EXPECT_EQ(display.ConvertColorKey(surface.get(), 0x12345678), 0x5678);
    display.SetColorKey(surface.get(), 0xABCDF81F);
    ASSERT_TRUE(surface->ColorKey().has_value());
    EXPECT_EQ(*surface->ColorKey(), 0xF81F);
    // The loss is set last because the successful conversions above use the same surface.
    surface->SetLost(true);
    EXPECT_EQ(display.ConvertColorKey(surface.get(), 0x1234), -1) << "a lost surface";
    EXPECT_EQ(display.ConvertColorKey(nullptr, 0x1234), -1);
}

TEST(DisplayTest, ClearDrawSurfaceBlackensEveryPixel) {
    DisplayHost host;
    DXC_ddraw display(host);
    EXPECT_EQ(display.ClearDrawSurface(), platform::kErrInvalid) << "no surface yet";
    ASSERT_TRUE(display.Init(0, 1, 0));
    // Filled with white first, so that the zeros read below come from the clear and not from a
    // newly made surface.
    display.drawSurface->Fill(0xFFFF);
    EXPECT_EQ(display.ClearDrawSurface(), platform::kOk);
    EXPECT_EQ(display.drawPixels[0], 0);
    // The last pixel of the last row at 640x480, so a clear that stopped short would show here.
    EXPECT_EQ(display.drawPixels[479 * display.pitch + 639], 0);
    display.drawSurface->SetLost(true);
    EXPECT_EQ(display.ClearDrawSurface(), platform::kErrSurfaceLost);
}

}  // namespace
