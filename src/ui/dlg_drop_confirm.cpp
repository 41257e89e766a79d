// The drop confirmation (DLG_DROP_CONFIRM): asks before a bag item is thrown on the ground,
// with the option to stop asking for names already confirmed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/bag_items.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {270, 105, {{0, 0}, {0, 0}, {0, 0}}};

constexpr DialogArea kYes = {30, 55, 104, 75};
constexpr DialogArea kNo = {170, 55, 244, 75};
// The option's line takes clicks down to the last row its letters reach in our face.
constexpr DialogArea kOption = {35, 80, 240, 94};
// Where the box opens, from the mouse: left of and above it.
constexpr int kLeftOfMouse = 140;
constexpr int kAboveMouse = 70;

// Each text is drawn twice, a pixel apart, for a bold face.
void BoldText(CGame& game, int x, int y, const char* text, uint32_t colour) {
    game.DrawText(x, y, text, colour);
    game.DrawText(x + 1, y, text, colour);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgDropConfirmDraw(game, mouseX, mouseY);
}

void CleanUp(CGame& game, CDialogBox& box) {
    ReleaseBagItem(game, box.view, DLG_DROP_CONFIRM);
}

}  // namespace

void DlgDropConfirmDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_DROP_CONFIRM];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_SMALL_BOXES, x, y, SMALL_BOX_QUESTION, 0, 0);
    if (const CItem* const item = BagItemAt(game, box.view)) {
        ItemText name;
        ItemText line1;
        ItemText line2;
        game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                          item->bonusValue);
        BoldText(game, x + 35, y + 20, name, game.specialItemName != 0 ? kBrightGreen : kNavy);
    }
    BoldText(game, x + 35, y + 36, "Are you sure to drop away this item?", kNavy);
    const bool overOption = InDialogArea(box, mouseX, mouseY, kOption);
    BoldText(game, x + 35, y + 80,
             game.noRepeatRequests != 0 ? "No asking for a same item. ON"
                                        : "No asking for a same item. OFF",
             overOption ? kWhite : kNavy);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 30, y + 55,
                             ButtonFrame(BUTTON_YES, InDialogArea(box, mouseX, mouseY, kYes)), 0,
                             0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 170, y + 55,
                             ButtonFrame(BUTTON_NO, InDialogArea(box, mouseX, mouseY, kNo)), 0, 0);
}

void DlgDropConfirmClick(CGame& game, int mouseX, int mouseY) {
    if (game.currentCommand < 0) return;
    CDialogBox& box = game.dialogs[DLG_DROP_CONFIRM];
    const int bagIndex = box.view;
    if (InDialogArea(box, mouseX, mouseY, kYes)) {
        box.mode = 3;
        if (const CItem* const item = BagItemAt(game, bagIndex)) {
            // The drop holds the item until the server's answer.
            PassBagItem(game, bagIndex, DLG_DROP_CONFIRM, kHeldByRequest);
            SendItemDrop(game, bagIndex, 1);
        }
        game.CloseDialogBox(DLG_DROP_CONFIRM);
    } else if (InDialogArea(box, mouseX, mouseY, kNo)) {
        // Only the item this dialog holds is freed; others stay with their dialogs.
        game.CloseDialogBox(DLG_DROP_CONFIRM);
    } else if (InDialogArea(box, mouseX, mouseY, kOption)) {
        game.noRepeatRequests = game.noRepeatRequests != 0 ? 0 : 1;
    }
}

void OpenDropConfirm(CGame& game, int bagIndex, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_DROP_CONFIRM];
    PlaceBoxWhole(game, box, mouseX - kLeftOfMouse, mouseY - kAboveMouse, kLayout.width,
                  kLayout.height);
    const int32_t values[5] = {0, 0, 1, 0, bagIndex};
    for (int i = 0; i < 5; ++i) box.values[i] = values[i];
    std::memset(box.text, 0, 32);
    game.OpenDialogBox(DLG_DROP_CONFIRM, bagIndex, 0, 0, nullptr);
    HoldBagItem(game, bagIndex, DLG_DROP_CONFIRM);
}

extern const DialogRow kDlgDropConfirmRow = {
    .id = DLG_DROP_CONFIRM,
    .draw = Draw,
    .click = DlgDropConfirmClick,
    .setUp = ViewTakesMode,
    .cleanUp = CleanUp,
    .layout = &kLayout,
};

void NameDropConfirmItem(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_DROP_CONFIRM] != 0) {
        out.Add(game, DLG_DROP_CONFIRM, game.dialogs[DLG_DROP_CONFIRM].view);
    }
}
