// The facilities both backends share: the event queue with the network attached, the data
// tree, the key-value store and the display font, loaded when first asked for.
#include "platform/platform_parts.h"

#include <unistd.h>

#include <cstdio>

#include "platform/clock.h"
#include "platform/text.h"

namespace platform {

namespace {
constexpr int kDisplayFontCellHeight = 16;
}

// The initialisers follow the header's declaration order, which matters: events must exist before
// the network that takes it, and netBackend before net binds to it. Headless with socketNet set
// still gets SocketNet.
PlatformParts::PlatformParts(const PlatformOptions& opts, Clock& clock, FakeClock* fakeClock)
    : options(opts),
      events(clock, fakeClock),
      netBackend(opts.headless && !opts.socketNet
                     ? std::unique_ptr<Net>(std::make_unique<MemoryNet>(events))
                     : std::unique_ptr<Net>(std::make_unique<SocketNet>(events))),
      net(*netBackend),
      files(opts.dataRoot),
      store(opts.storePath) {
    // Null when the backend is a SocketNet, so a non-null memoryNet means the in-memory network
    // was chosen.
    memoryNet = dynamic_cast<MemoryNet*>(netBackend.get());
    events.AttachNet(&net);
}

PlatformParts::~PlatformParts() {
    // Members die in reverse order, netBackend before events, so the queue is given null while
    // both still exist.
    events.AttachNet(nullptr);
}

void PlatformParts::ReportReady(const std::string& state) const {
    if (!options.reportReady) return;
    std::printf("kestrovia: ready %s pid %ld\n", state.c_str(), static_cast<long>(getpid()));
    // Output to a pipe is normally block-buffered; without the flush a waiting script could miss
    // the line.
    std::fflush(stdout);
}

const Font* PlatformParts::DisplayFont() {
    if (fontTried_) return font_.get();
    // Set before the attempt, so a failure is remembered too: later calls return null without
    // searching or reporting again.
    fontTried_ = true;
    const std::string path = options.fontPath.empty() ? FindDisplayFontPath() : options.fontPath;
    if (path.empty()) {
        std::fprintf(stderr,
                     "kestrovia: no display font found (install fonts-comic-neue or set "
                     "KESTROVIA_FONT); text will not be drawn\n");
        return nullptr;
    }
    font_ = Font::Load(path, kDisplayFontCellHeight);
    if (!font_) {
        std::fprintf(stderr, "kestrovia: cannot load the display font %s; text will not be drawn\n",
                     path.c_str());
    }
    // font_ keeps ownership; the pointer is valid only while this object lives.
    return font_.get();
}

}  // namespace platform
