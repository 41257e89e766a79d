// The effect update and drawing at 640x480: frame delays against the frame time and the
// player's lag, finishing and removal, the moving types and what they spawn (a fixed random
// seed), the screen-space types, the update's sounds, data that is dropped, and what the two
// drawing passes draw (through the draw recorder) with one additive draw checked in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/game.h"
#include "media/blend_tables.h"
#include "media/screen_mode.h"
#include "platform/headless_host.h"
#include "platform/platform.h"
#include "support/archive_fixture.h"
#include "support/headless_client.h"
#include "support/sprite_draw_log.h"
#include "support/wave_bytes.h"
#include "world/effect.h"
#include "world/map_data.h"

namespace {

using test_support::SpriteDrawLog;

// Every effect steps on every call of Step: no delay is this long.
constexpr uint32_t kLongStep = 1000;
// Record searches this many sprite slots, so a sprite drawn from outside 0..179 would come back as
// -1 and fail the comparison.
constexpr int kEffectArt = 180;  // effect sprites 0..179, each 64 frames of 2x2 pixels
// The three components differ, so a blend that swapped red and blue would show up in the pixel
// check.
const test_support::Rgb kArtColour{100, 60, 40};

// Gives each test a fresh game on a headless host. Add puts an effect in the pool through the
// game's own call, Step moves the clock and runs one update, and Slot, OfType and Count look at
// what is left. Tests rely on the fixed seed and on effects taking the lowest free slot, which is
// 0 after Clear.
class EffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<CGame>(host);
        ASSERT_TRUE(game->display.Init(0, 1, 0));  // 640x480
        game->appActive = 1;  // effects are made only while the application is active
        game->drawTime = 10000;
        host.random().Seed(20240611);
    }
    // The screen mode is reached through free functions and outlives the game object, so a test
    // that changes it would otherwise alter the tests that run after it.
    void TearDown() override { SetScreenMode(savedMode_); }

    // Creates an effect; the slot it took, or -1 when none was left behind.
    int Add(int16_t type, int32_t a, int32_t b, int32_t c = 0, int32_t d = 0, int8_t start = 0,
            int32_t param = 0) {
        // The slot is predicted before the call, since nothing is read back from AddEffect; this
        // holds while AddEffect fills the first empty slot. With a full pool the search yields the
        // end index, and the bound is checked first below so that index is not dereferenced.
        const auto free = std::find(game->effects.begin(), game->effects.end(), nullptr);
        const int slot = static_cast<int>(free - game->effects.begin());
        game->AddEffect(type, a, b, c, d, start, param);
        return slot < kEffectSlots && game->effects[slot] != nullptr ? slot : -1;
    }
    // Borrowed pointer, null for an empty slot. The pool owns the effect, so the pointer dangles
    // once a step removes or replaces it.
    CEffect* Slot(int slot) { return game->effects[static_cast<size_t>(slot)].get(); }
    // The clock moves before the update, so an effect sees the whole of ms as elapsed time. The
    // result is what UpdateEffects returns: the tests expect 0 when no effect was due and 1 when
    // one stepped.
    int Step(uint32_t ms = kLongStep) {
        game->drawTime += ms;
        return game->UpdateEffects();
    }
    // Results come in slot order and stay owned by the pool, so they should be used before the
    // next Step or Clear.
    std::vector<const CEffect*> OfType(int type) const {
        std::vector<const CEffect*> found;
        for (const auto& e : game->effects) {
            if (e != nullptr && e->type == type) found.push_back(e.get());
        }
        return found;
    }
    int Count(int type) const { return static_cast<int>(OfType(type).size()); }
    // Empties the slots without running any finishing rule, so nothing is spawned and the next Add
    // takes slot 0.
    void Clear() {
        for (auto& e : game->effects) e.reset();
    }

    // A headless platform with its recording audio device on.
    test_support::HeadlessClient client;
    // Bound to the client above, so the client has to be declared first. The game comes after both
    // because it is built on this host and must be destroyed before it.
    platform::HeadlessPlatform& host = client.host();
    std::unique_ptr<CGame> game;

  private:
    // Read while the fixture is constructed, which is before SetUp initialises the display, so it
    // holds the mode from before the test.
    const int16_t savedMode_ = GetScreenMode();
};

// ---- Stepping ----

TEST_F(EffectTest, StepsOnlyAfterItsDelayMeasuredWithThePlayersLag) {
    EXPECT_EQ(Step(), 0);                             // nothing to step
    const int slot = Add(8, 100, 100, 0, 0, -12, 1);  // delay 30
    ASSERT_GE(slot, 0);
    // The comparison is strict: 30 ms against a delay of 30 does nothing, while the 31 ms steps
    // below each advance one frame.
    EXPECT_EQ(Step(30), 0) << "a delay just reached is not yet passed";
    EXPECT_EQ(Slot(slot)->frame, -12);
    for (int i = 0; i < 11; ++i) ASSERT_EQ(Step(31), 1);
    EXPECT_EQ(Slot(slot)->frame, -1) << "still hidden after 11 steps";
    EXPECT_EQ(Step(31), 1);
    EXPECT_EQ(Slot(slot)->frame, 0) << "visible after 12";

    game->mapData = std::make_unique<CMapData>(*game);
    game->mapData->playerLag = 10;
    // 25 alone would fall short of the delay; with the lag the sum is 35, which passes 30.
    EXPECT_EQ(Step(25), 1) << "25 ms of frame time and 10 of lag pass a 30 ms delay";
    EXPECT_EQ(Slot(slot)->frame, 1);
}

// Steps an effect of each type until it is gone and compares the number of steps. Two end rules
// show in the numbers: type 8 with frame count 4 is still there at frame 4 and goes on step 5,
// while types 1 and 6 go on the step that reaches their count.
TEST_F(EffectTest, FinishingTypesEndAfterTheirLastFrame) {
    struct Row {
        const char* name;
        int16_t type;
        int32_t param;
        int steps;  // the step that removes it
    };
    const Row rows[] = {
        {"138 ends after its third step", 138, 0, 3},
        {"8: frame count 4", 8, 1, 5},
        {"5 (an explosion): frame count 11", 5, 0, 12},
        {"1 ends on reaching its frame count", 1, 0, 2},
        {"6 ends on reaching its frame count", 6, 0, 14},
        {"82, in screen space: frame count 80", 82, 0, 81},
    };
    for (const Row& row : rows) {
        Clear();
        ASSERT_EQ(Add(row.type, 100, 100, 10, 10, 0, row.param), 0) << row.name;
        int steps = 0;
        // The type is checked as well as the slot, because another effect may take the slot over.
        // The limit of 200 turns an effect that does not end into a failed count instead of a
        // hang.
        while (Slot(0) != nullptr && Slot(0)->type == row.type && steps < 200) {
            Step();
            ++steps;
        }
        EXPECT_EQ(steps, row.steps) << row.name;
    }
}

// ---- Moving types ----

TEST_F(EffectTest, SpellBoltsFlyAtMost50PixelsAStepAndLandAsTheirBlast) {
    struct Row {
        int16_t type;
        int16_t blast;
        // Sparks are effects of type 8, counted as the difference across the first step.
        int sparks;  // per step
    };
    const Row rows[] = {{100, 7, 1}, {110, 6, 2}, {120, 5, 0}, {137, 10, 3}};
    for (const Row& row : rows) {
        Clear();
        // Cells are 32 pixels: the target is 20 * 32 = 640 and 14 * 32 = 448. The start is 10 * 32
        // = 320 across, but 40 above the cell's 320 down.
        const int slot = Add(row.type, 10, 10, 20, 14);  // from (320, 280) to (640, 448)
        ASSERT_GE(slot, 0);
        int steps = 0;
        while (Slot(slot) != nullptr && Slot(slot)->type == row.type) {
            // Read after the step only once the slot is known to still hold this type; on landing
            // the bolt is destroyed and this pointer dangles.
            const CEffect* const bolt = Slot(slot);
            const int sparksBefore = Count(8);
            ASSERT_EQ(Count(row.blast), 0) << row.type << ": landed early";
            Step();
            ++steps;
            if (Slot(slot) != nullptr && Slot(slot)->type == row.type) {
                EXPECT_LE(std::abs(bolt->posX - bolt->prevX), 50);
                EXPECT_LE(std::abs(bolt->posY - bolt->prevY), 50);
                // Later steps are not compared, because sparks from earlier steps may finish
                // meanwhile and lower the count.
                if (steps == 1) {
                    EXPECT_EQ(Count(8) - sparksBefore, row.sparks) << row.type;
                }
            }
            ASSERT_LT(steps, 20) << row.type;
        }
        // The longer axis sets the pace: 640 - 320 = 320 pixels, of which six steps cover 300, so
        // the seventh completes the flight.
        EXPECT_EQ(steps, 7) << row.type << ": 320 pixels at 50 a step";
        const auto blasts = OfType(row.blast);
        ASSERT_EQ(blasts.size(), 1u) << row.type;
        // The blast sits exactly on the destination, not at the bolt's last position short of it.
        EXPECT_EQ(blasts[0]->posX, 640) << row.type;
        EXPECT_EQ(blasts[0]->posY, 448) << row.type;
    }
}

// Flies each meteor type to cell (15, 12) and compares the blasts with their offsets from pixel
// (480, 384). Since the pool is read in slot order, the comparison also fixes the order in which
// the blasts are made.
TEST_F(EffectTest, MeteorsScatterFourBlastsRoundTheirTargetOnArrival) {
    struct Row {
        int16_t type;
        int16_t blasts[4];
        // The sideways offset of the third blast, the one number of the pattern that differs: type
        // 251 throws it to the left.
        int thirdDx;
    };
    const Row rows[] = {
        {130, {5, 5, 5, 5}, 35}, {161, {30, 31, 31, 31}, 35}, {251, {252, 252, 252, 252}, -35}};
    for (const Row& row : rows) {
        Clear();
        const int slot = Add(row.type, 10, 10, 15, 12);
        ASSERT_EQ(slot, 0);
        // Stepping stops as soon as slot 0 no longer holds the meteor, so the blasts are seen with
        // their starting frames, before a further step advances them.
        for (int i = 0; i < 20 && Slot(0) != nullptr && Slot(0)->type == row.type; ++i) Step();
        // Slot 0 went on arrival; the blasts took the next free slots in order.
        using Blast = std::tuple<int, int, int, int>;  // type, dx, dy, frame
        std::vector<Blast> got;
        for (const auto& e : game->effects) {
            if (e == nullptr) continue;
            // Leaves out whatever else the flight put in the pool, such as a trail; just the blast
            // types named in the rows are compared.
            if (e->type != 5 && e->type != 30 && e->type != 31 && e->type != 252) continue;
            got.emplace_back(e->type, e->posX - 32 * 15, e->posY - 32 * 12, e->frame);
        }
        // Negative starting frames stagger the blasts: the first shows at once, the fourth after 3
        // steps, the third after 5 and the second after 7.
        const std::vector<Blast> want = {{row.blasts[0], 0, 0, 0},
                                         {row.blasts[1], -30, -15, -7},
                                         {row.blasts[2], row.thirdDx, -30, -5},
                                         {row.blasts[3], 20, 30, -3}};
        EXPECT_EQ(got, want) << row.type;
    }
}

// The spark lives far longer than its animation: 101 steps with no frame above 10 means the frames
// wrap round, and that something other than the frame count ends it. The speed stays within 10 on
// both axes throughout.
TEST_F(EffectTest, HomingSparkLoopsItsFramesUntilItsTargetRose100) {
    const int slot = Add(17, 500, 500);
    ASSERT_GE(slot, 0);
    int steps = 0;
    int highestFrame = 0;
    while (Slot(slot) != nullptr && steps < 300) {
        Step();
        ++steps;
        if (Slot(slot) != nullptr) {
            highestFrame = std::max<int>(highestFrame, Slot(slot)->frame);
            EXPECT_LE(std::abs(Slot(slot)->speedX), 10);
            EXPECT_LE(std::abs(Slot(slot)->speedY), 10);
        }
    }
    EXPECT_EQ(steps, 101);
    EXPECT_EQ(highestFrame, 10);
}

TEST_F(EffectTest, FallingStonesDropFromFrameSevenAndLandWithDust) {
    // The step count includes 6 steps in which the stone hangs still, and the last step, which
    // replaces or removes it.
    struct Row {
        int16_t type;
        int16_t landing;  // 0: lands without one, and without dust
        int steps;
        int landX, landY;  // where the stone ends
    };
    const Row rows[] = {
        // 9 drops of 20, 21 … 28 from 220 above, one pixel left each.
        {41, 50, 15, 391, 396},
        {45, 0, 15, 391, 396},
        // 7 drops of 20, 24 … 44.
        {49, 72, 13, 393, 404},
    };
    for (const Row& row : rows) {
        Clear();
        ASSERT_EQ(Add(row.type, 400, 400), 0);
        // The stone starts 220 above its target: 400 - 220 = 180.
        ASSERT_EQ(Slot(0)->posY, 180);
        int steps = 0;
        int lastX = 0;
        int lastY = 0;
        while (Slot(0) != nullptr && Slot(0)->type == row.type && steps < 30) {
            Step();
            ++steps;
            // The position is saved while the stone still exists, so after the loop these hold the
            // place before its final drop.
            if (Slot(0) != nullptr && Slot(0)->type == row.type) {
                lastX = Slot(0)->posX;
                lastY = Slot(0)->posY;
                if (steps < 7) {
                    EXPECT_EQ(lastY, 180) << row.type << " step " << steps;
                }
            }
        }
        EXPECT_EQ(steps, row.steps) << row.type;
        // Type 41 takes 15 steps, so 9 are drops and 8 of them are seen before landing.
        const int moves = row.steps - 6;
        const int gain = row.type >= 47 ? 4 : 1;
        EXPECT_EQ(lastX, 400 - (moves - 1)) << row.type;
        // Sum of the drops seen. Type 41: 180 + 8 * 20 + 8 * 7 / 2 = 368, and the ninth drop of 28
        // gives the landing at 396. Type 49: 180 + 6 * 20 + 4 * 6 * 5 / 2 = 360, and the seventh
        // drop of 44 gives 404.
        EXPECT_EQ(lastY, 180 + (moves - 1) * 20 + gain * (moves - 1) * (moves - 2) / 2) << row.type;
        // A stone without a landing effect must leave neither landing type nor either kind of
        // dust.
        if (row.landing == 0) {
            EXPECT_EQ(Count(50) + Count(72) + Count(14) + Count(51), 0) << row.type;
            continue;
        }
        const auto landings = OfType(row.landing);
        ASSERT_EQ(landings.size(), 1u) << row.type;
        EXPECT_EQ(landings[0]->posX, row.landX) << row.type;
        EXPECT_EQ(landings[0]->posY, row.landY) << row.type;
        EXPECT_EQ(Count(14), 3) << row.type;
        EXPECT_EQ(Count(51), 2) << row.type;
    }
}

TEST_F(EffectTest, ParticlesDriftUnderGravityAndWispsRise) {
    const int spark = Add(9, 300, 300);
    ASSERT_GE(spark, 0);
    // Held across the three steps below, which works because the spark outlives them.
    const CEffect* const e = Slot(spark);
    for (int i = 0; i < 3; ++i) {
        const int x = e->posX;
        const int y = e->posY;
        const int vx = e->speedX;
        const int vy = e->speedY;
        Step();
        // The move uses the speed from before the step; gravity adds 1 to the vertical speed for
        // the next one. Applying it first would put the spark one pixel lower.
        EXPECT_EQ(e->posX, x + vx);
        EXPECT_EQ(e->posY, y + vy);
        EXPECT_EQ(e->speedY, vy + 1);
    }

    Clear();
    const int wisp = Add(13, 300, 300);
    for (int step = 1; step <= 18; ++step) {
        const int x = Slot(wisp)->posX;
        const int y = Slot(wisp)->posY;
        Step();
        // The wisp rises for 14 steps and then stands still, yet keeps its slot through step 18.
        // Its sideways drift may go either way, hence the absolute value.
        const bool moves = step < 15;
        EXPECT_EQ(std::abs(Slot(wisp)->posX - x), moves ? 1 : 0) << step;
        EXPECT_EQ(Slot(wisp)->posY, moves ? y - 1 : y) << step;
    }
}

// ---- Screen space ----

TEST_F(EffectTest, CelebrationSpawnsAtScreenPointsWhateverTheView) {
    // A view this far from the origin would shift the points below by thousands of pixels if they
    // were treated as map positions.
    game->viewX = 5000;
    game->viewY = 7000;
    ASSERT_EQ(Add(200, 100, 50), 0);
    Step();
    EXPECT_EQ(Count(200), 0) << "one step in any case";
    using Point = std::tuple<int, int, int>;  // type, x, y
    std::vector<Point> fixed;
    // Collected by type rather than by slot, so the comparison does not depend on the order of
    // spawning. Offsets are from the effect's own point (100, 50): type 203 at (140, 170) is 40
    // right and 120 down.
    for (const int type : {203, 204, 205, 206}) {
        for (const CEffect* e : OfType(type)) fixed.emplace_back(type, e->posX, e->posY);
    }
    EXPECT_EQ(fixed,
              (std::vector<Point>{{203, 140, 170}, {204, 90, 120}, {205, 90, 125}, {206, 93, 77}}));
    // These two land at a random point, so a range is checked: 160 by 120 pixels starting from the
    // middle of the 640x480 screen.
    for (const int type : {201, 202}) {
        const auto burst = OfType(type);
        ASSERT_EQ(burst.size(), 1u) << type;
        EXPECT_GE(burst[0]->posX, 320) << type;
        EXPECT_LT(burst[0]->posX, 480) << type;
        EXPECT_GE(burst[0]->posY, 240) << type;
        EXPECT_LT(burst[0]->posY, 360) << type;
    }
}

// ---- Sounds ----

// Update sounds are placed by the destination cell against the cell every world sound is heard
// from at each size, as the effects' creation and the drop sound place it: the view's top-left
// cell plus (10, 7), (13, 9) or (16, 13), where the camera keeps the player (at 800 x 600 the
// row above his). Each type keeps its own pan and distance rule.
TEST_F(EffectTest, UpdateSoundsAreHeardFromThePlayersCellAtEverySize) {
    // The file has to exist before the sound buffer is created from it. It is written with a
    // forward slash and opened with a backslash.
    client.data().WriteFile("sounds/E1.wav",
                            test_support::PcmWave({1, 1, 11025, 8, 0}, std::string(64, '\x40')));
    game->soundsE[1] = std::make_unique<CSoundBuffer>(&host.audio(), &host, "sounds\\E1.wav", 0);
    game->soundAvailable = 1;
    game->soundOn = 1;
    game->soundVolume = 100;
    // The view's top-left cell is (3, 2).
    game->viewX = 3 * 32 + 5;
    // The extra 5 and 31 pixels must be dropped in the conversion to cells: 101 / 32 is 3 and 95 /
    // 32 is 2.
    game->viewY = 2 * 32 + 31;
    struct Size {
        int16_t mode;
        int centreX, centreY;  // the cell sounds are heard from
    };
    // Derived from view cell (3, 2): 3 + 10 and 2 + 7 give (13, 9), 3 + 13 and 2 + 9 give (16,
    // 11), 3 + 16 and 2 + 13 give (19, 15).
    const Size sizes[] = {
        {SCREEN_MODE_640X480, 13, 9},
        {SCREEN_MODE_800X600, 16, 11},
        {SCREEN_MODE_1024X768, 19, 15},
    };
    struct Row {
        const char* name;
        int16_t type;
        int dx, dy;  // the destination from that cell
        int32_t pan;
        int32_t volume;  // 20 x (-10 per cell of distance)
    };
    // A destination 3 across and 1 down counts as 3 cells away: 20 * (-10 * 3) = -600. Type 156
    // pans 3 * 1000, the others by the bare 3.
    const Row rows[] = {
        {"156: panned 1000 a cell", 156, 3, 1, 3000, -600},
        {"160: barely panned", 160, 3, 1, 3, -600},
        {"174: barely panned", 174, 3, 1, 3, -600},
        {"192: full volume within 10 cells", 192, 3, 1, 3, 0},
        {"156 on that cell", 156, 0, 0, 0, 0},
        {"160 on that cell", 160, 0, 0, 0, 0},
        {"192 on that cell", 192, 0, 0, 0, 0},
    };
    for (const Size& size : sizes) {
        SetScreenMode(size.mode);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " at mode " + std::to_string(size.mode));
            Clear();
            // The source stays at (13, 9) while the destination moves with the size, so a sound
            // placed by its source would miss the expected values.
            ASSERT_GE(Add(row.type, 13, 9, size.centreX + row.dx, size.centreY + row.dy), 0);
            // Taken after Add, so a sound played on creation is not mistaken for one from the
            // update.
            const size_t before = host.audio().Plays().size();
            Step();
            const auto& plays = host.audio().Plays();
            const platform::PlayRecord* last = nullptr;
            for (size_t i = before; i < plays.size(); ++i) {
                // Keeps the latest matching play, and leaves null if the step played no such
                // sound.
                if (plays[i].name.find("E1.") != std::string::npos) last = &plays[i];
            }
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->pan, row.pan);
            EXPECT_EQ(last->volume, row.volume);
        }
    }
}

// ---- Outside data ----

TEST_F(EffectTest, DataBeyondAnyMapIsDropped) {
    // A projectile aimed at a cell no map has goes at once, without landing.
    const int bolt = Add(100, 10, 10, 100000000, 5);
    ASSERT_GE(bolt, 0);
    // The cell is accepted on creation and rejected here. In pixels it would be 3200000000, beyond
    // the 2147483647 a signed 32-bit integer holds.
    Step();
    EXPECT_EQ(Slot(bolt), nullptr);
    EXPECT_EQ(Count(7), 0);

    // A record of a type no rule knows runs out by its frame count and draws nothing.
    game->effects[0] = std::make_unique<CEffect>();
    Slot(0)->type = 999;
    Slot(0)->frameCount = 3;
    Slot(0)->frame = 0;
    SpriteDrawLog log;
    game->DrawEffectGlow();
    game->DrawEffectLayer();
    EXPECT_TRUE(log.draws.empty());
    // Three steps bring the frame to 3, equal to the frame count, and the record stays; the fourth
    // passes it and removes it.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_NE(Slot(0), nullptr);
    Step();
    EXPECT_EQ(Slot(0), nullptr);
}

// ---- Drawing ----

class EffectDrawTest : public EffectTest {
  protected:
    // Builds on the base set-up, then writes an archive of identical sprites and loads it into the
    // game. The view is moved so that map (1100, 2100), where Place puts its effect, falls on
    // screen (100, 100).
    void SetUp() override {
        EffectTest::SetUp();
        std::vector<test_support::FrameSpec> frames;
        // The frames lie side by side on a bitmap 128 wide and 2 high: frame k starts at 2 * k, so
        // the last covers columns 126 and 127.
        for (int k = 0; k < 64; ++k)
            frames.push_back({static_cast<uint16_t>(2 * k), 0, 2, 2, 0, 0});
        const std::string bmp =
            test_support::EncodeRgbBmp(std::vector<std::vector<test_support::Rgb>>(
                2, std::vector<test_support::Rgb>(128, kArtColour)));
        client.data().WriteFile(
            "sprites/fx.pak",
            test_support::EncodeArchive(
                std::vector<test_support::EntrySpec>(kEffectArt, {frames, bmp}), false));
        game->LoadEffectSpriteArchive("fx", 0, kEffectArt, false, true);
        // Checking the last sprite shows that the load reached the end of the range.
        ASSERT_NE(game->effectSprites[kEffectArt - 1], nullptr);
        game->viewX = 1000;
        game->viewY = 2000;
    }

    // An effect placed as the test says, in slot 0.
    CEffect& Place(int16_t type, int8_t frame) {
        // Bypasses AddEffect, so a row controls the fields directly and no creation rule runs. The
        // returned reference belongs to slot 0 and dies with the next Clear.
        Clear();
        game->effects[0] = std::make_unique<CEffect>();
        CEffect& e = *game->effects[0];
        e.type = type;
        e.frame = frame;
        e.frameCount = 100;
        // With the previous position equal to the current one there is no movement to draw a trail
        // along; a row that wants one sets prevY itself.
        e.posX = e.prevX = 1100;
        e.posY = e.prevY = 2100;
        return e;
    }

    // One draw call reduced to what the rows compare. Leaving out the tint means 0, so an
    // unexpected fade makes a row fail.
    struct Drawn {
        int sprite;
        int frame;  // -1: any (a random frame)
        std::string blitter;
        int x, y;
        int tint = 0;  // the fade's shift, the same on all three components
        bool operator==(const Drawn&) const = default;
    };
    // Lets a failed comparison print the draws in readable form.
    friend std::ostream& operator<<(std::ostream& os, const Drawn& d) {
        return os << "{" << d.sprite << ", " << d.frame << ", " << d.blitter << ", " << d.x << ", "
                  << d.y << ", " << d.tint << "}";
    }

    // Runs one drawing pass and returns its draws in call order. The expected list is used just to
    // see where the frame is random: there the recorded frame is replaced by -1 too, so plain
    // equality works.
    std::vector<Drawn> Record(bool glow, const std::vector<Drawn>& want) {
        SpriteDrawLog log;
        if (glow) {
            game->DrawEffectGlow();
        } else {
            game->DrawEffectLayer();
        }
        std::vector<Drawn> got;
        for (size_t i = 0; i < log.draws.size(); ++i) {
            const auto& d = log.draws[i];
            int sprite = -1;
            for (int s = 0; s < kEffectArt; ++s) {
                // The log holds sprite pointers, so the index is recovered by comparing addresses.
                if (game->effectSprites[s].get() == d.sprite) sprite = s;
            }
            // The bound matters when the pass draws more than expected; the extra draws are kept
            // and make the comparison fail.
            const bool anyFrame = i < want.size() && want[i].frame == -1;
            got.push_back({sprite, anyFrame ? -1 : d.frame, d.blitter, d.x, d.y, d.tint[0]});
        }
        return got;
    }
};

TEST_F(EffectDrawTest, EachTypeDrawsItsRows) {
    struct Row {
        const char* name;
        bool glow;
        // A plain function pointer suffices because the lambdas capture nothing; each adjusts the
        // effect that Place has just made.
        void (*set)(CEffect&);
        // Order counts, as with the subtract before the add of 66. Cell (40, 70) is 40 * 32 - 1000
        // = 280 and 70 * 32 - 2000 = 240. For 137, 100 pixels below its old place, the trail lies
        // at 15, 30, 45, 60 and 75. For 75, velocity (3, -2) times frame 4 shifts (100, 100) to
        // (112, 92).
        std::vector<EffectDrawTest::Drawn> want;
    };
    // The effect sits at map (1100, 2100), screen (100, 100); destination cell (40, 70) is
    // screen (280, 240).
    const Row rows[] = {
        {"5 adds its frame",
         false,
         [](CEffect& e) { e.type = 5, e.frame = 3; },
         {{3, 3, "DrawAdditiveNoKey", 100, 100}}},
        {"5 fades after frame 6",
         false,
         [](CEffect& e) { e.type = 5, e.frame = 9; },
         {{3, 9, "DrawAdditiveColorShifted", 100, 100, -5}}},
        {"50 fades holding frame 6",
         false,
         [](CEffect& e) { e.type = 50, e.frame = 9; },
         {{22, 6, "DrawAdditiveColorShifted", 100, 100, -15}}},
        {"102 fades at its destination",
         false,
         [](CEffect& e) { e.type = 102, e.frame = 6, e.destX = 40, e.destY = 70; },
         {{4, 6, "DrawAdditiveColorShifted", 280, 240, -5}}},
        {"2 is a plain arrow by direction",
         false,
         [](CEffect& e) { e.type = 2, e.frame = 1, e.direction = 3; },
         {{7, 4, "Draw", 100, 100}}},
        {"66 subtracts, then adds",
         false,
         [](CEffect& e) { e.type = 66, e.frame = 2; },
         {{39, 2, "DrawSubtractive", 100, 100}, {39, 2, "DrawAdditiveNoKey", 100, 100}}},
        {"82 at its fixed screen point",
         false,
         [](CEffect& e) { e.type = 82, e.frame = 5; },
         {{101, 5, "DrawAdditiveNoKey", 320, 480}}},
        {"204 at its screen point whatever the view",
         false,
         [](CEffect& e) { e.type = 204, e.frame = 1, e.posX = 50, e.posY = 60; },
         {{137, -1, "DrawAdditiveNoKey", 50, 60}}},
        {"41: the shadow at the source, the stone fading in",
         false,
         [](CEffect& e) { e.type = 41, e.frame = 3, e.sourceX = 1050, e.sourceY = 2050; },
         {{21, 48, "DrawSilhouette", 50, 50}, {21, 3, "DrawAdditiveColorShifted", 100, 100, -24}}},
        {"120 without a direction draws nothing",
         false,
         [](CEffect& e) { e.type = 120, e.frame = 2, e.direction = 0; },
         {}},
        {"137 trails toward where it was",
         false,
         [](CEffect& e) { e.type = 137, e.frame = 0, e.direction = 1, e.prevY = 2200; },
         {{10, -1, "DrawAdditive70NoKey", 100, 115},
          {10, -1, "DrawAdditive50NoKey", 100, 130},
          {10, -1, "DrawAdditive50NoKey", 100, 145},
          {10, -1, "DrawAdditive25NoKey", 100, 160},
          {10, -1, "DrawAdditive25NoKey", 100, 175},
          {10, -1, "DrawAdditive", 100, 100}}},
        {"a negative frame is not drawn yet",
         false,
         [](CEffect& e) { e.type = 5, e.frame = -1; },
         {}},
        {"207 is drawn at its position",
         false,
         [](CEffect& e) { e.type = 207, e.frame = 1, e.destX = 40, e.destY = 70; },
         {{64, 1, "DrawAdditiveNoKey", 100, 100}}},
        {"207 glows at its destination",
         true,
         [](CEffect& e) { e.type = 207, e.frame = 1, e.destX = 40, e.destY = 70; },
         {{64, 1, "DrawAdditiveNoKey", 280, 240}}},
        {"6's halo shows before the effect does",
         true,
         [](CEffect& e) { e.type = 6, e.frame = -2; },
         {{0, 1, "DrawAdditiveNoKey", 100, 130}}},
        {"6's halo fades",
         true,
         [](CEffect& e) { e.type = 6, e.frame = 10; },
         {{0, 1, "DrawAdditiveColorShifted", 100, 130, -1}}},
        {"5's halo waits for its first frame",
         true,
         [](CEffect& e) { e.type = 5, e.frame = -1; },
         {}},
        {"75 drifts by its velocity",
         true,
         [](CEffect& e) { e.type = 75, e.frame = 4, e.destX = 3, e.destY = -2; },
         {{76, 4, "DrawAdditive25", 112, 92}}},
    };
    for (const Row& row : rows) {
        // A new effect per row keeps fields set by one row from leaking into the next.
        row.set(Place(0, 0));
        EXPECT_EQ(Record(row.glow, row.want), row.want) << row.name;
    }
}

TEST_F(EffectDrawTest, AdditiveEffectBlendsThroughTheAdditiveTables) {
    // In 5-6-5 bits this is 01000 010000 01000, a grey that differs from the art colour in every
    // component.
    const uint16_t ground = 0x4208;  // red 8, green 16, blue 8
    game->display.drawSurface->Fill(ground);
    Place(1, 0);  // effect sprite 8, additive with its key pixels, at screen (100, 100)
    game->DrawEffectLayer();
    // Reduced to the 5, 6 and 5 bits of a screen pixel: 100 >> 3 = 12, 60 >> 2 = 15 and 40 >> 3 =
    // 5.
    const int sr = kArtColour.r >> 3;
    const int sg = kArtColour.g >> 2;
    const int sb = kArtColour.b >> 3;
    // The tables are indexed by ground * 64 + sprite: red 8 * 64 + 12 = 524, green 16 * 64 + 15 =
    // 1039, blue 8 * 64 + 5 = 517. Blue goes through the red table, both being 5 bits wide.
    const uint16_t want =
        static_cast<uint16_t>(blendAdd100R[8 * 64 + sr] << 11 | blendAdd100G[16 * 64 + sg] << 5 |
                              blendAdd100R[8 * 64 + sb]);
    const auto at = [this](int x, int y) {
        // Rows are pitch pixels apart, which need not equal the visible width.
        return game->display.drawPixels[y * game->display.pitch + x];
    };
    // Opposite corners of the 2x2 sprite; the two checks after the loop take the pixels just right
    // and just left of it, which must keep the ground colour.
    for (const auto& [x, y] : {std::pair{100, 100}, std::pair{101, 101}}) {
        EXPECT_EQ(at(x, y), want) << x << "," << y;
    }
    EXPECT_EQ(at(102, 100), ground);
    EXPECT_EQ(at(99, 101), ground);
}

}  // namespace
