// Another player's stall (DLG_MARKET_BUY): the items the server lists by slot with their
// prices, the detail page of one item with what keeps the player from using it, and the
// purchase. The server decides every purchase; the list changes only by its notices.
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "core/game.h"
#include "features/features.h"
#include "features/market_dialogs.h"
#include "kit/answers_due.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {269, 380, {{50, 30}, {50, 30}, {50, 30}}};

constexpr int16_t kListPage = 1;
constexpr int16_t kDetailPage = 2;
constexpr int kBagSlotsFull = 50;

// Buy and Back, relative to the dialog, edges included.
constexpr int kButtonTop = 339;
constexpr int kButtonBottom = 359;
constexpr int kBuyLeft = 30;
constexpr int kBackLeft = 154;
constexpr int kButtonWidth = 74;

bool OnButton(const CDialogBox& box, int mouseX, int mouseY, int left) {
    return InsideBox(mouseX, mouseY, box.x + left, box.y + kButtonTop, box.x + left + kButtonWidth,
                     box.y + kButtonBottom);
}

// The stat an armour piece asks for (its effect value 3) and the player's value of it.
struct StatNeed {
    int16_t code;
    const char* text;
    uint8_t CGame::*stat;
};
constexpr StatNeed kStatNeeds[] = {
    {10, "Available for above Str %d", &CGame::strength},
    {11, "Available for above Dex %d", &CGame::dexterity},
    {12, "Available for above Vit %d", &CGame::vitality},
    {13, "Available for above Int %d", &CGame::intelligence},
    {14, "Available for above Mag %d", &CGame::magic},
    {15, "Available for above Chr %d", &CGame::charisma},
};

const StatNeed* StatNeedOf(const CItem& item) {
    for (const StatNeed& need : kStatNeeds) {
        if (need.code == item.effectValues[3]) return &need;
    }
    return nullptr;
}

// What the item is as equipment, which decides the detail page's lines.
enum class Gear { kOther, kArmour, kShield, kWeapon };

Gear GearOf(const CItem& item) {
    const int position = item.equipPosition;
    if (position >= 1 && position <= 5) return Gear::kArmour;
    if (position == 7) return Gear::kShield;
    if (position == 8 || position == 9) return Gear::kWeapon;
    return Gear::kOther;
}

void Label(CGame& game, int x, int y, const char* text) {
    game.DrawText(x, y, text, kLabelBrown);
    game.DrawText(x + 1, y, text, kLabelBrown);
}

void Warning(CGame& game, int x, int y, const char* text) {
    game.DrawCenteredText(x + 25, x + 240, y, text, kWarningRed);
    game.DrawCenteredText(x + 26, x + 241, y, text, kWarningRed);
}

void DrawTitle(CGame& game, int x, int y, const char* text) {
    game.DrawBitmapText(x, y, text, kUntinted);
    game.DrawBitmapText(x + 1, y + 1, text, kGold);
}

// The currency's name and what the player holds of it; false for a currency not yet known.
bool Currency(const CGame& game, const char*& name, int32_t& held) {
    if (game.marketBuyCurrency == STALL_CURRENCY_CONTRIBUTION) {
        name = "Contributions";
        held = game.contribution;
        return true;
    }
    if (game.marketBuyCurrency == STALL_CURRENCY_COIN) {
        name = "Coins";
        held = game.coins;
        return true;
    }
    return false;
}

void DrawList(CGame& game, int x, int y, int mouseX, int mouseY) {
    game.DrawText(x + 22, y + 35, "ITEM", kBlack);
    game.DrawText(x + 23, y + 35, "ITEM", kBlack);
    game.DrawText(x + 203, y + 35, "PRICE", kBlack);
    game.DrawText(x + 204, y + 35, "PRICE", kBlack);
    // The hovered row's tooltip lies over the rows below it, so it is drawn after all of them.
    ItemText tipName = {};
    ItemText tipLine1 = {};
    ItemText tipLine2 = {};
    bool hovered = false;
    for (int row = 0; row < kMarketSlots; ++row) {
        const CItem* const item = game.marketBuyItems[static_cast<size_t>(row)].get();
        if (item == nullptr) continue;
        ItemText name = {};
        ItemText line1 = {};
        ItemText line2 = {};
        game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                          item->bonusValue);
        char price[16];
        std::snprintf(price, sizeof price, "%d", item->price);
        const int top = y + 50 + 15 * row;
        game.DrawText(x + 19, top - 1, name, kBlack);
        game.DrawText(x + 20, top, name, kBrightGreen);
        game.DrawText(x + 202, top - 1, price, kBlack);
        game.DrawText(x + 203, top, price, kBrightGreen);
        if (!OnMarketRow(x, y, mouseX, mouseY, row)) continue;
        game.DrawText(x + 20, top, name, kWhite);
        game.DrawText(x + 203, top, price, kWhite);
        std::memcpy(tipName, name, sizeof tipName);
        std::memcpy(tipLine1, line1, sizeof tipLine1);
        std::memcpy(tipLine2, line2, sizeof tipLine2);
        hovered = true;
    }
    if (hovered) DrawMarketRowTooltip(game, mouseX, mouseY, tipName, tipLine1, tipLine2);
}

void DrawPrice(CGame& game, int x, int y, const CItem& item) {
    Label(game, x + 90, y + 98, "PRICE");
    const char* name = nullptr;
    int32_t held = 0;
    if (!Currency(game, name, held)) return;
    char text[64];
    std::snprintf(text, sizeof text, "%d %s", item.price, name);
    game.DrawText(x + 130, y + 98, text, held < item.price ? kWarningRed : kWhite);
}

void DrawWeaponLines(CGame& game, int x, int y, const CItem& item) {
    const int16_t* const e = item.effectValues;
    char text[64];
    Label(game, x + 90, y + 145, "Damage");
    Label(game, x + 40, y + 175, "Speed(Min.~Max.)");
    if (e[2] != 0) {
        std::snprintf(text, sizeof text, ": %dD%d+%d (S-M)", e[0], e[1], e[2]);
    } else {
        std::snprintf(text, sizeof text, ": %dD%d (S-M)", e[0], e[1]);
    }
    game.DrawText(x + 140, y + 145, text, kWhite);
    if (e[5] != 0) {
        std::snprintf(text, sizeof text, ": %dD%d+%d (L)", e[3], e[4], e[5]);
    } else {
        std::snprintf(text, sizeof text, ": %dD%d (L)", e[3], e[4]);
    }
    game.DrawText(x + 140, y + 160, text, kWhite);
    // A weapon without a speed shows the fastest swing.
    const int speed = item.attackSpeed;
    std::snprintf(text, sizeof text, ": %d(%d ~ %d)", speed, item.weight / 100, 13 * speed);
    game.DrawText(x + 140, y + 175, speed == 0 ? ": 0(10~10)" : text, kWhite);
}

// Endurance and the attribute lines that armour, shields and weapons share.
void DrawWearLines(CGame& game, int x, int y, const CItem& item, const char* line1,
                   const char* line2) {
    char text[32];
    Label(game, x + 80, y + 225, "Endurance:");
    std::snprintf(text, sizeof text, " %d", item.endurance);
    game.DrawText(x + 140, y + 225, text, kWhite);
    if (line1[0] == '\0' && line2[0] == '\0') return;
    Label(game, x + 25, y + 250, "Attributes:");
    if (line1[0] != '\0') {
        game.DrawText(x + 85, y + 250, line1, kWhite);
        game.DrawText(x + 85, y + 265, line2, kWhite);
    } else {
        game.DrawText(x + 85, y + 250, line2, kWhite);
    }
}

// The strength warning that every piece of equipment may show; true when it showed.
bool StrengthWarning(CGame& game, int x, int y, int top, const CItem& item) {
    const int needed = item.weight / 100;
    if (game.strength >= needed) return false;
    char text[96];
    std::snprintf(text, sizeof text, "*Your STR should be at least %d to use this item.", needed);
    Warning(game, x, y + top, text);
    return true;
}

// Armour's stat requirement and its warning; true when a warning showed.
bool DrawArmourNeeds(CGame& game, int x, int y, const CItem& item) {
    bool statTooLow = false;
    if (const StatNeed* const need = StatNeedOf(item)) {
        char text[64];
        std::snprintf(text, sizeof text, need->text, item.effectValues[4]);
        game.DrawCenteredText(x + 25, x + 240, y + 290, text, kLabelBrown);
        game.DrawCenteredText(x + 26, x + 241, y + 290, text, kLabelBrown);
        statTooLow = game.*(need->stat) < item.effectValues[4];
    }
    if (StrengthWarning(game, x, y, 310, item)) return true;
    const char* warning = nullptr;
    if (statTooLow) {
        warning = "(Warning!) Your stat is too low for this item.";
    } else if (std::strstr(item.name, "(M)") != nullptr && game.playerType >= 4) {
        warning = "(Warning!) only for male.";
    } else if (std::strstr(item.name, "(W)") != nullptr && game.playerType <= 3) {
        warning = "(Warning!) only for female.";
    }
    if (warning == nullptr) return false;
    Warning(game, x, y + 310, warning);
    return true;
}

void DrawDetail(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    const CItem* const item = box.mode >= 0 && box.mode < kMarketSlots
                                  ? game.marketBuyItems[static_cast<size_t>(box.mode)].get()
                                  : nullptr;
    if (item == nullptr) {
        box.view = kListPage;
        return;
    }
    ItemText name = {};
    ItemText line1 = {};
    ItemText line2 = {};
    game.GetItemDescriptionFromFields(item->name, item->attribute, name, line1, line2,
                                      item->bonusValue);
    DrawItemPicture(game, *item, x + 57, y + 104, false, game.frameTime);
    game.DrawCenteredText(x + 25, x + 240, y + 50, name, kGreen);
    game.DrawCenteredText(x + 26, x + 241, y + 50, name, kGreen);
    DrawPrice(game, x, y, *item);
    char text[64];
    Label(game, x + 90, y + 113, "Weight");
    std::snprintf(text, sizeof text, ": %d Stone", item->weight / 100);
    game.DrawText(x + 140, y + 113, text, kWhite);

    bool warned = false;
    const Gear gear = GearOf(*item);
    if (gear == Gear::kArmour || gear == Gear::kShield) {
        Label(game, x + 90, y + 145, "Defence");
        std::snprintf(text, sizeof text, ": +%d%%", item->effectValues[0]);
        game.DrawText(x + 140, y + 145, text, kWhite);
    } else if (gear == Gear::kWeapon) {
        DrawWeaponLines(game, x, y, *item);
    }
    if (gear != Gear::kOther) DrawWearLines(game, x, y, *item, line1, line2);
    if (gear == Gear::kArmour) {
        warned = DrawArmourNeeds(game, x, y, *item);
    } else if (gear != Gear::kOther) {
        warned = StrengthWarning(game, x, y, 258, *item);
    }
    if (item->levelLimit != 0) {
        Label(game, x + 90, y + 290, "Level");
        std::snprintf(text, sizeof text, ": above %d", item->levelLimit);
        game.DrawText(x + 140, y + 290, text, kWhite);
        if (game.level < item->levelLimit && !warned) {
            Warning(game, x, y + 290, "(Warning!) Your level is too low for this item.");
        }
    }
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kBuyLeft, y + kButtonTop,
                             ButtonFrame(BUTTON_BUY, OnButton(box, mouseX, mouseY, kBuyLeft)), 0,
                             0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kBackLeft, y + kButtonTop,
                             ButtonFrame(BUTTON_CANCEL, OnButton(box, mouseX, mouseY, kBackLeft)),
                             0, 0);
}

void Buy(CGame& game, CDialogBox& box) {
    if (CountBagItems(game) >= kBagSlotsFull) {
        AddNotice(game, "You cannot buy anything because your bag is full.");
        return;
    }
    SendStallBuy(game, box.mode, game.marketStallEcho, game.marketSellerName);
    box.mode = 0;
    box.view = kListPage;
    PlayClickSound(game);
}

int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.mode = 0;
    box.view = kListPage;
    game.marketBuyCurrency = 0;
    return kOpenGoesOn;
}

void CleanUp(CGame& game, CDialogBox&) {
    for (auto& item : game.marketBuyItems) item.reset();
}

// The stall's notices name no seller. The server answers each stall request with the stall's
// currency and then its items, and a refresh with the currency and items again, each run sent
// whole and in the order asked. So a currency starts the run that answers the oldest request
// still due, unless a refresh came just before it; the items that follow belong to that run.
// The record (the dialog's extras) counts the requests whose run has not started, of those the
// stale ones (asked before a newer request), and tells whether the run now arriving is stale
// (it answers a request made before the newest, or came before a newer request was made) and
// whether a refresh's currency is still to come. A stale run changes nothing.
constexpr size_t kBrowsesDue = 0;
constexpr size_t kBrowsesStale = 1;
constexpr size_t kRunStale = 2;
constexpr size_t kRefreshCurrencyDue = 3;

CDialogBox& Record(CGame& game) {
    return game.dialogs[DLG_MARKET_BUY];
}

AnswersDue BrowsesDue(CDialogBox& box) {
    return {box.extras[kBrowsesDue], box.extras[kBrowsesStale]};
}

bool RunStale(CGame& game) {
    return Record(game).extras[kRunStale] != 0;
}

// No stall request of the last connection is still answered.
void ForNewCharacter(CDialogBox& box) {
    BrowsesDue(box).Forget();
    box.extras[kRunStale] = 0;
    box.extras[kRefreshCurrencyDue] = 0;
}

}  // namespace

void BrowseStall(CGame& game, int32_t cellX, int32_t cellY, const char* ownerName) {
    if (SendStallOpen(game, cellX, cellY, ownerName) != 1) return;
    CDialogBox& box = Record(game);
    BrowsesDue(box).Ask();
    box.extras[kRunStale] = 1;  // what still arrives is the stall browsed before
}

void SetStallCurrency(CGame& game, int16_t currency) {
    CDialogBox& box = Record(game);
    if (box.extras[kRefreshCurrencyDue] != 0) {
        box.extras[kRefreshCurrencyDue] = 0;  // the refresh's run: as stale as the refresh
    } else if (box.extras[kBrowsesDue] > 0) {
        box.extras[kRunStale] = BrowsesDue(box).Take() ? 0 : 1;
    }
    // Only the stall being browsed: its dialog's opening sets the currency anew.
    if (RunStale(game) || game.dialogOpen[DLG_MARKET_BUY] == 0) return;
    game.marketBuyCurrency = currency;
}

void RefreshBrowsedStall(CGame& game, bool gone) {
    // A stall that goes on sends its currency and items again, right behind the refresh.
    if (!gone) Record(game).extras[kRefreshCurrencyDue] = 1;
    if (RunStale(game)) return;  // the stall browsed before: the one browsed now stays
    if (gone) ForgetMarketSeller(game);
    // A stall the player has closed stays closed: the refresh of the stall he no longer browses
    // does not open it again.
    if (game.dialogOpen[DLG_MARKET_BUY] == 0) return;
    game.CloseDialogBox(DLG_MARKET_BUY);
    if (game.marketSellerName[0] != '\0') game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr);
}

void PutStallItem(CGame& game, int slot, int16_t echo, std::unique_ptr<CItem> item) {
    // A notice for no slot of the stall changes nothing, the echo included; nor does one that
    // comes after the player closed the stall he browsed, or one of a stale run: it would show
    // under the next stall opened, at that stall's row.
    if (slot < 0 || slot >= kMarketSlots || game.dialogOpen[DLG_MARKET_BUY] == 0 ||
        RunStale(game)) {
        return;
    }
    game.marketStallEcho = echo;
    game.marketBuyItems[static_cast<size_t>(slot)] = std::move(item);
}

void DlgMarketBuyDraw(CGame& game, int mouseX, int mouseY, int, int) {
    CDialogBox& box = game.dialogs[DLG_MARKET_BUY];
    if (game.marketBuyCurrency == STALL_CLOSED) {
        ForgetMarketSeller(game);
        game.CloseDialogBox(DLG_MARKET_BUY);
        return;
    }
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, x, y, WIDE_BOX_BOARD, 0, 0);
    game.DrawInterfaceSprite(SPRITE_LIST_FRAMES, x, y, LIST_FRAME_OVER_BOARD, 0, 0);
    if (game.marketBuyCurrency == STALL_CURRENCY_CONTRIBUTION) {
        DrawTitle(game, x + 61, y + 11, "Contribution Trade");
    } else if (game.marketBuyCurrency == STALL_CURRENCY_COIN) {
        DrawTitle(game, x + 86, y + 11, "Coin Trade");
    }
    if (box.view == kDetailPage) {
        DrawDetail(game, box, mouseX, mouseY);
    } else {
        DrawList(game, x, y, mouseX, mouseY);
    }
}

void DlgMarketBuyClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_MARKET_BUY];
    if (box.view == kDetailPage) {
        if (OnButton(box, mouseX, mouseY, kBuyLeft)) {
            Buy(game, box);
        } else if (OnButton(box, mouseX, mouseY, kBackLeft)) {
            PlayClickSound(game);
            box.view = kListPage;
        }
        return;
    }
    for (int row = 0; row < kMarketSlots; ++row) {
        if (!OnMarketRow(box.x, box.y, mouseX, mouseY, row)) continue;
        if (game.marketBuyItems[static_cast<size_t>(row)] != nullptr) {
            box.mode = static_cast<int16_t>(row);
            box.view = kDetailPage;
        }
        return;
    }
}

extern const DialogRow kDlgMarketBuyRow = {
    .id = DLG_MARKET_BUY,
    .draw = DlgMarketBuyDraw,
    .click = DlgMarketBuyClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
};
