// SDL events into window messages: keys with Windows virtual-key numbers and the characters
// Windows' message translation would add, text in Windows-1252, composition, activation and
// close; and the mouse as a relative device with an absolute cursor in frame coordinates.

#include "platform/sdl/sdl_input.h"

#include <climits>

#include "platform/codepage.h"
#include "platform/key_messages.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {
namespace {

constexpr int kWheelPerNotch = 120;
// A letter pressed with Ctrl and released at most this long after Ctrl still counts as released
// with Ctrl: the keys of a chord sent as one burst come a few milliseconds apart, Ctrl's
// release first, and the game reads Ctrl on the letter's release.
constexpr uint32_t kChordReleaseMs = 50;
// At most this many batches per pump, so that a flood of events cannot hold the frame.
constexpr int kMaxBatchesPerPump = 64;
constexpr int kBatchSize = 32;

// The button byte of DirectInput's mouse state for an SDL button: left, right, middle, first extra.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

void SdlInput::Pump(EventQueue& queue) {
    while (!held_.empty()) {
        const SDL_Event event = held_.front();
        held_.pop_front();
        Translate(event, queue);
    }
    // On X the pump sends what the present left with the connection: it asks Xlib whether
    // events are pending, which flushes the connection first.
    SDL_PumpEvents();
    SDL_Event batch[kBatchSize];
    for (int i = 0; i < kMaxBatchesPerPump; ++i) {
        const int count =
            SDL_PeepEvents(batch, kBatchSize, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0) {
            break;
        }
        for (int k = 0; k < count; ++k) {
            Translate(batch[k], queue);
        }
    }
}

bool SdlInput::WaitForInput(uint32_t timeoutMs) {
    if (!held_.empty()) {
        return true;
    }
    SDL_Event event;
    const int timeout = timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs);
    const int got = timeout == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
    if (got == 1) {
        held_.push_back(event);
    }
    return got == 1;
}

void SdlInput::Translate(const SDL_Event& event, EventQueue& queue) {
    switch (event.type) {
        case SDL_QUIT:
            queue.Post(kMsgClose);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, queue);
            break;
        case SDL_RENDER_TARGETS_RESET:
            display_.MarkLost(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            display_.MarkLost(true);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, queue);
            break;
        case SDL_TEXTINPUT:
            TranslateText(event.text.text, queue);
            break;
        case SDL_TEXTEDITING: {
            const std::string text = Utf8ToWindows1252(event.edit.text);
            if (text != composition_) {
                composition_ = text;
                queue.Post(kMsgImeComposition, 0, kCompositionString);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            PointerAt(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            PointerAt(event.button.x, event.button.y);
            const int index = ButtonIndex(event.button.button);
            if (index >= 0) {
                buttons_[index] = event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
                if (event.type == SDL_MOUSEBUTTONDOWN) latch_.Press(index);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (acquired_) {
                const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                    : event.wheel.y;
                wheel_ += notches * kWheelPerNotch;
            }
            break;
        default:
            break;
    }
}

void SdlInput::TranslateWindowEvent(const SDL_WindowEvent& event, EventQueue& queue) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            queue.Post(kMsgClose);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            // Without a window manager (Xvfb) no focus event ever comes: the first showing is
            // the activation that starts the frames.
            if (!shown_) {
                shown_ = true;
                SetActive(true, queue);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetActive(true, queue);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            // The window system may have lost what the window showed.
            display_.MarkDamaged();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            for (uint8_t& button : buttons_) {
                button = 0;
            }
            latch_.Clear();
            SetActive(false, queue);
            break;
        default:
            break;
    }
}

bool SdlInput::HoldSystemKeys(bool hold) {
    holdSystemKeys_ = hold;
    return systemKeys_.Update(display_.Window(), holdSystemKeys_, active_);
}

void SdlInput::SetActive(bool active, EventQueue& queue) {
    if (active == active_) {
        return;
    }
    active_ = active;
    // Held only while active: another program's window takes the keys as usual.
    systemKeys_.Update(display_.Window(), holdSystemKeys_, active_);
    queue.Post(kMsgActivateApp, active ? 1 : 0);
}

void SdlInput::TranslateKey(const SDL_KeyboardEvent& event, EventQueue& queue) {
    keyModifiers_ = event.keysym.mod;
    const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
    const int key = VirtualKeyOf(event.keysym.scancode, event.keysym.sym, numLock);
    if (key == 0) {
        return;
    }
    const bool down = event.type == SDL_KEYDOWN;
    // SDL's modifiers already count this key's own change; the shared rule wants a released
    // modifier still counted as held.
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0 || (!down && key == vk::kMenu);
    const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0 || (!down && key == vk::kControl);
    const uint32_t letter = key >= 'A' && key <= 'Z' ? 1u << (key - 'A') : 0;
    if (key == vk::kControl && !down) {
        ctrlReleaseTime_ = event.timestamp;
    } else if (letter != 0 && down) {
        chordLetters_ = ctrl ? chordLetters_ | letter : chordLetters_ & ~letter;
    } else if (letter != 0) {
        const bool chord = (chordLetters_ & letter) != 0 && !ctrl &&
                           event.timestamp - ctrlReleaseTime_ <= kChordReleaseMs;
        chordLetters_ &= ~letter;
        if (chord) {
            // The letter's release is delivered inside a short press of Ctrl, as when the hand
            // lets go of the letter first.
            queue.Post(kMsgKeyDown, static_cast<uintptr_t>(vk::kControl));
            queue.Post(kMsgKeyUp, static_cast<uintptr_t>(key));
            queue.Post(kMsgKeyUp, static_cast<uintptr_t>(vk::kControl));
            return;
        }
    }
    const KeyMessages messages = KeyMessagesFor(key, down, alt, ctrl);
    // A held key repeats its press, as Windows' auto-repeat does.
    queue.Post(messages.keyMessage, static_cast<uintptr_t>(key));
    if (messages.character >= 0) {
        queue.Post(kMsgChar, static_cast<uintptr_t>(messages.character));
    } else if (down && ctrl && !alt && key >= 'A' && key <= 'Z') {
        // Ctrl+letter types its control character (1 for A .. 26 for Z), as on Windows.
        queue.Post(kMsgChar, static_cast<uintptr_t>(key - 'A' + 1));
    }
}

void SdlInput::TranslateText(const char* utf8, EventQueue& queue) {
    const bool ctrl = (keyModifiers_ & KMOD_CTRL) != 0;
    const bool alt = (keyModifiers_ & KMOD_ALT) != 0;
    // Ctrl+letter has its control character already; left Alt makes system characters, which
    // the game does not take. AltGr (right Alt, or Ctrl+Alt) types ordinary characters.
    if ((ctrl && !alt) || ((keyModifiers_ & KMOD_LALT) != 0 && !ctrl)) {
        return;
    }
    if (!composition_.empty()) {
        // A committed composition arrives as text: the open composition ends with it.
        composition_.clear();
        queue.Post(kMsgImeComposition, 0, kCompositionString);
    }
    for (const char c : Utf8ToWindows1252(utf8)) {
        queue.Post(kMsgChar, static_cast<uint8_t>(c));
    }
}

void SdlInput::PointerAt(int x, int y) {
    if (acquired_ && cursorKnown_) {
        moveX_ += x - cursorX_;
        moveY_ += y - cursorY_;
    }
    cursorKnown_ = true;
    cursorX_ = x;
    cursorY_ = y;
}

void SdlInput::WarpCursor(int x, int y) {
    SDL_Window* window = display_.Window();
    SDL_Renderer* renderer = display_.Renderer();
    if (!active_ || window == nullptr || renderer == nullptr) {
        return;
    }
    int windowX = x;
    int windowY = y;
    float scaledX = 0;
    float scaledY = 0;
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(x), static_cast<float>(y), &windowX,
                              &windowY);
    // The window's scaling may round the place: the frame point it maps back to is where the
    // pointer's own event will say it is.
    SDL_RenderWindowToLogical(renderer, windowX, windowY, &scaledX, &scaledY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
    // The pointer is there now; the motion event the warp brings finds no movement.
    cursorKnown_ = true;
    cursorX_ = static_cast<int>(scaledX);
    cursorY_ = static_cast<int>(scaledY);
}

bool SdlInput::CursorPos(int& x, int& y) const {
    if (cursorKnown_) {
        x = cursorX_;
        y = cursorY_;
        return true;
    }
    // No mouse event yet: ask where the pointer is, if it is over the window.
    SDL_Window* window = display_.Window();
    SDL_Renderer* renderer = display_.Renderer();
    if (window == nullptr || renderer == nullptr || SDL_GetMouseFocus() != window) {
        return false;
    }
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    float logicalX = 0;
    float logicalY = 0;
    SDL_RenderWindowToLogical(renderer, windowX, windowY, &logicalX, &logicalY);
    x = static_cast<int>(logicalX);
    y = static_cast<int>(logicalY);
    return true;
}

bool SdlInput::ReadDevice(MouseDeviceState& out) {
    if (!acquired_) {
        return false;
    }
    out.dx = moveX_;
    out.dy = moveY_;
    out.dz = wheel_;
    latch_.Read();
    for (int i = 0; i < 4; ++i) {
        out.buttons[i] = latch_.Shown(i) ? 0x80 : buttons_[i];
    }
    moveX_ = 0;
    moveY_ = 0;
    wheel_ = 0;
    return true;
}

bool SdlInput::Acquire() {
    if (!display_.HasMainWindow()) {
        return false;
    }
    // Movement made while released is not reported. The pointer is not grabbed: the absolute
    // cursor keeps working and the desktop keeps its mouse.
    if (!acquired_) {
        moveX_ = 0;
        moveY_ = 0;
        wheel_ = 0;
    }
    acquired_ = true;
    return true;
}

void SdlInput::Unacquire() {
    acquired_ = false;
}

bool SdlInput::IsKeyDown(int virtualKey) const {
    const uint32_t mouse = SDL_GetMouseState(nullptr, nullptr);
    switch (virtualKey) {
        case vk::kLButton:
            return (mouse & SDL_BUTTON_LMASK) != 0 || buttons_[0] != 0 || latch_.Shown(0);
        case vk::kRButton:
            return (mouse & SDL_BUTTON_RMASK) != 0 || buttons_[1] != 0 || latch_.Shown(1);
        case vk::kMButton:
            return (mouse & SDL_BUTTON_MMASK) != 0 || buttons_[2] != 0 || latch_.Shown(2);
        default:
            break;
    }
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    if (state == nullptr) {
        return false;
    }
    // The left and right variants of Shift, Ctrl and Alt (VK_LSHIFT..VK_RMENU).
    static constexpr SDL_Scancode kSided[] = {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT,
                                              SDL_SCANCODE_LCTRL,  SDL_SCANCODE_RCTRL,
                                              SDL_SCANCODE_LALT,   SDL_SCANCODE_RALT};
    if (virtualKey >= 0xA0 && virtualKey <= 0xA5) {
        const SDL_Scancode scancode = kSided[virtualKey - 0xA0];
        return scancode < count && state[scancode] != 0;
    }
    const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] != 0) {
            const SDL_Keycode keycode = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
            if (VirtualKeyOf(scancode, keycode, numLock) == virtualKey) {
                return true;
            }
        }
    }
    return false;
}

std::string SdlInput::CompositionText(bool result) const {
    // A finished composition arrives as characters (SDL's text input), never as a result here.
    return result ? std::string() : composition_;
}

}  // namespace platform::sdl
