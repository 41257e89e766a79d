// A headless platform over a data tree of its own, for harnesses that run a game object.
#include "fuzz_host.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/headless_host.h"

namespace fuzz_support {

FuzzHost::FuzzHost() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kv-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // Without a folder of its own the host reads nothing and writes nowhere, which the
    // harnesses notice as a check that fails.
    if (mkdtemp(buffer.data()) != nullptr) root_ = buffer.data();

    platform::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    options.dataRoot = root_.empty() ? "/nonexistent-kestrovia-fuzz" : root_;
    host_ = platform::CreateHeadlessPlatform(options);
    host_->files().CreateFolder("contents");
}

FuzzHost::~FuzzHost() {
    host_.reset();
    if (root_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

}  // namespace fuzz_support
