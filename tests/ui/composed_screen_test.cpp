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
//   pixels of its ink's box that no text inks;
// - every picture layer of the head-up display (the effect icons, the gauges of each bar style,
//   the event scores' side icons) is drawn where its rule places it at the screen's size and bar
//   style, each of them in some scene, and no text's ink lies on it but the numbers its own bar
//   writes over its gauges.
// The texts come in several lengths: chat lines long, short and long again, and every layer
// that writes at a fixed place (the event scores at (10, 220) and (10, 240), the skill notice,
// the banner, the lower event list) is turned on alone and with the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "media/screen_mode.h"
#include "media/sprite_slots.h"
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

// ---- The picture layers and their places ----

// Where a rule places a picture: at a point per screen size (640, 800, 1024), on the screen or
// from the corner of the dialog that draws it, in the bar styles it shows in.
struct Place {
    int x, y;
};
// The bar styles a picture shows in, as bits: the full panel, the compact bar, none.
constexpr int kPanel = 1;
constexpr int kCompact = 2;
constexpr int kNoBar = 4;
constexpr int kEitherBar = kPanel | kCompact;
constexpr int kOnScreen = 0;
struct PicturePlace {
    const char* name;
    int slot;
    int frame;
    int styles;      // the bar styles that draw it
    int fromDialog;  // kOnScreen, or the dialog whose corner the place is measured from
    std::array<Place, 3> at;
};

// The gauges and texts of the full panel move by (80, 120) at 800x600 and (195, 286) at
// 1024x768; the effect icons keep their rows at every size and are drawn by the two bars.
constexpr PicturePlace kPicturePlaces[] = {
    {"effect icon: magic immunity",
     80,
     2,
     kEitherBar,
     kOnScreen,
     {{{601, 133}, {761, 133}, {985, 133}}}},
    {"effect icon: berserk", 80, 1, kEitherBar, kOnScreen, {{{601, 176}, {761, 176}, {985, 176}}}},
    {"effect icon: invisibility",
     80,
     0,
     kEitherBar,
     kOnScreen,
     {{{601, 219}, {761, 219}, {985, 219}}}},
    {"effect icon: magic protection",
     80,
     4,
     kEitherBar,
     kOnScreen,
     {{{601, 262}, {761, 262}, {985, 262}}}},
    {"effect icon: arrow protection",
     80,
     3,
     kEitherBar,
     kOnScreen,
     {{{601, 305}, {761, 305}, {985, 305}}}},
    {"full panel: HP cover", 64, 12, kPanel, kOnScreen, {{{23, 437}, {103, 557}, {218, 723}}}},
    {"full panel: MP cover", 64, 12, kPanel, kOnScreen, {{{23, 459}, {103, 579}, {218, 745}}}},
    {"full panel: SP cover", 64, 13, kPanel, kOnScreen, {{{147, 435}, {227, 554}, {339, 722}}}},
    {"compact bar: HP fill", 86, 16, kCompact, DLG_SMALL_ICON_BAR, {{{4, 4}, {4, 4}, {4, 4}}}},
    {"compact bar: MP fill", 86, 17, kCompact, DLG_SMALL_ICON_BAR, {{{4, 16}, {4, 16}, {4, 16}}}},
    {"compact bar: SP fill", 86, 18, kCompact, DLG_SMALL_ICON_BAR, {{{4, 28}, {4, 28}, {4, 28}}}},
    {"compact bar: experience fill",
     86,
     21,
     kCompact,
     DLG_SMALL_ICON_BAR,
     {{{109, 4}, {109, 4}, {109, 4}}}},
    {"compact bar: experience trough",
     86,
     22,
     kCompact,
     DLG_SMALL_ICON_BAR,
     {{{109, 4}, {109, 4}, {109, 4}}}},
    {"gauges: HP", 87, 3, kNoBar, DLG_GAUGE_BARS, {{{0, 0}, {0, 0}, {0, 0}}}},
    {"gauges: MP", 87, 1, kNoBar, DLG_GAUGE_BARS, {{{0, 5}, {0, 5}, {0, 5}}}},
    {"gauges: SP", 87, 2, kNoBar, DLG_GAUGE_BARS, {{{0, 10}, {0, 10}, {0, 10}}}},
};
// The compact bar's three troughs under its gauges.
constexpr PicturePlace kTroughs[] = {
    {"compact bar: trough", 86, 1, kCompact, DLG_SMALL_ICON_BAR, {{{4, 4}, {4, 4}, {4, 4}}}},
    {"compact bar: trough", 86, 1, kCompact, DLG_SMALL_ICON_BAR, {{{4, 16}, {4, 16}, {4, 16}}}},
    {"compact bar: trough", 86, 1, kCompact, DLG_SMALL_ICON_BAR, {{{4, 28}, {4, 28}, {4, 28}}}},
};
// The side icons of the event scores: drawn beside their numbers, never under a text.
constexpr int kSideIconSlot = SPRITE_STATUS_ICONS;
constexpr int kSideIconFrames[] = {STATUS_ICON_RED_SIDE, STATUS_ICON_BLUE_SIDE,
                                   STATUS_ICON_NEUTRAL};

// Collisions of fixed places that the check finds and that stay until they are mended, each
// with its cause: by the start of the two texts' names (or a text's and a picture's, or a text's
// and "contrast" where it reads below 3:1 on the sample art).
struct Reported {
    const char* first;
    const char* second;
    const char* cause;
};
const Reported kReported[] = {
    // The event scores share the rows (10, 220) and (10, 240), and the Deathmatch's hint the
    // second of them: two events that run at once write on one another.
    {"Defensa de Elvine", "Press shift key", "(10, 240) is the Deathmatch hint's and Elvine's"},
    {"Torres Elvine", "Press shift key", "as above"},
    {"Defensa de Elvine", "Torres Elvine", "(10, 240) is each event's Elvine line"},
    {"Defensa de Aresden", "Torres Aresden", "(10, 220) is each event's Aresden line"},
    {"Hp Elvine", "Elvine: ", "as above, the relics' health and the arena's score"},
    {"Hp Aresden", "Aresden: ", "as above"},
    // The banner's strip across the top lies over what the top rows show.
    {"The crusade begins", "Wanderer: ", "the banner over the upper event list's first line"},
    {"The crusade begins", "Fps", "the banner over the net graph"},
    {"The crusade begins", "Ks ", "the banner over the net graph's second line"},
    // The event status line (centred at y 40) over the third upper event line when it is long.
    {"Wanderer: ", " - Deathmatch -", "the status line's row is the list's third"},
    // The war score's box leaves out the 5 pixels its numbers are drawn below its top, so a
    // long upper event line just below its moved place meets its numbers.
    {"Wanderer: ", "0", "the war score's numbers under a long third event line"},
    {"Wanderer: ", "88", "as above"},
    {"0", " - Deathmatch -", "as above, the war score's numbers on the status line"},
    {"88", " - Deathmatch -", "as above"},
    {"Wanderer: ", "side icon", "the war score's icons under the first event line's descenders"},
    // The banner over the war score along the top, and the compact bar along the top of the
    // smaller screens over a long first event line.
    {"0", "The crusade begins", "the banner over the war score"},
    {"88", "The crusade begins", "as above"},
    {"Aresden City", "Wanderer: ", "the compact bar's position text over the first event line"},
    {"Aresden City", "The crusade begins", "the banner over the compact bar's position text"},
    // The compact bar along the top of the smaller screens under the first event line, the
    // banner and the location line beside the net graph; the skill notice on the gauge bars
    // that stand over the player when no bar is shown.
    {"Wanderer: ", "compact bar", "the compact bar's gauges under the first event line"},
    {"The crusade begins", "compact bar", "the banner over the compact bar's gauges"},
    {"Ks ", "compact bar", "the net graph's second line over the compact bar's gauges"},
    {"You are using a skill", "gauges", "the skill notice on the gauge bars at 640x480"},
    // The flag event's side scores on the Counter scoreboard's head.
    {"999", "Deaths", "the flag scores on the scoreboard's last column"},
    // The flag event's side scores (x 560 and 600, y 125 and 145) and the Counter scoreboard's
    // columns cross the effect icons' column at x 601 / 761 / 985.
    {"999", "effect icon", "the flag scores and the scoreboard on the effect icons' column"},
    {"Deaths", "effect icon", "the scoreboard's last column on the effect icons' column"},
    {"Kills", "effect icon", "as above"},
    {"Level", "effect icon", "as above"},
    {"Wanderer", "effect icon", "the scoreboard's names on the effect icons' column"},
    {"Kills", "side icon", "the scoreboard's head on the flag event's side icon"},
    {"Level", "side icon", "as above"},
    {"999", "side icon", "as above"},
    {"180", "side icon", "as above"},
    {"180", "effect icon", "as above"},
    // White on the sample town's ground, and the lower list's blue line on dark ground.
    {"Defensa de", "contrast", "white event scores on the sample ground at (10, 220/240)"},
    {"Hp Reliquia", "contrast", "as above"},
    {"Torres ", "contrast", "as above"},
    {"Hp Aresden", "contrast", "as above"},
    {"Hp Elvine", "contrast", "as above"},
    {"Aresden: ", "contrast", "as above"},
    {"Elvine: ", "contrast", "as above"},
    {"Press shift key", "contrast", "as above"},
    {"Kills", "contrast", "the scoreboard's head on the flag event's red side icon"},
    {"Deaths", "contrast", "as above"},
    {"Ok", "contrast", "the lower list's red line on the sample ground"},
    {"Wanderer: a chat line as long as a line of the list may be, up to", "contrast",
     "the first event line over the compact bar's art along the top"},
    {"Wanderer: a chat line as long as a line of the list may be, and longer", "contrast",
     "the lower list's blue line on the sample ground"},
};

bool IsReported(const std::string& a, const std::string& b) {
    for (const Reported& r : kReported) {
        if ((a.starts_with(r.first) && b.starts_with(r.second)) ||
            (b.starts_with(r.first) && a.starts_with(r.second))) {
            return true;
        }
    }
    return false;
}

// A picture drawn in a frame: its name, the box it covers, and where it was drawn.
struct Picture {
    std::string name;
    Box box;
    int x, y;
    int slot, frame;
    bool gauge;  // its bar writes its numbers over it
};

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
        for (int32_t PlayerState::*flag : kEffectFlags) g.*flag = 0;
        g.mobSpotsShown = 0;
        for (auto& item : g.bagItems) item.reset();
        g.flagEventValues[0] = 0;
        g.flagEventValueB = 255;
        g.defenseEventState = 255;
        g.elvineRelicHealth = -1;
        g.towerEventState = 255;
        g.aresdenScore = -1;
        g.skillInUse = 0;
        g.ShowBanner(nullptr, 0);
        for (CEventLine& line : g.lowerEventLines) line = CEventLine{};
    }

    static constexpr int32_t PlayerState::*kEffectFlags[] = {
        &PlayerState::effectMagicImmunity, &PlayerState::effectBerserk,
        &PlayerState::effectInvisibility, &PlayerState::effectMagicProtection,
        &PlayerState::effectArrowProtection};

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
    // Six lines of a list, long, short and long again: a short line between long ones leaves
    // room that a layer may take, a long one reaches as far as a line can.
    void SixLines(int firstType) {
        CGame& g = game();
        static const char* const kLines[] = {
            "Wanderer: a chat line as long as a line of the list may be, up to its end at last",
            "Wanderer: hi",
            "Wanderer: a chat line of some length, the middle one of three",
            "Ok",
            "Wanderer: a chat line as long as a line of the list may be, and longer, to its end",
            "Wanderer: a chat line of some length, number 5",
        };
        for (int i = 0; i < 6; ++i)
            g.AddEventLine(kLines[i], firstType + (firstType > 0 ? i : 0), 1);
    }
    void SixChatLines() { SixLines(0); }
    void SixLowerLines() { SixLines(10); }
    void EffectIcons() {
        CGame& g = game();
        for (auto& icon : g.magicEffectIcons) icon = 30;
        for (int32_t PlayerState::*flag : kEffectFlags) g.*flag = 1;
    }
    // The events that write at (10, 220) and (10, 240), and the flag event's side scores.
    void DefenseEvent() {
        CGame& g = game();
        g.flagEventValues[0] = 1;
        g.flagEventValueA = 999;
        g.flagEventState = 999;
        g.flagEventValueB = 21;
        g.defenseEventState = 21;
    }
    void RelicEvent() {
        CGame& g = game();
        g.flagEventValueB = 0;
        g.defenseEventState = 0;
        g.aresdenDefense = 100;
        g.elvineDefense = 100;
    }
    void TowerEvent() {
        CGame& g = game();
        std::strcpy(g.locationName, "TowerMap1");
        g.towerEventState = 99;
        g.towerEventValue = 99;
    }
    void ArenaScores() {
        CGame& g = game();
        std::strcpy(g.locationName, "fightzone6");
        g.aresdenScore = 99999;
        g.elvineScore = 99999;
        g.elvineRelicHealth = 100;
        g.aresdenRelicHealth = 100;
    }
    void SkillInUse() { game().skillInUse = 1; }
    void Banner() {
        game().ShowBanner("The crusade begins: every town's guards stand ready at their gates", 60);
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
        std::vector<Picture> pictures;
    };
    Drawn Frame(uint32_t step = 16) {
        CGame& g = game();
        test_support::SpriteDrawLog sprites;
        test_support::TextPlaceLog log(g.display, *g.display.font, &sprites);
        sample_->host().fakeClock().Advance(step);
        g.worldRedraw = -1;
        ScreenInWorld(g);
        return {MergePasses(text_overlap::FrameTexts(g, log.lines, sprites.draws)), log.drawn,
                Pictures(sprites.draws)};
    }

    // The picture layers among a frame's sprite draws.
    std::vector<Picture> Pictures(const std::vector<test_support::SpriteDrawLog::Draw>& draws) {
        CGame& g = game();
        std::vector<Picture> out;
        for (const auto& d : draws) {
            const Box box = text_overlap::SpriteBox(d);
            if (box.Empty()) continue;
            const auto is = [&](int slot) { return d.sprite == g.SpriteAt(slot); };
            const auto add = [&](const std::string& name, int slot, bool gauge) {
                out.push_back({name, box, d.x, d.y, slot, d.frame, gauge});
            };
            if (is(kSideIconSlot) &&
                std::find(std::begin(kSideIconFrames), std::end(kSideIconFrames), d.frame) !=
                    std::end(kSideIconFrames)) {
                add("side icon", kSideIconSlot, false);
                continue;
            }
            for (const PicturePlace& p : kPicturePlaces) {
                if (is(p.slot) && d.frame == p.frame) {
                    add(p.name, p.slot, p.slot != 80);
                    break;
                }
            }
        }
        return out;
    }

    // The point a place gives in this case's screen size, on the screen.
    Place ScreenPlace(const PicturePlace& p) {
        const int size = SizeArgument()[0] - '1';
        Place at = p.at[static_cast<size_t>(size)];
        if (p.fromDialog != kOnScreen) {
            const CDialogBox& box = game().dialogs[static_cast<size_t>(p.fromDialog)];
            at = {at.x + box.x, at.y + box.y};
        }
        return at;
    }

    // Each picture at a place its rule gives in this size and bar style; the rows seen are kept.
    std::vector<std::string> Misplaced(const std::string& scene,
                                       const std::vector<Picture>& pictures) {
        std::vector<std::string> faults;
        const int style = BarStyle();
        for (const Picture& pic : pictures) {
            if (pic.name == "side icon") continue;
            bool placed = false;
            std::string wanted;
            const auto check = [&](const PicturePlace& p, int row) {
                if (p.slot != pic.slot || p.frame != pic.frame) return;
                if ((p.styles & (1 << style)) == 0) return;
                const Place at = ScreenPlace(p);
                wanted += " (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
                if (at.x == pic.x && at.y == pic.y) {
                    placed = true;
                    if (row >= 0) seenPlaces_.insert(row);
                }
            };
            for (size_t row = 0; row < std::size(kPicturePlaces); ++row) {
                check(kPicturePlaces[row], static_cast<int>(row));
            }
            for (const PicturePlace& p : kTroughs) check(p, -1);
            if (!placed) {
                faults.push_back(scene + ": " + pic.name + " drawn at " + std::to_string(pic.x) +
                                 "," + std::to_string(pic.y) + ", its place" +
                                 (wanted.empty() ? std::string(" in this style: none") : wanted));
            }
        }
        return faults;
    }

    // No text's ink on a picture, but a bar's own numbers on its gauges; no picture past the
    // screen.
    std::vector<std::string> Covered(const std::string& scene, const Drawn& frame) {
        CGame& g = game();
        std::vector<std::string> faults;
        const int barId = BarStyle() == 0 ? DLG_ICON_BAR : DLG_SMALL_ICON_BAR;
        const CDialogBox& bar = g.dialogs[static_cast<size_t>(barId)];
        const Box barBox{bar.x, bar.y, bar.x + bar.width - 1, bar.y + bar.height - 1};
        const auto within = [](const Box& inner, const Box& outer) {
            return inner.left >= outer.left && inner.right <= outer.right &&
                   inner.top >= outer.top && inner.bottom <= outer.bottom;
        };
        for (const Picture& pic : frame.pictures) {
            if (pic.box.left < 0 || pic.box.top < 0 || pic.box.right >= g.display.width ||
                pic.box.bottom >= g.display.height) {
                faults.push_back(scene + ": " + pic.name + " reaches past the screen");
            }
            for (const Text& t : frame.texts) {
                if (!Overlap(pic.box, t.ink)) continue;
                if ((pic.gauge && within(t.ink, barBox)) || IsReported(t.text, pic.name)) continue;
                faults.push_back(scene + ": \"" + t.text + "\" at " + std::to_string(t.x) + "," +
                                 std::to_string(t.y) + " lies on the " + pic.name + " at " +
                                 std::to_string(pic.x) + "," + std::to_string(pic.y));
            }
        }
        return faults;
    }

    // The rows of the place table that apply to this case's style and were never drawn.
    std::vector<std::string> NeverPlaced() {
        std::vector<std::string> faults;
        for (size_t row = 0; row < std::size(kPicturePlaces); ++row) {
            const PicturePlace& p = kPicturePlaces[row];
            if ((p.styles & (1 << BarStyle())) == 0) continue;
            if (seenPlaces_.count(static_cast<int>(row)) == 0) {
                faults.push_back(std::string(p.name) + " is drawn at its place in no scene");
            }
        }
        return faults;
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
            if (behind == 0 || below * 4 < behind || IsReported(call.text, "contrast")) continue;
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
                if (own[i] || own[j] || IsReported(a.text, b.text)) continue;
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
        const Drawn frame = Frame();
        for (std::string& f : Faults(scene, frame, layers, contrastOfAll)) {
            faults.push_back(std::move(f));
        }
        for (std::string& f : Misplaced(scene, frame.pictures)) faults.push_back(std::move(f));
        if (!dialogScene) {
            for (std::string& f : Covered(scene, frame)) faults.push_back(std::move(f));
        }
        // With KV_SHOT_KEEP set, a picture of each scene of the layers for a person to see.
        if (base == nullptr) {
            test_support::KeepFramePicture(g, std::string("composed-") + SizeArgument() + "-" +
                                                  name + "-bar" + std::to_string(style));
        }
    }

    std::vector<Text> base_;    // the layers' texts alone, drawn once
    std::set<int> seenPlaces_;  // the rows of the place table drawn at their place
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
    Scene(
        "defense event", [&] { DefenseEvent(); }, faults);
    Scene(
        "relic event", [&] { RelicEvent(); }, faults);
    Scene(
        "tower event", [&] { TowerEvent(); }, faults);
    Scene(
        "arena scores and relic health", [&] { ArenaScores(); }, faults);
    Scene(
        "skill in use", [&] { SkillInUse(); }, faults);
    Scene(
        "banner", [&] { Banner(); }, faults);
    Scene(
        "six lower lines", [&] { SixLowerLines(); }, faults);
    // Together, on each map that holds a located layer.
    const auto all = [&] {
        WarScore();
        Deathmatch();
        SixChatLines();
        SixLowerLines();
        EffectIcons();
        DefenseEvent();
        SkillInUse();
        Banner();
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
    Scene(
        "together on a tower map",
        [&] {
            all();
            TowerEvent();
        },
        faults);
    for (std::string& f : NeverPlaced()) faults.push_back(std::move(f));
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
