// The corpse drawer: the corpse picture of each owner type, steady and fading corpses, and the
// picking of named player corpses.
#include "actors/corpse_drawer.h"

#include "actors/actors.h"
#include "actors/owner_draw_steps.h"
#include "actors/owner_status.h"
#include "core/game.h"
#include "platform/platform.h"
#include "platform/random.h"

namespace {

// Owner type 66 leaves no corpse picture.
constexpr int kNoCorpseType = 66;
constexpr int kPlayerCorpsePose = 11;
// Shared by the body and the equipment layers of a steady player corpse, so that both show the
// same moment of the fall.
constexpr int kPlayerCorpseFrame = 7;
// The frame a steady corpse (frame 255, -1 as a signed byte) is drawn in.
constexpr int8_t kSteadyCorpse = -1;

// The pose goes into the choice of the body sprite, the frame picks the picture inside that
// sprite.
struct CorpsePicture {
    int pose;
    int frame;
};

// The corpse picture of an NPC or monster type.
CorpsePicture MonsterCorpse(int type) {
    struct Row {
        int first, last;
        CorpsePicture picture;
    };
    // The ranges do not overlap, so the order of the rows does not matter; a new row must keep it
    // so or stand before the wider one.
    static constexpr Row kRows[] = {
        {28, 31, {4, 5}},    {63, 63, {4, 5}},    {51, 51, {4, 0}},    {52, 52, {4, 11}},
        {73, 73, {2, 15}},   {114, 114, {2, 15}}, {128, 128, {2, 15}}, {81, 81, {3, 15}},
        {120, 120, {3, 15}}, {86, 87, {3, 7}},    {89, 89, {3, 7}},    {91, 91, {2, 5}},
        {92, 92, {0, 0}},    {34, 42, {4, 3}},    {67, 69, {4, 3}},    {90, 90, {4, 3}},
        {93, 107, {4, 3}},   {110, 111, {4, 3}},  {121, 127, {4, 3}},  {7, 27, {4, 3}},
    };
    for (const Row& row : kRows) {
        if (type >= row.first && type <= row.last) return row.picture;
    }
    // Types that no row names end here: 130 gives pose 4, frame 3, while 45 gives pose 4, frame 7.
    if (type > 128) return {4, 3};
    return {4, 7};
}

}  // namespace

// Reads the drawing record, which the caller must have filled, and writes parts of it back. One of
// three branches runs (label, fading, steady), then the overlays common to all three, then the
// mouse test.
int DrawCorpseSequence(CGame& game, int cellX, int cellY, int screenX, int screenY, int highlight,
                       uint32_t time, int mouseX, int mouseY) {
    const int type = game.drawOwnerType;
    if (type == kNoCorpseType) return 0;
    const bool player = IsPlayerType(type);

    PlayerLook look;
    if (ColoursShown(game)) {
        look.colours = DecodeLayerColours(game.drawColourA, game.drawColourB);
        look.colours[kLayerWeapon] = 0;
        look.colours[kLayerShield] = 0;
    }
    // Fixed facings go into the record before it is read below, so the direction check passes for
    // these two types whatever the caller stored.
    if (type == 91) game.drawDirection = 3;
    if (type == 92) {
        game.drawDirection = 1;
        // Frame 0 is not the steady mark, so an unhighlighted type 92 always takes the fading
        // branch, with a dimming of 0.
        game.drawFrame = 0;
    }
    const int direction = game.drawDirection;
    if (!IsValidDirection(direction)) return 0;

    SpriteSet bodySet = SpriteSet::kMonster;
    int body = -1;
    int corpseFrame = 0;
    if (player) {
        const PlayerPoses poses{kPlayerCorpsePose, -1, -1, 8};
        bodySet = SpriteSet::kBody;
        body = PlayerBodySprite(type, kPlayerCorpsePose, direction);
        look.layers = PlayerLayerSprites(type, game.drawAppearance, poses, direction);
        corpseFrame = kPlayerCorpseFrame;
    } else {
        const CorpsePicture picture = MonsterCorpse(type);
        body = MonsterBodySprite(type, picture.pose, direction);
        // The layer pass of the steady branch runs for monsters too; -1 in every slot leaves it no
        // equipment to draw.
        look.layers.sprite.fill(-1);
        corpseFrame = picture.frame;
    }
    const bool female = look.layers.female;
    const int x = screenX;
    const int y = screenY;
    const auto drawBody = [&](Blit mode, int frame, Tint tint) {
        BlitOwnerSprite(game, body, bodySet, female, mode, x, y, frame, tint, time);
    };

    // Stays false in the label branch, which draws no body; the mouse test then uses the record's
    // rectangle instead.
    bool bodyDrawn = false;
    platform::Rect bodyRect{-1, -1, -1, -1};
    if (highlight == 1) {
        if (game.drawName[0] != '\0') {
            if (player) {
                DrawPlayerLabel(game, x, y, game.drawName, game.drawStatus, game.drawObjectId);
            } else {
                DrawNpcLabel(game, x, y, type, game.drawStatus, game.drawObjectId);
            }
        }
    } else if (game.drawFrame != kSteadyCorpse) {
        // Fading: the body alone, dimmer by 2 units a step; a berserk one keeps a red cast.
        const int dim = -2 * game.drawFrame;
        // At fade step 10 the dimming is -20, and a berserk corpse gets -15, -25, -25.
        const bool berserk = HasStatus(game.drawStatus, OWNER_STATUS_BERSERK);
        drawBody(Blit::kAdditiveColorShifted, corpseFrame,
                 berserk ? Tint{dim + 5, dim - 5, dim - 5} : Tint{dim, dim, dim});
        // The rectangle is read after the blit, because the sprite holds the one of its latest
        // drawing.
        if (const CSprite* const sprite = OwnerSprite(game, body, bodySet, female)) {
            bodyDrawn = true;
            bodyRect = sprite->drawnRect;
        }
    } else {
        // Overwrites the steady mark: the record must be filled again before another unhighlighted
        // draw, or the corpse would count as fading at step 7.
        game.drawFrame = kPlayerCorpseFrame;
        if (HasStatus(game.drawStatus, OWNER_STATUS_FROZEN)) {
            drawBody(Blit::kColorShifted, corpseFrame, FrozenTint(game));
        } else {
            drawBody(Blit::kDraw, corpseFrame, {});
        }
        if (const CSprite* const sprite = OwnerSprite(game, body, bodySet, female)) {
            bodyDrawn = true;
            bodyRect = sprite->drawnRect;
            game.drawBodyRect = bodyRect;
        }
        look.direction = direction;
        look.frame = kPlayerCorpseFrame;
        look.hair = HairTint(game, game.drawAppearance[0]);
        // A corpse has no weapon or shield, so the mantle comes last.
        DrawPlayerLayers(game, look, LayerStyle{}, mantleOrderRunByDirection, false, x, y, time);
    }

    DrawPartyBarsOf(game, x, y, time);
    AnchorOwnerText(game, true, cellX, cellY, x, y);
    if (type == 73 || type == 114) {
        // The effect's frame is drawn at random on each call, one of ten, so it flickers instead
        // of running in order.
        BlitEffect(game, 35, Blit::kAdditive70, x + 20, y - 15, game.host.random().Next() % 10, {},
                   time);
    }
    if (type == 81 || type == 120) DrawLightningStorm(game, x, y);
    Tint lateTint;
    if (LateBodyTint(type, lateTint))
        drawBody(Blit::kAdditiveColorShifted, game.drawFrame, lateTint);

    // Only named player corpses can be picked; the others have been drawn in full by now and just
    // report no hit.
    if (!player || game.drawName[0] == '\0') return 0;
    // This rectangle comes from an earlier draw, so the caller's look has to carry it into the
    // record.
    if (highlight == 1) return HitsRect(game.drawBodyRect, mouseX, mouseY);
    return bodyDrawn ? HitsRect(bodyRect, mouseX, mouseY) : 0;
}

int CGame::DrawCorpse(int cellX, int cellY, int screenX, int screenY, int highlight, uint32_t time,
                      int mouseX, int mouseY, int objectId) {
    // The object layer passes highlight 0 and the corpse id, which the record holds too.
    (void)highlight;
    (void)objectId;
    // With highlight fixed at 0 the label branch is never reached from here; a highlighted redraw
    // has to call DrawCorpseSequence itself.
    return DrawCorpseSequence(*this, cellX, cellY, screenX, screenY, 0, time, mouseX, mouseY);
}
