// JPEG writing: a complete file (start and end markers) at several sizes and qualities, and
// failure on paths or images that cannot be written.
#include "platform/jpeg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/platform_temp_dir.h"

namespace {

// These tests write JPEG files through platform::WriteJpeg into a fresh temporary folder, read the
// bytes back and check only the markers, so no decoder is needed. Gradient supplies the packed RGB
// input, three bytes per pixel in row order; it divides by width and height inside its loops, and
// the callers pass it positive sizes. The remaining tests expect a plain false for bad paths, bad
// images and a device that refuses writes.
std::vector<uint8_t> Gradient(int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Integer division keeps the ramp below 255: at width 640 the last column gives 639 *
            // 255 / 640 = 254.
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            p[2] = static_cast<uint8_t>((x + y) & 0xFF);
        }
    }
    return rgb;
}

TEST(JpegTest, WritesACompleteFile) {
    struct Case {
        std::string name;
        int width, height, quality;
    };
    const Case cases[] = {
        {"screen at 80", 640, 480, 80},
        {"one pixel", 1, 1, 80},
        {"odd size at 1", 13, 7, 1},
        {"odd size at 100", 13, 7, 100},
        {"quality above range is clamped", 8, 8, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::PlatformTempDir dir;
        const std::vector<uint8_t> rgb = Gradient(c.width, c.height);
        ASSERT_TRUE(platform::WriteJpeg(dir.Path() + "/shot.jpg", rgb.data(), c.width, c.height,
                                        c.quality));
        const std::string bytes = dir.ReadFile("shot.jpg");
        // Must be fatal: the checks below index from the end, and size() - 2 would wrap around on
        // an empty string.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xD8);
        EXPECT_EQ(static_cast<uint8_t>(bytes[bytes.size() - 2]), 0xFF);
        EXPECT_EQ(static_cast<uint8_t>(bytes[bytes.size() - 1]), 0xD9);
        // Baseline: a start-of-frame 0 marker (FF C0), not a progressive one (FF C2).
        EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);
        // Coded image data follows each literal 0xFF byte with a zero byte, so pixel content
        // cannot produce this pair by chance.
        EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);
    }
}

TEST(JpegTest, FailsWhereNothingCanBeWritten) {
    test_support::PlatformTempDir dir;
    dir.WriteFile("file", "x");
    const std::vector<uint8_t> rgb = Gradient(4, 4);
    struct Case {
        std::string name;
        std::string path;
        const uint8_t* data;
        int width, height;
    };
    // Each row breaks one thing only. The rows with bad sizes still pass a valid pointer, so a
    // false result comes from the size and not from missing pixels.
    const Case cases[] = {
        {"missing folder", dir.Path() + "/none/shot.jpg", rgb.data(), 4, 4},
        {"below a file", dir.Path() + "/file/shot.jpg", rgb.data(), 4, 4},
        {"a folder", dir.Path(), rgb.data(), 4, 4},
        {"no pixels", dir.Path() + "/a.jpg", nullptr, 4, 4},
        {"zero width", dir.Path() + "/b.jpg", rgb.data(), 0, 4},
        {"negative height", dir.Path() + "/c.jpg", rgb.data(), 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(platform::WriteJpeg(c.path, c.data, c.width, c.height, 80));
    }
}

TEST(JpegTest, FailsWhenTheDeviceIsFull) {
    // /dev/full accepts the open and refuses every write: the encoder's error must come back
    // as false rather than end the program.
    const std::vector<uint8_t> rgb = Gradient(64, 64);
    // Opening the device first separates a system without it, where the test is skipped, from a
    // real failure of WriteJpeg.
    if (FILE* probe = std::fopen("/dev/full", "wb")) {
        std::fclose(probe);
        EXPECT_FALSE(platform::WriteJpeg("/dev/full", rgb.data(), 64, 64, 80));
    } else {
        GTEST_SKIP() << "/dev/full is not available";
    }
}

}  // namespace
