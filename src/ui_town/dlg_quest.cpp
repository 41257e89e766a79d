// The quest dialog (DLG_QUEST): the three hunting quest slots and the details of the chosen one,
// and the slots' status as the server tells it.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "ui_town/ui_town.h"

namespace {

// Draws and runs a dialog whose state is two fields of its box record: mode picks the page and
// view holds the chosen slot plus one, or kNoSlot. A click on a row only records the choice in
// view; the next Draw sees it and turns the page to the details. SetUp clears the choice at
// opening, so a caller that wants a given slot must set view after the dialog is open. The quest
// data itself sits in game.questSlots, where a targetType of 0 marks an empty slot.
constexpr DialogLayout kLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};

constexpr int kPageSlots = 0;
constexpr int kPageDetails = 1;
constexpr int kNoSlot = -1;
constexpr int kTitleFrame = 4;
constexpr int kOfficerClient = 4;
constexpr int kRowsRight = 257;
constexpr int kRowHeight = 15;
// The tops of the three slot rows.
constexpr int kRowTops[3] = {100, 130, 160};
constexpr const char* kRowNames[3] = {"Contribution Quest", "Item Reward Quest",
                                      "Stated Reward Quest"};

// Takes a position relative to the box corner, as Draw and Click compute it, not a screen
// position.
bool OnOk(int mx, int my) {
    return mx >= 154 && mx <= 228 && my > 292 && my < 312;
}

bool AnyQuest(const CGame& game) {
    for (const CQuestStatus& slot : game.questSlots) {
        if (slot.targetType != 0) return true;
    }
    return false;
}

void Line(CGame& game, const CDialogBox& box, int top, const char* text, Rgb colour) {
    game.DrawCenteredText(box.x, box.x + box.width, box.y + top, text, colour);
}

void DrawSlots(CGame& game, const CDialogBox& box, int mx, int my) {
    if (!AnyQuest(game)) {
        Line(game, box, 135, " You are not on a quest.", kFadedInk);
        return;
    }
    for (int slot = 0; slot < 3; ++slot) {
        const CQuestStatus& quest = game.questSlots[slot];
        const int top = kRowTops[slot];
        // The first case that fits wins: an empty slot stays grey even under the pointer, and a
        // finished quest turns white while pointed at, green otherwise. A quest still running
        // keeps this dark colour.
        int r = 4, g = 0, b = 50;
        if (quest.targetType == 0) {
            r = g = b = 25;
        } else if (InsideBox(mx, my, 0, top, kRowsRight, top + kRowHeight)) {
            r = g = b = 255;
        } else if (quest.remaining == 0) {
            r = 0, g = 255, b = 0;
        }
        game.DrawCenteredText(box.x, box.x + kRowsRight, box.y + top, kRowNames[slot], r, g, b);
    }
}

void DrawDetails(CGame& game, const CDialogBox& box) {
    // view is one-based, so 1 to 3 read questSlots[0] to questSlots[2]. The check also stops
    // kNoSlot from indexing before the array.
    if (box.view < 1 || box.view > 3) return;
    const CQuestStatus& quest = game.questSlots[box.view - 1];
    char text[128];
    Line(game, box, 50,
         quest.remaining != 0 ? "You are on a monster conquering quest."
                              : "You accomplished the monster conquering quest.",
         kNavy);
    std::snprintf(text, sizeof text, "Rest Monster: %d", quest.remaining);
    Line(game, box, 70, text, kGreen);
    std::snprintf(text, sizeof text, "Client: %s",
                  quest.clientType == kOfficerClient ? "Cityhall Officer" : "");
    Line(game, box, 95, text, kNavy);
    NpcName monster = {};
    game.NpcDisplayName(quest.targetType, monster);
    std::snprintf(text, sizeof text, "Objective: slay %d %s", quest.targetCount, monster);
    Line(game, box, 110, text, kNavy);
    // Only the first four characters count, so a name that merely begins with NONE also reads as
    // anywhere.
    if (std::strncmp(quest.mapName, "NONE", 4) == 0) {
        Line(game, box, 125, "Location : Anywhere", kNavy);
    } else {
        MapDisplayName map = {};
        game.GetMapDisplayName(quest.mapName, map);
        std::snprintf(text, sizeof text, "Map : %s", map);
        Line(game, box, 125, text, kNavy);
        // An x of 0 means the quest names no spot on its map, and the position line is left out.
        if (quest.x != 0) {
            std::snprintf(text, sizeof text, "Position: %d, %d Range: %d block", quest.x, quest.y,
                          quest.range);
            Line(game, box, 140, text, kNavy);
        }
    }
    // The meaning of reward depends on kind: for 1 it is the amount printed, otherwise a value
    // that QuestRewardText turns into words.
    if (quest.kind == 1) {
        std::snprintf(text, sizeof text, "Contribution: %d", quest.reward);
    } else {
        std::snprintf(text, sizeof text, "Item Reward: %s", QuestRewardText(game, quest.reward));
    }
    Line(game, box, 155, text, kNavy);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    CDialogBox& box = game.dialogs[DLG_QUEST];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x, box.y, BOX_LIST_BACKGROUND, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, box.x, box.y, kTitleFrame, 0, 0);
    // Turns the page after a click. A click at height 135 falls in the row at 130, slot 1, so view
    // becomes 2 and the details read questSlots[1].
    if (box.view != kNoSlot && box.mode == kPageSlots) box.mode = kPageDetails;
    switch (box.mode) {
        case kPageSlots:
            DrawSlots(game, box, mx, my);
            break;
        case kPageDetails:
            DrawDetails(game, box);
            break;
        // Nothing in Draw or Click leads to this page; the mode has to be set from outside, as
        // through the opening call.
        case 5:
            Line(game, box, 135, "Your quest has been cancelled.", kNavy);
            break;
        default:
            break;
    }
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + 154, box.y + 292,
                             ButtonFrame(BUTTON_OK, OnOk(mx, my)), 0, 0);
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_QUEST];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    // Once a slot is chosen the rows take no more clicks, so a click on the details page cannot
    // switch quests.
    if (box.view == kNoSlot) {
        for (int slot = 0; slot < 3; ++slot) {
            if (InsideBox(mx, my, 0, kRowTops[slot], kRowsRight, kRowTops[slot] + kRowHeight) &&
                game.questSlots[slot].targetType != 0) {
                box.view = static_cast<int16_t>(slot + 1);
            }
        }
    }
    if (OnOk(mx, my)) {
        game.CloseDialogBox(DLG_QUEST);
        PlayClickSound(game);
    }
}

int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    box.view = kNoSlot;
    return kOpenGoesOn;
}

}  // namespace

// Replaces everything in the slot except its remaining count, which is saved first and put back
// after the copy. With 7 left in the slot and 20 in status, the slot still says 7. An index
// outside 0 to 2 is ignored.
void SetQuestStatus(CGame& game, int slot, const CQuestStatus& status) {
    if (slot < 0 || slot >= 3) return;
    CQuestStatus& quest = game.questSlots[slot];
    const int32_t remaining = quest.remaining;
    quest = status;
    quest.remaining = remaining;
}

void ShowQuestDetails(CGame& game, int slot) {
    if (slot < 0 || slot >= 3) return;
    // Closing first makes the opening a fresh one, so that set-up runs even if the dialog was
    // already showing.
    game.CloseDialogBox(DLG_QUEST);
    game.OpenDialogBox(DLG_QUEST, kPageDetails, 0, 0, nullptr);
    // The slot is set only now because SetUp has just reset view to kNoSlot, and only if the
    // dialog did open.
    if (game.dialogOpen[DLG_QUEST] != 0)
        game.dialogs[DLG_QUEST].view = static_cast<int16_t>(slot + 1);
}

extern const DialogRow kDlgQuestRow = {
    .id = DLG_QUEST,
    .draw = Draw,
    .click = Click,
    .setUp = SetUp,
    .layout = &kLayout,
    .opensBeside = DLG_CHARACTER,
};
