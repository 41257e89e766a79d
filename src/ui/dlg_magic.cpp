// The spell book (DLG_MAGIC): ten pages of learned spells with their costs and the circle's
// casting chance, the page tabs and the wheel, the alchemy button and dragging a spell; and
// the two rules every cast goes through: the mana cost after the worn mana-saving items, and
// the start of a cast with its refusals.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actors/owner_appearance.h"
#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/bag_items.h"
#include "ui/magic.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {258, 328, {{337, 57}, {460, 128}, {641, 192}}};

// ---- Mana cost ----

struct ManaSaving {
    // Matched by exact, case-sensitive comparison, so an item saves mana only when its name equals
    // an entry here character for character.
    const char* itemName;
    // Percentage points; the entries of all worn items are added together before the cap applies.
    int percent;
};
constexpr ManaSaving kManaSavings[] = {
    {"MagicWand(MS10)", 10},     {"MagicWand(MS20)", 20},     {"MagicWand(MS30-LLF)", 30},
    {"WizMagicWand(MS10)", 10},  {"WizMagicWand(MS20)", 20},  {"MagicNecklace(MS10)", 10},
    {"MagicNecklace(MS12)", 12}, {"MagicNecklace(MS14)", 14}, {"MagicNecklace(MS16)", 16},
    {"MagicNecklace(MS18)", 18}, {"DarkMageMagicStaff", 25},  {"DarkMageMagicStaffW", 25},
    {"DarkMageMagicWand", 28},   {"NecklaceOfLiche", 20},     {"BlackMageTemple", 28},
    {"BerserkWand(MS.30)", 30},  {"BerserkWand(MS.10)", 10},  {"KlonessWand(MS.30)", 30},
    {"KlonessWand(MS.10)", 10},  {"ResurWand(MS.30)", 30},    {"ResurWand(MS.10)", 10},
    {"PowerWand(MS.60)", 60},    {"NeckPower(MS.30)", 30},    {"NeckMagicPower", 20},
    {"NeckMasterPower", 60},     {"NeckPowerMedu", 80},       {"NeckMasterDef", 50},
    {"NeckMasterDef2", 30},      {"NeckMasterDef3", 30},      {"NeckMasterDef4", 50},
    {"NeckMasterDef5", 30},      {"PowerHeroWand", 40},       {"PowerMP_Neck", 80},
    {"PkssWand(MS.20)", 20},     {"PkssWand(MS.40)", 40},     {"BlackZWand(MS.32)", 32},
    {"PowerFull_Neck", 80},      {"NeckMasterMage", 50},
};
// Worn savings of 60 and 80 add up to 140 and are held to 80, so a spell of 50 mana still costs
// 10. Without the cap, savings of 100 or more would bring such a cost down to the floor of 1.
constexpr int kMaxManaSaving = 80;

int ManaSavingOf(const char* itemName) {
    for (const ManaSaving& saving : kManaSavings) {
        if (std::strcmp(saving.itemName, itemName) == 0) return saving.percent;
    }
    return 0;
}

// ---- Casting chance ----

// By circle 1 to 10 (index 0 to 9).
constexpr int kBaseChance[kMagicPages] = {300, 250, 200, 150, 100, 80, 70, 60, 50, 40};
// Points lost for each circle by which a tenth of the level falls short of the spell's circle;
// CastingChance gives part of it back for the levels gained towards the next ten.
constexpr int kLevelPenalty[kMagicPages] = {5, 5, 8, 8, 10, 14, 28, 32, 36, 40};
// The divisor of the chance lost to each environment (1 to 3).
constexpr int kEnvironmentDivisor[4] = {0, 24, 12, 5};
// An item whose attribute carries this kind in bits 20-23 adds 3 per step of bits 16-19.
constexpr uint32_t kCastingBonusKind = 10;

// Spells refused on the Deathmatch map.
constexpr int kDeathmatchRefused[] = {32, 40, 41, 46, 54, 55, 63, 65, 83, 90, 95};

// ---- Drawing and clicks, relative to the dialog's corner ----

constexpr const char* kCircleNames[kMagicPages] = {
    "Circle One", "Circle Two",   "Circle Three", "Circle Four", "Circle Five",
    "Circle Six", "Circle Seven", "Circle Eight", "Circle Nine", "Circle Ten"};
constexpr const char* kNothingLearned[] = {
    "You have not learned any magic.", "You can learn magic at the Wizard",
    "Tower in town. To learn a spell", "you need sufficient gold and INT.", "  "};

constexpr int kListTop = 70;
// SpellAt tests bands of this full height, while DrawSpellRow lights a row only over its first 14
// pixels.
constexpr int kRowStep = 18;
constexpr int kNameX = 30;
constexpr int kCostX = 206;
constexpr int kRowLeft = 30;
constexpr int kRowRight = 240;

constexpr int kTabSprite = SPRITE_INTERFACE_TABS;
constexpr int kTabStripFrame = 19;
// The page index is added to this, so pages 0 to 9 use frames 20 to 29.
constexpr int kFirstTabFrame = 20;
constexpr int kTabsY = 250;
constexpr int kTabX[kMagicPages] = {30, 43, 61, 86, 106, 121, 142, 169, 202, 222};
// The tabs' click spans (both edges included) in the band y 240..268.
struct Span {
    int from;
    int to;
};
// Neighbouring spans meet without overlapping, from 16 to 239, so a point in the band belongs to
// at most one tab. They are wider than the artwork positions in kTabX and have to be changed along
// with them.
constexpr Span kTabSpans[kMagicPages] = {{16, 38},   {39, 56},   {57, 81},   {82, 101},
                                         {102, 116}, {117, 137}, {138, 165}, {166, 197},
                                         {198, 217}, {218, 239}};
constexpr int kTabBandTop = 240;
constexpr int kTabBandBottom = 268;
constexpr DialogArea kAlchemyButton = {154, 285, 228, 305};

constexpr int kDragOffsetX = 20;
constexpr int kDragOffsetY = 15;

// Pages wrap: below the first comes the last, past the last the first.
int WrapPage(int page) {
    // Not a modulo: 25 becomes 0 and -7 becomes 9. That is enough for wheel steps of one, and it
    // makes the result a valid index into the tables by circle.
    if (page < 0) return kMagicPages - 1;
    if (page >= kMagicPages) return 0;
    return page;
}

// Has to come before any indexing by spell number, since callers may pass numbers from outside the
// book.
bool IsSpellNumber(int spell) {
    return spell >= 0 && spell < kSpellCount;
}

// Null means either a number out of range or a spell without an entry, so callers need a single
// test. The pointer is borrowed: game.magics keeps ownership.
const CMagic* MagicOf(const CGame& game, int spell) {
    return IsSpellNumber(spell) ? game.magics[static_cast<size_t>(spell)].get() : nullptr;
}

// True also guarantees that the slot holds an item, which lets callers dereference it without a
// test of their own.
bool IsWorn(const CGame& game, int slot) {
    return game.bagItems[static_cast<size_t>(slot)] != nullptr && game.bagItemEquipped[slot] != 0;
}

// The listed spell whose row band holds the point; -1 when none.
int SpellAt(const CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_MAGIC];
    // Built from the same list as the drawing, so row k under the mouse is row k on screen. Both
    // places must keep using the same list, kListTop and kRowStep.
    const std::vector<int> spells = MagicPageSpells(game, WrapPage(box.view));
    for (size_t k = 0; k < spells.size(); ++k) {
        const int top = kListTop + kRowStep * static_cast<int>(k);
        if (InDialogArea(box, mouseX, mouseY, {kRowLeft, top, kRowRight, top + kRowStep})) {
            return spells[k];
        }
    }
    return -1;
}

// The name as the book shows it: each '-' a blank.
void ShownName(const char* name, char (&out)[kMagicNameChars + 1]) {
    // A longer name is cut to kMagicNameChars characters and still ends in a terminator.
    std::snprintf(out, sizeof out, "%s", name);
    for (char& c : out) {
        if (c == '-') c = ' ';
    }
}

// A name in the display font, drawn twice one pixel apart (the names the bitmap font cannot
// show).
void DrawDoubledText(CGame& game, int x, int y, const char* text, uint32_t colour) {
    game.DrawText(x, y + 3, text, colour);
    game.DrawText(x + 1, y + 3, text, colour);
}

// The row is a y offset from the dialog's top, not a row number. The spell must have an entry,
// because it is dereferenced unchecked; MagicPageSpells lists only such spells.
void DrawSpellRow(CGame& game, int spell, int row, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_MAGIC];
    const int x = box.x;
    const int y = box.y + row;
    char name[kMagicNameChars + 1];
    ShownName(game.magics[static_cast<size_t>(spell)]->name, name);
    const int manaCost = game.GetManaCost(spell);
    char cost[16];
    std::snprintf(cost, sizeof cost, "%3d", manaCost);
    const bool ascii = game.misc.IsAscii(name) != 0;
    // The same test by which StartCasting refuses the spell. Such a row is drawn in its own
    // colours and returns before the hover test, so it never lights up.
    if (manaCost > game.mp) {
        if (ascii) {
            game.DrawBitmapText(x + kNameX, y, name, kTooDearTint);
        } else {
            DrawDoubledText(game, x + kNameX, y, name, kSpellTooDear);
        }
        game.DrawBitmapText(x + kCostX, y, cost, kTooDearTint);
        return;
    }
    const bool hovered = InDialogArea(box, mouseX, mouseY, {kRowLeft, row, kRowRight, row + 14});
    const int r = hovered ? 255 : 19;
    const int g = hovered ? 255 : 104;
    const int b = hovered ? 255 : 169;
    if (ascii) {
        game.DrawSpacedBitmapText(x + kNameX, y, name, r, g, b);
    } else {
        DrawDoubledText(game, x + kNameX, y, name, hovered ? kWhite : kSpellInk);
    }
    game.DrawSpacedBitmapText(x + kCostX, y, cost, r, g, b);
}

// Checks the skill first and the bowl second, so a player lacking both is told only about the
// skill. The manufacture dialog opens only when both are there.
void UseAlchemy(CGame& game) {
    if (game.skillLevels[kSkillAlchemy] == 0) {
        AddNotice(game,
                  "You should learn alchemy skill to use alchemy skill. Alchemy manual is "
                  "purchasable in Shop.");
        return;
    }
    // The bowl is known by its kind and sprite frame, not by its name, and may lie in any slot,
    // worn or not. Empty slots are null and must be skipped first.
    const bool hasBowl = std::any_of(game.bagItems.begin(), game.bagItems.end(), [](const auto& i) {
        return i != nullptr && i->kind == ITEM_KIND_TOOL && i->spriteFrame == 55;
    });
    if (!hasBowl) {
        AddNotice(game, "You need Alchemy Bowl to alchemy. It is purchasable in Shop.");
        return;
    }
    game.OpenDialogBox(DLG_MANUFACTURE, 1, 0, 0, nullptr);
    AddNotice(game, "Using alchemy skill...");
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int) {
    DlgMagicDraw(game, mouseX, mouseY, wheel);
}

}  // namespace

// Returns the spell numbers in ascending order without gaps, so a list position is not the spell's
// place on the page. A page out of range gives an empty list rather than wrapping; callers wrap
// beforehand. Spells past the first kListedSpellsPerPage of a page are left out.
std::vector<int> MagicPageSpells(const CGame& game, int page) {
    std::vector<int> spells;
    if (page < 0 || page >= kMagicPages) return spells;
    for (int i = 0; i < kListedSpellsPerPage; ++i) {
        const int spell = page * kSpellsPerPage + i;
        if (game.learnedMagics[spell] == 1 && MagicOf(game, spell) != nullptr) {
            spells.push_back(spell);
        }
    }
    return spells;
}

// Starts from the circle's base scaled by magic mastery, then applies INT, level, environment, one
// worn item and stamina in that order. The order matters, because the environment takes a share of
// what has been summed so far, while the item's bonus comes after that loss.
int CastingChance(const CGame& game, int page) {
    page = WrapPage(page);
    const int circle = page + 1;
    // An unlearned skill counts as 1, so circle one starts from 3 instead of 0.
    const int mastery = game.skillLevels[kSkillMagic] == 0 ? 1 : game.skillLevels[kSkillMagic];
    // The level and the bonuses come from the server as any 32-bit values: the chance is worked
    // out wide before it is held to 1..100.
    int64_t chance = static_cast<int64_t>(kBaseChance[page] * (mastery / 100.0));
    // Every two points above 50 add one: INT 60 with bonusInt 10 and rankBonusInt 0 adds 10.
    if (int64_t{game.bonusInt} + game.intelligence > 50) {
        chance += (int64_t{game.bonusInt} + game.rankBonusInt + game.intelligence - 50) / 2;
    }
    const int level = game.level;
    const int tenth = level / 10;
    // A level whose tenth equals the circle changes nothing. Level 80 gains 25 on circle three,
    // five circles below its tenth.
    if (circle != tenth) {
        const int64_t d = std::abs(int64_t{circle} - tenth);
        if (tenth < circle) {
            const int64_t k = kLevelPenalty[page];
            // The units digit of the level earns back part of the loss. Level 35 on circle five:
            // tenth 3, d 2, k 10, a full loss of 20, of which 5 / 20.0 * 10 * 2 = 5 returns, so 15
            // are lost.
            const double shortfall = ((level - 10 * tenth) / (d * 10.0)) * k * d;
            chance -= std::abs(k * d - static_cast<int64_t>(shortfall));
        } else {
            chance += 5 * d;
        }
    }
    const int environment = game.mapEnvironment;
    // The minus binds before the division, so this takes off chance / divisor: 100 in environment
    // 3 becomes 80. The range test also keeps index 0, whose divisor is 0, out of the division.
    if (environment >= 1 && environment <= 3) chance += -chance / kEnvironmentDivisor[environment];
    for (int slot = 0; slot < kBagSlots; ++slot) {
        if (!IsWorn(game, slot)) continue;
        const uint32_t attribute = game.bagItems[static_cast<size_t>(slot)]->attribute;
        if (((attribute >> 20) & 0xF) != kCastingBonusKind) continue;
        // An attribute of 0x00A50000 has kind 10 and step 5 and adds 15. The loop then stops, so
        // only the first such worn item counts.
        chance += 3 * static_cast<int>((attribute >> 16) & 0xF);
        break;
    }
    // Capped before the stamina cut, so with no stamina left the chance is at most 90, however
    // high the sum was.
    chance = std::min<int64_t>(chance, 100);
    if (game.sp < 1) chance = chance * 9 / 10;
    return static_cast<int>(std::max<int64_t>(chance, 1));
}

// Used for the price shown in the book and for the check in StartCasting, so the two agree. A
// spell without an entry costs 1, and no spell costs less.
int CGame::GetManaCost(int spell) const {
    const CMagic* const magic = MagicOf(*this, spell);
    if (magic == nullptr) return 1;
    int saving = 0;
    for (int slot = 0; slot < kBagSlots; ++slot) {
        if (IsWorn(*this, slot)) saving += ManaSavingOf(bagItems[static_cast<size_t>(slot)]->name);
    }
    saving = std::min(saving, kMaxManaSaving);
    int cost = magic->manaCost;
    // The cast drops the fraction in the player's favour: 33 mana with a saving of 10 gives 29.7
    // and costs 29.
    if (saving > 0) cost = static_cast<int>(cost - (saving / 100.0) * cost);
    return std::max(cost, 1);
}

// Each refusal returns before anything is changed or sent, leaving the book open. Only busy hands
// and a skill in use are explained to the player; the other refusals are silent.
void CGame::StartCasting(int spell) {
    // The number test must stay first, as it guards the index into learnedMagics.
    if (!IsSpellNumber(spell) || learnedMagics[spell] == 0 || MagicOf(*this, spell) == nullptr) {
        return;
    }
    if (std::strcmp(mapName, "dm") == 0 &&
        std::find(std::begin(kDeathmatchRefused), std::end(kDeathmatchRefused), spell) !=
            std::end(kDeathmatchRefused)) {
        return;
    }
    if (hp < 1 || targeting != 0) return;
    // Mana exactly equal to the cost is enough.
    if (mp < GetManaCost(spell)) return;
    if (AreHandsBusy(*this) != 0) {
        AddNotice(*this, "Your hands must be free for casting magic.");
        return;
    }
    if (skillInUse != 0) {
        AddNotice(*this, "Can't cast while using a skill.");
        return;
    }
    // The message toggles, so it may go out only while combat mode is off; sent unconditionally,
    // it would switch the mode off for a player already in it.
    if (AppearanceValue(playerAppearance, APPR2_COMBAT) == 0) {
        SendToggleCombatMode(*this);
    }
    SelectMagic(*this, static_cast<int16_t>(spell),
                static_cast<int16_t>(spell + kSpellSelectionBase));
    BeginCast(*this, spell, spell + kSpellSelectionBase);
    CloseDialogBox(DLG_MAGIC);
}

void DlgMagicDraw(CGame& game, int mouseX, int mouseY, int wheel) {
    CDialogBox& box = game.dialogs[DLG_MAGIC];
    const int x = box.x;
    const int y = box.y;
    for (int pass = 0; pass < 2; ++pass) {
        game.display.DarkenRect(x, y, x + box.width, y + box.height);
    }
    game.DrawSpacedBitmapText(x + 100, y + 5, "Magics", kLightGrey);
    // Only the topmost dialog turns its pages, so a book lying under another dialog ignores the
    // wheel. A positive wheel value goes back a page, from the first to the last.
    if (game.TopmostDialog() == DLG_MAGIC && wheel != 0) {
        box.view = static_cast<int16_t>(WrapPage(box.view + (wheel > 0 ? -1 : 1)));
        ConsumeWheel(game);
    }
    const int page = WrapPage(box.view);
    // Written back because SetMagicPage stores its page unchecked; from here on the view is a
    // valid index.
    box.view = static_cast<int16_t>(page);
    game.DrawCenteredText(x + 3, x + 256, y + 50, kCircleNames[page], kGreen);
    const std::vector<int> spells = MagicPageSpells(game, page);
    for (size_t k = 0; k < spells.size(); ++k) {
        DrawSpellRow(game, spells[k], kListTop + kRowStep * static_cast<int>(k), mouseX, mouseY);
    }
    // Tests the current page only, so the text also appears on an empty page when other pages hold
    // spells.
    if (spells.empty()) {
        int row = 100;
        for (const char* line : kNothingLearned) {
            game.DrawCenteredText(x + 3, x + 256, y + row, line, kWhite);
            row += 15;
        }
    }
    game.DrawInterfaceSprite(kTabSprite, x + 30, y + kTabsY, kTabStripFrame, 0, 0);
    game.DrawInterfaceSprite(kTabSprite, x + kTabX[page], y + kTabsY, kFirstTabFrame + page, 0, 0);
    char chance[40];
    std::snprintf(chance, sizeof chance, "Casting Probability: %d%%", CastingChance(game, page));
    game.DrawCenteredText(x, x + 256, y + 262, chance, kWhite);
    game.DrawButton(x, y, mouseX, mouseY, kAlchemyButton.left, kAlchemyButton.top, "Alchemy");
}

// Tries the spell rows, then the tabs, then the alchemy button, and stops at the first hit.
void DlgMagicClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_MAGIC];
    const int spell = SpellAt(game, mouseX, mouseY);
    if (spell >= 0) {
        game.StartCasting(spell);
        // DlgMagicPress has already armed a drag for this spell; a plain click must clear it, even
        // when the cast was refused.
        game.dragKind = kDragNothing;
        game.dragSource = 0;
        PlayClickSound(game);
        return;
    }
    for (int page = 0; page < kMagicPages; ++page) {
        const Span& tab = kTabSpans[page];
        if (InDialogArea(box, mouseX, mouseY, {tab.from, kTabBandTop, tab.to, kTabBandBottom})) {
            box.view = static_cast<int16_t>(page);
            return;
        }
    }
    if (InDialogArea(box, mouseX, mouseY, kAlchemyButton)) {
        UseAlchemy(game);
        PlayClickSound(game);
    }
}

// Returns 1 when a spell was picked up and 0 when the press hit no row.
int DlgMagicPress(CGame& game, int mouseX, int mouseY) {
    const int spell = SpellAt(game, mouseX, mouseY);
    if (spell < 0) return 0;
    StartQuickBarDrag(game, game.host.clock().NowMs());
    game.dragKind = kDragSpell;
    game.dragOffsetX = kDragOffsetX;
    game.dragOffsetY = kDragOffsetY;
    // Stored with the same offset that StartCasting adds for SelectMagic, so whoever reads the
    // source must subtract kSpellSelectionBase to get the spell number.
    game.dragSource = static_cast<int16_t>(spell + kSpellSelectionBase);
    return 1;
}

extern const DialogRow kDlgMagicRow = {
    .id = DLG_MAGIC,
    .draw = Draw,
    .click = DlgMagicClick,
    .press = DlgMagicPress,
    .layout = &kLayout,
};

// The page is not checked here; drawing and hit testing wrap it before use.
void SetMagicPage(CGame& game, int page) {
    game.dialogs[DLG_MAGIC].view = static_cast<int16_t>(page);
}

void ToggleMagicDialog(CGame& game) {
    ToggleDialog(game, DLG_MAGIC);
}

void OpenMagicPage(CGame& game, int page) {
    // Opened first and turned afterwards, so the requested page replaces whatever view the dialog
    // opens with.
    game.OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
    SetMagicPage(game, page);
}
