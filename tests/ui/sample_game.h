// The client started headless on the generated sample tree at a screen size and run until the
// main menu, so that every sprite the loader knows is loaded: for the tests that check the
// dialogs and the bottom panel on the sample art.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "platform/headless_host.h"
#include "support/frame_picture.h"
#include "support/sample_tree.h"
#include "support/sprite_draw_log.h"

namespace dialog_test {

class SampleGame {
  public:
    // sizeArgument: "1" 640x480, "2" 800x600, "3" 1024x768.
    explicit SampleGame(const char* sizeArgument) {
        EXPECT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
        host_ = test_support::SampleTreePlatform();
        app_ = std::make_unique<App>(*host_);
        EXPECT_TRUE(app_->Start({"kestrovia", sizeArgument}));
        host_->InjectActivation(true);
        for (int pass = 0; pass < 400 && game().gameMode != MODE_MAIN_MENU; ++pass) {
            app_->RunOnePass();
        }
        EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);
    }

    CGame& game() { return *app_->game(); }
    platform::HeadlessPlatform& host() { return *host_; }
    uint16_t Pixel(int x, int y) { return game().display.drawPixels[y * game().display.pitch + x]; }
    uint16_t Colour(int r, int g, int b) { return game().display.ColorRefToPixel(RGB(r, g, b)); }

  private:
    std::unique_ptr<platform::HeadlessPlatform> host_;
    std::unique_ptr<App> app_;
};

// A test suite whose tests share one sample game at 800x600, started once for the suite (it
// takes seconds); each test's SetUp clears what it needs.
class SampleArtSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sample = new SampleGame("2"); }
    static void TearDownTestSuite() {
        delete sample;
        sample = nullptr;
    }
    CGame& game() { return sample->game(); }

    // Draws the dialog with the mouse at a point of it (a picture of the frame kept under the
    // name given): the frames drawn that the sample art lacks ("sprite/frame "), and the count
    // of item pictures (from the item archives) drawn when fewer than wanted.
    std::string MissingArt(int id, int mouseX, int mouseY, const std::string& picture,
                           int itemPictures = 0) {
        CGame& g = game();
        const CDialogBox& box = g.dialogs[id];
        g.display.drawSurface->Fill(0);
        test_support::SpriteDrawLog log;
        DialogRowOf(id)->draw(g, box.x + mouseX, box.y + mouseY, 0, 0);
        test_support::KeepFramePicture(g, picture);
        std::string missing;
        int pictures = 0;
        for (const test_support::SpriteDrawLog::Draw& d : log.draws) {
            if (d.sprite == nullptr || !d.frameExists) {
                missing += std::to_string(d.slot) + "/" + std::to_string(d.frame) + " ";
            } else if (std::strncmp(d.name.c_str(), "item-", 5) == 0) {
                ++pictures;
            }
        }
        if (pictures < itemPictures) missing += "item pictures " + std::to_string(pictures);
        return missing;
    }

    inline static SampleGame* sample = nullptr;
};

// A character of level 20 with 20 in each stat, its HP 110, MP 90 and SP 80 full: the panels
// and dialogs drawn over the sample art show its values.
inline void MakeLevel20Character(CGame& game) {
    game.level = 20;
    for (uint8_t* stat : {&game.strength, &game.vitality, &game.dexterity, &game.intelligence,
                          &game.magic, &game.charisma}) {
        *stat = 20;
    }
    game.hp = 110;
    game.mp = 90;
    game.sp = 80;
}

// The side menu opened and clicked on a tab (at a point relative to the menu), then drawn until
// it has slid fully open.
inline void SlideSideMenuOpenOn(CGame& game, int tabX, int tabY) {
    game.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
    const CDialogBox& menu = game.dialogs[DLG_SIDE_MENU];
    DlgSideMenuClick(game, menu.x + tabX, menu.y + tabY);
    for (int i = 0; i < 12; ++i) {
        game.drawTime += 16;
        DrawSideMenu(game, -50, -50, 0, 0);
    }
}

}  // namespace dialog_test
