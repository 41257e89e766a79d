// The friends, majesty and rebirth dialogs drawn on the sample art: every frame they draw, plain
// and under the mouse, is one the sample tree holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "support/sprite_draw_log.h"
#include "ui/sample_game.h"

namespace {

using dialog_test::SampleArtSuite;
using test_support::SpriteDrawLog;

// Fills in the game state the dialogs read, then opens each dialog in turn, calls its draw
// function from the dialog table at a chosen mouse position and checks the sprites logged during
// that call. One game object serves all the cases, so the friends and level set at the start hold
// throughout.
class PersonalDialogsOnSampleArt : public SampleArtSuite {};

TEST_F(PersonalDialogsOnSampleArt, EveryFrameTheyDrawIsInTheSampleTree) {
    CGame& g = game();
    std::strcpy(g.friends[0].name, "Brisa");
    g.friends[0].online = 1;
    std::strcpy(g.friends[1].name, "Toro");
    g.friendLast = 1;
    g.level = g.maxLevel;
    struct Case {
        const char* name;
        int id;
        int mouseX, mouseY;  // relative to the dialog
    };
    // Offset 0, 0 puts the mouse on the dialog's corner for the plain look; the other rows aim at
    // one control each.
    for (const Case& c :
         {Case{"friends", DLG_FRIENDS, 0, 0}, Case{"friends tab", DLG_FRIENDS, 50, 350},
          Case{"majesty", DLG_MAJESTY, 0, 0}, Case{"majesty arrow and OK", DLG_MAJESTY, 215, 155},
          Case{"majesty OK", DLG_MAJESTY, 160, 300}, Case{"majesty cancel", DLG_MAJESTY, 40, 300},
          Case{"rebirth", DLG_REBIRTH, 0, 0}, Case{"rebirth button", DLG_REBIRTH, 100, 370}}) {
        SCOPED_TRACE(c.name);
        g.OpenDialogBox(c.id, 0, 0, 0, nullptr);
        const CDialogBox& box = g.dialogs[c.id];
        // A new log per case keeps earlier draws out of the checks.
        SpriteDrawLog log;
        DialogRowOf(c.id)->draw(g, box.x + c.mouseX, box.y + c.mouseY, 0, 0);
        // With no draws, the loop below would pass without checking anything.
        EXPECT_FALSE(log.draws.empty());
        for (const SpriteDrawLog::Draw& draw : log.draws) {
            EXPECT_TRUE(draw.sprite != nullptr && draw.frameExists)
                << "sprite " << draw.slot << " frame " << draw.frame;
        }
        g.CloseDialogBox(c.id);
    }
}

}  // namespace
