// The in-world command processor's own state (the pending attack, the last dialog click, the
// market seller asked) and its choices: the step direction, the turn sense and the attack kind.
#pragma once

#include <cstdint>
#include <cstring>

class CGame;

// CGame::mousePressState: where the left button went down.
inline constexpr int kPressIdle = 0;
inline constexpr int kPressOnWorld = 1;
inline constexpr int kPressOnDialog = 2;
inline constexpr int kPressDragging = 3;

struct CommandState {
    // The mouse at the last click released on a dialog: a second release there within 300 ms
    // is a double click.
    int16_t lastClickX = 0;
    int16_t lastClickY = 0;
    // The spell that a pending MOTION_MAGIC casts.
    int32_t castSpell = 0;
    // The object id of the live occupant under the cursor, as the map reported it last.
    int16_t cellObjectId = 0;
    // The pending attack: its kind and the object id of its target, sent with MOTION_ATTACK
    // and MOTION_ATTACK_MOVE.
    int32_t commandAttackKind = 0;
    int32_t commandTargetId = 0;
    // The stall owner whose market the buy dialog shows.
    char marketSellerName[12] = {};

    void ResetCommandsForNewCharacter() {
        lastClickX = 0;
        lastClickY = 0;
        castSpell = 0;
        cellObjectId = 0;
        commandAttackKind = 0;
        commandTargetId = 0;
        std::memset(marketSellerName, 0, sizeof marketSellerName);
    }
};

// The step from (x, y) toward the target: the direct direction, then the next two in the turn
// sense of CGame::walkSecondPass; the first whose cell is free wins. 0 at the target or when
// none is free. With retry 1 and CGame::pathRetry set, the last stepped cell is passed over once.
int ChooseStepDirection(CGame& game, int x, int y, int targetX, int targetY, int retry);
// The same for a confused player, starting from the direction away from the target.
int ChooseConfusedStepDirection(CGame& game, int x, int y, int targetX, int targetY);
// Sets CGame::walkSecondPass to the turn sense that a simulated walk to the destination
// favours.
void ChooseTurnSense(CGame& game);
// The weapon code of the player's look: bits 4-11 of appearance word 2.
int PlayerWeaponCode(const CGame& game);
// The attack kind sent with an attack, by the weapon and whether a critical attack is ready
// (critical attacks left and Alt held) and the weapon's skill mastered.
int GetAttackType(const CGame& game);
// Whether an attack from the player's cell reaches a target dx, dy cells away (absolute) of
// that owner type, without moving (the first three attack rules).
bool AttackReaches(const CGame& game, int dx, int dy, int targetType);
