// The status dialog (DLG_STATUS): two pages of statistics the server computes; and the
// resurrection question (DLG_RESURRECT) another player's offer raises.
#include <cstdio>

#include "core/game.h"
#include "features/question_buttons.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "world/world.h"

namespace {

// The last two position pairs are equal and differ from the first. The question's layout below
// repeats one pair three times, the same 185, 100 that ResurrectSetUp writes.
constexpr DialogLayout kStatusLayout = {337, 201, {{50, 50}, {330, 97}, {330, 97}}};
constexpr DialogLayout kQuestionLayout = {270, 105, {{185, 100}, {185, 100}, {185, 100}}};

// The format must consume exactly one int; a "%%" in it prints a plain percent sign. snprintf cuts
// text that would not fit the 64 bytes, so a long label loses its tail and does not overrun the
// buffer.
void Line(CGame& game, int x, int y, const char* format, int32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    game.DrawText(x, y, text, kWhite);
}

// DlgStatusDraw uses this same test to light the arrow and DlgStatusClick to act on it, so the lit
// arrow is the one a click reaches. Move this box together with the sprite drawn at x + 310, y +
// 157.
bool OnUp(int mx, int my, int x, int y) {
    return InsideBox(mx, my, x + 305, y + 152, x + 316, y + 163);
}
bool OnDown(int mx, int my, int x, int y) {
    return InsideBox(mx, my, x + 305, y + 166, x + 316, y + 177);
}

void DlgStatusDraw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_STATUS];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_STATUS);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Status", kWhite);
    // The column divider is built from 47 bars, 3 pixels apart: the first is at y + 25 and the
    // last at y + 25 + 3 * 46 = y + 163. It runs between the columns at x + 22 and x + 180.
    for (int i = 0; i < 47; ++i) game.DrawText(x + 170, y + 25 + 3 * i, "|", kWhite);
    struct Row {
        const char* format;
        int32_t value;
    };
    // View 0 is the first page and every other value falls to the second, so a third page needs a
    // branch here as well as new wrap limits in DlgStatusClick.
    if (box.view == 0) {
        game.DrawSpacedBitmapText(x + 22, y + 29, "Character Data", kGold);
        game.DrawSpacedBitmapText(x + 180, y + 29, "Character Bonus", kGold);
        const Row left[] = {{"Character Coins: %d", game.coins},
                            {"Total Mobs Killed: %d", game.mobsKilled},
                            {"Total Client Killed: %d", game.playersKilled},
                            {"Total Quest Complete: %d", game.questsCompleted},
                            {"Character Death: %d", game.deaths},
                            {"Hour in Game: %d", game.hoursInGame}};
        const Row right[] = {{"Armors Defense: %d", game.armourDefense},
                             {"Physical Hitting: %d", game.physicalHitting},
                             {"Magic Hitting: %d", game.magicHitting},
                             {"Physical Damage: %d", game.physicalDamage},
                             {"Magic Damage: %d", game.magicDamage}};
        // The bounds of these loops are written by hand and must match the number of rows in each
        // table. Rows are 20 pixels apart, so the sixth sits at y + 59 + 100 = y + 159.
        for (int i = 0; i < 6; ++i)
            Line(game, x + 22, y + 59 + 20 * i, left[i].format, left[i].value);
        for (int i = 0; i < 5; ++i)
            Line(game, x + 180, y + 59 + 20 * i, right[i].format, right[i].value);
    } else {
        game.DrawSpacedBitmapText(x + 22, y + 29, "Character Def", kGold);
        const Row left[] = {{"Physical Absorption: %d%%", game.physicalAbsorption},
                            {"Magic Absorption: %d%%", game.magicAbsorption},
                            {"HP recovery: %d%%", game.hpRecovery},
                            {"MP recovery: %d%%", game.mpRecovery},
                            {"Defense Ratio: %d%%", game.defenseRatio},
                            {"Magic Resistance: %d%%", game.magicResistance}};
        const Row right[] = {{"Poison Resistence: %d%%", game.poisonResistance},
                             {"SP Recovery: %d%%", game.spRecovery},
                             {"Defense Especial: %d%%", game.specialDefense}};
        for (int i = 0; i < 6; ++i)
            Line(game, x + 22, y + 59 + 20 * i, left[i].format, left[i].value);
        // This page has only three rows on the right; a larger bound would read past the end of
        // the table.
        for (int i = 0; i < 3; ++i)
            Line(game, x + 180, y + 59 + 20 * i, right[i].format, right[i].value);
    }
    const int blend = game.transparentDialogs != 0 ? 1 : 0;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 310, y + 157,
                             OnUp(mouseX, mouseY, x, y) ? BOX_UP_LIT : BOX_UP, 0, blend);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 310, y + 171,
                             OnDown(mouseX, mouseY, x, y) ? BOX_DOWN_LIT : BOX_DOWN, 0, blend);
}

void DlgStatusClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_STATUS];
    if (OnUp(mouseX, mouseY, box.x, box.y)) {
        // The view wraps within 0 and 1: from 1, 1 + 1 is over 1 and gives 0; from 0 it gives 1.
        // The sum is an int, hence the cast back to the field's 16 bits.
        box.view = static_cast<int16_t>(box.view + 1 > 1 ? 0 : box.view + 1);
    } else if (OnDown(mouseX, mouseY, box.x, box.y)) {
        // Down wraps the other way: from 0, 0 - 1 is below 0 and gives 1. With two pages, both
        // arrows lead to the same other page.
        box.view = static_cast<int16_t>(box.view - 1 < 0 ? 1 : box.view - 1);
    }
}

// Each opening starts at the first page and asks the server for new figures. The draw reads the
// game's fields on each call, so it shows the values already stored until those fields change.
int StatusSetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.view = 0;
    SendStatusRequest(game);
    return kOpenGoesOn;
}

void DlgResurrectDraw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_RESURRECT];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_SMALL_BOXES, x, y, SMALL_BOX_QUESTION, 0, 0);
    game.DrawText(x + 50, y + 20, "Someone intend to resurrect you.", kNavy);
    game.DrawText(x + 80, y + 35, "Will you revive here?", kNavy);
    // The buttons get the same box origin that DlgResurrectClick passes to its hit tests; a shift
    // in one place must be made in the other.
    DrawQuestionButtons(game, x, y, mouseX, mouseY);
}

// Each answer sends its own message and then closes the question. A click outside both buttons
// sends nothing and leaves the question open.
void DlgResurrectClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_RESURRECT];
    if (OnQuestionYes(mouseX, mouseY, box.x, box.y)) {
        SendReviveAccept(game);
        game.CloseDialogBox(DLG_RESURRECT);
    } else if (OnQuestionNo(mouseX, mouseY, box.x, box.y)) {
        SendReviveDecline(game);
        game.CloseDialogBox(DLG_RESURRECT);
    }
}

// The position is written on each opening, so a box that was moved earlier comes back to 185, 100.
// Skill use is ended before the question goes up.
int ResurrectSetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.x = 185;
    box.y = 100;
    box.mode = 0;
    box.view = 0;
    EndSkillUse(game);
    return kOpenGoesOn;
}

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes the row visible to
// other source files. The layout it points to has static storage, so the pointer stays valid for
// the whole run.
extern const DialogRow kDlgStatusRow = {
    .id = DLG_STATUS,
    .draw = DlgStatusDraw,
    .click = DlgStatusClick,
    .setUp = StatusSetUp,
    .layout = &kStatusLayout,
};

extern const DialogRow kDlgResurrectRow = {
    .id = DLG_RESURRECT,
    .draw = DlgResurrectDraw,
    .click = DlgResurrectClick,
    .setUp = ResurrectSetUp,
    .layout = &kQuestionLayout,
};
