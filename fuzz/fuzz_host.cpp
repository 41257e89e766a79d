// A headless platform over a data tree of its own, for harnesses that run a game object.
#include "fuzz_host.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/headless_host.h"

namespace fuzz_support {

namespace {

constexpr std::string_view kFolderPrefix = "kv-fuzz-";

// Removes the folders "kv-fuzz-<pid>-*" whose process no longer runs.
void RemoveStaleFolders(const std::string& parent) {
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0) continue;
        const std::string rest = name.substr(kFolderPrefix.size());
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str() || *end != '-' || pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.push_back(entry.path());
    }
    for (const auto& path : stale) std::filesystem::remove_all(path, error);
}

bool GenerateSampleTree(const std::string& root) {
    const std::string command = "python3 -B '" KV_FUZZ_SOURCE_DIR
                                "/tools/sampledata/generate.py' '" +
                                root + "' > /dev/null";
    return std::system(command.c_str()) == 0;
}

// The part of the tree a game writes: the files at the root and everything under these folders
// (the characters' files, the content files the server sends, the screenshots).
constexpr const char* kWrittenFolders[] = {"DATA", "contents", "SAVE"};

// The files and folders of the written part, as paths under the root with '/' between names.
void ListWrittenPart(const std::filesystem::path& root, std::vector<std::string>& files,
                     std::vector<std::string>& folders) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path().filename().string());
    }
    for (const char* const folder : kWrittenFolders) {
        const std::filesystem::path top = root / folder;
        if (!std::filesystem::is_directory(top, error)) continue;
        folders.emplace_back(folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top, error)) {
            const std::string path = entry.path().lexically_relative(root).generic_string();
            if (entry.is_directory(error)) {
                folders.push_back(path);
            } else if (entry.is_regular_file(error)) {
                files.push_back(path);
            }
        }
    }
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path under the root as the game names it: '\' between the names.
std::string GamePath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && *tmp != '\0') return tmp;
    // In memory where the system has such a folder: a harness that writes a file per input
    // would otherwise wait for the disk on every one.
    if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

FuzzHost::FuzzHost(DataTree tree) {
    const std::string parent = TemporaryFolder();
    RemoveStaleFolders(parent);
    const std::string pattern =
        parent + "/" + std::string(kFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // Without a folder of its own the host reads nothing and writes nowhere, which the
    // harnesses notice as a check that fails.
    if (mkdtemp(buffer.data()) != nullptr) root_ = buffer.data();
    if (tree == DataTree::kSample && (root_.empty() || !GenerateSampleTree(root_))) {
        std::fprintf(stderr, "fuzz host: the sample data tree could not be generated\n");
        std::abort();
    }

    Renew();
    // The folders the games need are there from the start (DATA, which every game's settings
    // make, and contents, where the server's content files go): a game that makes nothing else
    // leaves the tree as it was, with nothing to put back and nothing the next game must read
    // afresh.
    host_->files().CreateFolder("contents");
    host_->files().CreateFolder("DATA");
    RecordMadeTree();
}

void FuzzHost::Renew() {
    // What the old platform changed is put back while its file system still tells it.
    if (host_ != nullptr) RestoreTree();
    platform::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    options.dataRoot = root_.empty() ? "/nonexistent-kestrovia-fuzz" : root_;
    lookups_.reset();
    host_.reset();
    host_ = platform::CreateHeadlessPlatform(options);
    changesSeen_ = host_->files().ChangeCount();
    ApplyKeptReads();
}

void FuzzHost::RecordMadeTree() {
    if (root_.empty()) return;
    std::vector<std::string> files;
    ListWrittenPart(root_, files, madeFolders_);
    for (std::string& file : files) {
        std::optional<std::string> bytes = ReadBytes(std::filesystem::path(root_) / file);
        if (bytes) madeFiles_.push_back({std::move(file), std::move(*bytes)});
    }
    changesSeen_ = host_->files().ChangeCount();
}

void FuzzHost::RestoreTree() {
    const platform::FileSystem& files = host_->files();
    if (root_.empty() || files.ChangeCount() == changesSeen_) return;
    const std::filesystem::path root(root_);
    std::vector<std::string> nowFiles;
    std::vector<std::string> nowFolders;
    ListWrittenPart(root, nowFiles, nowFolders);
    // Through the platform's file system, so that the files and listings it keeps follow.
    for (const std::string& file : nowFiles) {
        const bool made = std::any_of(madeFiles_.begin(), madeFiles_.end(),
                                      [&](const MadeFile& m) { return m.path == file; });
        if (!made) files.Remove(GamePath(file));
    }
    // The deepest first, so that each is empty when removed.
    std::sort(nowFolders.begin(), nowFolders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& folder : nowFolders) {
        if (std::find(madeFolders_.begin(), madeFolders_.end(), folder) == madeFolders_.end()) {
            files.Remove(GamePath(folder));
        }
    }
    for (const std::string& folder : madeFolders_) files.CreateFolder(GamePath(folder));
    for (const MadeFile& file : madeFiles_) {
        if (ReadBytes(root / file.path) == file.bytes) continue;
        files.WriteText(GamePath(file.path), file.bytes);
    }
    changesSeen_ = files.ChangeCount();
}

void FuzzHost::KeepTreeReads() {
    keepTreeReads_ = true;
    ApplyKeptReads();
}

void FuzzHost::ApplyKeptReads() {
    if (!keepTreeReads_ || lookups_.has_value()) return;
    host_->files().KeepReadFiles();
    lookups_.emplace(host_->files());
}

FuzzHost::~FuzzHost() {
    lookups_.reset();
    host_.reset();
    if (root_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

}  // namespace fuzz_support
