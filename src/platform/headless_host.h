// The headless backend as tests drive it: the fake clock, the in-memory network, the frames
// presented and injected input, besides the Platform interface the game uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/jpeg.h"
#include "platform/key_value_store.h"
#include "platform/memory_net.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {

// What tests reach in the headless backend besides the Platform interface. Its network is in
// memory unless the options ask for sockets.
class HeadlessPlatform : public Platform {
  public:
    virtual FakeClock& fakeClock() = 0;
    // The in-memory network whose far ends tests play; null when the options asked for
    // real sockets.
    virtual MemoryNet* memoryNet() = 0;
    // The last frame presented (empty surface of 0x0 before the first) and how many so far.
    virtual const Surface& LastFrame() const = 0;
    virtual int PresentCount() const = 0;
    // Rows the frame's take found unchanged since the frame was presented before but with other
    // pixels: rows a window would have left showing what they held before (none, as long as
    // every writer records the rows it writes and what decides their pixels).
    virtual int StaleRows() const = 0;
    // The next Present reports a lost display.
    virtual void LoseDisplay() = 0;

    // Input as the SDL backend would deliver it: key messages (and the character messages a
    // key produces), the cursor, buttons, wheel and text composition.
    virtual void InjectKey(int virtualKey, bool down) = 0;
    virtual void InjectChars(const std::string& windows1252) = 0;
    virtual void InjectMouseMove(int x, int y) = 0;
    virtual void InjectMouseButton(int virtualKey, bool down) = 0;
    virtual void InjectWheel(int notches) = 0;
    virtual void InjectComposition(const std::string& text, bool result) = 0;
    virtual void InjectActivation(bool active) = 0;
    virtual void InjectClose() = 0;

    // Every message box shown, "caption|text", oldest first.
    virtual const std::vector<std::string>& MessageBoxes() const = 0;
    // Every debug output text and every state reported ready, oldest first (whether or not
    // the options print them).
    virtual const std::vector<std::string>& DebugTexts() const = 0;
    virtual const std::vector<std::string>& ReadyStates() const = 0;
    // Every place the game put the system pointer (Input::WarpCursor), oldest first.
    virtual const std::vector<CursorPoint>& CursorWarps() const = 0;
    // Empties the four records above, for a host that serves many games in turn and would
    // otherwise keep every text of every game.
    virtual void ForgetRecords() = 0;
};

std::unique_ptr<HeadlessPlatform> CreateHeadlessPlatform(const PlatformOptions& options);

}  // namespace platform
