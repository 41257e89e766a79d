// What the SDL display puts in a real X11 window (an Xvfb server of the test's own): the frame
// goes through the image shared with the server (or, when asked, SDL's window surface), and
// the window, read back from the server, holds what SDL's software renderer would draw of the
// frame whole after every kind of change, after an unchanged frame, after frames sent back to
// back, and after the window lost its pixels.
// GoogleTest first: Xlib's macros (None, Bool) would rename its own names.
#include <gtest/gtest.h>
// clang-format off
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/platform.h"
#include "platform/sdl/frame_converter.h"
#include "platform/sdl/sdl_display.h"
#include "platform/surface.h"

namespace {

using namespace platform;
using platform::sdl::FrameConverter;
using platform::sdl::SdlDisplay;

// An Xvfb server for the test, on a display number it picks itself; DISPLAY names it while it
// runs.
class XServer {
  public:
    XServer() {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& Name() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The window's pixels as the server holds them.
std::vector<uint32_t> WindowPixels(::Display* x, ::Window window, int width, int height) {
    XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::vector<uint32_t> out;
    if (image == nullptr) return out;
    out.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int px = 0; px < width; ++px) {
            out[static_cast<size_t>(y) * width + px] =
                static_cast<uint32_t>(XGetPixel(image, px, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return out;
}

// Once through the shared image, once through SDL's own copy (KESTROVIA_SDL_WINDOW_COPY).
TEST(X11WindowCopyTest, TheWindowShowsEachFrameWhole) {
    XServer server;
    if (server.Name().empty()) GTEST_SKIP() << "no Xvfb to start";
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "through the shared image" : "through SDL's window surface");
        if (shared) {
            unsetenv("KESTROVIA_SDL_WINDOW_COPY");
        } else {
            setenv("KESTROVIA_SDL_WINDOW_COPY", "1", 1);
        }
        PlatformOptions options;
        options.windowed = true;
        options.audio = false;
        auto platform = CreateSdlPlatform(options);
        ASSERT_NE(platform, nullptr);
        auto* display = dynamic_cast<SdlDisplay*>(&platform->display());
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(display->CreateMainWindow("Kestrovia", kWidth, kHeight));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(display->Window(), &info), SDL_TRUE);
        const ::Window window = info.info.x11.window;
        ::Display* const reader = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(reader, nullptr);

        Surface frame(kWidth, kHeight);
        std::vector<uint16_t> packed(kWidth * kHeight);
        std::mt19937 random(11);
        const auto put = [&](int x, int y, uint16_t v) {
            frame.RowsToWrite(y, y + 1, 1)[y * frame.Pitch() + x] = v;
            packed[y * kWidth + x] = v;
        };
        FrameConverter converter;
        ASSERT_TRUE(converter.Learn(SDL_PIXELFORMAT_RGB888));
        const auto shows = [&](const char* step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(display->Present(frame), kOk);
            EXPECT_EQ(display->CopiesThroughX11(), shared);
            // The read-back is another connection's request: the copy is waited for first.
            display->FinishCopies();
            std::vector<uint32_t> expected(packed.size());
            converter.ConvertRow(packed.data(), expected.data(), kWidth * kHeight);
            for (uint32_t& p : expected) p &= 0xFFFFFF;
            EXPECT_TRUE(WindowPixels(reader, window, kWidth, kHeight) == expected);
        };
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) put(x, y, static_cast<uint16_t>(random()));
        }
        shows("first frame");
        shows("unchanged");
        for (int y = 100; y < 140; ++y) {
            for (int x = 333; x < 351; ++x) put(x, y, static_cast<uint16_t>(x * y));
        }
        put(0, 0, 0xFFFF);
        put(kWidth - 1, kHeight - 1, 0x8001);
        shows("a block and corner pixels");
        for (int y = 0; y < kHeight; y += 7) put((y * 13) % kWidth, y, static_cast<uint16_t>(y));
        shows("scattered rows, more than are copied apart");
        // Frames one after the other: each waits until the server read the one before.
        for (int round = 0; round < 3; ++round) {
            for (int x = 0; x < kWidth; ++x) put(x, 300 + round, static_cast<uint16_t>(random()));
            ASSERT_EQ(display->Present(frame), kOk);
        }
        shows("after frames sent back to back");

        // The window loses its pixels and says so: the unchanged frame is shown again whole.
        GC gc = XCreateGC(reader, window, 0, nullptr);
        XSetForeground(reader, gc, 0xFF00FF);
        XFillRectangle(reader, window, gc, 0, 0, kWidth, kHeight);
        XFreeGC(reader, gc);
        XSync(reader, False);
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(display->Window());
        ASSERT_EQ(SDL_PushEvent(&exposed), 1);
        Message m;
        while (platform->events().Poll(m)) {
        }
        shows("after the window lost its pixels");
        XCloseDisplay(reader);
    }
    unsetenv("KESTROVIA_SDL_WINDOW_COPY");
}

}  // namespace
