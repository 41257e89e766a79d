// Readers of the configuration files and the start-up checks of the data tree.
#pragma once

namespace platform {
class FileSystem;
}

// 1 when the tree sprite archive can be opened for reading, else 0; it reads nothing. A data
// tree without it is incomplete, and the client refuses to run on it.
int CheckTreesArchive(const platform::FileSystem& files);
