// The comparison of the open dialogs' derived lists with a fresh working-out.
#include "fresh_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "ui_town/ui_town.h"

namespace fuzz_support {

namespace {

bool SameRecipe(const CBuildItem& a, const CBuildItem& b) {
    if (a.canBuild != b.canBuild || std::strcmp(a.name, b.name) != 0 ||
        a.skillLevel != b.skillLevel || a.maxSkillLevel != b.maxSkillLevel ||
        a.resultSprite != b.resultSprite || a.resultSpriteFrame != b.resultSpriteFrame) {
        return false;
    }
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        if (a.ingredientCounts[i] != b.ingredientCounts[i] ||
            a.ingredientPresent[i] != b.ingredientPresent[i] ||
            std::strcmp(a.ingredientNames[i], b.ingredientNames[i]) != 0) {
            return false;
        }
    }
    return true;
}

// The recipe list, the chosen recipe and its result are drawn from the craftable list: which
// recipes the skill allows and which the bag holds the ingredients of.
bool CraftableListFresh(const CGame& game) {
    if (!ManufactureShowsRecipes(game)) return true;
    CraftableList fresh;
    ListCraftable(game, fresh);
    for (size_t i = 0; i < fresh.size(); ++i) {
        const CBuildItem* const shown = game.buildableItems[i].get();
        const CBuildItem* const now = fresh[i].get();
        if ((shown == nullptr) != (now == nullptr)) return false;
        if (shown != nullptr && !SameRecipe(*shown, *now)) return false;
    }
    return true;
}

struct DerivedList {
    const char* name;
    bool (*fresh)(const CGame& game);
};

constexpr DerivedList kDerivedLists[] = {
    {"the manufacture's craftable list", CraftableListFresh},
};

}  // namespace

const char* StaleDialogList(const CGame& game) {
    for (const DerivedList& list : kDerivedLists) {
        if (!list.fresh(game)) return list.name;
    }
    return nullptr;
}

void CheckFreshDialogLists(const CGame& game) {
    if (const char* const stale = StaleDialogList(game)) {
        std::fprintf(stderr, "invariant broken: an open dialog shows a stale list: %s\n", stale);
        std::abort();
    }
}

}  // namespace fuzz_support
