// The two lists of event lines and the top banner.
#include <cstring>
#include <iterator>

#include "core/game.h"

namespace {

constexpr int kFirstLowerType = 10;
constexpr int kLastLowerType = 15;
constexpr size_t kLines = sizeof(UiState::upperEventLines) / sizeof(CEventLine);

}  // namespace

void CGame::AddEventLine(const char* text, int type, int force) {
    // placeholder: the lists are kept; drawing and expiry come with the head-up display.
    if (text == nullptr) text = "";
    const bool lower = type >= kFirstLowerType && type <= kLastLowerType;
    CEventLine* const lines = lower ? lowerEventLines : upperEventLines;
    if (!lower && force == 0 &&
        std::strncmp(lines[kLines - 1].text, text, sizeof lines->text - 1) == 0) {
        return;
    }
    for (size_t i = 0; i + 1 < kLines; ++i) lines[i] = lines[i + 1];
    CEventLine& line = lines[kLines - 1];
    line = CEventLine{};
    line.time = frameTime;
    line.type = static_cast<uint8_t>(type);
    std::strncpy(line.text, text, sizeof line.text - 1);
}

void CGame::ShowBanner(const char* text, int seconds) {
    // placeholder: the banner is kept; it is drawn with the head-up display.
    std::memset(bannerText, 0, sizeof bannerText);
    if (text != nullptr) std::strncpy(bannerText, text, sizeof bannerText - 1);
    bannerSeconds = seconds;
    bannerStartTime = frameTime;
}
