// The city hall (DLG_CITY_HALL): the city hall menu and the officer menu with their pages
// (citizenship, prize gold, hero and Dark Knight items, play mode, quest cancelling, the
// teleport list) and the server's answers on citizenship and teleports.
#include <cstdio>
#include <cstring>
#include <span>

#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/live_rows.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

// Runs one dialog as a set of pages: box.mode names the page, Draw and Click both switch on it,
// and a click changes the mode, sends a request or opens and closes dialogs. The pointer is first
// turned into an offset from the box corner, which the hit tests expect. Where a page has a row
// table, drawing and clicking both walk it, so text and hit area stay together. box.values[0]
// carries a choice from a list page to its question page. Citizenship answers and teleport lists
// are taken only while a request waits, counted in extras[0] or marked by teleportCount -1.
constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

// These values are stored in box.mode. A mode without a case draws only the shade and the title
// and ignores clicks, so a new page needs a case in both Draw and Click.
enum Page : int16_t {
    kMenu = 0,
    kCitizenshipOffer = 1,
    kCitizenshipWaiting = 2,
    kCitizenshipGranted = 3,
    kCitizenshipRefused = 4,
    kPrizeGold = 5,
    kHeroItems = 7,
    kQuestCancel = 8,
    kPlayMode = 9,
    kTeleports = 10,
    kItemConfirm = 11,
    kDarkKnightItems = 12,
    kQuestCancelList = 13,
    kOfficerMenu = 20,
    kEditionHeroItems = 21,
};

// Splits the item numbers into two ranges: the hero rows use 1 to 7, the edition rows 101 to 106.
// The confirmation page tells from the number alone whether to show the cost and which list to
// return to.
constexpr int kEditionItemsFrom = 100;
// The record's value holding what a question page asks about: the hero item's number, or the
// quest slot to cancel + 1.
constexpr int kChoiceSlot = 0;
// 1 while the cancel pages stand in for the quest list, which comes back when they end.
constexpr int kFromQuestListSlot = 1;
// The record's extras: the citizenship requests sent and not yet answered; an answer with none
// waiting grants or refuses nothing.
constexpr size_t kCitizenshipsWaiting = 0;
// The figure is also written out in the texts of the edition page and the item confirmation, which
// must change with it.
constexpr int32_t kEditionItemKills = 20000;
// The upper limit on the records OnMsgTeleportList stores. It must not exceed the length of
// game.teleportDestinations.
constexpr int kTeleportTable = 37;

// An entry the player can choose.
constexpr Rgb kAvailable = kGold;
constexpr Rgb kGreyed = {60, 60, 60};
constexpr Rgb kEmptySlot = {25, 25, 25};

// Takes offsets from the box corner, not screen positions. The rectangles here and in OnNo start
// where YesNoButtons draws the sprites, at (30, 292) and (154, 292), so both places must move
// together.
bool OnYes(int mx, int my) {
    return InsideBox(mx, my, 30, 292, 104, 312);
}
bool OnNo(int mx, int my) {
    return InsideBox(mx, my, 154, 292, 228, 312);
}
// The OK button lights and takes clicks only strictly between its top and bottom.
bool OnOk(int mx, int my) {
    return mx >= 154 && mx <= 228 && my > 292 && my < 312;
}
// A menu row's band: edges excluded.
bool InBand(int mx, int my, int top, int bottom) {
    // Because the edges are excluded, neighbouring bands can share a border: y 95 belongs neither
    // to the band 70 to 95 nor to the band 95 to 120.
    return mx > 35 && mx < 220 && my > top && my < bottom;
}
// An item row's band: edges included.
bool InItemRow(int mx, int my, int top) {
    return InsideBox(mx, my, 35, top, 220, top + 15);
}

void Centred(CGame& game, const CDialogBox& box, int top, const char* text, Rgb c = kWhite) {
    game.DrawCenteredText(box.x, box.x + box.width, box.y + top, text, c);
}
// A menu row's label, drawn once: only the item confirmation thickens its label.
void RowLabel(CGame& game, const CDialogBox& box, int top, const char* text, Rgb c) {
    game.DrawCenteredText(box.x, box.x + box.width, box.y + top, text, c);
}
// The caller chooses the colour of an unavailable row. Pages that pass white show such a row in
// the same colour as a hovered available one; only gold marks a row that can be chosen and is not
// under the pointer.
Rgb RowColour(bool available, bool hovered, Rgb unavailable) {
    if (!available) return unavailable;
    return hovered ? kWhite : kAvailable;
}

void YesNoButtons(CGame& game, const CDialogBox& box, int mx, int my) {
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + 30, box.y + 292,
                             ButtonFrame(BUTTON_YES, OnYes(mx, my)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + 154, box.y + 292,
                             ButtonFrame(BUTTON_NO, OnNo(mx, my)), 0, 0);
}

// ---- The city hall menu ----

bool Citizen(const CGame& g) {
    return g.isCitizen != 0;
}
bool NoCrusade(const CGame& g) {
    return g.crusadeActive == 0;
}

// Declared ahead because the row actions in kMenuRows call these two functions, while their
// definitions follow the table.
void AskTeleportList(CGame& game, CDialogBox& box);
void OpenQuestOffers(CGame& game);

// One row of the menu. Drawing and clicking test different conditions on purpose on some
// rows; the table lists the rows in the order the click tests them.
struct MenuRow {
    // Measured from the top of the box, like the band below. Text and band are separate values, so
    // moving a row means changing both.
    int textTop;
    const char* text;
    // Decides the colour alone; whether a click is taken is up to clickAccepted.
    bool (*drawnAvailable)(const CGame&);
    int bandTop, bandBottom;
    bool (*clickAccepted)(const CGame&);
    // Returns false when the click ends here.
    bool (*act)(CGame&, CDialogBox&);
};

// Two bands overlap: y 242 lies both in Trade Items (240 to 257) and in Crusade mode (220 to 245).
// The order of the rows therefore matters as well as their positions.
constexpr MenuRow kMenuRows[] = {
    {70, "Citizenship request.", [](const CGame& g) { return !Citizen(g); }, 70, 95,
     [](const CGame& g) { return !Citizen(g); },
     [](CGame& game, CDialogBox& box) {
         box.mode = kCitizenshipOffer;
         PlayClickSound(game);
         return true;
     }},
    {95, "Take the Prize Gold.", [](const CGame& g) { return g.prizeGold > 0; }, 95, 120,
     [](const CGame& g) { return g.prizeGold > 0; },
     [](CGame& game, CDialogBox& box) {
         box.mode = kPrizeGold;
         PlayClickSound(game);
         return true;
     }},
    {120, "Take the HERO's items.",
     [](const CGame& g) { return g.enemyKills >= 100 && g.contribution >= 10; }, 120, 135,
     [](const CGame& g) { return g.enemyKills >= 100 && g.contribution >= 10; },
     [](CGame& game, CDialogBox& box) {
         // The row opens at 100 kills and 10 contribution, which is what the Hero's Hauberk asks.
         // The page then tests every item against its own requirement.
         box.mode = kHeroItems;
         PlayClickSound(game);
         return true;
     }},
    {240, "Trade Items", [](const CGame& g) { return g.level >= 51; }, 240, 257,
     [](const CGame&) { return true; },
     [](CGame& game, CDialogBox&) {
         // The row is drawn as available from level 51, but the click is taken at any level.
         ShowTradeList(game, 5);
         game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
         PlayClickSound(game);
         game.CloseDialogBox(DLG_CITY_HALL);
         return true;
     }},
    {145, "Quest List", [](const CGame&) { return true; }, 145, 170,
     [](const CGame&) { return true; },
     [](CGame& game, CDialogBox&) {
         // OpenQuestOffers closes the city hall, and the false below stops ClickMenu from testing
         // further rows.
         OpenQuestOffers(game);
         return false;
     }},
    {170, "Change the play mode.",
     [](const CGame& g) {
         // This test and the one for the click differ at exactly level 100: a combatant of that
         // level sees the row as unavailable, yet the click is taken. From 101 on both tests
         // refuse a combatant, while a civilian passes at any level.
         return NoCrusade(g) && Citizen(g) && (g.isHunter != 0 || g.level < 100);
     },
     170, 195,
     [](const CGame& g) {
         return NoCrusade(g) && Citizen(g) && !(g.level > 100 && g.isHunter == 0);
     },
     [](CGame& game, CDialogBox& box) {
         box.mode = kPlayMode;
         PlayClickSound(game);
         return true;
     }},
    {195, "Teleport List", [](const CGame& g) { return NoCrusade(g) && Citizen(g); }, 195, 220,
     Citizen,
     [](CGame& game, CDialogBox& box) {
         // During a crusade a citizen sees this row as unavailable, but the click test asks only
         // for citizenship, so the list is still requested.
         AskTeleportList(game, box);
         return true;
     }},
    {220, "Crusade mode", [](const CGame& g) { return !NoCrusade(g) && Citizen(g); }, 220, 245,
     [](const CGame& g) { return !NoCrusade(g); },
     [](CGame& game, CDialogBox&) {
         // The colour asks for a running crusade and citizenship, the click only for the crusade.
         // The city hall itself stays open.
         game.OpenDialogBox(DLG_CRUSADE_DUTY, 1, 0, 0, nullptr);
         PlayClickSound(game);
         return true;
     }},
    // The band reaches the last row our face's letters of the line reach.
    {260, "Take the Dk's items.", [](const CGame& g) { return g.level >= 180; }, 260, 273,
     [](const CGame& g) { return g.level >= g.maxLevel; },
     [](CGame& game, CDialogBox& box) {
         // The colour changes at level 180, while the click needs game.maxLevel; the two agree
         // only when that maximum is 180.
         box.mode = kDarkKnightItems;
         PlayClickSound(game);
         return true;
     }},
};

void AskTeleportList(CGame& game, CDialogBox& box) {
    box.mode = kTeleports;
    // -1 means that a list is awaited. DrawTeleports then shows the searching text, no stored row
    // is offered, and OnMsgTeleportList accepts an answer only in this state, so a request sent
    // without it would have its answer dropped.
    game.teleportCount = -1;
    SendTeleportListRequest(game);
    PlayClickSound(game);
}

void OpenQuestOffers(CGame& game) {
    game.CloseDialogBox(DLG_CITY_HALL);
    AskForQuestOffers(game);
    PlayClickSound(game);
}

void DrawMenu(CGame& game, const CDialogBox& box, int mx, int my) {
    for (const MenuRow& row : kMenuRows) {
        const bool hovered = InBand(mx, my, row.bandTop, row.bandBottom);
        RowLabel(game, box, row.textTop, row.text,
                 RowColour(row.drawnAvailable(game), hovered, kWhite));
    }
    Centred(game, box, 300, "Select the function you want.");
}

void ClickMenu(CGame& game, CDialogBox& box, int mx, int my) {
    for (const MenuRow& row : kMenuRows) {
        // The scan goes on after a row whose action returns true, so one click can reach more than
        // one row where bands overlap. The position alone is not enough: a row whose clickAccepted
        // fails is passed over.
        if (!InBand(mx, my, row.bandTop, row.bandBottom) || !row.clickAccepted(game)) continue;
        if (!row.act(game, box)) return;
    }
}

// ---- The officer menu ----

bool EditionItemsShown(const CGame& game) {
    // Decides both the colour of the Solvaine row and whether its click is taken, so here the two
    // cannot disagree.
    return game.alternateDialogSprites != 0;
}

void DrawOfficerMenu(CGame& game, const CDialogBox& box, int mx, int my) {
    RowLabel(game, box, 90, "Quest List", RowColour(true, InBand(mx, my, 90, 115), kGreyed));
    RowLabel(game, box, 120, "Teleport List", RowColour(true, InBand(mx, my, 120, 145), kGreyed));
    RowLabel(game, box, 150, "Take Solvaine HERO's Items",
             RowColour(EditionItemsShown(game), InBand(mx, my, 150, 175), kGreyed));
    Centred(game, box, 300, "Select the function you want.");
}

void ClickOfficerMenu(CGame& game, CDialogBox& box, int mx, int my) {
    // The three bands (90 to 115, 120 to 145, 150 to 175) have gaps between them, so the order of
    // these tests does not matter.
    if (InBand(mx, my, 90, 115)) {
        OpenQuestOffers(game);
    } else if (InBand(mx, my, 120, 145)) {
        AskTeleportList(game, box);
    } else if (InBand(mx, my, 150, 175) && EditionItemsShown(game)) {
        box.mode = kEditionHeroItems;
        PlayClickSound(game);
    }
}

// ---- Hero items ----

struct HeroItem {
    // The row takes the pointer from this offset down to 15 below it; the tables space their rows
    // 25 apart, so no two rows meet.
    int top;
    // Also copied to the confirmation page. In the hero table the text repeats the requirements,
    // so it must be changed together with kills and contribution.
    const char* label;
    int32_t kills;
    int32_t contribution;
    // The only part of the row that SendHeroItem receives.
    int number;
};
constexpr HeroItem kHeroItemRows[] = {
    {100, "Hero's Cape (EK 300)", 300, 0, 1},
    {125, "Hero's Helm (EK 150  Contri 20)", 150, 20, 2},
    {150, "Hero's Cap  (EK 100  Contri 20)", 100, 20, 3},
    {175, "Hero's Armor (EK 300 Contri 30)", 300, 30, 4},
    {200, "Hero's Robe (EK 200 Contri 20)", 200, 20, 5},
    {225, "Hero's Hauberk (EK 100 Contri 10)", 100, 10, 6},
    {250, "Hero's Leggings (EK 150 Contri 15)", 150, 15, 7},
};
constexpr HeroItem kEditionHeroItemRows[] = {
    {100, "Solvaine Hero Helm", kEditionItemKills, 0, 101},
    {125, "Solvaine Hero Cap", kEditionItemKills, 0, 102},
    {150, "Solvaine Hero Armor", kEditionItemKills, 0, 103},
    {175, "Solvaine Hero Robe", kEditionItemKills, 0, 104},
    {200, "Solvaine Hero Hauberk", kEditionItemKills, 0, 105},
    {225, "Solvaine Hero Leggings", kEditionItemKills, 0, 106},
};

bool Affordable(const CGame& game, const HeroItem& item) {
    // Both minimums must be met. With 150 kills and 15 contribution only the Hauberk (100 and 10)
    // and the Leggings (150 and 15) pass; the Helm fails because it asks for 20 contribution.
    return game.enemyKills >= item.kills && game.contribution >= item.contribution;
}

void ChooseHeroItem(CGame& game, CDialogBox& box, const HeroItem& item) {
    // The label is kept in CGame because the confirmation page knows the item only by its number.
    // snprintf cuts a label longer than the buffer and still ends it with a zero.
    std::memset(game.heroItemScratch, 0, sizeof game.heroItemScratch);
    std::snprintf(game.heroItemScratch, sizeof game.heroItemScratch, "%s", item.label);
    box.values[kChoiceSlot] = item.number;
    box.mode = kItemConfirm;
    PlayClickSound(game);
}

void DrawHeroItems(CGame& game, const CDialogBox& box, int mx, int my) {
    Centred(game, box, 40, "Enemy kill count should be at");
    Centred(game, box, 55, "least 300 to get a hero's cape.");
    Centred(game, box, 75, "Select the Item that you want.");
    for (const HeroItem& item : kHeroItemRows) {
        RowLabel(game, box, item.top, item.label,
                 RowColour(Affordable(game, item), InItemRow(mx, my, item.top), kWhite));
    }
}

void ClickHeroItems(CGame& game, CDialogBox& box, int mx, int my) {
    for (const HeroItem& item : kHeroItemRows) {
        // The same two tests colour the row in DrawHeroItems, so a row shown as unavailable
        // ignores the click.
        if (InItemRow(mx, my, item.top) && Affordable(game, item)) {
            ChooseHeroItem(game, box, item);
            return;
        }
    }
}

// The edition rows' bands exclude their edges.
bool InEditionRow(int mx, int my, int top) {
    // With the edges excluded, a row at 100 answers from 101 to 114, where a hero row at the same
    // place answers from 100 to 115.
    return InBand(mx, my, top, top + 15);
}

void DrawEditionHeroItems(CGame& game, const CDialogBox& box, int mx, int my) {
    Centred(game, box, 50, "Each item costs 20,000 EKs.", kAvailable);
    for (const HeroItem& item : kEditionHeroItemRows) {
        RowLabel(game, box, item.top, item.label,
                 RowColour(Affordable(game, item), InEditionRow(mx, my, item.top), kGreyed));
    }
    Centred(game, box, 300, "Select the function you want.");
}

void ClickEditionHeroItems(CGame& game, CDialogBox& box, int mx, int my) {
    // One test serves the whole page because every edition row has the same kill count and a
    // contribution of 0. A row with another price would need the test per row, as
    // DrawEditionHeroItems does through Affordable.
    if (game.enemyKills < kEditionItemKills) return;
    for (const HeroItem& item : kEditionHeroItemRows) {
        if (InEditionRow(mx, my, item.top)) {
            ChooseHeroItem(game, box, item);
            return;
        }
    }
}

void DrawItemConfirm(CGame& game, const CDialogBox& box, int mx, int my) {
    // The label is drawn twice, centred in two spans that are shifted by one pixel, which makes
    // its strokes one pixel wider.
    game.DrawCenteredText(box.x, box.x + box.width - 1, box.y + 125, game.heroItemScratch, kWhite);
    game.DrawCenteredText(box.x + 1, box.x + box.width, box.y + 125, game.heroItemScratch, kWhite);
    if (box.values[kChoiceSlot] >= kEditionItemsFrom)
        Centred(game, box, 145, "Cost: 20,000 EKs", kAvailable);
    Centred(game, box, 260, "Would you like to receive this item?");
    YesNoButtons(game, box, mx, my);
}

void ClickItemConfirm(CGame& game, CDialogBox& box, int mx, int my) {
    const bool edition = box.values[kChoiceSlot] >= kEditionItemsFrom;
    if (OnYes(mx, my)) {
        SendHeroItem(game, box.values[kChoiceSlot]);
        // After yes an edition item leads back to its list and a hero item to the main menu. No
        // leads back to the list the item was chosen from.
        box.mode = edition ? kEditionHeroItems : kMenu;
        PlayClickSound(game);
    } else if (OnNo(mx, my)) {
        box.mode = edition ? kEditionHeroItems : kHeroItems;
        PlayClickSound(game);
    }
}

// ---- Dark Knight items ----

struct DarkKnightRow {
    int top;
    // Evaluated at every draw, so the name follows the player's current strength and magic.
    const char* (*label)(const CGame&);  // null: the row is not drawn
    bool (*drawnAvailable)(const CGame&);
    bool (*clickAccepted)(const CGame&);
    int number;
};

bool Strength(const CGame& g, int at) {
    return g.strength >= at;
}

// The label may change with the player's stats, but the number at the end of a row is fixed, and
// SendDkItem receives only that number. A Rapier and a Sword are thus the same request, number 1.
const DarkKnightRow kDarkKnightRows[] = {
    {75, [](const CGame& g) { return Strength(g, 130) ? "Dark Knight Hammer" : nullptr; },
     [](const CGame& g) { return Strength(g, 130); },
     [](const CGame& g) { return Strength(g, 39); }, 8},
    {100,
     [](const CGame& g) {
         // Strength 39 to 129 reads Rapier, 130 and above reads Sword. Below 39 the name is Sword
         // too, but the row is then drawn as unavailable.
         return Strength(g, 39) && !Strength(g, 130) ? "Dark Knight Rapier" : "Dark Knight Sword";
     },
     [](const CGame& g) { return Strength(g, 39); }, [](const CGame& g) { return Strength(g, 39); },
     1},
    {125, [](const CGame&) { return "Dark Mage Wand"; }, [](const CGame&) { return true; },
     [](const CGame&) { return true; }, 2},
    {150,
     [](const CGame& g) {
         // Strength goes before magic: strength 90 with magic 150 reads Helm, strength 60 with
         // magic 150 reads Hat. With strength 60 and magic 100 the row reads Helm and is
         // unavailable.
         return !Strength(g, 85) && g.magic >= 130 ? "Dark Mage Hat" : "Dark Knight Helm";
     },
     [](const CGame& g) { return Strength(g, 85) || g.magic >= 130; },
     [](const CGame& g) { return Strength(g, 85) || g.magic >= 130; }, 3},
    {175,
     [](const CGame& g) {
         // Strength 30 to 99 reads ChainMail and 100 or more PlateMail. Below 30 the row reads
         // PlateMail and cannot be chosen.
         return Strength(g, 30) && !Strength(g, 100) ? "Dark Mage ChainMail"
                                                     : "Dark Knight PlateMail";
     },
     [](const CGame& g) { return Strength(g, 30); }, [](const CGame& g) { return Strength(g, 30); },
     4},
    {200, [](const CGame&) { return "Dark Mage Robe"; },
     [](const CGame& g) { return g.magic >= 100; }, [](const CGame& g) { return g.magic >= 100; },
     5},
    {225, [](const CGame&) { return "Dark Knight Hauberk"; },
     [](const CGame& g) { return Strength(g, 15); }, [](const CGame& g) { return Strength(g, 15); },
     6},
    {250, [](const CGame&) { return "Dark Knight Leggings"; },
     [](const CGame& g) { return Strength(g, 20); }, [](const CGame& g) { return Strength(g, 20); },
     7},
};

void DrawDarkKnightItems(CGame& game, const CDialogBox& box, int mx, int my) {
    // White as the page's other prompts: a dark ink does not read on the darkened world.
    Centred(game, box, 55, "Select the Item that you want.");
    for (const DarkKnightRow& row : kDarkKnightRows) {
        const char* const label = row.label(game);
        if (label == nullptr) continue;
        RowLabel(game, box, row.top, label,
                 RowColour(row.drawnAvailable(game), InItemRow(mx, my, row.top), kWhite));
    }
}

void ClickDarkKnightItems(CGame& game, CDialogBox& box, int mx, int my) {
    for (const DarkKnightRow& row : kDarkKnightRows) {
        if (!InItemRow(mx, my, row.top) || !row.clickAccepted(game)) continue;
        // No question page follows: the click sends the request at once and leads back to the main
        // menu.
        box.mode = kMenu;
        SendDkItem(game, row.number);
        PlayClickSound(game);
        return;
    }
}

// ---- Quest cancelling ----

constexpr int kCancelRowTops[3] = {100, 130, 160};
// Indexed by quest slot, in step with kCancelRowTops, kCancelQuestions and game.questSlots. A
// change of order in one needs the same change in the others.
constexpr const char* kCancelRowNames[3] = {"Contribution Quest", "Item Reward Quest",
                                            "Stated Reward Quest"};
constexpr const char* kCancelQuestions[3] = {"Contribution Quest?", "Item Reward Quest?",
                                             "Stated Reward Quest?"};

bool InCancelRow(int mx, int my, int top) {
    // Offsets 0 to 257 span the full 258 pixels of the box, so a click beside the text counts as
    // well.
    return InsideBox(mx, my, 0, top, 257, top + 15);
}

void CancelTitle(CGame& game, const CDialogBox& box) {
    game.DrawSpacedBitmapText(box.x + 70, box.y + 41, "Cancel Quest", kGold);
}

void DrawQuestCancelList(CGame& game, const CDialogBox& box, int mx, int my) {
    CancelTitle(game, box);
    for (int slot = 0; slot < 3; ++slot) {
        const int top = kCancelRowTops[slot];
        Rgb c = kAvailable;
        // A target type of 0 marks an empty slot. It is tested before the pointer, so an empty row
        // never lights up, and ClickQuestCancelList refuses it too.
        if (game.questSlots[slot].targetType == 0) {
            c = kEmptySlot;
        } else if (InCancelRow(mx, my, top)) {
            c = kWhite;
        }
        game.DrawCenteredText(box.x, box.x + 257, box.y + top, kCancelRowNames[slot], c.r, c.g,
                              c.b);
    }
}

void ClickQuestCancelList(CGame& game, CDialogBox& box, int mx, int my) {
    for (int slot = 0; slot < 3; ++slot) {
        if (InCancelRow(mx, my, kCancelRowTops[slot]) && game.questSlots[slot].targetType != 0) {
            // Stored as 1 to 3: the third row, slot 2, is kept as 3, and the question page reads
            // kCancelQuestions[3 - 1]. The same number goes to SendQuestCancel after a yes.
            box.values[kChoiceSlot] = slot + 1;
            box.mode = kQuestCancel;
            return;
        }
    }
}

void DrawQuestCancel(CGame& game, const CDialogBox& box, int mx, int my) {
    CancelTitle(game, box);
    Centred(game, box, 125, "Do you want to cancel", kAvailable);
    // The value shares its place with the hero item numbers, which reach 106, so the range is
    // checked before it indexes the three questions.
    if (box.values[kChoiceSlot] >= 1 && box.values[kChoiceSlot] <= 3) {
        Centred(game, box, 140, kCancelQuestions[box.values[kChoiceSlot] - 1], kAvailable);
    }
    YesNoButtons(game, box, mx, my);
}

// ---- Teleport list ----

enum class TeleportGroup { kNormal, kEventPrice, kEventOnly };
struct GroupLayout {
    TeleportGroup group;
    int headingTop;
    const char* heading;
};
// The click tests the groups in this order. The headings are 90 apart and the rows 15, so five
// rows fit below a heading before the next one: 75, 90, 105, 120 and 135 for the first group.
constexpr GroupLayout kGroups[] = {
    {TeleportGroup::kNormal, 60, "Normal teleports"},
    {TeleportGroup::kEventPrice, 150, "Event Price Teleports"},
    {TeleportGroup::kEventOnly, 240, "Event Teleports"},
};

bool InGroup(const CTeleportDestination& d, TeleportGroup group) {
    switch (group) {
        case TeleportGroup::kNormal:
            // A normal destination needs both flags at 0. The two event groups each test their own
            // flag for exactly 1, so a destination with both set is listed twice, and one with
            // another value, such as eventPrice 2, is in no group.
            return d.eventPrice == 0 && d.eventOnly == 0;
        case TeleportGroup::kEventPrice:
            return d.eventPrice == 1;
        case TeleportGroup::kEventOnly:
            return d.eventOnly == 1;
    }
    return false;
}

// The destinations the last list stored (none while a list is awaited).
std::span<const CTeleportDestination> StoredTeleports(const CGame& game) {
    return LiveRows(game.teleportDestinations, game.teleportCount);
}

bool InTeleportRow(int mx, int my, int top) {
    // Offsets 0 to 14 make a row 15 pixels high, equal to the row step, so neighbouring rows touch
    // without overlapping.
    return InsideBox(mx, my, 30, top, 228, top + 14);
}

// Calls visit(destination, row top) for every row of every group, in the order the click tests
// them; stops when visit returns true.
template <typename Visit>
void ForEachTeleportRow(const CGame& game, Visit visit) {
    const std::span<const CTeleportDestination> stored = StoredTeleports(game);
    for (const GroupLayout& group : kGroups) {
        // Rows are counted per group and only for its members, so gaps in the stored list leave no
        // empty lines. The third destination of the group at 150 gets the top 150 + 15 * 3 = 195.
        int row = 0;
        for (size_t i = 0; i < stored.size(); ++i) {
            const CTeleportDestination& d = stored[i];
            if (!InGroup(d, group.group)) continue;
            ++row;
            if (visit(group, d, group.headingTop + 15 * row)) return;
        }
    }
}

void DrawTeleports(CGame& game, const CDialogBox& box, int mx, int my) {
    // The waiting state comes before the test for an empty list, because -1 would also pass that
    // test and show that no area exists.
    if (game.teleportCount == -1) {
        Centred(game, box, 125, "Now it's searching for possible area");
        Centred(game, box, 150, "to teleport.");
        Centred(game, box, 175, "Please wait for a moment.");
        return;
    }
    if (game.teleportCount <= 0) {
        Centred(game, box, 175, "There is no area that you can teleport.");
        return;
    }
    // The fraction is dropped only after the sum: for a box at x 100 and 258 wide, 100 + 73.71
    // becomes 173.
    const int headingX = static_cast<int>(box.x + box.width / 3.5);
    // This copy lies one pixel right and down and is drawn first, so the gold title covers it and
    // leaves a shadow.
    game.DrawSpacedBitmapText(headingX + 1, box.y + 41, "Teleport List", kUntinted);
    game.DrawSpacedBitmapText(headingX, box.y + 40, "Teleport List", kGold);
    const std::span<const CTeleportDestination> stored = StoredTeleports(game);
    for (const GroupLayout& group : kGroups) {
        // The normal heading shows even without destinations below it; the other two appear only
        // when at least one stored destination belongs to them.
        bool any = group.group == TeleportGroup::kNormal;
        for (size_t i = 0; i < stored.size() && !any; ++i) any = InGroup(stored[i], group.group);
        if (any) {
            game.DrawShadowedText(box.x + 20, box.y + group.headingTop, group.heading,
                                  kGroupHeading);
        }
    }
    ForEachTeleportRow(game, [&](const GroupLayout& group, const CTeleportDestination& d, int top) {
        MapDisplayName map = {};
        game.GetMapDisplayName(d.mapName, map);
        char text[96];
        if (group.group == TeleportGroup::kEventOnly) {
            std::snprintf(text, sizeof text, "%s", map);
        } else {
            std::snprintf(text, sizeof text, "%s - Cost : %d", map, d.cost);
        }
        // Uses the same row test as ClickTeleports, with the top from the same walk, so the white
        // row is the one a click would choose.
        Centred(game, box, top, text, InTeleportRow(mx, my, top) ? kWhite : kAvailable);
        return false;
    });
    game.DrawShadowedText(box.x + 50, box.y + 300, "Civilians cannot go some area.", kWhite);
}

void ClickTeleports(CGame& game, int mx, int my) {
    if (game.teleportCount <= 0) return;
    int32_t chosen = 0;
    bool hit = false;
    ForEachTeleportRow(game, [&](const GroupLayout&, const CTeleportDestination& d, int top) {
        // Written anew for each row. The walk stops at the first hit, so the value left behind
        // tells whether any row was hit at all.
        hit = InTeleportRow(mx, my, top);
        // The server's id is sent, not the place in the list, since grouping changes the order in
        // which rows appear.
        if (hit) chosen = d.id;
        return hit;
    });
    if (!hit) return;
    SendTeleportRequest(game, chosen);
    game.CloseDialogBox(DLG_CITY_HALL);
}

// ---- The pages ----

constexpr const char* kCitizenshipOfferLines[] = {
    "If you become a citizen, the level",
    "restriction as a traveller is removed.",
    "You can buy and sell almost all items",
    "which are produced in town. Also, by",
    "repelling enemies of opposing city you",
    "can get prize gold. You can also",
    "join any guilds.",
};

void DrawPlayMode(CGame& game, const CDialogBox& box) {
    // isHunter non-zero stands for the civilian mode here, and the menu's level limit on changing
    // the mode applies only to the other one.
    Centred(game, box, 53,
            game.isHunter != 0 ? "*You are a civilian now*" : "*You are a combatant now*",
            kPlayModeYellow);
    Centred(game, box, 78, "(Civilian mode keeps you safe everywhere.)");
    game.DrawText(box.x + 35, box.y + 108, "Civilian:", kCitizenLabel);
    Centred(game, box, 125, "You are safe from enemy and");
    Centred(game, box, 140, "able to level up in peace.");
    game.DrawText(box.x + 35, box.y + 177, "Combatant:", kCitizenLabel);
    Centred(game, box, 194, "You're not safe from enemy.");
    Centred(game, box, 209, "You cannot be protected");
    Centred(game, box, 224, "in Combatant mode.");
    Centred(game, box, 252, "Would you like to change play mode?");
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    const CDialogBox& box = game.dialogs[DLG_CITY_HALL];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    game.DrawDialogShade(box.x, box.y, DLG_CITY_HALL);
    // Only these two pages carry the officer title. The teleport list and the item confirmation
    // show the city hall title even when they were reached from the officer menu.
    const bool officer = box.mode == kOfficerMenu || box.mode == kEditionHeroItems;
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3,
                           officer ? "Solvaine Officer Menu" : "CityHall Menu", kWhite);
    char text[96];
    switch (box.mode) {
        case kMenu:
            DrawMenu(game, box, mx, my);
            break;
        case kCitizenshipOffer:
            // The seven lines take the offsets 80 to 170, and the question starts at 200. The
            // count must match the length of kCitizenshipOfferLines.
            for (int i = 0; i < 7; ++i) Centred(game, box, 80 + 15 * i, kCitizenshipOfferLines[i]);
            Centred(game, box, 200, "Would you do your duty");
            Centred(game, box, 215, "and responsibility as a");
            Centred(game, box, 230, "citizen of our town?");
            YesNoButtons(game, box, mx, my);
            break;
        // This page has no buttons and no case in Click. OnMsgCitizenshipResult moves it on when
        // the answer comes.
        case kCitizenshipWaiting:
            Centred(game, box, 140, "Offering Citizenship...");
            break;
        case kCitizenshipGranted:
            Centred(game, box, 140, "Congratulations!! You acquired Citizenship");
            game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + 154, box.y + 292,
                                     ButtonFrame(BUTTON_OK, OnOk(mx, my)), 0, 0);
            break;
        case kCitizenshipRefused:
            Centred(game, box, 80, "Failed on acquiring citizenship!");
            Centred(game, box, 100, "Low Level or Criminal Character");
            Centred(game, box, 115, "can't be a citizen");
            game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, box.x + 154, box.y + 292,
                                     ButtonFrame(BUTTON_OK, OnOk(mx, my)), 0, 0);
            break;
        case kPrizeGold:
            Centred(game, box, 125, "The prize gold for your");
            std::snprintf(text, sizeof text, "activities is %d Gold. Do", game.prizeGold);
            Centred(game, box, 140, text);
            Centred(game, box, 155, "you wish to receive this now?");
            YesNoButtons(game, box, mx, my);
            break;
        case kHeroItems:
            DrawHeroItems(game, box, mx, my);
            break;
        case kQuestCancel:
            DrawQuestCancel(game, box, mx, my);
            break;
        case kPlayMode:
            DrawPlayMode(game, box);
            YesNoButtons(game, box, mx, my);
            break;
        case kTeleports:
            DrawTeleports(game, box, mx, my);
            break;
        case kItemConfirm:
            DrawItemConfirm(game, box, mx, my);
            break;
        case kDarkKnightItems:
            DrawDarkKnightItems(game, box, mx, my);
            break;
        case kQuestCancelList:
            DrawQuestCancelList(game, box, mx, my);
            break;
        case kOfficerMenu:
            DrawOfficerMenu(game, box, mx, my);
            break;
        case kEditionHeroItems:
            DrawEditionHeroItems(game, box, mx, my);
            break;
        default:
            break;
    }
}

// Yes and no of a question page: yes sends (when given) and both go back to the menu.
void ClickQuestion(CGame& game, CDialogBox& box, int mx, int my, void (*yes)(CGame&, int32_t),
                   Page afterYes) {
    if (OnYes(mx, my)) {
        // Passes the stored choice, which only quest cancelling uses; the other questions ignore
        // it. The page after a yes is the caller's afterYes, so citizenship goes to its waiting
        // page rather than to the menu.
        yes(game, box.values[kChoiceSlot]);
        box.mode = afterYes;
        PlayClickSound(game);
    } else if (OnNo(mx, my)) {
        box.mode = kMenu;
        PlayClickSound(game);
    }
}

bool OnQuestCancelPages(const CDialogBox& box) {
    return box.mode == kQuestCancelList || box.mode == kQuestCancel;
}

// Cancel pages reached from the quest list end where they began: the city hall closes and its
// clean-up brings the list back.
void EndCancelPagesFromQuestList(CGame& game, CDialogBox& box) {
    // A click that hit neither button leaves the mode on a cancel page, so nothing closes. Once
    // the question is answered the mode is kMenu, and with the flag set the dialog closes instead
    // of showing the menu.
    if (box.values[kFromQuestListSlot] != 0 && !OnQuestCancelPages(box)) {
        game.CloseDialogBox(DLG_CITY_HALL);
    }
}

void Click(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_CITY_HALL];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    switch (box.mode) {
        case kMenu:
            ClickMenu(game, box, mx, my);
            break;
        case kCitizenshipOffer:
            ClickQuestion(
                game, box, mx, my,
                [](CGame& g, int32_t) {
                    SendCitizenshipRequest(g);
                    // The function is passed as a plain pointer and cannot capture the box, so the
                    // record is reached through the game. The count lets OnMsgCitizenshipResult
                    // tell an expected answer from one nobody asked for.
                    ++g.dialogs[DLG_CITY_HALL].extras[kCitizenshipsWaiting];
                },
                kCitizenshipWaiting);
            break;
        case kCitizenshipGranted:
        case kCitizenshipRefused:
            if (OnOk(mx, my)) {
                box.mode = kMenu;
                PlayClickSound(game);
            }
            break;
        case kPrizeGold:
            ClickQuestion(
                game, box, mx, my, [](CGame& g, int32_t) { SendTakePrizeGold(g); }, kMenu);
            break;
        case kHeroItems:
            ClickHeroItems(game, box, mx, my);
            break;
        case kQuestCancel:
            ClickQuestion(
                game, box, mx, my, [](CGame& g, int32_t kind) { SendQuestCancel(g, kind); }, kMenu);
            // Must follow the question, since it recognises a finished question by the changed
            // mode.
            EndCancelPagesFromQuestList(game, box);
            break;
        case kPlayMode:
            ClickQuestion(
                game, box, mx, my, [](CGame& g, int32_t) { SendPlayModeChange(g); }, kMenu);
            break;
        case kTeleports:
            ClickTeleports(game, mx, my);
            break;
        case kItemConfirm:
            ClickItemConfirm(game, box, mx, my);
            break;
        case kDarkKnightItems:
            ClickDarkKnightItems(game, box, mx, my);
            break;
        case kQuestCancelList:
            ClickQuestCancelList(game, box, mx, my);
            break;
        case kOfficerMenu:
            ClickOfficerMenu(game, box, mx, my);
            break;
        case kEditionHeroItems:
            ClickEditionHeroItems(game, box, mx, my);
            break;
        default:
            break;
    }
}

}  // namespace

void OpenQuestCancelList(CGame& game) {
    game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[DLG_CITY_HALL];
    // Set after the opening, together with the flag below, because SetUp clears the flag and goes
    // on to the reset of the mode.
    box.mode = kQuestCancelList;
    box.values[kFromQuestListSlot] = 1;
}

void OpenCityHallOffer(CGame& game) {
    game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[DLG_CITY_HALL];
    box.mode = kOfficerMenu;
    // The officer menu does not stand in for the quest list, so closing it must not bring that
    // list up.
    box.values[kFromQuestListSlot] = 0;
}

void OnMsgCitizenshipResult(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length, kMessageIdSize);
    const uint16_t result = ReadU16(c);
    // One byte longer than the field and zeroed, so a town name that fills all 10 bytes is still
    // terminated.
    char town[11] = {};
    GetBytes(c, town, 10);
    // Checked before the counter is touched: a short message or an unknown result uses up no
    // waiting request.
    if (c.IsShort() || (result != 0 && result != 1)) return;
    // An answer with no request waiting grants or refuses nothing.
    CDialogBox& box = game.dialogs[DLG_CITY_HALL];
    if (box.extras[kCitizenshipsWaiting] <= 0) return;
    // One answer settles one request. After two requests the first answer leaves the count at 1,
    // and the second is still accepted.
    --box.extras[kCitizenshipsWaiting];
    if (result == 0) {
        box.mode = kCitizenshipRefused;
    } else if (result == 1) {
        // The mode is set whichever page is showing, so the result replaces a page the player has
        // gone to in the meantime.
        box.mode = kCitizenshipGranted;
        ApplyHomeTown(game, town);
    }
}

void OnMsgTeleportList(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t count = ReadI32(c);
    // The list answers the request that emptied it; with none waiting it replaces nothing.
    if (c.IsShort() || game.teleportCount != -1) return;
    // One record is the id (4), the map name (10), x, y and cost (4 each) and two flags (1 each):
    // 4 + 10 + 12 + 2 = 28. The reads below must keep this order and these sizes.
    constexpr size_t kRecordBytes = 28;
    // Only the whole records the message holds are read, at most the table's 37.
    size_t stored = RecordsPresent(count, c, kRecordBytes);
    // Keeps the loop inside the table: a message with 50 whole records stores the first 37 and the
    // rest is ignored.
    if (stored > kTeleportTable) stored = kTeleportTable;
    for (size_t k = 0; k < stored; ++k) {
        CTeleportDestination d;
        d.id = ReadI32(c);
        GetBytes(c, d.mapName, 10);
        d.x = ReadI32(c);
        d.y = ReadI32(c);
        d.cost = ReadI32(c);
        d.eventPrice = ReadI8(c);
        d.eventOnly = ReadI8(c);
        game.teleportDestinations[k] = d;
    }
    // Written last, as it ends the waiting state. A list without records gives 0, which the page
    // shows as no area to teleport to, and a second list is then refused until the next request.
    game.teleportCount = static_cast<int32_t>(stored);
}

void OnMsgTeleportRefused(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t reason = ReadI16(c);
    if (c.IsShort()) return;
    constexpr const char* kReasons[] = {
        "Your level is too low to go to the area.", "Civilians cannot go to the area.",
        "Travellers cannot go to the area.",        "Criminals cannot go to the area.",
        "You may not teleport to the same town.",   "You need more gold to teleport.",
    };
    // Reasons count from 1 and the table from 0: reason 3 reads kReasons[2], the one for
    // travellers. The upper limit must follow the length of the table, and any other number shows
    // the line of dots.
    const bool known = reason >= 1 && reason <= 6;
    AddNotice(game, known ? kReasons[reason - 1] : "..........................");
}

namespace {

int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    // Every set-up starts without a way back to the quest list; OpenQuestCancelList raises the
    // flag again after its opening.
    box.values[kFromQuestListSlot] = 0;
    return ResetModeAndView(game, box, mode, value1, value2);
}

// No citizenship request of the last connection waits for its answer.
void ForNewCharacter(CDialogBox& box) {
    // A count left over would let OnMsgCitizenshipResult accept an answer for a character that
    // never asked.
    box.extras[kCitizenshipsWaiting] = 0;
}

// The quest list that the cancel pages stood in for comes back when the city hall closes on
// them (or after their question).
void CleanUp(CGame& game, CDialogBox& box) {
    // Read before the flag is cleared below. The list returns only if the city hall still counts
    // as open while this runs, so the clean-up has to come before the open mark is taken away.
    const bool backToList =
        box.values[kFromQuestListSlot] != 0 && game.dialogOpen[DLG_CITY_HALL] != 0;
    // Cleared before the quest list opens, so one visit to the cancel pages brings the list back
    // only once.
    box.values[kFromQuestListSlot] = 0;
    if (backToList) game.OpenDialogBox(DLG_QUEST_LIST, 0, 0, 0, nullptr);
}

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes the row
// visible to the others. The initialisers must keep the order of DialogRow's members, and those
// not named take their defaults.
extern const DialogRow kDlgCityHallRow = {
    .id = DLG_CITY_HALL,
    .draw = Draw,
    .click = Click,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
};
