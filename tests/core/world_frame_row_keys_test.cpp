// The drawing surface's row keys over the world frame's seeded scenes: every frame goes to the
// headless display, which compares the pixels of each row whose key is the one it showed before
// (a window would skip that row). No such row may hold other pixels, and rows must keep their
// keys from frame to frame, or the window would be sent the whole frame every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/world_frame.h"
#include "media/screen_mode.h"
#include "platform/surface.h"
#include "support/sample_tree.h"
#include "support/world_scenes.h"

namespace {

TEST(WorldFrameRowKeys, RowsThatKeepTheirKeysKeepTheirPixels) {
    ASSERT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
    struct Case {
        const world_scenes::SceneSpec* scene;
        // Whether some rows keep their keys: B's snow falls over every row.
        bool rowsKept;
    };
    const Case cases[] = {{&world_scenes::kSceneA, true},
                          {&world_scenes::kSceneB, false},
                          {&world_scenes::kSceneC, true},
                          {&world_scenes::kSceneD, true}};
    for (const auto& [scene, rowsKept] : cases) {
        SCOPED_TRACE(scene->name);
        SetScreenMode(SCREEN_MODE_1024X768);
        world_scenes::Town town(scene->playerHud ? test_support::SampleTreePath() : std::string());
        town.Build(*scene);
        const platform::Surface& frame = *town.game().display.drawSurface;
        int kept = 0;
        for (int i = 0; i < 8; ++i) {
            std::vector<uint64_t> keys;
            for (int y = 0; y < frame.Height(); ++y) keys.push_back(frame.RowKey(y));
            town.BeforeFrame();
            ScreenInWorld(town.game());
            town.Keep();
            for (int y = 0; y < frame.Height(); ++y) {
                kept += frame.RowKey(y) == keys[static_cast<size_t>(y)] ? 1 : 0;
            }
        }
        // The warm-up's frames were presented too.
        EXPECT_GT(town.host().PresentCount(), 8);
        EXPECT_EQ(town.host().StaleRows(), 0);
        // Rows nothing moved over keep their keys (C's ground, redrawn each frame, too).
        EXPECT_EQ(kept > 0, rowsKept) << kept << " rows kept their keys";
    }
}

}  // namespace
