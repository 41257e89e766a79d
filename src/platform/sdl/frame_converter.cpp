// The 565 to 32-bit converter of the window surface: learnt from SDL's software renderer.

#include "platform/sdl/frame_converter.h"

#include <SDL.h>

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::sdl {
namespace {

constexpr int kValues = 65536;

// The 8-bit components SDL's blitter gives a 565 pixel: red and blue c * 255 / 31 rounded down,
// green the sum of its high three bits' share (8k * 255 / 63) and its low three bits' share
// (j * 255 / 63), each rounded down, as SDL's tables by the pixel's high and low byte hold them.
constexpr uint32_t Widen5(uint32_t c) {
    return (c * 1053) >> 7;
}
constexpr uint32_t WidenGreen(uint32_t p) {
    const uint32_t k = (p >> 8) & 7;
    const uint32_t j = (p >> 5) & 7;
    return (k << 5) + ((k * 3) >> 3) + (j << 2);
}

uint32_t Widened(uint32_t p, int redShift, int greenShift, int blueShift) {
    return Widen5(p >> 11) << redShift | WidenGreen(p) << greenShift | Widen5(p & 31) << blueShift;
}

// Where an 8-bit component of the mask lies; -1 when the mask is not 8 bits in a row.
int ByteShift(uint32_t mask) {
    if (mask == 0) return -1;
    const int shift = std::countr_zero(mask);
    return mask >> shift == 0xFF ? shift : -1;
}

// Sixteen pixels at a time with a loop of fixed length, which the compiler turns into vector
// code (256-bit where the processor has AVX2, chosen once at start).
[[gnu::target_clones("avx2", "default")]] void WidenRow(const uint16_t* source, uint32_t* target,
                                                        int count, int redShift, int greenShift,
                                                        int blueShift, uint32_t fixedBits) {
    constexpr int kBlock = 16;
    int x = 0;
    for (; x + kBlock <= count; x += kBlock) {
        for (int i = 0; i < kBlock; ++i) {
            const uint32_t p = source[x + i];
            target[x + i] = Widened(p, redShift, greenShift, blueShift) | fixedBits;
        }
    }
    for (; x < count; ++x) {
        target[x] = Widened(source[x], redShift, greenShift, blueShift) | fixedBits;
    }
}

#if defined(__x86_64__)
// The window's usual layout (red in bits 16-23, green 8-15, blue 0-7, fixed bits only above):
// the components are worked out in 16-bit lanes, blue and green put together as a pixel's low
// half and red with the fixed bits as its high half, and the halves interleaved.
[[gnu::target("avx2")]] void WidenRowXrgbAvx2(const uint16_t* source, uint32_t* target, int count,
                                              uint32_t fixedBits) {
    const __m256i mul = _mm256_set1_epi16(1053);
    const __m256i five = _mm256_set1_epi16(31);
    const __m256i three = _mm256_set1_epi16(7);
    const __m256i high = _mm256_set1_epi16(static_cast<int16_t>(fixedBits >> 16));
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
        const __m256i red = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p, 11), mul), 7);
        const __m256i blue =
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, five), mul), 7);
        const __m256i k = _mm256_and_si256(_mm256_srli_epi16(p, 8), three);
        const __m256i j = _mm256_and_si256(_mm256_srli_epi16(p, 5), three);
        const __m256i green = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_slli_epi16(k, 5),
                             _mm256_srli_epi16(_mm256_add_epi16(k, _mm256_add_epi16(k, k)), 3)),
            _mm256_slli_epi16(j, 2));
        const __m256i low = _mm256_or_si256(blue, _mm256_slli_epi16(green, 8));
        const __m256i top = _mm256_or_si256(red, high);
        const __m256i first = _mm256_unpacklo_epi16(low, top);   // pixels 0-3 and 8-11
        const __m256i second = _mm256_unpackhi_epi16(low, top);  // pixels 4-7 and 12-15
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    WidenRow(source + x, target + x, count - x, 16, 8, 0, fixedBits);
}
#endif

// SDL's software renderer's pixel for every 565 value, copied into a surface of the format as
// the renderer copies the frame's texture into the window; empty when SDL cannot do it.
std::vector<uint32_t> SdlPixels(uint32_t format) {
    std::vector<uint32_t> pixels;
    SDL_Surface* const target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    if (target == nullptr) return pixels;
    SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* const texture = renderer != nullptr
                                     ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                         SDL_TEXTUREACCESS_STATIC, 256, 256)
                                     : nullptr;
    std::vector<uint16_t> values(kValues);
    for (int v = 0; v < kValues; ++v) values[v] = static_cast<uint16_t>(v);
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, values.data(), 512) == 0 &&
        SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
        SDL_RenderFlush(renderer) == 0 && SDL_LockSurface(target) == 0) {
        pixels.resize(kValues);
        for (int y = 0; y < 256; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(target->pixels) + y * target->pitch);
            for (int x = 0; x < 256; ++x) pixels[y * 256 + x] = row[x];
        }
        SDL_UnlockSurface(target);
    }
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return pixels;
}

}  // namespace

bool FrameConverter::Learn(uint32_t format) {
    way_ = Way::kNone;
    xrgbAvx2_ = false;
    table_.clear();
    format_ = format;
    if (SDL_BYTESPERPIXEL(format) != 4) return false;
    std::vector<uint32_t> pixels = SdlPixels(format);
    if (pixels.empty()) return false;

    int bits = 0;
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    if (SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) == SDL_TRUE) {
        redShift_ = ByteShift(red);
        greenShift_ = ByteShift(green);
        blueShift_ = ByteShift(blue);
        fixedBits_ = pixels[0];
        bool same = redShift_ >= 0 && greenShift_ >= 0 && blueShift_ >= 0;
        for (uint32_t v = 0; same && v < kValues; ++v) {
            same = (Widened(v, redShift_, greenShift_, blueShift_) | fixedBits_) == pixels[v];
        }
        if (same) {
            way_ = Way::kArithmetic;
#if defined(__x86_64__)
            xrgbAvx2_ = redShift_ == 16 && greenShift_ == 8 && blueShift_ == 0 &&
                        (fixedBits_ & 0xFFFFFF) == 0 && __builtin_cpu_supports("avx2");
#endif
            return true;
        }
    }
    table_.resize(512);
    for (int b = 0; b < 256; ++b) {
        table_[b] = pixels[b];
        table_[256 + b] = pixels[b << 8];
    }
    bool same = true;
    for (uint32_t v = 0; same && v < kValues; ++v) {
        same = (table_[v & 255] | table_[256 + (v >> 8)]) == pixels[v];
    }
    if (same) {
        way_ = Way::kByteTables;
        return true;
    }
    table_ = std::move(pixels);
    way_ = Way::kFullTable;
    return true;
}

void FrameConverter::ConvertRow(const uint16_t* source, uint32_t* target, int count) const {
    switch (way_) {
        case Way::kArithmetic:
#if defined(__x86_64__)
            if (xrgbAvx2_) {
                WidenRowXrgbAvx2(source, target, count, fixedBits_);
                break;
            }
#endif
            WidenRow(source, target, count, redShift_, greenShift_, blueShift_, fixedBits_);
            break;
        case Way::kByteTables: {
            const uint32_t* const low = table_.data();
            const uint32_t* const high = low + 256;
            for (int x = 0; x < count; ++x) target[x] = low[source[x] & 255] | high[source[x] >> 8];
            break;
        }
        case Way::kFullTable:
            for (int x = 0; x < count; ++x) target[x] = table_[source[x]];
            break;
        case Way::kNone:
            break;
    }
}

}  // namespace platform::sdl
