// The colour-shift and colour-floor tables that the colour-shifting blitters look components
// up in; built once at start-up and never changed afterwards.
#pragma once

// Row: a component 0..63; column: a delta + 255 for deltas -255..254.
extern int colorShiftR[64][510];
extern int colorShiftG[64][510];
// Row: a raised value + 255 (0..509); column: a destination component 0..63.
extern int colorFloorR[510][64];
extern int colorFloorG[510][64];

// Set once the tables are built: until then they hold zeros, which the blitters that can work
// a component out by the tables' rule instead must still give.
extern bool colorTablesBuilt;

void BuildColorTables();
