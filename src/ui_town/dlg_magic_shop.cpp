// The sorcerer's magic shop (DLG_MAGIC_SHOP): ten pages of the spells on offer with the
// intelligence and the gold each needs; a click on a spell not yet learned asks the server to
// teach it. A player without magic mastery hears the sorcerer's talk instead.
#include "ui_town/dlg_magic_shop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {354, 328, {{30, 30}, {30, 30}, {30, 30}}};

// The sorcerer's talk of page 500 (its talk number 480) for a player without magic.
constexpr int kNoMagicTalk = 480;

constexpr int kSpellsPerPage = 10;
constexpr int kOfferedPerPage = 9;
constexpr int kRowTop = 70;
constexpr int kRowStep = 18;
constexpr int kWheelNotch = 120;

// The page strip: where each page's highlight is drawn, and the columns a click picks it in.
constexpr int kPageFrameX[kMagicShopPages] = {55, 68, 86, 111, 131, 146, 167, 194, 227, 247};
constexpr int kPageClick[kMagicShopPages][2] = {{53, 61},   {66, 79},   {84, 104},  {109, 124},
                                                {129, 140}, {144, 161}, {165, 188}, {192, 221},
                                                {225, 241}, {245, 256}};

int WrapPage(int page) {
    if (page < 0) return kMagicShopPages - 1;
    if (page >= kMagicShopPages) return 0;
    return page;
}

const CMagic* Offered(const CGame& game, int spell) {
    const CMagic* const magic = game.magics[static_cast<size_t>(spell)].get();
    return magic != nullptr && magic->inShop != 0 ? magic : nullptr;
}

// The row band of row k, edges included.
DialogArea RowArea(int k) {
    const int top = kRowTop + kRowStep * k;
    return {24, top, 259, top + 14};
}

// The offered spell whose row holds the point; -1 when none.
int SpellAt(const CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_MAGIC_SHOP];
    const std::vector<int> spells = MagicShopPageSpells(game, box.view);
    for (size_t k = 0; k < spells.size(); ++k) {
        if (InDialogArea(box, mouseX, mouseY, RowArea(static_cast<int>(k)))) return spells[k];
    }
    return -1;
}

void DrawSpellRow(CGame& game, const CDialogBox& box, int spell, int k, int mouseX, int mouseY) {
    const CMagic& magic = *game.magics[static_cast<size_t>(spell)];
    const int x = box.x;
    const int y = box.y + kRowTop + kRowStep * k;
    char name[sizeof magic.name];
    std::snprintf(name, sizeof name, "%s", magic.name);
    for (char& c : name) {
        if (c == '-') c = ' ';
    }
    if (game.misc.IsAscii(name) != 0) {
        if (game.learnedMagics[spell] != 0) {
            game.DrawSpacedBitmapText(x + 24, y, name, kGreen);
        } else if (InDialogArea(box, mouseX, mouseY, RowArea(k))) {
            game.DrawSpacedBitmapText(x + 24, y, name, kWhite);
        } else {
            game.DrawSpacedBitmapText(x + 24, y, name, kGold);
        }
    } else {
        game.DrawText(x + 24, y + 3, name, kWhite);
        game.DrawText(x + 25, y + 3, name, kWhite);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%3d", magic.intRequired);
    game.DrawSpacedBitmapText(x + 250, y, number, kWhite);
    std::snprintf(number, sizeof number, "%3d", magic.price);
    game.DrawSpacedBitmapText(x + 291, y, number, kWhite);
}

// A player without magic mastery gets the sorcerer's talk instead of the shop.
int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    if (game.skillLevels[kSkillMagic] == 0) {
        game.CloseDialogBox(DLG_MAGIC_SHOP);
        return game.OpenDialogBox(DLG_NPC_TALK, 0, kNoMagicTalk, 0, nullptr);
    }
    box.mode = 0;
    box.view = 0;
    return kOpenGoesOn;
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int) {
    DlgMagicShopDraw(game, mouseX, mouseY, wheel);
}

}  // namespace

std::vector<int> MagicShopPageSpells(const CGame& game, int page) {
    std::vector<int> spells;
    if (page < 0 || page >= kMagicShopPages) return spells;
    for (int i = 0; i < kOfferedPerPage; ++i) {
        const int spell = page * kSpellsPerPage + i;
        if (Offered(game, spell) != nullptr) spells.push_back(spell);
    }
    return spells;
}

void DlgMagicShopDraw(CGame& game, int mouseX, int mouseY, int wheel) {
    CDialogBox& box = game.dialogs[DLG_MAGIC_SHOP];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_MAGIC_SHOP);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Magic Shop", kWhite);
    // One page per notch (at least one for any turn): up to the previous page, down to the
    // next. A view outside the pages is taken as the page it wraps to.
    box.view = static_cast<int16_t>(WrapPage(box.view));
    if (wheel != 0 && game.TopmostDialog() == DLG_MAGIC_SHOP) {
        const int notches = std::max(1, (wheel < 0 ? -wheel : wheel) / kWheelNotch);
        for (int i = 0; i < notches; ++i) {
            box.view = static_cast<int16_t>(WrapPage(box.view + (wheel > 0 ? -1 : 1)));
        }
    }
    const uint32_t white = kWhite;
    game.DrawText(x + 23, y + 55, "Spell Name", white);
    game.DrawText(x + 257, y + 55, "Int", white);
    game.DrawText(x + 295, y + 55, "Cost", white);
    const std::vector<int> spells = MagicShopPageSpells(game, box.view);
    for (size_t k = 0; k < spells.size(); ++k) {
        DrawSpellRow(game, box, spells[k], static_cast<int>(k), mouseX, mouseY);
    }
    game.DrawInterfaceSprite(SPRITE_INTERFACE_TABS, x + 55, y + 250, TABS_PAGE_STRIP, 0, 0);
    game.DrawInterfaceSprite(SPRITE_INTERFACE_TABS, x + kPageFrameX[box.view], y + 250,
                             TABS_FIRST_PAGE_LIT + box.view, 0, 0);
    game.DrawCenteredText(x, x + box.width, y + 275, "Select a magic which you want to learn.",
                          kWhite);
}

void DlgMagicShopClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_MAGIC_SHOP];
    const int spell = SpellAt(game, mouseX, mouseY);
    if (spell >= 0) {
        if (game.learnedMagics[spell] != 0) return;
        SendLearnMagic(game, game.magics[static_cast<size_t>(spell)]->name);
        PlayClickSound(game);
        return;
    }
    for (int page = 0; page < kMagicShopPages; ++page) {
        if (InDialogArea(box, mouseX, mouseY,
                         {kPageClick[page][0], 248, kPageClick[page][1], 260})) {
            box.view = static_cast<int16_t>(page);
            return;
        }
    }
}

extern const DialogRow kDlgMagicShopRow = {
    .id = DLG_MAGIC_SHOP,
    .draw = Draw,
    .click = DlgMagicShopClick,
    .setUp = SetUp,
    .layout = &kLayout,
    .closedInsteadOfDrawn = WarehouseOpen,
};
