// A headless platform of a chosen pixel layout over a data folder of its own, whose debug
// output is recorded, for tests of the display and of what draws through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "support/platform_temp_dir.h"

namespace test_support {

class DisplayHost final : public platform::Platform {
  public:
    explicit DisplayHost(platform::PixelLayout layout = platform::PixelLayout::k565);

    platform::HeadlessPlatform& headless() { return *host_; }
    const PlatformTempDir& data() const { return data_; }
    // Every debug output line, oldest first.
    const std::vector<std::string>& DebugLines() const { return debugLines_; }

    platform::Clock& clock() override { return host_->clock(); }
    platform::EventQueue& events() override { return host_->events(); }
    platform::Display& display() override { return host_->display(); }
    platform::Input& input() override { return host_->input(); }
    platform::AudioDevice& audio() override { return host_->audio(); }
    platform::Net& net() override { return host_->net(); }
    platform::FileSystem& files() override { return host_->files(); }
    platform::KeyValueStore& store() override { return host_->store(); }
    platform::Random& random() override { return host_->random(); }
    const platform::Font* displayFont() override { return host_->displayFont(); }
    void ShowMessageBox(const std::string& caption, const std::string& text) override {
        host_->ShowMessageBox(caption, text);
    }
    void DebugOutput(const std::string& text) override { debugLines_.push_back(text); }
    void ReportReady(const std::string& state) override { host_->ReportReady(state); }

  private:
    PlatformTempDir data_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
    std::vector<std::string> debugLines_;
};

}  // namespace test_support
