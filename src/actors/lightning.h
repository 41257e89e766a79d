// The bolts of the two lightning overlays as plain lists of (from, to, jitter, style), worked out
// from a random source so that a test can drive them; the drawers hand each to the bolt drawer.
#pragma once

#include <algorithm>

// One bolt from (x, 0) down to (x, y) with its jitter and style (1 thick, 2 thin).
struct LightningBolt {
    int x;
    int y;
    int jitterX;
    int jitterY;
    int style;
};

inline constexpr int kThickBolt = 1;
inline constexpr int kThinBolt = 2;

// The six thin bolts of a strike down to (x, y); below(n) gives a random 0 .. n - 1.
template <typename Below, typename Emit>
void ForEachStrikeBolt(int x, int y, Below&& below, Emit&& emit) {
    struct Pair {
        int dx, dy;
    };
    static constexpr Pair kJitter[6] = {{-5, -5}, {-3, -5}, {-3, -2}, {-6, -2}, {-4, -9}, {-6, -1}};
    const int r = below(10);
    for (const Pair& pair : kJitter) emit(LightningBolt{x, y, r + pair.dx, r + pair.dy, kThinBolt});
}

// The bolts of a storm round (x, y): two and four groups of three, then a field of thin bolts.
// The field's columns and rows advance by at least one pixel, so that the storm ends whatever
// the random source gives.
template <typename Below, typename Emit>
void ForEachStormBolt(int x, int y, Below&& below, Emit&& emit) {
    struct Point {
        int dx, dy;
    };
    static constexpr Point kForked[2] = {{30, -10}, {-20, -35}};
    for (const Point& at : kForked) {
        const int f = below(20) - 10;
        emit(LightningBolt{x + at.dx, y + at.dy, f, f, kThickBolt});
        emit(LightningBolt{x + at.dx, y + at.dy, f + 2, f, kThinBolt});
        emit(LightningBolt{x + at.dx, y + at.dy, f - 2, f, kThinBolt});
    }
    static constexpr Point kSplit[4] = {{-10, 30}, {50, 35}, {65, -5}, {45, -50}};
    for (const Point& at : kSplit) {
        const int r = below(20);
        emit(LightningBolt{x + at.dx, y + at.dy, r - 10, r - 10, kThickBolt});
        emit(LightningBolt{x + at.dx, y + at.dy, r - 8, r - 8, kThinBolt});
        emit(LightningBolt{x + at.dx, y + at.dy, r - 12, r - 8, kThinBolt});
    }
    for (int px = x - 50; px <= x + 100; px += std::max(1, below(35))) {
        for (int py = y - 30; py <= y + 50; py += std::max(1, below(45))) {
            const int c = below(20);
            emit(LightningBolt{px, py, c - 10, c - 10, kThinBolt});
        }
    }
}
