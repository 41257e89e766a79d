// Sprite archives: opening an archive, its entry count and index, the filling of a run of
// slots of a sprite table from one archive, and the four loaders that open one to fill it.
#include "media/sprite_archive.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "core/game.h"
#include "media/apk_count.h"
#include "media/sprite.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {

// How far reads run ahead: the frame count of an entry block and the records of up to 40
// frames after it, more once the archive showed longer frame tables (up to 1,000 frames); the
// entry count and a few hundred index entries.
constexpr size_t kBlockReadAhead = 4 + 40 * kFrameRecordSize;
constexpr size_t kLongestBlockReadAhead = 4 + 1000 * kFrameRecordSize;
constexpr size_t kIndexReadAhead = 8192;

uint32_t U32Of(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

SpriteArchiveFile::SpriteArchiveFile(const platform::FileSystem& files, std::string path,
                                     std::unique_ptr<platform::File> file)
    : files_(files),
      path_(std::move(path)),
      file_(std::move(file)),
      blockReadAhead_(kBlockReadAhead) {
    size_ = file_->Size();
    if (size_ < 0) size_ = 0;
}

SpriteArchiveFile::~SpriteArchiveFile() = default;

std::unique_ptr<SpriteArchiveFile> SpriteArchiveFile::Open(const platform::FileSystem& files,
                                                           std::string_view gamePath) {
    std::unique_ptr<platform::File> file = files.Open(gamePath, platform::FileMode::kRead);
    if (file == nullptr) return nullptr;
    return std::make_unique<SpriteArchiveFile>(files, std::string(gamePath), std::move(file));
}

bool SpriteArchiveFile::ReadThrough(ReadWindow& window, size_t readAhead, uint64_t offset,
                                    void* out, size_t bytes) {
    const auto size = static_cast<uint64_t>(size_);
    if (offset > size || bytes > size - offset) return false;
    if (bytes == 0) return true;
    if (offset < window.start || offset - window.start > window.bytes.size() ||
        bytes > window.bytes.size() - (offset - window.start)) {
        const size_t wanted =
            static_cast<size_t>(std::min<uint64_t>(std::max(bytes, readAhead), size - offset));
        window.bytes.resize(wanted);
        const size_t got = file_->ReadAt(static_cast<int64_t>(offset), window.bytes.data(), wanted);
        window.bytes.resize(got);
        window.start = offset;
        if (got < bytes) return false;
    }
    std::memcpy(out, window.bytes.data() + (offset - window.start), bytes);
    return true;
}

bool SpriteArchiveFile::ReadAt(uint64_t offset, void* out, size_t bytes) {
    const bool read = ReadThrough(blocks_, blockReadAhead_, offset, out, bytes);
    // The entries of one archive tend to have frame tables alike: a table that did not fit the
    // read-ahead makes the next entries' reads bring their frame count and that many records.
    blockReadAhead_ = std::max(blockReadAhead_, std::min(bytes + 4, kLongestBlockReadAhead));
    return read;
}

bool SpriteArchiveFile::ReadU32At(uint64_t offset, uint32_t& value) {
    uint8_t bytes[4];
    if (!ReadAt(offset, bytes, sizeof(bytes))) return false;
    value = U32Of(bytes);
    return true;
}

bool SpriteArchiveFile::ReadBlockOffset(uint32_t index, uint32_t entrySize, uint32_t& block) {
    uint8_t bytes[4];
    if (!ReadThrough(index_, kIndexReadAhead, kArchiveIndexOffset + uint64_t{index} * entrySize,
                     bytes, sizeof(bytes))) {
        return false;
    }
    block = U32Of(bytes);
    return true;
}

bool SpriteArchiveFile::ReadEntryCount(bool apk, uint32_t& count) {
    // The count word comes with the index after it: one read brings both.
    uint8_t bytes[4];
    if (!ReadThrough(index_, kIndexReadAhead, kArchiveCountOffset, bytes, sizeof(bytes))) {
        return false;
    }
    const uint32_t stored = U32Of(bytes);
    if (!apk) {
        count = stored;
        return true;
    }
    return DecodeApkCount(stored, count);
}

std::string SpriteArchivePath(std::string_view name, bool isPak) {
    std::string path = "sprites\\";
    path += name;
    path += isPak ? ".pak" : ".apk";
    return path;
}

int ReadPakIndexOffsets(uint32_t count, SpriteArchiveFile& file, std::vector<uint32_t>& list) {
    int appended = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        if (!file.ReadBlockOffset(i, kPakIndexEntrySize, offset)) break;
        list.push_back(offset);
        ++appended;
    }
    return appended;
}

void LoadArchiveInto(std::span<std::unique_ptr<CSprite>> table, SpriteArchiveFile& file,
                     DXC_ddraw* display, const char* name, int first, int count,
                     bool followsDayNight, bool isPak) {
    if (name == nullptr || first < 0) return;
    uint32_t stored = 0;
    if (!file.ReadEntryCount(!isPak, stored)) return;
    for (int i = 0; i < count && static_cast<uint32_t>(i) < stored; ++i) {
        const size_t slot = static_cast<size_t>(first) + static_cast<size_t>(i);
        if (slot >= table.size()) break;
        table[slot] = CSprite::FromArchive(file, display, name, i, followsDayNight, isPak);
    }
}

namespace {

// Opens the archive of that name and fills the table's slots from it.
void OpenAndLoadInto(std::span<std::unique_ptr<CSprite>> table, const platform::FileSystem& files,
                     DXC_ddraw* display, const char* name, int first, int count,
                     bool followsDayNight, bool isPak) {
    if (name == nullptr || first < 0) return;
    const std::unique_ptr<SpriteArchiveFile> file =
        SpriteArchiveFile::Open(files, SpriteArchivePath(name, isPak));
    if (file == nullptr) return;
    LoadArchiveInto(table, *file, display, name, first, count, followsDayNight, isPak);
}

}  // namespace

void CGame::LoadSpriteArchive(const char* name, int16_t first, int16_t count, bool followsDayNight,
                              bool isPak) {
    OpenAndLoadInto(sprites, host.files(), &display, name, first, count, followsDayNight, isPak);
}

void CGame::LoadSpritePak(const char* name, int16_t first, int16_t count, bool followsDayNight) {
    OpenAndLoadInto(sprites, host.files(), &display, name, first, count, followsDayNight, true);
}

void CGame::LoadTileSpriteArchive(const char* name, int16_t first, int16_t count,
                                  bool followsDayNight, bool isPak) {
    OpenAndLoadInto(tileSprites, host.files(), &display, name, first, count, followsDayNight,
                    isPak);
}

void CGame::LoadEffectSpriteArchive(const char* name, int16_t first, int16_t count,
                                    bool /*ignored*/, bool isPak) {
    // Effects are light and fire: they never follow the time of day.
    OpenAndLoadInto(effectSprites, host.files(), &display, name, first, count, false, isPak);
}
