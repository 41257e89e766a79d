// The Master Craftsman's recipes: the recipe table, the list of recipes for sale with the
// purchase confirmation and notice, the craft check, and the craft page of one recipe.
#include "features/recipes.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "features/stones.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"

namespace {

// The buy box is the only recipe dialog with a layout in its row. The list and craft dialogs get
// their place and size from the functions that open them.
constexpr DialogLayout kBuyLayout = {269, 120, {{345, 190}, {345, 190}, {345, 190}}};

constexpr int16_t kRecipeListWidth = 280;
constexpr int16_t kRecipeListHeight = 220;
constexpr int16_t kCraftWidth = 258;
constexpr int16_t kCraftHeight = 339;
constexpr int kConfirmMode = 0;
// The modes of the buy dialog and the views of the craft dialog are separate sets: 1 means the
// notice in the one and the craft page in the other.
constexpr int kNoticeMode = 1;
constexpr int kCraftView = 1;
// The material check of a recipe item used from the bag: centred, at the list's size.
constexpr int kFromBagView = 2;
// The recipe of the craft and buy dialogs: an index of the recipe table.
constexpr int kRecipeSlot = 0;

// Button areas: 74 x 20 from the button's corner, edges included.
bool OnButton(int mouseX, int mouseY, int x, int y) {
    // A button drawn at (100, 200) takes clicks from x 100 to 174 and y 200 to 220. The corner
    // passed here must be the one given to DrawButton, or the picture and the click area drift
    // apart.
    return InsideBox(mouseX, mouseY, x, y, x + 74, y + 20);
}

// Run before a new page is opened from the NPC menu, so the menu and an earlier recipe page do not
// stay open beside it.
void CloseRecipeDialogs(CGame& game) {
    for (int id : {DLG_NPC_MENU, DLG_RECIPE_LIST, DLG_RECIPE_CRAFT, DLG_RECIPE_BUY}) {
        if (game.dialogOpen[id] != 0) game.CloseDialogBox(id);
    }
}

// The recipe a dialog names; 0 for an index outside the table.
const CCraftRecipe& RecipeOf(int32_t index) {
    return CRAFT_RECIPES[index >= 0 && index < CRAFT_RECIPE_COUNT ? index : 0];
}

// A recipe that needs no base item counts as having it, so callers need no separate case.
bool BasePresent(const CGame& game, const CCraftRecipe& r) {
    return r.needsBaseItem == 0 || HasRecipeBaseItem(game, r.baseItemPattern, r.baseItemExact,
                                                     r.baseStoneKind, r.baseStoneLevel);
}

// True only when the bag holds the recipe item itself, enough of each material and the base item
// if one is needed. For Demon Slayer, 639 of the 640 hearts already fails.
bool CanCraft(const CGame& game, const CCraftRecipe& r) {
    if (CountBagItemsNamed(game, r.recipeItemName) <= 0) return false;
    for (int j = 0; j < 4; ++j) {
        // A count of zero marks an unused material slot, whose item name is then not looked up.
        if (r.materialCounts[j] > 0 &&
            SumBagItemQuantity(game, r.materialItems[j]) < r.materialCounts[j]) {
            return false;
        }
    }
    return BasePresent(game, r);
}

// Has to be drawn before the page's contents, since it darkens the whole box area.
void Frame(CGame& game, const CDialogBox& box, const char* title) {
    game.DarkenBox(box.x, box.y, box.x + box.width, box.y + box.height);
    game.DrawBoxOutline(box.x, box.y, box.width, box.height);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, title, kLightGrey);
}

// Row i answers from y 82 + 16 * i to 98 + 16 * i, with its text at 90 + 16 * i: row 1 spans 98 to
// 114. ClickList repeats these numbers and must change with them.
void DrawList(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_RECIPE_LIST];
    Frame(game, box, "Recetas disponibles");
    for (int i = 0; i < CRAFT_RECIPE_COUNT; ++i) {
        const CCraftRecipe& r = CRAFT_RECIPES[i];
        char line[96];
        std::snprintf(line, sizeof line, "%s - %d Gold", r.displayName, r.price);
        const bool over = InsideBox(mouseX, mouseY, box.x + 20, box.y + 82 + 16 * i,
                                    box.x + box.width - 20, box.y + 98 + 16 * i);
        game.DrawCenteredText(box.x + 12, box.x + box.width - 12, box.y + 90 + 16 * i, line,
                              over ? kWhite : kRecipeLabel);
    }
    game.DrawButton(box.x + (box.width - 74) / 2, box.y + box.height - 40, mouseX, mouseY, 0, 0,
                    "Cerrar");
}

// The rows are tried from the top and the first hit ends the click, so a position on the edge
// shared by two rows goes to the upper one.
void ClickList(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_RECIPE_LIST];
    for (int i = 0; i < CRAFT_RECIPE_COUNT; ++i) {
        if (!InsideBox(mouseX, mouseY, box.x + 20, box.y + 82 + 16 * i, box.x + box.width - 20,
                       box.y + 98 + 16 * i)) {
            continue;
        }
        PlayClickSound(game);
        // The box is opened first and its recipe and mode written afterwards, so that the set-up
        // run on opening cannot overwrite them. The list itself stays open behind the question.
        game.OpenDialogBox(DLG_RECIPE_BUY, 0, 0, 0, nullptr);
        game.dialogs[DLG_RECIPE_BUY].values[kRecipeSlot] = i;
        game.dialogs[DLG_RECIPE_BUY].mode = kConfirmMode;
        return;
    }
    if (OnButton(mouseX, mouseY, box.x + (box.width - 74) / 2, box.y + box.height - 40)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_RECIPE_LIST);
    }
}

void DrawBuy(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_RECIPE_BUY];
    const int left = box.x + 10;
    const int right = box.x + box.width - 10;
    if (box.mode == kNoticeMode) {
        Frame(game, box, "Master Craftsman");
        game.DrawCenteredText(left, right, box.y + 35, "Necesitas tener una receta y", kOrange);
        game.DrawCenteredText(left, right, box.y + 51, "los items para craftear un item!", kOrange);
        game.DrawButton(box.x + (box.width - 74) / 2, box.y + 75, mouseX, mouseY, 0, 0, "Ok");
        return;
    }
    // The recipe index goes through RecipeOf, so a value outside the table still gives a recipe to
    // draw.
    const CCraftRecipe& r = RecipeOf(box.values[kRecipeSlot]);
    Frame(game, box, "Confirmar compra");
    char line[96];
    std::snprintf(line, sizeof line, "Vas a comprar la %s Recipe.", r.displayName);
    game.DrawCenteredText(left, right, box.y + 30, line, kOrange);
    std::snprintf(line, sizeof line, "Costo: %d de oro. Confirmas?", r.price);
    game.DrawCenteredText(left, right, box.y + 48, line, kGrey);
    game.DrawButton(box.x + 30, box.y + 75, mouseX, mouseY, 0, 0, "Si");
    game.DrawButton(box.x + 154, box.y + 75, mouseX, mouseY, 0, 0, "No");
}

void ClickBuy(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_RECIPE_BUY];
    if (box.mode == kNoticeMode) {
        if (OnButton(mouseX, mouseY, box.x + (box.width - 74) / 2, box.y + 75)) {
            PlayClickSound(game);
            game.CloseDialogBox(DLG_RECIPE_BUY);
        }
        return;
    }
    // Drawing treats each mode but the notice as the question, while a purchase is accepted only
    // in the confirm mode itself.
    if (box.mode != kConfirmMode) return;
    if (OnButton(mouseX, mouseY, box.x + 30, box.y + 75)) {
        PlayClickSound(game);
        // Copied before the dialog is closed, so the request does not depend on what closing does
        // to the box's values.
        const int32_t index = box.values[kRecipeSlot];
        game.CloseDialogBox(DLG_RECIPE_BUY);
        // Only the index of the recipe is passed on; the player's gold is not compared with the
        // price here.
        SendRecipeBuy(game, index);
    } else if (OnButton(mouseX, mouseY, box.x + 154, box.y + 75)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_RECIPE_BUY);
    }
}

// One dialog with two pages, chosen by the mode: the craft page with the product's picture, and
// the check page of a recipe used from the bag, which compares owned and needed amounts.
void DrawCraft(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_RECIPE_CRAFT];
    const CCraftRecipe& r = RecipeOf(box.values[kRecipeSlot]);
    Frame(game, box, r.displayName);
    // Worked out anew at each draw, so the colour of the base item line follows changes in the bag
    // while the dialog is open.
    const bool base = BasePresent(game, r);
    char line[96];
    if (box.mode == kCraftView) {
        if (CSprite* const s = game.SpriteAt(SPRITE_ITEM_PICTURES + r.resultSprite)) {
            const int c = r.resultColour;
            // Colour 0 and numbers past the end of the colour table mean the picture's own
            // colours. The test must come before the tables are indexed with the number.
            if (c == 0 || c >= static_cast<int>(std::size(game.colourTableR))) {
                s->Draw(box.x + 57, box.y + 170, r.resultFrame, game.drawTime);
            } else {
                // Each channel is shifted by the difference between the chosen weapon colour and
                // entry 0 of the general colour table.
                s->DrawColorShifted(box.x + 57, box.y + 170, r.resultFrame,
                                    game.weaponColourTableR[c] - game.colourTableR[0],
                                    game.weaponColourTableG[c] - game.colourTableG[0],
                                    game.weaponColourTableB[c] - game.colourTableB[0],
                                    game.drawTime);
            }
        }
        // The materials are shown in green without another count, because this page is opened only
        // after CanCraft has passed. An unused slot leaves its line blank; the base item stands on
        // the fifth line, 130 + 16 * 4 = 194.
        for (int j = 0; j < 4; ++j) {
            if (r.materialCounts[j] <= 0) continue;
            std::snprintf(line, sizeof line, "%s: %d", r.materialLabels[j], r.materialCounts[j]);
            game.DrawCenteredText(box.x + 95, box.x + box.width - 12, box.y + 130 + 16 * j, line,
                                  kMaterialGreen);
        }
        if (r.needsBaseItem != 0) {
            game.DrawCenteredText(box.x + 95, box.x + box.width - 12, box.y + 194, r.baseItemLabel,
                                  base ? kMaterialGreen : kMissingRed);
        }
        game.DrawButton(box.x + 30, box.y + box.height - 40, mouseX, mouseY, 0, 0, "Craft");
        game.DrawButton(box.x + 154, box.y + box.height - 40, mouseX, mouseY, 0, 0, "Cancelar");
        return;
    }
    for (int j = 0; j < 4; ++j) {
        if (r.materialCounts[j] < 1) continue;
        // The total over all stacks in the bag: with 600 hearts owned the line reads 600 / 640 in
        // red, and from 640 on it is green.
        const int owned = SumBagItemQuantity(game, r.materialItems[j]);
        std::snprintf(line, sizeof line, "%s: %d / %d", r.materialLabels[j], owned,
                      r.materialCounts[j]);
        const bool enough = owned >= r.materialCounts[j];
        game.DrawCenteredText(box.x + 12, box.x + box.width - 12, box.y + 46 + 16 * j, line,
                              enough ? kMaterialGreen : kMissingRed);
    }
    // Again the line after the four material lines: 46 + 16 * 4 = 110.
    if (r.needsBaseItem != 0) {
        game.DrawCenteredText(box.x + 12, box.x + box.width - 12, box.y + 110, r.baseItemLabel,
                              base ? kMaterialGreen : kMissingRed);
    }
    game.DrawCenteredText(box.x + 12, box.x + box.width - 12, box.y + 130,
                          "Lleva estos materiales al Master Craftsman y elegi Craft.", kGrey);
    game.DrawButton(box.x + (box.width - 74) / 2, box.y + box.height - 40, mouseX, mouseY, 0, 0,
                    "Cerrar");
}

void ClickCraft(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_RECIPE_CRAFT];
    // Measured from the bottom because the two pages differ in height: 299 below the top on the
    // craft page, 180 on the page opened from the bag.
    const int buttons = box.y + box.height - 40;
    if (box.mode == kCraftView) {
        if (OnButton(mouseX, mouseY, box.x + 30, buttons)) {
            PlayClickSound(game);
            // The materials are not counted again at this point, and the dialog stays open after
            // the request.
            SendRecipeCraft(game, box.values[kRecipeSlot]);
        } else if (OnButton(mouseX, mouseY, box.x + 154, buttons)) {
            PlayClickSound(game);
            game.CloseDialogBox(DLG_RECIPE_CRAFT);
        }
        return;
    }
    if (OnButton(mouseX, mouseY, box.x + (box.width - 74) / 2, buttons)) {
        PlayClickSound(game);
        game.CloseDialogBox(DLG_RECIPE_CRAFT);
    }
}

}  // namespace

// A recipe is known by its position here: the dialogs store that index and the buy and craft
// requests send it, so reordering the rows changes what an index means. Labels, item names and
// counts match slot by slot. The Giant Sword must match by its full name, while any item with Wand
// in its name can serve for the second recipe.
const CCraftRecipe CRAFT_RECIPES[CRAFT_RECIPE_COUNT] = {
    {"DemonSlayerRecipe",
     5000,
     "Demon Slayer",
     {"Demon Heart", "Demon Eye", "Demon Meat", "Demon Leather"},
     {"DemonHeart", "DemonEye", "DemonMeat", "DemonLeather"},
     {640, 640, 1920, 960},
     1,
     "GiantSword",
     1,
     STONE_HITTING,
     10,
     "Giant Sword (Hit 70+)",
     1,
     17,
     9},
    {"KlonessWandRecipe",
     5000,
     "Kloness Wand(MS.30)",
     {"Unicorn Heart", "Unicorn Horn", "Unicorn Meat", "Unicorn Leather"},
     {"UnicornHeart", "UnicornHorn", "UnicornMeat", "UnicornLeather"},
     {590, 940, 2350, 1560},
     1,
     "Wand",
     0,
     STONE_HITTING,
     10,
     "Wand (Hit 70+)",
     17,
     5,
     0},
};

// There is no layout in this row, so OpenRecipeList must set the position and size before the
// dialog is shown.
extern const DialogRow kDlgRecipeListRow = {
    .id = DLG_RECIPE_LIST,
    .draw = DrawList,
    .click = ClickList,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
};
// This row has no layout either; RunRecipeCraftCheck and OpenRecipeFromBag each set the size their
// page needs.
extern const DialogRow kDlgRecipeCraftRow = {
    .id = DLG_RECIPE_CRAFT,
    .draw = DrawCraft,
    .click = ClickCraft,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
};
extern const DialogRow kDlgRecipeBuyRow = {
    .id = DLG_RECIPE_BUY,
    .draw = DrawBuy,
    .click = ClickBuy,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kBuyLayout,
};

// Adds up the counts of all bag items with exactly this internal name, so stacks of 400 and 300
// make 700. A null name gives 0, and empty bag slots are skipped.
int SumBagItemQuantity(const CGame& game, const char* name) {
    if (name == nullptr) return 0;
    int sum = 0;
    for (const auto& item : game.bagItems) {
        if (item != nullptr && std::strcmp(item->name, name) == 0) sum += item->count;
    }
    return sum;
}

// Looks for one item that fits by name and also carries a stone of the given kind at the minimum
// level or above. An item that fits by name alone does not end the search, since a later one may
// have the right stone. The pattern is compared whole when exact is 1 and otherwise matches
// anywhere in the name.
bool HasRecipeBaseItem(const CGame& game, const char* pattern, int exact, int32_t kind,
                       int minimumLevel) {
    if (pattern == nullptr) return false;
    for (const auto& slot : game.bagItems) {
        const CItem* const item = slot.get();
        if (item == nullptr) continue;
        const char* const name = item->name;
        const bool named =
            exact == 1 ? std::strcmp(name, pattern) == 0 : std::strstr(name, pattern) != nullptr;
        if (!named) continue;
        int level = 0;
        // The decoding fills in the level, so it has to stand on the left of the && that reads it.
        // For a minimum of 10, level 9 fails and level 10 passes.
        if (DecodeItemStone(item, level) == kind && level >= minimumLevel) return true;
    }
    return false;
}

// Compares the item's internal name, not the shown one, and gives -1 when it belongs to no recipe.
// The name must not be null, as strcmp reads it at once.
int RecipeIndexOfItem(const char* name) {
    for (int i = 0; i < CRAFT_RECIPE_COUNT; ++i) {
        if (std::strcmp(name, CRAFT_RECIPES[i].recipeItemName) == 0) return i;
    }
    return -1;
}

// Gives a name for any index; one outside the table yields the first recipe's product.
const char* RecipeProductName(int32_t index) {
    return RecipeOf(index).displayName;
}

// Opens the craft page for the first recipe in table order that the bag can satisfy, so when both
// are possible Demon Slayer is shown. If none is, the buy dialog opens as a notice instead.
void RunRecipeCraftCheck(CGame& game, int menuX, int menuY) {
    CloseRecipeDialogs(game);
    for (int r = 0; r < CRAFT_RECIPE_COUNT; ++r) {
        if (!CanCraft(game, CRAFT_RECIPES[r])) continue;
        CDialogBox& box = game.dialogs[DLG_RECIPE_CRAFT];
        // At the menu's corner, moved only as far as the box needs to lie whole on the screen
        // and above the full panel: the menu stands low when its NPC was clicked low.
        PlaceBoxWhole(game, box, menuX, menuY, kCraftWidth, kCraftHeight);
        box.width = kCraftWidth;
        box.height = kCraftHeight;
        game.OpenDialogBox(DLG_RECIPE_CRAFT, 0, 0, 0, nullptr);
        // Written after the opening, like the view below, so the row's set-up cannot undo them.
        box.values[kRecipeSlot] = r;
        box.mode = kCraftView;
        AddNotice(game, "Talking to Master Craftsman...");
        return;
    }
    game.OpenDialogBox(DLG_RECIPE_BUY, 0, 0, 0, nullptr);
    game.dialogs[DLG_RECIPE_BUY].mode = kNoticeMode;
}

// Returns false and opens nothing when the item is no recipe, which lets the caller treat it as
// another kind of item. Otherwise the check page opens, whose one button closes it.
bool OpenRecipeFromBag(CGame& game, const char* itemName) {
    const int index = RecipeIndexOfItem(itemName);
    if (index < 0) return false;
    const ScreenPixels screen = CurrentScreenPixels();
    CDialogBox& box = game.dialogs[DLG_RECIPE_CRAFT];
    box.width = kRecipeListWidth;
    box.height = kRecipeListHeight;
    // Centred from the size just set: on an 800 x 600 screen the box lies at (260, 190).
    box.x = static_cast<int16_t>((screen.w - kRecipeListWidth) / 2);
    box.y = static_cast<int16_t>((screen.h - kRecipeListHeight) / 2);
    game.OpenDialogBox(DLG_RECIPE_CRAFT, 0, 0, 0, nullptr);
    box.values[kRecipeSlot] = index;
    box.mode = kFromBagView;
    return true;
}

// The stored index as it is, without a range check; RecipeProductName accepts it even when it lies
// outside the table.
int32_t CraftDialogRecipe(const CGame& game) {
    return game.dialogs[DLG_RECIPE_CRAFT].values[kRecipeSlot];
}

// The menu's corner comes in as plain numbers, so it still serves to place the list after the menu
// has been closed.
void OpenRecipeList(CGame& game, int menuX, int menuY) {
    CloseRecipeDialogs(game);
    CDialogBox& box = game.dialogs[DLG_RECIPE_LIST];
    PlaceBoxWhole(game, box, menuX, menuY, kRecipeListWidth, kRecipeListHeight);
    box.width = kRecipeListWidth;
    box.height = kRecipeListHeight;
    game.OpenDialogBox(DLG_RECIPE_LIST, 0, 0, 0, nullptr);
    AddNotice(game, "Talking to Master Craftsman...");
}
