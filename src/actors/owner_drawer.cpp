// The owner drawer: one entry per owner and frame, which runs the one drawing sequence of every
// motion with that motion's profile, and answers whether the mouse lies on the drawn body.
#include <algorithm>
#include <cstring>

#include "actors/actors.h"
#include "actors/corpse_drawer.h"
#include "actors/owner_draw_steps.h"
#include "actors/owner_profiles.h"
#include "actors/owner_status.h"
#include "core/game.h"
#include "world/motion_codes.h"

namespace {

// Unit step of each direction on the screen (x right, y down); entry 0 unused.
constexpr int kStepX[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};

template <size_t N>
bool IsOneOf(const int (&types)[N], int type) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Where one owner is drawn: its cell on the screen, the drawing position and the step position
// (the figure's place along a step before the half-step, where the companion and the status
// icon go). All three are the cell for an owner that does not slide.
struct Place {
    int cellX, cellY;
    int x, y;
    int stepX, stepY;
};

Place PlaceOf(const MotionProfile& profile, int screenX, int screenY, int direction, int frame,
              int halfStep) {
    Place place{screenX, screenY, screenX, screenY, screenX, screenY};
    if (profile.displacement != Displacement::kWalkingStep) return place;
    const int ux = kStepX[direction];
    const int uy = kStepY[direction];
    const int length = 30 - 4 * frame - halfStep;
    place.stepX = screenX - length * ux;
    place.stepY = screenY - length * uy;
    place.x = place.stepX + halfStep * ux;
    place.y = place.stepY + halfStep * uy;
    return place;
}

// The war events during which enemies get a marker under their feet.
bool HostileMarkersShown(const CGame& game) {
    if (game.crusadeActive != 0 || game.warEvents[0] != 0) return true;
    if (game.warEvents[1] != 0 && std::strncmp(game.locationName, "FightMap", 8) == 0) return true;
    return game.warEvents[3] != 0 && std::strncmp(game.locationName, "WorldMap", 8) == 0;
}

// Decides how an invisible owner shows: false when the viewer may not see it at all.
bool ViewInvisible(CGame& game, bool& translucent) {
    if (game.drawAdminLevel != 0 && game.playerAdminByte == 0) return false;
    if (IsOwnCharacter(game) || game.GetRelation(game.drawStatus, game.drawOwnerType) == 1 ||
        game.playerAdminByte >= 2) {
        translucent = true;
        return true;
    }
    return false;
}

void FaceFixedDirection(CGame& game) {
    if (game.drawOwnerType == 91) game.drawDirection = 3;
    if (game.drawOwnerType == 92 || game.drawOwnerType == 110) game.drawDirection = 1;
}

// The sparkles and rings around types 81 and 120.
void DrawGateSparkles(CGame& game, const MotionProfile& profile, const Place& place, int direction,
                      uint32_t time) {
    struct Offset {
        int x, y;
    };
    static constexpr Offset kSparkles[6] = {{-50, -50}, {-20, -80}, {70, -50},
                                            {-30, 0},   {-60, 90},  {65, 85}};
    static constexpr Offset kRing[9] = {{0, 0},  {0, 108}, {0, 95},   {0, 105}, {-35, 100},
                                        {0, 95}, {45, 95}, {40, 110}, {20, 110}};
    static constexpr Offset kBase[9] = {{0, 0},    {-50, 10}, {-70, 10}, {-90, 10}, {-80, 10},
                                        {-65, -5}, {-31, 10}, {-30, 10}, {-20, 16}};
    const int sparkleFrame =
        PositiveMod(profile.sparklesByEffectFrame ? game.drawEffectValue : game.drawFrame, 12);
    for (int i = 0; i < 6; ++i) {
        BlitEffect(game, 154 + i, Blit::kAdditive70, place.cellX + kSparkles[i].x,
                   place.cellY + kSparkles[i].y, sparkleFrame, {}, time);
    }
    const Offset ring = kRing[direction];
    // The ring of the directions whose offset has no x part follows the drawing position.
    const bool followsFigure = ring.x == 0;
    const int ringX = (followsFigure ? place.x : place.stepX) + ring.x;
    const int ringY = (followsFigure ? place.y : place.stepY) + ring.y;
    BlitEffect(game, 153, Blit::kAdditive70, ringX, ringY, PositiveMod(game.drawEffectValue, 28),
               {}, time);
    const Offset base = kBase[direction];
    BlitEffect(game, 164, Blit::kAdditive70, place.stepX + base.x, place.stepY + base.y,
               PositiveMod(game.drawEffectValue, 15), {}, time);
}

// The one drawing sequence of every motion, driven by its profile.
int DrawOwnerWithProfile(CGame& game, const MotionProfile& profile, int cellX, int cellY,
                         int screenX, int screenY, int highlight, uint32_t time, int mouseX,
                         int mouseY, int objectId, int halfStep) {
    const int type = game.drawOwnerType;
    const bool player = IsPlayerType(type);
    bool translucent = std::find(profile.translucentTypes.begin(), profile.translucentTypes.end(),
                                 type) != profile.translucentTypes.end();
    PlayerLook look;
    if (ColoursShown(game)) look.colours = DecodeLayerColours(game.drawColourA, game.drawColourB);
    const bool glares = GlaresShown(game);
    if (glares) {
        look.glares = GlarePresets(game.drawAppearance[3]);
        look.glareColours = DecodeLayerColours(game.drawColourA, game.drawColourB);
    }
    if (HasStatus(game.drawStatus, OWNER_STATUS_INVISIBLE) && !ViewInvisible(game, translucent)) {
        return 0;
    }
    if (profile.fixedFacing) FaceFixedDirection(game);
    const int direction = game.drawDirection;
    if (!IsValidDirection(direction)) return 0;

    // Sprite numbers; the frame as the body shows it.
    const int motionFrame = game.drawFrame;
    SpriteSet bodySet = SpriteSet::kMonster;
    int body = -1;
    if (player) {
        if (profile.halvePlayerFrame) game.drawFrame = static_cast<int8_t>(game.drawFrame / 2);
        const bool combat = AppearanceValue(game.drawAppearance, APPR2_COMBAT) != 0;
        const PlayerPoses& poses = profile.playerPoses[combat ? 1 : 0];
        bodySet = SpriteSet::kBody;
        body = PlayerBodySprite(type, poses.body, direction);
        look.layers = PlayerLayerSprites(type, game.drawAppearance, poses, direction);
        look.framesPerDirection = poses.framesPerDirection;
    } else {
        int pose = 0;
        if (profile.monsterPose == MonsterPose::kStanding) {
            if (game.drawAppearance[1] != 0) {
                pose = 4;
                game.drawFrame = static_cast<int8_t>((game.drawAppearance[1] & 0xFF) - 1);
            }
        } else {
            pose = type == 86 ? 0 : 1;
            if (IsHalfFrameWalker(type)) game.drawFrame = static_cast<int8_t>(game.drawFrame / 2);
        }
        body = MonsterBodySprite(type, pose, direction);
        look.layers.sprite.fill(-1);
    }
    const Place place = PlaceOf(profile, screenX, screenY, direction, motionFrame, halfStep);
    const int x = place.x;
    const int y = place.y;
    const bool female = look.layers.female;
    const auto drawBody = [&](Blit mode, Tint tint) {
        BlitOwnerSprite(game, body, bodySet, female, mode, x, y, game.drawFrame, tint, time);
    };

    if (HostileMarkersShown(game)) game.DrawHostileMarker(x, y, game.drawFrame, type);
    if (profile.groundMarkers) {
        static constexpr int kMarked[] = {15, 19, 20, 24, 25, 26, 51, 86, 90, 111, 129, 130, 131};
        if (IsOneOf(kMarked, type)) BlitEffect(game, 0, Blit::kAdditive, x, y, 1, {}, time);
        if (type == 92) game.drawFrame = 0;
    }
    static constexpr int kAuraEffects[5] = {-1, 26, 27, -1, 172};
    if (game.drawValue3 >= 1 && game.drawValue3 <= 4 && kAuraEffects[game.drawValue3] >= 0) {
        BlitEffect(game, kAuraEffects[game.drawValue3], Blit::kAdditive, x, y, game.drawEffectValue,
                   {}, time);
    }
    if (profile.sparksOfType65 && type == 65) {
        BlitEffect(game, 76 + game.host.random().Next() % 3, Blit::kAdditive70, x, y,
                   game.drawFrame, {}, time);
    }

    look.direction = direction;
    look.frame = game.drawFrame;
    look.hair = HairTint(game, game.drawAppearance[0]);
    LayerStyle style;
    style.translucent = translucent;
    style.glares = glares && !translucent;
    style.shieldGlareOne = profile.shieldGlareOne;
    style.stepX = place.stepX;
    style.stepY = place.stepY;

    bool bodyDrawn = false;
    platform::Rect bodyRect{-1, -1, -1, -1};
    if (highlight == 1) {
        if (game.drawName[0] != '\0') {
            if (player) {
                DrawPlayerLabel(game, x, y, game.drawName, game.drawStatus, objectId);
            } else {
                DrawNpcLabel(game, x, y, type, game.drawStatus, game.drawObjectId);
            }
        }
    } else {
        DrawStatusAuras(game, x, y, time, type);
        const bool weaponFirst = weaponBehindByDirection[static_cast<size_t>(direction)] == 1;
        if (weaponFirst) DrawPlayerLayer(game, look, kLayerWeapon, style, x, y, time);
        if (CastsShadow(type) && ShadowsShown(game)) {
            DrawBodyShadow(game, body, bodySet, female, screenX, x, y, game.drawFrame, time);
        }
        if (type == 35) BlitEffect(game, 0, Blit::kAdditive, x, y, 1, {}, time);

        if (type == 81 || type == 120) {
            drawBody(profile.body70Sideways && !weaponFirst ? Blit::kAdditive70 : Blit::kAdditive,
                     {});
        } else if (translucent) {
            drawBody(Blit::kAdditive, {});
        } else if (HasStatus(game.drawStatus, OWNER_STATUS_FROZEN)) {
            drawBody(Blit::kColorShifted, FrozenTint(game));
        } else {
            drawBody(Blit::kDraw, {});
        }
        if (const CSprite* const sprite = OwnerSprite(game, body, bodySet, female)) {
            bodyDrawn = true;
            bodyRect = sprite->drawnRect;
            game.drawBodyRect = bodyRect;
        }
        DrawPlayerLayers(game, look, style, *profile.mantleOrder, weaponFirst, x, y, time);

        if (profile.glowOfType64 && type == 64 && game.drawFrame >= 0 && game.drawFrame <= 2) {
            struct Glow {
                int effect, dx, dy;
            };
            static constexpr Glow kGlows[3] = {{84, 52, 54}, {83, 53, 59}, {82, 53, 65}};
            const Glow& glow = kGlows[game.drawFrame];
            BlitEffect(game, glow.effect, Blit::kAdditive, x + glow.dx, y + glow.dy,
                       static_cast<int>((time % 3000) / 120), {}, time);
        }
        if (HasStatus(game.drawStatus, OWNER_STATUS_BERSERK)) {
            drawBody(Blit::kAdditiveColorShifted, {0, -5, -5});
        }
        if (player) {
            if (HasStatus(game.drawStatus, OWNER_STATUS_FURIOUS)) {
                drawBody(Blit::kAdditiveColorShifted, {0, -50, -50});
            }
            if (game.drawAdminLevel >= 1) DrawAdminBadge(game, x, y, game.drawAdminLevel);
        }
        DrawCompanion(game, direction + 39, place.stepX + 20, place.stepY - 20,
                      PositiveMod(game.drawFrame, 4), time);
        DrawStatusAnimation(game, x, y, time, type);
        DrawStatusIcon(game, place.stepX - 10, place.stepY - 70, time);
    }

    DrawPartyBarsOf(game, x, y, time);
    AnchorOwnerText(game, false, cellX, cellY, x, y);
    if (type == 81 || type == 120) DrawGateSparkles(game, profile, place, direction, time);
    Tint lateTint;
    if (LateBodyTint(type, lateTint)) drawBody(Blit::kAdditiveColorShifted, lateTint);

    if (highlight == 1) return HitsRect(game.drawBodyRect, mouseX, mouseY);
    return bodyDrawn ? HitsRect(bodyRect, mouseX, mouseY) : 0;
}

}  // namespace

int CGame::DrawOwner(int cellX, int cellY, int screenX, int screenY, int highlight, uint32_t time,
                     int mouseX, int mouseY, int objectId, int8_t motion, int motionOffset) {
    if (motion == MOTION_CORPSE_HIGHLIGHT) {
        return DrawCorpseSequence(*this, cellX, cellY, screenX, screenY, highlight, time, mouseX,
                                  mouseY);
    }
    const MotionProfile* const profile = FindMotionProfile(motion);
    if (profile == nullptr) return 0;
    return DrawOwnerWithProfile(*this, *profile, cellX, cellY, screenX, screenY, highlight, time,
                                mouseX, mouseY, objectId, motionOffset);
}
