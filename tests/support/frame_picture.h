// Keeps a picture of the client's frame for a person to look at: when KV_SHOT_KEEP names a
// folder (as for the scripts under Xvfb), the drawing surface is written there as a binary PPM
// file in 8-bit colour. Nothing is checked against it.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/game.h"

namespace test_support {

// The surface is read as RGB 565, the layout the sample games draw in.
// The name may be a scene's own words: every character but a letter, digit or '-' becomes '-'.
inline void KeepFramePicture(const CGame& game, std::string name) {
    const char* const folder = std::getenv("KV_SHOT_KEEP");
    if (folder == nullptr || *folder == '\0') return;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    }
    const DXC_ddraw& display = game.display;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << display.width << " " << display.height << "\n255\n";
    for (int y = 0; y < display.height; ++y) {
        for (int x = 0; x < display.width; ++x) {
            const uint16_t p = display.drawPixels[y * display.pitch + x];
            const char rgb[3] = {static_cast<char>(((p >> 11) & 0x1F) << 3),
                                 static_cast<char>(((p >> 5) & 0x3F) << 2),
                                 static_cast<char>((p & 0x1F) << 3)};
            out.write(rgb, 3);
        }
    }
}

}  // namespace test_support
