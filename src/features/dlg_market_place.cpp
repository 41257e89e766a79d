// The market place (DLG_MARKET_PLACE): a bag item posted for a price in coins, the sellers and
// their listings browsed and bought, and the player's own listings withdrawn; in English or
// Spanish by the flag buttons.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "features/features.h"
#include "kit/answers_due.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/bitmap_font.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {269, 380, {{50, 30}, {50, 30}, {50, 30}}};

constexpr int16_t MARKETPLACE_MENU = 0;
constexpr int16_t MARKETPLACE_POST = 1;
constexpr int16_t MARKETPLACE_SELLERS = 2;
constexpr int16_t MARKETPLACE_LISTINGS = 3;
constexpr int16_t MARKETPLACE_CONFIRM_BUY = 4;
constexpr int16_t MARKETPLACE_MY_ITEMS = 5;
constexpr int16_t MARKETPLACE_CONFIRM_REMOVE = 6;

constexpr int kShownRows = 13;
constexpr int kFirstRowTop = 75;
constexpr int kRowPitch = 18;
constexpr uint8_t kStackKinds[] = {5, 6};
// The flags at (195, 13) and (223, 13); a click strictly inside x 196..219 or 225..246 and
// y 13..29 chooses.
constexpr LanguageFlags kFlags = {195, 223, 13, 197, 218, 226, 245, 14, 28};

CDialogBox& Box(CGame& game) {
    return game.dialogs[DLG_MARKET_PLACE];
}

// The record's extras: the seller lists and the listings asked for and not yet answered (neither
// answer names its request), and the list page the newest listings were asked for.
constexpr size_t kSellersDue = 0;
constexpr size_t kSellersStale = 1;
constexpr size_t kListingsDue = 2;
constexpr size_t kListingsStale = 3;
constexpr size_t kListingsPage = 4;

AnswersDue Sellers(CDialogBox& box) {
    return {box.extras[kSellersDue], box.extras[kSellersStale]};
}
AnswersDue Listings(CDialogBox& box) {
    return {box.extras[kListingsDue], box.extras[kListingsStale]};
}

// The English or the Spanish text, by the language setting.
const char* Say(const CGame& game, const char* english, const char* spanish) {
    return game.englishText != 0 ? english : spanish;
}

bool Within(int v, int low, int high) {
    return v >= low && v <= high;
}
bool StrictlyInside(int v, int low, int high) {
    return v > low && v < high;
}

// The listings asked for are the player's own.
bool SearchingOwnItems(const CGame& game) {
    return std::strncmp(game.marketSearchText, game.playerName, 10) == 0;
}

// The bag item on the posting page, checked against the bag each time; null when none.
const CItem* PostedItem(const CGame& game) {
    if (!game.marketPlaceItemSet) return nullptr;
    return BagItemAt(game, game.marketPlaceBagIndex);
}

// The item dropped on the posting page leaves it unposted: it is free again.
void ReleasePostedItem(CGame& game) {
    if (game.marketPlaceItemSet) ReleaseBagItem(game, game.marketPlaceBagIndex, DLG_MARKET_PLACE);
    game.marketPlaceItemSet = false;
    game.marketPlacePrice = 0;
}

// The listings of the search text, asked for from a list page (the listings or the own items):
// the page shows none until its answer.
void AskListings(CGame& game, int16_t page) {
    game.marketListings.clear();
    SendMarketItemList(game);
    CDialogBox& box = Box(game);
    Listings(box).Ask();
    box.extras[kListingsPage] = page;
}

void SetSearchText(CGame& game, const char* name) {
    std::memset(game.marketSearchText, 0, sizeof game.marketSearchText);
    std::snprintf(game.marketSearchText, sizeof game.marketSearchText, "%.10s", name);
}

void Centred(CGame& game, int left, int right, int top, const char* text, Rgb c) {
    game.DrawCenteredText(left, right, top, text, c);
}

// The Close text of the menu and the Back text of the other pages, drawn at (195, 325) in the
// title font. Its area lies strictly inside x 190..240 and y 325..345, and reaches right as
// far as the text's pen runs: "Cerrar" is wider than the area.
constexpr int kBackTextX = 195;
constexpr int kBackTextY = 325;
constexpr int kBackAreaLeft = 190;
constexpr int kBackAreaRight = 240;
constexpr int kBackAreaBottom = 345;

const char* BackLabel(const CGame& game, int page) {
    return page == MARKETPLACE_MENU ? Say(game, "Close", "Cerrar") : Say(game, "Back", "Atras");
}
bool OnBackArea(const CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    int pen = kBackTextX;
    for (const char* c = BackLabel(game, box.mode); *c != '\0'; ++c) {
        pen += TitleFontAdvance(static_cast<uint8_t>(*c));
    }
    return StrictlyInside(mouseX, box.x + kBackAreaLeft, box.x + std::max(kBackAreaRight, pen)) &&
           StrictlyInside(mouseY, box.y + kBackTextY, box.y + kBackAreaBottom);
}
void DrawBack(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const Rgb c = OnBackArea(game, box, mouseX, mouseY) ? kOffWhite : kGold;
    game.DrawBitmapText(box.x + kBackTextX, box.y + kBackTextY, BackLabel(game, box.mode), c.r, c.g,
                        c.b);
}

// The row of the shown list under the mouse (x 20..220, y 75 + 18k..89 + 18k, edges included),
// -1 when none or when that row holds no entry.
int RowUnder(const CDialogBox& box, int rows, int mouseX, int mouseY) {
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (!Within(mx, 20, 220)) return -1;
    for (int k = 0; k < kShownRows; ++k) {
        const int top = kFirstRowTop + kRowPitch * k;
        if (Within(my, top, top + 14)) return box.view + k < rows ? k : -1;
    }
    return -1;
}

bool OnYes(const CDialogBox& box, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + 25, box.y + 292, box.x + 99, box.y + 312);
}
bool OnNo(const CDialogBox& box, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + 165, box.y + 292, box.x + 239, box.y + 312);
}

void DrawYesNo(CGame& game, const CDialogBox& box, int mouseX, int mouseY, const char* yes) {
    game.DrawButton(box.x, box.y, mouseX, mouseY, 25, 296, yes);
    game.DrawButton(box.x, box.y, mouseX, mouseY, 165, 296, "No");
}

// ---- Drawing ----

void DrawMenu(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    struct Entry {
        const char* english;
        const char* spanish;
        int top;
    };
    static constexpr Entry kEntries[] = {{"Post an Item", "Publicar un item", 70},
                                         {"Search for an Item", "Buscar un item", 95},
                                         {"My posted Items", "Mis items publicados", 120}};
    for (const Entry& e : kEntries) {
        const bool over = StrictlyInside(mouseX, box.x + 35, box.x + 220) &&
                          StrictlyInside(mouseY, box.y + e.top, box.y + e.top + 25);
        Centred(game, box.x, box.x + box.width, box.y + e.top, Say(game, e.english, e.spanish),
                over ? kGold : kWhite);
    }
    DrawBack(game, box, mouseX, mouseY);
}

void DrawPost(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const CItem* const item = PostedItem(game);
    if (item == nullptr) {
        Centred(game, box.x + 30, box.x + box.width - 30, box.y + 175,
                Say(game, "Drag an Item from your bag and set the price in Coins",
                    "Arrastra un item desde tu bolsa y establece el precio en monedas"),
                kWhite);
    } else {
        DrawItemTooltip(game, *item, box.x + 60, box.y + 70, box.x + 60, box.y + 70);
    }
    if (item != nullptr && game.marketPlacePrice > 0) {
        char text[40];
        std::snprintf(text, sizeof text, "Coins: %d", game.marketPlacePrice);
        Centred(game, box.x, box.x + box.width, box.y + 200, text, kWhite);
        DrawYesNo(game, box, mouseX, mouseY, Say(game, "Yes", "Si"));
    } else {
        DrawBack(game, box, mouseX, mouseY);
    }
}

void DrawSellers(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const int rows = static_cast<int>(game.marketNames.size());
    ScrollDialogList(game, game.dialogs[DLG_MARKET_PLACE], rows, kShownRows, mouseX, mouseY, wheel,
                     leftButton);
    const CDialogBox& box = Box(game);
    Centred(game, box.x + 19, box.x + 237, box.y + 55,
            Say(game, "Character Name", "Nombre del personaje"), kWhite);
    if (rows == 0) {
        Centred(game, box.x + 19, box.x + 237, box.y + 165,
                Say(game, "No operations available in Market Place",
                    "No hay operaciones disponibles en el mercado."),
                kWhite);
    }
    const int hovered = RowUnder(box, rows, mouseX, mouseY);
    for (int k = 0; k < kShownRows && box.view + k < rows; ++k) {
        const std::string& name = game.marketNames[static_cast<size_t>(box.view + k)];
        Centred(game, box.x + 19, box.x + 237, box.y + kFirstRowTop + kRowPitch * k, name.c_str(),
                k == hovered ? kWhite : kYellow);
    }
    DrawBack(game, box, mouseX, mouseY);
}

void DrawListings(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const int rows = static_cast<int>(game.marketListings.size());
    ScrollDialogList(game, game.dialogs[DLG_MARKET_PLACE], rows, kShownRows, mouseX, mouseY, wheel,
                     leftButton);
    const CDialogBox& box = Box(game);
    const char* const itemName = Say(game, "Item Name", "Nombre del item");
    const char* const coins = Say(game, "Coins", "Monedas");
    Centred(game, box.x + 22, box.x + 165, box.y + 55, itemName, kWhite);
    Centred(game, box.x + 23, box.x + 166, box.y + 55, itemName, kWhite);
    Centred(game, box.x + 153, box.x + 250, box.y + 55, coins, kWhite);
    Centred(game, box.x + 154, box.x + 251, box.y + 55, coins, kWhite);
    if (rows == 0 && box.mode == MARKETPLACE_MY_ITEMS) {
        Centred(game, box.x + 19, box.x + 237, box.y + 165,
                Say(game, "No have items in Market Place", "No hay items en el mercado."), kWhite);
    }
    const int hovered = RowUnder(box, rows, mouseX, mouseY);
    for (int k = 0; k < kShownRows && box.view + k < rows; ++k) {
        const CMarketListing& listing = game.marketListings[static_cast<size_t>(box.view + k)];
        const int top = box.y + kFirstRowTop + kRowPitch * k;
        const Rgb c = k == hovered ? kWhite : kYellow;
        Centred(game, box.x + 10, box.x + 190, top, listing.item.name, c);
        char price[16];
        std::snprintf(price, sizeof price, "%d", listing.price);
        Centred(game, box.x + 148, box.x + 260, top, price, c);
    }
    DrawBack(game, box, mouseX, mouseY);
    if (hovered >= 0) {
        const CItem& item = game.marketListings[static_cast<size_t>(box.view + hovered)].item;
        DrawItemTooltip(game, item, mouseX + 50, mouseY, mouseX + 50, mouseY);
    }
}

void DrawConfirm(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    if (!game.marketSelectedListing.has_value()) return;
    const CMarketListing& listing = *game.marketSelectedListing;
    DrawItemTooltip(game, listing.item, box.x + 60, box.y + 70, box.x + 60, box.y + 70);
    const bool own = SearchingOwnItems(game);
    if (box.mode == MARKETPLACE_CONFIRM_BUY) {
        char text[64];
        if (own) {
            std::snprintf(text, sizeof text, "%s",
                          Say(game, "Withdraw item from market?", "\xBFRetirar item del mercado?"));
        } else {
            std::snprintf(text, sizeof text, "Coins: %d", listing.price);
        }
        Centred(game, box.x, box.x + box.width, box.y + 200, text, kWhite);
        DrawYesNo(game, box, mouseX, mouseY, Say(game, "Yes", "si"));
        return;
    }
    if (own) {
        Centred(game, box.x, box.x + box.width, box.y + 200,
                Say(game, "Delete you item from market?",
                    "\xBF"
                    "Deseas eliminar este item del mercado?"),
                kWhite);
    }
    DrawYesNo(game, box, mouseX, mouseY, Say(game, "Yes", "Si"));
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = Box(game);
    game.DrawDialogShade(box.x, box.y, DLG_MARKET_PLACE);
    const char* const title = Say(game, "Market Place", "Mercado");
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, title, kUntinted);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 4, title, kGold);
    DrawLanguageFlags(game, box.x, box.y, kFlags);
    switch (box.mode) {
        case MARKETPLACE_MENU:
            DrawMenu(game, box, mouseX, mouseY);
            break;
        case MARKETPLACE_POST:
            DrawPost(game, box, mouseX, mouseY);
            break;
        case MARKETPLACE_SELLERS:
            DrawSellers(game, mouseX, mouseY, wheel, leftButton);
            break;
        case MARKETPLACE_LISTINGS:
        case MARKETPLACE_MY_ITEMS:
            DrawListings(game, mouseX, mouseY, wheel, leftButton);
            break;
        case MARKETPLACE_CONFIRM_BUY:
        case MARKETPLACE_CONFIRM_REMOVE:
            DrawConfirm(game, box, mouseX, mouseY);
            break;
        default:
            break;
    }
}

// ---- Clicks ----

void ToPage(CGame& game, int16_t page) {
    Box(game).mode = page;
    PlayClickSound(game);
}

// A listing row chosen: its copy is what the confirmation shows and sends.
void ChooseListing(CGame& game, int row, int16_t page) {
    const CDialogBox& box = Box(game);
    game.marketSelectedListing = game.marketListings[static_cast<size_t>(box.view + row)];
    ToPage(game, page);
}

void ClickMenu(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    if (!StrictlyInside(mouseX, box.x + 35, box.x + 220)) return;
    if (StrictlyInside(mouseY, box.y + 70, box.y + 95)) {
        ReleasePostedItem(game);
        ToPage(game, MARKETPLACE_POST);
    } else if (StrictlyInside(mouseY, box.y + 95, box.y + 120)) {
        SendMarketSellerList(game);
        Sellers(Box(game)).Ask();
        game.marketNames.clear();
        ToPage(game, MARKETPLACE_SELLERS);
    } else if (StrictlyInside(mouseY, box.y + 120, box.y + 145)) {
        SetSearchText(game, game.playerName);
        AskListings(game, MARKETPLACE_MY_ITEMS);
        ToPage(game, MARKETPLACE_MY_ITEMS);
    }
}

void ClickPost(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    if (!game.marketPlaceItemSet || game.marketPlacePrice <= 0) return;
    if (OnYes(box, mouseX, mouseY)) {
        // The posted item stays busy: the server's item messages take it out of the bag.
        if (PostedItem(game) != nullptr) {
            SendMarketPostItem(game);
            PassBagItem(game, game.marketPlaceBagIndex, DLG_MARKET_PLACE, kHeldByRequest);
            game.marketPlaceItemSet = false;
        } else {
            ReleasePostedItem(game);
        }
        ToPage(game, MARKETPLACE_MENU);
    } else if (OnNo(box, mouseX, mouseY)) {
        ReleasePostedItem(game);
        ToPage(game, MARKETPLACE_MENU);
    }
}

void ClickConfirm(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const bool removal = box.mode == MARKETPLACE_CONFIRM_REMOVE;
    const int16_t back = removal ? MARKETPLACE_MY_ITEMS : MARKETPLACE_MENU;
    if (OnYes(box, mouseX, mouseY)) {
        SendMarketBuyItem(game);
    } else if (!OnNo(box, mouseX, mouseY)) {
        return;
    }
    ToPage(game, back);
    if (removal) AskListings(game, MARKETPLACE_MY_ITEMS);
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    const int16_t page = box.mode;
    if (page != MARKETPLACE_CONFIRM_BUY && page != MARKETPLACE_CONFIRM_REMOVE &&
        OnBackArea(game, box, mouseX, mouseY)) {
        if (page == MARKETPLACE_MENU) {
            PlayClickSound(game);
            game.CloseDialogBox(DLG_MARKET_PLACE);
        } else if (page == MARKETPLACE_POST) {
            // Only while no price is set: then the area holds the Yes and No buttons instead.
            if (game.marketPlaceItemSet && game.marketPlacePrice > 0) return;
            ReleasePostedItem(game);
            ToPage(game, MARKETPLACE_MENU);
        } else if (page == MARKETPLACE_SELLERS || page == MARKETPLACE_MY_ITEMS) {
            ToPage(game, MARKETPLACE_MENU);
        } else if (page == MARKETPLACE_LISTINGS) {
            ToPage(game, MARKETPLACE_SELLERS);
        }
        return;
    }
    if (ClickLanguageFlags(game, box.x, box.y, mouseX, mouseY, kFlags)) return;
    switch (page) {
        case MARKETPLACE_MENU:
            ClickMenu(game, box, mouseX, mouseY);
            break;
        case MARKETPLACE_POST:
            ClickPost(game, box, mouseX, mouseY);
            break;
        case MARKETPLACE_SELLERS: {
            const int row =
                RowUnder(box, static_cast<int>(game.marketNames.size()), mouseX, mouseY);
            if (row < 0) return;
            SetSearchText(game, game.marketNames[static_cast<size_t>(box.view + row)].c_str());
            ToPage(game, MARKETPLACE_LISTINGS);
            AskListings(game, MARKETPLACE_LISTINGS);
            break;
        }
        case MARKETPLACE_LISTINGS:
        case MARKETPLACE_MY_ITEMS: {
            const int row =
                RowUnder(box, static_cast<int>(game.marketListings.size()), mouseX, mouseY);
            if (row < 0) return;
            ChooseListing(game, row,
                          page == MARKETPLACE_LISTINGS ? MARKETPLACE_CONFIRM_BUY
                                                       : MARKETPLACE_CONFIRM_REMOVE);
            break;
        }
        case MARKETPLACE_CONFIRM_BUY:
        case MARKETPLACE_CONFIRM_REMOVE:
            ClickConfirm(game, box, mouseX, mouseY);
            break;
        default:
            break;
    }
}

// ---- Drop ----

void Drop(CGame& game, int mouseX, int mouseY) {
    const int bagIndex = game.dragSource;
    const CItem* const item = BagItemAt(game, bagIndex);
    if (item == nullptr) return;
    // An item another dialog or a request holds stays where it is.
    if (BagItemBusy(game, bagIndex) && BagItemHolder(game, bagIndex) != DLG_MARKET_PLACE) return;
    for (const uint8_t kind : kStackKinds) {
        if (item->kind == kind) {
            game.AddEventLine("Cannot place a countable item", 0, 1);
            return;
        }
    }
    if (Box(game).mode != MARKETPLACE_POST) return;
    // The price entry open for the posted item is replaced with the new one's; a count or a
    // stall's price typed for another item refuses the drop.
    if (!QuantityAsksMarketPlacePrice(game) && RefusedWhileCountOpen(game)) return;
    // A second item replaces the first, which is free again.
    ReleasePostedItem(game);
    game.marketPlaceItemSet = true;
    game.marketPlaceBagIndex = bagIndex;
    HoldBagItem(game, bagIndex, DLG_MARKET_PLACE);
    OpenMarketPlacePriceEntry(game, bagIndex, mouseX, mouseY);
}

int SetUp(CGame&, CDialogBox& box, int, int, int) {
    box.mode = MARKETPLACE_MENU;
    box.view = 0;
    return kOpenGoesOn;
}

// Closing leaves the page; an item on the posting page that was not posted is free again, and
// the lists still due are dropped when they come (the pages ask anew).
void CleanUp(CGame& game, CDialogBox& box) {
    CloseCountFor(game, DLG_MARKET_PLACE);
    box.mode = MARKETPLACE_MENU;
    ReleasePostedItem(game);
    Sellers(box).Drop();
    Listings(box).Drop();
}

// No list asked for on the last connection is still due.
void ForNewCharacter(CDialogBox& box) {
    Sellers(box).Forget();
    Listings(box).Forget();
    box.extras[kListingsPage] = 0;
}

// The page that shows the listings asked from `page`: that page, or its confirmation, which
// shows a copy of the chosen listing.
bool ShowsListingsOf(const CDialogBox& box, int32_t page) {
    const int16_t confirm =
        page == MARKETPLACE_LISTINGS ? MARKETPLACE_CONFIRM_BUY : MARKETPLACE_CONFIRM_REMOVE;
    return box.mode == page || box.mode == confirm;
}

// The list pages' scroll bar takes the press instead of the box.
bool OnThumb(const CGame&, const CDialogBox& box, int x, int y) {
    const bool listPage = box.mode == MARKETPLACE_SELLERS || box.mode == MARKETPLACE_LISTINGS ||
                          box.mode == MARKETPLACE_MY_ITEMS;
    return listPage && OnListScrollBar(box, x, y);
}

}  // namespace

// The seller list answers the newest request while the sellers' page still shows: a page the
// player has left, or a list asked for before the newest or before the close, changes nothing.
void SetMarketSellers(CGame& game, std::vector<std::string> names) {
    CDialogBox& box = Box(game);
    if (!Sellers(box).Take()) return;
    if (game.dialogOpen[DLG_MARKET_PLACE] == 0 || box.mode != MARKETPLACE_SELLERS) return;
    game.marketNames = std::move(names);
}

// The listings, likewise, while the list page that asked (or its confirmation) still shows; the
// seller they name becomes the search text.
void SetMarketListings(CGame& game, const char (&seller)[11],
                       std::vector<CMarketListing> listings) {
    CDialogBox& box = Box(game);
    if (!Listings(box).Take()) return;
    if (game.dialogOpen[DLG_MARKET_PLACE] == 0 ||
        !ShowsListingsOf(box, box.extras[kListingsPage])) {
        return;
    }
    std::memset(game.marketSearchText, 0, sizeof game.marketSearchText);
    std::memcpy(game.marketSearchText, seller, sizeof seller);
    game.marketListings = std::move(listings);
}

void ForgetMarketPlaceItem(CGame& game, int slot) {
    if (game.marketPlaceItemSet && game.marketPlaceBagIndex == slot) ReleasePostedItem(game);
}

extern const DialogRow kDlgMarketPlaceRow = {
    .id = DLG_MARKET_PLACE,
    .draw = Draw,
    .click = Click,
    .drop = Drop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .onScrollThumb = OnThumb,
};

void NameMarketPlaceItem(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_MARKET_PLACE] != 0 && game.marketPlaceItemSet) {
        out.Add(game, DLG_MARKET_PLACE, game.marketPlaceBagIndex);
    }
}

void CloseMarketPlaceOffItsMaps(CGame& game) {
    if (game.dialogOpen[DLG_MARKET_PLACE] != 0 && !game.IsMarketPlaceMap(game.mapName)) {
        game.CloseDialogBox(DLG_MARKET_PLACE);
    }
}
