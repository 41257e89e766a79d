// The quest offers (DLG_QUEST_OFFERS): the hunting quests the server offers, grouped into
// contribution and items quests, one chosen in detail and accepted; and what the quest lists
// share (the scrolled rows, the reward tooltip, the split of run-together names).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/game.h"
#include "features/features.h"
#include "features/quest_lists.h"
#include "kit/answers_due.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "net/net.h"

namespace {

// The bytes of one quest offered.
constexpr size_t kQuestOfferBytes = 76;

constexpr DialogLayout kLayout = {353, 339, {{100, 50}, {100, 50}, {100, 50}}};

// The two pages are values of box.mode. Draw and Click pick their branch by it, so a box in any
// other mode shows only its shade and title and takes no clicks.
constexpr int kPageList = 0;
constexpr int kPageOffer = 1;
// Measured from the dialog's top edge: visible row i starts at 75 + kQuestRowPitch * i, for
// drawing and for the mouse alike.
constexpr int kFirstRowTop = 75;
// Quest id 99 still belongs to the contribution group, 100 is the first items quest. Grouping, the
// splitting of names and the "Mob: Multiple" line all go by this one bound.
constexpr int16_t kFirstItemsQuest = 100;
constexpr int kWheelPerRow = 60;
// A double, so that the thumb's place in ScrollQuestList is not worked out in whole numbers;
// DragQuestList casts it to int for the same band.
constexpr double kScrollBand = 274.0;
// The scroll track of a list longer than the dialog shows, drawn 100 right of its corner.
constexpr int kScrollTrackFrame = 3;

enum class RowKind { kBlank, kHeading, kLowOffer, kHighOffer };
// On a heading, offer is 0 for contribution and 1 for items instead of an index, and on a blank
// row it is -1. Check kind before using it on offeredQuests.
struct OfferRow {
    RowKind kind;
    int offer;  // the index into offeredQuests of an offer row
};

// The blank row and heading of each group present, then its offers in list order.
std::vector<OfferRow> BuildRows(const CGame& game) {
    std::vector<OfferRow> rows;
    const std::vector<CQuestOffer>& offers = game.offeredQuests;
    // Two passes over the offers keep contribution quests first. Ids 5, 120, 7 give seven rows:
    // blank, heading, offers 0 and 2, then blank, heading, offer 1.
    for (const bool high : {false, true}) {
        const auto inGroup = [high](const CQuestOffer& o) {
            return (o.questId >= kFirstItemsQuest) == high;
        };
        // A group without offers gets no heading either, so an empty list gives no rows at all.
        if (std::none_of(offers.begin(), offers.end(), inGroup)) continue;
        rows.push_back({RowKind::kBlank, -1});
        rows.push_back({RowKind::kHeading, high ? 1 : 0});
        for (size_t i = 0; i < offers.size(); ++i) {
            if (inGroup(offers[i])) {
                rows.push_back(
                    {high ? RowKind::kHighOffer : RowKind::kLowOffer, static_cast<int>(i)});
            }
        }
    }
    return rows;
}

// In spite of its name, selectedQuestRow counts offers, not displayed rows: Click stores an index
// into offeredQuests there, with headings and blanks left out. Callers handle a null result.
const CQuestOffer* ChosenOffer(const CGame& game) {
    return ChosenQuestEntry(game.offeredQuests, game.selectedQuestRow);
}

// The offer under the mouse among the visible rows (a heading or a blank row is none); -1 none.
int HoveredOffer(const CGame& game, const std::vector<OfferRow>& rows, int mx, int my) {
    const int index =
        HoveredQuestRow(game.dialogs[DLG_QUEST_OFFERS], rows.size(), kFirstRowTop, mx, my);
    if (index < 0) return -1;
    const OfferRow& row = rows[static_cast<size_t>(index)];
    // Without the test of kind, a heading's 0 or 1 would pass for the first or second offer.
    return row.kind == RowKind::kLowOffer || row.kind == RowKind::kHighOffer ? row.offer : -1;
}

void DrawList(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_QUEST_OFFERS];
    QuestListText(game, box.x + 23, box.y + 33, "Quest list", kAmber);
    QuestListText(game, box.x + kQuestNameColumn, box.y + 55, "Mob", kAmber);
    QuestListText(game, box.x + kQuestCountColumn, box.y + 55, "Kills", kAmber);
    QuestListText(game, box.x + kQuestMapColumn, box.y + 55, "Map", kAmber);
    const std::vector<OfferRow> rows = BuildRows(game);
    const int rowCount = static_cast<int>(rows.size());
    // Scrolling comes before the hover test and the row loop. box refers to the same record that
    // is changed here, so both already work with the new view.
    ScrollQuestList(game, game.dialogs[DLG_QUEST_OFFERS], rowCount, wheel);
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    const int hovered = HoveredOffer(game, rows, mx, my);
    for (int i = 0; i < kQuestListShown; ++i) {
        const int index = box.view + i;
        if (index < 0 || index >= rowCount) break;
        const OfferRow& row = rows[static_cast<size_t>(index)];
        const int top = kFirstRowTop + kQuestRowPitch * i;
        // The skipped row still takes up its height, because top is worked out from i and not from
        // what was drawn.
        if (row.kind == RowKind::kBlank) continue;
        if (row.kind == RowKind::kHeading) {
            QuestListCentred(game, box, top + 2,
                             row.offer == 0 ? "Contribution Quest" : "Items Quest", kAmber);
            continue;
        }
        const CQuestOffer& offer = game.offeredQuests[static_cast<size_t>(row.offer)];
        const Rgb c = row.offer == hovered && OnQuestRow(mx, my, top) ? kAmber : kWhite;
        char name[32];
        // Only items quests have their mob name split, so "StoneGolem" shows as "Stone Golem"; a
        // contribution quest's name is shown as received. Both are cut to 31 characters by the
        // buffer.
        if (row.kind == RowKind::kHighOffer) {
            SplitCamelCase(offer.mobName, name, sizeof name);
        } else {
            std::snprintf(name, sizeof name, "%s", offer.mobName);
        }
        char kills[16];
        std::snprintf(kills, sizeof kills, "%d", offer.kills);
        QuestListText(game, box.x + kQuestNameColumn, box.y + top, name, c);
        QuestListText(game, box.x + kQuestCountColumn, box.y + top, kills, c);
        QuestListText(game, box.x + kQuestMapColumn, box.y + top, offer.mapName, c);
    }
    // Drawn after the whole loop, so that no later row is painted over the tooltip.
    if (hovered >= 0) {
        DrawRewardTooltip(game, mouseX, mouseY,
                          game.offeredQuests[static_cast<size_t>(hovered)].reward);
    }
    // The drag comes last: a view it changes is shown from the next draw on.
    DragQuestList(game, game.dialogs[DLG_QUEST_OFFERS], rowCount, mouseX, mouseY, leftButton);
}

void DrawOffer(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_QUEST_OFFERS];
    const CQuestOffer* const offer = ChosenOffer(game);
    // With no offer chosen the page still has its two buttons, so Cancel can lead back to the
    // list.
    if (offer != nullptr) {
        QuestListCentred(game, box, 50, "Reward", kAmber);
        char text[64];
        // The limit is 32, not the size of text, which cuts the reward to 31 characters as in the
        // tooltip.
        SplitCamelCase(offer->reward, text, 32);
        QuestListCentred(game, box, 75, text, kLightGrey);
        // The detail page names no single mob for an items quest, while its row in the list does
        // show mobName.
        if (offer->questId >= kFirstItemsQuest) {
            std::snprintf(text, sizeof text, "Mob: Multiple");
        } else {
            std::snprintf(text, sizeof text, "Mob: %s", offer->mobName);
        }
        QuestListCentred(game, box, 150, text, kLightGrey);
        std::snprintf(text, sizeof text, "Map: %s", offer->mapName);
        QuestListCentred(game, box, 175, text, kLightGrey);
        std::snprintf(text, sizeof text, "Kills: %d", offer->kills);
        QuestListCentred(game, box, 200, text, kLightGrey);
    }
    // The button corners (30, 290) and (246, 290) are repeated in Click's hit boxes, which are 75
    // wide and 21 high. Move them together.
    game.DrawButton(box.x, box.y, mouseX, mouseY, 30, 290, "Accept");
    game.DrawButton(box.x, box.y, mouseX, mouseY, 246, 290, "Cancel");
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_QUEST_OFFERS];
    game.DrawDialogShade(box.x, box.y, DLG_QUEST_OFFERS);
    // The title is drawn twice, the second time one pixel lower and tinted, which leaves an edge
    // of the first showing.
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Quest List", kUntinted);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 4, "Quest List", kOffWhite);
    if (box.mode == kPageList) {
        DrawList(game, mouseX, mouseY, wheel, leftButton);
    } else if (box.mode == kPageOffer) {
        DrawOffer(game, mouseX, mouseY);
    }
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_QUEST_OFFERS];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (box.mode == kPageList) {
        // The rows are built afresh from the current offers, and the view left by the last draw
        // decides which of them lies under the mouse.
        const int offer = HoveredOffer(game, BuildRows(game), mx, my);
        if (offer < 0) return;
        game.selectedQuestRow = offer;
        box.mode = kPageOffer;
        PlayClickSound(game);
        return;
    }
    if (box.mode != kPageOffer) return;
    // Cancel only turns the page. Nothing is sent, and selectedQuestRow keeps its value until
    // another row is clicked or a new list comes.
    if (InsideBox(mx, my, 246, 290, 321, 311)) {
        box.mode = kPageList;
        PlayClickSound(game);
    } else if (InsideBox(mx, my, 30, 290, 105, 311)) {
        // The selection is checked again: a list that came since may not hold it any more.
        const CQuestOffer* const offer = ChosenOffer(game);
        if (offer == nullptr) return;
        // The server is told the quest's id, since the index is only a place in this client's
        // list.
        SendQuestAccept(game, offer->questId);
        PlayClickSound(game);
        box.mode = kPageList;
    }
}

// Each set-up starts at the top of the list, on the page the opener asks for; AskForQuestOffers
// passes 0, the list page.
int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    box.view = 0;
    return kOpenGoesOn;
}

// The list from count records of the cursor, which the message holds whole.
void LoadQuestOffers(CGame& game, MessageCursor& c, size_t count) {
    std::vector<CQuestOffer> offers(count);
    // The cursor moves on with each read, so these reads must keep the order of the fields in the
    // record; swapping two would shift the meaning of what follows.
    for (CQuestOffer& offer : offers) {
        ReadQuestNames(c, offer);
        offer.kills = ReadI32(c);
        offer.value = ReadI32(c);
        GetTextField(c, offer.reward);
    }
    // The old vector's contents are replaced here, so a pointer got from ChosenOffer must not be
    // kept across a new list.
    game.offeredQuests = std::move(offers);
    // A new list puts the dialog back on its list, with nothing chosen.
    game.selectedQuestRow = -1;
    game.dialogs[DLG_QUEST_OFFERS].mode = kPageList;
}

}  // namespace

// Puts a space before each capital that directly follows a small letter: "GiantFrog" becomes
// "Giant Frog", while "HPPotion" stays whole. The result is built in scratch first, so source and
// destination may be the same buffer. A null source gives an empty string; a null destination or
// size 0 writes nothing.
void SplitCamelCase(const char* source, char* destination, size_t size) {
    if (destination == nullptr || size == 0) return;
    char scratch[64];
    size_t written = 0;
    // The cast is needed because islower and isupper are undefined for negative values, which a
    // plain char above 127 can be.
    const auto lower = [](char ch) { return std::islower(static_cast<unsigned char>(ch)) != 0; };
    const auto upper = [](char ch) { return std::isupper(static_cast<unsigned char>(ch)) != 0; };
    for (size_t i = 0; source != nullptr && source[i] != '\0' && written < 62; ++i) {
        if (i > 0 && upper(source[i]) && lower(source[i - 1])) scratch[written++] = ' ';
        // One pass can write two characters. With written at 61, the space makes it 62 and the
        // letter is left out, so the terminator goes to scratch[62], inside the 64.
        if (written >= 62) break;
        scratch[written++] = source[i];
    }
    scratch[written] = '\0';
    // Leaves room for the terminator: 40 characters for a buffer of 32 are cut to 31.
    const size_t n = std::min(written, size - 1);
    std::memmove(destination, scratch, n);
    destination[n] = '\0';
    destination[size - 1] = '\0';
}

// Only these two spellings and the empty string count as no reward; "NONE" would be shown as one.
// The pointer is read at once, so it must not be null.
bool IsNoReward(const char* reward) {
    return reward[0] == '\0' || std::strcmp(reward, "none") == 0 ||
           std::strcmp(reward, "None") == 0;
}

// Takes coordinates relative to the dialog. All bounds are strict, so x runs from 21 to 326 and
// the pixel line at rowTop itself belongs to no row.
bool OnQuestRow(int mx, int my, int rowTop) {
    return mx > 20 && mx < 327 && my > rowTop && my < rowTop + kQuestRowPitch;
}

// Gives the index in the whole list, not the place on screen: with view 4, the third visible row
// gives 6. The caller must pass the same firstRowTop it draws with.
int HoveredQuestRow(const CDialogBox& box, size_t rowCount, int firstRowTop, int mx, int my) {
    for (int i = 0; i < kQuestListShown; ++i) {
        const int index = box.view + i;
        if (index < 0 || static_cast<size_t>(index) >= rowCount) break;
        if (OnQuestRow(mx, my, firstRowTop + kQuestRowPitch * i)) return index;
    }
    return -1;
}

void QuestListText(CGame& game, int x, int y, const char* text, Rgb colour) {
    game.DrawShadowedText(x, y, text, colour);
}

void QuestListCentred(CGame& game, const CDialogBox& box, int top, const char* text, Rgb colour) {
    game.DrawCenteredText(box.x, box.x + box.width, box.y + top, text, colour);
}

// The order matters: the wheel moves the view, the limits are applied, and only then is the thumb
// placed, so it shows the view the rows are drawn with.
void ScrollQuestList(CGame& game, CDialogBox& box, int rows, int wheel) {
    const bool scrolled = rows > kQuestListShown;
    if (scrolled)
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 100, box.y, kScrollTrackFrame, 0, 0);
    // Only the topmost dialog takes the wheel, so lists lying under it do not scroll along.
    if (game.TopmostDialog() == DialogIdOf(game, box) && wheel != 0) {
        // A wheel value of 120 moves the view up two rows and -60 moves it down one; under 60
        // either way the whole-number division gives 0.
        box.view = static_cast<int16_t>(box.view - wheel / kWheelPerRow);
        ConsumeWheel(game);
    }
    if (box.view < 0) box.view = 0;
    if (scrolled && box.view > rows - kQuestListShown) {
        box.view = static_cast<int16_t>(rows - kQuestListShown);
    }
    if (scrolled) {
        // Adding 0.5 rounds to the nearest pixel. With 10 rows more than fit, view 3 gives 82.2
        // and so 82, and view 10 gives the full 274. The divisor is above zero because scrolled
        // holds.
        const int thumb = static_cast<int>(box.view * kScrollBand / (rows - kQuestListShown) + 0.5);
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + 342, box.y + 35 + thumb,
                                 BOX_LIST_THUMB, 0, 0);
    }
}

void DragQuestList(CGame& game, CDialogBox& box, int rows, int mouseX, int mouseY, int leftButton) {
    const int last = rows - kQuestListShown;
    // bandTop and band repeat the 35 and the kScrollBand that ScrollQuestList places the thumb
    // with; if they differ, the thumb no longer sits where it is dragged.
    const ListThumbBar bar = {.area = {334, 40, 346, 320},
                              .bandTop = 35,
                              .band = static_cast<int>(kScrollBand),
                              .rounded = false,
                              .letGoOffBar = false};
    if (const std::optional<int> view =
            DragListThumb(game, box, last, bar, mouseX, mouseY, leftButton)) {
        box.view = static_cast<int16_t>(std::min(last, *view));
    }
}

// The frame is 200 wide and 20 high, the same area that DrawRewardTooltip darkens before calling
// this.
void DrawQuestTextBox(CGame& game, int x, int y) {
    game.DrawFrameLine(1, 200, x, y);
    game.DrawFrameLine(1, 200, x, y + 20);
    game.DrawFrameLine(2, 20, x, y);
    game.DrawFrameLine(2, 21, x + 200, y);
}

// The box sits just above the pointer, from 21 to 1 pixels over it. It is darkened first, then
// framed, then written on, as each step paints over the one before.
void DrawRewardTooltip(CGame& game, int mouseX, int mouseY, const char* reward) {
    if (IsNoReward(reward)) return;
    game.DarkenBox(mouseX, mouseY - 21, mouseX + 200, mouseY - 1);
    DrawQuestTextBox(game, mouseX, mouseY - 21);
    char text[32];
    SplitCamelCase(reward, text, sizeof text);
    game.DrawCenteredText(mouseX, mouseX + 200, mouseY - 19, text, kLightGrey);
}

namespace {

// The record's extras: the lists asked for and not yet answered. Each "/getquests" sent is one
// request (a press that only raises the dialog asks for nothing); the list names none, and the
// answers due when the dialog closes are dropped.
constexpr size_t kListsDue = 0;
constexpr size_t kListsStale = 1;

// The counts themselves stay in box.extras; callers make this object anew for each step and do not
// keep it.
AnswersDue ListsDue(CDialogBox& box) {
    return {box.extras[kListsDue], box.extras[kListsStale]};
}

void CleanUp(CGame&, CDialogBox& box) {
    ListsDue(box).Drop();
}

// No list asked for on the last connection is still due.
void ForNewCharacter(CDialogBox& box) {
    ListsDue(box).Forget();
}

}  // namespace

// Without extern, a const at namespace scope would be visible in this source file alone. The
// handlers above have no outside linkage and are reached through this row.
extern const DialogRow kDlgQuestOffersRow = {
    .id = DLG_QUEST_OFFERS,
    .draw = Draw,
    .click = Click,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
};

void AskForQuestOffers(CGame& game) {
    game.SendChatCommand("/getquests");
    // The request must be counted, or OnMsgQuestOffers finds nothing due and ignores the list when
    // it comes.
    ListsDue(game.dialogs[DLG_QUEST_OFFERS]).Ask();
    game.OpenDialogBox(DLG_QUEST_OFFERS, 0, 0, 0, nullptr);
}

// The list answers the newest request while the dialog shows: with none asked for, or one asked
// before the close, it changes nothing.
void OnMsgQuestOffers(CGame& game, const uint8_t* body, uint32_t length) {
    MessageCursor c(body, length);
    const int16_t count = ReadI16(c);
    // The answer is counted off before the dialog is looked at, so one that arrives while it is
    // closed still uses up its request.
    if (!ListsDue(game.dialogs[DLG_QUEST_OFFERS]).Take()) return;
    if (game.dialogOpen[DLG_QUEST_OFFERS] == 0) return;
    // LoadQuestOffers sizes its vector and its reads by this figure, not by the count the message
    // claims.
    const size_t present = RecordsPresent(count, c, kQuestOfferBytes);
    LoadQuestOffers(game, c, present);
}
