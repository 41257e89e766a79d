// The pieces every front-end screen is made of: layout row, mouse, frames, flip and focus.
#include "screens/screen_kit.h"

#include "core/core.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace screen_kit {

namespace {

// Row of the per-size tables for each screen mode value; -1 for a value that is none.
constexpr std::array<int, 4> kLayoutOfMode = {-1, 1, 0, 2};
// By layout row: how far a box placed for 640x480 is moved at each size, hence no offset in the
// first entry.
constexpr std::array<Point, 3> kBoxOffsets = {{{0, 0}, {81, 89}, {193, 172}}};
constexpr std::array<Point, 3> kScreenSizes = {{{640, 480}, {800, 600}, {1024, 768}}};
constexpr int kFullScreenBackground = 26030;  // + layout row
constexpr uint32_t kPreviewTickMs = 100;

}  // namespace

// Modes 1, 2 and 3 give rows 1, 0 and 2. Mode 0 and values outside the table give -1, which must
// not be used as an index.
int LayoutRow() {
    const int16_t mode = GetScreenMode();
    if (mode < 0 || static_cast<size_t>(mode) >= kLayoutOfMode.size()) return -1;
    return kLayoutOfMode[static_cast<size_t>(mode)];
}

Point BoxOffset() {
    return BySize(kBoxOffsets);
}

// Edges are inclusive, as Inside expects: 640x480 gives 0, 0, 639, 479.
Box ScreenBox() {
    const Point size = BySize(kScreenSizes);
    return {0, 0, size.x - 1, size.y - 1};
}

// Position and wheel start from the input's stored values and the buttons from 0, so whatever the
// update leaves alone still has a defined value.
MouseReading ReadMouse(CGame& game) {
    MouseReading mouse{game.input.x, game.input.y, game.input.wheel, 0, 0};
    game.input.UpdateMouseState(&mouse.x, &mouse.y, &mouse.wheel, &mouse.left, &mouse.right);
    return mouse;
}

// An empty slot is recorded and skipped, so a missing sprite does not stop the screen.
void DrawSpriteFrame(CGame& game, int slot, int x, int y, int frame, uint32_t time) {
    CSprite* const sprite = game.SpriteAt(slot);
    if (sprite == nullptr) {
        RecordEmptySlotDraw(slot, x, y, frame);
        return;
    }
    sprite->Draw(x, y, frame, time);
}

// Text wider than its span widens the span on both sides and so stays centred. A text of 105 in
// 100 to 200 has an excess of 5 and gets 98 to 203; the odd pixel goes right. Without a font the
// span is used as given.
void DrawCentredLine(CGame& game, int left, int right, int top, const char* text) {
    const platform::Font* const font = game.display.font;
    const int excess = font != nullptr ? font->Measure(text).width - (right - left) : 0;
    if (excess > 0) {
        left -= excess / 2;
        right += excess - excess / 2;
    }
    game.DrawCenteredText(left, right, top, text, 0, 0, 0);
}

void DrawCursor(CGame& game, const MouseReading& mouse, int frame, uint32_t time) {
    DrawSpriteFrame(game, kCursorSprite, mouse.x, mouse.y, frame, time);
}

// Draws nothing when the screen mode has no layout row.
void DrawFullScreenBackground(CGame& game) {
    const int row = LayoutRow();
    if (row >= 0) DrawSpriteFrame(game, kFullScreenBackground + row, 0, 0, 0, game.frameTime);
}

// A lost surface only leads to the sprites being restored; the frame itself is not drawn again
// here.
void Flip(CGame& game) {
    if (game.display.Flip() == platform::kErrSurfaceLost) game.RestoreSprites();
}

void PlayClick(CGame& game) {
    game.PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
}

bool Inside(const Box& box, int x, int y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

Box Moved(const Box& box, Point offset) {
    return {box.left + offset.x, box.top + offset.y, box.right + offset.x, box.bottom + offset.y};
}

void AddBox(CMouseInterface& mouse, const Box& box) {
    mouse.AddRect(box.left, box.top, box.right, box.bottom);
}

// Returns 0 for no click, which works because items are numbered from 1. Other states of a
// rectangle also count as no click, and so does a null mouse.
int ClickedItem(CMouseInterface* mouse, const MouseReading& reading) {
    if (mouse == nullptr) return 0;
    int result = 0;
    const int slot = mouse->GetStatus(reading.x, reading.y, reading.left, &result);
    return result == MOUSE_RECT_CLICKED ? slot : 0;
}

// Wraps at both ends: with a count of 4, forward from 4 gives 1 and back from 1 gives 4. A focus
// of 0 moves to the first or last item.
uint8_t StepFocus(uint8_t focus, uint8_t count, bool forward) {
    if (forward) return focus >= count ? 1 : static_cast<uint8_t>(focus + 1);
    return focus <= 1 ? count : static_cast<uint8_t>(focus - 1);
}

// A focus outside the pair is returned unchanged.
uint8_t SwitchPair(uint8_t focus, uint8_t first) {
    if (focus == first) return static_cast<uint8_t>(first + 1);
    if (focus == first + 1) return first;
    return focus;
}

// Relies on menuItemCount having been set for the current screen. The request is consumed even if
// it moved nothing.
void TakeFormMoveRequest(CGame& game, uint8_t pairFirst) {
    if (game.menuMoveRequest == kMoveUp || game.menuMoveRequest == kMoveDown) {
        game.menuFocus =
            StepFocus(game.menuFocus, game.menuItemCount, game.menuMoveRequest == kMoveDown);
    } else if (game.menuMoveRequest == kMoveRight || game.menuMoveRequest == kMoveLeft) {
        game.menuFocus = SwitchPair(game.menuFocus, pairFirst);
    }
    ConsumeMenuMove(game);
}

// The caller owns the flag, and it decides how often a state is reported; clearing it allows
// another report.
void ReportShownOnce(CGame& game, bool& reported, const char* state) {
    if (reported) return;
    reported = true;
    game.host.ReportReady(state);
}

// The mode is set first, so code that runs while the window is being destroyed already finds the
// program terminated.
void EndProgram(CGame& game) {
    game.SetGameMode(MODE_TERMINATED);
    game.DestroyMainWindow();
}

// Every eighth call advances the frame, which runs from 1 to 8; passing 8 turns the figure one
// direction on. A full direction thus lasts 64 calls.
void StepPreview(CGame& game) {
    if (++game.previewTick < 8) return;
    game.previewTick = 0;
    if (++game.previewFrame <= 8) return;
    game.previewFrame = 1;
    if (++game.previewDirection > 8) game.previewDirection = 1;
}

// Takes at most one step per call and restarts the wait from the current time, so a gap of 350 ms
// gives one step and not three.
void TurnPreview(CGame& game) {
    if (game.frameTime - game.previewTurnTime < kPreviewTickMs) return;
    game.previewTurnTime = game.frameTime;
    StepPreview(game);
}

bool SameText(const char* a, const char* b, size_t n) {
    return std::strncmp(a, b, n) == 0;
}

}  // namespace screen_kit

// Wraps as StepFocus does, but the flag has the opposite sense: true means back.
void screens::StepMenuFocus(CGame& game, bool back) {
    if (back) {
        game.menuFocus =
            game.menuFocus > 1 ? static_cast<uint8_t>(game.menuFocus - 1) : game.menuItemCount;
    } else {
        game.menuFocus =
            game.menuFocus < game.menuItemCount ? static_cast<uint8_t>(game.menuFocus + 1) : 1;
    }
}

void screens::ReturnAtOnceWhenLost(CGame& game) {
    game.quickReturnOnLost = 1;
}

void screens::HideConnectingScreen(CGame& game) {
    game.connectingScreenShown = 0;
}

// Frame 0 lies outside the 1 to 8 cycle; StepPreview replaces it with 1 on its eighth call.
void screens::ForgetAccountAndPreview(CGame& game) {
    std::memset(game.playerName, 0, sizeof(game.playerName));
    std::memset(game.accountName, 0, sizeof(game.accountName));
    std::memset(game.accountPassword, 0, sizeof(game.accountPassword));
    game.previewDirection = 4;
    game.previewFrame = 0;
    game.previewTick = 0;
}

// The direction is settled before the step, which keeps a value that starts between -50 and 0 in
// that range: at 0 it turns and goes to -1, at -50 to -49.
void screens::SwingGlarePulse2(CGame& game) {
    if (game.glarePulse2Rising != 0) {
        if (game.glarePulse2 >= 0) game.glarePulse2Rising = 0;
    } else if (game.glarePulse2 <= -50) {
        game.glarePulse2Rising = 1;
    }
    game.glarePulse2 += game.glarePulse2Rising != 0 ? 1 : -1;
}

void screens::SetEnteringMapName(CGame& game, std::string_view code) {
    CopyTextField(game.mapName, code);
}
