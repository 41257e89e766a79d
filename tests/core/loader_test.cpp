// The staged loader: the sprite numbering table read as data, the step sequence, rows by screen
// size, the order in which rows replace each other, direct constructions and the sounds.
#include "core/loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/sprite_numbering.h"
#include "media/screen_mode.h"
#include "support/archive_fixture.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::EncodeArchive;
using test_support::EncodeIndexedBmp;
using test_support::EntrySpec;

// An archive of `entries` sets of one 2 x 2 frame each; indexEntrySize 0 is the extension's own.
std::string Archive(int entries, bool apk, int indexEntrySize = 0) {
    const std::string bmp = EncodeIndexedBmp({{0, 1}, {1, 0}}, 8, {{255, 0, 255}, {10, 200, 30}});
    // Each set is the same, so the tests tell archives apart by name and by how many entries they
    // hold, not by their pixels.
    std::vector<EntrySpec> specs(static_cast<size_t>(entries),
                                 EntrySpec{{{0, 0, 2, 2, 0, 0}}, bmp});
    return EncodeArchive(specs, apk, indexEntrySize);
}

// The archive name of the sprite in a slot, "" when the slot is empty.
std::string SlotName(CGame& game, int slot) {
    const CSprite* const sprite = game.sprites[static_cast<size_t>(slot)].get();
    return sprite != nullptr ? sprite->name : "";
}

// Every row that writes a slot of a table, in the order they run: (row, entry).
std::vector<std::pair<const SpriteLoadRow*, int>> WritersOf(SpriteTable table, int slot) {
    // The table alone is read here: neither the screen size nor which archives exist is
    // considered. The pointers stay in use after the loop, so the rows behind SpriteLoadRows()
    // must outlive the call.
    std::vector<std::pair<const SpriteLoadRow*, int>> out;
    for (const SpriteLoadRow& row : SpriteLoadRows()) {
        if (row.table != table) continue;
        for (const SpriteSlotRun& run : row.runs) {
            if (slot >= run.slot && slot < run.slot + run.count) {
                // A run with slot 100, count 5, entry 3 and entryStep 2 gives slot 102 the entry 3
                // + 2 * 2 = 7. With entryStep 0 the whole run takes one entry.
                out.emplace_back(&row, run.entry + (slot - run.slot) * run.entryStep);
            }
        }
    }
    return out;
}

// Walks the table once and checks each row by itself, then the order of steps across rows and, at
// the end, that the steps used are exactly the listed ones.
TEST(SpriteNumberingTest, EveryRowFitsItsTableItsStepAndTheNumberingRanges) {
    // Where the numbering puts sprite sets of CGame::sprites.
    const std::vector<std::pair<int, int>> ranges = {
        {0, 98},        {101, 145},     {200, 273},    {301, 402},   {420, 467},
        {500, 1195},    {1400, 3036},   {3064, 5807},  {6508, 6578}, {10800, 10997},
        {11400, 16578}, {17000, 23815}, {26001, 27072}};
    const std::set<int> steps(kLoadingSteps.begin(), kLoadingSteps.end());
    std::set<int> stepsWithRows;
    int previousStep = 0;
    for (const SpriteLoadRow& row : SpriteLoadRows()) {
        SCOPED_TRACE(row.archive);
        const size_t nameLength = std::strlen(row.archive);
        EXPECT_GE(nameLength, 1u);
        EXPECT_LE(nameLength, 15u);  // a sprite keeps its archive's name in 16 bytes
        EXPECT_EQ(steps.count(row.step), 1u);
        // Rows are grouped by ascending step; equal neighbours are fine, a step back is not.
        // Starting from 0 lets the first row belong to step 0.
        EXPECT_GE(row.step, previousStep);
        previousStep = row.step;
        stepsWithRows.insert(row.step);
        ASSERT_FALSE(row.runs.empty());
        // Only direct rows may spread an archive over several runs; the other kinds have a single
        // one.
        if (row.kind != SpriteRowKind::kDirect) {
            EXPECT_EQ(row.runs.size(), 1u);
        }
        for (const SpriteSlotRun& run : row.runs) {
            // The last slot is inclusive: slot 10 with count 3 ends at 12, which is why the limits
            // below use <=.
            const int last = run.slot + run.count - 1;
            EXPECT_GE(run.entry, 0);
            switch (row.table) {
                case SpriteTable::kTiles:
                    EXPECT_TRUE(run.slot >= 0 && last <= 562) << run.slot;
                    break;
                case SpriteTable::kEffects:
                    EXPECT_TRUE(run.slot >= 0 && last <= 172) << run.slot;
                    break;
                case SpriteTable::kSprites: {
                    bool inside = false;
                    // The whole run must lie in one range. A run 90..110 starts in the first and
                    // ends in the second, yet fails, since it would cross the gap 99..100.
                    for (const auto& [from, to] : ranges) inside |= run.slot >= from && last <= to;
                    EXPECT_TRUE(inside) << run.slot << ".." << last;
                    // A monster set never leaves its block of 56 slots.
                    if (run.slot >= 17000 && run.slot < 26000) {
                        // Integer division gives the block number: 17056 and 17111 both give 1,
                        // while 17112 gives 2, so a run from 17056 to 17112 would fail.
                        EXPECT_EQ((run.slot - 17000) / 56, (last - 17000) / 56) << run.slot;
                    }
                    break;
                }
            }
        }
    }
    // The check in the loop rejects rows with an unlisted step; this one also catches a listed
    // step that no row uses.
    EXPECT_EQ(stepsWithRows, steps);
}

TEST(SpriteNumberingTest, SlotsEndWithTheirArchiveEntry) {
    struct Row {
        SpriteTable table;
        int slot;
        const char* archive;
        int entry;
        int step;
    };
    // Slot and entry numbers do not advance together: from slot 3064 to 3384 is 320 slots, but the
    // "Msw" entry grows by 280 only. The entries therefore have to be spelled out.
    const Row rows[] = {
        {SpriteTable::kSprites, 0, "interface", 0, 0},
        {SpriteTable::kSprites, 63, "GameDialog", 3, 0},
        {SpriteTable::kSprites, 81, "NewPanel", 0, 0},
        {SpriteTable::kSprites, 26032, "bgs", 0, 0},  // counted: first slot, entry 0
        {SpriteTable::kSprites, 124, "item2-ground", 1, 16},
        {SpriteTable::kSprites, 1516, "Mpt", 95, 48},   // piece 7, entry 11
        {SpriteTable::kSprites, 3064, "Msw", 0, 56},    // piece 1
        {SpriteTable::kSprites, 3384, "Msw", 280, 56},  // piece 6 follows piece 4
        {SpriteTable::kSprites, 3320, "Mswx", 0, 60},   // piece 5 has its own archive
        {SpriteTable::kSprites, 5624, "Mbo", 56, 68},
        {SpriteTable::kSprites, 6578, "Msh", 62, 68},  // piece 9, entry 6
        {SpriteTable::kSprites, 16508, "Wsh", 0, 96},
        {SpriteTable::kSprites, 18439, "Energy-Sphere", 0, 28},
        {SpriteTable::kSprites, 17000 + 56 * 121, "Guard_Axe", 0, 44},
        {SpriteTable::kSprites, 17000 + 56 * 120, "Guard_Sword", 0, 98},
        {SpriteTable::kTiles, 55, "structures1", 0, 8},  // the counted row of step 8 wins
        {SpriteTable::kTiles, 545, "mapnew", 0, 12},
        {SpriteTable::kEffects, 30, "effect5", 7, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.archive) + " " + std::to_string(row.slot));
        const auto writers = WritersOf(row.table, row.slot);
        ASSERT_FALSE(writers.empty());
        // When several rows write a slot, the last to run decides what stays, so only the final
        // writer is compared.
        const auto& [last, entry] = writers.back();
        EXPECT_STREQ(last->archive, row.archive);
        EXPECT_EQ(last->step, row.step);
        // For the other kinds of row the entry column is not checked, only the archive and the
        // step.
        if (last->kind == SpriteRowKind::kDirect) {
            EXPECT_EQ(entry, row.entry);
        }
    }
    // Blocks 100 and 101 and the effects 103, 105..132 are not loaded.
    EXPECT_TRUE(WritersOf(SpriteTable::kSprites, 17000 + 56 * 100).empty());
    // The two checks take the outer ends of the gap: 22600 is the first slot of block 100 and
    // 22711 the last of block 101.
    EXPECT_TRUE(WritersOf(SpriteTable::kSprites, 17000 + 56 * 101 + 55).empty());
    EXPECT_TRUE(WritersOf(SpriteTable::kEffects, 103).empty());
    EXPECT_TRUE(WritersOf(SpriteTable::kEffects, 120).empty());
}

// Gives each test its own content tree and game. The screen mode lives outside the game, so it is
// saved before the test and put back afterwards; otherwise a mode set here would reach later tests
// in the same process.
class LoaderTest : public ::testing::Test {
  protected:
    LoaderTest() : savedMode_(GetScreenMode()) {}
    ~LoaderTest() override { SetScreenMode(savedMode_); }

    CGame& game() { return tree.game(); }
    // The flag picks only the file extension. The bytes must come from Archive() with the same
    // flag, or the name and the format disagree.
    void Write(const std::string& name, bool apk, const std::string& bytes) {
        tree.Write("sprites/" + name + (apk ? ".apk" : ".pak"), bytes);
    }
    // Runs one step in isolation. Setting loadingStep first means earlier steps need not have run,
    // and the same step can be repeated within a test.
    void LoadStep(int8_t step) {
        game().loadingStep = step;
        ScreenLoading(game(), false);
    }
    std::string NameAt(int slot) { return SlotName(game(), slot); }

    ContentTree tree;

  private:
    int16_t savedMode_;
};

TEST_F(LoaderTest, StepValuesOutsideTheListDoNothing) {
    Write("interface", false, Archive(2, false));
    // The values cover a gap near the start, one past the last step 100, a negative one, and 97,
    // which lies between the used steps 96 and 98.
    for (const int8_t step : {int8_t{1}, int8_t{101}, int8_t{-1}, int8_t{97}}) {
        // The braces widen the int8_t to int, so the trace shows a number and not a character.
        SCOPED_TRACE(int{step});
        LoadStep(step);
        EXPECT_EQ(game().loadingStep, step);
        EXPECT_EQ(game().gameMode, MODE_LOADING);
        EXPECT_EQ(game().sprites[0], nullptr);
    }
    // The same archive loads once the step is a listed one, so the empty slot above was due to the
    // step value. The game then moves on to the next listed step, 4.
    LoadStep(0);
    EXPECT_EQ(NameAt(0), "interface");
    EXPECT_EQ(game().loadingStep, 4);
}

TEST_F(LoaderTest, ScreenSizeRowsOfTheFirstStep) {
    Write("GameDialog", false, Archive(9, false));
    Write("selectchar", true, Archive(1, true, 8));
    Write("selectchar1024", true, Archive(1, true, 8));
    Write("LoginDialog", true, Archive(1, true));
    Write("LoginDialog800", true, Archive(1, true));
    Write("LoginDialog1024", true, Archive(1, true));
    Write("Barra", true, Archive(1, true));
    Write("Barra800", true, Archive(1, true, 8));
    Write("Barra1024", true, Archive(1, true, 8));
    struct Row {
        int16_t mode;
        const char* slot57;
        const char* slot54;
        const char* slot64;
    };
    const Row rows[] = {
        {SCREEN_MODE_640X480, "GameDialog", "LoginDialog", "Barra"},
        {SCREEN_MODE_800X600, "selectchar", "LoginDialog800", "Barra800"},
        {SCREEN_MODE_1024X768, "selectchar1024", "LoginDialog1024", "Barra1024"},
        {7, "", "", ""},  // a mode that is none of the three loads none of them
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // Sprites outlive a step, so without this a slot that the new mode does not fill would
        // still show the previous row's archive; the last row expects empty names.
        for (const int slot : {54, 57, 64}) game().sprites[static_cast<size_t>(slot)].reset();
        // The mode has to be set before the step runs, because the rows for a screen size are
        // chosen while loading.
        SetScreenMode(row.mode);
        LoadStep(0);
        EXPECT_EQ(NameAt(57), row.slot57);
        EXPECT_EQ(NameAt(54), row.slot54);
        EXPECT_EQ(NameAt(64), row.slot64);
    }
}

TEST_F(LoaderTest, PlainArchivesReplaceTheirBVariantsWhereTheyHoldTheEntry) {
    struct Row {
        const char* name;
        int gameDialogEntries;  // 0: no "GameDialog" archive
        int itemPackEntries;    // 0: no "item-pack" archive
        const char* slot67;
        const char* slot302;
        const char* slot306;
    };
    // In the second case the plain archives hold only entries 0 and 1. That is enough for slot
    // 302, but slots 67 and 306 need later entries and keep the sprite of the "b" archive.
    const Row rows[] = {
        {"both whole", 9, 27, "GameDialog", "item-pack", "item-pack"},
        {"plain ones shorter", 2, 2, "GameDialogb", "item-pack", "item-packb"},
        {"plain ones missing", 0, 0, "GameDialogb", "item-packb", "item-packb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new tree per case, so neither files nor sprites of the previous case can fill in for a
        // missing archive.
        ContentTree fresh;
        const auto write = [&fresh](const std::string& name, int entries) {
            // A count of 0 writes no file at all, which tests a missing archive and not an empty
            // one.
            if (entries > 0) fresh.Write("sprites/" + name + ".pak", Archive(entries, false));
        };
        write("GameDialogb", 8);
        write("item-packb", 6);
        write("GameDialog", row.gameDialogEntries);
        write("item-pack", row.itemPackEntries);
        CGame& g = fresh.game();
        for (const int8_t step : {int8_t{0}, int8_t{12}}) {
            g.loadingStep = step;
            ScreenLoading(g, false);
        }
        EXPECT_EQ(SlotName(g, 67), row.slot67);
        EXPECT_EQ(SlotName(g, 302), row.slot302);
        EXPECT_EQ(SlotName(g, 306), row.slot306);
    }
}

TEST_F(LoaderTest, LaterRowsReplaceEarlierOnes) {
    Write("GameDialog", false, Archive(9, false));
    Write("NewPanel", false, Archive(1, false));
    Write("NetBox", true, Archive(23, true));
    Write("item2-ground", true, Archive(8, true));
    LoadStep(0);
    // No "Telescope" archive exists yet, so the sprite from "GameDialog" stays in slot 420.
    EXPECT_EQ(NameAt(420), "GameDialog");
    // The counted "NewPanel" row replaces the direct one, with the day and night tint.
    ASSERT_NE(game().sprites[81], nullptr);
    EXPECT_EQ(game().sprites[81]->followsDayNight, 1);
    LoadStep(12);
    EXPECT_EQ(NameAt(125), "NetBox");
    LoadStep(16);
    EXPECT_EQ(NameAt(125), "item2-ground");
    EXPECT_EQ(NameAt(131), "item2-ground");

    // With the archive now present, repeating step 0 lets the later "Telescope" row take over slot
    // 420.
    Write("Telescope", true, Archive(1, true));
    LoadStep(0);
    EXPECT_EQ(NameAt(420), "Telescope");
}

// The archive has a single entry, so all forty slots, 18400 to 18439, are filled from entry 0,
// each with a sprite of its own.
TEST_F(LoaderTest, EnergySphereBlockHoldsFortySeparateSprites) {
    Write("Energy-Sphere", true, Archive(1, true));
    LoadStep(28);
    std::set<const CSprite*> distinct;
    for (int slot = 18400; slot < 18440; ++slot) {
        // A fatal check, because the next line dereferences the slot.
        ASSERT_EQ(NameAt(slot), "Energy-Sphere") << slot;
        EXPECT_EQ(game().sprites[static_cast<size_t>(slot)]->followsDayNight, 1);
        distinct.insert(game().sprites[static_cast<size_t>(slot)].get());
    }
    EXPECT_EQ(distinct.size(), 40u);
    // Slots 18400 to 18455 form block 25, since 25 * 56 = 1400; only the first 40 of its 56 are
    // filled.
    EXPECT_EQ(game().sprites[18440], nullptr);
}

TEST_F(LoaderTest, DirectEntriesPastTheArchiveOrDamagedKeepOrEmptyTheirSlots) {
    // "Achivements" names entries 0 and 1; this archive holds only entry 0.
    Write("Achivements", true, Archive(1, true));
    // A placeholder sprite makes the outcome visible: an empty slot could not show whether the
    // loader left it alone or cleared it.
    game().sprites[78] = std::make_unique<CSprite>();
    const CSprite* const kept = game().sprites[78].get();
    LoadStep(20);
    EXPECT_EQ(NameAt(79), "Achivements");
    // Entry 1 does not exist, so the same object must still be there, not merely some sprite.
    EXPECT_EQ(game().sprites[78].get(), kept);

    // An archive whose block offsets lie past its end: the slots are left empty.
    std::string damaged = Archive(2, false);
    // Cutting the file to 40 bytes leaves an archive that still lists its entries but lacks their
    // data. Unlike a missing entry, this clears the slot.
    damaged.resize(40);
    Write("DialogText", false, damaged);
    game().sprites[70] = std::make_unique<CSprite>();
    LoadStep(0);
    EXPECT_EQ(game().sprites[70], nullptr);
}

TEST_F(LoaderTest, LastStepMakesTheSoundsOnlyWithASoundDevice) {
    for (const int available : {0, 1}) {
        SCOPED_TRACE(available);
        ContentTree fresh;
        CGame& g = fresh.game();
        g.soundAvailable = available;
        g.loadingStep = 100;
        ScreenLoading(g, false);
        // The last step leads to the main menu with or without a sound device.
        EXPECT_EQ(g.gameMode, MODE_MAIN_MENU);
        // Sounds are numbered from 1, so index 0 stays empty and the last one sits at index
        // `count`. For bank C the file at 24 is "sounds\C24.wav" and index 25 must be empty.
        const struct {
            const std::array<std::unique_ptr<CSoundBuffer>, 200>& bank;
            char letter;
            size_t count;
        } banks[] = {{g.soundsC, 'C', 24}, {g.soundsM, 'M', 156}, {g.soundsE, 'E', 53}};
        for (const auto& b : banks) {
            EXPECT_EQ(b.bank[0], nullptr);
            EXPECT_EQ(b.bank[b.count + 1], nullptr);
            if (available == 0) {
                EXPECT_EQ(b.bank[1], nullptr);
                continue;
            }
            ASSERT_NE(b.bank[b.count], nullptr);
            EXPECT_EQ(std::string(b.bank[b.count]->fileName),
                      std::string("sounds\\") + b.letter + std::to_string(b.count) + ".wav");
            EXPECT_EQ(b.bank[1]->restartMode, 0);
        }
    }
}

}  // namespace
