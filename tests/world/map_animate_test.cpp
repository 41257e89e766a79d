// CMapData::Animate on the fake clock: the frame table, motion timing with the status bits, the
// end of motions (standing, corpses, occupants out of sight), corpses fading, auras and
// dynamic objects, the pass's result, and the sounds and effects tied to frames.
#include "world/map_animate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "config/protocol_choices.h"
#include "platform/headless_host.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/world_fixture.h"

namespace {

using world_test::WorldFixture;

// Each test writes cells directly, moves the fake clock and runs passes by hand, so the time of
// every advance is exact to the millisecond.
class MapAnimateTest : public WorldFixture {
  protected:
    MapAnimateTest() {
        // The player stands at window column 19, row 17; the visible part of 800 x 600 starts
        // at column 7, row 8; the camera looks at the player.
        game->playerX = kPivotX + 19;
        game->playerY = kPivotY + 17;
        game->mapOriginX = kPivotX + 7;
        game->mapOriginY = kPivotY + 8;
        // Tiles are 32 pixels wide and high; taking off half of 800 and half of 600 puts the
        // player in the middle of the view.
        game->viewX = 32 * game->playerX - 400;
        game->viewY = 32 * game->playerY - 300;
        // Runs after the base fixture has been constructed, since it needs both the client's data
        // directory and the game's sound banks.
        LoadEverySound();
    }

    platform::FakeClock& Clock() { return client.host().fakeClock(); }
    uint32_t Now() { return Clock().NowMs(); }
    // Moves the clock first and then runs a single pass. The result is 2 when the player's motion
    // ended, 1 when it advanced, -1 when something else changed or the idle limit passed, and 0
    // otherwise.
    int AnimateAfter(uint32_t ms) {
        Clock().Advance(ms);
        return map().Animate(game->playerName);
    }

    // An occupant written straight into window cell (c, r), its frame time now.
    CTile& Occupant(int c, int r, int16_t type, int motion, int frame = 0,
                    const char* name = "Slime", int16_t id = 500) {
        // The indices are window cells, not map coordinates: column 20 is map column kPivotX + 20.
        CTile& cell = map().cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
        // Status, frame toggle, appearance and motion parameters are not written here, so a test
        // that reuses a cell has to set those it depends on.
        cell.ownerType = type;
        cell.ownerId = id;
        cell.ownerMotion = static_cast<uint8_t>(motion);
        cell.ownerFrame = static_cast<uint8_t>(frame);
        cell.ownerDirection = 3;
        // The first advance therefore falls due a full frame delay from now, unless the test moves
        // this time back.
        cell.ownerFrameTime = Now();
        // Pads with zeros up to ten bytes, so a short name also wipes the rest of a longer one
        // left in the cell.
        std::strncpy(cell.ownerName, name, 10);
        return cell;
    }
    CTile& Cell(int c, int r) {
        return map().cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
    }

    // Counts the occupied effect slots by type. The map keeps the types in ascending order, which
    // the outcome strings of the cue test rely on.
    std::map<int, int> EffectCounts() const {
        std::map<int, int> counts;
        for (const auto& effect : game->effects) {
            if (effect != nullptr) ++counts[effect->type];
        }
        return counts;
    }

  private:
    // Every bank entry the animation can name, each from a file of its own name.
    void LoadEverySound() {
        const test_support::WaveFormatFields mono8{1, 1, 11025, 8, 0};
        // Numbers start at 1, so slot 0 of each bank is left as it was. The banks are passed as
        // auto& to let one lambda fill all three.
        const auto load = [&](auto& bank, char kind, int last) {
            for (int n = 1; n <= last; ++n) {
                const std::string name = std::string(1, kind) + std::to_string(n);
                // Written before the buffer is created, so the file is there whenever the buffer
                // opens it. The buffer gets the same name with a backslash.
                client.data().WriteFile("sounds/" + name + ".wav",
                                        test_support::PcmWave(mono8, std::string(16, '\x40')));
                const std::string path = "sounds\\" + name + ".wav";
                bank[static_cast<size_t>(n)] = std::make_unique<CSoundBuffer>(
                    &client.host().audio(), &client.host(), path.c_str(), 0);
            }
        };
        // These last numbers are repeated in CueSoundsLieInTheirBanks; a bank that grows has to
        // change in both places.
        load(game->soundsC, 'C', 24);
        load(game->soundsM, 'M', 156);
        load(game->soundsE, 'E', 53);
    }
};

TEST_F(MapAnimateTest, FrameTableRows) {
    struct Row {
        int type;
        int motion;
        int16_t lastFrame;
        int16_t frameTime;
    };
    // A missing entry reads 0/0, like type 150 attacking. The two fields are independent: type 8
    // walking has a last frame of 7 with no time, and type 64 attacking has a time of 200 with
    // only frame 0.
    const Row rows[] = {
        {1, MOTION_ATTACK, 7, 37},   {3, MOTION_RUN, 7, 19},       {6, MOTION_STOP, 14, 32},
        {1, MOTION_PICK_UP, 3, 41},  {4, MOTION_MAGIC, 15, 40},    {2, MOTION_ATTACK_MOVE, 12, 38},
        {0, MOTION_MOVE, 7, 0},      {199, MOTION_MOVE, 7, 0},     {150, MOTION_ATTACK, 0, 0},
        {8, MOTION_MOVE, 7, 0},      {10, MOTION_DYING, 7, 240},   {10, MOTION_MAGIC, 0, 0},
        {22, MOTION_STOP, 3, 250},   {126, MOTION_ATTACK, 3, 120}, {109, MOTION_DAMAGE, 10, 120},
        {117, MOTION_MOVE, 7, 90},   {36, MOTION_MOVE, 0, 80},     {94, MOTION_STOP, 7, 300},
        {64, MOTION_ATTACK, 0, 200}, {131, MOTION_STOP, 3, 250},   {66, MOTION_DYING, 18, 65},
    };
    for (const Row& row : rows) {
        // Indexing directly is fine only because these rows lie inside the table; a type of -1
        // cast to size_t would be a huge index, which is why the values below go through
        // FrameTimingOf.
        const CMotionTiming t =
            map().frameTable[static_cast<size_t>(row.type)][static_cast<size_t>(row.motion)];
        EXPECT_EQ(t.lastFrame, row.lastFrame) << "type " << row.type << " motion " << row.motion;
        EXPECT_EQ(t.frameTime, row.frameTime) << "type " << row.type << " motion " << row.motion;
    }
    // Types and motions from the wire outside the table read 0/0.
    for (const auto& [type, motion] : std::vector<std::pair<int, int>>{
             {200, MOTION_MOVE}, {-1, MOTION_MOVE}, {32767, MOTION_STOP}, {10, 102}, {10, -5}}) {
        const CMotionTiming t = FrameTimingOf(map().frameTable, type, motion);
        EXPECT_EQ(t.lastFrame, 0) << type << "/" << motion;
        EXPECT_EQ(t.frameTime, 0) << type << "/" << motion;
    }
}

// Runs the pass every millisecond until the player's motion ends; its duration.
TEST_F(MapAnimateTest, PlayerWalkAndRunLastSixteenFrameTimes) {
    // Frames 0 to 7 take two advances each, which makes 16. Lateness does not add up from one
    // advance to the next, so a walk at 29 ms ends after 16 * 29 + 1 = 465 ms and a run at 19 ms
    // after 305; the extra 1 is there because an advance needs more than its delay.
    for (const auto& [motion, expected] : std::vector<std::pair<int, uint32_t>>{
             {MOTION_MOVE, 16 * 29 + 1}, {MOTION_RUN, 16 * 19 + 1}}) {
        map().Animate(game->playerName);
        CTile& player = Occupant(19, 17, 1, motion, 0, "Aldric", kPlayerId);
        // An advance with the toggle at 0 only sets it, and the next one moves the frame. Starting
        // at 1 would drop one of the 16 advances.
        player.frameToggle = 0;
        const uint32_t start = Now();
        int advances = 0;
        int result = 0;
        // The limit of 2000 ms turns a motion that never ends into a failed check instead of an
        // endless loop.
        while (result != 2 && Now() - start < 2000) {
            result = AnimateAfter(1);
            advances += result == 1;
        }
        EXPECT_EQ(Now() - start, expected) << motion;
        // The sixteenth advance ends the motion and reports 2 instead of 1, so only 15 are
        // counted.
        EXPECT_EQ(advances, 15) << motion;
        EXPECT_EQ(player.ownerMotion, MOTION_STOP);
        EXPECT_EQ(player.ownerFrame, 0);
        EXPECT_EQ(player.ownerFrameTime, Now());
    }
}

TEST_F(MapAnimateTest, PlayerLagIsHowLateTheAdvanceCame) {
    map().Animate(game->playerName);
    Occupant(19, 17, 1, MOTION_MOVE, 0, "Aldric", kPlayerId);
    // The lag is measured from this time, so it has to match the start of the walk.
    map().playerFrameTime = Now();
    EXPECT_EQ(AnimateAfter(100), 1);
    // The step was due after 29 ms and came after 100, which leaves a lag of 71.
    EXPECT_EQ(map().playerLag, 100 - 29);
    EXPECT_EQ(map().playerFrameTime, Now());
}

// Each speed step adds 12 ms to an attack, so bits 2 turn 90 into 114. Frost adds a quarter of the
// base time, rounded down, and not of the slowed time: 90 + 24 + 22 = 136. A walk ignores the
// speed bits.
TEST_F(MapAnimateTest, DelayFollowsStatusBitsFrostAndMastery) {
    struct Case {
        const char* name;
        int16_t type;
        int motion;
        int32_t status;
        uint8_t magicSkill;
        uint32_t delay;
    };
    const Case cases[] = {
        {"attack speed bits 2", 10, MOTION_ATTACK, 2, 0, 114},
        {"frozen walk", 17, MOTION_MOVE, 0x40, 0, 62},
        {"frozen and slowed attack", 10, MOTION_ATTACK, 0x42, 0, 90 + 24 + 22},
        {"lunge with speed bits 1", 1, MOTION_ATTACK_MOVE, 1, 0, 50},
        {"speed bits leave a walk alone", 10, MOTION_MOVE, 3, 0, 130},
        {"magic mastery", 1, MOTION_MAGIC, 0, 100, 23},
    };
    for (const Case& c : cases) {
        // Written for every case, so the mastery of 100 applies to the magic row alone.
        game->skillLevels[4] = c.magicSkill;
        map().Animate(game->playerName);
        CTile& cell = Occupant(22, 17, c.type, c.motion);
        cell.ownerStatus = c.status;
        const uint32_t start = Now();
        // Waiting exactly the delay must not advance the frame; the comparison is strict.
        AnimateAfter(c.delay);
        EXPECT_EQ(cell.ownerFrameTime, start) << c.name << ": no advance at the delay";
        AnimateAfter(1);
        // The frame time moves on by the delay and not to the present, so the millisecond of
        // lateness counts towards the next frame.
        EXPECT_EQ(cell.ownerFrameTime, start + c.delay) << c.name;
        cell.ownerType = 0;
    }
}

// A type or motion without an entry has a last frame of 0 and a time of 0, so 1 ms is enough for
// the first advance, which already goes past the last frame.
TEST_F(MapAnimateTest, MotionsWithoutAnEntryEndAtOnce) {
    struct Case {
        const char* name;
        int16_t type;
        int motion;
    };
    const Case cases[] = {
        {"type past the table", 250, MOTION_MOVE},
        {"negative type", -3, MOTION_ATTACK},
        {"motion past the table", 10, 150},
        {"magic of a monster under mastery", 10, MOTION_MAGIC},
    };
    // Magic has a 0/0 entry for type 10, so mastery finds no frame time to shorten; the motion
    // must still end on the first pass.
    game->skillLevels[4] = 100;
    for (const Case& c : cases) {
        CTile& cell = Occupant(22, 17, c.type, c.motion);
        AnimateAfter(1);
        EXPECT_EQ(cell.ownerMotion, MOTION_STOP) << c.name;
        EXPECT_EQ(cell.ownerFrame, 0) << c.name;
        EXPECT_EQ(cell.ownerType, c.type) << c.name << ": the stored type stays";
    }
}

TEST_F(MapAnimateTest, EndOfMotionInAndOutOfSight) {
    // A dying monster in sight becomes a steady corpse with its look and text.
    CTile& dying = Occupant(20, 17, 10, MOTION_DYING, 7, "Slime", 601);
    // The look fields get distinct non-zero values, so a field left out of the copy to the corpse
    // shows up as a mismatch.
    dying.ownerAppearance[1] = 0x1234;
    dying.ownerColours[0] = 55;
    dying.ownerStatus = 0x40;
    dying.ownerAdminLevel = 2;
    dying.ownerTextIndex = 9;
    dying.ownerEffectKind = 1;
    // The same monster out of sight, and a walker out of sight, simply vanish with their text.
    Occupant(2, 17, 10, MOTION_DYING, 7, "Far", 602).ownerTextIndex = 11;
    // Filed under 602, the id of the occupant that holds index 11, so the test can see the text go
    // together with its owner.
    PutText(11, 602);
    Occupant(20, 30, 12, MOTION_MOVE, 7, "Low", 603);
    // A walker in sight stands.
    CTile& walker = Occupant(25, 10, 12, MOTION_MOVE, 7, "Near", 604);

    // Type 10 takes 240 ms per dying frame and frost adds a quarter of that, 60, so 400 ms is late
    // enough for its last frame to end.
    AnimateAfter(400);  // past the frozen death's 300 ms
    EXPECT_EQ(dying.ownerType, 0);
    EXPECT_EQ(dying.ownerId, 0);
    EXPECT_EQ(dying.corpseType, 10);
    EXPECT_EQ(dying.corpseId, 601);
    // 255 marks a corpse that stays; values from 0 upwards are steps of a fade.
    EXPECT_EQ(dying.corpseFrame, 255);
    EXPECT_STREQ(dying.corpseName, "Slime");
    EXPECT_EQ(dying.corpseAppearance[1], 0x1234);
    EXPECT_EQ(dying.corpseColours[0], 55);
    EXPECT_EQ(dying.corpseStatus, 0x40);
    EXPECT_EQ(dying.corpseAdminLevel, 2);
    // The text index moves instead of being copied: the corpse takes 9 and the owner's field goes
    // back to 0, so only one of them refers to the text.
    EXPECT_EQ(dying.corpseTextIndex, 9);
    EXPECT_EQ(dying.ownerTextIndex, 0);
    EXPECT_EQ(dying.ownerEffectKind, 1);  // the aura is left as it was
    // The lookup by object id has to follow the change, so that 601 is found as a corpse at its
    // map column.
    EXPECT_EQ(map().objectState[601], ObjectPlace::kCorpse);
    EXPECT_EQ(map().objectX[601], kPivotX + 20);

    // Column 2 lies left of the visible part, which starts at column 7, and row 30 lies below it:
    // 600 pixels hold fewer than 19 rows from row 8 on.
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{{2, 17}, {20, 30}}) {
        EXPECT_EQ(Cell(c, r).ownerType, 0) << c << "," << r;
        EXPECT_EQ(Cell(c, r).ownerId, 0) << c << "," << r;
        EXPECT_EQ(Cell(c, r).ownerName[0], 0) << c << "," << r;
        EXPECT_EQ(Cell(c, r).corpseType, 0) << c << "," << r;
    }
    EXPECT_EQ(game->floatingTexts[11], nullptr);
    EXPECT_EQ(Cell(2, 17).ownerTextIndex, 0);

    EXPECT_EQ(walker.ownerType, 12);
    EXPECT_EQ(walker.ownerMotion, MOTION_STOP);
    EXPECT_EQ(walker.ownerFrame, 0);
    EXPECT_EQ(walker.ownerFrameTime, Now());
}

// A fade shows frames 0 to 10, and the step after frame 10 empties the corpse record. That makes
// eleven steps, each needing more than 150 ms.
TEST_F(MapAnimateTest, CorpseFadesOverElevenStepsAndSteadyOnesStay) {
    CTile& fading = Cell(21, 18);
    fading.corpseType = 10;
    fading.corpseId = 700;
    std::strcpy(fading.corpseName, "Slime");
    fading.corpseFrame = 0;
    fading.corpseFrameTime = Now();
    CTile& steady = Cell(22, 18);
    steady.corpseType = 11;
    steady.corpseFrame = 255;

    EXPECT_EQ(AnimateAfter(150), 0);
    EXPECT_EQ(fading.corpseFrame, 0);
    for (int frame = 1; frame <= 10; ++frame) {
        // The first wait is 1 ms because 150 have already passed. Its -1 must come from the
        // corpse, since the last pass was far less than the idle limit of 40 ms ago.
        EXPECT_EQ(AnimateAfter(frame == 1 ? 1 : 151), -1);
        EXPECT_EQ(fading.corpseFrame, frame);
        EXPECT_EQ(fading.corpseType, 10);
    }
    AnimateAfter(151);
    EXPECT_EQ(fading.corpseType, 0);
    EXPECT_EQ(fading.corpseId, 0);
    EXPECT_EQ(fading.corpseName[0], 0);
    EXPECT_EQ(steady.corpseFrame, 255);
    EXPECT_EQ(steady.corpseType, 11);

    // The faded corpse's cell holds the next corpse record steady, as an empty cell would.
    char name[12] = "Orc";
    OwnerLook look;
    look.type = 14;
    look.direction = 5;
    ASSERT_EQ(
        map().SetOwner(701, kPivotX + 21, kPivotY + 18, look, name, MOTION_STOP, 0, 0, 0, 1, 0), 1);
    // Two waits above 150 ms would bring a fading corpse to frame 2, so the 255 below shows that
    // the fade state of the earlier corpse was not inherited.
    AnimateAfter(151);
    AnimateAfter(151);
    EXPECT_EQ(fading.corpseType, 14);
    EXPECT_EQ(fading.corpseId, 701);
    EXPECT_EQ(fading.corpseFrame, 255);
}

// When several things happen in one pass, the end of the player's motion (2) outranks the player's
// advance (1), and both outrank a change elsewhere (-1).
TEST_F(MapAnimateTest, ResultOfThePass) {
    EXPECT_EQ(map().Animate(game->playerName), 0);  // the first pass starts the idle clock
    EXPECT_EQ(AnimateAfter(40), 0);
    // The -1 restarts the idle clock, so the pass 1 ms later gives 0 again.
    EXPECT_EQ(AnimateAfter(1), -1);  // nothing for more than 40 ms
    EXPECT_EQ(AnimateAfter(1), 0);

    // The other occupant's column comes first in the pass.
    CTile& other = Occupant(18, 17, 12, MOTION_STOP);
    // Long overdue, so this occupant advances in the same pass as the player.
    other.ownerFrameTime = Now() - 1000;
    CTile& player = Occupant(19, 17, 1, MOTION_STOP, 0, "Aldric", kPlayerId);
    // With the toggle already set, a single advance takes the player from frame 0 to frame 1.
    player.frameToggle = 1;
    EXPECT_EQ(AnimateAfter(33), 1);  // both advance: the player's own wins
    EXPECT_EQ(other.ownerFrame, 1);
    EXPECT_EQ(player.ownerFrame, 1);

    // Standing ends at frame 14, so with the toggle set the next advance goes past it and ends the
    // motion.
    player.ownerFrame = 14;  // the player's motion ends; the other advances too
    player.frameToggle = 1;
    player.ownerFrameTime = Now();
    other.ownerFrameTime = Now();
    EXPECT_EQ(AnimateAfter(211), 2);

    player.ownerType = 0;
    other.ownerFrameTime = Now();
    EXPECT_EQ(AnimateAfter(211), -1);  // only someone else advanced
}

// The opening frames play once and then a shorter loop repeats: kind 1 goes back from 13 to 4,
// kind 2 from 11 to 3. Neither cell is given an occupant, so the aura does not depend on one.
TEST_F(MapAnimateTest, AurasCycleOnTheHundredMillisecondStep) {
    CTile& first = Cell(20, 20);
    first.ownerEffectKind = 1;
    first.ownerEffectFrameCount = 13;
    CTile& second = Cell(21, 20);
    second.ownerEffectKind = 2;
    second.ownerEffectFrameCount = 11;
    map().Animate(game->playerName);
    AnimateAfter(100);  // not above 100 ms yet
    EXPECT_EQ(first.ownerEffectFrame, 0);
    std::vector<int> firstFrames;
    std::vector<int> secondFrames;
    for (int i = 0; i < 16; ++i) {
        // 100 ms have already passed without a step, so 1 ms completes the first; each later step
        // needs its own 101.
        AnimateAfter(i == 0 ? 1 : 101);
        firstFrames.push_back(first.ownerEffectFrame);
        secondFrames.push_back(second.ownerEffectFrame);
    }
    EXPECT_EQ(firstFrames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4, 5, 6}));
    EXPECT_EQ(secondFrames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 3, 4, 5, 6, 7}));
}

TEST_F(MapAnimateTest, DynamicObjectRules) {
    struct Case {
        const char* name;
        int16_t type;
        int8_t frame;
        int16_t typeAfter;
        int frameAfter;  // -1: any of 0..7
        std::vector<std::string> sounds;
        std::map<int, int> effects;
    };
    // Every row starts one step before the rule it checks. Type 7 goes back to 4 and not to 0, so
    // its first frames appear once. The blaze makes its effects on frames divisible by six, and
    // the wrap from 27 to 0 counts as one.
    const Case cases[] = {
        {"fire crackles at frame 1", 1, 0, 1, 1, {"E9"}, {}},
        {"fire wraps after 23", 14, 23, 14, 0, {}, {}},
        {"type 6 wraps after 3", 6, 3, 6, 0, {}, {}},
        {"type 7 wraps to 4", 7, 7, 7, 4, {}, {}},
        {"type 9 wraps after 12", 9, 12, 9, 0, {}, {}},
        {"type 10 at frame 8 becomes 11", 10, 7, 11, -1, {}, {}},
        {"type 12 fades out", 12, 7, 0, 8, {}, {}},
        {"type 16 becomes 17", 16, 7, 17, -1, {}, {}},
        {"blaze at a sixth frame", 13, 5, 13, 6, {}, {{65, 1}, {67, 1}}},
        {"blaze wraps to 0, a sixth frame", 13, 27, 13, 0, {}, {{65, 1}, {67, 1}}},
        {"unknown types keep counting", 99, 40, 99, 41, {}, {}},
    };
    // Starts the step clock, so that the 101 ms in the first case are measured from here.
    map().Animate(game->playerName);
    for (const Case& c : cases) {
        for (auto& effect : game->effects) effect.reset();
        // Called only to discard the sounds of the previous case.
        Sounds();
        CTile& cell = Cell(20, 18);
        cell.dynamicType = c.type;
        cell.dynamicFrame = c.frame;
        AnimateAfter(101);
        EXPECT_EQ(cell.dynamicType, c.typeAfter) << c.name;
        if (c.frameAfter >= 0) {
            EXPECT_EQ(cell.dynamicFrame, c.frameAfter) << c.name;
        } else {
            // An object that changes its type starts at a frame that is not fixed, so only the
            // range can be checked.
            EXPECT_TRUE(cell.dynamicFrame >= 0 && cell.dynamicFrame <= 7) << c.name;
        }
        EXPECT_EQ(Sounds(), c.sounds) << c.name;
        EXPECT_EQ(EffectCounts(), c.effects) << c.name;
        // Type 0 removes the object, so it cannot step again in a later case.
        cell.dynamicType = 0;
    }
}

TEST_F(MapAnimateTest, DriftingSmokeIsPulledToTheCentreOncePerItsOwnHundredMilliseconds) {
    map().Animate(game->playerName);
    CTile& cell = Cell(20, 18);
    cell.dynamicType = 2;
    cell.dynamicFrame = 14;
    cell.dynamicOffset[0] = 10;
    cell.dynamicOffset[1] = -4;
    cell.dynamicSpeed[0] = -11;
    cell.dynamicSpeed[1] = 0;
    // At the first step this time equals the clock, so no time has passed for the smoke and only
    // its frame counts up; at the second step 101 ms have passed and it moves.
    cell.dynamicFrameTime = Now() + 101;  // its own clock has not run 100 ms at the next step
    AnimateAfter(101);
    // Frame 15 is already above 14 but stays, because the return to 0 also waits for the smoke's
    // own clock.
    EXPECT_EQ(cell.dynamicFrame, 15);
    EXPECT_EQ(cell.dynamicOffset[0], 10);

    AnimateAfter(101);
    EXPECT_EQ(cell.dynamicFrameTime, Now());
    EXPECT_EQ(cell.dynamicFrame, 0);       // 16 is above 14
    // The pull works against the sign of the offset. Across, 10 is positive, so -11 becomes -13,
    // is held at -12, and the offset ends at 10 - 12 = -2. Down, -4 is negative, so the speed
    // rises to 2 and the offset ends at -4 + 2 = -2.
    EXPECT_EQ(cell.dynamicSpeed[0], -12);  // pulled west by 2, held at -12
    EXPECT_EQ(cell.dynamicSpeed[1], 2);    // pulled south
    EXPECT_EQ(cell.dynamicOffset[0], -2);
    EXPECT_EQ(cell.dynamicOffset[1], -2);
}

// What a cue case sets on the occupant and the world besides its motion.
struct CueLook {
    // The three appearance words go to ownerAppearance[1] to [3], so the index is one below the
    // number in the name.
    int16_t appearance2 = 0;
    int16_t appearance3 = 0;
    int16_t appearance4 = 0;
    int32_t status = 0;
    std::array<int16_t, 3> params{};
    uint8_t weather = 0;
};

// One advance of an occupant next to the player, from (frame, toggle) before it, and what it
// sets off: the sounds in the order they play, then the effects as type x count.
struct CueCase {
    const char* name;
    int16_t type;
    int motion;
    uint8_t frame;
    uint8_t toggle;
    // Sounds come before the semicolon and effects after it, as in "E43 C2; 20x1 81x1". A lone ";"
    // means that nothing was set off.
    const char* outcome;
    CueLook look = {};
};

// The code sits above the lowest four bits and a drawn weapon fills the top four: code 5 drawn is
// 0xF050. A code above 255 would run into the drawn bits.
int16_t Weapon(int code, bool drawn) {
    return static_cast<int16_t>((drawn ? 0xF000 : 0) | code << 4);
}
// A first value of 8 or more makes the result negative as an int16_t, while the bits stay as
// packed: (8, 5, 9, 3) is still 0x8593.
int16_t ArmourSet(int armour, int leggings, int helm, int hauberk) {
    return static_cast<int16_t>(armour << 12 | leggings << 8 | helm << 4 | hauberk);
}

// For player bodies the cue belongs to the advance that leaves the frame number alone, so a walk
// at frame 1 sounds with the toggle at 0, while reaching frame 1 from 0 is silent. The third
// motion parameter decides a strike, with 20 as the lowest value that counts; the second separates
// a hard hit (45) from a light one (10).
TEST_F(MapAnimateTest, SoundsAndEffectsTiedToFrames) {
    const int32_t invisible = static_cast<int32_t>(OWNER_STATUS_INVISIBLE);
    const int16_t sword = Weapon(5, true);
    const int16_t sheathedSword = Weapon(5, false);
    // clang-format off
    const CueCase cases[] = {
        {"walk frame 1 shown: step, sparks", 1, MOTION_MOVE, 1, 0, "C8; 54x1", {.appearance4 = 1}},
        {"walk reaching frame 1: not shown", 1, MOTION_MOVE, 0, 1, ";", {.appearance4 = 1}},
        {"run in the dry",                   2, MOTION_RUN, 5, 0, "C10; 14x1"},
        {"run in the rain",                  1, MOTION_RUN, 5, 0, "C10; 32x1", {.weather = 2}},
        {"lunge frame 2: centred grunt",     3, MOTION_ATTACK_MOVE, 2, 0, "C4;"},
        {"lunge frame 4: five dust",         3, MOTION_ATTACK_MOVE, 4, 0, "C11; 14x5"},
        {"lunge swing, sword sheathed",      3, MOTION_ATTACK_MOVE, 5, 0, "C2;", {.appearance2 = sheathedSword}},
        {"attack frame 5: sword slash",      1, MOTION_ATTACK, 5, 0, "C2; 250x1", {.appearance2 = sword, .params = {1, 0, 1}}},
        {"attack frame 5: bow, strike arrow", 1, MOTION_ATTACK, 5, 0, "E43 C2; 20x1 81x1",
         {.appearance2 = Weapon(15, true), .params = {2, 1, 20}}},
        {"attack frame 5, sword sheathed",   1, MOTION_ATTACK, 5, 0, ";", {.appearance2 = sheathedSword}},
        {"attack frame 3: axe swing",        1, MOTION_ATTACK, 3, 0, "C3;", {.appearance2 = Weapon(45, true), .params = {1, 0, 1}}},
        {"strike in a male set 1",           1, MOTION_ATTACK, 2, 0, "C23 C18; 243x1",
         {.appearance2 = Weapon(25, true), .appearance3 = ArmourSet(8, 5, 9, 3), .params = {1, 0, 20}}},
        {"strike in a female set 3",         5, MOTION_ATTACK, 2, 0, "C24; 246x1",
         {.appearance3 = ArmourSet(1, 8, 13, 6), .params = {1, 0, 25}}},
        {"no strike below 20",               5, MOTION_ATTACK, 2, 0, ";",
         {.appearance3 = ArmourSet(1, 8, 13, 6), .params = {1, 0, 19}}},
        {"player hit hard",                  1, MOTION_DAMAGE, 4, 0, "C7; 1x1", {.params = {0, 45, 0}}},
        {"woman cries",                      4, MOTION_DAMAGE, 5, 0, "C13;"},
        {"monster hit hard: blood",          11, MOTION_DAMAGE, 3, 0, "C7; 14x1", {.params = {0, 45, 0}}},
        {"monster hit lightly",              11, MOTION_DAMAGE, 3, 0, "C6; 1x1", {.params = {0, 10, 0}}},
        {"monster damage sound at frame 5",  10, MOTION_DAMAGE, 4, 0, "M3;"},
        {"knock-back of a player",           2, MOTION_DAMAGE_MOVE, 1, 0, "C5; 1x1"},
        // A monster has no knock-back frames: the motion ends on its first advance, standing.
        {"knock-back of a monster",          84, MOTION_DAMAGE_MOVE, 0, 0, ";"},
        {"great spell",                      1, MOTION_MAGIC, 1, 0, "C16; 57x1 244x1", {.params = {82, 0, 0}}},
        {"cast in a set of kind 2",          2, MOTION_MAGIC, 1, 0, "C16; 242x1",
         {.appearance3 = ArmourSet(10, 5, 11, 3), .params = {10, 0, 0}}},
        {"woman dies",                       6, MOTION_DYING, 7, 0, "C15;"},
        {"type 54 dies as a woman",          54, MOTION_DYING, 6, 0, "C15;"},
        {"man dying, hit",                   3, MOTION_DYING, 6, 0, "C5; 1x1"},
        {"monster walks",                    10, MOTION_MOVE, 0, 0, "M1;"},
        {"default walk at frame 3",          15, MOTION_MOVE, 2, 0, "C8;"},
        {"default death at frame 5",         15, MOTION_DYING, 4, 0, "C15;"},
        {"type 63 dies silently",            63, MOTION_DYING, 4, 0, ";"},
        {"death burst",                      36, MOTION_DYING, 2, 0, "E4; 12x5 65x3 66x1"},
        {"type 65 glows at frame 2",         65, MOTION_STOP, 1, 0, "; 76x2"},
        {"type 89 spits",                    89, MOTION_ATTACK, 1, 0, "C4; 2x1", {.params = {2, 0, 0}}},
        {"glare sparkle of a standing body", 1, MOTION_STOP, 1, 0, "; 54x1", {.appearance4 = 1}},
        {"companion sparks",                 1, MOTION_STOP, 1, 0, "; 54x9", {.appearance4 = 1, .status = 0x1600}},
        {"invisible bodies do not sparkle",  1, MOTION_STOP, 1, 0, ";",
         {.appearance4 = 1, .status = invisible | 0x1600}},
    };
    // clang-format on
    map().Animate(game->playerName);
    for (const CueCase& c : cases) {
        for (auto& effect : game->effects) effect.reset();
        Sounds();
        // Belongs to the game and not to the cell, so it is set for every case; otherwise the rain
        // of one row would carry over into the next.
        game->weather = c.look.weather;
        CTile& cell = Occupant(20, 17, c.type, c.motion, c.frame);
        cell.frameToggle = c.toggle;
        // Has to come after Occupant, which sets the time to now. 1000 ms back makes the advance
        // due whatever the delay of the motion.
        cell.ownerFrameTime = Now() - 1000;
        cell.ownerAppearance[1] = c.look.appearance2;
        cell.ownerAppearance[2] = c.look.appearance3;
        cell.ownerAppearance[3] = c.look.appearance4;
        cell.ownerStatus = c.look.status;
        for (size_t i = 0; i < 3; ++i) cell.ownerMotionParams[i] = c.look.params[i];
        AnimateAfter(1);
        std::string outcome;
        for (const std::string& sound : Sounds()) outcome += (outcome.empty() ? "" : " ") + sound;
        outcome += ";";
        // Effects are listed by ascending type and not in the order they were created, so the
        // expected strings must be sorted that way too.
        for (const auto& [type, count] : EffectCounts()) {
            outcome += " " + std::to_string(type) + "x" + std::to_string(count);
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
        // Empties the cell, so the last body does not take part in later passes.
        cell.ownerType = 0;
    }
}

TEST_F(MapAnimateTest, CueSoundsLieInTheirBanks) {
    const auto inBank = [](char letter, int number) {
        // An unknown letter gives a last number of 0, which no number can satisfy, so a mistyped
        // bank fails the check.
        const int last = letter == 'C' ? 24 : letter == 'M' ? 156 : letter == 'E' ? 53 : 0;
        return number >= 1 && number <= last;
    };
    for (const FrameCue& cue : FrameCues()) {
        // A cue without a letter names no sound and has no number to check.
        if (cue.letter == 0) continue;
        EXPECT_TRUE(inBank(cue.letter, cue.number)) << cue.letter << cue.number;
    }
    for (const MonsterSoundRow& row : MonsterSoundRows()) {
        for (const MonsterSound& s :
             {row.walk, row.attack, row.damage, row.damageMove, row.dying}) {
            if (s.letter == 0) continue;
            EXPECT_TRUE(inBank(s.letter, s.number)) << s.letter << s.number;
            // A monster sound that is named must also have a non-zero frames value.
            EXPECT_NE(s.frames, 0) << s.letter << s.number;
        }
    }
    // Type 3 is a player body and has no row, while every type from 7 to 199, the last one in the
    // frame table, must have one.
    EXPECT_EQ(FindMonsterSounds(3), nullptr);
    for (int type = 7; type < 200; ++type) EXPECT_NE(FindMonsterSounds(type), nullptr) << type;
}

}  // namespace
