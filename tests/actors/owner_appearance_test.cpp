// The pieces of an owner's look that the drawer rows do not pin one by one: colour indexes,
// hair tints, the sprite lookup within sets, the half-frame walkers and the relation rule.
#include "actors/owner_appearance.h"

#include <gtest/gtest.h>

#include "actors/owner_profiles.h"
#include "actors/owner_status.h"
#include "owner_bed.h"

namespace {

using actors_test::OwnerBed;

TEST(OwnerAppearanceTest, ALayerColourComesFromWordAElseFromWordBPlusFifteen) {
    struct Case {
        uint32_t a, b;
        int weapon, shield, helm;
    };
    // Each layer has four bits at the same place in both words: the weapon the top four, the
    // shield the next four, the helm the lowest four. In the third case word A has no weapon
    // colour, so B's 15 gives 15 + 15 = 30, while shield and helm take 15 from A and B is not
    // consulted. Zero in both words stays 0, without the 15 added.
    const Case cases[] = {
        {0x00000000, 0x30000000, 18, 0, 0},
        {0x70000000, 0x30000000, 7, 0, 0},
        {0x0F00000F, 0xF0F0000F, 30, 15, 15},
        {0x00000000, 0x0F00000F, 0, 30, 30},
    };
    for (const Case& c : cases) {
        // The words are passed as signed values, and 0xF0F0000F is negative. The top four bits
        // must still decode as 15, giving 30; a shift that kept the sign would read -1 and give
        // 14.
        const auto colours =
            DecodeLayerColours(static_cast<int32_t>(c.a), static_cast<int32_t>(c.b));
        EXPECT_EQ(colours[kLayerWeapon], c.weapon);
        EXPECT_EQ(colours[kLayerShield], c.shield);
        EXPECT_EQ(colours[kLayerHelm], c.helm);
        // Neither word carries a colour for underwear or hair, so these stay 0 even with many bits
        // set.
        EXPECT_EQ(colours[kLayerUnderwear], 0);
        EXPECT_EQ(colours[kLayerHair], 0);
    }
}

TEST(OwnerAppearanceTest, TintsOfWeaponsAndHair) {
    OwnerBed bed;
    const CGame& game = bed.game();
    // Weapon colours from 10 up have no weapon colour: the base colour is taken away.
    const Tint weapon12 = LayerTint(game, kLayerWeapon, 12);
    EXPECT_EQ(weapon12.r, -12);
    EXPECT_EQ(weapon12.g, -25);
    EXPECT_EQ(weapon12.b, -12);
    struct Case {
        int index;
        int r, g, b;
    };
    // Indexes 16 and -1 are outside the colours and must leave the caller's values alone. The
    // start values 1, 2 and 3 differ from each other and from the tints, so an untouched result
    // can be recognised.
    const Case hair[] = {
        {7, -6, -6, -6}, {0, 14, -5, -5}, {15, 6, 8, 0}, {16, 1, 2, 3}, {-1, 1, 2, 3}};
    for (const Case& c : hair) {
        int r = 1;
        int g = 2;
        int b = 3;
        game.GetColourTint(c.index, r, g, b);
        EXPECT_EQ(r, c.r) << c.index;
        EXPECT_EQ(g, c.g) << c.index;
        EXPECT_EQ(b, c.b) << c.index;
    }
}

TEST(OwnerAppearanceTest, EverySpriteNumberIsLookedUpOnlyInsideItsOwnSet) {
    OwnerBed bed;
    CGame& game = bed.game();
    // Sprites are placed on both sides of each set's border, so a null result for 6500 as a weapon
    // or 26001 as a monster comes from the set's limits and not from an empty slot.
    for (const int slot : {6499, 6500, 16499, 16500, 16999, 17000, 26000, 26001, 27499}) {
        bed.PutBox(slot, 1, 2, 2);
    }
    struct Case {
        const char* name;
        int number;
        SpriteSet set;
        bool female;
        bool found;
    };
    const Case cases[] = {
        {"the last male weapon", 6499, SpriteSet::kWeapon, false, true},
        {"a male weapon group running into the shields", 6500, SpriteSet::kWeapon, false, false},
        {"the first male shield", 6500, SpriteSet::kShield, false, true},
        {"the last female weapon", 16499, SpriteSet::kWeapon, true, true},
        {"a female weapon group running into the shields", 16500, SpriteSet::kWeapon, true, false},
        {"the first female shield", 16500, SpriteSet::kShield, true, true},
        {"a monster type under 10", 16999, SpriteSet::kMonster, false, false},
        {"the first monster", 17000, SpriteSet::kMonster, false, true},
        {"the last monster", 26000, SpriteSet::kMonster, false, true},
        {"a monster type running into the interface art", 26001, SpriteSet::kMonster, false, false},
        {"past the table", 27500, SpriteSet::kMonster, false, false},
        {"a negative number", -56, SpriteSet::kBody, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnerSprite(game, c.number, c.set, c.female) != nullptr, c.found) << c.name;
    }
    // The number is 17000 + 186 * 56 + 6 * 8 + 7 = 27471, the last of the 56 sprites of type 196.
    // Type 197 would run to 27527, beyond the table's last slot, 27499.
    EXPECT_EQ(MonsterBodySprite(196, 6, 8), 27471);  // the last type whose sets fit the table
    EXPECT_EQ(EffectSprite(game, 300), nullptr);
    EXPECT_EQ(EffectSprite(game, -1), nullptr);
}

TEST(OwnerAppearanceTest, GarmentFramesStayInsideTheirDirection) {
    // Direction 2 with 8 frames owns 8 to 15, from (2 - 1) * 8 + frame. Frame 8 would give 16, the
    // first picture of direction 3, and frame -2 would give 6, in direction 1, so both return -1.
    EXPECT_EQ(LayerFrame(2, 8, 0), 8);
    EXPECT_EQ(LayerFrame(2, 8, 7), 15);
    EXPECT_EQ(LayerFrame(2, 8, 8), -1);
    EXPECT_EQ(LayerFrame(2, 8, 20), -1);
    EXPECT_EQ(LayerFrame(2, 8, -2), -1);
    // The % of C++ keeps the sign, giving -2 for -2 % 4, where 2 is wanted. The second check
    // catches adding the divisor without reducing again, which would turn -12 into 12 instead of
    // 0.
    EXPECT_EQ(PositiveMod(-2, 4), 2);
    EXPECT_EQ(PositiveMod(-12, 12), 0);
}

TEST(OwnerAppearanceTest, HalfFrameWalkersAreTheListedTypes) {
    for (const int type :
         {7, 27, 34, 42, 51, 64, 67, 69, 91, 107, 110, 112, 115, 120, 127, 129, 200}) {
        EXPECT_TRUE(IsHalfFrameWalker(type)) << type;
    }
    // Many of these sit right beside a listed type, such as 65 after 64, 111 between 110 and 112,
    // and 128 between 127 and 129, so replacing the list with ranges would fail here.
    for (const int type : {1, 6, 28, 33, 43, 50, 63, 65, 90, 108, 111, 113, 119, 128}) {
        EXPECT_FALSE(IsHalfFrameWalker(type)) << type;
    }
}

TEST(OwnerAppearanceTest, TheRelationRuleInItsOrder) {
    constexpr uint32_t kCitizen = OWNER_STATUS_CITIZEN;
    constexpr uint32_t kSide = OWNER_STATUS_SIDE;
    struct Case {
        const char* name;
        uint32_t status;
        int type;
        int isCitizen, isAresden, isHunter, crusade;
        // 1 is friendly, 0 neutral, -1 hostile, and -2 is the result for a criminal.
        int relation;
    };
    // The order shows where several rules could apply. The criminal has the player's own town bits
    // and still gives -2, so that test precedes the town's. A town matches when the side bit
    // equals isAresden, so a clear bit and 0 also make the same town. For the other town, a hunter
    // gets 0 in peace even from a combatant, and a civilian gets 0 only until a crusade turns it
    // to -1.
    const Case cases[] = {
        {"a town guard to a traveller", kSide, 21, 0, 0, 0, 0, 0},
        {"a guard of the player's town", kSide, 21, 1, 1, 0, 0, 1},
        {"a guard of the other town", 0, 125, 1, 1, 0, 0, -1},
        {"a special monster", OWNER_STATUS_SPECIAL, 7, 1, 1, 0, 0, -1},
        {"a special player is not hostile for it", OWNER_STATUS_SPECIAL, 1, 1, 1, 0, 0, 0},
        {"a criminal", OWNER_STATUS_CRIMINAL | kCitizen | kSide, 1, 1, 1, 0, 0, -2},
        {"a civilian traveller", OWNER_STATUS_CIVILIAN, 1, 1, 1, 0, 0, -1},
        {"a plain traveller", 0, 1, 1, 1, 0, 0, 0},
        {"a citizen seen by a traveller", kCitizen, 1, 0, 0, 0, 0, 0},
        {"a citizen of the same town", kCitizen | kSide, 1, 1, 1, 0, 0, 1},
        {"same town, the second one", kCitizen, 1, 1, 0, 0, 0, 1},
        {"the other town's civilian in peace", kCitizen | OWNER_STATUS_CIVILIAN, 1, 1, 1, 0, 0, 0},
        {"the other town, the player a hunter", kCitizen, 1, 1, 1, 1, 0, 0},
        {"the other town's civilian in a crusade", kCitizen | OWNER_STATUS_CIVILIAN, 1, 1, 1, 0, 1,
         -1},
        {"the other town's combatant", kCitizen, 1, 1, 1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // A new bed for each case keeps the player's flags of one case from reaching the next.
        OwnerBed bed;
        CGame& game = bed.game();
        game.isCitizen = c.isCitizen;
        game.isAresden = c.isAresden;
        game.isHunter = c.isHunter;
        game.crusadeActive = c.crusade;
        EXPECT_EQ(game.GetRelation(static_cast<int32_t>(c.status), c.type), c.relation) << c.name;
    }
}

}  // namespace
