// Floating texts over owners: expiry, the per-frame pass, balloons, stacked damage numbers,
// removal, and following a cell's link to its text.
#include "world/floating_texts.h"

#include <cstring>
#include <string_view>

#include "core/game.h"
#include "core/text_input.h"
#include "media/pixel_format.h"
#include "platform/clock.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

constexpr int kFirstSlot = 1;
constexpr size_t kBalloonBuffer = 100;  // at most 99 characters are shown
constexpr uint32_t kDelayedShowMs = 650;
constexpr int kBitmapLineBytes = 20;
constexpr int kMaxBitmapLines = 3;
constexpr int kBalloonLineWidth = 160;
constexpr int kBalloonMaxExtraLines = 3;
constexpr int kBalloonLineHeight = 18;
constexpr int kTextLift = 65;  // from the anchor up to the text's last line

bool IsDamageKind(int kind) {
    return kind >= 21 && kind <= 23;
}

// Kinds the pass without the stacking option draws first, each opening its own text output.
bool IsFirstPassKind(int kind) {
    return IsDamageKind(kind) || (kind >= 41 && kind <= 43);
}

// Kinds the stacking pass links to their owner and draws first.
bool IsStackedFirstPassKind(int kind) {
    return IsDamageKind(kind) || kind == 41 || kind == 42;
}

bool IsDelayedKind(int kind) {
    return kind == 20 || kind == 42;
}

// Where the damage numbers of one owner stand by stack level (1 = newest), and their style.
struct StackPlace {
    int dx;
    int dy;
    int style;
};
constexpr StackPlace kStackPlaces[] = {
    {-17, -65, 0},  // level 1
    {-3, -50, 1},   // level 2
    {1, -35, 1},    // level 3
    {8, -20, 2},    // level 4
    {9, -5, 2},     // level 5
};

// A balloon's colour by kind, without and with the stacking option; others are white.
struct KindColour {
    int kind;
    uint32_t plain;
    uint32_t stacking;
};
constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr KindColour kKindColours[] = {
    {20, RGB(255, 255, 20), RGB(255, 255, 20)},
    {30, kWhite, RGB(240, 15, 15)},
    {31, kWhite, RGB(7, 23, 247)},
    {41, RGB(255, 80, 80), RGB(255, 80, 80)},
    {42, RGB(255, 80, 80), RGB(255, 80, 80)},
    {43, RGB(36, 213, 0), RGB(255, 80, 80)},
    {44, kWhite, RGB(80, 80, 255)},
    {45, kWhite, RGB(80, 255, 80)},
};

uint32_t BalloonColour(int kind, bool stacking) {
    for (const KindColour& row : kKindColours) {
        if (row.kind == kind) return stacking ? row.stacking : row.plain;
    }
    return kWhite;
}

// Titles of kinds 24..26 in the spaced bitmap font.
constexpr uint32_t kTitleColours[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0)};
constexpr uint32_t kForeignChatColour = RGB(180, 30, 30);
constexpr uint32_t kForeignGreenChatColour = RGB(30, 180, 30);
constexpr uint32_t kBlack = RGB(0, 0, 0);

int Red(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}
int Green(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// How far a text has risen over its anchor at that age.
int Rise(int kind, uint32_t age) {
    if (IsDamageKind(kind)) return age / 8 > 10 ? 10 : static_cast<int>(age / 8);
    if (age <= 320) return static_cast<int>(age / 32);
    return age <= 352 ? 10 : 9;
}

const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// Half the shown width of the first length bytes: 4 pixels a single-byte character, the given
// width a double-byte one.
int HalfWidth(const char* text, int length, int doubleByteWidth) {
    int width = 0;
    for (int i = 0; i < length && text[i] != '\0';) {
        if (GetDbcsByteClass(Bytes(text), i) == BYTE_CLASS_LEAD) {
            width += doubleByteWidth;
            i += 2;
        } else {
            width += 4;
            i += 1;
        }
    }
    return width;
}

// Up to three lines of 20 bytes, 21 where the 20th byte begins a double-byte character.
struct BitmapLines {
    char text[kMaxBitmapLines][kBitmapLineBytes + 2] = {};
    int count = 0;
};

BitmapLines SplitBitmapLines(const char* text) {
    BitmapLines lines;
    const int length = static_cast<int>(std::strlen(text));
    int start = 0;
    while (lines.count < kMaxBitmapLines && start < length) {
        int take = kBitmapLineBytes;
        if (start + kBitmapLineBytes - 1 < length &&
            GetDbcsByteClass(Bytes(text), start + kBitmapLineBytes - 1) == BYTE_CLASS_LEAD) {
            take = kBitmapLineBytes + 1;
        }
        if (start + take > length) take = length - start;
        std::memcpy(lines.text[lines.count], text + start, static_cast<size_t>(take));
        lines.text[lines.count][take] = '\0';
        ++lines.count;
        start += take;
    }
    return lines;
}

bool IsEventLocation(const CGame& game) {
    return std::strncmp(game.locationName, "evento13", 8) == 0 ||
           std::strncmp(game.locationName, "evento14", 8) == 0;
}

// Display-font text that keeps an open text output open: the balloon passes draw many texts
// inside one.
void DrawFontText(CGame& game, int x, int y, const char* text, uint32_t colour) {
    if (game.display.textDC != nullptr) {
        game.display.DrawTextAt(x, y, text, colour);
    } else {
        game.DrawText(x, y, text, colour);
    }
}

// Links a stacked text to its owner again; when the owner has left the window the text is
// deleted and false returned.
bool RelinkToOwner(CGame& game, int slot) {
    CMsg& text = *game.floatingTexts[static_cast<size_t>(slot)];
    if (game.mapData != nullptr &&
        game.mapData->AttachOwnerTextAnywhere(text.objectId, slot) != 0) {
        return true;
    }
    game.floatingTexts[static_cast<size_t>(slot)].reset();
    return false;
}

// Damage numbers of one owner stack over the anchor of its newest one.
void AlignToNewest(CGame& game, CMsg& text) {
    for (int slot = kFirstSlot; slot < kFloatingTextSlots; ++slot) {
        const CMsg* const other = game.floatingTexts[static_cast<size_t>(slot)].get();
        if (other == nullptr || other == &text || other->objectId != text.objectId ||
            !IsDamageKind(other->type) || other->stackLevel != 1) {
            continue;
        }
        text.screenX = other->screenX;
        text.screenY = other->screenY;
        return;
    }
}

// The stacking option's damage number of a slot: linked to its owner again (deleted when the
// owner is gone), aligned, and drawn by its stack level; levels past 5 are not drawn.
void DrawStackedDamage(CGame& game, int slot) {
    if (!RelinkToOwner(game, slot)) return;
    CMsg& text = *game.floatingTexts[static_cast<size_t>(slot)];
    AlignToNewest(game, text);
    if (text.stackLevel < 1 || text.stackLevel > static_cast<int32_t>(std::size(kStackPlaces))) {
        return;
    }
    const StackPlace& place = kStackPlaces[text.stackLevel - 1];
    game.DrawStyledBitmapText(text.screenX + place.dx, text.screenY + place.dy, text.text.get(),
                              2 * game.colourTableR[13], 2 * game.colourTableG[13],
                              2 * game.colourTableB[13], 0, place.style);
}

void DrawDamageLines(CGame& game, int x, int top, const char* text, int kind) {
    const BitmapLines lines = SplitBitmapLines(text);
    const int left = x - HalfWidth(text, kBitmapLineBytes, 5);
    for (int i = 0; i < lines.count; ++i) {
        // The last line sits 65 pixels over the top, the others 16 pixels apart above it.
        const int y = top - kTextLift - 16 * (lines.count - 1 - i);
        game.DrawStyledBitmapText(left, y, lines.text[i], 2 * game.colourTableR[13],
                                  2 * game.colourTableG[13], 2 * game.colourTableB[13], 1,
                                  23 - kind);
    }
}

void DrawTitle(CGame& game, int x, int top, const char* text, int kind) {
    const BitmapLines lines = SplitBitmapLines(text);
    if (lines.count == 0) return;
    const uint32_t colour = kTitleColours[kind - 24];
    game.DrawSpacedBitmapText(x - HalfWidth(text, kBitmapLineBytes, 5), top - kTextLift,
                              lines.text[0], Red(colour), Green(colour), Blue(colour));
}

// Chat over a speaker: bitmap text coloured by rank, or display-font text when it holds
// characters the bitmap font does not have.
void DrawChat(CGame& game, int x, int top, const char* text, const CMsg& msg, bool stacking) {
    const int left = x - HalfWidth(text, static_cast<int>(kBalloonBuffer), stacking ? 2 : 5);
    const int y = top - kTextLift;
    if (game.misc.IsAscii(text) == 0) {
        DrawFontText(game, left, y, text, kForeignChatColour);
        DrawFontText(game, left + 1, y, text, kForeignChatColour);
        return;
    }
    int entry = 5;
    if (IsEventLocation(game)) {
        entry = 23;
    } else {
        const int16_t rank = game.FindPlayerRank(msg.objectId);
        if (rank == 1) entry = 14;
        if (rank == 2) entry = 10;
    }
    game.DrawStyledBitmapText(left, y, text, 4 * game.colourTableR[entry],
                              4 * game.colourTableG[entry], 4 * game.colourTableB[entry], 0, 0);
}

void DrawGreenChat(CGame& game, int x, int top, const char* text) {
    const int left = x - HalfWidth(text, static_cast<int>(kBalloonBuffer), 5);
    const int y = top - kTextLift;
    if (game.misc.IsAscii(text) == 0) {
        DrawFontText(game, left, y, text, kForeignGreenChatColour);
        DrawFontText(game, left + 1, y, text, kForeignGreenChatColour);
        return;
    }
    game.DrawStyledBitmapText(left, y, text, 4 * game.colourTableR[16], 4 * game.colourTableG[16],
                              4 * game.colourTableB[16], 0, 0);
}

// The display-font balloon: centred and word-wrapped over the anchor, with a black edge.
void DrawFontBalloon(CGame& game, int x, int top, const char* text, uint32_t colour,
                     bool textActive) {
    DXC_ddraw& display = game.display;
    if (!textActive) display.BeginText();
    const int width = display.font != nullptr ? display.font->Measure(text).width : 0;
    const int lines = BalloonLineCount(width);
    if (lines > 0) {
        const int t = top - kTextLift - kBalloonLineHeight * (lines - 1);
        const platform::Rect shadowRight{x - 79, t, x + 81, top};
        const platform::Rect shadowBelow{x - 80, t + 1, x + 80, top + 1};
        const platform::Rect face{x - 80, t, x + 80, top};
        display.DrawTextInRect(&shadowRight, text, kBlack);
        display.DrawTextInRect(&shadowBelow, text, kBlack);
        display.DrawTextInRect(&face, text, colour);
    }
    if (!textActive) display.EndText();
}

}  // namespace

uint32_t FloatingTextLifetime(int kind, bool staggerDamage) {
    if (kind >= 1 && kind <= 20) return 4000;
    if (kind >= 21 && kind <= 40) return 500;
    if (kind >= 41 && kind <= 60) return staggerDamage && (kind == 41 || kind == 42) ? 2500 : 2000;
    return 4000;
}

int BalloonLineCount(int textWidth) {
    const int extra = textWidth / kBalloonLineWidth;
    if (extra < 0 || extra > kBalloonMaxExtraLines) return 0;
    return extra + 1;
}

namespace {

CMsg* LinkedText(CGame& game, int32_t& link, int32_t objectId) {
    if (link == 0) return nullptr;
    if (link >= kFirstSlot && link < kFloatingTextSlots) {
        CMsg* const text = game.floatingTexts[static_cast<size_t>(link)].get();
        if (text != nullptr && text->objectId == objectId) return text;
    }
    link = 0;
    return nullptr;
}

}  // namespace

const CMsg* FollowTextLink(CGame& game, int32_t& link, int32_t objectId) {
    return LinkedText(game, link, objectId);
}

bool PlaceLinkedText(CGame& game, int32_t& link, int32_t objectId, int x, int y) {
    CMsg* const text = LinkedText(game, link, objectId);
    if (text == nullptr) return false;
    text->screenX = static_cast<int16_t>(x);
    text->screenY = static_cast<int16_t>(y);
    return true;
}

void CGame::ExpireFloatingTexts() {
    const bool stacking = staggerDamage != 0;
    for (int slot = kFirstSlot; slot < kFloatingTextSlots; ++slot) {
        auto& text = floatingTexts[static_cast<size_t>(slot)];
        if (text == nullptr) continue;
        // Texts are stamped with the draw time, which is read after the frame time: one made
        // between the two reads is aged -1 ms, not four billion, and lives its whole life.
        const int32_t age = platform::MsSince(frameTime, static_cast<uint32_t>(text->time));
        const auto lifetime = static_cast<int32_t>(FloatingTextLifetime(text->type, stacking));
        if (age > lifetime) text.reset();
    }
}

void CGame::DrawFloatingTexts(int minX, int minY, int maxX, int maxY) {
    const bool stacking = staggerDamage != 0;
    // The texts of a pass: those whose anchor lies within the bounds and whose kind it draws.
    const auto drawn = [&](int slot, bool firstPass) -> const CMsg* {
        const CMsg* const text = floatingTexts[static_cast<size_t>(slot)].get();
        if (text == nullptr || text->screenX < minX || text->screenX > maxX ||
            text->screenY < minY || text->screenY > maxY) {
            return nullptr;
        }
        const bool first =
            stacking ? IsStackedFirstPassKind(text->type) : IsFirstPassKind(text->type);
        return first == firstPass ? text : nullptr;
    };

    for (int slot = 0; slot < kFloatingTextSlots; ++slot) {
        const CMsg* const text = drawn(slot, true);
        if (text == nullptr) continue;
        const int16_t x = text->screenX;
        const int16_t y = text->screenY;
        if (!stacking) {
            DrawTextBalloon(x, y, slot, 0);
        } else if (IsDamageKind(text->type)) {
            DrawStackedDamage(*this, slot);
        } else {
            // Only the newest chat line of a speaker shows; relinking may delete the text.
            const bool newest = text->stackLevel == 1;
            if (RelinkToOwner(*this, slot) && newest) DrawTextBalloon(x, y, slot, 0);
        }
    }

    display.BeginText();
    for (int slot = 0; slot < kFloatingTextSlots; ++slot) {
        const CMsg* const text = drawn(slot, false);
        if (text != nullptr) DrawTextBalloon(text->screenX, text->screenY, slot, 1);
    }
    display.EndText();
}

void CGame::DrawTextBalloon(int16_t x, int16_t y, int slot, int textActive) {
    if (slot < 0 || slot >= kFloatingTextSlots) return;
    const CMsg* const msg = floatingTexts[static_cast<size_t>(slot)].get();
    if (msg == nullptr) return;
    const bool stacking = staggerDamage != 0;
    const int kind = msg->type;
    if (stacking && IsDamageKind(kind)) {
        DrawStackedDamage(*this, slot);
        return;
    }

    char text[kBalloonBuffer] = {};
    std::memcpy(text, msg->text.get(), strnlen(msg->text.get(), kBalloonBuffer - 1));
    uint32_t age = drawTime - static_cast<uint32_t>(msg->time);
    if (IsDelayedKind(kind)) {
        if (age < kDelayedShowMs) return;
        age -= kDelayedShowMs;
    }
    const int top = y - Rise(kind, age);

    if (!stacking && IsDamageKind(kind)) {
        DrawDamageLines(*this, x, top, text, kind);
    } else if (!stacking && kind >= 24 && kind <= 26) {
        DrawTitle(*this, x, top, text, kind);
    } else if (kind == 41 || kind == 42 || (stacking && kind >= 43 && kind <= 45)) {
        DrawChat(*this, x, top, text, *msg, stacking);
    } else if (!stacking && kind == 43) {
        DrawGreenChat(*this, x, top, text);
    } else {
        DrawFontBalloon(*this, x, top, text, BalloonColour(kind, stacking), textActive == 1);
    }
}

void CGame::RemoveObjectTexts(int32_t objectId) {
    for (int slot = kFirstSlot; slot < kFloatingTextSlots; ++slot) {
        auto& text = floatingTexts[static_cast<size_t>(slot)];
        if (text != nullptr && text->objectId == objectId) text.reset();
    }
}
