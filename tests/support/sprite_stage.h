// The headless set-up shared by the world scenes and the blitter benchmark: a headless
// platform over a scratch data folder of its own, removed with its contents at the end, where
// synthetic sprite archives are written and opened; and the writer of such archives (one
// entry, a 24-bit picture). Header-only, so that the benchmarks can use it without the test
// support library.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "media/sprite_archive.h"
#include "platform/headless_host.h"

namespace sprite_stage {

// Little-endian appender of an archive's bytes.
class Bytes {
  public:
    Bytes& U8(int v) {
        data.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& U16(int v) { return U8(v).U8(v >> 8); }
    Bytes& U32(uint32_t v) {
        return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>(v >> 16));
    }
    Bytes& Zeros(size_t n) {
        data.append(n, '\0');
        return *this;
    }
    std::string data;
};

struct Rgb {
    int r;
    int g;
    int b;
};

// A 24-bit bottom-up BMP of w x h pixels: pixel(x, y) gives each pixel's components, asked
// for row by row from the bottom row up, left to right.
template <typename Pixel>
std::string Bmp24(int w, int h, Pixel pixel) {
    const size_t stride = static_cast<size_t>((w * 3 + 3) & ~3);
    Bytes image;
    for (int y = h - 1; y >= 0; --y) {
        const size_t rowStart = image.data.size();
        for (int x = 0; x < w; ++x) {
            const Rgb c = pixel(x, y);
            image.U8(c.b).U8(c.g).U8(c.r);
        }
        image.Zeros(stride - (image.data.size() - rowStart));
    }
    Bytes bmp;
    bmp.U8('B').U8('M').U32(54 + static_cast<uint32_t>(image.data.size())).U32(0).U32(54);
    bmp.U32(40).U32(static_cast<uint32_t>(w)).U32(static_cast<uint32_t>(h)).U16(1).U16(24);
    bmp.Zeros(24);
    return bmp.data + image.data;
}

// An archive of one entry (an 8-byte index entry, the block right after it) whose `frames`
// frames are each the whole w x h picture at the pivot (pivotX, pivotY).
inline std::string OneEntryArchive(int frames, int w, int h, int pivotX, int pivotY,
                                   const std::string& bmp) {
    Bytes out;
    out.Zeros(20).U32(1).U32(32).U32(0).Zeros(100).U32(static_cast<uint32_t>(frames));
    for (int f = 0; f < frames; ++f) {
        out.U16(0).U16(0).U16(w).U16(h).U16(pivotX).U16(pivotY);
    }
    out.U32(0);
    return out.data + bmp;
}

class SpriteStage {
  public:
    // prefix names the scratch folder under the system's temporary folder.
    explicit SpriteStage(const char* prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        std::filesystem::create_directories(root_ / "sprites");
        platform::PlatformOptions options;
        options.headless = true;
        options.audio = false;
        options.dataRoot = root_.string();
        host_ = platform::CreateHeadlessPlatform(options);
    }
    ~SpriteStage() {
        host_.reset();
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    SpriteStage(const SpriteStage&) = delete;
    SpriteStage& operator=(const SpriteStage&) = delete;

    platform::HeadlessPlatform& host() { return *host_; }

    // The archive sprites/<name>.pak, written from archive() the first time it is asked for,
    // opened; aborts when it does not open (nothing would be drawn).
    template <typename MakeArchive>
    std::unique_ptr<SpriteArchiveFile> Archive(const std::string& name, MakeArchive archive) {
        const std::filesystem::path path = root_ / "sprites" / (name + ".pak");
        if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary) << archive();
        auto file = SpriteArchiveFile::Open(host_->files(), SpriteArchivePath(name, true));
        if (file == nullptr) std::abort();
        return file;
    }

    // Copies an archive file into the sprite folder, unless the folder holds one of its name in
    // any letter case (the synthetic archives stay what they are).
    void CopyIn(const std::filesystem::path& file) {
        const auto lower = [](std::string name) {
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return name;
        };
        const std::string name = lower(file.filename().string());
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "sprites")) {
            if (lower(entry.path().filename().string()) == name) return;
        }
        std::filesystem::copy_file(file, root_ / "sprites" / file.filename());
    }

  private:
    std::filesystem::path root_;
    std::unique_ptr<platform::HeadlessPlatform> host_;
};

}  // namespace sprite_stage
