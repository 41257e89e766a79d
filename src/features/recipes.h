// The Master Craftsman's recipe table and the bag checks of its craft.
#pragma once

#include <cstdint>

class CGame;

// One recipe: the recipe item, its price, the product, four materials with their quantities
// (0: no material on that line), the base item with the stone it must carry, and the product's
// picture.
struct CCraftRecipe {
    const char* recipeItemName;
    int price;
    const char* displayName;
    const char* materialLabels[4];
    const char* materialItems[4];
    int materialCounts[4];
    int needsBaseItem;
    const char* baseItemPattern;
    int baseItemExact;
    int baseStoneKind;
    int baseStoneLevel;
    const char* baseItemLabel;
    int resultSprite;
    int resultFrame;
    int resultColour;
};

inline constexpr int CRAFT_RECIPE_COUNT = 2;
extern const CCraftRecipe CRAFT_RECIPES[CRAFT_RECIPE_COUNT];

// The summed counts of the bag items named exactly so; 0 for a null name.
int SumBagItemQuantity(const CGame& game, const char* name);
// A bag item named exactly so (exact 1) or containing the pattern (exact 0), whose stone is
// that kind at the minimum level or above.
bool HasRecipeBaseItem(const CGame& game, const char* pattern, int exact, int32_t kind,
                       int minimumLevel);
