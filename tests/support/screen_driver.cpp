// The screen driver: a headless game object run frame by frame with injected input.
#include "support/screen_driver.h"

#include <cstring>
#include <memory>

#include "media/screen_mode.h"
#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "support/archive_fixture.h"

namespace test_support {

namespace {

// Entries of one-pixel frames: the single white pixel of a 2 x 1 picture whose other pixel is
// the transparent magenta.
std::string OnePixelFrames(int frames) {
    // Palette index 0 is the magenta and 1 the white, so the white pixel lies at x = 1, where each
    // frame starts.
    const std::string bmp = EncodeIndexedBmp({{0, 1}}, 8, {{255, 0, 255}, {255, 255, 255}});
    return EncodeArchive(
        {EntrySpec{std::vector<FrameSpec>(static_cast<size_t>(frames), FrameSpec{1, 0, 1, 1, 0, 0}),
                   bmp}},
        false);
}

}  // namespace

ScreenDriver::ScreenDriver(int16_t screenMode, bool socketNet)
    : tree_(socketNet), savedMode_(GetScreenMode()) {
    // The mode to restore was already read in the initializer list, before this call replaces it.
    SetScreenMode(screenMode);
    game().display.Init(screenMode == SCREEN_MODE_800X600, screenMode == SCREEN_MODE_640X480,
                        screenMode == SCREEN_MODE_1024X768);
    game().input.Init();
}

ScreenDriver::~ScreenDriver() {
    SetScreenMode(savedMode_);
}

void ScreenDriver::EnterMode(int8_t mode) {
    // Set first, so that frameTime is current while SetGameMode runs, even if the clock moved
    // since the last frame.
    game().frameTime = host().clock().NowMs();
    game().SetGameMode(mode);
}

bool ScreenDriver::Frame(uint32_t ms) {
    // The clock moves before the frame runs, so the frame sees the new time; with ms = 0 it runs
    // at the same instant as the last.
    host().fakeClock().Advance(ms);
    const int before = host().PresentCount();
    game().RunFrame();
    return host().PresentCount() > before;
}

void ScreenDriver::Type(const std::string& text) {
    host().InjectChars(text);
    platform::Message message;
    // Drains the queue without running a frame; messages other than characters are taken off and
    // dropped too.
    while (host().events().Poll(message)) {
        if (message.id == platform::kMsgChar) game().HandleTextInputMessage(message);
    }
}

bool ScreenDriver::Click(int x, int y) {
    host().InjectMouseMove(x, y);
    host().InjectMouseButton(platform::vk::kLButton, true);
    // This frame runs with the button held, so the game gets a frame between press and release;
    // neither frame advances the clock.
    Frame();
    host().InjectMouseButton(platform::vk::kLButton, false);
    return Frame();
}

void ScreenDriver::Point(int x, int y) {
    host().InjectMouseMove(x, y);
    Frame();
}

void ScreenDriver::Enter() {
    // Sets the game's flag directly, with no key message passing through the host.
    game().enterPressed = 1;
    Frame();
}

void ScreenDriver::Escape() {
    game().escapePressed = 1;
    Frame();
}

void ScreenDriver::Arrow(int request) {
    game().menuMoveRequest = request;
    Frame();
}

void ScreenDriver::PutPixelSprite(int slot, int frames) {
    // The frame count is part of the name, so sprites of different lengths get separate archives:
    // 90 frames go to sprites/pixels90.pak.
    const std::string name = "pixels" + std::to_string(frames);
    tree_.Write("sprites/" + name + ".pak", OnePixelFrames(frames));
    game().LoadSpritePak(name.c_str(), static_cast<int16_t>(slot), 1, false);
}

uint16_t ScreenDriver::Pixel(int x, int y) {
    // The pitch counts elements of drawPixels: with a pitch of 640, (3, 2) is element 1283.
    // Nothing checks the range, so the point must lie on the display.
    return game().display.drawPixels[y * game().display.pitch + x];
}

std::unique_ptr<CCharInfo> MakeCharacter(const char* name, int16_t gender, int32_t level,
                                         const char* map) {
    auto entry = std::make_unique<CCharInfo>();
    // A longer name is cut to the field size less one; the last byte is never written here and
    // keeps what construction left.
    std::strncpy(entry->name, name, sizeof(entry->name) - 1);
    std::strncpy(entry->mapName, map, sizeof(entry->mapName) - 1);
    entry->gender = gender;
    entry->skinColour = 1;
    entry->level = level;
    return entry;
}

}  // namespace test_support
