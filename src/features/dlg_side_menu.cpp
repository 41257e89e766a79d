// The side menu (DLG_SIDE_MENU): a tab bar of two rows and a panel that slides open below the
// chosen tab's row, with the text pages, the commands and their prices; the Top 15 lists and the
// settings pages are drawn by their own files.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "features/features.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {281, 10, {{30, 30}, {30, 30}, {30, 30}}};

constexpr int kPanelSprite = 81;
constexpr int kHeaderFrame = 0;
constexpr int kBottomFrame = 1;
constexpr int kBodyFrame = 2;
constexpr int kThumbSprite = SPRITE_DIALOG_BOXES;
constexpr int16_t kOpenHeight = 420;
constexpr int16_t kClosedHeight = 108;
constexpr int kHeaderHeight = 62;
constexpr uint32_t kNotSliding = 0xFFFFFFFF;
constexpr uint32_t kSlideStepMs = 15;
constexpr int kSlideStep = 31;
constexpr int16_t kLastOpeningStep = 310;

constexpr int kPageLines = 23;
constexpr int kLineHeight = 13;
constexpr int kWheelPerLine = 60;
// A text page's corner, and its scroll bar from that corner: the thumb's track starts 20
// pixels above the first line and runs 317 pixels down; the bar's band (edges included) is at
// least these columns wide and reaches as far as the thumb is drawn.
constexpr int kTextLeft = 24;
constexpr int kTextTop = 70;
constexpr int kBarLeft = 225;
constexpr int kBarRight = 239;
constexpr int kThumbLeft = 232;
constexpr int kTrackTop = -20;
constexpr int kTrackLength = 317;

// The rows of the command price page: at most one is under the mouse.
struct PriceRow {
    int y;
    const char* text;
    int32_t cost;
    const char* description[4];
    int confirmCode;
};
constexpr PriceRow kPriceRows[] = {
    {120,
     "maname                  300 Magestics",
     300,
     {"maname: Con este comando tendras", "mana ilimitado por 5 minutos, a",
      "cambio de 300 magestics points.", nullptr},
     CONFIRM_MANAME},
    {140,
     "zerkme                   300 Magestics",
     300,
     {"zerkme: Con este comando tendras", "berserk por 10 minutos, a cambio",
      "de 300 magestics points.", nullptr},
     CONFIRM_ZERKME},
    {160,
     "changecity             200 majestics",
     200,
     {"changecity: Con este comando", "podras cambiar de ciudad, a", "cambio de: 200 majestics.",
      "te dara log out para actualizar"},
     CONFIRM_CHANGECITY},
};

// The upper row's pages and the file number each shows.
struct TextPage {
    int tab;
    const char* title;
    int32_t file;
};
constexpr TextPage kTextPages[] = {
    {SIDEMENU_DROP_LIST, "Drop List", 3000},
    {SIDEMENU_NEWS, "Noticias", 1000},
    {SIDEMENU_INFORMATION, "Information", 2000},
};

// A line's colour by its first character, which is then not shown.
struct LineColour {
    char mark;
    int r, g, b;
};
constexpr LineColour kLineColours[] = {
    {'$', 92, 163, 23}, {'&', 23, 132, 163}, {'-', 255, 255, 255},
    {';', 244, 173, 1}, {'<', 161, 120, 66}, {'@', 218, 43, 43},
};

constexpr char kNewsFile[] = "contents\\contents1000.txt";

CDialogBox& Box(CGame& game) {
    return game.dialogs[DLG_SIDE_MENU];
}

bool UpperRowTab(int tab) {
    return tab == SIDEMENU_DROP_LIST || tab == SIDEMENU_NEWS || tab == SIDEMENU_INFORMATION;
}
bool LowerRowTab(int tab) {
    return tab == SIDEMENU_TOP15 || tab == SIDEMENU_COMMANDS || tab == SIDEMENU_SETTINGS ||
           tab == SIDEMENU_MAJESTY_COMMANDS;
}

bool Strictly(int mx, int my, int left, int top, int right, int bottom) {
    return mx > left && mx < right && my > top && my < bottom;
}

// A title in the title font: unshifted, then one pixel lower shifted to the colour.
void Title(CGame& game, int x, int width, int y, const char* text, Rgb colour) {
    game.DrawCenteredTitle(x, x + width, y, text, kUntinted);
    game.DrawCenteredTitle(x, x + width, y + 1, text, colour);
}

void ShadowedWhite(CGame& game, int x, int y, const char* text, Rgb colour = kWhite) {
    ShadowText(game, x, y, text, colour);
}

// One step of the slide on the draw clock.
void StepSlide(CGame& game) {
    if (game.sideMenuSlideTime == kNotSliding) return;
    const uint32_t now = game.drawTime;
    const bool stepDue = now - game.sideMenuSlideTime > kSlideStepMs;
    if (game.sideMenuClosingFirst != 0) {
        if (stepDue) {
            game.sideMenuSlide = static_cast<int16_t>(game.sideMenuSlide - kSlideStep);
            game.sideMenuSlideTime = now;
        }
        if (game.sideMenuSlide <= 2) {
            game.sideMenuSlideTime = now;
            game.sideMenuClosingFirst = 0;
            game.sideMenuSlide = 0;
        }
        return;
    }
    if (stepDue) {
        game.sideMenuSlide = static_cast<int16_t>(game.sideMenuSlide + kSlideStep);
        game.sideMenuSlideTime = now;
    }
    if (game.sideMenuSlide >= kLastOpeningStep) {
        game.sideMenuSlide = kSideMenuOpen;
        game.sideMenuSlideTime = kNotSliding;
    }
}

// A slide starts for a row whose page is not shown yet: the other row's open panel first
// closes, else the panel opens from 0.
void StartSlide(CGame& game, bool upperRow) {
    const int32_t shown = upperRow ? game.sideMenuUpperPageShown : game.sideMenuLowerPageShown;
    const int32_t other = upperRow ? game.sideMenuLowerPageShown : game.sideMenuUpperPageShown;
    if (shown != 0) return;
    game.sideMenuSlideTime = game.drawTime;
    if (other != 0) {
        game.sideMenuClosingFirst = 1;
    } else {
        game.sideMenuSlide = 0;
    }
}

// The lower row's vertical offset.
int LowerRowOffset(const CGame& game, int upperRow) {
    if (game.sideMenuClosingFirst != 0) {
        return game.sideMenuLowerPageShown != 0 ? 0 : game.sideMenuSlide;
    }
    return upperRow == 1 ? game.sideMenuSlide + 23 : 0;
}

const TextPage* TextPageOf(int tab) {
    for (const TextPage& page : kTextPages) {
        if (page.tab == tab) return &page;
    }
    return nullptr;
}

// Where the text page's thumb is drawn and can be grabbed, from the page's corner: the band of
// the scroll bar over the whole track, as wide and as tall as the thumb's frame reaches.
struct ThumbBand {
    int left, top, right, bottom;
    int height;  // the thumb's own height
};
ThumbBand ThumbBandOf(const CGame& game) {
    int left = kBarLeft, right = kBarRight, top = kTrackTop, height = 1;
    const CSprite* const thumb = game.SpriteAt(kThumbSprite);
    if (thumb != nullptr && thumb->frames != nullptr && BOX_LIST_THUMB < thumb->frameCount) {
        const CSpriteFrame& f = thumb->frames[BOX_LIST_THUMB];
        left = std::min(left, kThumbLeft + f.pivotX);
        right = std::max(right, kThumbLeft + f.pivotX + f.width - 1);
        top += f.pivotY;
        height = std::max<int>(1, f.height);
    }
    return {left, top, right, top + kTrackLength + height - 1, height};
}

// A text page opens at its own first line: the place kept on one page means nothing on another
// (the record keeps one first line for all of them). Choosing the page shown keeps its place.
void OpenTextPage(CDialogBox& box, int tab) {
    if (box.values[kSideMenuTabSlot] != tab) box.view = 0;
    box.values[kSideMenuTabSlot] = tab;
}

void DrawCommandsMenu(CGame& game, int x, int y, int width, int mx, int my) {
    Title(game, x, width, y + 74, "Commands", kGold);
    CentredShadowText(game, x, x + width, y + 109, "Plese select category", kOffWhite);
    if (Strictly(mx, my, x + 24, y + 145, x + 259, y + 160)) {
        game.DrawCenteredText(x, x + width, y + 145, "* Commands *", kWhite);
    } else {
        game.DrawCenteredText(x, x + width, y + 145, "* Commands *", kHoverYellow);
    }
}

bool OnPriceRow(const PriceRow& row, int x, int y, int mx, int my) {
    return Strictly(mx, my, x + 24, y + row.y, x + 259, y + row.y + 15);
}

bool OnBack(int x, int y, int mx, int my) {
    return Strictly(mx, my, x + 215, y + 380, x + 257, y + 400);
}

void DrawPricePage(CGame& game, int x, int y, int width, int mx, int my) {
    Title(game, x, width, y + 74, "Commands", kGold);
    ShadowedWhite(game, x + 29, y + 99, "Commands                           Costo");
    // The rules: 56 dashes, or as many as the face fits between the page's margins (its
    // shadow a pixel further).
    char rule[] = "--------------------------------------------------------";
    const int room = width - 2 * 29 - 1;
    for (size_t n = sizeof rule - 1; n > 1 && game.display.font != nullptr &&
                                     game.display.font->Measure({rule, n}).width > room;
         --n) {
        rule[n - 1] = '\0';
    }
    ShadowedWhite(game, x + 29, y + 89, rule);
    ShadowedWhite(game, x + 29, y + 109, rule);
    ShadowedWhite(game, x + 29, y + 319, "Descripcion:", kGold);
    for (const PriceRow& row : kPriceRows) {
        const bool hovered = OnPriceRow(row, x, y, mx, my);
        uint32_t colour = kWhite;
        if (game.majesticPoints < row.cost) {
            colour = kUnaffordable;
        } else if (hovered) {
            colour = kHoverYellow;
        }
        game.DrawText(x + 35, y + row.y, row.text, colour);
        if (!hovered) continue;
        int lineY = y + 335;
        for (const char* line : row.description) {
            if (line != nullptr) game.DrawText(x + 35, lineY, line, kWhite);
            lineY += 15;
        }
    }
    if (OnBack(x, y, mx, my)) {
        game.DrawSpacedBitmapText(x + 217, y + 380, "Back", kGold);
    } else {
        game.DrawSpacedBitmapText(x + 217, y + 380, "Back", kOffWhite);
    }
}

void ClickPricePage(CGame& game, int x, int y, int mx, int my) {
    for (const PriceRow& row : kPriceRows) {
        if (OnPriceRow(row, x, y, mx, my) && game.majesticPoints >= row.cost) {
            game.OpenDialogBox(DLG_CONFIRM, row.confirmCode, 0, 0, nullptr);
            PlayClickSound(game);
            break;
        }
    }
    if (OnBack(x, y, mx, my)) {
        Box(game).values[kSideMenuTabSlot] = SIDEMENU_COMMANDS;
        PlayClickSound(game);
    }
}

void DrawPage(CGame& game, int mx, int my, int wheel, int leftButton) {
    CDialogBox& box = Box(game);
    const int x = box.x;
    const int y = box.y;
    const int tab = box.values[kSideMenuTabSlot];
    if (const TextPage* page = TextPageOf(tab)) {
        Title(game, x, box.width, y + 49, page->title, kGold);
        game.LoadTextDialogContents(page->file);
        DrawSideMenuTextPage(game, x + kTextLeft, y + kTextTop, mx, my, wheel, leftButton);
    } else if (tab == SIDEMENU_TOP15) {
        DrawTopLists(game, x, y, mx, my);
    } else if (tab == SIDEMENU_COMMANDS) {
        DrawCommandsMenu(game, x, y, box.width, mx, my);
    } else if (tab == SIDEMENU_MAJESTY_COMMANDS) {
        DrawPricePage(game, x, y, box.width, mx, my);
    } else if (tab == SIDEMENU_SETTINGS) {
        if (game.settingsFirstPage != 0) {
            DrawSettingsPage1(game, mx, my, leftButton);
        } else {
            DrawSettingsPage2(game, mx, my);
        }
    }
}

// ---- The row ----

// Closing the other shops first: they close the side menu when they open.
int EveryOpen(CGame& game, CDialogBox& box) {
    return CloseOtherShops(game, box);
}

int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.mode = SIDEMENU_NONE;
    for (int i = 0; i <= 3; ++i) box.values[i] = -1;
    box.values[kSideMenuTabSlot] = SIDEMENU_NONE;
    box.values[kDialogLastValue] = 1;
    box.view = 0;
    // A slider or thumb still held when the menu last closed holds nothing now.
    box.scrollDragging = 0;
    game.sideMenuSlide = 0;
    game.sideMenuSlideTime = kNotSliding;
    game.sideMenuClosingFirst = 0;
    game.sideMenuUpperPageShown = 0;
    game.sideMenuLowerPageShown = 0;
    // The menu opens where its open panel fits whole above the full bottom panel: at 640x480
    // the panel's top (y 427) would cut the lower tab row of a menu open at y 30.
    PlaceBoxWhole(game, box, box.x, box.y, box.width, kOpenHeight);
    return kOpenGoesOn;
}

// Changes the settings pages made without Save are dropped: the file is read back.
void CleanUp(CGame& game, CDialogBox&) {
    game.ClearShopContents();
    game.LoadSettings();
    if (game.dialogOpen[DLG_CONFIRM] != 0) game.CloseDialogBox(DLG_CONFIRM);
}

// On the settings tab the sound and music sliders take the press; on a text page, once the
// panel is open and the page shows, its scroll bar does.
bool OnSlider(const CGame& game, const CDialogBox& box, int x, int y) {
    const int tab = box.values[kSideMenuTabSlot];
    if (tab == SIDEMENU_SETTINGS) {
        return InsideBox(x, y, 66, 122, 178, 136) || InsideBox(x, y, 66, 142, 178, 156);
    }
    const bool pageShown = game.sideMenuClosingFirst == 0 && game.sideMenuSlide == kSideMenuOpen;
    const ThumbBand band = ThumbBandOf(game);
    return pageShown && TextPageOf(tab) != nullptr &&
           InsideBox(x, y, kTextLeft + band.left, kTextTop + band.top, kTextLeft + band.right,
                     kTextTop + band.bottom);
}

}  // namespace

void EndSideMenuDrag(CGame& game) {
    game.dialogs[DLG_SIDE_MENU].scrollDragging = 0;
}

void ChooseTopList(CGame& game, int list) {
    game.dialogs[DLG_SIDE_MENU].values[kSideMenuTopListSlot] = list;
}

void ShadowText(CGame& game, int x, int y, const char* text, Rgb colour) {
    game.DrawText(x, y, text, kBlack);
    game.DrawText(x + 1, y + 1, text, colour);
}

void CentredShadowText(CGame& game, int left, int right, int top, const char* text, Rgb colour) {
    game.DrawCenteredText(left, right, top, text, kBlack);
    game.DrawCenteredText(left, right, top + 1, text, colour);
}

void DrawSideMenuTextPage(CGame& game, int left, int top, int mouseX, int mouseY, int wheel,
                          int leftButton) {
    CDialogBox& box = Box(game);
    const auto& lines = game.textDialogLines;
    int n = 0;
    for (const auto& line : lines) {
        if (line != nullptr) ++n;
    }
    const bool topmost = game.TopmostDialog() == DLG_SIDE_MENU;
    if (topmost && wheel != 0 && n > kPageLines) {
        box.view = static_cast<int16_t>(box.view - wheel / kWheelPerLine);
        ConsumeWheel(game);
    }
    // A longer page's place is never kept past this page's last lines.
    const int last = n > kPageLines ? n - kPageLines : 0;
    if (box.view > last) box.view = static_cast<int16_t>(last);
    if (box.view < 0) box.view = 0;
    if (n > kPageLines) {
        const int t =
            static_cast<int>(box.view * kTrackLength / static_cast<double>(n - kPageLines) + 0.5);
        game.DrawInterfaceSprite(kThumbSprite, left + kThumbLeft, top + kTrackTop + t,
                                 BOX_LIST_THUMB, 0, 0);
    }
    for (int row = 0; row < kPageLines; ++row) {
        const int index = box.view + row;
        if (index < 0 || index >= static_cast<int>(lines.size())) break;
        const CMsg* const line = lines[static_cast<size_t>(index)].get();
        if (line == nullptr) continue;
        const char* text = line->text.get();
        int r = 203, g = 197, b = 197;
        for (const LineColour& colour : kLineColours) {
            if (text[0] == colour.mark) {
                r = colour.r;
                g = colour.g;
                b = colour.b;
                ++text;
                break;
            }
        }
        game.DrawCenteredText(left, left + 235, top + kLineHeight * row, text, r, g, b);
    }
    // The thumb follows the pointer, its middle under it, over the track it is drawn on: the
    // track's top shows the first line and its end the last. A drag that began on the bar goes
    // on wherever the pointer moves.
    const ThumbBand band = ThumbBandOf(game);
    const bool onBar = InsideBox(mouseX, mouseY, left + band.left, top + band.top,
                                 left + band.right, top + band.bottom);
    if (leftButton != 0 && n > kPageLines && topmost && (onBar || box.scrollDragging != 0)) {
        const int along = mouseY - (top + band.top) - band.height / 2;
        int first = static_cast<int>(
            std::lround(along * (n - kPageLines) / static_cast<double>(kTrackLength)));
        first = std::clamp(first, 0, n - kPageLines);
        box.view = static_cast<int16_t>(first);
    } else if (leftButton == 0 || n <= kPageLines) {
        box.scrollDragging = 0;
    }
}

void DrawSideMenuTabs(CGame& game, int x, int y, int mouseX, int mouseY, int upperRow) {
    const int tab = Box(game).values[kSideMenuTabSlot];
    const bool english = game.englishText == 1;
    const int d = LowerRowOffset(game, upperRow);
    struct Tab {
        int dx, dy;
        bool lit;
        const char* english;
        const char* spanish;
    };
    const Tab tabs[] = {
        {12, 18, tab == SIDEMENU_NEWS, "News", "Noticias"},
        {99, 18, tab == SIDEMENU_DROP_LIST, "Drop List", "Drop List"},
        {186, 18, tab == SIDEMENU_INFORMATION, "Information", "Informacion"},
        {12, 44 + d, tab == SIDEMENU_COMMANDS || tab == SIDEMENU_MAJESTY_COMMANDS, "Commands",
         "Comandos"},
        {99, 44 + d, tab == SIDEMENU_TOP15, "Top 15", "Mejores 15"},
        {186, 44 + d, tab == SIDEMENU_SETTINGS, "Settings", "Configuracion"},
    };
    for (const Tab& t : tabs) {
        game.DrawWideButton(x, y, mouseX, mouseY, t.dx, t.dy, english ? t.english : t.spanish,
                            t.lit);
    }
}

void ClickSideMenuTabs(CGame& game, int x, int y, int mouseX, int mouseY, int upperRow) {
    CDialogBox& box = Box(game);
    const int d = LowerRowOffset(game, upperRow);
    const int columns[3][2] = {{12, 96}, {99, 183}, {186, 270}};
    auto hit = [&](int column, int top, int bottom) {
        return Strictly(mouseX, mouseY, x + columns[column][0], y + top, x + columns[column][1],
                        y + bottom);
    };
    if (hit(0, 18, 41)) {
        PlayClickSound(game);
        StartSlide(game, true);
        game.SendNewsFileSize();
        OpenTextPage(box, SIDEMENU_NEWS);
    }
    if (hit(1, 18, 41)) {
        PlayClickSound(game);
        StartSlide(game, true);
        box.values[kSideMenuTabSlot] = SIDEMENU_DROP_LIST;
        box.view = 0;
    }
    if (hit(2, 18, 41)) {
        PlayClickSound(game);
        StartSlide(game, true);
        OpenTextPage(box, SIDEMENU_INFORMATION);
    }
    if (hit(0, 44 + d, 67 + d)) {
        PlayClickSound(game);
        StartSlide(game, false);
        box.values[kSideMenuTabSlot] = SIDEMENU_COMMANDS;
    }
    if (hit(1, 44 + d, 67 + d)) {
        PlayClickSound(game);
        StartSlide(game, false);
        box.values[kSideMenuTabSlot] = SIDEMENU_TOP15;
        box.values[kSideMenuTopListSlot] = -1;
    }
    if (hit(2, 44 + d, 67 + d)) {
        PlayClickSound(game);
        StartSlide(game, false);
        box.values[kSideMenuTabSlot] = SIDEMENU_SETTINGS;
        box.values[kSideMenuTopListSlot] = -1;
    }
}

void DrawSideMenu(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = Box(game);
    // A tab's page shows the open panel: a menu dragged low while closed moves up as far as the
    // open panel needs, as it opens where that panel fits.
    const int shownTab = box.values[kSideMenuTabSlot];
    if (UpperRowTab(shownTab) || LowerRowTab(shownTab))
        PlaceBoxWhole(game, box, box.x, box.y, box.width, kOpenHeight);
    const int x = box.x;
    const int y = box.y;
    StepSlide(game);
    if (CSprite* const panel = game.SpriteAt(kPanelSprite)) {
        panel->DrawAveragePartialHeight(x, y + kHeaderHeight, kBodyFrame, game.sideMenuSlide,
                                        game.frameTime);
    }
    const int tab = box.values[kSideMenuTabSlot];
    const bool closing = game.sideMenuClosingFirst != 0;
    int upperRow = 0;
    if (UpperRowTab(tab) || LowerRowTab(tab)) {
        const bool upper = UpperRowTab(tab);
        box.height = kOpenHeight;
        game.DrawInterfaceSprite(kPanelSprite, x, y, kHeaderFrame, 0, 1);
        game.DrawInterfaceSprite(kPanelSprite, x, y + game.sideMenuSlide + kHeaderHeight,
                                 kBottomFrame, 0, 1);
        int32_t& own = upper ? game.sideMenuUpperPageShown : game.sideMenuLowerPageShown;
        int32_t& other = upper ? game.sideMenuLowerPageShown : game.sideMenuUpperPageShown;
        if (closing) {
            own = 0;
        } else {
            own = 1;
            other = 0;
        }
        upperRow = upper ? 1 : 0;
    } else {
        box.height = kClosedHeight;
        game.DrawInterfaceSprite(kPanelSprite, x, y, kHeaderFrame, 0, 1);
        if (CSprite* const panel = game.SpriteAt(kPanelSprite)) {
            panel->DrawAveragePartialHeight(x, y + kHeaderHeight, kBottomFrame, 20, game.frameTime);
        }
        game.sideMenuUpperPageShown = 0;
        game.sideMenuLowerPageShown = 0;
    }
    if (!closing && game.sideMenuSlide == kSideMenuOpen)
        DrawPage(game, mouseX, mouseY, wheel, leftButton);
    DrawSideMenuTabs(game, x, y, mouseX, mouseY, upperRow);
    if (game.sideMenuSlideTime == kNotSliding &&
        (game.sideMenuSlide == 0 || game.sideMenuSlide == kSideMenuOpen)) {
        const bool shown = game.sideMenuUpperPageShown != 0 || game.sideMenuLowerPageShown != 0;
        game.DrawRectOutline(x, y, box.width, shown ? box.height : box.height - 26);
    }
}

void DlgSideMenuClick(CGame& game, int mouseX, int mouseY) {
    game.CloseDialogBox(DLG_CONFIRM);
    CDialogBox& box = Box(game);
    const int x = box.x;
    const int y = box.y;
    const int tab = box.values[kSideMenuTabSlot];
    if (game.sideMenuClosingFirst == 0 && game.sideMenuSlide == kSideMenuOpen) {
        if (tab == SIDEMENU_TOP15) {
            ClickTopListSelect(game, x, y, mouseX, mouseY);
        } else if (tab == SIDEMENU_COMMANDS) {
            if (Strictly(mouseX, mouseY, x + 24, y + 145, x + 259, y + 160)) {
                box.values[kSideMenuTabSlot] = SIDEMENU_MAJESTY_COMMANDS;
                PlayClickSound(game);
            }
        } else if (tab == SIDEMENU_MAJESTY_COMMANDS) {
            ClickPricePage(game, x, y, mouseX, mouseY);
        } else if (tab == SIDEMENU_SETTINGS) {
            if (game.settingsFirstPage != 0) {
                ClickSettingsPage1(game, mouseX, mouseY);
            } else {
                ClickSettingsPage2(game, mouseX, mouseY);
            }
        }
    }
    // A settings button may have closed the menu.
    if (game.dialogOpen[DLG_SIDE_MENU] == 0) return;
    ClickSideMenuTabs(game, x, y, mouseX, mouseY,
                      UpperRowTab(box.values[kSideMenuTabSlot]) ? 1 : 0);
}

void CGame::SendNewsFileSize() {
    int32_t size = 0;
    const std::unique_ptr<platform::File> file =
        host.files().Open(kNewsFile, platform::FileMode::kRead);
    if (file != nullptr) {
        const int64_t bytes = file->Size();
        size = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes < 0 ? 0 : bytes);
    }
    ::SendNewsFileSize(*this, size);
}

extern const DialogRow kDlgSideMenuRow = {
    .id = DLG_SIDE_MENU,
    .draw = DrawSideMenu,
    .click = DlgSideMenuClick,
    .everyOpen = EveryOpen,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .onScrollThumb = OnSlider,
};

void ToggleSideMenu(CGame& game) {
    if (game.dialogOpen[DLG_SIDE_MENU] != 0) {
        game.CloseDialogBox(DLG_SIDE_MENU);
        return;
    }
    SendStatusRequest(game);
    game.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
    RequestTopLists(game);
}

bool SideMenuOpen(const CGame& game) {
    return game.dialogOpen[DLG_SIDE_MENU] != 0;
}
