// JPEG writing for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes rows of 8-bit RGB triples (top row first) as a baseline JPEG at the given quality
// (1..100). False when the file cannot be written.
bool WriteJpeg(const std::string& path, const uint8_t* rgb, int width, int height, int quality);
// The same JPEG into memory, so that the caller writes it where it wants. False when it cannot
// be encoded.
bool EncodeJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& out);

}  // namespace platform
