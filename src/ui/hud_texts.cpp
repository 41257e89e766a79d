// The head-up texts of the in-world frame: the dragged bag item and its tooltip, the ground-item
// tooltip and its description request, the event texts, the notices and the net graph.
#include "ui/hud_texts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/bitmap_font.h"
#include "media/display.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "media/text_draw.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/socket_events.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/bag_items.h"
#include "ui/ui.h"
#include "world/map_data.h"

namespace {

constexpr int kLineStep = 15;
// The places the notices take in the spaced title font: "Level up!" (the wider of the level and
// rank notices) and "New Achivement", one line high.
constexpr int kLevelNoticeWidth = 92;
constexpr int kAchievementNoticeWidth = 150;
constexpr int kNoticeHeight = 16;
// The title font's characters and their glyph frames.
constexpr int kTitleFirstChar = 33;
constexpr int kTitleLastChar = 122;

// Screen offsets of the event texts and notices by screen size.
struct HudOffsets {
    int a;  // event texts
    int b;
    int x;  // notices
    int y;
    int netGraphX;
};

HudOffsets OffsetsOf() {
    switch (GetScreenMode()) {
        case SCREEN_MODE_1024X768:
            return {384, 202, 389, 280, 904};
        case SCREEN_MODE_640X480:
            return {0, 0, 0, 0, 520};
        default:
            return {160, 60, 165, 120, 680};
    }
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// How far below the pen the title font inks a text: the lowest row its characters' glyph frames
// reach (taller than the face's line); 0 without the font.
int TitleInkDepth(const CGame& game, const char* text) {
    const CSprite* const font = game.SpriteAt(SPRITE_FONT_TITLE);
    if (font == nullptr || font->frames == nullptr) return 0;
    int depth = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const int code = static_cast<uint8_t>(*c);
        const int frame = code - kTitleFirstChar;
        if (code > kTitleLastChar || frame < 0 || frame >= font->frameCount) continue;
        depth = std::max(depth, font->frames[frame].pivotY + font->frames[frame].height);
    }
    return depth;
}

// ---- Dragged-item tooltip ----

enum class LineRole { kName, kAttribute1, kAttribute2, kPlain };

struct TooltipLine {
    char text[kItemTextSize];
    LineRole role;
};

// The colour of an attribute line by how it begins, in the boxed style.
Rgb AttributeColour(const char* text, LineRole role) {
    struct Row {
        const char* prefix;
        Rgb colour;
    };
    static constexpr Row kRows[] = {
        {"Purity", kWhite},
        {"Critical", {221, 203, 49}},
        {"Crit Increase Chance ", {221, 203, 49}},
        {"Poisoning", {145, 209, 61}},
        {"Poison Damage+", {145, 209, 61}},
        {"Poison Resistance+", {145, 209, 61}},
        {"SP recovery ", {145, 209, 61}},
        {"Righteous", {119, 119, 119}},
        {"Agile", {137, 185, 195}},
        {"Attack Speed -1", {137, 185, 195}},
        {"Light", {255, 235, 104}},
        {"%", {255, 235, 104}},
        {"Sharp", {41, 70, 218}},
        {"Strong", {113, 113, 113}},
        {"Ancient", {195, 77, 147}},
        {"Special", {223, 148, 3}},
        {"Gold", {223, 148, 3}},
        {"Mana Converting ", {113, 169, 226}},
        {"Replace", {113, 169, 226}},
        {"MP recovery ", {113, 169, 226}},
        {"Damage added", {206, 18, 115}},
        {"Endurance", {139, 139, 139}},
        {"Extra Damage added", {228, 184, 67}},
        {"Consecutive Attack Damage+", {228, 184, 67}},
        {"Magic Casting Probability+", {214, 72, 72}},
        {"Hitting Probability+", {200, 165, 3}},
        {"Defense Ratio+", {170, 127, 174}},
        {"HP recovery ", {216, 38, 38}},
        {"Magic Resistance+", {145, 187, 87}},
        {"Physical Absorption+", {38, 122, 118}},
        {"Magic Absorption+", {175, 26, 100}},
        {"Experience", {168, 74, 140}},
    };
    for (const Row& row : kRows) {
        if (row.prefix[0] == '%') {
            // "%d%% ": a number followed by a percent sign and a blank.
            const char* p = text;
            while (*p >= '0' && *p <= '9') ++p;
            if (p != text && p[0] == '%' && p[1] == ' ') return row.colour;
            continue;
        }
        if (StartsWith(text, row.prefix)) return row.colour;
    }
    if (role == LineRole::kAttribute2 && !StartsWith(text, "Completion")) return kOffWhite;
    return kWhite;
}

int CountSameItems(const CGame& game, const CItem& item) {
    int count = 0;
    for (const auto& other : game.bagItems) {
        if (other != nullptr && std::strcmp(other->name, item.name) == 0) ++count;
    }
    return count;
}

}  // namespace

void DrawDraggedItemTooltip(CGame& game, const CItem& item, int mouseX, int mouseY) {
    std::array<TooltipLine, 6> lines{};
    size_t count = 0;
    ItemText name = {};
    ItemText line1 = {};
    ItemText line2 = {};
    game.GetItemDescription(item, name, line1, line2);
    const auto add = [&](LineRole role, const char* format, auto... values) {
        std::snprintf(lines[count].text, sizeof(lines[count].text), format, values...);
        lines[count].role = role;
        ++count;
    };
    add(LineRole::kName, "%s", name);
    if (line1[0] != '\0') add(LineRole::kAttribute1, "%s", line1);
    if (line2[0] != '\0') add(LineRole::kAttribute2, "%s", line2);
    if (item.levelLimit != 0 && (item.attribute & 1u) == 0) {
        add(LineRole::kPlain, "%s: %d", "Level", item.levelLimit);
    }
    if (item.equipPosition != 0 && item.weight > 1099) {
        add(LineRole::kPlain, "Available for above Str %d", (item.weight + 99) / 100);
    }
    if (item.equipPosition != 0 || std::strcmp(item.name, "ZemstoneofSacrifice") == 0) {
        add(LineRole::kPlain, "Endurance: %d", item.endurance);
    }
    if (count == 1) {
        const int same = CountSameItems(game, item);
        if (same > 1) add(LineRole::kPlain, "Total : %d", same);
    }

    const int top = mouseY + 25;
    const bool boxed = game.detailLevel == 2 || (game.detailLevel == 3 && game.showItemBoxes != 0);
    if (!boxed) {
        for (size_t i = 0; i < count; ++i) {
            const uint32_t colour = lines[i].role != LineRole::kName ? kMidGrey
                                    : game.specialItemName != 0      ? kBrightGreen
                                                                     : kWhite;
            game.DrawMaskedText(mouseX, top + kLineStep * static_cast<int>(i), lines[i].text,
                                colour, 0, TEXT_SHADOW, 0);
        }
        return;
    }
    int width = 0;
    for (size_t i = 0; i < count; ++i) width = std::max<int>(width, GetTextWidth(lines[i].text));
    const int height = kLineStep * static_cast<int>(count) + 28;
    game.display.ShadeBox(mouseX, top, mouseX + width, top + height, SHADE_HALF);
    for (size_t i = 0; i < count; ++i) {
        Rgb colour = kWhite;
        if (lines[i].role == LineRole::kName) colour = kItemNameGold;
        if (lines[i].role == LineRole::kAttribute1 || lines[i].role == LineRole::kAttribute2) {
            colour = AttributeColour(lines[i].text, lines[i].role);
        }
        game.DrawCenteredText(mouseX, mouseX + width, top + kLineStep * static_cast<int>(i),
                              lines[i].text, colour);
    }
}

// ---- Ground-item tooltip ----

void UpdateGroundItemTooltip(CGame& game, int mouseX, int mouseY, HudCell cell, uint32_t now) {
    if (game.shiftDown == 0 || (game.cursorBlink != 1 && game.cursorBlink != 2)) return;
    if (game.mapData == nullptr) return;
    const CTile* const tile = game.mapData->ViewCell(cell.x, cell.y);
    if (tile == nullptr || tile->itemSprite == 0) return;
    const bool sameCell = cell.x == game.lastGroundItemCellX && cell.y == game.lastGroundItemCellY;
    const CItem* const info = game.groundItemInfo.get();
    if (info != nullptr && sameCell && info->sprite == tile->itemSprite &&
        info->spriteFrame == tile->itemSpriteFrame) {
        game.DrawGroundItemTooltip(*info, mouseX + 10, mouseY + 20, 0, 0);
    }
    const bool sameItem = sameCell && tile->itemSprite == game.groundItemHoverX &&
                          tile->itemSpriteFrame == game.groundItemHoverY;
    if (!sameItem) ForgetGroundItemHoverTime(game);
    // One request per cell and item: the cursor resting on it asks no more.
    if (sameItem && game.groundItemHoverTime != 0) return;
    if (now - game.groundItemHoverTime <= 300) return;
    SetGroundItemHover(game, tile->itemSprite, tile->itemSpriteFrame, cell.x, cell.y, now);
    if (game.gameSocket == nullptr) return;
    // The request goes out as it stands, without the message builder.
    std::array<uint8_t, 112> body{};
    MessageWriter out(body.data(), body.size());
    PutInt32(out, MSG_GROUND_ITEM_INFO);
    PutInt16(out, 0);
    PutInt16(out, static_cast<uint16_t>(cell.x));
    PutInt16(out, static_cast<uint16_t>(cell.y));
    const int result = game.gameSocket->SendFrame(body.data(), static_cast<int>(body.size()), 0);
    ApplySocketResult(game, false, SocketResultSource::kSend, result);
}

// ---- Event texts ----

namespace {

void Text(CGame& game, int x, int y, uint32_t colour, const char* format, auto... values) {
    char line[96];
    std::snprintf(line, sizeof(line), format, values...);
    game.DrawText(x, y, line, colour);
}

// A number in bitmap text, outlined: black at both sides and the colour in the middle.
void OutlinedNumber(CGame& game, int x, int y, int value, Rgb colour) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    game.DrawSpacedBitmapText(x - 1, y, text, kUntinted);
    game.DrawSpacedBitmapText(x + 1, y, text, kUntinted);
    game.DrawSpacedBitmapText(x, y, text, colour);
}

void OutlinedLine(CGame& game, int x, int y, const char* format, int v1, int v2) {
    char text[48];
    std::snprintf(text, sizeof(text), format, v1, v2);
    game.DrawSpacedBitmapText(x, y, text, kUntinted);
    game.DrawSpacedBitmapText(x + 2, y, text, kUntinted);
    game.DrawSpacedBitmapText(x + 1, y, text, kWhite);
}

void DrawFlagEvent(CGame& game, const HudOffsets& o) {
    game.DrawInterfaceSprite(SPRITE_STATUS_ICONS, o.a + 560, 125, STATUS_ICON_RED_SIDE, 0, 0);
    Text(game, o.a + 600, 125, kWhite, "%d", game.flagEventValueA);
    game.DrawInterfaceSprite(SPRITE_STATUS_ICONS, o.a + 560, 145, STATUS_ICON_BLUE_SIDE, 0, 0);
    Text(game, o.a + 600, 145, kWhite, "%d", game.flagEventState);
    if (game.mapData == nullptr) return;
    struct Flag {
        int x, y, object, value;
        const char* location;
    };
    const Flag flags[] = {{151, 132, 7, game.flagEventValues[1], "elvine"},
                          {151, 128, 6, game.flagEventValues[2], "aresden"}};
    for (const Flag& f : flags) {
        if (f.value != 0) {
            game.mapData->SetDynamicObject(f.x, f.y, 0, 0);
        } else if (StartsWith(game.locationName, f.location)) {
            game.mapData->SetDynamicObject(f.x, f.y, static_cast<int16_t>(f.object), 0);
        }
    }
}

// The own line's place: (5, 5), or below the rows of the upper event list that it would write
// over (the list's first row starts at y 10), as far down as the shown rows reach.
int CounterLineTop(const CGame& game) {
    int top = 5;
    for (const HudBox& row : UpperEventListRows(game, game.drawTime)) {
        if (row.top < top + kLineStep && top < row.bottom + 1) top = row.bottom + 1;
    }
    return top;
}

constexpr int kCounterColumns[4] = {450, 520, 560, 600};
constexpr int kCounterHeadTop = 140;
constexpr int kCounterFirstRow = 155;

void DrawCounterScores(CGame& game, const HudOffsets& o) {
    Text(game, 5, CounterLineTop(game), kGold, "Nivel: %d - Kills: %d - Death: %d",
         game.counterLevel, game.counterKills, game.counterDeaths);
    if (game.counterScoreShown == 0) return;
    const int columns[4] = {o.a + kCounterColumns[0], o.a + kCounterColumns[1],
                            o.a + kCounterColumns[2], o.a + kCounterColumns[3]};
    const char* const heads[4] = {"Character", "Nivel", "Kills", "Deaths"};
    for (int i = 0; i < 4; ++i) game.DrawText(columns[i], o.b + kCounterHeadTop, heads[i], kGreen);
    for (size_t row = 0; row < std::size(game.counterScoreboard); ++row) {
        const CCounterScoreRow& entry = game.counterScoreboard[row];
        if (entry.name[0] == '\0' || entry.kills == -1) continue;
        const int y = o.b + kCounterFirstRow + kLineStep * static_cast<int>(row);
        const uint32_t colour = row == 0 ? kGold : kWhite;
        char name[sizeof(entry.name) + 1] = {};
        std::memcpy(name, entry.name, sizeof(entry.name));
        game.DrawText(columns[0], y, name, colour);
        Text(game, columns[1], y, colour, "%d", entry.level);
        Text(game, columns[2], y, colour, "%d", entry.kills);
        Text(game, columns[3], y, colour, "%d", entry.deaths);
    }
}

int FaceWidth(const CGame& game, const char* text) {
    return game.display.font != nullptr ? game.display.font->Measure(text).width : 0;
}

}  // namespace

HudBox CounterScoreboardBox(const CGame& game) {
    if (!StartsWith(game.locationName, "Counter") || game.counterScoreShown == 0) return {};
    const HudOffsets o = OffsetsOf();
    int bottom = o.b + kCounterHeadTop + kLineStep - 1;
    int right = o.a + kCounterColumns[3] + FaceWidth(game, "Deaths");
    for (size_t row = 0; row < std::size(game.counterScoreboard); ++row) {
        const CCounterScoreRow& entry = game.counterScoreboard[row];
        if (entry.name[0] == '\0' || entry.kills == -1) continue;
        bottom = o.b + kCounterFirstRow + kLineStep * static_cast<int>(row) + kLineStep - 1;
        char deaths[16];
        std::snprintf(deaths, sizeof deaths, "%d", entry.deaths);
        right = std::max(right, o.a + kCounterColumns[3] + FaceWidth(game, deaths));
    }
    return {o.a + kCounterColumns[0], o.b + kCounterHeadTop, right, bottom};
}

namespace {

constexpr int kEventStatusTop = 40;
// The war score's numbers are drawn this far below its icons' top.
constexpr int kScoreTextDrop = 5;

// The war score's top: y 5, or as far down as it must go to keep off the compact bar along the
// screen's top and the upper event list's shown rows, which are drawn before it.
int WarScoreTop(const CGame& game, const HudOffsets& o) {
    char result[16];
    std::snprintf(result, sizeof result, "%d", game.warEventResult);
    char state[16];
    std::snprintf(state, sizeof state, "%d", game.warEventState);
    // The box reaches down to the numbers' ink as well as the icons'.
    int height = kScoreTextDrop + std::max({TitleInkDepth(game, "0"), TitleInkDepth(game, state),
                                            TitleInkDepth(game, result)});
    if (const CSprite* icons = game.SpriteAt(SPRITE_STATUS_ICONS); icons != nullptr) {
        for (const int frame : {19, 20, 23}) {
            if (frame < icons->frameCount && icons->frames != nullptr) {
                height = std::max<int>(height, icons->frames[frame].height);
            }
        }
    }
    const int width = 431 + 1 + SpacedBitmapTextWidth(result) - 230;
    std::array<HudBox, std::size(UpperEventRows{}.rows) + 2> before{};  // and the status row
    size_t count = 0;
    if (game.hudStyle == BAR_SMALL && game.dialogOpen[DLG_SMALL_ICON_BAR] != 0) {
        const CDialogBox& bar = game.dialogs[DLG_SMALL_ICON_BAR];
        before[count++] = {bar.x, bar.y, bar.x + bar.width - 1, bar.y + bar.height - 1};
    }
    for (const HudBox& row : UpperEventListRows(game, game.drawTime)) before[count++] = row;
    // Once moved, it keeps off the event status line's row too (centred across the screen at
    // y 40 and drawn after the score), even while no event text shows there.
    const HudBox statusRow{0, kEventStatusTop, game.display.width - 1, kEventStatusTop + kLineStep};
    bool statusKept = false;
    int top = 5;
    for (bool moved = true; moved;) {
        moved = false;
        const HudBox score{o.b + 230, top, o.b + 230 + width - 1,
                           top + std::max(height, kLineStep) - 1};
        for (size_t i = 0; i < count; ++i) {
            const HudBox& box = before[i];
            if (!score.Meets(box)) continue;
            top = box.bottom + 1;
            moved = true;
        }
        if (moved && !statusKept) {
            before[count++] = statusRow;
            statusKept = true;
        }
    }
    return top;
}

void DrawWarScore(CGame& game, const HudOffsets& o) {
    const int top = WarScoreTop(game, o);
    const int text = top + kScoreTextDrop;
    game.DrawInterfaceSprite(SPRITE_STATUS_ICONS, o.b + 230, top, STATUS_ICON_NEUTRAL, 0, 0);
    game.DrawSpacedBitmapText(o.b + 271, text, "0", kUntinted);
    game.DrawInterfaceSprite(SPRITE_STATUS_ICONS, o.b + 310, top, STATUS_ICON_RED_SIDE, 0, 0);
    OutlinedNumber(game, o.b + 351, text, game.warEventState, kRed);
    game.DrawInterfaceSprite(SPRITE_STATUS_ICONS, o.b + 390, top, STATUS_ICON_BLUE_SIDE, 0, 0);
    OutlinedNumber(game, o.b + 431, text, game.warEventResult, kBlue);
}

}  // namespace

void DrawEventHudTexts(CGame& game) {
    const HudOffsets o = OffsetsOf();
    const char* const location = game.locationName;
    if (game.flagEventValues[0] != 0) DrawFlagEvent(game, o);
    if (game.flagEventValueB != 255) {
        if (game.flagEventValueB != 0) {
            Text(game, 10, 220, kWhite, "Defensa de Aresden : %d%%",
                 game.flagEventValueB * 100 / 21);
        } else {
            Text(game, 10, 220, kWhite, "Hp Reliquia Aresden: %d%%", game.aresdenDefense);
        }
        if (game.defenseEventState != 0) {
            Text(game, 10, 240, kWhite, "Defensa de Elvine: %d%%",
                 game.defenseEventState * 100 / 21);
        } else {
            Text(game, 10, 240, kWhite, "Hp Reliquia Elvine: %d%%", game.elvineDefense);
        }
    }
    if (StartsWith(location, "Counter")) DrawCounterScores(game, o);
    if (game.elvineRelicHealth != -1) {
        Text(game, 10, 220, kWhite, "Hp Aresden: %d%%", game.aresdenRelicHealth);
        Text(game, 10, 240, kWhite, "Hp Elvine: %d%%", game.elvineRelicHealth);
    }
    if (game.towerEventState != 255 && StartsWith(location, "TowerMap")) {
        Text(game, 10, 220, kWhite, "Torres Aresden: %d", game.towerEventState);
        Text(game, 10, 240, kWhite, "Torres Elvine : %d", game.towerEventValue);
    }
    if (game.warEventState != -1 &&
        ((game.warEvents[1] != 0 && StartsWith(location, "FightMap")) ||
         (game.warEvents[3] != 0 && StartsWith(location, "WorldMap")) || game.warEvents[0] != 0)) {
        DrawWarScore(game, o);
    }
    if (game.summonEventRound != 255 &&
        (StartsWith(location, "ESElvine") || StartsWith(location, "ESAresden"))) {
        OutlinedLine(game, o.a + 500, 10, "Round: %d / %d", game.summonEventRound,
                     game.summonEventRounds);
        if (game.summonNextRound != 0) {
            OutlinedLine(game, o.a + 480, 30, "Next round in: %d", game.summonEventValue, 0);
        } else {
            OutlinedLine(game, o.a + 500, 30, "Rest Mobs: %d", game.summonEventValue, 0);
        }
    }
    if (game.eventFlags.State(0) != 0 && std::strcmp(game.mapName, "dm") == 0) {
        game.DrawText(10, 140, "Deathmatch", kGold);
        Text(game, 10, 170, kWhite, "Kills %d/%d", game.deathmatchKills, game.deathmatchKillGoal);
        Text(game, 10, 200, kWhite, "Deaths %d", game.deathmatchDeaths);
        if (game.shiftDown == 0) game.DrawText(10, 240, "Press shift key to see ranking.", kWhite);
    }
    if (game.aresdenScore != -1 && StartsWith(location, "fightzone6")) {
        Text(game, 10, 220, kWhite, "Aresden: %d", game.aresdenScore);
        Text(game, 10, 240, kWhite, "Elvine: %d", game.elvineScore);
    }
}

HudNotice ShownHudNotice(const CGame& game) {
    const bool pointsDialogOpen =
        game.dialogOpen[DLG_LEVEL_UP] != 0 || game.dialogOpen[DLG_MAJESTY] != 0;
    if (game.statPointsLeft > 0 && !pointsDialogOpen) return HudNotice::kLevelUp;
    if (game.statPointsLeft == 0 && game.rankPoints > 0) return HudNotice::kRankUp;
    if (game.rankUpAvailable != 0) return HudNotice::kAchievement;
    return HudNotice::kNone;
}

void DrawHudNotices(CGame& game, uint32_t now) {
    const HudOffsets o = OffsetsOf();
    const int h = game.hudStyle == 0 ? 0 : 53;
    // A notice gives way to a dialog opened over its place (the system menu lies over the
    // level and rank notices' place at every size): its place is as deep as its ink.
    const auto covered = [&](int x, int y, int width, const char* text) {
        const int height = std::max(kNoticeHeight, TitleInkDepth(game, text));
        return DialogCoversArea(game, x, y, x + width - 1, y + height - 1);
    };
    switch (ShownHudNotice(game)) {
        case HudNotice::kLevelUp: {
            if (covered(o.x + 535, o.y + 390 + h, kLevelNoticeWidth, "Level up!")) return;
            // Yellow the first time it shows, white from then on.
            const int blue = game.levelUpNoticeShown != 0 ? 255 : 0;
            game.DrawSpacedBitmapText(o.x + 535, o.y + 390 + h, "Level up!", 255, 255, blue);
            MarkLevelUpNoticeShown(game);
            return;
        }
        case HudNotice::kRankUp:
            if (covered(o.x + 535, o.y + 390 + h, kLevelNoticeWidth, "Rank Up")) return;
            game.DrawSpacedBitmapText(o.x + 535, o.y + 390 + h, "Rank Up", kYellow);
            return;
        case HudNotice::kAchievement: {
            // Its blinking spaced copy is wider than the room its place leaves on every screen
            // size: the notice moves left as far as it must to end on the screen.
            const int x = std::min(o.a + 495, game.display.width - kAchievementNoticeWidth);
            if (covered(x, o.y + 360 + h, kAchievementNoticeWidth, "New Achivement")) return;
            game.DrawBitmapText(x, o.y + 360 + h, "New Achivement", kYellow);
            if (now % 500 > 250) {
                game.DrawSpacedBitmapText(x, o.y + 360 + h, "New Achivement", kYellow);
            }
            return;
        }
        case HudNotice::kNone:
            return;
    }
}

namespace {

constexpr int kNetGraphLine = 21;
// The room left between the frame rate and the second where the rate reaches the second's place:
// two blanks, so that they read as two fields.
constexpr int kNetGraphGap = 12;
// The summon lines' rows (y 10 and 30) and the title font's line height.
constexpr int kSummonLastTop = 30;
constexpr int kTitleLineHeight = 20;

bool SummonLinesShown(const CGame& game) {
    return game.summonEventRound != 255 && (StartsWith(game.locationName, "ESElvine") ||
                                            StartsWith(game.locationName, "ESAresden"));
}

}  // namespace

void DrawNetGraph(CGame& game) {
    int n = OffsetsOf().netGraphX;
    // Below the summon lines when they show: they take the same corner.
    const int top = SummonLinesShown(game) ? kSummonLastTop + kTitleLineHeight : 0;
    const platform::LocalTime local = game.host.clock().Local();
    char fps[32];
    // The shown rate is the measured one plus 713.
    std::snprintf(fps, sizeof(fps), "Fps: %d", game.fps + 713);
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "Time: %d", local.second);
    // The second follows the frame rate at its own place, or after the rate's drawn width where
    // the rate reaches past it; the whole graph moves left as far as it must to end on the
    // screen.
    const int timeOffset = std::max(59, 5 + SpacedBitmapTextWidth(fps) + kNetGraphGap - 1);
    const int right = std::max(1 + SpacedBitmapTextWidth("Ks Solvaine"),
                               timeOffset + 1 + SpacedBitmapTextWidth(seconds));
    n = std::min(n, game.display.width - right);
    game.DrawSpacedBitmapText(n, top, "Ks Solvaine", kUntinted);
    game.DrawSpacedBitmapText(n + 1, top + 1, "Ks Solvaine", kGold);
    game.DrawSpacedBitmapText(n + 4, top + kNetGraphLine, fps, kUntinted);
    game.DrawSpacedBitmapText(n + 5, top + kNetGraphLine + 1, fps, kOffWhite);
    game.DrawSpacedBitmapText(n + timeOffset, top + kNetGraphLine, seconds, kUntinted);
    game.DrawSpacedBitmapText(n + timeOffset + 1, top + kNetGraphLine + 1, seconds, kOffWhite);
}

// ---- Head-up values the server and the frame set ----

void SetMagicEffectIcon(CGame& game, int icon, int16_t seconds) {
    if (icon >= 0 && static_cast<size_t>(icon) < std::size(game.magicEffectIcons)) {
        game.magicEffectIcons[icon] = seconds;
    }
}

bool CountDownMagicEffectIcon(CGame& game, int icon) {
    if (icon < 0 || static_cast<size_t>(icon) >= std::size(game.magicEffectIcons)) return false;
    int16_t& seconds = game.magicEffectIcons[icon];
    if (seconds <= 0) return false;
    --seconds;
    return true;
}

void SetDeathmatchScore(CGame& game, int32_t kills, int32_t deaths) {
    game.deathmatchKills = kills;
    game.deathmatchDeaths = deaths;
}

void SetCounterLevel(CGame& game, int32_t level) {
    game.counterLevel = level;
}

void SetHuntBagOpenReported(CGame& game, int32_t open) {
    game.huntBagOpenReported = open;
}

void SetSummonNextRound(CGame& game, int32_t waiting) {
    game.summonNextRound = waiting;
}
