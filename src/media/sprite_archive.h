// Sprite archives: an archive file opened for reading its entries, its entry count (plain in a
// .pak, transformed in an .apk) and its index of entry blocks, and the filling of a run of
// sprite slots from one archive.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CSprite;
class DXC_ddraw;

namespace platform {
class File;
class FileSystem;
}  // namespace platform

// Layout of an archive: the entry count word, the index, and inside each entry block the
// frame count, the frame records and the BMP.
inline constexpr uint32_t kArchiveCountOffset = 20;
inline constexpr uint32_t kArchiveIndexOffset = 24;
inline constexpr uint32_t kPakIndexEntrySize = 8;
inline constexpr uint32_t kApkIndexEntrySize = 77;
inline constexpr uint32_t kBlockFrameCountOffset = 100;
inline constexpr uint32_t kBlockFramesOffset = 104;
inline constexpr uint32_t kFrameRecordSize = 12;
// After the frames: 4 unread bytes, then the BMP.
inline constexpr uint32_t kBlockBitmapGap = 4;

// An archive open for reading. It keeps the game path it was opened by, so that a sprite made
// from one of its entries reads its bitmap later from this same file.
class SpriteArchiveFile {
  public:
    // Null when the file does not open.
    static std::unique_ptr<SpriteArchiveFile> Open(const platform::FileSystem& files,
                                                   std::string_view gamePath);
    // Takes a file opened by that path.
    SpriteArchiveFile(const platform::FileSystem& files, std::string path,
                      std::unique_ptr<platform::File> file);
    ~SpriteArchiveFile();
    SpriteArchiveFile(const SpriteArchiveFile&) = delete;
    SpriteArchiveFile& operator=(const SpriteArchiveFile&) = delete;

    const platform::FileSystem& Files() const { return files_; }
    const std::string& Path() const { return path_; }
    int64_t Size() const { return size_; }

    // Reads bytes at a file offset; false unless every byte lies in the file and was read.
    // A read past what the last one brought reads ahead: the frame count and the frame
    // records of an entry block come with one read of the file, also after a longer frame
    // table of the same archive.
    bool ReadAt(uint64_t offset, void* out, size_t bytes);
    bool ReadU32At(uint64_t offset, uint32_t& value);
    // The u32 at the start of index entry `index` of entrySize-byte entries: the offset of the
    // entry's block. The index is read ahead on its own, so that the entries of one archive
    // come from one read whatever blocks are read in between.
    bool ReadBlockOffset(uint32_t index, uint32_t entrySize, uint32_t& block);
    // The number of entries the archive stores: the word at offset 20, undone from the .apk
    // transform when apk is set. The index is read ahead with it. False when the file is too short
    // or, in an .apk, when the word is not one the transform produces.
    bool ReadEntryCount(bool apk, uint32_t& count);

  private:
    // Bytes of the file from `start` on, as the last read that missed brought them.
    struct ReadWindow {
        uint64_t start = 0;
        std::vector<uint8_t> bytes;
    };
    bool ReadThrough(ReadWindow& window, size_t readAhead, uint64_t offset, void* out,
                     size_t bytes);

    const platform::FileSystem& files_;
    std::string path_;
    std::unique_ptr<platform::File> file_;
    int64_t size_ = 0;
    ReadWindow blocks_;
    size_t blockReadAhead_;
    ReadWindow index_;
};

// The game path of an archive: "sprites\<name>.pak" or "sprites\<name>.apk".
std::string SpriteArchivePath(std::string_view name, bool isPak);

// Fills slots first .. first + count - 1 of a table with the open archive's entries
// 0 .. count - 1, as far as the archive holds them. Slots past the stored count, or past the
// table, keep what they hold; a damaged entry leaves its slot empty.
void LoadArchiveInto(std::span<std::unique_ptr<CSprite>> table, SpriteArchiveFile& file,
                     DXC_ddraw* display, const char* name, int first, int count,
                     bool followsDayNight, bool isPak);

// Appends the block offsets of the first count 8-byte index entries to list; entries that do
// not lie in the file are not read. Returns how many were appended.
int ReadPakIndexOffsets(uint32_t count, SpriteArchiveFile& file, std::vector<uint32_t>& list);
