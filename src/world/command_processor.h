// The in-world command processor's choices: the step direction, the turn sense and the attack
// kind. Its state is CommandState (world/command_state.h).
#pragma once

#include <cstdint>

#include "world/command_state.h"

class CGame;

// CGame::mousePressState: where the left button went down.
inline constexpr int kPressIdle = 0;
inline constexpr int kPressOnWorld = 1;
inline constexpr int kPressOnDialog = 2;
inline constexpr int kPressDragging = 3;
// A press taken whole where it came down: a left press on a notice of the world (the level-up,
// rank and achievement notices) or a right press on a dialog. The world sees nothing of it
// until both buttons are up, so holding it neither walks nor turns the player.
inline constexpr int kPressTaken = 4;

// The step from (x, y) toward the target: the direct direction, then the next two in the turn
// sense of CGame::walkSecondPass; the first whose cell is free wins. 0 at the target or when
// none is free. With retry 1 and CGame::pathRetry set, the last stepped cell is passed over once.
int ChooseStepDirection(CGame& game, int x, int y, int targetX, int targetY, int retry);
// The same for a confused player, starting from the direction away from the target.
int ChooseConfusedStepDirection(CGame& game, int x, int y, int targetX, int targetY);
// The weapon code of the player's look: bits 4-11 of appearance word 2.
int PlayerWeaponCode(const CGame& game);
// The attack kind sent with an attack, by the weapon and whether a critical attack is ready
// (critical attacks left and Alt held) and the weapon's skill mastered.
int GetAttackType(const CGame& game);
// Whether an attack from the player's cell reaches a target dx, dy cells away (absolute) of
// that owner type, without moving (the first three attack rules).
bool AttackReaches(const CGame& game, int dx, int dy, int targetType);
