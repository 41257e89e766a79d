// Weather and the time of day: switching weather on and off with its rain loop, the two
// notifications, the particle steps (fall, splash, settle, restart, park), their drawing, the
// additive lines and the lightning bolt.
#include "world/weather.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/blend_tables.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "net/notify_codes.h"
#include "platform/platform.h"
#include "support/display_host.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "support/wave_bytes.h"
#include "world/map_data.h"

namespace {

using test_support::HeadlessClient;
using test_support::MessageBytes;
using test_support::RecordedSprite;
using test_support::SpriteDrawLog;

// Drives the weather, time-of-day and lightning code of a CGame on a headless host, then checks
// its state, its sounds, the sprite draws it made and the pixels it left. The weather tests place
// particles by hand, move the draw clock themselves, and read positions straight after
// UpdateWeather or through a sprite log after DrawWeather. The line and bolt tests fill a 640 x
// 480 surface with one background value and count or compare the pixels that differ from it. The
// screen mode and dayNightMode are globals that outlive a game, so the fixtures put back the ones
// they disturb.
int PlayingBuffers(const CSoundBuffer& sound) {
    int n = 0;
    for (const auto& buffer : sound.buffers) n += buffer != nullptr && buffer->IsPlaying() ? 1 : 0;
    return n;
}

// A game with a working rain loop, a map window at cell (100, 200) and a recorded weather sprite.
// ApplyWeather fills the particle field; a test then overwrites the particles it wants to follow
// through Particle().
class WeatherTest : public ::testing::Test {
  protected:
    WeatherTest() : game(std::make_unique<CGame>(client.host())) {
        client.data().WriteFile("sounds/E38.wav", Wave());
        game->sound.Init();
        game->soundAvailable = 1;
        game->soundOn = 1;
        game->soundVolume = 100;
        game->soundsE[38] = std::make_unique<CSoundBuffer>(&client.host().audio(), &client.host(),
                                                           "sounds\\E38.wav", 0);
        game->mapData = std::make_unique<CMapData>(*game);
        game->mapData->SetWindow(100, 200);
        EXPECT_TRUE(game->display.Init(0, 1, 0));
        game->effectSprites[11] = RecordedSprite("weather", game->display);
        // The view matches the map window, 32 * 100 and 32 * 200, so a screen position is the
        // world position minus (3200, 6400): a particle at x 3300 is drawn at x 100.
        game->viewX = 3200;
        game->viewY = 6400;
    }
    ~WeatherTest() override {
        SetScreenMode(savedMode);
        dayNightMode = savedDayNight;
    }

    static std::string Wave() {
        return test_support::PcmWave({1, 1, 11025, 8, 0}, std::string(4000, '\x40'));
    }
    CSoundBuffer& RainLoop() { return *game->soundsE[38]; }
    CWeatherParticle& Particle(int i) { return game->weatherParticles[static_cast<size_t>(i)]; }
    // One particle step: 30 ms of draw time later.
    void Step() {
        // UpdateWeather compares drawTime with the time of its last step and does nothing below 30
        // ms, so 30 is the smallest advance sure to give a step.
        game->drawTime += 30;
        game->UpdateWeather();
    }

    // Both saved values are declared ahead of the game, so they are read before the constructor
    // body can change the screen mode.
    const int16_t savedMode = GetScreenMode();
    const uint8_t savedDayNight = dayNightMode;
    // The game is built on this client's host, so the client has to be declared first and is then
    // destroyed last.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

TEST_F(WeatherTest, OnAndOffWithTheRainLoop) {
    // Weather 1 to 3 is rain and 4 to 6 is snow; the calls below run in sequence on one game, each
    // starting from the state the last one left.
    game->ApplyWeather(1, 2);
    EXPECT_EQ(game->weatherActive, 1);
    EXPECT_EQ(game->weather, 2);
    EXPECT_EQ(PlayingBuffers(RainLoop()), 1);
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(client.host().audio().Plays().empty());
    EXPECT_TRUE(client.host().audio().Plays().back().loop);
    // The sound setting of 100 reaches the audio device as 0.
    EXPECT_EQ(client.host().audio().Plays().back().volume, 0);
    // A fresh particle waits at world (1, 1) with a stage from -39 to 0. Negative stages count up
    // one per step without moving, so the drops begin to fall spread over up to 39 steps instead
    // of all together.
    for (const CWeatherParticle& p : game->weatherParticles) {
        ASSERT_EQ(p.x, 1);
        ASSERT_EQ(p.y, 1);
        ASSERT_EQ(p.landX, 1);
        ASSERT_LE(p.stage, 0);
        ASSERT_GT(p.stage, -40);
    }

    game->ApplyWeather(1, 3);
    EXPECT_EQ(PlayingBuffers(RainLoop()), 1) << "a stronger rain keeps one loop";

    // Music has been off until here; the setting and the track must be in place before the call,
    // since the snow is expected to load it.
    game->musicOn = 1;
    client.data().WriteFile("music/MainTm.wav", Wave());
    game->ApplyWeather(1, 5);
    EXPECT_EQ(game->weather, 5);
    EXPECT_EQ(PlayingBuffers(RainLoop()), 0) << "rain to snow silences the rain";
    ASSERT_NE(game->music, nullptr) << "snow chooses the music again";
    EXPECT_STREQ(game->music->fileName, "music\\MainTm.wav");

    // Rain is started again first so that switching the weather off has a playing loop to stop;
    // after the snow the count was already 0.
    game->ApplyWeather(1, 1);
    game->ApplyWeather(0, 0);
    EXPECT_EQ(game->weatherActive, 0);
    EXPECT_EQ(game->weather, 0);
    EXPECT_EQ(PlayingBuffers(RainLoop()), 0);

    game->soundOn = 0;
    // Plays() keeps every start so far, so an unchanged length proves that no new sound was begun,
    // which a count of playing buffers could not.
    const size_t plays = client.host().audio().Plays().size();
    game->ApplyWeather(1, 1);
    EXPECT_EQ(client.host().audio().Plays().size(), plays) << "sound setting off";
}

TEST_F(WeatherTest, TheWeatherNotification) {
    struct Row {
        const char* name;
        MessageBytes message;
        int8_t environment;
        uint8_t weather;
        int32_t active;
    };
    // The rows depend on their order: the short message must leave the 6, 6, 1 of the snow row
    // before it, and the last row clears all three values.
    const Row rows[] = {
        {"rain", MessageBytes(0, NOTIFY_WEATHER).U8(2), 2, 2, 1},
        {"snow with bytes after", MessageBytes(0, NOTIFY_WEATHER).U8(6).U32(9), 6, 6, 1},
        {"too short: ignored", MessageBytes(0, NOTIFY_WEATHER), 6, 6, 1},
        {"none", MessageBytes(0, NOTIFY_WEATHER).U8(0), 0, 0, 0},
    };
    for (const Row& row : rows) {
        OnNotifyWeather(*game, row.message.data(), row.message.size());
        EXPECT_EQ(game->mapEnvironment, row.environment) << row.name;
        EXPECT_EQ(game->weather, row.weather) << row.name;
        EXPECT_EQ(game->weatherActive, row.active) << row.name;
    }
    // The size of 0 has to be checked before the null pointer is read; the weather stays at the 0
    // of the last row.
    OnNotifyWeather(*game, nullptr, 0);
    EXPECT_EQ(game->weather, 0);
}

TEST_F(WeatherTest, TheTimeOfDayNotification) {
    // Two separate sounds, so that a row can tell which one was chosen: E31 for either kind of
    // night, E32 for day.
    client.data().WriteFile("sounds/E31.wav", Wave());
    client.data().WriteFile("sounds/E32.wav", Wave());
    game->soundsE[31] = std::make_unique<CSoundBuffer>(&client.host().audio(), &client.host(),
                                                       "sounds\\E31.wav", 0);
    game->soundsE[32] = std::make_unique<CSoundBuffer>(&client.host().audio(), &client.host(),
                                                       "sounds\\E32.wav", 0);
    struct Row {
        const char* name;
        uint8_t weather;
        std::vector<uint8_t> body;  // after the header; empty: too short
        uint8_t dayNight;
        int32_t isNight;
        const char* sound;  // nullptr: none
    };
    // State carries over from row to row: the value 7 and the short message both expect the
    // isNight of 1 left by the snowy night. Value 3 is stored as plain night and sets isNight only
    // while the weather is snow; under rain (3) or no weather (0) it puts isNight back to 0.
    const Row rows[] = {
        {"day", 0, {1}, DAYNIGHT_DAY, 0, "sounds\\E32.wav"},
        {"night", 5, {2}, DAYNIGHT_NIGHT, 0, "sounds\\E31.wav"},
        {"snowy night while it snows", 4, {3}, DAYNIGHT_NIGHT, 1, "sounds\\E31.wav"},
        {"another value is only stored", 0, {7}, 7, 1, nullptr},
        {"too short: ignored", 0, {}, 7, 1, nullptr},
        {"snowy night while it rains", 3, {3}, DAYNIGHT_NIGHT, 0, "sounds\\E31.wav"},
        {"snowy night without weather", 0, {3}, DAYNIGHT_NIGHT, 0, "sounds\\E31.wav"},
    };
    for (const Row& row : rows) {
        // Written directly instead of through ApplyWeather, so no rain loop starts and the
        // notification's own sound is the only one in play.
        game->weather = row.weather;
        game->backgroundDirty = 0;
        // An applied message writes 1 here, so a 9 that survives shows that the message was turned
        // away.
        game->screenFrame = 9;
        MessageBytes message(0, NOTIFY_TIME_OF_DAY);
        for (const uint8_t b : row.body) message.U8(b);
        const size_t plays = client.host().audio().Plays().size();
        OnNotifyTimeOfDay(*game, message.data(), message.size());
        EXPECT_EQ(dayNightMode, row.dayNight) << row.name;
        EXPECT_EQ(game->isNight, row.isNight) << row.name;
        const bool applied = !row.body.empty();
        EXPECT_EQ(game->backgroundDirty, applied ? 1 : 0) << row.name;
        EXPECT_EQ(game->screenFrame, applied ? 1 : 9) << row.name;
        if (row.sound == nullptr) {
            EXPECT_EQ(client.host().audio().Plays().size(), plays) << row.name;
        } else {
            // Stops the test unless exactly one sound was added, since the checks below read the
            // last entry as this row's.
            ASSERT_EQ(client.host().audio().Plays().size(), plays + 1) << row.name;
            EXPECT_EQ(client.host().audio().Plays().back().name, row.sound) << row.name;
            EXPECT_EQ(client.host().audio().Plays().back().pan, 0) << row.name;
        }
    }
}

TEST_F(WeatherTest, RainFallsSplashesAndStartsAgainAroundTheWindow) {
    game->ApplyWeather(1, 1);
    game->drawTime = 1000;
    // Starting both clocks at the same value makes the time since the last step exactly 0, so the
    // 29 ms below falls just short.
    game->weatherStepTime = 1000;
    // The fields are x, y, landX and stage. One particle stands at each turning point of a drop's
    // life: about to fall (0), about to splash (19), at its last splash stage (24) and still
    // waiting (-2).
    Particle(0) = {500, 700, 0, 0};
    Particle(1) = {500, 700, 0, 19};
    Particle(2) = {500, 700, 0, 24};
    Particle(3) = {500, 700, 0, -2};
    Particle(120) = {500, 700, 0, 3};  // past the 120 drops of light rain

    game->drawTime += 29;
    game->UpdateWeather();
    EXPECT_EQ(Particle(0).stage, 0) << "less than 30 ms: no step";

    // By now 59 ms have passed since the last step, yet each drop moves by one step only.
    Step();
    EXPECT_EQ(Particle(0).stage, 1);
    EXPECT_EQ(Particle(0).y, 739);
    EXPECT_EQ(Particle(0).x, 499);
    EXPECT_EQ(Particle(1).stage, 20) << "the splash stands still";
    EXPECT_EQ(Particle(1).y, 700);
    EXPECT_EQ(Particle(3).stage, -1) << "a waiting drop does not move";
    EXPECT_EQ(Particle(3).y, 700);
    // Weather 1 steps indexes 0 to 119 only, so this one keeps its stage of 3.
    EXPECT_EQ(Particle(120).stage, 3);
    // Restarted over the window: x from 32 * 100 + 100, y from 32 * 200 - 360.
    EXPECT_GE(Particle(2).x, 3300);
    EXPECT_LT(Particle(2).x, 3300 + 940);
    EXPECT_GE(Particle(2).y, 6040);
    EXPECT_LT(Particle(2).y, 6040 + 800);
    // A restarted drop waits 0 to 9 steps, a shorter spread than the 0 to 39 of a fresh field.
    EXPECT_LE(Particle(2).stage, 0);
    EXPECT_GT(Particle(2).stage, -10);
}

TEST_F(WeatherTest, WithTheWeatherOffFinishedParticlesAreParkedAndNotDrawn) {
    SpriteDrawLog log;
    struct Row {
        const char* name;
        uint8_t weather;
        int8_t stage;
        int8_t parkedStage;
    };
    for (const Row row : {Row{"rain", 2, 24, 30}, Row{"snow", 5, 79, 80}}) {
        game->ApplyWeather(1, row.weather);
        // Cleared by hand because ApplyWeather(0, 0) would also set the weather to 0, and the step
        // still needs the kind to know where a particle's life ends: past stage 24 for rain, past
        // 79 for snow.
        game->weatherActive = 0;  // the field dies out
        Particle(0) = {3300, 6500, 0, 5};
        Particle(1) = {3300, 6500, 0, row.stage};
        Step();
        EXPECT_EQ(Particle(0).stage, 6) << row.name << ": a falling particle finishes its fall";
        EXPECT_EQ(Particle(1).x, 0) << row.name;
        EXPECT_EQ(Particle(1).y, 0) << row.name;
        EXPECT_EQ(Particle(1).stage, row.parkedStage) << row.name;
        // A second step shows that the parked stage does not count on, for instance from 30 to 31.
        Step();
        EXPECT_EQ(Particle(1).stage, row.parkedStage) << row.name << ": parked for good";

        // ApplyWeather left the other particles at stages up to 0, and after two steps some may be
        // falling. Copying the parked one over them leaves particle 0 as the only one to draw.
        for (int i = 0; i < 600; ++i) {
            if (i != 0) Particle(i) = Particle(1);
        }
        log.draws.clear();
        game->DrawWeather();
        ASSERT_EQ(log.draws.size(), 1u) << row.name << ": only the falling one";
        // The position is read back from the particle instead of being written as a number,
        // because a falling flake drifts sideways at random.
        EXPECT_EQ(log.draws[0].x, Particle(0).x - 3200) << row.name;
    }
}

TEST_F(WeatherTest, SettledSnowAt640x480WithBothBarStyles) {
    SpriteDrawLog log;
    struct Row {
        const char* name;
        int16_t hudStyle;
        int16_t heldY;  // screen row the step holds the flake at
        int drawnY;
        bool drawnSettled;
    };
    // With a height H of 480 the small bar and no bar hold a flake at row 470, the full bar at
    // 426. Only the first two count as settled when drawn and are moved down to row 479.
    const Row rows[] = {
        {"small bar: held at H - 10, drawn on the last line", 1, 470, 479, true},
        {"no bar: the same", 2, 470, 479, true},
        {"full bar: held at H - 54, above the threshold, drawn where it is", 0, 426, 426, false},
    };
    for (const Row& row : rows) {
        game->hudStyle = row.hudStyle;
        game->ApplyWeather(1, 4);
        // The flake starts on row 479, already past the holding row of every style, so one step
        // must pull it back up to that row.
        Particle(0) = {3300, static_cast<int16_t>(6400 + 479), 0, 10};
        Step();
        EXPECT_EQ(Particle(0).y, 6400 + row.heldY) << row.name;
        // landX is a screen column, 3300 - 3200 = 100, while x stays a world position.
        EXPECT_EQ(Particle(0).landX, 100) << row.name;
        // A held flake's stage may or may not advance in a step, so both results are right.
        EXPECT_TRUE(Particle(0).stage == 10 || Particle(0).stage == 11) << row.name;

        // Moving x away from the landing column separates the two ways of drawing: a settled flake
        // uses landX and appears at 100, any other uses x and appears at 3350 - 3200 = 150.
        Particle(0).x = 3350;  // a settled flake stays where it landed
        Particle(0).stage = 45;
        log.draws.clear();
        game->DrawWeather();
        ASSERT_FALSE(log.draws.empty()) << row.name;
        // Other flakes may be falling and drawn as well; only the first draw, that of particle 0,
        // is checked.
        const auto& draw = log.draws[0];
        EXPECT_EQ(draw.y, row.drawnY) << row.name;
        if (row.drawnSettled) {
            EXPECT_EQ(draw.x, 100) << row.name;
            EXPECT_EQ(draw.frame, 45) << row.name;
        } else {
            EXPECT_EQ(draw.x, 150) << row.name;
            // A flake that is not drawn as settled flickers over up to three frames from its
            // stage, 45 to 47; a settled one shows its stage exactly.
            EXPECT_GE(draw.frame, 45) << row.name;
            EXPECT_LE(draw.frame, 47) << row.name;
        }
    }

    game->hudStyle = 1;
    Particle(0) = {3300, 6500, 0, 10};
    Step();
    EXPECT_EQ(Particle(0).y, 6506) << "a falling flake: (80 - 11) / 10 down";
    EXPECT_GE(Particle(0).x, 3299);
    EXPECT_LE(Particle(0).x, 3301);
    // landX stays 0 until the flake reaches the holding row.
    EXPECT_EQ(Particle(0).landX, 0);
}

TEST_F(WeatherTest, RainFramesAndTheDrawingOffsetAt800x600) {
    SetScreenMode(SCREEN_MODE_800X600);
    SpriteDrawLog log;
    game->ApplyWeather(1, 1);
    // Stage 5 is a falling stage that would be drawn, so it is the zero position that marks these
    // as parked.
    for (int i = 0; i < 120; ++i) Particle(i) = {0, 0, 0, 5};  // parked drops are skipped
    // Of these five only the falling drop and the splash are drawn: stage -1 still waits, 25 is
    // past the last splash stage, and index 120 is outside light rain.
    Particle(0) = {3300, 6500, 0, 7};
    Particle(1) = {3310, 6510, 0, 22};
    Particle(2) = {3320, 6520, 0, -1};
    Particle(3) = {3330, 6530, 0, 25};
    Particle(120) = {3340, 6540, 0, 1};  // past the 120 drops of light rain
    game->DrawWeather();
    ASSERT_EQ(log.draws.size(), 2u);
    // A falling drop's frame is not its stage: stage 7 shows frame 17, while a splash at stage 22
    // shows frame 22.
    EXPECT_EQ(log.draws[0].frame, 17);
    EXPECT_EQ(log.draws[0].x, 100);
    // Row 6500 - 6400 = 100, moved down by 120, the difference between 600 and 480 lines; x has no
    // such offset.
    EXPECT_EQ(log.draws[0].y, 100 + 120);
    EXPECT_EQ(log.draws[1].frame, 22) << "the splash";
    EXPECT_EQ(log.draws[1].y, 110 + 120);
}

// The additive lines and the bolt on a 640 x 480 drawing surface of each pixel layout.
class AdditiveLineTest : public ::testing::TestWithParam<platform::PixelLayout> {
  protected:
    void SetUp() override {
        host = std::make_unique<test_support::DisplayHost>(GetParam());
        game = std::make_unique<CGame>(*host);
        ASSERT_TRUE(game->display.Init(0, 1, 0));
        format = game->display.pixelFormat;
        greenMax = format == PIXEL_FORMAT_565 ? 63 : 31;
        // ComposePixel is used only for layouts that can be drawn per pixel; the other one gets a
        // plain value, enough to show that nothing changed.
        background = IsDrawableFormat(format) ? ComposePixel(format, 20, 20, 20) : 0x1234;
        game->display.drawSurface->Fill(background);
    }
    void TearDown() override { SetScreenMode(savedMode); }

    uint16_t At(int x, int y) const {
        return game->display.drawPixels[y * game->display.pitch + x];
    }
    // The background plus the added components at the strength, each capped.
    uint16_t Added(int r, int g, int b, double strength) const {
        // Example for the components 9, 40, 15 over 20: red gives 29, green 60 in 565 but is
        // capped to 31 in 555, and blue 35 is capped to 31.
        const auto add = [](int dest, int src, double s, int max) {
            return std::min(dest + static_cast<int>(src * s), max);
        };
        return ComposePixel(format, add(20, r, strength, 31), add(20, g, strength, greenMax),
                            add(20, b, strength, 31));
    }
    // Reads the visible 640 columns of each row through At, so whatever the pitch adds beyond them
    // is never counted.
    int Changed() const {
        int n = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) n += At(x, y) != background ? 1 : 0;
        }
        return n;
    }

    const int16_t savedMode = GetScreenMode();
    // The game keeps using this host, so the host is declared first and outlives it.
    std::unique_ptr<test_support::DisplayHost> host;
    std::unique_ptr<CGame> game;
    uint8_t format = 0;
    int greenMax = 0;
    uint16_t background = 0;
};

TEST_P(AdditiveLineTest, EachStepMovesBeforeItPlots) {
    if (!IsDrawableFormat(format)) {
        game->DrawAdditiveLine(10, 5, 14, 5, 9, 9, 9);
        game->DrawLightningBolt(100, 100, 300, 300, 0, 0, 1);
        EXPECT_EQ(Changed(), 0) << "nothing is drawn per pixel in this layout";
        return;
    }
    // Four steps long, but five pixels are plotted, x 11 to 15: a line of n steps along its longer
    // axis plots n + 1 pixels, missing its start and passing its end by one.
    game->DrawAdditiveLine(10, 5, 14, 5, 9, 40, 15);
    EXPECT_EQ(At(10, 5), background) << "the start itself";
    EXPECT_EQ(At(11, 5), Added(9, 40, 15, 1.0)) << "one step beyond the start";
    EXPECT_EQ(At(15, 5), Added(9, 40, 15, 1.0)) << "one step beyond the end";
    EXPECT_EQ(At(16, 5), background);
    EXPECT_EQ(Changed(), 5);

    game->display.drawSurface->Fill(background);
    // Ten pixels would run from x 637 to 646; only 637, 638 and 639 are on the screen.
    game->DrawAdditiveLine(636, 478, 645, 470, 5, 5, 5);
    EXPECT_EQ(At(637, 478), Added(5, 5, 5, 1.0));
    EXPECT_EQ(At(639, 476), Added(5, 5, 5, 1.0)) << "clipped at the right edge";
    EXPECT_EQ(Changed(), 3);
    game->display.drawSurface->Fill(background);
    // The eight pixels run from (-4, -4) to (3, 3), and the four from (0, 0) on are visible.
    // Clipping drops single pixels and does not end the line.
    game->DrawAdditiveLine(-5, -5, 2, 2, 5, 5, 5);
    EXPECT_EQ(At(0, 0), Added(5, 5, 5, 1.0)) << "clipped at the top-left";
    EXPECT_EQ(At(3, 3), Added(5, 5, 5, 1.0)) << "a diagonal ends one step beyond its end";
    EXPECT_EQ(Changed(), 4);
    // Lines whose last step lands on the screen's last pixels, each way.
    game->display.drawSurface->Fill(background);
    game->DrawAdditiveLine(631, 471, 638, 478, 5, 5, 5);
    game->DrawAdditiveLine(8, 8, 1, 1, 5, 5, 5);
    game->DrawAdditiveLine(1, 470, 1, 478, 5, 5, 5);
    game->DrawAdditiveLine(638, 3, 630, 1, 5, 5, 5);
    EXPECT_EQ(At(639, 479), Added(5, 5, 5, 1.0)) << "the bottom-right corner";
    EXPECT_EQ(At(0, 0), Added(5, 5, 5, 1.0)) << "the top-left corner";
    EXPECT_EQ(At(1, 479), Added(5, 5, 5, 1.0)) << "the bottom row";
    EXPECT_EQ(At(629, 1), Added(5, 5, 5, 1.0)) << "leftward, one step beyond the end";
    // The diagonals are 7 steps long and plot 8 pixels each, the other two are 8 steps long and
    // plot 9. None of them overlap, so the total is 34.
    EXPECT_EQ(Changed(), 8 + 8 + 9 + 9);
    game->display.drawSurface->Fill(background);
    game->DrawAdditiveLine(7, 7, 7, 7, 5, 5, 5);
    EXPECT_EQ(Changed(), 0) << "equal end points draw nothing";
}

// The bolt in the layouts that draw per pixel.
class LightningBoltTest : public AdditiveLineTest {};

TEST_P(LightningBoltTest, TheBoltEndsWithASparkEvenWhenCutOff) {
    game->effectSprites[6] = RecordedSprite("spark", game->display);
    SpriteDrawLog log;
    // The target is 4990 pixels away, about 499 segments at ten pixels each, so the limit of 100
    // segments ends the bolt long before it arrives.
    game->DrawLightningBolt(10, 240, 5000, 240, 0, 0, 1);
    EXPECT_GT(Changed(), 0);
    ASSERT_EQ(log.draws.size(), 1u) << "the spark after 100 segments";
    EXPECT_LE(log.draws[0].frame, 1);
    // The jitter is held to 20 pixels a segment: 100 segments reach at most 2000 pixels.
    // The bolt follows a guide point 10 pixels a segment, its jitter at most 20 a segment.
    EXPECT_GT(log.draws[0].x, 10 + 500);
    EXPECT_LE(log.draws[0].x, 10 + 2000);

    log.draws.clear();
    game->display.drawSurface->Fill(background);
    game->DrawLightningBolt(100, 100, 160, 100, 0, 0, 2);
    EXPECT_GT(Changed(), 0) << "a thin bolt";
    EXPECT_TRUE(log.draws.empty()) << "a thin bolt has no spark";

    game->display.drawSurface->Fill(background);
    game->DrawLightningBolt(100, 100, 160, 100, 0, 0, 3);
    EXPECT_EQ(Changed(), 0) << "no other style draws";
    EXPECT_TRUE(log.draws.empty());
    // 0x101 is 257, whose low byte is 1. The surface and the log are still empty from the call
    // before, so the one spark belongs to this bolt.
    game->DrawLightningBolt(100, 100, 160, 100, 0, 0, 0x101);
    EXPECT_GT(Changed(), 0) << "the style is taken as a byte: thick";
    EXPECT_EQ(log.draws.size(), 1u);
}

// The thick bolt's lines are drawn round each point of its core at once; near the screen's edges
// only what is on the screen. A bolt is the same shape wherever it starts, so the bolt moved
// across each edge draws on the screen what the whole bolt draws at those places.
TEST_P(LightningBoltTest, AThickBoltCutByTheEdgesDrawsWhatTheWholeBoltDraws) {
    // Start and end move together and the last three arguments stay fixed, so every bolt spans the
    // same 40 by 120 pixels.
    const auto drawBolt = [this](int dx, int dy) {
        game->DrawLightningBolt(300 + dx, 160 + dy, 340 + dx, 280 + dy, 3, -2, 1);
    };
    drawBolt(0, 0);
    const int pitch = game->display.pitch;
    // A copy, because the surface is filled again for each moved bolt.
    const std::vector<uint16_t> whole(game->display.drawPixels,
                                      game->display.drawPixels + 480 * pitch);
    const auto wholeAt = [&](int x, int y) {
        // Moved lookups can lie far outside the copy, such as x 639 + 318 = 957, so anything
        // beyond the inner area counts as background. The margin check below proves that this is
        // true of the whole bolt.
        const bool on = x >= 10 && y >= 10 && x < 630 && y < 470;
        return on ? whole[static_cast<size_t>(y * pitch + x)] : background;
    };
    const int wholeChanged = Changed();
    int changedInMargin = wholeChanged;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) changedInMargin -= wholeAt(x, y) != background ? 1 : 0;
    }
    ASSERT_GT(wholeChanged, 300);
    ASSERT_EQ(changedInMargin, 0) << "the whole bolt lies ten pixels or more inside the screen";

    struct Move {
        int dx;
        int dy;
    };
    // The bolt's pixels lie in x 299..338, y 159..289: each move puts an edge across its middle.
    for (const Move move : {Move{-318, 0}, Move{0, -225}, Move{321, 0}, Move{0, 256}}) {
        game->display.drawSurface->Fill(background);
        // The moves take the bolt's x range to -19..20 or 620..659 and its y range to -66..64 or
        // 415..545, across the left, right, top and bottom edges in turn.
        drawBolt(move.dx, move.dy);
        int differing = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x)
                differing += At(x, y) != wholeAt(x - move.dx, y - move.dy);
        }
        // These two bounds keep the comparison from passing trivially with a bolt that is entirely
        // off or entirely on the screen.
        EXPECT_GT(Changed(), 150) << move.dx << ", " << move.dy << ": partly on the screen";
        EXPECT_LT(Changed(), wholeChanged - 150) << move.dx << ", " << move.dy << ": partly off";
        // Counts errors both ways: pixels missing from the visible part and stray ones where the
        // whole bolt has none.
        EXPECT_EQ(differing, 0) << move.dx << ", " << move.dy;
    }

    // In 565 the top bit belongs to red, so the check below makes sense for 555 only.
    if (format != PIXEL_FORMAT_555) return;
    // 555 leaves the top bit unused: the bolt's pixels come out without it, as the additive
    // tables make them, and every other pixel keeps it.
    const auto marked = static_cast<uint16_t>(background | 0x8000);
    game->display.drawSurface->Fill(marked);
    drawBolt(0, 0);
    int differing = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint16_t drawn = wholeAt(x, y);
            differing += At(x, y) != (drawn == background ? marked : drawn) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The third layout is here for the early branch of the test, which expects lines and bolts to
// leave the surface untouched.
INSTANTIATE_TEST_SUITE_P(Layouts, AdditiveLineTest,
                         ::testing::Values(platform::PixelLayout::k565, platform::PixelLayout::k555,
                                           platform::PixelLayout::kBgr565));
// Only layouts that draw per pixel, since these tests expect a bolt to change pixels.
INSTANTIATE_TEST_SUITE_P(Layouts, LightningBoltTest,
                         ::testing::Values(platform::PixelLayout::k565,
                                           platform::PixelLayout::k555));

}  // namespace
