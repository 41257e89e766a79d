// The manufacture dialog's handlers and what the craftable list shares with it.
#pragma once

class CGame;
class CBuildItem;
class CItem;

// The manufacture record's value the server's result sets: the product's kind, or -1 when the
// materials did not suffice.
inline constexpr int kManufactureResultSlot = 0;
// Until then values 0 to 5 hold the bag index of each ingredient slot (-1 when empty): the
// first ingredient's value, the others following it.
inline constexpr int kManufactureFirstIngredientSlot = 0;

void DlgManufactureDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgManufactureClick(CGame& game, int mouseX, int mouseY);
void DlgManufactureDrop(CGame& game);
int DlgManufacturePress(CGame& game, int mouseX, int mouseY);

// True when the six ingredient slots hold exactly what the chosen recipe asks for.
bool CheckManufactureIngredients(const CGame& game);
// The craftable-list entry the dialog has chosen; null when none is chosen or it is gone.
const CBuildItem* ChosenRecipe(const CGame& game);
// The bag item of an ingredient slot (0..5); null for an empty slot or an emptied bag entry.
const CItem* ManufactureSlotItem(const CGame& game, int slot);
// After a rebuild of the craftable list: the chosen recipe's index follows its product, and the
// recipe page's Manufacture button what the slots now hold; when the product is no longer
// listed the dialog goes back to the list.
void FindChosenRecipeAgain(CGame& game);
