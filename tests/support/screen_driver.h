// A game object on a headless display with a fake clock, driven frame by frame as its screens
// see it: typed characters, the key flags, clicks and the mouse, and the pictures presented.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"
#include "platform/headless_host.h"
#include "support/content_tree.h"

namespace test_support {

class ScreenDriver {
  public:
    // The display opens at the given screen mode (one of SCREEN_MODE_...); the previous
    // screen mode comes back when the driver goes. The network is in memory unless socketNet
    // asks for real sockets.
    explicit ScreenDriver(int16_t screenMode, bool socketNet = false);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    CGame& game() { return tree_.game(); }
    platform::HeadlessPlatform& host() { return tree_.host(); }
    ContentTree& tree() { return tree_; }

    // Sets the mode as the game would, at the current time.
    void EnterMode(int8_t mode);
    // One frame after the clock moved on by ms; whether it presented a picture.
    bool Frame(uint32_t ms = 0);
    // Types Windows-1252 characters into the current text input.
    void Type(const std::string& text);
    // A press and release of the left button at (x, y), one frame each; whether the second
    // frame presented (a screen that is left presents nothing).
    bool Click(int x, int y);
    // Moves the mouse and runs a frame.
    void Point(int x, int y);
    // Enter, Esc or an arrow request (1 up, 2 right, 3 down, 4 left), then one frame.
    void Enter();
    void Escape();
    void Arrow(int request);
    // Puts one-pixel frames into a sprite slot, so that what a screen draws there shows.
    void PutPixelSprite(int slot, int frames = 90);
    uint16_t Pixel(int x, int y);

  private:
    ContentTree tree_;
    int16_t savedMode_;
};

// A character record as a list reply would leave it.
std::unique_ptr<CCharInfo> MakeCharacter(const char* name, int16_t gender, int32_t level,
                                         const char* map = "aresden");

}  // namespace test_support
