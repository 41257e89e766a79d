// The corpse drawer: the corpse picture of players and monsters, steady and fading, and the
// picking of named player corpses only.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/owner_status.h"
#include "owner_bed.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using actors_test::OwnerBed;
using test_support::SpriteDrawLog;

using actors_test::Fill;

// A steady corpse by default.
struct Corpse : actors_test::Record {
    // Frame -1 marks a steady corpse, while the tests that set 3, 4 or 10 draw one fading at that
    // step. Object id 7 matches the owner of the text in slot 8 in the first text case below,
    // which makes that text this corpse's own.
    Corpse() {
        frame = -1;
        objectId = 7;
    }
};

TEST(CorpseDrawerTest, CorpsesShowTheLastPictureOfTheirDyingSteadyOrFading) {
    struct Row {
        const char* name;
        Corpse corpse;
        std::vector<std::string> draws;
        // The value the drawer leaves in the record's frame. The steady corpses drawn here end at
        // 7 even where the picture used is frame 3, 5 or 11, except type 92, which ends at 0. A
        // fading corpse keeps its step, and one that draws nothing keeps its -1.
        int8_t frameAfter;
    };
    // The expected sprite numbers can be worked out by hand. A player body is 500 + 120 per type
    // after the first + 8 per pose + direction - 1, so type 1 in pose 11 facing 5 is 500 + 88 + 4
    // = 592. A monster body is 17000 + 56 per type above 10 + 8 per pose + direction - 1, so type
    // 28 in pose 4 facing 3 is 17000 + 1008 + 32 + 2 = 18042.
    const std::vector<Row> rows = {
        {"a steady male corpse: pose 11 frame 7, its garments coloured, the mantle last",
         [] {
             // Garment sprites hold the directions one after another, 8 frames each, so frame 7
             // facing 5 is 4 * 8 + 7 = 39, while the body has a sprite per direction and stays at
             // frame 7.
             Corpse c;
             c.appearance[2] = 0x1000;  // armour 1
             c.appearance[3] = 0x0100;  // mantle 1
             c.colourA = 0x00100000;    // armour colour 1
             return c;
         }(),
         {"S592 f7 Draw (400,300)", "S1411 f39 Draw (400,300)",
          "S1611 f39 DrawColorShifted(14,-5,-5) (400,300)",
          "S1826 f39 DrawColorShifted(-7,-15,0) (400,300)", "S2626 f39 Draw (400,300)"},
         7},
        {"a female corpse with leggings 1 has its shoes under the leggings",
         [] {
             // Direction 1 adds no offset, so the garments use frame 7 like the body. The female
             // garment sprites lie 10000 above the male ones: 11411 here against 1411 in the row
             // before.
             Corpse c;
             c.type = 4;
             c.direction = 1;
             c.appearance[2] = 0x0100;  // leggings 1
             c.appearance[3] = 0x1000;  // shoes 1
             return c;
         }(),
         {"S948 f7 Draw (400,300)", "S11411 f7 Draw (400,300)",
          "S11611 f7 DrawColorShifted(14,-5,-5) (400,300)", "S12526 f7 Draw (400,300)",
          "S12326 f7 Draw (400,300)"},
         7},
        {"a frozen corpse keeps the frozen tint",
         [] {
             Corpse c;
             c.type = 28;
             c.direction = 3;
             c.status = OWNER_STATUS_FROZEN;
             return c;
         }(),
         {"S18042 f5 DrawColorShifted(-6,-4,1) (400,300)"},
         7},
        {"a fading corpse at step 10 is dimmed by 20 units, without its garments",
         [] {
             // The dimming is two units per step on each channel: step 10 gives -20.
             Corpse c;
             c.type = 28;
             c.direction = 3;
             c.frame = 10;
             return c;
         }(),
         {"S18042 f5 DrawAdditiveColorShifted(-20,-20,-20) (400,300)"},
         10},
        {"a fading berserk corpse keeps a red cast",
         [] {
             // Step 3 alone would dim by -6 on each channel; the expected (-1,-11,-11) is that
             // plus (5,-5,-5) for berserk. Armour 1 is worn so that the single expected draw
             // proves garments are left out while fading.
             Corpse c;
             c.frame = 3;
             c.status = OWNER_STATUS_BERSERK;
             c.appearance[2] = 0x1000;
             return c;
         }(),
         {"S592 f7 DrawAdditiveColorShifted(-1,-11,-11) (400,300)"},
         3},
        {"type 92 faces north at frame 0: an unshifted additive picture",
         [] {
             // The record still faces 5, yet the sprite is 17000 + 82 * 56 = 21592 with nothing
             // added for pose or direction, so the drawer must ignore the record's direction for
             // this type.
             Corpse c;
             c.type = 92;
             return c;
         }(),
         {"S21592 f0 DrawAdditiveColorShifted (400,300)"},
         0},
        {"a slime lies in pose 4 frame 3",
         [] {
             Corpse c;
             c.type = 10;
             c.direction = 2;
             return c;
         }(),
         {"S17033 f3 Draw (400,300)"},
         7},
        {"type 52 lies in pose 4 frame 11",
         [] {
             Corpse c;
             c.type = 52;
             c.direction = 1;
             return c;
         }(),
         {"S19384 f11 Draw (400,300)"},
         7},
        {"type 66 leaves no corpse picture",
         [] {
             Corpse c;
             c.type = 66;
             return c;
         }(),
         {},
         -1},
        {"direction 9 draws nothing",
         [] {
             Corpse c;
             c.direction = 9;
             return c;
         }(),
         {},
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OwnerBed bed;
        Fill(bed.game(), row.corpse);
        SpriteDrawLog log;
        // The mouse at (0,0) is away from the picture, so the result has to be 0 for every row.
        EXPECT_EQ(bed.game().DrawCorpse(20, 20, 400, 300, 0, 1000, 0, 0, 7), 0);
        EXPECT_EQ(bed.Describe(log), row.draws);
        EXPECT_EQ(bed.game().drawFrame, row.frameAfter);
    }
}

TEST(CorpseDrawerTest, TheHighlightThroughTheOwnerDrawerDrawsAsTheCorpseDrawerWithoutIt) {
    OwnerBed bed;
    Corpse c;
    c.appearance[2] = 0x1000;
    Fill(bed.game(), c);
    SpriteDrawLog corpseLog;
    bed.game().DrawCorpse(20, 20, 400, 300, 0, 1000, 0, 0, 7);
    // The record has to be filled again, because the first call leaves 7 in its frame and the
    // second drawing would no longer start from the -1 of a steady corpse.
    Fill(bed.game(), c);
    SpriteDrawLog ownerLog;
    bed.game().DrawOwner(20, 20, 400, 300, 0, 1000, 0, 0, 7, MOTION_CORPSE_HIGHLIGHT, 0);
    EXPECT_EQ(bed.Describe(ownerLog), bed.Describe(corpseLog));
}

TEST(CorpseDrawerTest, OnlyANamedPlayersCorpseAnswersTheMouse) {
    OwnerBed bed;
    bed.PutBox(592, 8);                       // male type 1, pose 11, facing south
    // This is sprite 18042, the monster's own corpse picture. With it in place, the monster's miss
    // below comes from the picking rule and not from a missing sprite.
    bed.PutBox(17000 + 56 * 18 + 32 + 2, 8);  // type 28, pose 4, facing east
    struct Case {
        const char* name;
        Corpse corpse;
        int mouseX;
        int hit;
    };
    Corpse player;
    player.name = "Fallen";
    Corpse nameless;
    Corpse monster;
    monster.type = 28;
    monster.direction = 3;
    monster.name = "Troll";
    Corpse fading = player;
    fading.frame = 4;
    // The mouse row is 280, 20 above the anchor, for all cases. Column 400 is on the anchor, and
    // 390 shows that a name is not enough when the mouse is off the body. The fading case shows
    // that picking does not depend on the corpse being steady.
    const Case cases[] = {
        {"a named player's corpse", player, 400, 1},      {"its edge", player, 390, 0},
        {"a nameless player's corpse", nameless, 400, 0}, {"a monster's corpse", monster, 400, 0},
        {"a fading player's corpse", fading, 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(bed.game(), c.corpse);
        EXPECT_EQ(bed.game().DrawCorpse(20, 20, 400, 300, 0, 1000, c.mouseX, 280, 7), c.hit);
    }
}

// The corpse's floating text follows it; a link to a slot that holds no text of this corpse
// is dropped from the cell's corpse link when the record was filled from it, and the text in
// that slot, another owner's, stays, as does the link of the cell's live occupant.
TEST(CorpseDrawerTest, ACorpseTextFollowsItAndAStaleLinkLeavesOnlyTheCorpsesCell) {
    struct Case {
        const char* name;
        int32_t slotOwner;  // the object id of the text in slot 8
        int32_t drawnLink;  // the record's link when the corpse is drawn
        int32_t corpseLinkAfter;
        int16_t textXAfter;
        int32_t recordLinkAfter;
    };
    // Slot 8 holds the text and the cell's corpse link is 8 at the start of each case. In the
    // second case the record also says 8, so both links are cleared to 0. In the third the record
    // says 3, which is not the cell's link, so only the record's is cleared.
    const Case cases[] = {
        {"its own text is anchored at the corpse", 7, 8, 8, 400, 8},
        {"another owner's text: the cell forgets it", 99, 8, 0, 0, 0},
        {"an empty slot the cell does not link: the cell keeps its link", 99, 3, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerBed bed;
        CGame& game = bed.game();
        actors_test::PutMapWithLinkedText(game, "someone", c.slotOwner);
        Fill(game, Corpse{});
        game.drawChatIndex = c.drawnLink;
        game.DrawCorpse(0, 0, 400, 300, 0, 1000, 0, 0, 7);
        // A fatal check, since the lines after it dereference the text; it also guards against the
        // drawer freeing another owner's text.
        ASSERT_NE(game.floatingTexts[8], nullptr);
        EXPECT_STREQ(game.floatingTexts[8]->text.get(), "someone");
        EXPECT_EQ(game.floatingTexts[8]->screenX, c.textXAfter);
        EXPECT_EQ(game.mapData->ViewCell(0, 0)->corpseTextIndex, c.corpseLinkAfter);
        // The live occupant's link names the same slot 8, so this fails if clearing the corpse
        // link touches the wrong field.
        EXPECT_EQ(game.mapData->ViewCell(0, 0)->ownerTextIndex, 8);
        EXPECT_EQ(game.drawChatIndex, c.recordLinkAfter);
    }
}

}  // namespace
