// CGame::ScreenLoading: the staged loader, one group of sprites and sounds per call.
#include "core/game.h"
#include "core/game_modes.h"

namespace {

// The steps are 0, 4, ... 96, 98, 100; any other value makes a call do nothing.
bool IsLoadingStep(int8_t step) {
    return (step >= 0 && step <= 96 && step % 4 == 0) || step == 98 || step == 100;
}

}  // namespace

void CGame::ScreenLoading(bool drawProgress) {
    // placeholder: the groups of each step come with the sprite archives and the sounds.
    if (drawProgress) DrawLoadingScreen();
    if (!IsLoadingStep(loadingStep)) return;
    if (loadingStep == 100) {
        SetGameMode(MODE_MAIN_MENU);
        return;
    }
    loadingStep = static_cast<int8_t>(loadingStep < 96 ? loadingStep + 4 : loadingStep + 2);
}
