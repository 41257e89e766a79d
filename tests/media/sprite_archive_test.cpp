// Sprite archives: the hand-checked golden archives, the index layouts, the four loaders, and
// damaged archives and pictures, which must give empty slots or unbuilt sprites.
#include "media/sprite_archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/sprite.h"
#include "platform/platform.h"
#include "support/archive_fixture.h"

namespace {

using platform::PixelLayout;
using test_support::ArchiveDamage;
using test_support::BmpDamage;
using test_support::EncodeArchive;
using test_support::EncodeIndexedBmp;
using test_support::EncodeRgbBmp;
using test_support::EntrySpec;
using test_support::FrameSpec;
using test_support::Rgb;
using test_support::SpriteTestBed;

constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// pitch counts 16-bit pixels, not bytes, and may differ from the width, so rows are stepped by
// pitch and read only up to width. The sprite must be built first: before that it has no surface.
std::vector<uint16_t> PictureRow(const CSprite& sprite, int row) {
    std::vector<uint16_t> out;
    for (int x = 0; x < sprite.width; ++x) out.push_back(sprite.pixels[row * sprite.pitch + x]);
    return out;
}

bool SameFrame(const CSpriteFrame& a, const FrameSpec& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.pivotX == b.pivotX && a.pivotY == b.pivotY;
}

TEST(SpriteArchiveTest, GoldenArchivesReadAsBuiltByHand) {
    struct Row {
        const char* file;
        PixelLayout layout;
        int index;
        bool smallIndex;
        std::vector<FrameSpec> frames;
        // In a block at B the frame records start at B + 104, take 12 bytes each and are followed
        // by 4 more before the picture, which so lies at B + 108 + 12 * frames. The first file has
        // one 8-byte index entry behind 24 bytes, so B = 32 and 32 + 108 + 24 = 164. With one
        // 77-byte entry B = 101, and 101 + 120 = 221.
        uint32_t bitmapOffset;
        std::vector<std::vector<uint16_t>> picture;  // rows top to bottom
    };
    // golden_one_entry.apk comes three times, once for each screen layout, so that the conversion
    // of one picture can be compared: its red pixel is 0xF800 in 5-6-5, 0x7C00 in 5-5-5 and 0x001F
    // where red and blue change places.
    const Row rows[] = {
        {"golden_two_frames.pak",
         PixelLayout::k565,
         0,
         true,
         {{0, 0, 2, 2, -1, -2}, {2, 1, 2, 1, 5, -300}},
         164,
         {{0xF81F, 0xF800, 0x001F, 0x001F}, {0xF800, 0xF800, 0xF81F, 0x001F}}},
        {"golden_one_entry.apk",
         PixelLayout::k565,
         0,
         false,
         {{1, 0, 2, 2, -1, -2}},
         221,
         {{0xF81F, 0xF800, 0x07E0}, {0x001F, 0xFFFF, 0x0000}}},
        {"golden_one_entry.apk",
         PixelLayout::k555,
         0,
         false,
         {{1, 0, 2, 2, -1, -2}},
         221,
         {{0x7C1F, 0x7C00, 0x03E0}, {0x001F, 0x7FFF, 0x0000}}},
        {"golden_one_entry.apk",
         PixelLayout::kBgr565,
         0,
         false,
         {{1, 0, 2, 2, -1, -2}},
         221,
         {{0xF81F, 0x001F, 0x07E0}, {0xF800, 0xFFFF, 0x0000}}},
        {"golden_wide_index.pak",
         PixelLayout::k565,
         0,
         false,
         {{0, 0, 5, 2, 0, 0}},
         298,
         {{0xFFFF, 0, 0xFFFF, 0, 0xFFFF}, {0, 0xFFFF, 0xFFFF, 0xFFFF, 0}}},
        {"golden_wide_index.pak",
         PixelLayout::k565,
         1,
         false,
         {{1, 0, 2, 1, -2, 7}},
         488,
         {{0xF81F, 0x07FF, 0x07FF}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " entry " + std::to_string(row.index));
        SpriteTestBed bed(row.layout);
        const std::string bytes = test_support::GoldenFile(row.file);
        ASSERT_FALSE(bytes.empty()) << "golden file not found (KV_SOURCE_DIR)";
        bed.WriteFile(std::string("sprites/") + row.file, bytes);
        // row.file is a C string, so the second argument is a count of characters: this keeps what
        // stands before the dot. Given a std::string instead, the same call would keep the part
        // from the dot on.
        const std::string name(row.file, std::string(row.file).find('.'));
        const bool isPak = std::string(row.file).ends_with(".pak");
        std::unique_ptr<CSprite> sprite = bed.Sprite(name, isPak, row.index, false, row.smallIndex);
        ASSERT_NE(sprite, nullptr);

        ASSERT_EQ(sprite->frameCount, static_cast<int>(row.frames.size()));
        for (size_t i = 0; i < row.frames.size(); ++i) {
            EXPECT_TRUE(SameFrame(sprite->frames[i], row.frames[i])) << "frame " << i;
        }
        EXPECT_EQ(sprite->bitmapOffset, row.bitmapOffset);
        EXPECT_EQ(sprite->needsBuild, 1);
        EXPECT_EQ(sprite->surface, nullptr);  // the picture waits for the first draw
        EXPECT_EQ(std::string(sprite->name), name.substr(0, 15));  // 15 characters and a NUL

        ASSERT_TRUE(sprite->BuildSurface());
        EXPECT_EQ(sprite->needsBuild, 0);
        ASSERT_EQ(sprite->width, row.picture[0].size());
        ASSERT_EQ(sprite->height, row.picture.size());
        for (size_t y = 0; y < row.picture.size(); ++y) {
            EXPECT_EQ(PictureRow(*sprite, static_cast<int>(y)), row.picture[y]) << "row " << y;
        }
        // The top left pixel of a picture becomes its colour key, whatever its colour: white in
        // the first picture of golden_wide_index.pak, magenta in the others.
        EXPECT_EQ(sprite->colorKey, row.picture[0][0]);
        EXPECT_EQ(sprite->surface->ColorKey(), row.picture[0][0]);
    }
}

// Three entries whose single frames differ, so that an entry can be told by its frame.
std::vector<EntrySpec> ThreeEntries() {
    // All three entries share one 2 by 2 picture. Their first frames carry pivotX 10, 11 and 12,
    // which is how the loader tests know which entry reached which slot.
    const std::string bmp = EncodeIndexedBmp({{0, 1}, {1, 1}}, 8, {kMagenta, kWhite});
    return {
        {{{0, 0, 2, 2, 10, 0}}, bmp},
        {{{0, 0, 2, 2, 11, 0}}, bmp},
        {{{1, 1, 1, 1, 12, 0}, {0, 0, 1, 1, 0, 0}, {1, 0, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0}}, bmp}};
}

TEST(SpriteArchiveTest, EntriesAreFoundThroughEitherIndexLayout) {
    // A .pak may have index entries of 8 or of 77 bytes, and the caller has to say which: the last
    // argument of Sprite below must match entrySize.
    for (const int entrySize : {8, 77}) {
        SCOPED_TRACE(entrySize);
        SpriteTestBed bed;
        const std::vector<EntrySpec> entries = ThreeEntries();
        const std::string bytes = EncodeArchive(entries, false, entrySize);
        bed.WriteFile("sprites/three.pak", bytes);
        // Entry 2's block offset sits at 24 + 2 * 8 = 40 or 24 + 2 * 77 = 178.
        const uint32_t block = test_support::BlockOffsetOf(entries, false, 2, entrySize);
        const size_t at = entrySize == 8 ? 40 : 178;
        EXPECT_EQ(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8,
                  block);

        std::unique_ptr<CSprite> sprite = bed.Sprite("three", true, 2, false, entrySize == 8);
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->frameCount, 4);
        EXPECT_EQ(sprite->frames[0].pivotX, 12);
        // Four frames: records at B+104 .. B+151, the BMP at B+156.
        EXPECT_EQ(sprite->bitmapOffset, block + 156);
        EXPECT_TRUE(sprite->BuildSurface());
    }
}

class LoaderTest : public ::testing::Test {
  protected:
    LoaderTest() : game(std::make_unique<CGame>(bed.host())) {}

    // Declared before game because members are built in order and destroyed in reverse: CGame is
    // given the host of bed and must not outlive it.
    SpriteTestBed bed;
    std::unique_ptr<CGame> game;
};

// Asks for 5 entries of an archive that has 3. Slots 100 to 102 get new sprites; 103 and 104 must
// still hold the very objects put there beforehand, since the archive has nothing for them.
TEST_F(LoaderTest, CountedLoadsFillOnlyTheStoredEntries) {
    bed.WriteFile("sprites/three.pak", EncodeArchive(ThreeEntries(), false));
    for (int slot = 100; slot <= 104; ++slot) game->sprites[slot] = std::make_unique<CSprite>();
    CSprite* const kept103 = game->sprites[103].get();
    CSprite* const kept104 = game->sprites[104].get();

    game->LoadSpriteArchive("three", 100, 5, true, true);
    for (int slot = 100; slot <= 102; ++slot) {
        ASSERT_NE(game->sprites[slot], nullptr) << slot;
        EXPECT_EQ(game->sprites[slot]->frames[0].pivotX, 10 + slot - 100) << slot;
        EXPECT_EQ(game->sprites[slot]->followsDayNight, 1) << slot;
        EXPECT_EQ(game->sprites[slot]->display, &game->display) << slot;
    }
    EXPECT_EQ(game->sprites[103].get(), kept103);
    EXPECT_EQ(game->sprites[104].get(), kept104);
}

TEST_F(LoaderTest, LongIndexesAndFrameTablesReadWhole) {
    // 150 entries of an .apk (an index of 11550 bytes) whose frame tables grow to 120 records
    // and whose pictures lie between them: every entry gets its own frames and picture offset,
    // and the last, whose picture ends the file, still builds.
    const std::string bmp = EncodeRgbBmp(test_support::PatternPicture(40, 30));
    std::vector<EntrySpec> entries;
    for (int e = 0; e < 150; ++e) {
        EntrySpec entry{{}, bmp};
        // Entry e gets e % 121 + 1 frames: one for entry 0, 121 for entry 120, one again for entry
        // 121 and 29 for entry 149. The pivots hold e and f, so a record read from the wrong entry
        // or place cannot match; f % 40 keeps x inside the 40-pixel picture.
        for (int f = 0; f <= e % 121; ++f)
            entry.frames.push_back({static_cast<uint16_t>(f % 40), 0, 1, 1, static_cast<int16_t>(e),
                                    static_cast<int16_t>(f)});
        entries.push_back(entry);
    }
    bed.WriteFile("sprites/long.apk", EncodeArchive(entries, true));
    game->LoadSpriteArchive("long", 1000, 150, false, false);
    for (int e = 0; e < 150; ++e) {
        const CSprite* const sprite = game->sprites[static_cast<size_t>(1000 + e)].get();
        ASSERT_NE(sprite, nullptr) << e;
        ASSERT_EQ(sprite->frameCount, e % 121 + 1) << e;
        for (int f = 0; f < sprite->frameCount; ++f) {
            ASSERT_TRUE(SameFrame(sprite->frames[f], entries[static_cast<size_t>(e)].frames[f]))
                << e << " frame " << f;
        }
        // The picture follows the frame table, so its offset grows with the frame count: entry 0
        // has it at B + 120, entry 120 at B + 108 + 1452 = B + 1560.
        EXPECT_EQ(sprite->bitmapOffset, test_support::BlockOffsetOf(entries, true, e) + 108 +
                                            12 * static_cast<uint32_t>(e % 121 + 1))
            << e;
    }
    EXPECT_TRUE(game->sprites[1149]->BuildSurface());
}

TEST_F(LoaderTest, EachLoaderFillsItsTableFromItsFile) {
    bed.WriteFile("sprites/three.pak", EncodeArchive(ThreeEntries(), false));
    bed.WriteFile("sprites/three.apk", EncodeArchive(ThreeEntries(), true));
    bed.WriteFile("sprites/one.apk", test_support::GoldenFile("golden_one_entry.apk"));

    game->LoadSpriteArchive("one", 10, 4, false, false);  // the .apk count transform
    ASSERT_NE(game->sprites[10], nullptr);
    EXPECT_EQ(game->sprites[11], nullptr);
    EXPECT_EQ(game->sprites[10]->archivePath, "sprites\\one.apk");

    game->LoadSpritePak("three", 20, 3, false);
    EXPECT_EQ(game->sprites[22]->archivePath, "sprites\\three.pak");

    // Both three.pak and three.apk exist with the same entries, so only archivePath can show that
    // the last argument picked the right file.
    game->LoadTileSpriteArchive("three", 5, 3, true, false);
    ASSERT_NE(game->tileSprites[7], nullptr);
    EXPECT_EQ(game->tileSprites[7]->followsDayNight, 1);
    EXPECT_EQ(game->tileSprites[7]->archivePath, "sprites\\three.apk");

    // Effects never follow the time of day, whatever the caller passes; a run that reaches
    // past the table's end stops at it.
    game->LoadEffectSpriteArchive("three", 298, 3, true, true);
    // The run would fill 298, 299 and 300; slot 299 is the last, so the third entry is dropped.
    ASSERT_NE(game->effectSprites[298], nullptr);
    ASSERT_NE(game->effectSprites[299], nullptr);
    EXPECT_EQ(game->effectSprites[299]->followsDayNight, 0);

    // A missing archive changes nothing.
    game->sprites[30] = std::make_unique<CSprite>();
    CSprite* const kept = game->sprites[30].get();
    game->LoadSpriteArchive("missing", 30, 2, false, true);
    EXPECT_EQ(game->sprites[30].get(), kept);
    EXPECT_EQ(game->sprites[31], nullptr);
}

TEST_F(LoaderTest, DamagedArchivesGiveEmptySlots) {
    // Slot states after loading 5 entries of an archive of 3: s = a sprite, - = empty,
    // k = kept as it was.
    struct Row {
        const char* name;
        bool apk;
        ArchiveDamage damage;
        // The stored count draws the line between - and k: a slot whose entry the archive claims
        // to have is replaced or emptied, and a slot past the count is left alone. With no usable
        // count nothing is touched.
        const char* slots;
    };
    const std::vector<EntrySpec> entries = ThreeEntries();
    // The last block's four records fill the bytes from 104 to 151 past its start, so the cut at
    // block2 + 110 leaves 6 bytes of the first record.
    const uint32_t block2 = test_support::BlockOffsetOf(entries, false, 2);
    // With 3 entries of 8 bytes the count word lies at 20 to 23 and the index at 24 to 47. Two
    // rows try sums that wrap in 32 bits: 0xFFFFFFF0 + 104 is 88, which would look like a place in
    // the file, and 0xFFFFFFFF records of 12 bytes come to 0xFFFFFFF4. The cut at 38 leaves the
    // first two offsets readable, but the blocks they name are gone.
    const Row rows[] = {
        {"sound", false, ArchiveDamage(), "ssskk"},
        {"count larger than the index", false, ArchiveDamage().Count(1000), "sss--"},
        {"count word the transform cannot give", true, ArchiveDamage().CountWord(3518), "kkkkk"},
        {"count word below the transform's offset", true, ArchiveDamage().CountWord(2), "kkkkk"},
        {"block offset past the end", false, ArchiveDamage().BlockOffset(1, 100000), "s-skk"},
        {"block offset near 2^32", false, ArchiveDamage().BlockOffset(0, 0xFFFFFFF0u), "-sskk"},
        {"block offset inside the index", false, ArchiveDamage().BlockOffset(2, 30), "ss-kk"},
        {"frame count the file cannot hold", false, ArchiveDamage().FrameCount(0, 1000), "-sskk"},
        {"frame count near 2^32", false, ArchiveDamage().FrameCount(1, 0xFFFFFFFFu), "s-skk"},
        {"no frames", false, ArchiveDamage().FrameCount(2, 0), "ss-kk"},
        {"cut inside the last frame table", false, ArchiveDamage().TruncateTo(block2 + 110),
         "ss-kk"},
        {"cut inside the index", false, ArchiveDamage().TruncateTo(38), "---kk"},
        {"cut inside the count word", false, ArchiveDamage().TruncateTo(22), "kkkkk"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bed.WriteFile(row.apk ? "sprites/damaged.apk" : "sprites/damaged.pak",
                      EncodeArchive(entries, row.apk, 0, row.damage));
        std::vector<CSprite*> before;
        for (int i = 0; i < 5; ++i) {
            // Every row starts with five new sprites, so what one row emptied or replaced cannot
            // be mistaken for the next row's result.
            game->sprites[200 + i] = std::make_unique<CSprite>();
            before.push_back(game->sprites[200 + i].get());
        }
        game->LoadSpriteArchive("damaged", 200, 5, false, !row.apk);
        for (int i = 0; i < 5; ++i) {
            const CSprite* const slot = game->sprites[200 + i].get();
            const char state = slot == nullptr ? '-' : slot == before[i] ? 'k' : 's';
            EXPECT_EQ(state, row.slots[i]) << "slot " << i;
            // A sprite that was made draws: its frame table is whole.
            if (state == 's') {
                EXPECT_EQ(game->sprites[200 + i]->frameCount, i == 2 ? 4 : 1);
            }
        }
        bed.RemoveFile(row.apk ? "sprites/damaged.apk" : "sprites/damaged.pak");
    }
}

// One bad frame is enough to refuse the whole entry: entry 2 fails on the last of its four. The
// refusal does not reach further, and entry 1 between them still loads.
TEST_F(LoaderTest, AFrameOfNegativeSizeLeavesItsSlotEmpty) {
    std::vector<EntrySpec> entries = ThreeEntries();
    entries[0].frames[0].width = -2;
    entries[2].frames[3].height = -1;
    bed.WriteFile("sprites/negative.pak", EncodeArchive(entries, false));
    game->LoadSpriteArchive("negative", 200, 3, false, true);
    EXPECT_EQ(game->sprites[200], nullptr);
    EXPECT_NE(game->sprites[201], nullptr);
    EXPECT_EQ(game->sprites[202], nullptr);
}

TEST(SpriteArchiveTest, DamagedPicturesLeaveTheSpriteUnbuilt) {
    // Rows of four 8-bit pixels fill the 4-byte row unit of a BMP exactly, with no padding.
    // Cutting 3 bytes off the end therefore takes real pixels away.
    const std::vector<std::vector<uint8_t>> indices = {{0, 1, 1, 0}, {1, 0, 0, 1}};
    const std::vector<Rgb> palette = {kMagenta, kWhite};
    const std::string sound = EncodeIndexedBmp(indices, 8, palette);
    std::string bfSizeTooSmall = sound;
    // Bytes 2 to 5 of a BMP hold bfSize, low byte first. The two headers take 14 + 40 = 54 bytes,
    // so 40 cannot be right.
    bfSizeTooSmall[2] = 40;  // less than the two headers
    bfSizeTooSmall[3] = bfSizeTooSmall[4] = bfSizeTooSmall[5] = 0;
    std::string tooManyColours = sound;
    // biClrUsed is 32 bytes into the info header, which follows the 14 bytes of the file header.
    // 0x2C and then 0x01 read as 0x012C, which is 300.
    tooManyColours[14 + 32] = 0x2C;  // biClrUsed 300
    tooManyColours[14 + 33] = 0x01;
    struct Row {
        const char* name;
        std::string bmp;
    };
    const Row rows[] = {
        {"top-down", EncodeIndexedBmp(indices, 8, palette, BmpDamage().TopDown())},
        {"run-length compressed",
         EncodeIndexedBmp(indices, 8, palette, BmpDamage().Compression(1))},
        {"bit fields", EncodeRgbBmp({{kBlack}}, BmpDamage().Compression(3))},
        {"16 bits per pixel", EncodeIndexedBmp(indices, 8, palette, BmpDamage().BitCount(16))},
        {"wider than a surface can be",
         EncodeIndexedBmp(indices, 8, palette, BmpDamage().Width(40000))},
        {"more pixels than a surface may hold",
         EncodeIndexedBmp(indices, 8, palette, BmpDamage().Width(5000).Height(5000))},
        {"larger than its bits", EncodeIndexedBmp(indices, 8, palette, BmpDamage().Width(200))},
        {"no width", EncodeIndexedBmp(indices, 8, palette, BmpDamage().Width(0))},
        {"a core header", EncodeIndexedBmp(indices, 8, palette, BmpDamage().InfoSize(12))},
        {"header larger than the file",
         EncodeIndexedBmp(indices, 8, palette, BmpDamage().InfoSize(4000))},
        {"file header only", sound.substr(0, 14)},
        {"cut inside the bits", sound.substr(0, sound.size() - 3)},
        {"bfSize below the headers", bfSizeTooSmall},
        {"more than 256 colours", tooManyColours},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteTestBed bed;
        bed.FillScreen(0x1234);
        std::unique_ptr<CSprite> sprite = bed.SpriteOf("bad", {{0, 0, 2, 2, 0, 0}}, row.bmp);
        ASSERT_NE(sprite, nullptr);  // the frame table is whole
        sprite->Draw(5, 5, 0, 1000);
        EXPECT_EQ(sprite->drawnRect.top, -1);
        EXPECT_EQ(sprite->needsBuild, 1);
        EXPECT_EQ(sprite->surface, nullptr);
        // needsBuild stays 1 simply because there is no surface; bitmapBroken is what tells a
        // refused picture from one whose archive is missing and may come back.
        EXPECT_EQ(sprite->bitmapBroken, 1);
        EXPECT_EQ(sprite->busy, 0);
        // The later draws and the hit test meet a sprite without a surface and must do nothing.
        // The point 6, 6 lies inside the 2 by 2 frame placed at 5, 5, so the 0 comes from the
        // missing picture.
        sprite->DrawAdditive(5, 5, 0, 1001);
        sprite->DrawShadow(5, 5, 0, 1002);
        EXPECT_EQ(bed.Pixel(5, 5), 0x1234);
        EXPECT_EQ(sprite->HitTest(5, 5, 0, 6, 6), 0);
    }
}

// A width of 5 gives each depth some padding: a row takes 3 bytes at 4 bits, 5 at 8 bits and 15 at
// 24 bits, each filled up to a multiple of 4. The other row comes out right only if the padding is
// skipped. A BMP stores its bottom row first, so two different rows also show that the picture is
// the right way up.
TEST(SpriteArchiveTest, PicturesOfEachAcceptedDepthBuild) {
    const std::vector<std::vector<uint8_t>> indices = {{0, 1, 2, 3, 1}, {3, 2, 1, 0, 0}};
    const std::vector<Rgb> palette = {kMagenta, kWhite, {0, 0, 255}, {255, 0, 0}};
    const std::vector<uint16_t> top = {0xF81F, 0xFFFF, 0x001F, 0xF800, 0xFFFF};
    struct Row {
        const char* name;
        std::string bmp;
    };
    // A biClrUsed of 0 stands for the full palette of the depth, 16 colours at 4 bits and 256 at
    // 8.
    const Row rows[] = {
        {"4 bits", EncodeIndexedBmp(indices, 4, palette)},
        {"4 bits, implied colour count",
         EncodeIndexedBmp(indices, 4, palette, BmpDamage().ClrUsedZero())},
        {"8 bits", EncodeIndexedBmp(indices, 8, palette)},
        {"8 bits, implied colour count",
         EncodeIndexedBmp(indices, 8, palette, BmpDamage().ClrUsedZero())},
        {"24 bits", EncodeRgbBmp({{kMagenta, kWhite, {0, 0, 255}, {255, 0, 0}, kWhite},
                                  {{255, 0, 0}, {0, 0, 255}, kWhite, kMagenta, kMagenta}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteTestBed bed;
        std::unique_ptr<CSprite> sprite = bed.SpriteOf("depth", {{0, 0, 5, 2, 0, 0}}, row.bmp);
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->BuildSurface());
        EXPECT_EQ(PictureRow(*sprite, 0), top);
        EXPECT_EQ(PictureRow(*sprite, 1),
                  (std::vector<uint16_t>{0xF800, 0x001F, 0xFFFF, 0xF81F, 0xF81F}));
    }
}

TEST(SpriteArchiveTest, OneBitPixelsAcrossBytes) {
    SpriteTestBed bed;
    // Eleven pixels need two bytes, the leftmost in the highest bit: 01101001 is 0x69, and 101
    // followed by five unused bits is 0xA0.
    const std::vector<uint8_t> row = {0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1};
    std::unique_ptr<CSprite> sprite =
        bed.SpriteOf("bits", {{0, 0, 11, 1, 0, 0}}, EncodeIndexedBmp({row}, 1, {kBlack, kWhite}));
    ASSERT_TRUE(sprite->BuildSurface());
    std::vector<uint16_t> expected;
    for (const uint8_t bit : row) expected.push_back(bit != 0 ? 0xFFFF : 0x0000);
    EXPECT_EQ(PictureRow(*sprite, 0), expected);
}

TEST(SpriteArchiveTest, PictureIsReadFromTheArchiveTheSpriteCameFrom) {
    SpriteTestBed bed;
    // Two archives of one base name with different pictures.
    bed.WriteFile(
        "sprites/twin.pak",
        EncodeArchive({{{{0, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{kMagenta, kWhite}})}}, false));
    bed.WriteFile(
        "sprites/twin.apk",
        EncodeArchive({{{{0, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{kBlack, kWhite, kWhite}})}}, true));
    std::unique_ptr<CSprite> fromPak = bed.Sprite("twin", true, 0);
    std::unique_ptr<CSprite> fromApk = bed.Sprite("twin", false, 0, false, false);
    // Both sprites exist before either picture is read, so each must remember its own archive:
    // width 2 and a magenta key from the .pak, width 3 and a black key from the .apk. Going by the
    // base name alone would give both the same picture.
    ASSERT_TRUE(fromPak->BuildSurface());
    ASSERT_TRUE(fromApk->BuildSurface());
    EXPECT_EQ(fromPak->width, 2);
    EXPECT_EQ(fromPak->colorKey, 0xF81F);
    EXPECT_EQ(fromApk->width, 3);
    EXPECT_EQ(fromApk->colorKey, 0x0000);
}

TEST(SpriteArchiveTest, MissingArchiveIsLookedForAgainOnlyNowAndThen) {
    SpriteTestBed bed;
    const std::string bytes =
        EncodeArchive({{{{1, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{kMagenta, kWhite}})}}, false);
    bed.WriteFile("sprites/gone.pak", bytes);
    std::unique_ptr<CSprite> sprite = bed.Sprite("gone", true, 0);
    ASSERT_NE(sprite, nullptr);
    // The frame table was read when the sprite was made; the picture is wanted only at the first
    // draw, and by then the file is gone.
    bed.RemoveFile("sprites/gone.pak");

    sprite->Draw(10, 10, 0, 5000);
    EXPECT_EQ(sprite->needsBuild, 1);
    EXPECT_EQ(sprite->bitmapBroken, 0);  // not refused: the file may come back
    bed.WriteFile("sprites/gone.pak", bytes);
    // The file is back, but 999 after the failed try is too soon: the next look comes 1000 after
    // it, at 6000. That keeps a missing file from being searched for at every draw.
    sprite->Draw(10, 10, 0, 5999);
    EXPECT_EQ(sprite->needsBuild, 1);
    EXPECT_EQ(sprite->drawnRect.top, -1);
    sprite->Draw(10, 10, 0, 6000);
    EXPECT_EQ(sprite->needsBuild, 0);
    EXPECT_EQ(sprite->drawnRect.top, 10);
    // The frame starts at x = 1 of the picture, so the pixel shown is the white one and not the
    // magenta colour key at x = 0.
    EXPECT_EQ(bed.Pixel(10, 10), 0xFFFF);
}

TEST(SpriteArchiveTest, IndexOffsetsOfAPak) {
    SpriteTestBed bed;
    const std::vector<EntrySpec> entries = ThreeEntries();
    bed.WriteFile("sprites/three.pak", EncodeArchive(entries, false));
    auto file = SpriteArchiveFile::Open(bed.host().files(), "SPRITES\\Three.PAK");
    ASSERT_NE(file, nullptr);
    // The 7 shows that the offsets are added behind what the list holds; a caller that wants a new
    // list clears it first, as is done below.
    std::vector<uint32_t> list = {7};
    EXPECT_EQ(ReadPakIndexOffsets(3, *file, list), 3);
    EXPECT_EQ(list, (std::vector<uint32_t>{7, test_support::BlockOffsetOf(entries, false, 0),
                                           test_support::BlockOffsetOf(entries, false, 1),
                                           test_support::BlockOffsetOf(entries, false, 2)}));
    // A count past the file's end reads only what lies in it.
    list.clear();
    // Offset i lies at 24 + 8 * i and needs 4 bytes, so the last one read must end within the
    // file. A file of 48 bytes would give (48 - 28) / 8 + 1 = 3, at 24, 32 and 40. The result goes
    // by the file's size, so it also counts places behind the real index.
    EXPECT_EQ(ReadPakIndexOffsets(0xFFFFFFFFu, *file, list), (file->Size() - 28) / 8 + 1);
}

}  // namespace
