// A data tree of content files with a headless game object over it, for the tests of the
// file readers; it can also hold the generated sample tree.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/headless_host.h"
#include "support/platform_temp_dir.h"

namespace test_support {

// The text with every LF written as CR-LF, as the Windows tools that edit content files do.
std::string WithCrLf(std::string_view text);

class ContentTree {
  public:
    // An empty data tree in a fresh temporary folder; the platform's network is in memory
    // unless socketNet asks for real sockets.
    explicit ContentTree(bool socketNet = false);

    const std::string& Path() const { return dir_.Path(); }
    // Writes a file at a path relative to the tree, its folders made first.
    void Write(std::string_view relative, std::string_view bytes) const;
    // The file's bytes, or "" when it cannot be read.
    std::string Read(std::string_view relative) const { return dir_.ReadFile(relative); }
    // Puts the sample tree into this tree, for tests that change its files: a copy of the one
    // CTest's fixture made, else the sample-data generator of the source tree (KV_SOURCE_DIR) run
    // into it. True when it succeeded.
    bool GenerateSample() const;

    platform::HeadlessPlatform& host() { return *host_; }
    // The game object over the tree, made on first use.
    CGame& game();

  private:
    PlatformTempDir dir_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
    std::unique_ptr<CGame> game_;
};

}  // namespace test_support
