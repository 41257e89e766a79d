// The character previews of the selection and creation screens.
#include "core/game.h"

int CGame::DrawCharacterPreview(int cellX, int cellY, int screenX, int screenY, int highlight,
                                uint32_t time, int mouseX, int mouseY) {
    // placeholder: the character drawing is not built yet, so a preview draws nothing.
    (void)cellX;
    (void)cellY;
    (void)screenX;
    (void)screenY;
    (void)highlight;
    (void)time;
    (void)mouseX;
    (void)mouseY;
    return 0;
}

void CGame::DrawNewCharacterPreview(int x, int y, int ownerType) {
    // placeholder: the bare body with the chosen hair and underwear comes with the drawing.
    (void)x;
    (void)y;
    (void)ownerType;
}
