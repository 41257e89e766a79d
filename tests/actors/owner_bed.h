// A headless game for the character drawing tests: colour tables, frameless effect sprites,
// box sprites in chosen slots, the drawing record filled from rows, and draws as short texts.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/screen_mode.h"
#include "support/archive_fixture.h"
#include "support/screen_driver.h"
#include "support/sprite_draw_log.h"
#include "world/map_data.h"

namespace actors_test {

// The layer colours (red, green, blue) by colour index, and the weapon colours.
struct Colour {
    int r, g, b;
};
inline constexpr Colour kLayerColours[31] = {
    {100, 100, 100}, {40, 40, 96}, {79, 79, 62},  {135, 104, 30},  {127, 18, 0}, {10, 60, 10},
    {40, 40, 40},    {47, 79, 80}, {127, 52, 90}, {90, 60, 90},    {0, 35, 60},  {105, 90, 70},
    {100, 100, 100}, {85, 85, 8},  {75, 10, 10},  {100, 100, 100}, {0, 153, 0},  {204, 102, 0},
    {153, 153, 153}, {153, 0, 0},  {0, 0, 153},   {0, 153, 153},   {32, 0, 32},  {153, 153, 0},
    {153, 0, 153},   {76, 0, 153}, {102, 51, 0},  {0, 0, 255},     {0, 255, 0},  {255, 0, 0},
    {100, 100, 100},
};
inline constexpr Colour kWeaponColours[10] = {
    {0, 0, 0},     {70, 70, 80},  {70, 70, 80},    {70, 70, 80},    {70, 100, 70},
    {130, 90, 10}, {42, 53, 111}, {145, 145, 145}, {120, 100, 120}, {75, 10, 10},
};

// Fills the colour tables as components of the 565 layout (red and blue of 5 bits, green 6).
inline void FillColourTables565(CGame& game) {
    for (int i = 0; i < 31; ++i) {
        game.colourTableR[i] = static_cast<int16_t>(kLayerColours[i].r >> 3);
        game.colourTableG[i] = static_cast<int16_t>(kLayerColours[i].g >> 2);
        game.colourTableB[i] = static_cast<int16_t>(kLayerColours[i].b >> 3);
    }
    for (int i = 1; i < 10; ++i) {
        game.weaponColourTableR[i] = static_cast<int16_t>(kWeaponColours[i].r >> 3);
        game.weaponColourTableG[i] = static_cast<int16_t>(kWeaponColours[i].g >> 2);
        game.weaponColourTableB[i] = static_cast<int16_t>(kWeaponColours[i].b >> 3);
    }
}

// One archive entry of `frames` boxes of w x h standing on their bottom centre, each pixel of
// the box opaque (palette index 1, white) in a picture keyed by magenta.
inline std::string BoxArchive(int frames, int w, int h) {
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h + 1),
                                           std::vector<uint8_t>(static_cast<size_t>(w + 1), 1));
    rows[0][0] = 0;  // the key pixel, outside every frame
    std::vector<test_support::FrameSpec> specs(
        static_cast<size_t>(frames),
        test_support::FrameSpec{1, 1, static_cast<int16_t>(w), static_cast<int16_t>(h),
                                static_cast<int16_t>(-(w / 2)), static_cast<int16_t>(-h)});
    const std::string bmp =
        test_support::EncodeIndexedBmp(rows, 8, {{255, 0, 255}, {255, 255, 255}});
    return test_support::EncodeArchive({test_support::EntrySpec{specs, bmp}}, false);
}

// The drawing record of one owner, corpse or preview; fields not named keep these defaults.
struct Record {
    int16_t type = 1;
    int8_t direction = 5;
    int8_t frame = 4;
    int16_t appearance[4] = {};
    int32_t colourA = 0;
    int32_t colourB = 0;
    uint32_t status = 0;
    const char* name = "";
    uint8_t adminLevel = 0;
    int32_t aura = 0;
    int32_t auraFrame = 0;
    int16_t objectId = 42;
};

// Clears the game's drawing record and fills it from a record.
inline void Fill(CGame& game, const Record& record) {
    game.ClearDrawingRecord();
    game.drawOwnerType = record.type;
    game.drawDirection = record.direction;
    game.drawFrame = record.frame;
    for (int i = 0; i < 4; ++i) game.drawAppearance[i] = record.appearance[i];
    game.drawColourA = record.colourA;
    game.drawColourB = record.colourB;
    game.drawStatus = static_cast<int32_t>(record.status);
    std::strncpy(game.drawName, record.name, sizeof(game.drawName) - 1);
    game.drawAdminLevel = record.adminLevel;
    game.drawValue3 = record.aura;
    game.drawEffectValue = record.auraFrame;
    game.drawObjectId = record.objectId;
}

class OwnerBed {
  public:
    OwnerBed() : driver_(SCREEN_MODE_800X600) {
        CGame& g = game();
        FillColourTables565(g);
        for (size_t i = 0; i < g.effectSprites.size(); ++i) {
            auto sprite = std::make_unique<CSprite>();
            sprite->display = &g.display;
            std::snprintf(sprite->name, sizeof(sprite->name), "E%zu", i);
            g.effectSprites[i] = std::move(sprite);
        }
        g.detailLevel = 2;
        g.glarePulse = 20;
        g.glarePulse3 = 10;
        std::strcpy(g.playerName, "Hero");
    }

    CGame& game() { return driver_.game(); }
    test_support::ScreenDriver& driver() { return driver_; }

    // Puts a sprite of `frames` boxes of w x h into a slot of the main table.
    void PutBox(int slot, int frames = 64, int w = 20, int h = 40) {
        const std::string name = "box" + std::to_string(slot);
        driver_.tree().Write("sprites/" + name + ".pak", BoxArchive(frames, w, h));
        game().LoadSpritePak(name.c_str(), static_cast<int16_t>(slot), 1, false);
    }

    // A draw as a short text; the slot of a sprite of either table by its pointer.
    std::string Describe(const test_support::SpriteDrawLog::Draw& draw) {
        std::string sprite = draw.name;
        if (draw.sprite == nullptr) sprite = "S" + std::to_string(draw.slot);
        for (size_t i = 0; draw.sprite != nullptr && i < game().sprites.size(); ++i) {
            if (game().sprites[i].get() == draw.sprite) sprite = "S" + std::to_string(i);
        }
        char text[160];
        std::string blitter = draw.blitter;
        if (draw.tint[0] != 0 || draw.tint[1] != 0 || draw.tint[2] != 0) {
            blitter += "(" + std::to_string(draw.tint[0]) + "," + std::to_string(draw.tint[1]) +
                       "," + std::to_string(draw.tint[2]) + ")";
        }
        std::snprintf(text, sizeof(text), "%s f%d %s (%d,%d)", sprite.c_str(), draw.frame,
                      blitter.c_str(), draw.x, draw.y);
        return text;
    }
    std::vector<std::string> Describe(const test_support::SpriteDrawLog& log) {
        std::vector<std::string> out;
        for (const auto& draw : log.draws) out.push_back(Describe(draw));
        return out;
    }

  private:
    test_support::ScreenDriver driver_;
};

// A map whose view window starts at cell (0, 0), with text 8, another owner's (object id 99)
// unless an object id is given, linked from the live occupant and the corpse of cell (0, 0):
// for the tests of the text that follows what is drawn.
inline void PutMapWithLinkedText(CGame& game, const char* text, int32_t objectId = 99) {
    game.mapData = std::make_unique<CMapData>(game);
    game.mapData->Reset();
    game.mapData->SetWindow(0, 0);
    game.floatingTexts[8] = std::make_unique<CMsg>(0, text, 0);
    game.floatingTexts[8]->objectId = objectId;
    game.mapData->ViewCell(0, 0)->ownerTextIndex = 8;
    game.mapData->ViewCell(0, 0)->corpseTextIndex = 8;
}

}  // namespace actors_test
