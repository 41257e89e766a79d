// A headless platform over a data tree of its own, for harnesses that run a game object. It
// needs no test framework, so the libFuzzer binaries link it as the replayers do.
#pragma once

#include <memory>
#include <string>

#include "platform/headless_host.h"

namespace fuzz_support {

// Where harnesses make their scratch folders: $TMPDIR when set, else /dev/shm when it can be
// written (files there never wait for a disk), else /tmp.
std::string TemporaryFolder();

enum class DataTree {
    kEmpty,   // only an empty "contents" folder, for the content files that handlers write
    kSample,  // the sample data tree of tools/sampledata: the town's map, art and content files
};

class FuzzHost {
  public:
    // A fresh folder under TemporaryFolder() as the data root, removed on destruction. A run
    // that ends without destructors (a crash, an interrupt) leaves its folder, which the next
    // host removes once the process that made it is gone.
    explicit FuzzHost(DataTree tree = DataTree::kEmpty);
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    platform::HeadlessPlatform& host() { return *host_; }
    // A new platform over the same data root: the clock at its start, no messages, input or
    // connections left from before. Nothing may use the old one any more.
    void Renew();
    const std::string& root() const { return root_; }

  private:
    std::string root_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
};

}  // namespace fuzz_support
