// CMisc: small pure routines used across the client (directions between points, a line walk,
// checks of typed text, colour splitting, the fitting length of a chat line) and the DIR_ codes.
#pragma once

#include <cstdint>

namespace platform {
class Font;
}

// Directions, clockwise from north; north is toward smaller y.
inline constexpr int DIR_NONE = 0;
inline constexpr int DIR_NORTH = 1;
inline constexpr int DIR_NORTHEAST = 2;
inline constexpr int DIR_EAST = 3;
inline constexpr int DIR_SOUTHEAST = 4;
inline constexpr int DIR_SOUTH = 5;
inline constexpr int DIR_SOUTHWEST = 6;
inline constexpr int DIR_WEST = 7;
inline constexpr int DIR_NORTHWEST = 8;

class CMisc {
  public:
    CMisc() = default;
    virtual ~CMisc() = default;

    // Direction of point 2 seen from point 1; coordinates are taken as 16-bit signed values.
    int GetDirection(int x1, int y1, int x2, int y2) const;
    // Direction of point 1 seen from point 2; 0 for the same point.
    int GetReverseDirection(int x1, int y1, int x2, int y2) const;
    // A Bresenham walk from (x0, y0) toward (x1, y1) of at least one and at most `steps` steps
    // (never more than the longer axis plus one); the error term is carried by the caller.
    // Calls that walk the same line farther and farther are cheaper through CLineWalk.
    void GetLinePoint(int x0, int y0, int x1, int y1, int* x, int* y, int* error, int steps) const;
    // Direction from the ratio of the x and y differences (mostly sideways, mostly vertical or
    // diagonal); 1 for the same point.
    int GetDirectionBySlope(int x1, int y1, int x2, int y2) const;

    // 0 when the text holds a space, else 1.
    int HasNoSpaces(const char* text) const;
    // 0 when any byte is 128 or above, else 1.
    int IsAscii(const char* text) const;
    // 1 when every character is 0-9, A-Z or a-z (an empty text too), else 0.
    int IsAlphanumeric(const char* text) const;
    // 1 when every character may appear in a chat line, else 0.
    int IsAllowedText(const char* text) const;
    // Every `from` in the text becomes `to`, in place.
    void ReplaceChar(char* text, char from, char to) const;
    // The red, green and blue components of a 0x00BBGGRR colour at the widths of the pixel
    // format; the outputs stay unchanged for any format but 565 and 555.
    void SplitColor(uint8_t pixelFormat, uint32_t colorRef, int16_t* r, int16_t* g,
                    int16_t* b) const;
    // The smallest prefix length whose measured width exceeds 305 pixels; 0 when the whole
    // text fits (or there is no font to measure with).
    int GetFitLength(const platform::Font* font, const char* text) const;
    // 1 when the text is longer than 6 characters and holds both '@' and '.', else 0.
    int IsEmailAddress(const char* text) const;
};

// The walk of CMisc::GetLinePoint kept between calls: asked for a longer walk of the same line
// it goes on from where it stopped instead of from the start, with the same points.
class CLineWalk {
  public:
    CLineWalk(int x0, int y0, int x1, int y1, int error);
    // Where GetLinePoint's walk of `steps` steps from the start ends: at least one and at most
    // the longer axis plus one; the start itself when the line is a point.
    void WalkTo(int steps);
    int x() const { return x_; }
    int y() const { return y_; }
    int error() const { return error_; }

  private:
    int x0_, y0_, error0_;
    int sx_, sy_, major_, minor_;
    bool xMajor_, point_;
    int x_, y_, error_;
    int walked_ = 0;
};
