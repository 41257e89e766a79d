// Floating texts over owners: the lifetime of a kind, the balloon's line count, and the one safe
// way to follow a cell's link to its text.
#pragma once

#include <cstdint>

class CGame;
class CMsg;

// Slots 1..kFloatingTextSlots-1 of CGame::floatingTexts hold texts; 0 is never used, so that a
// cell's link 0 means none.
inline constexpr int kFloatingTextSlots = 500;

// How long a text of that kind lives, in ms; the stacking option lengthens chat.
uint32_t FloatingTextLifetime(int kind, bool staggerDamage);

// How many lines a display-font balloon of that pixel width takes (1..4); 0 when it is too
// wide to be drawn at all.
int BalloonLineCount(int textWidth);

// The text a cell's link (CTile::ownerTextIndex or corpseTextIndex) names, when its slot still
// holds a text of that object. A deleted text leaves its link in the cell and its slot may be
// reused by another owner's text: such a link is cleared here and null returned.
// Others place the text through PlaceLinkedText (world/world.h).
const CMsg* FollowTextLink(CGame& game, int32_t& link, int32_t objectId);
