// The character previews: a player walking in place with colours of word A alone and glares
// whatever the settings, and the creation form's bare body stamped with the screen's time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owner_bed.h"

namespace {

using actors_test::OwnerBed;
using test_support::SpriteDrawLog;

using actors_test::Fill;

struct Preview : actors_test::Record {
    Preview() {
        direction = 8;
        frame = 3;
    }
};

// Weapon 5, shield 1, helm 1 and mantle 1; the shield of colour 2 in word A, the armour of
// colour 1 in word B only.
Preview Knight(int8_t direction) {
    Preview p;
    p.direction = direction;
    p.appearance[1] = 0x0051;
    p.appearance[2] = 0x1010;  // armour 1, helm 1
    p.appearance[3] = 0x0100;
    p.colourA = 0x02000000;
    p.colourB = 0x00100000;
    return p;
}

TEST(CharacterPreviewTest, APreviewWalksInPlaceWithItsLayersInTheOrderOfItsDirection) {
    struct Row {
        const char* name;
        Preview preview;
        int detail;
        std::vector<std::string> draws;
    };
    const std::vector<Row> rows = {
        {"facing north-west: the weapon before the shadow, the mantle between helm and "
         "shield; a shield of colour 2 never glows; word B is not read",
         Knight(8),
         2,
         {"S3343 f3 Draw (400,300)", "S523 f3 DrawShadow (400,300)", "S523 f3 Draw (400,300)",
          "S1402 f59 Draw (400,300)", "S1817 f59 Draw (400,300)", "S2817 f59 Draw (400,300)",
          "S2617 f59 Draw (400,300)", "S6510 f59 DrawColorShifted(-3,-6,-5) (400,300)"}},
        {"at detail low: no shadow, the colours kept",
         Knight(5),
         0,
         {"S520 f3 Draw (400,300)", "S2617 f35 Draw (400,300)", "S1402 f35 Draw (400,300)",
          "S1817 f35 Draw (400,300)", "S2817 f35 Draw (400,300)",
          "S6510 f35 DrawColorShifted(-3,-6,-5) (400,300)", "S3340 f3 Draw (400,300)"}},
        {"a monster type walks in pose 1",
         [] {
             Preview p;
             p.type = 14;
             p.direction = 2;
             return p;
         }(),
         2,
         {"S17233 f3 DrawShadow (400,300)", "S17233 f3 Draw (400,300)"}},
        {"direction 0 draws nothing",
         [] {
             Preview p;
             p.direction = 0;
             return p;
         }(),
         2,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OwnerBed bed;
        bed.game().detailLevel = row.detail;
        Fill(bed.game(), row.preview);
        SpriteDrawLog log;
        EXPECT_EQ(bed.game().DrawCharacterPreview(0, 0, 400, 300, 0, 1000, 0, 0), 0);
        EXPECT_EQ(bed.Describe(log), row.draws);
    }
}

TEST(CharacterPreviewTest, TheCreationScreensFigureAnswersTheMouse) {
    OwnerBed bed;
    bed.PutBox(520, 8);  // type 1 walking in peace, facing south
    Preview p;
    p.direction = 5;
    Fill(bed.game(), p);
    EXPECT_EQ(bed.game().DrawCharacterPreview(0, 0, 400, 300, 0, 1000, 400, 280), 1);
    EXPECT_EQ(bed.game().DrawCharacterPreview(0, 0, 400, 300, 0, 1000, 0, 0), 0);
}

TEST(CharacterPreviewTest, TheNewCharacterShowsTheFormsSkinHairAndUnderwear) {
    struct Row {
        int16_t type;
        std::vector<std::string> draws;
    };
    const Row rows[] = {
        {2,
         {"S200 f1 Draw (50,60)", "S218 f3 DrawColorShifted(-6,-6,-6) (50,60)",
          "S219 f5 Draw (50,60)"}},
        {6,
         {"S240 f2 Draw (50,60)", "S258 f3 DrawColorShifted(-6,-6,-6) (50,60)",
          "S259 f5 Draw (50,60)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        OwnerBed bed;
        bed.game().ClearDrawingRecord();
        bed.game().drawAppearance[0] = 0x0375;  // hair style 3, colour 7, underwear 5
        SpriteDrawLog log;
        bed.game().DrawNewCharacterPreview(50, 60, row.type, 1000);
        EXPECT_EQ(bed.Describe(log), row.draws);
    }
}

TEST(CharacterPreviewTest, TheNewCharacterIsStampedWithTheScreensTime) {
    // Stamped with an in-world time long past, its sprites would be released as idle and
    // built again every few seconds.
    OwnerBed bed;
    bed.PutBox(200, 3);
    bed.game().drawTime = 5;
    bed.game().DrawNewCharacterPreview(50, 60, 1, 777000);
    EXPECT_EQ(bed.game().sprites[200]->lastUseTime, 777000u);
}

}  // namespace
