// Steps shared by the owner drawer, the corpse drawer and the previews: a player's layers with
// their colours and glares, the text anchor, the shadow rule and the hit test.
#pragma once

#include <array>
#include <cstdint>

#include "actors/owner_appearance.h"
#include "actors/owner_profiles.h"
#include "platform/surface.h"

class CGame;

// A player's layers as one call draws them: sprite numbers, colour indexes, the glare colour
// indexes and glare values, the hair tint, and the direction and frame they are shown in.
struct PlayerLook {
    PlayerLayers layers;
    std::array<int8_t, kLayerCount> colours{};
    std::array<int8_t, kLayerCount> glareColours{};
    std::array<int16_t, kLayerCount> glares{};
    Tint hair;
    int direction = 1;
    int frame = 0;
    int framesPerDirection = 8;
};

// How the layers are drawn.
struct LayerStyle {
    bool translucent = false;       // blended: no colours of their own, no glares
    bool averageUnderwear = false;  // only the underwear half-transparent
    bool glares = false;            // the glare pass after each opaque layer
    bool classifyGlares = true;     // the classifiers may change a glare value first
    bool shieldGlares = true;       // the previews show no shield glare
    bool shieldReplaced = false;    // effect sprite 45 over (x - 13, y - 34) in place of it
    bool weaponAfterimage = false;  // on frame 3 the weapon's frame 2 again, tinted
    ShieldGlareOne shieldGlareOne = ShieldGlareOne::kRed;
    int stepX = 0;  // the step position, where the badge of a shield of glare class 1 goes
    int stepY = 0;
};

// One layer at (x, y) with its drawing mode, then its glare pass; nothing for a layer whose
// sprite number is -1.
void DrawPlayerLayer(CGame& game, PlayerLook& look, OwnerLayer layer, const LayerStyle& style,
                     int x, int y, uint32_t time);
// The layers in the order of the direction tables: the mantle by mantleOrder, the hair only
// without a helm, the shoes under the leggings with a skirt, the weapon last unless it was
// drawn before the body.
void DrawPlayerLayers(CGame& game, PlayerLook& look, const LayerStyle& style,
                      const std::array<int8_t, 9>& mantleOrder, bool weaponDrawnBefore, int x,
                      int y, uint32_t time);

// Whether the owner of the drawing record is the player's own character.
bool IsOwnCharacter(const CGame& game);
// Whether a type casts a shadow.
bool CastsShadow(int ownerType);
// The body's shadow at (x, y), clipped for an owner whose cell lies near the left edge.
void DrawBodyShadow(CGame& game, int bodySprite, SpriteSet set, bool female, int cellScreenX, int x,
                    int y, int frame, uint32_t time);
// The colour shift of the second body pass of types 108 to 120 (not 110 and 111); false for
// other types.
bool LateBodyTint(int ownerType, Tint& tint);
// 1 when the mouse lies strictly inside a valid rectangle.
int HitsRect(const platform::Rect& rect, int mouseX, int mouseY);
// Moves the floating text of the drawing record's owner (or corpse) to (x, y); a link to a
// slot that holds no text of this owner is dropped, the text it names left alone.
void AnchorOwnerText(CGame& game, bool corpse, int cellX, int cellY, int x, int y);
