// A headless platform over a data tree of its own, for tests that run the game object or the
// program's spine without a screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/headless_host.h"
#include "support/platform_temp_dir.h"

namespace test_support {

class HeadlessClient {
  public:
    // withTreesArchive: whether the data tree holds the archive that start-up and every
    // activation check for. The tree also holds every content file that start-up requires,
    // each empty, which its reader accepts.
    explicit HeadlessClient(bool withTreesArchive = true);

    platform::HeadlessPlatform& host() { return *host_; }
    const PlatformTempDir& data() const { return data_; }

  private:
    PlatformTempDir data_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
};

// The ids of the queued messages, oldest first; the queue stays as it is.
std::vector<uint32_t> QueuedIds(platform::EventQueue& events);

}  // namespace test_support
