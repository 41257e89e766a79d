// A headless platform over a data tree of its own, for harnesses that run a game object.
#include "fuzz_host.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    host_->files().CreateFolder("contents");
}

void FuzzHost::Renew() {
    platform::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    options.dataRoot = root_.empty() ? "/nonexistent-kestrovia-fuzz" : root_;
    lookups_.reset();
    host_.reset();
    host_ = platform::CreateHeadlessPlatform(options);
    ApplyKeptReads();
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
