// The character creation screen: the name, the look and the six stats of a new character,
// the class presets and the preview with the derived hit, mana and stamina points.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actors/actors.h"
#include "actors/owner_appearance.h"
#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "net/message_ids.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "screens/screen_kit.h"
#include "screens/screen_texts.h"
#include "screens/screens.h"
#include "world/motion_codes.h"

namespace {

using namespace screen_kit;

constexpr int8_t kArtSprite = 71;
constexpr int8_t kPanelSprite = 58;
constexpr int kPanelFrame = 0;
constexpr int kFormFrame = 69;
constexpr uint8_t kNameInputLength = 11;

// The form is laid out for 640x480 and moved by this offset at the larger sizes; its click
// rectangles and hover areas move with it, so that they lie on the arrows and buttons drawn.
constexpr std::array<Point, 3> kOffsets = {{{0, 0}, {80, 60}, {192, 144}}};

// The first three of the six focus positions have names; 4, 5 and 6 are the Warrior, Mage and
// Priest buttons, reached as kFocusCreate plus the index in kButtons.
enum CreateFocus : uint8_t { kFocusName = 1, kFocusCreate, kFocusCancel };
constexpr uint8_t kFocusCount = 6;

// A stat value and the points still unspent always trade one for one, so the six stats plus
// newCharacterPointsLeft stay at this total. Six stats at the lowest value take 60 and leave 10
// points to spend; with at most 4 points per stat, these need at least three stats.
constexpr int kStatTotal = 70;
constexpr int16_t kLowestStat = 10;
constexpr int16_t kHighestStat = 14;
constexpr size_t kLookCount = 5;
constexpr size_t kStatCount = 6;
// The values before this index are the five look values, in the order of kLookRows.
constexpr size_t kFirstStatValue = 5;  // index of strength in newCharacterValues

// A closed range of coordinates; the arrow columns use it for x as well, with top as the left edge
// and bottom as the right one.
struct Rows {
    int top;
    int bottom;
};

// The look rows: the value they change and its range, both arrows wrapping round.
struct LookRow {
    Rows rows;
    int16_t lowest;
    int16_t highest;
};
// The index of a row here is also the index of its value in newCharacterValues, so the order of
// the rows must not change alone. RandomizeNewCharacter repeats the ranges and has to agree with
// them.
constexpr std::array<LookRow, kLookCount> kLookRows = {{
    {{156, 169}, 1, 2},   // gender
    {{171, 184}, 1, 3},   // skin colour
    {{186, 199}, 0, 7},   // hair style
    {{201, 214}, 0, 15},  // hair colour
    {{216, 229}, 0, 7},   // underwear colour
}};
constexpr std::array<Rows, kStatCount> kStatRows = {
    {{276, 289}, {291, 304}, {306, 319}, {321, 334}, {336, 349}, {351, 364}}};
constexpr Rows kArrowLeft = {236, 257};  // x ranges of the two arrows of a row
constexpr Rows kArrowRight = {259, 280};
constexpr Box kNameRect = {69, 110, 279, 127};

// The buttons in focus order from create: create, cancel, Warrior, Mage, Priest.
struct Button {
    int x;
    int frame;  // + 1 when focused
};
// The position in this table carries meaning: it gives the focus number, the click item and, from
// the third button on, the preset in kPresets.
constexpr std::array<Button, 5> kButtons = {{{384, 24}, {500, 16}, {60, 67}, {145, 65}, {230, 63}}};
constexpr int kButtonWidth = 72;
constexpr Rows kButtonRows = {445, 460};

// Strength, vitality, dexterity, intelligence, magic and charisma of each class preset.
constexpr std::array<std::array<int16_t, kStatCount>, 3> kPresets = {{
    {14, 12, 14, 10, 10, 10},  // Warrior
    {10, 12, 10, 14, 14, 10},  // Mage
    {14, 10, 10, 10, 12, 14},  // Priest
}};

// Looks first, then stats, the same order as kLabelY, which is read with the same index.
constexpr std::array<const char*, kLookCount + kStatCount> kLabels = {
    "Gender",   "Skin Color", "Hair Style",   "Hair Color", "Underwear Color", "Strength",
    "Vitality", "Dexterity",  "Intelligence", "Magic",      "Charisma"};
constexpr std::array<int, kLookCount + kStatCount> kLabelY = {160, 175, 190, 205, 220, 275,
                                                              292, 309, 326, 343, 360};
constexpr std::array<int, kStatCount> kStatValueY = {277, 293, 309, 325, 341, 357};

// Gives the six stats one index although charisma is kept outside the array: 0 to 4 map to
// newCharacterValues[5] to [9], and 5 to newCharacterCha. The result is a reference, so callers
// also write through it.
int16_t& Stat(CGame& game, size_t k) {
    return k < kStatCount - 1 ? game.newCharacterValues[kFirstStatValue + k] : game.newCharacterCha;
}

int StatSum(CGame& game) {
    int sum = 0;
    for (size_t k = 0; k < kStatCount; ++k) sum += Stat(game, k);
    return sum;
}

Box Arrow(const Rows& x, const Rows& y) {
    return {x.top, y.top, x.bottom, y.bottom};
}

Box ButtonBox(size_t button) {
    const int x = kButtons[button].x;
    return {x, kButtonRows.top, x + kButtonWidth, kButtonRows.bottom};
}

// Overwrites whatever the player had spent. Each preset adds up to 70, for example 14 + 12 + 14 +
// 10 + 10 + 10 for the Warrior, so no points are left and the create button then depends on the
// name alone.
void ApplyPreset(CGame& game, size_t preset) {
    for (size_t k = 0; k < kStatCount; ++k) Stat(game, k) = kPresets[preset][k];
    game.newCharacterPointsLeft = kStatTotal - StatSum(game);
}

// An arrow of a look row: the left one goes down, the right one up, both wrapping round.
void StepLook(CGame& game, size_t look, bool up) {
    const LookRow& row = kLookRows[look];
    int16_t& value = game.newCharacterValues[look];
    value = static_cast<int16_t>(value + (up ? 1 : -1));
    // Wrapping relies on steps of one: gender 2 going up becomes 3 and returns to 1, and hair
    // colour 0 going down becomes -1 and turns to 15.
    if (value < row.lowest) value = row.highest;
    if (value > row.highest) value = row.lowest;
}

// An arrow of a stat row: the left one spends a point, the right one gives it back.
void StepStat(CGame& game, size_t stat, bool spend) {
    int16_t& value = Stat(game, stat);
    // With no points left, or at either limit of the stat, the click changes nothing. Both
    // branches move the stat and the points together, which keeps their total at 70.
    if (spend && game.newCharacterPointsLeft > 0 && value < kHighestStat) {
        ++value;
        --game.newCharacterPointsLeft;
    } else if (!spend && value > kLowestStat) {
        --value;
        ++game.newCharacterPointsLeft;
    }
}

// Sends the form; true when the request started.
bool CreateNewCharacter(CGame& game, int ready) {
    // The value of ready comes from the drawing of the same frame and already covers the name and
    // the points.
    if (ready == 0 || game.misc.IsAlphanumeric(game.newCharacterName) == 0) return false;
    SetField(game.playerName, game.newCharacterName);
    game.StartLoginRequest(MSG_CREATE_CHARACTER, "22");
    game.createCharacterMouse.reset();
    return true;
}

// A click on one of the 28 rectangles; true when the screen was left.
bool ActOnClick(CGame& game, int item, int ready) {
    // Items are numbered in the order ScreenCreateCharacter adds the rectangles: 1 is the name, 2
    // to 23 are the 22 arrows in left and right pairs, and 24 to 28 are the buttons. Item 14, for
    // example, gives row 6 and a left arrow, which is stat 1, so it spends a point on vitality.
    const int arrows = static_cast<int>(2 * (kLookCount + kStatCount));
    if (item == 1) {
        game.menuFocus = kFocusName;
    } else if (item >= 2 && item < 2 + arrows) {
        const size_t row = static_cast<size_t>(item - 2) / 2;
        const bool left = (item - 2) % 2 == 0;
        if (row < kLookCount) {
            StepLook(game, row, !left);
        } else {
            StepStat(game, row - kLookCount, left);
        }
    } else if (item >= 2 + arrows && item < 2 + arrows + static_cast<int>(kButtons.size())) {
        const size_t button = static_cast<size_t>(item - 2 - arrows);
        const uint8_t focus = static_cast<uint8_t>(kFocusCreate + button);
        // A click on a button without the focus only focuses it; the button acts when it already
        // has the focus. HoverHelp focuses the button under the mouse at the end of a frame, so a
        // click after resting on a button acts at once.
        if (game.menuFocus != focus) {
            game.menuFocus = focus;
        } else if (focus == kFocusCreate) {
            return CreateNewCharacter(game, ready);
        } else if (focus == kFocusCancel) {
            game.createCharacterMouse.reset();
            game.SetGameMode(MODE_SELECT_CHARACTER);
            return true;
        } else {
            // Buttons 0 and 1 are create and cancel, so button 2 is preset 0.
            ApplyPreset(game, button - 2);
        }
    }
    return false;
}

// The help of what the mouse points at; pointing at a button also focuses it.
const HelpLines* HoverHelp(CGame& game, const MouseReading& mouse, Point o) {
    // Taking the offset away brings the mouse back to the 640x480 layout in which all the ranges
    // below are given.
    const int x = mouse.x - o.x;
    const int y = mouse.y - o.y;
    if (x >= -58 && x <= 279 && y >= kNameRect.top && y <= kNameRect.bottom) {
        return &kCreateHelpName;
    }
    for (size_t i = 0; i < kLookCount; ++i) {
        // The area is wider than the two arrows, so that pointing at the label of the row brings
        // up its help too.
        if (x >= 53 && x <= 293 && y >= kLookRows[i].rows.top && y <= kLookRows[i].rows.bottom) {
            return &kCreateHelpLooks[i];
        }
    }
    for (size_t i = 0; i < kStatCount; ++i) {
        if (x >= 69 && x <= 272 && y >= kStatRows[i].top && y <= kStatRows[i].bottom) {
            return &kCreateHelpStats[i];
        }
    }
    for (size_t b = 0; b < kButtons.size(); ++b) {
        if (!Inside(ButtonBox(b), x, y)) continue;
        // This changes the focus after the frame was drawn. The next frame lights the button and,
        // if the name was being typed, ends the text input.
        game.menuFocus = static_cast<uint8_t>(kFocusCreate + b);
        if (b == 0) return &CreateButtonHelp(game.newCharacterName, game.newCharacterPointsLeft);
        return &kCreateHelpButtons[b];
    }
    return nullptr;
}

}  // namespace

// Names the first thing that keeps the form from being sent: no name, then unspent points, then a
// name that is not alphanumeric. These are the conditions DrawCreateCharacter combines into ready,
// so the two must change together. The name must not be null.
const HelpLines& CreateButtonHelp(const char* name, int pointsLeft) {
    if (name[0] == '\0') return kCreateHelpNoName;
    if (pointsLeft > 0) return kCreateHelpPointsLeft;
    if (CMisc().IsAlphanumeric(name) == 0) return kCreateHelpBadName;
    return kCreateHelpButtons[0];
}

// The halves are integer divisions, so an odd strength or intelligence loses its half point. The
// Warrior preset (strength 14, vitality 12, intelligence 10, magic 10) gives 7 + 36 + 2 = 45 hit
// points, 5 + 20 + 2 = 27 mana points and 28 + 2 = 30 stamina points.
DerivedPoints NewCharacterPoints(int strength, int vitality, int intelligence, int magic) {
    return {strength / 2 + vitality * 3 + 2, intelligence / 2 + magic * 2 + 2, strength * 2 + 2};
}

// Runs before the switch to the creation mode. Only the look is random; the stats all start at the
// lowest value. The points left are not set here but worked out from the stats on the first frame
// of the creation screen.
void screens::RandomizeNewCharacter(CGame& game) {
    game.newCharacterValues[0] = static_cast<int16_t>(game.host.random().Next() % 2 + 1);
    game.newCharacterValues[1] = static_cast<int16_t>(game.host.random().Next() % 3 + 1);
    game.newCharacterValues[2] = static_cast<int16_t>(game.host.random().Next() % 8);
    game.newCharacterValues[3] = static_cast<int16_t>(game.host.random().Next() % 16);
    game.newCharacterValues[4] = static_cast<int16_t>(game.host.random().Next() % 8);
    for (size_t k = 0; k < kStatCount; ++k) Stat(game, k) = kLowestStat;
}

// Draws the form and returns 1 when it may be sent, else 0; the caller passes this on to the click
// handling and does the flip itself.
int screens::DrawCreateCharacter(CGame& game, const char* name, int mouseX, int mouseY,
                                 int pointsLeft) {
    const Point o = BySize(kOffsets);
    game.display.ClearDrawSurface();
    DrawFullScreenBackground(game);
    game.DrawInterfaceSprite(kPanelSprite, o.x + 24, o.y + 50, kPanelFrame, 1, 0);
    game.DrawInterfaceSprite(kArtSprite, o.x, o.y, kFormFrame, 1, 0);

    game.DrawCenteredText(o.x + 64, o.x + 282, o.y + 90, "Enter a character name.", 5, 5, 5);
    game.DrawCenteredText(o.x + 57, o.x + 191, o.y + 110, "Character Name", 5, 5, 5);
    game.DrawCenteredText(o.x + 64, o.x + 282, o.y + 140, "Select character's gender.", 5, 5, 5);
    // With the focus on the name, the text input draws it further down instead, so the name is not
    // drawn twice.
    if (game.menuFocus != kFocusName) game.DrawText(o.x + 197, o.y + 112, name, RGB(25, 35, 25));
    for (size_t i = 0; i < kLabels.size(); ++i) {
        game.DrawText(o.x + 100, o.y + kLabelY[i], kLabels[i], RGB(5, 5, 5));
    }
    char number[16];
    for (size_t k = 0; k < kStatCount; ++k) {
        std::snprintf(number, sizeof(number), "%d", Stat(game, k));
        game.DrawText(o.x + 204, o.y + kStatValueY[k], number, RGB(25, 35, 25));
    }

    const int ready =
        pointsLeft <= 0 && name[0] != '\0' && game.misc.IsAlphanumeric(name) != 0 ? 1 : 0;
    for (size_t b = 0; b < kButtons.size(); ++b) {
        const bool focused = game.menuFocus == kFocusCreate + b;
        // The create button lights up only when the form can be sent, even if it has the focus;
        // the others need just the focus.
        const bool lit = focused && (b != 0 || ready == 1);
        game.DrawInterfaceSprite(kArtSprite, o.x + kButtons[b].x, o.y + kButtonRows.top,
                                 kButtons[b].frame + (lit ? 1 : 0), 0, 0);
    }
    if (game.menuFocus == kFocusName && game.textInputBuffer != nullptr) game.DrawTextInput(0);

    const int16_t gender = game.newCharacterValues[0];
    DrawingLook look;
    // Gender 1 with skin colours 1 to 3 gives types 1 to 3, and gender 2 gives 4 to 6: skin colour
    // 3 there is 4 + 3 - 1 = 6.
    look.ownerType = static_cast<int16_t>((gender == 2 ? 4 : 1) + game.newCharacterValues[1] - 1);
    look.direction = static_cast<int8_t>(game.previewDirection);
    // The arguments run from underwear colour over hair colour to hair style, the reverse of their
    // order in newCharacterValues.
    look.appearance[0] = ComposeAppearance1(game.newCharacterValues[4], game.newCharacterValues[3],
                                            game.newCharacterValues[2]);
    std::memcpy(look.name, game.playerName, strnlen(game.playerName, kCharacterNameChars));
    look.frame = static_cast<int8_t>(game.previewTick);
    look.motion = MOTION_MOVE;
    SetDrawingRecord(game, look);
    game.DrawNewCharacterPreview(o.x + 507, o.y + 267, game.drawOwnerType, game.frameTime);
    game.DrawCharacterPreview(0, 0, o.x + 500, o.y + 174, 0, game.frameTime, mouseX, mouseY);

    // Stat 2, dexterity, and stat 5, charisma, have no part in the derived points.
    const DerivedPoints points =
        NewCharacterPoints(Stat(game, 0), Stat(game, 1), Stat(game, 3), Stat(game, 4));
    const std::array<const char*, 3> labels = {"Hit Point", "Mana Point", "Staminar Point"};
    const std::array<int, 3> values = {points.hitPoints, points.manaPoints, points.staminaPoints};
    for (size_t i = 0; i < labels.size(); ++i) {
        const int y = o.y + 192 + 16 * static_cast<int>(i);
        game.DrawText(o.x + 445, y, labels[i], RGB(5, 5, 5));
        std::snprintf(number, sizeof(number), "%d", values[i]);
        game.DrawText(o.x + 550, y, number, RGB(25, 35, 25));
    }
    return ready;
}

// Runs one frame: set up on the first one, keys, text input brought in line with the focus,
// drawing, click, help and flip. The paths that leave the screen return before the flip and drop
// the click rectangles.
void screens::ScreenCreateCharacter(CGame& game) {
    const Point o = BySize(kOffsets);
    if (game.screenFrame == 0) {
        game.createCharacterMouse = std::make_unique<CMouseInterface>();
        const auto add = [&game, o](const Box& box) {
            AddBox(*game.createCharacterMouse, Moved(box, o));
        };
        // The order of these calls fixes the item numbers that ActOnClick takes apart; a rectangle
        // added in between would shift all those after it.
        add(kNameRect);
        for (const LookRow& row : kLookRows) {
            add(Arrow(kArrowLeft, row.rows));
            add(Arrow(kArrowRight, row.rows));
        }
        for (const Rows& rows : kStatRows) {
            add(Arrow(kArrowLeft, rows));
            add(Arrow(kArrowRight, rows));
        }
        for (size_t b = 0; b < kButtons.size(); ++b) add(ButtonBox(b));
        // After RandomizeNewCharacter this is 70 - 60 = 10.
        game.newCharacterPointsLeft = kStatTotal - StatSum(game);
        game.menuFocus = kFocusName;
        game.menuItemCount = kFocusCount;
        ConsumeEnterKey(game);
        // A move still pending from the screen before would otherwise take the focus off the name
        // on this very frame.
        ConsumeMenuMove(game);
        // Set equal to menuFocus, so that the comparison further down does not end and restart the
        // input begun here.
        game.inputFocus = kFocusName;
        game.previewTurnTime = game.frameTime;
        game.StartTextInput(o.x + 197, o.y + 110, kNameInputLength, game.newCharacterName);
        game.ClearTextInput();
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    if (game.menuMoveRequest == kMoveUp || game.menuMoveRequest == kMoveDown) {
        game.menuFocus =
            StepFocus(game.menuFocus, game.menuItemCount, game.menuMoveRequest == kMoveDown);
    }
    ConsumeMenuMove(game);
    // inputFocus remembers the focus the text input was last matched to. The difference shows up a
    // change by the keys in this frame as well as one by a click or by hovering in the frame
    // before, so those places need not handle the input themselves.
    if (game.menuFocus != game.inputFocus) {
        game.EndTextInput();
        if (game.menuFocus == kFocusName) {
            game.StartTextInput(o.x + 197, o.y + 110, kNameInputLength, game.newCharacterName);
        }
        game.inputFocus = game.menuFocus;
    }
    if (game.escapePressed == 1) {
        game.SetGameMode(MODE_SELECT_CHARACTER);
        game.createCharacterMouse.reset();
        ConsumeEscapeKey(game);
        return;
    }

    const MouseReading mouse = ReadMouse(game);
    // Drawn before the click is handled, so a stat or look changed by a click appears in the next
    // frame.
    const int ready = DrawCreateCharacter(game, game.newCharacterName, mouse.x, mouse.y,
                                          game.newCharacterPointsLeft);
    TurnPreview(game);
    DrawCursor(game, mouse, 0, game.frameTime);
    const int clicked = ClickedItem(game.createCharacterMouse.get(), mouse);
    if (clicked != 0) {
        PlayClick(game);
        // True means the click rectangles are already released and another mode or a request has
        // taken over.
        if (ActOnClick(game, clicked, ready)) return;
    }
    // Read after the click, so the help for the create button already counts the new name and
    // points.
    const HelpLines* const help = HoverHelp(game, mouse, o);
    if (help != nullptr) {
        int y = o.y + 345;
        for (const char* line : *help) {
            // Unused places at the end of a help text are null.
            if (line == nullptr) break;
            game.DrawCenteredText(o.x + 370, o.x + 580, y, line, 0, 0, 0);
            y += 16;
        }
    }
    Flip(game);
}
