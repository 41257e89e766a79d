// The slates dialog (DLG_SLATES): four prophecy slates dragged from the bag into their four
// slots, then "Casting": the box shakes harder every second and the combination is sent.
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "ui/bag_items.h"
#include "ui/system_dialogs.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{100, 60}, {100, 60}, {100, 60}}};

// Modes: slates are laid in, then the combination runs.
constexpr int kLayingMode = 1;
constexpr int kCombiningMode = 2;

// The record: values 0 to 3 hold the bag index of the slate in each slot (-1 empty), value 16
// the time of the last shake step; the first byte of the text is the shake amplitude.
constexpr int kSlots = 4;
constexpr int kStepTime = 16;
constexpr int kEmptySlot = -1;

// A slate is a tool whose picture frame names its slot: 151 slot 0 up to 154 slot 3.
constexpr int kFirstSlateFrame = 151;

constexpr int kSprite = 67;
constexpr int kBoardFrame = 4;
constexpr int kShakenFrame = 3;
struct SlotPicture {
    int frame;
    int x;
    int y;
};
constexpr SlotPicture kSlotPictures[kSlots] = {{5, 20, 12}, {6, 20, 87}, {7, 85, 32}, {8, 70, 97}};

constexpr DialogArea kCasting = {120, 150, 180, 165};

constexpr uint32_t kShakeStepMs = 1000;
// The combination is sent once the amplitude exceeds this.
constexpr int kLastAmplitude = 4;
constexpr int kShakeSound = 16;
constexpr const char* kShout = "KURURURURURURURURU!!!";

// The slot a bag item goes into; -1 when it is no slate.
int SlateSlotOf(const CItem& item) {
    const int slot = item.spriteFrame - kFirstSlateFrame;
    return item.kind == ITEM_KIND_TOOL && slot >= 0 && slot < kSlots ? slot : -1;
}

bool AllSlotsFilled(const CDialogBox& box) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (box.values[slot] == kEmptySlot) return false;
    }
    return true;
}

// Another dialog is still dealing with an item: nothing may be laid in meanwhile.
bool TransactionOpen(const CGame& game) {
    const int npcMenuMode = game.dialogs[DLG_NPC_MENU].mode;
    return game.dialogOpen[DLG_QUANTITY] != 0 ||
           (game.dialogOpen[DLG_NPC_MENU] != 0 && (npcMenuMode == 1 || npcMenuMode == 2)) ||
           game.dialogOpen[DLG_SELL_CONFIRM] != 0;
}

void DrawSlotsAndCasting(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(kSprite, x, y, kBoardFrame, 0, 0);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (box.values[slot] == kEmptySlot) continue;
        const SlotPicture& picture = kSlotPictures[slot];
        game.DrawInterfaceSprite(kSprite, x + picture.x, y + picture.y, picture.frame, 0, 0);
    }
    if (!AllSlotsFilled(box)) return;
    if (InDialogArea(box, mouseX, mouseY, kCasting)) {
        game.DrawBitmapText(x + kCasting.left, y + kCasting.top, "Casting", kBitmapButtonLit);
    } else {
        game.DrawBitmapText(x + kCasting.left, y + kCasting.top, "Casting", kBitmapButton);
    }
}

// One frame of the combination: the box shakes by its amplitude, which grows every second;
// past the last amplitude the slates are sent and the dialog closes.
void DrawCombination(CGame& game, CDialogBox& box) {
    game.PlaySoundEffect(SOUND_EFFECT, kShakeSound, 0, 0);
    const int amplitude = static_cast<uint8_t>(box.text[0]);
    int boxX = box.x;
    int boxY = box.y;
    if (amplitude != 0) {
        platform::Random& random = game.host.random();
        const int r1 = random.Next();
        const int r2 = random.Next();
        boxX += amplitude - r1 % (2 * amplitude) + 5;
        boxY += amplitude - r2 % (2 * amplitude) + 8;
    }
    game.DrawInterfaceSprite(kSprite, boxX, boxY, kBoardFrame, 0, 0);
    game.DrawInterfaceSprite(kSprite, boxX + 22, boxY + 14, kShakenFrame, 0, 0);
    game.DrawCenteredText(199, 438, 201, kShout, kShoutShadow);
    game.DrawCenteredText(200, 439, 200, kShout, kShoutFace);

    const uint32_t now = game.host.clock().NowMs();
    if (now - static_cast<uint32_t>(box.values[kStepTime]) > kShakeStepMs) {
        box.values[kStepTime] = static_cast<int32_t>(now);
        box.text[0] = static_cast<char>(amplitude + 1);
    }
    if (static_cast<uint8_t>(box.text[0]) > kLastAmplitude) {
        // The message carries the low bytes of values 0 to 5: the four slots, then two -1.
        SendSlatesCombine(game);
        game.CloseDialogBox(DLG_SLATES);
    }
}

// The slates are taken from the bag; other item dialogs close first.
int SetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.width = 180;
    box.height = 183;
    box.view = 0;
    box.mode = static_cast<int16_t>(mode);
    for (int i = 0; i < 6; ++i) box.values[i] = kEmptySlot;
    box.text[0] = box.text[1] = box.text[4] = 0;
    for (const int id : {DLG_QUANTITY, DLG_NPC_MENU, DLG_SELL_CONFIRM, DLG_MANUFACTURE}) {
        game.CloseDialogBox(id);
    }
    return kOpenGoesOn;
}

// Closing gives the slates back to the bag.
void CleanUp(CGame& game, CDialogBox& box) {
    for (int slot = 0; slot < kSlots; ++slot) ReleaseBagItem(game, box.values[slot], DLG_SLATES);
    std::memset(box.text, 0, sizeof box.text);
    for (int i = 0; i < 6; ++i) box.values[i] = -1;
    for (int i = 8; i < 14; ++i) box.values[i] = -1;
    box.values[14] = 0;
    box.values[15] = 0;
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgSlatesDraw(game, mouseX, mouseY);
}

void Drop(CGame& game, int, int) {
    DlgSlatesDrop(game);
}

}  // namespace

void DlgSlatesDraw(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_SLATES];
    if (box.mode == kLayingMode) {
        DrawSlotsAndCasting(game, box, mouseX, mouseY);
    } else if (box.mode == kCombiningMode) {
        DrawCombination(game, box);
    }
}

void DlgSlatesClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_SLATES];
    if (box.mode != kLayingMode || !AllSlotsFilled(box)) return;
    if (!InDialogArea(box, mouseX, mouseY, kCasting)) return;
    box.mode = kCombiningMode;
    PlayClickSound(game);
}

void DlgSlatesDrop(CGame& game) {
    const int bagIndex = game.dragSource;
    const CItem* const item = BagItemAt(game, bagIndex);
    if (game.currentCommand < 0 || item == nullptr || BagItemBusy(game, bagIndex)) return;
    if (TransactionOpen(game)) {
        AddNotice(game, "Item transaction not finished.");
        return;
    }
    CDialogBox& box = game.dialogs[DLG_SLATES];
    const int slot = SlateSlotOf(*item);
    if (box.mode != kLayingMode || slot < 0 || box.values[slot] != kEmptySlot) return;
    HoldBagItem(game, bagIndex, DLG_SLATES);
    box.values[slot] = bagIndex;
}

extern const DialogRow kDlgSlatesRow = {
    .id = DLG_SLATES,
    .draw = Draw,
    .click = DlgSlatesClick,
    .drop = Drop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
};

void NameSlatesItems(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_SLATES] == 0) return;
    for (int slot = 0; slot < kSlots; ++slot) {
        out.Add(game, DLG_SLATES, game.dialogs[DLG_SLATES].values[slot]);
    }
}

void ForgetSlatesItem(CGame& game, int slot) {
    CDialogBox& box = game.dialogs[DLG_SLATES];
    if (game.dialogOpen[DLG_SLATES] == 0 || slot < 0) return;
    for (int i = 0; i < kSlots; ++i) {
        if (box.values[i] != slot) continue;
        box.values[i] = kEmptySlot;
        box.mode = kLayingMode;
        box.text[0] = 0;
    }
}
