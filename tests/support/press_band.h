// A left press on a dialog's scroll band, as the scroll-band tests make it.
#pragma once

#include <gtest/gtest.h>

#include "core/game.h"
#include "kit/dialog_box.h"
#include "kit/kit.h"

namespace test_support {

// Presses the left button at screen (x, y) with nothing held before. The press either holds the
// dialog's scroll bar or drags the box, never both nor neither; true when it held the bar.
inline bool PressHoldsTheBar(CGame& game, CDialogBox& box, int x, int y) {
    box.scrollDragging = 0;
    game.dragKind = 0;
    DispatchDialogPress(game, x, y, 1);
    const bool bar = box.scrollDragging == 1;
    EXPECT_NE(bar, game.dragKind != 0) << "the bar held or the box dragged, one of the two";
    return bar;
}

}  // namespace test_support
