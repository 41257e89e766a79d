// The generated sample data tree shared by the tests: the CTest fixture's, or one of the
// program's own.
#include "support/sample_tree.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/headless_host.h"
#include "support/content_tree.h"
#include "support/fixture_tree.h"

namespace test_support {

std::string FixtureSampleTree() {
    const char* const tree = std::getenv("KV_SAMPLE_TREE");
    if (tree == nullptr || *tree == '\0') return {};
    std::error_code error;
    const std::string path(tree);
    if (!std::filesystem::is_regular_file(path + ".stamp", error)) return {};
    if (!std::filesystem::is_directory(path, error)) return {};
    return path;
}

// The fixture's tree, which the tests only read (one that changes files copies it first, through
// ContentTree::GenerateSample); else a tree of the program's own.
const std::string& SampleTreePath() {
    static const std::string fixture = FixtureSampleTree();
    if (!fixture.empty()) return fixture;
    // Outside CTest: generated once per program, removed with its folder when the program ends.
    static const ContentTree* const tree = [] {
        static ContentTree made;
        return made.GenerateSample() ? &made : nullptr;
    }();
    static const std::string none;
    return tree != nullptr ? tree->Path() : none;
}

std::unique_ptr<platform::HeadlessPlatform> SampleTreePlatform() {
    platform::PlatformOptions options;
    options.headless = true;
    options.dataRoot = SampleTreePath();
    return platform::CreateHeadlessPlatform(options);
}

}  // namespace test_support
