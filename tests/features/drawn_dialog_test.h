// The base of the dialog tests that look at what a dialog draws: the headless game of the dialog
// fixture with a display surface, so that its texts and sprites are drawn and recorded.
#pragma once

#include <gtest/gtest.h>

#include "ui/dialog_fixture.h"

class DrawnDialogTest : public ::testing::Test {
  protected:
    DrawnDialogTest() { g.display.Init(true, false, false); }

    dialog_test::DialogFixture f;
    CGame& g = f.game();
};
