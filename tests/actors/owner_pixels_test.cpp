// Pixel goldens of the tint arithmetic in both 16-bit layouts, worked out by hand: a fading
// corpse and a garment shifted by its layer colour (layer order is the recorder's business).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/color_tables.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "support/archive_fixture.h"
#include "support/display_host.h"
#include "world/motion_codes.h"

namespace {

// The sprites are flat RGB(200, 100, 40) over a ground of RGB(40, 80, 120):
//   565: sprite (25, 25, 5), ground (5, 20, 15); 555: sprite (25, 12, 5), ground (5, 10, 15).
constexpr test_support::Rgb kSprite{200, 100, 40};
constexpr uint32_t kGround = RGB(40, 80, 120);

class TintGoldenTest : public ::testing::TestWithParam<platform::PixelLayout> {
  protected:
    TintGoldenTest() : host(GetParam()), game(std::make_unique<CGame>(host)) {
        SetScreenMode(SCREEN_MODE_640X480);
        game->display.Init(0, 1, 0);
        BuildColorTables();
        // The layer colours the game fills at start-up, in the display's layout.
        const uint32_t colours[] = {RGB(100, 100, 100), RGB(40, 40, 96), RGB(79, 79, 62),
                                    RGB(135, 104, 30), RGB(127, 18, 0)};
        for (size_t i = 0; i < std::size(colours); ++i) {
            game->misc.SplitColor(game->display.pixelFormat, colours[i], &game->colourTableR[i],
                                  &game->colourTableG[i], &game->colourTableB[i]);
        }
        game->detailLevel = 2;
    }

    // A sprite of `frames` flat 10 x 10 boxes standing on the drawing point, in a slot.
    void PutFlat(int slot, int frames) {
        const std::vector<std::vector<uint8_t>> rows(11, std::vector<uint8_t>(11, 1));
        std::vector<std::vector<uint8_t>> picture = rows;
        picture[0][0] = 0;
        const std::string bmp =
            test_support::EncodeIndexedBmp(picture, 8, {{255, 0, 255}, kSprite});
        const std::vector<test_support::FrameSpec> specs(
            static_cast<size_t>(frames), test_support::FrameSpec{1, 1, 10, 10, -5, -10});
        const std::string name = "flat" + std::to_string(slot);
        host.data().WriteFile("sprites/" + name + ".pak",
                              test_support::EncodeArchive({{specs, bmp}}, false));
        game->LoadSpritePak(name.c_str(), static_cast<int16_t>(slot), 1, false);
    }

    void FillGround() {
        const uint16_t ground = game->display.ColorRefToPixel(kGround);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x)
                game->display.drawPixels[y * game->display.pitch + x] = ground;
        }
    }
    uint16_t Pixel(int x, int y) const {
        return game->display.drawPixels[y * game->display.pitch + x];
    }
    bool Is565() const { return GetParam() == platform::PixelLayout::k565; }

    test_support::DisplayHost host;
    std::unique_ptr<CGame> game;
};

TEST_P(TintGoldenTest, AFadingCorpseAddsItselfThenDimsNeverBelowTheGround) {
    PutFlat(17000 + 56 * 18 + 8 * 4 + 2, 8);  // type 28 lies in pose 4, facing east
    FillGround();
    game->ClearDrawingRecord();
    game->drawOwnerType = 28;
    game->drawDirection = 3;
    game->drawFrame = 3;  // dimmed by 6 units
    game->DrawCorpse(20, 20, 100, 100, 0, 0, 0, 0, 1);
    // 565: red min(5 + 25, 31) - 6 = 24; green 20 + 25 - 6 = 39; blue 5 + 15 - 6 = 14, below the
    // ground's 15, stays 15. 555: green min(10 + 12, 31) - 6 = 16.
    EXPECT_EQ(Pixel(100, 95), Is565() ? (24 << 11 | 39 << 5 | 15) : (24 << 10 | 16 << 5 | 15));
    EXPECT_EQ(Pixel(100, 85), game->display.ColorRefToPixel(kGround));  // above the frame
}

TEST_P(TintGoldenTest, AGarmentIsShiftedByItsColourLessTheBaseColour) {
    PutFlat(1815, 64);  // male armour 1, standing in peace
    FillGround();
    game->ClearDrawingRecord();
    game->drawOwnerType = 1;
    game->drawDirection = 5;
    game->drawFrame = 0;
    game->drawAppearance[2] = 0x1000;
    game->drawColourA = 0x00400000;  // armour colour 4, RGB(127, 18, 0)
    game->DrawOwner(20, 20, 100, 100, 0, 0, 0, 0, 1, MOTION_STOP, 0);
    // 565: tint (15 - 12, 4 - 25, 0 - 12) = (3, -21, -12): (28, 4, 1), a shifted component
    // never falling below 1. 555: tint (15 - 12, 2 - 12, 0 - 12) = (3, -10, -12): (28, 2, 1).
    EXPECT_EQ(Pixel(100, 95), Is565() ? (28 << 11 | 4 << 5 | 1) : (28 << 10 | 2 << 5 | 1));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TintGoldenTest,
                         ::testing::Values(platform::PixelLayout::k565,
                                           platform::PixelLayout::k555));

}  // namespace
