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
    if (file_ == nullptr || offset < 0) return false;
    return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

int64_t File::Tell() const {
    if (file_ == nullptr) return -1;
    return static_cast<int64_t>(ftello(file_));
}

int64_t File::Size() const {
    if (file_ == nullptr) return -1;
    const off_t here = ftello(file_);
    if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return -1;
    const off_t size = ftello(file_);
    fseeko(file_, here, SEEK_SET);
    return static_cast<int64_t>(size);
}

bool File::Flush() {
    return file_ != nullptr && std::fflush(file_) == 0;
}

// ---- Paths -------------------------------------------------------------------------------

namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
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

// The entry of folder whose name matches part with ASCII case folding: the first in byte order,
// so that the choice is stable.
std::string FirstFoldedMatch(const std::vector<std::string>& names, std::string_view part) {
    std::string best;
    for (const std::string& name : names) {
        if (EqualsFolded(name, part) && (best.empty() || name < best)) best = name;
    }
    return best;
}

std::vector<std::string> ReadFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

// Listings of folders searched for a name in another letter case (the sprite folder, for one,
// is searched for every archive that is not there). A listing is used again while the folder
// is the same one with the same change times; a folder changed just now is not kept, since a
// change in the same tick of the file clock may leave its times as they were.
class FileSystem::FolderListings {
  public:
    // The first name of the folder that matches part with ASCII case folding, or "".
    std::string FindFolded(const std::string& folder, std::string_view part) {
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0) return "";
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto it = listings_.find(folder);
            if (it != listings_.end() && it->second.Matches(st))
                return FirstFoldedMatch(it->second.names, part);
        }
        Listing listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, ReadFolder(folder)};
        std::string found = FirstFoldedMatch(listing.names, part);
        const bool settled = Settled(st);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (settled) {
            listings_.insert_or_assign(folder, std::move(listing));
        } else {
            listings_.erase(folder);
        }
        return found;
    }

  private:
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

    struct Listing {
        dev_t device;
        ino_t inode;
        timespec modified;
        timespec changed;
        std::vector<std::string> names;
        bool Matches(const struct stat& st) const {
            return st.st_dev == device && st.st_ino == inode &&
                   st.st_mtim.tv_sec == modified.tv_sec && st.st_mtim.tv_nsec == modified.tv_nsec &&
                   st.st_ctim.tv_sec == changed.tv_sec && st.st_ctim.tv_nsec == changed.tv_nsec;
        }
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

namespace {

// The entry of folder whose name matches part: the exact name when it exists, else the first
// (in byte order, so the choice is stable) that matches with ASCII case folding.
std::string FindEntry(FileSystem::FolderListings& listings, const std::string& folder,
                      std::string_view part) {
    const std::string exact = folder + "/" + std::string(part);
    if (PathExists(exact)) return std::string(part);
    return listings.FindFolded(folder, part);
}

}  // namespace

FileSystem::FileSystem(std::string root)
    : root_(std::move(root)), listings_(std::make_shared<FolderListings>()) {
    if (root_.empty()) root_ = ".";
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string FileSystem::Resolve(std::string_view gamePath) const {
    std::vector<std::string_view> parts;
    if (!SplitGamePath(gamePath, parts)) return "";
    std::string path = root_;
    for (const std::string_view part : parts) {
        const std::string name = FindEntry(*listings_, path, part);
        if (name.empty()) return "";
        path += "/" + name;
    }
    return PathExists(path) ? path : "";
}

std::string FileSystem::ResolveForWrite(std::string_view gamePath) const {
    std::vector<std::string_view> parts;
    if (!SplitGamePath(gamePath, parts)) return "";
    std::string path = root_;
    bool existing = true;  // every component so far exists
    for (const std::string_view part : parts) {
        std::string name;
        if (existing) name = FindEntry(*listings_, path, part);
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
    const char* how = "rb";
    switch (mode) {
        case FileMode::kRead:
            path = Resolve(gamePath);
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
    if (path.empty() || IsFolder(path)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), how);
    if (file == nullptr) return nullptr;
    return std::make_unique<File>(file, writeBudget_);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAll(std::string_view gamePath) const {
    const std::unique_ptr<File> file = Open(gamePath, FileMode::kRead);
    if (file == nullptr) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    while (true) {
        const size_t got = file->Read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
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
    std::filesystem::create_directories(path, error);
    return IsFolder(path);
}

bool FileSystem::Remove(std::string_view gamePath) const {
    const std::string path = Resolve(gamePath);
    if (path.empty() || path == root_) return false;
    return std::remove(path.c_str()) == 0;
}

bool FileSystem::Rename(std::string_view fromGamePath, std::string_view toGamePath) const {
    const std::string from = Resolve(fromGamePath);
    const std::string to = ResolveForWrite(toGamePath);
    if (from.empty() || to.empty() || from == root_ || IsFolder(to)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace platform
