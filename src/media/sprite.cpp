// CSprite: reading a sprite set's frame table from its archive entry, and the life of its
// surface: built from the picture on first draw, tinted for the night, released when idle,
// restored after the display lost it.
#include "media/sprite.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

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
    if (!file.ReadBlockOffset(static_cast<uint32_t>(index), entrySize, block) ||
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
        // A frame of negative size is a damaged table: the sprite is not made.
        if (frame.width < 0 || frame.height < 0) return;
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
    opaque_ = OpaqueRuns{};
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
    // The picture's rows hold other pixels from here on: they are marked written.
    if (surface != nullptr) surface->MarkRows(0, surface->Height(), 0);
    for (int row = 0; row < height; ++row) {
        uint16_t* const line = pixels + static_cast<ptrdiff_t>(row) * pitch;
        for (int col = 0; col < width; ++col) {
            if (line[col] != colorKey) line[col] = NightPixel(format, line[col], colorKey);
        }
    }
    // The packed pixels must show the tint too.
    BuildOpaqueRuns();
}

static_assert(sizeof(CSprite::RowRuns) == 12);

void CSprite::BuildOpaqueRuns() {
    // The tint never turns a pixel into the key nor the key into another colour, so the runs
    // keep their places for the surface's whole life; the packed pixels follow every change.
    opaque_ = OpaqueRuns{};
    if (pixels == nullptr) return;
    std::vector<RunArea> areas;
    std::vector<int32_t> frameAreas(frames != nullptr ? static_cast<size_t>(frameCount) : 0, -1);
    // Each frame's rectangle, held to the picture, is an area; frames with the same rectangle
    // share it. The rows cost 12 bytes each, at most 0.375 bytes a pixel of so wide an area,
    // the runs at most 0.5 (a sparse row has a run per 8 pixels at most) and the packed pixels
    // at most the area's own.
    constexpr int kMinRunAreaWidth = 2 * sprite_spans::kDenseRunSpacing;
    std::map<std::array<int, 4>, int32_t> known;
    int64_t covered = 0;
    for (size_t i = 0; i < frameAreas.size(); ++i) {
        const CSpriteFrame& f = frames[i];
        const std::array<int, 4> r{std::min<int>(f.x, width), std::min<int>(f.y, height),
                                   std::clamp<int>(f.x + f.width, 0, width),
                                   std::clamp<int>(f.y + f.height, 0, height)};
        // A frame this narrow is copied as whole rows as fast as run by run.
        if (r[2] - r[0] < kMinRunAreaWidth || r[3] <= r[1]) continue;
        const auto [it, added] = known.emplace(r, static_cast<int32_t>(areas.size()));
        if (added) {
            areas.push_back({r[0], r[1], r[2], r[3], 0, 0, 0, false});
            covered += int64_t{r[2] - r[0]} * (r[3] - r[1]);
        }
        frameAreas[i] = it->second;
    }
    if (covered > int64_t{width} * height) {
        // Overlapping frames would pay for their shared pixels more than once: one area, the
        // picture, keeps the cost within the picture's own size.
        areas.assign(1, RunArea{0, 0, width, height, 0, 0, 0, false});
        for (int32_t& area : frameAreas) {
            if (area >= 0) area = 0;
        }
    }
    for (RunArea& area : areas) {
        area.firstRow = static_cast<uint32_t>(opaque_.rows.size());
        area.firstRun = static_cast<uint32_t>(opaque_.runs.size());
        area.firstPacked = static_cast<uint32_t>(opaque_.packed.size());
        for (int row = area.top; row < area.bottom; ++row) {
            AppendRowRuns(row, area.left, area.right);
            area.hasDense = area.hasDense || opaque_.rows.back().dense != 0;
        }
    }
    opaque_.rows.shrink_to_fit();
    opaque_.runs.shrink_to_fit();
    opaque_.packed.shrink_to_fit();
    opaque_.frameAreas.reserve(frameAreas.size());
    for (const int32_t area : frameAreas) {
        opaque_.frameAreas.push_back(area >= 0 ? areas[static_cast<size_t>(area)]
                                               : RunArea{0, 0, 0, 0, kNoRunArea, 0, 0, false});
    }
}

void CSprite::AppendRowRuns(int row, int left, int right) {
    std::vector<OpaqueRun>& runs = opaque_.runs;
    std::vector<uint16_t>& packed = opaque_.packed;
    const uint16_t* const line = pixels + static_cast<ptrdiff_t>(row) * pitch;
    RowRuns info{static_cast<uint32_t>(runs.size()), static_cast<uint32_t>(packed.size()), 0, 0};
    int col = left;
    while (col < right) {
        while (col < right && line[col] == colorKey) ++col;
        const int start = col;
        while (col < right && line[col] != colorKey) ++col;
        if (col > start) {
            runs.push_back(
                {static_cast<uint16_t>(start - left), static_cast<uint16_t>(col - start)});
        }
    }
    // A row of at most 32764 pixels has fewer than 2^15 runs.
    info.count = static_cast<uint16_t>(runs.size() - info.first);
    if (info.count * sprite_spans::kDenseRunSpacing > right - left) {
        // A dense row is drawn whole from the picture and keeps neither runs nor pixels.
        info.dense = 1;
        info.count = 0;
        runs.resize(info.first);
    } else {
        // A sparse row has at most one run per kDenseRunSpacing pixels, so its runs cost at
        // most half a byte per pixel, and its packed pixels at most the row's own pixels again.
        for (uint32_t i = info.first; i < runs.size(); ++i) {
            const uint16_t* const from = line + left + runs[i].start;
            packed.insert(packed.end(), from, from + runs[i].length);
        }
    }
    opaque_.rows.push_back(info);
}

const CSprite::RunArea* CSprite::FrameArea(int frame) const {
    if (frame < 0 || static_cast<size_t>(frame) >= opaque_.frameAreas.size()) return nullptr;
    const RunArea& area = opaque_.frameAreas[static_cast<size_t>(frame)];
    return area.firstRow == kNoRunArea ? nullptr : &area;
}

sprite_spans::RunTable CSprite::RunsFor(const Box& box) const {
    if (box.area == nullptr) return {};
    const RunArea& a = *box.area;
    if (box.sy < a.top || box.sy + box.h > a.bottom) return {};
    const RowRuns* const rows = opaque_.rows.data() + a.firstRow + (box.sy - a.top);
    // From the area's top row the streams' starts are known without reading the row.
    const bool top = box.sy == a.top;
    return {rows,
            opaque_.runs.data(),
            opaque_.packed.data(),
            a.left,
            a.right,
            top ? a.firstRun : rows->first,
            top ? a.firstPacked : rows->packed,
            a.hasDense};
}
