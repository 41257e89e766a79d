// The head-up display in its three bar styles at every screen size: what each draws on the
// sample art (through the recorder of sprite draws and the frame's pixels), the gauges and
// the experience texts, and what the panels' buttons open and send.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/game_modes.h"
#include "kit/kit.h"
#include "support/sprite_draw_log.h"
#include "ui/bag_items.h"
#include "ui/dialog_fixture.h"
#include "ui/dialog_handlers.h"
#include "ui/experience_table.h"
#include "ui/hud_kit.h"
#include "ui/sample_game.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using dialog_test::SampleGame;
using test_support::SpriteDrawLog;

struct SizeCase {
    const char* argument;
    int16_t mode;
    int buttonDx, buttonDy;  // the shift of the panel's buttons from the 640x480 layout
    int textDx, textDy;      // and of its gauges and texts
};
constexpr SizeCase kSizes[] = {
    {"1", SCREEN_MODE_640X480, 0, 0, 0, 0},
    {"2", SCREEN_MODE_800X600, 90, 120, 80, 120},
    {"3", SCREEN_MODE_1024X768, 195, 286, 195, 286},
};

// A character of level 20 with 20 in each stat: HP 110, MP 90, SP 80 at most.
void MakeCharacter(CGame& game) {
    dialog_test::MakeLevel20Character(game);
    game.experience = static_cast<int32_t>(ExpForLevel(20));
}

// The slots of the sprites the draws came from.
std::set<int> SlotsDrawn(const CGame& game, const SpriteDrawLog& log) {
    std::set<int> slots;
    for (const SpriteDrawLog::Draw& draw : log.draws) {
        for (const int slot : {64, 80, 86, 87}) {
            if (draw.sprite != nullptr && draw.sprite == game.SpriteAt(slot)) slots.insert(slot);
        }
    }
    return slots;
}

bool Drew(const CGame& game, const SpriteDrawLog& log, int slot, int frame, int x, int y) {
    for (const SpriteDrawLog::Draw& draw : log.draws) {
        if (draw.sprite == game.SpriteAt(slot) && draw.frame == frame && draw.x == x &&
            draw.y == y) {
            return true;
        }
    }
    return false;
}

TEST(BottomPanelOnSampleArt, EachStyleDrawsItsOwnArtAtEverySize) {
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.argument);
        SampleGame sample(size.argument);
        CGame& game = sample.game();
        MakeCharacter(game);
        game.OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
        game.OpenDialogBox(DLG_GAUGE_BARS, 0, 0, 0, nullptr);
        const CDialogBox& panel = game.dialogs[DLG_ICON_BAR];
        const CDialogBox& bar = game.dialogs[DLG_SMALL_ICON_BAR];
        const CDialogBox& gauges = game.dialogs[DLG_GAUGE_BARS];
        struct StyleCase {
            int16_t style;
            std::set<int> slots;
        };
        for (const StyleCase& style :
             {StyleCase{BAR_BIG, {64}}, StyleCase{BAR_SMALL, {86}}, StyleCase{BAR_OFF, {87}}}) {
            SCOPED_TRACE(style.style);
            game.hudStyle = style.style;
            game.display.ClearDrawSurface();
            SpriteDrawLog log;
            DrawOpenDialogs(game, 0, 300, 0, 0);
            EXPECT_EQ(SlotsDrawn(game, log), style.slots);
            for (const SpriteDrawLog::Draw& draw : log.draws) {
                EXPECT_TRUE(draw.sprite != nullptr && draw.frameExists)
                    << draw.name << " slot " << draw.slot << " frame " << draw.frame;
            }
            if (style.style == BAR_BIG) {
                EXPECT_TRUE(Drew(game, log, 64, 14, panel.x, panel.y));
                // Full gauges: no cover is wide enough to show, so the red HP well shows.
                const int hx = 23 + size.textDx + 50;
                const int hy = 437 + size.textDy + 5;
                EXPECT_EQ(sample.Pixel(hx, hy), sample.Colour(200, 30, 30));
                // At 0 HP the cover hides the whole well.
                game.hp = 0;
                game.display.ClearDrawSurface();
                DrawOpenDialogs(game, 0, 300, 0, 0);
                EXPECT_EQ(sample.Pixel(hx, hy), sample.Colour(128, 128, 128));
                game.hp = 110;
                // At 0 SP the stamina cover hides the whole of its well: no green of the well
                // is left on the panel (at 1024x768 the cover's place differs from the others').
                game.sp = 0;
                game.display.ClearDrawSurface();
                DrawOpenDialogs(game, 0, 300, 0, 0);
                int wellLeft = 0;
                for (int y = panel.y; y < std::min(panel.y + panel.height, game.display.height);
                     ++y) {
                    for (int x = 0; x < game.display.width; ++x) {
                        wellLeft += sample.Pixel(x, y) == sample.Colour(51, 204, 51) ? 1 : 0;
                    }
                }
                EXPECT_EQ(wellLeft, 0);
                game.sp = 80;
            } else if (style.style == BAR_SMALL) {
                EXPECT_TRUE(Drew(game, log, 86, 0, bar.x, bar.y));
                EXPECT_TRUE(Drew(game, log, 86, 16, bar.x + 4, bar.y + 4));  // the HP fill
            } else {
                EXPECT_TRUE(Drew(game, log, 87, 3, gauges.x, gauges.y));
                EXPECT_TRUE(Drew(game, log, 87, 1, gauges.x, gauges.y + 5));
                EXPECT_TRUE(Drew(game, log, 87, 2, gauges.x, gauges.y + 10));
                // The gauges are the coloured bars themselves, with nothing under them: each
                // shows as long as its value is high, full at the maximum and gone at 0.
                const uint16_t red = sample.Colour(200, 30, 30);
                struct Health {
                    int32_t hp;
                    int dx;
                    bool shown;
                };
                for (const Health h : {Health{110, 70, true}, Health{88, 50, true},
                                       Health{88, 70, false}, Health{0, 2, false}}) {
                    SCOPED_TRACE(h.hp);
                    game.hp = h.hp;
                    game.display.ClearDrawSurface();
                    DrawOpenDialogs(game, 0, 300, 0, 0);
                    EXPECT_EQ(sample.Pixel(gauges.x + h.dx, gauges.y + 2) == red, h.shown) << h.dx;
                }
                game.hp = 110;
            }
        }
    }
}

TEST(BottomPanelOnSampleArt, HoverHighlightsAndIconsOfTheFullPanel) {
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.argument);
        SampleGame sample(size.argument);
        CGame& game = sample.game();
        MakeCharacter(game);
        game.hudStyle = BAR_BIG;
        const int bx = size.buttonDx;
        const int by = size.buttonDy;
        // The bag's button (frame 7) lights under the mouse.
        const int bagX = size.mode == SCREEN_MODE_640X480    ? 449
                         : size.mode == SCREEN_MODE_1024X768 ? 446
                                                             : 448;
        const int menuY = size.mode == SCREEN_MODE_1024X768 ? 435 : 434;
        SpriteDrawLog log;
        DrawOpenDialogs(game, 460 + bx, 450 + by, 0, 0);
        EXPECT_TRUE(Drew(game, log, 64, 7, bagX + bx, menuY + by));
        // Combat and safe attack on: the safe-attack icon; stat points: the stat button; the
        // effects: their icons in the column of the screen size.
        game.combatMode = 1;
        game.safeAttackMode = 1;
        game.statPointsLeft = 3;
        game.effectBerserk = 1;
        log.draws.clear();
        DrawOpenDialogs(game, 0, 0, 0, 0);
        const int combatX = size.mode == SCREEN_MODE_640X480 ? 368 : 366;
        EXPECT_TRUE(Drew(game, log, 64, 4, combatX + bx, 440 + by));
        EXPECT_TRUE(Drew(game, log, 64, 18, 322 + bx, 434 + by));
        const int column = size.mode == SCREEN_MODE_640X480    ? 601
                           : size.mode == SCREEN_MODE_1024X768 ? 985
                                                               : 761;
        EXPECT_TRUE(Drew(game, log, 80, 1, column, 176));
        // The scene's cursor kind 4 ends the invisibility the panel shows.
        game.effectInvisibility = 1;
        game.cursorBlink = 4;
        DrawOpenDialogs(game, 0, 0, 0, 0);
        EXPECT_EQ(game.effectInvisibility, 0);
    }
}

// Level and bonuses come from the server: maxima past int are held at its ends, not wrapped, and
// the character dialog draws such values without overflowing.
TEST(BottomPanelTest, MaximaOfLevelsAndBonusesPastIntAreHeldAtItsEnds) {
    DialogFixture f(SCREEN_MODE_640X480);
    CGame& game = f.game();
    game.OpenDialogBox(DLG_CHARACTER, 0, 0, 0, nullptr);
    game.level = INT32_MAX;
    game.vitality = 200;
    game.strength = 200;
    game.bonusStr = INT32_MAX;
    game.bonusDex = INT32_MAX;
    EXPECT_EQ(MaxHp(game), INT32_MAX);
    EXPECT_EQ(MaxMp(game), INT32_MAX);
    EXPECT_EQ(MaxSp(game), INT32_MAX);
    DlgCharacterDraw(game, 0, 0);
    game.level = INT32_MIN;
    game.bonusStr = 0;
    game.bonusMag = INT32_MIN;
    game.bonusInt = INT32_MIN;
    game.rankBonusInt = -1;
    EXPECT_EQ(MaxHp(game), INT32_MIN);
    EXPECT_EQ(MaxMp(game), INT32_MIN);
    EXPECT_EQ(MaxSp(game), INT32_MIN);
    DlgCharacterDraw(game, 0, 0);
}

TEST(BottomPanelTest, GaugesOfACharacterWithoutStatsAndValuesAboveTheMaxima) {
    DialogFixture f(SCREEN_MODE_640X480);
    CGame& game = f.game();
    // Level and stats 0: every maximum is 0; the gauges are empty and nothing divides by 0.
    EXPECT_EQ(MaxHp(game), 0);
    EXPECT_EQ(CoverWidth(0, MaxHp(game), 101), 101);
    EXPECT_EQ(FillWidth(0, MaxMp(game), 102), 0);
    game.hp = 7;
    for (const int16_t style : {BAR_BIG, BAR_SMALL, BAR_OFF}) {
        game.hudStyle = style;
        DlgIconBarDraw640(game, 0, 0);
        DlgSmallIconBarDraw(game, 0, 0);
        DlgGaugeBarsDraw(game);
    }
    // A value above its maximum is lowered to it by the drawing.
    EXPECT_EQ(game.hp, 0);
    MakeCharacter(game);
    game.hp = 500;
    game.mp = 91;
    game.hudStyle = BAR_OFF;
    DlgGaugeBarsDraw(game);
    EXPECT_EQ(game.hp, 110);
    EXPECT_EQ(game.mp, 90);
    struct Width {
        int64_t value, maximum;
        int full;
        int cover, fill;
    };
    for (const Width& w : {Width{110, 110, 101, 0, 101}, Width{0, 110, 101, 101, 0},
                           Width{55, 110, 101, 51, 50}, Width{-3, 110, 77, 77, 0}}) {
        EXPECT_EQ(CoverWidth(w.value, w.maximum, w.full), w.cover) << w.value;
        EXPECT_EQ(FillWidth(w.value, w.maximum, w.full), w.fill) << w.value;
    }
}

TEST(BottomPanelTest, ExperienceTexts) {
    DialogFixture f;
    CGame& game = f.game();
    struct Case {
        const char* name;
        int level;
        int64_t done;  // experience past the level's start; -1: at the next level's
        const char* full;
        const char* tenths;
    };
    // Level 30 spans the 31st term, 31 * (1 * 31 + 50) = 2511; level 163 spans 2186776 and
    // level 186 4240599, whose percentages pass 32 bits. Above 200000 done the percentage is
    // worked out in sixteenths (which makes one short of the end 100.00%).
    const Case cases[] = {
        {"start of a level", 30, 0, "Rest Exp: 2511(0.00%)", "2511 ( 0,0% )"},
        {"a third", 30, 837, "Rest Exp: 1674(33.33%)", "1674 ( 33,3% )"},
        {"reached", 30, -1, "Exp: %d(100.00%%)", "0 ( 100,0% )"},
        {"five eighths in sixteenths", 163, 1366720, "Rest Exp: 820056(62.49%)",
         "820056 ( 62,4% )"},
        {"one short of level 164", 163, 2186775, "Rest Exp: 1(100.00%)", "1 ( 99,9% )"},
        {"near the end of level 186", 186, 4240499, "Rest Exp: 100(99.99%)", "100 ( 99,9% )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.level = c.level;
        const int64_t start = ExpForLevel(c.level);
        game.experience =
            static_cast<int32_t>(c.done < 0 ? ExpForLevel(c.level + 1) : start + c.done);
        char text[128];
        FormatExperience(game, text, sizeof text);
        char want[128];
        std::snprintf(want, sizeof want, c.full, game.experience);
        EXPECT_STREQ(text, c.done < 0 ? want : c.full);
        FormatExperienceTenths(game, text, sizeof text);
        EXPECT_STREQ(text, c.tenths);
    }
}

// The level comes from the server as any 32-bit value. Past the table's last level the next
// level's experience is the last entry (679968159449), so the level spans nothing; the largest
// level reads the same, with no level after it worked out (which would overflow int).
TEST(BottomPanelTest, TheExperienceOfTheLargestLevelReadsAsPastTheTable) {
    DialogFixture f(SCREEN_MODE_640X480);
    CGame& game = f.game();
    MakeCharacter(game);
    struct Case {
        int32_t level, experience;
        const char* full;
        const char* tenths;
    };
    const Case cases[] = {
        {kExpTableLastLevel + 1, 0, "Rest Exp: 0(0.00%)", "679968159449 ( 0,0% )"},
        {INT32_MAX, 0, "Rest Exp: 0(0.00%)", "679968159449 ( 0,0% )"},
        {INT32_MAX, INT32_MAX, "Rest Exp: 0(0.00%)", "677820675802 ( 0,0% )"},
    };
    game.ctrlDown = 1;  // both bars show the experience while Ctrl is held
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        game.level = c.level;
        game.experience = c.experience;
        char text[128];
        FormatExperience(game, text, sizeof text);
        EXPECT_STREQ(text, c.full);
        FormatExperienceTenths(game, text, sizeof text);
        EXPECT_STREQ(text, c.tenths);
        EXPECT_EQ(ProgressInLevel(game).span, 0);
        EXPECT_LE(DoneInLevel(game), 0);
        for (const int16_t style : {BAR_BIG, BAR_SMALL}) {
            game.hudStyle = style;
            DlgIconBarDraw640(game, 0, 0);
            DlgSmallIconBarDraw(game, 0, 0);
        }
    }
}

// Where each of the full panel's buttons is at 640x480, and what it toggles.
struct PanelButton {
    int x;
    int dialog;
};
constexpr PanelButton kMenuButtons640[] = {
    {430, DLG_CHARACTER}, {470, DLG_INVENTORY},    {500, DLG_MAGIC},
    {540, DLG_SKILLS},    {570, DLG_CHAT_HISTORY}, {600, DLG_SYSTEM_MENU},
};

TEST(BottomPanelTest, TheMenuButtonsToggleTheirDialogs) {
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.argument);
        DialogFixture f(size.mode);
        CGame& game = f.game();
        game.hudStyle = BAR_BIG;
        for (const PanelButton& button : kMenuButtons640) {
            SCOPED_TRACE(button.dialog);
            const int x = button.x + size.buttonDx;
            const int y = 455 + size.buttonDy;
            f.Clicks();
            EXPECT_EQ(DispatchDialogClick(game, x, y), 1);
            EXPECT_EQ(game.dialogOpen[button.dialog], 1);
            EXPECT_EQ(game.TopmostDialog(), button.dialog);
            EXPECT_EQ(f.Clicks(), 1);
            DispatchDialogClick(game, x, y);
            EXPECT_EQ(game.dialogOpen[button.dialog], 0);
        }
        // Above the buttons (still on the panel at 800x600 and 1024x768): only the larger
        // screens test the column alone.
        DialogFixture g(size.mode);
        g.game().hudStyle = BAR_BIG;
        const int aboveY = g.game().dialogs[DLG_ICON_BAR].y + 1;
        DlgIconBarClick640(g.game(), 0, 0);  // no button there
        const auto click = size.mode == SCREEN_MODE_640X480   ? DlgIconBarClick640
                           : size.mode == SCREEN_MODE_800X600 ? DlgIconBarClick800
                                                              : DlgIconBarClick1024;
        click(g.game(), 470 + size.buttonDx, aboveY);
        EXPECT_EQ(g.game().dialogOpen[DLG_INVENTORY], size.mode == SCREEN_MODE_640X480 ? 0 : 1);
        // In another style the panel's clicks do nothing, though the box takes them.
        g.game().hudStyle = BAR_SMALL;
        EXPECT_EQ(DispatchDialogClick(g.game(), 430 + size.buttonDx, 455 + size.buttonDy), 1);
        EXPECT_EQ(g.game().dialogOpen[DLG_CHARACTER], 0);
    }
}

// Each way to a bar style shows that style's dialogs only: the gauges come with "Off" and, as
// the style leaves "Off", go without bringing back the compact bar their closing opens; the full
// panel, once left, lies out of sight, so neither button's press on its strip is taken.
TEST(BottomPanelTest, EachWayToABarStyleShowsItsOwnDialogsOnly) {
    struct Case {
        const char* name;
        int16_t from;
        int16_t read;  // the style the settings file gives; -1: Ctrl+B instead
        bool big, small, gauges;
    };
    const Case cases[] = {
        {"Ctrl+B from the full panel", BAR_BIG, -1, false, true, false},
        {"Ctrl+B from the compact bar to Off", BAR_SMALL, -1, false, false, true},
        {"Ctrl+B from Off to the full panel", BAR_OFF, -1, true, false, false},
        {"the settings file with Off", BAR_BIG, BAR_OFF, false, false, true},
        {"the settings file with the compact bar after Off", BAR_OFF, BAR_SMALL, false, true,
         false},
        {"the settings file with the full panel after Off", BAR_OFF, BAR_BIG, true, false, false},
    };
    for (const SizeCase& size : kSizes) {
        const int height = size.mode == SCREEN_MODE_640X480   ? 480
                           : size.mode == SCREEN_MODE_800X600 ? 600
                                                              : 768;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(size.argument) + ": " + c.name);
            DialogFixture f(size.mode);
            CGame& game = f.game();
            game.gameMode = MODE_IN_WORLD;
            std::strcpy(game.playerName, "Hero");
            game.drawTime = 10000;
            game.hudStyle = c.from;
            const int shown[] = {DLG_ICON_BAR, DLG_SMALL_ICON_BAR, DLG_GAUGE_BARS};
            game.OpenDialogBox(shown[c.from], 0, 0, 0, nullptr);
            if (c.read < 0) {
                game.ctrlDown = 1;
                game.HandleKeyUp('B');
            } else {
                f.tree().Write("DATA/Hero/Settings.cfg", "BarType = " + std::to_string(c.read));
                game.LoadSettings();
            }
            EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], c.big ? 1 : 0);
            EXPECT_EQ(game.dialogOpen[DLG_SMALL_ICON_BAR], c.small ? 1 : 0);
            EXPECT_EQ(game.dialogOpen[DLG_GAUGE_BARS], c.gauges ? 1 : 0);
            const CDialogBox& panel = game.dialogs[DLG_ICON_BAR];
            if (c.big) {
                EXPECT_LT(panel.y, height);
                continue;
            }
            EXPECT_GE(panel.y, height) << "out of sight";
            EXPECT_EQ(DispatchDialogPress(game, 300, height - 20, 2), 0);
            EXPECT_EQ(DispatchDialogPress(game, 300, height - 20, 1), 0);
        }
    }
}

TEST(BottomPanelTest, TheCombatAndWarButtons) {
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.argument);
        DialogFixture f(size.mode);
        CGame& game = f.game();
        game.hudStyle = BAR_BIG;
        const int y = 455 + size.buttonDy;
        // The smallest screen switches the mode at once; every size asks the server.
        DispatchDialogClick(game, 380 + size.buttonDx, y);
        EXPECT_EQ(game.combatMode, size.mode == SCREEN_MODE_640X480 ? 1 : 0);
        const std::vector<test_support::DecodedMessage> sent = f.Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body.substr(0, 12), "14ac000063ac");
        EXPECT_EQ(f.Clicks(), 1);
        // Outside a crusade the war icon toggles the event menu.
        DispatchDialogClick(game, 340 + size.buttonDx, y);
        EXPECT_EQ(game.dialogOpen[DLG_EVENT_MENU], 1);
        // During a crusade it opens the duty's dialog; without a duty nothing.
        game.crusadeActive = 1;
        struct Duty {
            int duty;
            int dialog;
        };
        for (const Duty& duty : {Duty{1, DLG_CRUSADE_SOLDIER}, Duty{2, DLG_CRUSADE_CONSTRUCTOR},
                                 Duty{3, DLG_CRUSADE_COMMANDER}, Duty{0, 0}}) {
            game.crusadeDuty = duty.duty;
            DispatchDialogClick(game, 340 + size.buttonDx, y);
            if (duty.dialog != 0) {
                EXPECT_EQ(game.TopmostDialog(), duty.dialog);
            }
        }
        EXPECT_EQ(game.TopmostDialog(), DLG_CRUSADE_COMMANDER);
    }
}

TEST(BottomPanelTest, TheCompactBarsButtons) {
    DialogFixture f(SCREEN_MODE_1024X768);
    CGame& game = f.game();
    game.hudStyle = BAR_SMALL;
    game.OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
    const CDialogBox& bar = game.dialogs[DLG_SMALL_ICON_BAR];
    struct Button {
        int x;
        int dialog;
    };
    for (const Button& button :
         {Button{155, DLG_CHARACTER}, Button{170, DLG_INVENTORY}, Button{190, DLG_MAGIC},
          Button{205, DLG_SKILLS}, Button{225, DLG_CHAT_HISTORY}, Button{240, DLG_SYSTEM_MENU},
          Button{115, DLG_EVENT_MENU}}) {
        SCOPED_TRACE(button.dialog);
        DispatchDialogClick(game, bar.x + button.x, bar.y + 30);
        EXPECT_EQ(game.dialogOpen[button.dialog], 1);
        EXPECT_EQ(f.Clicks(), 1);
    }
    // Combat switches at once; during a crusade without a duty the soldier's dialog opens.
    DispatchDialogClick(game, bar.x + 140, bar.y + 30);
    EXPECT_EQ(game.combatMode, 1);
    EXPECT_EQ(f.Sent().size(), 1u);
    game.crusadeActive = 1;
    f.Clicks();
    DispatchDialogClick(game, bar.x + 115, bar.y + 30);
    EXPECT_EQ(game.TopmostDialog(), DLG_CRUSADE_SOLDIER);
    EXPECT_EQ(f.Clicks(), 0);
    // Below the buttons' row nothing; in another style nothing.
    DispatchDialogClick(game, bar.x + 155, bar.y + 39);
    EXPECT_EQ(game.dialogOpen[DLG_CHARACTER], 1);
    game.hudStyle = BAR_BIG;
    DispatchDialogClick(game, bar.x + 155, bar.y + 30);
    EXPECT_EQ(game.dialogOpen[DLG_CHARACTER], 1);
}

}  // namespace
