// A recorder of sprite draws for tests: installed for its lifetime, it keeps every draw the
// blitters and the slot-drawing helpers report.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "media/sprite.h"

namespace test_support {

class SpriteDrawLog final : public SpriteDrawRecorder {
  public:
    struct Draw {
        const CSprite* sprite;  // null for an empty slot
        std::string name;
        int slot;
        int frame;
        int x;
        int y;
        bool frameExists;
        std::string blitter;  // the blitter's member name
        int tint[3];          // the colour deltas of a shifting blitter
    };

    SpriteDrawLog() : previous_(spriteDrawRecorder) { spriteDrawRecorder = this; }
    ~SpriteDrawLog() override { spriteDrawRecorder = previous_; }
    SpriteDrawLog(const SpriteDrawLog&) = delete;
    SpriteDrawLog& operator=(const SpriteDrawLog&) = delete;

    void Record(const SpriteDrawRecord& draw) override {
        draws.push_back({draw.sprite,
                         draw.name,
                         draw.slot,
                         draw.frame,
                         draw.x,
                         draw.y,
                         draw.frameExists,
                         draw.blitter,
                         {draw.tint[0], draw.tint[1], draw.tint[2]}});
    }

    std::vector<Draw> draws;

  private:
    SpriteDrawRecorder* previous_;
};

// A sprite of empty frames on the display, each frameWidth pixels wide: it draws nothing, but
// every draw of it is recorded.
inline std::unique_ptr<CSprite> RecordedSprite(const char* name, DXC_ddraw& display,
                                               int frames = 64, int frameWidth = 0) {
    auto sprite = std::make_unique<CSprite>();
    sprite->display = &display;
    std::snprintf(sprite->name, sizeof sprite->name, "%s", name);
    sprite->frameCount = frames;
    sprite->frames = std::make_unique<CSpriteFrame[]>(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) sprite->frames[i].width = static_cast<int16_t>(frameWidth);
    return sprite;
}

}  // namespace test_support
