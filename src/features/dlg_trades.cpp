// The trades (DLG_TRADES): the server's lists of items for enemy kills, contribution, coins and
// majestic points, one offer confirmed with a quantity and bought; the trade balls converted
// through the amount typed into DLG_TRADE_BALL_CONFIRM; and the trade-list message.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "features/features.h"
#include "features/trades.h"
#include "kit/answers_due.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{20, 65}, {20, 65}, {20, 65}}};
constexpr DialogLayout kBallLayout = {252, 130, {{100, 50}, {100, 50}, {100, 50}}};

// These are the values of game.tradeListKind, which picks the page drawn and clicked. The first
// four are list pages and go out with a purchase through SendTradeBuy; TRADE_BALLS and TRADE_MENU
// are pages with fixed entries that ask for no list.
constexpr int32_t TRADE_EK = 0;
constexpr int32_t TRADE_CONTRIB = 1;
constexpr int32_t TRADE_COIN = 2;
constexpr int32_t TRADE_MAJESTICS = 3;
constexpr int32_t TRADE_BALLS = 4;
constexpr int32_t TRADE_MENU = 5;

// box.mode tells the list from the confirmation, and counts only on the list pages: the menu and
// the balls page are chosen by the kind before the mode is looked at.
constexpr int16_t kListMode = 0;
constexpr int16_t kConfirmMode = 1;
// Index into box.values of the quantity wanted. The slot may still hold a number from an earlier
// offer, so drawing and buying both pass it through HeldQuantity.
constexpr size_t kQuantityValue = 2;
constexpr int kShownRows = 11;
// Eleven rows 18 apart from 75 put the last one at 255..269, above the buttons at 292.
constexpr int kFirstRowTop = 75;
constexpr int kRowPitch = 18;
// Bytes of one offer in the message: a 4-byte price and three 2-byte fields leave 21 for the name.
// It must change together with the reads in OnMsgTradeList.
constexpr size_t kOfferBytes = 31;
constexpr int kBagSlots = 50;
constexpr int kWheelUp = 1;

constexpr Rgb kBallText = {230, 230, 255};

// The record's extras hold the lists asked for and not yet answered. A list names no request
// and the server answers in the order it was asked: the answers still due to requests made
// before the newest one, or before the dialog last closed, are stale and dropped. kListAsked
// is the page the newest request was made from.
constexpr size_t kListsUnanswered = 0;
// How many of the unanswered lists are stale; those answers are counted off when they come, but
// never shown.
constexpr size_t kListsStale = 1;
constexpr size_t kListAsked = 2;

// The helper is built anew at each use over the two counters in the record, so the counts live
// with the box and outlast the helper.
AnswersDue ListsDue(CDialogBox& box) {
    return {box.extras[kListsUnanswered], box.extras[kListsStale]};
}

CDialogBox& Trades(CGame& game) {
    return game.dialogs[DLG_TRADES];
}

void Centred(CGame& game, int left, int right, int top, const char* text, Rgb c) {
    game.DrawCenteredText(left, right, top, text, c);
}

// One list page's title, count line and unit.
struct ListPage {
    int32_t kind;
    const char* title;
    // Takes exactly one %d, filled from the count below. The two are null together, and Draw tests
    // the count before it uses the format.
    const char* countFormat;
    // A member pointer lets the table be constant while the number is read from the live game at
    // every draw.
    int32_t CGame::*count;
    const char* unit;
};
constexpr ListPage kListPages[] = {
    {TRADE_EK, "Trade Ek", "Ek Count: %d", &CGame::enemyKills, " (Enemy Kills)"},
    {TRADE_CONTRIB, "Trade Contrib", "Contrib Count: %d", &CGame::contribution, " (Contribution)"},
    {TRADE_COIN, "Trade Coin", "Coin count: %d", &CGame::coins, " (Coins)"},
    {TRADE_MAJESTICS, "Trade Majestics", "Majestics Count: %d", &CGame::majesticPoints,
     " (Majestics)"},
};
// Stands in for a kind that has no row above: a plain title, no count line and no unit.
constexpr ListPage kOtherPage = {-1, "Trades", nullptr, nullptr, ""};

const ListPage& PageOf(int32_t kind) {
    for (const ListPage& page : kListPages) {
        if (page.kind == kind) return page;
    }
    return kOtherPage;
}

// The menu's entries and the balls page's entries: a 15-pixel band each, 20 pixels apart.
constexpr const char* kMenuEntries[] = {"Trade ek", "Trade coins", "Trade contribution",
                                        "Trade majestics", "Trade balls"};
// The index of an entry plus one is game.tradeBallKind, and kBallNames is read back with that kind
// minus one, so both arrays must keep the same order.
constexpr const char* kBallEntries[] = {"Contribution", "Coins", "Reputation", "Majestics"};
constexpr const char* kBallNames[] = {"Contribution Ball", "Coin Ball", "Reputation Ball",
                                      "Majestic Ball"};

// The entry under the mouse (x 40..width - 40, y 60 + 20 i..75 + 20 i, edges included); -1
// when none.
int EntryUnder(const CDialogBox& box, int entries, int mouseX, int mouseY) {
    if (!InsideBox(mouseX, mouseY, box.x + 40, box.y, box.x + box.width - 40, box.y + box.height))
        return -1;
    // The bands leave gaps between them: at box.y + 85 the second entry (80..95) is hit and gives
    // 1, while box.y + 78 falls between two bands and gives -1.
    for (int i = 0; i < entries; ++i) {
        const int top = box.y + 60 + 20 * i;
        if (mouseY >= top && mouseY <= top + 15) return i;
    }
    return -1;
}

// The highlight uses the same EntryUnder test as the clicks, so the white entry is the one a press
// would choose.
void DrawEntries(CGame& game, const CDialogBox& box, const char* const* entries, int count,
                 int mouseX, int mouseY) {
    const int over = EntryUnder(box, count, mouseX, mouseY);
    for (int i = 0; i < count; ++i) {
        Centred(game, box.x, box.x + box.width, box.y + 60 + 20 * i, entries[i],
                i == over ? kWhite : kGold);
    }
}

// Headings sit in the same list as the offers and take up a row number each. They are skipped when
// drawn as goods or clicked, but never removed, so that row numbers keep matching the list as the
// server sent it.
bool IsHeading(const CTradeOffer& offer) {
    return offer.name[0] == '#';
}

// The offer the confirmation is about; null when the row names none of the list.
const CTradeOffer* ChosenOffer(const CGame& game) {
    // The row is -1 while nothing is chosen, as AskForList and OnMsgTradeList leave it. The
    // pointer returned points into tradeList and is good only until that list next changes.
    const int32_t row = game.selectedTradeRow;
    if (row < 0 || static_cast<size_t>(row) >= game.tradeList.size()) return nullptr;
    const CTradeOffer& offer = game.tradeList[static_cast<size_t>(row)];
    return IsHeading(offer) ? nullptr : &offer;
}

// Offers of points or reputation are bought one at a time.
bool HasFixedQuantity(const CTradeOffer& offer) {
    return StringStartsWith(offer.name, "Contrib+") || StringStartsWith(offer.name, "Majestic+") ||
           StringStartsWith(offer.name, "Rep+");
}
// Narrower than HasFixedQuantity: an offer starting with "Rep+" is also bought singly, yet its
// picture is drawn.
bool HasNoPicture(const CTradeOffer& offer) {
    return StringStartsWith(offer.name, "Contrib+") || StringStartsWith(offer.name, "Majestic+");
}

// The confirmation's quantity, held within 1..the free bag slots (1 with a full bag).
int32_t HeldQuantity(const CGame& game, const CTradeOffer& offer, int32_t quantity) {
    if (HasFixedQuantity(offer)) return 1;
    // With 47 items in the bag the most is 3, so a wish for 5 becomes 3. With 50 items the most is
    // 0, and the last line lifts the result back to 1; that is why the lower bound is applied
    // after the upper one.
    const int32_t most = kBagSlots - CountBagItems(game);
    if (quantity > most) quantity = most;
    return quantity < 1 ? 1 : quantity;
}

// The visible row under the mouse (x 20..220, y 75 + 18k..89 + 18k); -1 when none.
int RowUnder(const CDialogBox& box, int mouseX, int mouseY) {
    if (mouseX < box.x + 20 || mouseX > box.x + 220) return -1;
    // A row is 15 pixels high with 3 pixels of gap below it: box.y + 95 lies in 93..107 and gives
    // 1, box.y + 91 gives -1. The result counts from the top of the window, so a caller adds
    // box.view, and it may lie past the end of a short list.
    for (int k = 0; k < kShownRows; ++k) {
        const int top = box.y + kFirstRowTop + kRowPitch * k;
        if (mouseY >= top && mouseY <= top + 14) return k;
    }
    return -1;
}

// A heading's text and colour by the town or rank it names; false for a blank row.
bool HeadingText(const CTradeOffer& offer, char (&text)[32], Rgb& colour) {
    // Holds up to 20 characters after the '#'; with "- " and " -" around them that makes 24, which
    // fits the caller's 32.
    char name[21] = {};
    std::snprintf(name, sizeof name, "%s", offer.name + 1);
    // A lone "#", or one followed by an underscore, is a spacer: the row stays empty but still
    // takes its place.
    if (name[0] == '\0' || name[0] == '_') return false;
    std::snprintf(text, sizeof text, "- %s -", name);
    // The comparison is exact, case included: "#Aresden" becomes "- Aresden -" in red, and a name
    // that matches none of the three is white.
    colour = std::strcmp(name, "Aresden") == 0     ? kAresdenRed
             : std::strcmp(name, "Elvine") == 0    ? kElvineBlue
             : std::strcmp(name, "Legendary") == 0 ? kLegendaryCyan
                                                   : kWhite;
    return true;
}

void DrawList(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const int rows = static_cast<int>(game.tradeList.size());
    // Scrolling is handled before the rows are drawn, so that the loop below uses the view it
    // leaves.
    ScrollDialogList(game, game.dialogs[DLG_TRADES], rows, kShownRows, mouseX, mouseY, wheel,
                     leftButton);
    const CDialogBox& box = Trades(game);
    const char* const itemName = game.englishText != 0 ? "Item Name" : "Nombre del item";
    const char* const cost = game.englishText != 0 ? "Cost" : "Valor";
    // Each column title is drawn twice, one pixel apart, which thickens the strokes.
    Centred(game, box.x + 22, box.x + 165, box.y + 55, itemName, kWhite);
    Centred(game, box.x + 23, box.x + 166, box.y + 55, itemName, kWhite);
    Centred(game, box.x + 153, box.x + 250, box.y + 55, cost, kWhite);
    Centred(game, box.x + 154, box.x + 251, box.y + 55, cost, kWhite);
    const int over = RowUnder(box, mouseX, mouseY);
    // k is the place in the window and box.view + k the row in the list; the loop ends early when
    // the list has fewer rows left than the window shows.
    for (int k = 0; k < kShownRows && box.view + k < rows; ++k) {
        const CTradeOffer& offer = game.tradeList[static_cast<size_t>(box.view + k)];
        const int top = box.y + kFirstRowTop + kRowPitch * k;
        if (IsHeading(offer)) {
            char text[32];
            Rgb colour = kWhite;
            if (HeadingText(offer, text, colour)) {
                Centred(game, box.x + 22, box.x + 165, top, text, colour);
            }
            // The heading has used up place k, so the next offer is drawn one row lower, where
            // RowUnder expects it.
            continue;
        }
        ItemText name;
        ItemText line1;
        ItemText line2;
        // Only the name is shown here; the two further lines are filled because the call needs
        // somewhere to put them.
        game.GetItemDescriptionFromFields(offer.name, 0, name, line1, line2, 0);
        const Rgb c = k == over ? kWhite : kGold;
        Centred(game, box.x + 10, box.x + 190, top, name, c);
        char price[16];
        std::snprintf(price, sizeof price, "%d", offer.price);
        Centred(game, box.x + 148, box.x + 260, top, price, c);
    }
    game.DrawButton(box.x, box.y, mouseX, mouseY, 154, 292, "Back");
}

void DrawOfferPicture(CGame& game, const CDialogBox& box, const CTradeOffer& offer) {
    CSprite* const sprite = game.SpriteAt(SPRITE_ITEM_PICTURES + offer.sprite);
    if (sprite == nullptr) return;
    const int c = offer.colour;
    // Colour 0, a negative one or one past the table is drawn untinted. The test also keeps the
    // index of the table reads below in range.
    if (c <= 0 || c >= static_cast<int>(std::size(game.weaponColourTableR))) {
        const bool pandora = std::strcmp(offer.name, "PandoraBox(Small)") == 0 ||
                             std::strcmp(offer.name, "PandoraBox(Medium)") == 0 ||
                             std::strcmp(offer.name, "PandoraBox(Big)") == 0;
        const int x = pandora ? 100 : 130;
        const int y = pandora ? 93 : 133;
        sprite->Draw(box.x + x, box.y + y, offer.spriteFrame, game.drawTime);
        return;
    }
    // The tint is a difference for each channel: the offer's weapon colour minus entry 0 of the
    // general colour table.
    sprite->DrawColorShifted(box.x + 130, box.y + 133, offer.spriteFrame,
                             game.weaponColourTableR[c] - game.colourTableR[0],
                             game.weaponColourTableG[c] - game.colourTableG[0],
                             game.weaponColourTableB[c] - game.colourTableB[0], game.drawTime);
}

void DrawConfirm(CGame& game, const ListPage& page, int mouseX, int mouseY, int wheel) {
    CDialogBox& box = Trades(game);
    const CTradeOffer* const offer = ChosenOffer(game);
    // Without a valid offer there is nothing to confirm, so this frame draws no confirmation and
    // the next one shows the list.
    if (offer == nullptr) {
        box.mode = kListMode;
        return;
    }
    // A reference into the record, so that wheel steps and the clamping below last from frame to
    // frame.
    int32_t& quantity = box.values[kQuantityValue];
    if (!HasFixedQuantity(*offer)) {
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 156, box.y + 219, BOX_STEP_UP, 0, 0);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 170, box.y + 219, BOX_STEP_UP, 0, 0);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 156, box.y + 244, BOX_STEP_DOWN, 0,
                                 0);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 170, box.y + 244, BOX_STEP_DOWN, 0,
                                 0);
        const Rgb c = kAmber;
        game.DrawShadowedText(box.x + 80, box.y + 225, "Quantity:", c);
        const int32_t shown = HeldQuantity(game, *offer, quantity);
        // Both digits are always drawn, each at its own place above and below its step arrows: 7
        // shows as 0 and 7, 37 as 3 and 7. Two digits are enough because the quantity is at most
        // kBagSlots.
        const char tens[2] = {static_cast<char>('0' + shown / 10 % 10), '\0'};
        const char units[2] = {static_cast<char>('0' + shown % 10), '\0'};
        game.DrawShadowedText(box.x + 151, box.y + 225, tens, c);
        game.DrawShadowedText(box.x + 165, box.y + 225, units, c);
        // The wheel counts only while this dialog is on top, and is then consumed so that one turn
        // is not used twice. The digits above were drawn already and follow on the next frame.
        if (wheel != 0 && game.TopmostDialog() == DLG_TRADES) {
            quantity += wheel >= kWheelUp ? 1 : -1;
            ConsumeWheel(game);
        }
    }
    // Clamping after the wheel step stores a usable number: a step down from 1 gives 0 and comes
    // back as 1. Offers with a fixed quantity get 1 here whatever the slot held.
    quantity = HeldQuantity(game, *offer, quantity);
    Centred(game, box.x + 60, box.x + 200, box.y + 60, offer->name, kWhite);
    char value[64];
    // The product is worked out in 64 bits: a price of 100,000,000 times 50 is 5,000,000,000,
    // which a 32-bit integer cannot hold.
    std::snprintf(value, sizeof value, "Value: %lld%s",
                  static_cast<long long>(offer->price) * quantity, page.unit);
    Centred(game, box.x + 60, box.x + 200, box.y + 180, value, kWhite);
    if (!HasNoPicture(*offer)) DrawOfferPicture(game, box, *offer);
    Centred(game, box.x, box.x + box.width, box.y + 262, "Would you like to receive this item?",
            kWhite);
    game.DrawButton(box.x, box.y, mouseX, mouseY, 30, 292, "Yes");
    game.DrawButton(box.x, box.y, mouseX, mouseY, 154, 292, "No");
}

// The title is drawn untinted first and then off-white one pixel lower, so the first copy shows as
// an edge along the top.
void DrawTitle(CGame& game, const CDialogBox& box, const char* title) {
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, title, kUntinted);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 4, title, kOffWhite);
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = Trades(game);
    game.DrawDialogShade(box.x, box.y, DLG_TRADES);
    // The pages are told apart in the same order as in Click; a page added to one must be added to
    // the other, or the presses would go to a different page from the one seen.
    if (game.tradeListKind == TRADE_MENU) {
        DrawTitle(game, box, "Items for sale");
        DrawEntries(game, box, kMenuEntries, static_cast<int>(std::size(kMenuEntries)), mouseX,
                    mouseY);
        return;
    }
    if (game.tradeListKind == TRADE_BALLS) {
        DrawTitle(game, box, "Trade Balls");
        DrawEntries(game, box, kBallEntries, static_cast<int>(std::size(kBallEntries)), mouseX,
                    mouseY);
        game.DrawButton(box.x, box.y, mouseX, mouseY, 154, 292, "Back");
        return;
    }
    const ListPage& page = PageOf(game.tradeListKind);
    DrawTitle(game, box, page.title);
    if (page.count != nullptr) {
        char line[48];
        std::snprintf(line, sizeof line, page.countFormat, game.*page.count);
        Centred(game, box.x, box.x + box.width, box.y + 33, line, kWhite);
    }
    if (box.mode == kConfirmMode) {
        DrawConfirm(game, page, mouseX, mouseY, wheel);
    } else {
        DrawList(game, mouseX, mouseY, wheel, leftButton);
    }
}

// ---- Clicks ----

bool OnLeftButton(const CDialogBox& box, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + 30, box.y + 293, box.x + 105, box.y + 458);
}
bool OnRightButton(const CDialogBox& box, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + 153, box.y + 293, box.x + 230, box.y + 458);
}

// The page asks for its list and shows none until the answer comes: the list of another page,
// or of this page's earlier visit, would sell a row the player never saw in this page's
// currency.
void AskForList(CGame& game, int32_t kind, const char* command) {
    SendStatusRequest(game);
    game.tradeListKind = kind;
    game.SendChatCommand(command);
    CDialogBox& box = Trades(game);
    // The request is counted as the newest one, which makes any list still awaited stale. Together
    // with the kind noted below, this lets OnMsgTradeList tell whether an answer belongs to the
    // page shown.
    ListsDue(box).Ask();
    box.extras[kListAsked] = kind;
    game.tradeList.clear();
    // With no row chosen, ChosenOffer gives null, so nothing can be confirmed or bought until a
    // row of the new list is clicked.
    game.selectedTradeRow = -1;
    box.mode = kListMode;
    box.view = 0;
}

void ClickMenu(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    struct Choice {
        int32_t kind;
        const char* command;
    };
    // The order must match kMenuEntries, since the index of the entry clicked picks the choice. It
    // differs from the order of the kinds: coins, kind 2, stand before contribution, kind 1.
    static constexpr Choice kChoices[] = {{TRADE_EK, "/tradeek"},
                                          {TRADE_COIN, "/tradecoin"},
                                          {TRADE_CONTRIB, "/tradecontrib"},
                                          {TRADE_MAJESTICS, "/trademajs"},
                                          {TRADE_BALLS, nullptr}};
    const int entry = EntryUnder(box, static_cast<int>(std::size(kChoices)), mouseX, mouseY);
    if (entry < 0) return;
    const Choice& choice = kChoices[entry];
    // The balls page has fixed entries, so it is shown at once and no request is counted.
    if (choice.command == nullptr) {
        game.tradeListKind = choice.kind;
    } else {
        AskForList(game, choice.kind, choice.command);
    }
    PlayClickSound(game);
}

void StartAmountEntry(CGame& game) {
    const CDialogBox& ball = game.dialogs[DLG_TRADE_BALL_CONFIRM];
    // The entry starts at the spot where DrawBall writes the amount, and its limit is the size of
    // the buffer it fills.
    game.StartTextInput(ball.x + 70, ball.y + 50, sizeof game.tradeAmountText,
                        game.tradeAmountText);
}

void ClickBalls(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    if (OnRightButton(box, mouseX, mouseY)) {
        game.tradeListKind = TRADE_MENU;
        PlayClickSound(game);
        return;
    }
    const int entry = EntryUnder(box, static_cast<int>(std::size(kBallEntries)), mouseX, mouseY);
    if (entry < 0) return;
    // The entry is started after the dialog is opened: it is placed by that box's position, and
    // the dialog has an everyOpen hook concerned with text entry.
    game.OpenDialogBox(DLG_TRADE_BALL_CONFIRM, 0, 0, 0, nullptr);
    // Kinds count from 1: "Coins" is entry 1, so it becomes kind 2, and DrawBall reads
    // kBallNames[1], "Coin Ball".
    game.tradeBallKind = entry + 1;
    StartAmountEntry(game);
    PlayClickSound(game);
}

void ClickConfirm(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    if (OnRightButton(box, mouseX, mouseY)) {
        box.mode = kListMode;
        PlayClickSound(game);
        return;
    }
    if (!OnLeftButton(box, mouseX, mouseY)) return;
    const CTradeOffer* const offer = ChosenOffer(game);
    if (offer == nullptr) {
        box.mode = kListMode;
        return;
    }
    // The quantity is held again at the press, because the bag may have changed since the last
    // frame stored it.
    game.tradeAmount = HeldQuantity(game, *offer, box.values[kQuantityValue]);
    // The row sent is the position in the list as received, headings included.
    SendTradeBuy(game, game.tradeListKind, game.selectedTradeRow, game.tradeAmount);
    PlayClickSound(game);
    game.CloseDialogBox(DLG_TRADES);
}

void ClickList(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    if (OnRightButton(box, mouseX, mouseY)) {
        // The old list stays in memory behind the menu until AskForList clears it. An answer that
        // comes meanwhile is dropped, because the kind no longer matches the page that asked.
        game.tradeListKind = TRADE_MENU;
        PlayClickSound(game);
        return;
    }
    const int k = RowUnder(box, mouseX, mouseY);
    if (k < 0) return;
    const int row = box.view + k;
    // RowUnder knows only the window, so a press below the end of a short list is turned away
    // here, before the list is indexed.
    if (row < 0 || static_cast<size_t>(row) >= game.tradeList.size()) return;
    if (IsHeading(game.tradeList[static_cast<size_t>(row)])) return;
    game.selectedTradeRow = row;
    box.mode = kConfirmMode;
    PlayClickSound(game);
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Trades(game);
    if (game.tradeListKind == TRADE_MENU) {
        ClickMenu(game, box, mouseX, mouseY);
    } else if (game.tradeListKind == TRADE_BALLS) {
        ClickBalls(game, box, mouseX, mouseY);
    } else if (box.mode == kConfirmMode) {
        ClickConfirm(game, box, mouseX, mouseY);
    } else {
        ClickList(game, box, mouseX, mouseY);
    }
}

// The first number given on opening becomes the scroll position, while box.mode is always set to
// the list. The page itself, game.tradeListKind, is not touched here.
int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    box.view = static_cast<int16_t>(mode);
    box.mode = kListMode;
    return kOpenGoesOn;
}

// A list asked for before the close fills nothing when it comes: the dialog opens again on
// its menu, and its pages ask anew.
void CleanUp(CGame&, CDialogBox& box) {
    // The answers are still on their way, so they are marked stale rather than wiped out;
    // otherwise the first late one would be taken for the answer to the next request.
    ListsDue(box).Drop();
}

// No list asked for on the last connection is still due.
void ForNewCharacter(CDialogBox& box) {
    // Here the counts are cleared altogether: answers from an ended connection will not come, and
    // waiting for them would make the first lists of the new one be dropped.
    ListsDue(box).Forget();
    box.extras[kListAsked] = 0;
}

// ---- The ball conversion ----

bool BallKindShown(const CGame& game) {
    // Guards the index into kBallNames. With a kind outside 1..4 the dialog draws only its frame
    // and title, and ignores clicks.
    return game.tradeBallKind >= 1 && game.tradeBallKind <= 4;
}

void DrawBall(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_TRADE_BALL_CONFIRM];
    game.DarkenBox(box.x, box.y, box.x + box.width, box.y + box.height);
    game.DrawBoxOutline(box.x, box.y, box.width, box.height);
    const Rgb c = kBallText;
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Confirm Operation", c);
    if (!BallKindShown(game)) return;
    Centred(game, box.x + 5, box.x + box.width - 5, box.y + 27, kBallNames[game.tradeBallKind - 1],
            c);
    DrawAmountBox(game, box.x + 65, box.y + 45);
    game.DrawShadowedText(box.x + 70, box.y + 50, game.tradeAmountText, c);
    game.DrawButton(box.x, box.y, mouseX, mouseY, 15, 90, "Get");
    game.DrawButton(box.x, box.y, mouseX, mouseY, 163, 90, "Cancel");
}

void ClickBall(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_TRADE_BALL_CONFIRM];
    if (!BallKindShown(game)) return;
    // The area of the frame drawn by DrawAmountBox: a press in it starts the typing again, for
    // instance after a refused amount.
    if (InsideBox(mouseX, mouseY, box.x + 65, box.y + 45, box.x + 185, box.y + 65)) {
        StartAmountEntry(game);
        PlayClickSound(game);
    } else if (InsideBox(mouseX, mouseY, box.x + 15, box.y + 90, box.x + 90, box.y + 110)) {
        // The entry is ended before the text is checked and sent. When the amount is refused the
        // dialog stays open with the text kept, but no longer takes typing.
        game.EndTextInput();
        if (!IsValidAmountText(game.tradeAmountText)) {
            game.AddEventLine("Error. Invalid Contribution amount.", 0, 1);
            return;
        }
        // The check above leaves 1 to 8 digits, so the number is at most 99,999,999 and the
        // conversion cannot overflow.
        SendConvertBalls(game, game.tradeBallKind, std::atoi(game.tradeAmountText));
        game.CloseDialogBox(DLG_TRADE_BALL_CONFIRM);
        PlayClickSound(game);
    } else if (InsideBox(mouseX, mouseY, box.x + 163, box.y + 90, box.x + 239, box.y + 110)) {
        game.EndTextInput();
        game.CloseDialogBox(DLG_TRADE_BALL_CONFIRM);
        PlayClickSound(game);
    }
}

}  // namespace

bool StringStartsWith(const char* text, const char* prefix) {
    // A null or empty prefix matches any text, even a null one, so this test has to come before
    // the test of the text.
    if (prefix == nullptr || prefix[0] == '\0') return true;
    if (text == nullptr) return false;
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsValidAmountText(const char* text) {
    if (text == nullptr) return false;
    // Looking at nine characters is enough to tell eight from too many: "12345678" gives 8 and
    // passes, a ninth digit gives 9 and fails. A leading zero is refused too, which rules out both
    // "0" and "05".
    const size_t length = strnlen(text, 9);
    if (length == 0 || length > 8 || text[0] == '0') return false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

void DrawAmountBox(CGame& game, int x, int y) {
    game.DrawFrameLine(1, 120, x, y);
    game.DrawFrameLine(1, 120, x, y + 22);
    game.DrawFrameLine(2, 22, x, y);
    // One pixel longer than the left side, so that it closes the corner where the bottom line
    // ends.
    game.DrawFrameLine(2, 23, x + 120, y);
}

void OnMsgTradeList(CGame& game, const uint8_t* body, uint32_t length) {
    // The answer ends the oldest request still due; it fills the list only when that request is
    // the newest and its page is still shown.
    CDialogBox& box = Trades(game);
    // This comes before the page is looked at, since every answer must be counted off even if it
    // is not shown. If the coins are asked for while the kills are still due, the first answer is
    // counted as stale and the second one fills the list.
    if (!ListsDue(box).Take()) return;
    if (game.dialogOpen[DLG_TRADES] == 0 || game.tradeListKind != box.extras[kListAsked]) return;
    MessageCursor c(body, length);
    const int32_t count = ReadI32(c);
    game.tradeList.clear();
    // The count in the message is not used as it stands: the loop runs only over as many records
    // of kOfferBytes as are reported present.
    const size_t present = RecordsPresent(count, c, kOfferBytes);
    for (size_t k = 0; k < present; ++k) {
        CTradeOffer offer;
        // The fields are read in the order they are sent. The last byte of the name is left out of
        // the read, for the terminator.
        GetText(c, offer.name, sizeof offer.name - 1);
        offer.price = ReadI32(c);
        offer.sprite = ReadI16(c);
        offer.spriteFrame = ReadI16(c);
        offer.colour = ReadI16(c);
        game.tradeList.push_back(offer);
    }
    // The row of the confirmation named the earlier list: a new list shows its own page.
    game.selectedTradeRow = -1;
    box.mode = kListMode;
}

namespace {

// A list page's scroll bar takes the press instead of the box; the menu, the balls page and the
// confirmation have none.
bool OnThumb(const CGame& game, const CDialogBox& box, int x, int y) {
    // The same tests that make Draw show the list, so the bar reacts only where DrawList has drawn
    // it.
    const bool listPage = game.tradeListKind != TRADE_MENU && game.tradeListKind != TRADE_BALLS &&
                          box.mode == kListMode;
    return listPage && OnListScrollBar(box, x, y);
}

}  // namespace

extern const DialogRow kDlgTradesRow = {
    .id = DLG_TRADES,
    .draw = Draw,
    .click = Click,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .onScrollThumb = OnThumb,
};

// The typed text belongs to the game, not to the box; entryText hands out the same buffer that
// StartAmountEntry fills and ClickBall checks.
extern const DialogRow kDlgTradeBallConfirmRow = {
    .id = DLG_TRADE_BALL_CONFIRM,
    .draw = DrawBall,
    .click = ClickBall,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .entryText = [](const CGame& game) -> const char* { return game.tradeAmountText; },
    .layout = &kBallLayout,
};

bool TradeBallAmountOpen(const CGame& game) {
    return game.dialogOpen[DLG_TRADE_BALL_CONFIRM] != 0;
}
