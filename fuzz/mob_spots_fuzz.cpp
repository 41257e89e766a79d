// Fuzzes the reader of a map's monster spawn spots: any bytes as a content file, read into a
// small table and a whole one. The count must stay within the table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "ui/guide_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::array<CMobSpot, 3> few{};
    const int fewCount = ParseMobSpots(text, few);
    if (fewCount < 0 || fewCount > static_cast<int>(few.size())) std::abort();
    std::array<CMobSpot, kMaxMobSpots> all{};
    const int allCount = ParseMobSpots(text, all);
    if (allCount < fewCount || allCount > static_cast<int>(all.size())) std::abort();
    return 0;
}
