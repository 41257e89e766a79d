// The skills dialog and the end of a skill: scrolling a list whose numbering has gaps, the
// short list that does not scroll, the thumb, using a skill with its refusals, selecting one
// until the server answers, and what ending a skill closes and stops; every message as the
// test server's decoder reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game_modes.h"
#include "kit/kit.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "platform/headless_host.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/magic.h"
#include "ui/ui.h"
#include "world/motion_codes.h"

namespace {

using dialog_test::DialogFixture;
using test_support::Hex;

class SkillsTest : public ::testing::Test {
  protected:
    SkillsTest() {
        f.host().fakeClock().Set(0x01020304);
        game.display.Init(true, false, false);
        game.sprites[27] = test_support::RecordedSprite("marker", game.display);
        game.sprites[61] = test_support::RecordedSprite("thumb", game.display);
        game.gameMode = MODE_IN_WORLD;
        game.playerType = 1;
        game.playerX = 100;
        game.playerY = 200;
        game.hp = 50;
        game.commandReady = 1;
        game.skillInUseIndex = -1;
        game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr);
    }

    CSkill& Define(int number, const char* name, int level = 50, int usable = 1, int useKind = 0) {
        auto skill = std::make_unique<CSkill>();
        std::strcpy(skill->name, name);
        skill->level = level;
        skill->isUsable = usable;
        skill->useKind = static_cast<uint8_t>(useKind);
        game.skills[static_cast<size_t>(number)] = std::move(skill);
        return *game.skills[static_cast<size_t>(number)];
    }

    CDialogBox& Box() { return game.dialogs[DLG_SKILLS]; }
    // A point on the name or on the marker of a row.
    void ClickName(int row) { DlgSkillsClick(game, Box().x + 100, Box().y + 45 + 15 * row + 7); }
    void ClickMarker(int row) { DlgSkillsClick(game, Box().x + 225, Box().y + 45 + 15 * row + 7); }
    void Draw(int wheel = 0, int left = 0, int mouseX = 0, int mouseY = 0) {
        DlgSkillsDraw(game, mouseX, mouseY, wheel, left);
    }

    std::vector<std::string> Notices() { return f.Notices(); }
    // The bodies of the messages sent since the last call.
    std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const auto& m : f.Sent()) bodies.push_back(m.name + " " + m.body);
        return bodies;
    }
    // A skill command as the server reads it: sub-code, the player's cell, the skill number.
    static std::string SkillCommand(const char* subType, const char* skill) {
        return "MSG_COMMON_COMMAND " + Hex(std::string("14ac0000") + subType + "6400 c800 00" +
                                           skill + "00000000 00000000 04030201");
    }

    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(SkillsTest, EverySkillIsReachableWhenTheNumberingHasGaps) {
    // 25 skills, numbered 0..9 and 45..59.
    for (int n = 0; n < 10; ++n) Define(n, "Low");
    for (int n = 45; n < 60; ++n) Define(n, "High");
    EXPECT_EQ(SkillListSpan(game), 60);
    for (int step = 0; step < 50; ++step) Draw(-120);
    EXPECT_EQ(Box().view, 43);
    // The last row shows skill 59, whose marker selects it.
    ClickMarker(16);
    EXPECT_EQ(Bodies(), std::vector<std::string>{SkillCommand("71ac", "3b000000")});
    // The thumb stands at the bottom of its track.
    test_support::SpriteDrawLog log;
    Draw();
    int thumbs = 0;
    for (const auto& d : log.draws) {
        if (d.name != "thumb") continue;
        ++thumbs;
        EXPECT_EQ(d.frame, 7);
        EXPECT_EQ(d.x - Box().x, 267);
        EXPECT_EQ(d.y - Box().y, 35 + 274);
    }
    EXPECT_EQ(thumbs, 1);
}

TEST_F(SkillsTest, AShortListNeitherScrollsNorShowsAThumb) {
    for (int n = 0; n < 17; ++n) Define(n, "Skill");
    Box().scrollDragging = 1;
    test_support::SpriteDrawLog log;
    Draw(120);
    EXPECT_EQ(Box().view, 0);
    Draw(-120);
    EXPECT_EQ(Box().view, 0);
    Draw(0, 1, Box().x + 270, Box().y + 300);
    EXPECT_EQ(Box().view, 0);
    EXPECT_EQ(Box().scrollDragging, 0);
    for (const auto& d : log.draws) EXPECT_NE(d.name, "thumb");
}

TEST_F(SkillsTest, TheThumbFollowsTheHeldButtonOfTheTopmostDialog) {
    for (int n = 0; n < 60; ++n) Define(n, "Skill");
    Box().scrollDragging = 1;
    // Row under the mouse: trunc(137 x 43 / 274 + 0.5) = 22.
    Draw(0, 1, Box().x + 270, Box().y + 35 + 137);
    EXPECT_EQ(Box().view, 22);
    EXPECT_EQ(Box().scrollDragging, 1);
    // Outside the track, or under another dialog, the view stays.
    Draw(0, 1, Box().x + 290, Box().y + 35 + 200);
    EXPECT_EQ(Box().view, 22);
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    Draw(0, 1, Box().x + 270, Box().y + 35);
    EXPECT_EQ(Box().view, 22);
    Draw(0, 0, Box().x + 270, Box().y + 35);
    EXPECT_EQ(Box().scrollDragging, 0);
}

// The dialog draws its shade 20 pixels right of and 25 below its box, and its thumb in that
// right strip: a press on the thumb takes the thumb, not the world, and the held button then
// moves the list; the rest of the strip is the dialog's as well.
TEST_F(SkillsTest, TheThumbBesideTheBoxTakesThePressAndTheStripsAreTheDialogs) {
    for (int n = 0; n < 60; ++n) Define(n, "Skill");
    const int x = Box().x;
    const int y = Box().y;
    test_support::SpriteDrawLog log;
    Draw();
    int thumbX = -1;
    int thumbY = -1;
    for (const auto& d : log.draws) {
        if (d.name == "thumb") {
            thumbX = d.x;
            thumbY = d.y;
        }
    }
    ASSERT_EQ(thumbX, x + 267);
    EXPECT_EQ(DispatchDialogPress(game, thumbX + 5, thumbY + 5, 1), -1);
    EXPECT_EQ(Box().scrollDragging, 1);
    EXPECT_NE(game.dragKind, kDragBox);
    Draw(0, 1, thumbX + 5, y + 35 + 137);
    EXPECT_EQ(Box().view, 22);
    Draw();
    struct Case {
        const char* name;
        int dx, dy;
        int pressed;
    };
    const Case cases[] = {
        {"the right strip below the thumb's column", 275, 330, 1},
        {"the strip below", 100, 339 + 25, 1},
        {"past the shade", 279, 330, 0},
        {"below the shade", 100, 339 + 26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.dragKind = 0;
        Draw();  // the button is up between the presses
        EXPECT_EQ(DispatchDialogPress(game, x + c.dx, y + c.dy, 1), c.pressed);
        EXPECT_EQ(DispatchDialogClick(game, x + c.dx - 1, y + c.dy - 1), c.pressed);
    }
}

TEST_F(SkillsTest, UsingASkillFromItsName) {
    struct Case {
        const char* name;
        void (*set)(CGame& game, CSkill& skill);
        const char* notice;  // null: none
        bool used;
    };
    const Case cases[] = {
        {"used", [](CGame&, CSkill&) {}, nullptr, true},
        {"use kind 2", [](CGame&, CSkill& s) { s.useKind = 2; }, nullptr, true},
        {"use kind 1", [](CGame&, CSkill& s) { s.useKind = 1; }, nullptr, false},
        {"no mastery", [](CGame&, CSkill& s) { s.level = 0; }, nullptr, false},
        {"not usable", [](CGame&, CSkill& s) { s.isUsable = 0; }, nullptr, false},
        {"only selected", [](CGame&, CSkill& s) { std::strcpy(s.name, "Pretend-Corpse"); }, nullptr,
         false},
        {"another in use", [](CGame& g, CSkill&) { g.skillInUse = 1; },
         "You are already using other skill.", false},
        {"moving", [](CGame& g, CSkill&) { g.commandReady = 0; },
         "You can't use a skill while you are moving.", false},
        {"dead", [](CGame& g, CSkill&) { g.hp = 0; }, "You can't use a skill while you are moving.",
         false},
        {"a target awaited", [](CGame& g, CSkill&) { g.targeting = 1; }, nullptr, false},
    };
    for (const Case& c : cases) {
        CSkill& skill = Define(3, "Mining");
        game.skillInUse = 0;
        game.commandReady = 1;
        game.hp = 50;
        game.targeting = 0;
        game.OpenDialogBox(DLG_SKILLS, 0, 0, 0, nullptr);
        c.set(game, skill);
        const int skillInUseBefore = game.skillInUse;
        ClickName(3);
        const std::vector<std::string> notices = Notices();
        if (c.notice == nullptr) {
            EXPECT_TRUE(notices.empty()) << c.name;
        } else {
            EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.name;
        }
        if (c.used) {
            EXPECT_EQ(Bodies(), std::vector<std::string>{SkillCommand("70ac", "03000000")})
                << c.name;
            EXPECT_EQ(game.skillInUse, 1) << c.name;
            EXPECT_EQ(game.dialogOpen[DLG_SKILLS], 0) << c.name;
            EXPECT_EQ(f.Clicks(), 1) << c.name;
        } else {
            EXPECT_TRUE(f.Sent().empty()) << c.name;
            EXPECT_EQ(game.skillInUse, skillInUseBefore) << c.name;
            EXPECT_EQ(game.dialogOpen[DLG_SKILLS], 1) << c.name;
            EXPECT_EQ(f.Clicks(), 0) << c.name;
        }
    }
}

TEST_F(SkillsTest, SelectingWaitsForTheServersAnswerWhichLightsTheMarker) {
    Define(2, "Pretend-Corpse");
    // An empty row has no marker.
    ClickMarker(5);
    EXPECT_TRUE(f.Sent().empty());
    ClickMarker(2);
    EXPECT_EQ(Bodies(), std::vector<std::string>{SkillCommand("71ac", "02000000")});
    EXPECT_EQ(f.Clicks(), 1);
    ClickMarker(2);
    EXPECT_TRUE(f.Sent().empty());

    const test_support::MessageBytes answer =
        test_support::MessageBytes(MSG_NOTIFY, NOTIFY_SKILL_SELECTED).U16(2);
    DispatchNotification(game, answer.data(), answer.size());
    test_support::SpriteDrawLog log;
    Draw();
    std::vector<test_support::SpriteDrawLog::Draw> markers;
    for (const auto& d : log.draws) {
        if (d.name == "marker") markers.push_back(d);
    }
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].frame, 21);
    EXPECT_EQ(markers[0].blitter, "DrawAdditiveColorShifted");
    EXPECT_EQ(markers[0].tint[0], 50);
    EXPECT_EQ(markers[0].y - Box().y, 45 + 30 + 2);
    ClickMarker(2);
    EXPECT_EQ(Bodies().size(), 1u);
    // A dialog in another mode takes no clicks.
    Box().values[17] = 0;
    Box().mode = 1;
    ClickMarker(2);
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(SkillsTest, EndingASkillClosesItsDialogsAndStopsAWalkingPlayer) {
    game.OpenDialogBox(DLG_FISHING, 0, 0, 0, nullptr);
    game.OpenDialogBox(DLG_MANUFACTURE, 1, 0, 0, nullptr);
    game.destinationX = 110;
    game.destinationY = 210;
    game.currentCommand = MOTION_MOVE;
    // No skill in use: nothing written, nothing closed, nothing stopped.
    game.skillInUse = 0;
    game.StopUsingSkill();
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(game.dialogOpen[DLG_FISHING], 1);
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 1);
    EXPECT_EQ(game.currentCommand, MOTION_MOVE);

    game.skillInUse = 1;
    game.StopUsingSkill();
    EXPECT_EQ(Notices(), std::vector<std::string>{"Stopped using the skill."});
    EXPECT_EQ(game.dialogOpen[DLG_FISHING], 0);
    EXPECT_EQ(game.dialogOpen[DLG_MANUFACTURE], 0);
    EXPECT_EQ(game.destinationX, 100);
    EXPECT_EQ(game.destinationY, 200);
    EXPECT_EQ(game.currentCommand, MOTION_STOP);
    EXPECT_EQ(game.skillInUse, 0);

    // A body that is not a player's keeps going.
    game.playerType = 10;
    game.currentCommand = MOTION_MOVE;
    game.skillInUse = 1;
    game.StopUsingSkill();
    EXPECT_EQ(game.currentCommand, MOTION_MOVE);
    EXPECT_EQ(game.skillInUse, 0);
}

}  // namespace
