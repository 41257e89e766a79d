// Map and NPC display names: every map code with its number, the prefix-matched town
// buildings, unknown codes, and every owner type with the appearance-dependent ones.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// Checks the two lookups that turn internal codes into text for the player: map codes into a name
// and a number, and owner types into a name. Both write into a buffer the caller supplies, so the
// tests fill it beforehand with a marker or with zeros and compare it afterwards. The map lookup
// also returns the number, while the owner lookup takes part of its input from the game's
// appearance word, which has to be set before the call. The two differ on unknown input: an
// unknown map code is copied into the buffer, an unknown owner type leaves it as it was.
struct MapRow {
    // Compared with its case, so "inferniaA" and "Extreme" must be spelled exactly as here.
    const char* code;
    // Not unique: "wrhus_1" and "arewrhus" are both "Aresden Warehouse", so a name can't be turned
    // back into its code.
    const char* name;
    // What the lookup returns, with -1 for a place that has a name but no number. 0 is a real
    // number, held by "huntzone3", so a test for a numbered map must be >= 0 and not > 0.
    int number;
};

// The whole table, in lookup order.
const MapRow kAllMaps[] = {
    {"middleland", "Middleland", 4},
    {"huntzone3", "Death Valley", 0},
    {"huntzone1", "Rocky Highland", 1},
    {"elvuni", "Garden", 2},
    {"elvine", "Elvine City", 3},
    {"elvfarm", "Elvine Farm", 5},
    {"arefarm", "Aresden Farm", 6},
    {"default", "Beginner Zone", 7},
    {"huntzone4", "Sailent Wood", 8},
    {"huntzone2", "Eternal Field", 9},
    {"areuni", "Event Garden", 10},
    {"aresden", "Aresden City", 11},
    {"dglv2", "Dungeon L2", 12},
    {"dglv3", "Dungeon L3", 13},
    {"dglv4", "Dungeon L4", 14},
    {"elvined1", "Elvine Dungeon", 15},
    {"aresdend1", "Aresden Dungeon", 16},
    {"bisle", "Bleeding Island", 17},
    {"toh1", "Tower of Hell", 18},
    {"toh2", "Tower of Hell 2", 19},
    {"toh3", "Tower of Hell 3", 20},
    {"middled1x", "Middleland Mine", 21},
    {"middled1n", "DunLand", 22},
    {"2ndmiddle", "Promiseland", 23},
    {"icebound", "Ice Map", 24},
    {"druncncity", "Druncian City", 25},
    {"inferniaA", "Infernia A", 26},
    {"inferniaB", "Infernia B", 27},
    {"maze", "Maze", 28},
    {"procella", "HighLand", 29},
    {"abaddon", "Abaddon Map", 30},
    {"BtField", "Battle Field", 35},
    {"GodH", "God's Heldenian", 36},
    {"HRampart", "Heldenian Rampart", 37},
    {"cityhall_1", "Aresden Cityhall", -1},
    {"cityhall_2", "Elvine Cityhall", -1},
    {"gldhall_1", "Aresden Guildhall", -1},
    {"gldhall_2", "Elvine Guildhall", -1},
    {"bsmith_1", "Aresden Blacksmith", -1},
    {"bsmith_2", "Elvine Blacksmith", -1},
    {"gshop_1", "Aresden Shop", -1},
    {"gshop_2", "Elvine Shop", -1},
    {"wrhus_1", "Aresden Warehouse", -1},
    {"wrhus_2", "Elvine Warehouse", -1},
    {"arewrhus", "Aresden Warehouse", -1},
    {"elvwrhus", "Elvine Warehouse", -1},
    {"wzdtwr_1", "Magic Tower", -1},
    {"wzdtwr_2", "Magic Tower", -1},
    {"cath_1", "Aresden Church", -1},
    {"cath_2", "Elvine Church", -1},
    {"resurr1", "Revival Zone", -1},
    {"resurr2", "Revival Zone", -1},
    {"arebrk11", "Aresden Barrack 1", -1},
    {"arebrk12", "Aresden Barrack 1", -1},
    {"arebrk21", "Aresden Barrack 2", -1},
    {"arebrk22", "Aresden Barrack 2", -1},
    {"elvbrk11", "Elvine Barrack 1", -1},
    {"elvbrk12", "Elvine Barrack 1", -1},
    {"elvbrk21", "Elvine Barrack 2", -1},
    {"elvbrk22", "Elvine Barrack 2", -1},
    {"fightzone1", "Arena 1", -1},
    {"fightzone2", "Arena 2", -1},
    {"fightzone3", "Arena 3", -1},
    {"fightzone4", "Arena 4", -1},
    {"fightzone5", "Arena 5", -1},
    {"fightzone6", "Arena 6", -1},
    {"fightzone7", "Arena 7", -1},
    {"fightzone8", "Arena 8", -1},
    {"fightzone9", "Arena 9", -1},
    {"arejail", "Ares Jail", -1},
    {"elvjail", "Elvin Jail", -1},
    {"Extreme", "Mortal Combat", -1},
    {"Whouse", "Solvaine Hall", -1},
    {"MBarracks", "Vexary Barracks", -1},
    {"NewEvent", "Hell Of Death", -1},
    {"EventMap", "Event Prizes", -1},
    {"ESAresden", "Summon Event", -1},
    {"ESElvine", "Summon Event", -1},
    {"CmdHall_1", "Command Hall", -1},
    {"CmdHall_2", "Command Hall", -1},
    {"avaevent", "All Vs All", -1},
    {"MultiEvent", "Random Map", 41},
    {"MapaVip", "Hunt Map", 46},
    {"TowerMap", "Tower Defense", 42},
    {"ArGEvent", "Vexary Events", -1},
    {"masacre", "Extreme Fight", -1},
    {"VipMap1", "VIP", 43},
    {"Counter", "Final Fight", -1},
    {"EventDk", "PvP Event", -1},
    {"market", "Market Place", -1},
    {"towerofh", "Tower Of Hell", 44},
    {"AresQuest", "Aresden Quest", -1},
    {"ElvQuest", "Elvine Quest", -1},
    {"FightMap", "World War Map", 45},
    {"ABarracks", "Ares Barracks", -1},
    {"EBarracks", "Elvin Barracks", -1},
    {"WorldMap", "War Extreme", -1},
    {"evento13", "All Eks", -1},
    {"evento14", "All Dk Eks", -1},
};

TEST(DisplayNamesTest, EveryMapCodeHasItsNameAndNumber) {
    ContentTree tree;
    const CGame& game = tree.game();
    // Counts the rows that carry a number, for the check on the table itself after the loop.
    int numbered = 0;
    for (const MapRow& row : kAllMaps) {
        SCOPED_TRACE(row.code);
        // The marker shows that the lookup really wrote the name; a call that left the buffer
        // alone would fail the comparison below.
        MapDisplayName name = "stale";
        EXPECT_EQ(game.GetMapDisplayName(row.code, name), row.number);
        EXPECT_STREQ(name, row.name);
        numbered += row.number >= 0 ? 1 : 0;
    }
    // These two totals guard the table, not the lookup: a row dropped by mistake would otherwise
    // just go untested. Anyone adding a map has to add its row and raise the totals. The 40
    // numbers are 0 to 30, 35 to 37 and 41 to 46.
    EXPECT_EQ(std::size(kAllMaps), 99u);
    EXPECT_EQ(numbered, 40);
}

// Whole-text matching matters because some codes begin with another one. "aresdend1" starts with
// "aresden", which stands earlier in the lookup order, so a prefix match there would show the
// dungeon as Aresden City; "elvined1" and "elvine" are the same case. The building codes do match
// as prefixes: "bsmith_19" begins with "bsmith_1" and gets the Aresden name.
TEST(DisplayNamesTest, PrefixRulesAndUnknownCodes) {
    struct Row {
        const char* label;
        std::string code;
        const char* name;
        // An unknown code returns -1, just like a known place without a number, so the result
        // alone can't tell the two apart.
        int number;
    };
    const Row rows[] = {
        {"a town building matches a longer code", "gshop_1x", "Aresden Shop", -1},
        {"each of the six building codes is a prefix", "wrhus_2_old", "Elvine Warehouse", -1},
        {"bsmith as a prefix", "bsmith_19", "Aresden Blacksmith", -1},
        {"other codes are whole texts", "aresden2", "aresden2", -1},
        {"case counts", "Aresden", "Aresden", -1},
        {"a shorter code does not match", "aresde", "aresde", -1},
        {"an unknown code is shown as it is", "newmap", "newmap", -1},
        {"the empty code", "", "", -1},
        {"a long unknown code is cut to the name buffer", std::string(40, 'x'),
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", -1},
    };
    ContentTree tree;
    const CGame& game = tree.game();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MapDisplayName name = {};
        EXPECT_EQ(game.GetMapDisplayName(row.code.c_str(), name), row.number);
        EXPECT_STREQ(name, row.name);
    }
}

// One owner type and the name it must give while the appearance word is 0; with another word some
// of these types are named differently.
struct NpcRow {
    int type;
    const char* name;
};

// Owner types 10 to 131 with an appearance word of 0.
const NpcRow kAllNpcs[] = {
    {10, "Slime"},
    {11, "Skeleton"},
    {12, "Stone Golem"},
    {13, "Cyclops"},
    {14, "Orc"},
    {15, "Shop Keeper"},
    {16, "Giant Ant"},
    {17, "Giant Scorpion"},
    {18, "Zombie"},
    {19, "Sorcerer"},
    {20, "Warehouse Keeper"},
    {21, "Guard"},
    {22, "Snake"},
    {23, "Clay Golem"},
    {24, "BlackSmith Keeper"},
    {25, "Cityhall Officer"},
    {26, "Guildhall Officer"},
    {27, "Helhound"},
    {28, "Troll"},
    {29, "Ogre"},
    {30, "Liche"},
    {31, "Demon"},
    {32, "Unicorn"},
    {33, "Werewolf"},
    {34, "Dummy"},
    {35, "Energy Sphere"},
    {36, "Arrow Guard Tower"},
    {37, "Cannon Guard Tower"},
    {38, "Mana Collector"},
    {39, "Detector"},
    {40, "Energy Shield Generator"},
    {41, "Grand Magic Generator"},
    {42, "Mana Stone"},
    {43, "Light War Beetle"},
    {44, "God's Hand Knight"},
    {45, "God's Hand Knight"},
    {46, "Temple Knight"},
    {47, "Battle Golem"},
    {48, "Stalker"},
    {49, "Helclaw"},
    {50, "Tiger Worm"},
    {51, "Catapult"},
    {52, "Gargoyle"},
    {53, "Beholder"},
    {54, "Darkelf"},
    {55, "Rabbit"},
    {56, "Cat"},
    {57, "Frog"},
    {58, "Mountain Giant"},
    {59, "Ettin"},
    {60, "Plant"},
    {61, "Rudolph"},
    {62, "Direboar"},
    {63, "Frost"},
    {64, "Crop"},
    {65, "Ice Golem"},
    {66, "Wyvern"},
    {67, "Mcgaffin"},
    {68, "Perry"},
    {69, "Devlin"},
    {70, "Barlog"},
    {71, "Centaurus"},
    {72, "Claw Turtle"},
    {73, "Fire Wyvern"},
    {74, "Giant Crayfish"},
    {75, "Giant Lizard"},
    {76, "Giant Tree"},
    {77, "Master Mage Orc"},
    {78, "Minotaur"},
    {79, "Nizie"},
    {80, "Tentocle"},
    {81, "Abaddon"},
    {82, "Sorceress"},
    {83, "Ancient Temple Knight"},
    {84, "Elf Master"},
    {85, "Dark Shadow Knight"},
    {86, "Heavy Battle Tank"},
    {87, "Crossbow Turret"},
    {88, "Barbarian"},
    {89, "Ancient Giant Cannon"},
    {90, "Trade Officer"},
    {91, "Gate"},
    {92, "Reliquia"},
    {93, "Ice Worm"},
    {94, "Fire Worm"},
    {95, "Blue Demon"},
    {96, "Red Demon"},
    {97, "Wood Golem"},
    {98, "Ice Lizard"},
    {99, "Butcher"},
    {100, "Snoob"},
    {101, "Fire Snoob"},
    {102, "Satan"},
    {103, "Giant Spider"},
    {104, "Diablo"},
    {105, "Phantom"},
    {106, "Yeti"},
    {107, "Grand Ettin"},
    {108, "Hell Death"},
    {109, "Light Worm"},
    {110, "Air Elemental"},
    {111, "Assassin Officer"},
    {112, "Hound Hell"},
    {113, "Hell Liche"},
    {114, "Death Wyvern"},
    {115, "Hell Butcher"},
    {116, "Hell Troll"},
    {117, "Giant Death"},
    {118, "Hell Gagoyle"},
    {119, "Hell Demon"},
    {120, "Hell Abaddon"},
    {121, "Ghost Abaddon"},
    {122, "Red Goblin"},
    {123, "Blue Goblin"},
    {124, "Danny"},
    {125, "Guard"},
    {126, "Guard"},
    {127, "Guard"},
    {128, "Black Wyvern"},
    {129, "Market Officer"},
    {130, "Solvaine Officer"},
    {131, "Master Craftsman"},
};

// Walks the table with a single game, as the lookup needs nothing from one row to the next.
TEST(DisplayNamesTest, EveryOwnerTypeHasItsName) {
    ContentTree tree;
    CGame& game = tree.game();
    // The appearance word is game state and not an argument, so it is set before the first lookup.
    // A non-zero word would add "Kit" to types 36 to 39 and could turn type 64 from "Crop" into a
    // certain plant.
    game.drawAppearance[1] = 0;
    for (const NpcRow& row : kAllNpcs) {
        SCOPED_TRACE(row.type);
        NpcName name = "stale";
        game.NpcDisplayName(static_cast<int16_t>(row.type), name);
        EXPECT_STREQ(name, row.name);
    }
    // Types 10 to 131 without a gap make 131 - 10 + 1 = 122 rows, so a missing row shows up here.
    EXPECT_EQ(std::size(kAllNpcs), 122u);
}

TEST(DisplayNamesTest, AppearanceDependentNamesAndTypesOutsideTheTable) {
    struct Row {
        int type;
        // Signed 16 bits, so a word with its top bit set arrives as a negative number: -0x0800 has
        // the bits 0xF800.
        int16_t appearance;
        const char* name;  // what the caller's "kept" text becomes
    };
    // For types 36 to 39 a word other than 0 gives the kit name, negative ones included. For type
    // 64 the high byte picks the plant and the low byte doesn't count: 0x0E00 and 0x0EFF both have
    // 14 there and give "Ginseng", while 0x00FF has 0 and stays "Crop". A high byte of 15, or the
    // 0xF8 of -0x0800, also falls back to "Crop". Type 15 ignores the word.
    const Row rows[] = {
        {36, 0, "Arrow Guard Tower"},
        {36, 5, "Arrow Guard Tower Kit"},
        {37, -1, "Cannon Guard Tower Kit"},
        {38, 1, "Mana Collector Kit"},
        {39, 0x0100, "Detector Kit"},
        {64, 0x0100, "WaterMelon"},
        {64, 0x0300, "Garlic"},
        {64, 0x0800, "Chinese Bell Flower"},
        {64, 0x0E00, "Ginseng"},
        {64, 0x0EFF, "Ginseng"},
        {64, 0x0F00, "Crop"},
        {64, 0x0000, "Crop"},
        {64, 0x00FF, "Crop"},
        {64, -0x0800, "Crop"},
        {15, 0x0300, "Shop Keeper"},
        {9, 0, "kept"},
        {132, 0, "kept"},
        {-1, 0, "kept"},
        {0, 0, "kept"},
    };
    ContentTree tree;
    CGame& game = tree.game();
    for (const Row& row : rows) {
        // The rows have no label and type 64 comes up many times, so a failure is identified by
        // type and word together.
        SCOPED_TRACE(testing::Message() << row.type << " " << row.appearance);
        game.drawAppearance[1] = row.appearance;
        // Set anew for each row. For types 9, 132, -1 and 0 this text must survive, which means
        // that a caller has to put something readable into the buffer before asking.
        NpcName name = "kept";
        game.NpcDisplayName(static_cast<int16_t>(row.type), name);
        EXPECT_STREQ(name, row.name);
    }
}

}  // namespace
