// The character previews of the selection and creation screens: a player walking in place with
// its equipment, and the creation form's bare body with the chosen hair and underwear.
#include "actors/owner_draw_steps.h"
#include "core/game.h"
#include "world/floating_texts.h"

namespace {

// The creation form's sets: body, hair and underwear, male and female.
struct NewCharacterSets {
    int body, hair, underwear;
};
constexpr NewCharacterSets kMaleSets{200, 218, 219};
constexpr NewCharacterSets kFemaleSets{240, 258, 259};

}  // namespace

int CGame::DrawCharacterPreview(int cellX, int cellY, int screenX, int screenY, int highlight,
                                uint32_t time, int mouseX, int mouseY) {
    // A preview stands on no cell and is never drawn highlighted.
    (void)cellX;
    (void)cellY;
    (void)highlight;
    const int type = drawOwnerType;
    const int direction = drawDirection;
    if (!IsValidDirection(direction)) return 0;

    // Colours of word A alone, and glares, whatever the detail settings.
    PlayerLook look;
    look.colours = DecodeLayerColoursA(drawColourA);
    look.glareColours = look.colours;
    look.glares = GlarePresets(drawAppearance[3]);
    SpriteSet bodySet = SpriteSet::kMonster;
    int body = -1;
    if (IsPlayerType(type)) {
        const bool combat = AppearanceValue(drawAppearance, APPR2_COMBAT) != 0;
        const PlayerPoses poses = combat ? PlayerPoses{3, 3, 3, 8} : PlayerPoses{2, 2, 2, 8};
        bodySet = SpriteSet::kBody;
        body = PlayerBodySprite(type, poses.body, direction);
        look.layers = PlayerLayerSprites(type, drawAppearance, poses, direction);
    } else {
        body = MonsterBodySprite(type, 1, direction);
        look.layers.sprite.fill(-1);
    }
    look.direction = direction;
    look.frame = drawFrame;
    look.hair = HairTint(*this, drawAppearance[0]);
    LayerStyle style;
    style.glares = true;
    style.shieldGlares = false;

    const bool female = look.layers.female;
    const bool weaponFirst = weaponBehindByDirection[static_cast<size_t>(direction)] == 1;
    if (weaponFirst) DrawPlayerLayer(*this, look, kLayerWeapon, style, screenX, screenY, time);
    if (CastsShadow(type) && ShadowsShown(*this)) {
        DrawBodyShadow(*this, body, bodySet, female, screenX, screenX, screenY, drawFrame, time);
    }
    BlitOwnerSprite(*this, body, bodySet, female, Blit::kDraw, screenX, screenY, drawFrame, {},
                    time);
    bool bodyDrawn = false;
    platform::Rect bodyRect{-1, -1, -1, -1};
    if (const CSprite* const sprite = OwnerSprite(*this, body, bodySet, female)) {
        bodyDrawn = true;
        bodyRect = sprite->drawnRect;
        drawBodyRect = bodyRect;
    }
    DrawPlayerLayers(*this, look, style, mantleOrderByDirection, weaponFirst, screenX, screenY,
                     time);

    // A preview stands on no cell, so there is no link of a cell to drop for an empty slot.
    if (drawChatIndex > 0 && drawChatIndex < kFloatingTextSlots &&
        floatingTexts[static_cast<size_t>(drawChatIndex)] != nullptr) {
        DrawTextBalloon(static_cast<int16_t>(screenX), static_cast<int16_t>(screenY), drawChatIndex,
                        0);
    }
    return bodyDrawn ? HitsRect(bodyRect, mouseX, mouseY) : 0;
}

void CGame::DrawNewCharacterPreview(int x, int y, int ownerType, uint32_t time) {
    const bool female = ownerType > 3;
    const NewCharacterSets& sets = female ? kFemaleSets : kMaleSets;
    const int skin = ownerType - (female ? 4 : 1);
    const auto draw = [&](int number, Blit blit, int frame, Tint tint) {
        BlitOwnerSprite(*this, number, SpriteSet::kNewCharacter, false, blit, x, y, frame, tint,
                        time);
    };
    draw(sets.body, Blit::kDraw, skin, {});
    draw(sets.hair, Blit::kColorShifted, AppearanceValue(drawAppearance, APPR1_HAIR_STYLE),
         HairTint(*this, drawAppearance[0]));
    draw(sets.underwear, Blit::kDraw, AppearanceValue(drawAppearance, APPR1_UNDERWEAR), {});
}
