// How an .apk archive stores its number of entries: count * kApkCountFactor + kApkCountOffset.
// The sample-data generator reads these two constants from this header, so keep the form
// "inline constexpr uint32_t NAME = VALUE;".
#pragma once

#include <cstdint>

inline constexpr uint32_t kApkCountOffset = 3517;
inline constexpr uint32_t kApkCountFactor = 7;

// The stored word back to the number of entries; false when the word is not one that the
// transform can produce (the archive is then refused).
inline bool DecodeApkCount(uint32_t stored, uint32_t& count) {
    if (stored < kApkCountOffset || (stored - kApkCountOffset) % kApkCountFactor != 0) return false;
    count = (stored - kApkCountOffset) / kApkCountFactor;
    return true;
}
