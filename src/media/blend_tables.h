// The blend tables that make the blending blitters cheap: for a destination and a source
// component (0..63 each) the resulting component, one table per kind and channel.
#pragma once

#include <array>
#include <cstdint>

// Entry [dest * 64 + src]. A table built for channel 'R' serves red and blue, one built for 'G'
// serves green. The blitters read the low 16 bits of an entry.
using CBlendTable = std::array<int32_t, 64 * 64>;

// Positions of the display's twelve object tables (green first in each pair).
inline constexpr int kBlendAdd100G = 0;
inline constexpr int kBlendAdd100R = 1;
inline constexpr int kBlendAdd70G = 2;
inline constexpr int kBlendAdd70R = 3;
inline constexpr int kBlendAdd50G = 4;
inline constexpr int kBlendAdd50R = 5;
inline constexpr int kBlendAdd25G = 6;
inline constexpr int kBlendAdd25R = 7;
inline constexpr int kBlendAverageG = 8;
inline constexpr int kBlendAverageR = 9;
inline constexpr int kBlendSubtractG = 10;
inline constexpr int kBlendSubtractR = 11;
inline constexpr int kObjectBlendTableCount = 12;

// The ten global tables; they hold the same values as the first ten object tables.
extern CBlendTable blendAdd100G;
extern CBlendTable blendAdd100R;
extern CBlendTable blendAdd70G;
extern CBlendTable blendAdd70R;
extern CBlendTable blendAdd50G;
extern CBlendTable blendAdd50R;
extern CBlendTable blendAdd25G;
extern CBlendTable blendAdd25R;
extern CBlendTable blendAverageG;
extern CBlendTable blendAverageR;

// The pixel format the ten global tables were last built for; 0 before they are built.
extern uint8_t blendTablesFormat;

// Blend types of CalcBlendValue.
inline constexpr int BLEND_ADDITIVE = 1;
inline constexpr int BLEND_AVERAGE = 2;

// The strength of the 70 % additive tables: the single-precision value nearest 0.7, so that a
// source of 10 adds 6, not 7.
inline constexpr double kBlendFactor70 = 0.699999988079071;

// One blended component: additive (dest + src * alpha, truncated) or the average of the two,
// capped at the channel's maximum in the pixel format (red 31; green 63 in 565, 31 in 555,
// uncapped in any other format).
int32_t CalcBlendValue(uint8_t pixelFormat, int src, int dest, char channel, int type,
                       double alpha);
// dest - src, never below 0, with the same cap.
int32_t CalcSubtractValue(uint8_t pixelFormat, int src, int dest, char channel);

// Fills the twelve object tables and the ten global ones for the pixel format.
void BuildBlendTables(uint8_t pixelFormat,
                      std::array<CBlendTable, kObjectBlendTableCount>& objectTables);
