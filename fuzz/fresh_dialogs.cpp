// The open dialogs' derived values against a fresh working-out. Each value is worked out here
// from the records' layout and the rules of the dialog, not through the dialog's own functions,
// so that a rule kept wrong in the dialog is not kept wrong here as well.
#include "fresh_dialogs.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "world/player_state.h"

namespace fuzz_support {

namespace {

constexpr int kBagSlots = 50;

bool Open(const CGame& game, int id) {
    return game.dialogOpen[id] != 0;
}

const CItem* BagItem(const CGame& game, int32_t slot) {
    if (slot < 0 || slot >= kBagSlots) return nullptr;
    return game.bagItems[static_cast<size_t>(slot)].get();
}

bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, kItemNameChars) == 0;
}

// ---- The manufacture ----
// Its pages: 3 the recipe list, 4 a recipe with its six ingredient slots (values 0 to 5, bag
// indexes or -1), 5 the manufacture running, 6 the result. Its text bytes: 0 the chosen recipe's
// index in the craftable list, 4 the Manufacture button enabled, from 8 the chosen recipe's name.

constexpr int kManufactureRecipeList = 3;
constexpr int kManufactureRecipe = 4;
constexpr int kManufactureResult = 6;
constexpr int kManufactureSlots = 6;
constexpr int kChosenIndexByte = 0;
constexpr int kEnabledByte = 4;
constexpr int kChosenNameByte = 8;

const CDialogBox& Manufacture(const CGame& game) {
    return game.dialogs[DLG_MANUFACTURE];
}

bool ShowsRecipes(const CGame& game) {
    const int mode = Manufacture(game).mode;
    return Open(game, DLG_MANUFACTURE) && mode >= kManufactureRecipeList &&
           mode <= kManufactureResult;
}

uint8_t TextByte(const CDialogBox& box, int at) {
    return static_cast<uint8_t>(box.text[at]);
}

// Which of a recipe's ingredients the bag holds. A bag stack serves an ingredient when its count
// reaches the need and what earlier ingredients left of it is still above zero; each ingredient
// takes the first such stack, and its need is taken off what is left of it.
void MarkFromBag(const CGame& game, CBuildItem& entry) {
    int32_t left[kBagSlots] = {};
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const CItem* const item = BagItem(game, slot);
        left[slot] = item != nullptr ? item->count : 0;
    }
    bool all = true;
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        const int32_t need = entry.ingredientCounts[i];
        if (need == 0) continue;
        int found = -1;
        for (int slot = 0; slot < kBagSlots && found < 0; ++slot) {
            const CItem* const item = BagItem(game, slot);
            if (item != nullptr && SameName(item->name, entry.ingredientNames[i]) &&
                item->count >= need && left[slot] > 0) {
                found = slot;
            }
        }
        if (found < 0) {
            all = false;
            continue;
        }
        left[found] -= need;
        entry.ingredientPresent[i] = 1;
    }
    entry.canBuild = all ? 1 : 0;
}

bool SameEntry(const CBuildItem& a, const CBuildItem& b) {
    if (a.canBuild != b.canBuild || !SameName(a.name, b.name) || a.skillLevel != b.skillLevel ||
        a.maxSkillLevel != b.maxSkillLevel || a.resultSprite != b.resultSprite ||
        a.resultSpriteFrame != b.resultSpriteFrame) {
        return false;
    }
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        if (a.ingredientCounts[i] != b.ingredientCounts[i] ||
            a.ingredientPresent[i] != b.ingredientPresent[i] ||
            !SameName(a.ingredientNames[i], b.ingredientNames[i])) {
            return false;
        }
    }
    return true;
}

// The recipes the manufacturing skill reaches, packed in the templates' order, each marked by
// what the bag holds now.
bool CraftableListStale(const CGame& game) {
    if (!ShowsRecipes(game)) return false;
    const int skill = game.skillLevels[kSkillManufacturing];
    size_t shown = 0;
    for (const auto& recipe : game.buildItems) {
        if (recipe == nullptr || recipe->skillLevel > skill) continue;
        CBuildItem fresh;
        std::memcpy(fresh.name, recipe->name, sizeof fresh.name);
        std::memcpy(fresh.ingredientNames, recipe->ingredientNames, sizeof fresh.ingredientNames);
        std::memcpy(fresh.ingredientCounts, recipe->ingredientCounts,
                    sizeof fresh.ingredientCounts);
        fresh.skillLevel = recipe->skillLevel;
        fresh.maxSkillLevel = recipe->maxSkillLevel;
        fresh.resultSprite = recipe->resultSprite;
        fresh.resultSpriteFrame = recipe->resultSpriteFrame;
        MarkFromBag(game, fresh);
        const CBuildItem* const listed = game.buildableItems[shown++].get();
        if (listed == nullptr || !SameEntry(*listed, fresh)) return true;
    }
    for (; shown < game.buildableItems.size(); ++shown) {
        if (game.buildableItems[shown] != nullptr) return true;
    }
    return false;
}

// A page about one recipe names it by its index in the list: the entry there is the recipe
// whose name the page keeps.
const CBuildItem* ChosenEntry(const CGame& game) {
    const CDialogBox& box = Manufacture(game);
    const size_t index = TextByte(box, kChosenIndexByte);
    if (index >= game.buildableItems.size()) return nullptr;
    return game.buildableItems[index].get();
}

bool ChosenRecipeStale(const CGame& game) {
    const CDialogBox& box = Manufacture(game);
    if (!ShowsRecipes(game) || box.mode < kManufactureRecipe || box.text[kChosenNameByte] == 0) {
        return false;
    }
    const CBuildItem* const entry = ChosenEntry(game);
    return entry == nullptr || !SameName(entry->name, box.text + kChosenNameByte);
}

// The recipe page's Manufacture button is enabled when the six slots hold exactly the chosen
// recipe's ingredients: each ingredient in a slot of its own (a slot's stack serves one
// ingredient only), its stack reaching the need, and no slot filled besides.
bool SlotsHoldRecipe(const CGame& game, const CBuildItem& recipe) {
    const CDialogBox& box = Manufacture(game);
    bool used[kManufactureSlots] = {};
    int filled = 0;
    for (int s = 0; s < kManufactureSlots; ++s) filled += box.values[s] != -1 ? 1 : 0;
    int ingredients = 0;
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        const int32_t need = recipe.ingredientCounts[i];
        if (need == 0) continue;
        ++ingredients;
        bool found = false;
        for (int s = 0; s < kManufactureSlots && !found; ++s) {
            const CItem* const item = BagItem(game, box.values[s]);
            if (used[s] || item == nullptr || !SameName(item->name, recipe.ingredientNames[i]) ||
                item->count < need || item->count <= 0) {
                continue;
            }
            used[s] = true;
            found = true;
        }
        if (!found) return false;
    }
    return ingredients == filled;
}

bool ManufactureEnabledStale(const CGame& game) {
    const CDialogBox& box = Manufacture(game);
    if (!ShowsRecipes(game) || box.mode != kManufactureRecipe || box.text[kChosenNameByte] == 0 ||
        ChosenRecipeStale(game)) {
        return false;
    }
    const CBuildItem* const recipe = ChosenEntry(game);
    const bool fresh = recipe != nullptr && SlotsHoldRecipe(game, *recipe);
    return (TextByte(box, kEnabledByte) != 0) != fresh;
}

// ---- The item upgrade ----
// Its page 6 (an upgrade paid with stones) shows how many Xelima and Merien stones the bag
// holds (values 1 and 2): the bag items of the stones' picture, one per item whatever its count.

constexpr int kUpgradeByStones = 6;
constexpr int kStonePicture = 6;
constexpr int kXelimaFrame = 128;
constexpr int kMerienFrame = 129;

int32_t StonesInBag(const CGame& game, int frame) {
    int32_t stones = 0;
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const CItem* const item = BagItem(game, slot);
        if (item != nullptr && item->sprite == kStonePicture && item->spriteFrame == frame) {
            ++stones;
        }
    }
    return stones;
}

bool UpgradeStonesStale(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_ITEM_UPGRADE];
    if (!Open(game, DLG_ITEM_UPGRADE) || box.mode != kUpgradeByStones) return false;
    return box.values[1] != StonesInBag(game, kXelimaFrame) ||
           box.values[2] != StonesInBag(game, kMerienFrame);
}

// ---- Bounds clamped where the dialogs draw ----

// The first row a list of `rows` rows shows, `shown` at a time: from 0 to the last that leaves no
// row empty, or 0 when all fit.
bool ViewOutside(const CDialogBox& box, int rows, int shown) {
    const int last = rows > shown ? rows - shown : 0;
    return box.view < 0 || box.view > last;
}

// The recipe list shows 13 rows of the craftable list.
bool RecipeListViewStale(const CGame& game) {
    const CDialogBox& box = Manufacture(game);
    if (!Open(game, DLG_MANUFACTURE) || box.mode != kManufactureRecipeList) return false;
    int rows = 0;
    for (const auto& entry : game.buildableItems) rows += entry != nullptr ? 1 : 0;
    return ViewOutside(box, rows, 13);
}

// The trades' list pages (the kinds of offers 0 to 3; 4 is the balls' page, 5 the menu) show 11
// rows of the list of offers, and the confirmation (mode 1) none.
bool TradesViewStale(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_TRADES];
    if (!Open(game, DLG_TRADES) || game.tradeListKind < 0 || game.tradeListKind > 3 ||
        box.mode != 0) {
        return false;
    }
    return ViewOutside(box, static_cast<int>(game.tradeList.size()), 11);
}

// A page of the warehouse (modes 0 to 9) lists the first 20 warehouse items of that page and
// shows as many rows at a time as its value 0 holds, at most 20.
bool WarehouseViewStale(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_WAREHOUSE];
    if (!Open(game, DLG_WAREHOUSE) || box.mode < 0 || box.mode > 9) return false;
    int rows = 0;
    for (const auto& item : game.bankItems) {
        rows += item != nullptr && item->warehousePage == box.mode ? 1 : 0;
    }
    const int shown = box.values[0] < 0 ? 0 : (box.values[0] > 20 ? 20 : box.values[0]);
    return ViewOutside(box, rows < 20 ? rows : 20, shown);
}

constexpr DerivedValue kDrawnBounds[] = {
    {DLG_MANUFACTURE, "the recipe list's first row shown", RecipeListViewStale},
    {DLG_TRADES, "the trades list's first row shown", TradesViewStale},
    {DLG_WAREHOUSE, "the warehouse page's first row shown", WarehouseViewStale},
};

constexpr DerivedValue kDerivedValues[] = {
    {DLG_MANUFACTURE, "the manufacture's craftable list", CraftableListStale},
    {DLG_MANUFACTURE, "the manufacture's chosen recipe", ChosenRecipeStale},
    {DLG_MANUFACTURE, "the manufacture's Manufacture button", ManufactureEnabledStale},
    {DLG_ITEM_UPGRADE, "the item upgrade's stone counts", UpgradeStonesStale},
};

}  // namespace

std::span<const DerivedValue> DerivedValues() {
    return kDerivedValues;
}

const char* StaleDialogList(const CGame& game) {
    for (const DerivedValue& value : kDerivedValues) {
        if (value.stale(game)) return value.name;
    }
    return nullptr;
}

std::span<const DerivedValue> DrawnBounds() {
    return kDrawnBounds;
}

const char* StaleDrawnBound(const CGame& game, int id) {
    for (const DerivedValue& bound : kDrawnBounds) {
        if ((id == 0 || bound.dialog == id) && bound.stale(game)) return bound.name;
    }
    return nullptr;
}

void CheckDrawnBounds(const CGame& game, int id) {
    if (const char* const stale = StaleDrawnBound(game, id)) {
        std::fprintf(stderr, "invariant broken: a drawn dialog keeps a bound past its list: %s\n",
                     stale);
        std::abort();
    }
}

void CheckFreshDialogLists(const CGame& game) {
    if (const char* const stale = StaleDialogList(game)) {
        std::fprintf(stderr, "invariant broken: an open dialog shows a stale value: %s\n", stale);
        std::abort();
    }
}

}  // namespace fuzz_support
