// The owner drawer: one entry per owner and frame, which runs the one drawing sequence of every
// motion with that motion's profile, and answers whether the mouse lies on the drawn body.
#include <algorithm>
#include <cstring>
#include <span>

#include "actors/actors.h"
#include "actors/corpse_drawer.h"
#include "actors/owner_draw_steps.h"
#include "actors/owner_profiles.h"
#include "actors/owner_status.h"
#include "core/game.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/motion_codes.h"

namespace {

// Unit step of each direction on the screen (x right, y down); entry 0 unused.
constexpr int kStepX[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
// Read together with kStepX: direction 1 is (0, -1), straight up, and the numbers turn clockwise,
// so 3 is right, 5 down and 7 left. Diagonals move a whole unit on both axes.
constexpr int kStepY[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};

// The array length is deduced from the argument, so a table can grow without a count to keep in
// step.
template <size_t N>
bool IsOneOf(const int (&types)[N], int type) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Where one owner is drawn: its cell on the screen, the drawing position, the step position
// (the figure's place along a step before the half-step, where the companion and the status
// icon go), the anchor of its floating text and player label, and the afterimage of a lunge.
// All of them are the cell for an owner that does not move.
struct Place {
    int cellX, cellY;
    int x, y;
    int stepX, stepY;
    int anchorX, anchorY;
    // While this is false, afterX and afterY hold 0 and mean nothing.
    bool afterimage;
    int afterX, afterY;
};

// The distance an attack-move is drawn back from its cell by frame (after the remap), and the
// bob it sinks by on the way; frames from 4 on strike in place.
constexpr int kLungeDistance[4] = {32, 26, 16, 0};
// Frame 3 has no distance left but still sinks by one pixel, so the figure settles on its cell at
// frame 4.
constexpr int kLungeBob[4] = {0, 1, 2, 1};

// `direction` indexes the step tables and must be 1 to 8; the caller checks that first. `frame` is
// the motion frame, not the pose frame, because the distances follow the motion even where the
// pose runs at another rate.
Place PlaceOf(const MotionProfile& profile, int screenX, int screenY, int direction, int frame,
              int halfStep) {
    // Every position starts at the cell and afterimage is off, so a case that breaks out early
    // leaves a standing owner.
    Place place{screenX, screenY, screenX, screenY, screenX, screenY,
                screenX, screenY, false,   0,       0};
    const int ux = kStepX[direction];
    const int uy = kStepY[direction];
    // Moves the figure, the step position and the text anchor together, for the motions that keep
    // the three in one place.
    const auto moveTo = [&place](int x, int y) {
        place.x = place.stepX = place.anchorX = x;
        place.y = place.stepY = place.anchorY = y;
    };
    switch (profile.displacement) {
        case Displacement::kNone:
            break;
        case Displacement::kWalkingStep: {
            // The distance still to walk, measured back from the cell. At frame 2 with a half-step
            // of 2 it is 30 - 8 - 2 = 20; walking right, the step position is screenX - 20 and the
            // figure, half a step on, is drawn at screenX - 18.
            const int length = 30 - 4 * frame - halfStep;
            place.stepX = screenX - length * ux;
            place.stepY = screenY - length * uy;
            place.x = place.anchorX = place.stepX + halfStep * ux;
            place.y = place.anchorY = place.stepY + halfStep * uy;
            break;
        }
        case Displacement::kLunge: {
            if (frame >= 4) break;
            // A negative frame is held at 0 so that it cannot index in front of the distance
            // tables.
            const int at = std::max(frame, 0);
            const int d = kLungeDistance[at];
            moveTo(screenX - d * ux, screenY - d * uy + kLungeBob[at]);
            // The afterimage stands at the distance of the frame before, without the bob: at frame
            // 2 the body is 16 back and its trace 26, at frame 3 the body is on the cell and its
            // trace 16 back.
            if (frame == 2 || frame == 3) {
                const int back = kLungeDistance[frame - 1];
                place.afterimage = true;
                place.afterX = screenX - back * ux;
                place.afterY = screenY - back * uy;
            }
            break;
        }
        case Displacement::kPushedBack: {
            // Along the record's direction, coming closer by 4 pixels a frame; the text follows
            // h pixels further back toward the cell.
            const int length = 30 - 4 * frame - halfStep;
            // The sign is opposite to the walking step, because the owner lies ahead of its cell
            // along the push. At frame 3 with no half-step it is 30 - 12 = 18 units away, and the
            // step position goes along with the figure.
            moveTo(screenX + length * ux, screenY + length * uy);
            place.anchorX = place.x - halfStep * ux;
            place.anchorY = place.y - halfStep * uy;
            break;
        }
    }
    return place;
}

// The direction a pushed-back owner faces: the opposite of the one it is pushed along.
int ReversedDirection(int direction) {
    // Adds half a turn and stays within 1 to 8: 1 gives 4 % 8 + 1 = 5, 5 gives 8 % 8 + 1 = 1, and
    // 8 gives 11 % 8 + 1 = 4.
    return (direction + 3) % 8 + 1;
}

// The war events during which enemies get a marker under their feet.
bool HostileMarkersShown(const CGame& game) {
    // A crusade or event 0 shows the markers on any map. Events 1 and 3 are each tied to locations
    // whose names begin with the eight characters compared, whatever follows them.
    if (game.crusadeActive != 0 || game.warEvents[0] != 0) return true;
    if (game.warEvents[1] != 0 && std::strncmp(game.locationName, "FightMap", 8) == 0) return true;
    return game.warEvents[3] != 0 && std::strncmp(game.locationName, "WorldMap", 8) == 0;
}

// Decides how an invisible owner shows: false when the viewer may not see it at all.
bool ViewInvisible(CGame& game, bool& translucent) {
    // This test comes before the relation, so an owner with an admin level stays hidden from a
    // viewer whose admin byte is 0 even when the two are friendly.
    if (game.drawAdminLevel != 0 && game.playerAdminByte == 0) return false;
    if (IsOwnCharacter(game) || game.GetRelation(game.drawStatus, game.drawOwnerType) == 1 ||
        game.playerAdminByte >= 2) {
        // Set on success and otherwise left alone, so a type that the profile already made
        // translucent keeps that state.
        translucent = true;
        return true;
    }
    return false;
}

// Writes the direction into the game's draw state, so it has to run before the drawing sequence
// copies drawDirection into its local.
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
    // Effects 154 to 159, one for each offset. They hang on the cell and not on the figure, so
    // they stay put while the body moves.
    for (int i = 0; i < 6; ++i) {
        BlitEffect(game, 154 + i, Blit::kAdditive70, place.cellX + kSparkles[i].x,
                   place.cellY + kSparkles[i].y, sparkleFrame, {}, time);
    }
    // `direction` is the validated facing, 1 to 8, so entry 0 of both offset tables goes unused.
    const Offset ring = kRing[direction];
    // The ring of the directions whose offset has no x part follows the drawing position.
    const bool followsFigure = ring.x == 0;
    // Directions 1, 2, 3 and 5 have an x offset of 0 and use the drawing position; 4, 6, 7 and 8
    // use the step position. The two differ during a walking step.
    const int ringX = (followsFigure ? place.x : place.stepX) + ring.x;
    const int ringY = (followsFigure ? place.y : place.stepY) + ring.y;
    BlitEffect(game, 153, Blit::kAdditive70, ringX, ringY, PositiveMod(game.drawEffectValue, 28),
               {}, time);
    // Unlike the ring, the base effect takes the step position in all directions.
    const Offset base = kBase[direction];
    BlitEffect(game, 164, Blit::kAdditive70, place.stepX + base.x, place.stepY + base.y,
               PositiveMod(game.drawEffectValue, 15), {}, time);
}

// What dissolves in place of a dying body: the burst of types 81 and 120, then the effect of
// their direction.
void DrawDyingBurst(CGame& game, int x, int y, int direction, int frame, uint32_t time) {
    struct Spark {
        int effect, dx, dy, frames;
    };
    static constexpr Spark kBurst[10] = {
        {152, -80, -15, 27}, {152, 0, -15, 27},   {152, -40, 0, 27},  {163, -90, -80, 12},
        {160, -60, -50, 12}, {161, -30, -20, 12}, {162, 0, -100, 12}, {163, 30, -30, 12},
        {162, 60, -90, 12},  {163, 90, -50, 12},
    };
    // The pieces share drawEffectValue as their clock, but each wraps at its own length, 27 or 12
    // frames, so they drift apart as the burst goes on.
    for (const Spark& spark : kBurst) {
        BlitEffect(game, spark.effect, Blit::kAdditive70, x + spark.dx, y + spark.dy,
                   PositiveMod(game.drawEffectValue, spark.frames), {}, time);
    }
    // Directions 1 to 8 select effects 140 to 147. This one follows the dying frame without
    // wrapping, so it plays once along with the motion.
    BlitEffect(game, 139 + direction, Blit::kAdditive70, x, y, frame, {}, time);
}

// The flicker of dying types 73 and 114 by direction (north-west shows north's).
void DrawDyingFlicker(CGame& game, int x, int y, int direction, int frame, uint32_t time) {
    // Effect frames start 8 in: dying frame 0 shows effect frame 8, frame 3 shows 11.
    static constexpr int kFlicker[9] = {0, 141, 142, 143, 144, 145, 146, 147, 141};
    BlitEffect(game, kFlicker[direction], Blit::kAdditive70, x, y, frame + 8, {}, time);
}

bool IsIn(std::span<const int16_t> types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The poses and frame of a player's body for a motion frame.
struct PlayerPick {
    PlayerPoses poses;
    int frame;
};
// Applies its rules in a fixed order: the stance picks the poses, a late frame replaces them, a
// heavy weapon replaces the body pose of whichever set was chosen, and halving comes last.
PlayerPick PlayerPoseOf(const MotionProfile& profile, const int16_t (&appearance)[4],
                        int motionFrame) {
    const PlayerPoseRule& rule = profile.playerPoses;
    const bool combat = AppearanceValue(appearance, APPR2_COMBAT) != 0;
    PlayerPick pick{rule.byStance[combat ? 1 : 0], motionFrame};
    // A negative lateFrom turns the late poses off. With lateFrom 4, motion frame 6 becomes frame
    // 2 of the late poses, since these count from their own start.
    if (rule.lateFrom >= 0 && motionFrame >= rule.lateFrom) {
        pick.poses = rule.late;
        pick.frame = motionFrame - rule.lateFrom;
    }
    const int weapon = AppearanceValue(appearance, APPR2_WEAPON);
    // Weapon values 40 to 59 change just the body pose, and just in combat stance; the other poses
    // of the set stay as chosen.
    if (combat && rule.heavyWeaponBody >= 0 && weapon >= 40 && weapon <= 59) {
        pick.poses.body = rule.heavyWeaponBody;
    }
    // Halving follows the late subtraction, so each pose frame is held for two motion frames
    // counted from the start of the chosen poses.
    if (profile.halvePlayerFrame) pick.frame /= 2;
    return pick;
}

// The one drawing sequence of every motion, driven by its profile.
int DrawOwnerWithProfile(CGame& game, const MotionProfile& profile, int cellX, int cellY,
                         int screenX, int screenY, int highlight, uint32_t time, int mouseX,
                         int mouseY, int objectId, int halfStep) {
    const int type = game.drawOwnerType;
    // Leaves before any draw state is changed, so a hidden type keeps its text where it was and
    // reports no hit.
    if (IsIn(profile.hiddenTypes, type)) return 0;
    const bool player = IsPlayerType(type);
    bool translucent = IsIn(profile.translucentTypes, type);
    PlayerLook look;
    if (ColoursShown(game)) look.colours = DecodeLayerColours(game.drawColourA, game.drawColourB);
    const bool glares = GlaresShown(game);
    // The glare colours are decoded separately from the layer colours because the two settings are
    // independent: glares can keep their colours while the layers show none.
    if (glares) {
        look.glares = GlarePresets(game.drawAppearance[3]);
        look.glareColours = DecodeLayerColours(game.drawColourA, game.drawColourB);
    }
    if (HasStatus(game.drawStatus, OWNER_STATUS_INVISIBLE)) {
        // An owner refused here is dropped without moving its text, unlike the own-only rule
        // below.
        if (profile.invisible == InvisibleRule::kByRelation && !ViewInvisible(game, translucent)) {
            return 0;
        }
        if (profile.invisible == InvisibleRule::kOwnOnly) {
            if (!IsOwnCharacter(game)) {
                // Not drawn, yet its text keeps following it.
                AnchorOwnerText(game, false, cellX, cellY, screenX, screenY);
                return 0;
            }
            translucent = true;
        }
    }
    // Fills the glare presets even when the glare setting is off; the glare colours then keep
    // their defaults, as they are decoded under the setting alone.
    if (profile.presetGlaresAlways) look.glares = GlarePresets(game.drawAppearance[3]);
    if (profile.fixedFacing == FixedFacing::kStanding) FaceFixedDirection(game);
    // Direction and frame are both changed in the game's draw state, so this has to come before
    // the reads of drawDirection and drawFrame that follow.
    if (profile.fixedFacing == FixedFacing::kHit) {
        if (type == 91) game.drawDirection = 3;
        if (type == 92) {
            game.drawDirection = 1;
            game.drawFrame = 0;
        }
    }
    const int direction = game.drawDirection;
    // The direction indexes nine-entry tables from here on, so an invalid one ends the call before
    // any of them is read.
    if (!IsValidDirection(direction)) return 0;
    // Two directions are kept apart from here: `direction` moves the owner, `facing` picks
    // sprites, layer order and effects. They differ while an owner is pushed back, when it slides
    // one way and looks the other.
    const int facing = profile.displacement == Displacement::kPushedBack
                           ? ReversedDirection(direction)
                           : direction;

    // The motion frame (an attack-move's remapped, and written back), the pose, and the frame
    // the pose shows.
    int motionFrame = game.drawFrame;
    // The remapped frame goes back into the draw state because later steps, such as the companion
    // without a frame count of its own, read drawFrame and not the local.
    if (profile.displacement == Displacement::kLunge) {
        motionFrame = AttackMoveFrame(motionFrame);
        game.drawFrame = static_cast<int8_t>(motionFrame);
    }
    SpriteSet bodySet = SpriteSet::kMonster;
    int body = -1;
    int frame = motionFrame;
    if (player) {
        const PlayerPick pick = PlayerPoseOf(profile, game.drawAppearance, motionFrame);
        frame = pick.frame;
        bodySet = SpriteSet::kBody;
        body = PlayerBodySprite(type, pick.poses.body, facing);
        look.layers = PlayerLayerSprites(type, game.drawAppearance, pick.poses, facing);
        look.framesPerDirection = pick.poses.framesPerDirection;
    } else {
        const MonsterLook monster =
            MonsterPoseOf(profile.monsterPose, type, game.drawAppearance[1], motionFrame);
        frame = monster.frame;
        body = MonsterBodySprite(type, monster.pose, facing);
        // The layer calls below run for monsters too; -1 in each slot marks that there is no layer
        // sprite.
        look.layers.sprite.fill(-1);
    }
    if (profile.writesFrame) game.drawFrame = static_cast<int8_t>(frame);
    // Takes the motion frame, since the pose frame may have been halved or restarted and would put
    // the owner at the wrong point of its step.
    const Place place = PlaceOf(profile, screenX, screenY, direction, motionFrame, halfStep);
    const int x = place.x;
    const int y = place.y;
    const bool female = look.layers.female;
    // Captures `frame` by reference, so the reset for type 92 further down also applies to the
    // body passes made after it.
    const auto drawBodyAt = [&](Blit mode, Tint tint, int atX, int atY) {
        BlitOwnerSprite(game, body, bodySet, female, mode, atX, atY, frame, tint, time);
    };
    const auto drawBody = [&](Blit mode, Tint tint) { drawBodyAt(mode, tint, x, y); };

    if (HostileMarkersShown(game)) {
        game.DrawHostileMarker(profile.markerAtStep ? place.stepX : x,
                               profile.markerAtStep ? place.stepY : y, frame, type);
    }
    if (profile.groundMarkers) {
        static constexpr int kMarked[] = {15, 19, 20, 24, 25, 26, 51, 86, 90, 111, 129, 130, 131};
        if (IsOneOf(kMarked, type)) BlitEffect(game, 0, Blit::kAdditive, x, y, 1, {}, time);
        // Type 92 is held on its first frame, in the local and in the draw state, for all that is
        // drawn from here on.
        if (type == 92) {
            frame = 0;
            game.drawFrame = 0;
        }
    }
    static constexpr int kAuraEffects[5] = {-1, 26, 27, -1, 172};
    // The range test guards the table index, and value 3 is in range but has no aura, which its -1
    // entry filters out.
    if (game.drawValue3 >= 1 && game.drawValue3 <= 4 && kAuraEffects[game.drawValue3] >= 0) {
        BlitEffect(game, kAuraEffects[game.drawValue3], Blit::kAdditive, x, y, game.drawEffectValue,
                   {}, time);
    }
    if (profile.sparksOfType65 && type == 65) {
        // The random pick among three neighbouring effects is made afresh on each draw, which
        // makes the sparks flicker.
        BlitEffect(game, 76 + game.host.random().Next() % 3, Blit::kAdditive70, x, y, frame, {},
                   time);
    }

    // Whether the weapon lies behind the body at this facing. The same flag later chooses the
    // body's blend for sideways rules and decides on the replaced shield.
    const bool weaponFirst = weaponBehindByDirection[static_cast<size_t>(facing)] == 1;
    look.direction = facing;
    look.frame = frame;
    look.hair = HairTint(game, game.drawAppearance[0]);
    LayerStyle style;
    // Translucent layers switch the glares off. An invisible owner whose profile blends its layers
    // another way keeps them.
    style.translucent = translucent && profile.layerBlend == LayerBlend::kTranslucent;
    style.averageUnderwear = translucent && profile.layerBlend == LayerBlend::kUnderwearOnly;
    style.glares = (glares || profile.presetGlaresAlways) && !style.translucent;
    style.classifyGlares = glares;
    style.weaponAfterimage = profile.weaponAfterimage;
    // All four conditions must hold: the profile allows it, the weapon is behind, the shield value
    // is 8 and its glare preset is 1.
    style.shieldReplaced = profile.shieldReplacement && weaponFirst &&
                           AppearanceValue(game.drawAppearance, APPR2_SHIELD) == 8 &&
                           look.glares[kLayerShield] == 1;
    style.shieldGlareOne = profile.shieldGlareOne;
    style.stepX = place.stepX;
    style.stepY = place.stepY;

    bool bodyDrawn = false;
    platform::Rect bodyRect{-1, -1, -1, -1};
    // The highlight pass adds the label over an owner drawn before; the sprites in the other
    // branch are not drawn a second time.
    if (highlight == 1) {
        if (game.drawName[0] != '\0') {
            if (player) {
                // A dying owner passes -1 in place of its object id, and that is the id the level
                // lookup for the label then works with.
                const int id = profile.labelIds == LabelIds::kDying ? -1 : objectId;
                DrawPlayerLabel(game, place.anchorX, place.anchorY, game.drawName, game.drawStatus,
                                id);
            } else {
                DrawNpcLabel(game, x, y, type, game.drawStatus, game.drawObjectId);
            }
        }
    } else {
        // The order of this branch is the order of depth: auras lie lowest, then a weapon that is
        // behind, the shadow, the body, and the remaining layers on top.
        if (profile.statusAuras) DrawStatusAuras(game, x, y, time, type);
        if (weaponFirst) DrawPlayerLayer(game, look, kLayerWeapon, style, x, y, time);
        if (CastsShadow(type) && ShadowsShown(game)) {
            DrawBodyShadow(game, body, bodySet, female, screenX, x, y, frame, time);
        }
        if (type == 35 && profile.type35Effect != UnderEffect::kNone) {
            const bool atCell = profile.type35Effect == UnderEffect::kAtCell;
            BlitEffect(game, 0, Blit::kAdditive, atCell ? place.cellX : x, atCell ? place.cellY : y,
                       1, {}, time);
        }

        bool bodyShown = true;
        // The first matching branch wins. Dissolving types come first, types 81 and 120 come
        // before the translucent test and so ignore it, and a translucent owner that is also
        // frozen does not get the frozen tint.
        if (profile.dissolvingBodies && (type == 81 || type == 120)) {
            DrawDyingBurst(game, x, y, facing, frame, time);
            bodyShown = false;
        } else if (profile.dissolvingBodies && (type == 73 || type == 114)) {
            DrawDyingFlicker(game, x, y, facing, frame, time);
            bodyShown = false;
        } else if (profile.dissolvingBodies && type == 66) {
            // Type 66 dissolves but still draws its body, so it keeps a rectangle and can be
            // pointed at, unlike the two cases above.
            drawBody(Blit::kAdditive, {});
        } else if (type == 81 || type == 120) {
            drawBody(profile.body70Sideways && !weaponFirst ? Blit::kAdditive70 : Blit::kAdditive,
                     {});
        } else if (translucent) {
            // A translucent body is averaged with the background under kAverage, or under
            // kAverageSideways when the weapon is not behind; otherwise it is added.
            const bool average =
                profile.translucentBody == BodyBlend::kAverage ||
                (profile.translucentBody == BodyBlend::kAverageSideways && !weaponFirst);
            drawBody(average ? Blit::kAverage : Blit::kAdditive, {});
        } else if (HasStatus(game.drawStatus, OWNER_STATUS_FROZEN)) {
            drawBody(Blit::kColorShifted, FrozenTint(game));
        } else {
            drawBody(Blit::kDraw, {});
        }
        // The rectangle of the body this call drew: a body not drawn leaves none, and no later
        // pass over another place (the afterimage) moves it.
        const CSprite* const sprite = OwnerSprite(game, body, bodySet, female);
        if (bodyShown && sprite != nullptr) {
            bodyDrawn = true;
            bodyRect = sprite->drawnRect;
            // Kept in the game as well, because a later highlight pass draws no body here and
            // needs this rectangle for its answer.
            game.drawBodyRect = bodyRect;
        }
        DrawPlayerLayers(game, look, style, *profile.mantleOrder, weaponFirst, x, y, time);

        // The frame test guards the table of three. The glow runs on the clock, not on the motion:
        // 3000 ms split into steps of 120 gives frames 0 to 24, so time 3600 shows frame 5.
        if (profile.glowOfType64 && type == 64 && frame >= 0 && frame <= 2) {
            struct Glow {
                int effect, dx, dy;
            };
            static constexpr Glow kGlows[3] = {{84, 52, 54}, {83, 53, 59}, {82, 53, 65}};
            const Glow& glow = kGlows[frame];
            BlitEffect(game, glow.effect, Blit::kAdditive, x + glow.dx, y + glow.dy,
                       static_cast<int>((time % 3000) / 120), {}, time);
        }
        // Added on top of the finished figure, so it tints whatever blend the body was drawn with.
        // A furious player gets a second, stronger pass as well.
        if (HasStatus(game.drawStatus, OWNER_STATUS_BERSERK)) {
            drawBody(Blit::kAdditiveColorShifted, {0, -5, -5});
        }
        if (player) {
            if (HasStatus(game.drawStatus, OWNER_STATUS_FURIOUS)) {
                drawBody(Blit::kAdditiveColorShifted, {0, -50, -50});
            }
            // A capped motion reads the level as a signed byte.
            const int level = profile.lastBadgeLevel < 127
                                  ? static_cast<int8_t>(game.drawAdminLevel)
                                  : game.drawAdminLevel;
            // A limit of 127 or more means no cap. A level of 200 reads as -56 under a capped
            // motion and shows no badge, while an uncapped motion shows it.
            if (level >= 1 && (profile.lastBadgeLevel >= 127 || level <= profile.lastBadgeLevel)) {
                DrawAdminBadge(game, x, y, game.drawAdminLevel);
            }
        }
        // With a frame count the companion loops over the pose frame; without one it follows
        // drawFrame, which can differ from the pose frame when the profile does not write it back.
        const int companionFrame = profile.companion.frames > 0
                                       ? PositiveMod(frame, profile.companion.frames)
                                       : game.drawFrame;
        DrawCompanion(game, facing + profile.companion.offset, place.stepX + 20, place.stepY - 20,
                      companionFrame, time);
        DrawStatusAnimation(game, x, y, time, type);
        DrawStatusIcon(game, place.stepX - 10, place.stepY - 70, time);

        if (place.afterimage) {
            // The lunge leaves its body, weapon and shield behind, tinted.
            const Tint tint = AfterimageTint(game);
            drawBodyAt(Blit::kAdditiveColorShifted, tint, place.afterX, place.afterY);
            BlitOwnerSprite(game, look.layers.sprite[kLayerWeapon], SpriteSet::kWeapon, female,
                            Blit::kAdditiveColorShifted, place.afterX, place.afterY, frame, tint,
                            time);
            // The shield's frame is worked out from facing and frames per direction, whereas the
            // weapon above takes the pose frame as it stands.
            BlitOwnerSprite(game, look.layers.sprite[kLayerShield], SpriteSet::kShield, female,
                            Blit::kAdditiveColorShifted, place.afterX, place.afterY,
                            LayerFrame(facing, look.framesPerDirection, frame), tint, time);
        }
    }

    // From here on the steps run in both passes, highlighted or not, so gauges, text anchor and
    // late effects are kept up in each.
    DrawPartyBarsOf(game, x, y, time);
    AnchorOwnerText(game, false, cellX, cellY, place.anchorX, place.anchorY);
    if (profile.gateSparkles && (type == 81 || type == 120)) {
        DrawGateSparkles(game, profile, place, facing, time);
    }
    Tint lateTint;
    // LateBodyTint both decides whether the type gets this pass and fills in the tint, so it is
    // asked after the profile has allowed the pass.
    if (profile.lateBodyPass && LateBodyTint(type, lateTint)) {
        drawBody(Blit::kAdditiveColorShifted, lateTint);
    }

    // Tests against the rectangle stored in the game by an earlier normal pass, so that pass has
    // to come first for the answer to belong to this owner.
    if (highlight == 1) return HitsRect(game.drawBodyRect, mouseX, mouseY);
    // A normal pass that drew no body, as with a dissolving type or a missing sprite, reports no
    // hit and leaves the stored rectangle unchanged.
    return bodyDrawn ? HitsRect(bodyRect, mouseX, mouseY) : 0;
}

}  // namespace

// Expects the owner's data to be in the game's draw fields (type, status, frame, direction, name)
// already; the arguments add just place, time and mouse. The result is nonzero when the mouse lies
// on the body.
int CGame::DrawOwner(int cellX, int cellY, int screenX, int screenY, int highlight, uint32_t time,
                     int mouseX, int mouseY, int objectId, int8_t motion, int motionOffset) {
    // This motion has its own sequence and skips the profiles altogether.
    if (motion == MOTION_CORPSE_HIGHLIGHT) {
        return DrawCorpseSequence(*this, cellX, cellY, screenX, screenY, highlight, time, mouseX,
                                  mouseY);
    }
    const MotionProfile* const profile = FindMotionProfile(motion);
    // A motion without a profile draws nothing and counts as not hit.
    if (profile == nullptr) return 0;
    return DrawOwnerWithProfile(*this, *profile, cellX, cellY, screenX, screenY, highlight, time,
                                mouseX, mouseY, objectId, motionOffset);
}
