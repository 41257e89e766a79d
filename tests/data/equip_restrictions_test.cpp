// The equip check: stat thresholds per item group with item and rank bonuses, the event-map
// whitelist, whole-name matching and the refusal lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// Puts one named item into a bag slot, sets the player's stats and location, and asks the game
// whether the item may be equipped. The answer comes back in two ways that are checked together: a
// result of 1 or 0, and for a refusal a line of text in the newest lower event line. The location
// is decided first: on an event map only whitelisted items pass, and their stats are not looked
// at. Elsewhere the item's name selects the thresholds, and an unlisted name passes.
constexpr char kMapRefusal[] = "En este mapa solo puedes usar Items DK";

// The three parts of each stat: the base value, the item bonus and the rank bonus. The check
// compares their sum with the threshold, and the bonuses are signed because they can also lower
// it.
struct Stats {
    uint8_t str = 10, intl = 10, dex = 10, mag = 10;
    int32_t bonusStr = 0, bonusInt = 0, bonusDex = 0, bonusMag = 0;
    int16_t rankStr = 0, rankInt = 0, rankDex = 0, rankMag = 0;
};

// One equip attempt with its expected result and refusal text.
struct Row {
    const char* label;
    const char* item;
    Stats stats;
    const char* location;
    int result;
    const char* refusal;  // "" when none
};

// Overwrites every stat, the location and the item in slot 3, so nothing from the previous row
// leaks into the next.
void Apply(CGame& game, const Row& row) {
    const Stats& s = row.stats;
    game.strength = s.str;
    game.intelligence = s.intl;
    game.dexterity = s.dex;
    game.magic = s.mag;
    game.bonusStr = s.bonusStr;
    game.bonusInt = s.bonusInt;
    game.bonusDex = s.bonusDex;
    game.bonusMag = s.bonusMag;
    game.rankBonusStr = s.rankStr;
    game.rankBonusInt = s.rankInt;
    game.rankBonusDex = s.rankDex;
    game.rankBonusMag = s.rankMag;
    CopyTextField(game.locationName, row.location);
    // A new item for each row; assigning it releases the one the previous row placed.
    game.bagItems[3] = std::make_unique<CItem>();
    CopyTextField(game.bagItems[3]->name, row.item);
}

// Builds stats without bonuses, in the order Str, Int, Dex, Mag.
Stats With(uint8_t str, uint8_t intl, uint8_t dex, uint8_t mag) {
    Stats s;
    s.str = str;
    s.intl = intl;
    s.dex = dex;
    s.mag = mag;
    return s;
}

TEST(EquipRestrictionsTest, StatsAndEventMaps) {
    // Reaches both StormBringer thresholds exactly: Int 60 + 5 from items = 65, Dex 190 + 10 from
    // rank = 200. The failing copy has Int 64, one short.
    Stats stormPass = With(10, 60, 190, 10);
    stormPass.bonusInt = 5;
    stormPass.rankDex = 10;
    Stats stormFail = stormPass;
    stormFail.bonusInt = 4;
    Stats negativeBonus = With(255, 255, 255, 255);
    negativeBonus.bonusStr = -100;  // a stat the row does not name is not looked at

    // Items and locations are matched differently. An item name must match whole, so
    // "StormBringerX" has no thresholds and "DarkKnightHauberkX" is not whitelisted. A location
    // may go on after the event map's code: "EventDk2" and "evento14x" still count as event maps.
    const Row rows[] = {
        {"StormBringer at its thresholds through bonuses", "StormBringer", stormPass, "aresden", 1,
         ""},
        {"one Int below", "StormBringer", stormFail, "aresden", 0,
         "You need 65 int and 200 dex to equip"},
        {"a longer name is not listed", "StormBringerX", With(0, 0, 0, 0), "aresden", 1, ""},
        {"ResurWand needs Int and Mag", "ResurWand(MS.10)", With(0, 99, 0, 98), "aresden", 0,
         "You need 99 int and 99 mag to equip"},
        {"PowerHeroSword needs Str and Dex", "PowerHeroSword", With(199, 0, 255, 0), "aresden", 0,
         "You need 200 str and 200 dex to equip"},
        {"PowerHeroSword passes", "StripIceHammer", With(200, 0, 200, 0), "aresden", 1, ""},
        {"the town StormBringers", "ElvineStormBringer", With(0, 65, 199, 0), "aresden", 0,
         "You need 65 int and 200 dex to equip"},
        {"the 200/200 wands", "BlackZWand(MS.32)", With(0, 200, 0, 199), "aresden", 0,
         "You need 200 int and 200 mag to equip"},
        {"the Kloness wands", "KlonessWand(MS.30)", With(0, 100, 0, 200), "aresden", 1, ""},
        {"the Kloness wands refused", "KlonessWand(MS.10)", With(0, 99, 0, 255), "aresden", 0,
         "You need 100 int and 200 mag to equip"},
        {"200 Dex", "BlackHammer", With(0, 0, 199, 0), "aresden", 0, "You need 200 dex to equip"},
        {"100 Dex", "DarkElfBow", With(0, 0, 99, 0), "aresden", 0, "You need 100 dex to equip"},
        {"150 Dex", "GiantBattleHammer", With(0, 0, 149, 0), "aresden", 0,
         "You need 150 dex to equip"},
        {"150 Dex passes with a rank bonus", "DemonSlayer",
         [] {
             // Dex 140 + 10 from rank = 150, exactly the threshold.
             Stats s = With(0, 0, 140, 0);
             s.rankDex = 10;
             return s;
         }(),
         "aresden", 1, ""},
        {"only the named stats count", "BlackHammer", negativeBonus, "aresden", 1, ""},
        {"an unlisted item passes", "Dagger", With(0, 0, 0, 0), "aresden", 1, ""},
        {"an event map refuses other items", "Dagger", With(0, 0, 0, 0), "EventDk2", 0,
         kMapRefusal},
        {"the second event map", "Dagger", With(0, 0, 0, 0), "evento14", 0, kMapRefusal},
        {"evento13 is no event map", "Dagger", With(0, 0, 0, 0), "evento13", 1, ""},
        {"listed items pass on event maps whatever the stats", "DarkKnightHauberk",
         With(0, 0, 0, 0), "EventDk", 1, ""},
        {"the last listed item", "DarkMageHat(M)", With(0, 0, 0, 0), "evento14x", 1, ""},
        {"the map refusal comes before the stats", "StormBringer", With(0, 0, 0, 0), "EventDk", 0,
         kMapRefusal},
        {"the whitelist is whole names", "DarkKnightHauberkX", With(0, 0, 0, 0), "EventDk", 0,
         kMapRefusal},
        {"the location is compared with its case", "Dagger", With(0, 0, 0, 0), "eventdk", 1, ""},
    };
    ContentTree tree;
    CGame& game = tree.game();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Cleared so that a row expecting no refusal doesn't read the line left by an earlier one.
        game.lowerEventLines[5] = CEventLine{};
        Apply(game, row);
        EXPECT_EQ(game.CheckEquipRestrictions(3), row.result);
        const CEventLine& newest = game.lowerEventLines[5];
        EXPECT_STREQ(newest.text, row.refusal);
        if (row.refusal[0] != '\0') {
            EXPECT_EQ(newest.type, 10);
        }
    }
}

// Uses its own game and places no item, so slot 0 is refused for being empty, while -1 and 127 are
// the kind of index that must be turned down before the bag is read.
TEST(EquipRestrictionsTest, EmptyOrInvalidSlotsAreRefusedSilently) {
    ContentTree tree;
    CGame& game = tree.game();
    for (const int8_t slot : {int8_t{-1}, int8_t{0}, int8_t{50}, int8_t{127}}) {
        // The cast makes the trace print a number; an int8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(slot));
        EXPECT_EQ(game.CheckEquipRestrictions(slot), 0);
        EXPECT_STREQ(game.lowerEventLines[5].text, "");
    }
}

}  // namespace
