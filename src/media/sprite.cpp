// CSprite: release and restore of the sprite surface.
#include "media/sprite.h"

void CSprite::ReleaseSurface() {
    // A lost surface is left for the restore; only a healthy one is given back.
    if (surface == nullptr || surface->IsLost()) return;
    surface.reset();
    needsBuild = 1;
}

void CSprite::RestoreSurface() {
    // placeholder
    if (needsBuild != 0 || surface == nullptr || !surface->IsLost()) return;
    surface->Restore();
}
