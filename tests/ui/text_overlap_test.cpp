// No text over another, none past its box, on whole frames of the world: at each screen size and
// bar style, with the HUD's own texts showing (the quest tracker, the rank notice), each dialog
// the town opens is drawn in a frame of the sample art through the real display face. In every
// frame no two texts (the face's and the bitmap fonts') overlap, a dialog's texts stay within
// its box, and no text of the frame is laid over an open dialog's box after the dialog drew,
// apart from the named collisions below.
#include "ui/text_overlap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/world_frame.h"
#include "features/market_dialogs.h"
#include "features/side_menu.h"
#include "kit/dialog_table.h"
#include "support/bag_fixture.h"
#include "support/world_window.h"
#include "ui/sample_game.h"
#include "ui/ui.h"
#include "ui/world_scene.h"
#include "ui_town/ui_town.h"

namespace {

using text_overlap::Box;
using text_overlap::Join;
using text_overlap::Overlap;
using text_overlap::Text;
using text_overlap::Where;

// Collisions that stay, by the start of the scene's name and the texts ("" for the dialog's edge,
// kOverTheBox for a text laid over the dialog's box, "sprite <name>" for a sprite of the dialog
// drawn over the text), each named with its cause.
// A text of the frame laid over the scene's dialog box after the dialog drew.
constexpr char kOverTheBox[] = "over the box";

std::string DialogScene(int id) {
    return "dialog " + std::to_string(id) + " ";
}

const text_overlap::Allowed kAllowed[] = {
    // The status page draws its vertical rule as a column of "|" three pixels apart.
    {DialogScene(DLG_STATUS), "|", "|"},
    // Places: the manufacture list's prompt is drawn below the dialog's height.
    {DialogScene(DLG_MANUFACTURE), "Select an item you want to manufacture.", ""},
    // Places: the assassin list's frame line (73 blanks between two stars) is wider than the
    // panel, and the face wraps its closing star onto the row of stars below.
    {"side menu top 15 list 3",
     "*                                                                         *#2",
     "**************************************"},
    // Drawing: the war maps and the stone craft's slots are drawn after the headings they reach.
    {DialogScene(DLG_CRUSADE_COMMANDER), "Middleland warfare building structure situation",
     "sprite GameDialog"},
    {DialogScene(DLG_CRUSADE_CONSTRUCTOR), "Construction unavailable: Unable to construct",
     "sprite GameDialog"},
    {DialogScene(DLG_STONE_CRAFT), "Stone Craft", "sprite GameDialog"},
    // The fishing dialog opened as no message opens it (no skill in use): its notice lies over
    // its button, and the chance's figure (bitmap digits) is drawn into the value line's end.
    {DialogScene(DLG_FISHING), "Try Now!", "You are using a skill..."},
    {DialogScene(DLG_FISHING), "You are using a skill...", ""},
    {DialogScene(DLG_FISHING), "Value: 0 Gold", "0 %"},
    // The compact bar's figures (its gauges' numbers and the map position), drawn after the
    // dialogs along the screen's top, and the dialogs that open there: both at the Parts' places.
    {DialogScene(DLG_FRIENDS), "0", "Friend list"},
    {DialogScene(DLG_EXCHANGE), "0", kOverTheBox},
    {DialogScene(DLG_QUICK_BAR), "0", kOverTheBox},
    {DialogScene(DLG_QUICK_BAR), " : 59 , 57", kOverTheBox},
    {DialogScene(DLG_MARKET_PLACE), "0", kOverTheBox},
};

class TextOverlapTest : public dialog_test::SampleWorldTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleWorldTest::SetUp());
        CGame& g = game();
        // The HUD's texts: the quest tracker's quest and the rank notice.
        dialog_test::TrackAQuest(g);
        g.statPointsLeft = 0;
        g.rankPoints = 3;
    }

    // One frame of the world and its texts in drawing order.
    std::vector<Text> Frame() {
        CGame& g = game();
        test_support::SpriteDrawLog sprites;
        test_support::TextPlaceLog log(g.display, *g.display.font, &sprites);
        sample_->host().fakeClock().Advance(16);
        g.worldRedraw = -1;
        ScreenInWorld(g);
        sprites_ = sprites.draws;
        return text_overlap::FrameTexts(g, log.lines, sprites.draws);
    }

    // Every dialog but the bars closed, the bar of the style shown.
    void OnlyTheBar(int style) {
        CGame& g = game();
        dialog_test::CloseAllButTheBars(g);
        g.hudStyle = static_cast<int16_t>(style);
        ShowBarStyle(g);
        // The net graph's clock changes from frame to frame; its own places are its tests'.
        g.netGraph = 0;
    }

    // The faults of a scene: the frame drawn without its dialogs, then with them open.
    std::vector<std::string> Faults(const std::string& scene, const std::function<void()>& open) {
        CGame& g = game();
        std::vector<int> before;
        for (int id = 1; id < kDialogCount; ++id) {
            if (g.dialogOpen[static_cast<size_t>(id)] != 0) before.push_back(id);
        }
        const std::vector<Text> base = Frame();
        open();
        std::vector<int> opened;
        for (int id = 1; id < kDialogCount; ++id) {
            if (g.dialogOpen[static_cast<size_t>(id)] == 0) continue;
            if (std::find(before.begin(), before.end(), id) == before.end()) opened.push_back(id);
        }
        if (opened.empty()) return {};
        Frame();  // the first frame of a dialog may still be setting itself up
        const std::vector<Text> texts = Frame();
        // With KV_SHOT_KEEP set, a picture of each scene for a person to see.
        test_support::KeepFramePicture(g, std::string("overlap-") + SizeArgument() + "-" + scene);
        std::vector<Box> boxes;
        for (const int id : opened) {
            const CDialogBox& box = g.dialogs[static_cast<size_t>(id)];
            boxes.push_back({box.x, box.y, box.x + box.width - 1, box.y + box.height - 1});
        }
        // The scene's own texts: those the frame without its dialogs did not draw.
        std::vector<bool> own(texts.size(), true);
        std::vector<bool> matched(base.size(), false);
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t k = 0; k < base.size(); ++k) {
                if (matched[k] || base[k].text != texts[i].text || base[k].x != texts[i].x ||
                    base[k].y != texts[i].y) {
                    continue;
                }
                matched[k] = true;
                own[i] = false;
                break;
            }
        }
        size_t lastOwn = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (own[i]) lastOwn = i;
        }
        // The sprites the scene's dialogs drew: up to the frame's first text after theirs.
        size_t sceneSprites = sprites_.size();
        if (lastOwn + 1 < texts.size()) sceneSprites = texts[lastOwn + 1].spritesBefore;
        const Box screen{0, 0, g.display.width - 1, g.display.height - 1};
        const auto allowed = [&](const std::string& a, const std::string& b) {
            return text_overlap::IsAllowed(kAllowed, scene, a, b);
        };
        std::vector<std::string> faults;
        for (size_t i = 0; i < texts.size(); ++i) {
            const Text& a = texts[i];
            if (own[i]) {
                bool inside = false;
                for (const Box& d : boxes) {
                    inside |= a.ink.left >= d.left && a.ink.right <= d.right &&
                              a.ink.top >= d.top && a.ink.bottom <= d.bottom;
                }
                if (!inside && !allowed(a.text, "")) {
                    faults.push_back(scene + ": " + Where(a, boxes[0]) + " leaves its dialog");
                }
                // A sprite of its dialog drawn after it cuts it (a value box over a label).
                for (size_t k = a.spritesBefore + (a.bitmap ? 1 : 0); k < sceneSprites; ++k) {
                    const text_overlap::SpriteDraw& d = sprites_[k];
                    if (text_overlap::GlyphOf(g, d).c != 0) continue;
                    if (!Overlap(a.ink, text_overlap::SpriteBox(d)) ||
                        allowed(a.text, "sprite " + d.name)) {
                        continue;
                    }
                    faults.push_back(scene + ": " + Where(a, boxes[0]) + " is cut by sprite " +
                                     std::to_string(d.slot) + " " + d.name + " frame " +
                                     std::to_string(d.frame) + " drawn after it");
                    break;
                }
            } else if (i > lastOwn) {
                for (size_t k = 0; k < boxes.size(); ++k) {
                    if (Overlap(a.ink, boxes[k]) && !allowed(a.text, kOverTheBox)) {
                        faults.push_back(scene + ": " + Where(a, screen) + " lies over dialog " +
                                         std::to_string(opened[k]) + "'s box");
                    }
                }
            }
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Text& b = texts[j];
                if (!Overlap(a.ink, b.ink) || allowed(a.text, b.text)) continue;
                faults.push_back(scene + ": " + Where(a, screen) + " overlaps " + Where(b, screen));
            }
        }
        return faults;
    }

    // Every scene at the case's bar style.
    std::vector<std::string> AllScenes(
        const std::vector<std::pair<std::string, std::function<void()>>>& scenes) {
        std::vector<std::string> faults;
        const int style = BarStyle();
        const std::string bar = " (bar style " + std::to_string(style) + ")";
        OnlyTheBar(style);
        for (std::string& f : Faults("HUD" + bar, [] {})) faults.push_back(std::move(f));
        for (const auto& [name, open] : scenes) {
            OnlyTheBar(style);
            for (std::string& f : Faults(name + bar, open)) faults.push_back(std::move(f));
        }
        return faults;
    }

    std::vector<text_overlap::SpriteDraw> sprites_;  // the last frame's
};

// Each dialog with a place of its own, opened as a menu or a key opens it.
TEST_P(TextOverlapTest, EveryDialogOpenedInTheTownKeepsItsTextsApart) {
    CGame& g = game();
    std::vector<std::pair<std::string, std::function<void()>>> scenes;
    for (const DialogRow* row : DialogRows()) {
        const int id = row->id;
        if (row->draw == nullptr || g.dialogs[static_cast<size_t>(id)].width == 0) continue;
        if (dialog_test::IsBarDialog(id)) continue;
        scenes.emplace_back(DialogScene(id), [&g, id] { g.OpenDialogBox(id, 0, 0, 0, nullptr); });
    }
    const std::vector<std::string> faults = AllScenes(scenes);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

// The places the sample town showed crossed, each in the state it was seen in.
TEST_P(TextOverlapTest, TheSideMenuStallAndSpellBookKeepTheirTextsApart) {
    CGame& g = game();
    // The side menu slid open on a tab (clicked at its middle), the Top 15 tab on a list, the
    // settings on a page.
    const auto sideMenu = [&g](int tabX, int tabY, int list, int settingsFirstPage) {
        return [&g, tabX, tabY, list, settingsFirstPage] {
            dialog_test::SlideSideMenuOpenOn(g, tabX, tabY);
            if (list >= 0) ChooseTopList(g, list);
            g.settingsFirstPage = static_cast<uint8_t>(settingsFirstPage);
        };
    };
    std::vector<std::pair<std::string, std::function<void()>>> scenes = {
        {"side menu news", sideMenu(50, 30, -1, 1)},
        {"side menu drop list", sideMenu(140, 30, -1, 1)},
        {"side menu information", sideMenu(220, 30, -1, 1)},
        {"side menu commands", sideMenu(50, 56, -1, 1)},
        {"side menu settings 1", sideMenu(220, 56, -1, 1)},
        {"side menu settings 2", sideMenu(220, 56, -1, 0)},
        {"side menu top 15", sideMenu(140, 56, -1, 1)},
    };
    for (int list = 0; list < 6; ++list) {
        scenes.emplace_back("side menu top 15 list " + std::to_string(list),
                            sideMenu(140, 56, list, 1));
    }
    // The own stall, empty, with the price entry of an item dropped on its last help line.
    scenes.emplace_back("own stall price entry", [&g] {
        g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        for (CMarketSlot& slot : g.ownMarketSlots) slot = CMarketSlot{-1};
        test_support::PutArtItem(g, 3, "LongSword", ITEM_KIND_EQUIPMENT, 1, 1);
        const CDialogBox& stall = g.dialogs[DLG_OWN_MARKET];
        OpenOwnStallPriceEntry(g, 3, 1, stall.x + 130, stall.y + 210);
        std::strcpy(g.quantityText, "1200");
    });
    // The spell book on the first circle with every spell of it learned.
    scenes.emplace_back("spell book", [&g] {
        for (int spell = 0; spell < 10; ++spell) g.learnedMagics[static_cast<size_t>(spell)] = 1;
        g.mp = 1000;
        g.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    });
    const std::vector<std::string> faults = AllScenes(scenes);
    for (auto& item : g.bagItems) item.reset();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

// The dialogs whose lists the server or the player fills, each with its list full.
TEST_P(TextOverlapTest, FullListsKeepTheirTextsApart) {
    CGame& g = game();
    std::vector<std::pair<std::string, std::function<void()>>> scenes;
    // The party's hunt bag with every prize and every item it can list: 48 rows.
    scenes.emplace_back("hunt bag full", [&g] {
        std::strcpy(g.playerName, "Aldric");
        std::strcpy(g.partyMemberNames[0], "Aldric");
        std::strcpy(g.partyMemberNames[1], "Brisa");
        g.huntBag = CHuntBag{};
        g.huntBag.prizeCount = 24;
        g.huntBag.itemCount = 24;
        for (int i = 0; i < 24; ++i) {
            std::strcpy(g.huntBag.prizes[i], "LongSword");
            std::strcpy(g.huntBag.winners[i], "Brisa");
            std::strcpy(g.huntBag.items[i], "Shield");
            std::strcpy(g.huntBag.owners[i], "Aldric");
        }
        g.OpenDialogBox(DLG_HUNT_BAG, 0, 0, 0, nullptr);
    });
    const std::vector<std::string> faults = AllScenes(scenes);
    g.huntBag = CHuntBag{};
    for (auto& name : g.partyMemberNames) name[0] = '\0';
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

// The level, rank and achievement notices end on the screen (the
// achievement's blinking copy is drawn over 20 frames in both of its phases).
TEST_P(TextOverlapTest, TheNoticesStayOnTheScreen) {
    CGame& g = game();
    std::set<std::string> faults;
    const int style = BarStyle();
    OnlyTheBar(style);
    for (int notice = 0; notice < 3; ++notice) {
        g.statPointsLeft = notice == 0 ? 3 : 0;
        g.rankPoints = notice == 1 ? 3 : 0;
        g.rankUpAvailable = notice == 2 ? 1 : 0;
        for (int i = 0; i < 20; ++i) {
            for (const Text& t : Frame()) {
                if (t.bitmap && (t.ink.right >= g.display.width || t.ink.left < 0 ||
                                 t.ink.bottom >= g.display.height)) {
                    faults.insert("bar style " + std::to_string(style) + ": " +
                                  Where(t, {0, 0, 0, 0}) + " reaches x " +
                                  std::to_string(t.ink.right));
                }
            }
        }
    }
    g.statPointsLeft = 0;
    g.rankPoints = 3;
    g.rankUpAvailable = 0;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:"
                                << Join(std::vector<std::string>(faults.begin(), faults.end()));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TextOverlapTest,
                         ::testing::Combine(::testing::Values("1", "2", "3"),
                                            ::testing::Range(0, 3)),
                         dialog_test::SizeAndBarName);

}  // namespace
