// The enchanting dialog's handlers and the rules it shows: shard and fragment names, the yield
// of an extraction and the price of raising an item's effect one level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGame;
class CItem;

inline constexpr int ENCHANT_MAX_ITEMS = 20;
inline constexpr int SHARD_LIGHT = 6;
inline constexpr int SHARD_STRONG = 8;

void DlgEnchantingDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgEnchantingClick(CGame& game, int mouseX, int mouseY);
void DlgEnchantingDrop(CGame& game);

// The upgrade page's drop-down list of stats: its head with the chosen entry or a hint, and the
// entries unfolded below it while open. ClickDropDownList runs every frame with the button
// state: one press toggles the list or chooses an entry, only while the dialog is on top.
void DrawDropDownList(CGame& game, int x, int y, int width, int ignored,
                      const std::vector<std::string>& entries, int chosen, bool open, int mouseX,
                      int mouseY, bool hasEntries);
void ClickDropDownList(CGame& game, int mouseX, int mouseY, int x, int y, int width, int ignored1,
                       const std::vector<std::string>& entries, bool leftDown, int ignored2,
                       bool hasEntries);

// "Light", "Strong" or "Unknown".
const char* GetShardName(int kind);
// The name of a secondary effect kind 1..12 (not 10); "Unknown" for others.
const char* GetFragmentName(int stat);
bool IsShardKind(int kind);
bool IsFragmentStat(int stat);

// One line of an extraction's yield: what the server credits under one name.
struct EnchantYield {
    std::string name;
    int32_t amount;
};
// The yield of the listed items still in the bag, summed by name in byte order of the names.
std::vector<EnchantYield> ExtractionYield(const CGame& game);

// The upgrade a row of the stat list stands for (kind 0: no row chosen).
struct EnchantUpgrade {
    int16_t kind;   // 0 none, 1 shard, 2 fragment
    int16_t shard;  // the shard kind, -1 for a fragment
    int16_t stat;   // the fragment stat, -1 for a shard
};
EnchantUpgrade UpgradeOfRow(int row);
// The price of raising the item's effect one level with the upgrade; 0 when the upgrade does
// not fit the item.
int32_t EnchantPrice(const CItem& item, const EnchantUpgrade& upgrade);
