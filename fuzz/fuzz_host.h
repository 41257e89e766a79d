// A headless platform over a data tree of its own, for harnesses that run a game object. It
// needs no test framework, so the libFuzzer binaries link it as the replayers do.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_host.h"

namespace fuzz_support {

// Where harnesses make their scratch folders: $TMPDIR when set, else /dev/shm when it can be
// written (files there never wait for a disk), else /tmp.
std::string TemporaryFolder();

enum class DataTree {
    kEmpty,   // only empty "contents" and "DATA" folders, which the games write into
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

    // For hosts that make many games over the tree (FreshGames), on this platform and every
    // later one: a file read once is served from memory after, and a folder's listing checked
    // once is trusted after, until the platform's own file system changes the tree (a write,
    // removal, rename or new folder), which forgets both. Nothing but that file system writes
    // the host's private tree, so a kept file or listing is what a fresh read would find: each
    // input still reads the same bytes whatever ran before it, only without the system calls.
    void KeepTreeReads();

    // Puts the tree's small files back as the host made them, when the platform's file system
    // changed the tree since the host made it or last put it back: the files at the root and
    // under "DATA", "contents" and "SAVE" (a character's settings, mute and friends lists and
    // shortcuts, the content files the server sends, screenshots) get their made bytes again,
    // and files and folders made since go. So every game over the tree reads what the first one
    // read, and a finding replays alone as it ran. The art, maps and sounds, which the game never
    // writes, are not looked at.
    void RestoreTree();

  private:
    void ApplyKeptReads();
    // The files RestoreTree puts back: their paths under the root ('/'), with their bytes.
    void RecordMadeTree();
    struct MadeFile {
        std::string path;
        std::string bytes;
    };

    std::string root_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
    bool keepTreeReads_ = false;
    std::vector<MadeFile> madeFiles_;
    std::vector<std::string> madeFolders_;
    uint64_t changesSeen_ = 0;
    // The lookup burst that keeps the listings, for the life of the platform.
    std::optional<platform::FileSystem::LookupBurst> lookups_;
};

}  // namespace fuzz_support
