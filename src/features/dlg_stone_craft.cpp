// Stone craft (DLG_STONE_CRAFT): stones applied to one wearable bag item, the kind picked from
// a grid of the kinds the item takes; and the confirmation (DLG_STONE_REPLACE) asked first
// when the stone would replace an effect the item carries.
#include "features/dlg_stone_craft.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "features/stones.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/text.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kCraftLayout = {258, 339, {{350, 80}, {350, 80}, {350, 80}}};
// The sizes here must leave room for the button areas below, which are offsets from the box's
// corner.
constexpr DialogLayout kReplaceLayout = {269, 120, {{345, 190}, {345, 190}, {345, 190}}};

// Indexes into the craft box's values. This one holds the bag slot of the chosen item, or -1 for
// none.
constexpr int kItem = 0;
// The kind clicked in the grid, or 0 while the player has picked none and the carried kind counts
// instead.
constexpr int kPicked = 1;
// The kind fixed when "Aplicar" is pressed. It is what SendApplyStone gets, and what the replace
// question's answer is checked against.
constexpr int kApplying = 2;
// The clock reading when the animation began. It goes to 0 once the application is sent, which is
// how the running mode tells waiting for the time from waiting for the answer.
constexpr int kStart = 14;
// This index and the next belong to the replace question's values, not the craft box's, so sharing
// the number 2 with kApplying is no clash.
constexpr int kStoneSlot = 2;
// Who asked: 0 for the craft box, 1 for a stone used from the bag. It decides which path the "Si"
// takes.
constexpr int kFor = 3;
// The replace question for the craft box keeps the kind its "Aplicar" chose.
constexpr int kAskedKind = 1;

// The craft box goes from choosing to running to applied. A failed result or a lost item leads
// from running back to choosing.
constexpr int kChoosing = 1;
constexpr int kRunning = 2;
constexpr int kApplied = 3;
// Milliseconds the animation runs before the request goes out.
constexpr uint32_t STONE_APPLY_TIME = 5000;

// These areas repeat the corners at which the buttons are drawn, such as 30, 292 for "Aplicar";
// change both together.
constexpr DialogArea kApply = {30, 292, 104, 312};
constexpr DialogArea kCancel = {154, 292, 228, 312};
constexpr DialogArea kYes = {30, 75, 104, 95};
constexpr DialogArea kNo = {154, 75, 228, 95};
// The replace question's rows: the warning and the question, and both when the warning takes
// two lines.
constexpr int kWarningTop = 30;
constexpr int kQuestionTop = 48;
constexpr int kWrappedWarningTop = 20;
constexpr int kWrappedQuestionTop = 53;

CDialogBox& Craft(CGame& game) {
    return game.dialogs[DLG_STONE_CRAFT];
}

// What the chosen item carries and what the dialog would apply.
struct StonePlan {
    const CItem* item = nullptr;
    int32_t carried = STONE_NONE;
    int level = 0;
    int32_t picked = STONE_NONE;
    int32_t effective = STONE_NONE;
    int effectiveLevel = 0;
};

// The plan is worked out afresh for each draw and click, so it follows changes in the bag and no
// item pointer is kept between frames.
StonePlan PlanOf(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_STONE_CRAFT];
    StonePlan p;
    p.item = BagItemAt(game, box.values[kItem]);
    p.carried = DecodeItemStone(p.item, p.level);
    p.picked = box.values[kPicked];
    // A picked kind wins over the carried one. With kind 5 carried at level 2 and nothing picked,
    // the plan is kind 5 from level 2; with kind 3 picked, it is kind 3 from level 0.
    p.effective = p.picked != 0 ? p.picked : (p.carried > 0 ? p.carried : 0);
    p.effectiveLevel = p.effective == p.carried ? p.level : 0;
    return p;
}

// The kind and level "Aplicar" would apply, with whether it replaces another effect; kind 0
// when nothing may be applied.
struct Application {
    int32_t kind = 0;
    bool replace = false;
};

// Both the look of "Aplicar" and its click go through this function, so the button is enabled
// exactly when a click would be accepted.
Application ApplicationOf(const CGame& game, const StonePlan& p) {
    Application a;
    if (p.item == nullptr) return a;
    // Picking the kind already carried is an upgrade, not a replacement: carried 2 with picked 2
    // gives false, carried 2 with picked 5 gives true. A foreign effect counts as replaced even
    // before a kind is picked; kind 0 then fails the test below.
    a.replace =
        p.carried == STONE_FOREIGN || (p.carried > 0 && p.picked != 0 && p.picked != p.carried);
    int level = p.level;
    int32_t kind = p.carried;
    // With no stone kind of its own to build on, or with one about to be lost, the item starts
    // over from level 0 with the picked kind.
    if (p.carried < 1 || a.replace) {
        kind = p.picked;
        level = 0;
    }
    // The null test on the name comes before the bag count in the condition, so a kind without a
    // name is refused before the name is used for counting.
    const char* const stone = GetStoneItemName(kind);
    if (kind == 0 || !CanItemTakeStone(p.item, kind) || stone == nullptr ||
        level >= GetStoneMaxLevel(kind) ||
        CountBagItemsNamed(game, stone) < GetStonesNeeded(level, kind)) {
        // An empty result also clears the replace flag set above, so a refused application carries
        // no trace of it.
        return {};
    }
    a.kind = kind;
    return a;
}

// The grid cell of display position i.
DialogArea CellOf(int i) {
    // Positions from 8 on reuse the cells from the first: 9 becomes 1 and lands on the same spot.
    // Position 4 gives column 1, row 1, so left is 22 + 76 = 98 and top is 245 + 12 = 257. Draw
    // and click both skip kinds the item does not take, and a click goes to the first accepted
    // kind in display order.
    const int p = i < 8 ? i : i - 8;
    const int left = 22 + 76 * (p % 3);
    const int top = 245 + 12 * (p / 3);
    return {left, top, left + 74, top + 11};
}

void Centered(CGame& game, const CDialogBox& box, int top, const char* text, Rgb colour) {
    game.DrawCenteredText(box.x + 24, box.x + 248, box.y + top, text, colour);
}

void DrawChosenItem(CGame& game, const CDialogBox& box, const CItem& item, bool glint) {
    DrawItemPicture(game, item, box.x + 134, box.y + 157, false, game.drawTime);
    // A random draw decides each frame, so the additive copy flashes on about one frame in five
    // while the stone is applied.
    if (glint && game.host.random().Next() % 5 == 0) {
        if (CSprite* const s = game.SpriteAt(SPRITE_ITEM_PICTURES + item.sprite)) {
            s->DrawAdditive25(box.x + 134, box.y + 157, item.spriteFrame, game.drawTime);
        }
    }
    ItemText name;
    ItemText line1;
    ItemText line2;
    game.GetItemDescription(item, name, line1, line2);
    Centered(game, box, 220, name, kOwnItem);
    Centered(game, box, 232, line1, kOwnItem);
    Centered(game, box, 244, line2, kOwnItem);
}

// Draws the message, the grid and the buttons for the choosing page from one plan, so that the
// counts, the highlighted kind and the state of "Aplicar" agree within the frame.
void DrawChoosing(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    const StonePlan p = PlanOf(game);
    if (p.item == nullptr) {
        Centered(game, box, 50, "Arrastra el item a mejorar", kGrey);
        // Kind 0 asks whether the item can take stones at all; a real kind asks about that kind
        // alone.
        Centered(game, box, 65, "desde el inventario.", kGrey);
    } else if (!CanItemTakeStone(p.item, 0)) {
        Centered(game, box, 70, "Este item no puede ser mejorado.", kRefusedRed);
    } else {
        char text[64];
        // The carried stone being at its top level only blocks when no other kind is picked, since
        // a different kind would start again from level 0.
        if (p.carried > 0 && p.level >= GetStoneMaxLevel(p.carried) &&
            (p.picked == 0 || p.picked == p.carried)) {
            Centered(game, box, 70, "Item al maximo.", kPaleGrey);
        } else if (p.effective == 0) {
            Centered(game, box, 75, "Elegi una piedra para iniciar:", kGrey);
        } else if (p.effectiveLevel < GetStoneMaxLevel(p.effective)) {
            const int have = CountBagItemsNamed(game, GetStoneItemName(p.effective));
            // The need depends on the level the stone would start from, so picking a different
            // kind shows the cost from level 0, not from the carried level.
            const int need = GetStonesNeeded(p.effectiveLevel, p.effective);
            std::snprintf(text, sizeof text, "Piedras disponibles: %d", have);
            Centered(game, box, 55, text, kPaleGrey);
            std::snprintf(text, sizeof text, "Piedras necesarias: %d", need);
            if (have < need) {
                Centered(game, box, 70, text, kRefusedRed);
            } else {
                Centered(game, box, 70, text, kGrey);
            }
        }
        // Until the player picks, the carried kind is highlighted, because that is the one
        // "Aplicar" would raise.
        const int32_t lit = p.picked != 0 ? p.picked : p.carried;
        for (int i = 0; i < STONE_KINDS; ++i) {
            const int32_t kind = STONE_DISPLAY_ORDER[i];
            if (!CanItemTakeStone(p.item, kind)) continue;
            std::snprintf(text, sizeof text, "%s (%d)", STONE_SHORT_LABELS[i],
                          CountBagItemsNamed(game, GetStoneItemName(kind)));
            const DialogArea cell = CellOf(i);
            const int length = static_cast<int>(std::strlen(text));
            const uint32_t colour = kind == lit ? kTitleGold : kGrey;
            // Centres the label in its 74 pixel cell by counting 6 pixels for each character: 7
            // characters take 42, leaving (74 - 42) / 2 = 16 on the left.
            game.DrawText(box.x + cell.left + (74 - 6 * length) / 2, box.y + cell.top, text,
                          colour);
        }
    }
    if (ApplicationOf(game, p).kind != 0) {
        game.DrawButton(box.x + 30, box.y + 292, mouseX, mouseY, 0, 0, "Aplicar");
    } else {
        game.DrawDisabledButton(box.x, box.y, 0, 0, "Aplicar");  // it adds (30, 292) itself
    }
    game.DrawButton(box.x + 154, box.y + 292, mouseX, mouseY, 0, 0, "Cancelar");
}

// The dialog table's draw slot passes two more ints than the public draw functions take; these
// wrappers drop them.
void DrawCraft(CGame& game, int mouseX, int mouseY, int, int) {
    DlgStoneCraftDraw(game, mouseX, mouseY);
}
void DrawReplace(CGame& game, int mouseX, int mouseY, int, int) {
    DlgStoneReplaceDraw(game, mouseX, mouseY);
}
void DropCraft(CGame& game, int, int) {
    DlgStoneCraftDrop(game);
}

// Writes the empty state without giving back a held slot. Where an item may be held, Release has
// to run first or its hold would be lost track of.
void CraftStart(CDialogBox& box) {
    box.mode = kChoosing;
    box.values[kItem] = -1;
    box.values[kPicked] = 0;
    box.values[kApplying] = 0;
}

int CraftSetUp(CGame&, CDialogBox& box, int, int, int) {
    CraftStart(box);
    return kOpenGoesOn;
}

// Setting the slot to -1 makes a second call harmless: "Cancelar" releases before it closes the
// box, and a clean-up after that finds nothing to give back.
void Release(CGame& game, CDialogBox& box) {
    if (box.values[kItem] != -1) ReleaseBagItem(game, box.values[kItem], DLG_STONE_CRAFT);
    box.values[kItem] = -1;
}

void CraftCleanUp(CGame& game, CDialogBox& box) {
    Release(game, box);
    box.values[kPicked] = 0;
    box.values[kApplying] = 0;
    box.mode = kChoosing;
}

// The stone slot is left alone because it is read only when kFor is 1, and OpenStoneReplace sets
// both together.
void ReplacePresets(CDialogBox& box) {
    box.values[0] = -1;
    box.values[1] = 0;
    box.values[kFor] = 0;
}

// The item and the picked kind stay, so a player who still has an item there can press "Aplicar"
// again at once.
void BackToChoosing(CDialogBox& box) {
    box.values[kStart] = 0;
    box.values[kApplying] = 0;
    box.mode = kChoosing;
}

void StartApplying(CGame& game) {
    game.PlaySoundEffect(SOUND_EFFECT, kSoundWorking, 0, 0);
    CDialogBox& box = Craft(game);
    box.mode = kRunning;
    // The unsigned clock value is stored in a signed field; DlgStoneCraftDraw casts it back before
    // subtracting, so the bits survive the round trip.
    box.values[kStart] = static_cast<int32_t>(game.host.clock().NowMs());
}

}  // namespace

// Clears what the two dialogs remember of a bag slot that is being vacated. If the application has
// already been sent, the box stays in running mode and TakeStoneResult settles it.
void ForgetStoneCraftItem(CGame& game, int slot) {
    // The replace question names the item that would lose its effect and, for a stone used
    // from the bag, that stone: it goes when either leaves, so that its "Si" never acts on
    // whatever lands in the slot later.
    const CDialogBox& ask = game.dialogs[DLG_STONE_REPLACE];
    if (game.dialogOpen[DLG_STONE_REPLACE] != 0 &&
        (ask.values[0] == slot || (ask.values[kFor] == 1 && ask.values[kStoneSlot] == slot))) {
        game.CloseDialogBox(DLG_STONE_REPLACE);
    }
    CDialogBox& box = Craft(game);
    if (box.values[kItem] != slot) return;
    box.values[kItem] = -1;
    // An item that leaves the bag during the animation is not applied to: the application
    // that has not gone out yet is given up, and the dialog asks for an item again.
    if (box.mode == kRunning && box.values[kStart] != 0) BackToChoosing(box);
}

// The same CraftStart serves as presets and, through CraftSetUp, on each opening, so a choice from
// an earlier opening does not come back.
extern const DialogRow kDlgStoneCraftRow = {
    .id = DLG_STONE_CRAFT,
    .draw = DrawCraft,
    .click = DlgStoneCraftClick,
    .drop = DropCraft,
    .setUp = CraftSetUp,
    .cleanUp = CraftCleanUp,
    .layout = &kCraftLayout,
    .presets = CraftStart,
};

// There is no setUp here on purpose of order: both callers fill the values before OpenDialogBox,
// and a hook that reset them would wipe the question.
extern const DialogRow kDlgStoneReplaceRow = {
    .id = DLG_STONE_REPLACE,
    .draw = DrawReplace,
    .click = DlgStoneReplaceClick,
    .layout = &kReplaceLayout,
    .presets = ReplacePresets,
};

// Drawing also drives the application: the elapsed time is checked here, and the request is sent
// from the frame that finds it complete. If the box is not drawn, nothing goes out.
void DlgStoneCraftDraw(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Craft(game);
    game.DrawDialogShade(box.x, box.y, DLG_STONE_CRAFT);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Stone Craft", kUntinted);
    // The gold title goes one pixel below the first one and after it, so the first shows only as
    // an edge.
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 4, "Stone Craft", kTitleGold);
    if (CSprite* const art = game.SpriteAt(SPRITE_WIDE_BOXES))
        art->DrawAverage(box.x, box.y - 32, WIDE_BOX_ITEM_WELL, 0);
    const CItem* const item = BagItemAt(game, box.values[kItem]);
    // While choosing, a slot whose item has gone is dropped, so an item that lands there later is
    // not taken for the chosen one.
    if (box.mode == kChoosing && item == nullptr) box.values[kItem] = -1;
    switch (box.mode) {
        case kChoosing:
            if (item != nullptr) DrawChosenItem(game, box, *item, false);
            DrawChoosing(game, box, mouseX, mouseY);
            return;
        case kRunning: {
            Centered(game, box, 60, "Aplicando piedra...", kGrey);
            if (item != nullptr) DrawChosenItem(game, box, *item, true);
            const uint32_t now = game.host.clock().NowMs();
            // Unsigned subtraction stays right when the clock wraps: a start of 4294967000 and a
            // now of 4704 give 296 + 4704 = 5000, which is enough. The zero test keeps later
            // frames from sending again.
            if (box.values[kStart] != 0 &&
                now - static_cast<uint32_t>(box.values[kStart]) >= STONE_APPLY_TIME) {
                if (item == nullptr) {
                    BackToChoosing(box);
                    return;
                }
                // From here the box waits for the server; TakeStoneResult accepts a result only in
                // running mode with this value at 0.
                box.values[kStart] = 0;
                SendApplyStone(game, box.values[kItem], box.values[kApplying]);
            }
            return;
        }
        case kApplied:
            Centered(game, box, 60, "Piedra aplicada con exito.", kTitleGold);
            if (item != nullptr) DrawChosenItem(game, box, *item, false);
            game.DrawButton(box.x + 154, box.y + 292, mouseX, mouseY, 0, 0, "OK");
            return;
        default:
            return;
    }
}

void DlgStoneCraftClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Craft(game);
    if (box.mode == kApplied) {
        // The "OK" button is drawn where "Cancelar" stands on the choosing page, so it shares that
        // area.
        if (!InDialogArea(box, mouseX, mouseY, kCancel)) return;
        PlayClickSound(game);
        Release(game, box);
        box.values[kPicked] = 0;
        box.values[kApplying] = 0;
        box.mode = kChoosing;
        return;
    }
    // Clicks do nothing while a stone is being applied, so the player cannot cancel or change the
    // kind midway.
    if (box.mode != kChoosing) return;
    const StonePlan p = PlanOf(game);
    if (p.item != nullptr && CanItemTakeStone(p.item, 0)) {
        for (int i = 0; i < STONE_KINDS; ++i) {
            const int32_t kind = STONE_DISPLAY_ORDER[i];
            if (!CanItemTakeStone(p.item, kind) || !InDialogArea(box, mouseX, mouseY, CellOf(i))) {
                continue;
            }
            // Only the pick changes; the kind to send is fixed later, by "Aplicar".
            box.values[kPicked] = kind;
            PlayClickSound(game);
            return;
        }
    }
    if (InDialogArea(box, mouseX, mouseY, kApply)) {
        const Application a = ApplicationOf(game, p);
        if (a.kind == 0) return;
        PlayClickSound(game);
        // This is set before the question opens, because a "Si" is honoured only if the craft box
        // still holds the kind that was asked about.
        box.values[kApplying] = a.kind;
        if (a.replace) {
            CDialogBox& ask = game.dialogs[DLG_STONE_REPLACE];
            // The question gets its own copy of the slot and kind, which lets its answer be
            // compared with what the craft box holds by then.
            ask.values[0] = box.values[kItem];
            ask.values[kAskedKind] = a.kind;
            ask.values[kFor] = 0;
            game.OpenDialogBox(DLG_STONE_REPLACE, 0, 0, 0, nullptr);
        } else {
            StartApplying(game);
        }
        return;
    }
    if (InDialogArea(box, mouseX, mouseY, kCancel)) {
        PlayClickSound(game);
        Release(game, box);
        game.CloseDialogBox(DLG_STONE_CRAFT);
    }
}

void DlgStoneCraftDrop(CGame& game) {
    CDialogBox& box = Craft(game);
    const int i = game.dragSource;
    const CItem* const item = BagItemAt(game, i);
    // Items without an equip position are refused, and so is a drop while a stone is being applied
    // or its result is on show.
    if (box.mode != kChoosing || item == nullptr || item->equipPosition == 0) return;
    // An item another dialog or a request holds stays where it is.
    if (BagItemBusy(game, i) && BagItemHolder(game, i) != DLG_STONE_CRAFT) return;
    // The old hold goes before the new one is taken. If the same item is dropped again, the other
    // order would end with its hold released.
    if (box.values[kItem] != -1) ReleaseBagItem(game, box.values[kItem], DLG_STONE_CRAFT);
    box.values[kItem] = i;
    // The pick belonged to the previous item, which may take different kinds.
    box.values[kPicked] = 0;
    HoldBagItem(game, i, DLG_STONE_CRAFT);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundItemPlaced, 0, 0);
}

void DlgStoneReplaceDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_STONE_REPLACE];
    game.DarkenBox(box.x, box.y, box.x + box.width, box.y + box.height);
    game.DrawBoxOutline(box.x, box.y, box.width, box.height);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Confirmar reemplazo", kLightGrey);
    const CItem* const item = BagItemAt(game, box.values[0]);
    int level = 0;
    const int32_t kind = DecodeItemStone(item, level);
    const char* effect = "otro efecto";
    if (kind == STONE_FOREIGN) {
        // The effect's number is in bits 20 to 23 of the attribute: 0x00500000 shifted right by 20
        // and masked gives 5.
        effect = GetPrimaryEffectName(static_cast<int>((item->attribute >> 20) & 0xF));
    } else if (kind >= 1) {
        effect = GetStoneEffectName(kind);
    }
    char text[96];
    std::snprintf(text, sizeof text, "Este item ya tiene %s aplicado.", effect);
    // The longest effect names wrap the warning onto a second line; the two lines then start
    // higher and the question follows them, so that neither is written over the other.
    const int room = box.width - 20;
    // Without a font there is nothing to measure, and the one-line positions are used.
    const bool wraps =
        game.display.font != nullptr && game.display.font->Measure(text).width > room;
    const int warningTop = wraps ? kWrappedWarningTop : kWarningTop;
    const int questionTop = wraps ? kWrappedQuestionTop : kQuestionTop;
    game.DrawCenteredText(box.x + 10, box.x + box.width - 10, box.y + warningTop, text, kOrange);
    game.DrawCenteredText(box.x + 10, box.x + box.width - 10, box.y + questionTop,
                          "Si continuas, lo vas a perder. Confirmas?", kGrey);
    game.DrawButton(box.x + 30, box.y + 75, mouseX, mouseY, 0, 0, "Si");
    game.DrawButton(box.x + 154, box.y + 75, mouseX, mouseY, 0, 0, "No");
}

void DlgStoneReplaceClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_STONE_REPLACE];
    const bool yes = InDialogArea(box, mouseX, mouseY, kYes);
    const bool no = InDialogArea(box, mouseX, mouseY, kNo);
    if (!yes && !no) return;
    PlayClickSound(game);
    // The question closes before the answer is acted on, and its values are read afterwards, so
    // closing must leave them in place; its row has no cleanUp that would reset them.
    game.CloseDialogBox(DLG_STONE_REPLACE);
    if (box.values[kFor] == 0) {
        // "Si" agrees to lose the effect of the item the question named for the kind its
        // "Aplicar" chose, and to nothing else: not for an item dragged into the craft box
        // since, nor once the box has closed (its choice went with it) or has gone on to apply
        // the carried kind meanwhile. "No" leaves the craft box as it is: it asks again on the
        // choosing page, and an application already under way keeps its animation and answer.
        const CDialogBox& craft = Craft(game);
        const bool asked = game.dialogOpen[DLG_STONE_CRAFT] != 0 && craft.mode == kChoosing &&
                           craft.values[kItem] == box.values[0] && box.values[kAskedKind] != 0 &&
                           craft.values[kApplying] == box.values[kAskedKind];
        if (yes && asked) StartApplying(game);
        return;
    }
    if (!yes) return;
    // For a stone used from the bag, "Si" sends the use of that stone on the named item directly,
    // without the craft box or its animation.
    SendUseItemAt(game, box.values[kStoneSlot], 0, 0, box.values[0]);
    const CItem* const stone = BagItemAt(game, box.values[kStoneSlot]);
    // The bag is looked up again, so the slot may be empty; only a stone of the position kind
    // starts a skill use.
    if (stone != nullptr && stone->kind == ITEM_KIND_POSITION) BeginSkillUse(game);
}

// Asks the question for a stone used from the bag. The asked kind is not set, since it is read
// only on the craft box's path.
void OpenStoneReplace(CGame& game, int itemSlot, int stoneSlot) {
    CDialogBox& box = game.dialogs[DLG_STONE_REPLACE];
    box.values[0] = itemSlot;
    box.values[kStoneSlot] = stoneSlot;
    box.values[kFor] = 1;
    game.OpenDialogBox(DLG_STONE_REPLACE, 0, 0, 0, nullptr);
}

// Returns 0 when the result is not for this box, 1 when it reports a failure and 2 when the stone
// was applied. The local names stand for the same mode numbers as the constants at the top, so the
// two sets must change together.
int TakeStoneResult(CGame& game, int slot, bool success) {
    constexpr int16_t kAsking = 1;
    constexpr int16_t kWaiting = 2;
    constexpr int16_t kApplied = 3;
    CDialogBox& box = game.dialogs[DLG_STONE_CRAFT];
    // The result answers an application sent: during the animation none has gone out yet.
    if (game.dialogOpen[DLG_STONE_CRAFT] == 0 || box.mode != kWaiting || box.values[kStart] != 0)
        return 0;
    // A failure keeps the item held and the kind picked, so the player can try again.
    if (!success) {
        box.mode = kAsking;
        return 1;
    }
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (slot < 0 || static_cast<size_t>(slot) >= game.bagItems.size()) return 0;
    const int32_t held = box.values[0];
    // The result may name a different slot from the one held: with 4 held and 9 named, 4 is given
    // back and 9 is held, so the applied page shows the right item.
    if (held != -1 && held != slot) ReleaseBagItem(game, held, DLG_STONE_CRAFT);
    box.values[0] = slot;
    HoldBagItem(game, slot, DLG_STONE_CRAFT);
    box.mode = kApplied;
    return 2;
}

// Reports the craft box's slot only while the box is open; with no item chosen, the value passed
// on is -1.
void NameStoneCraftItem(const CGame& game, BagItemNamers& out) {
    if (game.dialogOpen[DLG_STONE_CRAFT] != 0) {
        out.Add(game, DLG_STONE_CRAFT, game.dialogs[DLG_STONE_CRAFT].values[kItem]);
    }
}

void ToggleStoneCraft(CGame& game) {
    ToggleDialog(game, DLG_STONE_CRAFT);
}
