// The enchanting dialog (DLG_ENCHANTING): bag items listed for extraction into shards and
// fragments, and one item whose effect is raised a level with them. The server owns the
// counters and the results; the dialog lists, shows the yield and the price, and asks.
#include "features/dlg_enchanting.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"

// ---- The upgrade page's drop-down list ----

namespace {

// Lets the player put bag items into a dialog, either a list to break up or a single item to
// improve, and confirm the request before it is sent. The dialog's mode selects one of four pages,
// and drawing, clicking and dropping all branch on it. Entries are bag slot numbers with -1 for
// empty, and a dropped item is held in the bag until Release gives it back. The row chosen in the
// drop-down list decides the upgrade, its price and what is sent. That list handles its presses
// during drawing, while tabs and buttons go through the click handler.
bool Hovered(int mouseX, int mouseY, int x, int y, int width, int height) {
    return InsideBox(mouseX, mouseY, x, y, x + width, y + height);
}

// The drop-down list: a head 20 pixels high, the entries in rows of 20 below it.
constexpr int kDropDownClosedArrow = 26005;
constexpr int kDropDownOpenArrow = 26006;
constexpr int kDropDownRow = 20;
constexpr int kDropDownTextX = 5;
constexpr int kDropDownTextY = 3;

// Texts for the list's head when no entry can be shown there: noItem without an item, nothing for
// an empty list, noChoice when the chosen index is not in the list.
struct DropDownHints {
    const char* noItem;
    const char* nothing;
    const char* noChoice;
};
// Spanish (englishText 0), then English.
constexpr DropDownHints kDropDownHints[2] = {
    {"Por favor, introduce un \xEDtem", "Nada para seleccionar", "Selecciona una estad\xEDstica"},
    {"Please enter an item", "Nothing to select", "Select a statistic"},
};

// Guards the indexing of entries: -1 stands for no choice, and an index equal to the size is
// already out of range.
bool ValidChoice(int chosen, const std::vector<std::string>& entries) {
    return chosen >= 0 && static_cast<size_t>(chosen) < entries.size();
}

// Calls visit(index, rowTop) for each entry of the unfolded list but the chosen one, in list
// order, rows counted from the head down; stops when visit returns true.
template <typename Visit>
void ForEachListedEntry(const std::vector<std::string>& entries, int chosen, int y, Visit visit) {
    // The row is counted apart from the index so that leaving out the chosen entry makes no gap.
    // With entry 2 chosen, entry 1 stands at y + 40 and entry 3 at y + 60.
    int row = 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) == chosen) continue;
        if (visit(static_cast<int>(i), y + kDropDownRow * row)) return;
        ++row;
    }
}

// The list closed, nothing chosen.
void ResetEnchantDropdown(CGame& game) {
    game.enchantDropdownOpen = 0;
    // UpgradeOfRow turns -1 into kind 0, so the price line then asks for a stat.
    game.enchantDropdownChoice = -1;
    game.enchantDropdownGuard = 0;
    game.enchantDropdownHover = 0;
}

}  // namespace

// Draws the head in every case, but the arrow and the rows only when there is an item and
// something to list. It changes no state; presses are handled in ClickDropDownList, which has to
// be given the same position and width.
void DrawDropDownList(CGame& game, int x, int y, int width, int /*ignored*/,
                      const std::vector<std::string>& entries, int chosen, bool open, int mouseX,
                      int mouseY, bool hasEntries) {
    game.DarkenBox(x - 1, y - 1, x + width + 1, y + 21);
    const DropDownHints& hints = kDropDownHints[game.englishText == 1 ? 1 : 0];
    const char* head = hints.noItem;
    if (hasEntries) {
        if (entries.empty()) {
            head = hints.nothing;
        } else {
            // A choice the list no longer holds shows as no choice.
            head = ValidChoice(chosen, entries) ? entries[static_cast<size_t>(chosen)].c_str()
                                                : hints.noChoice;
        }
    }
    game.DrawShadowedText(x + kDropDownTextX, y + kDropDownTextY, head, kWhite);
    if (!hasEntries || entries.empty()) return;

    const int arrowX = x + width - 15;
    if (!open) {
        game.DrawInterfaceImage(kDropDownClosedArrow, arrowX, y + 5, 0, 0, 0);
        return;
    }
    game.DrawInterfaceImage(kDropDownOpenArrow, arrowX, y + 5, 0, 0, 0);
    // The chosen entry stands in the head and is skipped below, so it takes no room in the dark
    // box. Eleven entries with one chosen leave ten rows, and the box ends at y + 221.
    const int listed = static_cast<int>(entries.size()) - (chosen != -1 ? 1 : 0);
    game.DarkenBox(x - 1, y + 19, x + width + 1, y + 21 + kDropDownRow * listed);
    ForEachListedEntry(entries, chosen, y, [&](int index, int rowTop) {
        const bool hovered = Hovered(mouseX, mouseY, x, rowTop, width, kDropDownRow);
        game.DrawText(x + kDropDownTextX, rowTop + kDropDownTextY,
                      entries[static_cast<size_t>(index)].c_str(), hovered ? kOrange : kGrey);
        // False keeps the walk going, since every listed row has to be drawn.
        return false;
    });
}

// Called on each draw with the current button state rather than once per click, so the guard is
// what turns a held button into a single action. The head toggles the list; a row of the open list
// becomes the choice and folds it.
void ClickDropDownList(CGame& game, int mouseX, int mouseY, int x, int y, int width,
                       int /*ignored1*/, const std::vector<std::string>& entries, bool leftDown,
                       int /*ignored2*/, bool hasEntries) {
    if (!hasEntries || entries.empty()) return;
    if (!leftDown) {
        // Letting the button go arms the list for the next press.
        game.enchantDropdownGuard = 0;
        return;
    }
    // One action per press, and only for the enchanting dialog on top.
    if (game.TopmostDialog() != DLG_ENCHANTING || game.enchantDropdownGuard != 0) return;
    if (Hovered(mouseX, mouseY, x, y, width, kDropDownRow)) {
        game.enchantDropdownOpen = game.enchantDropdownOpen != 0 ? 0 : 1;
        PlayClickSound(game);
        // Without the guard, a button held over the head would open and close the list on
        // alternate frames.
        game.enchantDropdownGuard = 1;
        return;
    }
    if (game.enchantDropdownOpen == 0) return;
    // The same walk as in drawing, with the same choice left out, so the row hit is the row seen.
    // The choice is passed by value, and changing it inside does not disturb the walk.
    ForEachListedEntry(entries, game.enchantDropdownChoice, y, [&](int index, int rowTop) {
        if (!Hovered(mouseX, mouseY, x, rowTop, width, kDropDownRow)) return false;
        game.enchantDropdownChoice = index;
        game.enchantDropdownOpen = 0;
        PlayClickSound(game);
        game.enchantDropdownGuard = 1;
        game.enchantDropdownHover = index == 0 ? 1 : 2;
        return true;
    });
}

namespace {

constexpr DialogLayout kLayout = {353, 414, {{60, 50}, {60, 50}, {60, 50}}};

// The pages.
constexpr int kExtractPage = 0;
constexpr int kUpgradePage = 1;
constexpr int kConfirmExtract = 2;
constexpr int kConfirmUpgrade = 3;

// Index into the dialog's values, not a bag slot: the value stored there is the slot of the item
// to upgrade, or -1.
constexpr int kUpgradeItem = 0;
constexpr int kSecondHeld = 1;
constexpr int kStateValue = 14;

constexpr int kShownRows = 13;
// Pixels the thumb can move, measured from 44 below the dialog's top. ScrollList uses it both to
// turn the mouse position into a view and the view into a thumb position.
constexpr int kThumbTravel = 275;
constexpr int kWheelNotch = 120;
// A row number means the same stat in kCounters, kStatRowFormats, CounterOfRow and UpgradeOfRow,
// so adding or moving a row has to be done in all four.
constexpr int kStatRows = 11;
// Points per level, multiplied by the level to be reached: an item at value 3 costs 150 * 4 = 600
// for the next one.
constexpr int32_t kPriceStep = 150;
constexpr int kFullListEventType = 0;

constexpr LanguageFlags kFlags = {275, 303, 13, 276, 299, 304, 326, 13, 29};

// A pair of which Say picks one. Where the text is a printf format, both languages need the same
// placeholders in the same order, because the arguments are passed once for either.
struct Text {
    const char* english;
    const char* spanish;
};

// The Spanish texts are Windows-1252 bytes.
constexpr Text kTitleConfirmExtract = {"Confirm Extract", "Confirmar extrac."};
constexpr Text kTitleConfirmUpgrade = {"Confirm Upgrade", "Confirmar mejora"};
constexpr Text kExtractTab = {"Extract", "Extraer"};
constexpr Text kUpgradeTab = {"Upgrade", "Mejorar"};
constexpr Text kClose = {"Close", "Cerrar"};
constexpr Text kYes = {"Yes", "Si"};
constexpr Text kNo = {"No", "No"};
constexpr Text kEmptyList = {"Please enter one or more items.", "Por favor ingresa un item o mas."};
constexpr Text kNoStat = {"Please select valid stat.",
                          "Por favor, selecciona una estadistica valida."};
constexpr Text kPrice = {"It will cost %d points to enhance to the next level.",
                         "Costara %d puntos subir el item al siguiente nivel."};
constexpr Text kStatRefused = {"Can't upgrade this item with the selected stat.",
                               "No se puede mejorar este item con la estad\xEDstica seleccionada."};
constexpr Text kConfirmExtraction = {"Confirm Extraction", "Confirmar Extraccion"};
// The escape stands in a literal of its own because a hex escape takes in every hex digit after
// it, and the A and D of the next word would be read as part of the number.
constexpr Text kWarning = {"WARNING: The selected items will be lost!",
                           "\xA1"
                           "ADVERTENCIA: Los item seleccionados se perderan!"};
constexpr Text kYouGet = {"You will get: ", "Recibiras: "};
constexpr Text kYieldLine = {"%d %s fragments", "%d %s fragmentos"};
constexpr Text kUpgradeStat = {"Upgrade item stat", "Mejorar estadistica del item"};
constexpr const char* kListFull = "No hay espacio para m\xE1s items.";

// The counter line of page 3 for each row of the stat list.
constexpr Text kCounters[kStatRows] = {
    {"Your Light Shards: %d", "Tus Light Shards: %d"},
    {"Your Strong Shards: %d", "Tus Strong Shards: %d"},
    {"Your HP Fragments: %d", "Tus Fragmentos de HP: %d"},
    {"Your DR Fragments: %d", "Tus Fragmentos de DR: %d"},
    {"Your HP Rec Fragments: %d", "Tus Fragmentos de HP Rec: %d"},
    {"Your SP Rec Fragments: %d", "Tus Fragmentos de SP Rec: %d"},
    {"Your MP Rec Fragments: %d", "Tus Fragmentos de MP Rec: %d"},
    {"Your MR Fragments: %d", "Tus Fragmentos de MR: %d"},
    {"Your PA Fragments: %d", "Tus Fragmentos de Absorcion Fisica: %d"},
    {"Your MA Fragments: %d", "Tus Fragmentos de Absorcion Magica: %d"},
    {"Your EXP Fragments: %d", "Tus Fragmentos de Exp: %d"},
};

// The stat list's rows (English only).
constexpr const char* kStatRowFormats[kStatRows] = {
    "Light: %d shards",
    "Strong: %d shards",
    "Hit Prob: %d fragments",
    "Defense Ratio: %d fragments",
    "HP Recovery: %d fragments",
    "SP Recovery: %d fragments",
    "MP Recovery: %d fragments",
    "Magic Resist: %d fragments",
    "Physical Absorption: %d fragments",
    "Magic Absorption: %d fragments",
    "Exp: %d fragments",
};

// Button areas, edges included; both reach down to the dialog's bottom.
constexpr int kButtonTop = 358;
constexpr int kLeftButton[2] = {74, 149};
constexpr int kRightButton[2] = {197, 274};

CDialogBox& Box(CGame& game) {
    return game.dialogs[DLG_ENCHANTING];
}

// Only the value 1 gives English; any other value gives Spanish.
const char* Say(const CGame& game, const Text& text) {
    return game.englishText == 1 ? text.english : text.spanish;
}

// The attribute packs four fields of four bits, each 0 to 15: primary kind from bit 20, primary
// value from 16, secondary kind from 12, secondary value from 8. For 0x235700 they are 2, 3, 5 and
// 7.
int PrimaryKind(const CItem& item) {
    return static_cast<int>((item.attribute >> 20) & 0xF);
}
int PrimaryValue(const CItem& item) {
    return static_cast<int>((item.attribute >> 16) & 0xF);
}
int SecondaryKind(const CItem& item) {
    return static_cast<int>((item.attribute >> 12) & 0xF);
}
int SecondaryValue(const CItem& item) {
    return static_cast<int>((item.attribute >> 8) & 0xF);
}

// Rows 0 and 1 are the two shard counters and the rest index the fragments from row 2 on, so row
// 10 reads fragments[8]. A row outside both, such as -1, gives 0.
int32_t CounterOfRow(const CGame& game, int row) {
    if (row == 0) return game.lightShards;
    if (row == 1) return game.strongShards;
    const int fragment = row - 2;
    if (fragment < 0 || static_cast<size_t>(fragment) >= std::size(game.fragments)) return 0;
    return game.fragments[fragment];
}

// To be asked before a table is indexed by the drop-down choice, which is -1 when nothing is
// chosen.
bool ValidRow(int row) {
    return row >= 0 && row < kStatRows;
}

// Built anew on each call, so counters changed by the server show on the next draw.
std::vector<std::string> StatRows(const CGame& game) {
    std::vector<std::string> rows;
    char text[64];
    for (int row = 0; row < kStatRows; ++row) {
        std::snprintf(text, sizeof text, kStatRowFormats[row], CounterOfRow(game, row));
        rows.emplace_back(text);
    }
    return rows;
}

// The upgrade item, when one is set and its slot still holds it.
const CItem* UpgradeItem(const CGame& game) {
    return BagItemAt(game, game.dialogs[DLG_ENCHANTING].values[kUpgradeItem]);
}

// The first list entry past the last one used: rows and the scroll bar reach every entry, also
// past entries that an item leaving the bag emptied.
int ListExtent(const CDialogBox& box) {
    // With only entries 0 and 4 in use the extent is 5, not 2; the empty entries between them keep
    // their rows.
    int extent = 0;
    for (int i = 0; i < ENCHANT_MAX_ITEMS; ++i) {
        if (box.extras[i] != -1) extent = i + 1;
    }
    return extent;
}

// Stricter than ListExtent: an entry counts only while its bag slot still holds an item. Both the
// Extract button and the confirmation's Yes depend on it.
bool AnyListedItemInBag(const CGame& game) {
    for (const int32_t entry : game.dialogs[DLG_ENCHANTING].extras) {
        if (BagItemAt(game, entry) != nullptr) return true;
    }
    return false;
}

bool InButton(const CDialogBox& box, const int (&area)[2], int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + area[0], box.y + kButtonTop, box.x + area[1],
                     box.y + box.height);
}

// Frees a held bag slot and empties the value that held it.
void Release(CGame& game, int32_t& held) {
    // The slot has to be given back before the value is overwritten, as the number is lost
    // afterwards. An empty value is skipped, so releasing it a second time does nothing.
    if (held != -1) ReleaseBagItem(game, held, DLG_ENCHANTING);
    held = -1;
}

void ReleaseAll(CGame& game, CDialogBox& box) {
    Release(game, box.values[kUpgradeItem]);
    for (int32_t& entry : box.extras) Release(game, entry);
}

// The chosen upgrade and the price line for this frame.
void UpdatePriceLine(CGame& game, const CItem& item) {
    // The three values are stored for the caller too: the upgrade page reads the kind to choose
    // the colour of the line.
    const EnchantUpgrade upgrade = UpgradeOfRow(game.enchantDropdownChoice);
    game.enchantValues[0] = upgrade.kind;
    game.enchantValues[1] = upgrade.shard;
    game.enchantValues[2] = upgrade.stat;
    if (upgrade.kind == 0) {
        std::snprintf(game.enchantCostText, sizeof game.enchantCostText, "%s", Say(game, kNoStat));
        return;
    }
    const int32_t price = EnchantPrice(item, upgrade);
    // The choice is a real stat here, so a price of 0 means that the item already carries a
    // different one of that type.
    if (price == 0) {
        std::snprintf(game.enchantCostText, sizeof game.enchantCostText, "%s",
                      Say(game, kStatRefused));
    } else {
        std::snprintf(game.enchantCostText, sizeof game.enchantCostText, Say(game, kPrice), price);
    }
}

// The chosen upgrade fits the upgrade item, which is still in the bag.
bool ChosenUpgradeFits(const CGame& game) {
    // No item, no choice and a stat that does not match all end in false, the last two through a
    // price of 0. The Upgrade button asks this, and Yes asks it again because the item may leave
    // the bag in between.
    const CItem* const item = UpgradeItem(game);
    if (item == nullptr) return false;
    return EnchantPrice(*item, UpgradeOfRow(game.enchantDropdownChoice)) > 0;
}

// Shared by the upgrade page and its confirmation, so the item stays in the same place when the
// page changes.
void DrawUpgradeItem(CGame& game, const CDialogBox& box, const CItem& item) {
    DrawItemPicture(game, item, box.x + 178, box.y + 202, false, game.drawTime);
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(item, name, line1, line2);
    game.DrawCenteredText(box.x + 68, box.x + 292, box.y + 270, name, kOrange);
    game.DrawCenteredText(box.x + 68, box.x + 292, box.y + 285, line1, kWhite);
    game.DrawCenteredText(box.x + 68, box.x + 292, box.y + 300, line2, kWhite);
}

// Clicks are tested against kLeftButton, kRightButton and kButtonTop, not these positions, so
// moving a button means changing both.
void DrawButtons(CGame& game, const CDialogBox& box, int mouseX, int mouseY, const Text& left,
                 const Text& right) {
    game.DrawButton(box.x, box.y, mouseX, mouseY, 74, 357, Say(game, left));
    game.DrawButton(box.x, box.y, mouseX, mouseY, 198, 357, Say(game, right));
}

// The list's view follows the wheel and the thumb; the thumb shows where it is.
void ScrollList(CGame& game, CDialogBox& box, int n, int mouseX, int mouseY, int wheel,
                int leftButton) {
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    const bool topmost = game.TopmostDialog() == DLG_ENCHANTING;
    if (n > kShownRows) {
        if (topmost && wheel != 0) {
            // One notch is 120: a wheel value of 120 moves the view up one row, and -240 moves it
            // down two. The result may lie outside the list until the limits below are applied.
            box.view = static_cast<int16_t>(box.view - wheel / kWheelNotch);
            ConsumeWheel(game);
        }
        if (topmost && leftButton != 0 && OnListScrollBar(box, mouseX - x, mouseY - y)) {
            // Rounds to the nearest row by doubling both sides and adding half the divisor. With
            // 33 entries and the mouse 100 pixels down the track, (20 * 100 * 2 + 275) / 550 gives
            // row 7.
            box.view = static_cast<int16_t>(
                ((n - kShownRows) * (mouseY - y - 44) * 2 + kThumbTravel) / (2 * kThumbTravel));
        }
    }
    // The limits are applied on every draw, not only after scrolling, because the list may have
    // become shorter since. A list that fits goes back to row 0.
    const int last = n > kShownRows ? n - kShownRows : 0;
    if (box.view > last) box.view = static_cast<int16_t>(last);
    if (box.view < 0) box.view = 0;
    if (leftButton == 0) box.scrollDragging = 0;
    if (n > kShownRows) {
        // The reverse of the drag calculation, rounded the same way: 33 entries at row 7 put the
        // thumb 96 pixels down. The divisor cannot be 0, since this runs only with more than 13
        // entries.
        const int offset =
            (box.view * kThumbTravel * 2 + (n - kShownRows)) / (2 * (n - kShownRows));
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x + w - 13, y + 44 + offset, BOX_LIST_THUMB,
                                 0, 0);
    }
}

// The click areas of the tabs are written separately in DlgEnchantingClick, so a tab that moves
// has to be changed there as well.
void DrawTabs(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    DrawTabButton(game, box.x + 46, box.y + 30, mouseX, mouseY, Say(game, kExtractTab),
                  box.mode == kExtractPage);
    DrawTabButton(game, box.x + 173, box.y + 30, mouseX, mouseY, Say(game, kUpgradeTab),
                  box.mode == kUpgradePage);
}

void DrawExtractPage(CGame& game, CDialogBox& box, int mouseX, int mouseY, int wheel,
                     int leftButton) {
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    DrawTabs(game, box, mouseX, mouseY);
    const int n = ListExtent(box);
    if (n == 0) {
        game.DrawCenteredText(x + 10, x + w - 10, y + 95, Say(game, kEmptyList), kWhite);
    } else {
        // Goes before the rows because it brings the view into range, and the view is used as an
        // index just below.
        ScrollList(game, box, n, mouseX, mouseY, wheel, leftButton);
        const CItem* hovered = nullptr;
        // The second condition keeps the index inside the entries when fewer than 13 follow the
        // view.
        for (int i = 0; i < kShownRows && box.view + i < ENCHANT_MAX_ITEMS; ++i) {
            const CItem* const item = BagItemAt(game, box.extras[box.view + i]);
            // An empty entry, or one whose item is gone, leaves its row blank; the rows after it
            // do not move up.
            if (item == nullptr) continue;
            const int top = y + 75 + 18 * i;
            const bool over = InsideBox(mouseX, mouseY, x + 20, top, x + 220, top + 14);
            if (over) {
                game.DrawCenteredText(x + 10, x + w - 10, top, item->name, kWhite);
                hovered = item;
            } else {
                game.DrawCenteredText(x + 10, x + w - 10, top, item->name, kGold);
            }
        }
        // Drawn after the loop so that later rows do not cover the tooltip.
        if (hovered != nullptr) {
            DrawItemTooltip(game, *hovered, mouseX + 50, mouseY, mouseX + 50, mouseY);
        }
    }
    DrawButtons(game, box, mouseX, mouseY, kExtractTab, kClose);
}

void DrawUpgradePage(CGame& game, CDialogBox& box, int mouseX, int mouseY, int leftButton) {
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    DrawTabs(game, box, mouseX, mouseY);
    game.DrawItemSlotFrame(x + 138, y + 152, 0, 0);
    const CItem* const item = UpgradeItem(game);
    const std::vector<std::string> rows = StatRows(game);
    // The list takes the press where it is drawn.
    ClickDropDownList(game, mouseX, mouseY, x + 17, y + 53, w - 36, 0, rows, leftButton != 0, 0,
                      item != nullptr);
    if (item != nullptr) {
        DrawUpgradeItem(game, box, *item);
        // The unfolded list lies over the place of the price line, so the line is neither worked
        // out nor drawn until the list is closed.
        if (game.enchantDropdownOpen == 0) {
            UpdatePriceLine(game, *item);
            if (game.enchantValues[0] == 0) {
                game.DrawCenteredText(x + 10, x + w, y + 120, game.enchantCostText, kRed);
            } else {
                game.DrawCenteredText(x + 10, x + w, y + 120, game.enchantCostText, kOrange);
            }
        }
    }
    DrawButtons(game, box, mouseX, mouseY, kUpgradeTab, kClose);
    // Drawn last so that the unfolded rows cover the item and the buttons' surroundings; a choice
    // made by the press handled above already shows in this frame.
    DrawDropDownList(game, x + 17, y + 53, w - 36, 0, rows, game.enchantDropdownChoice,
                     game.enchantDropdownOpen != 0, mouseX, mouseY, item != nullptr);
}

void DrawConfirmExtract(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    game.DrawCenteredShadowedText(x, x + w, y + 50, Say(game, kConfirmExtraction), kRed);
    game.DrawCenteredShadowedText(x + 20, x + w - 20, y + 75, Say(game, kWarning), kRed);
    game.DrawCenteredText(x + 10, x + w, y + 100, Say(game, kYouGet), kGold);
    int top = y + 115;
    char text[96];
    // Worked out on each draw from the items still in the bag, so the promised amounts shrink if a
    // listed item goes away while the question is open.
    for (const EnchantYield& line : ExtractionYield(game)) {
        std::snprintf(text, sizeof text, Say(game, kYieldLine), line.amount, line.name.c_str());
        game.DrawCenteredText(x + 10, x + w, top, text, kWhite);
        top += 15;
    }
    DrawButtons(game, box, mouseX, mouseY, kYes, kNo);
}

void DrawConfirmUpgrade(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    // The price line is worked out again for the item and stat that Yes sends, in the language
    // shown: the upgrade page last wrote it while its list was closed, which an item put in
    // with the list open, or a flag clicked here, leaves behind.
    const CItem* const item = UpgradeItem(game);
    if (item != nullptr) UpdatePriceLine(game, *item);
    game.DrawCenteredShadowedText(x, x + w, y + 55, Say(game, kUpgradeStat), kRed);
    const int row = game.enchantDropdownChoice;
    // The row indexes kCounters, and without this test a missing choice would read before its
    // start.
    if (ValidRow(row)) {
        char text[96];
        std::snprintf(text, sizeof text, Say(game, kCounters[row]), CounterOfRow(game, row));
        game.DrawCenteredText(x + 15, x + w - 15, y + 83, text, kCounterYellow);
    }
    game.DrawCenteredText(x + 15, x + w - 15, y + 110, game.enchantCostText, kLightGrey);
    if (item != nullptr) DrawUpgradeItem(game, box, *item);
    DrawButtons(game, box, mouseX, mouseY, kYes, kNo);
}

void SendExtraction(CGame& game) {
    SendEnchantExtract(game);
}

void SendUpgrade(CGame& game) {
    const EnchantUpgrade upgrade = UpgradeOfRow(game.enchantDropdownChoice);
    // The server gets one number whose meaning depends on the kind: the shard for kind 1, the stat
    // for kind 2. Row 10 is sent as kind 2 with value 11.
    const int32_t value = upgrade.kind == 1 ? upgrade.shard : upgrade.stat;
    SendEnchantUpgrade(game, Box(game).values[kUpgradeItem], upgrade.kind, value);
}

// A tab: every held item given back, the list closed with no choice, and the page shown.
void SwitchTab(CGame& game, CDialogBox& box, int page) {
    // This also happens on a click on the tab already shown, which therefore empties the page.
    ReleaseAll(game, box);
    ResetEnchantDropdown(game);
    box.mode = static_cast<int16_t>(page);
    PlayClickSound(game);
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    DlgEnchantingDraw(game, mouseX, mouseY, wheel, leftButton);
}

// The drop position is ignored: where in the dialog the item lands makes no difference, only the
// page does.
void Drop(CGame& game, int, int) {
    DlgEnchantingDrop(game);
}

// Only the extraction list has a scroll bar.
bool OnThumb(const CGame&, const CDialogBox& box, int x, int y) {
    return box.mode == kExtractPage && OnListScrollBar(box, x, y);
}

// The drop-down's entries start with nothing listed.
void StartWithNothingListed(CDialogBox& box) {
    // The value has to be -1, because ListExtent, Release and the search for a free entry treat
    // only that as empty; 0 would count as a listed slot.
    for (int32_t& entry : box.extras) entry = -1;
}

// The mode given on opening is the first page shown. The old slot numbers are overwritten without
// being released, which relies on CleanUp having given them back at the last close.
int SetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    box.values[kUpgradeItem] = -1;
    box.values[kSecondHeld] = -1;
    for (int32_t& entry : box.extras) entry = -1;
    box.values[kStateValue] = 0;
    ResetEnchantDropdown(game);
    return kOpenGoesOn;
}

// Gives back every slot the dialog still holds, whichever page was open, so that closing does not
// leave items held for it.
void CleanUp(CGame& game, CDialogBox& box) {
    Release(game, box.values[kUpgradeItem]);
    Release(game, box.values[kSecondHeld]);
    ResetEnchantDropdown(game);
    for (int32_t& entry : box.extras) Release(game, entry);
}

}  // namespace

const char* GetShardName(int kind) {
    if (kind == SHARD_LIGHT) return "Light";
    if (kind == SHARD_STRONG) return "Strong";
    return "Unknown";
}

// Indexed by an item's secondary kind. Numbers outside 0 to 12 give the same text as the two
// unnamed places, 0 and 10.
const char* GetFragmentName(int stat) {
    static constexpr const char* kNames[13] = {
        "Unknown",          "Poison Resistance", "Hitting Probability",
        "Defense Ratio",    "HP Recovery",       "SP Recovery",
        "MP Recovery",      "Magic Resistance",  "Physical Absorption",
        "Magic Absorption", "Unknown",           "Exp",
        "Gold Bonus"};
    return stat >= 0 && stat < 13 ? kNames[stat] : "Unknown";
}

bool IsShardKind(int kind) {
    return kind == SHARD_LIGHT || kind == SHARD_STRONG;
}

// Leaves out exactly the two numbers that GetFragmentName has no name for, 0 and 10, so no yield
// line can read "Unknown".
bool IsFragmentStat(int stat) {
    return stat >= 1 && stat <= 12 && stat != 10;
}

// Adds up what the listed items give, at 10 per level, with one line for each name. Two items with
// Strong at 2 and 3 make a single line of 50, and an item with both a primary and a secondary
// effect counts towards two lines.
std::vector<EnchantYield> ExtractionYield(const CGame& game) {
    std::map<std::string, int32_t> totals;
    for (const int32_t entry : game.dialogs[DLG_ENCHANTING].extras) {
        const CItem* const item = BagItemAt(game, entry);
        if (item == nullptr) continue;
        if (IsShardKind(PrimaryKind(*item)) && PrimaryValue(*item) > 0) {
            totals[GetShardName(PrimaryKind(*item))] += 10 * PrimaryValue(*item);
        }
        if (IsFragmentStat(SecondaryKind(*item)) && SecondaryValue(*item) > 0) {
            totals[GetFragmentName(SecondaryKind(*item))] += 10 * SecondaryValue(*item);
        }
    }
    std::vector<EnchantYield> lines;
    // The map is ordered by name, so the lines keep a steady order whatever order the items were
    // put in.
    for (const auto& [name, amount] : totals) lines.push_back({name, amount});
    return lines;
}

// Turns a list row into an upgrade; the field that does not apply is -1. Rows 2 to 9 equal their
// stat number, but row 10 stands for stat 11 because 10 is not a fragment stat. Any other row, -1
// included, gives kind 0, meaning nothing chosen.
EnchantUpgrade UpgradeOfRow(int row) {
    if (row == 0) return {1, SHARD_LIGHT, -1};
    if (row == 1) return {1, SHARD_STRONG, -1};
    if (row >= 2 && row <= 9) return {2, -1, static_cast<int16_t>(row)};
    if (row == 10) return {2, -1, 11};
    return {0, -1, -1};
}

// An effect can be raised if the item has the same kind or none of that type yet. An item with no
// primary effect and value 0 costs 150 for its first level. The result 0 means refused, and
// callers test for it.
int32_t EnchantPrice(const CItem& item, const EnchantUpgrade& upgrade) {
    if (upgrade.kind == 1 && (upgrade.shard == PrimaryKind(item) || PrimaryKind(item) == 0)) {
        return kPriceStep * (PrimaryValue(item) + 1);
    }
    if (upgrade.kind == 2 && (upgrade.stat == SecondaryKind(item) || SecondaryKind(item) == 0)) {
        return kPriceStep * (SecondaryValue(item) + 1);
    }
    return 0;
}

// Not a pure drawing step: scrolling, the drop-down list and the price line change state here, so
// they work only while the dialog is being drawn. A mode outside the four pages shows just the
// shade and the flags.
void DlgEnchantingDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = Box(game);
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    game.DrawDialogShade(x, y, DLG_ENCHANTING);
    DrawLanguageFlags(game, x, y, kFlags);
    switch (box.mode) {
        case kExtractPage:
            game.DrawCenteredTitle(x, x + w, y + 3, "Enchanting", kLightGrey);
            DrawExtractPage(game, box, mouseX, mouseY, wheel, leftButton);
            break;
        case kUpgradePage:
            game.DrawCenteredTitle(x, x + w, y + 3, "Enchanting", kLightGrey);
            DrawUpgradePage(game, box, mouseX, mouseY, leftButton);
            break;
        case kConfirmExtract:
            game.DrawCenteredTitle(x, x + w, y + 3, Say(game, kTitleConfirmExtract), kLightGrey);
            DrawConfirmExtract(game, box, mouseX, mouseY);
            break;
        case kConfirmUpgrade:
            game.DrawCenteredTitle(x, x + w, y + 3, Say(game, kTitleConfirmUpgrade), kLightGrey);
            DrawConfirmUpgrade(game, box, mouseX, mouseY);
            break;
        default:
            break;
    }
}

// The two button areas are the same on all four pages and take their meaning from the mode. The
// tabs are tested first and return, so one click never both changes the tab and presses a button.
void DlgEnchantingClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    const int x = box.x;
    const int y = box.y;
    ClickLanguageFlags(game, x, y, mouseX, mouseY, kFlags);
    if (InsideBox(mouseX, mouseY, x + 46, y + 24, x + 174, y + 49)) {
        SwitchTab(game, box, kExtractPage);
        return;
    }
    if (InsideBox(mouseX, mouseY, x + 175, y + 24, x + 303, y + 49)) {
        SwitchTab(game, box, kUpgradePage);
        return;
    }
    const bool left = InButton(box, kLeftButton, mouseX, mouseY);
    const bool right = InButton(box, kRightButton, mouseX, mouseY);
    switch (box.mode) {
        case kExtractPage:
            if (right) {
                game.CloseDialogBox(DLG_ENCHANTING);
                PlayClickSound(game);
            } else if (left && AnyListedItemInBag(game)) {
                // Only the page changes. The items stay held, and the confirmation reads the same
                // entries.
                box.mode = kConfirmExtract;
                PlayClickSound(game);
            }
            break;
        case kUpgradePage:
            if (right) {
                game.CloseDialogBox(DLG_ENCHANTING);
                PlayClickSound(game);
            } else if (left && UpgradeItem(game) != nullptr) {
                // An upgrade that does not fit still clicks but stays on this page, where the
                // price line tells the reason.
                if (ChosenUpgradeFits(game)) box.mode = kConfirmUpgrade;
                PlayClickSound(game);
            }
            break;
        case kConfirmExtract:
            // Asked again because the listed items may have left the bag since the question was
            // opened; Yes then does nothing and the page stays.
            if (left && AnyListedItemInBag(game)) {
                SendExtraction(game);
                // The list keeps its entries: the server's bag messages take the items out.
                box.mode = kExtractPage;
                PlayClickSound(game);
            } else if (right) {
                box.mode = kExtractPage;
                PlayClickSound(game);
            }
            break;
        case kConfirmUpgrade:
            if (left && ChosenUpgradeFits(game)) {
                // Has to come before the lines below, as it reads the item's slot and the chosen
                // row that they clear.
                SendUpgrade(game);
                ReleaseAll(game, box);
                game.enchantValues[0] = 0;
                game.enchantValues[1] = -1;
                game.enchantValues[2] = -1;
                ResetEnchantDropdown(game);
                box.mode = kUpgradePage;
                PlayClickSound(game);
            } else if (right) {
                box.mode = kUpgradePage;
                PlayClickSound(game);
            }
            break;
        default:
            break;
    }
}

void DlgEnchantingDrop(CGame& game) {
    CDialogBox& box = Box(game);
    const int slot = game.dragSource;
    const CItem* const item = BagItemAt(game, slot);
    // This and the other refusals below return before anything is stored or held, so a refused
    // drop leaves the dialog's entries as they were.
    if (item == nullptr || BagItemBusy(game, slot) || game.currentCommand < 0) return;
    if (box.mode == kExtractPage) {
        // An item with both values at 0 would add nothing in ExtractionYield, so it is not taken
        // into the list.
        if (item->equipPosition == 0 || (PrimaryValue(*item) == 0 && SecondaryValue(*item) == 0)) {
            return;
        }
        // The first empty entry is used, so gaps left by items that went away are filled before
        // the list grows.
        int32_t* free = nullptr;
        for (int32_t& entry : box.extras) {
            if (entry != -1) continue;
            free = &entry;
            break;
        }
        if (free == nullptr) {
            game.AddEventLine(kListFull, kFullListEventType, 0);
            return;
        }
        *free = slot;
    } else if (box.mode == kUpgradePage) {
        if (item->equipPosition == 0) return;
        // The page has room for one item, so the previous one is given back before its slot number
        // is replaced. The chosen stat is kept and priced against the new item.
        Release(game, box.values[kUpgradeItem]);
        box.values[kUpgradeItem] = slot;
    } else {
        // The confirmation pages take no items, so what is being confirmed cannot be added to by a
        // drop.
        return;
    }
    // Reached only once the slot has been stored, so each stored slot has one hold for Release to
    // undo.
    HoldBagItem(game, slot, DLG_ENCHANTING);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundItemPlaced, 0, 0);
}

// ---- What the server and the bag change of the dialog ----

int ListExtractionItems(const CGame& game, int32_t (&slots)[ENCHANT_MAX_ITEMS]) {
    // Packs the entries that still have an item to the front and returns their number: 3, -1, 8
    // with both items present gives 3, 8 and 2. Places past that number are not written.
    int n = 0;
    for (const int32_t entry : game.dialogs[DLG_ENCHANTING].extras) {
        if (BagItemAt(game, entry) != nullptr) slots[n++] = entry;
    }
    return n;
}

// Takes a position in the list, not a bag slot; a position outside the list is ignored.
void ReleaseExtractionSlot(CGame& game, int entry) {
    CDialogBox& box = Box(game);
    if (entry >= 0 && static_cast<size_t>(entry) < std::size(box.extras)) {
        Release(game, box.extras[entry]);
    }
}

// Empties the dialog without closing it or changing its page: the held items go back and the
// drop-down list is reset.
void CloseEnchantingPanel(CGame& game) {
    CDialogBox& box = Box(game);
    Release(game, box.values[kUpgradeItem]);
    for (int32_t& entry : box.extras) Release(game, entry);
    box.values[kStateValue] = 0;
    ResetEnchantDropdown(game);
}

// Takes a bag slot and clears each mention of it without calling ReleaseBagItem, unlike Release. A
// caller that still needs the hold lifted has to see to that itself.
void ForgetEnchantingItem(CGame& game, int slot) {
    CDialogBox& box = Box(game);
    if (box.values[kUpgradeItem] == slot) box.values[kUpgradeItem] = -1;
    for (int32_t& entry : box.extras) {
        if (entry == slot) entry = -1;
    }
}

extern const DialogRow kDlgEnchantingRow = {
    .id = DLG_ENCHANTING,
    .draw = Draw,
    .click = DlgEnchantingClick,
    .drop = Drop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .atGameStart = StartWithNothingListed,
    .onScrollThumb = OnThumb,
};

void NameEnchantingItems(const CGame& game, BagItemNamers& out) {
    // A closed dialog names no items, whatever its entries still contain.
    if (game.dialogOpen[DLG_ENCHANTING] == 0) return;
    const CDialogBox& box = game.dialogs[DLG_ENCHANTING];
    out.Add(game, DLG_ENCHANTING, box.values[kUpgradeItem]);
    for (const int32_t entry : box.extras) out.Add(game, DLG_ENCHANTING, entry);
}
