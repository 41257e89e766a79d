// Steps shared by the owner, corpse and preview drawers: layers, glares, shadow, text anchor
// and hit test.
#include "actors/owner_draw_steps.h"

#include <algorithm>
#include <cstring>

#include "core/game.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

// Draws a player as a stack of layers, and holds the smaller steps for shadows, late tints, hit
// tests and floating text. DrawPlayerLayers sets the order and hands each layer to
// DrawPlayerLayer, which picks the frame and blitter, may let a classifier rewrite the layer's
// glare value, and then has DrawGlare lay the pulse on top. Later layers cover earlier ones, so
// the order of the calls decides the picture. The PlayerLook must be filled beforehand, and its
// glare values may have changed afterwards.
constexpr int kShieldBadgeEffect = 45;
// The frame of an attack whose weapon leaves an afterimage of the frame before.
constexpr int kAfterimageFrame = 3;

// Decides which glare scale applies: garments use values 3 to 5 with glarePulse, weapon and shield
// 1 to 3 with glarePulse3.
bool IsGarment(OwnerLayer layer) {
    return layer != kLayerUnderwear && layer != kLayerHair && layer != kLayerWeapon &&
           layer != kLayerShield;
}

// The pulse of a layer's glare value over it: additive over a weapon or shield, a colour shift
// over a garment.
void DrawGlare(CGame& game, const PlayerLook& look, OwnerLayer layer, const LayerStyle& style,
               int x, int y, int frame, uint32_t time) {
    const int number = look.layers.sprite[layer];
    // The unit tint picks the colour component and the pulse its strength: {1, 0, 0} at pulse 20
    // shifts by {20, 0, 0}.
    const auto blit = [&](Blit mode, int pulse, const Tint& unit) {
        BlitOwnerSprite(game, number, LayerSpriteSet(layer), look.layers.female, mode, x, y, frame,
                        {unit.r * pulse, unit.g * pulse, unit.b * pulse}, time);
    };
    const int value = look.glares[layer];
    if (IsGarment(layer)) {
        static constexpr Tint kGarmentGlares[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};  // 3, 4, 5
        // The test also guards the index: 3 is blue, 4 red and 5 green, and other values draw
        // nothing.
        if (value >= 3 && value <= 5) {
            blit(Blit::kColorShifted, game.glarePulse, kGarmentGlares[value - 3]);
        }
        return;
    }
    int kind = value;
    // The badge goes at the step position, not at the layer's x and y, and the shield then pulses
    // green instead of red.
    if (layer == kLayerShield && value == 1 &&
        style.shieldGlareOne == ShieldGlareOne::kBadgeThenGreen) {
        BlitEffect(game, kShieldBadgeEffect, Blit::kAdditive, style.stepX - 13, style.stepY - 34, 0,
                   {}, time);
        kind = 2;
    }
    static constexpr Tint kEquipmentGlares[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // 1, 2, 3
    if (kind >= 1 && kind <= 3) {
        blit(Blit::kAdditiveColorShifted, game.glarePulse3, kEquipmentGlares[kind - 1]);
    }
}

}  // namespace

void DrawPlayerLayer(CGame& game, PlayerLook& look, OwnerLayer layer, const LayerStyle& style,
                     int x, int y, uint32_t time) {
    const int number = look.layers.sprite[layer];
    if (number < 0) return;
    const bool female = look.layers.female;
    const SpriteSet set = LayerSpriteSet(layer);
    // A weapon sprite holds one direction, so its frame is used as it is; the other sprites hold
    // all directions one after another.
    const int frame = layer == kLayerWeapon
                          ? look.frame
                          : LayerFrame(look.direction, look.framesPerDirection, look.frame);
    const auto blit = [&](Blit mode, Tint tint) {
        BlitOwnerSprite(game, number, set, female, mode, x, y, frame, tint, time);
    };
    // Hair is handled before the translucent case, so it keeps its tint in a blended look too.
    if (layer == kLayerHair) {
        blit(Blit::kColorShifted, look.hair);
        return;
    }
    // Returning here skips the colours, the glare and the weapon's afterimage.
    if (style.translucent) {
        blit(layer == kLayerUnderwear ? Blit::kAverage : Blit::kAdditive25, {});
        return;
    }
    const int colour = look.colours[layer];
    if (layer == kLayerUnderwear) {
        blit(style.averageUnderwear ? Blit::kAverage : Blit::kDraw, {});
    } else if (colour == 0) {
        blit(Blit::kDraw, {});
    } else {
        blit(Blit::kColorShifted, LayerTint(game, layer, colour));
    }
    const GlowClassifier classify = LayerGlowClassifier(layer);
    if (style.glares && classify != nullptr && (layer != kLayerShield || style.shieldGlares)) {
        // This must come before DrawGlare, which reads the value the classifier may have changed.
        // The change stays in look, so a later draw with the same look starts from it.
        if (style.classifyGlares) {
            (game.*classify)(look.glareColours[layer], number, &look.glares[layer]);
        }
        DrawGlare(game, look, layer, style, x, y, frame, time);
    }
    // Lays frame 2 additively over the frame 3 just drawn, using the same sprite number.
    if (layer == kLayerWeapon && style.weaponAfterimage && look.frame == kAfterimageFrame) {
        BlitOwnerSprite(game, number, set, female, Blit::kAdditiveColorShifted, x, y,
                        kAfterimageFrame - 1, AfterimageTint(game), time);
    }
}

void DrawPlayerLayers(CGame& game, PlayerLook& look, const LayerStyle& style,
                      const std::array<int8_t, 9>& mantleOrder, bool weaponDrawnBefore, int x,
                      int y, uint32_t time) {
    // The direction is used as an index without a check, so it must be 0 to 8.
    const int mantle = mantleOrder[static_cast<size_t>(look.direction)];
    const auto draw = [&](OwnerLayer layer) {
        DrawPlayerLayer(game, look, layer, style, x, y, time);
    };
    // Order 0 puts the mantle under everything else, 2 between helm and shield, and 1 over the
    // shield but under the weapon. With another value it is not drawn.
    if (mantle == 0) draw(kLayerMantle);
    draw(kLayerUnderwear);
    if (look.layers.sprite[kLayerHelm] < 0) draw(kLayerHair);
    if (look.layers.skirt) draw(kLayerShoes);
    draw(kLayerLeggings);
    draw(kLayerHauberk);
    if (!look.layers.skirt) draw(kLayerShoes);
    draw(kLayerArmour);
    draw(kLayerHelm);
    if (mantle == 2) draw(kLayerMantle);
    // The badge is drawn whether or not the look has a shield.
    if (style.shieldReplaced) {
        BlitEffect(game, kShieldBadgeEffect, Blit::kAdditive, x - 13, y - 34, 0, {}, time);
    } else {
        draw(kLayerShield);
    }
    if (mantle == 1) draw(kLayerMantle);
    if (!weaponDrawnBefore) draw(kLayerWeapon);
}

// At most ten characters are compared, so names that differ only after the tenth count as equal.
bool IsOwnCharacter(const CGame& game) {
    return std::strncmp(game.drawName, game.playerName, 10) == 0;
}

bool CastsShadow(int ownerType) {
    static constexpr int kShadowless[] = {10, 35, 50, 51, 60, 65, 66, 73, 81, 91, 92, 120, 128};
    return std::find(std::begin(kShadowless), std::end(kShadowless), ownerType) ==
           std::end(kShadowless);
}

// The cell's screen column, not x, chooses the mode: 49 is clipped, 50 is not.
void DrawBodyShadow(CGame& game, int bodySprite, SpriteSet set, bool female, int cellScreenX, int x,
                    int y, int frame, uint32_t time) {
    const Blit mode = cellScreenX >= 50 ? Blit::kShadow : Blit::kShadowClipped;
    BlitOwnerSprite(game, bodySprite, set, female, mode, x, y, frame, {}, time);
}

// On false the tint is left as it was. Types 108 and 116 have their own shifts; the others in
// range share the last one.
bool LateBodyTint(int ownerType, Tint& tint) {
    if (ownerType < 108 || ownerType > 120 || ownerType == 110 || ownerType == 111) return false;
    if (ownerType == 108) {
        tint = {0, -50, -50};
    } else if (ownerType == 116) {
        tint = {-128, 0, 0};
    } else {
        tint = {-100, -100, 0};
    }
    return true;
}

// A top of -1 marks a rectangle that is not valid. The edges do not count: left 10 and right 20
// are hit from 11 to 19.
int HitsRect(const platform::Rect& rect, int mouseX, int mouseY) {
    if (rect.top == -1) return 0;
    return rect.left < mouseX && mouseX < rect.right && rect.top < mouseY && mouseY < rect.bottom
               ? 1
               : 0;
}

void AnchorOwnerText(CGame& game, bool corpse, int cellX, int cellY, int x, int y) {
    // Kept aside because drawChatIndex is cleared below, while the cell must still be compared
    // with the old index.
    const int32_t drawn = game.drawChatIndex;
    if (drawn == 0) return;
    int32_t link = drawn;
    if (PlaceLinkedText(game, link, game.drawObjectId, x, y)) return;
    game.drawChatIndex = 0;
    // The stale link is dropped from the cell when the record was filled from it; the text it
    // names stays, for it may be another owner's now.
    CMapData* const map = game.mapData.get();
    const CTile* const cell = map != nullptr ? map->ViewCell(cellX, cellY) : nullptr;
    if (cell == nullptr) return;
    if (corpse) {
        // The cell's link is cleared only if it still equals the drawn one, so a newer link stays.
        if (cell->corpseTextIndex == drawn) map->ClearCorpseText(cellX, cellY);
    } else if (cell->ownerTextIndex == drawn) {
        map->ClearOwnerText(cellX, cellY);
    }
}
