// The colours the dialogs and the head-up display share, named for what they are. A colour only
// one file uses stays in that file.
#pragma once

#include "media/pixel_format.h"

inline constexpr Rgb kWhite = {255, 255, 255};
inline constexpr Rgb kOffWhite = {250, 250, 250};
inline constexpr Rgb kLightGrey = {240, 240, 240};
inline constexpr Rgb kGrey = {200, 200, 200};
inline constexpr Rgb kMidGrey = {150, 150, 150};
inline constexpr Rgb kNearBlack = {5, 5, 5};
inline constexpr Rgb kBlack = {0, 0, 0};
// The bitmap and title fonts take no tint for 0, 0, 0 and are drawn in their own colours.
inline constexpr Rgb kUntinted = {0, 0, 0};

// The highlight of a hovered or chosen entry.
inline constexpr Rgb kGold = {255, 200, 0};
inline constexpr Rgb kAmber = {228, 161, 6};
inline constexpr Rgb kYellow = {255, 255, 0};
inline constexpr Rgb kOrange = {255, 165, 0};
inline constexpr Rgb kRed = {255, 0, 0};
inline constexpr Rgb kGreen = {0, 255, 0};
// Special items' names and the sums a trade gains.
inline constexpr Rgb kBrightGreen = {0, 255, 50};
inline constexpr Rgb kDarkGreen = {25, 35, 25};
inline constexpr Rgb kBlue = {0, 0, 255};
// The dark ink of the light question and text boxes.
inline constexpr Rgb kNavy = {4, 0, 50};
inline constexpr Rgb kDarkBrown = {45, 25, 25};
