// The table from SDL scancodes to Windows virtual-key numbers, and the layout rules on top of it.

#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include <array>

#include "platform/messages.h"

namespace platform::sdl {
namespace {

// Turns an SDL key into the Windows virtual-key number the game reads, or 0 where it has none.
// Regular runs of keys and a list of single rows are merged into one array indexed by scancode,
// which the position lookup reads after a range check. The lookup for a key press sits on top: it
// tries the pad's navigation rows when Num Lock is off, then the layout's letter, and falls back
// to the position. Nothing here changes at run time, so calls need no order.
struct KeyRow {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys whose number does not follow from a range below.
constexpr KeyRow kKeyRows[] = {
    {SDL_SCANCODE_RETURN, vk::kReturn},
    {SDL_SCANCODE_ESCAPE, vk::kEscape},
    {SDL_SCANCODE_BACKSPACE, vk::kBack},
    {SDL_SCANCODE_TAB, vk::kTab},
    {SDL_SCANCODE_SPACE, vk::kSpace},
    {SDL_SCANCODE_MINUS, vk::kOemMinus},
    {SDL_SCANCODE_EQUALS, vk::kOemPlus},
    {SDL_SCANCODE_LEFTBRACKET, vk::kOem4},
    {SDL_SCANCODE_RIGHTBRACKET, vk::kOem6},
    {SDL_SCANCODE_BACKSLASH, vk::kOem5},
    {SDL_SCANCODE_NONUSHASH, vk::kOem5},  // shares its scan code with the backslash key
    {SDL_SCANCODE_SEMICOLON, vk::kOem1},
    {SDL_SCANCODE_APOSTROPHE, vk::kOem7},
    {SDL_SCANCODE_GRAVE, vk::kOem3},
    {SDL_SCANCODE_COMMA, vk::kOemComma},
    {SDL_SCANCODE_PERIOD, vk::kOemPeriod},
    {SDL_SCANCODE_SLASH, vk::kOem2},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},  // VK_OEM_102, the extra key of European keyboards
    {SDL_SCANCODE_CAPSLOCK, vk::kCapital},
    {SDL_SCANCODE_PRINTSCREEN, vk::kSnapshot},
    {SDL_SCANCODE_SCROLLLOCK, vk::kScroll},
    {SDL_SCANCODE_PAUSE, vk::kPause},
    {SDL_SCANCODE_INSERT, vk::kInsert},
    {SDL_SCANCODE_HOME, vk::kHome},
    {SDL_SCANCODE_PAGEUP, vk::kPrior},
    {SDL_SCANCODE_DELETE, vk::kDelete},
    {SDL_SCANCODE_END, vk::kEnd},
    {SDL_SCANCODE_PAGEDOWN, vk::kNext},
    {SDL_SCANCODE_RIGHT, vk::kRight},
    {SDL_SCANCODE_LEFT, vk::kLeft},
    {SDL_SCANCODE_DOWN, vk::kDown},
    {SDL_SCANCODE_UP, vk::kUp},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::kNumLock},
    {SDL_SCANCODE_KP_DIVIDE, vk::kDivide},
    {SDL_SCANCODE_KP_MULTIPLY, vk::kMultiply},
    {SDL_SCANCODE_KP_MINUS, vk::kSubtract},
    {SDL_SCANCODE_KP_PLUS, vk::kAdd},
    {SDL_SCANCODE_KP_ENTER, vk::kReturn},
    {SDL_SCANCODE_KP_0, vk::kNumpad0},
    {SDL_SCANCODE_KP_PERIOD, vk::kDecimal},
    {SDL_SCANCODE_APPLICATION, 0x5D},  // VK_APPS
    {SDL_SCANCODE_LCTRL, vk::kControl},
    {SDL_SCANCODE_RCTRL, vk::kControl},
    {SDL_SCANCODE_LSHIFT, vk::kShift},
    {SDL_SCANCODE_RSHIFT, vk::kShift},
    {SDL_SCANCODE_LALT, vk::kMenu},
    {SDL_SCANCODE_RALT, vk::kMenu},
    {SDL_SCANCODE_LGUI, vk::kLWin},
    {SDL_SCANCODE_RGUI, vk::kRWin},
};

// The numeric pad with Num Lock off: the navigation key printed under each digit.
constexpr KeyRow kPadNavigation[] = {
    {SDL_SCANCODE_KP_0, vk::kInsert},      {SDL_SCANCODE_KP_1, vk::kEnd},
    {SDL_SCANCODE_KP_2, vk::kDown},        {SDL_SCANCODE_KP_3, vk::kNext},
    {SDL_SCANCODE_KP_4, vk::kLeft},        {SDL_SCANCODE_KP_5, 0x0C},  // VK_CLEAR
    {SDL_SCANCODE_KP_6, vk::kRight},       {SDL_SCANCODE_KP_7, vk::kHome},
    {SDL_SCANCODE_KP_8, vk::kUp},          {SDL_SCANCODE_KP_9, vk::kPrior},
    {SDL_SCANCODE_KP_PERIOD, vk::kDelete},
};

constexpr std::array<int, SDL_NUM_SCANCODES> BuildTable() {
    // The braces zero every entry, so a scancode that nothing below fills reads as 0, no number.
    std::array<int, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i) {
        table[SDL_SCANCODE_A + i] = 'A' + i;
    }
    // Zero is left out of both runs because SDL puts it after 9, while the character '0' comes
    // before '1'; the top-row zero is set below and the pad's comes from the rows.
    for (int i = 0; i < 9; ++i) {
        table[SDL_SCANCODE_1 + i] = '1' + i;
        table[SDL_SCANCODE_KP_1 + i] = vk::kNumpad0 + 1 + i;
    }
    table[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F1 + i] = vk::kF1 + i;
        // SDL's F13 does not directly follow F12, but the virtual keys run on, so F13 (i = 0) gets
        // kF1 + 12.
        table[SDL_SCANCODE_F13 + i] = vk::kF1 + 12 + i;
    }
    // Rows are written last, so a row for a scancode inside a range above would win over it.
    for (const KeyRow& row : kKeyRows) {
        table[row.scancode] = row.virtualKey;
    }
    return table;
}

// Built at compile time, so it is ready before any run-time initialisation, and an index out of
// bounds in BuildTable would not compile.
constexpr std::array<int, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

int VirtualKeyOfScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return kTable[scancode];
}

int VirtualKeyOf(int scancode, int keycode, bool numLock) {
    // This comes first because the table holds the pad's digits. Pad keys without a row, such as
    // Enter, go on to the table.
    if (!numLock) {
        for (const KeyRow& row : kPadNavigation) {
            if (row.scancode == scancode) {
                return row.virtualKey;
            }
        }
    }
    // Punctuation positions count because other layouts put letters there: on a French keyboard
    // the semicolon position types 'm' and gives 'M'. The digit row lies between the two ranges
    // and stays with its position.
    const bool typingKey = (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) ||
                           (scancode >= SDL_SCANCODE_MINUS && scancode <= SDL_SCANCODE_SLASH);
    if (typingKey && keycode >= 'a' && keycode <= 'z') {
        return 'A' + (keycode - 'a');
    }
    // A layout without Latin letters, such as Cyrillic, also ends here, so its keys report the US
    // letter at that position.
    return VirtualKeyOfScancode(scancode);
}

}  // namespace platform::sdl
