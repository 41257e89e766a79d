// The item upgrade dialog's handlers and its majestic point costs.
#pragma once

class CGame;
class CItem;

void DlgItemUpgradeDraw(CGame& game, int mouseX, int mouseY);
void DlgItemUpgradeClick(CGame& game, int mouseX, int mouseY);
void DlgItemUpgradeDrop(CGame& game);

// The majestic points of the item's next upgrade: the base cost by its upgrade level, and the
// cost shown (the stat pendants' own table).
int UpgradeBaseCost(const CItem& item);
int UpgradeCostShown(const CItem& item);
