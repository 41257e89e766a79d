// The sorcerer's magic shop (DLG_MAGIC_SHOP): its handlers and the spells a page offers.
#pragma once

#include <vector>

class CGame;

inline constexpr int kMagicShopPages = 10;

// The spells a page offers, in number order (spell numbers 10 p to 10 p + 8 that the shop
// lists); none for a page outside 0..9.
std::vector<int> MagicShopPageSpells(const CGame& game, int page);

void DlgMagicShopDraw(CGame& game, int mouseX, int mouseY, int wheel);
void DlgMagicShopClick(CGame& game, int mouseX, int mouseY);
