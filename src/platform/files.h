// The data tree: paths written with '\' and in any letter case resolve case-insensitively
// under a root folder; text reads turn CR-LF into LF.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An open file. Closed when destroyed.
class File {
  public:
    // A file open for reading only when `writable` is false.
    explicit File(std::FILE* file, bool writable = true) : file_(file), writable_(writable) {}
    // A file whose writes draw on a shared budget of bytes (see FileSystem::LimitWrites).
    File(std::FILE* file, std::shared_ptr<int64_t> writeBudget, bool writable = true)
        : file_(file), writable_(writable), writeBudget_(std::move(writeBudget)) {}
    // A file read from bytes in memory: reads only, nothing written.
    explicit File(std::shared_ptr<const std::vector<uint8_t>> bytes)
        : file_(nullptr), writable_(false), bytes_(std::move(bytes)) {}
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    size_t Read(void* data, size_t bytes);
    // Reads at a file offset without moving the position or going through the stream's buffer:
    // exactly the bytes asked for are read. Returns how many were read.
    size_t ReadAt(int64_t offset, void* data, size_t bytes);
    size_t Write(const void* data, size_t bytes);
    bool Seek(int64_t offset);  // from the start
    int64_t Tell() const;
    // The size the file has now, written bytes not yet flushed included.
    int64_t Size() const;
    bool Flush();

  private:
    std::FILE* file_;
    bool writable_;
    std::shared_ptr<int64_t> writeBudget_;
    // For a file read from memory: its bytes and the read position.
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    size_t position_ = 0;
};

enum class FileMode { kRead, kWrite /* create or truncate */, kAppend, kReadWrite };

class FileSystem {
  public:
    explicit FileSystem(std::string root);

    const std::string& Root() const { return root_; }

    // The real path of an existing file or folder named by a game path ('\' or '/', any case),
    // or "" when there is none. A path that leaves the root ("..", absolute) is refused ("").
    std::string Resolve(std::string_view gamePath) const;
    // The real path at which a new file of that game path would be made: existing folders
    // resolved as above, the missing rest as written. "" when the path leaves the root.
    std::string ResolveForWrite(std::string_view gamePath) const;

    bool Exists(std::string_view gamePath) const { return !Resolve(gamePath).empty(); }
    std::unique_ptr<File> Open(std::string_view gamePath, FileMode mode) const;
    std::optional<std::vector<uint8_t>> ReadAll(std::string_view gamePath) const;
    // The file as text with every CR-LF pair turned into LF.
    std::optional<std::string> ReadText(std::string_view gamePath) const;
    // Replaces the file with the text as it stands (line ends are this system's own, so none
    // is changed). False when the file cannot be made or not all of it was written.
    bool WriteText(std::string_view gamePath, std::string_view text) const;
    // Makes the folder (and its parents) when missing; true when it exists afterwards.
    bool CreateFolder(std::string_view gamePath) const;
    bool Remove(std::string_view gamePath) const;
    // Moves an existing file to a new name, replacing a file there. False when it could not.
    bool Rename(std::string_view fromGamePath, std::string_view toGamePath) const;

    // Tests: a full disk. Files opened from now on may write this many more bytes in all, and
    // then write nothing; -1 lifts the limit.
    void LimitWrites(int64_t bytes) { *writeBudget_ = bytes; }

    // Harnesses that make many games over one private tree: from now on a file opened for
    // reading is read from the tree once and then served from memory, as long as this file
    // system writes, removes and renames nothing (any of which forgets every kept file). A
    // change that another program makes to a kept file does not show, so only a tree that
    // nothing else writes may keep its files. Off unless asked for.
    void KeepReadFiles();

    // How many times this file system (and every copy of it) changed the tree: files opened
    // for writing, folders made, removals and renames. Harnesses that put a tree back after a
    // run read it to know whether they must.
    uint64_t ChangeCount() const { return changes_->load(); }

    // The names of a folder's entries, read once and kept while the folder stays unchanged.
    class FolderListings;

    // While a burst lives, a folder's listing is checked against the folder once, at the first
    // lookup in it, and then trusted: a name missing from a known folder costs no system call.
    // A file that another program adds to a folder during the burst may show only after it;
    // this file system's own writes, folders, removals and renames show at once. Bursts nest.
    class LookupBurst {
      public:
        explicit LookupBurst(const FileSystem& files);
        ~LookupBurst();
        LookupBurst(const LookupBurst&) = delete;
        LookupBurst& operator=(const LookupBurst&) = delete;

      private:
        std::shared_ptr<FolderListings> listings_;
    };

  private:
    enum class EntryKind : uint8_t;
    // Resolve, telling also what the entry is as far as its folder's listing knows.
    std::string Resolve(std::string_view gamePath, EntryKind& kind) const;
    // Listings are checked again after this file system changed the tree.
    void Changed() const;

    std::string root_;
    std::shared_ptr<int64_t> writeBudget_ = std::make_shared<int64_t>(-1);
    std::shared_ptr<std::atomic<uint64_t>> changes_ = std::make_shared<std::atomic<uint64_t>>(0);
    std::shared_ptr<FolderListings> listings_;
    // The kept files by real path, when KeepReadFiles was asked for.
    class KeptFiles;
    std::shared_ptr<KeptFiles> kept_;
};

}  // namespace platform
