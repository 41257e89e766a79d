// Screenshots as BMP files: the header fields, the three masks, the bits bottom-up at offset
// 66 with padded rows, and the debug lines of success and failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "media/display.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/display_host.h"

namespace {

using platform::PixelLayout;
using test_support::DisplayHost;

// Reads little-endian by starting at the highest byte and shifting the others in below it. The
// cast to uint8_t matters where char is signed: a byte such as 0xF8 would otherwise extend its
// sign over the upper bits. There is no range check, so callers make sure of the size first.
uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// The low byte comes first: the letters B and M, 0x42 and 0x4D, read as 0x4D42.
uint16_t U16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

TEST(DisplayBmpTest, FileLayoutOfASixteenBitScreenshot) {
    struct Row {
        const char* name;
        PixelLayout layout;
        // The masks expected in the file, which tell a reader how to take the 16-bit pixels apart.
        uint32_t red, green, blue;
    };
    const Row rows[] = {
        {"565", PixelLayout::k565, 0xF800, 0x07E0, 0x001F},
        {"555", PixelLayout::k555, 0x7C00, 0x03E0, 0x001F},
    };
    for (const Row& row : rows) {
        DisplayHost host(row.layout);
        DXC_ddraw display(host);
        ASSERT_TRUE(display.Init(0, 1, 0));
        // 5 pixels are 10 bytes: each row is padded to 12.
        platform::Surface surface(5, 3);
        // Pitch() counts pixels here, not bytes, so 2 * Pitch() + 4 is row 2, column 4. The two
        // marked corners are raw words, expected back unchanged in both layouts, and they show
        // whether rows or columns were flipped.
        surface.Pixels()[0] = 0xF800;                        // top-left
        surface.Pixels()[2 * surface.Pitch() + 4] = 0x1234;  // bottom-right
        // The file's extension does not choose the format: what is written under this .jpg name is
        // a BMP.
        ASSERT_TRUE(display.SaveSurfaceToBmp("shot.jpg", &surface)) << row.name;
        ASSERT_EQ(host.DebugLines().size(), 1u) << row.name;
        EXPECT_EQ(host.DebugLines()[0], "Screenshot Success\r\n") << row.name;

        const std::string bmp = host.data().ReadFile("shot.jpg");
        constexpr uint32_t kRowBytes = 12;
        constexpr uint32_t kSizeImage = kRowBytes * 3;
        // 66 is the 14-byte file header, the 40-byte info header and three 4-byte masks. This has
        // to be an ASSERT, because the field reads below index the string without a check.
        ASSERT_EQ(bmp.size(), 66 + kSizeImage) << row.name;
        struct Field {
            const char* name;
            uint32_t actual;
            uint32_t expected;
        };
        // The rows start at 66, 78 and 90, bottom to top. So the bottom-right pixel is at 66 + 8 =
        // 74, its row's padding at 76, and the top-left pixel at 90. Offset 80 is the second pixel
        // of the middle row, which was never set.
        const Field fields[] = {
            {"type", U16(bmp, 0), 0x4D42},
            {"file size", U32(bmp, 2), 66 + kSizeImage},
            {"reserved", U32(bmp, 6), 0},
            {"bits offset", U32(bmp, 10), 66},
            {"biSize", U32(bmp, 14), 40},
            {"biWidth", U32(bmp, 18), 5},
            {"biHeight, positive for bottom-up", U32(bmp, 22), 3},
            {"biPlanes", U16(bmp, 26), 1},
            {"biBitCount", U16(bmp, 28), 16},
            {"biCompression BI_BITFIELDS", U32(bmp, 30), 3},
            {"biSizeImage", U32(bmp, 34), kSizeImage},
            {"biXPelsPerMeter", U32(bmp, 38), 0},
            {"biYPelsPerMeter", U32(bmp, 42), 0},
            {"biClrUsed", U32(bmp, 46), 0},
            {"biClrImportant", U32(bmp, 50), 0},
            {"red mask", U32(bmp, 54), row.red},
            {"green mask", U32(bmp, 58), row.green},
            {"blue mask", U32(bmp, 62), row.blue},
            // The bottom row comes first, the top row last.
            {"bottom-right pixel", U16(bmp, 66 + 4 * 2), 0x1234},
            {"top-left pixel", U16(bmp, 66 + 2 * kRowBytes), 0xF800},
            {"row padding", U16(bmp, 66 + 10), 0},
            {"other pixels black", U16(bmp, 66 + kRowBytes + 2), 0},
        };
        for (const Field& field : fields) {
            EXPECT_EQ(field.actual, field.expected) << row.name << ": " << field.name;
        }
    }
}

TEST(DisplayBmpTest, DrawingSurfaceScreenshotIsTheScreenSize) {
    DisplayHost host;
    DXC_ddraw display(host);
    ASSERT_TRUE(display.Init(1, 0, 0));
    // The folder has to be there first: saving does not make it, as the failure test below shows
    // with NOFOLDER.
    ASSERT_TRUE(host.files().CreateFolder("SAVE"));
    ASSERT_TRUE(display.SaveSurfaceToBmp("SAVE\\Captura_01.jpg", display.drawSurface.get()));
    const std::string bmp = host.data().ReadFile("SAVE/Captura_01.jpg");
    // A row of 800 pixels is 1600 bytes, already a multiple of 4, so no padding is added.
    EXPECT_EQ(bmp.size(), 66u + 800 * 2 * 600);
    EXPECT_EQ(U32(bmp, 18), 800u);
    EXPECT_EQ(U32(bmp, 22), 600u);
}

TEST(DisplayBmpTest, FailuresGoToTheDebugOutput) {
    DisplayHost host;
    DXC_ddraw display(host);
    ASSERT_TRUE(display.Init(0, 1, 0));
    platform::Surface surface(4, 4);

    // A file that cannot be created: error 8, and no file.
    EXPECT_FALSE(display.SaveSurfaceToBmp("NOFOLDER\\shot.jpg", &surface));
    // DebugLines keeps the earlier lines, so the expected count grows from 1 to 2 through this
    // test.
    ASSERT_EQ(host.DebugLines().size(), 1u);
    EXPECT_EQ(host.DebugLines()[0], "Screenshot error #8\r\n");
    EXPECT_FALSE(host.files().Exists("NOFOLDER"));

    // A lost surface gives no picture to copy: error 1.
    surface.SetLost(true);
    EXPECT_FALSE(display.SaveSurfaceToBmp("lost.jpg", &surface));
    ASSERT_EQ(host.DebugLines().size(), 2u);
    // The numbers tell the steps apart: 1 for the copy of the surface, 8 for the creation of the
    // file.
    EXPECT_EQ(host.DebugLines()[1], "Screenshot error #1\r\n");

    // No path or no surface: false at once, nothing said.
    EXPECT_FALSE(display.SaveSurfaceToBmp(nullptr, &surface));
    // The surface is still lost in the call with no path, and yet no error 1 is added, so the
    // arguments are checked before the copy is tried.
    EXPECT_FALSE(display.SaveSurfaceToBmp("none.jpg", nullptr));
    EXPECT_EQ(host.DebugLines().size(), 2u);
}

}  // namespace
