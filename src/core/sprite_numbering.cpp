// The sprite numbering table: every row of every loader step, built once on first use. Groups
// that follow a pattern (monster blocks, character layer sets, weapons, shields) are built from
// their lists by their slot formulas.
#include "core/sprite_numbering.h"

#include <initializer_list>
#include <utility>

#include "media/screen_mode.h"
#include "media/sprite_slots.h"

namespace {

using Runs = std::vector<SpriteSlotRun>;

// These named booleans exist for the call sites. Extension and tint are both plain bool parameters
// and their order differs between the RowBuilder helpers, so a swapped pair would compile without
// complaint.
constexpr bool kPak = true;
constexpr bool kApk = false;
// Tiles takes the tint before the extension, while Sprites takes the extension second and the tint
// last. Check the helper's signature when moving a row from one to the other.
constexpr bool kTint = true;
constexpr bool kNoTint = false;
// Passed to Direct for an archive whose index layout is not the one its extension implies, such as
// the kApk rows selectchar and Barra800.
constexpr bool kSmallIndex = true;

// Monsters and NPCs: block k from slot 17000 + 56 k.
constexpr int kMonsterBase = 17000;
// The block size is an upper limit on a monster's entry count. The largest count in the lists is
// 48, so a block's sprites end before the next block begins; 57 or more would run into it.
constexpr int kMonsterBlock = 56;
// Character layers: 12 entries at base + 15 n; weapons: 56 at 3000 + 64 n; shields: 7 at
// 6500 + 8 n; female sets at the male slot + 10000.
constexpr int kLayerStride = 15;
// Twelve entries in a stride of 15 leave three slots unused after each set. Set 1 on base 1800
// fills 1815 to 1826 and set 2 starts at 1830.
constexpr int kLayerEntries = 12;
// Piece numbers start at 1 here, so the first weapon slot in use is 3064. The slots from 3000 up
// to there are partly taken by the highest sets on base 2800.
constexpr int kWeaponBase = 3000;
constexpr int kWeaponStride = 64;
// Also the number of entries one piece takes up in an archive that holds several weapons, so
// DirectPieces uses it to find a piece's first entry.
constexpr int kWeaponEntries = 56;
constexpr int kShieldBase = 6500;
constexpr int kShieldStride = 8;
constexpr int kShieldEntries = 7;
// The highest male slot built from these formulas is 6578, the end of shield 9, so its female twin
// is 16578 and stays below the monsters at 17000. New male slots must stay under 7000 for the same
// reason.
constexpr int kFemaleOffset = 10000;

// One monster archive and the block it fills. The block number fixes the slots whatever the order
// in the list, and one archive may appear under two blocks, as yspro does under 71 and 110.
struct MonsterSet {
    int block;
    const char* name;
    int count;
    bool isPak;
};

// One archive holding a single layer or weapon set. It carries no entry count, because Sets
// applies one count to its whole list; n is multiplied by the stride, so a gap in the numbers
// leaves those slots unnamed.
struct LayerSet {
    int n;
    const char* name;
    bool isPak;
};

// Collects the rows in call order. Step sets the loader step for the rows that follow, and the
// other public methods shape their arguments into one or more calls of Add. Several rows name the
// same slots, so the order of the calls is part of the table and must be kept.
class RowBuilder {
  public:
    // The step stays in force until the next call, across function boundaries too. It is stored in
    // eight signed bits, so it must not exceed 127; the highest used is 100.
    void Step(int step) { step_ = static_cast<int8_t>(step); }

    // A counted row maps consecutive entries, starting with entry 0, to consecutive slots. An
    // archive that must start at a later entry or scatter its entries needs Direct.
    void Counted(SpriteTable table, const char* name, bool isPak, int first, int count, bool tint,
                 SpriteRowKind kind = SpriteRowKind::kCounted) {
        // The run reads first slot, first entry, count and entry step. The extension is passed
        // twice because a counted row takes its index layout from it, with no way to override it.
        // The 0 is the screen mode.
        Add(table, kind, name, isPak, tint, isPak, 0, {{first, 0, count, 1}});
    }
    void Sprites(const char* name, bool isPak, int first, int count, bool tint) {
        Counted(SpriteTable::kSprites, name, isPak, first, count, tint);
    }
    // Differs from Sprites only in the row kind, and fixes the extension, so it has no parameter
    // for it.
    void Paks(const char* name, int first, int count, bool tint) {
        Counted(SpriteTable::kSprites, name, kPak, first, count, tint, SpriteRowKind::kCountedPak);
    }
    // Slot numbers are separate for each table: tile slot 70 and sprite slot 70 are different
    // places, so the ranges here may repeat those of the interface rows.
    void Tiles(const char* name, int first, int count, bool tint = kTint, bool isPak = kPak) {
        Counted(SpriteTable::kTiles, name, isPak, first, count, tint);
    }
    void Effects(const char* name, int first, int count, bool isPak = kPak) {
        Counted(SpriteTable::kEffects, name, isPak, first, count, kNoTint);
    }
    // A direct row; its index layout is that of its extension unless given.
    void Direct(const char* name, bool isPak, Runs runs, bool tint = kNoTint,
                int16_t screenMode = 0, int smallIndex = -1,
                SpriteTable table = SpriteTable::kSprites) {
        // A negative value means not given and falls back on the extension. Zero forces the large
        // layout and anything else the small one; kSmallIndex arrives here converted to 1.
        const bool small = smallIndex < 0 ? isPak : smallIndex != 0;
        Add(table, SpriteRowKind::kDirect, name, isPak, tint, small, screenMode, std::move(runs));
    }
    // Block 5 with 8 entries becomes slots 17280 to 17287, since 17000 + 56 * 5 = 17280. Each set
    // adds its own row, all under the current step and all tinted.
    void Monsters(std::initializer_list<MonsterSet> sets) {
        for (const MonsterSet& set : sets) {
            Sprites(set.name, set.isPak, kMonsterBase + kMonsterBlock * set.block, set.count,
                    kTint);
        }
    }
    // Counted layer or weapon sets: count entries from 0 into base + stride n.
    void Sets(int base, int stride, int count, std::initializer_list<LayerSet> sets) {
        // Each set becomes its own row, since each has its own archive. With base 3000 and stride
        // 64, set 13 starts at slot 3832.
        for (const LayerSet& set : sets) {
            Sprites(set.name, set.isPak, base + stride * set.n, count, kTint);
        }
    }
    // A direct set over pieces n: entries firstEntry(n) + i into base + stride n + i.
    void DirectPieces(const char* name, int base, int stride, int entries,
                      std::initializer_list<std::pair<int, int>> pieceRanges, int entryShift) {
        // All the pieces end up as runs of one row, because they share one archive.
        Runs runs;
        for (const auto& [from, to] : pieceRanges) {
            // Both ends of a range are included, so {1, 4} gives four pieces.
            for (int n = from; n <= to; ++n) {
                // The shift is the number of the piece stored first in the archive. For weapon
                // piece 6 with shift 1 the slot is 3000 + 64 * 6 = 3384 and the first entry 56 * 5
                // = 280, so a piece left out of the ranges still keeps its place in the archive.
                runs.push_back({base + stride * n, entries * (n - entryShift), entries, 1});
            }
        }
        Direct(name, kPak, std::move(runs), kTint);
    }

    // Public so that BuildRows can move the finished table out; the builder has no further use
    // after that.
    std::vector<SpriteLoadRow> rows;

  private:
    // The single place where a row is made, so every row carries the current step. A new field of
    // SpriteLoadRow that the table has to set belongs here.
    void Add(SpriteTable table, SpriteRowKind kind, const char* name, bool isPak, bool tint,
             bool smallIndex, int16_t screenMode, Runs runs) {
        SpriteLoadRow row;
        row.step = step_;
        row.kind = kind;
        row.table = table;
        row.archive = name;
        row.isPak = isPak;
        row.tint = tint;
        row.smallIndex = smallIndex;
        row.screenMode = screenMode;
        row.runs = std::move(runs);
        rows.push_back(std::move(row));
    }

    int8_t step_ = 0;
};

// Narrowed to the type of the row's screen mode so the calls below stay short. Rows that depend on
// no screen size are written with 0 instead.
constexpr int16_t k640 = SCREEN_MODE_640X480;
constexpr int16_t k800 = SCREEN_MODE_800X600;
constexpr int16_t k1024 = SCREEN_MODE_1024X768;

// Interface, screens and the newer interface art.
void AddInterface(RowBuilder& b) {
    // Each Add function sets its step before its first row, even where the previous function ended
    // on the same number, so none of them depends on what ran before it.
    b.Step(0);
    // A run with two numbers gives only the slot and the first entry; count and entry step come
    // from the defaults of SpriteSlotRun.
    b.Direct("interface", kPak, {{0, 0}});
    b.Direct("interface", kPak, {{SPRITE_INTERFACE_TABS, 1}});
    b.Direct("Newmaps", kPak, {{35, 0, 5}});
    // Three archives aim at slot 54, one for each screen size. A change of the slot has to be made
    // in all three rows.
    b.Direct("LoginDialog", kApk, {{54, 0}}, kNoTint, k640);
    b.Direct("LoginDialog800", kApk, {{54, 0}}, kNoTint, k800);
    b.Direct("LoginDialog1024", kApk, {{54, 0}}, kNoTint, k1024);
    b.Direct("SelectServer", kApk, {{65, 0}});
    b.Direct("Grid", kApk, {{95, 0}});
    b.Direct("StatusMag", kApk, {{80, 0}});
    b.Direct("PartySprite", kPak, {{82, 0}});
    b.Direct("NewPanel", kPak, {{81, 0}});
    b.Direct("GameDialogb", kPak, {{67, 7}});
    // One archive can feed scattered slots through several runs: entries 0 to 3 go to the small
    // boxes, while entries 4, 5 and 7 each go to a slot of their own.
    b.Direct("GameDialog", kPak,
             {{SPRITE_SMALL_BOXES, 0, 4}, {SPRITE_WAR_MAPS, 4}, {420, 5}, {67, 7}});
    // Slot 57 comes from entry 8 of this shared archive at 640x480 and from entry 0 of a separate
    // archive at the two larger sizes, which is why this row stands apart from the one above.
    b.Direct("GameDialog", kPak, {{57, 8}}, kNoTint, k640);
    b.Direct("selectchar", kApk, {{57, 0}}, kNoTint, k800, kSmallIndex);
    b.Direct("selectchar1024", kApk, {{57, 0}}, kNoTint, k1024, kSmallIndex);
    b.Direct("Barra", kApk, {{64, 0}}, kNoTint, k640);
    // The two larger bars need the small layout stated, while the 640x480 bar keeps the layout of
    // its extension. The flag belongs to the archive and not to the slot, so it must not be evened
    // out across the three rows.
    b.Direct("Barra800", kApk, {{64, 0}}, kNoTint, k800, kSmallIndex);
    b.Direct("Barra1024", kApk, {{64, 0}}, kNoTint, k1024, kSmallIndex);
    b.Direct("BarraC", kApk, {{SPRITE_STATUS_ICONS, 0}});
    b.Direct("Barra-New", kApk, {{87, 0}}, kNoTint, 0, kSmallIndex);
    b.Direct("Barrita", kApk, {{92, 0}});
    b.Direct("PartyBar", kApk, {{88, 0}});
    b.Direct("PnPty", kApk, {{97, 0}});
    b.Direct("RankUp", kApk, {{98, 0}});
    b.Direct("Msg", kPak, {{89, 0}});
    // Entries 0 and 1 go to slots 90 and 91. The third entry goes to 96, since 92 to 95 belong to
    // other archives.
    b.Direct("F5", kApk, {{90, 0, 2}, {96, 2}});
    b.Direct("DialogText", kPak, {{SPRITE_DIALOG_TITLES, 0, 2}});
    b.Sprites("Telescope", kApk, 420, 32, kNoTint);
    b.Sprites("Telescope2", kApk, 455, 4, kNoTint);
    b.Sprites("Telescope3", kApk, 460, 8, kNoTint);
    b.Sprites("monster", kPak, 50, 1, kNoTint);
    b.Paks("newslang", 26001, 2, kTint);
    b.Paks("enhan-tab", 26003, 1, kTint);
    b.Paks("arrows", 26005, 2, kTint);
    b.Paks("smallbutton", 26007, 2, kTint);
    b.Paks("longbuts", 26010, 2, kTint);
    b.Paks("rebirthdialog", 26015, 1, kTint);
    b.Paks("enchanting", 26020, 1, kTint);
    b.Paks("newscroll", 26022, 1, kTint);
    b.Paks("logosolvaine", 26024, 1, kTint);
    b.Paks("bgs", 26030, 3, kNoTint);
    b.Paks("newbuttons", 26040, 3, kNoTint);
    b.Paks("NewCharacter", 58, 1, kNoTint);
    b.Paks("questlist", 27050, 1, kTint);
    // Names slot 81 again, this time as a counted pak row with tint, after the untinted direct row
    // further up. The two differ in kind and tint, so they are not interchangeable.
    b.Paks("NewPanel", 81, 1, kTint);
    b.Paks("newpanelbuts", 27060, 2, kTint);
    b.Paks("bigcandys", 27070, 3, kTint);
}

// Map tiles, structures, trees and map objects.
void AddMapTiles(RowBuilder& b) {
    // The tile rows are spread over steps 4, 8 and 12. Moving a row below another Step call
    // changes when it is loaded, not only where it is listed.
    b.Step(4);
    b.Tiles("maptiles1", 0, 32);
    // Brings in just slots 51 and 55 during this step. The row of the same archive in step 8
    // covers 50 to 69 and maps these two slots to the same entries, 1 and 5. The table has to be
    // spelled out because Direct defaults to the sprites.
    b.Direct("structures1", kPak, {{51, 1}, {55, 5}}, kTint, 0, -1, SpriteTable::kTiles);
    b.Tiles("Sinside1", 70, 27, kNoTint);
    b.Tiles("shops", 70, 27, kNoTint);
    b.Tiles("Trees1", 100, 46);
    b.Tiles("TreeShadows", 150, 46);
    b.Tiles("objects1", 200, 10);
    b.Tiles("objects2", 211, 5);
    b.Tiles("objects3", 216, 4);
    b.Tiles("objects4", 220, 2);
    // Goes to the sprite table although it sits among the tiles, because Direct is called without
    // a table.
    b.Direct("NewExchange", kApk, {{SPRITE_EXCHANGE, 0}});

    b.Step(8);
    b.Tiles("Tile223-225", 223, 3);
    b.Tiles("Tile226-229", 226, 4);
    b.Tiles("objects5", 230, 9);
    b.Tiles("objects6", 238, 4);
    // This row and the next name the same seven slots, 242 to 248, from two archives. Such pairs
    // recur below, with the name ending in b first, and their order should be kept.
    b.Tiles("objects7b", 242, 7);
    b.Tiles("objects7", 242, 7);
    b.Tiles("maptiles2", 300, 15);
    b.Tiles("maptiles4", 320, 10);
    b.Tiles("maptiles5", 330, 19);
    b.Tiles("maptiles6", 349, 4);
    b.Tiles("maptiles353-361", 353, 9);
    b.Tiles("Tile363-366", 363, 4);
    b.Tiles("Tile367-367", 367, 1);
    b.Tiles("Tile370-381b", 370, 12);
    b.Tiles("Tile370-381", 370, 12);
    b.Tiles("Tile382-387b", 382, 6);
    b.Tiles("Tile382-387", 382, 6);
    b.Tiles("Tile388-402", 388, 15);
    b.Tiles("structures1", 50, 20);

    b.Step(12);
    b.Tiles("Tile403-405", 403, 3);
    b.Tiles("Tile406-421", 406, 16);
    b.Tiles("Tile422-429b", 422, 8);
    b.Tiles("Tile422-429", 422, 8);
    b.Tiles("Tile430-443", 430, 14);
    b.Tiles("Tile444-444", 444, 1);
    b.Tiles("Tile445-461", 445, 17);
    b.Tiles("Tile462-473", 462, 12);
    b.Tiles("Tile474-478", 474, 5);
    b.Tiles("Tile479-488", 479, 10);
    b.Tiles("Tile489-522", 489, 34);
    b.Tiles("Tile523-530", 523, 8);
    b.Tiles("Tile531-540", 531, 10);
    b.Tiles("Tile541-545", 541, 5);
    // The only tile row from a kApk archive, so it has to spell out the tint as well to reach the
    // last parameter.
    b.Tiles("mapnew", 545, 11, kTint, kApk);
    b.Tiles("whousetiles", 556, 7);
}

// Item pictures on the ground, in the bag and worn.
void AddItems(RowBuilder& b) {
    b.Step(12);
    // The smaller archive covers 301 to 306 only, while the next row covers 301 to 327 and so
    // includes those six slots.
    b.Sprites("item-packb", kPak, 301, 6, kNoTint);
    b.Sprites("item-pack", kPak, 301, 27, kNoTint);
    // Puts entries 17 to 19 at 320 to 322, where counting from 301 would have put them at 318 to
    // 320. It follows the counted row of the same archive because both name slot 320.
    b.Direct("item-pack", kPak, {{320, 17, 3}});
    b.Direct("recipe", kPak, {{370, 1}});
    b.Direct("NewIconSpells", kApk, {{93, 0}});
    b.Direct("Buttons", kApk, {{94, 0}});
    // Ground slots lie 200 below the matching bag slots: 101 beside 301 here, 120 beside 320 in
    // the next row, and 124 beside 324 for the item2 archives.
    b.Sprites("item-ground", kPak, 101, 19, kNoTint);
    b.Direct("item-ground", kPak, {{120, 17, 3}});
    b.Sprites("NetBox", kApk, 123, 23, kNoTint);
    // The counted row above maps slot 123 to entry 0, this one maps it to entry 1 and gives entry
    // 0 to the bag slot 323. The direct row has to stay after the counted one.
    b.Direct("NetBox", kApk, {{323, 0}, {123, 1}});
    b.Sprites("Stones", kApk, 332, 32, kNoTint);
    b.Direct("Stones", kApk, {{332, 0}, {132, 1}});
    b.Sprites("RingsNecks", kApk, 333, 33, kNoTint);
    // Entry 0 serves three slots, 333, 233 and 273, so one picture is named three times; entry 1
    // goes to the ground slot 133.
    b.Direct("RingsNecks", kApk, {{333, 0}, {233, 0}, {273, 0}, {133, 1}});
    b.Sprites("Tintas", kApk, 334, 34, kNoTint);
    b.Direct("Tintas", kApk, {{334, 0}, {134, 1}});
    b.Sprites("item-dynamic", kPak, 400, 3, kNoTint);

    b.Step(16);
    // The runs follow the slots and not the entries: entries 9 and 10 go to 218 and 219, after
    // entries 11 and 12 have gone to 215 and 217.
    b.Direct("item-equipM", kPak,
             {{200, 0, 6}, {207, 6, 3}, {215, 11}, {217, 12}, {218, 9, 2}, {220, 13, 2}});
    b.Direct("item-pack", kPak, {{216, 15}, {222, 19}}, kTint);
    // From slot 215 on, the second equipment set mirrors the first 40 slots higher: 215 with 255,
    // 216 with 256, 224 with 264. Below that the layouts differ, so the runs cannot be derived by
    // adding 40.
    b.Direct("item-equipW", kPak,
             {{240, 0, 4}, {245, 4}, {250, 5, 4}, {255, 11}, {257, 12}, {258, 9, 2}, {260, 13, 2}});
    // The first entry goes to the last slot of the group, 231, and entries 1 to 7 fill 224 to 230.
    // The next three item2 rows use the same arrangement.
    b.Direct("item2-equipM", kApk, {{231, 0}, {224, 1, 7}});
    b.Direct("item2-equipW", kApk, {{271, 0}, {264, 1, 7}});
    b.Direct("item2-pack", kApk, {{331, 0}, {324, 1, 7}});
    b.Direct("item2-ground", kApk, {{131, 0}, {124, 1, 7}});
    b.Direct("item-pack", kPak, {{256, 15}, {262, 19}}, kTint);
}

// Player bodies, the tutelar angels and the achievement art.
void AddBodies(RowBuilder& b) {
    b.Step(16);
    // The six bodies start 120 slots apart, from 500 to 1100, and use 96 each. Unlike the layers,
    // the three loaded in step 20 follow on directly and do not use kFemaleOffset.
    b.Sprites("Bm", kPak, 500, 96, kTint);
    b.Sprites("Wm", kPak, 620, 96, kTint);
    b.Sprites("Ym", kPak, 740, 96, kTint);

    b.Step(20);
    // The angels start 50 slots apart with 48 entries each, so they fill 10800 to 10997 and stay
    // clear of the female layers, which begin at 11400.
    b.Sprites("TutelarAngel1", kPak, 10800, 48, kNoTint);
    b.Sprites("TutelarAngel2", kPak, 10850, 48, kNoTint);
    b.Sprites("TutelarAngel3", kPak, 10900, 48, kNoTint);
    b.Sprites("TutelarAngel4", kPak, 10950, 48, kNoTint);
    b.Sprites("Bw", kPak, 860, 96, kTint);
    b.Sprites("Ww", kPak, 980, 96, kTint);
    b.Sprites("Yw", kPak, 1100, 96, kTint);
    b.Direct("Achivements", kApk, {{79, 0}, {78, 1}});
}

// Fills blocks 0 to 82 and, out of order, 110 and 121. The blocks between are left to
// AddLateMonsters, so a new block number has to be checked against both functions.
void AddMonsters(RowBuilder& b) {
    b.Step(24);
    b.Monsters({{0, "slm", 40, kPak},
                {1, "ske", 40, kPak},
                {2, "Gol", 40, kPak},
                {3, "Cyc", 40, kPak},
                {4, "Orc", 40, kPak},
                {5, "Shopkpr", 8, kPak},
                {6, "Ant", 40, kPak},
                {7, "Scp", 40, kPak},
                {8, "Zom", 40, kPak},
                {9, "Gandlf", 8, kPak},
                {10, "Howard", 8, kPak},
                {11, "Guard", 40, kPak},
                {12, "Amp", 40, kPak},
                {13, "Cla", 40, kPak},
                {14, "tom", 8, kPak},
                {15, "William", 8, kPak}});
    // Block 25 cannot go into the list, because Monsters maps consecutive entries. Its run has an
    // entry step of 0, so slots 18400 to 18439 all take entry 0.
    b.Step(28);
    b.Monsters({{16, "Kennedy", 8, kPak},
                {17, "Kest", 40, kPak},
                {18, "Troll", 40, kPak},
                {19, "Orge", 40, kPak},
                {20, "Liche", 40, kPak},
                {21, "Demon", 40, kPak},
                {22, "Unicorn", 40, kPak},
                {23, "WereWolf", 40, kPak},
                {24, "Dummy", 40, kPak}});
    // Block 25: forty separate sprites of the one sphere picture.
    b.Direct("Energy-Sphere", kApk, {{kMonsterBase + kMonsterBlock * 25, 0, 40, 0}}, kTint);
    b.Step(32);
    b.Monsters({{26, "GT-Arrow", 40, kPak},
                {27, "GT-Cannon", 40, kPak},
                {28, "ManaCollector", 40, kPak},
                {29, "Detector", 40, kPak},
                {30, "ESG", 40, kPak},
                {31, "GMG", 40, kPak},
                {32, "ManaStone", 40, kPak},
                {33, "LWB", 40, kPak},
                {34, "GHK", 40, kPak},
                {35, "GHKABS", 40, kPak},
                {36, "TK", 40, kPak},
                {37, "BG", 40, kPak}});
    b.Step(36);
    b.Monsters({{38, "Stalker", 40, kPak},
                {39, "Hellclaw", 40, kPak},
                {40, "Tigerworm", 40, kPak},
                {41, "Catapult", 40, kPak},
                {42, "Gagoyle", 40, kPak},
                {43, "Beholder", 40, kPak},
                {44, "DarkElf", 40, kPak},
                {45, "Bunny", 40, kPak},
                {46, "Cat", 40, kPak},
                {47, "GiantFrog", 40, kPak},
                {48, "MTGiant", 40, kPak}});
    b.Step(40);
    b.Monsters({{49, "Ettin", 40, kPak},
                {50, "CanPlant", 40, kPak},
                {51, "Rudolph", 40, kPak},
                {52, "DireBoar", 40, kPak},
                {53, "frost", 40, kPak},
                {54, "Crop", 40, kPak},
                {55, "IceGolem", 40, kPak},
                {56, "Wyvern", 24, kPak},
                {57, "McGaffin", 16, kPak},
                {58, "Perry", 16, kPak},
                {59, "Devlin", 16, kPak},
                {60, "Barlog", 40, kPak},
                {61, "Centaurus", 40, kPak},
                {62, "ClawTurtle", 40, kPak},
                {63, "FireWyvern", 24, kPak},
                {64, "GiantCrayfish", 40, kPak},
                {65, "GiantLizard", 40, kPak}});
    b.Step(44);
    // Blocks 121 and 110 are listed here so that they load in this step; AddLateMonsters leaves
    // both numbers out.
    b.Monsters({{66, "GiantPlant", 40, kPak},
                {67, "MasterMageOrc", 40, kPak},
                {68, "Minotaurs", 40, kPak},
                {69, "Nizie", 40, kPak},
                {70, "Tentocle", 40, kPak},
                {71, "yspro", 32, kPak},
                {72, "Sorceress", 40, kPak},
                {73, "TPKnight", 40, kPak},
                {74, "ElfMaster", 40, kPak},
                {75, "DarkKnight", 40, kPak},
                {76, "KSTank", 32, kPak},
                {77, "CBTurret", 32, kPak},
                {78, "Babarian", 40, kPak},
                {121, "Guard_Axe", 40, kApk},
                {79, "ACannon", 32, kPak},
                {110, "yspro", 32, kPak}});
    b.Step(48);
    b.Monsters({{80, "Gail", 8, kPak}, {81, "Gate", 24, kPak}, {82, "Reliquia", 1, kApk}});
}

// The character layers of the two sexes, their weapons and shields.
void AddCharacterLayers(RowBuilder& b) {
    // The male offset is zero and is written out so that the male and female calls below read
    // alike.
    const int male = 0;
    const int female = kFemaleOffset;
    // The bases leave room for a limited number of sets. On base 2500, set 5 ends at 2586, while
    // set 6 would reach 2601 and enter the range that starts at 2600.
    const auto layers = [&b](int base, std::initializer_list<LayerSet> sets) {
        b.Sets(base, kLayerStride, kLayerEntries, sets);
    };
    // Takes an offset and not a base, since all weapons share kWeaponBase and only the sex moves
    // them.
    const auto weapons = [&b](int offset, std::initializer_list<LayerSet> sets) {
        b.Sets(kWeaponBase + offset, kWeaponStride, kWeaponEntries, sets);
    };
    // The direct weapon sets skip piece 5, which comes from its own archive.
    const auto directWeapons = [&b](const char* name, int offset) {
        // Eleven runs in one row. Piece 5 is missing from the ranges but still counted in the
        // entry numbers, so entries 224 to 279 of the archive are passed over.
        b.DirectPieces(name, kWeaponBase + offset, kWeaponStride, kWeaponEntries, {{1, 4}, {6, 12}},
                       1);
    };
    const auto directShields = [&b](const char* name, int offset) {
        // Shield 1 starts at slot 6508 with entry 0 and shield 9 at 6572 with entry 56.
        b.DirectPieces(name, kShieldBase + offset, kShieldStride, kShieldEntries, {{1, 9}}, 1);
    };
    const auto bodies = [&b](const char* name, int offset) {
        // These are the slots of weapon pieces 40 and 41: 3000 + 64 * 40 = 5560 and 3000 + 64 * 41
        // = 5624. That is why the weapon lists jump from 39 to 42, and those two numbers must stay
        // free there.
        b.Sprites(name, kPak, 5560 + offset, 56, kTint);
        // The second piece starts at entry 56 of the same archive, which a counted row cannot
        // express.
        b.Direct(name, kPak, {{5624 + offset, 56, 56}}, kTint);
    };

    b.Step(48);
    // Pieces run from 0 here, so the shift is 0 and piece 7 takes entries 84 to 95 into slots 1505
    // to 1516.
    b.DirectPieces("Mpt", 1400 + male, kLayerStride, kLayerEntries, {{0, 7}}, 0);
    b.Step(52);
    b.DirectPieces("Mhr", 1600 + male, kLayerStride, kLayerEntries, {{0, 7}}, 0);
    layers(1800, {{1, "MLArmor", kPak},
                  {2, "MCMail", kPak},
                  {3, "MSMail", kPak},
                  {4, "MPMail", kPak},
                  {5, "Mtunic", kPak},
                  {6, "MRobe1", kPak},
                  {7, "MSanta", kPak},
                  {8, "MHPMail1", kPak},
                  {9, "MHPMail2", kPak},
                  {10, "MHRobe1", kPak},
                  {11, "MHRobe2", kPak},
                  {12, "AssPMailM", kApk},
                  {13, "AssRobeM", kApk},
                  {14, "WhitePMailM", kApk},
                  {15, "WhiteRobeM", kApk}});
    layers(2100, {{1, "MShirt", kPak},
                  {2, "MHauberk", kPak},
                  {3, "MHHauberk1", kPak},
                  {4, "MHHauberk2", kPak},
                  {5, "AssHauberkM", kApk},
                  {6, "WhiteHauberkM", kApk}});
    b.Step(56);
    layers(2300, {{1, "MTrouser", kPak},
                  {2, "MHTrouser", kPak},
                  {3, "MCHoses", kPak},
                  {4, "MLeggings", kPak},
                  {5, "MHLeggings1", kPak},
                  {6, "MHLeggings2", kPak},
                  {7, "AssLeggingsM", kApk},
                  {8, "WhiteLeggingsM", kApk}});
    layers(2500, {{1, "MShoes", kPak}, {2, "MLBoots", kPak}});
    directWeapons("Msw", male);
    b.Step(60);
    // Piece 5 fills the gap left by directWeapons, and 13 follows on from its last piece, 12. The
    // male and female lists use the same piece numbers, so a weapon added to one needs the same
    // number in the other.
    weapons(male, {{5, "Mswx", kPak},
                   {13, "Msw2", kPak},
                   {14, "Msw3", kPak},
                   {15, "MStormBringer", kPak},
                   {16, "MDarkExec", kPak},
                   {17, "MKlonessBlade", kPak},
                   {18, "MKlonessAstock", kPak},
                   {19, "MDebastator", kPak},
                   {20, "MAxe1", kPak},
                   {21, "MAxe2", kPak},
                   {22, "MAxe3", kPak},
                   {23, "MAxe4", kPak},
                   {24, "MAxe5", kPak},
                   {25, "MPickAxe1", kPak},
                   {26, "MAxe6", kPak},
                   {27, "Mhoe", kPak},
                   {28, "MKlonessAxe", kPak},
                   {29, "MLightBlade", kPak}});
    b.Step(64);
    weapons(male, {{30, "MHammer", kPak},
                   {31, "MBHammer", kPak},
                   {32, "MBabHammer", kPak},
                   {33, "MBShadowSword", kPak},
                   {34, "MBerserkWand", kPak},
                   {35, "Mstaff1", kPak},
                   {36, "Mstaff2", kPak},
                   {37, "MStaff3", kPak},
                   {38, "MReMagicWand", kPak},
                   {39, "MKlonessWand", kPak},
                   {42, "MDirectBow", kPak},
                   {43, "MFireBow", kPak}});
    b.Step(68);
    bodies("Mbo", male);
    directShields("Msh", male);
    b.Step(72);
    layers(2600, {{1, "Mmantle01", kPak},
                  {2, "Mmantle02", kPak},
                  {3, "Mmantle03", kPak},
                  {4, "Mmantle04", kPak},
                  {5, "Mmantle05", kPak},
                  {6, "Mmantle06", kPak},
                  {7, "AssCapeM", kApk},
                  {8, "AssCape1M", kApk},
                  {9, "WhiteCapeM", kApk},
                  {10, "WhiteCape1M", kApk}});
    // Sets 13 to 15 reach past 3000, up to slot 3036, and fit only because no weapon has piece
    // number 0. A set 17 would span 3055 to 3066 and collide with weapon 1 at 3064.
    layers(2800, {{1, "MHelm1", kPak},
                  {2, "WhiteCapM", kApk},
                  {3, "MHelm3", kPak},
                  {4, "MHelm4", kPak},
                  {5, "NMHelm1", kPak},
                  {6, "NMHelm2", kPak},
                  {7, "NMHelm3", kPak},
                  {8, "NMHelm4", kPak},
                  {9, "MHHelm1", kPak},
                  {10, "MHHelm2", kPak},
                  {11, "MHCap1", kPak},
                  {12, "MHCap2", kPak},
                  {13, "AssHelmM", kApk},
                  {14, "AssCapM", kApk},
                  {15, "WhiteHelmM", kApk}});
    // From here the male groups are repeated for the female sets at slots 10000 higher, but split
    // over the steps differently.
    b.Step(76);
    b.DirectPieces("Wpt", 1400 + female, kLayerStride, kLayerEntries, {{0, 7}}, 0);
    b.DirectPieces("Whr", 1600 + female, kLayerStride, kLayerEntries, {{0, 7}}, 0);
    b.Step(80);
    // Set numbers are not shared between the sexes in the body, arm and leg lists: MLArmor is 1 in
    // the male list and WLArmor is 3 here. Code that picks a slot needs the number from the right
    // list.
    layers(1800 + female, {{1, "AssPMailW", kApk},
                           {2, "WBodice2", kPak},
                           {3, "WLArmor", kPak},
                           {4, "WCMail", kPak},
                           {5, "WSMail", kPak},
                           {6, "WPMail", kPak},
                           {7, "WRobe1", kPak},
                           {8, "WSanta", kPak},
                           {9, "WHPMail1", kPak},
                           {10, "WHPMail2", kPak},
                           {11, "WHRobe1", kPak},
                           {12, "WHRobe2", kPak},
                           {13, "AssRobeW", kApk},
                           {14, "WhitePMailW", kApk},
                           {15, "WhiteRobeW", kApk}});
    layers(2100 + female, {{1, "WChemiss", kPak},
                           {2, "WShirt", kPak},
                           {3, "WHauberk", kPak},
                           {4, "WHHauberk1", kPak},
                           {5, "WHHauberk2", kPak},
                           {6, "AssHauberkW", kApk},
                           {7, "WhiteHauberkW", kApk}});
    layers(2300 + female, {{1, "WSkirt", kPak},
                           {2, "WTrouser", kPak},
                           {3, "WHTrouser", kPak},
                           {4, "WCHoses", kPak},
                           {5, "WLeggings", kPak},
                           {6, "WHLeggings1", kPak},
                           {7, "WHLeggings2", kPak},
                           {8, "AssLeggingsW", kApk},
                           {9, "WhiteLeggingsW", kApk}});
    layers(2500 + female, {{1, "WShoes", kPak}, {2, "WLBoots", kPak}});
    b.Step(84);
    directWeapons("Wsw", female);
    weapons(female, {{5, "Wswx", kPak},
                     {13, "Wsw2", kPak},
                     {14, "Wsw3", kPak},
                     {15, "WStormBringer", kPak},
                     {16, "WDarkExec", kPak},
                     {17, "WKlonessBlade", kPak},
                     {18, "WKlonessAstock", kPak},
                     {19, "WDebastator", kPak}});
    b.Step(88);
    // Continues the list of the step before, at piece 20. The cut only divides the loading between
    // steps and has no effect on the slots.
    weapons(female,
            {{20, "WAxe1", kPak},        {21, "WAxe2", kPak},         {22, "WAxe3", kPak},
             {23, "WAxe4", kPak},        {24, "WAxe5", kPak},         {25, "WpickAxe1", kPak},
             {26, "WAxe6", kPak},        {27, "Whoe", kPak},          {28, "WKlonessAxe", kPak},
             {29, "WLightBlade", kPak},  {30, "WHammer", kPak},       {31, "WBHammer", kPak},
             {32, "WBabHammer", kPak},   {33, "WBShadowSword", kPak}, {34, "WBerserkWand", kPak},
             {35, "Wstaff1", kPak},      {36, "Wstaff2", kPak},       {37, "WStaff3", kPak},
             {38, "WReMagicWand", kPak}, {39, "WKlonessWand", kPak},  {42, "WDirectBow", kPak},
             {43, "WFireBow", kPak}});
    b.Step(92);
    layers(2600 + female, {{1, "Wmantle01", kPak},
                           {2, "Wmantle02", kPak},
                           {3, "Wmantle03", kPak},
                           {4, "Wmantle04", kPak},
                           {5, "Wmantle05", kPak},
                           {6, "Wmantle06", kPak},
                           {7, "AssCapeW", kApk},
                           {8, "AssCape1W", kApk},
                           {9, "WhiteCapeW", kApk},
                           {10, "WhiteCape1W", kApk}});
    // There is no female helm 3.
    layers(2800 + female, {{1, "WHelm1", kPak},
                           {2, "WhiteCapW", kApk},
                           {4, "WHelm4", kPak},
                           {5, "NWHelm1", kPak},
                           {6, "NWHelm2", kPak},
                           {7, "NWHelm3", kPak},
                           {8, "NWHelm4", kPak},
                           {9, "WHHelm1", kPak},
                           {10, "WHHelm2", kPak},
                           {11, "WHCap1", kPak},
                           {12, "WHCap2", kPak},
                           {13, "AssHelmW", kApk},
                           {14, "AssCapW", kApk},
                           {15, "WhiteHelmW", kApk}});
    b.Step(96);
    bodies("Wbo", female);
    directShields("Wsh", female);
}

// Runs after the character layers, with a step of its own between 96 and 100. Its blocks fill what
// AddMonsters left between 83 and 120, and some reuse an archive loaded earlier, such as Hellclaw
// in 39 and 98, so each use gets its own slots.
void AddLateMonsters(RowBuilder& b) {
    b.Step(98);
    // Blocks 100 and 101 are not loaded.
    b.Monsters({{83, "IWorm", 40, kApk},        {84, "FWorm", 40, kApk},
                {85, "BDemon", 40, kApk},       {86, "RDemon", 40, kApk},
                {87, "WGolem", 40, kApk},       {88, "IceLizzard", 40, kApk},
                {89, "Butcher", 40, kApk},      {90, "Snoob", 40, kApk},
                {91, "FSnoob", 40, kApk},       {92, "Satan", 40, kApk},
                {93, "GSpider", 40, kApk},      {94, "Diablo", 40, kApk},
                {95, "Pantom", 40, kApk},       {96, "Yeti", 40, kApk},
                {97, "GEttin", 40, kApk},       {98, "Hellclaw", 40, kPak},
                {99, "Tigerworm", 40, kPak},    {102, "Kest", 40, kPak},
                {103, "Liche", 40, kPak},       {104, "FireWyvern", 24, kPak},
                {105, "Butcher", 40, kApk},     {106, "Troll", 40, kPak},
                {107, "MTGiant", 40, kPak},     {108, "Gagoyle", 40, kPak},
                {109, "Demon", 40, kPak},       {111, "GhostAba", 48, kApk},
                {112, "Goblin", 40, kApk},      {113, "GmGoblin", 40, kApk},
                {114, "Danny", 40, kApk},       {115, "Guard_Sword", 40, kApk},
                {116, "Guard", 40, kPak},       {117, "Guard_Archer", 40, kApk},
                {118, "BlackWyvern", 24, kApk}, {119, "MarketMob", 24, kPak},
                {120, "Guard_Sword", 40, kApk}});
}

// All rows here go to the effect table, whose slots start again from 0. The list follows the slots
// except for yseffect4, which fills 133 to 139 just below yseffect2 at 140.
void AddEffects(RowBuilder& b) {
    b.Step(100);
    b.Effects("effect", 0, 10);
    b.Effects("effect2b", 10, 3);
    b.Effects("effect2", 10, 3);
    b.Effects("effect3", 13, 6);
    b.Effects("effect4", 19, 5);
    // Entry 0 is skipped: entries 1 to 7 go to slots 24 to 30. A counted row would shift every
    // picture by one, so this has to be a direct row with the table named.
    b.Direct("effect5", kPak, {{24, 1, 7}}, kNoTint, 0, -1, SpriteTable::kEffects);
    b.Effects("CruEffect1", 31, 9);
    b.Effects("effect6", 40, 5);
    b.Effects("effect7b", 45, 12);
    b.Effects("effect7", 45, 12);
    b.Effects("effect8", 57, 9);
    b.Effects("effect9", 66, 21);
    b.Effects("effect10", 87, 2);
    b.Effects("effect11b", 89, 14);
    b.Effects("effect11", 89, 14);
    b.Effects("effect11s", 104, 1);
    b.Effects("yseffect2", 140, 8);
    b.Effects("effect12", 148, 4);
    b.Effects("yseffect3", 152, 16);
    b.Effects("yseffect4", 133, 7);
    b.Effects("Magic-Effectb", 168, 5, kApk);
    b.Effects("Magic-Effect", 168, 5, kApk);
}

// The calls run in ascending step order, and the rows come out sorted by step because of it. A new
// group belongs where its step fits.
std::vector<SpriteLoadRow> BuildRows() {
    RowBuilder b;
    AddInterface(b);
    AddMapTiles(b);
    AddItems(b);
    AddBodies(b);
    AddMonsters(b);
    AddCharacterLayers(b);
    AddLateMonsters(b);
    AddEffects(b);
    // The explicit move matters: returning a member of a local object would otherwise copy the
    // whole table.
    return std::move(b.rows);
}

}  // namespace

const std::vector<SpriteLoadRow>& SpriteLoadRows() {
    // The language guarantees that a local static is initialized once, even if two threads arrive
    // together. The reference returned stays valid until the program's statics are destroyed, and
    // callers cannot alter the rows.
    static const std::vector<SpriteLoadRow> rows = BuildRows();
    return rows;
}

// Direct constructions that do not follow the time of day. The dialog archives of the three
// screen sizes keep 77-byte index entries although they are .pak files; interface2 and
// sprfonts use the small form.
const std::vector<SpriteLoadRow>& FirstSpriteRows() {
    // Kept apart from SpriteLoadRows, and built on first use in the same way. These rows do not go
    // through RowBuilder, so no step is assigned to them here.
    static const std::vector<SpriteLoadRow> rows = [] {
        // Sets only what differs between these rows; step, table, extension flag and tint keep the
        // defaults of SpriteLoadRow. A change to those defaults therefore reaches these five rows
        // but not the main table, where Add fills each of them.
        const auto direct = [](const char* archive, bool smallIndex, int16_t screenMode,
                               std::vector<SpriteSlotRun> runs) {
            SpriteLoadRow row;
            row.kind = SpriteRowKind::kDirect;
            row.archive = archive;
            row.smallIndex = smallIndex;
            row.screenMode = screenMode;
            row.runs = std::move(runs);
            return row;
        };
        // The three dialog archives fill the same slots, 51 to 53, one archive per screen size. In
        // interface2 entry 3 goes to slot 32 and not to 30, because 30 and 31 belong to sprfonts;
        // entries 0 to 2 take 27 to 29.
        return std::vector<SpriteLoadRow>{
            direct("New-Dialog2", false, SCREEN_MODE_800X600, {{51, 0, 3}}),
            direct("New-Dialog", false, SCREEN_MODE_640X480, {{51, 0, 3}}),
            direct("New-Dialog3", false, SCREEN_MODE_1024X768, {{51, 0, 3}}),
            direct("interface2", true, 0, {{27, 0}, {32, 3}, {28, 1, 2}}),
            direct("sprfonts", true, 0, {{30, 0, 2}}),
        };
    }();
    return rows;
}
