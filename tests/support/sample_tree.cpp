// The generated sample data tree shared by the tests of one program.
#include "support/sample_tree.h"

#include "platform/headless_host.h"
#include "support/content_tree.h"

namespace test_support {

const std::string& SampleTreePath() {
    // Removed with its folder when the program ends.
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
