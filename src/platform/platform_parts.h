// The facilities that both backends share: the event queue, the network, files, the key-value store
// and the display font.
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/files.h"
#include "platform/key_value_store.h"
#include "platform/memory_net.h"
#include "platform/platform.h"
#include "platform/random.h"

namespace platform {

struct PlatformParts {
    PlatformParts(const PlatformOptions& options, Clock& clock, FakeClock* fakeClock);
    ~PlatformParts();

    // Loads the display font on first use; null (reported once on standard error) when the
    // face cannot be found or read.
    const Font* DisplayFont();
    // The readiness line of Platform::ReportReady, when the options ask for it.
    void ReportReady(const std::string& state) const;

    PlatformOptions options;
    EventQueue events;
    // Real sockets, or the in-memory network when a headless platform did not ask for sockets;
    // `net` refers to it.
    std::unique_ptr<Net> netBackend;
    Net& net;
    // The in-memory network, or null.
    MemoryNet* memoryNet = nullptr;
    FileSystem files;
    KeyValueStore store;
    Random random;

  private:
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;
};

}  // namespace platform
