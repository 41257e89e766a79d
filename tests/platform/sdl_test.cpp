// The SDL backend on SDL's dummy video and audio drivers: window, mode and presentation, a lost
// display, the virtual-key table, UTF-8 to Windows-1252, and injected SDL events coming out of
// the event queue as the game's messages.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/surface.h"

namespace {

using namespace platform;

// The defaulted equality compares id, w and l together, so comparing two vectors of Msg checks the
// messages, their parameters and their order in one step. The field order is what the brace lists
// in the tables below rely on.
struct Msg {
    uint32_t id;
    uintptr_t w;
    intptr_t l;
    bool operator==(const Msg&) const = default;
};

// GoogleTest finds this operator and uses it to print a failed comparison. The id comes out in
// hexadecimal; std::dec is needed after it because std::hex sticks to the stream and would change
// how w, l and later numbers read.
std::ostream& operator<<(std::ostream& os, const Msg& m) {
    return os << "{0x" << std::hex << m.id << ", " << std::dec << m.w << ", " << m.l << "}";
}

// The driver variables must be set before the platform is created, because SDL reads them when it
// starts its video and audio subsystems. The last argument 1 replaces a value already in the
// environment. Callers check the result for null.
std::unique_ptr<Platform> OpenSdl(bool windowed) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformOptions options;
    options.windowed = windowed;
    return CreateSdlPlatform(options);
}

// A platform with its window at 800x600 and the queue emptied of the first activation.
std::unique_ptr<Platform> OpenWithWindow(bool windowed = true) {
    auto platform = OpenSdl(windowed);
    // The order counts: the checks stop at the first failure, so SetMode runs only on a window
    // that exists. Any failure gives null, which the tests assert against before they use the
    // platform.
    if (platform == nullptr || !platform->display().CreateMainWindow("Kestrovia", 640, 480) ||
        !platform->display().SetMode(800, 600)) {
        return nullptr;
    }
    // Without this loop the exact message lists compared in the tests would start with the
    // activation from the window's first showing.
    Message m;
    while (platform->events().Poll(m)) {
    }
    return platform;
}

// Polls until the queue reports nothing more and keeps the order of arrival. Tests also call it
// just for its effect: polling is what takes the pushed SDL events through the backend, so state
// such as the cursor place or a lost display is read only after it.
std::vector<Msg> Drain(Platform& platform) {
    std::vector<Msg> out;
    Message m;
    while (platform.events().Poll(m)) out.push_back({m.id, m.wParam, m.lParam});
    return out;
}

// The id of the backend's window (ids count from 1 in each SDL session).
Uint32 OurWindowId() {
    // The search stops at id 15 and gives the first window found; 0 means none, as SDL never gives
    // a window that id.
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_GetWindowFromID(id) != nullptr) return id;
    }
    return 0;
}

// SDL_PushEvent copies the event into its queue, so the local parameter may go away afterwards. It
// returns 1 when the event was added, 0 when a filter dropped it and a negative number on error,
// so both failures are caught. The assertion leaves only this helper; the calling test runs on.
void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The pressed or released state follows from the type, so the two cannot disagree. Pushing an
// event does not change SDL's own keyboard state, so a caller passes in mod the modifiers that
// hold at that moment, for instance KMOD_LCTRL on the letter of a Ctrl chord.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod,
              Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = keycode;
    e.key.keysym.mod = mod;
    return e;
}

// The copy is cut to the event's fixed text buffer and stays terminated, so strings passed here
// must be short.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}

// The window id stays 0; the table of injected events expects messages from such events all the
// same.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

TEST(SdlPlatformTest, OpensWindowSetsModeAndPresents) {
    auto platform = OpenSdl(true);
    ASSERT_NE(platform, nullptr);
    Display& display = platform->display();
    ASSERT_TRUE(display.CreateMainWindow("Kestrovia", 640, 480));
    // The first showing activates the application: no window manager may ever send focus.
    const std::vector<Msg> first = Drain(*platform);
    // Counts instead of comparing the whole list: other messages may come with the first showing,
    // but the activation must come exactly once.
    EXPECT_EQ(std::count(first.begin(), first.end(), Msg{kMsgActivateApp, 1, 0}), 1);

    ASSERT_TRUE(display.SetMode(800, 600));
    EXPECT_EQ(display.ModeWidth(), 800);
    EXPECT_EQ(display.ModeHeight(), 600);
    EXPECT_EQ(display.Masks().red, kMasks565.red);
    EXPECT_EQ(display.Masks().green, kMasks565.green);
    EXPECT_EQ(display.Masks().blue, kMasks565.blue);
    Surface frame(800, 600);
    // 0xF800 is full red in 565: the five red bits, 31 shifted left by 11.
    frame.Fill(0xF800);
    EXPECT_EQ(display.Present(frame), kOk);
    // 640x480 is the size the window was created with, yet it is refused: a frame must match the
    // current mode, which is 800x600 by now.
    Surface wrongSize(640, 480);
    EXPECT_EQ(display.Present(wrongSize), kErrInvalid);
    EXPECT_TRUE(platform->audio().IsOpen());  // the dummy audio driver opens
}

TEST(SdlPlatformTest, WithoutAudioTheMixerIsClosed) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    PlatformOptions options;
    options.audio = false;
    auto platform = CreateSdlPlatform(options);
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->audio().IsOpen());
}

// A fresh platform for each reset kind makes the second start from a display that is not lost. The
// loss is noticed while the queue is drained, and it lasts through the failed Present until
// Restore is called.
TEST(SdlPlatformTest, ResetRendererLosesTheDisplayUntilRestored) {
    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        auto platform = OpenWithWindow();
        ASSERT_NE(platform, nullptr);
        Display& display = platform->display();
        SDL_Event e{};
        e.type = reset;
        Push(e);
        Drain(*platform);
        Surface frame(800, 600);
        EXPECT_EQ(display.Present(frame), kErrSurfaceLost) << reset;
        EXPECT_TRUE(display.IsLost());
        EXPECT_EQ(display.Restore(), kOk);
        EXPECT_FALSE(display.IsLost());
        EXPECT_EQ(display.Present(frame), kOk);
    }
}

TEST(SdlKeysTest, ScancodesGiveTheGamesVirtualKeys) {
    struct Case {
        const char* name;
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        bool numLock;
        int expected;
    };
    // The rows with differing scancode and keycode show which one decides. The Q position with
    // keycode a gives 'A', so letters follow the keycode; the 1 position with an ampersand gives
    // '1', so digits follow the scancode. Left and right modifiers share one virtual key, num lock
    // turns pad 8 from an arrow into a digit but leaves pad plus alone, and a key without a
    // counterpart gives 0.
    const Case cases[] = {
        {"letter", SDL_SCANCODE_A, SDLK_a, true, 'A'},
        {"letter follows the layout", SDL_SCANCODE_Q, SDLK_a, true, 'A'},
        {"digit follows the position", SDL_SCANCODE_1, SDLK_AMPERSAND, true, '1'},
        {"zero", SDL_SCANCODE_0, SDLK_0, true, '0'},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, true, vk::kF1},
        {"F12", SDL_SCANCODE_F12, SDLK_F12, true, vk::kF1 + 11},
        {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, true, vk::kReturn},
        {"pad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true, vk::kReturn},
        {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true, vk::kEscape},
        {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, true, vk::kPrior},
        {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, true, vk::kLeft},
        {"right shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, true, vk::kShift},
        {"left ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, vk::kControl},
        {"right alt", SDL_SCANCODE_RALT, SDLK_RALT, true, vk::kMenu},
        {"left windows", SDL_SCANCODE_LGUI, SDLK_LGUI, true, vk::kLWin},
        {"print screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, true, vk::kSnapshot},
        {"pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, true, vk::kPause},
        {"pad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, true, vk::kNumpad0 + 5},
        {"pad 8 without num lock", SDL_SCANCODE_KP_8, SDLK_KP_8, false, vk::kUp},
        {"pad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, false, vk::kAdd},
        {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, true, vk::kOem1},
        {"slash", SDL_SCANCODE_SLASH, SDLK_SLASH, true, vk::kOem2},
        {"unknown", SDL_SCANCODE_MUTE, SDLK_MUTE, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::VirtualKeyOf(c.scancode, c.keycode, c.numLock), c.expected) << c.name;
    }
}

TEST(CodepageTest, Utf8BecomesWindows1252) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    // The two bytes C3 A9 carry the bits 3 and 0x29, and 3 * 64 + 0x29 is 0xE9. In the malformed
    // row C3 is followed by a plain letter, so only C3 and the stray 0x80 go and both letters
    // stay. C0 AF would be an overlong slash. The literals are split before "b" because a hex
    // escape would otherwise take that letter as another digit.
    const Case cases[] = {
        {"ascii", "Abc 1!", "Abc 1!"},
        {"latin-1 letter", "\xC3\xA9", "\xE9"},
        {"euro sign", "\xE2\x82\xAC", "\x80"},
        {"curly quote", "\xE2\x80\x99", "\x92"},
        {"CJK dropped",
         "a\xE4\xB8\xAD"
         "b",
         "ab"},
        {"emoji dropped", "\xF0\x9F\x98\x80", ""},
        {"malformed dropped",
         "a\xC3"
         "b\x80",
         "ab"},
        {"overlong dropped", "\xC0\xAF", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.expected) << c.name;
    EXPECT_EQ(Windows1252ToUtf8("\xE9\x80"), "\xC3\xA9\xE2\x82\xAC");
    // Each byte goes to UTF-8 and back. Five byte values have no character in Windows-1252 and
    // must come back as an empty string; byte 0 must survive as a string of length one, which is
    // why the string is built with an explicit length.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const bool assigned = !(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
        EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(one)), assigned ? one : "") << b;
    }
}

TEST(SdlPlatformTest, InjectedEventsComeOutAsMessages) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<Msg> expected;
    };
    // Control characters are the letter's place in the alphabet: Ctrl+C gives 3, and the text
    // event after it adds no second character. Text typed while Alt is down gives none either, and
    // Alt's own release is still a system key although its mod is 0. In the burst chord the letter
    // comes up after Ctrl, so an extra Ctrl press and release are put around its release. A second
    // focus gain in a row posts nothing.
    const Case cases[] = {
        {"letter press", {Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0)}, {{kMsgKeyDown, 'A', 0}}},
        {"letter release", {Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, 0)}, {{kMsgKeyUp, 'A', 0}}},
        {"repeat presses again",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0),
          Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1)},
         {{kMsgKeyDown, 'A', 0}, {kMsgKeyDown, 'A', 0}}},
        {"backspace adds its character",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0)},
         {{kMsgKeyDown, vk::kBack, 0}, {kMsgChar, 8, 0}}},
        {"enter adds its character",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0)},
         {{kMsgKeyDown, vk::kReturn, 0}, {kMsgChar, 13, 0}}},
        {"escape adds its character",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0)},
         {{kMsgKeyDown, vk::kEscape, 0}, {kMsgChar, 27, 0}}},
        {"alt and a key are system keys",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
          Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), Text("x"),
          Key(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
          Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, 0)},
         {{kMsgSysKeyDown, vk::kMenu, 0},
          {kMsgSysKeyDown, vk::kReturn, 0},
          {kMsgSysKeyUp, vk::kReturn, 0},
          {kMsgSysKeyUp, vk::kMenu, 0}}},
        {"ctrl and a letter type a control character",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
          Key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), Text("c")},
         {{kMsgKeyDown, vk::kControl, 0}, {kMsgKeyDown, 'C', 0}, {kMsgChar, 3, 0}}},
        {"a chord sent as one burst, Ctrl released first: the letter's release inside Ctrl",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
          Key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b, KMOD_LCTRL),
          Key(SDL_KEYUP, SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0),
          Key(SDL_KEYUP, SDL_SCANCODE_B, SDLK_b, 0)},
         {{kMsgKeyDown, vk::kControl, 0},
          {kMsgKeyDown, 'B', 0},
          {kMsgChar, 2, 0},
          {kMsgKeyUp, vk::kControl, 0},
          {kMsgKeyDown, vk::kControl, 0},
          {kMsgKeyUp, 'B', 0},
          {kMsgKeyUp, vk::kControl, 0}}},
        {"text in Windows-1252",
         {Text("\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD"
               "a")},
         {{kMsgChar, 0xE9, 0}, {kMsgChar, 0x80, 0}, {kMsgChar, 'a', 0}}},
        {"composition",
         {[] {
             // The message says only that the composition string changed, not what it holds; the
             // text itself is read through CompositionText, as a later test does.
             SDL_Event e{};
             e.type = SDL_TEXTEDITING;
             SDL_strlcpy(e.edit.text, "\xC3\xBC", sizeof(e.edit.text));
             return e;
         }()},
         {{kMsgImeComposition, 0, kCompositionString}}},
        {"window close", {WindowEvent(SDL_WINDOWEVENT_CLOSE)}, {{kMsgClose, 0, 0}}},
        {"quit",
         {[] {
             // A quit request gives the same message as closing the window, so the receiver has
             // one case to handle.
             SDL_Event e{};
             e.type = SDL_QUIT;
             return e;
         }()},
         {{kMsgClose, 0, 0}}},
        {"focus lost and back",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {{kMsgActivateApp, 0, 0}, {kMsgActivateApp, 1, 0}}},
    };
    // Each row gets its own platform, so a key left down or a lost focus cannot reach the next
    // row. The row's events are all pushed before the first poll, which is what makes the chord
    // row a single burst.
    for (const Case& c : cases) {
        auto platform = OpenWithWindow();
        ASSERT_NE(platform, nullptr);
        for (const SDL_Event& e : c.events) Push(e);
        EXPECT_EQ(Drain(*platform), c.expected) << c.name;
    }
}

// A letter let go well after Ctrl is a plain release, as the hot keys read it.
TEST(SdlPlatformTest, ALetterReleasedLongAfterCtrlIsPlain) {
    auto platform = OpenWithWindow();
    ASSERT_NE(platform, nullptr);
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b, KMOD_LCTRL));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0));
    // Handles the Ctrl release now, so that the delay below really lies between it and the
    // letter's release. Pushed together, the same four events give the extra Ctrl pair seen in the
    // table above.
    Drain(*platform);
    SDL_Delay(120);
    Push(Key(SDL_KEYUP, SDL_SCANCODE_B, SDLK_b, 0));
    EXPECT_EQ(Drain(*platform), (std::vector<Msg>{{kMsgKeyUp, 'B', 0}}));
}

TEST(SdlPlatformTest, WaitReturnsOnInputAndKeepsItsOrder) {
    auto platform = OpenWithWindow();
    ASSERT_NE(platform, nullptr);
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b, 0));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_B, SDLK_b, 0));
    // Both events are already waiting in SDL's queue, so Wait has to return for them, and whatever
    // it takes in must still come out of the polls afterwards, press before release.
    platform->events().Wait();
    EXPECT_EQ(Drain(*platform), (std::vector<Msg>{{kMsgKeyDown, 'B', 0}, {kMsgKeyUp, 'B', 0}}));
}

TEST(SdlPlatformTest, CompositionTextIsKeptInWindows1252) {
    auto platform = OpenWithWindow();
    ASSERT_NE(platform, nullptr);
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "\xC3\xBC\xE2\x82\xAC", sizeof(e.edit.text));
    Push(e);
    Drain(*platform);
    // Two characters of two and three UTF-8 bytes become one byte each: U+00FC is 0xFC and the
    // euro sign is 0x80.
    EXPECT_EQ(platform->input().CompositionText(false), "\xFC\x80");
    // The committed text arrives as characters and ends the open composition.
    Push(Text("\xC3\xBC"));
    // The order is part of the check: the composition message comes before the committed
    // character.
    EXPECT_EQ(Drain(*platform),
              (std::vector<Msg>{{kMsgImeComposition, 0, kCompositionString}, {kMsgChar, 0xFC, 0}}));
    EXPECT_EQ(platform->input().CompositionText(false), "");
}

TEST(SdlPlatformTest, MouseMovesWheelAndButtonsReachTheDevice) {
    auto platform = OpenWithWindow();
    ASSERT_NE(platform, nullptr);
    Input& input = platform->input();
    MouseDeviceState state;
    EXPECT_FALSE(input.ReadDevice(state));  // not acquired yet
    ASSERT_TRUE(input.Acquire());

    // The movement is measured between the pointer's places: the first place seen starts it.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = OurWindowId();
    motion.motion.x = 95;
    motion.motion.y = 53;
    Push(motion);
    motion.motion.x = 100;
    motion.motion.y = 50;
    motion.motion.xrel = 5;
    motion.motion.yrel = -3;
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    Push(wheel);
    // The button event repeats the pointer's last place, so it adds nothing to the movement
    // checked below.
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.state = SDL_PRESSED;
    button.button.x = 100;
    button.button.y = 50;
    Push(button);
    EXPECT_TRUE(Drain(*platform).empty());  // the mouse posts no messages

    // Starting from -1 makes a call that reports success without filling in the place fail the
    // checks.
    int x = -1;
    int y = -1;
    ASSERT_TRUE(input.CursorPos(x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    ASSERT_TRUE(input.ReadDevice(state));
    // The movement is 100 - 95 = 5 across and 50 - 53 = -3 down; the jump to the first place is
    // not counted. Two wheel steps of 120 each make the 240.
    EXPECT_EQ(state.dx, 5);
    EXPECT_EQ(state.dy, -3);
    EXPECT_EQ(state.dz, 240);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);
    EXPECT_TRUE(input.IsKeyDown(vk::kRButton));
    ASSERT_TRUE(input.ReadDevice(state));  // movement is since the last reading
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.dz, 0);
    // Reading clears the movement but not the buttons: no release was pushed, so the right button
    // still reads as down.
    EXPECT_EQ(state.buttons[1], 0x80);

    input.Unacquire();
    EXPECT_FALSE(input.ReadDevice(state));
}

TEST(SdlPlatformTest, FullScreenCursorIsInFrameCoordinates) {
    // The dummy desktop is 1024x768: an 800x600 frame fills it at a scale of 1.28.
    auto platform = OpenWithWindow(false);
    ASSERT_NE(platform, nullptr);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(OurWindowId()), &windowWidth, &windowHeight);
    // The expected cursor place depends on this desktop size, so a different one stops the test
    // here instead of failing the arithmetic later.
    ASSERT_EQ(windowWidth, 1024);
    ASSERT_EQ(windowHeight, 768);
    ASSERT_TRUE(platform->input().Acquire());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = OurWindowId();
    motion.motion.x = 512;
    motion.motion.y = 384;
    motion.motion.xrel = 128;
    Push(motion);
    Drain(*platform);
    int x = -1;
    int y = -1;
    ASSERT_TRUE(platform->input().CursorPos(x, y));
    // Window places are divided by the scale: 512 / 1.28 = 400 and 384 / 1.28 = 300, the centre of
    // the window and of the frame.
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // The frame keeps the mode's size although the window is larger.
    Surface frame(800, 600);
    EXPECT_EQ(platform->display().Present(frame), kOk);
}

}  // namespace
