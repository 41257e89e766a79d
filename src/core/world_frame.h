// The frame of the world (the screen of MODE_IN_WORLD), the Enter key's outcomes in it, and the
// chat line that the frame and the keys open.
#pragma once

#include <cstdint>

class CGame;

void ScreenInWorld(CGame& game);

// The storm over the battlefield: while heavy rain falls on "middleland", lightning strikes
// the ground at fixed screen points during a flash of 200 ms every 4 seconds of drawing time.
inline constexpr const char* kStormMap = "middleland";
inline constexpr uint8_t kHeavyRain = 3;
inline constexpr uint32_t kStormFlashPeriodMs = 4000;
inline constexpr uint32_t kStormFlashMs = 200;
struct StrikePoint {
    int x;
    int y;
};
// Scattered over the ground of an 800 x 600 view, below the sky's edge and above the panel.
inline constexpr StrikePoint kLightningStrikePoints[34] = {
    {30, 237},  {487, 165}, {204, 384}, {662, 313}, {379, 242}, {96, 171},  {554, 390},
    {271, 319}, {728, 248}, {446, 177}, {163, 396}, {620, 325}, {338, 253}, {55, 182},
    {512, 401}, {230, 330}, {687, 259}, {404, 188}, {122, 407}, {579, 336}, {296, 265},
    {754, 194}, {471, 413}, {188, 342}, {646, 270}, {363, 199}, {80, 418},  {538, 347},
    {255, 276}, {713, 205}, {430, 424}, {147, 353}, {605, 282}, {322, 211}};
// Whether this frame draws the strikes.
bool LightningStrikesDue(const CGame& game);

// Enter in the world: the guild name, the quantity or price of the quantity dialog, or the chat
// line (sent when one is typed, else opened). False when the frame ends here.
bool HandleWorldEnter(CGame& game, int mouseX, int mouseY);

// The chat line's y by screen size and bar style.
int ChatLineY(const CGame& game);
// Ends any text input and opens the chat line at its place holding the text.
void StartChatInput(CGame& game, const char* text);
// Whether the text input belongs to a dialog rather than to the chat line, asked two ways on
// purpose. DialogEntryOpen: a dialog's entry (the guild name, the count or price) is open, or
// the trade balls' confirmation, wherever the dialog stands; the chat line's band is then not
// drawn under the text. DialogEntryOnTop: such an entry's dialog is the topmost one, or the
// trade balls' confirmation is open; only then the recall key leaves the entry alone.
bool DialogEntryOpen(const CGame& game);
bool DialogEntryOnTop(const CGame& game);
