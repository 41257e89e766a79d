// Fuzzes the reader of client.cfg: any bytes as the file's text, applied over the defaults.
// The texts must stay terminated and every number within its range, every line must be either
// used or described once, and a bad scrambling key must never be repeated in a description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/client_config.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "client config: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ClientConfig defaults = DefaultClientConfig();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ClientConfig config = defaults;
    std::vector<std::string> problems;
    ApplyConfigText(text, "client.cfg", config, problems);

    if (std::memchr(config.loginServerAddress, '\0', sizeof config.loginServerAddress) == nullptr) {
        Fail("login server address");
    }
    if (std::memchr(config.downloadPage, '\0', sizeof config.downloadPage) == nullptr) {
        Fail("download page");
    }
    if (config.loginServerPort < 1 || config.loginServerPort > 65535) Fail("login server port");

    size_t lines = 0;
    for (size_t start = 0; start < text.size(); ++lines) {
        const size_t newline = text.find('\n', start);
        start = newline == std::string_view::npos ? text.size() : newline + 1;
    }
    if (problems.size() > lines) Fail("more problems than lines");
    // A description is "client.cfg:<line>: " and what went wrong.
    const std::string secret = "bad value for 'scramble_key'";
    for (const std::string& problem : problems) {
        if (problem.rfind("client.cfg:", 0) != 0) Fail("a problem without its place");
        const size_t place = problem.find(": ");
        if (place == std::string::npos) Fail("a problem without its place");
        if (problem.compare(place + 2, secret.size(), secret) == 0 &&
            problem.compare(place + 2 + secret.size(), std::string::npos,
                            "; the previous value is kept") != 0) {
            Fail("a bad scrambling key repeated");
        }
    }
    return 0;
}
