// The pages every shop shows: the list of its categories, the goods of one category with a
// scroll bar, and one item's details with a quantity and the purchase.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"

namespace {

// Draws a shop dialog and answers its clicks, with box.mode choosing the page: -1 for the
// categories, 0 for the goods, and n above 0 for the details of item n - 1. A click on a category
// stores its slot and opens the goods, a click on a row opens the details, and a purchase or
// cancel leads back to the goods. The draw functions also take the wheel and drag and clamp the
// scroll row and the quantity, which the click functions then read from the same box. Hit tests
// are shared between drawing and clicking, so the lit entry is the one that answers.
constexpr int kShopSlots = 300;
constexpr int kPageSlots = 50;
// Thirteen rows end at y + 280, clear of the Back label at y + 293; a fourteenth would cover y +
// 284 to 298 and run into it.
constexpr int kPagedRows = 13;
constexpr int kPlainRows = 15;
constexpr int kThumbBand = 274;
constexpr int kWheelStep = 60;
// The two ByMode functions compare with the bare numbers -1 and 0, so these values must stay in
// step with them.
constexpr int kPageListMode = -1;
constexpr int kItemListMode = 0;

const char* const kBagFull = "You cannot buy anything because your bag is full.";

// The shops priced in a currency the player counts: enemy kills, contribution, coins.
constexpr int kFirstCountedCurrency = 1;
constexpr int kLastCountedCurrency = 3;

// A shop with currency 0 has no categories and shows the whole table as one list.
bool Paged(const CGame& game) {
    return game.shopCurrency > 0;
}

// The item indices the list shows (inclusive) and its number of rows; an empty range when the
// chosen page is none or the file's indices leave the table.
struct ListRange {
    int first = 0;
    // With last below first, the loops over the range run no turn, so an unset range needs no
    // special case.
    int last = -1;
    int rows = kPlainRows;
};

// Finds the slots to list: 0 to 299 with 15 rows when there are no categories, otherwise the span
// of the category in kShopPageSlot with 13 rows.
ListRange RangeOf(const CGame& game, const CDialogBox& box) {
    ListRange range;
    if (!Paged(game)) {
        range.last = kShopSlots - 1;
        return range;
    }
    range.rows = kPagedRows;
    const int page = box.values[kShopPageSlot];
    if (page < 0 || page >= kPageSlots || game.shopPages[page].firstItem < 0) return range;
    range.first = game.shopPages[page].firstItem;
    // The cap keeps the end inside the item table. A first item past 299 then lies above last,
    // which makes the range empty.
    range.last = std::min(game.shopPages[page].lastItem, kShopSlots - 1);
    return range;
}

// Gives null both for an index outside the table and for an empty slot, so callers need one test.
// The item stays owned by game.shopItems.
const CItem* ShopItem(const CGame& game, int index) {
    if (index < 0 || index >= kShopSlots) return nullptr;
    return game.shopItems[static_cast<size_t>(index)].get();
}

int CountGoods(const CGame& game, const ListRange& range) {
    int count = 0;
    for (int i = range.first; i <= range.last; ++i) {
        if (ShopItem(game, i) != nullptr) ++count;
    }
    return count;
}

// Bold is made by drawing the text twice, one pixel apart.
void BoldText(CGame& game, int x, int y, const char* text, uint32_t colour) {
    game.DrawText(x, y, text, colour);
    game.DrawText(x + 1, y, text, colour);
}

void BoldCentred(CGame& game, int left, int right, int top, const char* text, uint32_t colour) {
    // The packed colour has red in its lowest byte, then green, then blue: 0x00C8FF unpacks to
    // 255, 200, 0.
    const int r = colour & 0xFF;
    const int g = (colour >> 8) & 0xFF;
    const int b = (colour >> 16) & 0xFF;
    game.DrawCenteredText(left, right, top, text, r, g, b);
    game.DrawCenteredText(left + 1, right + 1, top, text, r, g, b);
}

void Centred(CGame& game, int left, int right, int top, const char* text, uint32_t colour) {
    game.DrawCenteredText(left, right, top, text, colour & 0xFF, (colour >> 8) & 0xFF,
                          (colour >> 16) & 0xFF);
}

bool OverRow(int x, int y, int row, int mouseX, int mouseY) {
    // Rows are 18 pixels apart but only 14 are tested, so the gap between two rows hits neither.
    // Row 2 spans y + 86 to y + 100.
    const int top = y + 50 + 18 * row;
    return InsideBox(mouseX, mouseY, x + 20, top, x + 220, top + 14);
}

bool OverBack(int x, int y, int mouseX, int mouseY) {
    return mouseX > x + 174 && mouseX < x + 217 && mouseY > y + 293 && mouseY < y + 310;
}

// The quantity held to 1 .. the free bag slots.
void ClampQuantity(const CGame& game, CDialogBox& box) {
    // The lower bound is applied last, so a full bag leaves 1 rather than 0; Purchase then refuses
    // the sale. std::clamp would not do here, as it needs an upper bound no lower than the lower
    // one.
    box.values[kShopQuantitySlot] =
        std::max(1, std::min(box.values[kShopQuantitySlot], KitFreeBagSlots(game)));
}

// Resets the quantity so the next item starts at 1, but leaves box.view alone, so the list reopens
// at the same row.
void BackToList(CGame& game, CDialogBox& box) {
    box.mode = kItemListMode;
    box.values[kShopQuantitySlot] = 1;
    PlayClickSound(game);
}

// The player's own count of a shop's currency.
int32_t HeldCurrency(const CGame& game) {
    // DrawPrice asks only for currencies 1 to 3, so the default case stands for 3 there.
    switch (game.shopCurrency) {
        case 1:
            return game.enemyKills;
        case 2:
            return game.contribution;
        default:
            return game.coins;
    }
}

// The stat a piece of armour asks for, by its kind 10..15, with its short name.
struct StatRequirement {
    int kind;
    const char* name;
};
constexpr StatRequirement kStatNames[] = {{10, "Str"}, {11, "Dex"}, {12, "Vit"},
                                          {13, "Int"}, {14, "Mag"}, {15, "Chr"}};

// The dice of a weapon: count, faces and, when not 0, the bonus.
void DiceText(char (&text)[64], const int16_t* dice, const char* size) {
    // Reads three values in a row from dice: 2, 6, 1 gives ": 2D6+1" and 2, 6, 0 gives ": 2D6",
    // each followed by the size.
    if (dice[2] != 0) {
        std::snprintf(text, sizeof text, ": %dD%d+%d %s", dice[0], dice[1], dice[2], size);
    } else {
        std::snprintf(text, sizeof text, ": %dD%d %s", dice[0], dice[1], size);
    }
}

// Shops with a counted currency show the item's own price, which turns gold when the player holds
// less than that. Other shops show the gold price after the map's change and the charisma
// discount.
void DrawPrice(CGame& game, const CItem& item, int x, int y) {
    char text[64];
    if (game.shopCurrency >= kFirstCountedCurrency && game.shopCurrency <= kLastCountedCurrency) {
        // The precision limits the read to the size of the name's array, so a name that fills it
        // needs no terminator.
        std::snprintf(text, sizeof text, "%d %.*s", item.price,
                      static_cast<int>(sizeof game.shopCurrencyName), game.shopCurrencyName);
        game.DrawText(x + 129, y + 97, text, kBlack);
        game.DrawText(x + 130, y + 98, text, HeldCurrency(game) < item.price ? kGold : kWhite);
        return;
    }
    std::snprintf(text, sizeof text, ": %d Gold",
                  ShopGoldPrice(item.price, game.shopPriceModifier, game.charisma));
    game.DrawText(x + 140, y + 98, text, kWhite);
}

void DrawEquipmentLines(CGame& game, const CItem& item, int x, int y) {
    char text[96];
    const int position = item.equipPosition;
    // Position 7 shows its defence like armour but gets no stat line. For armour, effectValues[3]
    // is the stat's kind and effectValues[4] the amount asked; a kind outside 10 to 15 leaves the
    // line out.
    if (IsArmourPosition(position) || position == 7) {
        BoldText(game, x + 90, y + 145, "Defence", kWhite);
        std::snprintf(text, sizeof text, ": +%d%%", item.effectValues[0]);
        game.DrawText(x + 140, y + 145, text, kWhite);
        const char* const stat = ArmourStatName(item.effectValues[3]);
        if (IsArmourPosition(position) && stat != nullptr) {
            std::snprintf(text, sizeof text, "Available for above %s %d", stat,
                          item.effectValues[4]);
            Centred(game, x + 25, x + 240, y + 160, text, kWhite);
        }
    } else if (position == 8 || position == 9) {
        char dice[64];
        BoldText(game, x + 90, y + 145, "Damage", kWhite);
        // For weapons the same array holds two sets of dice: values 0 to 2 for the first line and
        // 3 to 5 for the second. The equip position must therefore be known before the values are
        // read.
        DiceText(dice, &item.effectValues[0], "(S-M)");
        game.DrawText(x + 140, y + 145, dice, kWhite);
        DiceText(dice, &item.effectValues[3], "(L)");
        game.DrawText(x + 140, y + 160, dice, kWhite);
        BoldText(game, x + 40, y + 175, "Speed(Min.~Max.)", kWhite);
        if (item.attackSpeed == 0) {
            std::snprintf(text, sizeof text, ": 0(10~10)");
        } else {
            // The range runs from the weight in hundreds to 13 times the speed: weight 1500 and
            // speed 4 give ": 4(15 ~ 52)".
            std::snprintf(text, sizeof text, ": %d(%d ~ %d)", item.attackSpeed, item.weight / 100,
                          13 * item.attackSpeed);
        }
        game.DrawText(x + 140, y + 175, text, kWhite);
    }
}

void DrawQuantity(CGame& game, const CDialogBox& box, int x, int y) {
    char digit[4];
    BoldText(game, x + 88, y + 227, "Quantity:", kWhite);
    const int quantity = box.values[kShopQuantitySlot];
    // The tens and units are drawn apart so that each sits by its own pair of arrows; 5 shows as 0
    // and 5. The arrows have to stay in line with the areas of kSteps in ClickShopItemDetail.
    std::snprintf(digit, sizeof digit, "%d", (quantity / 10) % 10);
    game.DrawText(x + 151, y + 227, digit, kWhite);
    std::snprintf(digit, sizeof digit, "%d", quantity % 10);
    game.DrawText(x + 165, y + 227, digit, kWhite);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 156, y + 219, BOX_STEP_UP, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 170, y + 219, BOX_STEP_UP, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 156, y + 244, BOX_STEP_DOWN, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 170, y + 244, BOX_STEP_DOWN, 0, 0);
}

bool OverPurchase(int x, int y, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, x + 30, y + 292, x + 104, y + 312);
}

bool OverCancel(int x, int y, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, x + 154, y + 292, x + 228, y + 312);
}

// Checks the room again, since the bag may have filled after the quantity was set, then leaves the
// buying to the handler in this dialog's table row. A dialog with no row or no handler buys
// nothing. Each outcome returns to the list.
void Purchase(CGame& game, CDialogBox& box, const CItem& item) {
    const int quantity = box.values[kShopQuantitySlot];
    if (quantity > KitFreeBagSlots(game)) {
        KitNotice(game, kBagFull);
    } else if (const DialogRow* const row = DialogRowOf(DialogIdOf(game, box));
               row != nullptr && row->buyShopItem != nullptr) {
        // The handler gets the quantity read at the top, before BackToList sets the stored one
        // back to 1.
        row->buyShopItem(game, box, item, quantity);
    }
    BackToList(game, box);
}

}  // namespace

// Null for a kind that is not in the table, which callers must test before printing.
const char* ArmourStatName(int kind) {
    for (const StatRequirement& s : kStatNames) {
        if (s.kind == kind) return s.name;
    }
    return nullptr;
}

bool IsArmourPosition(int position) {
    return position >= 1 && position <= 5;
}

// Adds the map's percentage to the list price and takes off one percent for each full four points
// of charisma above 10. Price 1000, modifier 50 and charisma 30 give 1500 - 50 = 1450.
int32_t ShopGoldPrice(int32_t listPrice, int modifier, int charisma) {
    // Whole-number division drops the rest, so charisma 10 to 13 changes nothing and 14 gives the
    // first percent.
    const int k = (charisma - 10) / 4;
    const double price = listPrice;
    // Both parts lose their fraction before the subtraction, so truncating only the final result
    // could differ by one. Working in double keeps large prices from overflowing on the way.
    const double raised = std::trunc((modifier + 100) / 100.0 * price);
    const double lowered = std::trunc(k / 100.0 * price);
    const double shown = raised - lowered;
    const int32_t half = listPrice / 2;
    // The file's price and the map's change may take the result past 32 bits.
    if (shown >= half) return static_cast<int32_t>(std::clamp(shown, -2147483648.0, 2147483647.0));
    // A price that falls below half the list price is held just under that half: 1000 with
    // modifier 0 and charisma 214 comes to 490 and is returned as 499.
    return half - 1;
}

// Takes coordinates relative to the dialog's corner, unlike the Over tests above, which take the
// corner and the mouse apart.
bool OnShopScrollBar(int x, int y) {
    return InsideBox(x, y, 235, 10, 260, 330);
}

void DrawShopPageList(CGame& game, const CDialogBox&, int x, int y, int mouseX, int mouseY) {
    for (int i = 0; i < kPageSlots; ++i) {
        const CShopPage& page = game.shopPages[i];
        // A skipped category leaves its place blank, because the position comes from the slot
        // number: slot 2 is at y + 125 whatever slots 0 and 1 hold. ClickShopPageList counts the
        // same way.
        if (page.firstItem == -1) continue;
        const int top = y + 65 + 30 * i;
        const bool over = InsideBox(mouseX, mouseY, x + 20, top, x + 220, top + 14);
        // One byte longer than the stored title and filled with zeros, so a title that uses its
        // whole array still ends in a terminator.
        char title[sizeof page.title + 1] = {};
        std::memcpy(title, page.title, sizeof page.title);
        Centred(game, x + 10, x + 248, top, title, over ? kWhite : kGold);
    }
}

void ClickShopPageList(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY) {
    for (int i = 0; i < kPageSlots; ++i) {
        if (game.shopPages[i].firstItem == -1) continue;
        const int top = y + 65 + 30 * i;
        if (!InsideBox(mouseX, mouseY, x + 20, top, x + 220, top + 14)) continue;
        PlayClickSound(game);
        // RangeOf looks the category up by this slot number. The scroll row is left as it was, and
        // the next DrawShopItemList clamps it to the new list.
        box.values[kShopPageSlot] = i;
        box.mode = kItemListMode;
        return;
    }
}

// The order matters: the thumb is drawn from the stored row, the drag and wheel then change it,
// and the clamp comes before the rows are read. The rows thus show the new position at once and
// the thumb on the next draw.
void DrawShopItemList(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY, int wheel,
                      int leftButton) {
    const ListRange range = RangeOf(game, box);
    const int count = CountGoods(game, range);
    const int rows = range.rows;
    const bool topmost = game.TopmostDialog() == DialogIdOf(game, box);
    // Strictly more goods than rows, since the thumb's position divides by the difference.
    if (count > rows) {
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + 242,
                                 y + 35 + box.view * kThumbBand / (count - rows), BOX_LIST_THUMB, 0,
                                 0);
    }
    if (leftButton != 0 && count >= rows && topmost && OnShopScrollBar(mouseX - x, mouseY - y)) {
        // The reverse of the thumb's position: with 40 goods in 15 rows, 137 pixels below y + 35
        // give 137 * 25 / 274 = 12.5, rounded to row 13. The bar reaches past the band at both
        // ends, so the result may be negative or too large until the clamp below.
        const double step = static_cast<double>(mouseY - y - 35) * (count - rows) / kThumbBand;
        box.view = static_cast<int16_t>(std::lround(step));
    } else {
        box.scrollDragging = 0;
    }
    if (wheel != 0 && topmost) {
        // A wheel value of 120 moves two rows up, and -120 two rows down.
        box.view = static_cast<int16_t>(box.view - wheel / kWheelStep);
        ConsumeWheel(game);
    }
    // Also mends a row left over from a longer category. The inner max keeps the upper bound from
    // going below 0 when the goods fit, which std::clamp requires.
    box.view = static_cast<int16_t>(std::clamp<int>(box.view, 0, std::max(count - rows, 0)));

    BoldCentred(game, x + 22, x + 165, y + 35, "ITEM", kWhite);
    BoldCentred(game, x + 153, x + 250, y + 35, "PRICE", kWhite);
    for (int r = 0; r < rows; ++r) {
        const int index = range.first + box.view + r;
        if (index > range.last) break;
        const CItem* const item = ShopItem(game, index);
        // An empty slot leaves its row blank instead of closing the gap, so row r is the same slot
        // here and in ClickShopItemList.
        if (item == nullptr) continue;
        ItemText name;
        ItemText line1;
        ItemText line2;
        game.GetItemDescription(*item, name, line1, line2);
        char price[16];
        // This is the item's own price; the map's change and the charisma discount enter only on
        // the detail page.
        std::snprintf(price, sizeof price, "%6d", item->price);
        const uint32_t colour = OverRow(x, y, r, mouseX, mouseY) ? kWhite : kGold;
        Centred(game, x + 10, x + 190, y + 50 + 18 * r, name, colour);
        Centred(game, x + 148, x + 260, y + 50 + 18 * r, price, colour);
    }
    if (Paged(game)) {
        const bool over = OverBack(x, y, mouseX, mouseY);
        game.DrawSpacedBitmapText(x + 174, y + 293, "Back", over ? kGold : kOffWhite);
    }
}

// Maps the row under the mouse to a slot with the formula the drawing uses, relying on the
// box.view clamped there. With a full bag a click on a row gives the notice and opens nothing.
void ClickShopItemList(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY) {
    const ListRange range = RangeOf(game, box);
    for (int r = 0; r < range.rows; ++r) {
        const int index = range.first + box.view + r;
        if (index > range.last || !OverRow(x, y, r, mouseX, mouseY)) continue;
        if (KitFreeBagSlots(game) <= 0) {
            KitNotice(game, kBagFull);
            return;
        }
        PlayClickSound(game);
        // Storing the index plus one keeps 0 free for the list itself: slot 0 opens as mode 1 and
        // slot 299 as mode 300.
        if (ShopItem(game, index) != nullptr) box.mode = static_cast<int16_t>(index + 1);
        return;
    }
    if (Paged(game) && OverBack(x, y, mouseX, mouseY)) {
        PlayClickSound(game);
        box.mode = kPageListMode;
    }
}

void DrawShopItemDetail(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY,
                        int wheel) {
    const CItem* const item = ShopItem(game, box.mode - 1);
    // With no item in the slot nothing is drawn, and the wheel and the quantity are left
    // untouched.
    if (item == nullptr) return;
    KitDrawItemPicture(game, *item, x + 57, y + 104, game.drawTime);
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(*item, name, line1, line2);
    BoldCentred(game, x + 25, x + 240, y + 50, name, kWhite);

    BoldText(game, x + 90, y + 98, "PRICE", kWhite);
    BoldText(game, x + 90, y + 113, "Weight", kWhite);
    char text[96];
    std::snprintf(text, sizeof text, ": %d Stone", item->weight / 100);
    game.DrawText(x + 140, y + 113, text, kWhite);
    DrawPrice(game, *item, x, y);
    DrawEquipmentLines(game, *item, x, y);
    if (item->levelLimit != 0) {
        BoldText(game, x + 90, y + 190, "Level", kWhite);
        std::snprintf(text, sizeof text, ": above %d", item->levelLimit);
        game.DrawText(x + 140, y + 190, text, kWhite);
    }
    if (const char* const warning = ShopItemWarning(game, *item, text)) {
        BoldCentred(game, x + 25, x + 240, y + 258, warning, kWarningRed);
    }

    if (wheel != 0 && game.TopmostDialog() == DialogIdOf(game, box)) {
        box.values[kShopQuantitySlot] += wheel / kWheelStep;
        ConsumeWheel(game);
    }
    // Runs on each draw, not just after the wheel, so the quantity also drops when the bag fills
    // while the page is open. It has to come before DrawQuantity, which shows the stored value.
    ClampQuantity(game, box);
    DrawQuantity(game, box, x, y);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 30, y + 292,
                             ButtonFrame(BUTTON_BUY, OverPurchase(x, y, mouseX, mouseY)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 154, y + 292,
                             ButtonFrame(BUTTON_CANCEL, OverCancel(x, y, mouseX, mouseY)), 0, 0);
}

void ClickShopItemDetail(CGame& game, CDialogBox& box, int x, int y, int mouseX, int mouseY) {
    struct Step {
        int left, right, top, bottom, delta;
    };
    static constexpr Step kSteps[] = {
        {145, 162, 209, 230, 10},
        {145, 162, 234, 251, -10},
        {163, 180, 209, 230, 1},
        {163, 180, 234, 251, -1},
    };
    for (const Step& s : kSteps) {
        if (!InsideBox(mouseX, mouseY, x + s.left, y + s.top, x + s.right, y + s.bottom)) continue;
        if (s.delta > 0) {
            // An upward step stops at the free slots: 8 plus 10 with 12 free gives 12.
            box.values[kShopQuantitySlot] =
                std::min(box.values[kShopQuantitySlot] + s.delta, KitFreeBagSlots(game));
        }
        // Only a downward step is added here, as an upward one was added above. The floor of 1
        // turns 8 minus 10 into 1, and also lifts the 0 that a full bag gives.
        box.values[kShopQuantitySlot] =
            std::max(box.values[kShopQuantitySlot] + std::min(s.delta, 0), 1);
        return;
    }
    if (OverPurchase(x, y, mouseX, mouseY)) {
        const CItem* const item = ShopItem(game, box.mode - 1);
        // The slot is looked up again at the click; if it is now empty, the purchase just returns
        // to the list.
        if (item != nullptr) {
            Purchase(game, box, *item);
        } else {
            BackToList(game, box);
        }
    } else if (OverCancel(x, y, mouseX, mouseY)) {
        BackToList(game, box);
    }
}

void DrawShopPagesByMode(CGame& game, CDialogBox& box, int mouseX, int mouseY, int wheel,
                         int leftButton) {
    if (box.mode == -1) {
        DrawShopPageList(game, box, box.x, box.y, mouseX, mouseY);
    } else if (box.mode == 0) {
        DrawShopItemList(game, box, box.x, box.y, mouseX, mouseY, wheel, leftButton);
    } else {
        DrawShopItemDetail(game, box, box.x, box.y, mouseX, mouseY, wheel);
    }
}

// Must split the modes exactly as DrawShopPagesByMode does, or a click would be tested against a
// page that is not on screen.
void ClickShopPagesByMode(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    if (box.mode == -1) {
        ClickShopPageList(game, box, box.x, box.y, mouseX, mouseY);
    } else if (box.mode == 0) {
        ClickShopItemList(game, box, box.x, box.y, mouseX, mouseY);
    } else {
        ClickShopItemDetail(game, box, box.x, box.y, mouseX, mouseY);
    }
}
