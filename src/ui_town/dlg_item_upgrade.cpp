// The item upgrade dialog (DLG_ITEM_UPGRADE): one wearable bag item raised one upgrade level,
// paid with majestic points or with upgrade stones; five seconds after "Upgrade" the request
// leaves and the server's notification chooses the result page.
#include "ui_town/dlg_item_upgrade.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{60, 50}, {60, 50}, {60, 50}}};

// Indexes into the box's values. kItem is a bag slot, or -1 when none is chosen; the two counts
// are stones found in the bag; kStart is the clock reading at which the running page began, with 0
// meaning no countdown is under way.
constexpr int kItem = 0;
constexpr int kXelima = 1;
constexpr int kMerien = 2;
constexpr int kStart = 14;

// The record's extras: an upgrade sent and not yet answered, and the bag item it names. One
// answer comes to each upgrade; a notice naming another item (a stone craft's attribute) is
// not its answer. The close ends the record: a later answer turns no page.
constexpr size_t kUpgradeWaiting = 0;
// Read only while the waiting flag is set; a slot number left here after an answer or a close
// means nothing.
constexpr size_t kUpgradeSlot = 1;

// The pages, held in the box's mode. AnswerItemUpgrade stores the page it is given unchanged, so a
// caller's UPGRADE_ value selects its page directly and must not collide with the plain numbers
// here.
constexpr int kMajestic = 1;
constexpr int kRunning = 2;
constexpr int kSucceeded = UPGRADE_SUCCEEDED;
constexpr int kFailed = UPGRADE_FAILED;
constexpr int kChoice = 5;
constexpr int kNormal = 6;
constexpr int kItemGone = 7;
constexpr int kNoMore = UPGRADE_NO_MORE;
constexpr int kNotPossible = UPGRADE_NOT_POSSIBLE;
constexpr int kNoPoints = UPGRADE_NO_POINTS;

constexpr uint32_t kAnimationMs = 5000;
// A stone is recognised in the bag by this sprite together with one of the two frames below.
constexpr int kStoneSprite = 6;
constexpr int kXelimaFrame = 128;
constexpr int kMerienFrame = 129;
constexpr int kTitleFrame = 5;

// Offsets from the box's corner. They go with the button positions in DrawButton71 (x 30 or 154,
// top 292), and drawing and clicking both test them, so a moved button needs both places changed.
constexpr DialogArea kUpgrade = {30, 292, 104, 312};
constexpr DialogArea kCancel = {154, 292, 228, 312};

// Indexed by the pendant's bonus plus its upgrade level, 0 to 19.
constexpr int kPendantCosts[20] = {10, 11, 13, 16, 20, 25, 31, 38, 46, 55,
                                   57, 59, 61, 63, 65, 67, 69, 71, 73, 75};

CDialogBox& Box(CGame& game) {
    return game.dialogs[DLG_ITEM_UPGRADE];
}

// The side columns count but the top and bottom rows do not: with the box at y 0, rows 293 to 311
// are inside, 292 and 312 are not.
bool InOk(const CDialogBox& box, int mouseX, int mouseY) {
    return mouseX >= box.x + 154 && mouseX <= box.x + 228 && mouseY > box.y + 292 &&
           mouseY < box.y + 312;
}

// The level sits in the attribute from bit 28 up: 0x30000000 gives level 3. The lower bits carry
// other things and are shifted away.
int UpgradeLevel(const CItem& item) {
    return static_cast<int>(item.attribute >> 28);
}

// The names are compared as prefixes, so a name with something after the closing bracket still
// matches. The cheap kind and position tests come first and spare other items the string
// comparisons.
bool IsStatPendant(const CItem& item) {
    if (item.kind != ITEM_KIND_EQUIPMENT || item.equipPosition <= 10) return false;
    for (const char* prefix : {"AngelicPandent(STR)", "AngelicPandent(DEX)", "AngelicPandent(INT)",
                               "AngelicPandent(MAG)"}) {
        if (std::strncmp(item.name, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

// Centres on the column from 24 to 248, the same span the choice rows use for the pointer.
void Centered(CGame& game, const CDialogBox& box, int top, const char* text, Rgb colour = kBlack) {
    game.DrawCenteredText(box.x + 24, box.x + 248, box.y + top, text, colour);
}

void DrawButton71(CGame& game, const CDialogBox& box, int x, int frame) {
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + x, box.y + 292, frame, 0, 0);
}

void DrawCancel(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    DrawButton71(game, box, 154,
                 ButtonFrame(BUTTON_CANCEL, InDialogArea(box, mouseX, mouseY, kCancel)));
}

// Takes the same place as Cancel, so a page shows one or the other. The hover test is the one the
// click uses.
void DrawOk(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    DrawButton71(game, box, 154, ButtonFrame(BUTTON_OK, InOk(box, mouseX, mouseY)));
}

// The chosen item's picture, name and description lines; false without an item.
bool DrawItemView(CGame& game, const CDialogBox& box, bool glint) {
    // Looked up afresh on each draw, because the item can leave the bag while the page is open;
    // the callers use the false result to keep their button dark.
    const CItem* const item = BagItemAt(game, box.values[kItem]);
    if (item == nullptr) return false;
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, box.x, box.y, WIDE_BOX_ITEM_WELL, 0, 0);
    DrawItemPicture(game, *item, box.x + 134, box.y + 182, false, game.drawTime);
    // On average one draw in five adds the light, which makes the picture flicker while the
    // upgrade runs.
    if (glint && game.host.random().Next() % 5 == 0) {
        if (CSprite* const s = game.SpriteAt(SPRITE_ITEM_PICTURES + item->sprite)) {
            s->DrawAdditive25(box.x + 134, box.y + 182, item->spriteFrame, game.drawTime);
        }
    }
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(*item, name, line1, line2);
    Centered(game, box, 250, name);
    Centered(game, box, 265, line1);
    Centered(game, box, 280, line2);
    return true;
}

// Leads from any page with Cancel or OK back to the choice. The bag item is released before its
// slot is overwritten, since afterwards nothing here would know which one to release. The waiting
// flag is left alone: an answer still due is then taken by AnswerItemUpgrade without turning a
// page.
void Back(CGame& game) {
    CDialogBox& box = Box(game);
    PlayClickSound(game);
    if (box.values[kItem] != -1) ReleaseBagItem(game, box.values[kItem], DLG_ITEM_UPGRADE);
    box.mode = kChoice;
    box.values[kItem] = -1;
    box.values[kStart] = 0;
}

// Sends nothing itself: it turns to the running page and notes the time, and DrawRunning sends the
// request once the animation time has passed. The callers check the item and the points first.
void Start(CGame& game) {
    CDialogBox& box = Box(game);
    PlayClickSound(game);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundWorking, 0, 0);
    box.mode = kRunning;
    box.values[kStart] = static_cast<int32_t>(game.host.clock().NowMs());
}

// Counts bag entries, one for each filled slot with the stone's sprite and frame; empty slots are
// null and skipped.
int CountStones(const CGame& game, int frame) {
    int count = 0;
    for (const auto& item : game.bagItems) {
        if (item != nullptr && item->sprite == kStoneSprite && item->spriteFrame == frame) ++count;
    }
    return count;
}

void DrawChoice(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    Centered(game, box, 65, "Select which kind of items to upgrade.");
    // The borders are excluded, so row 100 answers to the pointer from 101 to 114 below the box's
    // top. DlgItemUpgradeClick repeats these bounds for its own test, and the two must stay equal
    // or the highlighted row would not be the one clicked.
    const auto overRow = [&](int top) {
        return mouseX > box.x + 24 && mouseX < box.x + 248 && mouseY > box.y + top &&
               mouseY < box.y + top + 15;
    };
    if (overRow(100)) {
        Centered(game, box, 100, "Normal item upgrade", kWhite);
        const char* lines[] = {"Upgrading a normal item.", "With upgrading weapon",
                               "items, Stone of Xelima",   "is needed. With upgrading",
                               "armor items, Stone of",    "Merien is needed."};
        // Lines are 15 apart: the sixth lands at 225, leaving a gap before the note at 255.
        for (int i = 0; i < 6; ++i) Centered(game, box, 150 + 15 * i, lines[i]);
        Centered(game, box, 255, "* Majestic items cannot be");
        Centered(game, box, 270, "upgraded with this performance.");
    } else {
        Centered(game, box, 100, "Normal item upgrade", kNavy);
    }
    if (overRow(120)) {
        Centered(game, box, 120, "Majestic item upgrade", kWhite);
        const char* lines[] = {"Upgrading majestic items.", "In order to upgrade majestic items,",
                               "enough upgrade points for", "majestic items are required."};
        for (int i = 0; i < 4; ++i) Centered(game, box, 150 + 15 * i, lines[i]);
        Centered(game, box, 225, "* Normal items cannot be");
        Centered(game, box, 240, "upgraded with this performance.");
    } else {
        Centered(game, box, 120, "Majestic item upgrade", kNavy);
    }
    DrawCancel(game, box, mouseX, mouseY);
}

void DrawMajestic(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, box.x, box.y, WIDE_BOX_ITEM_WELL, 0, 0);
    Centered(game, box, 50, "Drag item needed to be upgraded");
    Centered(game, box, 65, "from the inventory. Then press");
    Centered(game, box, 80, "'Upgrade' button.");
    char text[64];
    std::snprintf(text, sizeof text, "Item upgrade point : %d", game.majesticPoints);
    Centered(game, box, 100, text);
    // Stays false without an item; otherwise the button lights only when the points cover the cost
    // shown and the pointer is on it.
    bool lit = false;
    const CItem* const item = BagItemAt(game, box.values[kItem]);
    if (item != nullptr) {
        const int cost = UpgradeCostShown(*item);
        std::snprintf(text, sizeof text, "Needed upgrade point : %d", cost);
        const bool short_ = game.majesticPoints < cost;
        Centered(game, box, 115, text, short_ ? kWarningRed : kBlack);
        DrawItemView(game, box, false);
        lit = !short_ && InDialogArea(box, mouseX, mouseY, kUpgrade);
    }
    DrawButton71(game, box, 30, ButtonFrame(BUTTON_UPGRADE, lit));
    DrawCancel(game, box, mouseX, mouseY);
}

void DrawNormal(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, box.x, box.y, WIDE_BOX_ITEM_WELL, 0, 0);
    Centered(game, box, 50, "After bring a normal item to");
    Centered(game, box, 65, "upgrade from the inventory,");
    Centered(game, box, 80, "press the 'Upgrade' button.");
    char text[64];
    // The counts were stored when the page was entered and are refreshed by RecountUpgradeStones,
    // so the bag is not searched on each draw. Having none of one stone only changes the line to a
    // warning; the page stays usable for the other kind.
    if (box.values[kXelima] == 0) {
        Centered(game, box, 100, "You can upgrade only armor.", kWarningRed);
    } else {
        std::snprintf(text, sizeof text, "The number of upgrade(weapon): %d", box.values[kXelima]);
        Centered(game, box, 100, text);
    }
    if (box.values[kMerien] == 0) {
        Centered(game, box, 115, "You can upgrade only weapon.", kWarningRed);
    } else {
        std::snprintf(text, sizeof text, "The number of upgrade(armor): %d", box.values[kMerien]);
        Centered(game, box, 115, text);
    }
    // DrawItemView must stand first: it does the drawing, and with the operands swapped the item
    // would vanish whenever the pointer was off the button.
    const bool lit = DrawItemView(game, box, false) && InDialogArea(box, mouseX, mouseY, kUpgrade);
    DrawButton71(game, box, 30, ButtonFrame(BUTTON_UPGRADE, lit));
    DrawCancel(game, box, mouseX, mouseY);
}

// Besides drawing, this is where the request is sent, so the countdown only completes while the
// page is being drawn.
void DrawRunning(CGame& game, CDialogBox& box) {
    Centered(game, box, 80, "Item upgrade is in process now.");
    Centered(game, box, 95, "Wait a moment...");
    DrawItemView(game, box, true);
    const uint32_t now = game.host.clock().NowMs();
    // The unsigned difference stays right when the millisecond clock wraps: a start of 0xFFFFFF00
    // and a now of 0x1288 give 0x1388, which is 5000, and the request is due.
    if (box.values[kStart] != 0 &&
        now - static_cast<uint32_t>(box.values[kStart]) >= kAnimationMs) {
        // Cleared before sending so the next draw does not send again. AnswerItemUpgrade also
        // reads 0 on this page as "request sent".
        box.values[kStart] = 0;
        if (SendItemUpgrade(game, box.values[kItem]) == 1) {
            // Only a result of 1 marks an upgrade as waiting. The slot is copied because
            // ForgetUpgradeItem may set the chosen item to -1 before the answer arrives, and the
            // answer is matched by slot.
            box.extras[kUpgradeWaiting] = 1;
            box.extras[kUpgradeSlot] = box.values[kItem];
        }
    }
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgItemUpgradeDraw(game, mouseX, mouseY);
}

void Drop(CGame& game, int, int) {
    DlgItemUpgradeDrop(game);
}

// The opener's mode picks the first page. The stone counts are not set here; the click that enters
// the normal page fills them.
int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    box.values[kItem] = -1;
    box.values[kStart] = 0;
    return kOpenGoesOn;
}

// The hold on the bag item ends with the dialog. Clearing the flag makes AnswerItemUpgrade turn
// away an answer that comes after the close, even if the dialog has been opened again.
void CleanUp(CGame& game, CDialogBox& box) {
    ReleaseBagItem(game, box.values[kItem], DLG_ITEM_UPGRADE);
    box.extras[kUpgradeWaiting] = 0;
}

// No upgrade of the last connection is still waiting.
void ForNewCharacter(CDialogBox& box) {
    box.extras[kUpgradeWaiting] = 0;
}

}  // namespace

extern const DialogRow kDlgItemUpgradeRow = {
    .id = DLG_ITEM_UPGRADE,
    .draw = Draw,
    .click = DlgItemUpgradeClick,
    .drop = Drop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// Whole-number arithmetic, the shift dropping the remainder: level 0 costs 2, level 2 costs (8 * 2
// >> 3) + 2 = 4, level 5 costs (55 >> 3) + 2 = 8.
int UpgradeBaseCost(const CItem& item) {
    const int g = UpgradeLevel(item);
    return (((g + 6) * g) >> 3) + 2;
}

// Stat pendants are priced from the table by bonus plus level: bonus 3 at level 2 gives index 5
// and a cost of 25. The range test keeps the index inside the 20 entries. Other items show the
// base cost.
int UpgradeCostShown(const CItem& item) {
    if (!IsStatPendant(item)) return UpgradeBaseCost(item);
    const int s = item.bonusValue + UpgradeLevel(item);
    return s >= 0 && s < 20 ? kPendantCosts[s] : s;
}

// The mode picks the page. Two pages also change state while drawing: the running one sends the
// request, and the failed one may turn into the item-gone page.
void DlgItemUpgradeDraw(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x, box.y, BOX_BACKGROUND, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, box.x, box.y, kTitleFrame, 0, 0);
    switch (box.mode) {
        case kMajestic:
            DrawMajestic(game, box, mouseX, mouseY);
            return;
        case kRunning:
            DrawRunning(game, box);
            return;
        case kSucceeded:
            Centered(game, box, 80, "Congratulation! item upgrade");
            Centered(game, box, 95, "has been succeeded.");
            DrawItemView(game, box, false);
            DrawOk(game, box, mouseX, mouseY);
            return;
        case kFailed:
            Centered(game, box, 80, "Item upgrade has failed.");
            // The slot is still noted but the bag no longer holds anything there, so the failure
            // cost the item. Changing the mode at once makes the sound play a single time; the new
            // page appears on the next draw.
            if (box.values[kItem] != -1 && BagItemAt(game, box.values[kItem]) == nullptr) {
                game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 0, 0);
                box.mode = kItemGone;
                return;
            }
            DrawItemView(game, box, false);
            DrawOk(game, box, mouseX, mouseY);
            return;
        case kChoice:
            DrawChoice(game, box, mouseX, mouseY);
            return;
        case kNormal:
            DrawNormal(game, box, mouseX, mouseY);
            return;
        case kItemGone:
            Centered(game, box, 150, "Due to the failure of upgrade, the");
            Centered(game, box, 165, "item is gone. Try next time!");
            DrawOk(game, box, mouseX, mouseY);
            return;
        case kNoMore:
            Centered(game, box, 150, "Upgrading the item is not possible any more.");
            DrawOk(game, box, mouseX, mouseY);
            return;
        case kNotPossible:
            Centered(game, box, 150, "Upgrading the item is not possible.");
            DrawOk(game, box, mouseX, mouseY);
            return;
        case kNoPoints:
            Centered(game, box, 150, "A point to upgrade items is not present");
            DrawOk(game, box, mouseX, mouseY);
            return;
        default:
            return;
    }
}

// The running page has no case here, so clicks do nothing on it and a started upgrade cannot be
// cancelled from the dialog's buttons.
void DlgItemUpgradeClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    const bool upgrade = InDialogArea(box, mouseX, mouseY, kUpgrade);
    const bool cancel = InDialogArea(box, mouseX, mouseY, kCancel);
    switch (box.mode) {
        case kMajestic: {
            const CItem* const item = BagItemAt(game, box.values[kItem]);
            if (upgrade && item != nullptr) {
                // The button lights by the cost shown; the click tests the base cost.
                if (game.majesticPoints >= UpgradeBaseCost(*item)) Start(game);
            } else if (cancel) {
                Back(game);
            }
            return;
        }
        case kNormal:
            if (upgrade && box.values[kItem] != -1) {
                Start(game);
            } else if (cancel) {
                Back(game);
            }
            return;
        case kChoice: {
            const bool inX = mouseX > box.x + 24 && mouseX < box.x + 248;
            if (inX && mouseY > box.y + 100 && mouseY < box.y + 115) {
                PlayClickSound(game);
                const int xelima = CountStones(game, kXelimaFrame);
                const int merien = CountStones(game, kMerienFrame);
                // One stone of either kind is enough to enter; with none the choice page stays and
                // a notice says why.
                if (xelima > 0 || merien > 0) {
                    box.values[kXelima] = xelima;
                    box.values[kMerien] = merien;
                    box.mode = kNormal;
                } else {
                    AddNotice(game, "Stone of Xelima or Merien is not present.");
                }
            } else if (inX && mouseY > box.y + 120 && mouseY < box.y + 135) {
                box.mode = kMajestic;
                PlayClickSound(game);
            } else if (cancel) {
                PlayClickSound(game);
                game.CloseDialogBox(DLG_ITEM_UPGRADE);
            }
            return;
        }
        case kSucceeded:
        case kFailed:
        case kItemGone:
        case kNoMore:
        case kNotPossible:
        case kNoPoints:
            if (InOk(box, mouseX, mouseY)) Back(game);
            return;
        default:
            return;
    }
}

// Returns true when the notice was the answer to the waiting upgrade, and uses the wait up, so a
// second notice gets false. A true result does not mean that a page was turned.
bool AnswerItemUpgrade(CGame& game, int slot, int16_t page) {
    CDialogBox& box = Box(game);
    if (box.extras[kUpgradeWaiting] == 0) return false;
    // A slot of -1 names no item and is accepted for whichever upgrade is waiting; any other must
    // be the slot that was sent.
    if (slot != -1 && slot != box.extras[kUpgradeSlot]) return false;
    box.extras[kUpgradeWaiting] = 0;
    // The dialog still shows this upgrade running, its request sent: not the loss page its
    // item's leaving turned it to, nor the animation of an upgrade started since.
    const bool running =
        game.dialogOpen[DLG_ITEM_UPGRADE] != 0 && box.mode == kRunning && box.values[kStart] == 0;
    // Page 0 ends the wait but leaves the running page as it is.
    if (running && page != 0) box.mode = page;
    return true;
}

// Needed only on the normal page, the one that shows the counts; entering that page counts anew.
// If both drop to 0 the page stays, with both warnings.
void RecountUpgradeStones(CGame& game) {
    CDialogBox& box = Box(game);
    if (game.dialogOpen[DLG_ITEM_UPGRADE] == 0 || box.mode != kNormal) return;
    box.values[kXelima] = CountStones(game, kXelimaFrame);
    box.values[kMerien] = CountStones(game, kMerienFrame);
}

// For an item that has left its bag slot. It drops the reference without releasing the hold. On
// the choosing pages the well just becomes empty; on the running, succeeded and failed pages the
// dialog turns to the item-gone page. If the countdown was still going, the request is never sent,
// because only the running page sends it.
void ForgetUpgradeItem(CGame& game, int slot) {
    CDialogBox& box = Box(game);
    // The test for -1 matters because a box with no item holds -1 too and would otherwise match.
    if (game.dialogOpen[DLG_ITEM_UPGRADE] == 0 || box.values[kItem] != slot || slot == -1) return;
    box.values[kItem] = -1;
    if (box.mode == kRunning || box.mode == kSucceeded || box.mode == kFailed) {
        if (box.mode == kFailed) game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 0, 0);
        box.mode = kItemGone;
    }
}

// Takes the dragged bag item only on the two pages that ask for one, and only if it can be worn (a
// non-zero equip position), is not busy and no negative command is current. Otherwise the drop is
// ignored and the earlier choice stays.
void DlgItemUpgradeDrop(CGame& game) {
    CDialogBox& box = Box(game);
    const int i = game.dragSource;
    const CItem* const item = BagItemAt(game, i);
    if (item == nullptr || BagItemBusy(game, i) || game.currentCommand < 0 ||
        item->equipPosition == 0 || (box.mode != kMajestic && box.mode != kNormal)) {
        return;
    }
    // The earlier item is released before the new one is noted, so the dialog holds one item at a
    // time.
    if (box.values[kItem] != -1) ReleaseBagItem(game, box.values[kItem], DLG_ITEM_UPGRADE);
    box.values[kItem] = i;
    HoldBagItem(game, i, DLG_ITEM_UPGRADE);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundItemPlaced, 0, 0);
}

// Reports the chosen slot only while the dialog is open, as a closed box may keep an old number in
// its values; with no item chosen the slot passed on is -1.
void NameUpgradeItem(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_ITEM_UPGRADE] != 0) {
        out.Add(game, DLG_ITEM_UPGRADE, game.dialogs[DLG_ITEM_UPGRADE].values[kItem]);
    }
}
