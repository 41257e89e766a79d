// The data tree: game paths ('\' or '/', any letter case) resolved component by component
// under the root with ASCII case folding, open files, and whole-file and text reads.
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace platform {

// ---- File --------------------------------------------------------------------------------

File::~File() {
    if (file_ != nullptr) std::fclose(file_);
}

size_t File::Read(void* data, size_t bytes) {
    if (bytes_ != nullptr) {
        const size_t read = ReadAt(static_cast<int64_t>(position_), data, bytes);
        position_ += read;
        return read;
    }
    if (file_ == nullptr || bytes == 0) return 0;
    return std::fread(data, 1, bytes, file_);
}

size_t File::Write(const void* data, size_t bytes) {
    if (file_ == nullptr || bytes == 0) return 0;
    if (writeBudget_ == nullptr || *writeBudget_ < 0) return std::fwrite(data, 1, bytes, file_);
    const size_t allowed = std::min<size_t>(bytes, static_cast<size_t>(*writeBudget_));
    const size_t written = allowed == 0 ? 0 : std::fwrite(data, 1, allowed, file_);
    *writeBudget_ -= static_cast<int64_t>(written);
    return written;
}

size_t File::ReadAt(int64_t offset, void* data, size_t bytes) {
    if (bytes_ != nullptr) {
        if (bytes == 0 || offset < 0 || static_cast<uint64_t>(offset) >= bytes_->size()) return 0;
        const size_t read = std::min(bytes, bytes_->size() - static_cast<size_t>(offset));
        std::memcpy(data, bytes_->data() + offset, read);
        return read;
    }
    if (file_ == nullptr || bytes == 0 || offset < 0) return 0;
    const int fd = fileno(file_);
    size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(fd, static_cast<uint8_t*>(data) + done, bytes - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool File::Seek(int64_t offset) {
    if (bytes_ != nullptr) {
        if (offset < 0) return false;
        position_ = static_cast<size_t>(offset);
        return true;
    }
    if (file_ == nullptr || offset < 0) return false;
    return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

int64_t File::Tell() const {
    if (bytes_ != nullptr) return static_cast<int64_t>(position_);
    if (file_ == nullptr) return -1;
    return static_cast<int64_t>(ftello(file_));
}

int64_t File::Size() const {
    if (bytes_ != nullptr) return static_cast<int64_t>(bytes_->size());
    if (file_ == nullptr) return -1;
    // Bytes still in the stream's buffer count too; a file only read has none.
    if (writable_ && std::fflush(file_) != 0) return -1;
    struct stat st;
    if (::fstat(fileno(file_), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool File::Flush() {
    if (bytes_ != nullptr) return true;
    return file_ != nullptr && std::fflush(file_) == 0;
}

// ---- Paths -------------------------------------------------------------------------------

namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool PathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The components of a game path, or false when it is absolute or climbs out with "..".
// Empty components (doubled separators) and "." are dropped.
bool SplitGamePath(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(pos, end - pos);
        if (part == "..") return false;
        if (part.find('\0') != std::string_view::npos) return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        pos = end + 1;
    }
    return true;
}

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldCase(c);
    return folded;
}

}  // namespace

enum class FileSystem::EntryKind : uint8_t { kMissing, kFile, kFolder, kOther };

// Listings of the folders that paths pass through. A listing is used again while the folder is
// the same one with the same change times; a folder changed just now is not kept past the
// current burst, since a change in the same tick of the file clock may leave its times as
// they were. Inside a burst a listing checked once in that burst is trusted as it is.
class FileSystem::FolderListings {
  public:
    struct Found {
        std::string name;  // "" when the folder holds no such entry
        EntryKind kind = EntryKind::kMissing;
    };

    // The entry of folder named part: the exact name when the folder holds it, else the first
    // in byte order (so that the choice is stable) that matches with ASCII case folding.
    Found Find(const std::string& folder, std::string_view part) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const bool inBurst = burstDepth_ > 0;
        auto it = listings_.find(folder);
        if (it == listings_.end() || !inBurst || it->second.checkedIn != burst_) {
            struct stat st;
            if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                if (it != listings_.end()) listings_.erase(it);
                return {};
            }
            if (it == listings_.end() || !it->second.settled || !it->second.Matches(st)) {
                Listing listing = ReadListing(folder, st);
                if (!listing.settled && !inBurst) {
                    if (it != listings_.end()) listings_.erase(it);
                    return listing.Find(part);
                }
                it = listings_.insert_or_assign(folder, std::move(listing)).first;
            }
            if (inBurst) it->second.checkedIn = burst_;
        }
        return it->second.Find(part);
    }

    void BeginBurst() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (burstDepth_++ == 0) ++burst_;
    }
    void EndBurst() {
        const std::lock_guard<std::mutex> lock(mutex_);
        --burstDepth_;
    }
    // The tree was changed from here: every listing is checked again at its next lookup.
    void Changed() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++burst_;
    }

  private:
    struct Listing {
        dev_t device;
        ino_t inode;
        timespec modified;
        timespec changed;
        bool settled;
        uint64_t checkedIn = 0;  // the burst in which it was last checked (0: none)
        std::unordered_map<std::string, EntryKind> entries;
        std::unordered_map<std::string, std::string> byFolded;  // first name in byte order

        bool Matches(const struct stat& st) const {
            return st.st_dev == device && st.st_ino == inode &&
                   st.st_mtim.tv_sec == modified.tv_sec && st.st_mtim.tv_nsec == modified.tv_nsec &&
                   st.st_ctim.tv_sec == changed.tv_sec && st.st_ctim.tv_nsec == changed.tv_nsec;
        }
        Found Find(std::string_view part) const {
            auto exact = entries.find(std::string(part));
            if (exact == entries.end()) {
                const auto folded = byFolded.find(Folded(part));
                if (folded == byFolded.end()) return {};
                exact = entries.find(folded->second);
            }
            return {exact->first, exact->second};
        }
    };

    // What the folder's listing says an entry is; links, and entries of file systems that do
    // not say, are "other", so that whoever needs to know asks the entry itself.
    static EntryKind KindOf(unsigned char type) {
        if (type == DT_REG) return EntryKind::kFile;
        if (type == DT_DIR) return EntryKind::kFolder;
        return EntryKind::kOther;
    }

    static Listing ReadListing(const std::string& folder, const struct stat& st) {
        Listing listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, Settled(st), 0, {}, {}};
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) return listing;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") continue;
            listing.entries.emplace(name, KindOf(entry->d_type));
            auto [first, added] = listing.byFolded.emplace(Folded(name), name);
            if (!added && name < first->second) first->second = name;
        }
        ::closedir(dir);
        return listing;
    }

    // Whether the folder's last change lies far enough back that a later change must show in
    // its times: 100 ms where they carry nanoseconds (the file clock advances in ticks of a
    // few milliseconds), 2 s where they look like whole seconds of a coarser file system.
    static bool Settled(const struct stat& st) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const timespec& last =
            (st.st_mtim.tv_sec > st.st_ctim.tv_sec ||
             (st.st_mtim.tv_sec == st.st_ctim.tv_sec && st.st_mtim.tv_nsec > st.st_ctim.tv_nsec))
                ? st.st_mtim
                : st.st_ctim;
        const bool fine = st.st_mtim.tv_nsec != 0 || st.st_ctim.tv_nsec != 0;
        const int64_t ageMs = (int64_t{now.tv_sec} - last.tv_sec) * 1000 +
                              (int64_t{now.tv_nsec} - last.tv_nsec) / 1000000;
        return ageMs >= (fine ? 100 : 2000);
    }

    std::mutex mutex_;
    int burstDepth_ = 0;
    uint64_t burst_ = 0;
    std::unordered_map<std::string, Listing> listings_;
};

FileSystem::LookupBurst::LookupBurst(const FileSystem& files) : listings_(files.listings_) {
    listings_->BeginBurst();
}

FileSystem::LookupBurst::~LookupBurst() {
    listings_->EndBurst();
}

// Files read once and then served from memory (KeepReadFiles).
class FileSystem::KeptFiles {
  public:
    std::shared_ptr<const std::vector<uint8_t>> Find(const std::string& path) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = files_.find(path);
        return it == files_.end() ? nullptr : it->second;
    }
    void Keep(const std::string& path, std::shared_ptr<const std::vector<uint8_t>> bytes) {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_.insert_or_assign(path, std::move(bytes));
    }
    void Forget() {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_.clear();
    }

  private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files_;
};

void FileSystem::KeepReadFiles() {
    if (kept_ == nullptr) kept_ = std::make_shared<KeptFiles>();
}

void FileSystem::Changed() const {
    ++*changes_;
    listings_->Changed();
    if (kept_ != nullptr) kept_->Forget();
}

FileSystem::FileSystem(std::string root)
    : root_(std::move(root)), listings_(std::make_shared<FolderListings>()) {
    if (root_.empty()) root_ = ".";
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string FileSystem::Resolve(std::string_view gamePath) const {
    EntryKind kind;
    return Resolve(gamePath, kind);
}

std::string FileSystem::Resolve(std::string_view gamePath, EntryKind& kind) const {
    std::vector<std::string_view> parts;
    kind = EntryKind::kMissing;
    if (!SplitGamePath(gamePath, parts)) return "";
    std::string path = root_;
    kind = EntryKind::kFolder;
    for (const std::string_view part : parts) {
        const FolderListings::Found found = listings_->Find(path, part);
        kind = found.kind;
        if (found.name.empty()) return "";
        path += "/" + found.name;
    }
    // The root, and a link or an entry of a file system that does not tell its kind, are asked
    // whether they exist; the listing vouches for the rest.
    if ((parts.empty() || kind == EntryKind::kOther) && !PathExists(path)) {
        kind = EntryKind::kMissing;
        return "";
    }
    return path;
}

std::string FileSystem::ResolveForWrite(std::string_view gamePath) const {
    std::vector<std::string_view> parts;
    if (!SplitGamePath(gamePath, parts)) return "";
    std::string path = root_;
    bool existing = true;  // every component so far exists
    for (const std::string_view part : parts) {
        std::string name;
        if (existing) name = listings_->Find(path, part).name;
        if (name.empty()) {
            existing = false;
            name = std::string(part);
        }
        path += "/" + name;
    }
    return path;
}

std::unique_ptr<File> FileSystem::Open(std::string_view gamePath, FileMode mode) const {
    std::string path;
    EntryKind kind = EntryKind::kOther;
    const char* how = "rb";
    switch (mode) {
        case FileMode::kRead:
            path = Resolve(gamePath, kind);
            how = "rb";
            break;
        case FileMode::kWrite:
            path = ResolveForWrite(gamePath);
            how = "wb";
            break;
        case FileMode::kAppend:
            path = ResolveForWrite(gamePath);
            how = "ab";
            break;
        case FileMode::kReadWrite:
            // An existing file is opened as it is; a missing one is created.
            path = Resolve(gamePath);
            how = "r+b";
            if (path.empty()) {
                path = ResolveForWrite(gamePath);
                how = "w+b";
            }
            break;
    }
    // A file the listing names as a plain file needs no asking whether it is a folder.
    if (path.empty() || kind == EntryKind::kFolder ||
        (kind != EntryKind::kFile && IsFolder(path))) {
        return nullptr;
    }
    const bool keep = kept_ != nullptr && mode == FileMode::kRead;
    if (keep) {
        if (auto bytes = kept_->Find(path)) return std::make_unique<File>(std::move(bytes));
    }
    std::FILE* file = std::fopen(path.c_str(), how);
    if (file == nullptr) return nullptr;
    if (keep) {
        // The whole file as it is when opened, as ReadAll reads it.
        File read(file, false);
        const int64_t size = read.Size();
        if (size < 0) return nullptr;
        auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
        bytes->resize(read.ReadAt(0, bytes->data(), bytes->size()));
        kept_->Keep(path, bytes);
        return std::make_unique<File>(std::move(bytes));
    }
    const bool writable = mode != FileMode::kRead;
    if (writable) Changed();
    return std::make_unique<File>(file, writeBudget_, writable);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAll(std::string_view gamePath) const {
    const std::unique_ptr<File> file = Open(gamePath, FileMode::kRead);
    if (file == nullptr) return std::nullopt;
    // The file as it is when opened: its size, then one read of that many bytes.
    const int64_t size = file->Size();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
}

std::optional<std::string> FileSystem::ReadText(std::string_view gamePath) const {
    const std::optional<std::vector<uint8_t>> bytes = ReadAll(gamePath);
    if (!bytes) return std::nullopt;
    std::string text;
    text.reserve(bytes->size());
    for (size_t i = 0; i < bytes->size(); ++i) {
        const char c = static_cast<char>((*bytes)[i]);
        if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') continue;
        text.push_back(c);
    }
    return text;
}

bool FileSystem::WriteText(std::string_view gamePath, std::string_view text) const {
    const std::unique_ptr<File> file = Open(gamePath, FileMode::kWrite);
    if (file == nullptr) return false;
    return file->Write(text.data(), text.size()) == text.size() && file->Flush();
}

bool FileSystem::CreateFolder(std::string_view gamePath) const {
    // Existing folders keep their own letter case; the missing rest is made as written.
    const std::string path = ResolveForWrite(gamePath);
    if (path.empty()) return false;
    std::error_code error;
    // A folder that existed already changes nothing: the listings and kept files stay good.
    if (std::filesystem::create_directories(path, error) || error) Changed();
    return IsFolder(path);
}

bool FileSystem::Remove(std::string_view gamePath) const {
    const std::string path = Resolve(gamePath);
    if (path.empty() || path == root_) return false;
    const bool removed = std::remove(path.c_str()) == 0;
    Changed();
    return removed;
}

bool FileSystem::Rename(std::string_view fromGamePath, std::string_view toGamePath) const {
    const std::string from = Resolve(fromGamePath);
    const std::string to = ResolveForWrite(toGamePath);
    if (from.empty() || to.empty() || from == root_ || IsFolder(to)) return false;
    const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
    Changed();
    return renamed;
}

}  // namespace platform
