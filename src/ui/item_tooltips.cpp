// Item tooltips: the description of a ground item as the server sends it, the ground-item and
// bag-item tooltips in plain and box form with the colours of the description lines, and
// numbers written with thousands commas.
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "kit/palette.h"
#include "media/display.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/text_draw.h"
#include "net/message_readers.h"
#include "ui/bag_items.h"
#include "ui/chat_messages.h"

namespace {

// The shortest body OnMsgGroundItemInfo accepts; the fields after the name take 25 of these bytes,
// counting the one it skips.
constexpr size_t kGroundItemBody = 45;
constexpr int kRowHeight = 15;
constexpr int kFirstRow = 25;
// Enough for the fullest tooltip: the name, two description lines, three value lines and the
// quality. Another kind of line needs a higher limit, or Add drops the last one.
constexpr int kMaxLines = 7;

// A description line starting with the first n characters of a format gets its colour.
struct DescriptionColour {
    // Must end before the format's first "%d", because the finished line has a number there: 13
    // covers "Poison Damage", so "Poison Damage+12" matches.
    size_t n;
    const char* format;
    Rgb colour;
};
// The first match wins. No entry's prefix begins another's, so the order is free for now; a
// shorter one such as "Magic" would have to follow the three longer "Magic ..." entries.
constexpr DescriptionColour kDescriptionColours[] = {
    {6, "Purity: %d%%", kWhite},
    {10, "Completion: %d%%", kWhite},
    {19, "Critical Hit Damage+%d", {221, 203, 49}},
    {13, "Poison Damage+%d", {145, 209, 61}},
    {15, "Attack Speed -1", {137, 185, 195}},
    {12, "Damage added", {206, 18, 115}},
    {9, "Endurance +%d%%", {139, 139, 139}},
    {18, "Extra Damage added", {228, 184, 67}},
    {25, "Magic Casting Probability+%d%%", {214, 72, 72}},
    {7, "Replace %d%% damage to mana", {113, 169, 226}},
    {20, "Crit Increase Chance %d%%", {221, 203, 49}},
    {17, "Poison Resistance+%d%%", {145, 209, 61}},
    {19, "Hitting Probability+%d", {200, 165, 3}},
    {13, "Defense Ratio+%d", {170, 127, 174}},
    {11, "HP recovery %d%%", {216, 38, 38}},
    {11, "SP recovery %d%%", {145, 209, 61}},
    {11, "MP recovery %d%%", {113, 169, 226}},
    {16, "Magic Resistance+%d%%", {145, 187, 87}},
    {19, "Physical Absorption+%d%%", {38, 122, 118}},
    {16, "Magic Absorption+%d%%", {175, 26, 100}},
    {25, "Consecutive Attack Damage+%d", {228, 184, 67}},
    {10, "Experience+%d%%", {168, 74, 140}},
    {4, "Gold+%d%%", {223, 148, 3}},
};

// Decides a line's colour, and for kQuality also that the line does not count towards the box
// width.
enum class LineRole : uint8_t { kName, kLine2, kLine3, kPlain, kQuality };

struct TooltipLine {
    char text[kItemTextSize];
    LineRole role;
};

struct Tooltip {
    TooltipLine lines[kMaxLines];
    int count = 0;
    // Turns the name green in the plain form; the box form ignores it.
    bool special = false;

    // An empty text takes no row and later lines move up, so callers can pass optional lines
    // unchecked. The text is copied, so the caller's buffer may be reused.
    void Add(const char* text, LineRole role) {
        if (text[0] == 0 || count >= kMaxLines) return;
        std::snprintf(lines[count].text, sizeof lines[count].text, "%s", text);
        lines[count].role = role;
        ++count;
    }
};

void AddValueLines(Tooltip& tip, const CItem& item) {
    char text[kItemTextSize];
    // The lowest attribute bit suppresses the level line even when a limit is set.
    if (item.levelLimit != 0 && (item.attribute & 1) == 0) {
        std::snprintf(text, sizeof text, "%s: %d", "Level", item.levelLimit);
        tip.Add(text, LineRole::kPlain);
    }
    if (item.equipPosition != 0 && item.weight >= 1100) {
        // Rounds up to the next whole hundred: weight 1100 gives Str 11, 1101 gives 12.
        std::snprintf(text, sizeof text, "Available for above Str %d", (item.weight + 99) / 100);
        tip.Add(text, LineRole::kPlain);
    }
    // This one item shows its endurance although it may have no equip position.
    if (item.equipPosition != 0 || std::strcmp(item.name, "ZemstoneofSacrifice") == 0) {
        std::snprintf(text, sizeof text, "Endurance: %d", item.endurance);
        tip.Add(text, LineRole::kPlain);
    }
}

// Lines that match no entry still differ by role: white for the second line, off-white for the
// third.
Rgb DescriptionColourOf(const char* line, LineRole role) {
    for (const DescriptionColour& d : kDescriptionColours) {
        if (std::strncmp(line, d.format, d.n) == 0) return d.colour;
    }
    return role == LineRole::kLine2 ? kWhite : kOffWhite;
}

Rgb BoxColourOf(const TooltipLine& line) {
    switch (line.role) {
        case LineRole::kName:
            return kItemNameGold;
        case LineRole::kLine2:
        case LineRole::kLine3:
            return DescriptionColourOf(line.text, line.role);
        default:
            return kWhite;
    }
}

// Draws either plain shadowed text or centred text on a shaded box, as showItemBoxes says. In both
// forms row k starts 25 + 15 * k pixels below oy.
void DrawTooltip(CGame& game, const Tooltip& tip, int ox, int oy) {
    if (game.showItemBoxes == 0) {
        for (int k = 0; k < tip.count; ++k) {
            const TooltipLine& line = tip.lines[k];
            // The plain form does not use the description colours: all lines but the name are
            // grey.
            const uint32_t colour = line.role != LineRole::kName ? kMidGrey
                                    : tip.special                ? kBrightGreen
                                                                 : kWhite;
            game.DrawMaskedText(ox, oy + kFirstRow + kRowHeight * k, line.text, colour, 0,
                                TEXT_SHADOW, 0);
        }
        return;
    }
    // With three lines h is 45, so the shade runs from oy + 25 to oy + 73 while the last row
    // starts at oy + 55.
    const int h = tip.count == 1 ? 13 : kRowHeight * tip.count;
    int width = 0;
    for (int k = 0; k < tip.count; ++k) {
        // The quality line is centred in the width that the other lines set.
        if (tip.lines[k].role == LineRole::kQuality) continue;
        const int w = GetTextWidth(tip.lines[k].text);
        if (w > width) width = w;
    }
    const ScreenPixels screen = CurrentScreenPixels();
    // Only the shade is cut at the screen edge: with ox 600, width 100 and a 640-pixel screen it
    // ends at 639, while the text keeps its full centring span.
    const int right = ox + width < screen.w - 1 ? ox + width : screen.w - 1;
    const int bottom = oy + 28 + h < screen.h - 1 ? oy + 28 + h : screen.h - 1;
    game.display.ShadeBox(ox, oy + kFirstRow, right, bottom, SHADE_HALF);
    for (int k = 0; k < tip.count; ++k) {
        const Rgb c = BoxColourOf(tip.lines[k]);
        game.DrawCenteredText(ox, ox + width, oy + kFirstRow + kRowHeight * k, tip.lines[k].text,
                              c);
    }
}

void MousePosition(CGame& game, int& x, int& y) {
    // A reading that fails leaves the last position.
    int16_t mx = game.input.x;
    int16_t my = game.input.y;
    int16_t wheel = game.input.wheel;
    // The call reports the buttons as well; they are not used here.
    uint8_t left = 0;
    uint8_t right = 0;
    game.input.UpdateMouseState(&mx, &my, &wheel, &left, &right);
    x = mx;
    y = my;
}

}  // namespace

// Reads all fields into locals and checks the length once at the end, so a cut-off message never
// reaches SetGroundItemInfo half filled.
void OnMsgGroundItemInfo(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor in(body, length);
    char name[kItemNameChars] = {};
    uint32_t count = 0;
    uint8_t kind = 0;
    uint8_t position = 0;
    uint16_t levelLimit = 0;
    uint8_t gender = 0;
    uint16_t endurance = 0;
    uint16_t weight = 0;
    uint16_t sprite = 0;
    int8_t frame = 0;
    uint8_t colour = 0;
    uint16_t quality = 0;
    uint32_t attribute = 0;
    int8_t bonus = 0;
    // Each read moves the cursor on, so the order and widths of these calls are the message
    // layout.
    GetBytes(in, name, sizeof name);
    count = ReadU32(in);
    kind = ReadU8(in);
    position = ReadU8(in);
    levelLimit = ReadU16(in);
    gender = ReadU8(in);
    endurance = ReadU16(in);
    weight = ReadU16(in);
    sprite = ReadU16(in);
    frame = ReadI8(in);
    // Without this skip, colour and all fields after it would be read one byte early.
    in.Skip(1);
    colour = ReadU8(in);
    quality = ReadU16(in);
    attribute = ReadU32(in);
    bonus = ReadI8(in);
    // A short description is dropped: the tooltip keeps what it showed.
    if (in.IsShort() || length < kGroundItemBody) return;
    // Only this description fills the record, so what it does not carry stays 0.
    CItem item;
    std::memcpy(item.name, name, sizeof name);
    item.count = static_cast<int32_t>(count);
    item.kind = kind;
    item.equipPosition = position;
    item.levelLimit = static_cast<int16_t>(levelLimit);
    item.gender = gender;
    item.endurance = endurance;
    item.weight = weight;
    item.sprite = static_cast<int16_t>(sprite);
    item.spriteFrame = frame;
    item.colour = colour;
    item.craftQuality = static_cast<int16_t>(quality);
    item.attribute = attribute;
    item.bonusValue = bonus;
    SetGroundItemInfo(game, item);
}

// The four coordinates passed in are ignored; the tooltip hangs from the mouse position read here.
// Unlike the bag tooltip it has no quality line.
void CGame::DrawGroundItemTooltip(const CItem& item, int, int, int, int) {
    int ox = 0;
    int oy = 0;
    MousePosition(*this, ox, oy);
    ItemText name;
    ItemText line1;
    ItemText line2;
    GetItemDescription(item, name, line1, line2);
    Tooltip tip;
    tip.special = specialItemName != 0;
    tip.Add(name, LineRole::kName);
    tip.Add(line1, LineRole::kLine2);
    tip.Add(line2, LineRole::kLine3);
    AddValueLines(tip, item);
    DrawTooltip(*this, tip, ox, oy);
}

void DrawItemTooltip(CGame& game, const CItem& item, int spriteX, int spriteY, int tooltipX,
                     int tooltipY) {
    int mx = 0;
    int my = 0;
    MousePosition(game, mx, my);
    // The given position counts only when both coordinates are nonzero; with (0, 200) both come
    // from the mouse.
    const int ox = tooltipX != 0 && tooltipY != 0 ? tooltipX : mx;
    const int oy = tooltipX != 0 && tooltipY != 0 ? tooltipY : my;
    // Unlike the tooltip position, each sprite coordinate falls back on its own. Subtracting the
    // drag offset keeps the picture at the same distance from the mouse during a drag.
    if (spriteX == 0) spriteX = mx - game.dragOffsetX;
    if (spriteY == 0) spriteY = my - game.dragOffsetY;
    DrawItemPicture(game, item, spriteX, spriteY, false, 1);
    ItemText name;
    ItemText line1;
    ItemText line2;
    ItemText quality;
    game.GetItemDescriptionWithQuality(item, name, line1, line2, quality);
    Tooltip tip;
    tip.special = game.specialItemName != 0;
    tip.Add(name, LineRole::kName);
    tip.Add(line1, LineRole::kLine2);
    tip.Add(line2, LineRole::kLine3);
    AddValueLines(tip, item);
    // Added last so that it forms the bottom row.
    tip.Add(quality, LineRole::kQuality);
    DrawTooltip(game, tip, ox, oy);
}

// Leaves the result in the game's scratch text instead of returning it. Negative values are
// written as 0.
void FormatThousands(CGame& game, int32_t value) {
    char reversed[32] = {};
    size_t n = 0;
    uint32_t v = value < 0 ? 0u : static_cast<uint32_t>(value);
    int digits = 0;
    // Runs at least once, so 0 gives "0".
    do {
        // The comma goes in only when another digit follows, so none can lead the number: 1234567
        // is built as "765,432,1" and turned round to "1,234,567".
        if (digits > 0 && digits % 3 == 0) reversed[n++] = ',';
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v != 0);
    // The zero fill ends the string; the longest result, "2,147,483,647", has 13 characters.
    char text[sizeof reversed] = {};
    for (size_t i = 0; i < n; ++i) text[i] = reversed[n - 1 - i];
    SetScratchText(game, text);
}
