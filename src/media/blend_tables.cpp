// The blend and subtract tables, built once by the display's initialisation after it has
// detected the pixel format (the green caps follow the format).
#include "media/blend_tables.h"

#include <cstddef>

#include "media/pixel_format.h"

CBlendTable blendAdd100G;
CBlendTable blendAdd100R;
CBlendTable blendAdd70G;
CBlendTable blendAdd70R;
CBlendTable blendAdd50G;
CBlendTable blendAdd50R;
CBlendTable blendAdd25G;
CBlendTable blendAdd25R;
CBlendTable blendAverageG;
CBlendTable blendAverageR;
uint8_t blendTablesFormat = 0;

namespace {

constexpr int kSubtract = 0;  // a row kind of its own beside BLEND_ADDITIVE and BLEND_AVERAGE

// One row per object table, in table order: how its entries are made and which global table,
// if any, gets the same values.
struct BlendTableRow {
    char channel;
    int type;
    double alpha;
    CBlendTable* global;
};

const BlendTableRow kBlendTableRows[kObjectBlendTableCount] = {
    {'G', BLEND_ADDITIVE, 1.0, &blendAdd100G},
    {'R', BLEND_ADDITIVE, 1.0, &blendAdd100R},
    {'G', BLEND_ADDITIVE, kBlendFactor70, &blendAdd70G},
    {'R', BLEND_ADDITIVE, kBlendFactor70, &blendAdd70R},
    {'G', BLEND_ADDITIVE, 0.5, &blendAdd50G},
    {'R', BLEND_ADDITIVE, 0.5, &blendAdd50R},
    {'G', BLEND_ADDITIVE, 0.25, &blendAdd25G},
    {'R', BLEND_ADDITIVE, 0.25, &blendAdd25R},
    {'G', BLEND_AVERAGE, 0.0, &blendAverageG},
    {'R', BLEND_AVERAGE, 0.0, &blendAverageR},
    {'G', kSubtract, 0.0, nullptr},
    {'R', kSubtract, 0.0, nullptr},
};

int32_t CapToChannel(uint8_t pixelFormat, char channel, int32_t v) {
    int32_t cap = 31;
    if (channel == 'G') {
        if (pixelFormat == PIXEL_FORMAT_565) {
            cap = 63;
        } else if (pixelFormat != PIXEL_FORMAT_555) {
            return v;
        }
    }
    return v > cap ? cap : v;
}

}  // namespace

int32_t CalcBlendValue(uint8_t pixelFormat, int src, int dest, char channel, int type,
                       double alpha) {
    int32_t v = 0;
    if (type == BLEND_ADDITIVE) {
        v = dest + static_cast<int32_t>(static_cast<double>(src) * alpha);
        if (v < dest) v = dest;
    } else if (type == BLEND_AVERAGE) {
        v = (src + dest) / 2;
    }
    return CapToChannel(pixelFormat, channel, v);
}

int32_t CalcSubtractValue(uint8_t pixelFormat, int src, int dest, char channel) {
    int32_t v = dest - src;
    if (v < 0) v = 0;
    return CapToChannel(pixelFormat, channel, v);
}

void BuildBlendTables(uint8_t pixelFormat,
                      std::array<CBlendTable, kObjectBlendTableCount>& objectTables) {
    for (int t = 0; t < kObjectBlendTableCount; ++t) {
        const BlendTableRow& row = kBlendTableRows[t];
        CBlendTable& table = objectTables[static_cast<std::size_t>(t)];
        for (int src = 0; src < 64; ++src) {
            for (int dest = 0; dest < 64; ++dest) {
                const int32_t v =
                    row.type == kSubtract
                        ? CalcSubtractValue(pixelFormat, src, dest, row.channel)
                        : CalcBlendValue(pixelFormat, src, dest, row.channel, row.type, row.alpha);
                table[static_cast<std::size_t>(dest * 64 + src)] = v;
            }
        }
        if (row.global != nullptr) *row.global = table;
    }
    blendTablesFormat = pixelFormat;
}
