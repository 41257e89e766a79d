// JPEG writing for screenshots.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes rows of 8-bit RGB triples (top row first) as a baseline JPEG at the given quality
// (1..100). False when the file cannot be written.
bool WriteJpeg(const std::string& path, const uint8_t* rgb, int width, int height, int quality);

}  // namespace platform
