// A headless platform over a data tree of its own, for harnesses that run a game object. It
// needs no test framework, so the libFuzzer binaries link it as the replayers do.
#pragma once

#include <memory>
#include <string>

#include "platform/headless_host.h"

namespace fuzz_support {

class FuzzHost {
  public:
    // A fresh folder under the system's temporary folder as the data root, holding an empty
    // "contents" folder for the content files that handlers write; removed on destruction.
    FuzzHost();
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    platform::HeadlessPlatform& host() { return *host_; }

  private:
    std::string root_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
};

}  // namespace fuzz_support
