// The names shown for map codes (with their guide-map numbers) and for NPC and monster owner
// types.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/game.h"

namespace {

// Turns map codes and owner types into text for display, using constant tables searched or indexed
// by two CGame methods. The map lookup scans its table from the top, copies the matching row's
// name and returns that row's number; a code with no row is shown as it is. The NPC lookup indexes
// its table by owner type, but first tries two smaller tables, for kits and crops, that depend on
// the appearance word held in CGame. Both write through CopyOut into a fixed-size array supplied
// by the caller, cutting a text that is too long. The tables are never modified, so the only
// changing state read here is drawAppearance.
enum MapMatch : uint8_t {
    kWhole,   // the code as a whole text
    // With "bsmith_1" as the entry, the codes "bsmith_1" and "bsmith_1f" both match, while
    // "bsmith_2" does not.
    kPrefix,  // the entry's own characters only: a longer code beginning with it matches too
};

// A row's code must not be empty: under kPrefix, zero characters would be compared and the row
// would match whatever code reached it.
struct MapName {
    const char* code;
    const char* displayName;
    // 0 is a real number here ("huntzone3" has it), so test for -1 and not for zero to find out
    // whether a map has one.
    int8_t number;  // the guide map's number; -1 none
    MapMatch match;
};

// Looked up in this order; the first match wins.
constexpr MapName kMapNames[] = {
    {"middleland", "Middleland", 4, kWhole},
    {"huntzone3", "Death Valley", 0, kWhole},
    {"huntzone1", "Rocky Highland", 1, kWhole},
    {"elvuni", "Garden", 2, kWhole},
    {"elvine", "Elvine City", 3, kWhole},
    {"elvfarm", "Elvine Farm", 5, kWhole},
    {"arefarm", "Aresden Farm", 6, kWhole},
    {"default", "Beginner Zone", 7, kWhole},
    {"huntzone4", "Sailent Wood", 8, kWhole},
    {"huntzone2", "Eternal Field", 9, kWhole},
    {"areuni", "Event Garden", 10, kWhole},
    {"aresden", "Aresden City", 11, kWhole},
    {"dglv2", "Dungeon L2", 12, kWhole},
    {"dglv3", "Dungeon L3", 13, kWhole},
    {"dglv4", "Dungeon L4", 14, kWhole},
    {"elvined1", "Elvine Dungeon", 15, kWhole},
    {"aresdend1", "Aresden Dungeon", 16, kWhole},
    {"bisle", "Bleeding Island", 17, kWhole},
    {"toh1", "Tower of Hell", 18, kWhole},
    {"toh2", "Tower of Hell 2", 19, kWhole},
    {"toh3", "Tower of Hell 3", 20, kWhole},
    {"middled1x", "Middleland Mine", 21, kWhole},
    {"middled1n", "DunLand", 22, kWhole},
    {"2ndmiddle", "Promiseland", 23, kWhole},
    {"icebound", "Ice Map", 24, kWhole},
    {"druncncity", "Druncian City", 25, kWhole},
    {"inferniaA", "Infernia A", 26, kWhole},
    {"inferniaB", "Infernia B", 27, kWhole},
    {"maze", "Maze", 28, kWhole},
    {"procella", "HighLand", 29, kWhole},
    {"abaddon", "Abaddon Map", 30, kWhole},
    {"BtField", "Battle Field", 35, kWhole},
    {"GodH", "God's Heldenian", 36, kWhole},
    {"HRampart", "Heldenian Rampart", 37, kWhole},
    {"cityhall_1", "Aresden Cityhall", -1, kWhole},
    {"cityhall_2", "Elvine Cityhall", -1, kWhole},
    {"gldhall_1", "Aresden Guildhall", -1, kWhole},
    {"gldhall_2", "Elvine Guildhall", -1, kWhole},
    {"bsmith_1", "Aresden Blacksmith", -1, kPrefix},
    {"bsmith_2", "Elvine Blacksmith", -1, kPrefix},
    {"gshop_1", "Aresden Shop", -1, kPrefix},
    {"gshop_2", "Elvine Shop", -1, kPrefix},
    {"wrhus_1", "Aresden Warehouse", -1, kPrefix},
    {"wrhus_2", "Elvine Warehouse", -1, kPrefix},
    {"arewrhus", "Aresden Warehouse", -1, kWhole},
    {"elvwrhus", "Elvine Warehouse", -1, kWhole},
    {"wzdtwr_1", "Magic Tower", -1, kWhole},
    {"wzdtwr_2", "Magic Tower", -1, kWhole},
    {"cath_1", "Aresden Church", -1, kWhole},
    {"cath_2", "Elvine Church", -1, kWhole},
    {"resurr1", "Revival Zone", -1, kWhole},
    {"resurr2", "Revival Zone", -1, kWhole},
    {"arebrk11", "Aresden Barrack 1", -1, kWhole},
    {"arebrk12", "Aresden Barrack 1", -1, kWhole},
    {"arebrk21", "Aresden Barrack 2", -1, kWhole},
    {"arebrk22", "Aresden Barrack 2", -1, kWhole},
    {"elvbrk11", "Elvine Barrack 1", -1, kWhole},
    {"elvbrk12", "Elvine Barrack 1", -1, kWhole},
    {"elvbrk21", "Elvine Barrack 2", -1, kWhole},
    {"elvbrk22", "Elvine Barrack 2", -1, kWhole},
    {"fightzone1", "Arena 1", -1, kWhole},
    {"fightzone2", "Arena 2", -1, kWhole},
    {"fightzone3", "Arena 3", -1, kWhole},
    {"fightzone4", "Arena 4", -1, kWhole},
    {"fightzone5", "Arena 5", -1, kWhole},
    {"fightzone6", "Arena 6", -1, kWhole},
    {"fightzone7", "Arena 7", -1, kWhole},
    {"fightzone8", "Arena 8", -1, kWhole},
    {"fightzone9", "Arena 9", -1, kWhole},
    {"arejail", "Ares Jail", -1, kWhole},
    {"elvjail", "Elvin Jail", -1, kWhole},
    {"Extreme", "Mortal Combat", -1, kWhole},
    {"Whouse", "Solvaine Hall", -1, kWhole},
    {"MBarracks", "Vexary Barracks", -1, kWhole},
    {"NewEvent", "Hell Of Death", -1, kWhole},
    {"EventMap", "Event Prizes", -1, kWhole},
    {"ESAresden", "Summon Event", -1, kWhole},
    {"ESElvine", "Summon Event", -1, kWhole},
    {"CmdHall_1", "Command Hall", -1, kWhole},
    {"CmdHall_2", "Command Hall", -1, kWhole},
    {"avaevent", "All Vs All", -1, kWhole},
    {"MultiEvent", "Random Map", 41, kWhole},
    {"MapaVip", "Hunt Map", 46, kWhole},
    {"TowerMap", "Tower Defense", 42, kWhole},
    {"ArGEvent", "Vexary Events", -1, kWhole},
    {"masacre", "Extreme Fight", -1, kWhole},
    {"VipMap1", "VIP", 43, kWhole},
    {"Counter", "Final Fight", -1, kWhole},
    {"EventDk", "PvP Event", -1, kWhole},
    {"market", "Market Place", -1, kWhole},
    {"towerofh", "Tower Of Hell", 44, kWhole},
    {"AresQuest", "Aresden Quest", -1, kWhole},
    {"ElvQuest", "Elvine Quest", -1, kWhole},
    {"FightMap", "World War Map", 45, kWhole},
    {"ABarracks", "Ares Barracks", -1, kWhole},
    {"EBarracks", "Elvin Barracks", -1, kWhole},
    {"WorldMap", "War Extreme", -1, kWhole},
    {"evento13", "All Eks", -1, kWhole},
    {"evento14", "All Dk Eks", -1, kWhole},
};
// The array takes its size from its rows, so this count has to be changed together with the table;
// it stops the build when a row is added or lost by accident.
static_assert(std::size(kMapNames) == 99);

// The owner type minus this value is the index into kNpcNames, so the first row must stay the name
// of type 10.
constexpr int16_t kFirstNpcType = 10;
// By owner type from kFirstNpcType on. Types 36 to 39 and 64 depend on the appearance too.
constexpr const char* kNpcNames[] = {
    "Slime",                    // 10
    "Skeleton",                 // 11
    "Stone Golem",              // 12
    "Cyclops",                  // 13
    "Orc",                      // 14
    "Shop Keeper",              // 15
    "Giant Ant",                // 16
    "Giant Scorpion",           // 17
    "Zombie",                   // 18
    "Sorcerer",                 // 19
    "Warehouse Keeper",         // 20
    "Guard",                    // 21
    "Snake",                    // 22
    "Clay Golem",               // 23
    "BlackSmith Keeper",        // 24
    "Cityhall Officer",         // 25
    "Guildhall Officer",        // 26
    "Helhound",                 // 27
    "Troll",                    // 28
    "Ogre",                     // 29
    "Liche",                    // 30
    "Demon",                    // 31
    "Unicorn",                  // 32
    "Werewolf",                 // 33
    "Dummy",                    // 34
    "Energy Sphere",            // 35
    "Arrow Guard Tower",        // 36
    "Cannon Guard Tower",       // 37
    "Mana Collector",           // 38
    "Detector",                 // 39
    "Energy Shield Generator",  // 40
    "Grand Magic Generator",    // 41
    "Mana Stone",               // 42
    "Light War Beetle",         // 43
    "God's Hand Knight",        // 44
    "God's Hand Knight",        // 45
    "Temple Knight",            // 46
    "Battle Golem",             // 47
    "Stalker",                  // 48
    "Helclaw",                  // 49
    "Tiger Worm",               // 50
    "Catapult",                 // 51
    "Gargoyle",                 // 52
    "Beholder",                 // 53
    "Darkelf",                  // 54
    "Rabbit",                   // 55
    "Cat",                      // 56
    "Frog",                     // 57
    "Mountain Giant",           // 58
    "Ettin",                    // 59
    "Plant",                    // 60
    "Rudolph",                  // 61
    "Direboar",                 // 62
    "Frost",                    // 63
    "Crop",                     // 64
    "Ice Golem",                // 65
    "Wyvern",                   // 66
    "Mcgaffin",                 // 67
    "Perry",                    // 68
    "Devlin",                   // 69
    "Barlog",                   // 70
    "Centaurus",                // 71
    "Claw Turtle",              // 72
    "Fire Wyvern",              // 73
    "Giant Crayfish",           // 74
    "Giant Lizard",             // 75
    "Giant Tree",               // 76
    "Master Mage Orc",          // 77
    "Minotaur",                 // 78
    "Nizie",                    // 79
    "Tentocle",                 // 80
    "Abaddon",                  // 81
    "Sorceress",                // 82
    "Ancient Temple Knight",    // 83
    "Elf Master",               // 84
    "Dark Shadow Knight",       // 85
    "Heavy Battle Tank",        // 86
    "Crossbow Turret",          // 87
    "Barbarian",                // 88
    "Ancient Giant Cannon",     // 89
    "Trade Officer",            // 90
    "Gate",                     // 91
    "Reliquia",                 // 92
    "Ice Worm",                 // 93
    "Fire Worm",                // 94
    "Blue Demon",               // 95
    "Red Demon",                // 96
    "Wood Golem",               // 97
    "Ice Lizard",               // 98
    "Butcher",                  // 99
    "Snoob",                    // 100
    "Fire Snoob",               // 101
    "Satan",                    // 102
    "Giant Spider",             // 103
    "Diablo",                   // 104
    "Phantom",                  // 105
    "Yeti",                     // 106
    "Grand Ettin",              // 107
    "Hell Death",               // 108
    "Light Worm",               // 109
    "Air Elemental",            // 110
    "Assassin Officer",         // 111
    "Hound Hell",               // 112
    "Hell Liche",               // 113
    "Death Wyvern",             // 114
    "Hell Butcher",             // 115
    "Hell Troll",               // 116
    "Giant Death",              // 117
    "Hell Gagoyle",             // 118
    "Hell Demon",               // 119
    "Hell Abaddon",             // 120
    "Ghost Abaddon",            // 121
    "Red Goblin",               // 122
    "Blue Goblin",              // 123
    "Danny",                    // 124
    "Guard",                    // 125
    "Guard",                    // 126
    "Guard",                    // 127
    "Black Wyvern",             // 128
    "Market Officer",           // 129
    "Solvaine Officer",         // 130
    "Master Craftsman",         // 131
};
// Derived from the table's length, so the range check in NpcDisplayName follows the table: 10 +
// 122 rows - 1 = 131.
constexpr int16_t kLastNpcType = kFirstNpcType + static_cast<int16_t>(std::size(kNpcNames)) - 1;
// A missing or extra row would shift the name of each type after it. This catches a changed row
// count, but not two rows that were swapped; the numbers beside the rows help there.
static_assert(kLastNpcType == 131);

// The war structures show as kits while their second appearance word is not 0.
struct KitName {
    // Compared with the owner type directly, so the rows may stand in any order, unlike those of
    // kNpcNames.
    int16_t ownerType;
    const char* kitName;
};
// These types also have rows in kNpcNames, which give the name without "Kit" when the appearance
// word is 0.
constexpr KitName kKitNames[] = {
    {36, "Arrow Guard Tower Kit"},
    {37, "Cannon Guard Tower Kit"},
    {38, "Mana Collector Kit"},
    {39, "Detector Kit"},
};

// The crops (owner type 64) by the high byte of the second appearance word, 1 to 14.
constexpr int16_t kCropType = 64;
// Crop numbers start at 1 and the array at 0, so crop 1 is at index 0 and crop 14, "Ginseng", at
// index 13.
constexpr const char* kCropNames[] = {
    "WaterMelon",          "Pumpkin", "Garlic", "Barley", "Carrot",     "Radish",   "Corn",
    "Chinese Bell Flower", "Melone",  "Tomato", "Grapes", "Blue Grape", "Mushroom", "Ginseng",
};

// Taking the array by reference lets the compiler deduce N from the destination, so the size
// cannot disagree with the buffer; a plain char pointer does not compile here.
template <size_t N>
void CopyOut(char (&out)[N], const char* text) {
    // Writes at most N - 1 characters and then the terminator. The text goes in as an argument to
    // "%s" and not as the format, so a percent sign in a map code is copied literally. The text
    // must not be null or overlap the destination.
    std::snprintf(out, N, "%s", text);
}

}  // namespace

// Fills the name on every path. A return of -1 does not tell an unlisted code from a listed map
// without a number: "cityhall_1" gives "Aresden Cityhall" and -1, an unlisted code gives itself
// and -1.
int8_t CGame::GetMapDisplayName(const char* code, MapDisplayName& name) const {
    // The comparisons below need a real string. An empty code equals no row, so null ends up as an
    // empty name and -1.
    if (code == nullptr) code = "";
    for (const MapName& map : kMapNames) {
        // Both comparisons are case-sensitive. The prefix form compares only as many characters as
        // the row's code has, and a code shorter than that fails at its terminator.
        const bool matches = map.match == kPrefix
                                 ? std::strncmp(code, map.code, std::strlen(map.code)) == 0
                                 : std::strcmp(code, map.code) == 0;
        if (!matches) continue;
        CopyOut(name, map.displayName);
        return map.number;
    }
    // An unlisted code stays visible to the player as its own name, cut to the 31 characters that
    // fit. The code must therefore not point into the name buffer.
    CopyOut(name, code);
    return -1;
}

// The name also depends on drawAppearance for types 36 to 39 and 64, so that member must already
// describe the same NPC when this is called.
void CGame::NpcDisplayName(int16_t ownerType, NpcName& name) const {
    // Outside 10 to 131 the name is left untouched, so the caller has to give it a value
    // beforehand. The check also keeps the final table index within 0 to 121.
    if (ownerType < kFirstNpcType || ownerType > kLastNpcType) return;
    // Unsigned, so the shift for crops gives the high byte as 0 to 255 without sign extension.
    const uint16_t appearance = static_cast<uint16_t>(drawAppearance[1]);
    for (const KitName& kit : kKitNames) {
        // Any nonzero word selects the kit: type 36 with 1 gives "Arrow Guard Tower Kit", and with
        // 0 it falls through to "Arrow Guard Tower".
        if (kit.ownerType == ownerType && appearance != 0) {
            CopyOut(name, kit.kitName);
            return;
        }
    }
    if (ownerType == kCropType) {
        // The low byte plays no part: 0x0305 gives crop 3, "Garlic", and 0x0005 gives 0, which is
        // no crop.
        const size_t crop = appearance >> 8;
        // Tested before the subtraction, since crop is unsigned and 0 - 1 would wrap to a huge
        // index. Values outside the table fall through to the plain name "Crop".
        if (crop >= 1 && crop <= std::size(kCropNames)) {
            CopyOut(name, kCropNames[crop - 1]);
            return;
        }
    }
    // Reached by ordinary types and by kits and crops that had no special name. Type 40, for
    // example, reads index 30, "Energy Shield Generator", whose 23 characters and terminator
    // exactly fill NpcName.
    CopyOut(name, kNpcNames[ownerType - kFirstNpcType]);
}
