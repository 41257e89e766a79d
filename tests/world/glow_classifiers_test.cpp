// The equipment glow classifiers as a table of (layer, colour, sprite) -> glow kind, with the
// preset kept or cleared at the range edges, and the armour-set kind of male and female bodies.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/game.h"
#include "support/headless_client.h"

namespace {

using Classifier = void (CGame::*)(int16_t, int32_t, int16_t*);

// Differs from every glow kind the table expects (0, 2, 3, 4 and 5), so an untouched value cannot
// be mistaken for a cleared or an assigned one.
constexpr int16_t kPreset = 7;  // what the caller had set from the glare bits

// An expected value of kPreset says the classifier must not write at all, while 0 says it must
// write a zero; both mean no glow kind was found, but for different reasons.
struct GlowCase {
    const char* name;
    Classifier classify;
    int16_t colour;
    int32_t sprite;
    int16_t expected;
};

// Rows sit in pairs around the range edges, as with armour 1815 inside and 1814 outside. A sprite
// out of range keeps the preset, whereas a wrong colour within range clears it, except for
// weapons. Shield sprites run in groups of eight: 6514 is pose 6, 6515 is the skipped pose 7 and
// 6516 starts the next group.
const GlowCase kGlowCases[] = {
    {"armour first male sprite", &CGame::GetArmourGlow, 12, 1815, 3},
    {"armour last male sprite", &CGame::GetArmourGlow, 15, 2035, 4},
    {"armour female sprite", &CGame::GetArmourGlow, 30, 11815, 5},
    {"armour below its range keeps the preset", &CGame::GetArmourGlow, 12, 1814, kPreset},
    {"armour past the female range keeps the preset", &CGame::GetArmourGlow, 12, 12036, kPreset},
    {"armour colour 0 clears the preset", &CGame::GetArmourGlow, 0, 1900, 0},
    {"armour colour 9 clears the preset", &CGame::GetArmourGlow, 9, 1900, 0},
    {"hauberk last male sprite", &CGame::GetHauberkGlow, 12, 2215, 3},
    {"hauberk one past keeps the preset", &CGame::GetHauberkGlow, 12, 2216, kPreset},
    {"hauberk female range is longer", &CGame::GetHauberkGlow, 12, 12230, 3},
    {"leggings last male sprite", &CGame::GetLeggingsGlow, 15, 2445, 4},
    {"leggings one past the male range", &CGame::GetLeggingsGlow, 15, 2446, kPreset},
    {"leggings female range is 15 longer", &CGame::GetLeggingsGlow, 15, 12460, 4},
    {"shoes last sprite", &CGame::GetShoesGlow, 30, 2585, 5},
    {"shoes other colour clears", &CGame::GetShoesGlow, 2, 2585, 0},
    {"mantle first sprite", &CGame::GetMantleGlow, 12, 2615, 3},
    {"mantle female last sprite", &CGame::GetMantleGlow, 12, 12805, 3},
    {"helm last male sprite", &CGame::GetHelmGlow, 15, 3035, 4},
    {"helm past the female range", &CGame::GetHelmGlow, 15, 13036, kPreset},
    {"shield pose 6", &CGame::GetShieldGlow, 2, 6514, 2},
    {"shield pose 7 is left out", &CGame::GetShieldGlow, 2, 6515, kPreset},
    {"shield next group pose 0", &CGame::GetShieldGlow, 2, 6516, 2},
    {"female shield pose 7 is left out", &CGame::GetShieldGlow, 2, 16523, kPreset},
    {"female shield last sprite", &CGame::GetShieldGlow, 2, 16578, 2},
    {"shield colour 12 clears", &CGame::GetShieldGlow, 12, 6514, 0},
    {"weapon colour 2", &CGame::GetWeaponGlow, 2, 5368, 2},
    {"weapon colour 2 outside its one group", &CGame::GetWeaponGlow, 2, 3896, kPreset},
    {"weapon colour 9 first group", &CGame::GetWeaponGlow, 9, 3896, 3},
    {"weapon colour 9 female second group", &CGame::GetWeaponGlow, 9, 14847, 3},
    {"weapon colour 9 between groups", &CGame::GetWeaponGlow, 9, 3952, kPreset},
    {"weapon never clears", &CGame::GetWeaponGlow, 0, 5368, kPreset},
};

// The client is declared before the game because the game is built from its host; members are
// destroyed in reverse order, so the game also goes first.
class GlowClassifiersTest : public ::testing::Test {
  protected:
    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game = std::make_unique<CGame>(client.host());
};

TEST_F(GlowClassifiersTest, LayerColourAndSpriteGiveTheGlowKind) {
    for (const GlowCase& c : kGlowCases) {
        // Set afresh for each row, or a kind written by one classifier would pass for the kept
        // preset of the next.
        int16_t glow = kPreset;
        ((*game).*c.classify)(c.colour, c.sprite, &glow);
        EXPECT_EQ(glow, c.expected) << c.name;
    }
}

// Packs four values of 4 bits each, armour in the highest: (8, 5, 9, 3) gives 0x8593. An argument
// above 15 would spill into its neighbour.
uint16_t Appearance3(int armour, int leggings, int helm, int hauberk) {
    return static_cast<uint16_t>(armour << 12 | leggings << 8 | helm << 4 | hauberk);
}

// The same armour word must give different answers by body: 0x18D6 is kind 3 for owner type 5 but
// 0 for owner type 2. Owner types 0, 7 and -1 lie outside the six bodies and give 0 even with a
// complete set.
TEST_F(GlowClassifiersTest, ArmourSetKindByBody) {
    struct Case {
        const char* name;
        uint16_t appearance3;
        // Signed, so that the row with -1 reaches the function as a negative number.
        int8_t ownerType;
        int expected;
    };
    const Case cases[] = {
        {"male set of the female kind 3", Appearance3(1, 8, 13, 6), 2, 0},
        {"female kind 3", Appearance3(1, 8, 13, 6), 5, 3},
        {"male kind 1", Appearance3(8, 5, 9, 3), 1, 1},
        {"male kind 2 with helm 2", Appearance3(15, 8, 2, 6), 3, 2},
        {"male kind 4", Appearance3(13, 7, 14, 5), 3, 4},
        {"female kind 4", Appearance3(13, 8, 14, 6), 4, 4},
        {"female kind 2 with helm 2", Appearance3(15, 9, 2, 7), 6, 2},
        {"one group off", Appearance3(8, 5, 9, 4), 1, 0},
        {"owner type 0", Appearance3(8, 5, 9, 3), 0, 0},
        {"owner type 7", Appearance3(8, 5, 9, 3), 7, 0},
        {"negative owner type", Appearance3(8, 5, 9, 3), -1, 0},
    };
    for (const Case& c : cases) {
        // Appearance word 4 does not matter.
        EXPECT_EQ(game->GetArmourSetKind(c.appearance3, 0xFFFF, c.ownerType), c.expected) << c.name;
    }
}

}  // namespace
