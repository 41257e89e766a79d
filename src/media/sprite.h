// CSprite: one sprite set of an archive, whose surface is built on its first draw and may be
// released when idle or lost with the display.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/surface.h"

class CSprite {
    // placeholder: the surface life cycle only; the archive reading, the frame table and the
    // blitters come with the graphics layer.
  public:
    CSprite() = default;
    virtual ~CSprite() = default;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Frees a built surface that is not lost; the next draw builds it again.
    void ReleaseSurface();
    // Brings a lost surface back.
    void RestoreSurface();

    std::unique_ptr<platform::Surface> surface;
    uint32_t lastUseTime = 0;
    uint8_t needsBuild = 1;
    uint8_t busy = 0;
};
