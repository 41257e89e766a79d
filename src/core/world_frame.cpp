// ScreenInWorld: the frame of the world.
#include "core/world_frame.h"

#include "core/game.h"

namespace {

// A black frame, flipped; restores the sprites when the display lost its surfaces.
void PresentBlankFrame(CGame& game) {
    game.display.ClearDrawSurface();
    if (game.display.Flip() == platform::kErrSurfaceLost) game.RestoreSprites();
}

}  // namespace

void ScreenInWorld(CGame& game) {
    // placeholder: the scene, dialogs, head-up texts and the commands come with the world.
    PresentBlankFrame(game);
}
