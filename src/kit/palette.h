// The colours the dialogs and the head-up display draw with: the plain ones named for what they
// are, the rest for what they mark.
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

// Dialog buttons' labels.
inline constexpr Rgb kButtonLabel = {255, 240, 255};
inline constexpr Rgb kLitButtonLabel = {255, 240, 0};
inline constexpr Rgb kDisabledLabel = {120, 120, 120};
// The chosen tab's title.
inline constexpr Rgb kChosenTab = {37, 199, 47};
// The titles of the hunt bag and the stone craft, and the chosen stone.
inline constexpr Rgb kTitleGold = {255, 215, 0};
// A line that warns: too few points, no room in the bag.
inline constexpr Rgb kWarningRed = {195, 25, 25};
// The second, shifted pass under a red warning.
inline constexpr Rgb kWarningShade = {125, 0, 0};
// Headings and names on the light boxes.
inline constexpr Rgb kGroupHeading = {0, 250, 250};
inline constexpr Rgb kDarkInk = {35, 35, 35};
inline constexpr Rgb kLabelBrown = {40, 10, 10};
inline constexpr Rgb kCitizenLabel = {220, 130, 45};
inline constexpr Rgb kDimGrey = {100, 100, 100};
inline constexpr Rgb kUnaffordable = {165, 165, 165};
inline constexpr Rgb kHoverYellow = {249, 255, 45};
inline constexpr Rgb kCounterYellow = {255, 255, 20};
inline constexpr Rgb kMaterialGreen = {140, 220, 140};
// The rebirth's price: in contribution, or free.
inline constexpr Rgb kPriceGreen = {2, 220, 5};
inline constexpr Rgb kFreeGreen = {25, 203, 12};
// The spell and skill books.
inline constexpr Rgb kSpellInk = {8, 0, 66};
inline constexpr Rgb kSpellTooDear = {41, 16, 41};
inline constexpr Rgb kSkillInk = {70, 130, 180};
// The head-up display: the map name, the health and mana figures, the compact bar's text, the
// notice of a skill in use and the tint of a mastered skill's icon.
inline constexpr Rgb kMapName = {200, 200, 120};
inline constexpr Rgb kHealthDigits = {200, 100, 100};
inline constexpr Rgb kManaDigits = {100, 100, 200};
inline constexpr Rgb kSmallBarText = {59, 59, 59};
inline constexpr Rgb kSkillInUse = {235, 235, 235};
inline constexpr Rgb kMasteredTint = {195, 195, 195};
// The slates' shout: its shadow and its face.
inline constexpr Rgb kShoutShadow = {220, 140, 160};
inline constexpr Rgb kShoutFace = {90, 220, 200};
// The guide map's panel switch, shown and hidden.
inline constexpr Rgb kPanelShown = {255, 220, 50};
inline constexpr Rgb kPanelHidden = {180, 180, 100};
// The hunt bag's rows and status.
inline constexpr Rgb kFreshPrize = {255, 255, 120};
inline constexpr Rgb kOldPrize = {140, 140, 140};
inline constexpr Rgb kWinnerName = {120, 200, 120};
inline constexpr Rgb kOwnItem = {255, 230, 100};
inline constexpr Rgb kTakeItem = {255, 100, 100};
inline constexpr Rgb kStatusRed = {180, 0, 0};
inline constexpr Rgb kAlertRed = {220, 0, 0};
inline constexpr Rgb kViewedRed = {120, 0, 0};
inline constexpr Rgb kEnoughGreen = {120, 220, 120};
inline constexpr Rgb kShortRed = {220, 60, 60};
// The sides' names in the trade offers.
inline constexpr Rgb kAresdenRed = {220, 80, 80};
inline constexpr Rgb kElvineBlue = {80, 150, 220};
inline constexpr Rgb kLegendaryCyan = {0, 200, 255};

// Ink of the light boxes: a prompt, a faded line, a disabled entry, a refusal, a quiet line.
inline constexpr Rgb kPromptInk = {37, 20, 10};
inline constexpr Rgb kFadedInk = {55, 25, 25};
inline constexpr Rgb kDisabledInk = {25, 25, 25};
inline constexpr Rgb kRefusedRed = {255, 80, 80};
inline constexpr Rgb kPaleGrey = {180, 180, 180};
// The city hall's play mode line.
inline constexpr Rgb kPlayModeYellow = {200, 200, 25};
// An item's name in the tooltips and the ground-item label.
inline constexpr Rgb kItemNameGold = {234, 176, 51};
// The recipes: a button's label, and a missing material.
inline constexpr Rgb kRecipeLabel = {200, 160, 60};
inline constexpr Rgb kMissingRed = {255, 120, 120};

// Shifts of the bitmap fonts (component deltas on the 5/6-bit scale; kUntinted draws the
// font's own colours): a bitmap button's label plain and lit, and the texts that take a tint.
inline constexpr Rgb kBitmapButton = {0, 0, 7};
inline constexpr Rgb kBitmapButtonLit = {6, 6, 20};
inline constexpr Rgb kCraftButton = {10, 10, 10};
inline constexpr Rgb kCraftButtonLit = {16, 16, 30};
inline constexpr Rgb kCreatingTint = {20, 6, 6};
inline constexpr Rgb kChanceTint = {10, 0, 0};
inline constexpr Rgb kTooDearTint = {5, 5, 5};
inline constexpr Rgb kTooltipTint = {100, 100, 0};
