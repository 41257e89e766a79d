// The headless backend: injected input as messages and states, the in-memory display (modes,
// masks, lost and restored), recorded message boxes and the options from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless_host.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/messages.h"
#include "platform/surface.h"

namespace platform {
namespace {

// Plays the user and the system against the headless platform: the Inject calls feed in keys, text
// and mouse movement, and the tests read the effect through the same events, input and display
// objects that a program uses. Screen, message boxes and time are kept in memory, so results can
// be compared exactly and no window is needed. Tests build their own platform and share no state
// through it. The last part covers the step before that, turning environment variables into
// options, with ScopedEnv putting the variables back afterwards.
std::unique_ptr<HeadlessPlatform> MakeHeadless(PixelLayout layout = PixelLayout::k565) {
    PlatformOptions options;
    options.headless = true;
    options.layout = layout;
    return CreateHeadlessPlatform(options);
}

// Empties the queue, so a second call returns just what was injected since. An empty result is
// also used as proof that an action posted nothing.
std::vector<Message> Drain(EventQueue& queue) {
    std::vector<Message> out;
    Message m;
    while (queue.Poll(m)) out.push_back(m);
    return out;
}

using KeyPress = std::pair<int, bool>;  // virtual key, down

TEST(Headless, InjectedKeysBecomeKeyAndCharacterMessages) {
    // A letter alone gives no character message; typed text comes through InjectChars. Return,
    // escape, tab and backspace add their character on the press and none on the release. While
    // Alt is held the system variants are sent, without a character, up to and including Alt's own
    // release. Ctrl with C gives 67 - 64 = 3. With Ctrl and Alt together the messages are ordinary
    // ones again and no character follows.
    const struct {
        const char* name;
        std::vector<KeyPress> keys;
        std::vector<Message> expected;
    } cases[] = {
        {"letter", {{'A', true}, {'A', false}}, {{kMsgKeyDown, 'A', 0}, {kMsgKeyUp, 'A', 0}}},
        {"return", {{vk::kReturn, true}}, {{kMsgKeyDown, vk::kReturn, 0}, {kMsgChar, 13, 0}}},
        {"escape", {{vk::kEscape, true}}, {{kMsgKeyDown, vk::kEscape, 0}, {kMsgChar, 27, 0}}},
        {"tab", {{vk::kTab, true}}, {{kMsgKeyDown, vk::kTab, 0}, {kMsgChar, 9, 0}}},
        {"backspace",
         {{vk::kBack, true}, {vk::kBack, false}},
         {{kMsgKeyDown, vk::kBack, 0}, {kMsgChar, 8, 0}, {kMsgKeyUp, vk::kBack, 0}}},
        {"F10 stays an ordinary key", {{vk::kF1 + 9, true}}, {{kMsgKeyDown, vk::kF1 + 9, 0}}},
        {"alt enter",
         {{vk::kMenu, true}, {vk::kReturn, true}, {vk::kReturn, false}, {vk::kMenu, false}},
         {{kMsgSysKeyDown, vk::kMenu, 0},
          {kMsgSysKeyDown, vk::kReturn, 0},
          {kMsgSysKeyUp, vk::kReturn, 0},
          {kMsgSysKeyUp, vk::kMenu, 0}}},
        {"ctrl letter types its control character",
         {{vk::kControl, true}, {'C', true}},
         {{kMsgKeyDown, vk::kControl, 0}, {kMsgKeyDown, 'C', 0}, {kMsgChar, 3, 0}}},
        {"ctrl alt is not a system key",
         {{vk::kControl, true}, {vk::kMenu, true}, {'X', true}},
         {{kMsgKeyDown, vk::kControl, 0}, {kMsgKeyDown, vk::kMenu, 0}, {kMsgKeyDown, 'X', 0}}},
    };
    for (const auto& c : cases) {
        // Some rows leave keys pressed, and a held Alt or Ctrl would change the messages of the
        // next row, so each row gets its own platform.
        auto platform = MakeHeadless();
        for (const auto& [key, down] : c.keys) platform->InjectKey(key, down);
        const std::vector<Message> got = Drain(platform->events());
        // Must stop the test on a mismatch, because the loop uses the index of got on the expected
        // list as well.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, c.expected[i].id) << c.name << " #" << i;
            EXPECT_EQ(got[i].wParam, c.expected[i].wParam) << c.name << " #" << i;
            EXPECT_EQ(got[i].lParam, 0) << c.name << " #" << i;
        }
    }
}

TEST(Headless, KeyStatesFollowInjectedKeys) {
    auto platform = MakeHeadless();
    Input& input = platform->input();
    platform->InjectKey(vk::kShift, true);
    platform->InjectKey('Q', true);
    EXPECT_TRUE(input.IsKeyDown(vk::kShift));
    EXPECT_TRUE(input.IsKeyDown('Q'));
    platform->InjectKey('Q', false);
    EXPECT_FALSE(input.IsKeyDown('Q'));
    // Letting go of Q must not disturb Shift: the states are held per key.
    EXPECT_TRUE(input.IsKeyDown(vk::kShift));
    // Codes just outside the range, -1 below and kCount above, count as not pressed.
    EXPECT_FALSE(input.IsKeyDown(-1));
    EXPECT_FALSE(input.IsKeyDown(vk::kCount));
}

TEST(Headless, InjectedCharsAreOneMessagePerByte) {
    auto platform = MakeHeadless();
    // The last byte is above 127. Where char is signed it has to be widened as unsigned, or wParam
    // would hold a huge number in place of 0xE9.
    platform->InjectChars("a \xE9");
    const std::vector<Message> got = Drain(platform->events());
    ASSERT_EQ(got.size(), 3u);
    const uintptr_t expected[] = {'a', ' ', 0xE9};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, kMsgChar);
        EXPECT_EQ(got[i].wParam, expected[i]);
    }
}

TEST(Headless, CompositionActivationAndClose) {
    auto platform = MakeHeadless();
    // The message carries no text: lParam tells an unfinished composition from a result, and the
    // text itself is fetched from the input object.
    platform->InjectComposition("ka", false);
    platform->InjectComposition("\xE9t\xE9", true);
    // wParam is 1 when the application gains activation and 0 when it loses it.
    platform->InjectActivation(true);
    platform->InjectActivation(false);
    platform->InjectClose();
    const std::vector<Message> expected = {{kMsgImeComposition, 0, kCompositionString},
                                           {kMsgImeComposition, 0, kCompositionResult},
                                           {kMsgActivateApp, 1, 0},
                                           {kMsgActivateApp, 0, 0},
                                           {kMsgClose, 0, 0}};
    const std::vector<Message> got = Drain(platform->events());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, expected[i].id) << i;
        EXPECT_EQ(got[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(got[i].lParam, expected[i].lParam) << i;
    }
    // Both texts are read after all the messages are gone. The result did not overwrite the
    // unfinished text, so the two are stored apart.
    EXPECT_EQ(platform->input().CompositionText(false), "ka");
    EXPECT_EQ(platform->input().CompositionText(true), "\xE9t\xE9");
}

TEST(Headless, MouseCursorButtonsAndDevice) {
    auto platform = MakeHeadless();
    Input& input = platform->input();
    // Both start at -1, a value that the later check for 90 and 70 cannot mistake for a position.
    int x = -1, y = -1;
    EXPECT_FALSE(input.CursorPos(x, y)) << "unknown before the first move";

    MouseDeviceState state;
    EXPECT_FALSE(input.ReadDevice(state)) << "not acquired";
    // Readings fail until the device is acquired, so this has to come before the movements that
    // are to be counted.
    ASSERT_TRUE(input.Acquire());
    EXPECT_TRUE(input.IsAcquired());

    // Positions are absolute while the device reports differences. From 0,0 the moves add up to
    // 100 - 10 = 90 across and 50 + 20 = 70 down, which here equals the cursor position.
    platform->InjectMouseMove(100, 50);
    platform->InjectMouseMove(90, 70);
    // Two notches one way and one back leave a single notch, reported as 120 in dz.
    platform->InjectWheel(2);
    platform->InjectWheel(-1);
    platform->InjectMouseButton(vk::kLButton, true);
    ASSERT_TRUE(input.CursorPos(x, y));
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 70);
    EXPECT_TRUE(input.IsKeyDown(vk::kLButton));
    EXPECT_FALSE(input.IsKeyDown(vk::kRButton));

    ASSERT_TRUE(input.ReadDevice(state));
    EXPECT_EQ(state.dx, 90);
    EXPECT_EQ(state.dy, 70);
    EXPECT_EQ(state.dz, 120);
    // A pressed button shows as 0x80, with the left one at index 0 and the right one at index 1.
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0);

    // Buttons report their state at the time of reading, unlike movement, which is used up by it:
    // the left one reads 0 after its release although no reading came in between.
    platform->InjectMouseButton(vk::kLButton, false);
    platform->InjectMouseButton(vk::kRButton, true);
    ASSERT_TRUE(input.ReadDevice(state));
    EXPECT_EQ(state.dx, 0) << "movement is counted since the previous reading";
    EXPECT_EQ(state.dz, 0);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);
    EXPECT_TRUE(input.IsKeyDown(vk::kRButton));

    input.Unacquire();
    // This move goes from 90,70 back to 0,0. Had it been counted, the reading after the next
    // Acquire would show a dx of -90.
    platform->InjectMouseMove(0, 0);
    EXPECT_FALSE(input.ReadDevice(state));
    ASSERT_TRUE(input.Acquire());
    ASSERT_TRUE(input.ReadDevice(state));
    EXPECT_EQ(state.dx, 0) << "movement while not acquired is lost";
    EXPECT_TRUE(Drain(platform->events()).empty()) << "the mouse posts no messages";
}

TEST(Headless, DisplayModes) {
    // Sizes are accepted as whole pairs: 600 by 800 is refused although both numbers occur in an
    // accepted mode.
    const struct {
        int width;
        int height;
        bool ok;
    } cases[] = {{640, 480, true},  {800, 600, true},    {1024, 768, true},
                 {320, 200, false}, {1280, 1024, false}, {600, 800, false}};
    auto platform = MakeHeadless();
    Display& display = platform->display();
    EXPECT_TRUE(display.CreateMainWindow("Kestrovia", 640, 480));
    EXPECT_TRUE(display.HasMainWindow());
    // The accepted modes come first and the refused ones last on the same display, so the width of
    // 1024 checked afterwards has outlived three refusals.
    for (const auto& c : cases) {
        EXPECT_EQ(display.SetMode(c.width, c.height), c.ok) << c.width << "x" << c.height;
        if (c.ok) {
            EXPECT_EQ(display.ModeWidth(), c.width);
            EXPECT_EQ(display.ModeHeight(), c.height);
        }
    }
    EXPECT_EQ(display.ModeWidth(), 1024) << "a refused mode leaves the mode as it was";
    display.DestroyMainWindow();
    EXPECT_FALSE(display.HasMainWindow());
}

TEST(Headless, MasksFollowTheLayout) {
    const struct {
        PixelLayout layout;
        PixelMasks masks;
    } cases[] = {{PixelLayout::k565, kMasks565},
                 {PixelLayout::k555, kMasks555},
                 {PixelLayout::kBgr565, kMasksBgr565}};
    for (const auto& c : cases) {
        // The temporary platform is destroyed at the end of this statement, so the masks are
        // copied into a local and not held by reference.
        const PixelMasks masks = MakeHeadless(c.layout)->display().Masks();
        EXPECT_EQ(masks.red, c.masks.red);
        EXPECT_EQ(masks.green, c.masks.green);
        EXPECT_EQ(masks.blue, c.masks.blue);
    }
}

TEST(Headless, PresentKeepsTheFrameAndLosingTheDisplayRefusesIt) {
    auto platform = MakeHeadless();
    Display& display = platform->display();
    // Before the first Present the last frame is an empty surface with a width of 0, not a black
    // screen.
    EXPECT_EQ(platform->LastFrame().Width(), 0);
    EXPECT_EQ(platform->PresentCount(), 0);

    Surface frame(640, 480);
    frame.Fill(0x1234);
    // Marks the bottom right pixel with a value of its own, so that a frame copied short or with a
    // wrong pitch would be noticed. The index steps by the pitch, which need not equal the width.
    frame.Pixels()[479 * frame.Pitch() + 639] = 0xBEEF;
    ASSERT_EQ(display.Present(frame), kOk);
    EXPECT_EQ(platform->PresentCount(), 1);
    const Surface& last = platform->LastFrame();
    ASSERT_EQ(last.Width(), 640);
    ASSERT_EQ(last.Height(), 480);
    EXPECT_EQ(last.Pixels()[0], 0x1234);
    EXPECT_EQ(last.Pixels()[479 * last.Pitch() + 639], 0xBEEF);

    platform->LoseDisplay();
    EXPECT_TRUE(display.IsLost());
    // The caller's surface is changed after it was presented. The kept frame still shows 0x1234,
    // so it is a copy, and the refused Present touched neither it nor the count.
    frame.Fill(0x5555);
    EXPECT_EQ(display.Present(frame), kErrSurfaceLost);
    EXPECT_TRUE(display.IsLost()) << "lost until restored";
    EXPECT_EQ(platform->PresentCount(), 1);
    EXPECT_EQ(platform->LastFrame().Pixels()[0], 0x1234);

    // Presenting does not bring the display back by itself; it takes this call, after which the
    // same frame goes through and is counted.
    EXPECT_EQ(display.Restore(), kOk);
    EXPECT_FALSE(display.IsLost());
    EXPECT_EQ(display.Present(frame), kOk);
    EXPECT_EQ(platform->PresentCount(), 2);
    EXPECT_EQ(platform->LastFrame().Pixels()[0], 0x5555);
}

TEST(Headless, MessageBoxesAreRecorded) {
    auto platform = MakeHeadless();
    platform->ShowMessageBox("ERROR", "Winsock-V1.1 not found! Cannot execute program.");
    platform->ShowMessageBox("ERROR1", "File checksum error! Get Update again please!");
    // Debug output must not turn up among the recorded boxes, so the list below has two entries,
    // each made of title and text joined by a bar.
    platform->DebugOutput("debug output goes to standard error");
    const std::vector<std::string> expected = {
        "ERROR|Winsock-V1.1 not found! Cannot execute program.",
        "ERROR1|File checksum error! Get Update again please!"};
    EXPECT_EQ(platform->MessageBoxes(), expected);
}

TEST(Headless, FakeClockDrivesTheTimer) {
    auto platform = MakeHeadless();
    // The starting time is read and not assumed; what follows is checked relative to it.
    const uint32_t start = platform->clock().NowMs();
    EXPECT_NE(start, 0u);
    EventQueue& queue = platform->events();
    const uint32_t id = queue.SetTimer(1524, 200);
    // Takes no real time: the platform's queue is tied to the fake clock, so Wait moves it
    // straight to the deadline, 200 past the start.
    queue.Wait();
    EXPECT_EQ(platform->fakeClock().NowMs(), start + 200);
    Message m;
    ASSERT_TRUE(queue.Poll(m));
    EXPECT_EQ(m.id, 1524u);
    EXPECT_EQ(m.wParam, id);
}

TEST(Headless, AudioFollowsTheOptions) {
    // Both settings are tried, so an audio object that ignores the option would fail one of the
    // rounds.
    for (const bool audio : {true, false}) {
        PlatformOptions options;
        options.headless = true;
        options.audio = audio;
        EXPECT_EQ(CreateHeadlessPlatform(options)->audio().IsOpen(), audio);
    }
}

TEST(Headless, MissingFontGivesNoFont) {
    PlatformOptions options;
    options.headless = true;
    // A path with no file behind it: creating the platform still works, and the lack shows as a
    // null font when it is asked for.
    options.fontPath = "/nonexistent/kestrovia-test-font.ttf";
    auto platform = CreateHeadlessPlatform(options);
    EXPECT_EQ(platform->displayFont(), nullptr);
    EXPECT_EQ(platform->displayFont(), nullptr) << "asked again: still none, tried once";
}

// Sets environment variables for one test and restores them after it.
class ScopedEnv {
  public:
    // A null value removes the variable for the length of the test, which lets a test check
    // defaults whatever the caller's environment holds.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        // The text is copied before the variable changes, because setenv may make the pointer from
        // getenv invalid.
        if (old != nullptr) old_ = old;
        had_ = old != nullptr;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was set to an empty string is put back as such, and one that was not set is
    // removed again.
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // The pointer is kept, not the text, so the name has to outlive the object; the callers pass
    // string literals.
    const char* name_;
    std::string old_;
    // Needed beside old_, since an empty old_ alone could mean either an empty variable or none.
    bool had_ = false;
};

TEST(PlatformOptions, FromTheEnvironment) {
    {
        // These objects need names: an unnamed temporary would restore its variable at the end of
        // its own line. They go out of scope with the block, so the next block starts from the
        // original environment.
        ScopedEnv headless("KESTROVIA_HEADLESS", "1");
        ScopedEnv windowed("KESTROVIA_WINDOWED", "1");
        // The variable says no and the option says yes, so setting it to 1 has to give audio ==
        // false, and leaving it out gives true.
        ScopedEnv audio("KESTROVIA_NO_AUDIO", "1");
        ScopedEnv data("KESTROVIA_DATA", "/tmp/kestrovia-data");
        ScopedEnv font("KESTROVIA_FONT", "/tmp/face.ttf");
        const PlatformOptions options = OptionsFromEnvironment();
        EXPECT_TRUE(options.headless);
        EXPECT_TRUE(options.windowed);
        EXPECT_FALSE(options.audio);
        EXPECT_EQ(options.dataRoot, "/tmp/kestrovia-data");
        EXPECT_EQ(options.fontPath, "/tmp/face.ttf");
        EXPECT_EQ(options.storePath, "") << "the headless store lives in memory";
        auto platform = CreatePlatform(options);
        ASSERT_NE(platform, nullptr);
        // Follows the data folder the whole way, from the variable through the options to the root
        // of the file system.
        EXPECT_EQ(platform->files().Root(), "/tmp/kestrovia-data");
    }
    {
        // The value "0" counts as off, so it is not enough for the variable to exist.
        ScopedEnv headless("KESTROVIA_HEADLESS", "0");
        ScopedEnv windowed("KESTROVIA_WINDOWED", nullptr);
        ScopedEnv audio("KESTROVIA_NO_AUDIO", nullptr);
        ScopedEnv data("KESTROVIA_DATA", nullptr);
        ScopedEnv config("KESTROVIA_CONFIG_DIR", "/tmp/kestrovia-config");
        const PlatformOptions options = OptionsFromEnvironment();
        EXPECT_FALSE(options.headless);
        EXPECT_FALSE(options.windowed);
        EXPECT_TRUE(options.audio);
        // Without a data folder from the environment the current folder is used.
        EXPECT_EQ(options.dataRoot, ".");
        // Both paths are worked out while the variables of this block are in force. Outside
        // headless mode the store needs a file, so the path must not be empty.
        EXPECT_EQ(options.storePath, DefaultKeyValueStorePath());
        EXPECT_FALSE(options.storePath.empty());
    }
}

}  // namespace
}  // namespace platform
