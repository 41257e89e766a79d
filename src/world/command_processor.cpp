// The in-world command processor: the mouse of the world view each frame (whether a press goes
// to the dialogs or to the world, the release of a dialog's press handed back to them, clicks
// on the world), the command they choose, and the one motion request a permitted frame sends,
// with the player's own occupant moved before the server confirms.
#include "world/command_processor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "actors/actors.h"
#include "actors/owner_status.h"
#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace {

// The bound is strict: a release 299 ms after the last one on the same pixel repeats it, one at
// 300 ms is a new single click.
constexpr uint32_t kDoubleClickMs = 300;
// From six unconfirmed motions on nothing is sent; at five the player is warned.
constexpr int kLagWarning = 5;
// SendCommand refuses from this count on. RightCommand tests for more than kLagWarning instead,
// which is the same limit and must move with it.
constexpr int kLagStop = 6;
constexpr int kMastered = 100;
// ChooseTurnSense loops while its count is at most this, so one simulated walk can reach 31 steps
// before it is cut off.
constexpr int kSimulatedStepLimit = 30;
constexpr int kFrameFacing = 10;  // the frame a turn shows at once

constexpr const char* kLagText = "Network Traffic/Lag. Please wait a moment!";
constexpr const char* kLogoutCancelText =
    "Logout count cancels if you are moving during the countdown.";
constexpr const char* kChangeCityCancelText =
    "ChangeCity Count cancels if you are moving during the countdown.";
// Countdowns hold this value when none is running; CancelCountdownsOnMove treats 0 the same way.
constexpr uint8_t kCountdownOff = 255;

// Floating-text kinds over the player.
constexpr uint8_t kTextDamageLight = 21;
constexpr uint8_t kTextDamageMedium = 22;
constexpr uint8_t kTextDamageHeavy = 23;
constexpr uint8_t kTextSpell = 41;

// The array is taken by reference so that its length is deduced; a list can grow without a count
// to keep in step.
template <size_t N>
bool Contains(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Town NPCs that a plain right click never attacks.
constexpr int kPeacefulNpcTypes[] = {15, 19, 20, 24, 25, 26, 90, 111, 130, 131};
// Objects a forced attack ignores: the frame ends without a command.
constexpr int kUntouchableTypes[] = {15, 19, 20, 24, 25, 26, 67, 68, 69, 90, 111};
// Targets reached from two cells away whatever the weapon.
constexpr int kLargeTargetTypes[] = {66, 73, 81, 91, 114, 128};
// Kept out of the list above because AttackReaches compares it with game.drawOwnerType, not with
// the target type it is given.
constexpr int kLargeDrawnType = 120;
// Weapon skills that may dash at a target two cells away.
constexpr int kDashSkills[] = {5, 7, 8, 9, 10, 14, 21};

// WorldCommand and SendCommand both test commandReady, so after this call no press chooses a
// command and none is sent until the flag is set again. The time records when the wait began.
void LockCommand(CGame& game) {
    game.commandReady = 0;
    game.commandLockTime = game.frameTime;
}

// What v1 to v4 carry depends on the motion: an attack sends the target cell, the attack kind and
// the target's id, a spell sends its number in v1, and plain steps, turns and pick-ups send zeros.
int SendMotion(CGame& game, int8_t motion, int dir, int v1, int v2, int v3, int v4) {
    return SendMotionRequest(game, motion, dir, v1, v2, v3, v4);
}

// Stands the player facing dir and tells the server.
void TurnPlayer(CGame& game, int dir) {
    // Set before PlacePlayer, whose call passes no direction.
    game.playerDirection = static_cast<int8_t>(dir);
    SendMotion(game, MOTION_STOP, dir, 0, 0, 0, 0);
    PlacePlayer(game, MOTION_STOP, 0, 0, 0, kFrameFacing);
    LockCommand(game);
}

// With stacking on, the player's texts of these kinds rise one level; with it off, they go.
void MakeRoomForPlayerText(CGame& game, uint8_t firstKind, uint8_t lastKind) {
    // The removal is given no kind, so with stacking off the range in the parameters plays no
    // part.
    if (game.staggerDamage == 0) {
        game.RemoveObjectTexts(game.playerObjectId);
        return;
    }
    // Slots may be empty, hence the null test before the owner and the kind are read.
    for (auto& text : game.floatingTexts) {
        if (text != nullptr && text->objectId == game.playerObjectId && text->type >= firstKind &&
            text->type <= lastKind) {
            ++text->stackLevel;
        }
    }
}

// Room is made before the new text is added, so only the older texts rise. A damage of 0 reads
// "Critical!" with stacking on and "-0Pts" with it off.
void ShowKnockbackDamage(CGame& game) {
    const int damage = game.knockbackDamage;
    MakeRoomForPlayerText(game, kTextDamageLight, kTextDamageHeavy);
    char text[32];
    if (game.staggerDamage != 0 && damage < 1) {
        std::snprintf(text, sizeof text, "Critical!");
    } else {
        std::snprintf(text, sizeof text, "-%dPts", damage);
    }
    // The bounds belong to the heavier kind: 11 is light, 12 to 39 medium, 40 and up heavy.
    const uint8_t kind = damage < 12   ? kTextDamageLight
                         : damage < 40 ? kTextDamageMedium
                                       : kTextDamageHeavy;
    AddObjectText(game, game.playerObjectId, kind, text);
}

// A spell number outside the table or an empty slot shows nothing. The cast is not affected, since
// SendCommand has sent it by the time this runs.
void ShowSpellName(CGame& game) {
    const int spell = game.castSpell;
    if (spell < 0 || static_cast<size_t>(spell) >= game.magics.size() ||
        game.magics[static_cast<size_t>(spell)] == nullptr) {
        return;
    }
    MakeRoomForPlayerText(game, kTextSpell, kTextSpell);
    char text[48];
    std::snprintf(text, sizeof text, "%s!", game.magics[static_cast<size_t>(spell)]->name);
    AddObjectText(game, game.playerObjectId, kTextSpell, text);
}

// ---- Observer scrolling ----

struct ScrollLimit {
    // x and y are the distances in pixels that the view target keeps from the map's edges in this
    // mode.
    int16_t screenMode;
    int x, y;
};
constexpr ScrollLimit kScrollLimits[] = {
    {SCREEN_MODE_640X480, 672, 512},
    {SCREEN_MODE_800X600, 832, 640},
    {SCREEN_MODE_1024X768, 1056, 800},
};

// Direction of a unit step (dx, dy), each -1, 0 or 1; 0 for none.
int DirectionOfStep(int dx, int dy) {
    // The first index is dx and the second dy, each raised by one: a step of (1, -1) reads
    // kDirs[2][0], northeast. Values outside -1 to 1 would read past the table.
    constexpr int kDirs[3][3] = {{DIR_NORTHWEST, DIR_WEST, DIR_SOUTHWEST},
                                 {DIR_NORTH, DIR_NONE, DIR_SOUTH},
                                 {DIR_NORTHEAST, DIR_EAST, DIR_SOUTHEAST}};
    return kDirs[dx + 1][dy + 1];
}

// Scrolls one step while the pointer rests on the outermost pixel of the screen; a corner gives a
// diagonal step.
void ScrollObserver(CGame& game, int mouseX, int mouseY) {
    const ScreenPixels screen = CurrentScreenPixels();
    // The 800 x 600 row serves for a mode that has no row of its own.
    int limitX = kScrollLimits[1].x;
    int limitY = kScrollLimits[1].y;
    for (const ScrollLimit& l : kScrollLimits) {
        if (l.screenMode == GetScreenMode()) {
            limitX = l.x;
            limitY = l.y;
        }
    }
    // A cell is 32 pixels wide. On a map 100 cells across, 3200 pixels, the 800 x 600 limit of 832
    // refuses a step right once the view target is at 2368.
    const int mapWidth = game.mapData != nullptr ? 32 * game.mapData->mapSizeX : 0;
    const int mapHeight = game.mapData != nullptr ? 32 * game.mapData->mapSizeY : 0;
    int dx = mouseX == 0 ? -1 : mouseX == screen.w - 1 ? 1 : 0;
    int dy = mouseY == 0 ? -1 : mouseY == screen.h - 1 ? 1 : 0;
    const bool bottomLeft = dx == -1 && dy == 1;
    if (!bottomLeft) {
        // Each axis is stopped on its own, so a diagonal push against one edge still slides along
        // it.
        if ((dx < 0 && game.viewTargetX <= limitX) ||
            (dx > 0 && game.viewTargetX >= mapWidth - limitX)) {
            dx = 0;
        }
        if ((dy < 0 && game.viewTargetY <= limitY) ||
            (dy > 0 && game.viewTargetY >= mapHeight - limitY)) {
            dy = 0;
        }
    }
    const int dir = DirectionOfStep(dx, dy);
    if (dir == DIR_NONE) return;
    SendObserverMove(game, dir);
    // ProcessCommand scrolls only while this flag is 0, so raising it holds back the next step
    // until the flag is cleared.
    game.mapDataFlag = 1;
    ConsumeMenuMove(game);
}

// ---- Level-up hot spots on the world ----

struct Box {
    int x1, x2, y1, y2;
    // The edges themselves are outside: a box from 536 to 624 takes x from 537 to 623. The shift
    // moves the box down only.
    bool Holds(int x, int y, int shiftY) const {
        return x > x1 && x < x2 && y > y1 + shiftY && y < y2 + shiftY;
    }
};
struct HotSpots {
    int16_t screenMode;
    Box statPoints;
    Box rankUp;
};
// The achievement notice's area lies on the notice's line at every size: at 1024 x 768 the
// notice is drawn at y 640, so its area starts 2 rows below that, as at the smaller sizes.
constexpr HotSpots kHotSpots[] = {
    {SCREEN_MODE_640X480, {536, 624, 392, 411}, {508, 633, 362, 375}},
    {SCREEN_MODE_800X600, {705, 765, 510, 525}, {668, 793, 482, 495}},
    {SCREEN_MODE_1024X768, {925, 995, 670, 692}, {892, 1017, 642, 655}},
};
// Added to both edges of a box: the stat box at 640 x 480 goes from 392 to 411 to 445 to 464.
constexpr int kCompactHudShift = 53;

// True when the press was taken by a hot spot.
bool PressHotSpot(CGame& game, int x, int y) {
    // Stays null for a screen mode without a row, and then the press belongs to the world.
    const HotSpots* spots = nullptr;
    for (const HotSpots& s : kHotSpots) {
        if (s.screenMode == GetScreenMode()) spots = &s;
    }
    if (spots == nullptr) return false;
    const int shift = game.hudStyle != 0 ? kCompactHudShift : 0;
    // A spot answers only while its notice shows: where none is drawn the press is the world's
    // (an achievement notice hidden under "Level up!" is not taken unseen).
    const HudNotice notice = ShownHudNotice(game);
    if (spots->statPoints.Holds(x, y, shift)) {
        if (notice == HudNotice::kLevelUp) {
            game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
        } else if (notice == HudNotice::kRankUp) {
            // StartRankStats runs only when the dialog is about to open, so a second press on the
            // notice leaves an open one as it is. The click still sounds and the press is still
            // taken.
            if (game.dialogOpen[DLG_RANK_STATS] == 0) {
                StartRankStats(game);
                game.OpenDialogBox(DLG_RANK_STATS, 0, 0, 0, nullptr);
            }
        } else {
            // Leaving before the other box is tested loses nothing: the two boxes share no row in
            // any mode (392 to 411 against 362 to 375 at 640 x 480), and both get the same shift.
            return false;
        }
        game.PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
        return true;
    }
    // The achievement notice moves down with the level-up notice when the full panel is not
    // shown, so its area moves with it.
    if (spots->rankUp.Holds(x, y, shift) && notice == HudNotice::kAchievement) {
        game.OpenDialogBox(DLG_ACHIEVEMENTS, 0, 0, 0, nullptr);
        game.PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
        TakeRankUp(game);
        return true;
    }
    return false;
}

// ---- Dialog clicks ----

// The left button let go after a press a dialog took: the dialogs take the click (or double
// click), and the world keeps the record of the last click.
void ReleaseOnDialog(CGame& game, int mouseX, int mouseY) {
    const bool samePlace = mouseX == game.lastClickX && mouseY == game.lastClickY;
    const bool repeats = samePlace && game.frameTime - game.lastClickTime < kDoubleClickMs;
    // The place is recorded only when the dialogs accept the release, the time in either case. A
    // repeat therefore needs the pixel of the last accepted release and less than 300 ms since the
    // last release of either sort.
    if (ReleaseDialogPress(game, mouseX, mouseY, repeats)) {
        game.lastClickX = static_cast<int16_t>(mouseX);
        game.lastClickY = static_cast<int16_t>(mouseY);
    }
    game.lastClickTime = game.frameTime;
    game.mousePressState = kPressIdle;
}

// ---- The world command ----

struct Target {
    // The defaults describe an empty cell: type 0 is what SendWalk and SendAttackMove read as
    // nobody there.
    int x = 0;
    int y = 0;
    int16_t type = 0;
    int32_t status = 0;
    int16_t id = 0;
    uint8_t adminLevel = 0;  // the admin byte of the cell's owner: 99 marks a stall owner
    char name[12] = {};
};

// Without a map the result is an empty target that still carries the coordinates asked for. The
// view cell can be null too, and then the admin byte stays 0.
Target TargetAt(CGame& game, int x, int y) {
    Target t;
    t.x = x;
    t.y = y;
    if (game.mapData == nullptr) return t;
    game.mapData->GetOwnerAt(x, y, t.name, &t.type, &t.status, &t.id);
    if (const CTile* const cell = game.mapData->ViewCell(x, y))
        t.adminLevel = cell->ownerAdminLevel;
    return t;
}

// A relation of 0 or more rules hostility out. Below 0, other types are hostile at once, while
// player types also need autoAttack switched on.
bool IsHostile(const CGame& game, const Target& t) {
    if (game.GetRelation(t.status, 7) >= 0) return false;
    return !IsPlayerType(t.type) || game.autoAttack != 0;
}

// Nothing is sent here; SendCommand does that later in the frame. Kind and id are fixed now
// because SendAttack and SendAttackMove read them back instead of working them out again.
void StartAttack(CGame& game, const Target& t) {
    game.currentCommand = MOTION_ATTACK;
    game.destinationX = static_cast<int16_t>(t.x);
    game.destinationY = static_cast<int16_t>(t.y);
    game.commandAttackKind = GetAttackType(game);
    game.commandTargetId = t.id;
}

bool RunWanted(const CGame& game) {
    return (game.runMode != 0 || game.shiftDown != 0) && game.sp > 0;
}

// The destination outlives the frame: SendWalk takes one step for each permitted frame and leaves
// the command standing until the walk ends.
void WalkTo(CGame& game, int x, int y) {
    game.currentCommand =
        RunWanted(game) && IsPlayerType(game.playerType) ? MOTION_RUN : MOTION_MOVE;
    game.destinationX = static_cast<int16_t>(x);
    game.destinationY = static_cast<int16_t>(y);
    // Must follow the destination, which the simulated walks in ChooseTurnSense read.
    ChooseTurnSense(game);
}

// When the target is out of reach the command is left untouched, so that the caller can fall back
// to a dash or a walk.
bool TryAttack(CGame& game, const Target& t) {
    const int dx = std::abs(t.x - game.playerX);
    const int dy = std::abs(t.y - game.playerY);
    if (!AttackReaches(game, dx, dy, t.type)) return false;
    StartAttack(game, t);
    return true;
}

// A forced attack that does not reach may dash at a target two cells away in a straight line.
bool TryDash(CGame& game, const Target& t) {
    const int dx = std::abs(t.x - game.playerX);
    const int dy = std::abs(t.y - game.playerY);
    const int skill = game.GetWeaponSkill();
    // Offsets (2, 0), (0, 2) and (2, 2) qualify; a knight's move such as (2, 1) does not.
    const bool straight = (dx == 2 && dy == 0) || (dx == 0 && dy == 2) || (dx == 2 && dy == 2);
    if (!Contains(kDashSkills, skill) || !straight || !RunWanted(game)) return false;
    const bool mastered = skill >= 0 && skill < static_cast<int>(std::size(game.skillLevels)) &&
                          game.skillLevels[skill] == kMastered;
    if (mastered) {
        StartAttack(game, t);
        // StartAttack has just set a plain attack, so this has to come after it.
        game.currentCommand = MOTION_ATTACK_MOVE;
    } else {
        // Without full mastery the dash is an ordinary run. From two cells away SendWalk takes one
        // step, then finds the neighbouring cell occupied and stops, provided the target has
        // stayed.
        game.currentCommand = MOTION_RUN;
        game.destinationX = static_cast<int16_t>(t.x);
        game.destinationY = static_cast<int16_t>(t.y);
        ChooseTurnSense(game);
    }
    return true;
}

// The NPC menu of an owner type: the mode and values it opens with, and its condition.
enum class MenuCondition { kAlways, kFriendlyInPeace, kInPeace };
struct NpcMenuRow {
    int type;
    int mode, value1, value2;
    MenuCondition condition;
    bool handover;  // the warehouse keeper and the blacksmith take items handed over
};
constexpr NpcMenuRow kNpcMenus[] = {
    {15, 5, 11, 1, MenuCondition::kAlways, false},
    {19, 0, 16, 0, MenuCondition::kAlways, false},
    {20, 0, 14, 0, MenuCondition::kAlways, true},
    {21, 4, 0, 0, MenuCondition::kFriendlyInPeace, false},
    {24, 7, 11, 2, MenuCondition::kAlways, true},
    {25, 0, 13, 0, MenuCondition::kAlways, false},
    {26, 0, 7, 0, MenuCondition::kAlways, false},
    {32, 4, 0, 0, MenuCondition::kInPeace, false},
    {67, 4, 0, 0, MenuCondition::kInPeace, false},
    {68, 4, 0, 0, MenuCondition::kInPeace, false},
    {69, 4, 0, 0, MenuCondition::kInPeace, false},
    {90, 6, 0, 0, MenuCondition::kAlways, false},
    {111, 8, 0, 0, MenuCondition::kAlways, false},
    {129, 4, 0, 0, MenuCondition::kAlways, false},
    {130, 9, 0, 0, MenuCondition::kAlways, false},
    {131, 10, 0, 0, MenuCondition::kAlways, false},
};

// The first row of a type wins. Null means the type has no menu, and LeftCommand then goes on to
// the hostility test.
const NpcMenuRow* NpcMenuOf(int type) {
    for (const NpcMenuRow& row : kNpcMenus) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

void OpenNpcMenu(CGame& game, const NpcMenuRow& row, const Target& t, int mouseX, int mouseY) {
    if (row.handover) SetItemHandoverTarget(game, t.type, t.id, t.x, t.y);
    // An open menu is closed first, so that it opens afresh with the mode and values of the NPC
    // just clicked.
    if (game.dialogOpen[DLG_NPC_MENU] != 0) game.CloseDialogBox(DLG_NPC_MENU);
    game.OpenDialogBox(DLG_NPC_MENU, row.mode, row.value1, row.value2, nullptr);
    // Type 111 is placed by the position rule of type 90.
    PlaceNpcMenuForNpc(game, mouseX, mouseY, t.type == 111 ? 90 : t.type);
}

bool MenuConditionHolds(const CGame& game, MenuCondition condition, const Target& t) {
    switch (condition) {
        case MenuCondition::kFriendlyInPeace:
            return game.GetRelation(t.status, 7) >= 0 && game.combatMode == 0;
        case MenuCondition::kInPeace:
            return game.combatMode == 0;
        default:
            return true;
    }
}

// The clicked player's own admin byte decides, not the drawing record's, which holds whichever
// owner the object layer drew last.
bool IsMarketStall(const CGame& game, const Target& t) {
    // Only six letters are compared, so a location name that continues after "market" counts as
    // well.
    return IsPlayerType(t.type) && std::strncmp(game.locationName, "market", 6) == 0 &&
           t.adminLevel == 99;
}

void OpenMarketStall(CGame& game, const Target& t) {
    // Tells a repeated click on the same stall from a new one; names are compared over ten
    // characters at most. A different seller closes the dialog and counts as newly opened.
    bool wasOpen = game.dialogOpen[DLG_MARKET_BUY] != 0;
    if (wasOpen && std::strncmp(game.marketSellerName, t.name, 10) != 0) {
        game.CloseDialogBox(DLG_MARKET_BUY);
        wasOpen = false;
    }
    // The whole field is cleared because the copy below brings no terminator, and the tail of a
    // longer earlier name would otherwise remain.
    std::memset(game.marketSellerName, 0, sizeof game.marketSellerName);
    std::memcpy(game.marketSellerName, t.name, strnlen(t.name, 10));
    game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr);
    // The stall is asked for its goods only on a fresh opening; clicking the same seller again
    // sends no second request.
    if (!wasOpen) {
        BrowseStall(game, t.x, t.y, t.name);
    }
}

// A right press on the world: stop, then turn toward the cursor or attack what is under it
// from where the player stands.
void RightCommand(CGame& game, int cellX, int cellY) {
    // Set before the lag test, so a right press drops a pending walk even while six or more
    // motions are unconfirmed.
    game.currentCommand = MOTION_STOP;
    if (game.targeting != 0) {
        game.targeting = 0;
        AddNotice(game, "Canceled");
    }
    if (game.commandReady == 0 || game.unconfirmedCommands > kLagWarning) return;
    // A zero in either coordinate means that nothing is under the cursor.
    const bool hasFocus = game.focusX != 0 && game.focusY != 0;
    if (!hasFocus) {
        const int dir = game.misc.GetDirection(game.playerX, game.playerY, cellX, cellY);
        // A player who already faces that way sends nothing, so holding the button does not repeat
        // the turn.
        if (dir == DIR_NONE || dir == game.playerDirection) return;
        game.StopUsingSkill();
        TurnPlayer(game, dir);
        return;
    }
    if (game.focusX == game.playerX && game.focusY == game.playerY) return;
    const Target t = TargetAt(game, game.focusX, game.focusY);
    game.cellObjectId = t.id;
    bool allowed;
    // Ctrl forces the attack: relation and autoAttack are not asked, only invisibility and the
    // list of untouchable types.
    if (game.ctrlDown != 0) {
        allowed =
            !HasStatus(t.status, OWNER_STATUS_INVISIBLE) && !Contains(kUntouchableTypes, t.type);
    } else {
        allowed = (IsPlayerType(t.type) || t.type > 9) && !Contains(kPeacefulNpcTypes, t.type) &&
                  IsHostile(game, t);
    }
    // There is no fallback to a walk here. A target out of reach leaves the stop set at the top.
    if (allowed) TryAttack(game, t);
}

// A left press on the world. False when the frame ends here, without a send.
bool LeftCommand(CGame& game, int mouseX, int mouseY, int cellX, int cellY) {
    bool hasFocus = game.focusX != 0 && game.focusY != 0;
    // A spell or item is waiting for its target. The occupant under the cursor is preferred to the
    // ground cell, and the press does nothing else.
    if (game.targeting == 1) {
        if (hasFocus) {
            game.UseSelectionAt(game.focusX, game.focusY, -1);
        } else {
            game.UseSelectionAt(cellX, cellY, -1);
        }
        // With commandReady cleared, the SendCommand call that follows in this frame sends
        // nothing, so a pending walk cannot slip out behind the selection.
        LockCommand(game);
        game.targeting = 0;
        return true;
    }
    const bool onOwnCell = cellX == game.playerX && cellY == game.playerY;
    if (!hasFocus && onOwnCell && game.skillInUse != 0) {
        game.StopUsingSkill();
        TurnPlayer(game, DIR_SOUTH);
        return true;
    }
    int focusX = game.focusX;
    int focusY = game.focusY;
    if (hasFocus && focusX == game.playerX && focusY == game.playerY) {
        // A press on the player himself may be meant for the occupant one cell north. With type 15
        // standing there and no item underfoot, focusY moves up and the press acts on that NPC;
        // otherwise it is a pick-up.
        const Target above = TargetAt(game, game.playerX, game.playerY - 1);
        const CTile* const own =
            game.mapData != nullptr ? game.mapData->ViewCell(game.playerX, game.playerY) : nullptr;
        const bool itemHere = own != nullptr && own->itemSprite != 0;
        if (above.type < 10 || itemHere) {
            // Other types cannot pick up, but the press is used up all the same and starts no
            // walk.
            if (IsPlayerType(game.playerType)) {
                game.currentCommand = MOTION_PICK_UP;
                game.destinationX = game.playerX;
                game.destinationY = game.playerY;
            }
            return true;
        }
        focusY = game.playerY - 1;
    }
    if (!hasFocus) {
        WalkTo(game, cellX, cellY);
        return true;
    }
    const Target t = TargetAt(game, focusX, focusY);
    game.cellObjectId = t.id;
    if (game.ctrlDown != 0) {
        if (HasStatus(t.status, OWNER_STATUS_INVISIBLE) || Contains(kUntouchableTypes, t.type)) {
            // False keeps SendCommand from running, so a walk already chosen takes no step this
            // frame, though its command stays.
            return false;
        }
        game.cursorBlink = 3;
        // The order matters: an attack from where the player stands, then the dash, and a walk
        // only when both refuse.
        if (!TryAttack(game, t) && !TryDash(game, t)) WalkTo(game, t.x, t.y);
        return true;
    }
    // Tested before hostility, so a plain click on a stall owner opens the stall even when
    // autoAttack would allow an attack.
    if (IsMarketStall(game, t)) {
        OpenMarketStall(game, t);
        return true;
    }
    // A type with a row ends here even when its condition fails: type 32 in combat mode gets
    // neither menu nor attack from a plain press.
    if (const NpcMenuRow* const row = NpcMenuOf(t.type)) {
        if (MenuConditionHolds(game, row->condition, t)) OpenNpcMenu(game, *row, t, mouseX, mouseY);
        return true;
    }
    if (IsHostile(game, t)) {
        if (!TryAttack(game, t)) WalkTo(game, t.x, t.y);
        return true;
    }
    // What remains is not hostile. The player walks to a cell whose occupant has gone (type 0) or
    // to types 7 to 9; for other types the command stays as it was.
    if (t.type == 0 || (t.type >= 7 && t.type <= 9)) WalkTo(game, t.x, t.y);
    return true;
}

// What the world makes of the buttons this frame. False when the frame ends without a send.
bool WorldCommand(CGame& game, int mouseX, int mouseY, int cellX, int cellY, bool left,
                  bool right) {
    // A locked or dead player's presses change nothing. True still lets SendCommand run, which
    // makes the same two tests itself.
    if (game.commandReady == 0 || game.hp <= 0) return true;
    // Knock-back outranks the buttons. SendCommand clears the direction only once it gets past its
    // lag test, so until then this choice is made again each frame.
    if (game.knockbackDirection != 0) {
        game.currentCommand = MOTION_DAMAGE_MOVE;
        return true;
    }
    if (right) {
        RightCommand(game, cellX, cellY);
        return true;
    }
    if (left) return LeftCommand(game, mouseX, mouseY, cellX, cellY);
    return true;
}

// ---- Sending ----

void CancelCountdownsOnMove(CGame& game) {
    // Both 0 and 255 mean that no countdown runs. A forced logout is left counting, whatever the
    // player does.
    if (game.logoutCountdown > 0 && game.logoutCountdown != kCountdownOff &&
        game.forcedLogout == 0) {
        AddNotice(game, kLogoutCancelText);
        StopLogoutCountdown(game);
    }
    if (game.changeCityCountdown > 0 && game.changeCityCountdown != kCountdownOff) {
        game.AddEventLine(kChangeCityCancelText, kEventLineChangeCity, 1);
        StopChangeCityCountdown(game);
    }
}

// Real steps pass retry 1, so they avoid the remembered blocked cell; the simulated ones in
// ChooseTurnSense pass 0.
int StepDirection(CGame& game, bool confusedStep) {
    return confusedStep ? ChooseConfusedStepDirection(game, game.playerX, game.playerY,
                                                      game.destinationX, game.destinationY)
                        : ChooseStepDirection(game, game.playerX, game.playerY, game.destinationX,
                                              game.destinationY, 1);
}

// Moves the player one cell in dir (after the request carried the old cell) and places him in
// the motion; an attack on the move points at its target from the new cell.
void StepPlayer(CGame& game, int dir, int8_t motion, int attackKind) {
    int dx = 0;
    int dy = 0;
    DirectionStep(dir, dx, dy);
    game.playerX = static_cast<int16_t>(game.playerX + dx);
    game.playerY = static_cast<int16_t>(game.playerY + dy);
    if (motion == MOTION_ATTACK_MOVE) {
        // The offset is taken after the step: a dash from x 10 at a target on x 12 leaves the
        // player on 11 with an offset of 1.
        PlacePlayer(game, motion, game.destinationX - game.playerX,
                    game.destinationY - game.playerY, attackKind, 0);
    } else {
        PlacePlayer(game, motion, 0, 0, 0, 0);
    }
    CancelCountdownsOnMove(game);
    LockCommand(game);
    // The cell just entered is remembered. If pathRetry is later set to 1, FirstFreeDirection
    // passes over this cell once and tries another way.
    game.blockedCellX = game.playerX;
    game.blockedCellY = game.playerY;
}

// The bounds are tested before the grid is indexed, and a missing map counts as blocked. Occupants
// are not looked at; SendWalk tests those separately.
bool CellWalkable(const CGame& game, int x, int y) {
    if (game.mapData == nullptr || x < 0 || y < 0 || x >= kMapGridCells || y >= kMapGridCells) {
        return false;
    }
    return game.mapData->staticCells[static_cast<size_t>(x)][static_cast<size_t>(y)].walkable != 0;
}

void SendWalk(CGame& game) {
    // The command is left standing, so the walk goes on once neither flag is set.
    if (game.marketSetupActive != 0 || game.worldEntryFlag != 0) return;
    const int dx = std::abs(game.destinationX - game.playerX);
    const int dy = std::abs(game.destinationY - game.playerY);
    // A diagonal step covers both axes at once, so the longer one is the distance: an offset of
    // (3, 1) is three steps.
    const int distance = std::max(dx, dy);
    if (distance == 0) {
        game.currentCommand = MOTION_STOP;
        return;
    }
    // Only the last step is refused for an occupant. From farther off the walk still approaches,
    // which is how WalkTo brings the player beside a target.
    if (distance == 1 && TargetAt(game, game.destinationX, game.destinationY).type != 0) {
        game.currentCommand = MOTION_STOP;
        return;
    }
    // A blocked destination ends the walk within two cells; farther away it is not tested, and the
    // player comes closer first.
    if (distance <= 2 && !CellWalkable(game, game.destinationX, game.destinationY)) {
        game.currentCommand = MOTION_STOP;
        return;
    }
    // The pace is settled anew for each step. The order of the two tests matters: with the run key
    // down but no sp left, the first turns a walk into a run and the second turns it back.
    const bool runKey = game.runMode != 0 || game.shiftDown != 0;
    if (game.currentCommand == MOTION_MOVE && runKey && IsPlayerType(game.playerType)) {
        game.currentCommand = MOTION_RUN;
    }
    if (game.currentCommand == MOTION_RUN && (!runKey || game.sp <= 0)) {
        game.currentCommand = MOTION_MOVE;
    }
    const int8_t motion = game.currentCommand;
    // A knock-back is never reversed here, since SendCommand has already mirrored its destination
    // for a confused player; a second reversal would cancel the first.
    const int dir = StepDirection(game, game.confused != 0 && motion != MOTION_DAMAGE_MOVE);
    // The command stays when no direction is free, so the same step is tried again next frame.
    if (dir == DIR_NONE) return;
    game.playerDirection = static_cast<int8_t>(dir);
    SendMotion(game, motion, dir, 0, 0, 0, 0);
    StepPlayer(game, dir, motion, 0);
    // A knock-back is one step: it breaks off targeting and any skill in use, then stops, whereas
    // a walk keeps its command for the next step.
    if (motion == MOTION_DAMAGE_MOVE) {
        game.targeting = 0;
        game.pendingTarget = -1;
        game.cursorBlink = 0;
        game.StopUsingSkill();
        game.currentCommand = MOTION_STOP;
    }
}

void SendAttack(CGame& game) {
    // Confusion turns only the facing; the request and the offset below still carry the target
    // cell.
    const int dir = game.confused != 0
                        ? ChooseConfusedStepDirection(game, game.playerX, game.playerY,
                                                      game.destinationX, game.destinationY)
                        : game.misc.GetDirection(game.playerX, game.playerY, game.destinationX,
                                                 game.destinationY);
    if (dir == DIR_NONE) {
        game.currentCommand = MOTION_STOP;
        return;
    }
    int kind = game.commandAttackKind;
    // Kinds 2 and 25 are those GetAttackType gives for weapon codes from 40 up. Without arrows
    // they become 0, so a 25 that falls back this way spends no critCount below.
    if ((kind == 2 || kind == 25) && game.HasArrows() == 0) kind = 0;
    // Kinds above 19 come only from the ready and mastered column of GetAttackType, and each use
    // costs one, down to 0.
    if (kind > 19) game.critCount = std::max(0, game.critCount - 1);
    game.playerDirection = static_cast<int8_t>(dir);
    SendMotion(game, MOTION_ATTACK, dir, game.destinationX, game.destinationY, kind,
               game.commandTargetId);
    PlacePlayer(game, MOTION_ATTACK, game.destinationX - game.playerX,
                game.destinationY - game.playerY, kind, 0);
    LockCommand(game);
    // One choice makes one attack; another needs a new press or a button still held.
    game.currentCommand = MOTION_STOP;
}

void SendAttackMove(CGame& game) {
    if (game.marketSetupActive != 0 || game.worldEntryFlag != 0) return;
    const int dx = std::abs(game.destinationX - game.playerX);
    const int dy = std::abs(game.destinationY - game.playerY);
    const Target there = TargetAt(game, game.destinationX, game.destinationY);
    // The id is compared as well as the type, because someone else may have stepped into the cell
    // since the press.
    const bool targetStays = there.type != 0 && there.id == game.commandTargetId;
    const bool atTarget = dx == 0 && dy == 0;
    const bool nextToTarget = dx <= 1 && dy <= 1 && targetStays;
    // The step is skipped on the target's own cell, or beside a target that is still there. If the
    // target has left, a neighbouring cell can still be stepped into.
    if (!atTarget && !nextToTarget) {
        const int dir = StepDirection(game, game.confused != 0);
        if (dir != DIR_NONE) {
            const int kind = game.commandAttackKind;
            game.playerDirection = static_cast<int8_t>(dir);
            SendMotion(game, MOTION_ATTACK_MOVE, dir, game.destinationX, game.destinationY, kind,
                       game.commandTargetId);
            StepPlayer(game, dir, MOTION_ATTACK_MOVE, kind);
        }
    }
    // Reached whether or not a step was made, so a dash with no free direction is dropped and not
    // retried.
    game.currentCommand = MOTION_STOP;
}

void SendCommand(CGame& game) {
    if (game.currentCommand == MOTION_STOP || game.hp <= 0) return;
    // Tested ahead of commandReady, so the warning can appear while the last motion is still
    // awaiting its answer.
    if (game.unconfirmedCommands == kLagWarning) game.AddEventLine(kLagText, kEventLineNotice, 0);
    if (game.commandReady == 0 || game.unconfirmedCommands >= kLagStop) return;
    const int8_t command = game.currentCommand;
    // Types above 6 may not cast, pick up or run. The command is dropped, not left waiting.
    if (game.playerType > 6 &&
        (command == MOTION_MAGIC || command == MOTION_PICK_UP || command == MOTION_RUN)) {
        game.currentCommand = MOTION_STOP;
        return;
    }
    game.StopUsingSkill();
    if (game.knockbackDirection != 0) {
        int dx = 0;
        int dy = 0;
        DirectionStep(game.knockbackDirection, dx, dy);
        // The push is mirrored for a confused player: (1, 0) from x 50 aims at 49.
        if (game.confused != 0) {
            dx = -dx;
            dy = -dy;
        }
        game.destinationX = static_cast<int16_t>(game.playerX + dx);
        game.destinationY = static_cast<int16_t>(game.playerY + dy);
        ShowKnockbackDamage(game);
        // Cleared at once, so the damage is shown and the push made a single time.
        game.knockbackDirection = 0;
        // Ending a skill may have stopped the command; the knock-back still happens.
        game.currentCommand = MOTION_DAMAGE_MOVE;
    }
    // Reads the command afresh, since StopUsingSkill and the knock-back may both have changed it
    // after the copy above.
    switch (game.currentCommand) {
        case MOTION_ATTACK:
            SendAttack(game);
            break;
        case MOTION_MOVE:
        case MOTION_RUN:
        case MOTION_DAMAGE_MOVE:
            SendWalk(game);
            break;
        case MOTION_MAGIC:
            SendMotion(game, MOTION_MAGIC, game.playerDirection, game.castSpell, 0, 0, 0);
            PlacePlayer(game, MOTION_MAGIC, game.castSpell, 0, 0, 0);
            LockCommand(game);
            // The cast now waits for its target: the next left press on the world goes to
            // UseSelectionAt.
            game.targeting = 1;
            game.currentCommand = MOTION_STOP;
            ShowSpellName(game);
            break;
        case MOTION_PICK_UP:
            SendMotion(game, MOTION_PICK_UP, game.playerDirection, 0, 0, 0, 0);
            PlacePlayer(game, MOTION_PICK_UP, 0, 0, 0, 0);
            game.commandReady = 0;
            game.currentCommand = MOTION_STOP;
            break;
        case MOTION_ATTACK_MOVE:
            SendAttackMove(game);
            break;
        default:
            break;
    }
}

// Directions run from 1 to 8 and wrap: sense 0 takes 8 to 1, the other sense takes 1 to 8.
int NextDirection(int dir, int sense) {
    if (sense == 0) return dir % 8 + 1;
    return dir == 1 ? 8 : dir - 1;
}

// The first of the direction and the next two in the turn sense whose cell is free.
int FirstFreeDirection(CGame& game, int x, int y, int dir, bool retry) {
    if (game.mapData == nullptr) return DIR_NONE;
    // The turn sits in the loop header, so a skipped cell also moves on. From direction 1 the
    // tries are 1, 2, 3 with sense 0 and 1, 8, 7 otherwise.
    for (int i = 0; i < 3; ++i, dir = NextDirection(dir, game.walkSecondPass)) {
        int dx = 0;
        int dy = 0;
        DirectionStep(dir, dx, dy);
        const int nx = x + dx;
        const int ny = y + dy;
        if (retry && game.pathRetry == 1 && nx == game.blockedCellX && ny == game.blockedCellY) {
            // Cleared at the first hit, so the remembered cell is passed over once and may be
            // tried again later.
            game.pathRetry = 0;
            continue;
        }
        if (game.mapData->IsCellFree(nx, ny) != 0) return dir;
    }
    return DIR_NONE;
}

}  // namespace

int ChooseStepDirection(CGame& game, int x, int y, int targetX, int targetY, int retry) {
    if (x == targetX && y == targetY) return DIR_NONE;
    const int dir = game.misc.GetDirection(x, y, targetX, targetY);
    if (dir == DIR_NONE) return DIR_NONE;
    // Only a retry of exactly 1 may use up pathRetry. Simulated walks pass 0 and leave it for the
    // real step.
    return FirstFreeDirection(game, x, y, dir, retry == 1);
}

int ChooseConfusedStepDirection(CGame& game, int x, int y, int targetX, int targetY) {
    if (x == targetX && y == targetY) return DIR_NONE;
    // The search starts from the opposite direction, then makes the same three tries as a normal
    // step, without regard to pathRetry.
    const int dir = game.misc.GetReverseDirection(x, y, targetX, targetY);
    if (dir == DIR_NONE) return DIR_NONE;
    return FirstFreeDirection(game, x, y, dir, false);
}

void ChooseTurnSense(CGame& game) {
    int steps[2] = {0, 0};
    for (int sense = 0; sense < 2; ++sense) {
        // FirstFreeDirection reads the turn sense from this field, so each simulated walk has to
        // set it first.
        game.walkSecondPass = sense;
        int x = game.playerX;
        int y = game.playerY;
        // The walk ends on arrival, when none of three directions is free, or at the step limit,
        // which keeps it from circling an obstacle without end. Only local copies of the position
        // move.
        while (steps[sense] <= kSimulatedStepLimit) {
            const int dir =
                ChooseStepDirection(game, x, y, game.destinationX, game.destinationY, 0);
            if (dir == DIR_NONE) break;
            int dx = 0;
            int dy = 0;
            DirectionStep(dir, dx, dy);
            x += dx;
            y += dy;
            ++steps[sense];
        }
    }
    game.walkSecondPass = steps[0] <= steps[1] ? 1 : 0;
}

int PlayerWeaponCode(const CGame& game) {
    // Takes bits 4 to 11 of the word, so the result lies between 0 and 255: 0x1234 gives 0x23,
    // which is 35.
    return (static_cast<uint16_t>(game.playerAppearance[1]) >> 4) & 0xFF;
}

int GetAttackType(const CGame& game) {
    struct KindRow {
        int from, to;
        int readyMastered, readyOnly, notReady;
    };
    // Earlier rows win: 7, 15 and 18 before the rest of 3-19.
    constexpr KindRow kKinds[] = {
        {0, 0, 20, 1, 1},   {1, 2, 21, 1, 1},   {7, 7, 22, 1, 1},   {18, 18, 22, 1, 1},
        {15, 15, 30, 5, 5}, {3, 19, 23, 1, 1},  {29, 29, 23, 1, 1}, {33, 33, 23, 1, 1},
        {20, 28, 24, 1, 1}, {30, 32, 26, 1, 1}, {34, 39, 27, 1, 1}, {40, 255, 25, 2, 2},
    };
    const int code = PlayerWeaponCode(game);
    const int skill = game.GetWeaponSkill();
    // Ready needs both a stored critCount and the Alt key held this frame, which ProcessCommand
    // puts in attackSkillFlag.
    const bool ready = game.critCount > 0 && game.attackSkillFlag == 1;
    const bool mastered = skill >= 0 && skill < static_cast<int>(std::size(game.skillLevels)) &&
                          game.skillLevels[skill] == kMastered;
    // Code 15 shows why the order counts: it meets its own row first and gives 30 when ready and
    // mastered, else 5. In the 3 to 19 row it would give 23 or 1.
    for (const KindRow& row : kKinds) {
        if (code < row.from || code > row.to) continue;
        if (!ready) return row.notReady;
        return mastered ? row.readyMastered : row.readyOnly;
    }
    // The rows cover 0 to 255, the full range of PlayerWeaponCode, so this is only a fallback.
    return 1;
}

// dx and dy must be absolute distances; a negative one would pass every test here. Neighbouring
// cells, diagonals included, are in reach of any weapon.
bool AttackReaches(const CGame& game, int dx, int dy, int targetType) {
    if (dx <= 1 && dy <= 1) return true;
    if (dx <= 2 && dy <= 2 &&
        (Contains(kLargeTargetTypes, targetType) || game.drawOwnerType == kLargeDrawnType)) {
        return true;
    }
    const int skill = game.GetWeaponSkill();
    const bool ready = game.critCount > 0 && game.attackSkillFlag == 1;
    const bool mastered = skill >= 0 && skill < static_cast<int>(std::size(game.skillLevels)) &&
                          game.skillLevels[skill] == kMastered;
    const int kind = GetAttackType(game);
    // Reach is a square, not a circle: an offset of (4, 4) is within 4.
    const auto within = [&](int reach) { return dx <= reach && dy <= reach; };
    switch (skill) {
        // Skill 6 is given no limit of distance.
        case 6:
            return true;
        case 8:
            // The kind is asked before readiness: weapon code 15 gives kind 5 and a reach of 3
            // without either condition, and kind 30 a reach of 5. Other weapons of this skill need
            // both for a reach of 3.
            if (kind == 30) return within(5);
            if (kind == 5) return within(3);
            return ready && mastered && within(3);
        case 9:
            return ready && mastered && within(4);
        case 10:
        case 14:
        case 21:
            return ready && mastered && within(2);
        default:
            return false;
    }
}

void CGame::ProcessCommand(int16_t mouseX, int16_t mouseY, int16_t cellX, int16_t cellY,
                           int leftDown, int rightDown) {
    // An observer gives no commands: the frame ends here whether or not the view may scroll.
    if (observing == 1) {
        if (mapDataFlag == 0) ScrollObserver(*this, mouseX, mouseY);
        return;
    }
    // Refreshed before any command is chosen, because GetAttackType and AttackReaches read it in
    // this same frame.
    attackSkillFlag = host.input().IsKeyDown(platform::vk::kMenu) ? 1 : 0;
    const bool left = leftDown != 0;
    const bool right = rightDown != 0;

    bool world = false;  // the world command runs this frame
    bool send = true;    // the pending command may be sent
    switch (mousePressState) {
        case kPressIdle:
            if (left) {
                const int pressed = DispatchDialogPress(*this, mouseX, mouseY, 1);
                if (pressed == 1) {
                    mousePressState = kPressOnDialog;
                    return;
                }
                // Any other answer ends the frame with the state still idle, so a button held down
                // is offered to the dialogs again next frame.
                if (pressed != 0) return;
                // From here the press belongs to the world until release, and a pointer that
                // passes over a dialog meanwhile does not reach it.
                mousePressState = kPressOnWorld;
                if (PressHotSpot(*this, mouseX, mouseY)) {
                    mousePressState = kPressTaken;
                    return;
                }
            } else if (right && DispatchDialogPress(*this, mouseX, mouseY, 2) == 1) {
                mousePressState = kPressTaken;
                return;
            }
            world = true;
            break;
        case kPressOnWorld:
            if (!left) mousePressState = kPressIdle;
            world = true;
            break;
        case kPressTaken:
            // Until both buttons are up the world sees no press (the held button neither walks
            // nor turns the player); a pending walk goes on, as after a press on a dialog.
            if (!left && !right) {
                mousePressState = kPressIdle;
                world = true;
                break;
            }
            send = currentCommand == MOTION_MOVE || currentCommand == MOTION_RUN;
            break;
        case kPressOnDialog:
        case kPressDragging:
            if (!left) {
                if (mousePressState == kPressOnDialog) {
                    // ReleaseOnDialog sets the idle state itself; the drag branch has to do it
                    // here.
                    ReleaseOnDialog(*this, mouseX, mouseY);
                } else {
                    ReleaseDialogDrag(*this, mouseX, mouseY);
                    mousePressState = kPressIdle;
                }
                // If the right button is still down the world waits one frame, and the idle state
                // then offers that press to the dialogs first.
                world = !right;
                break;
            }
            if (mousePressState == kPressDragging) MoveDraggedDialog(*this, mouseX, mouseY);
            // On such a cell, with no motion unconfirmed, the world command runs even though a
            // dialog holds the press. The test stands before the drag test, so no drag begins in
            // that frame.
            if (mapData != nullptr && mapData->IsDangerousCell(playerX, playerY) != 0 &&
                unconfirmedCommands == 0) {
                world = true;
            } else if (mouseX != pressX || mouseY != pressY) {
                mousePressState = kPressDragging;
                if (!MovePressPoint(*this, mouseX, mouseY)) mousePressState = kPressIdle;
                send = false;
            } else {
                send = currentCommand == MOTION_MOVE || currentCommand == MOTION_RUN;
            }
            break;
        default:
            mousePressState = kPressIdle;
            break;
    }
    if (world && !WorldCommand(*this, mouseX, mouseY, cellX, cellY, left, right)) return;
    // Comes last, so a command chosen above goes out in the same frame, and a pending walk takes
    // its next step even without a press.
    if (send) SendCommand(*this);
}
