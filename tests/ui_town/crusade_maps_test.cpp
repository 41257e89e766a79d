// The crusade duty dialog and the commander's, constructor's and soldier's maps: what their
// clicks send and refuse, the ten-second map poll, and the map layer through the sprite draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/common_commands.h"
#include "support/sprite_draw_log.h"
#include "ui_town/crusade_dialogs.h"
#include "ui_town/crusade_test_bed.h"

namespace {

using crusade_test::Command;
using crusade_test::CrusadeBed;
using test_support::SpriteDrawLog;

// The two queries differ only in their first number. The commander's map polls with 3 and then 1,
// the other two maps with 1 alone, and a click that sets a point is followed by the query with 1.
const Command kMapQuery1 = {CMD_CRUSADE_MAP_QUERY, 1, 0, 0, "middleland"};
const Command kMapQuery3 = {CMD_CRUSADE_MAP_QUERY, 3, 0, 0, "middleland"};
const Command kTeleport = {CMD_CRUSADE_TELEPORT, 0, 0, 0, ""};

// ---- Duty ----

class CrusadeDutyTest : public CrusadeBed {
  protected:
    CDialogBox& Box() { return game.dialogs[DLG_CRUSADE_DUTY]; }
};

// For each guild rank, every offered row must send its own duty and close the dialog, and a row
// that is not offered must send nothing and leave it open.
TEST_F(CrusadeDutyTest, TheGuildRankDecidesTheChoices) {
    struct Choice {
        int row;  // y from the box
        Command sent;
        // How many sounds the choice plays. The soldier's row plays none, the other two play one.
        int clicks;
    };
    // Soldier and commander share the row at 157, so the guild rank alone decides which duty a
    // click there sends: 3 for rank 0, 1 for the other two ranks tested.
    const Choice soldier = {157, {CMD_CRUSADE_DUTY, 1, 0, 0, ""}, 0};
    const Choice constructor = {182, {CMD_CRUSADE_DUTY, 2, 0, 0, ""}, 1};
    const Choice commander = {157, {CMD_CRUSADE_DUTY, 3, 0, 0, ""}, 1};
    struct Case {
        const char* name;
        int32_t rank;
        std::vector<Choice> offered;
        int refusedRow;  // a row the rank does not offer
    };
    const Case cases[] = {
        {"guild member", 3, {soldier, constructor}, -1},
        {"guild master", 0, {commander}, 182},
        {"no guild", -1, {soldier}, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.guildRank = c.rank;
        for (const Choice& choice : c.offered) {
            // A choice closes the dialog, so it is opened again for each one. The sounds so far
            // are then dropped, which leaves only those of the click to be counted.
            game.OpenDialogBox(DLG_CRUSADE_DUTY, 1, 0, 0, nullptr);
            Sounds();
            DlgCrusadeDutyClick(game, Box().x + 100, Box().y + choice.row);
            EXPECT_EQ(Sent(), std::vector<Command>{choice.sent});
            EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_DUTY], 0);
            EXPECT_EQ(Sounds().size(), static_cast<size_t>(choice.clicks));
        }
        if (c.refusedRow >= 0) {
            game.OpenDialogBox(DLG_CRUSADE_DUTY, 1, 0, 0, nullptr);
            DlgCrusadeDutyClick(game, Box().x + 100, Box().y + c.refusedRow);
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_DUTY], 1);
            // The refused click leaves the dialog open, so it is closed here to let the next rank
            // start with a fresh one.
            game.CloseDialogBox(DLG_CRUSADE_DUTY);
        }
    }
}

TEST_F(CrusadeDutyTest, HelpPagesOfBothModes) {
    // "Help" replaces the open text page; "Click here." only raises it.
    game.guildRank = 3;
    // A different text page is opened first, so that the change to 813 proves that "Help" replaces
    // a page that is already open.
    game.OpenDialogBox(DLG_TEXT, 801, 0, 0, nullptr);
    game.OpenDialogBox(DLG_CRUSADE_DUTY, 1, 0, 0, nullptr);
    DlgCrusadeDutyClick(game, Box().x + 230, Box().y + 300);
    EXPECT_EQ(TextPage(), "page 813");
    EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_DUTY], 1);

    game.crusadeDuty = 2;
    game.CloseDialogBox(DLG_CRUSADE_DUTY);
    // The second page of the dialog, shown with duty 2. Its link would open page 805, but page 813
    // is still open, so the first click must leave 813 in place.
    game.OpenDialogBox(DLG_CRUSADE_DUTY, 2, 2, 0, nullptr);
    DlgCrusadeDutyClick(game, Box().x + 100, Box().y + 167);
    EXPECT_EQ(TextPage(), "page 813");
    // With no text page open, the same click can now open its own page.
    game.CloseDialogBox(DLG_TEXT);
    DlgCrusadeDutyClick(game, Box().x + 100, Box().y + 167);
    EXPECT_EQ(TextPage(), "page 805");
    Sounds();
    DlgCrusadeDutyClick(game, Box().x + 160, Box().y + 300);  // OK
    EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_DUTY], 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E14"});
}

// ---- Maps ----

class CrusadeMapTest : public CrusadeBed {
  protected:
    // Sets up a citizen of the first town who stands on "aresden" while the structures are those
    // of "middleland". The two maps must differ: a teleport to the map the player stands on is
    // refused, and the player is marked only on the map shown.
    CrusadeMapTest() {
        game.display.Init(true, false, false);
        game.crusadeActive = 1;
        game.isCitizen = 1;
        game.isAresden = 1;
        std::strcpy(game.mapName, "aresden");
        std::strcpy(game.crusadeStructureMap, "middleland");
        game.crusadeMapInfoTime = game.frameTime;  // no poll unless a test asks for one
        game.lastDamageTime = 0;
    }
    CDialogBox& Box(int id) { return game.dialogs[id]; }
    // Calls each map's click function directly and not through the dispatch. An id other than
    // these three does nothing.
    void Click(int id, int dx, int dy) {
        const int x = Box(id).x + dx;
        const int y = Box(id).y + dy;
        if (id == DLG_CRUSADE_COMMANDER) DlgCrusadeCommanderClick(game, x, y);
        if (id == DLG_CRUSADE_CONSTRUCTOR) DlgCrusadeConstructorClick(game, x, y);
        if (id == DLG_CRUSADE_SOLDIER) DlgCrusadeSoldierClick(game, x, y);
    }
    // The name is copied without a length check, so it has to fit the game's field. The tests use
    // -1 for a point that has not been set.
    void SetTeleportPoint(int x, int y, const char* map) {
        game.teleportPointX = x;
        game.teleportPointY = y;
        std::strcpy(game.commanderTeleportMap, map);
    }
    // Puts a recorded sprite in the slot, so that its draws can be picked out of the log by
    // DrawsOf. Call it before the dialog is drawn.
    void RecordSprite(int slot) {
        game.sprites[static_cast<size_t>(slot)] =
            test_support::RecordedSprite("recorded", game.display, 400);
    }
    struct Drawn {
        int frame, x, y;
        std::string blitter;
        // The default comparison covers frame, position and blitter, which lets whole lists of
        // draws be compared at once.
        bool operator==(const Drawn&) const = default;
    };
    // Keeps the draws of one slot, in the order they were made. Sprites are told apart by their
    // address, so the slot must still hold the sprite it had while drawing.
    std::vector<Drawn> DrawsOf(const SpriteDrawLog& log, int slot) {
        std::vector<Drawn> out;
        for (const SpriteDrawLog::Draw& d : log.draws) {
            // The check for null matters when the slot is empty: without it a draw that has no
            // sprite would match the empty slot.
            if (d.sprite != nullptr && d.sprite == game.sprites[static_cast<size_t>(slot)].get()) {
                out.push_back({d.frame, d.x, d.y, d.blitter});
            }
        }
        return out;
    }
};

// Covers the whole way from a pixel in the map area to the cell that is sent, on page 1 for the
// teleport point and on page 4 for the building point.
TEST_F(CrusadeMapTest, AMapClickSetsTheCellClampedToTheBorder) {
    struct Case {
        const char* name;
        int page;
        int dx, dy;
        Command sent;
    };
    // The map area starts at (15, 60). The left top corner gives cell 0, raised to 30. The right
    // bottom corner gives 278 * 524 / 279 = 522 and 272 * 524 / 280 = 509, both lowered to 494.
    const Case cases[] = {
        {"left top corner", 1, 15, 60, {CMD_SET_TELEPORT_POINT, 30, 30, 0, "middleland"}},
        {"right bottom corner", 1, 293, 332, {CMD_SET_TELEPORT_POINT, 494, 494, 0, "middleland"}},
        // (150 - 15) * 524 / 279 = 253.5; (200 - 60) * 524 / 280 = 262
        {"the middle", 4, 150, 200, {CMD_SET_BUILD_POINT, 253, 262, 0, "middleland"}},
    };
    game.OpenDialogBox(DLG_CRUSADE_COMMANDER, 0, 0, 0, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box(DLG_CRUSADE_COMMANDER).mode = static_cast<int16_t>(c.page);
        Sounds();
        Click(DLG_CRUSADE_COMMANDER, c.dx, c.dy);
        // The order counts: the new point goes out first and the map is asked for after it.
        EXPECT_EQ(Sent(), (std::vector<Command>{c.sent, kMapQuery1}));
        EXPECT_EQ(Box(DLG_CRUSADE_COMMANDER).mode, 0);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"E14"});
    }
    // Just outside the area, and with the crusade over, nothing is sent.
    Box(DLG_CRUSADE_COMMANDER).mode = 1;
    // 293 and 332 were the last pixels accepted above, so 294 and 333 are the first ones outside.
    // The third click is inside the area and is refused only because the crusade is over.
    Click(DLG_CRUSADE_COMMANDER, 294, 200);
    Click(DLG_CRUSADE_COMMANDER, 100, 333);
    game.crusadeActive = 0;
    Click(DLG_CRUSADE_COMMANDER, 100, 100);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Box(DLG_CRUSADE_COMMANDER).mode, 1);
}

TEST_F(CrusadeMapTest, CellAndPixelAgreeOverTheMap) {
    // The cells stay within 30 to 494, as the clamp would move any other. A pixel covers about 524
    // / 279 = 1.88 cells and both directions cut off the fraction, so a difference of up to two
    // cells is accepted.
    for (int cell : {30, 100, 262, 494}) {
        const CrusadeCell p = CrusadeCellToPixel(cell, cell);
        // The map's own offset of 15 and 60 is added because this conversion takes screen
        // positions, while the other one returns positions inside the map.
        const CrusadeCell back = CrusadePixelToCell(0, 0, 15 + p.x, 60 + p.y);
        EXPECT_LE(std::abs(back.x - cell), 2) << cell;
        EXPECT_LE(std::abs(back.y - cell), 2) << cell;
    }
}

// The poll is driven by drawing, so the test moves the frame time and counts the queries that the
// draws send.
TEST_F(CrusadeMapTest, TheMapsAskForTheMapOncePerTenSeconds) {
    struct Case {
        int id;
        std::vector<Command> asked;
    };
    const Case cases[] = {
        {DLG_CRUSADE_COMMANDER, {kMapQuery3, kMapQuery1}},
        {DLG_CRUSADE_CONSTRUCTOR, {kMapQuery1}},
        {DLG_CRUSADE_SOLDIER, {kMapQuery1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        game.OpenDialogBox(c.id, 0, 0, 0, nullptr);
        const uint32_t start = game.frameTime;
        // Puts the last poll exactly 10000 ms back. The limit has to be passed, not just reached,
        // so the first draw asks for nothing.
        game.crusadeMapInfoTime = start - 10000;
        auto draw = [&] {
            if (c.id == DLG_CRUSADE_COMMANDER) DlgCrusadeCommanderDraw(game, 0, 0);
            if (c.id == DLG_CRUSADE_CONSTRUCTOR) DlgCrusadeConstructorDraw(game, 0, 0);
            if (c.id == DLG_CRUSADE_SOLDIER) DlgCrusadeSoldierDraw(game, 0, 0);
        };
        draw();  // exactly ten seconds: not yet
        EXPECT_TRUE(Sent().empty());
        game.frameTime = start + 1;
        // 10001 ms have now gone by. The first of the five draws sends the queries and notes the
        // time, which keeps the other four silent.
        for (int i = 0; i < 5; ++i) draw();
        EXPECT_EQ(Sent(), c.asked);
        // Counted from the poll at start + 1 this is 10000 ms, still too early; one millisecond
        // later the next poll is due.
        game.frameTime = start + 10001;
        draw();
        EXPECT_TRUE(Sent().empty());
        game.frameTime = start + 10002;
        draw();
        EXPECT_EQ(Sent(), c.asked);
        // Puts the time back, so the next dialog begins from the same moment.
        game.frameTime = start;
        game.CloseDialogBox(c.id);
    }
}

// Takes each map through the same steps: no point set, a point on the player's own map, a valid
// point but recent damage, and at last the teleport itself.
TEST_F(CrusadeMapTest, TeleportChecksOfTheThreeMaps) {
    struct Case {
        const char* name;
        int id;
        int buttonX;   // the main page's teleport button
        int confirmX;  // the confirming click on the teleport page
        int teleportPage;
    };
    const Case cases[] = {
        {"commander", DLG_CRUSADE_COMMANDER, 70, 116, 2},
        {"constructor", DLG_CRUSADE_CONSTRUCTOR, 70, 70, 2},
        // The soldier's confirmation takes the whole span up to x+116.
        {"soldier", DLG_CRUSADE_SOLDIER, 20, 116, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.OpenDialogBox(c.id, 0, 0, 0, nullptr);
        // Without a point the button only sets the banner M15. It must not change the page or play
        // a sound, which is checked after the second refusal for both.
        SetTeleportPoint(-1, -1, "");
        Sounds();
        Click(c.id, c.buttonX, 350);
        EXPECT_STREQ(game.bannerText, "M15");
        SetTeleportPoint(200, 300, "aresden");  // the map the player stands on
        Click(c.id, c.buttonX, 350);
        EXPECT_STREQ(game.bannerText, "M16");
        EXPECT_EQ(Box(c.id).mode, 0);
        EXPECT_TRUE(Sounds().empty());

        SetTeleportPoint(200, 300, "middleland");
        // The same button is hit at y 392 here and at 350 above, so both heights have to belong to
        // it.
        Click(c.id, c.buttonX, 392);
        EXPECT_EQ(Box(c.id).mode, c.teleportPage);
        // Within ten seconds of damage the teleport is refused, silently but for the notice.
        game.lastDamageTime = game.host.clock().NowMs() - 9999;
        f.Notices();
        Sounds();
        Click(c.id, c.confirmX, 340);
        EXPECT_EQ(f.Notices(), std::vector<std::string>{
                                   "Tp cannot be used until 10 seconds after taking damage."});
        EXPECT_TRUE(Sent().empty());
        // The refusal leaves the dialog on its teleport page, so the same click can be repeated
        // below once the time is up.
        EXPECT_EQ(Box(c.id).mode, c.teleportPage);
        EXPECT_EQ(game.dialogOpen[c.id], 1);
        game.lastDamageTime = game.host.clock().NowMs() - 10000;
        Click(c.id, c.confirmX, 340);
        EXPECT_EQ(Sent(), std::vector<Command>{kTeleport});
        EXPECT_EQ(game.dialogOpen[c.id], 0);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"E14"});
        // Clears the time of the damage, so the next map does not start inside the waiting time.
        game.lastDamageTime = 0;
    }
}

// A recall costs crusade points and takes the unit mode with it. Each case enters the recall page
// from the main page, may choose a mode, and then clicks one unit.
TEST_F(CrusadeMapTest, RecallNeedsThePriceAndCarriesTheUnitMode) {
    game.OpenDialogBox(DLG_CRUSADE_COMMANDER, 0, 0, 0, nullptr);
    struct Case {
        const char* name;
        int32_t aresden;
        int slotX;
        int32_t points;
        int modeRow;  // y of the mode row clicked first (0: none)
        bool sent;
        Command command;
    };
    // The last number of the command is the mode, 0 for guard and 1 for hold. The price is
    // compared exactly: 1499 points are refused and 1500 are enough. The town decides which units
    // the slots offer.
    const Case cases[] = {
        {"Catapult, 1499 points", 1, 190, 1499, 0, false, {}},
        {"Catapult, 1500 points", 1, 190, 1500, 0, true, {CMD_CRUSADE_SUMMON, 51, 1, 0, ""}},
        {"Catapult in hold mode", 1, 190, 1500, 170, true, {CMD_CRUSADE_SUMMON, 51, 1, 1, ""}},
        {"back to guard mode", 1, 190, 1500, 150, true, {CMD_CRUSADE_SUMMON, 51, 1, 0, ""}},
        {"first town's golem", 1, 20, 3000, 0, true, {CMD_CRUSADE_SUMMON, 47, 1, 0, ""}},
        {"second town's cavalry", 0, 66, 3000, 0, true, {CMD_CRUSADE_SUMMON, 45, 1, 0, ""}},
        {"second town's knight, 1999 points", 0, 115, 1999, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.isAresden = c.aresden;
        game.crusadePoints = c.points;
        game.OpenDialogBox(DLG_CRUSADE_COMMANDER, 0, 0, 0, nullptr);
        // A refused recall leaves the dialog open on page 3, so the page is set back by hand; the
        // button clicked below belongs to the main page.
        Box(DLG_CRUSADE_COMMANDER).mode = 0;
        Box(DLG_CRUSADE_COMMANDER).values[0] = 1;
        Click(DLG_CRUSADE_COMMANDER, 140, 360);  // the recall page resets the mode to guard
        ASSERT_EQ(Box(DLG_CRUSADE_COMMANDER).mode, 3);
        // After the case in hold mode this shows that entering the page really resets the mode,
        // since 1 was the last value chosen.
        EXPECT_EQ(CommanderUnitMode(game), 0);
        // Hold is clicked for both rows. For 150 the guard row then has a mode to undo; clicked
        // alone it would prove nothing, as the page starts in guard mode.
        if (c.modeRow != 0) Click(DLG_CRUSADE_COMMANDER, 100, 170);
        if (c.modeRow == 150) Click(DLG_CRUSADE_COMMANDER, 100, 150);
        Sounds();
        Click(DLG_CRUSADE_COMMANDER, c.slotX, 245);
        EXPECT_EQ(Sent(), c.sent ? std::vector<Command>{c.command} : std::vector<Command>{});
        // A recall that is sent closes the dialog, and one that cannot be paid leaves it open
        // without a sound.
        EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_COMMANDER], c.sent ? 0 : 1);
        EXPECT_EQ(Sounds().size(), c.sent ? 1u : 0u);
    }
}

// The constructor's page has no choice of mode: it sends the one last chosen on the commander's
// recall page. Both dialogs are therefore open together in this test.
TEST_F(CrusadeMapTest, TheConstructorBuildsAtThePointWithTheCommandersMode) {
    game.OpenDialogBox(DLG_CRUSADE_COMMANDER, 0, 0, 0, nullptr);
    game.OpenDialogBox(DLG_CRUSADE_CONSTRUCTOR, 0, 0, 0, nullptr);
    // An x of -1 stands for no construction point. The button then shows the banner M14 and the
    // building page does not open.
    game.constructionPointX = -1;
    Click(DLG_CRUSADE_CONSTRUCTOR, 20, 340);
    EXPECT_STREQ(game.bannerText, "M14");
    EXPECT_EQ(Box(DLG_CRUSADE_CONSTRUCTOR).mode, 0);
    game.constructionPointX = 250;
    game.constructionPointY = 260;
    struct Case {
        int slotX;
        int32_t unitMode;
        Command sent;
    };
    // Slots at 115 and 120 give different buildings, 39 and 36, so a border between two slots lies
    // within these five pixels. The case with mode 1 comes between cases with 0, so the mode must
    // change both ways.
    for (const Case& c : {Case{20, 0, {CMD_CRUSADE_SUMMON, 38, 1, 0, ""}},
                          Case{115, 0, {CMD_CRUSADE_SUMMON, 39, 1, 0, ""}},
                          Case{120, 1, {CMD_CRUSADE_SUMMON, 36, 1, 1, ""}},
                          Case{215, 0, {CMD_CRUSADE_SUMMON, 37, 1, 0, ""}}}) {
        SCOPED_TRACE(c.slotX);
        // The commander's hold mode, chosen on its recall page, travels with the building.
        Box(DLG_CRUSADE_COMMANDER).mode = 3;
        Click(DLG_CRUSADE_COMMANDER, 100, c.unitMode == 1 ? 170 : 150);
        game.OpenDialogBox(DLG_CRUSADE_CONSTRUCTOR, 0, 0, 0, nullptr);
        // The build button is hit here at (66, 392) and elsewhere at (20, 340), so both points
        // must lie on it.
        Click(DLG_CRUSADE_CONSTRUCTOR, 66, 392);
        ASSERT_EQ(Box(DLG_CRUSADE_CONSTRUCTOR).mode, 1);
        Sounds();
        Click(DLG_CRUSADE_CONSTRUCTOR, c.slotX, 270);
        // The list holds the summon command alone, so choosing a mode on the commander's page
        // sends nothing by itself.
        EXPECT_EQ(Sent(), std::vector<Command>{c.sent});
        EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_CONSTRUCTOR], 0);
        EXPECT_EQ(Sounds().size(), 1u);
    }
    // The building page's back and help buttons sit 18 pixels higher.
    game.OpenDialogBox(DLG_CRUSADE_CONSTRUCTOR, 0, 0, 0, nullptr);
    Click(DLG_CRUSADE_CONSTRUCTOR, 20, 340);
    Click(DLG_CRUSADE_CONSTRUCTOR, 250, 323);
    EXPECT_EQ(TextPage(), "page 806");
    // One pixel below the back button, so the page must stay. The next click, at 374, is on the
    // button's last row and goes back.
    Click(DLG_CRUSADE_CONSTRUCTOR, 200, 375);
    EXPECT_EQ(Box(DLG_CRUSADE_CONSTRUCTOR).mode, 1);
    Click(DLG_CRUSADE_CONSTRUCTOR, 200, 374);
    EXPECT_EQ(Box(DLG_CRUSADE_CONSTRUCTOR).mode, 0);
}

// The commander's unit mode belongs to the character who chose it: the next character's
// buildings go out in guard mode.
TEST_F(CrusadeMapTest, ANewCharacterBuildsInGuardMode) {
    // Hold mode is chosen first and checked, as the test would otherwise pass even if the reset
    // did nothing to the mode.
    game.OpenDialogBox(DLG_CRUSADE_COMMANDER, 0, 0, 0, nullptr);
    Box(DLG_CRUSADE_COMMANDER).mode = 3;
    Click(DLG_CRUSADE_COMMANDER, 100, 170);
    ASSERT_EQ(CommanderUnitMode(game), 1);
    game.ResetGameState();
    EXPECT_EQ(CommanderUnitMode(game), 0);
    // The state the building page needs is set up again after the reset: a running crusade and a
    // construction point.
    game.crusadeActive = 1;
    game.constructionPointX = 250;
    game.constructionPointY = 260;
    game.OpenDialogBox(DLG_CRUSADE_CONSTRUCTOR, 0, 0, 0, nullptr);
    Click(DLG_CRUSADE_CONSTRUCTOR, 20, 340);
    ASSERT_EQ(Box(DLG_CRUSADE_CONSTRUCTOR).mode, 1);
    // Drops whatever was sent up to here, so the comparison below sees only the building click.
    Sent();
    Click(DLG_CRUSADE_CONSTRUCTOR, 20, 270);
    const Command guard = {CMD_CRUSADE_SUMMON, 38, 1, 0, ""};
    EXPECT_EQ(Sent(), std::vector<Command>{guard});
}

// Fills the table with one structure of each kind that matters, sets all three markers, and
// compares what each of the three maps draws. Frames, positions, blitters and order all have to
// match.
TEST_F(CrusadeMapTest, TheMapLayerDrawsStructuresMarkersAndThePlayer) {
    // Slot 72 has the pictures of the structures and markers, slot 28 the bitmap font used for the
    // cell under the pointer.
    RecordSprite(72);
    RecordSprite(28);
    game.transparentDialogs = 0;
    game.crusadeStructures[0] = {100, 200, 36, 0};  // Arrow Guard Tower, first side
    game.crusadeStructures[1] = {110, 210, 37, 1};  // Cannon Guard Tower, second side
    game.crusadeStructures[2] = {120, 220, 39, 1};  // Detector, second side
    game.crusadeStructures[3] = {130, 230, 38, 0};  // Mana Collector, first side
    game.crusadeStructures[4] = {140, 240, 38, 1};  // Mana Collector, second side
    game.crusadeStructures[5] = {150, 250, 42, 1};  // Mana Stone
    game.crusadeStructures[6] = {160, 260, 40, 0};  // a type the map does not draw
    SetTeleportPoint(300, 310, "middleland");
    game.constructionPointX = 320;
    game.constructionPointY = 330;
    // Moves the player to the map being shown; without this the player's marker, frame 43, would
    // not be drawn.
    std::strcpy(game.mapName, "middleland");
    game.playerX = 400;
    game.playerY = 410;
    for (int id : {DLG_CRUSADE_COMMANDER, DLG_CRUSADE_CONSTRUCTOR, DLG_CRUSADE_SOLDIER}) {
        game.OpenDialogBox(id, 0, 0, 0, nullptr);
    }
    // The commander's position is used for the expected draws of all three dialogs, so the test
    // needs them to open at the same place.
    const int x = Box(DLG_CRUSADE_COMMANDER).x;
    const int y = Box(DLG_CRUSADE_COMMANDER).y;
    // A cell (cx, cy) of the 524 x 524 cells is drawn at (x + 15 + px, y + 60 + py) of the
    // 279 x 280 pixel map, px = trunc(cx * 279 / 524), py = trunc(cy * 280 / 524), worked out
    // here by hand:
    //   (100, 200): 27900 / 524 = 53.24 -> 53,   56000 / 524 = 106.87 -> 106
    //   (110, 210): 30690 / 524 = 58.57 -> 58,   58800 / 524 = 112.21 -> 112
    //   (120, 220): 33480 / 524 = 63.89 -> 63,   61600 / 524 = 117.56 -> 117
    //   (130, 230): 36270 / 524 = 69.22 -> 69,   64400 / 524 = 122.90 -> 122
    //   (140, 240): 39060 / 524 = 74.54 -> 74,   67200 / 524 = 128.24 -> 128
    //   (150, 250): 41850 / 524 = 79.87 -> 79,   70000 / 524 = 133.59 -> 133
    //   (300, 310): 83700 / 524 = 159.73 -> 159, 86800 / 524 = 165.65 -> 165
    //   (320, 330): 89280 / 524 = 170.38 -> 170, 92400 / 524 = 176.34 -> 176
    //   (400, 410): 111600 / 524 = 212.98 -> 212, 114800 / 524 = 219.08 -> 219
    auto at = [&](int frame, int px, int py, const char* blitter) {
        return Drawn{frame, x + 15 + px, y + 60 + py, blitter};
    };
    const std::vector<Drawn> stone = {at(40, 79, 133, "Draw")};
    // In this order: the teleport point, the construction point and the player. The later checks
    // pick them by index, so the order must be kept.
    const std::vector<Drawn> markers = {at(42, 159, 165, "DrawAverage"),
                                        at(41, 170, 176, "DrawAverage"), at(43, 212, 219, "Draw")};
    auto layerOf = [&](const SpriteDrawLog& log) {
        // Frames 36 to 43 are the structures and markers; the buttons come before them.
        std::vector<Drawn> layer;
        for (const Drawn& d : DrawsOf(log, 72)) {
            if (d.frame >= 36) layer.push_back(d);
        }
        return layer;
    };
    {
        SpriteDrawLog log;
        DlgCrusadeCommanderDraw(game, 0, 0);
        // Structures come in the order of the table, then the markers. Type and frame are
        // different numbers: type 38 is drawn with frame 37 for side 0 and with 39 for side 1,
        // while types 37 and 39 share frame 38 on the second side.
        std::vector<Drawn> expected = {
            at(36, 53, 106, "DrawAverage"), at(38, 58, 112, "DrawAverage"),
            at(38, 63, 117, "DrawAverage"), at(37, 69, 122, "DrawAverage"),
            at(39, 74, 128, "DrawAverage"), stone[0]};
        expected.insert(expected.end(), markers.begin(), markers.end());
        EXPECT_EQ(layerOf(log), expected);
    }
    {
        // Only the Mana Stones on the constructor's map; no construction marker on its
        // teleport page, none ever on the soldier's.
        SpriteDrawLog log;
        DlgCrusadeConstructorDraw(game, 0, 0);
        std::vector<Drawn> expected = stone;
        expected.insert(expected.end(), markers.begin(), markers.end());
        EXPECT_EQ(layerOf(log), expected);
    }
    {
        SpriteDrawLog log;
        Box(DLG_CRUSADE_CONSTRUCTOR).mode = 2;
        DlgCrusadeConstructorDraw(game, 0, 0);
        // On the teleport page the construction point, markers[1], has to be missing.
        EXPECT_EQ(layerOf(log), (std::vector<Drawn>{stone[0], markers[0], markers[2]}));
        Box(DLG_CRUSADE_CONSTRUCTOR).mode = 1;
        // The log is still recording, so the draws of page 2 are removed before page 1 is drawn.
        log.draws.clear();
        DlgCrusadeConstructorDraw(game, 0, 0);
        // The Mana Stone, frame 40, is drawn by both map pages above, so its absence shows that
        // the building page has no map.
        for (const Drawn& d : DrawsOf(log, 72)) EXPECT_NE(d.frame, 40);  // no map layer
    }
    {
        SpriteDrawLog log;
        DlgCrusadeSoldierDraw(game, 0, 0);
        EXPECT_EQ(layerOf(log), (std::vector<Drawn>{stone[0], markers[0], markers[2]}));
    }
    {
        // Away from middleland the player is not marked; a table of another map is not drawn.
        std::strcpy(game.mapName, "aresden");
        SpriteDrawLog log;
        DlgCrusadeCommanderDraw(game, 0, 0);
        // Six structures and two markers remain; the player's marker is the ninth draw that is now
        // gone.
        EXPECT_EQ(layerOf(log).size(), 8u);
        // The table now belongs to another map, which removes the entire layer, the teleport and
        // construction markers included.
        std::strcpy(game.crusadeStructureMap, "elvine");
        log.draws.clear();
        DlgCrusadeCommanderDraw(game, 0, 0);
        EXPECT_TRUE(layerOf(log).empty());
    }
    {
        // The cell under the pointer in the third style of the bitmap font, shifted by four
        // times colour 13.
        std::strcpy(game.crusadeStructureMap, "middleland");
        // Three different small values, so that a swapped channel is noticed: times four they give
        // 40, 20 and 4.
        game.colourTableR[13] = 10;
        game.colourTableG[13] = 5;
        game.colourTableB[13] = 1;
        SpriteDrawLog log;
        // The pointer is on the first pixel of the map, which is cell 0 and is clamped to 30 as a
        // click would be. The text is therefore "30,30".
        DlgCrusadeCommanderDraw(game, x + 15, y + 60);
        std::string text;
        for (const SpriteDrawLog::Draw& d : log.draws) {
            if (d.sprite != game.sprites[28].get() || d.blitter != "DrawColorShifted") continue;
            EXPECT_EQ(d.x, x + 25);
            EXPECT_EQ(d.y, y + 50);
            EXPECT_EQ((std::vector<int>{d.tint[0], d.tint[1], d.tint[2]}),
                      (std::vector<int>{40, 20, 4}));
            // Each style of the font has 95 characters starting at the space, code 32, so the
            // third style begins at frame 190. Frame 209 gives 209 - 190 + 32 = 51, the digit 3.
            text += static_cast<char>(d.frame - 2 * 95 + 32);
        }
        EXPECT_EQ(text, "30,30");
    }
}

}  // namespace
