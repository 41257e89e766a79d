// What a player does and sees after a message: the harnesses of the server's messages end each
// input by clicking and turning the wheel inside the topmost dialog at points taken from the
// input; the dialogs harnesses also draw the in-world frame with the dialogs the state has open,
// before and after the clicks, and open every closed dialog in turn to draw it once. The
// invariants are checked after every step, so that a dialog that draws or clicks past what the
// server filled fails the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class CGame;

namespace fuzz_support {

enum class Walk {
    // The clicks in the dialogs the input left open and the wheel turn over the topmost, which
    // draws that dialog alone: what each input of the fast message harnesses ends with. No
    // frame, which costs more than most messages and draws nothing the dialogs harnesses miss.
    kOpenDialogs,
    // The frame with the open dialogs, the same clicks, the wheel turn drawing every open
    // dialog, the frame again, then every closed dialog opened, drawn once and closed: what
    // the dialogs harnesses run, so that each dialog is drawn over what every input filled.
    kEveryDialog,
};

// Nothing is clicked or drawn once the game has left the world (an input may end it).
void DrawAndClick(CGame& game, const uint8_t* data, size_t size, Walk walk);

// The page an input chooses before its message: the dialog `id` opened with `mode` (nothing for
// an id without a row) and then up to nine clicks of five bytes each in the topmost dialog (a
// byte for the kind: a left click, a right press or a double click; two for x, two for y, taken
// within the box), so that the list a message fills is drawn on the page that shows it. A kind
// with its high bit set lets 1 to 12 frames of 20 ms pass instead (x picks how many), the
// topmost dialog drawn in each, so that a panel that slides open shows its page. A kind with
// the next bit (0x40) picks up the bag item of the slot x names and lets it go at the point, on
// the topmost dialog or outside the dialogs, on the ground or on an owner beside the player, as
// the kind's low bits pick. A kind with the bit after (0x20) types the number x holds into the
// text entry and presses Enter (a count or a price given). A kind with the bit after that
// (0x10) does what its low bits pick of kPageActs: the input's next message arrives there
// (`nextMessage` plays it), so that a page can go on with what it brought, or Ctrl+F is pressed
// over a player beside the player (who becomes a friend) or over no one (the friends dialog).
void ChoosePage(CGame& game, int id, int mode, const uint8_t* clicks, size_t count,
                const std::function<void()>& nextMessage);
// After a later message: what the walk draws of the open dialogs (the topmost alone, or the
// whole frame), the invariants checked.
void DrawAfterMessage(CGame& game, Walk walk);

}  // namespace fuzz_support
