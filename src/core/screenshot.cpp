// CGame::TakeScreenshot: the composed frame, stamped with the date and time, saved as the next
// free "SAVE\Captura_<date>_<time>_<map><nnn>.jpg"; and CGame::WriteDebugLog, one time-stamped
// line appended to "Debug.txt".
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "platform/clock.h"
#include "platform/jpeg.h"
#include "platform/platform.h"

namespace {

constexpr int kScreenshotNumbers = 1000;
constexpr int kJpegQuality = 80;
// The two stamps on a screenshot, each the first frame of its slot (the loader fills neither,
// so an empty slot draws nothing).
constexpr int8_t kStampBandSprite = 84;
constexpr int8_t kStampMarkSprite = 83;
constexpr int kStampFrame = 0;

// The map's shown name as part of a file name: path separators, control bytes and a leading
// '.' would name another folder or a hidden file, and become '_'.
void MakeFileNamePart(char* name) {
    for (size_t i = 0; name[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F || (i == 0 && c == '.')) name[i] = '_';
    }
}

// The drawing surface as 8-bit RGB rows, from the display's 16-bit layout.
std::vector<uint8_t> SurfaceRgb(const platform::Surface& surface, uint8_t pixelFormat) {
    const int width = surface.Width();
    const int height = surface.Height();
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    const auto widen5 = [](unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); };
    const auto widen6 = [](unsigned v) { return static_cast<uint8_t>(v << 2 | v >> 4); };
    size_t out = 0;
    for (int y = 0; y < height; ++y) {
        const uint16_t* const row = surface.Pixels() + static_cast<size_t>(y) * surface.Pitch();
        for (int x = 0; x < width; ++x) {
            const unsigned p = row[x];
            if (pixelFormat == PIXEL_FORMAT_555) {
                rgb[out++] = widen5(p >> 10 & 31);
                rgb[out++] = widen5(p >> 5 & 31);
                rgb[out++] = widen5(p & 31);
            } else if (pixelFormat == PIXEL_FORMAT_BGR) {
                rgb[out++] = widen5(p & 31);
                rgb[out++] = widen6(p >> 5 & 63);
                rgb[out++] = widen5(p >> 11 & 31);
            } else {
                rgb[out++] = widen5(p >> 11 & 31);
                rgb[out++] = widen6(p >> 5 & 63);
                rgb[out++] = widen5(p & 31);
            }
        }
    }
    return rgb;
}

// Encodes the surface and writes it under a temporary name, renamed to the path once whole, so
// a failed write never leaves a partial file under the screenshot's name.
bool SaveJpeg(CGame& game, const platform::Surface& surface, const std::string& path) {
    std::vector<uint8_t> jpeg;
    const std::vector<uint8_t> rgb = SurfaceRgb(surface, game.display.pixelFormat);
    if (!platform::EncodeJpeg(rgb.data(), surface.Width(), surface.Height(), kJpegQuality, jpeg)) {
        return false;
    }
    platform::FileSystem& files = game.host.files();
    const std::string temporary = path + ".part";
    bool written = false;
    if (const std::unique_ptr<platform::File> file =
            files.Open(temporary, platform::FileMode::kWrite)) {
        written = file->Write(jpeg.data(), jpeg.size()) == jpeg.size() && file->Flush();
    }
    if (written && files.Rename(temporary, path)) return true;
    files.Remove(temporary);
    return false;
}

}  // namespace

void CGame::TakeScreenshot() {
    const platform::LocalTime now = host.clock().Local();
    MapDisplayName mapShown = {};
    GetMapDisplayName(mapName, mapShown);
    MakeFileNamePart(mapShown);

    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "%02d/%02d/%02d - %02d:%02d:%02d", now.day, now.month,
                  now.year, now.hour, now.minute, now.second);
    DrawInterfaceSprite(kStampBandSprite, 1, -13, kStampFrame, 0, 0);
    DrawInterfaceSprite(kStampMarkSprite, 5, 15, kStampFrame, 0, 0);
    DrawText(30, GetScreenMode() == SCREEN_MODE_640X480 ? 70 : 80, stamp, 0xFFFFFF);

    char path[256] = {};
    bool found = false;
    for (int n = 0; n < kScreenshotNumbers && !found; ++n) {
        std::snprintf(path, sizeof(path), "SAVE\\Captura_%02d_%02d_%04d_%02d%02d%02d_%s%03d.jpg",
                      now.day, now.month, now.year, now.hour, now.minute, now.second, mapShown, n);
        host.files().CreateFolder("SAVE");
        found = !host.files().Exists(path);
    }
    if (!found) {
        AddEventLine("Unable to save anymore screenshots.", kEventLineNotice, 1);
        return;
    }
    const platform::Surface* const surface = display.drawSurface.get();
    const bool saved = surface != nullptr && !surface->IsLost() && SaveJpeg(*this, *surface, path);
    std::snprintf(textBuffer, sizeof(textBuffer),
                  saved ? "Screenshot saved to %s." : "Screenshot could not be saved to %s.", path);
    AddEventLine(textBuffer, kEventLineNotice, 1);
}

void CGame::WriteDebugLog() {
    const std::unique_ptr<platform::File> file =
        host.files().Open("Debug.txt", platform::FileMode::kAppend);
    if (file == nullptr) return;
    const platform::LocalTime now = host.clock().Local();
    char line[512] = {};
    const int length =
        std::snprintf(line, sizeof(line), "(%4d:%2d:%2d_%2d:%2d:%2d) - druncncity\n", now.year,
                      now.month, now.day, now.hour, now.minute, now.second);
    if (length > 0) file->Write(line, static_cast<size_t>(length));
}
