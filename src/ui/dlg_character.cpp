// The character dialog (DLG_CHARACTER): the player's sheet of values and stats, and the paper
// doll of the worn equipment, where worn items are picked up, released and put on.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "actors/owner_appearance.h"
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
#include "ui/experience_table.h"
#include "ui/hud_kit.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

// Draws a player's values, stats and worn equipment, and lets worn items be picked up, taken off
// and put on with the mouse. The row at the end hands the handlers to the dialog framework.
// Drawing, pressing and double clicking all rebuild a table from equip position to bag index out
// of the worn flags, then place and hit-test the items with the same anchors. A press starts an
// item drag through the game's shared drag fields; a later drop on the dialog equips the drag
// source, and a double click that takes an item off clears those fields again.
constexpr DialogLayout kLayout = {270, 376, {{32, 0}, {56, 95}, {93, 152}}};

// Sprite slots of the doll start here for a male and at the next constant for a female; a worn
// item's own sprite number is added to it, so a male item with sprite 12 uses slot 212 and a
// female one slot 252.
constexpr int kMaleDollBase = 200;
constexpr int kFemaleDollBase = 240;
constexpr int kHairSlot = 18;
constexpr int kUnderwearSlot = 19;
// The body, hair and underwear are drawn at this point, and the steps for positions 2, 3, 4, 5 and
// 13 repeat it as 171, 290. Moving the body means changing those anchors too, or the clothes no
// longer line up with it.
constexpr int kBodyX = 171;
constexpr int kBodyY = 290;

// An offset from the dialog's top-left corner, not a screen position.
struct Anchor {
    int16_t x, y;
};

// One step of the doll's drawing order: the position, where it is drawn for each sex, and
// whether it is the female dress step drawn under the skirt (position 4 holding sprite 12/0).
struct DollStep {
    int position;
    Anchor male;
    Anchor female;
    enum Sex : uint8_t { kBoth, kFemaleUnderSkirt, kUnlessUnderSkirt } when;
};
// Drawn from first to last, so a later step covers an earlier one. Position 5 has two steps, one
// before position 4 and one after position 3, and StepApplies lets just one of them through.
constexpr DollStep kDollOrder[] = {
    {12, {41, 137}, {45, 143}, DollStep::kBoth},
    {5, {171, 290}, {171, 290}, DollStep::kFemaleUnderSkirt},
    {4, {171, 290}, {171, 290}, DollStep::kBoth},
    {3, {171, 290}, {171, 290}, DollStep::kBoth},
    {5, {171, 290}, {171, 290}, DollStep::kUnlessUnderSkirt},
    {2, {171, 290}, {171, 290}, DollStep::kBoth},
    {13, {171, 290}, {171, 290}, DollStep::kBoth},
    {7, {90, 170}, {84, 175}, DollStep::kBoth},
    {8, {57, 186}, {60, 191}, DollStep::kBoth},
    {9, {57, 186}, {60, 191}, DollStep::kBoth},
    {6, {35, 120}, {35, 120}, DollStep::kBoth},
    {10, {32, 193}, {32, 193}, DollStep::kBoth},
    {11, {90, 175}, {90, 175}, DollStep::kBoth},
    {1, {72, 135}, {72, 139}, DollStep::kBoth},
};
// The press takes the front-most first.
constexpr int kMalePressOrder[] = {1, 10, 11, 6, 9, 8, 7, 13, 2, 5, 3, 4, 12};
// Differs from the male order only in trying position 2 before position 13.
constexpr int kFemalePressOrder[] = {1, 10, 11, 6, 9, 8, 7, 2, 13, 5, 3, 4, 12};

constexpr DialogArea kStatusButton = {103, 108, 114, 119};
constexpr DialogArea kQuestsButton = {15, 340, 89, 360};
constexpr DialogArea kPartyButton = {98, 340, 172, 360};
constexpr DialogArea kLevelUpButton = {180, 340, 254, 360};

bool IsFemale(const CGame& game) {
    return IsFemaleType(game.playerType);
}

// The cast to an unsigned 16-bit value comes before the shift so that a word with its top bit set
// brings in zeros, not copies of the sign: 0xA300 shifted by 8 gives 0xA3, which the mask then
// cuts down.
int Field(const CGame& game, const AppearanceField& field) {
    return (static_cast<uint16_t>(game.playerAppearance[field.word]) >> field.shift) & field.mask;
}

// The worn bag index at each position, rebuilt from the worn flags.
struct WornTable {
    // Indexed by equip position, with -1 for a position where nothing is worn. The doll's steps
    // index it up to 13, so kEquipPositions has to be greater than that.
    int slot[kEquipPositions];
};
WornTable BuildWornTable(const CGame& game) {
    WornTable table;
    for (int& s : table.slot) s = -1;
    for (int bagIndex = 0; bagIndex < kBagSlots; ++bagIndex) {
        const CItem* const item = BagItemAt(game, bagIndex);
        if (item == nullptr || game.bagItemEquipped[bagIndex] == 0) continue;
        // If two worn items name the same position, the one with the higher bag index replaces the
        // other.
        if (item->equipPosition < kEquipPositions) table.slot[item->equipPosition] = bagIndex;
    }
    return table;
}

// Null when the slot lies outside the sprite list or holds no sprite, so callers test the result
// before drawing.
CSprite* DollSprite(CGame& game, int slot) {
    const int base = IsFemale(game) ? kFemaleDollBase : kMaleDollBase;
    const int entry = base + slot;
    if (entry < 0 || static_cast<size_t>(entry) >= game.sprites.size()) return nullptr;
    return game.sprites[static_cast<size_t>(entry)].get();
}

// Decides between the two steps of position 5. For a female wearing sprite 12, frame 0 at position
// 4, the early step applies and position 4 is then drawn over it; in all other cases the late step
// applies, which puts position 5 on top. With position 4 empty the index passed on is -1, and
// BagItemAt has to answer that with null.
bool StepApplies(const CGame& game, const WornTable& worn, const DollStep& step) {
    if (step.when == DollStep::kBoth) return true;
    const CItem* const skirt = BagItemAt(game, worn.slot[4]);
    const bool underSkirt =
        IsFemale(game) && skirt != nullptr && skirt->sprite == 12 && skirt->spriteFrame == 0;
    return step.when == DollStep::kFemaleUnderSkirt ? underSkirt : !underSkirt;
}

Anchor AnchorOf(const CGame& game, const DollStep& step) {
    return IsFemale(game) ? step.female : step.male;
}

// Finds the step that gives a position its anchor. The under-skirt step is passed over so that
// position 5 has one answer; both of its steps have the same anchors, so the choice doesn't move
// the hit test. The first step is returned only for a position that is not in the table, which the
// press orders don't contain.
const DollStep& StepOf(int position) {
    for (const DollStep& step : kDollOrder) {
        if (step.position == position && step.when != DollStep::kFemaleUnderSkirt) return step;
    }
    return kDollOrder[0];
}

// Tests the sprite, frame and anchor that DrawWorn is given, so the mouse meets an item where it
// is seen. True also means that the item and its sprite are both present, which the hover drawing
// in DrawDoll depends on.
bool HitsWorn(CGame& game, int bagIndex, Anchor at, int mx, int my) {
    const CItem* const item = BagItemAt(game, bagIndex);
    if (item == nullptr) return false;
    CSprite* const sprite = DollSprite(game, item->sprite);
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    return sprite != nullptr &&
           sprite->HitTest(box.x + at.x, box.y + at.y, item->spriteFrame, mx, my) != 0;
}

// The bag index must hold an item, since the pointer is used unchecked; indexes from
// BuildWornTable do. Two conditions choose among four ways of drawing: whether the item has a
// tint, and whether BagItemBusy reports it as held.
void DrawWorn(CGame& game, int bagIndex, int x, int y) {
    const CItem& item = *BagItemAt(game, bagIndex);
    CSprite* const sprite = DollSprite(game, item.sprite);
    if (sprite == nullptr) return;
    int dR = 0;
    int dG = 0;
    int dB = 0;
    const bool tinted = ItemTint(game, item, dR, dG, dB);
    const bool held = BagItemBusy(game, bagIndex);
    if (!held && !tinted) {
        sprite->Draw(x, y, item.spriteFrame, game.drawTime);
    } else if (!held) {
        sprite->DrawColorShifted(x, y, item.spriteFrame, dR, dG, dB, game.drawTime);
    } else if (!tinted) {
        sprite->DrawAverage(x, y, item.spriteFrame, game.drawTime);
    } else {
        sprite->DrawAdditiveColorShifted(x, y, item.spriteFrame, dR, dG, dB, game.drawTime);
    }
}

void DrawDoll(CGame& game, int mx, int my) {
    if (!IsPlayerType(game.playerType)) return;
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    const int bodyX = box.x + kBodyX;
    const int bodyY = box.y + kBodyY;
    const WornTable worn = BuildWornTable(game);
    // Brings the player type down to a frame counted from 0 for either sex: male type 1 and female
    // type 4 both give frame 0.
    const int bodyFrame = game.playerType - (IsFemale(game) ? 4 : 1);
    if (CSprite* const body = DollSprite(game, 0))
        body->Draw(bodyX, bodyY, bodyFrame, game.drawTime);
    // Hair is drawn only while nothing is worn at position 1.
    if (worn.slot[1] < 0) {
        if (CSprite* const hair = DollSprite(game, kHairSlot)) {
            int dR = 0;
            int dG = 0;
            int dB = 0;
            game.GetColourTint(Field(game, APPR1_HAIR_COLOUR), dR, dG, dB);
            hair->DrawColorShifted(bodyX, bodyY, Field(game, APPR1_HAIR_STYLE), dR, dG, dB,
                                   game.drawTime);
        }
    }
    if (CSprite* const under = DollSprite(game, kUnderwearSlot)) {
        under->Draw(bodyX, bodyY, Field(game, APPR1_UNDERWEAR), game.drawTime);
    }
    const DollStep* hovered = nullptr;
    for (const DollStep& step : kDollOrder) {
        const int bagIndex = worn.slot[step.position];
        if (bagIndex < 0 || !StepApplies(game, worn, step)) continue;
        const Anchor at = AnchorOf(game, step);
        DrawWorn(game, bagIndex, box.x + at.x, box.y + at.y);
        // Later hits overwrite earlier ones, and the steps run from back to front, so the item
        // left here is the front-most one under the mouse.
        if (HitsWorn(game, bagIndex, at, mx, my)) hovered = &step;
    }
    if (hovered == nullptr) return;
    const CItem& item = *BagItemAt(game, worn.slot[hovered->position]);
    const Anchor at = AnchorOf(game, *hovered);
    // Drawn once more after the whole doll, so the highlight lies over items that partly cover the
    // hovered one. Neither the item nor the sprite is null here, because HitsWorn returned true
    // for this step.
    DollSprite(game, item.sprite)
        ->DrawAdditive(box.x + at.x, box.y + at.y, item.spriteFrame, game.drawTime);
}

// The row is an offset from the top of the box. The label is centred on a wider span than the
// value, 40 to 250 against 180 to 250, which puts their middles at 145 and 215. The colour is
// unpacked with red in the lowest byte, so 0x0000FF gives 255, 0, 0.
void Value(CGame& game, int row, const char* label, const char* value, uint32_t colour) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    game.DrawCenteredText(box.x + 40, box.x + 250, box.y + row, label, kOffWhite);
    game.DrawCenteredText(box.x + 180, box.x + 250, box.y + row, value, colour & 0xFF,
                          (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void DrawValues(CGame& game) {
    // Widening the first operand makes the whole sum 64-bit, so the additions can't overflow an
    // int. This sum stays wide because the maximum load below also multiplies it.
    const int64_t str = int64_t{game.strength} + game.bonusStr + game.rankBonusStr;
    const int intel = HeldInInt(int64_t{game.intelligence} + game.bonusInt + game.rankBonusInt);
    const int mag = HeldInInt(int64_t{game.magic} + game.bonusMag + game.rankBonusMag);
    char text[64];
    std::snprintf(text, sizeof text, "%d (+%d)", game.level, game.rebirthLevel);
    Value(game, 107, "Level", text, kGold);
    std::snprintf(text, sizeof text, "%d", game.experience);
    Value(game, 126, "Exp", text, kOffWhite);
    std::snprintf(text, sizeof text, "%" PRId64, ExpForNextLevel(game.level));
    Value(game, 143, "Next Exp", text, kOffWhite);
    std::snprintf(text, sizeof text, "%d/%d", game.hp, MaxHp(game));
    Value(game, 166, "Health", text, kRed);
    std::snprintf(text, sizeof text, "%d/%d", game.mp, MaxMp(game));
    Value(game, 183, "Mana", text, kBlue);
    std::snprintf(text, sizeof text, "%d/%d", game.sp, MaxSp(game));
    Value(game, 201, "Stamina", text, kGreen);
    // The load is a whole-number division that drops the remainder. The maximum is five times
    // strength plus level: strength 100 with bonuses at level 20 gives 600.
    std::snprintf(text, sizeof text, "%d/%d", CountBagItems(game) / 100,
                  HeldInInt((str + game.level) * 5));
    Value(game, 223, "Max Load", text, kOffWhite);
    std::snprintf(text, sizeof text, "%d", game.enemyKills);
    Value(game, 241, "Eks", text, kOffWhite);
    std::snprintf(text, sizeof text, "%d", game.contribution);
    Value(game, 259, "Contrib", text, kOffWhite);

    struct Cell {
        const char* label;
        int value;
    };
    const Cell grid[2][4] = {
        {{"Str", HeldInInt(str)},
         {"Int", intel},
         {"Vit", game.vitality},
         {"Maj", game.majesticPoints}},
        {{"Dex", HeldInInt(int64_t{game.dexterity} + game.bonusDex + game.rankBonusDex)},
         {"Mag", mag},
         {"Chr", game.charisma},
         {"Rep", game.reputation}},
    };
    // For a column: left and right of the label's span, then left and right of the number's span,
    // relative to the box.
    constexpr int kColumns[4][4] = {
        {10, 41, 40, 71}, {69, 99, 99, 129}, {129, 159, 159, 189}, {191, 221, 221, 251}};
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    for (int row = 0; row < 2; ++row) {
        const int top = box.y + (row == 0 ? 287 : 307);
        for (int column = 0; column < 4; ++column) {
            const int* const c = kColumns[column];
            std::snprintf(text, sizeof text, "%d", grid[row][column].value);
            game.DrawCenteredText(box.x + c[0], box.x + c[1], top, grid[row][column].label,
                                  kOffWhite);
            game.DrawCenteredText(box.x + c[2], box.x + c[3], top, text, kGreen);
        }
    }
}

void DrawCitizenship(CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    if (game.isCitizen == 0) {
        game.DrawCenteredText(box.x, box.x + 275, box.y + 50, "Traveller", kWhite);
        return;
    }
    const char* const town = game.isAresden != 0 ? "Aresden" : "Elvine";
    char text[64];
    std::snprintf(text, sizeof text, "%s %s", town, game.isHunter != 0 ? "Civilian" : "Combatant");
    game.DrawCenteredText(box.x, box.x + 275, box.y + 50, text, kWhite);
    // A negative rank means no guild line, 0 is the guildmaster and higher ranks are guildsmen. A
    // traveller has already returned above, so no guild is shown for one.
    if (game.guildRank < 0) return;
    std::snprintf(text, sizeof text, "%s%s", game.PlayerState::guildName,
                  game.guildRank == 0 ? " Guildmaster" : " Guildsman");
    game.DrawCenteredText(box.x, box.x + 275, box.y + 62, text, kWhite);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgCharacterDraw(game, mouseX, mouseY);
}

void Drop(CGame& game, int, int) {
    DlgCharacterDrop(game);
}

}  // namespace

void DlgCharacterDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_CHARACTER);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Character", kWhite);
    game.display.DrawFramedBox(x + 25, y + 110, x + 45, y + 130);
    game.display.DrawFramedBox(x + 22, y + 183, x + 42, y + 203);
    game.display.DrawFramedBox(x + 87, y + 170, x + 110, y + 194);
    game.DrawCenteredText(x + 16, x + 254, y + 38, game.playerName, kWhite);
    const bool onStatus = InDialogArea(box, mouseX, mouseY, kStatusButton);
    // The status button is placed by a point near the middle of its clickable area, unlike the
    // three lower buttons, which are placed by the area's top-left corner.
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 109, y + 113,
                             onStatus ? BOX_STATUS_BUTTON_LIT : BOX_STATUS_BUTTON, 0,
                             game.transparentDialogs);
    DrawCitizenship(game);
    DrawValues(game);
    DrawDoll(game, mouseX, mouseY);
    struct Button {
        const DialogArea* area;
        int x;
        int button;
    };
    // The x given here repeats the left edge of the button's area, and 340 below repeats its top;
    // change them together or the lit state and the click will miss the picture.
    for (const Button& b :
         {Button{&kQuestsButton, 15, BUTTON_QUESTS}, Button{&kPartyButton, 98, BUTTON_PARTY},
          Button{&kLevelUpButton, 180, BUTTON_LEVEL_UP}}) {
        const bool over = InDialogArea(box, mouseX, mouseY, *b.area);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + b.x, y + 340,
                                 ButtonFrame(b.button, over), 0, game.transparentDialogs);
    }
}

void DlgCharacterClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    if (InDialogArea(box, mouseX, mouseY, kStatusButton)) {
        ToggleDialog(game, DLG_STATUS);
        PlayClickSound(game);
    }
    // 0 stands for no button, which works because OpenDialogBox accepts no id of 0 or less. The
    // status button leaves it at 0, so toggling the status dialog keeps this one open.
    int opened = 0;
    if (InDialogArea(box, mouseX, mouseY, kQuestsButton)) {
        game.SendChatCommand("/getcharquests");
        opened = DLG_CHARACTER_QUESTS;
    } else if (InDialogArea(box, mouseX, mouseY, kPartyButton)) {
        opened = DLG_PARTY;
    } else if (InDialogArea(box, mouseX, mouseY, kLevelUpButton)) {
        opened = DLG_LEVEL_UP;
    }
    if (opened == 0) return;
    game.OpenDialogBox(opened, 0, 0, 0, nullptr);
    game.CloseDialogBox(DLG_CHARACTER);
    PlayClickSound(game);
}

// Returns 1 when an item was picked up and the drag fields are set, and 0 to leave the press to
// the box itself. Nothing can be picked up while the quantity dialog is open.
int DlgCharacterPress(CGame& game, int mouseX, int mouseY) {
    if (game.dialogOpen[DLG_QUANTITY] != 0 || !IsPlayerType(game.playerType)) return 0;
    const WornTable worn = BuildWornTable(game);
    const bool female = IsFemale(game);
    for (const int position :
         female ? std::span<const int>(kFemalePressOrder) : std::span<const int>(kMalePressOrder)) {
        const int bagIndex = worn.slot[position];
        if (bagIndex < 0 ||
            !HitsWorn(game, bagIndex, AnchorOf(game, StepOf(position)), mouseX, mouseY)) {
            continue;
        }
        // The source is read from equippedItems, whereas the hit was tested on the item found
        // through the worn flags, so the two records must agree for the dragged item to be the one
        // pressed.
        game.dragSource = static_cast<int16_t>(game.equippedItems[position]);
        game.dragOffsetX = 0;
        game.dragOffsetY = 0;
        game.dragKind = kDragItem;
        return 1;
    }
    return 0;
}

void DlgCharacterDoubleClick(CGame& game, int mouseX, int mouseY) {
    if (game.dialogOpen[DLG_QUANTITY] != 0) return;
    if (game.skillInUse != 0) {
        AddNotice(game, "You can't use the item while using current skill.");
        return;
    }
    if (!IsPlayerType(game.playerType)) return;
    const WornTable worn = BuildWornTable(game);
    int found = -1;
    // No early exit: the last hit in drawing order is the front-most item, so it has to replace
    // the earlier ones.
    for (const DollStep& step : kDollOrder) {
        const int bagIndex = worn.slot[step.position];
        if (bagIndex >= 0 && HitsWorn(game, bagIndex, AnchorOf(game, step), mouseX, mouseY)) {
            found = bagIndex;
        }
    }
    const CItem* const item = BagItemAt(game, found);
    if (item == nullptr) return;
    if (item->kind == ITEM_KIND_STACK || item->kind == ITEM_KIND_ARROW ||
        item->kind == ITEM_KIND_FOOD || item->count >= 2) {
        return;
    }
    const int32_t blacksmith = ShopBlacksmithId(game);
    // With a blacksmith's shop at hand the double click asks for a repair price and leaves the
    // item on, whether or not the query went out. While the sell confirmation is open this branch
    // is skipped and the item is taken off as usual.
    if (blacksmith >= 0 && game.dialogOpen[DLG_SELL_CONFIRM] == 0) {
        // Held until the offer or the refusal, when the query went out.
        if (SendRepairQuery(game, found, 24, blacksmith) == 1) {
            HoldBagItem(game, found, kHeldByPriceQuery);
        }
        return;
    }
    // The item released is the one found under the cursor, not whichever the press chose.
    if (game.bagItemEquipped[found] == 0) return;
    ReleaseWornItem(game, found);
    // The press before this click may have left an item drag running. ReleaseDialogPress looks at
    // the drag kind right after the double click and would dispatch a drop, which on this dialog
    // equips the item again, so the drag is ended first.
    game.dragKind = kDragNothing;
    game.dragSource = 0;
}

// Needs the drag source still set; the release functions dispatch the drop before they call
// EndDrag.
void DlgCharacterDrop(CGame& game) {
    EquipItem(game, game.dragSource);
}

// A const object at namespace scope is private to its source file by default; extern makes the row
// visible to the dialog list. The initialisers must keep the order of the fields in DialogRow.
extern const DialogRow kDlgCharacterRow = {
    .id = DLG_CHARACTER,
    .draw = Draw,
    .click = DlgCharacterClick,
    .doubleClick = DlgCharacterDoubleClick,
    .press = DlgCharacterPress,
    .drop = Drop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
};

void ToggleCharacterDialog(CGame& game) {
    ToggleDialog(game, DLG_CHARACTER);
}
