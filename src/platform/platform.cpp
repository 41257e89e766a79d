// The platform's options from the environment and the choice of backend.
#include <cstdlib>
#include <cstring>

#include "platform/headless_host.h"
#include "platform/key_value_store.h"

namespace platform {

namespace {

// A flag variable is on when set to anything but "" or "0".
bool EnvFlag(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

PlatformOptions OptionsFromEnvironment() {
    PlatformOptions options;
    options.headless = EnvFlag("KESTROVIA_HEADLESS");
    options.windowed = EnvFlag("KESTROVIA_WINDOWED");
    options.audio = !EnvFlag("KESTROVIA_NO_AUDIO");
    const std::string data = EnvText("KESTROVIA_DATA");
    if (!data.empty()) options.dataRoot = data;
    // The headless backend never touches the user's settings: its store lives in memory.
    // DefaultKeyValueStorePath reads KESTROVIA_CONFIG_DIR itself.
    options.storePath = options.headless ? std::string() : DefaultKeyValueStorePath();
    options.fontPath = EnvText("KESTROVIA_FONT");
    options.reportReady = EnvFlag("KESTROVIA_READY");
    options.reportFrames = EnvFlag("KESTROVIA_FRAME_COUNT");
    // The program talks to real servers, headless or not.
    options.socketNet = true;
    return options;
}

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options) {
    if (options.headless) return CreateHeadlessPlatform(options);
    return CreateSdlPlatform(options);
}

}  // namespace platform
