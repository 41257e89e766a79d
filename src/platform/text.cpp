// The display font on FreeType: a face sized to a cell height, its 256 Windows-1252 glyphs
// rendered once as monochrome bitmaps, and drawing, measuring and centred word-wrapped layout.
#include "platform/text.h"

#include <ft2build.h>

#include "platform/codepage.h"
#include FT_FREETYPE_H

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kDebianComicNeue =
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";

// One glyph as a 1-bit-per-pixel mask, one byte per pixel for simple drawing.
struct Glyph {
    int advance = 0;  // pixels to the next glyph's origin
    int left = 0;     // ink offset from the origin
    int top = 0;      // ink offset from the top of the cell (downwards)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;  // width * height, 1 = ink
};

// A key naming the text: its length, its bytes taken eight at a time, and the last few.
uint64_t TextKey(std::string_view text) {
    uint64_t h = text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, 8);
        h = MixKey(h, chunk);
    }
    uint64_t tail = 0;
    for (; i < text.size(); ++i) tail = tail << 8 | static_cast<uint8_t>(text[i]);
    return MixKey(h, tail);
}

class FreeTypeFont final : public Font {
  public:
    FreeTypeFont(int cellHeight, int ascent, std::array<Glyph, 256> glyphs)
        : cellHeight_(cellHeight), ascent_(ascent), glyphs_(std::move(glyphs)) {
        // Each font its own serial, so that rows drawn by one never share a key with another's.
        static std::atomic<uint64_t> fonts{0};
        serial_ = fonts.fetch_add(1, std::memory_order_relaxed);
    }

    int CellHeight() const override { return cellHeight_; }
    int Ascent() const override { return ascent_; }

    TextSize Measure(std::string_view text) const override {
        return TextSize{Advance(text), cellHeight_};
    }

    void Draw(Surface& target, int x, int y, std::string_view text,
              uint16_t colour) const override {
        if (text.empty()) return;
        int penX = x;
        for (const char c : text) {
            const Glyph& g = glyphs_[static_cast<uint8_t>(c)];
            DrawGlyph(target, g, penX + g.left, y + g.top, colour);
            penX += g.advance;
        }
        // Every glyph's ink lies within the line's cell, so the line is keyed once as one draw
        // over the cell's rows: the font, the text, its place and colour, and the surface's
        // width that clips it decide every pixel it writes.
        const int cellWidth = std::min(penX, target.Width()) - std::max(x, 0);
        target.MixRows(y, y + cellHeight_, std::max(cellWidth, 0),
                       DrawKey(0x7E47, serial_, TextKey(text),
                               uint64_t{static_cast<uint32_t>(x)} << 32 | colour, target.Width()));
    }

    int DrawCentredWrapped(Surface& target, const Rect& rect, std::string_view text,
                           uint16_t colour) const override;

  private:
    int Advance(std::string_view text) const {
        int width = 0;
        for (const char c : text) width += glyphs_[static_cast<uint8_t>(c)].advance;
        return width;
    }

    // The caller keys the rows.
    static void DrawGlyph(Surface& target, const Glyph& g, int x0, int y0, uint16_t colour) {
        // Clip the glyph box to the surface once, then write ink pixels only.
        const int colBegin = std::max(0, -x0);
        const int colEnd = std::min(g.width, target.Width() - x0);
        const int rowBegin = std::max(0, -y0);
        const int rowEnd = std::min(g.height, target.Height() - y0);
        if (colBegin >= colEnd || rowBegin >= rowEnd) return;
        uint16_t* pixels = target.RowsFor();
        const int pitch = target.Pitch();
        for (int row = rowBegin; row < rowEnd; ++row) {
            const uint8_t* ink = g.ink.data() + static_cast<size_t>(row) * g.width;
            uint16_t* out = pixels + static_cast<size_t>(y0 + row) * pitch + x0;
            for (int col = colBegin; col < colEnd; ++col) {
                if (ink[col]) out[col] = colour;
            }
        }
    }

    int cellHeight_;
    int ascent_;
    std::array<Glyph, 256> glyphs_;
    uint64_t serial_ = 0;
};

bool IsBlank(char c) {
    return c == ' ';
}

// Lines as the system's word-breaking text layout makes them: a paragraph (ended by a line feed,
// CR-LF or CR) is filled word by word; a line breaks at the last blank that lets it fit, the
// blanks at the break belong to neither line, and a word too wide for the rectangle stands
// alone on its line (it is not broken).
std::vector<std::string_view> WrapLines(std::string_view text, int maxWidth, const auto& widthOf) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (true) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view para = text.substr(pos, end - pos);

        // Fill lines from the paragraph.
        bool firstLine = true;
        while (true) {
            size_t start = 0;
            if (!firstLine) {
                while (start < para.size() && IsBlank(para[start])) ++start;
                if (start == para.size()) break;
            }
            para = para.substr(start);
            // Extend word by word while the line (without trailing blanks) fits.
            size_t lineEnd = 0;  // end of the last word that fits
            size_t scan = 0;
            while (scan < para.size()) {
                size_t wordStart = scan;
                while (wordStart < para.size() && IsBlank(para[wordStart])) ++wordStart;
                if (wordStart == para.size()) break;
                size_t wordEnd = wordStart;
                while (wordEnd < para.size() && !IsBlank(para[wordEnd])) ++wordEnd;
                if (lineEnd != 0 && widthOf(para.substr(0, wordEnd)) > maxWidth) break;
                lineEnd = wordEnd;  // the first word of a line always stays
                scan = wordEnd;
            }
            if (lineEnd == 0) {
                // Only blanks (or nothing) are left: an empty line for an empty first line.
                if (firstLine) lines.push_back(para.substr(0, 0));
                break;
            }
            lines.push_back(para.substr(0, lineEnd));
            para = para.substr(lineEnd);
            firstLine = false;
            if (para.find_first_not_of(' ') == std::string_view::npos) break;
        }

        if (end >= text.size()) break;
        pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        if (pos >= text.size()) break;  // a final line break starts no new line
    }
    return lines;
}

}  // namespace

int FreeTypeFont::DrawCentredWrapped(Surface& target, const Rect& rect, std::string_view text,
                                     uint16_t colour) const {
    if (text.empty()) return 0;
    const auto widthOf = [this](std::string_view s) { return Advance(s); };
    const std::vector<std::string_view> lines = WrapLines(text, rect.Width(), widthOf);
    int y = rect.top;
    for (const std::string_view line : lines) {
        // Integer division truncating towards zero, as the system centres too.
        const int x = rect.left + (rect.Width() - Advance(line)) / 2;
        Draw(target, x, y, line, colour);
        y += cellHeight_;
    }
    return static_cast<int>(lines.size()) * cellHeight_;
}

std::unique_ptr<Font> Font::Load(const std::string& path, int cellHeight) {
    if (path.empty() || cellHeight <= 0) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    std::unique_ptr<Font> font;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0 && FT_IS_SCALABLE(face) &&
        face->ascender - face->descender > 0) {
        // The em is three quarters of the cell: at a 16-pixel cell Comic Neue's advances then
        // come close to the widths the interface estimates for its texts and places its
        // values by (a face filling the cell draws labels over the values beside them). The
        // baseline stays where ascent plus descent filling the cell would put it.
        const FT_UInt emHeight = static_cast<FT_UInt>(std::max(1, cellHeight * 3 / 4));
        if (FT_Set_Pixel_Sizes(face, 0, emHeight) == 0) {
            const double scale =
                static_cast<double>(cellHeight) / (face->ascender - face->descender);
            const int ascent =
                std::clamp(static_cast<int>(std::lround(face->ascender * scale)), 0, cellHeight);

            // Control bytes below 0x20 draw nothing and take no room; a byte whose character the
            // face lacks draws the face's missing-glyph shape, as the system does.
            std::array<Glyph, 256> glyphs;
            for (int byte = 0x20; byte < 256; ++byte) {
                Glyph& g = glyphs[byte];
                const FT_UInt index =
                    FT_Get_Char_Index(face, CodePointOfWindows1252(static_cast<uint8_t>(byte)));
                if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
                const FT_GlyphSlot slot = face->glyph;
                if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
                    FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
                    continue;
                }
                g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
                const FT_Bitmap& bm = slot->bitmap;
                if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.width == 0 || bm.rows == 0) continue;
                // Rows of ink that would leave the cell are dropped so that a line of text
                // never writes outside its own cell.
                const int top = ascent - slot->bitmap_top;
                const int firstRow = std::max(0, -top);
                const int lastRow = std::min(static_cast<int>(bm.rows), cellHeight - top);
                if (firstRow >= lastRow) continue;
                g.left = slot->bitmap_left;
                g.top = top + firstRow;
                g.width = static_cast<int>(bm.width);
                g.height = lastRow - firstRow;
                g.ink.assign(static_cast<size_t>(g.width) * g.height, 0);
                for (int row = firstRow; row < lastRow; ++row) {
                    const unsigned char* bits = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                    for (int col = 0; col < g.width; ++col) {
                        const bool on = (bits[col >> 3] >> (7 - (col & 7))) & 1;
                        g.ink[static_cast<size_t>(row - firstRow) * g.width + col] = on ? 1 : 0;
                    }
                }
            }
            font = std::make_unique<FreeTypeFont>(cellHeight, ascent, std::move(glyphs));
        }
    }
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return font;
}

std::string FindDisplayFontPath() {
    const char* env = std::getenv("KESTROVIA_FONT");
    if (env != nullptr && *env != '\0' && access(env, R_OK) == 0) return env;
    const std::string debian(kDebianComicNeue);
    if (access(debian.c_str(), R_OK) == 0) return debian;
    return "";
}

}  // namespace platform
