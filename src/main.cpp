// The client's entry point: builds the platform from the environment and runs the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    const platform::PlatformOptions options = platform::OptionsFromEnvironment();
    const std::unique_ptr<platform::Platform> host = platform::CreatePlatform(options);
    if (host == nullptr) {
        std::fprintf(stderr, "kestrovia: the platform could not start\n");
        return 1;
    }
    const std::vector<std::string> args(argv, argv + argc);
    App app(*host);
    return app.Run(args);
}
