// CSprite: reading a sprite set's frame table from its archive entry, and the life of its
// surface: built from the picture on first draw, tinted for the night, released when idle,
// restored after the display lost it.
#include "media/sprite.h"

#include <algorithm>
#include <limits>

#include "media/archive_bitmap.h"
#include "media/display.h"
#include "media/pixel_format.h"
#include "media/sprite_archive.h"
#include "media/sprite_spans.h"

uint8_t dayNightMode = DAYNIGHT_DAY;

namespace {

int16_t I16At(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

// The night tint of one pixel: red and green darker, blue stronger.
uint16_t NightPixel(uint8_t format, uint16_t p, uint16_t key) {
    const PixelComponents c = SplitPixel(format, p);
    const int greenMax = format == PIXEL_FORMAT_565 ? 63 : 31;
    const int r = std::max(c.r - 3, 0);
    const int g = std::min(std::max(c.g - 3, 0), greenMax);
    const int b = std::min(c.b + 2, 31);
    uint16_t tinted = ComposePixel(format, r, g, b);
    // A tinted pixel must not turn transparent: move its blue by one, down when it is at its
    // top so that it cannot carry into green.
    if (tinted == key) tinted = static_cast<uint16_t>(b == 31 ? tinted - 1 : tinted + 1);
    return tinted;
}

}  // namespace

CSprite::CSprite(SpriteArchiveFile& file, DXC_ddraw* screen, const char* setName, int index,
                 bool tinted, bool smallIndex)
    : followsDayNight(tinted ? 1 : 0), display(screen) {
    if (setName != nullptr) {
        // The name keeps its terminator: at most 15 characters are copied.
        for (size_t i = 0; i + 1 < sizeof(name) && setName[i] != '\0'; ++i) name[i] = setName[i];
    }
    files = &file.Files();
    archivePath = file.Path();
    if (index < 0) return;

    const uint32_t entrySize = smallIndex ? kPakIndexEntrySize : kApkIndexEntrySize;
    uint32_t block = 0;
    uint32_t count = 0;
    if (!file.ReadU32At(kArchiveIndexOffset + uint64_t{static_cast<uint32_t>(index)} * entrySize,
                        block) ||
        !file.ReadU32At(uint64_t{block} + kBlockFrameCountOffset, count)) {
        return;
    }
    // Every frame record must lie in the file, and the picture's offset in 32 bits.
    const uint64_t framesOffset = uint64_t{block} + kBlockFramesOffset;
    const uint64_t framesBytes = uint64_t{count} * kFrameRecordSize;
    const uint64_t pictureOffset = framesOffset + framesBytes + kBlockBitmapGap;
    if (count == 0 || count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
        framesOffset + framesBytes > static_cast<uint64_t>(file.Size()) ||
        pictureOffset > std::numeric_limits<uint32_t>::max()) {
        return;
    }
    std::vector<uint8_t> raw(static_cast<size_t>(framesBytes));
    if (!file.ReadAt(framesOffset, raw.data(), raw.size())) return;

    auto table = std::make_unique<CSpriteFrame[]>(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* const p = raw.data() + size_t{i} * kFrameRecordSize;
        CSpriteFrame& frame = table[i];
        frame.x = static_cast<uint16_t>(I16At(p));
        frame.y = static_cast<uint16_t>(I16At(p + 2));
        frame.width = I16At(p + 4);
        frame.height = I16At(p + 6);
        frame.pivotX = I16At(p + 8);
        frame.pivotY = I16At(p + 10);
    }
    frames = std::move(table);
    frameCount = static_cast<int32_t>(count);
    bitmapOffset = static_cast<uint32_t>(pictureOffset);
}

std::unique_ptr<CSprite> CSprite::FromArchive(SpriteArchiveFile& file, DXC_ddraw* display,
                                              const char* name, int index, bool followsDayNight,
                                              bool smallIndex) {
    auto sprite =
        std::make_unique<CSprite>(file, display, name, index, followsDayNight, smallIndex);
    if (sprite->frames == nullptr) return nullptr;
    return sprite;
}

CSprite::~CSprite() = default;

std::unique_ptr<platform::Surface> CSprite::LoadSurface() {
    if (frames == nullptr || display == nullptr || files == nullptr) return nullptr;
    CArchiveBitmap bitmap;
    const CArchiveBitmap::LoadResult result = bitmap.Load(*files, archivePath, bitmapOffset);
    if (result == CArchiveBitmap::LoadResult::kBad) bitmapBroken = 1;
    if (result != CArchiveBitmap::LoadResult::kOk) return nullptr;
    width = bitmap.width;
    height = bitmap.height;
    std::unique_ptr<platform::Surface> built = display->CreateOffscreenSurface(width, height);
    if (built == nullptr) return nullptr;
    bitmap.DrawToSurface(*built, display->pixelFormat);
    colorKey = built->Pixels()[0];
    return built;
}

bool CSprite::BuildSurface() {
    if (surface != nullptr) return false;
    const BusyScope scope(busy);
    surface = LoadSurface();
    if (surface == nullptr) return false;
    display->SetColorKey(surface.get(), colorKey);
    needsBuild = 0;
    pixels = surface->Pixels();
    pitch = static_cast<int16_t>(surface->Pitch());
    BuildOpaqueRuns();
    ApplyDayNightTint();
    return true;
}

void CSprite::DropSurface() {
    surface.reset();
    pixels = nullptr;
    rowRuns_.clear();
    runs_.clear();
    packed_.clear();
    needsBuild = 1;
    appliedTint = DAYNIGHT_DAY;
}

void CSprite::ReleaseSurface() {
    // A lost surface is left for the restore; only a healthy one is given back.
    if (surface == nullptr || surface->IsLost()) return;
    DropSurface();
}

void CSprite::RestoreSurface() {
    if (needsBuild != 0 || frames == nullptr || surface == nullptr || !surface->IsLost()) return;
    surface->Restore();
    pixels = surface->Pixels();
    pitch = static_cast<int16_t>(surface->Pitch());

    CArchiveBitmap bitmap;
    if (display == nullptr || files == nullptr ||
        bitmap.Load(*files, archivePath, bitmapOffset) != CArchiveBitmap::LoadResult::kOk ||
        bitmap.width != width || bitmap.height != height) {
        // The picture cannot be put back: give the surface up so that the next draw builds it
        // anew rather than show what the lost surface held.
        DropSurface();
        return;
    }
    bitmap.DrawToSurface(*surface, display->pixelFormat);
    BuildOpaqueRuns();
    // The picture is untinted again; the next draw tints it when it is night. The colour key
    // and the pitch stay as they were.
    appliedTint = DAYNIGHT_DAY;
}

void CSprite::ApplyDayNightTint() {
    if (frames == nullptr) return;
    const BusyScope scope(busy);
    if (followsDayNight == 0 || dayNightMode == appliedTint) return;
    appliedTint = dayNightMode;
    if (dayNightMode != DAYNIGHT_NIGHT || pixels == nullptr || display == nullptr) return;
    const uint8_t format = display->pixelFormat;
    if (!IsDrawableFormat(format)) return;
    for (int row = 0; row < height; ++row) {
        uint16_t* const line = pixels + static_cast<ptrdiff_t>(row) * pitch;
        for (int col = 0; col < width; ++col) {
            if (line[col] != colorKey) line[col] = NightPixel(format, line[col], colorKey);
        }
    }
    // The packed pixels must show the tint too.
    BuildOpaqueRuns();
}

void CSprite::BuildOpaqueRuns() {
    // The tint never turns a pixel into the key nor the key into another colour, so the runs
    // keep their places for the surface's whole life; the packed pixels follow every change.
    rowRuns_.assign(height, RowRuns{0, 0, 0, 0});
    runs_.clear();
    packed_.clear();
    if (pixels == nullptr) return;
    for (int row = 0; row < height; ++row) {
        const uint16_t* const line = pixels + static_cast<ptrdiff_t>(row) * pitch;
        RowRuns& info = rowRuns_[static_cast<size_t>(row)];
        info.first = static_cast<uint32_t>(runs_.size());
        info.packed = static_cast<uint32_t>(packed_.size());
        int col = 0;
        while (col < width) {
            while (col < width && line[col] == colorKey) ++col;
            const int start = col;
            while (col < width && line[col] != colorKey) ++col;
            if (col > start) {
                runs_.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(col)});
            }
        }
        // A row of at most 32764 pixels has fewer than 2^15 runs.
        info.count = static_cast<uint16_t>(runs_.size() - info.first);
        if (info.count * sprite_spans::kDenseRunSpacing > width) {
            // A dense row is drawn whole from the picture and keeps neither runs nor pixels.
            info.dense = 1;
            info.count = 0;
            runs_.resize(info.first);
            continue;
        }
        // A sparse row has at most one run per kDenseRunSpacing pixels, so its runs cost at most
        // half a byte per pixel, and its packed pixels at most the picture's own row again.
        for (uint32_t i = info.first; i < runs_.size(); ++i) {
            packed_.insert(packed_.end(), line + runs_[i].start, line + runs_[i].end);
        }
    }
    runs_.shrink_to_fit();
    packed_.shrink_to_fit();
}
