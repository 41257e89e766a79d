// The colour-shift and colour-floor tables, built once at start-up.
#include "media/color_tables.h"

#include <algorithm>

int colorShiftR[64][510];
int colorShiftG[64][510];
int colorFloorR[510][64];
int colorFloorG[510][64];
bool colorTablesBuilt = false;

namespace {

constexpr int kDeltaBias = 255;

// A shifted component never reaches 0, so a shifted pixel cannot turn fully black in it.
int Shift(int component, int delta, int max) {
    const int sum = component + delta;
    return sum <= 0 ? 1 : std::min(sum, max);
}

// The raised value, capped at the channel's maximum, but never below the destination.
int Floor(int raised, int dest, int max) {
    return raised < dest ? dest : std::min(raised, max);
}

}  // namespace

void BuildColorTables() {
    for (int c = 0; c < 64; ++c) {
        for (int j = 0; j < 510; ++j) {
            const int d = j - kDeltaBias;
            colorShiftR[c][j] = Shift(c, d, 31);
            colorShiftG[c][j] = Shift(c, d, 63);
            colorFloorR[j][c] = Floor(d, c, 31);
            colorFloorG[j][c] = Floor(d, c, 63);
        }
    }
    colorTablesBuilt = true;
}
