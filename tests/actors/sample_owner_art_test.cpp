// The sample tree's owner art as the loader places it: every body, sample layer and sample
// monster, standing, walking and lying in every direction and frame, exists in the tree.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "support/sample_tree.h"
#include "support/sprite_draw_log.h"
#include "world/motion_codes.h"

namespace {

using test_support::SpriteDrawLog;

struct Look {
    const char* name;
    int16_t type;
    int16_t appearance[4];
    bool standsOnly = false;  // an NPC whose archive holds only its standing pose
};

// The sample equipment: every male and female set of the tree, in peace and in combat.
const Look kLooks[] = {
    {"male, bare", 1, {0x0000, 0x0000, 0x0000, 0x0000}},
    {"male in every sample set", 2, {0x0777, 0x1051, 0x1111, 0x1100}},
    {"male without helm, hair 7", 3, {0x0707, 0x0051, 0x1101, 0x1100}},
    {"female, bare", 4, {0x0000, 0x0000, 0x0000, 0x0000}},
    {"female in a skirt", 5, {0x0777, 0x1051, 0x3112, 0x1100}},
    {"female in trousers", 6, {0x0606, 0x0051, 0x3202, 0x1100}},
    {"slime", 10, {}},
    {"orc", 14, {}},
    {"shop keeper", 15, {}, true},
    {"guard", 21, {}},
    {"troll", 28, {}},
};

class SampleOwnerArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
        host = test_support::SampleTreePlatform();
        app = std::make_unique<App>(*host);
        ASSERT_TRUE(app->Start({"kestrovia", "2"}));
        host->InjectActivation(true);
        for (int pass = 0; pass < 400 && app->game()->gameMode != MODE_MAIN_MENU; ++pass) {
            app->RunOnePass();
        }
        ASSERT_EQ(app->game()->gameMode, MODE_MAIN_MENU);
    }

    // What a draw asked for that the tree does not hold; "" when it holds it.
    std::string Missing(const SpriteDrawLog::Draw& draw) {
        const CGame& game = *app->game();
        std::ostringstream out;
        if (draw.sprite == nullptr) {
            out << "empty slot " << draw.slot;
        } else if (!draw.frameExists) {
            for (size_t slot = 0; slot < game.sprites.size(); ++slot) {
                if (game.sprites[slot].get() == draw.sprite) out << "slot " << slot;
            }
            // Effects are not owner art.
            if (out.str().empty()) return "";
            out << " (" << draw.name << ") frame " << draw.frame;
        }
        return out.str();
    }

    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<App> app;
};

TEST_F(SampleOwnerArtTest, OwnersStandWalkAndLieInFramesTheTreeHolds) {
    CGame& game = *app->game();
    std::set<std::string> faults;
    SpriteDrawLog log;
    for (const Look& look : kLooks) {
        for (int8_t direction = 1; direction <= 8; ++direction) {
            for (int8_t frame = 0; frame < 8; ++frame) {
                const auto fill = [&] {
                    game.ClearDrawingRecord();
                    game.drawOwnerType = look.type;
                    for (int i = 0; i < 4; ++i) game.drawAppearance[i] = look.appearance[i];
                    game.drawDirection = direction;
                };
                for (const int8_t motion : {MOTION_STOP, MOTION_MOVE}) {
                    if (look.standsOnly && motion != MOTION_STOP) continue;
                    fill();
                    game.drawFrame = frame;
                    game.DrawOwner(20, 20, 400, 300, 0, 0, 0, 0, 1, motion, frame & 1);
                }
                if (look.standsOnly) continue;
                fill();
                game.drawFrame = frame == 0 ? -1 : frame;  // steady, then fading
                game.DrawCorpse(20, 20, 400, 300, 0, 0, 0, 0, 1);
                if (look.type <= 6) {
                    fill();
                    game.drawFrame = frame;
                    game.DrawCharacterPreview(0, 0, 400, 300, 0, 0, 0, 0);
                    game.DrawNewCharacterPreview(400, 300, look.type, 0);
                }
            }
        }
        for (const auto& draw : log.draws) {
            const std::string missing = Missing(draw);
            if (!missing.empty()) faults.insert(std::string(look.name) + ": " + missing);
        }
        log.draws.clear();
    }
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
