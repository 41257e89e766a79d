// CSprite's surface life: the night tint and its way back to day, the release of an idle
// surface, and the restore of a lost one.
#include "media/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/archive_fixture.h"

namespace {

using platform::PixelLayout;
using test_support::EncodeRgbBmp;
using test_support::Rgb;
using test_support::SpriteTestBed;

// 24-bit colours whose top bits are the given 565 components.
Rgb From565(int r, int g, int b) {
    return {static_cast<uint8_t>(r << 3), static_cast<uint8_t>(g << 2),
            static_cast<uint8_t>(b << 3)};
}
Rgb From555(int r, int g, int b) {
    return {static_cast<uint8_t>(r << 3), static_cast<uint8_t>(g << 3),
            static_cast<uint8_t>(b << 3)};
}

// A picture row of the key, one opaque pixel, and enough key pixels after it that the row is
// drawn from its packed run, which must follow the tint like the picture.
std::string OneRunRow(Rgb pixel) {
    std::vector<Rgb> row(10, {255, 0, 255});
    row[1] = pixel;
    return EncodeRgbBmp({row});
}

// Resets the time of day when a test ends.
class DayNightTest : public ::testing::Test {
  protected:
    ~DayNightTest() override { dayNightMode = DAYNIGHT_DAY; }
};

TEST_F(DayNightTest, NightTintOfOnePixel) {
    struct Row {
        const char* name;
        PixelLayout layout;
        Rgb key;
        Rgb pixel;
        uint16_t tinted;
    };
    const Row rows[] = {
        {"red and green down 3, blue up 2", PixelLayout::k565, From565(31, 0, 31),
         From565(20, 40, 10), 17 << 11 | 37 << 5 | 12},
        {"each component held to its range", PixelLayout::k565, From565(31, 0, 31),
         From565(2, 1, 30), 0x001F},
        {"green of 565 tops at 63", PixelLayout::k565, From565(31, 0, 31), From565(31, 63, 31),
         28 << 11 | 60 << 5 | 31},
        {"555", PixelLayout::k555, From555(31, 0, 31), From555(31, 31, 31),
         28 << 10 | 28 << 5 | 31},
        {"tinted onto the key: blue one higher", PixelLayout::k565, From565(0, 0, 2),
         From565(1, 2, 0), 0x0003},
        {"tinted onto the key with blue at its top: blue one lower", PixelLayout::k565,
         From565(0, 0, 31), From565(1, 1, 29), 0x001E},
        {"no tint in the BGR layout", PixelLayout::kBgr565, {255, 0, 255}, {8, 8, 8}, 0x0841},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteTestBed bed(row.layout);
        dayNightMode = DAYNIGHT_NIGHT;
        std::unique_ptr<CSprite> sprite =
            bed.SpriteOf("tint", {{1, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{row.key, row.pixel}}), true);
        ASSERT_TRUE(sprite->BuildSurface());
        EXPECT_EQ(sprite->pixels[1], row.tinted);
        EXPECT_EQ(sprite->pixels[0], sprite->colorKey);  // the key is never tinted
        EXPECT_EQ(sprite->appliedTint, DAYNIGHT_NIGHT);
    }
}

TEST_F(DayNightTest, TintTouchesOnlyThePictureColumns) {
    SpriteTestBed bed;
    std::vector<std::vector<Rgb>> rows(2, std::vector<Rgb>(30, {200, 200, 0}));
    rows[0][0] = {255, 0, 255};
    std::unique_ptr<CSprite> sprite =
        bed.SpriteOf("wide", {{0, 0, 30, 2, 0, 0}}, EncodeRgbBmp(rows), true);
    ASSERT_TRUE(sprite->BuildSurface());
    EXPECT_EQ(sprite->width, 30);
    EXPECT_EQ(sprite->pitch, 32);
    dayNightMode = DAYNIGHT_NIGHT;
    sprite->ApplyDayNightTint();
    EXPECT_EQ(sprite->pixels[29], (25 - 3) << 11 | (50 - 3) << 5 | 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(sprite->pixels[row * 32 + 30], 0);
        EXPECT_EQ(sprite->pixels[row * 32 + 31], 0);
    }
}

TEST_F(DayNightTest, DrawsFollowTheTimeOfDay) {
    SpriteTestBed bed;
    const Rgb day = From565(20, 40, 10);
    const uint16_t dayPixel = 20 << 11 | 40 << 5 | 10;
    const uint16_t nightPixel = 17 << 11 | 37 << 5 | 12;
    std::unique_ptr<CSprite> follows =
        bed.SpriteOf("follows", {{1, 0, 1, 1, 0, 0}}, OneRunRow(day), true);
    std::unique_ptr<CSprite> fixed =
        bed.SpriteOf("fixed", {{1, 0, 1, 1, 0, 0}}, OneRunRow(day), false);

    follows->Draw(10, 10, 0, 1);
    fixed->Draw(11, 10, 0, 1);
    EXPECT_EQ(bed.Pixel(10, 10), dayPixel);

    // Day to night: the next draw tints the same surface in place.
    dayNightMode = DAYNIGHT_NIGHT;
    const platform::Surface* const surface = follows->surface.get();
    follows->Draw(10, 10, 0, 2);
    fixed->Draw(11, 10, 0, 2);
    EXPECT_EQ(follows->surface.get(), surface);
    EXPECT_EQ(bed.Pixel(10, 10), nightPixel);
    EXPECT_EQ(bed.Pixel(11, 10), dayPixel);
    // Build-only members do not tint.
    dayNightMode = DAYNIGHT_DAY;
    follows->DrawAverage(10, 10, 0, 3);
    EXPECT_EQ(follows->pixels[1], nightPixel);

    // Night to day: the next full draw rebuilds the picture untinted.
    follows->Draw(10, 10, 0, 4);
    EXPECT_EQ(follows->appliedTint, DAYNIGHT_DAY);
    EXPECT_EQ(follows->pixels[1], dayPixel);
    EXPECT_EQ(bed.Pixel(10, 10), dayPixel);
}

TEST_F(DayNightTest, LostSurfaceRestoredAtNightIsTintedAgain) {
    SpriteTestBed bed;
    std::unique_ptr<CSprite> sprite =
        bed.SpriteOf("lost", {{1, 0, 1, 1, 0, 0}}, OneRunRow(From565(20, 40, 10)), true);
    dayNightMode = DAYNIGHT_NIGHT;
    sprite->Draw(10, 10, 0, 1);
    EXPECT_EQ(sprite->pixels[1], 17 << 11 | 37 << 5 | 12);

    sprite->surface->SetLost(true);
    sprite->ReleaseSurface();  // a lost surface is left for the restore
    ASSERT_NE(sprite->surface, nullptr);
    sprite->RestoreSurface();
    EXPECT_FALSE(sprite->surface->IsLost());
    EXPECT_EQ(sprite->pixels[1], 20 << 11 | 40 << 5 | 10);
    EXPECT_EQ(sprite->appliedTint, DAYNIGHT_DAY);
    sprite->Draw(10, 10, 0, 2);
    EXPECT_EQ(sprite->pixels[1], 17 << 11 | 37 << 5 | 12);
    EXPECT_EQ(bed.Pixel(10, 10), 17 << 11 | 37 << 5 | 12);
}

TEST(SpriteSurfaceTest, ReleaseAndRestore) {
    SpriteTestBed bed;
    std::unique_ptr<CSprite> sprite = bed.SpriteOf(
        "idle", {{1, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{{255, 0, 255}, {255, 255, 255}}}));
    sprite->Draw(10, 10, 0, 1);
    ASSERT_EQ(sprite->needsBuild, 0);
    EXPECT_FALSE(sprite->BuildSurface());  // already built

    sprite->ReleaseSurface();
    EXPECT_EQ(sprite->surface, nullptr);
    EXPECT_EQ(sprite->needsBuild, 1);
    EXPECT_EQ(sprite->appliedTint, DAYNIGHT_DAY);
    // The next draw builds it again.
    bed.FillScreen(0);
    sprite->Draw(10, 10, 0, 2);
    EXPECT_EQ(sprite->needsBuild, 0);
    EXPECT_EQ(bed.Pixel(10, 10), 0xFFFF);

    // Restoring a surface that is not lost does nothing; a lost one whose archive has gone is
    // given up, to be built again when the archive is back.
    const platform::Surface* const surface = sprite->surface.get();
    sprite->RestoreSurface();
    EXPECT_EQ(sprite->surface.get(), surface);
    sprite->surface->SetLost(true);
    bed.RemoveFile("sprites/idle.pak");
    sprite->RestoreSurface();
    EXPECT_EQ(sprite->surface, nullptr);
    EXPECT_EQ(sprite->needsBuild, 1);
    sprite->Draw(10, 10, 0, 3);
    EXPECT_EQ(sprite->drawnRect.top, -1);
}

TEST(SpriteSurfaceTest, IdleReleaseOfBuiltSprites) {
    SpriteTestBed bed;
    auto game = std::make_unique<CGame>(bed.host());
    bed.WriteFile(
        "sprites/idle.pak",
        test_support::EncodeArchive(
            {{{{1, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{{255, 0, 255}, {255, 255, 255}}})}}, false));
    game->LoadSpriteArchive("idle", 5, 1, false, true);
    game->LoadTileSpriteArchive("idle", 5, 1, false, true);
    game->LoadEffectSpriteArchive("idle", 5, 1, false, true);
    for (CSprite* sprite :
         {game->sprites[5].get(), game->tileSprites[5].get(), game->effectSprites[5].get()}) {
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->BuildSurface());
        sprite->lastUseTime = 1000;
    }
    game->frameTime = 61000;
    game->ReleaseIdleResources();
    EXPECT_NE(game->sprites[5]->surface, nullptr);  // 60 s exactly
    game->frameTime = 61001;
    game->ReleaseIdleResources();
    for (CSprite* sprite :
         {game->sprites[5].get(), game->tileSprites[5].get(), game->effectSprites[5].get()}) {
        EXPECT_EQ(sprite->surface, nullptr);
        EXPECT_EQ(sprite->needsBuild, 1);
    }
}

}  // namespace
