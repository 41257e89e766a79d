// The Master Craftsman's recipes: the list of recipes for sale and the craft check.
#include "core/game.h"
#include "features/features.h"
#include "ui/dialog_ids.h"

namespace {

constexpr int16_t kRecipeListWidth = 280;
constexpr int16_t kRecipeListHeight = 220;
constexpr int kNoticeMode = 1;

void CloseRecipeDialogs(CGame& game) {
    for (int id : {DLG_NPC_MENU, DLG_RECIPE_LIST, DLG_RECIPE_CRAFT, DLG_RECIPE_BUY}) {
        if (game.dialogOpen[id] != 0) game.CloseDialogBox(id);
    }
}

}  // namespace

void RunRecipeCraftCheck(CGame& game, int, int) {
    // placeholder: the recipe table and its material check come with the Master Craftsman's
    // dialogs; until then no recipe qualifies and the recipe notice opens.
    CloseRecipeDialogs(game);
    game.OpenDialogBox(DLG_RECIPE_BUY, 0, 0, 0, nullptr);
    game.dialogs[DLG_RECIPE_BUY].mode = kNoticeMode;
}

void OpenRecipeList(CGame& game, int menuX, int menuY) {
    CloseRecipeDialogs(game);
    CDialogBox& box = game.dialogs[DLG_RECIPE_LIST];
    box.x = static_cast<int16_t>(menuX);
    box.y = static_cast<int16_t>(menuY);
    box.width = kRecipeListWidth;
    box.height = kRecipeListHeight;
    game.OpenDialogBox(DLG_RECIPE_LIST, 0, 0, 0, nullptr);
    game.AddEventLine("Talking to Master Craftsman...", 10, 1);
}
