// The headless backend: injected input posted as the messages the SDL backend would post, an
// in-memory display keeping the last frame, a fake clock and a recording silent mixer.
#include "platform/headless/headless_platform.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/input.h"
#include "platform/key_messages.h"
#include "platform/surface.h"

namespace platform {

namespace {

// The fake clock starts away from 0 so that "time 0" never looks like "never happened".
constexpr uint32_t kFakeClockStartMs = 1000;
// One notch of AddWheel is this many units of dz, so 2 notches add 240 and -1 notch takes away
// 120.
constexpr int kWheelPerNotch = 120;
constexpr uint8_t kButtonHeld = 0x80;

struct ModeSize {
    int width;
    int height;
};
// SetMode accepts exactly these sizes; any other pair, such as 640 by 600, is refused.
constexpr ModeSize kModes[] = {{640, 480}, {800, 600}, {1024, 768}};

PixelMasks MasksOf(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::k555:
            return kMasks555;
        case PixelLayout::kBgr565:
            return kMasksBgr565;
        case PixelLayout::k565:
            break;
    }
    return kMasks565;
}

// The device button byte of a mouse button's virtual key, or -1.
int ButtonIndexOf(int virtualKey) {
    switch (virtualKey) {
        case vk::kLButton:
            return 0;
        case vk::kRButton:
            return 1;
        case vk::kMButton:
            return 2;
        default:
            return -1;
    }
}

// Guards the index into keys_, which has vk::kCount entries: a negative code or one equal to
// kCount is out of range.
bool IsVirtualKey(int virtualKey) {
    return virtualKey >= 0 && virtualKey < vk::kCount;
}

}  // namespace

// ---- display ----

HeadlessDisplay::HeadlessDisplay(PixelLayout layout)
    : masks_(MasksOf(layout)), lastFrame_(std::make_unique<Surface>(0, 0)) {}

// The requested size is ignored; the mode stays 0 by 0 until SetMode succeeds.
bool HeadlessDisplay::CreateMainWindow(const std::string& title, int, int) {
    title_ = title;
    hasWindow_ = true;
    return true;
}

bool HeadlessDisplay::SetMode(int width, int height) {
    for (const ModeSize& mode : kModes) {
        if (mode.width == width && mode.height == height) {
            modeWidth_ = width;
            modeHeight_ = height;
            return true;
        }
    }
    // A refused size leaves the earlier mode in place.
    return false;
}

int HeadlessDisplay::Present(Surface& frame) {
    // Leaves before the frame's rows are taken, so a refused present changes neither the kept
    // frame nor the counts.
    if (lost_) return kErrSurfaceLost;
    const size_t rowBytes = static_cast<size_t>(frame.Width()) * sizeof(uint16_t);
    const bool same =
        lastFrame_->Width() == frame.Width() && lastFrame_->Height() == frame.Height();
    // The kept surface starts as 0 by 0, so the first frame with any pixels allocates it here.
    // After a change of size the old pixels cannot be compared row by row, hence rowsKnown is
    // false.
    if (!same) lastFrame_ = std::make_unique<Surface>(frame.Width(), frame.Height());
    // The promise the windowed display relies on: a row of the frame shown last that its take
    // finds unchanged holds the pixels shown last.
    const bool rowsKnown = same && shownFrame_ == &frame;
    uint16_t* const shown = lastFrame_->Pixels();
    const uint16_t* const pixels = std::as_const(frame).Pixels();
    // The take must come before the loop, because RowChanged answers from what this take found.
    frame.TakeRows(Surface::kPresentReader);
    for (int y = 0; y < frame.Height(); ++y) {
        // Each surface steps by its own pitch, which may differ; only the visible width, rowBytes,
        // is compared and copied.
        uint16_t* const to = shown + static_cast<size_t>(y) * lastFrame_->Pitch();
        const uint16_t* const from = pixels + static_cast<size_t>(y) * frame.Pitch();
        // A row counts as stale only when it is reported unchanged yet differs from the copy. The
        // comparison has to precede the memcpy below, which would make both sides equal. The row
        // is copied either way, so LastFrame is right even when a stale row was counted.
        if (rowsKnown && !frame.RowChanged(y, Surface::kPresentReader) &&
            std::memcmp(to, from, rowBytes) != 0) {
            ++staleRows_;
        }
        std::memcpy(to, from, rowBytes);
    }
    shownFrame_ = &frame;
    ++presentCount_;
    return kOk;
}

int HeadlessDisplay::Restore() {
    lost_ = false;
    return kOk;
}

// ---- input ----

bool HeadlessInput::CursorPos(int& x, int& y) const {
    if (!cursorKnown_) return false;
    x = cursorX_;
    y = cursorY_;
    return true;
}

void HeadlessInput::WarpCursor(int x, int y) {
    // The pointer jumps there without moving the device, as the window system's warp does.
    warps_.push_back({x, y});
    cursorX_ = x;
    cursorY_ = y;
    cursorKnown_ = true;
}

// Without acquisition this fails and leaves both the output and the pending movement alone. On
// success the latch is laid over the copy only, so a button the latch shows is reported held even
// if SetButton has already cleared its byte.
bool HeadlessInput::ReadDevice(MouseDeviceState& out) {
    if (!acquired_) return false;
    out = device_;
    latch_.Read();
    for (int i = 0; i < 4; ++i) {
        if (latch_.Shown(i)) out.buttons[i] = kButtonHeld;
    }
    // Movement is handed out once: moves of 5 and 3 read as 8, and the next reading gives 0. The
    // button bytes stay, as they are state and not movement.
    device_.dx = device_.dy = device_.dz = 0;
    return true;
}

bool HeadlessInput::Acquire() {
    acquired_ = true;
    return true;
}

bool HeadlessInput::IsKeyDown(int virtualKey) const {
    // A key that is no mouse button gives index -1, so the latch must accept -1 and not show it.
    if (latch_.Shown(ButtonIndexOf(virtualKey))) return true;
    return IsVirtualKey(virtualKey) && keys_[static_cast<size_t>(virtualKey)];
}

std::string HeadlessInput::CompositionText(bool result) const {
    return result ? compositionResult_ : compositionString_;
}

void HeadlessInput::MoveCursor(int x, int y) {
    // Like the relative device, movement is only counted while the device is acquired; the
    // first move is measured from (0, 0).
    if (acquired_) {
        // From (0, 0), moves to (100, 50) and then (90, 60) add 100 and -10, 50 and 10, leaving dx
        // 90 and dy 60 until the next reading.
        device_.dx += x - cursorX_;
        device_.dy += y - cursorY_;
    }
    // The position is kept up to date even while unacquired, so movement made then is not counted
    // by a later acquired move.
    cursorX_ = x;
    cursorY_ = y;
    cursorKnown_ = true;
}

// Updates both views of a button: the device byte that ReadDevice copies and the key state that
// IsKeyDown reads. A key that is no mouse button changes the key state alone.
void HeadlessInput::SetButton(int virtualKey, bool down) {
    const int index = ButtonIndexOf(virtualKey);
    if (index >= 0) device_.buttons[index] = down ? kButtonHeld : 0;
    if (down) latch_.Press(index);
    SetKey(virtualKey, down);
}

void HeadlessInput::AddWheel(int notches) {
    if (acquired_) device_.dz += notches * kWheelPerNotch;
}

void HeadlessInput::SetKey(int virtualKey, bool down) {
    if (IsVirtualKey(virtualKey)) keys_[static_cast<size_t>(virtualKey)] = down;
}

void HeadlessInput::SetComposition(const std::string& text, bool result) {
    (result ? compositionResult_ : compositionString_) = text;
}

// ---- platform ----

HeadlessPlatformImpl::HeadlessPlatformImpl(const PlatformOptions& options)
    : clock_(kFakeClockStartMs),
      parts_(options, clock_, &clock_),
      display_(options.layout),
      mixer_(options.audio, /*record=*/true, /*switchedOff=*/!options.audio) {}

void HeadlessPlatformImpl::ShowMessageBox(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "[message box] %s: %s\n", caption.c_str(), text.c_str());
    messageBoxes_.push_back(caption + "|" + text);
}

void HeadlessPlatformImpl::DebugOutput(const std::string& text) {
    // Empty text also gets a line end on stderr; the recorded copy keeps the text exactly as
    // passed.
    const bool newline = !text.empty() && text.back() == '\n';
    std::fprintf(stderr, "%s%s", text.c_str(), newline ? "" : "\n");
    debugTexts_.push_back(text);
}

void HeadlessPlatformImpl::ReportReady(const std::string& state) {
    parts_.ReportReady(state);
    readyStates_.push_back(state);
}

// Clears only the recorded texts and warps; the last frame and the present and stale row counts
// carry on.
void HeadlessPlatformImpl::ForgetRecords() {
    messageBoxes_.clear();
    debugTexts_.clear();
    readyStates_.clear();
    input_.ForgetWarps();
}

void HeadlessPlatformImpl::InjectKey(int virtualKey, bool down) {
    // The modifiers as the window system sees them for this key: a press counts itself, a
    // release still counts itself as held.
    const auto held = [&](int modifier) {
        return virtualKey == modifier || input_.IsKeyDown(modifier);
    };
    const KeyMessages messages =
        KeyMessagesFor(virtualKey, down, held(vk::kMenu), held(vk::kControl));
    // The state is set before the message is posted, so whoever handles the message already finds
    // the key in its new state.
    input_.SetKey(virtualKey, down);
    EventQueue& queue = parts_.events;
    queue.Post(messages.keyMessage, static_cast<uintptr_t>(virtualKey), 0);
    // A negative character means the key makes none; otherwise it follows its key message in the
    // queue.
    if (messages.character >= 0)
        queue.Post(kMsgChar, static_cast<uintptr_t>(messages.character), 0);
}

void HeadlessPlatformImpl::InjectChars(const std::string& windows1252) {
    for (const char c : windows1252) {
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 is posted as 233, where
        // a signed char would widen to a huge value.
        parts_.events.Post(kMsgChar, static_cast<uintptr_t>(static_cast<unsigned char>(c)), 0);
    }
}

void HeadlessPlatformImpl::InjectMouseMove(int x, int y) {
    input_.MoveCursor(x, y);
}

void HeadlessPlatformImpl::InjectMouseButton(int virtualKey, bool down) {
    input_.SetButton(virtualKey, down);
}

void HeadlessPlatformImpl::InjectWheel(int notches) {
    input_.AddWheel(notches);
}

void HeadlessPlatformImpl::InjectComposition(const std::string& text, bool result) {
    // The text is stored first, so that CompositionText can return it when the message is handled.
    input_.SetComposition(text, result);
    parts_.events.Post(kMsgImeComposition, 0, result ? kCompositionResult : kCompositionString);
}

// Only the message is posted; acquisition and the display's lost state stay as they were.
void HeadlessPlatformImpl::InjectActivation(bool active) {
    parts_.events.Post(kMsgActivateApp, active ? 1 : 0, 0);
}

void HeadlessPlatformImpl::InjectClose() {
    parts_.events.Post(kMsgClose, 0, 0);
}

std::unique_ptr<HeadlessPlatform> CreateHeadlessPlatform(const PlatformOptions& options) {
    return std::make_unique<HeadlessPlatformImpl>(options);
}

}  // namespace platform
