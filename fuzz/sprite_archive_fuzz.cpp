// Fuzz harness of the sprite archive reader: the input bytes become an archive in a scratch
// data tree, read both as a .pak and as an .apk; every entry becomes a sprite whose picture is
// built, tinted, released, restored and drawn by each blitter over a small clip rectangle.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_host.h"
#include "media/color_tables.h"
#include "media/display.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_archive.h"
#include "platform/headless_host.h"

namespace {

// Entries and frames tried per input, so that one input stays quick.
constexpr uint32_t kMaxEntries = 12;
constexpr int kMaxFrames = 12;

// Holds one scratch folder, host and display for the whole run; Run rewrites the two archive files
// for each input and passes each sprite that loads to Exercise.
class Harness {
  public:
    Harness() {
        std::error_code error;
        const std::filesystem::path base = fuzz_support::TemporaryFolder();
        std::string pattern = (base / "kv-fuzz-sprites-XXXXXX").string();
        // mkdtemp writes the final name over the X's, hence the writable string. On failure root_
        // stays empty, and Run then does nothing.
        if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
        std::filesystem::create_directories(root_ / "sprites", error);
        platform::PlatformOptions options;
        options.headless = true;
        options.audio = false;
        options.dataRoot = root_.string();
        host_ = platform::CreateHeadlessPlatform(options);
        SetScreenMode(SCREEN_MODE_640X480);
        display_ = std::make_unique<DXC_ddraw>(*host_);
        display_->Init(0, 1, 0);
        BuildColorTables();
        small_ = display_->CreateOffscreenSurface(64, 48);
    }
    ~Harness() {
        display_.reset();
        host_.reset();
        std::error_code error;
        // The error_code form reports a failed removal instead of throwing, which would end the
        // process inside a destructor.
        if (!root_.empty()) std::filesystem::remove_all(root_, error);
    }

    void Run(const uint8_t* data, size_t size) {
        if (root_.empty()) return;
        // Both names get the same bytes, replacing the last input's. Each stream closes at the end
        // of its turn, so the files are complete before they are opened below.
        for (const char* file : {"fuzz.pak", "fuzz.apk"}) {
            std::ofstream out(root_ / "sprites" / file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        for (const bool isPak : {true, false}) {
            std::unique_ptr<SpriteArchiveFile> file =
                SpriteArchiveFile::Open(host_->files(), SpriteArchivePath("fuzz", isPak));
            uint32_t count = 0;
            // An archive that does not open or gives no count is an ordinary outcome for random
            // bytes; the other kind is still tried.
            if (file == nullptr || !file->ReadEntryCount(!isPak, count)) continue;
            for (uint32_t i = 0; i < count && i < kMaxEntries; ++i) {
                // Both index layouts: some archives of either kind use the other's.
                for (const bool smallIndex : {true, false}) {
                    std::unique_ptr<CSprite> sprite = CSprite::FromArchive(
                        *file, display_.get(), "fuzz", static_cast<int>(i), true, smallIndex);
                    if (sprite != nullptr) Exercise(*sprite);
                }
            }
        }
    }

  private:
    void Exercise(CSprite& sprite) {
        // Every draw gets a later time than the one before. With 14 timed draws at each of 3
        // points, 12 frames bring it to 505 before the window draws.
        uint32_t time = 1;
        display_->clipRect = {0, 0, 64, 48};
        // The mode is a global that the end of this method leaves at day, so it is set again for
        // each sprite.
        dayNightMode = DAYNIGHT_NIGHT;
        // The count comes from the input: zero or less skips the loop, while the calls after it
        // still run.
        const int frames = sprite.frameCount < kMaxFrames ? sprite.frameCount : kMaxFrames;
        for (int frame = 0; frame < frames; ++frame) {
            // Against the 64 by 48 clip, -7 lies before the left and top edges, 20 inside, and 60
            // within the width but below the bottom.
            for (const int at : {-7, 20, 60}) {
                sprite.Draw(at, at, frame, ++time);
                sprite.DrawTo(small_.get(), at, at, frame, ++time);
                sprite.DrawOpaqueTo(small_.get(), at, at, frame, ++time);
                sprite.DrawPartialWidth(at, at, frame, 5, ++time);
                sprite.DrawAdditive(at, at, frame, ++time);
                sprite.DrawAdditive70NoKey(at, at, frame, ++time);
                sprite.DrawAverage(at, at, frame, ++time);
                sprite.DrawAveragePartialHeight(at, at, frame, 3, ++time);
                sprite.DrawSilhouette(at, at, frame, ++time);
                // The shifts take both signs, and 300 is more than a byte holds.
                sprite.DrawColorShifted(at, at, frame, 5, -5, 300, ++time);
                sprite.DrawAdditiveColorShifted(at, at, frame, -3, 3, 0, ++time);
                sprite.DrawSubtractive(at, at, frame, ++time, 1);
                sprite.DrawShadow(at, at, frame, ++time);
                sprite.DrawShadowClipped(at, at, frame, ++time);
                sprite.CalcDrawRect(at, at, frame);
                sprite.HitTest(at, at, frame, at + 4, at + 4);
            }
        }
        sprite.DrawWindow(10, 10, 3, 3, 0, ++time);
        sprite.DrawWindowAverage(10, 10, -3, 200, 0, ++time);
        // A sprite whose picture was never built has no surface to mark as lost.
        if (sprite.surface != nullptr) {
            sprite.surface->SetLost(true);
            sprite.RestoreSurface();
        }
        dayNightMode = DAYNIGHT_DAY;
        // Drawn once more after the restore, now by day, and with frame 0 even if the sprite has
        // no frames.
        sprite.Draw(0, 0, 0, ++time);
        // Released while the sprite still lives, so its destructor then runs on one already
        // released.
        sprite.ReleaseSurface();
    }

    std::filesystem::path root_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
    std::unique_ptr<DXC_ddraw> display_;
    std::unique_ptr<platform::Surface> small_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built at the first input and kept, so later inputs pay only for their files and sprites. Its
    // destructor runs at a normal exit; an abort leaves the scratch folder behind.
    static Harness harness;
    harness.Run(data, size);
    return 0;
}
