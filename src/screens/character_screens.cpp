// The character selection screens: the choice among the account's four slots, the question
// when the character is still in use, and the deletion question.
#include <array>
#include <cstdio>
#include <cstring>

#include "actors/actors.h"
#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "media/display.h"
#include "media/sprite.h"
#include "net/message_ids.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace {

using namespace screen_kit;

constexpr int8_t kArtSprite = 71;
constexpr int kPanelFrame = 50;
constexpr int kFirstButtonFrame = 51;     // Start, New, Delete, change password, back
constexpr int kFirstLitButtonFrame = 56;  // the same, pointed at
constexpr int kSlotFrame = 61;
constexpr int kSelectedSlotFrame = 62;
constexpr int kSlotSpacing = 109;
constexpr int kGlowEffectSprite = 0;
constexpr int kGlowEffectFrame = 1;

constexpr uint8_t kSlotCount = 4;
enum SelectItem : uint8_t {
    kItemStart = 5,
    kItemNew,
    kItemDelete,
    kItemChangePassword,
    kItemBack,
};
constexpr int kButtonCount = 5;
constexpr int32_t kHighestDeletableLevel = 49;
constexpr uint32_t kAnimationStepMs = 100;

// The screen is laid out for 640x480 and moved by this offset at the larger sizes; its click
// rectangles move with it, so that a click acts on the slot or button drawn under it.
constexpr std::array<Point, 3> kOffsets = {{{0, 0}, {80, 60}, {192, 144}}};

struct Span {
    int from;
    int to;
};
constexpr std::array<Span, kSlotCount> kSlotColumns = {
    {{100, 210}, {211, 321}, {322, 431}, {432, 542}}};
constexpr Span kSlotRows = {50, 250};
constexpr Span kButtonColumns = {360, 545};
constexpr std::array<Span, kButtonCount> kButtonRows = {
    {{283, 315}, {316, 345}, {346, 375}, {376, 405}, {406, 435}}};

// ---- Help texts ----

constexpr int kHelpLeft = 98;
constexpr int kHelpRight = 357;
constexpr int kHelpTop = 290;
constexpr int kHelpLineStep = 15;

struct HelpText {
    int firstLine;  // 0 starts at the top row, each further line one row lower
    std::array<const char*, 6> lines;
};

constexpr std::array<HelpText, kButtonCount> kButtonHelp = {{
    {1,
     {"Log in with the selected character.", "You can log in by clicking the button",
      "or pressing the enter after selecting", "character."}},
    {2, {"Make a new character."}},
    {0,
     {"Delete the selected character. Deleted", "characters cannot be recovered. You",
      "also cannot delete a character above", "level 50. If you want to delete a ",
      "character above level 50, please send", "an e-mail to the game master."}},
    {2, {"Change the account password."}},
    {2, {"Back to the main menu."}},
}};

constexpr HelpText kHelpNoCharacter = {
    0,
    {"There is no character in this account.", "Each account can have 4 character at",
     "most. You can make a new character by", "clicking the NEW CHARACTER button or",
     "the left blank slot."}};
constexpr HelpText kHelpSomeCharacters = {
    0,
    {"You can start game by clicking START", "button, and make a new character.",
     "If you want to delete a character,", "press the DELETE CHARACTER button",
     "after you select a character which", "you want to delete."}};
constexpr HelpText kHelpFullAccount = {
    1,
    {"You can start game by clicking START", "button. If you want to delete a chara-",
     "cter, press the DELETE CHARACTER button", "after you select a character."}};

void DrawHelp(CGame& game, Point offset, const HelpText& help) {
    int y = offset.y + kHelpTop + help.firstLine * kHelpLineStep;
    for (const char* line : help.lines) {
        if (line == nullptr) break;
        game.DrawCenteredText(offset.x + kHelpLeft, offset.x + kHelpRight, y, line, 255, 255, 255);
        y += kHelpLineStep;
    }
}

// ---- Slots ----

CCharInfo* SlotEntry(CGame& game, int slot) {
    if (slot < 1 || slot > kSlotCount) return nullptr;
    return game.characters[static_cast<size_t>(slot - 1)].get();
}

// An entry of the short form has no body: it shows as a frame and cannot be entered.
bool Playable(const CCharInfo* entry) {
    return entry != nullptr && entry->gender != 0;
}

// The preview's owner type is formed from the gender and the skin colour the server sent; any
// other value would form another gender's body or a monster's, so such an entry shows no figure.
bool HasPreviewBody(const CCharInfo& entry) {
    return (entry.gender == 1 || entry.gender == 2) && entry.skinColour >= 1 &&
           entry.skinColour <= 3;
}

void FillDrawingRecord(CGame& game, const CCharInfo& entry) {
    DrawingLook look;
    look.ownerType = static_cast<int16_t>((entry.gender == 2 ? 4 : 1) + entry.skinColour - 1);
    look.direction = static_cast<int8_t>(game.previewDirection);
    std::memcpy(look.appearance, entry.appearance, sizeof(look.appearance));
    look.colourA = entry.colourWord;
    std::memcpy(look.name, entry.name, strnlen(entry.name, kCharacterNameChars));
    look.motion = MOTION_MOVE;
    look.frame = static_cast<int8_t>(game.previewTick);
    SetDrawingRecord(game, look);
}

// A value that runs to its limit and back, one step per call.
void Pulse(int32_t& value, int32_t& towardLimit, int32_t limit) {
    const int32_t step = limit > 0 ? 1 : -1;
    if (value == 0) towardLimit = 1;
    if (value == limit) towardLimit = 0;
    value += towardLimit != 0 ? step : -step;
}

// The selection screen's animation: the preview and the three glare pulses, one step per
// 100 ms; the questions step only the preview.
void StepAnimation(CGame& game, bool withPulses) {
    if (game.frameTime - game.screenAnimationTime <= kAnimationStepMs) return;
    game.screenAnimationTime = game.frameTime;
    if (withPulses) {
        PulseSelectionGlares(game);
        Pulse(game.glarePulse2, game.glarePulse2Rising, -50);
    }
    StepPreview(game);
}

void CreateCharacter(CGame& game) {
    screens::RandomizeNewCharacter(game);
    game.selectCharacterMouse.reset();
    game.SetGameMode(MODE_CREATE_CHARACTER);
}

// Asks to enter the world with the character of a slot; true when the request started.
bool EnterGame(CGame& game, const CCharInfo& entry) {
    SetField(game.playerName, entry.name);
    SetPlayerValue(game, PlayerValue::kLevel, entry.level);
    if (game.misc.HasNoSpaces(game.playerName) == 0) return false;
    for (const int slot : {54, 52}) {
        CSprite* const sprite = game.SpriteAt(slot);
        if (sprite != nullptr) sprite->ReleaseSurface();
    }
    game.enterGameSubType = static_cast<int16_t>(MSG_ENTER_GAME_NORMAL);
    game.StartLoginRequest(MSG_ENTER_GAME, "33");
    SetField(game.mapName, entry.mapName);
    game.selectCharacterMouse.reset();
    return true;
}

// Enter, or a second click, on a slot: create on an empty one, enter with a character; true
// when the screen was left.
bool ActOnSlot(CGame& game, int slot) {
    const CCharInfo* const entry = SlotEntry(game, slot);
    if (entry == nullptr) {
        CreateCharacter(game);
        return true;
    }
    return Playable(entry) && EnterGame(game, *entry);
}

// ---- The two questions over the selection screen ----

constexpr Box kYesButton = {200, 244, 274, 264};
constexpr Box kNoButton = {370, 244, 444, 264};
constexpr int kYesFrame = 18;  // + 1 when pointed at
constexpr int kNoFrame = 2;
constexpr uint8_t kDarkerFromFrame = 6;

enum class Answer { kNone, kYes, kNo };

void StartQuestion(CGame& game, Point box) {
    game.questionMouse = std::make_unique<CMouseInterface>();
    for (const Box& button : {kYesButton, kNoButton}) {
        AddBox(*game.questionMouse, Moved(button, box));
    }
    ConsumeEnterKey(game);
    ConsumeMenuMove(game);
    game.screenAnimationTime = game.frameTime;
    game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
}

// The darkened selection screen under a question box at boxY.
void DrawQuestionBackground(CGame& game, Point box, int boxY) {
    screens::DrawSelectCharacter(game, 0, 0, 0, 0, 0);
    const Box screen = ScreenBox();
    const int passes = game.screenFrame >= kDarkerFromFrame ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        game.display.ShadeBox(screen.left, screen.top, screen.right, screen.bottom, SHADE_HALF);
    }
    DrawSpriteFrame(game, kMessageBoxSprite, box.x + 162, box.y + boxY, kMessageBoxFrame,
                    game.frameTime);
}

void BackToSelection(CGame& game) {
    game.questionMouse.reset();
    game.SetGameMode(MODE_SELECT_CHARACTER);
}

// Draws Yes and No, steps the preview and reads the click. No goes back to the selection;
// without an answer the frame is finished here (cursor and flip).
Answer QuestionButtons(CGame& game, Point box, const MouseReading& mouse) {
    const Box yes = Moved(kYesButton, box);
    const Box no = Moved(kNoButton, box);
    game.DrawInterfaceSprite(kArtSprite, yes.left, yes.top,
                             kYesFrame + (Inside(yes, mouse.x, mouse.y) ? 1 : 0), 0, 0);
    game.DrawInterfaceSprite(kArtSprite, no.left, no.top,
                             kNoFrame + (Inside(no, mouse.x, mouse.y) ? 1 : 0), 0, 0);
    StepAnimation(game, false);
    const int clicked = ClickedItem(game.questionMouse.get(), mouse);
    if (clicked == 0) {
        DrawCursor(game, mouse, 0, game.frameTime);
        Flip(game);
        return Answer::kNone;
    }
    PlayClick(game);
    game.questionMouse.reset();
    if (clicked == 1) return Answer::kYes;
    BackToSelection(game);
    return Answer::kNo;
}

// The start of a question's frame; false when Esc answered it (back to the selection).
bool QuestionGoesOn(CGame& game, Point box, bool clearsEscape) {
    if (game.screenFrame == 0) {
        StartQuestion(game, box);
        if (clearsEscape) ConsumeEscapeKey(game);
    }
    AdvanceScreenFrame(game, kScreenFrameHold);
    if (game.escapePressed != 1) return true;
    ConsumeEscapeKey(game);
    BackToSelection(game);
    return false;
}

}  // namespace

void screens::DrawSelectCharacter(CGame& game, int ignored1, int ignored2, int mouseX, int mouseY,
                                  int form) {
    (void)ignored1;
    (void)ignored2;
    const Point o = BySize(kOffsets);
    game.display.ClearDrawSurface();
    DrawFullScreenBackground(game);
    game.DrawInterfaceSprite(kArtSprite, o.x, o.y, kPanelFrame, 0, 0);

    int occupied = 0;
    char number[16];
    for (int j = 0; j < kSlotCount; ++j) {
        const int x = o.x + kSlotSpacing * j;
        const bool selected = form == 0 && game.menuFocus == j + 1;
        DrawSpriteFrame(game, kArtSprite, x + 103, o.y + 54,
                        selected ? kSelectedSlotFrame : kSlotFrame, game.frameTime);
        const CCharInfo* const entry = game.characters[static_cast<size_t>(j)].get();
        if (entry == nullptr) continue;
        ++occupied;
        FillDrawingRecord(game, *entry);
        const std::string name = FieldText(entry->name);
        if (entry->gender == 0 || game.misc.HasNoSpaces(name.c_str()) == 0) continue;
        if (HasPreviewBody(*entry)) {
            CSprite* const glow = game.effectSprites[kGlowEffectSprite].get();
            if (glow != nullptr)
                glow->DrawAdditive(x + 157, o.y + 148, kGlowEffectFrame, game.frameTime);
            game.DrawCharacterPreview(0, 0, x + 157, o.y + 148, 0, game.frameTime, 0, 0);
        }
        game.DrawText(x + 112, o.y + 180, name.c_str(), RGB(51, 0, 51));
        std::snprintf(number, sizeof(number), "%d", entry->level);
        game.DrawText(x + 138, o.y + 196, number, RGB(51, 0, 51));
        std::snprintf(number, sizeof(number), "%d", entry->experience);
        game.DrawText(x + 138, o.y + 211, number, RGB(51, 0, 51));
    }
    for (int b = 0; b < kButtonCount; ++b) {
        game.DrawInterfaceSprite(kArtSprite, o.x, o.y, kFirstButtonFrame + b, 0, 0);
    }

    const bool inColumn = mouseX > o.x + kButtonColumns.from && mouseX < o.x + kButtonColumns.to;
    for (int b = 0; b < kButtonCount; ++b) {
        const Span rows = kButtonRows[static_cast<size_t>(b)];
        if (inColumn && mouseY >= o.y + rows.from && mouseY <= o.y + rows.to) {
            game.DrawInterfaceSprite(kArtSprite, o.x, o.y, kFirstLitButtonFrame + b, 0, 0);
            DrawHelp(game, o, kButtonHelp[static_cast<size_t>(b)]);
            return;
        }
    }
    if (occupied == 0) {
        DrawHelp(game, o, kHelpNoCharacter);
    } else if (occupied < kSlotCount) {
        DrawHelp(game, o, kHelpSomeCharacters);
    } else {
        DrawHelp(game, o, kHelpFullAccount);
    }
}

void screens::ScreenSelectCharacter(CGame& game) {
    const Point o = BySize(kOffsets);
    // The stall of the character that logged out is closed, on every frame.
    game.ForgetOwnStallOpen();
    if (game.screenFrame == 0) {
        dayNightMode = DAYNIGHT_DAY;
        game.ResetGameState();
        game.selectCharacterMouse = std::make_unique<CMouseInterface>();
        for (const Span& column : kSlotColumns) {
            game.selectCharacterMouse->AddRect(o.x + column.from, o.y + kSlotRows.from,
                                               o.x + column.to, o.y + kSlotRows.to);
        }
        for (const Span& rows : kButtonRows) {
            game.selectCharacterMouse->AddRect(o.x + kButtonColumns.from, o.y + rows.from,
                                               o.x + kButtonColumns.to, o.y + rows.to);
        }
        game.menuItemCount = kSlotCount;
        if (game.menuFocus < 1 || game.menuFocus > kSlotCount) game.menuFocus = 1;
        ConsumeMenuMove(game);
        ConsumeEnterKey(game);
        game.screenAnimationTime = game.frameTime;
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    if (game.menuMoveRequest == kMoveRight || game.menuMoveRequest == kMoveLeft) {
        game.menuFocus = StepFocus(game.menuFocus, kSlotCount, game.menuMoveRequest == kMoveRight);
    }
    ConsumeMenuMove(game);

    if (game.escapePressed == 1) {
        game.SetGameMode(MODE_MAIN_MENU);
        game.selectCharacterMouse.reset();
        ConsumeEscapeKey(game);
        return;
    }
    if (game.enterPressed == 1) {
        PlayClick(game);
        ConsumeEnterKey(game);
        if (ActOnSlot(game, game.menuFocus)) return;
    }

    const MouseReading mouse = ReadMouse(game);
    DrawSelectCharacter(game, 0, 0, mouse.x, mouse.y, 0);
    StepAnimation(game, true);
    DrawCursor(game, mouse, 0, game.frameTime);

    const int clicked = ClickedItem(game.selectCharacterMouse.get(), mouse);
    if (clicked != 0) PlayClick(game);
    const CCharInfo* const selected = SlotEntry(game, game.menuFocus);
    if (clicked >= 1 && clicked <= kSlotCount) {
        if (clicked != game.menuFocus) {
            game.menuFocus = static_cast<uint8_t>(clicked);
        } else if (ActOnSlot(game, clicked)) {
            return;
        }
    } else if (clicked == kItemStart) {
        if (Playable(selected) && EnterGame(game, *selected)) return;
    } else if (clicked == kItemNew) {
        if (game.characterCount < kSlotCount) {
            CreateCharacter(game);
            return;
        }
    } else if (clicked == kItemDelete) {
        if (selected != nullptr && selected->level <= kHighestDeletableLevel) {
            game.enterGameSubType = game.menuFocus;
            game.selectCharacterMouse.reset();
            game.SetGameMode(MODE_DELETE_CHARACTER);
            return;
        }
    } else if (clicked == kItemChangePassword || clicked == kItemBack) {
        game.selectCharacterMouse.reset();
        game.SetGameMode(clicked == kItemBack ? MODE_MAIN_MENU : MODE_CHANGE_PASSWORD);
        return;
    }
    Flip(game);
    ReportShownOnce(game, game.selectCharacterReported, "select-character");
}

void screens::ScreenCharacterInUse(CGame& game) {
    const Point box = BoxOffset();
    if (!QuestionGoesOn(game, box, true)) return;

    const MouseReading mouse = ReadMouse(game);
    DrawQuestionBackground(game, box, 130);
    game.DrawBitmapText(box.x + 258, box.y + 160, "Character on Use", 7, 0, 0);
    game.DrawCenteredText(box.x + 178, box.x + 453, box.y + 195, "Character in Use", 0, 0, 0);
    game.DrawCenteredText(box.x + 178, box.x + 453, box.y + 215, "Account in use. Would you", 0, 0,
                          0);
    if (QuestionButtons(game, box, mouse) != Answer::kYes) return;
    // The name, level and map code stay those the selection screen stored.
    game.enterGameSubType = static_cast<int16_t>(MSG_ENTER_GAME_FORCE);
    game.StartLoginRequest(MSG_ENTER_GAME, "33");
}

void screens::ScreenDeleteCharacter(CGame& game) {
    const Point box = BoxOffset();
    const CCharInfo* const entry = SlotEntry(game, game.enterGameSubType);
    if (!QuestionGoesOn(game, box, false)) return;

    const MouseReading mouse = ReadMouse(game);
    DrawQuestionBackground(game, box, 125);
    game.DrawBitmapText(box.x + 258, box.y + 160, "Delete Character", 7, 0, 0);
    game.DrawText(box.x + 215, box.y + 195, "Character Name", RGB(5, 5, 5));
    game.DrawText(box.x + 335, box.y + 199, "__________", RGB(5, 5, 5));
    if (entry != nullptr) {
        game.DrawText(box.x + 335, box.y + 195, FieldText(entry->name).c_str(), RGB(25, 35, 25));
    }
    game.DrawCenteredText(box.x + 178, box.x + 453, box.y + 220,
                          "Do you want to delete the character above?", 0, 0, 0);
    if (QuestionButtons(game, box, mouse) != Answer::kYes) return;
    // A slot that no longer holds a character has nothing to delete.
    if (entry == nullptr) {
        BackToSelection(game);
    } else {
        game.StartLoginRequest(MSG_DELETE_CHARACTER, "33");
    }
}
