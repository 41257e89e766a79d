// A data tree of content files with a headless game object over it.
#include "support/content_tree.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/headless_host.h"
#include "support/fixture_tree.h"
#include "support/python.h"

namespace test_support {

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

ContentTree::ContentTree(bool socketNet) {
    platform::PlatformOptions options;
    options.headless = true;
    options.socketNet = socketNet;
    options.dataRoot = dir_.Path();
    host_ = platform::CreateHeadlessPlatform(options);
}

void ContentTree::Write(std::string_view relative, std::string_view bytes) const {
    dir_.WriteFile(relative, bytes);
}

// For tests that change the tree's files: a copy of the fixture's tree, else the generator run.
bool ContentTree::GenerateSample() const {
    if (dir_.Path().empty()) return false;
    // A copy of the tree CTest's fixture made takes a tenth of a second; the generator, seconds.
    const std::string fixture = FixtureSampleTree();
    if (!fixture.empty()) {
        std::error_code error;
        std::filesystem::copy(fixture, dir_.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              error);
        return !error;
    }
    const char* source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr || *source == '\0') return false;
    const std::string command = std::string(PythonInterpreter()) + " -B '" + std::string(source) +
                                "/tools/sampledata/generate.py' '" + dir_.Path() + "'";
    return std::system(command.c_str()) == 0;
}

CGame& ContentTree::game() {
    if (game_ == nullptr) game_ = std::make_unique<CGame>(*host_);
    return *game_;
}

}  // namespace test_support
