// The drawing surface's record of written rows over the world frame's seeded scenes: every frame
// goes to the headless display, which compares the pixels of each row not marked written since
// it showed the frame before (a window would skip that row). No such row may hold other pixels.
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/world_frame.h"
#include "media/screen_mode.h"
#include "platform/surface.h"
#include "support/sample_tree.h"
#include "support/world_scenes.h"

namespace {

TEST(WorldFrameWrittenRows, RowsFoundUnchangedKeepTheirPixels) {
    ASSERT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
    for (const world_scenes::SceneSpec* scene : {&world_scenes::kSceneA, &world_scenes::kSceneB,
                                                 &world_scenes::kSceneC, &world_scenes::kSceneD}) {
        SCOPED_TRACE(scene->name);
        SetScreenMode(SCREEN_MODE_1024X768);
        world_scenes::Town town(scene->playerHud ? test_support::SampleTreePath() : std::string());
        town.Build(*scene);
        for (int i = 0; i < 8; ++i) {
            town.BeforeFrame();
            ScreenInWorld(town.game());
            town.Keep();
        }
        // The warm-up's frames were presented too.
        EXPECT_GT(town.host().PresentCount(), 8);
        EXPECT_EQ(town.host().StaleRows(), 0);
    }
}

}  // namespace
