// SDL's events as the game's window messages, and the mouse and keyboard state read between them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/event_queue.h"
#include "platform/input.h"
#include "platform/sdl/sdl_system_keys.h"

namespace platform::sdl {

class SdlDisplay;

class SdlInput final : public Input, public InputSource {
  public:
    explicit SdlInput(SdlDisplay& display) : display_(display) {}

    // InputSource
    void Pump(EventQueue& queue) override;
    bool WaitForInput(uint32_t timeoutMs) override;
    // The X connection's descriptor while the window is an X window; -1 under other window
    // systems, whose waits stay SDL's own.
    int WaitHandle() override;

    // Input
    bool CursorPos(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    bool ReadDevice(MouseDeviceState& out) override;
    bool Acquire() override;
    void Unacquire() override;
    bool IsAcquired() const override { return acquired_; }
    bool IsKeyDown(int virtualKey) const override;
    std::string CompositionText(bool result) const override;
    bool HoldSystemKeys(bool hold) override;
    bool SystemKeysHeld() const override { return systemKeys_.Held(); }

  private:
    void Translate(const SDL_Event& event, EventQueue& queue);
    void TranslateWindowEvent(const SDL_WindowEvent& event, EventQueue& queue);
    void TranslateKey(const SDL_KeyboardEvent& event, EventQueue& queue);
    void TranslateText(const char* utf8, EventQueue& queue);
    void SetActive(bool active, EventQueue& queue);
    // The pointer seen at (x, y) of the frame: its movement from the last place seen counts
    // for the relative device while it is acquired.
    void PointerAt(int x, int y);

    SdlDisplay& display_;
    // Events that WaitForInput took off SDL's queue; Pump handles them first. (Pushing them back
    // would run SDL's event watchers, which map mouse positions to the frame, a second time.)
    std::deque<SDL_Event> held_;
    // The window system's descriptor once found (-1: none; -2: not looked up yet).
    int waitHandle_ = -2;

    bool active_ = false;
    bool shown_ = false;
    // Modifier state as of the last key event, so that text is judged by the keys held when it
    // was typed, not when the queue is read.
    uint16_t keyModifiers_ = 0;
    // The letters pressed while Ctrl was held and not released since (bit 0 for A), and the
    // time of Ctrl's last release: a chord sent as one burst may release Ctrl first.
    uint32_t chordLetters_ = 0;
    uint32_t ctrlReleaseTime_ = 0;

    // The pointer's last place in frame coordinates, from its events or the last warp. The
    // relative device measures movement from here rather than taking SDL's relative motion,
    // so that a warp, or the pointer leaving the window and coming back elsewhere, moves the
    // game's cursor exactly as far as the pointer went.
    bool cursorKnown_ = false;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool acquired_ = false;
    int32_t moveX_ = 0;
    int32_t moveY_ = 0;
    int32_t wheel_ = 0;
    uint8_t buttons_[4] = {0, 0, 0, 0};
    ButtonLatch latch_;

    std::string composition_;

    // The system keys are held back while this is set and the window is active.
    bool holdSystemKeys_ = false;
    SystemKeyGrab systemKeys_;
};

}  // namespace platform::sdl
