// The two lists of event lines (the upper one at the top left, the lower one above the bottom
// panel), each line shown for five seconds, and the blinking banner across the top.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/core.h"
#include "core/game.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/text_draw.h"
#include "platform/text.h"
#include "ui/event_line.h"
#include "ui/hud_texts.h"

namespace {

// Keeps recent messages in two fixed arrays and draws them until they age out, and runs a single
// timed banner. A new line shifts its array up by one and takes the last slot with the current
// draw time; nothing removes old lines, the drawing just skips them by age. The banner works the
// other way round: showing it stores text, length and start time, and the drawing itself erases
// the text once the time is over. Both lists must have the same number of slots, as one count
// serves both.
constexpr size_t kLines = sizeof(UiState::upperEventLines) / sizeof(CEventLine);
constexpr uint32_t kLineShownMs = 4999;  // a line is drawn while at most this old
constexpr int kLineX = 10;
constexpr int kUpperTop = 10;
constexpr int kLineHeight = 15;

// Chat echoes of type 0 that are only a number 0..15 are dropped.
constexpr const char* kDroppedNumbers[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                           "8", "9", "10", "11", "12", "13", "14", "15"};

struct LineColour {
    uint8_t type;
    uint8_t r, g, b;
};
// Also decides what can be seen: a line whose type has no row here is stored and takes up a slot,
// but is not drawn.
constexpr LineColour kLineColours[] = {
    {0, 225, 225, 225},  {1, 130, 255, 130},  {2, 255, 130, 130},  {3, 130, 130, 255},
    {4, 230, 230, 130},  {10, 180, 255, 180}, {11, 225, 225, 225}, {12, 130, 255, 130},
    {13, 255, 130, 130}, {14, 130, 130, 255}, {15, 230, 230, 130}, {20, 150, 150, 170},
};

const LineColour* ColourOf(uint8_t type) {
    for (const LineColour& colour : kLineColours) {
        if (colour.type == type) return &colour;
    }
    return nullptr;
}

// The lower list stands higher above the full panel than above the slimmer bars.
constexpr int kLowerTopBigBar = 324;
// Tops for the smallest screen; the shift for the screen size is added. The full panel on the
// middle size gives 324 + 120 = 444.
constexpr int kLowerTopOtherBars = 374;
constexpr std::array<int, 3> kLowerShift = {0, 120, 286};
struct Point {
    int x;
    int y;
};
constexpr std::array<Point, 3> kSkillNotice = {{{251, 228}, {341, 313}, {456, 425}}};
constexpr std::array<int, 3> kBannerRight = {639, 799, 1023};
constexpr int kBannerBottom = 30;
constexpr int kBannerTextTop = 10;
constexpr uint32_t kBannerBlinkMs = 250;

// A line's height on screen comes from its slot, not from how many lines are visible, so expired
// lines leave gaps and the newest stays at the bottom.
void DrawList(CGame& game, const CEventLine (&lines)[kLines], uint32_t now, int top) {
    for (size_t i = 0; i < kLines; ++i) {
        const CEventLine& line = lines[i];
        const LineColour* const colour = ColourOf(line.type);
        // The unsigned difference stays right when the millisecond counter wraps: a stamp of
        // 4294967290 and a now of 10 give an age of 16.
        if (colour == nullptr || now - line.time > kLineShownMs) continue;
        game.DrawMaskedText(kLineX, top + kLineHeight * static_cast<int>(i), line.text,
                            RGB(colour->r, colour->g, colour->b), 0, TEXT_SHADOW, 1);
    }
}

// Entry n of the game message list; "" when the list has none there.
const char* GameMessage(const CGame& game, size_t n) {
    // An index past the end, an empty entry and an entry without text all end up as "".
    const CMsg* const message = n < game.gameMessages.size() ? game.gameMessages[n].get() : nullptr;
    return message != nullptr && message->text != nullptr ? message->text.get() : "";
}

}  // namespace

void CGame::AddEventLine(const char* text, int type, int force) {
    if (text == nullptr) text = "";
    // Only an exact match is dropped, even when forced: "7" goes, "07" stays.
    if (type == 0) {
        for (const char* number : kDroppedNumbers) {
            if (std::strcmp(text, number) == 0) return;
        }
    }
    // A repeat of the newest upper line is dropped, whichever list the new line is for.
    if (force == 0 && std::strncmp(upperEventLines[kLines - 1].text, text,
                                   sizeof upperEventLines->text - 1) == 0) {
        // The comparison covers 95 characters, as many as a line keeps, so a longer text that was
        // cut is still recognised. The age of the stored line plays no part: a repeat is dropped
        // even after the first has faded.
        return;
    }
    const bool lower = type >= kEventLineFirstLower && type <= kEventLineLastLower;
    CEventLine* const lines = lower ? lowerEventLines : upperEventLines;
    // The oldest line, in slot 0, is overwritten and lost.
    for (size_t i = 0; i + 1 < kLines; ++i) lines[i] = lines[i + 1];
    CEventLine& line = lines[kLines - 1];
    line = CEventLine{};
    line.time = drawTime;
    line.type = static_cast<uint8_t>(type);
    // The last byte is left at the zero set by the reset above, which ends a text that was cut.
    std::strncpy(line.text, text, sizeof line.text - 1);
}

void AddNotice(CGame& game, const char* text) {
    game.AddEventLine(text, kEventLineNotice, 1);
}

void AddNoticef(CGame& game, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    AddNotice(game, text);
}

// Has to use the same visibility test and positions as DrawList, or the rectangles would no longer
// match the lines on screen. The result is packed: rows[0] is the first visible line, whatever its
// slot.
UpperEventRows UpperEventListRows(const CGame& game, uint32_t now) {
    static_assert(kLines == std::size(UpperEventRows{}.rows));
    UpperEventRows out;
    const platform::Font* const font = game.display.font;
    for (size_t i = 0; i < kLines; ++i) {
        const CEventLine& line = game.upperEventLines[i];
        if (ColourOf(line.type) == nullptr || now - line.time > kLineShownMs) continue;
        // Without a font the row is still reported, with no width.
        const int width = font != nullptr ? font->Measure(line.text).width : 0;
        const int top = kUpperTop + kLineHeight * static_cast<int>(i);
        // Its shadow reaches a pixel further right and down.
        out.rows[out.count++] = {kLineX, top, kLineX + width, top + kLineHeight - 1};
    }
    return out;
}

void CGame::DrawEventLines(uint32_t now) {
    display.BeginText();
    DrawList(*this, upperEventLines, now, kUpperTop);
    const int lowerTop =
        (hudStyle == BAR_BIG ? kLowerTopBigBar : kLowerTopOtherBars) + ForScreenSize(kLowerShift);
    DrawList(*this, lowerEventLines, now, lowerTop);
    if (skillInUse != 0) {
        const Point& at = ForScreenSize(kSkillNotice);
        DrawMaskedText(at.x, at.y, "You are using a skill...", kSkillInUse, 0, TEXT_SHADOW, 1);
    }
    display.EndText();
}

// A null text takes down the current banner. The text must not point into bannerText, which is
// cleared before the copy, and the seconds are kept in one byte, so they must stay within 255.
void CGame::ShowBanner(const char* text, int seconds) {
    std::memset(bannerText, 0, sizeof bannerText);
    if (text != nullptr) std::memcpy(bannerText, text, strnlen(text, sizeof bannerText - 1));
    bannerSeconds = static_cast<uint8_t>(seconds);
    bannerStartTime = frameTime;
}

void CGame::DrawBanner() {
    if (bannerText[0] == '\0') return;
    const int right = ForScreenSize(kBannerRight);
    display.ShadeBox(0, 0, right, kBannerBottom, SHADE_HALF);
    const uint32_t shown = frameTime - bannerStartTime;
    // Text shows for 0 to 249 ms, hides for 250 to 499, and so on; the shade stays throughout.
    if ((shown / kBannerBlinkMs) % 2 == 0) {
        DrawCenteredText(0, right, kBannerTextTop, bannerText, kWhite);
    }
    // Checked after drawing, so the frame that passes the limit still shows the banner.
    if (shown > 1000u * bannerSeconds) std::memset(bannerText, 0, sizeof bannerText);
}

void CGame::ShowGameMessageBanner(int kind) {
    struct Banner {
        size_t message;
        int seconds;
    };
    constexpr Banner kBanners[] = {{0, 5}, {10, 10}, {91, 5}, {11, 10}};
    // Kinds count from 1, the table from 0: kind 2 takes row 1, message 10 for ten seconds.
    if (kind < 1 || kind > 4) return;
    const Banner& banner = kBanners[kind - 1];
    ShowBanner(GameMessage(*this, banner.message), banner.seconds);
}

void CGame::ShowGameMessagePointBanner(int kind) {
    constexpr int kSeconds = 5;
    switch (kind) {
        case 1:
            ShowBanner(GameMessage(*this, 18), kSeconds);
            break;
        case 2: {
            // The list's text is outside data: the scratch buffer bounds it.
            char line[sizeof textBuffer];
            // If the message is too long for the buffer, the coordinates at the end are cut first.
            std::snprintf(line, sizeof line, "%s XY(%d, %d)", GameMessage(*this, 19),
                          constructionPointX, constructionPointY);
            SetScratchText(*this, line);
            ShowBanner(textBuffer, kSeconds);
            break;
        }
        case 3:
        case 4:
            ShowBanner(GameMessage(*this, 20), kSeconds);
            break;
        default:
            break;
    }
}
