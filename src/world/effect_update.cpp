// Stepping the live effects once per in-world frame: each effect whose delay has passed
// advances a frame, projectiles and particles move, follow-up effects spawn, finished ones go.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>

#include "core/game.h"
#include "media/screen_mode.h"
#include "media/sound.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/effect.h"
#include "world/map_data.h"

namespace {

constexpr int kHighestType = 252;

// A rule steps one effect of its type; true when the effect is to be removed.
using Rule = bool (*)(CGame&, CEffect&);

// Positions come from server messages: arithmetic on them is done wide and wrapped to the
// field's width, so that no value can overflow.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(value);
}

int64_t CellPixel(int32_t cell) {
    return int64_t{32} * cell;
}

void Spawn(CGame& game, int type, int64_t x, int64_t y, int startFrame, int32_t param) {
    game.AddEffect(static_cast<int16_t>(type), Wrap(x), Wrap(y), 0, 0,
                   static_cast<int8_t>(startFrame), param);
}

// A follow-up that flies from the effect's source to a destination of its own.
void Launch(CGame& game, const CEffect& from, int type, int64_t c, int64_t d) {
    game.AddEffect(static_cast<int16_t>(type), from.sourceX, from.sourceY, Wrap(c), Wrap(d), 0, 1);
}

// How far a follow-up lands from a point: x = at + sign * (r(spread) - spread / 2).
struct Spread {
    int8_t sign;  // -1: at - r(n) + n/2;  +1: at + r(n) - n/2
    int16_t x;
    int16_t y;
};
constexpr Spread Minus(int n) {
    return {-1, static_cast<int16_t>(n), static_cast<int16_t>(n)};
}
constexpr Spread Plus(int n) {
    return {1, static_cast<int16_t>(n), static_cast<int16_t>(n)};
}

int64_t Scattered(CGame& game, int64_t at, int8_t sign, int n) {
    const int r = game.host.random().Below(n);
    return sign < 0 ? at - r + n / 2 : at + r - n / 2;
}

// count follow-ups of a type scattered round (x, y), each starting -r(startRange) frames early.
void Scatter(CGame& game, int count, int type, int64_t x, int64_t y, Spread spread, int startRange,
             int32_t param) {
    for (int i = 0; i < count; ++i) {
        const int64_t sx = Scattered(game, x, spread.sign, spread.x);
        const int64_t sy = Scattered(game, y, spread.sign, spread.y);
        const int start = -game.host.random().Below(startRange);
        Spawn(game, type, sx, sy, start, param);
    }
}

// A spark: a short-lived type 8 flash near a point.
void SparkAt(CGame& game, int64_t x, int64_t y) {
    Scatter(game, 1, 8, x, y, Plus(20), 4, 1);
}

void Spark(CGame& game, const CEffect& e, int count = 1) {
    for (int i = 0; i < count; ++i) SparkAt(game, e.posX, e.posY);
}

// ---- Moving ----

// No map reaches this far: a position or goal beyond it is bad data, and the effect is dropped
// rather than flown across billions of pixels.
constexpr int64_t kFarthestPixel = int64_t{1} << 20;

enum class Flight { kFlying, kArrived, kLost };

// Steps the effect `pixels` along the straight line toward (goalX, goalY), carrying its error
// term; arrival is both coordinates within 2 pixels of the goal.
Flight Fly(CGame& game, CEffect& e, int64_t goalX, int64_t goalY, int pixels) {
    for (const int64_t v : {int64_t{e.posX}, int64_t{e.posY}, goalX, goalY}) {
        if (std::llabs(v) > kFarthestPixel) return Flight::kLost;
    }
    int x = e.posX;
    int y = e.posY;
    int error = e.lineError;
    game.misc.GetLinePoint(e.posX, e.posY, static_cast<int>(goalX), static_cast<int>(goalY), &x, &y,
                           &error, pixels);
    e.posX = x;
    e.posY = y;
    e.lineError = error;
    const bool arrived = std::llabs(goalX - x) <= 2 && std::llabs(goalY - y) <= 2;
    return arrived ? Flight::kArrived : Flight::kFlying;
}

// The goals of the projectiles: the destination cell, 40 pixels above it, or a map pixel.
Flight FlyToCell(CGame& game, CEffect& e, int pixels) {
    return Fly(game, e, CellPixel(e.destX), CellPixel(e.destY), pixels);
}
Flight FlyAboveCell(CGame& game, CEffect& e, int pixels) {
    return Fly(game, e, CellPixel(e.destX), CellPixel(e.destY) - 40, pixels);
}
Flight FlyToPixel(CGame& game, CEffect& e, int pixels) {
    return Fly(game, e, e.destX, e.destY, pixels);
}

// ---- Sounds ----

// Every update sound is effect sound 1, placed by the destination cell against the cell the
// effect sounds are heard from at the screen size (the player's); each kind keeps its own pan
// and distance rule.
enum class Heard { kPanned, kCentred, kNear };

void PlayStepSound(CGame& game, const CEffect& e, Heard heard) {
    const HearingCell centre = HearingCellOffset();
    const int64_t dx = int64_t{e.destX} - game.viewX / 32 - centre.x;
    const int64_t dy = int64_t{e.destY} - game.viewY / 32 - centre.y;
    const int64_t far = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t distance = heard == Heard::kNear ? far - 10 : far;
    const int64_t pan = heard == Heard::kPanned ? 1000 * dx : dx;
    auto toInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    };
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSpellImpact, toInt(distance), toInt(pan));
}

// ---- Frames ----

bool Finished(const CEffect& e) {
    return e.frame > e.frameCount;
}
bool WithinFrames(const CEffect& e) {
    return e.frame >= 0 && e.frame <= e.frameCount;
}

bool UpdateFinish(CGame&, CEffect& e) {
    return Finished(e);
}

// ---- Bursts and drifting particles ----

// On frame 1 a burst of count follow-ups round the effect; removed at its last frame.
bool FirstFrameBurst(CGame& game, CEffect& e, int count, int type, Spread spread) {
    if (e.frame == 1) Scatter(game, count, type, e.posX, e.posY, spread, 2, 1);
    return e.frame >= e.frameCount;
}
bool UpdateShower(CGame& game, CEffect& e) {
    // The parameter counts the drops; no more than the effect table holds.
    return FirstFrameBurst(game, e, std::clamp(e.param, 0, kEffectSlots), 11, Minus(30));
}
bool UpdateBurst5(CGame& game, CEffect& e) {
    return FirstFrameBurst(game, e, 5, 9, Minus(10));
}
bool UpdateBurst3(CGame& game, CEffect& e) {
    return FirstFrameBurst(game, e, 3, 9, Minus(10));
}
bool UpdateBurst11(CGame& game, CEffect& e) {
    return FirstFrameBurst(game, e, 11, 9, Minus(40));
}

bool UpdateExplosion(CGame& game, CEffect& e) {
    if (e.frame == 1) Scatter(game, 5, 12, e.posX, e.posY, Minus(10), 2, 1);
    if (e.frame == 7) Scatter(game, 3, 15, e.posX, e.posY, Minus(10), 0, 1);
    return Finished(e);
}

void Drift(CEffect& e) {
    e.posX = Wrap(int64_t{e.posX} + e.speedX);
    e.posY = Wrap(int64_t{e.posY} + e.speedY);
}
bool UpdateFalling(CGame&, CEffect& e) {
    Drift(e);
    e.speedY = Wrap(int64_t{e.speedY} + 1);
    return Finished(e);
}
bool UpdateDrift(CGame&, CEffect& e) {
    Drift(e);
    return Finished(e);
}

bool UpdateRisingWisp(CGame& game, CEffect& e) {
    if (e.frame < 15) {
        e.posX = Wrap(int64_t{e.posX} + (game.host.random().Below(2) == 0 ? -1 : 1));
        e.posY = Wrap(int64_t{e.posY} - 1);
    }
    return Finished(e);
}

bool UpdateJitter(CGame& game, CEffect& e) {
    if (WithinFrames(e)) {
        const int dx = game.host.random().Below(3) - 1;
        const int dy = game.host.random().Below(3) - 1;
        e.posX = Wrap(int64_t{e.posX} + dx);
        e.posY = Wrap(int64_t{e.posY} + dy);
    }
    return Finished(e);
}

bool UpdateSmoke(CGame& game, CEffect& e) {
    if (WithinFrames(e)) {
        const int dx = game.host.random().Below(3) - 1;
        const int rise = 4 + game.host.random().Below(2);
        e.posX = Wrap(int64_t{e.posX} + dx);
        e.posY = Wrap(int64_t{e.posY} - rise);
    }
    return Finished(e);
}

bool UpdateStarFall(CGame& game, CEffect& e) {
    if (e.frame == 9) {
        for (int i = 0; i < 5; ++i) {
            const int64_t x = int64_t{e.posX} + game.host.random().Below(100) - 50;
            const int64_t y = int64_t{e.posY} + game.host.random().Below(70) - 35;
            Spawn(game, 51, x, y, 0, 0);
        }
    }
    return Finished(e);
}

// ---- Homing ----

// The steering of a homing effect by the direction toward its target, per direction 1..8.
struct Steer {
    int8_t dx;
    int8_t dy;
};
constexpr Steer kSteer[9] = {{0, 0}, {0, -2}, {2, -2}, {2, 0},  {2, 2},
                             {0, 2}, {-2, 2}, {-2, 0}, {-2, -2}};
constexpr int kHomingTopSpeed = 10;
constexpr int kHomingLoopFrame = 10;
constexpr int64_t kHomingRise = 100;

bool UpdateHoming(CGame& game, CEffect& e) {
    const int direction = game.misc.GetDirection(e.posX, e.posY, e.targetX, e.targetY);
    const Steer& steer = kSteer[direction >= 1 && direction <= 8 ? direction : 0];
    e.speedX = std::clamp(e.speedX + steer.dx, -kHomingTopSpeed, kHomingTopSpeed);
    e.speedY = std::clamp(e.speedY + steer.dy, -kHomingTopSpeed, kHomingTopSpeed);
    Drift(e);
    e.targetY = Wrap(int64_t{e.targetY} - 1);
    if (e.frame > kHomingLoopFrame) e.frame = 0;
    return std::llabs(int64_t{e.sourceY} - e.targetY) > kHomingRise;
}

// ---- Projectiles ----

bool UpdateArrow(CGame& game, CEffect& e) {
    return FlyAboveCell(game, e, 70) != Flight::kFlying;
}

bool UpdateSlowBolt(CGame& game, CEffect& e) {
    return FlyAboveCell(game, e, 10) != Flight::kFlying;
}

bool UpdateFireball(CGame& game, CEffect& e) {
    const Flight flight = FlyToPixel(game, e, 40);
    if (flight == Flight::kLost) return true;
    Spark(game, e);
    if (flight == Flight::kFlying) return false;
    Spawn(game, 18, e.destX, e.destY, 0, 1);
    Scatter(game, 5, 9, e.posX, e.posY, Minus(40), 2, 1);
    return true;
}

bool UpdateMissile(CGame& game, CEffect& e) {
    const Flight flight = FlyAboveCell(game, e, 50);
    if (flight == Flight::kLost) return true;
    Scatter(game, 5, 8, e.posX, e.posY, Minus(20), 0, 1);
    return flight == Flight::kArrived;
}

bool UpdateIceShard(CGame& game, CEffect& e) {
    const Flight flight = FlyToPixel(game, e, 50);
    if (flight == Flight::kLost) return true;
    Scatter(game, 1, 33, e.posX, e.posY, Plus(30), 4, 1);
    if (flight == Flight::kFlying) return false;
    Spawn(game, 33, e.destX, e.destY, 0, 1);
    return true;
}

bool UpdateMeteorShard(CGame& game, CEffect& e) {
    const Flight flight = FlyToPixel(game, e, 50);
    if (flight == Flight::kLost) return true;
    Scatter(game, 1, 48, e.posX, e.posY, Plus(30), 0, 1);
    Scatter(game, 1, 51, e.posX, e.posY, Plus(20), 0, 0);
    if (flight == Flight::kFlying) return false;
    Spawn(game, 49, e.posX, e.posY, 0, 1);
    return true;
}

bool UpdateCreep(CGame& game, CEffect& e) {
    if (FlyToCell(game, e, 10) == Flight::kLost) return true;
    return Finished(e);
}

// The spell projectiles that burst into one effect at the destination.
struct Bolt {
    int16_t type;
    int8_t sparks;    // per step
    int16_t landing;  // the effect at the destination
};
constexpr Bolt kBolts[] = {{100, 1, 7}, {110, 2, 6}, {120, 0, 5}, {137, 3, 10}};

bool UpdateBolt(CGame& game, CEffect& e) {
    const Bolt* const bolt = std::find_if(std::begin(kBolts), std::end(kBolts),
                                          [&e](const Bolt& b) { return b.type == e.type; });
    if (bolt == std::end(kBolts)) return true;
    const Flight flight = FlyToCell(game, e, 50);
    if (flight == Flight::kLost) return true;
    Spark(game, e, bolt->sparks);
    if (flight == Flight::kFlying) return false;
    Spawn(game, bolt->landing, CellPixel(e.destX), CellPixel(e.destY), 0, 1);
    return true;
}

// Follow-ups placed round the destination cell's pixel, each with its own start frame.
struct Placed {
    int16_t type;
    int16_t dx;
    int16_t dy;
    int8_t start;
};
using Quad = std::array<Placed, 4>;
constexpr Quad kMeteorQuad = {{{5, 0, 0, 0}, {5, -30, -15, -7}, {5, 35, -30, -5}, {5, 20, 30, -3}}};
constexpr Quad kFireQuad = {
    {{30, 0, 0, 0}, {31, -30, -15, -7}, {31, 35, -30, -5}, {31, 20, 30, -3}}};
constexpr Quad kStormQuad = {
    {{252, 0, 0, 0}, {252, -30, -15, -7}, {252, -35, -30, -5}, {252, 20, 30, -3}}};
constexpr Quad kStarQuad = {
    {{40, 0, 0, 0}, {40, -30, -15, -10}, {40, 35, -30, -6}, {40, 20, 30, -3}}};
constexpr Quad kBlizzardQuad = {
    {{56, 0, 0, 0}, {56, -30, -15, -10}, {56, 35, -30, -6}, {56, 20, 30, -3}}};

void PlaceQuad(CGame& game, const CEffect& e, const Quad& quad) {
    for (const Placed& p : quad) {
        Spawn(game, p.type, CellPixel(e.destX) + p.dx, CellPixel(e.destY) + p.dy, p.start, 1);
    }
}

bool FlyThenQuad(CGame& game, CEffect& e, const Quad& quad) {
    const Flight flight = FlyToCell(game, e, 50);
    if (flight == Flight::kFlying) return false;
    if (flight == Flight::kArrived) PlaceQuad(game, e, quad);
    return true;
}
bool UpdateMeteor(CGame& game, CEffect& e) {
    return FlyThenQuad(game, e, kMeteorQuad);
}
bool UpdateFireMeteor(CGame& game, CEffect& e) {
    return FlyThenQuad(game, e, kFireQuad);
}
bool UpdateStormMeteor(CGame& game, CEffect& e) {
    return FlyThenQuad(game, e, kStormQuad);
}

bool UpdateStarRain(CGame& game, CEffect& e) {
    PlaceQuad(game, e, kStarQuad);
    return true;
}

bool UpdateBlizzard(CGame& game, CEffect& e) {
    PlaceQuad(game, e, kBlizzardQuad);
    for (int i = 0; i < 4; ++i) {
        const int64_t x = CellPixel(e.destX) - 50 + game.host.random().Below(100);
        const int64_t y = CellPixel(e.destY) - 35 + game.host.random().Below(70);
        const int start = -game.host.random().Below(10);
        Spawn(game, 56, x, y, start, 1);
    }
    return true;
}

bool UpdateFlameWall(CGame& game, CEffect& e) {
    const Flight flight = FlyToCell(game, e, 50);
    if (flight == Flight::kLost) return true;
    Spark(game, e);
    if (flight == Flight::kArrived) return true;
    const int64_t x = CellPixel(e.destX);
    const int64_t y = CellPixel(e.destY);
    Spawn(game, 35, x + 22, y - 15, -7, 1);
    Spawn(game, 36, x - 22, y - 7, -7, 1);
    Spawn(game, 36, x + 30, y - 22, -5, 1);
    Spawn(game, 36, x + 12, y + 22, -3, 1);
    return false;
}

// 192, 196, 197, 198: a trail of two follow-up types; they end by frames, not on arrival.
struct Trail {
    int16_t type;
    int16_t first;   // at r(30) round the position, parameter 1
    int16_t second;  // at r(20) round the position, parameter 0
};
constexpr Trail kTrails[] = {{192, 7, 7}, {196, 80, 80}, {197, 168, 168}, {198, 14, 15}};

bool UpdateTrail(CGame& game, CEffect& e) {
    const Trail* const trail = std::find_if(std::begin(kTrails), std::end(kTrails),
                                            [&e](const Trail& t) { return t.type == e.type; });
    if (trail == std::end(kTrails)) return true;
    if (FlyToCell(game, e, 40) == Flight::kLost) return true;
    Scatter(game, 1, trail->first, e.posX, e.posY, Plus(30), 0, 1);
    Scatter(game, 1, trail->second, e.posX, e.posY, Plus(20), 0, 0);
    if (e.frame >= e.frameCount) return true;
    PlayStepSound(game, e, Heard::kNear);
    return false;
}

// ---- Falling stones (41..49): they drop from above and land with dust ----

struct Fall {
    int16_t type;
    int8_t gain;      // added to the fall speed per step
    int16_t landing;  // the effect where it lands; 0: it lands without one
};
constexpr Fall kFalls[] = {{41, 1, 50}, {42, 1, 50}, {43, 1, 50}, {44, 1, 50}, {45, 1, 0},
                           {46, 1, 0},  {47, 4, 50}, {48, 4, 50}, {49, 4, 72}};
constexpr int kFallStartFrame = 7;

bool UpdateFall(CGame& game, CEffect& e) {
    const Fall* const fall = std::find_if(std::begin(kFalls), std::end(kFalls),
                                          [&e](const Fall& f) { return f.type == e.type; });
    if (fall == std::end(kFalls)) return true;
    if (e.frame >= kFallStartFrame) {
        e.posX = Wrap(int64_t{e.posX} - 1);
        e.posY = Wrap(int64_t{e.posY} + e.param);
        e.param = Wrap(int64_t{e.param} + fall->gain);
    }
    if (!Finished(e)) return false;
    if (fall->landing != 0) {
        Spawn(game, fall->landing, e.posX, e.posY, 0, 1);
        Scatter(game, 3, 14, e.posX, e.posY, Plus(20), 0, 0);
        Scatter(game, 2, 51, e.posX, e.posY, Plus(20), 0, 0);
    }
    return true;
}

// 60, 181: a comet coming down at a slant with a tail of embers, exploding where it ends.
bool UpdateComet(CGame& game, CEffect& e) {
    if (WithinFrames(e)) {
        e.posX = Wrap(int64_t{e.posX} - 30);
        e.posY = Wrap(int64_t{e.posY} + 46);
        Spawn(game, 62, e.posX, e.posY, 0, 0);
        return false;
    }
    if (!Finished(e)) return false;
    Spawn(game, 61, e.posX, e.posY, 0, 0);
    Spawn(game, 63, e.posX, e.posY, 0, 0);
    Scatter(game, 5, 12, e.posX, e.posY, Minus(10), 2, 1);
    return true;
}

// ---- Lightning ----

bool UpdateLightning(CGame& game, CEffect& e) {
    if (WithinFrames(e)) {
        e.speedX = 5 - game.host.random().Below(10);
        e.speedY = 5 - game.host.random().Below(10);
        return false;
    }
    if (!Finished(e)) return false;
    Spawn(game, 10, CellPixel(e.destX), CellPixel(e.destY), 0, 1);
    return true;
}

// ---- Volleys: one effect that launches others, then goes ----

bool UpdateTripleShot(CGame& game, CEffect& e) {
    const int32_t c = e.destX;
    const int32_t d = e.destY;
    Launch(game, e, 110, int64_t{c} - 1, int64_t{d} - 1);
    Launch(game, e, 110, int64_t{c} + 1, int64_t{d} - 1);
    Launch(game, e, 110, int64_t{c} + 1, int64_t{d} + 1);
    // The volley has no position of its own: its spark flashes where the shots aim.
    SparkAt(game, CellPixel(c), CellPixel(d));
    PlayStepSound(game, e, Heard::kPanned);
    Spawn(game, 7, CellPixel(c), CellPixel(d), 0, 1);
    return true;
}

bool UpdateBoltVolley(CGame& game, CEffect& e) {
    if (!WithinFrames(e)) return Finished(e);
    Launch(game, e, 137, e.destX, e.destY);
    PlayStepSound(game, e, Heard::kPanned);
    return false;
}

bool UpdateFireballRain(CGame& game, CEffect& e) {
    if (!WithinFrames(e)) return Finished(e);
    const int64_t x = CellPixel(e.destX) - game.host.random().Below(100) + 50;
    const int64_t y = CellPixel(e.destY) - game.host.random().Below(100) + 50;
    Launch(game, e, 16, x, y);
    PlayStepSound(game, e, Heard::kCentred);
    return false;
}

bool UpdateMeteorShower(CGame& game, CEffect& e) {
    if (!WithinFrames(e)) return Finished(e);
    const int64_t x = CellPixel(e.destX) + game.host.random().Below(120) - 60;
    const int64_t y = CellPixel(e.destY) + game.host.random().Below(120) - 60;
    Launch(game, e, 71, x, y);
    PlayStepSound(game, e, Heard::kCentred);
    return false;
}

bool UpdateIceStorm(CGame& game, CEffect& e) {
    if (Finished(e)) return true;
    if (e.frame % 2 == 0) {
        const int64_t x = CellPixel(e.destX) - game.host.random().Below(60) + 30;
        const int64_t y = CellPixel(e.destY) - game.host.random().Below(60) + 30;
        Launch(game, e, 34, x, y);
        PlayStepSound(game, e, Heard::kCentred);
    }
    return false;
}

bool UpdateChainLightning(CGame& game, CEffect& e) {
    if (!WithinFrames(e)) return Finished(e);
    const int64_t c = int64_t{e.destX} + game.host.random().Below(3) - 1;
    const int64_t d = int64_t{e.destY} + game.host.random().Below(3) - 1;
    Launch(game, e, 151, c, d);
    PlayStepSound(game, e, Heard::kCentred);
    return false;
}

bool UpdateEarthquake(CGame& game, CEffect& e) {
    if (!Finished(e)) return false;
    Spawn(game, 68, CellPixel(e.destX), CellPixel(e.destY), 0, 1);
    return true;
}

bool UpdatePulse(CGame& game, CEffect& e) {
    if (!WithinFrames(e)) return Finished(e);
    Spawn(game, e.type == 209 ? 207 : 208, CellPixel(e.destX), CellPixel(e.destY), 0, 1);
    return false;
}

// Rocks thrown up round the destination: count of a type (+ r(variety)), their starts one
// frame apart from firstStart down.
void RockSpread(CGame& game, const CEffect& e, int count, int type, int variety, int firstStart) {
    for (int i = 0; i < count; ++i) {
        const int kind = type + game.host.random().Below(variety);
        const int64_t x = CellPixel(e.destX) + game.host.random().Below(100) - 40;
        const int64_t y = CellPixel(e.destY) + game.host.random().Below(90) - 45;
        Spawn(game, kind, x, y, firstStart - i, 1);
    }
}

bool UpdateRockBurst(CGame& game, CEffect& e) {
    Spawn(game, 41, CellPixel(e.destX), CellPixel(e.destY), 0, 1);
    RockSpread(game, e, 14, 41, 3, -1);
    RockSpread(game, e, 6, 45, 2, -11);
    return true;
}

bool UpdateRockStorm(CGame& game, CEffect& e) {
    const int64_t x = CellPixel(e.destX);
    const int64_t y = CellPixel(e.destY);
    Spawn(game, 44, x, y, 0, 1);
    for (int i = 0; i < 8; ++i) {
        const int64_t rx = x + game.host.random().Below(110) - 45;
        const int64_t ry = y + game.host.random().Below(100) - 50;
        const int start = -game.host.random().Below(3);
        Spawn(game, 44, rx, ry, start, 1);
    }
    for (int i = 0; i < 16; ++i) {
        const int64_t rx = x + game.host.random().Below(110) - 45;
        const int64_t ry = y + game.host.random().Below(100) - 50;
        Spawn(game, 44, rx, ry, -1 - i, 1);
    }
    RockSpread(game, e, 8, 45, 2, -11);
    return true;
}

// ---- The screen-space celebration (200..202): bursts at fixed screen points ----

// A burst somewhere right of and below the screen's centre.
void SpawnAtScreenPoint(CGame& game, int type) {
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return;
    const int x = w / 2 + game.host.random().Below(160);
    const int y = h / 2 + game.host.random().Below(120);
    Spawn(game, type, x, y, 0, 1);
}

void SpawnSparkles(CGame& game, const CEffect& e, int firstDx) {
    const int64_t sx = e.sourceX;
    const int64_t sy = e.sourceY;
    Spawn(game, 203, sx + firstDx, sy + 120, 0, 0);
    Spawn(game, 204, sx - 10, sy + 70, 0, 0);
    Spawn(game, 205, sx - 10, sy + 75, 0, 0);
}

bool UpdateCelebration(CGame& game, CEffect& e) {
    if (e.frame < e.frameCount) {
        SpawnSparkles(game, e, 40);
        Spawn(game, 206, int64_t{e.sourceX} - 7, int64_t{e.sourceY} + 27, 0, 0);
        SpawnAtScreenPoint(game, 201);
        SpawnAtScreenPoint(game, 202);
    }
    return true;
}

bool UpdateCelebration2(CGame& game, CEffect& e) {
    if (e.frame < e.frameCount) {
        SpawnSparkles(game, e, 110);
        SpawnAtScreenPoint(game, 202);
    }
    return true;
}

bool UpdateCelebration3(CGame& game, CEffect& e) {
    if (e.frame < e.frameCount) {
        SpawnSparkles(game, e, 65);
        Spawn(game, 206, int64_t{e.sourceX} - 7, int64_t{e.sourceY} + 27, 0, 0);
    }
    return true;
}

// The rule of each type; every type without one of its own ends after its last frame.
const std::array<Rule, kHighestType + 1>& UpdateRules() {
    static const std::array<Rule, kHighestType + 1> rules = [] {
        std::array<Rule, kHighestType + 1> r{};
        r.fill(&UpdateFinish);
        const auto set = [&r](std::initializer_list<int> types, Rule rule) {
            for (const int type : types) r[static_cast<size_t>(type)] = rule;
        };
        set({1}, &UpdateShower);
        set({2}, &UpdateArrow);
        set({5, 30, 31, 252}, &UpdateExplosion);
        set({6}, &UpdateBurst5);
        set({7}, &UpdateBurst3);
        set({9, 11}, &UpdateFalling);
        set({10}, &UpdateBurst11);
        set({12}, &UpdateDrift);
        set({13}, &UpdateRisingWisp);
        set({16}, &UpdateFireball);
        set({17}, &UpdateHoming);
        set({20, 21, 22, 23, 24, 25, 26, 27}, &UpdateMissile);
        set({34}, &UpdateIceShard);
        set({40, 56}, &UpdateStarFall);
        set({41, 42, 43, 44, 45, 46, 47, 48, 49}, &UpdateFall);
        set({60, 181}, &UpdateComet);
        set({62}, &UpdateJitter);
        set({65}, &UpdateSmoke);
        set({71}, &UpdateMeteorShard);
        set({81}, &UpdateCreep);
        set({100, 110, 120, 137}, &UpdateBolt);
        set({130}, &UpdateMeteor);
        set({161}, &UpdateFireMeteor);
        set({251}, &UpdateStormMeteor);
        set({143, 151}, &UpdateLightning);
        set({145}, &UpdateStarRain);
        set({147}, &UpdateTripleShot);
        set({156}, &UpdateBoltVolley);
        set({157}, &UpdateRockBurst);
        set({160}, &UpdateFireballRain);
        set({163}, &UpdateBlizzard);
        set({164}, &UpdateEarthquake);
        set({170}, &UpdateIceStorm);
        set({172}, &UpdateRockStorm);
        set({174}, &UpdateChainLightning);
        set({182}, &UpdateFlameWall);
        set({191}, &UpdateMeteorShower);
        set({192, 196, 197, 198}, &UpdateTrail);
        set({200}, &UpdateCelebration);
        set({201}, &UpdateCelebration2);
        set({202}, &UpdateCelebration3);
        set({209, 210}, &UpdatePulse);
        set({250}, &UpdateSlowBolt);
        return r;
    }();
    return rules;
}

Rule RuleOf(int16_t type) {
    if (type < 0 || type > kHighestType) return &UpdateFinish;
    return UpdateRules()[static_cast<size_t>(type)];
}

}  // namespace

int CGame::UpdateEffects() {
    // Effects keep pace with the player's own animation when the frame rate drops.
    const uint32_t lag = mapData != nullptr ? static_cast<uint32_t>(mapData->playerLag) : 0;
    const uint32_t now = drawTime + lag;
    int advanced = 0;
    for (std::unique_ptr<CEffect>& slot : effects) {
        CEffect* const effect = slot.get();
        if (effect == nullptr) continue;
        if (now - effect->lastFrameTime <= effect->frameDelay) continue;
        effect->lastFrameTime = now;
        effect->frame = static_cast<int8_t>(effect->frame + 1);
        effect->prevX = effect->posX;
        effect->prevY = effect->posY;
        advanced = 1;
        // Follow-ups the rule creates take other slots; this one stays where it is.
        if (RuleOf(effect->type)(*this, *effect)) slot.reset();
    }
    return advanced;
}
