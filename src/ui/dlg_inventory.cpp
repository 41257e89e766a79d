// The inventory dialog (DLG_INVENTORY): the bag's items as loose pictures in a panel, picked
// by rectangle and pixel, moved (with Shift all of one name), equipped with Ctrl, used by a
// double click by kind, handed to the open trade dialogs, and the two crafting buttons.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/bag_items.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

// Shows the bag's items as free-standing pictures and turns presses, double clicks and drops on
// them into moves, equips, uses and hand-overs to other dialogs. The shared bagOrder array sets
// the stacking: painting walks it upwards and picking walks it downwards, so the picture painted
// last is the first one picked. A press records the item in dragKind and dragSource, and a drop
// reads the slot back from there. Double clicks and the quick bar fill in the same two fields
// themselves, so they can call another dialog's drop handler without a real drag. The use helpers
// return false to stop the caller's remaining steps.
constexpr DialogLayout kLayout = {225, 185, {{380, 210}, {490, 310}, {660, 350}}};

// An item's picture stands at the dialog's corner plus these and its bag position.
constexpr int kPanelX = 32;
constexpr int kPanelY = 44;
// In milliseconds, as it is compared with a difference of NowMs readings.
constexpr uint32_t kScrollDamageWait = 10000;

constexpr DialogArea kUpgradeButton = {22, 160, 73, 177};
constexpr DialogArea kManufactureButton = {138, 160, 206, 177};

// Gives null for an index outside the sprite table as well as for an entry that holds no sprite,
// so callers need a single null test.
CSprite* PictureSprite(CGame& game, const CItem& item) {
    const int entry = SPRITE_ITEM_PICTURES + item.sprite;
    if (entry < 0 || static_cast<size_t>(entry) >= game.sprites.size()) return nullptr;
    return game.sprites[static_cast<size_t>(entry)].get();
}

// The bag slot of an order entry that may be picked: occupied, not worn, not busy.
int PickableSlot(const CGame& game, int orderEntry) {
    const int slot = game.bagOrder[orderEntry];
    // The empty test comes first, so the worn flag is read just for a slot that holds an item.
    if (BagItemAt(game, slot) == nullptr) return -1;
    if (game.bagItemEquipped[slot] != 0 || BagItemBusy(game, slot)) return -1;
    return slot;
}

// Whether the point lies strictly inside the item picture's rectangle.
bool InPicture(CGame& game, int slot, int mx, int my) {
    const CItem& item = *BagItemAt(game, slot);
    CSprite* const sprite = PictureSprite(game, item);
    if (sprite == nullptr) return false;
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    // CalcDrawRect leaves its result in the sprite's own drawnRect. Items with the same sprite
    // share that field, so it has to be read before the rectangle of another item is worked out.
    sprite->CalcDrawRect(box.x + kPanelX + item.bagX, box.y + kPanelY + item.bagY,
                         item.spriteFrame);
    const platform::Rect& r = sprite->drawnRect;
    return r.left < mx && mx < r.right && r.top < my && my < r.bottom;
}

// Uses the sprite without a null test, so InPicture must have returned true for the slot first, as
// TopmostAt makes sure.
bool OnPixel(CGame& game, int slot, int mx, int my) {
    const CItem& item = *BagItemAt(game, slot);
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    return PictureSprite(game, item)
               ->HitTest(box.x + kPanelX + item.bagX, box.y + kPanelY + item.bagY, item.spriteFrame,
                         mx, my) != 0;
}

// The topmost pickable item under the point: by rectangle only, or also by pixel.
int TopmostAt(CGame& game, int mx, int my, bool byPixel) {
    // From the last entry down, the reverse of the painting order, so that the picture seen on top
    // wins where several overlap.
    for (int entry = kBagSlots - 1; entry >= 0; --entry) {
        const int slot = PickableSlot(game, entry);
        if (slot < 0 || !InPicture(game, slot, mx, my)) continue;
        // In pixel mode a miss goes on to the next entry, so a point on the see-through part of
        // one picture can still reach the item beneath it.
        if (!byPixel || OnPixel(game, slot, mx, my)) return slot;
    }
    return -1;
}

// Puts on a bag item through the character dialog's drop, as a drag onto it would.
void EquipThroughCharacterDialog(CGame& game, int slot) {
    // DlgCharacterDrop gets no slot as an argument; the drag fields carry it. They are cleared
    // afterwards so that no drag seems to be under way.
    game.dragKind = kDragItem;
    game.dragSource = static_cast<int16_t>(slot);
    DlgCharacterDrop(game);
    game.dragKind = kDragNothing;
    game.dragSource = 0;
}

// Narrowing to 16 bits comes after the bounds are applied, so the result is exact as long as both
// bounds fit in int16_t.
int16_t Clamp(int value, int low, int high) {
    return static_cast<int16_t>(value < low ? low : (value > high ? high : value));
}

void SendPosition(CGame& game, int slot, int x, int y) {
    SendItemPosition(game, slot, x, y);
}

void OpenManufacture(CGame& game, int mode, const char* text) {
    game.OpenDialogBox(DLG_MANUFACTURE, mode, 0, 0, nullptr);
    AddNotice(game, text);
}

bool HasAnvil(const CGame& game) {
    for (const auto& item : game.bagItems) {
        // Frame 113 is the tool that UseTool answers with the manufacturing page. One with no
        // endurance left does not count, but the search goes on, so a second, unworn one still
        // does.
        if (item != nullptr && item->kind == ITEM_KIND_TOOL && item->spriteFrame == 113 &&
            item->endurance > 0) {
            return true;
        }
    }
    return false;
}

// The open trade dialog that takes the double-clicked item, in the order they are asked.
bool HandToTradeDialog(CGame& game, int slot, int mx, int my) {
    const CItem& item = *BagItemAt(game, slot);
    const int32_t blacksmith = ShopBlacksmithId(game);
    // Repair is asked before the open dialogs below, and just for items that have an equip
    // position. With the sell confirmation open the item passes on to those dialogs instead.
    if (blacksmith >= 0 && game.dialogOpen[DLG_SELL_CONFIRM] == 0 && item.equipPosition != 0) {
        // Held until the offer or the refusal, when the query went out.
        if (SendRepairQuery(game, slot, 24, blacksmith) == 1) {
            HoldBagItem(game, slot, kHeldByPriceQuery);
        }
        // The double click counts as spent even when no query went out and nothing is held, so the
        // item is not used or equipped by the later steps.
        return true;
    }
    // The enchanting dialog takes items in its mode 0 alone; in another mode it is passed over as
    // if closed.
    const bool enchanting =
        game.dialogOpen[DLG_ENCHANTING] != 0 && game.dialogs[DLG_ENCHANTING].mode == 0;
    // The first open dialog in this list gets the item and the search ends there: with both the
    // sell list and the warehouse open, the sell list takes it.
    for (const int id : {DLG_ITEM_UPGRADE, DLG_SELL_LIST, DLG_WAREHOUSE, DLG_ENCHANTING}) {
        if (game.dialogOpen[id] == 0 || (id == DLG_ENCHANTING && !enchanting)) continue;
        // The item handed over is the one found here, whatever the press chose.
        game.dragKind = kDragItem;
        game.dragSource = static_cast<int16_t>(slot);
        const DialogRow* const row = DialogRowOf(id);
        if (row != nullptr && row->drop != nullptr) row->drop(game, mx, my);
        return true;
    }
    return false;
}

bool IsUsedBySending(const CItem& item) {
    switch (item.kind) {
        case ITEM_KIND_CONSUMABLE:
        case ITEM_KIND_ARROW:
        case ITEM_KIND_FOOD:
        case ITEM_KIND_INSTANT:
            return true;
        case ITEM_KIND_STACK:
            // Stacks are not usable as a kind. These four exact names are the exceptions; another
            // stack returns false and goes on to the caller's later steps.
            for (const char* ball : {"CoinBall", "ContribBall", "RepBall", "MajBall"}) {
                if (std::strcmp(item.name, ball) == 0) return true;
            }
            return false;
        default:
            return false;
    }
}

// False when the double click ends here.
bool UseBySending(CGame& game, int slot, const char* displayName) {
    // A refusal here returns false, which also keeps the item from being offered to an open
    // manufacture page.
    if (CanUseBagItem(game, slot) == 0) return false;
    CItem& item = *BagItemAt(game, slot);
    const bool scroll = item.sprite == 6 && (item.spriteFrame == 9 || item.spriteFrame == 89);
    // The wait must have fully passed: with damage at 50000 ms, a scroll at 59999 is refused (9999
    // is below 10000) and one at 60000 is sent. The refusal returns true, so the caller still
    // carries on with its later steps.
    if (scroll && game.host.clock().NowMs() - game.lastDamageTime < kScrollDamageWait) {
        AddNoticef(game, "Item %s: Scrolls cannot be used until 10 seconds after taking damage.",
                   displayName);
        return true;
    }
    SendUseItem(game, slot);
    // Consumables and food are held and mark an item use as begun. Arrows, instant items and the
    // named balls are sent without either.
    if (item.kind == ITEM_KIND_CONSUMABLE || item.kind == ITEM_KIND_FOOD) {
        HoldBagItem(game, slot, kHeldByRequest);
        BeginItemUse(game);
    }
    return true;
}

// Where a tool is used from: the bag's double click opens crafting with the tool of frame 0,
// the quick bar acts only for the alchemy, manufacturing and slate tools.
enum class ToolUse { kFromBag, kFromQuickBar };

// The sprite frame tells the tools apart, so a frame changed here must change in HasAnvil too for
// 113. Frames not listed do nothing.
void UseTool(CGame& game, const CItem& item, ToolUse from) {
    switch (item.spriteFrame) {
        case 0:
            // The quick bar falls through to the return without a notice, since this tool works
            // from the bag alone.
            if (from == ToolUse::kFromBag) OpenManufacture(game, 7, "Initiating item Crafting...");
            return;
        case 55:
            if (game.skillLevels[kSkillAlchemy] != 0) {
                OpenManufacture(game, 1, "Using alchemy skill...");
            } else {
                AddNotice(game, "You should learn alchemy skill to use this item.");
            }
            return;
        case 113:
            if (game.skillLevels[kSkillManufacturing] != 0) {
                OpenManufacture(game, 3, "Using a manufacturing skill...");
            } else {
                AddNotice(game, "You should learn manufacturing skill to use this item..");
            }
            return;
        default:
            if (item.spriteFrame >= 151 && item.spriteFrame <= 154) {
                game.OpenDialogBox(DLG_SLATES, 1, 0, 0, nullptr);
            }
            return;
    }
}

// Items used on a position, on another item, and tools: each needs free hands and no skill.
// False when the double click ends here.
bool UseTargetedOrTool(CGame& game, int slot, const char* displayName, ToolUse from) {
    const CItem& item = *BagItemAt(game, slot);
    // Busy hands or a running skill return false and end the action. An exhausted item returns
    // true further down, so it can still be offered to an open manufacture page.
    if (AreHandsBusy(game) != 0) {
        AddNotice(game, "Your hands should be free to use this item.");
        return false;
    }
    if (game.skillInUse != 0) {
        AddNotice(game, "You are already using another skill.");
        return false;
    }
    if (item.endurance == 0) {
        AddNotice(game, "You can't use this item because it is exhausted.");
        return true;
    }
    if (item.kind == ITEM_KIND_POSITION || item.kind == ITEM_KIND_ON_ITEM) {
        // The use is not complete yet. For an item used on another item, a later press on a
        // different bag item finishes it in DlgInventoryPress.
        BeginTargeting(game, slot);
        AddNoticef(game,
                   item.kind == ITEM_KIND_POSITION
                       ? "Item %s: Select a position which you want to use."
                       : "Item %s: Select an item which you want to use.",
                   displayName);
    } else {
        UseTool(game, item, from);
    }
    return true;
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgInventoryDraw(game, mouseX, mouseY);
}

}  // namespace

void DlgInventoryDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_INVENTORY);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Inventory", kWhite);
    char count[16];
    std::snprintf(count, sizeof count, "%d / 50", CountBagItems(game));
    game.DrawText(x + box.width - 200, y + 7, count, kGreen);
    // Ascending order, so later entries cover earlier ones. TopmostAt and the Ctrl press rely on
    // this direction; change them together.
    for (int entry = 0; entry < kBagSlots; ++entry) {
        const int slot = game.bagOrder[entry];
        const CItem* const item = BagItemAt(game, slot);
        if (item == nullptr || game.bagItemEquipped[slot] != 0) continue;
        // The item being dragged is left out of the panel, so it does not also show at its old
        // place.
        if (game.dragKind == kDragItem && game.dragSource == slot) continue;
        DrawItemPicture(game, *item, x + kPanelX + item->bagX, y + kPanelY + item->bagY,
                        BagItemBusy(game, slot), game.drawTime);
        if (item->kind == ITEM_KIND_STACK || item->kind == ITEM_KIND_ARROW) {
            // The formatted number is picked up from game.textBuffer by the next line, so nothing
            // that writes that buffer may come between them. The text starts 7 pixels right of and
            // below the picture's position (39 against 32, 51 against 44).
            FormatThousands(game, item->count);
            game.DrawShadowedText(x + 39 + item->bagX, y + 51 + item->bagY, game.textBuffer, kGrey);
        }
    }
    const auto buttonColour = [&](const DialogArea& a, int& r, int& g, int& b) {
        // The colour follows the same area that the click tests: near-white (240, 240, 240) under
        // the mouse, green (0, 255, 0) otherwise.
        const bool over = InDialogArea(box, mouseX, mouseY, a);
        r = over ? 240 : 0;
        g = over ? 240 : 255;
        b = over ? 240 : 0;
    };
    int r = 0;
    int g = 0;
    int b = 0;
    buttonColour(kUpgradeButton, r, g, b);
    game.DrawShadowedText(x + box.width - 200, y + 160, "Upgrade", r, g, b);
    buttonColour(kManufactureButton, r, g, b);
    // The text is placed from the right edge while kManufactureButton counts from the left. They
    // meet at a width of 225, where 225 - 87 = 138, the area's left edge; another width needs the
    // area adjusted.
    game.DrawShadowedText(x + box.width - 87, y + 160, "Manufacture", r, g, b);
}

void DlgInventoryClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    if (InDialogArea(box, mouseX, mouseY, kUpgradeButton)) {
        game.OpenDialogBox(DLG_ITEM_UPGRADE, 5, 0, 0, nullptr);
        PlayClickSound(game);
        return;
    }
    if (!InDialogArea(box, mouseX, mouseY, kManufactureButton)) return;
    // The checks run from the skill to the anvil and the first that fails gives the notice. A
    // missing skill or anvil still reaches the click sound at the end, while a skill in use or
    // busy hands return before it.
    if (game.skillLevels[kSkillManufacturing] == 0) {
        AddNotice(game,
                  "To manufacture item, skill of manufacturing weapon-armor need to be learned.");
        AddNotice(game, "The manufacturing manual is purchasable in Blacksmith.");
    } else if (game.skillInUse != 0) {
        AddNotice(game, "You are already using another skill.");
        return;
    } else if (AreHandsBusy(game) != 0) {
        AddNotice(game, "Your hands should be free to use this item.");
        return;
    } else if (HasAnvil(game)) {
        OpenManufacture(game, 3, "Using a manufacturing skill...");
    } else {
        AddNotice(game,
                  "You need Smiths Anvil to manufacture item. It is purchasable in Blacksmith.");
    }
    PlayClickSound(game);
}

int DlgInventoryPress(CGame& game, int mouseX, int mouseY) {
    // No item can be picked up while the quantity or drop confirmation dialog is open.
    if (game.dialogOpen[DLG_INVENTORY] == 0 || game.dialogOpen[DLG_QUANTITY] != 0 ||
        game.dialogOpen[DLG_DROP_CONFIRM] != 0) {
        return 0;
    }
    if (game.ctrlDown != 0) {
        // Every equipment item under the point goes on, from the top down.
        for (int entry = kBagSlots - 1; entry >= 0; --entry) {
            const int slot = PickableSlot(game, entry);
            if (slot < 0 || BagItemAt(game, slot)->kind != ITEM_KIND_EQUIPMENT) continue;
            // The rectangle alone decides here, not the pixels, so overlapping equipment goes on
            // even where its picture is see-through. The press returns 1 even if nothing was put
            // on.
            if (InPicture(game, slot, mouseX, mouseY)) EquipThroughCharacterDialog(game, slot);
        }
        return 1;
    }
    // By pixel, so a zero return means that no visible part of a pickable item was hit.
    const int slot = TopmostAt(game, mouseX, mouseY, true);
    if (slot < 0) return 0;
    BringItemToFront(game, slot);
    const CItem* const pending = BagItemAt(game, game.pendingTarget);
    // The waiting item cannot be its own target: pressing it again falls through and starts an
    // ordinary drag. A pending use on a position is not finished here either.
    if (game.targeting != 0 && pending != nullptr && pending->kind == ITEM_KIND_ON_ITEM &&
        game.pendingTarget != slot) {
        game.UseSelectionAt(0, 0, slot);
        EndTargeting(game);
        return 1;
    }
    const CItem& item = *BagItemAt(game, slot);
    game.dragKind = kDragItem;
    game.dragSource = static_cast<int16_t>(slot);
    CSprite* const sprite = PictureSprite(game, item);
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    sprite->CalcDrawRect(box.x + kPanelX + item.bagX, box.y + kPanelY + item.bagY,
                         item.spriteFrame);
    // The offset is the grip point within the picture, with the pivot taken out so that the drop
    // can recover a bag position. If the left edge is the position plus the pivot, a picture at
    // 332 with pivot -10 has its left at 322, and a press at 340 stores 340 - 10 - 322 = 8.
    game.dragOffsetX = static_cast<int16_t>(mouseX + sprite->pivotX - sprite->drawnRect.left);
    game.dragOffsetY = static_cast<int16_t>(mouseY + sprite->pivotY - sprite->drawnRect.top);
    return 1;
}

void DlgInventoryDoubleClick(CGame& game, int mouseX, int mouseY) {
    // By rectangle only, unlike the press, so the two can settle on different items where pictures
    // overlap. The steps below use this slot and not the drag's.
    const int slot = TopmostAt(game, mouseX, mouseY, false);
    if (slot < 0) return;
    BringItemToFront(game, slot);
    CItem& item = *BagItemAt(game, slot);
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(item, name, line1, line2);
    // An open trade dialog comes before the recipe and the recipe before use, so a potion
    // double-clicked beside an open warehouse is handed over and not drunk.
    if (HandToTradeDialog(game, slot, mouseX, mouseY)) return;
    if (OpenRecipeFromBag(game, item.name)) return;
    if (IsUsedBySending(item)) {
        if (!UseBySending(game, slot, name)) return;
    } else if (item.kind == ITEM_KIND_POSITION || item.kind == ITEM_KIND_TOOL ||
               item.kind == ITEM_KIND_ON_ITEM) {
        if (!UseTargetedOrTool(game, slot, name, ToolUse::kFromBag)) return;
    }
    // This runs after the use above, so the page's state is read as that use left it. The mode is
    // compared afresh for each value, because a drop may change it.
    for (const int mode : {1, 4, 7}) {
        if (game.dialogOpen[DLG_MANUFACTURE] == 0 || game.dialogs[DLG_MANUFACTURE].mode != mode) {
            continue;
        }
        game.dragKind = kDragItem;
        game.dragSource = static_cast<int16_t>(slot);
        const DialogRow* const row = DialogRowOf(DLG_MANUFACTURE);
        if (row != nullptr && row->drop != nullptr) row->drop(game, mouseX, mouseY);
    }
    // The slot is looked up again because the drop handlers above may have emptied it; the earlier
    // reference is not relied on here.
    if (BagItemAt(game, slot) != nullptr && BagItemAt(game, slot)->kind == ITEM_KIND_EQUIPMENT) {
        EquipThroughCharacterDialog(game, slot);
    }
}

void DlgInventoryDrop(CGame& game, int mouseX, int mouseY) {
    const int slot = game.dragSource;
    CItem* const item = BagItemAt(game, slot);
    if (game.currentCommand < 0 || item == nullptr) return;
    // A worn item can arrive only through a drag begun elsewhere, since PickableSlot passes worn
    // items over.
    const bool worn = game.bagItemEquipped[slot] != 0;
    if (worn && game.skillInUse != 0) {
        AddNotice(game, "You can't release equipment while using current skill.");
        return;
    }
    if (BagItemBusy(game, slot)) return;
    const CDialogBox& box = game.dialogs[DLG_INVENTORY];
    // Undoes the press's sum: with the box at 200, an offset of 8 and a release at 360, the
    // position is 360 - 200 - 8 - 32 = 120. The bounds then keep the picture's position inside the
    // bag's range.
    const int16_t x = Clamp(static_cast<int16_t>(mouseX - box.x - game.dragOffsetX - kPanelX),
                            kBagMinX, kBagMaxX);
    const int16_t y = Clamp(static_cast<int16_t>(mouseY - box.y - game.dragOffsetY - kPanelY),
                            kBagMinY, kBagMaxY);
    item->bagX = x;
    item->bagY = y;
    if (game.shiftDown != 0) {
        for (int entry = kBagSlots - 1; entry >= 0; --entry) {
            const int other = game.bagOrder[entry];
            CItem* const same = BagItemAt(game, other);
            // At most 20 characters of the names are compared. The dragged item matches itself, so
            // the loop sends its position too and the single send belongs to the other branch.
            if (same == nullptr || std::strncmp(same->name, item->name, 20) != 0) continue;
            same->bagX = x;
            same->bagY = y;
            SendPosition(game, other, x, y);
        }
    } else {
        SendPosition(game, slot, x, y);
    }
    // Last, so the item already has its new place in the bag, here and in the message sent, when
    // it is taken off.
    if (worn) ReleaseWornItem(game, slot);
}

extern const DialogRow kDlgInventoryRow = {
    .id = DLG_INVENTORY,
    .draw = Draw,
    .click = DlgInventoryClick,
    .doubleClick = DlgInventoryDoubleClick,
    .press = DlgInventoryPress,
    .drop = DlgInventoryDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
};

void UseBagItemFromQuickBar(CGame& game, int slot) {
    CItem* const item = BagItemAt(game, slot);
    if (item == nullptr) return;
    // Tested before the item's own state, so while another use is running even a busy item gets
    // this notice; a busy one is otherwise ignored silently.
    if (game.itemUseInProgress != 0) {
        AddNotice(game, "You can use after using the other item.");
        return;
    }
    // A busy item (listed, offered, on its way) is not used from the bar.
    if (BagItemBusy(game, slot)) return;
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(*item, name, line1, line2);
    const int kind = item->kind;
    // Stacks are absent, so the balls that a double click in the bag would send do nothing from
    // the quick bar.
    if (kind == ITEM_KIND_CONSUMABLE || kind == ITEM_KIND_ARROW || kind == ITEM_KIND_FOOD ||
        kind == ITEM_KIND_INSTANT) {
        if (!UseBySending(game, slot, name)) return;
    } else if (kind == ITEM_KIND_POSITION || kind == ITEM_KIND_ON_ITEM || kind == ITEM_KIND_TOOL) {
        if (!UseTargetedOrTool(game, slot, name, ToolUse::kFromQuickBar)) return;
    }
    // An open alchemy or recipe page is offered the item, as the bag's double click offers it.
    const int manufactureMode = game.dialogs[DLG_MANUFACTURE].mode;
    // Mode 7, the crafting page, is left out here, although the bag's double click serves it as
    // well.
    if (game.dialogOpen[DLG_MANUFACTURE] != 0 && (manufactureMode == 1 || manufactureMode == 4)) {
        game.dragKind = kDragItem;
        game.dragSource = static_cast<int16_t>(slot);
        const DialogRow* const row = DialogRowOf(DLG_MANUFACTURE);
        // There is no mouse position behind a quick bar use, so the handler gets 0, 0. The drag
        // fields are cleared next, as no button release will follow to end this drag.
        if (row != nullptr && row->drop != nullptr) row->drop(game, 0, 0);
        game.dragKind = kDragNothing;
        game.dragSource = 0;
    }
    // Looked up again, as the drop just above may have removed the item.
    if (BagItemAt(game, slot) != nullptr && BagItemAt(game, slot)->kind == ITEM_KIND_EQUIPMENT) {
        EquipThroughCharacterDialog(game, slot);
    }
}

void ToggleInventory(CGame& game) {
    ToggleDialog(game, DLG_INVENTORY);
}
