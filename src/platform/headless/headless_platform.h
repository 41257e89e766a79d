// The headless backend: an in-memory display that keeps the last frame, input that tests inject,
// a fake clock and a silent mixer that records what plays. No window, no thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless_host.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/mixer.h"
#include "platform/platform_parts.h"
#include "platform/surface.h"

namespace platform {

// A display with no screen: the modes the game may ask for, the layout the options name, and
// the last presented frame kept for tests.
class HeadlessDisplay final : public Display {
  public:
    explicit HeadlessDisplay(PixelLayout layout);

    bool CreateMainWindow(const std::string& title, int width, int height) override;
    void DestroyMainWindow() override { hasWindow_ = false; }
    bool HasMainWindow() const override { return hasWindow_; }

    bool SetMode(int width, int height) override;
    void RestoreMode() override {}
    int ModeWidth() const override { return modeWidth_; }
    int ModeHeight() const override { return modeHeight_; }

    PixelMasks Masks() const override { return masks_; }

    int Present(Surface& frame) override;
    bool IsLost() const override { return lost_; }
    int Restore() override;

    const Surface& LastFrame() const { return *lastFrame_; }
    int PresentCount() const { return presentCount_; }
    // Rows the frame's take found unchanged since the frame was shown before but with other
    // pixels: each one a row the windowed display would have left stale.
    int StaleRows() const { return staleRows_; }
    void Lose() { lost_ = true; }
    const std::string& Title() const { return title_; }

  private:
    PixelMasks masks_;
    bool hasWindow_ = false;
    std::string title_;
    int modeWidth_ = 0;
    int modeHeight_ = 0;
    bool lost_ = false;
    std::unique_ptr<Surface> lastFrame_;
    // The surface presented last, whose rows found unchanged must hold what was shown.
    const Surface* shownFrame_ = nullptr;
    int presentCount_ = 0;
    int staleRows_ = 0;
};

// Mouse and keyboard state that the headless platform's Inject calls set.
class HeadlessInput final : public Input {
  public:
    bool CursorPos(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    bool ReadDevice(MouseDeviceState& out) override;
    bool Acquire() override;
    void Unacquire() override { acquired_ = false; }
    bool IsAcquired() const override { return acquired_; }
    bool IsKeyDown(int virtualKey) const override;
    std::string CompositionText(bool result) const override;
    // Recorded only: there is no desktop to keep the keys from.
    bool HoldSystemKeys(bool hold) override {
        systemKeysHeld_ = hold;
        return true;
    }
    bool SystemKeysHeld() const override { return systemKeysHeld_; }

    void MoveCursor(int x, int y);
    void SetButton(int virtualKey, bool down);
    void AddWheel(int notches);
    void SetKey(int virtualKey, bool down);
    void SetComposition(const std::string& text, bool result);
    const std::vector<CursorPoint>& Warps() const { return warps_; }
    void ForgetWarps() { warps_.clear(); }

  private:
    bool cursorKnown_ = false;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool acquired_ = false;
    MouseDeviceState device_;         // movement since the last reading, and the buttons now
    std::vector<CursorPoint> warps_;  // every place the pointer was put, oldest first
    ButtonLatch latch_;
    std::array<bool, vk::kCount> keys_{};
    std::string compositionResult_;
    std::string compositionString_;
    bool systemKeysHeld_ = false;
};

class HeadlessPlatformImpl final : public HeadlessPlatform {
  public:
    explicit HeadlessPlatformImpl(const PlatformOptions& options);

    Clock& clock() override { return clock_; }
    EventQueue& events() override { return parts_.events; }
    Display& display() override { return display_; }
    Input& input() override { return input_; }
    AudioDevice& audio() override { return mixer_; }
    Net& net() override { return parts_.net; }
    FileSystem& files() override { return parts_.files; }
    KeyValueStore& store() override { return parts_.store; }
    Random& random() override { return parts_.random; }
    const Font* displayFont() override { return parts_.DisplayFont(); }
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    void DebugOutput(const std::string& text) override;
    void ReportReady(const std::string& state) override;

    FakeClock& fakeClock() override { return clock_; }
    MemoryNet* memoryNet() override { return parts_.memoryNet; }
    const Surface& LastFrame() const override { return display_.LastFrame(); }
    int PresentCount() const override { return display_.PresentCount(); }
    int StaleRows() const override { return display_.StaleRows(); }
    void LoseDisplay() override { display_.Lose(); }

    void InjectKey(int virtualKey, bool down) override;
    void InjectChars(const std::string& windows1252) override;
    void InjectMouseMove(int x, int y) override;
    void InjectMouseButton(int virtualKey, bool down) override;
    void InjectWheel(int notches) override;
    void InjectComposition(const std::string& text, bool result) override;
    void InjectActivation(bool active) override;
    void InjectClose() override;

    const std::vector<std::string>& MessageBoxes() const override { return messageBoxes_; }
    const std::vector<std::string>& DebugTexts() const override { return debugTexts_; }
    const std::vector<std::string>& ReadyStates() const override { return readyStates_; }
    const std::vector<CursorPoint>& CursorWarps() const override { return input_.Warps(); }
    void ForgetRecords() override;

  private:
    FakeClock clock_;
    PlatformParts parts_;
    HeadlessDisplay display_;
    HeadlessInput input_;
    Mixer mixer_;
    std::vector<std::string> messageBoxes_;
    std::vector<std::string> debugTexts_;
    std::vector<std::string> readyStates_;
};

}  // namespace platform
