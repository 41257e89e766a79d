// A headless platform over a data tree of its own.
#include "support/headless_client.h"

#include <string>

#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/messages.h"

namespace test_support {

// Fills a temporary data tree and then starts a headless platform rooted in it, so the files are
// there before anything can read them. The host is declared after the tree and is destroyed first,
// while the folder still exists.
HeadlessClient::HeadlessClient(bool withTreesArchive) {
    if (withTreesArchive) data_.WriteFile("sprites/trees1.pak", "archive");
    for (const char* file : {"BItemcfg.txt", "ItemName.cfg", "magiccfg.txt", "Skillcfg.txt",
                             "Quest.txt", "ItemQuest.txt", "StatedQuest.txt", "Achivements.txt"}) {
        data_.WriteFile(std::string("contents/") + file, "");
    }
    platform::PlatformOptions options;
    options.headless = true;
    options.dataRoot = data_.Path();
    host_ = platform::CreateHeadlessPlatform(options);
}

std::vector<uint32_t> QueuedIds(platform::EventQueue& events) {
    std::vector<uint32_t> ids;
    // The predicate returns false for each message, so DropIf serves as a read-only walk and
    // removes nothing.
    events.DropIf([&ids](const platform::Message& message) {
        ids.push_back(message.id);
        return false;
    });
    return ids;
}

}  // namespace test_support
