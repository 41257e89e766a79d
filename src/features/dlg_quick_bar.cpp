// The quick bar (DLG_QUICK_BAR): 3 to 9 slots, each a bag index or a spell, used with one
// click; items are dropped on it from the bag, spells from the magic book, and a slot is taken
// off again by dragging it away with Ctrl held. Every change is saved to Shortcuts.txt.
#include "features/dlg_quick_bar.h"

#include <array>

#include "core/game.h"
#include "features/features.h"
#include "features/shortcuts_file.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace {

constexpr DialogLayout kLayout = {407, 69, {{100, 0}, {100, 0}, {100, 0}}};

// Frames 0 to 3 of this sprite are the bars for 3, 5, 7 and 9 slots, picked by (size - 3) / 2; the
// end piece follows as frame 4.
constexpr int kBarSprite = 92;
constexpr int kEndFrame = 4;
constexpr int kSpellIcons = 93;
constexpr int kSmallItemSprites = 100;
// Slot values 0 to 49 are bag indices. Spells are stored from QUICKBAR_SPELL_BASE up, so one int
// tells both kinds apart.
constexpr int kBagSlots = 50;
constexpr int kSpells = 100;
constexpr int kPitch = 42;
constexpr uint32_t kIconDelayMs = 200;

// The bar's width and picture frame by its size (3, 5, 7, 9).
int WidthOf(int size) {
    // Each further pair of slots adds 84, twice kPitch: sizes 3, 5, 7 and 9 give 154, 238, 322 and
    // 406.
    return 154 + (size - 3) / 2 * 84;
}

// The shown slot under the point; -1 on a gap, the end piece or outside.
int SlotAt(const CGame& game, int mouseX, int mouseY) {
    // Takes screen coordinates. A slot's box is 36 wide and they repeat every 42, which leaves the
    // gaps: slot 0 spans 17 to 53 from the bar's left edge, slot 1 spans 59 to 95.
    const CDialogBox& box = game.dialogs[DLG_QUICK_BAR];
    for (int i = 0; i < game.quickBarSize && i < QUICKBAR_MAX_SLOTS; ++i) {
        if (InsideBox(mouseX, mouseY, box.x + 17 + kPitch * i, box.y + 15, box.x + 53 + kPitch * i,
                      box.y + 52)) {
            return i;
        }
    }
    return -1;
}

bool IsBagIndex(int value) {
    return value >= 0 && value < kBagSlots;
}

// The spell a slot value names; -1 outside the spell values.
int SpellOf(int value) {
    // QUICKBAR_SPELL_BASE + 7 gives 7, while the base + 100 is past the last spell and gives -1.
    const int spell = value - QUICKBAR_SPELL_BASE;
    return spell >= 0 && spell < kSpells ? spell : -1;
}

// The range is tested first because spell indexes both arrays; this lets callers pass the -1 of
// SpellOf straight in.
bool SpellUsable(const CGame& game, int spell) {
    return spell >= 0 && spell < kSpells && game.learnedMagics[spell] != 0 &&
           game.magics[static_cast<size_t>(spell)] != nullptr;
}

// The bag's colour tables: the weapon table for item sprites 1, 2, 3 and 15.
void DrawSmallItem(CGame& game, const CItem& item, int x, int y) {
    CSprite* const sprite = game.SpriteAt(kSmallItemSprites + item.sprite);
    if (sprite == nullptr) return;
    const int c = item.colour;
    // Colour 0 is drawn as the picture is, and so is an index past the end of the table, which
    // must not be read.
    if (c == 0 || c >= static_cast<int>(std::size(game.colourTableR))) {
        sprite->Draw(x, y, item.spriteFrame, game.drawTime);
        return;
    }
    const bool weapon =
        item.sprite == 1 || item.sprite == 2 || item.sprite == 3 || item.sprite == 15;
    // The shift is the distance from entry 0 of the bag table, for weapons too: an entry of 120
    // against a base of 100 gives +20.
    const int dR =
        (weapon ? game.weaponColourTableR[c] : game.colourTableR[c]) - game.colourTableR[0];
    const int dG =
        (weapon ? game.weaponColourTableG[c] : game.colourTableG[c]) - game.colourTableG[0];
    const int dB =
        (weapon ? game.weaponColourTableB[c] : game.colourTableB[c]) - game.colourTableB[0];
    sprite->DrawColorShifted(x, y, item.spriteFrame, dR, dG, dB, game.drawTime);
}

void Tooltip(CGame& game, int mouseX, int mouseY, const char* text) {
    game.DrawStyledBitmapText(mouseX + 5, mouseY + 25, text, kTooltipTint, 0, 2);
}

// The icon has three looks: plain with the name as tooltip when hovered and affordable, additive
// when only affordable, and additive with 30 more red when mana is short. In the last case
// hovering changes nothing and no name is shown.
void DrawSpell(CGame& game, int spell, int sx, int y, bool over, int mouseX, int mouseY) {
    const int cost = game.GetManaCost(spell);
    const bool affordable = cost <= game.mp;
    CSprite* const icons = game.SpriteAt(kSpellIcons);
    const CMagic* const magic = game.magics[static_cast<size_t>(spell)].get();
    if (over && affordable) {
        if (icons != nullptr) icons->Draw(sx + 17, y + 15, spell, game.drawTime);
        if (magic != nullptr) Tooltip(game, mouseX, mouseY, magic->name);
    } else if (affordable) {
        if (icons != nullptr) icons->DrawAdditive(sx + 17, y + 15, spell, game.drawTime);
    } else if (icons != nullptr) {
        icons->DrawAdditiveColorShifted(sx + 17, y + 15, spell, 30, 0, 0, game.drawTime);
    }
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgQuickBarDraw(game, mouseX, mouseY);
}

void Click(CGame& game, int mouseX, int mouseY) {
    DlgQuickBarClick(game, mouseX, mouseY);
}

// The slots are loaded at set-up, so a change made without SaveShortcuts would not be there to
// load.
int SetUp(CGame& game, CDialogBox&, int, int, int) {
    game.LoadShortcuts();
    return kOpenGoesOn;
}

}  // namespace

extern const DialogRow kDlgQuickBarRow = {
    .id = DLG_QUICK_BAR,
    .draw = Draw,
    .click = Click,
    .press = DlgQuickBarPress,
    .drop = DlgQuickBarDrop,
    .setUp = SetUp,
    .layout = &kLayout,
};

void DlgQuickBarDraw(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_QUICK_BAR];
    const int size = game.quickBarSize;
    // For any other size nothing is drawn, as there is no frame or width for it.
    if (size != 3 && size != 5 && size != 7 && size != 9) return;
    // The width is set at each draw, so the box follows a change of size; the layout's 407 is only
    // where it starts.
    box.width = static_cast<int16_t>(WidthOf(size));
    game.DrawInterfaceSprite(kBarSprite, box.x, box.y, (size - 3) / 2, 0, game.transparentDialogs);
    game.DrawInterfaceSprite(kBarSprite, box.x + box.width - 55, box.y, kEndFrame, 0,
                             game.transparentDialogs);
    const int over = SlotAt(game, mouseX, mouseY);
    for (int i = 0; i < size; ++i) {
        const int value = game.quickBarSlots[i];
        const int sx = box.x + kPitch * i;
        if (IsBagIndex(value)) {
            const CItem* const item = BagItemAt(game, value);
            // A slot whose item is no longer in the bag stays assigned but shows empty.
            if (item == nullptr) continue;
            DrawSmallItem(game, *item, sx + 37, box.y + 36);
            if (over == i) {
                ItemText name;
                ItemText line1;
                ItemText line2;
                game.GetItemDescription(*item, name, line1, line2);
                Tooltip(game, mouseX, mouseY, name);
            }
        } else if (const int spell = SpellOf(value); spell >= 0) {
            DrawSpell(game, spell, sx, box.y, over == i, mouseX, mouseY);
        }
    }
}

void DlgQuickBarClick(CGame& game, int mouseX, int mouseY) {
    const int slot = SlotAt(game, mouseX, mouseY);
    if (slot < 0) return;
    const int value = game.quickBarSlots[slot];
    if (IsBagIndex(value)) {
        UseBagItemFromQuickBar(game, value);
        return;
    }
    const int spell = SpellOf(value);
    // An empty slot ends here as well: SpellOf gives -1 for it, which is never usable.
    if (!SpellUsable(game, spell)) return;
    game.StartCasting(spell);
    StartDrag(game, kDragNothing, 0, game.dragOffsetX, game.dragOffsetY);
    PlayClickSound(game);
}

int DlgQuickBarPress(CGame& game, int mouseX, int mouseY) {
    // Without Ctrl the press is not taken, which leaves plain clicks to DlgQuickBarClick.
    if (game.ctrlDown == 0) return 0;
    const int slot = SlotAt(game, mouseX, mouseY);
    if (slot < 0 || game.quickBarSlots[slot] == QUICKBAR_EMPTY) return 0;
    const int value = game.quickBarSlots[slot];
    if (SpellOf(value) >= 0) {
        // The whole slot value is dragged, base included, since DropSpellOnQuickBar takes the base
        // off again and stores the value unchanged.
        StartDrag(game, kDragSpell, value, 20, 15);
        // The start time is set back by the delay, 5000 becoming 4800, so a wait of 200 ms counted
        // from it is already over.
        StartQuickBarDrag(game, game.host.clock().NowMs() - kIconDelayMs);
    } else {
        StartDrag(game, kDragItem, value, 0, 0);
        MarkDropHandled(game);
    }
    // The slot is emptied at pick-up, not at the drop. Letting go anywhere else therefore removes
    // the shortcut, and that is saved at once.
    game.quickBarSlots[slot] = QUICKBAR_EMPTY;
    game.SaveShortcuts();
    return 1;
}

void DlgQuickBarDrop(CGame& game, int mouseX, int mouseY) {
    if (game.currentCommand < 0) return;
    const int slot = SlotAt(game, mouseX, mouseY);
    if (slot < 0) return;
    // For an item, dragSource is its bag index. Whatever the slot held is overwritten, and the
    // same item may stand in several slots.
    game.quickBarSlots[slot] = game.dragSource;
    game.SaveShortcuts();
}

void CGame::DropSpellOnQuickBar(int mouseX, int mouseY) {
    // The base is taken off before the test, so a dragSource that is not a spell value, or a spell
    // not learned, leaves the slots as they are.
    if (currentCommand < 0 || !SpellUsable(*this, dragSource - QUICKBAR_SPELL_BASE)) return;
    const int slot = SlotAt(*this, mouseX, mouseY);
    if (slot < 0) return;
    quickBarSlots[slot] = dragSource;
    SaveShortcuts();
}

// Gives 1 for a drop over any dialog, even when it misses the bar's slots or lands on another
// dialog; 0 means there was none under the point.
int CGame::DropSpellOnDialog(int mouseX, int mouseY) {
    const int id = DialogUnderPoint(*this, mouseX, mouseY);
    if (id == 0) return 0;
    OpenDialogBox(id, 0, 0, 0, nullptr);
    if (id == DLG_QUICK_BAR) DropSpellOnQuickBar(mouseX, mouseY);
    return 1;
}
