// CGame::AddEffect: the detail filter, the full table, the start position of each placing rule,
// the random set-ups, the replaced types and those with follow-ups, the sound rules, and the
// shot heights by owner type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/screen_mode.h"
#include "platform/platform.h"
#include "support/headless_client.h"
#include "support/wave_bytes.h"
#include "world/effect.h"

namespace {

using test_support::HeadlessClient;

// Each test gets its own headless client and a CGame built on that client's host. The order of the
// members matters: savedMode is read before the constructor body changes the screen mode, and
// game, declared after client, is destroyed before the host it was given.
class EffectsTest : public ::testing::Test {
  protected:
    EffectsTest() : game(std::make_unique<CGame>(client.host())) {
        SetScreenMode(SCREEN_MODE_800X600);
        // An inactive application creates no effects, and detail level 2 lets footprints and stars
        // through the filter, so a test sees the plain set-up unless it changes one of these. A
        // new effect takes drawTime as its lastFrameTime.
        game->appActive = 1;
        game->detailLevel = 2;
        game->drawTime = 5000;
        // The view's centre cell is (100 + 13, 100 + 9), its centre pixel (3600, 3500).
        game->viewX = 3200;
        // 3200 is cell 100 at 32 pixels a cell. The centre pixel 3600 lies in cell 112, one to the
        // left of the centre cell 113, so a pixel-placed sound at the very centre is still panned.
        game->viewY = 3200;
    }
    ~EffectsTest() override { SetScreenMode(savedMode); }

    // A sound of a bank that the headless device records when it plays.
    std::unique_ptr<CSoundBuffer> Sound(const std::string& name) {
        // The wave is written before the buffer that names it is built. The path is written with a
        // slash but opened with a backslash, and the backslash form is the name the play records
        // carry.
        client.data().WriteFile(
            "sounds/" + name + ".wav",
            test_support::PcmWave({1, 1, 11025, 8, 0}, std::string(64, '\x40')));
        return std::make_unique<CSoundBuffer>(&client.host().audio(), &client.host(),
                                              ("sounds\\" + name + ".wav").c_str(), 0);
    }
    // Loads just the sounds that the two sound tests expect to hear. A new row for another sound
    // needs its number added here, or there is no buffer to play.
    void EnableSounds() {
        game->soundAvailable = 1;
        game->soundOn = 1;
        game->soundVolume = 100;
        for (const int number : {1, 4, 5, 12, 42, 45}) {
            game->soundsE[static_cast<size_t>(number)] = Sound("E" + std::to_string(number));
        }
        game->soundsC[4] = Sound("C4");
    }
    const std::vector<platform::PlayRecord>& Plays() { return client.host().audio().Plays(); }

    // Collects the occupied slots in slot order, which the check of the five sparks relies on. The
    // pointers are borrowed from game->effects and dangle after Clear().
    std::vector<const CEffect*> Live() const {
        std::vector<const CEffect*> live;
        for (const auto& effect : game->effects) {
            if (effect != nullptr) live.push_back(effect.get());
        }
        return live;
    }
    int CountOf(int type) const {
        int n = 0;
        for (const CEffect* effect : Live()) n += effect->type == type ? 1 : 0;
        return n;
    }
    // Frees the effects only. Settings, the random generator's state and the recorded plays carry
    // over to the next row, so the loops set, copy or count those afresh.
    void Clear() {
        for (auto& effect : game->effects) effect.reset();
    }

    const int16_t savedMode = GetScreenMode();
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

TEST_F(EffectsTest, TheDetailLevelLeavesOutStepsAndStars) {
    // The on/off switches count only at kUser. The low rows therefore set both to 1 and the normal
    // and high rows set both to 0, to show that they are ignored there.
    enum { kLow = 0, kNormal = 1, kHigh = 2, kUser = 3 };
    struct Row {
        const char* name;
        int detail;
        int steps;
        int stars;
        int16_t type;
        bool created;
    };
    const Row rows[] = {
        {"low: a spark of steps", kLow, 1, 1, 9, false},
        {"low: a burst is no step", kLow, 1, 1, 10, true},
        {"low: footprints", kLow, 1, 1, 14, false},
        {"low: stars", kLow, 1, 1, 54, false},
        {"normal: footprints", kNormal, 0, 0, 14, true},
        {"high: stars", kHigh, 0, 0, 54, true},
        {"user, steps on: 8", kUser, 1, 0, 8, true},
        {"user, steps on: 9", kUser, 1, 0, 9, true},
        {"user, steps on: 11", kUser, 1, 0, 11, true},
        {"user, steps on: 12", kUser, 1, 0, 12, true},
        {"user, steps on: 14", kUser, 1, 0, 14, true},
        {"user, steps on: 15", kUser, 1, 0, 15, true},
        {"user, stars off", kUser, 1, 0, 54, false},
        {"user, steps off", kUser, 0, 1, 15, false},
        {"user, stars on", kUser, 0, 1, 54, true},
    };
    for (const Row& row : rows) {
        // Effects of earlier rows would be counted again: type 54 is created at the high level and
        // must then be absent in the row with the stars switched off.
        Clear();
        game->detailLevel = row.detail;
        game->showSteps = row.steps;
        game->showStars = row.stars;
        game->AddEffect(row.type, 100, 100, 0, 0, 0, 0);
        EXPECT_EQ(CountOf(row.type), row.created ? 1 : 0) << row.name;
    }
}

TEST_F(EffectsTest, RequestsThatCreateNothing) {
    // Each effect stores its loop index as sourceX, so a slot can later be matched with the
    // request that filled it.
    for (int i = 0; i < kEffectSlots; ++i) game->AddEffect(8, i, 0, 0, 0, 0, 0);
    ASSERT_EQ(Live().size(), 300u);
    game->AddEffect(13, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(CountOf(13), 0) << "the 301st";
    // The last slot still holds request 299, so the extra request did not overwrite it either.
    EXPECT_EQ(game->effects[299]->sourceX, 299);

    Clear();
    game->appActive = 0;
    game->AddEffect(8, 1, 1, 0, 0, 0, 0);
    EXPECT_TRUE(Live().empty()) << "inactive application";
    game->appActive = 1;
    // Includes numbers far outside the range of types, which must be turned away like the gaps
    // within it. As nothing is created, the rows need no Clear() between them.
    for (const int16_t type : {0, 3, 19, 253, -1, 32767}) {
        game->AddEffect(type, 1, 1, 2, 2, 0, 0);
        EXPECT_TRUE(Live().empty()) << "type " << type << " has no set-up";
    }
}

TEST_F(EffectsTest, TheRecordAndItsStartByPlacingRule) {
    // a and b are the source pair, c and d the destination pair. Whether they mean pixels or cells
    // depends on the type's placing rule, not on the caller.
    struct Row {
        const char* name;
        int16_t type;
        int32_t a, b, c, d, param;
        int32_t posX, posY;
        int frames;
        uint32_t delay;
        int32_t paramAfter;
    };
    // A cell becomes pixels by a factor of 32: (10, 20) gives (320, 640), and owner type 66, 190
    // high, lifts that to 450. Type 60 starts 300 right of and 460 above its source pixel, type
    // 181 the same from its destination cell: 320 + 300 = 620 and 640 - 460 = 180. In the last row
    // 0x7FFFFFFF * 32 wraps in 32 bits to -32, and its negative to 32.
    const Row rows[] = {
        {"pixel", 5, 100, 200, 0, 0, 9, 100, 200, 11, 10, 9},
        {"cell", 4, 10, 20, 0, 0, 0, 320, 640, 12, 100, 0},
        {"cell - 40", 16, 10, 20, 30, 40, 0, 320, 600, 0, 20, 0},
        {"cell - height of owner type 66", 1, 10, 20, 0, 0, 66, 320, 450, 2, 10, 66},
        {"cell - height of an owner type past the table", 2, 10, 20, 0, 0, 95, 320, 640, 0, 10, 95},
        {"cell - height of a negative owner type", 2, 10, 20, 0, 0, -4, 320, 640, 0, 10, -4},
        {"pixel 220 up, fall speed 20", 41, 100, 200, 0, 0, 0, 100, -20, 14, 20, 20},
        {"pixel beside and above", 60, 100, 200, 0, 0, 0, 400, -260, 10, 50, 0},
        {"cell - 50", 143, 10, 20, 0, 0, 0, 320, 590, 7, 10, 0},
        {"destination cell beside and above", 181, 1, 1, 10, 20, 0, 620, 180, 10, 25, 0},
        {"not placed", 82, 100, 200, 0, 0, 0, 0, 0, 80, 15, 0},
        {"parameter 20 given", 168, 100, 200, 0, 0, 7, 100, 200, 30, 25, 20},
        {"cell far out wraps, never overflows", 4, 0x7FFFFFFF, -0x7FFFFFFF, 0, 0, 0, -32, 32, 12,
         100, 0},
    };
    for (const Row& row : rows) {
        Clear();
        // The start frame -3 is stored as given. Other types may keep the caller's parameter or
        // replace it, as type 168 turns 7 into 20.
        game->AddEffect(row.type, row.a, row.b, row.c, row.d, -3, row.param);
        ASSERT_EQ(Live().size(), 1u) << row.name;
        const CEffect& e = *Live()[0];
        EXPECT_EQ(e.type, row.type) << row.name;
        EXPECT_EQ(e.posX, row.posX) << row.name;
        EXPECT_EQ(e.posY, row.posY) << row.name;
        EXPECT_EQ(e.prevX, row.posX) << row.name;
        EXPECT_EQ(e.prevY, row.posY) << row.name;
        EXPECT_EQ(e.frameCount, row.frames) << row.name;
        EXPECT_EQ(e.frameDelay, row.delay) << row.name;
        EXPECT_EQ(e.param, row.paramAfter) << row.name;
        EXPECT_EQ(e.frame, -3) << row.name;
        EXPECT_EQ(e.lastFrameTime, 5000u) << row.name;
        EXPECT_EQ(e.sourceX, row.a) << row.name;
        EXPECT_EQ(e.destY, row.d) << row.name;
        EXPECT_EQ(e.lineError, 0) << row.name;
    }
}

TEST_F(EffectsTest, ACountParameterIsHeldToTheTable) {
    struct Row {
        int32_t param;
        int32_t kept;
    };
    // Type 1 uses its parameter twice: as the owner type that gives its height, and as a count
    // held to 0..300, the number of effect slots. Type 2 in the table above keeps its -4, so the
    // limit belongs to the type and not to AddEffect as a whole.
    for (const Row row : {Row{7, 7}, Row{300, 300}, Row{1000000, 300}, Row{-5, 0}}) {
        Clear();
        game->AddEffect(1, 10, 20, 0, 0, 0, row.param);
        ASSERT_EQ(Live().size(), 1u);
        EXPECT_EQ(Live()[0]->param, row.kept) << row.param;
    }
}

TEST_F(EffectsTest, RandomSetUpsDrawFromTheGamesGenerator) {
    struct Footprint {
        const char* name;
        int32_t param;
        int height;  // 0: placed exactly
    };
    const Footprint footprints[] = {
        {"owner type 0", 0, 0},     {"owner type 7", 7, 0},  {"owner type 92", 92, 0},
        {"owner type 500", 500, 0}, {"owner type 1", 1, 35}, {"owner type 73", 73, 200},
    };
    for (const Footprint& row : footprints) {
        Clear();
        // A copy of the generator yields the same numbers without advancing the game's own, so it
        // predicts what AddEffect will draw. It has to be taken before the call.
        platform::Random expected = client.host().random();
        game->AddEffect(14, 1000, 2000, 0, 0, 0, row.param);
        ASSERT_EQ(Live().size(), 1u) << row.name;
        int32_t x = 1000;
        int32_t y = 2000;
        if (row.height != 0) {
            // The draw for x comes before the one for y; swapping them breaks the prediction. For
            // height 35 the integer divisions give y = 2000 - 8 - draw % 17.
            x = 1000 + expected.Next() % 5 - 2;
            y = 2000 - row.height / 4 - expected.Next() % (row.height / 2);
        }
        EXPECT_EQ(Live()[0]->posX, x) << row.name;
        EXPECT_EQ(Live()[0]->posY, y) << row.name;
        // Both generators must now stand at the same place, which shows that exactly as many
        // numbers were drawn as predicted: two for a raised footprint, none for one placed
        // exactly.
        EXPECT_EQ(client.host().random().Next(), expected.Next()) << row.name << ": draws used";
    }

    Clear();
    platform::Random expected = client.host().random();
    game->AddEffect(17, 1000, 2000, 0, 0, 0, 55);
    const CEffect& homing = *Live()[0];
    // The expectations draw in the order of the set-up: x, y, horizontal speed, vertical speed.
    // Reordering these lines makes the test fail. The target is the source pixel itself, and the
    // parameter 55 is dropped for 0.
    EXPECT_EQ(homing.posX, 960 + expected.Next() % 20);
    EXPECT_EQ(homing.posY, 1960 + expected.Next() % 20);
    EXPECT_EQ(homing.speedX, 8 - expected.Next() % 16);
    EXPECT_EQ(homing.speedY, 4 - expected.Next() % 12);
    EXPECT_EQ(homing.targetX, 1000);
    EXPECT_EQ(homing.targetY, 2000);
    EXPECT_EQ(homing.param, 0);

    Clear();
    // From cell (10, 10) to (10, 2) only y shrinks, which is north.
    game->AddEffect(20, 10, 10, 10, 2, 0, 0);
    EXPECT_EQ(Live()[0]->direction, DIR_NORTH) << "a projectile faces its destination";
}

TEST_F(EffectsTest, Type114LeavesFiveStaggeredSparksInItsPlace) {
    platform::Random expected = client.host().random();
    game->AddEffect(114, 0, 0, 50, 60, 0, 0);
    const std::vector<const CEffect*> live = Live();
    ASSERT_EQ(live.size(), 5u);
    EXPECT_EQ(CountOf(114), 0);
    const int8_t starts[] = {-12, -9, -6, -3, 0};
    // Each spark takes three draws in this order: its type, 69 or 70, then x, then y. The base is
    // the destination cell in pixels, 50 * 32 = 1600 and 60 * 32 = 1920.
    for (size_t i = 0; i < 5; ++i) {
        const CEffect& spark = *live[i];
        EXPECT_EQ(spark.type, 69 + expected.Next() % 2) << i;
        EXPECT_EQ(spark.posX, 1600 - expected.Next() % 40 + 20) << i;
        EXPECT_EQ(spark.posY, 1920 - expected.Next() % 40 + 20) << i;
        EXPECT_EQ(spark.frame, starts[i]) << "three steps apart";
        EXPECT_EQ(spark.param, 1) << i;
    }

    struct Replaced {
        int16_t type;
        int16_t by;
    };
    // These types leave one effect of another type, placed at the destination cell: 5 * 32 = 160
    // and 6 * 32 = 192.
    for (const Replaced row :
         {Replaced{124, 52}, Replaced{133, 52}, Replaced{125, 53}, Replaced{135, 53}}) {
        Clear();
        game->AddEffect(row.type, 0, 0, 5, 6, 0, 0);
        ASSERT_EQ(Live().size(), 1u) << row.type;
        EXPECT_EQ(Live()[0]->type, row.by) << row.type;
        EXPECT_EQ(Live()[0]->posX, 160) << row.type;
        EXPECT_EQ(Live()[0]->posY, 192) << row.type;
    }
}

TEST_F(EffectsTest, Types138And164StayWithFourteenFootprints) {
    struct Row {
        int16_t type;
        int frames;
        int detail;
        int footprints;
    };
    // The footprints pass through the detail filter on their own. At level 0 type 138 is still
    // created, but none of its 14 followers are.
    for (const Row row : {Row{138, 2, 2, 14}, Row{164, 1, 2, 14}, Row{138, 2, 0, 0}}) {
        Clear();
        game->detailLevel = row.detail;
        game->AddEffect(row.type, 0, 0, 50, 60, 0, 0);
        ASSERT_EQ(CountOf(row.type), 1) << row.type;
        EXPECT_EQ(game->effects[0]->type, row.type) << "it keeps the first slot";
        EXPECT_EQ(game->effects[0]->frameCount, row.frames);
        EXPECT_EQ(game->effects[0]->frameDelay, 10u);
        EXPECT_EQ(CountOf(14), row.footprints) << row.type << " at detail " << row.detail;
        for (const CEffect* e : Live()) {
            if (e->type != 14) continue;
            EXPECT_GE(e->posX, 1600 - 60);
            EXPECT_LT(e->posX, 1600 + 60);
            EXPECT_GE(e->posY, 1920 - 40);
            EXPECT_LT(e->posY, 1920 + 40);
        }
    }
}

TEST_F(EffectsTest, SoundDistanceAndPanAt800x600) {
    EnableSounds();
    struct Row {
        const char* name;
        int16_t type;
        int32_t a, b, c, d;
        const char* sound;  // nullptr: nothing plays
        int32_t volume;     // -200 per cell of distance
        int32_t pan;
    };
    // Volume falls by 200 for each cell along the longer axis, not the sum: 2 left and 1 down
    // gives -400. Pan is 800 a cell. Pixel types measure volume from the centre pixel but pan from
    // the cell, so (3670, 3400), 70 right and 100 up, is 3 cells off for volume and 1 cell right
    // for pan. Type 40 pans by the pixel: 200 left gives -6000.
    const Row rows[] = {
        {"destination cell, 3 right", 101, 0, 0, 116, 109, "sounds\\E5.wav", -600, 2400},
        {"destination cell, 10 up is too far", 101, 0, 0, 113, 99, nullptr, 0, 0},
        {"destination cell, projectile", 100, 113, 109, 111, 110, "sounds\\E1.wav", -400, -1600},
        {"source cell, 3 left", 4, 110, 111, 0, 0, "sounds\\E12.wav", -600, -2400},
        {"pixel, panned by its cell", 5, 3670, 3400, 0, 0, "sounds\\E4.wav", -600, 800},
        {"pixel at the centre: its cell is left of the centre cell", 69, 3600, 3500, 0, 0,
         "sounds\\E42.wav", 0, -800},
        {"pixel, fine pan", 40, 3400, 3500, 0, 0, "sounds\\E45.wav", -1200, -6000},
        {"character sound, always centred", 2, 0, 0, 118, 111, "sounds\\C4.wav", -1000, 0},
        {"character sound, too far", 2, 0, 0, 113, 119, nullptr, 0, 0},
        {"a type without a sound", 8, 3600, 3500, 0, 0, nullptr, 0, 0},
    };
    for (const Row& row : rows) {
        // The record of plays only grows, so each row compares its length before and after. The
        // effects pile up too, but the rows are far fewer than the slots.
        const size_t before = Plays().size();
        game->AddEffect(row.type, row.a, row.b, row.c, row.d, 0, 0);
        if (row.sound == nullptr) {
            EXPECT_EQ(Plays().size(), before) << row.name;
            continue;
        }
        ASSERT_EQ(Plays().size(), before + 1) << row.name;
        EXPECT_EQ(Plays().back().name, row.sound) << row.name;
        EXPECT_EQ(Plays().back().volume, row.volume) << row.name;
        EXPECT_EQ(Plays().back().pan, row.pan) << row.name;
    }
}

// At 1024 x 768 the camera keeps the player 16 cells right of and 13 below the view's top-left
// cell: an effect on his cell is heard at full volume, one two rows above him 400 quieter.
TEST_F(EffectsTest, SoundsAt1024x768AreHeardFromThePlayersCell) {
    SetScreenMode(SCREEN_MODE_1024X768);
    EnableSounds();
    struct Row {
        const char* name;
        int32_t x, y;  // the destination cell; the view's top-left cell is (100, 100)
        int32_t volume;
    };
    // Rows both above and below pin the centre row: measured from row 12 instead of 13, they would
    // give -200 and -600 rather than -400 twice.
    const Row rows[] = {
        {"on the player's cell", 116, 113, 0},
        {"two rows above him", 116, 111, -400},
        {"two rows below him", 116, 115, -400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = Plays().size();
        game->AddEffect(101, 0, 0, row.x, row.y, 0, 0);
        ASSERT_EQ(Plays().size(), before + 1);
        EXPECT_EQ(Plays().back().volume, row.volume);
        EXPECT_EQ(Plays().back().pan, 0);
    }
}

TEST_F(EffectsTest, ShotHeightsByOwnerType) {
    struct Row {
        int32_t ownerType;
        int height;
    };
    // Owner types below 0 or past the table must give height 0 without being used as an index,
    // hence the extreme values. Types 92 and 94 also have height 0.
    const Row rows[] = {{-1, 0},  {0, 0},   {1, 35},   {6, 35},   {7, 0},    {10, 5},
                        {17, 8},  {23, 38}, {66, 190}, {73, 200}, {81, 200}, {80, 25},
                        {91, 35}, {92, 0},  {94, 0},   {95, 0},   {1000, 0}, {-2147483647, 0}};
    for (const Row row : rows)
        EXPECT_EQ(OwnerShotHeight(row.ownerType), row.height) << row.ownerType;

    // Counts the types with a set-up over a range wider than the table, so one that is lost or
    // added by accident changes the total. Update it when a type is added on purpose.
    int withSetUp = 0;
    for (int type = -5; type <= 300; ++type) withSetUp += HasEffectSetup(type) ? 1 : 0;
    EXPECT_EQ(withSetUp, 154);
}

}  // namespace
