// The side menu's pages on the sample art: every text a page draws lies on the plain body of the
// panel, with no line of the panel's art (its body's edge, its bottom edge) under or beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "media/sprite.h"
#include "support/sprite_draw_log.h"
#include "support/text_place_log.h"
#include "ui/sample_game.h"
#include "ui/text_overlap.h"

namespace {

using dialog_test::SampleArtSuite;

constexpr int kPanelSprite = 81;
constexpr int kHeaderHeight = 62;
constexpr int kValueBoxSprite = 95;
// The lower tab row's top while an upper row's page is open: 44 + the panel's 312 + 23.
constexpr int kLowerRowUnderUpperPage = 379;

class SideMenuOnSampleArt : public SampleArtSuite {
  protected:
    // The menu opened on a tab (clicked at its middle) and slid fully open.
    void OpenOn(int tabX, int tabY) {
        CGame& g = game();
        g.CloseDialogBox(DLG_SIDE_MENU);
        dialog_test::SlideSideMenuOpenOn(g, tabX, tabY);
        ASSERT_EQ(g.sideMenuSlide, kSideMenuOpen);
    }

    // The texts of one frame of the menu, the mouse at a point of it, that its page draws: below
    // the header's tab row and, on an upper row's page, above the lower tab row riding under it.
    std::vector<text_overlap::Text> PageTexts(int mouseX, int mouseY) {
        CGame& g = game();
        const CDialogBox& menu = g.dialogs[DLG_SIDE_MENU];
        test_support::SpriteDrawLog sprites;
        test_support::TextPlaceLog log(g.display, *g.display.font, &sprites);
        g.drawTime += 16;
        DrawSideMenu(g, menu.x + mouseX, menu.y + mouseY, 0, 0);
        sprites_ = sprites.draws;
        std::vector<text_overlap::Text> page;
        for (const text_overlap::Text& t : text_overlap::FrameTexts(g, log.lines, sprites.draws)) {
            const bool upperPage = g.sideMenuUpperPageShown != 0;
            if (t.ink.top >= menu.y + kHeaderHeight &&
                (!upperPage || t.ink.top < menu.y + kLowerRowUnderUpperPage)) {
                page.push_back(t);
            }
        }
        return page;
    }

    // The panel's art alone, drawn as the open menu draws it, on black.
    void DrawPanelArt() {
        CGame& g = game();
        const CDialogBox& menu = g.dialogs[DLG_SIDE_MENU];
        g.display.drawSurface->Fill(0);
        CSprite* const panel = g.SpriteAt(kPanelSprite);
        ASSERT_NE(panel, nullptr);
        panel->DrawAveragePartialHeight(menu.x, menu.y + kHeaderHeight, 2, kSideMenuOpen,
                                        g.frameTime);
        g.DrawInterfaceSprite(kPanelSprite, menu.x, menu.y + kSideMenuOpen + kHeaderHeight, 1, 0,
                              1);
    }

    uint16_t Pixel(int x, int y) {
        const DXC_ddraw& d = game().display;
        return d.drawPixels[y * d.pitch + x];
    }

    // The texts whose ink meets a value box of the page (sprite 95) or stands next to it with
    // no pixel between.
    std::string TouchingBoxes(const std::vector<text_overlap::Text>& texts) {
        const CGame& g = game();
        std::string faults;
        for (const text_overlap::SpriteDraw& d : sprites_) {
            if (d.sprite == nullptr || d.sprite != g.SpriteAt(kValueBoxSprite)) continue;
            text_overlap::Box box = text_overlap::SpriteBox(d);
            box = {box.left - 1, box.top, box.right + 1, box.bottom};
            for (const text_overlap::Text& t : texts) {
                if (t.bitmap || !text_overlap::Overlap(t.ink, box)) continue;
                // The value drawn in the box is the box's own.
                if (t.ink.left > box.left && t.ink.right < box.right) continue;
                faults += " \"" + t.text + "\" to x " + std::to_string(t.ink.right - box.left) +
                          " of its box;";
            }
        }
        return faults;
    }

    // The texts that do not lie on the body's fill: the art under each text's ink, one pixel
    // round it, is the colour of the body's middle.
    std::string OffTheBody(const std::vector<text_overlap::Text>& texts) {
        const CDialogBox& menu = game().dialogs[DLG_SIDE_MENU];
        DrawPanelArt();
        const uint16_t body = Pixel(menu.x + menu.width / 2, menu.y + 200);
        std::string faults;
        for (const text_overlap::Text& t : texts) {
            bool plain = true;
            for (int y = t.ink.top - 1; y <= t.ink.bottom + 1 && plain; ++y) {
                for (int x = t.ink.left - 1; x <= t.ink.right + 1 && plain; ++x) {
                    plain = Pixel(x, y) == body;
                }
            }
            if (!plain) {
                faults += " \"" + t.text + "\" at " + std::to_string(t.ink.left - menu.x) + "," +
                          std::to_string(t.ink.top - menu.y) + ".." +
                          std::to_string(t.ink.bottom - menu.y) + ";";
            }
        }
        return faults;
    }

    std::vector<text_overlap::SpriteDraw> sprites_;  // the last page frame's
};

TEST_F(SideMenuOnSampleArt, EveryPageDrawsItsTextsOnThePanelsBody) {
    struct Case {
        const char* name;
        int tabX, tabY;
        std::function<void(CGame&)> choose;
        int mouseX, mouseY;  // over a row that shows more, else outside
    };
    const auto none = [](CGame&) {};
    const auto list = [](int n) { return [n](CGame& g) { ChooseTopList(g, n); }; };
    const auto settings = [](int first) {
        return [first](CGame& g) { g.settingsFirstPage = static_cast<uint8_t>(first); };
    };
    const Case cases[] = {
        {"news", 50, 30, none, -50, -50},
        {"drop list", 140, 30, none, -50, -50},
        {"information", 220, 30, none, -50, -50},
        {"commands", 50, 56, none, -50, -50},
        {"top 15 selection", 140, 56, none, -50, -50},
        {"top 15 list 0", 140, 56, list(0), -50, -50},
        {"top 15 list 3", 140, 56, list(3), -50, -50},
        {"top 15 list 4", 140, 56, list(4), -50, -50},
        {"settings 1", 220, 56, settings(1), -50, -50},
        {"settings 2", 220, 56, settings(0), -50, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn(c.tabX, c.tabY);
        c.choose(game());
        const std::vector<text_overlap::Text> texts = PageTexts(c.mouseX, c.mouseY);
        EXPECT_EQ(TouchingBoxes(texts), "");
        EXPECT_FALSE(texts.empty());
        EXPECT_EQ(OffTheBody(texts), "");
    }
    // The price page with the last row's description (four lines) and "Back" showing.
    SCOPED_TRACE("price page");
    game().majesticPoints = 1000;
    OpenOn(50, 56);
    DlgSideMenuClick(game(), game().dialogs[DLG_SIDE_MENU].x + 140,
                     game().dialogs[DLG_SIDE_MENU].y + 150);
    EXPECT_EQ(OffTheBody(PageTexts(140, 165)), "");
    game().CloseDialogBox(DLG_SIDE_MENU);
}

}  // namespace
