// The client's settings that the protocol leaves to us: the login server, the scrambling key,
// the join check values and key byte, and the client version. Defaults come from the
// committed defaults file (embedded at build time); a client.cfg in the data root overrides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/frame_codec.h"

class CGame;
namespace platform {
class FileSystem;
}

struct ClientConfig {
    char loginServerAddress[16] = {};  // dotted IPv4 text or a host name, at most 15 characters
    int32_t loginServerPort = 0;
    ScrambleKey scrambleKey = {};  // a secret of the protocol: never logged or shown
    uint8_t joinKeyByte = 0;
    uint32_t joinCheckValue1 = 0;
    uint32_t joinCheckValue2 = 0;
    int32_t clientVersion[3] = {};
    char downloadPage[128] = {};  // shown by the version-mismatch notice
};

// Applies the key = value lines of a settings text over config. A line that cannot be used
// (no '=', an unknown key, a bad value) is skipped and described in problems, with its
// source and line number; the value of a bad scrambling key is never repeated.
void ApplyConfigText(std::string_view text, std::string_view source, ClientConfig& config,
                     std::vector<std::string>& problems);
// The embedded defaults.
ClientConfig DefaultClientConfig();
// The defaults with "client.cfg" of the data root applied when it exists.
ClientConfig LoadClientConfig(const platform::FileSystem& files,
                              std::vector<std::string>& problems);
// The same into the game's settings; the problems go to the debug output.
void LoadClientConfig(CGame& game);
