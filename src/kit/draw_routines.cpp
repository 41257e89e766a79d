// The small drawing routines that screens, dialogs and the bottom panel are composed of:
// interface sprites and images, dialog shades, box outlines and item slots, the title font,
// tab labels and the three kinds of button.
#include <cstring>

#include "core/game.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/bitmap_font.h"
#include "media/pixel_format.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"

namespace {

// Composes interface art from the sprite slots and from the display's own line, box and pixel
// routines. Sprites are looked up through SpriteAt, and an empty slot is passed to
// RecordEmptySlotDraw instead of being drawn, so a missing sprite does not stop the rest of the
// screen. The buttons are an image plus a centred label, and the mouse position only chooses their
// look: no click is handled here.
constexpr int kTitleFirst = 33;
// The title font's frames follow the character codes from 33 to 122, so the frame is the code less
// 33: 'A' (65) is frame 32.
constexpr int kTitleLast = 122;
constexpr size_t kTitleTextMax = 199;  // the title works on a 200-byte copy
constexpr int kTitleSeparator = 23;    // the line under a dialog's title

// Sprite 61 holds frames that are never shown on their own.
constexpr int kSpriteWithHiddenFrames = SPRITE_DIALOG_BOXES;

constexpr int kItemSlotWidth = 80;
constexpr int kItemSlotHeight = 114;

constexpr int kButtonSprite = 26007;
constexpr int kButtonHoverSprite = 26008;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 22;
constexpr int kWideButtonSprite = 27060;
constexpr int kWideButtonHoverSprite = 27061;
constexpr int kWideButtonWidth = 86;
constexpr int kWideButtonHeight = 24;
// Where a disabled button sits in its dialog.
constexpr int kDisabledButtonX = 30;
constexpr int kDisabledButtonY = 292;

// Both edges count, so a button 76 wide at x 100 is lit from 100 to 176, which is 77 columns.
bool Hovered(int mouseX, int mouseY, int x, int y, int width, int height) {
    return mouseX >= x && mouseX <= x + width && mouseY >= y && mouseY <= y + height;
}

}  // namespace

// Null stands for a slot out of range as well as an empty one. The slot keeps ownership of the
// sprite, so callers must not delete the pointer.
CSprite* CGame::SpriteAt(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= sprites.size()) return nullptr;
    return sprites[static_cast<size_t>(slot)].get();
}

// The slot number is an int8_t and cannot exceed 127; higher slots, such as the button sprites,
// have to go through DrawInterfaceImage.
void CGame::DrawInterfaceSprite(int8_t sprite, int x, int y, int frame, int opaque, int blend) {
    CSprite* const art = SpriteAt(sprite);
    // This comes before the null test, so a hidden frame is never recorded as an empty-slot draw.
    if (sprite == kSpriteWithHiddenFrames && (frame == 1 || frame == 3)) return;
    if (art == nullptr) {
        RecordEmptySlotDraw(sprite, x, y, frame);
        return;
    }
    // A non-zero opaque wins over blend, and a blend other than 1 gives the normal draw.
    if (opaque != 0) {
        art->DrawOpaque(x, y, frame, frameTime);
    } else if (blend == 1) {
        art->DrawAverage(x, y, frame, frameTime);
    } else {
        art->Draw(x, y, frame, frameTime);
    }
}

void CGame::DrawInterfaceImage(int sprite, int x, int y, int /*ignored1*/, int /*ignored2*/,
                               int blend) {
    CSprite* const art = SpriteAt(sprite);
    if (art == nullptr) {
        RecordEmptySlotDraw(sprite, x, y, 0);
        return;
    }
    if (blend == 1) {
        art->DrawAverage(x, y, 0, frameTime);
    } else {
        art->Draw(x, y, 0, frameTime);
    }
}

// Only the size comes from the record; the corner is the caller's, so box.x and box.y play no
// part.
void CGame::DrawDialogShade(int x, int y, int dialogId) {
    if (dialogId < 0 || dialogId >= kDialogCount) return;
    const CDialogBox& box = dialogs[static_cast<size_t>(dialogId)];
    display.DrawFramedBox(x, y, x + box.width, y + box.height);
}

void CGame::DrawBoxOutline(int x, int y, int width, int height) {
    // Kind 1 lines run across and kind 2 lines run down.
    DrawFrameLine(1, width, x, y);
    DrawFrameLine(1, width, x, y + height);
    DrawFrameLine(1, width, x, y + kTitleSeparator);
    DrawFrameLine(2, height, x, y);
    DrawFrameLine(2, height + 1, x + width, y);
}

void CGame::DrawItemSlotFrame(int x, int y, int /*ignored1*/, int /*ignored2*/) {
    DrawFrameLine(1, kItemSlotWidth, x, y);
    DrawFrameLine(1, kItemSlotWidth, x, y + kItemSlotHeight);
    DrawFrameLine(2, kItemSlotHeight, x, y);
    DrawFrameLine(2, kItemSlotHeight + 1, x + kItemSlotWidth, y);
    // The loops start one pixel in and stop before the far lines, so 79 by 113 pixels are
    // highlighted and the frame itself is left alone.
    for (int py = y + 1; py < y + kItemSlotHeight; ++py) {
        for (int px = x + 1; px < x + kItemSlotWidth; ++px) display.HighlightPixel(px, py);
    }
}

void CGame::DrawCenteredTitle(int left, int right, int y, const char* text, int r, int g, int b) {
    CSprite* const font = SpriteAt(SPRITE_FONT_TITLE);
    if (text == nullptr) return;
    // A longer text is cut at 199 characters, and the centring below measures only what is left.
    const size_t length = strnlen(text, kTitleTextMax);
    if (length == 0) return;
    if (font == nullptr) {
        RecordEmptySlotDraw(SPRITE_FONT_TITLE, left, y,
                            static_cast<uint8_t>(text[0]) - kTitleFirst);
        return;
    }
    // Black (0, 0, 0) means no tint: the glyphs keep the sprite's own colours, so a black title
    // cannot be asked for this way.
    const bool tinted = r != 0 || g != 0 || b != 0;
    int16_t dR = 0;
    int16_t dG = 0;
    int16_t dB = 0;
    if (tinted) display.SplitColor(RGB(r, g, b), &dR, &dG, &dB);

    int sum = 0;
    for (size_t i = 0; i < length; ++i) sum += TitleFontAdvance(static_cast<uint8_t>(text[i]));
    // With left 0, right 200 and a sum of 60 the text starts at 70. A text wider than the span
    // starts left of it: right 100 and a sum of 140 give -20.
    int x = left + (right - left - sum) / 2;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (c >= kTitleFirst && c <= kTitleLast) {
            if (tinted) {
                font->DrawColorShifted(x, y, c - kTitleFirst, dR, dG, dB, frameTime);
            } else {
                font->Draw(x, y, c - kTitleFirst, frameTime);
            }
        }
        // Characters without a glyph, such as the space (32), still advance x, as they were
        // counted in the sum; skipping them here would put the title off centre.
        x += TitleFontAdvance(c);
    }
}

void CGame::DrawCenteredTitle(int left, int right, int y, const char* text, Rgb colour) {
    DrawCenteredTitle(left, right, y, text, colour.r, colour.g, colour.b);
}

void CGame::DrawButton(int x, int y, int mouseX, int mouseY, int dx, int dy, const char* label) {
    const int left = x + dx;
    const int top = y + dy;
    if (Hovered(mouseX, mouseY, left, top, kButtonWidth, kButtonHeight)) {
        DrawInterfaceImage(kButtonHoverSprite, left, top, 0, 0, 0);
        DrawCenteredShadowedText(left, left + kButtonWidth, top + 2, label, kLitButtonLabel);
    } else {
        DrawInterfaceImage(kButtonSprite, left, top, 0, 0, 0);
        DrawCenteredShadowedText(left, left + kButtonWidth, top + 2, label, kButtonLabel);
    }
}

// The place in the dialog is fixed, so callers give only the dialog's corner; the picture is the
// normal button's, and only the label colour shows that it is disabled.
void CGame::DrawDisabledButton(int x, int y, int /*ignored1*/, int /*ignored2*/,
                               const char* label) {
    const int left = x + kDisabledButtonX;
    DrawInterfaceImage(kButtonSprite, left, y + kDisabledButtonY, 0, 0, 0);
    DrawCenteredShadowedText(left, left + kButtonWidth, y + kDisabledButtonY + 2, label,
                             kDisabledLabel);
}

void CGame::DrawWideButton(int x, int y, int mouseX, int mouseY, int dx, int dy, const char* label,
                           bool forced) {
    const int left = x + dx;
    const int top = y + dy;
    // With forced set the button looks hovered wherever the mouse is.
    if (forced || Hovered(mouseX, mouseY, left, top, kWideButtonWidth, kWideButtonHeight)) {
        DrawInterfaceImage(kWideButtonHoverSprite, left, top, 0, 0, 0);
        DrawCenteredShadowedText(left, left + kWideButtonWidth, top + 3, label, kYellow);
    } else {
        DrawInterfaceImage(kWideButtonSprite, left, top, 0, 0, 0);
        DrawCenteredShadowedText(left, left + kWideButtonWidth, top + 3, label, kGold);
    }
}

void EndFrameNoOp(uint64_t /*value*/) {}
