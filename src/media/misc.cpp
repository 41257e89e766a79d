// CMisc: directions, the line walk, text checks, colour splitting and the chat line fit.
#include "media/misc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "media/pixel_format.h"
#include "platform/text.h"

namespace {

// Widest chat line, in pixels, before the chat handler splits it.
constexpr int kChatLineWidth = 305;

// Which bytes a chat line may hold: most printable ASCII, and the two Latin-1 letters with a
// tilde; no control characters, no characters the server's text formats treat specially.
bool IsAllowedChar(unsigned char c) {
    // From '0' up to 127 all pass but the eight listed; below '0' the gap between the two later
    // ranges leaves out '&' and the apostrophe. The unsigned parameter matters: as a signed char,
    // 0xF1 and 0xD1 would be negative and never match.
    if (c >= 48 && c <= 127) {
        switch (c) {
            case ';':
            case '[':
            case '\\':
            case ']':
            case '`':
            case '{':
            case '|':
            case '}':
                return false;
            default:
                return true;
        }
    }
    if ((c >= 32 && c <= 37) || (c >= 40 && c <= 47)) return true;
    return c == 0xF1 || c == 0xD1;
}

// Makes null behave as an empty text, so the character checks below answer 1 for null, while
// IsEmailAddress answers 0 because of the length.
const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

int CMisc::GetDirection(int x1, int y1, int x2, int y2) const {
    // The casts wrap before the subtraction: 65535 counts as -1. Only the signs of the differences
    // matter, so (0,0) to (10,1) is already southeast, where GetDirectionBySlope gives east.
    const int dx = static_cast<int16_t>(x2) - static_cast<int16_t>(x1);
    const int dy = static_cast<int16_t>(y2) - static_cast<int16_t>(y1);
    if (dx < 0) {
        if (dy < 0) return DIR_NORTHWEST;
        if (dy == 0) return DIR_WEST;
        return DIR_SOUTHWEST;
    }
    if (dx == 0) {
        if (dy < 0) return DIR_NORTH;
        if (dy == 0) return DIR_NONE;
        return DIR_SOUTH;
    }
    if (dy < 0) return DIR_NORTHEAST;
    if (dy == 0) return DIR_EAST;
    return DIR_SOUTHEAST;
}

int CMisc::GetReverseDirection(int x1, int y1, int x2, int y2) const {
    return GetDirection(x2, y2, x1, y1);
}

void CMisc::GetLinePoint(int x0, int y0, int x1, int y1, int* x, int* y, int* error,
                         int steps) const {
    // Each call walks from the start again. *error is read as the starting error before it is
    // overwritten with the final one, so the caller must set it first.
    CLineWalk walk(x0, y0, x1, y1, *error);
    walk.WalkTo(steps);
    *x = walk.x();
    *y = walk.y();
    *error = walk.error();
}

// Splits the line into a longer and a shorter axis with a step sign for each. Equal lengths count
// as y-major. The start point and error are kept so that WalkTo can begin again.
CLineWalk::CLineWalk(int x0, int y0, int x1, int y1, int error)
    : x0_(x0),
      y0_(y0),
      error0_(error),
      sx_(x1 - x0 >= 0 ? 1 : -1),
      sy_(y1 - y0 >= 0 ? 1 : -1),
      major_(std::max(std::abs(x1 - x0), std::abs(y1 - y0))),
      minor_(std::min(std::abs(x1 - x0), std::abs(y1 - y0))),
      xMajor_(std::abs(x1 - x0) > std::abs(y1 - y0)),
      point_(x0 == x1 && y0 == y1),
      x_(x0),
      y_(y0),
      error_(error) {}

void CLineWalk::WalkTo(int steps) {
    // Without this a zero-length line would still take the minimum one step and move y by 1.
    if (point_) return;
    // Zero or negative steps still give one step. The upper limit lets the walk go one step past
    // the end along the longer axis.
    const int count = std::max(1, std::min(steps, major_ + 1));
    if (count < walked_) {
        // A shorter walk than the last: from the start again.
        x_ = x0_;
        y_ = y0_;
        error_ = error0_;
        walked_ = 0;
    }
    // The major axis moves every step; the minor one when the error passes the major length.
    for (; walked_ < count; ++walked_) {
        // From (0,0) to (4,2) with error 0, the error runs 2, 4, then 6, which exceeds 4: y moves
        // and 2 remains. Four steps end at (4,1), five at (5,2).
        error_ += minor_;
        if (error_ > major_) {
            if (xMajor_) {
                y_ += sy_;
            } else {
                x_ += sx_;
            }
            error_ -= major_;
        }
        if (xMajor_) {
            x_ += sx_;
        } else {
            y_ += sy_;
        }
    }
}

int CMisc::GetDirectionBySlope(int x1, int y1, int x2, int y2) const {
    // The two axis cases come first: equal y values would divide by zero below. The same point
    // lands here and gives north.
    if (x1 == x2) return y1 >= y2 ? DIR_NORTH : DIR_SOUTH;
    if (y1 == y2) return x1 > x2 ? DIR_WEST : DIR_EAST;
    // A positive ratio means both differences have the same sign, so northwest or southeast; a
    // negative one means northeast or southwest. Differences (10,-2) give -5, east; (2,10) give
    // 0.2, south; (5,5) give 1, southeast.
    const double r = static_cast<double>(x2 - x1) / static_cast<double>(y2 - y1);
    // The single-precision value of 0.3333, as the slope bands were tuned with it.
    const double t = static_cast<double>(0.3333f);
    // Exactly 3 or -3 is not sideways and falls through to the diagonal bands.
    if (r < -3.0 || r > 3.0) return x1 > x2 ? DIR_WEST : DIR_EAST;
    if (r > -t && r <= t) return y1 > y2 ? DIR_NORTH : DIR_SOUTH;
    if (r > t && r <= 3.0) return x1 > x2 ? DIR_NORTHWEST : DIR_SOUTHEAST;
    if (r >= -3.0 && r < -t) return x1 > x2 ? DIR_SOUTHWEST : DIR_NORTHEAST;
    return x1 > x2 ? DIR_WEST : DIR_EAST;  // exactly -t
}

int CMisc::HasNoSpaces(const char* text) const {
    return std::strchr(OrEmpty(text), ' ') == nullptr ? 1 : 0;
}

int CMisc::IsAscii(const char* text) const {
    for (const char* p = OrEmpty(text); *p != '\0'; ++p) {
        // The cast is needed where char is signed: bytes from 128 up would otherwise compare as
        // negative.
        if (static_cast<unsigned char>(*p) >= 128) return 0;
    }
    return 1;
}

int CMisc::IsAlphanumeric(const char* text) const {
    for (const char* p = OrEmpty(text); *p != '\0'; ++p) {
        const char c = *p;
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok) return 0;
    }
    return 1;
}

int CMisc::IsAllowedText(const char* text) const {
    for (const char* p = OrEmpty(text); *p != '\0'; ++p) {
        if (!IsAllowedChar(static_cast<unsigned char>(*p))) return 0;
    }
    return 1;
}

void CMisc::ReplaceChar(char* text, char from, char to) const {
    if (text == nullptr) return;
    // The terminator itself is never replaced. With '\0' as the new character, the text ends at
    // the first match for later readers.
    for (char* p = text; *p != '\0'; ++p) {
        if (*p == from) *p = to;
    }
}

void CMisc::SplitColor(uint8_t pixelFormat, uint32_t colorRef, int16_t* r, int16_t* g,
                       int16_t* b) const {
    // Each shift drops the low bits of an 8-bit component. RGB(152,123,54) gives 19, 30, 6 in 565
    // and 19, 15, 6 in 555.
    switch (pixelFormat) {
        case PIXEL_FORMAT_565:
            *r = static_cast<int16_t>((colorRef >> 3) & 31);
            *g = static_cast<int16_t>((colorRef >> 10) & 63);
            *b = static_cast<int16_t>((colorRef >> 19) & 31);
            break;
        case PIXEL_FORMAT_555:
            *r = static_cast<int16_t>((colorRef >> 3) & 31);
            *g = static_cast<int16_t>((colorRef >> 11) & 31);
            *b = static_cast<int16_t>((colorRef >> 19) & 31);
            break;
        default:
            break;
    }
}

int CMisc::GetFitLength(const platform::Font* font, const char* text) const {
    if (font == nullptr || text == nullptr) return 0;
    const std::string_view whole(text);
    if (font->Measure(whole).width <= kChatLineWidth) return 0;
    // Prefixes are measured from one byte upward, and the length returned includes the byte that
    // crosses the limit, so n - 1 bytes still fit. At 10 pixels a character, 30 fit in 305 and the
    // result is 31.
    for (size_t n = 1; n <= whole.size(); ++n) {
        if (font->Measure(whole.substr(0, n)).width > kChatLineWidth) return static_cast<int>(n);
    }
    return 0;
}

int CMisc::IsEmailAddress(const char* text) const {
    const char* t = OrEmpty(text);
    // Seven characters is the shortest length accepted; the order of '@' and '.' plays no part.
    if (std::strlen(t) <= 6) return 0;
    return std::strchr(t, '@') != nullptr && std::strchr(t, '.') != nullptr ? 1 : 0;
}
