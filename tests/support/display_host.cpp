// A headless platform of a chosen pixel layout with recorded debug output.
#include "support/display_host.h"

#include "platform/headless_host.h"

namespace test_support {

DisplayHost::DisplayHost(platform::PixelLayout layout) {
    platform::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    options.layout = layout;
    options.dataRoot = data_.Path();
    host_ = platform::CreateHeadlessPlatform(options);
}

}  // namespace test_support
