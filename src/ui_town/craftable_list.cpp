// The list of recipes the manufacturing skill allows, and the check of the manufacture
// dialog's ingredient slots against the chosen recipe; what else the bag decides in an open
// dialog is worked out again with the list.
#include <array>
#include <cstring>
#include <memory>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "ui_town/dlg_manufacture.h"
#include "ui_town/ui_town.h"
#include "world/player_state.h"

namespace {

constexpr int kBagSlots = 50;
constexpr int kDialogSlots = 6;

bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, kItemNameChars) == 0;
}

// Marks each ingredient the bag holds; a stack serves several ingredients of its name while
// its remaining count stays above zero.
void MarkIngredients(const CGame& game, CBuildItem& entry) {
    std::array<int32_t, kBagSlots> remaining{};
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const CItem* const item = game.bagItems[static_cast<size_t>(slot)].get();
        remaining[static_cast<size_t>(slot)] = item != nullptr ? item->count : 0;
    }
    int passes = 0;
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        const int32_t needed = entry.ingredientCounts[i];
        if (needed == 0) {
            ++passes;
            continue;
        }
        for (int slot = 0; slot < kBagSlots; ++slot) {
            const CItem* const item = game.bagItems[static_cast<size_t>(slot)].get();
            int32_t& left = remaining[static_cast<size_t>(slot)];
            if (item == nullptr || !SameName(item->name, entry.ingredientNames[i]) ||
                item->count < needed || left <= 0) {
                continue;
            }
            left -= needed;
            entry.ingredientPresent[i] = 1;
            ++passes;
            break;
        }
    }
    if (passes == kBuildItemIngredients) entry.canBuild = 1;
}

}  // namespace

void ListCraftable(const CGame& game, CraftableList& out) {
    for (auto& entry : out) entry.reset();
    const int skill = game.skillLevels[kSkillManufacturing];
    size_t n = 0;
    for (const auto& recipe : game.buildItems) {
        if (recipe == nullptr || recipe->skillLevel > skill) continue;
        auto entry = std::make_unique<CBuildItem>();
        std::memcpy(entry->name, recipe->name, kItemNameChars);
        for (int i = 0; i < kBuildItemIngredients; ++i) {
            std::memcpy(entry->ingredientNames[i], recipe->ingredientNames[i], kItemNameChars);
            entry->ingredientCounts[i] = recipe->ingredientCounts[i];
        }
        entry->resultSprite = recipe->resultSprite;
        entry->resultSpriteFrame = recipe->resultSpriteFrame;
        entry->maxSkillLevel = recipe->maxSkillLevel;
        entry->skillLevel = recipe->skillLevel;
        MarkIngredients(game, *entry);
        out[n++] = std::move(entry);
    }
}

void CGame::BuildCraftableList() {
    ListCraftable(*this, buildableItems);
    // The dialog names its recipe by list index, which a rebuild may move.
    FindChosenRecipeAgain(*this);
    HoldIngredientsAgain(*this);
    // The list is rebuilt after every bag change the server reports: the item upgrade's page of
    // the stones shows how many the bag holds, and counts them again with it.
    RecountUpgradeStones(*this);
}

bool CheckManufactureIngredients(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_MANUFACTURE];
    const CBuildItem* const recipe = ChosenRecipe(game);
    if (recipe == nullptr) return false;
    std::array<int32_t, kDialogSlots> remaining{};
    std::array<bool, kDialogSlots> used{};
    int filled = 0;
    for (int s = 0; s < kDialogSlots; ++s) {
        if (box.values[s] != -1) ++filled;
        const CItem* const item = ManufactureSlotItem(game, s);
        remaining[static_cast<size_t>(s)] = item != nullptr ? item->count : 0;
    }
    int passes = 0;
    int ingredients = 0;
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        const int32_t needed = recipe->ingredientCounts[i];
        if (needed == 0) {
            ++passes;
            continue;
        }
        ++ingredients;
        for (int s = 0; s < kDialogSlots; ++s) {
            const CItem* const item = ManufactureSlotItem(game, s);
            const size_t at = static_cast<size_t>(s);
            if (item == nullptr || used[at] || !SameName(item->name, recipe->ingredientNames[i]) ||
                item->count < needed || remaining[at] <= 0) {
                continue;
            }
            used[at] = true;
            remaining[at] -= needed;
            ++passes;
            break;
        }
    }
    return passes == kBuildItemIngredients && ingredients == filled;
}
