// The side menu (DLG_SIDE_MENU) and its pages: the tab bar, the text pages, the commands and
// their prices, the Top 15 lists and the two settings pages. Positions are relative to the
// side menu's corner unless a function takes the corner itself.
#pragma once

#include <cstdint>

#include "media/pixel_format.h"

class CGame;

// The side menu's values: the Top 15 list shown (-1: the choice of lists) and the chosen tab.
inline constexpr int kSideMenuTopListSlot = 3;
inline constexpr int kSideMenuTabSlot = 4;

// The chosen tab.
inline constexpr int SIDEMENU_DROP_LIST = 0;
inline constexpr int SIDEMENU_NEWS = 1;
inline constexpr int SIDEMENU_TOP15 = 3;
inline constexpr int SIDEMENU_INFORMATION = 4;
inline constexpr int SIDEMENU_COMMANDS = 5;
inline constexpr int SIDEMENU_SETTINGS = 6;
inline constexpr int SIDEMENU_MAJESTY_COMMANDS = 7;
inline constexpr int SIDEMENU_NONE = 10;

// The slide height of the fully open panel.
inline constexpr int16_t kSideMenuOpen = 312;

void DrawSideMenu(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgSideMenuClick(CGame& game, int mouseX, int mouseY);
// The tab bar at the menu's corner (x, y); upperRow is 1 while the chosen tab is in the upper row.
void DrawSideMenuTabs(CGame& game, int x, int y, int mouseX, int mouseY, int upperRow);
void ClickSideMenuTabs(CGame& game, int x, int y, int mouseX, int mouseY, int upperRow);
// The 23-line view of the text dialog's lines with its scroll thumb, from (left, top).
void DrawSideMenuTextPage(CGame& game, int left, int top, int mouseX, int mouseY, int wheel,
                          int leftButton);

// The press on a slider of the settings page is over: the sliders no longer follow the mouse.
void EndSideMenuDrag(CGame& game);
// The Top 15 list the menu shows (-1: the choice of lists).
void ChooseTopList(CGame& game, int list);

// ---- Top 15 lists ----
void DrawTopLists(CGame& game, int x, int y, int mouseX, int mouseY);
void ClickTopListSelect(CGame& game, int x, int y, int mouseX, int mouseY);

// ---- Settings pages ----
void DrawSettingsPage1(CGame& game, int mouseX, int mouseY, int leftButton);
void ClickSettingsPage1(CGame& game, int mouseX, int mouseY);
void DrawSettingsPage2(CGame& game, int mouseX, int mouseY);
void ClickSettingsPage2(CGame& game, int mouseX, int mouseY);

// ---- Confirmation of a paid command ----
inline constexpr int CONFIRM_MANAME = 2;
inline constexpr int CONFIRM_ZERKME = 3;
inline constexpr int CONFIRM_CHANGECITY = 5;
void DlgConfirmDraw(CGame& game, int mouseX, int mouseY);
void DlgConfirmClick(CGame& game, int mouseX, int mouseY);

// ---- Text styles of these dialogs ----
// A shadowed text: black at the point, then the colour one pixel right and lower.
void ShadowText(CGame& game, int x, int y, const char* text, Rgb colour);
// A centred shadowed text: black at top, then the colour one pixel lower.
void CentredShadowText(CGame& game, int left, int right, int top, const char* text, Rgb colour);
