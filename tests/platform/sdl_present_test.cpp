// What the SDL display puts in the window, on SDL's dummy video driver: the converter of the
// window's surface gives SDL's own pixels for every 565 value, and a frame shown through the
// window's surface (a window of the mode's size) or through the scaling renderer (full screen on
// the larger desktop) leaves the window as SDL's software renderer would draw that frame whole,
// after changes anywhere in it (each row recorded as written by its write), after an unchanged
// frame, and after the window lost its pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/platform.h"
#include "platform/sdl/frame_converter.h"
#include "platform/surface.h"

namespace {

using namespace platform;
using platform::sdl::FrameConverter;

// What SDL's software renderer draws of `pixels` (width x height, rows packed) into a surface of
// `format` and the given size, scaled with letterboxing as the display asks.
std::vector<uint32_t> SdlDrawn(const uint16_t* pixels, int width, int height, uint32_t format,
                               int targetWidth, int targetHeight) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, targetWidth, targetHeight, 32, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_UpdateTexture(texture, nullptr, pixels, width * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> out(static_cast<size_t>(targetWidth) * targetHeight);
    for (int y = 0; y < targetHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                            y * target->pitch);
        std::copy(row, row + targetWidth, out.begin() + static_cast<ptrdiff_t>(y) * targetWidth);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return out;
}

std::vector<uint32_t> SurfacePixels(SDL_Surface* surface) {
    std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        std::copy(row, row + surface->w, out.begin() + static_cast<ptrdiff_t>(y) * surface->w);
    }
    return out;
}

class SdlVideo : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(SdlVideo, ConverterGivesSdlsPixelsForEveryValue) {
    std::vector<uint16_t> values(65536);
    for (int v = 0; v < 65536; ++v) values[v] = static_cast<uint16_t>(v);
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGBA8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        FrameConverter converter;
        ASSERT_TRUE(converter.Learn(format));
        const std::vector<uint32_t> expected = SdlDrawn(values.data(), 256, 256, format, 256, 256);
        // Rows of an odd length, so that every value also falls in the tail after the blocks.
        std::vector<uint32_t> got(65536);
        constexpr int kRow = 37;
        for (int x = 0; x < 65536; x += kRow) {
            converter.ConvertRow(values.data() + x, got.data() + x, std::min(kRow, 65536 - x));
        }
        EXPECT_EQ(got, expected);
    }
    // The window's usual format takes the fast way.
    FrameConverter converter;
    ASSERT_TRUE(converter.Learn(SDL_PIXELFORMAT_RGB888));
    EXPECT_EQ(converter.way(), FrameConverter::Way::kArithmetic);
    EXPECT_FALSE(converter.Learn(SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(converter.Ready());
}

// Each frame a change of its own: none, a block, single pixels at the corners, every pixel.
TEST(SdlPresentTest, TheWindowShowsEachFrameWhole) {
    for (const bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "window of the mode's size" : "full screen, scaled");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformOptions options;
        options.windowed = windowed;
        options.audio = false;
        auto platform = CreateSdlPlatform(options);
        ASSERT_NE(platform, nullptr);
        Display& display = platform->display();
        ASSERT_TRUE(display.CreateMainWindow("Kestrovia", 800, 600));
        SDL_Window* window = SDL_GetWindowFromID(1);
        for (Uint32 id = 1; window == nullptr && id < 16; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);

        constexpr int kWidth = 800;
        constexpr int kHeight = 600;
        Surface frame(kWidth, kHeight);
        std::vector<uint16_t> packed(kWidth * kHeight);
        std::mt19937 random(5);
        // Each write records its row, as the game's writers do: only those rows are shown.
        const auto put = [&](int x, int y, uint16_t v) {
            frame.RowsToWrite(y, y + 1, 1)[y * frame.Pitch() + x] = v;
            packed[y * kWidth + x] = v;
        };
        const auto shows = [&](const char* step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(display.Present(frame), kOk);
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            ASSERT_NE(surface, nullptr);
            const std::vector<uint32_t> expected = SdlDrawn(
                packed.data(), kWidth, kHeight, surface->format->format, surface->w, surface->h);
            EXPECT_TRUE(SurfacePixels(surface) == expected);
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
        put(kWidth - 1, 0, 0x1234);
        put(kWidth - 1, kHeight - 1, 0x8001);
        put(5, kHeight - 1, 0x0F0F);
        shows("a block and single pixels");
        // Rows changed far apart, more bands than are copied apart.
        for (int y = 0; y < kHeight; y += 7) put((y * 13) % kWidth, y, static_cast<uint16_t>(y));
        shows("scattered rows");
        // The window loses its pixels and says so: the unchanged frame is shown again whole.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_FillRect(surface, nullptr, 0x00FF00FF);
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&exposed), 1);
        Message m;
        while (platform->events().Poll(m)) {
        }
        shows("after the window lost its pixels");
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) put(x, y, static_cast<uint16_t>(x + y));
        }
        shows("every pixel changed");
    }
}

}  // namespace
