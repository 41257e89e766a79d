// Readers of the configuration files and the start-up checks of the data tree.
#include "data/config_readers.h"

#include "platform/files.h"

int CheckTreesArchive(const platform::FileSystem& files) {
    // Opened and closed at once: only whether it can be opened counts.
    return files.Open("SPRITES\\TREES1.PAK", platform::FileMode::kRead) != nullptr ? 1 : 0;
}
