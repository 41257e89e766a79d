// The whole in-world frame of the seeded scenes, pixel for pixel: a checksum of consecutive frames
// of each scene, kept for A, B and C from the drawing code as it was before the blitters,
// shadows, blends and lines were made faster, and for D (the town with the interface open) from
// the code that added it. Any change to how a frame is drawn that changes a pixel changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/world_frame.h"
#include "media/screen_mode.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "support/frame_picture.h"
#include "support/sample_tree.h"
#include "support/world_scenes.h"

namespace {

using world_scenes::SceneSpec;
using world_scenes::Town;

// A face of its own, so that the frame does not follow the display font the machine has: every
// byte 8 pixels wide in a 16-pixel cell, its ink a pattern of the byte's value.
class PatternFont final : public platform::Font {
  public:
    int CellHeight() const override { return 16; }
    int Ascent() const override { return 12; }
    platform::TextSize Measure(std::string_view text) const override {
        return {static_cast<int>(text.size()) * 8, 16};
    }
    void Draw(platform::Surface& target, int x, int y, std::string_view text,
              uint16_t colour) const override {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            for (int row = 3; row < 13; ++row) {
                for (int col = 1; col < 7; ++col) {
                    if ((byte >> ((row + col) % 8) & 1) == 0) continue;
                    const int px = x + col;
                    const int py = y + row;
                    if (px < 0 || py < 0 || px >= target.Width() || py >= target.Height()) {
                        continue;
                    }
                    target.Pixels()[static_cast<size_t>(py) * target.Pitch() + px] = colour;
                }
            }
            x += 8;
        }
    }
    int DrawCentredWrapped(platform::Surface& target, const platform::Rect& rect,
                           std::string_view text, uint16_t colour) const override {
        std::vector<std::string_view> lines;
        const int fits = std::max(1, rect.Width() / 8);
        while (!text.empty()) {
            size_t cut = text.size();
            if (static_cast<int>(cut) > fits) {
                cut = text.substr(0, static_cast<size_t>(fits) + 1).rfind(' ');
                if (cut == std::string_view::npos || cut == 0) cut = static_cast<size_t>(fits);
            }
            lines.push_back(text.substr(0, cut));
            text.remove_prefix(cut);
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        }
        int y = rect.top;
        for (const std::string_view line : lines) {
            Draw(target, rect.left + (rect.Width() - static_cast<int>(line.size()) * 8) / 2, y,
                 line, colour);
            y += 16;
        }
        return y - rect.top;
    }
};

// FNV-1a over the visible pixels of the drawing surface, row by row.
uint64_t Checksum(const DXC_ddraw& display, uint64_t hash) {
    for (int y = 0; y < display.height; ++y) {
        const uint16_t* row = display.drawPixels + static_cast<ptrdiff_t>(y) * display.pitch;
        for (int x = 0; x < display.width; ++x) {
            hash = (hash ^ (row[x] & 0xFF)) * 0x100000001B3ULL;
            hash = (hash ^ (row[x] >> 8)) * 0x100000001B3ULL;
        }
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

// The checksum of the frames that follow a scene's warm-up, drawn in a town of their own (with
// the sample tree's interface art for a scene that opens the interface).
std::string FramesChecksum(const SceneSpec& scene, int frames) {
    SetScreenMode(SCREEN_MODE_1024X768);
    Town town(scene.playerHud ? test_support::SampleTreePath() : std::string());
    const PatternFont font;
    town.game().display.font = &font;
    town.Build(scene);
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (int i = 0; i < frames; ++i) {
        town.BeforeFrame();
        ScreenInWorld(town.game());
        hash = Checksum(town.game().display, hash);
        town.Keep();
    }
    test_support::KeepFramePicture(town.game(), std::string("world_frame_") + scene.name[0]);
    town.game().display.font = nullptr;
    return Hex(hash);
}

TEST(WorldFramePixels, TheScenesDrawTheirFramesAsBefore) {
    ASSERT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
    struct Case {
        const SceneSpec* scene;
        const char* checksum;
    };
    const Case cases[] = {
        {&world_scenes::kSceneA, "0x55267966EFD37086"},
        {&world_scenes::kSceneB, "0xF1E8038CADDE8567"},
        // The ground redrawn every frame gives the town's frames.
        {&world_scenes::kSceneC, "0x55267966EFD37086"},
        // The town of A under the interface a player has open, on the sample tree's art (its
        // checksum follows that art).
        {&world_scenes::kSceneD, "0x61015E38B0857635"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramesChecksum(*c.scene, 4), c.checksum) << c.scene->name;
    }
}

}  // namespace
