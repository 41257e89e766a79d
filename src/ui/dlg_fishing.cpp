// The fishing dialog (DLG_FISHING): the catch on the hook with its value and probability, and
// the attempt to land it. The server opens it; fishing counts as a skill in use while it is open.
#include <cstdio>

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
#include "ui/system_dialogs.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {263, 100, {{193, 241}, {193, 241}, {193, 241}}};

// The record: values 0 to 3 and the text as the fishing-started notification fills them.
constexpr int kProbability = 0;
constexpr int kGoldValue = 1;
constexpr int kCatchSprite = 2;
constexpr int kCatchFrame = 3;
// The attempt may be made only in this mode.
constexpr int kReadyMode = 0;

constexpr DialogArea kTryNow = {160, 70, 253, 90};

int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    box.values[kProbability] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[kGoldValue] = value2;
    BeginSkillUse(game);
    return kOpenGoesOn;
}

void CleanUp(CGame& game, CDialogBox&) {
    EndSkillUse(game);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgFishingDraw(game, mouseX, mouseY);
}

}  // namespace

void DlgFishingDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_FISHING];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_SMALL_BOXES, x, y, SMALL_BOX_QUESTION, 0, 0);
    if (box.mode != kReadyMode) return;

    // The catch's picture comes from the server: SpriteAt and the sprite's own frame count
    // keep an unknown number from drawing anything.
    if (CSprite* const picture = game.SpriteAt(SPRITE_ITEM_PICTURES + box.values[kCatchSprite])) {
        picture->Draw(x + 53, y + 35, box.values[kCatchFrame], game.drawTime);
    }
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescriptionFromFields(box.text, 0, name, line1, line2, 0);
    game.DrawText(x + 98, y + 14, name, kWhite);

    char text[48];
    std::snprintf(text, sizeof text, "Value: %d Gold", box.values[kGoldValue]);
    game.DrawText(x + 98, y + 28, text, kBlack);
    game.DrawText(x + 97, y + 43, "Probability:", kBlack);
    std::snprintf(text, sizeof text, "%d %%", box.values[kProbability]);
    game.DrawBitmapText(x + 157, y + 40, text, kChanceTint);
    if (InDialogArea(box, mouseX, mouseY, kTryNow)) {
        game.DrawBitmapText(x + kTryNow.left, y + kTryNow.top, "Try Now!", kBitmapButtonLit);
    } else {
        game.DrawBitmapText(x + kTryNow.left, y + kTryNow.top, "Try Now!", kBitmapButton);
    }
}

void DlgFishingClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_FISHING];
    if (box.mode != kReadyMode || !InDialogArea(box, mouseX, mouseY, kTryNow)) return;
    SendFish(game);
    AddNotice(game, "Attempting to Fish....");
    game.CloseDialogBox(DLG_FISHING);
    PlayClickSound(game);
}

extern const DialogRow kDlgFishingRow = {
    .id = DLG_FISHING,
    .draw = Draw,
    .click = DlgFishingClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

void SetFishingCatch(CGame& game, int32_t sprite, int32_t frame) {
    CDialogBox& box = game.dialogs[DLG_FISHING];
    box.values[kCatchSprite] = sprite;
    box.values[kCatchFrame] = frame;
}

void SetFishingChance(CGame& game, int32_t percent) {
    game.dialogs[DLG_FISHING].values[kProbability] = percent;
}
