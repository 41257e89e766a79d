// The composed screen: whole frames of the world on the sample art, through the real display face,
// at each screen size and bar style, with every head-up layer as a new character has it (the net
// graph on, as the settings' default leaves it, and the quest tracker with a quest) and each
// event layer shown alone and then together: the war score, the Counter line and scoreboard, the
// summon lines, the Deathmatch lines and its top list, six upper event lines, the level, rank and
// achievement notices, the guide map with its mob list, the effect icons, each dialog and a
// count box over the dialogs that ask for one. In every frame:
// - no text's ink lies on another's (a text is all its passes: its shadow, the outlined numbers'
//   three draws, the blinking copy); a dialog's own texts are left out of this, among themselves
//   (the text overlap test reads those) and under the layers the frame draws after the dialogs
//   (the event lines and texts, the net graph, the quest tracker);
// - no text reaches past the screen;
// - every text of the display face in the layers' frames reads at 3:1 at least against the
//   pixels of its ink's box that no text inks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "kit/dialog_table.h"
#include "platform/clock.h"
#include "support/bag_fixture.h"
#include "support/contrast.h"
#include "support/frame_picture.h"
#include "support/world_window.h"
#include "ui/event_line.h"
#include "ui/sample_game.h"
#include "ui/text_overlap.h"
#include "ui/ui.h"
#include "ui/world_scene.h"
#include "ui_town/ui_town.h"

namespace {

using text_overlap::Box;
using text_overlap::Join;
using text_overlap::Overlap;
using text_overlap::Text;

using test_support::Contrast565;

std::string Squeezed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// A text and all its passes: copies of the same letters starting within two pixels of it.
std::vector<Text> MergePasses(const std::vector<Text>& texts) {
    std::vector<Text> out;
    for (const Text& t : texts) {
        bool merged = false;
        for (Text& o : out) {
            if (Squeezed(o.text) != Squeezed(t.text) || std::abs(o.x - t.x) > 2 ||
                std::abs(o.y - t.y) > 2) {
                continue;
            }
            text_overlap::Grow(o.ink, t.ink);
            merged = true;
            break;
        }
        if (!merged) out.push_back(t);
    }
    return out;
}

constexpr double kLeast = 3.0;

class ComposedScreen : public dialog_test::SampleWorldTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleWorldTest::SetUp());
        CGame& g = game();
        // The widest seconds the net graph shows.
        platform::LocalTime local;
        local.second = 59;
        sample_->host().fakeClock().SetLocal(local);
        // A new character: no settings file, so the net graph and the quest tracker are on.
        g.netGraph = 1;
        dialog_test::TrackAQuest(g);
    }

    // The event layers all off, as the world entry leaves them.
    void Quiet() {
        CGame& g = game();
        dialog_test::CloseAllButTheBars(g);
        std::strcpy(g.locationName, "aresden");
        std::strcpy(g.mapName, "aresden");
        g.warEventState = -1;
        for (auto& e : g.warEvents) e = 0;
        g.summonEventRound = 255;
        g.eventFlags.states = {};
        g.counterScoreShown = 0;
        for (CEventLine& line : g.upperEventLines) line = CEventLine{};
        g.statPointsLeft = 0;
        g.rankPoints = 0;
        g.rankUpAvailable = 0;
        for (auto& icon : g.magicEffectIcons) icon = 0;
        g.mobSpotsShown = 0;
        for (auto& item : g.bagItems) item.reset();
    }

    // Each layer's state, widest values.
    void WarScore() {
        CGame& g = game();
        g.warEvents[0] = 1;
        g.warEventState = 88;
        g.warEventResult = 88;
    }
    void Counter(bool table) {
        CGame& g = game();
        std::strcpy(g.locationName, "Counter1");
        g.counterLevel = 180;
        g.counterKills = 999;
        g.counterDeaths = 999;
        g.counterScoreShown = table ? 1 : 0;
        for (size_t row = 0; row < std::size(g.counterScoreboard); ++row) {
            CCounterScoreRow& r = g.counterScoreboard[row];
            std::memset(r.name, 0, sizeof r.name);
            std::strcpy(r.name, "Wanderer");
            r.level = 180;
            r.kills = 999;
            r.deaths = 999;
        }
    }
    void Summon(bool nextRound) {
        CGame& g = game();
        std::strcpy(g.locationName, "ESElvine");
        g.summonEventRound = 10;
        g.summonEventRounds = 10;
        g.summonEventValue = 99;
        g.summonNextRound = nextRound ? 1 : 0;
    }
    void Deathmatch() {
        CGame& g = game();
        std::strcpy(g.mapName, "dm");
        g.eventFlags.states[0] = 1;
        g.deathmatchKills = 99;
        g.deathmatchKillGoal = 100;
        g.deathmatchDeaths = 99;
    }
    void SixChatLines() {
        CGame& g = game();
        for (int i = 0; i < 6; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "Wanderer: a chat line of some length, number %d", i);
            g.AddEventLine(line, 0, 1);
        }
    }
    void EffectIcons() {
        for (auto& icon : game().magicEffectIcons) icon = 30;
    }
    void GuideMap() {
        CGame& g = game();
        g.OpenDialogBox(DLG_GUIDE_MAP, 0, 0, 0, nullptr);
        g.mobSpotMap[0] = 0;
        g.mobSpotsShown = 1;
    }

    // One frame of the world: its texts in drawing order, passes merged, and the face's calls.
    struct Drawn {
        std::vector<Text> texts;
        std::vector<test_support::TextPlaceLog::Drawn> calls;
    };
    Drawn Frame(uint32_t step = 16) {
        CGame& g = game();
        test_support::SpriteDrawLog sprites;
        test_support::TextPlaceLog log(g.display, *g.display.font, &sprites);
        sample_->host().fakeClock().Advance(step);
        g.worldRedraw = -1;
        ScreenInWorld(g);
        return {MergePasses(text_overlap::FrameTexts(g, log.lines, sprites.draws)), log.drawn};
    }

    // The face's texts that read below 3:1: each call's ink (drawn alone) against the pixels of
    // its cell that no text inks.
    std::vector<std::string> Unreadable(const std::string& scene,
                                        const std::vector<test_support::TextPlaceLog::Drawn>& calls,
                                        const std::set<std::string>& only) {
        CGame& g = game();
        const platform::Font& face = *g.display.font;
        const int w = g.display.width, h = g.display.height;
        platform::Surface inked(w, h);
        inked.Fill(0);
        // Each call drawn alone in white on black.
        for (const auto& d : calls) test_support::DrawAlone(face, d, inked);
        const auto pixel = [&](int x, int y) {
            return g.display.drawPixels[y * g.display.pitch + x];
        };
        std::vector<std::string> faults;
        for (size_t i = 0; i < calls.size(); ++i) {
            const auto& call = calls[i];
            if (!only.empty() && only.count(call.text) == 0) continue;
            // The last of a text's passes is the one read.
            if (test_support::LaterPassFollows(calls, i) ||
                call.text.find_first_not_of(" _-") == std::string::npos) {
                continue;
            }
            constexpr int kMargin = 8;
            const int ox = call.cell.left - kMargin, oy = call.cell.top;
            platform::Surface own(call.cell.right - call.cell.left + 1 + 2 * kMargin,
                                  call.cell.bottom - call.cell.top + 1);
            own.Fill(0);
            test_support::DrawAlone(face, call, own, ox, oy);
            bool shows = false;
            Box inkBox{1 << 30, 1 << 30, -1, -1};
            for (int sy = 0; sy < own.Height(); ++sy) {
                for (int sx = 0; sx < own.Width(); ++sx) {
                    const int x = sx + ox, y = sy + oy;
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    if (own.Pixels()[sy * own.Pitch() + sx] == 0) continue;
                    shows |= pixel(x, y) == call.colour;
                    text_overlap::Grow(inkBox, {x, y, x, y});
                }
            }
            if (!shows || inkBox.Empty()) continue;
            int behind = 0, below = 0;
            double least = 1e9;
            for (int y = inkBox.top; y <= inkBox.bottom; ++y) {
                for (int x = inkBox.left; x <= inkBox.right; ++x) {
                    if (inked.Pixels()[y * inked.Pitch() + x] != 0) continue;
                    const double ratio = Contrast565(pixel(x, y), call.colour);
                    least = std::min(least, ratio);
                    ++behind;
                    if (ratio < kLeast) ++below;
                }
            }
            // Most of what lies behind it must hold it off: a few pixels of a busy picture
            // may match its colour.
            if (behind == 0 || below * 4 < behind) continue;
            char line[160];
            std::snprintf(line, sizeof line,
                          "%s: \"%s\" at %d,%d reads below 3:1 on %d of %d "
                          "pixels behind it (least %.2f)",
                          scene.c_str(), call.text.c_str(), call.cell.left, call.cell.top, below,
                          behind, least);
            faults.emplace_back(line);
        }
        return faults;
    }

    // The faults of a frame. Texts the base frame (the layers without the scene's dialogs) did
    // not draw are the dialogs' own.
    std::vector<std::string> Faults(const std::string& scene, const Drawn& frame,
                                    const std::vector<Text>& base, bool contrastOfAll) {
        CGame& g = game();
        const std::vector<Text>& texts = frame.texts;
        std::vector<bool> own(texts.size(), false);
        for (size_t i = 0; i < texts.size() && !base.empty(); ++i) {
            own[i] = std::none_of(base.begin(), base.end(), [&](const Text& b) {
                return b.text == texts[i].text && b.x == texts[i].x && b.y == texts[i].y;
            });
        }
        std::vector<std::string> faults;
        const auto where = [](const Text& t) {
            return "\"" + t.text + "\" at " + std::to_string(t.x) + "," + std::to_string(t.y);
        };
        for (size_t i = 0; i < texts.size(); ++i) {
            const Text& a = texts[i];
            if (a.ink.left < 0 || a.ink.top < 0 || a.ink.right >= g.display.width ||
                a.ink.bottom >= g.display.height) {
                faults.push_back(scene + ": " + where(a) + " reaches past the screen (ink to " +
                                 std::to_string(a.ink.right) + "," + std::to_string(a.ink.bottom) +
                                 ")");
            }
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Text& b = texts[j];
                if (!Overlap(a.ink, b.ink)) continue;
                // A dialog's own texts among themselves are the overlap test's; the layers the
                // frame draws after the dialogs (the event lines and texts, the net graph and the
                // quest tracker) lie over a dialog by the frame's order.
                if (own[i] || own[j]) continue;
                faults.push_back(scene + ": " + where(a) + " and " + where(b) + " overlap");
            }
        }
        if (!contrastOfAll) return faults;
        for (std::string& f : Unreadable(scene, frame.calls, {})) faults.push_back(std::move(f));
        return faults;
    }

    // A dialog's scene compares with the frame of its layers alone (base: set up the layers),
    // drawn in the case's bar style.
    void Scene(const std::string& name, const std::function<void()>& set,
               std::vector<std::string>& faults, const std::function<void()>& base = nullptr) {
        CGame& g = game();
        const int style = BarStyle();
        Quiet();
        g.hudStyle = static_cast<int16_t>(style);
        ShowBarStyle(g);
        const bool dialogScene = base != nullptr;
        if (dialogScene && base_.empty()) {
            base();
            Frame();
            base_ = Frame().texts;
            Quiet();
        }
        static const std::vector<Text> kNone;
        const std::vector<Text>& layers = dialogScene ? base_ : kNone;
        const bool contrastOfAll = !dialogScene;
        set();
        Frame();  // a dialog's first frame may still set itself up
        const std::string scene = name + " (bar style " + std::to_string(style) + ")";
        for (std::string& f : Faults(scene, Frame(), layers, contrastOfAll)) {
            faults.push_back(std::move(f));
        }
        // With KV_SHOT_KEEP set, a picture of each scene of the layers for a person to see.
        if (base == nullptr) {
            test_support::KeepFramePicture(g, std::string("composed-") + SizeArgument() + "-" +
                                                  name + "-bar" + std::to_string(style));
        }
    }

    std::vector<Text> base_;  // the layers' texts alone, drawn once
};

// The head-up layers of a new character, and each event layer alone and with the others.
TEST_P(ComposedScreen, TheLayersKeepTheirTextsApartOnTheScreenAndReadable) {
    std::vector<std::string> faults;
    CGame& g = game();
    Scene(
        "new character", [] {}, faults);
    Scene(
        "war score", [&] { WarScore(); }, faults);
    Scene(
        "counter line", [&] { Counter(false); }, faults);
    Scene(
        "counter scoreboard", [&] { Counter(true); }, faults);
    Scene(
        "summon lines, next round", [&] { Summon(true); }, faults);
    Scene(
        "summon lines, rest mobs", [&] { Summon(false); }, faults);
    Scene(
        "deathmatch", [&] { Deathmatch(); }, faults);
    Scene(
        "deathmatch top",
        [&] {
            Deathmatch();
            g.OpenDialogBox(DLG_DEATHMATCH_TOP, 0, 0, 0, nullptr);
        },
        faults);
    Scene(
        "six chat lines", [&] { SixChatLines(); }, faults);
    Scene(
        "level notice", [&] { g.statPointsLeft = 3; }, faults);
    Scene(
        "rank notice", [&] { g.rankPoints = 3; }, faults);
    Scene(
        "achievement notice", [&] { g.rankUpAvailable = 1; }, faults);
    Scene(
        "guide map and mob list", [&] { GuideMap(); }, faults);
    Scene(
        "effect icons", [&] { EffectIcons(); }, faults);
    // Together, on each map that holds a located layer.
    const auto all = [&] {
        WarScore();
        Deathmatch();
        SixChatLines();
        EffectIcons();
        g.rankUpAvailable = 1;
        GuideMap();
    };
    Scene(
        "together on a Counter map",
        [&] {
            all();
            Counter(true);
        },
        faults);
    Scene(
        "together on a summon map",
        [&] {
            all();
            Summon(true);
        },
        faults);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

// Each dialog opened over the layers (those of the together scene on a Counter map), and the
// count box over the dialogs that ask for a count.
TEST_P(ComposedScreen, EveryDialogOverTheLayersKeepsThemApart) {
    std::vector<std::string> faults;
    CGame& g = game();
    const auto layers = [&] {
        WarScore();
        SixChatLines();
        Counter(true);
        g.rankPoints = 3;
    };
    for (const DialogRow* row : DialogRows()) {
        const int id = row->id;
        if (row->draw == nullptr || g.dialogs[static_cast<size_t>(id)].width == 0) continue;
        if (dialog_test::IsBarDialog(id)) continue;
        Scene(
            "dialog " + std::to_string(id),
            [&, id] {
                layers();
                g.OpenDialogBox(id, 0, 0, 0, nullptr);
            },
            faults, layers);
    }
    struct CountBox {
        int dialog;
        int32_t target;
    };
    for (const CountBox& c :
         {CountBox{DLG_WAREHOUSE, QUANTITY_WAREHOUSE}, CountBox{DLG_SELL_LIST, QUANTITY_SELL_LIST},
          CountBox{DLG_EXCHANGE, QUANTITY_EXCHANGE}}) {
        Scene(
            "count box over dialog " + std::to_string(c.dialog),
            [&, c] {
                layers();
                g.OpenDialogBox(c.dialog, 0, 0, 0, nullptr);
                CItem& arrows = test_support::PutArtItem(g, 2, "Arrow", ITEM_KIND_ARROW, 1, 1);
                arrows.count = 5000;
                const CDialogBox& box = g.dialogs[static_cast<size_t>(c.dialog)];
                AskQuantityForDialog(g, c.target, 2, box.x + 40, box.y + 60);
            },
            faults, layers);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Join(faults);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ComposedScreen,
                         ::testing::Combine(::testing::Values("1", "2", "3"),
                                            ::testing::Range(0, 3)),
                         dialog_test::SizeAndBarName);

}  // namespace
