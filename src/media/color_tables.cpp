// The colour-shift and colour-floor tables.
#include "media/color_tables.h"

int colorShiftR[64][510];
int colorShiftG[64][510];
int colorFloorR[510][64];
int colorFloorG[510][64];

void BuildColorTables() {
    // placeholder
}
