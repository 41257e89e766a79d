// Text drawing with a FreeType face: monochrome glyphs of Windows-1252 bytes drawn straight
// into a 16-bit surface, measured, and laid out centred and word-wrapped in a rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

struct TextSize {
    int width = 0;
    int height = 0;
};

class Font {
  public:
    // Loads a face for lines of cellHeight pixels: its em is three quarters of the cell and its
    // baseline lies where ascent plus descent filling the cell would put it. Null when the file
    // cannot be read as a font.
    static std::unique_ptr<Font> Load(const std::string& path, int cellHeight);
    virtual ~Font() = default;

    virtual int CellHeight() const = 0;
    virtual int Ascent() const = 0;

    // Width of the text's advances and the cell height, as a text-extent query gives them.
    virtual TextSize Measure(std::string_view text) const = 0;

    // Draws the text with the top of its cell at y and its origin at x. Only ink pixels are
    // written, all with exactly the given colour; pixels outside the surface are skipped.
    virtual void Draw(Surface& target, int x, int y, std::string_view text,
                      uint16_t colour) const = 0;

    // Breaks the text at blanks into lines no wider than the rectangle (a word wider than the
    // rectangle stands alone on its line; a line feed breaks too), centres each line between
    // the rectangle's left and right edges and draws the lines down from its top, one cell
    // apart. Nothing is clipped to the rectangle. Returns the height of the drawn text.
    virtual int DrawCentredWrapped(Surface& target, const Rect& rect, std::string_view text,
                                   uint16_t colour) const = 0;
};

// Where the display face is on this system ("" when not found). KESTROVIA_FONT overrides it.
std::string FindDisplayFontPath();

}  // namespace platform
