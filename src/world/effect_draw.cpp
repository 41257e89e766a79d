// Drawing the live effects in two passes: the glow pass (halos and ground marks, under the
// objects) and the effect layer (over them), each type by its row of sprite draws.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>

#include "core/game.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/effect.h"

namespace {

constexpr int kHighestType = 252;

// The blitters an effect is drawn with.
enum class Blit : uint8_t {
    kPlain,   // colour-keyed copy
    kAdd,     // additive, key pixels included
    kAddKey,  // additive, key pixels skipped
    kAdd70,   // additive at 70 %, 50 % and 25 %, key pixels included
    kAdd50,
    kAdd25,
    kAdd50Key,  // additive at 50 % and 25 %, key pixels skipped
    kAdd25Key,
    kAverage,     // half transparent
    kSilhouette,  // the destination darkened under the frame
    kSubtract,    // the frame taken away from the destination, by a further amount
    kFade,        // additive, each component shifted by the same amount
};

// Where a draw lies on the screen, before the row's offset.
enum class At : uint8_t {
    kPos,     // the effect's map position
    kDest,    // the destination cell's pixel
    kSource,  // the source as a map pixel
    kPrev,    // the position before the last step
    kScreen,  // the position taken as a screen point
    kFixed,   // the row's offset alone, a screen point
    kDrift,   // the position plus the frame times the destination, a pixel velocity
};

// The frame drawn: base + perFrame * f + perDirection * direction + r(random).
struct FrameRule {
    int8_t base = 0;
    int8_t perFrame = 1;
    int8_t perDirection = 0;
    uint8_t random = 0;
};

constexpr int8_t kNoFade = std::numeric_limits<int8_t>::max();

// One sprite draw of a type. After frame fadeAfter the draw becomes a fade by
// fadeBase + fadePerFrame * f, of frame fadeFrame (the row's frame when negative).
struct Piece {
    int16_t sprite = -1;
    Blit blit = Blit::kAdd;
    int8_t amount = 0;  // the shift of a fade, the extra of a subtraction
    FrameRule frame{};
    At at = At::kPos;
    int16_t dx = 0;
    int16_t dy = 0;
    int8_t fadeAfter = kNoFade;
    int8_t fadeBase = 0;
    int8_t fadePerFrame = 0;
    int8_t fadeFrame = -1;
    bool skipNegative = false;  // nothing while the effect's frame is negative

    constexpr Piece Frame(int base, int perFrame = 0) const {
        Piece p = *this;
        p.frame.base = static_cast<int8_t>(base);
        p.frame.perFrame = static_cast<int8_t>(perFrame);
        return p;
    }
    constexpr Piece Random(int base, int n) const {
        Piece p = Frame(base);
        p.frame.random = static_cast<uint8_t>(n);
        return p;
    }
    constexpr Piece ByDirection(int perDirection, int base, int n) const {
        Piece p = Random(base, n);
        p.frame.perDirection = static_cast<int8_t>(perDirection);
        return p;
    }
    constexpr Piece Place(At where, int x = 0, int y = 0) const {
        Piece p = *this;
        p.at = where;
        p.dx = static_cast<int16_t>(x);
        p.dy = static_cast<int16_t>(y);
        return p;
    }
    constexpr Piece Below(int y) const { return Place(At::kPos, 0, y); }
    constexpr Piece FadeAfter(int last, int base, int perFrame, int frame = -1) const {
        Piece p = *this;
        p.fadeAfter = static_cast<int8_t>(last);
        p.fadeBase = static_cast<int8_t>(base);
        p.fadePerFrame = static_cast<int8_t>(perFrame);
        p.fadeFrame = static_cast<int8_t>(frame);
        return p;
    }
    constexpr Piece SkipNegative() const {
        Piece p = *this;
        p.skipNegative = true;
        return p;
    }
};

constexpr Piece Use(int sprite, Blit blit, int amount = 0) {
    Piece p;
    p.sprite = static_cast<int16_t>(sprite);
    p.blit = blit;
    p.amount = static_cast<int8_t>(amount);
    return p;
}

constexpr Blit kPlain = Blit::kPlain;
constexpr Blit kAdd = Blit::kAdd;
constexpr Blit kAddKey = Blit::kAddKey;
constexpr Blit kAdd70 = Blit::kAdd70;
constexpr Blit kAdd50 = Blit::kAdd50;
constexpr Blit kAdd25 = Blit::kAdd25;
constexpr Blit kAdd50Key = Blit::kAdd50Key;
constexpr Blit kAdd25Key = Blit::kAdd25Key;
constexpr Blit kFade = Blit::kFade;
constexpr Blit kSubtract = Blit::kSubtract;

// A point in screen pixels; false when it lies beyond the blitters' 16-bit coordinates, where
// it cannot be on the screen (and would otherwise wrap onto it).
bool OnScreenRange(int64_t px, int64_t py, int& x, int& y) {
    constexpr int64_t kLow = std::numeric_limits<int16_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int16_t>::max();
    if (px < kLow || px > kHigh || py < kLow || py > kHigh) return false;
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    return true;
}

// The screen point of an anchor of the effect, plus an offset.
bool ScreenPoint(const CGame& game, const CEffect& e, At at, int dx, int dy, int& x, int& y) {
    int64_t px = 0;
    int64_t py = 0;
    switch (at) {
        case At::kPos:
            px = int64_t{e.posX} - game.viewX;
            py = int64_t{e.posY} - game.viewY;
            break;
        case At::kDest:
            px = int64_t{32} * e.destX - game.viewX;
            py = int64_t{32} * e.destY - game.viewY;
            break;
        case At::kSource:
            px = int64_t{e.sourceX} - game.viewX;
            py = int64_t{e.sourceY} - game.viewY;
            break;
        case At::kPrev:
            px = int64_t{e.prevX} - game.viewX;
            py = int64_t{e.prevY} - game.viewY;
            break;
        case At::kScreen:
            px = e.posX;
            py = e.posY;
            break;
        case At::kFixed:
            break;
        case At::kDrift:
            px = int64_t{e.posX} + int64_t{e.frame} * e.destX - game.viewX;
            py = int64_t{e.posY} + int64_t{e.frame} * e.destY - game.viewY;
            break;
    }
    return OnScreenRange(px + dx, py + dy, x, y);
}

CSprite* EffectSprite(CGame& game, int number) {
    if (number < 0 || static_cast<size_t>(number) >= game.effectSprites.size()) return nullptr;
    return game.effectSprites[static_cast<size_t>(number)].get();
}

void Draw(CGame& game, int sprite, Blit blit, int amount, int x, int y, int frame) {
    // Frames past a sprite's table are skipped by the blitters; negative ones never draw.
    if (frame < 0) return;
    CSprite* const s = EffectSprite(game, sprite);
    if (s == nullptr) return;
    const uint32_t t = game.drawTime;
    switch (blit) {
        case Blit::kPlain:
            s->Draw(x, y, frame, t);
            break;
        case Blit::kAdd:
            s->DrawAdditiveNoKey(x, y, frame, t);
            break;
        case Blit::kAddKey:
            s->DrawAdditive(x, y, frame, t);
            break;
        case Blit::kAdd70:
            s->DrawAdditive70NoKey(x, y, frame, t);
            break;
        case Blit::kAdd50:
            s->DrawAdditive50NoKey(x, y, frame, t);
            break;
        case Blit::kAdd25:
            s->DrawAdditive25NoKey(x, y, frame, t);
            break;
        case Blit::kAdd50Key:
            s->DrawAdditive50(x, y, frame, t);
            break;
        case Blit::kAdd25Key:
            s->DrawAdditive25(x, y, frame, t);
            break;
        case Blit::kAverage:
            s->DrawAverage(x, y, frame, t);
            break;
        case Blit::kSilhouette:
            s->DrawSilhouette(x, y, frame, t);
            break;
        case Blit::kSubtract:
            s->DrawSubtractive(x, y, frame, t, amount);
            break;
        case Blit::kFade:
            s->DrawAdditiveColorShifted(x, y, frame, amount, amount, amount, t);
            break;
    }
}

// Draws a sprite at an anchor of the effect.
void DrawAt(CGame& game, const CEffect& e, int sprite, Blit blit, int amount, At at, int dx, int dy,
            int frame) {
    int x = 0;
    int y = 0;
    if (ScreenPoint(game, e, at, dx, dy, x, y)) Draw(game, sprite, blit, amount, x, y, frame);
}

void DrawPiece(CGame& game, const CEffect& e, const Piece& p) {
    const int f = e.frame;
    if (p.skipNegative && f < 0) return;
    int frame = p.frame.base + p.frame.perFrame * f + p.frame.perDirection * e.direction;
    if (p.frame.random != 0) frame += game.host.random().Below(p.frame.random);
    Blit blit = p.blit;
    int amount = p.amount;
    if (p.fadeAfter != kNoFade && f > p.fadeAfter) {
        blit = Blit::kFade;
        amount = p.fadeBase + p.fadePerFrame * f;
        if (p.fadeFrame >= 0) frame = p.fadeFrame;
    }
    DrawAt(game, e, p.sprite, blit, amount, p.at, p.dx, p.dy, frame);
}

// A type drawn by code of its own rather than by rows.
using Special = void (*)(CGame&, const CEffect&);

// How a type is drawn in one pass: up to two rows, or a routine of its own.
struct Look {
    std::array<Piece, 2> pieces{};
    Special special = nullptr;
};

constexpr Look Rows(const Piece& first, const Piece& second = Piece{}) {
    Look look;
    look.pieces = {first, second};
    return look;
}
constexpr Look Code(Special special) {
    Look look;
    look.special = special;
    return look;
}

using LookTable = std::array<Look, kHighestType + 1>;

void DrawLook(CGame& game, const CEffect& e, const LookTable& table) {
    if (e.type < 0 || e.type > kHighestType) return;
    const Look& look = table[static_cast<size_t>(e.type)];
    if (look.special != nullptr) {
        look.special(game, e);
        return;
    }
    for (const Piece& piece : look.pieces) {
        if (piece.sprite >= 0) DrawPiece(game, e, piece);
    }
}

// ---- Types drawn by code ----

void DrawWisp(CGame& game, const CEffect& e) {
    const int f = e.frame;
    const int frame = f < 13 ? f / 5 + 25 : f + 8;
    DrawAt(game, e, 11, kAdd, 0, At::kPos, 0, 0, frame);
}

// The homing spark leaves a fainter copy where it was.
void DrawHomingSpark(CGame& game, const CEffect& e) {
    const int a = game.host.random().Below(3);
    const int b = game.host.random().Below(3);
    const int frame = 39 + 3 * a + b;
    DrawAt(game, e, 11, kAdd, 0, At::kPos, 0, 0, frame);
    DrawAt(game, e, 11, kAdd50, 0, At::kPrev, 0, 0, frame);
}

// The falling stones: a shadow at the source that the stone falls onto, then the stone fading
// in over its first frames.
void DrawStone(CGame& game, const CEffect& e) {
    const int f = e.frame;
    const int t = e.type;
    DrawAt(game, e, 21, Blit::kSilhouette, 0, At::kSource, 0, 0, 48);
    if (f <= 6) {
        DrawAt(game, e, 21, kFade, 8 * f - 48, At::kPos, 0, 0, 8 * t - 328 + f);
    } else {
        DrawAt(game, e, 21, kPlain, 0, At::kPos, 0, 0, 8 * t - 333 + (f < 13 ? f : f - 8));
    }
}

void DrawBoulder(CGame& game, const CEffect& e) {
    const int f = e.frame;
    const int sprite = e.type - 1;
    DrawAt(game, e, sprite, kSubtract, 0, At::kSource, 0, 0, 0);
    if (f <= 6) {
        DrawAt(game, e, sprite, kFade, 8 * f - 48, At::kPos, 0, 0, f + 1);
    } else {
        DrawAt(game, e, sprite, kPlain, 0, At::kPos, 0, 0, (f < 8 ? f : f % 8) + 1);
    }
}

void DrawComet(CGame& game, const CEffect& e) {
    const int f = e.frame;
    const int g = f <= 4 ? f : f / 4;
    DrawAt(game, e, 31, kPlain, 0, At::kPos, 0, 0, g + 15);
    DrawAt(game, e, 31, kAddKey, 0, At::kPos, 0, 0, g);
}

void DrawEmber(CGame& game, const CEffect& e) {
    const int f = e.frame;
    if (f < 1) return;
    DrawAt(game, e, 31, kSubtract, (f - 1) / 3, At::kPos, 0, 0, (f - 1) + 20);
}

void DrawSmoke(CGame& game, const CEffect& e) {
    const int f = e.frame;
    DrawAt(game, e, 31, kSubtract, f / 24, At::kPos, 0, 0, f / 6 + 20);
}

void DrawFlare(CGame& game, const CEffect& e) {
    constexpr Blit kByRoll[3] = {kAdd25, kAdd50, kAdd70};
    const Blit halo = kByRoll[game.host.random().Below(3)];
    DrawAt(game, e, 0, halo, 0, At::kPos, 0, 20, 1);
    DrawAt(game, e, 35, kAdd70, 0, At::kPos, 0, 0, e.frame / 3);
}

void DrawQuake(CGame& game, const CEffect& e) {
    const int f = e.frame;
    if (f <= 11) {
        DrawAt(game, e, 40, kPlain, 0, At::kPos, 0, 0, f);
        DrawAt(game, e, 41, kAdd50, 0, At::kPos, 0, 0, f);
        DrawAt(game, e, 44, kSubtract, 0, At::kPos, -2, -3, f);
        DrawAt(game, e, 44, kAdd, 0, At::kPos, -4, -3, f);
        return;
    }
    // The crater stays and fades away.
    constexpr Blit kAfter[] = {kPlain, kPlain, kPlain, kAdd70, kAdd50, kAdd25};
    const int after = f - 12;
    if (after < static_cast<int>(std::size(kAfter))) {
        DrawAt(game, e, 40, kAfter[after], 0, At::kPos, 0, 0, 11);
    }
}

// A bolt with a fading trail toward where it was.
void DrawTrailBolt(CGame& game, const CEffect& e) {
    constexpr struct {
        int distance;
        Blit blit;
    } kTrail[] = {{15, kAdd70}, {30, kAdd50}, {45, kAdd50}, {60, kAdd25}, {75, kAdd25}};
    const int base = 4 * e.direction - 4;
    for (const auto& point : kTrail) {
        int x = e.posX;
        int y = e.posY;
        int error = 0;
        game.misc.GetLinePoint(e.posX, e.posY, e.prevX, e.prevY, &x, &y, &error, point.distance);
        int sx = 0;
        int sy = 0;
        const int frame = base + game.host.random().Below(4);
        if (OnScreenRange(int64_t{x} - game.viewX, int64_t{y} - game.viewY, sx, sy)) {
            Draw(game, 10, point.blit, 0, sx, sy, frame);
        }
    }
    DrawAt(game, e, 10, kAddKey, 0, At::kPos, 0, 0, base + game.host.random().Below(4));
}

struct BoltStroke {
    int8_t jitterX;
    int8_t jitterY;
    int8_t style;
};

void DrawBolts(CGame& game, int x0, int y0, int x1, int y1, const CEffect& e,
               const std::array<BoltStroke, 3>& strokes) {
    for (const BoltStroke& s : strokes) {
        game.DrawLightningBolt(x0, y0, x1, y1, e.speedX + s.jitterX, e.speedY + s.jitterY, s.style);
    }
}

// Lightning down onto the destination from far above the screen point.
void DrawSkyLightning(CGame& game, const CEffect& e) {
    int x = 0;
    int y = 0;
    if (!ScreenPoint(game, e, At::kDest, 0, 0, x, y)) return;
    DrawBolts(game, x, y - 800, x, y, e, {{{0, 0, 1}, {4, 2, 2}, {-2, -2, 2}}});
}

void DrawChainLightning(CGame& game, const CEffect& e) {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (!ScreenPoint(game, e, At::kPos, 0, 0, x0, y0)) return;
    if (!ScreenPoint(game, e, At::kDest, 0, 0, x1, y1)) return;
    DrawBolts(game, x0, y0, x1, y1, e, {{{0, 0, 1}, {2, -2, 2}, {-2, -2, 2}}});
}

// ---- The two passes ----

// One row of a pass: the types it names and how they are drawn.
struct LookRow {
    std::initializer_list<int> types;
    Look look;
};

// A pass's table; types no row names draw nothing in it.
LookTable BuildTable(std::initializer_list<LookRow> rows) {
    LookTable table{};
    for (const LookRow& row : rows) {
        for (const int type : row.types) table[static_cast<size_t>(type)] = row.look;
    }
    return table;
}

constexpr At kDest = At::kDest;
constexpr At kScreen = At::kScreen;

const LookTable& LayerLooks() {
    static const LookTable table = BuildTable({
        {{1}, Rows(Use(8, kAdd))},
        {{2}, Rows(Use(7, kPlain).ByDirection(2, -2, 0))},
        {{5}, Rows(Use(3, kAdd).FadeAfter(6, 40, -5))},
        {{6, 10}, Rows(Use(6, kAdd).FadeAfter(5, 42, -6))},
        {{7}, Rows(Use(6, kAdd).FadeAfter(3, 12, -3))},
        {{8}, Rows(Use(11, kAdd).Frame(4, -1))},
        {{9}, Rows(Use(11, kAdd).Random(0, 5))},
        {{11}, Rows(Use(11, Blit::kAverage).Random(5, 5))},
        {{12}, Rows(Use(11, kAddKey).Random(10, 6))},
        {{13}, Code(&DrawWisp)},
        {{14}, Rows(Use(11, kAdd50).Frame(28, 1))},
        {{15}, Rows(Use(11, kAdd50).Frame(33, 1))},
        {{16, 100}, Rows(Use(0, kAdd).Frame(0))},
        {{17}, Code(&DrawHomingSpark)},
        {{18}, Rows(Use(18, kAdd70))},
        {{20, 21, 22, 23, 24, 25, 26, 27}, Rows(Use(8, kAdd).Frame(1))},
        {{30}, Rows(Use(14, kAdd))},
        {{31}, Rows(Use(15, kAdd))},
        {{32}, Rows(Use(11, kAdd).Frame(20, 1))},
        {{33}, Rows(Use(19, kFade, 0))},
        {{35}, Rows(Use(6, kAdd).Place(At::kPos, -30, -18))},
        {{36}, Rows(Use(97, kAdd))},
        {{40}, Rows(Use(20, kAdd50))},
        {{41, 42, 43, 44, 45, 46}, Code(&DrawStone)},
        {{47, 48, 49}, Code(&DrawBoulder)},
        {{50}, Rows(Use(22, kFade, 0).FadeAfter(6, 30, -5, 6))},
        {{51}, Rows(Use(28, kAdd25Key).Frame(11, 1))},
        {{53}, Rows(Use(25, kAdd))},
        {{54}, Rows(Use(28, kAddKey))},
        {{55}, Rows(Use(28, kAdd).Place(kScreen))},
        {{56}, Rows(Use(29, kAdd50))},
        {{60, 181}, Code(&DrawComet)},
        {{61}, Rows(Use(32, kAdd))},
        {{62}, Code(&DrawEmber)},
        {{63}, Rows(Use(33, kAdd))},
        {{64}, Rows(Use(34, kAdd))},
        {{65}, Code(&DrawSmoke)},
        {{66}, Rows(Use(39, kSubtract, 0), Use(39, kAdd))},
        {{67}, Code(&DrawFlare)},
        {{68}, Code(&DrawQuake)},
        {{69}, Rows(Use(42, kAdd))},
        {{70}, Rows(Use(43, kAdd))},
        {{72}, Rows(Use(51, kFade, 0).FadeAfter(8, 8, -1, 8))},
        {{80, 196}, Rows(Use(91, kPlain), Use(92, kAddKey))},
        {{81}, Rows(Use(100, kAdd).Place(At::kPos, 70, 70))},
        {{82}, Rows(Use(101, kAdd).Place(At::kFixed, 320, 480))},
        {{101, 121}, Rows(Use(50, kAdd).Place(kDest))},
        {{102, 124, 125, 126, 127, 133, 134, 135, 136, 142, 152, 153, 162, 171},
         Rows(Use(4, kAdd).Place(kDest).FadeAfter(4, 25, -5))},
        {{110}, Rows(Use(0, kAdd).Random(2, 4))},
        {{111}, Rows(Use(49, kAdd).Place(kDest))},
        {{112, 131, 132}, Rows(Use(52, kAdd).Place(kDest))},
        {{113}, Rows(Use(62, kAdd).Place(kDest).FadeAfter(5, 25, -5))},
        {{120, 130, 161, 251}, Rows(Use(5, kAdd).ByDirection(4, -4, 4))},
        {{123, 128}, Rows(Use(56, kAdd).Place(kDest))},
        {{137}, Code(&DrawTrailBolt)},
        {{143}, Code(&DrawSkyLightning)},
        {{144}, Rows(Use(63, kAdd).Place(kDest).FadeAfter(8, 25, -5))},
        {{151}, Code(&DrawChainLightning)},
        {{165}, Rows(Use(53, kAdd).Place(kDest))},
        {{166}, Rows(Use(55, kSubtract, 0).Place(kDest, 0, 35), Use(54, kAdd50Key).Place(kDest))},
        {{168, 197}, Rows(Use(168, kAdd))},
        {{176}, Rows(Use(90, kAdd).Place(kDest, 50, 85))},
        {{177, 180}, Rows(Use(60, kAdd).Place(kDest).FadeAfter(8, 15, -3))},
        {{182}, Rows(Use(98, kAddKey))},
        {{183}, Rows(Use(94, kAdd).Place(kDest, 0, 40).FadeAfter(8, 15, -3))},
        {{190, 195}, Rows(Use(61, kAdd).Place(kDest).FadeAfter(8, 15, -3))},
        {{192}, Rows(Use(17, kPlain), Use(17, kAddKey))},
        {{194}, Rows(Use(99, kAddKey).Place(kDest))},
        {{198}, Rows(Use(14, kAdd), Use(15, kAdd))},
        {{200}, Rows(Use(133, kAdd).Place(kScreen).Random(0, 15))},
        {{201}, Rows(Use(134, kAdd).Place(kScreen).Random(0, 15))},
        {{202}, Rows(Use(135, kAdd).Place(kScreen).Random(0, 15))},
        {{203}, Rows(Use(136, kAdd).Place(kScreen).Random(0, 18))},
        {{204}, Rows(Use(137, kAdd).Place(kScreen).Random(0, 12))},
        {{205}, Rows(Use(138, kAdd).Place(kScreen).Random(0, 12))},
        {{206}, Rows(Use(139, kAdd).Place(kScreen).Random(0, 20))},
        {{207}, Rows(Use(64, kAdd))},
        {{208}, Rows(Use(65, kAdd))},
        {{242}, Rows(Use(87, kAdd).Place(kDest, 50, 57))},
        {{245}, Rows(Use(174, kAdd).Place(kDest, 50, 57))},
        {{243}, Rows(Use(88, kAdd).Place(kDest, 65, 80))},
        {{246}, Rows(Use(175, kAdd).Place(kDest, 65, 80))},
        {{244}, Rows(Use(96, kAddKey))},
        {{250}, Rows(Use(103, kAdd).Random(0, 3))},
        {{252}, Rows(Use(104, kAdd).Random(0, 3))},
    });
    return table;
}

// The glow pass: halos (effect sprite 0, frame 1) and marks on the ground.
const LookTable& GlowLooks() {
    const Piece halo = Use(0, kAdd).Frame(1);
    static const LookTable table = BuildTable({
        {{5}, Rows(halo.Below(30).FadeAfter(5, 7, -1).SkipNegative())},
        {{6, 10}, Rows(halo.Below(30).FadeAfter(7, 9, -1))},
        {{7}, Rows(halo.Below(30).FadeAfter(1, 2, -1))},
        {{16, 61, 66, 100, 110, 120, 130, 137}, Rows(Use(0, kFade, -5).Frame(1).Below(30))},
        {{40, 56}, Rows(Use(0, kAddKey).Frame(1).FadeAfter(5, 7, -1))},
        {{52}, Rows(Use(24, kAdd))},
        {{57}, Rows(Use(30, kAdd))},
        {{69, 70}, Rows(Use(0, kAdd25Key).Frame(1).Below(30))},
        {{73}, Rows(Use(74, kAddKey).Below(-34))},
        {{74}, Rows(Use(75, kAddKey).Below(35))},
        {{75}, Rows(Use(76, kAdd25Key).Place(At::kDrift))},
        {{76}, Rows(Use(77, kAdd25Key).Place(At::kDrift))},
        {{77}, Rows(Use(78, kAdd25Key).Place(At::kDrift))},
        {{150}, Rows(Use(58, kAdd).Place(kDest))},
        {{177, 195}, Rows(Use(102, kAdd).Place(kDest, 0, 30))},
        {{180, 190}, Rows(Use(59, kAdd).Place(kDest))},
        {{183}, Rows(Use(95, kAdd).Place(kDest, 0, 40))},
        {{185}, Rows(Use(171, kAdd).Place(kDest))},
        {{207}, Rows(Use(64, kAdd).Place(kDest))},
        {{208}, Rows(Use(65, kAdd).Place(kDest))},
    });
    return table;
}

void DrawPass(CGame& game, const LookTable& looks, bool skipNegativeFrames) {
    for (const std::unique_ptr<CEffect>& slot : game.effects) {
        const CEffect* const effect = slot.get();
        if (effect == nullptr) continue;
        if (skipNegativeFrames && effect->frame < 0) continue;
        DrawLook(game, *effect, looks);
    }
}

}  // namespace

void CGame::DrawEffectGlow() {
    DrawPass(*this, GlowLooks(), false);
}

void CGame::DrawEffectLayer() {
    // An effect with a negative frame has not begun to show yet.
    DrawPass(*this, LayerLooks(), true);
}
