// The sample tree's owner art as the loader places it: every body, sample layer, sample monster,
// companion and overlay, in every motion, direction and frame of the frame table, and lying,
// exists in the tree.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "platform/headless_host.h"
#include "support/sample_tree.h"
#include "support/sprite_draw_log.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using test_support::SpriteDrawLog;

struct Look {
    const char* name;
    int16_t type;
    int16_t appearance[4];
    bool standsOnly = false;  // an NPC whose archive holds only its standing pose
    uint32_t status = 0;
};

// The sample equipment: every male and female set of the tree, in peace and in combat.
const Look kLooks[] = {
    {"male, bare", 1, {0x0000, 0x0000, 0x0000, 0x0000}},
    {"male in every sample set", 2, {0x0777, 0x1051, 0x1111, 0x1100}},
    {"male without helm, hair 7", 3, {0x0707, 0x0051, 0x1101, 0x1100}},
    // A companion of each set, the auras over every owner and the away marker.
    {"male with companions and auras", 1, {0x0000, 0x1051, 0x0000, 0x0000}, false, 0x00E3F088},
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
            for (size_t slot = 0; slot < game.effectSprites.size(); ++slot) {
                if (game.effectSprites[slot].get() == draw.sprite) out << "effect " << slot;
            }
            out << " (" << draw.name << ") frame " << draw.frame;
        }
        return out.str();
    }

    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<App> app;
};

TEST_F(SampleOwnerArtTest, OwnersMoveAndLieInFramesTheTreeHolds) {
    CGame& game = *app->game();
    MotionFrameTable frames;
    FillFrameTable(frames);
    std::set<std::string> faults;
    SpriteDrawLog log;
    for (const Look& look : kLooks) {
        for (int8_t direction = 1; direction <= 8; ++direction) {
            const auto fill = [&](int8_t frame) {
                game.ClearDrawingRecord();
                game.drawOwnerType = look.type;
                for (int i = 0; i < 4; ++i) game.drawAppearance[i] = look.appearance[i];
                game.drawDirection = direction;
                game.drawStatus = static_cast<int32_t>(look.status);
                std::strcpy(game.drawName, "Hero");
                game.drawFrame = frame;
            };
            for (const int8_t motion :
                 {MOTION_STOP, MOTION_MOVE, MOTION_RUN, MOTION_ATTACK, MOTION_ATTACK_MOVE,
                  MOTION_DAMAGE, MOTION_DYING, MOTION_DAMAGE_MOVE, MOTION_MAGIC, MOTION_PICK_UP}) {
                if (look.standsOnly && motion != MOTION_STOP) continue;
                // Only players run, cast and pick up.
                const bool playersOnly =
                    motion == MOTION_RUN || motion == MOTION_MAGIC || motion == MOTION_PICK_UP;
                if (playersOnly && look.type > 6) continue;
                const int last = FrameTimingOf(frames, look.type, motion).lastFrame;
                for (int8_t frame = 0; frame <= last; ++frame) {
                    fill(frame);
                    game.DrawOwner(20, 20, 400, 300, 0, 0, 0, 0, 1, motion, frame & 1);
                }
            }
            if (look.standsOnly) continue;
            for (int8_t frame = 0; frame < 8; ++frame) {
                fill(frame == 0 ? -1 : frame);  // steady, then fading
                game.DrawCorpse(20, 20, 400, 300, 0, 0, 0, 0, 1);
                if (look.type <= 6) {
                    fill(frame);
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
