// The manufacture dialog (DLG_MANUFACTURE): alchemy (modes 1, 2), manufacture from the recipe
// list (modes 3 to 6) and crafting (modes 7, 8), sharing six ingredient slots; a counter on
// the frame clock sends the request once.
#include "ui_town/dlg_manufacture.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/sprite.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

// SetUp overrides this size by mode: 195 by 215 for modes 1, 2, 7 and 8, and 270 by 381 for the
// recipe pages. The Back and Manufacture areas, down to y 365, fit only the larger one.
constexpr DialogLayout kLayout = {258, 339, {{100, 60}, {100, 60}, {100, 60}}};

// The slots are box.values[0] to box.values[5], each a bag index or -1 when empty. Drop fills
// them, Press empties them, and the result page uses the same values for something else.
constexpr int kSlots = 6;
// Index into box.values, past the slots: the drawTime at which the running counter last stepped.
// Whoever starts a counter has to set it, or the first step would come at once.
constexpr int kStepTime = 16;
constexpr int kTitleFrame = 8;
// Text bytes: the alchemy counter or the chosen list index, the progress counter, the result,
// the quality, the Manufacture-enabled flag; from kChosenName the chosen product's name, which
// finds the recipe again when the list is rebuilt.
constexpr int kChosen = 0;
// In modes 5 and 8 this byte counts seconds. Mode 5 sends its request at 4, mode 8 at 5. Mode 2
// counts in kChosen instead, because that byte also sets how far the box shakes.
constexpr int kProgress = 1;
constexpr int kSuccess = 2;
constexpr int kQuality = 3;
// Holds the last answer of CheckManufactureIngredients, so it has to be set again after every
// change to the slots on the recipe page. Both the button's look and its click go by it.
constexpr int kEnabled = 4;
constexpr int kChosenName = 8;

constexpr int kAlchemy = 1;
constexpr int kMixing = 2;
constexpr int kRecipeList = 3;
constexpr int kRecipe = 4;
constexpr int kManufacturing = 5;
constexpr int kResult = 6;
constexpr int kCrafting = 7;
constexpr int kCraftRunning = 8;

// The record's extras: the manufactures and the crafts sent and not yet answered. Their
// results name no request; a result with none waiting changes nothing. The close does not end
// them: the craft closes the dialog as it sends, and a manufacture's result opens the dialog on
// its result page (unless the player has moved it to another page since).
constexpr size_t kManufacturesWaiting = 0;
constexpr size_t kCraftsWaiting = 1;

constexpr int kRows = 13;
constexpr uint32_t kStepMs = 1000;
// The product kind for which the result page words the quality as purity; other kinds show it as
// completion.
constexpr int kMaterialKind = 12;

struct Point {
    int x, y;
};
// Offsets from the shaken origin, used while ingredients are put in and while a potion mixes. The
// picture is then moved up and left by the jitter.
constexpr Point kPutAnchors[kSlots] = {{61, 64},  {106, 64},  {151, 64},
                                       {61, 109}, {106, 109}, {151, 109}};
constexpr Point kCraftRunAnchors[kSlots] = {{62, 64},  {116, 49},  {161, 64},
                                            {71, 109}, {116, 124}, {171, 109}};
constexpr Point kRecipeAnchors[kSlots] = {{97, 228}, {142, 228}, {187, 228},
                                          {97, 273}, {142, 273}, {187, 273}};
// Where Press takes the pictures to be in modes 1 and 7. They are fixed points, so a picture can
// be grabbed at the same place whatever jitter the current frame drew.
constexpr Point kPressAnchors[kSlots] = {{60, 65},  {105, 65},  {150, 65},
                                         {60, 110}, {105, 110}, {150, 110}};

constexpr DialogArea kTryNow = {65, 183, 158, 203};
constexpr DialogArea kBack = {31, 346, 94, 365};
// The chosen recipe's labels are drawn from x + 24 and x + 152, left of the result page's Back
// area: their areas begin where their labels do, so that the whole label lights and clicks.
constexpr DialogArea kRecipeBack = {24, 346, 94, 365};
constexpr DialogArea kManufacture = {152, 346, 254, 365};
// A recipe row lights from x + 30, where its name is drawn; it takes clicks from there too.
constexpr int kRowLeft = 30;
constexpr int kRowRight = 184;

// Reads the text byte as unsigned: a list index of 200 comes back as 200 and not as -56. The
// quality is the exception, and DrawResult reads it as signed itself.
const uint8_t& Byte(const CDialogBox& box, int at) {
    return reinterpret_cast<const uint8_t&>(box.text[at]);
}
void SetByte(CDialogBox& box, int at, int value) {
    box.text[at] = static_cast<char>(value);
}

CDialogBox& Box(CGame& game) {
    return game.dialogs[DLG_MANUFACTURE];
}

CSprite* ItemSprite(const CGame& game, int sprite) {
    return game.SpriteAt(SPRITE_ITEM_PICTURES + sprite);
}

void ClearSlots(CDialogBox& box) {
    for (int i = 0; i < kSlots; ++i) box.values[i] = -1;
}

// Clears one byte more than the name's length, so that a full-length name copied in afterwards
// still ends in a zero.
void ForgetChosen(CDialogBox& box) {
    std::memset(box.text + kChosenName, 0, kItemNameChars + 1);
}

// The result page's slots hold no ingredient: the server took them (they were freed when the
// page before it closed), value 0 is the product's kind, and the bag slots the others name
// may hold other items by now.
bool SlotsHoldIngredients(const CDialogBox& box) {
    return box.mode != kResult;
}

// Back to the recipe list with every ingredient free again.
void ReturnToList(CGame& game) {
    // The order matters. The items are released while the slots still name them, and the mode
    // changes last, because the loop's test looks at the old mode: coming from the result page,
    // nothing may be released.
    CDialogBox& box = Box(game);
    for (int i = 0; i < kSlots && SlotsHoldIngredients(box); ++i) {
        if (ManufactureSlotItem(game, i) != nullptr)
            ReleaseBagItem(game, box.values[i], DLG_MANUFACTURE);
    }
    ClearSlots(box);
    SetByte(box, kChosen, 0);
    SetByte(box, kProgress, 0);
    SetByte(box, kEnabled, 0);
    ForgetChosen(box);
    box.mode = kRecipeList;
}

void Back(CGame& game) {
    ReturnToList(game);
    PlayClickSound(game);
}

// The shaken origin of modes 1, 2, 7 and 8: the amplitude is the first text byte.
Point Shaken(CGame& game, const CDialogBox& box) {
    const int c = Byte(box, kChosen);
    // Besides giving the still position, this return keeps the modulo below from dividing by zero.
    // In this file only mixing raises the counter, so the putting and crafting pages stand still.
    if (c == 0) return {box.x, box.y};
    platform::Random& random = game.host.random();
    const int r1 = random.Next();
    const int r2 = random.Next();
    // With c at 1 the x offset is 5 or 6; with c at 4 it runs from 2 to 9, given non-negative
    // random numbers. The shake therefore grows with each second of mixing.
    return {box.x + 5 + c - r1 % (2 * c), box.y + 8 + c - r2 % (2 * c)};
}

// A shift of 0 to 2 pixels, drawn anew in each frame, which makes the ingredients tremble.
int Jitter(CGame& game) {
    return game.host.random().Next() % 3;
}

// One second of a counter: true when it stepped.
bool Step(CGame& game, CDialogBox& box, int at) {
    // The unsigned difference stays right when the clock wraps round. The limit itself does not
    // count: started at 5000, the counter steps at 6001 and not at 6000.
    if (game.drawTime - static_cast<uint32_t>(box.values[kStepTime]) <= kStepMs) return false;
    // The next second is counted from this frame and not from the moment it was due, so a long
    // pause between frames gives one step and no burst of them.
    box.values[kStepTime] = static_cast<int32_t>(game.drawTime);
    SetByte(box, at, Byte(box, at) + 1);
    return true;
}

// Draws modes 1, 2 and 7. Mode 1 and mode 2 share the alchemy box and see-through pictures; mode 7
// has the crafting box and solid ones. Mixing shows a label in place of the button, as there is
// nothing left to press.
void DrawPutting(CGame& game, CDialogBox& box, int mouseX, int mouseY, const Point& at) {
    const bool alchemy = box.mode == kAlchemy || box.mode == kMixing;
    game.DrawInterfaceSprite(alchemy ? SPRITE_INTERFACE_PARTS : SPRITE_CRAFTING_BOX, at.x, at.y,
                             alchemy ? PARTS_ALCHEMY_BOX : CRAFTING_BOX, 0, 0);
    for (int i = 0; i < kSlots; ++i) {
        const CItem* const item = ManufactureSlotItem(game, i);
        if (item == nullptr) continue;
        CSprite* const s = ItemSprite(game, item->sprite);
        const int dx = Jitter(game);
        const int dy = Jitter(game);
        if (s == nullptr) continue;
        const int x = at.x + kPutAnchors[i].x - dx;
        const int y = at.y + kPutAnchors[i].y - dy;
        if (alchemy) {
            s->DrawAdditive50(x, y, item->spriteFrame, 0);
        } else {
            s->Draw(x, y, item->spriteFrame, 0);
        }
    }
    if (box.mode == kMixing) {
        game.DrawBitmapText(at.x + 65, at.y + 183, "Creating...", kCreatingTint);
        return;
    }
    // The same area as kTryNow, but measured from the drawn origin. In the two modes that reach
    // this line the box does not shake, so the lit area and the click area agree.
    const bool over =
        mouseX >= at.x + 65 && mouseX <= at.x + 158 && mouseY >= at.y + 183 && mouseY <= at.y + 203;
    if (over) {
        game.DrawBitmapText(at.x + 65, at.y + 183, "Try Now!", kCraftButtonLit);
    } else {
        game.DrawBitmapText(at.x + 65, at.y + 183, "Try Now!", kBitmapButtonLit);
    }
}

void DrawCraftRunning(CGame& game, const Point& at) {
    game.DrawInterfaceSprite(SPRITE_CRAFTING_BOX, at.x, at.y, CRAFTING_BOX, 0, 0);
    for (int i = 0; i < kSlots; ++i) {
        const CItem* const item = ManufactureSlotItem(game, i);
        if (item == nullptr) continue;
        int dx = Jitter(game);
        const int dy = Jitter(game);
        // The first slot gets a second jitter on top of the first and so moves by up to 4 pixels
        // sideways, the others by up to 2.
        if (i == 0) dx += Jitter(game);
        // Drawing changes game state here: while such a piece lies in a slot, each frame sets
        // craftResult again. The test comes before the picture is looked up, so a missing sprite
        // does not prevent it.
        if (item->kind == ITEM_KIND_EQUIPMENT && item->equipPosition == 6) {
            game.craftResult = 10;
        }
        if (CSprite* const s = ItemSprite(game, item->sprite)) {
            s->Draw(at.x + kCraftRunAnchors[i].x - dx, at.y + kCraftRunAnchors[i].y - dy,
                    item->spriteFrame, 0);
        }
    }
    game.DrawBitmapText(at.x + 65, at.y + 183, "Creating...", kCreatingTint);
}

// Draws the text twice, first in black and then in white one pixel right and down, so that a dark
// edge shows at the upper left. The white text sits at top + 1.
void HelpLine(CGame& game, const CDialogBox& box, int top, const char* text) {
    game.DrawCenteredText(box.x - 1, box.x + box.width - 1, box.y + top, text, kBlack);
    game.DrawCenteredText(box.x, box.x + box.width, box.y + top + 1, text, kWhite);
}

// Turns an item's stored name into the one shown. The two further description lines are fetched
// only because the call fills them, and are dropped.
void ProductName(CGame& game, const char* name, ItemText& out) {
    ItemText line1;
    ItemText line2;
    game.GetItemDescriptionFromFields(name, 0, out, line1, line2, 0);
}

// The list entry i, or null past the list.
const CBuildItem* Entry(const CGame& game, int i) {
    if (i < 0 || static_cast<size_t>(i) >= game.buildableItems.size()) return nullptr;
    return game.buildableItems[static_cast<size_t>(i)].get();
}

void DrawList(CGame& game, CDialogBox& box, int mouseX, int mouseY, int wheel, int leftButton) {
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, x, y, WIDE_BOX_BOARD, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, 0);
    game.DrawShadowedText(x + 49, y + 46, "Name", kBlack);
    game.DrawShadowedText(x + 176, y + 46, "Max.Skill", kBlack);
    int row = 0;
    for (int i = 0; i < kRows; ++i) {
        const CBuildItem* const entry = Entry(game, box.view + i);
        if (entry == nullptr) continue;
        // Row 0 starts at y 62 and lights from 63 to 77, row 1 from 78 to 92. These are the same
        // bands that the click handler tests, so the two must be changed together.
        const int top = y + 62 + 15 * row;
        const bool over =
            mouseX >= x + kRowLeft && mouseX <= x + 180 && mouseY >= top + 1 && mouseY <= top + 15;
        int r = 255, g = 255, b = 255;
        if (!over) {
            // Green when the recipe can be made now, red when it cannot; the row under the mouse
            // is white in either case.
            r = entry->canBuild == 1 ? 0 : 255;
            g = entry->canBuild == 1 ? 255 : 0;
            b = 0;
        }
        ItemText name;
        ProductName(game, entry->name, name);
        game.DrawShadowedText(x + 29, top, name, r, g, b);
        char skill[16];
        std::snprintf(skill, sizeof skill, "%d%%", entry->maxSkillLevel);
        game.DrawShadowedText(x + 189, top, skill, r, g, b);
        ++row;
    }
    // Both flags are taken before the view moves in this frame. An unlit arrow is drawn faintly,
    // and downLit also decides below whether the down arrow may scroll.
    const bool upLit = box.view > 0 && Entry(game, box.view - 1) != nullptr;
    const bool downLit = Entry(game, box.view + kRows) != nullptr;
    if (CSprite* const arrows = game.SpriteAt(SPRITE_DIALOG_BOXES)) {
        if (upLit) {
            arrows->Draw(x + 230, y + 218, BOX_ARROW_UP, 0);
        } else {
            arrows->DrawAdditiveColorShifted(x + 230, y + 218, BOX_ARROW_UP, 5, 5, 5, 0);
        }
        if (downLit) {
            arrows->Draw(x + 230, y + 238, BOX_ARROW_DOWN, 0);
        } else {
            arrows->DrawAdditiveColorShifted(x + 230, y + 238, BOX_ARROW_DOWN, 5, 5, 5, 0);
        }
    }
    const bool top = game.TopmostDialog() == DLG_MANUFACTURE;
    // The button's state is read in each drawn frame and not as a click, so holding it on an arrow
    // scrolls by one entry per frame. Only the topmost dialog reacts, so a dialog lying over the
    // arrows keeps its press.
    if (leftButton != 0 && top && mouseX >= x + 224 && mouseX <= x + 235) {
        // The up arrow has no check of its own: from view 0 it goes to -1, and the clamp at the
        // end of the scrolling brings it back to 0 before anything else reads it.
        if (mouseY >= y + 213 && mouseY <= y + 224) --box.view;
        if (mouseY >= y + 233 && mouseY <= y + 244 && downLit) ++box.view;
    }
    if (wheel != 0 && top) {
        // A wheel turn of 120 moves two entries, and a positive turn goes towards the start of the
        // list. The view may overshoot either end here; the steps below correct it.
        box.view = static_cast<int16_t>(box.view - wheel / 60);
        ConsumeWheel(game);
    }
    // The view never shows an empty last row while earlier entries are left out.
    if (Entry(game, box.view + kRows - 1) == nullptr) {
        // With 20 entries and a view of 12, the view goes down to 7, where the last row shows
        // entry 19. With fewer than 13 entries it ends at 0 or just below, which the next test
        // sets to 0.
        --box.view;
        while (box.view > 0 && Entry(game, box.view + kRows - 1) == nullptr) --box.view;
    }
    if (box.view < 0) box.view = 0;
    // The rows were drawn before the scrolling, so a moved view is seen in the next frame. Clicks
    // already use the new one.
    HelpLine(game, box, 264, " List of items which you can make with");
    HelpLine(game, box, 279, "your current skill. The items you can");
    HelpLine(game, box, 294, "make now with your current stuff will");
    HelpLine(game, box, 309, "be displayed in blue. ");
    HelpLine(game, box, 339, "Select an item you want to manufacture.");
}

// The product's picture, name, skill levels and the "Ingredients Needed:" head; with
// `ingredients` (modes 4 and 5, not the result page) also one line per ingredient, green
// when the bag holds it.
void DrawRecipeHead(CGame& game, const CDialogBox& box, const CBuildItem& recipe,
                    bool ingredients) {
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_WIDE_BOXES, x, y, WIDE_BOX_BOARD, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, 0);
    if (CSprite* const s = ItemSprite(game, recipe.resultSprite)) {
        s->Draw(x + 66, y + 94, recipe.resultSpriteFrame, 0);
    }
    ItemText name;
    ProductName(game, recipe.name, name);
    game.DrawShadowedText(x + 112, y + 37, name, kWhite);
    char text[64];
    std::snprintf(text, sizeof text, "Skill level: %d/%d", recipe.skillLevel, recipe.maxSkillLevel);
    game.DrawShadowedText(x + 112, y + 57, text, kWhite);
    game.DrawShadowedText(x + 112, y + 77, "Ingredients Needed:", kWhite);
    if (!ingredients) return;
    // Ingredient lines continue the 15 pixel grid of the text above: the first stands at y 92, the
    // next at 107. Unused ingredient entries are skipped without leaving a gap, since n counts
    // drawn lines only.
    int n = 4;
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        if (recipe.ingredientCounts[i] == 0) continue;
        ItemText ingredient;
        ProductName(game, recipe.ingredientNames[i], ingredient);
        const bool present = recipe.ingredientPresent[i] == 1;
        game.DrawShadowedText(x + 122, y + 32 + 15 * n, ingredient, present ? kGreen : kRed);
        ++n;
    }
}

// Draws the six blanks and whatever lies in them. Empty blanks still get their frame, and while
// the manufacture runs the pictures pulse with the game's glare colour.
void DrawRecipeSlots(CGame& game, const CDialogBox& box, bool running) {
    for (int i = 0; i < kSlots; ++i) {
        const int sx = box.x + kRecipeAnchors[i].x;
        const int sy = box.y + kRecipeAnchors[i].y;
        game.DrawInterfaceSprite(SPRITE_INTERFACE_PARTS, sx, sy, PARTS_RECIPE_SLOT, 0, 0);
        const CItem* const item = ManufactureSlotItem(game, i);
        if (item == nullptr) continue;
        CSprite* const s = ItemSprite(game, item->sprite);
        if (s == nullptr) continue;
        if (running) {
            s->DrawColorShifted(sx, sy, item->spriteFrame, game.glarePulse3, 0, 0, 0);
        } else {
            s->Draw(sx, sy, item->spriteFrame, 0);
        }
    }
}

void DrawButtonLabel(CGame& game, const CDialogBox& box, int mouseX, int mouseY, int x, int y,
                     const DialogArea& area, const char* label, bool enabled) {
    // A disabled label ignores the mouse altogether, so Manufacture does not light up until the
    // ingredients in the slots fit the recipe.
    if (!enabled) {
        game.DrawBitmapText(box.x + x, box.y + y, label, kCraftButton);
    } else if (InDialogArea(box, mouseX, mouseY, area)) {
        game.DrawBitmapText(box.x + x, box.y + y, label, kBitmapButtonLit);
    } else {
        game.DrawBitmapText(box.x + x, box.y + y, label, kBitmapButton);
    }
}

void DrawRecipe(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    const CBuildItem* const recipe = ChosenRecipe(game);
    // With no recipe behind the stored index and name, nothing of the page is drawn.
    // FindChosenRecipeAgain restores the pair after the list is rebuilt, or leaves this page.
    if (recipe == nullptr) return;
    DrawRecipeHead(game, box, *recipe, true);
    // canBuild tells whether the bag could supply the recipe, kEnabled whether the slots now do.
    // Without the first, no blanks are drawn and only Back is offered.
    if (recipe->canBuild == 1) {
        DrawRecipeSlots(game, box, false);
        HelpLine(game, box, 297, " Click MANUFACTURE button after");
        HelpLine(game, box, 312, "dragging ingredients in the blanks");
        HelpLine(game, box, 327, "to manufacture above item.");
        DrawButtonLabel(game, box, mouseX, mouseY, 24, 346, kRecipeBack, "Back", true);
        DrawButtonLabel(game, box, mouseX, mouseY, 152, 346, kManufacture, "Manufacture",
                        Byte(box, kEnabled) == 1);
        return;
    }
    HelpLine(game, box, 267, " There are not enough ingredients to");
    HelpLine(game, box, 282, "manufacture. Needed materials are");
    HelpLine(game, box, 297, "displayed in grey.");
    DrawButtonLabel(game, box, mouseX, mouseY, 24, 346, kRecipeBack, "Back", true);
}

void DrawManufacturing(CGame& game, CDialogBox& box) {
    const CBuildItem* const recipe = ChosenRecipe(game);
    // Only the head depends on the recipe being found. The slots, the counter and the request
    // below go on without it.
    if (recipe != nullptr) DrawRecipeHead(game, box, *recipe, true);
    DrawRecipeSlots(game, box, true);
    game.DrawShadowedText(box.x + 31, box.y + 297, " Manufacturing the items....", kWhite);
    game.DrawShadowedText(box.x + 31, box.y + 312, "Please wait until manufacture finishes.",
                          kWhite);
    Step(game, box, kProgress);
    // Held at 7 after the request has gone out. Left to run while the server stays silent, the
    // byte would pass 255, start again from 0 and reach 4 a second time, sending the manufacture
    // twice.
    if (Byte(box, kProgress) > 6) SetByte(box, kProgress, 7);
    if (Byte(box, kProgress) == 4) {
        // The product name kept at the choice is the one asked for, whatever the list holds.
        if (SendManufacture(game, box.text + kChosenName) == 1) ++box.extras[kManufacturesWaiting];
        // Moving on to 5 in the same frame makes this a single request: the counter steps once a
        // second, and the frames until then would all find it at 4. From the click to the request
        // it takes a little over 4 seconds.
        SetByte(box, kProgress, 5);
    }
}

void DrawResult(CGame& game, CDialogBox& box, int mouseX, int mouseY) {
    const CBuildItem* const recipe = ChosenRecipe(game);
    if (recipe != nullptr) DrawRecipeHead(game, box, *recipe, false);
    const int x = box.x;
    const int y = box.y;
    if (Byte(box, kSuccess) == 1) {
        // The byte is read as signed because completion is told relative to 100: a quality of -20
        // is kept as 236, read back as -20 and shown as 80%. Purity is shown as it stands.
        const int quality = static_cast<int8_t>(box.text[kQuality]);
        char text[64];
        game.DrawShadowedText(x + 42, y + 147, " Success in manufacture!", kWhite);
        if (box.values[kManufactureResultSlot] == kMaterialKind) {
            std::snprintf(text, sizeof text, "The purity of product is %d%%.", quality);
            game.DrawShadowedText(x + 42, y + 162, text, kWhite);
        } else {
            std::snprintf(text, sizeof text, "The completion of product is %d%%.", quality + 100);
            game.DrawShadowedText(x + 31, y + 162, text, kWhite);
        }
    } else {
        game.DrawShadowedText(x + 42, y + 192, "Failed on manufacture..", kWhite);
    }
    DrawButtonLabel(game, box, mouseX, mouseY, 34, 346, kBack, "Back", true);
}

void Draw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    DlgManufactureDraw(game, mouseX, mouseY, wheel, leftButton);
}
void Click(CGame& game, int mouseX, int mouseY) {
    DlgManufactureClick(game, mouseX, mouseY);
}
void Drop(CGame& game, int, int) {
    DlgManufactureDrop(game);
}

// Other item dialogs give way to the manufacture.
void CloseItemDialogs(CGame& game) {
    for (const int id : {DLG_QUANTITY, DLG_NPC_MENU, DLG_SELL_CONFIRM}) game.CloseDialogBox(id);
}

// Prepares the box for the mode it is opened in; the two values are used by the result page only.
// Modes 4 and 5 cannot be opened directly: they fall to the default, which leaves the box as it
// was and begins no skill use.
int SetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    switch (mode) {
        case kAlchemy:
        case kMixing:
        case kCrafting:
        case kCraftRunning:
            box.mode = static_cast<int16_t>(mode);
            ClearSlots(box);
            SetByte(box, kChosen, 0);
            // The crafting counter has its own byte. In the alchemy modes the counter is kChosen,
            // which has just been cleared.
            if (mode >= kCrafting) SetByte(box, kProgress, 0);
            box.width = 195;
            box.height = 215;
            break;
        case kRecipeList:
            box.view = 0;
            SetByte(box, kChosen, 0);
            SetByte(box, kProgress, 0);
            SetByte(box, kEnabled, 0);
            // The old choice is forgotten and the slots are emptied before the list is built, so
            // that no recipe or ingredient of an earlier visit carries over into it.
            ForgetChosen(box);
            box.mode = kRecipeList;
            ClearSlots(box);
            game.BuildCraftableList();
            box.width = 270;
            box.height = 381;
            break;
        case kResult:
            // Unlike the other modes, this one keeps the chosen name and the values. DrawResult
            // needs the name to show the recipe, and finds the product's kind among the values.
            box.mode = kResult;
            SetByte(box, kSuccess, value1);
            SetByte(box, kQuality, value2);
            box.width = 270;
            box.height = 381;
            game.BuildCraftableList();
            break;
        default:
            return kOpenGoesOn;
    }
    BeginSkillUse(game);
    CloseItemDialogs(game);
    return kOpenGoesOn;
}

// Other dialogs close this one whether it is open or not (the exchange does on opening): its
// slots hold bag indexes only while it is open, so only then are they freed.
void CleanUp(CGame& game, CDialogBox& box) {
    // The values outlive the close, so a second close without the open test would release bag
    // items that this dialog no longer holds.
    if (game.dialogOpen[DLG_MANUFACTURE] != 0 && SlotsHoldIngredients(box)) {
        for (int i = 0; i < kSlots; ++i) ReleaseBagItem(game, box.values[i], DLG_MANUFACTURE);
    }
    // Runs on each clean-up, even when the dialog was not open or showed its result page, where no
    // slot is freed.
    EndSkillUse(game);
}

// No manufacture or craft of the last connection is still waiting.
void ForNewCharacter(CDialogBox& box) {
    box.extras[kManufacturesWaiting] = 0;
    box.extras[kCraftsWaiting] = 0;
}

// Ends one waiting request of the slot: false when none waited.
bool EndWaiting(int32_t& waiting) {
    if (waiting <= 0) return false;
    --waiting;
    return true;
}

// Another dialog is still dealing with an item.
bool TransactionOpen(const CGame& game) {
    const int npcMode = game.dialogs[DLG_NPC_MENU].mode;
    return game.dialogOpen[DLG_QUANTITY] != 0 ||
           (game.dialogOpen[DLG_NPC_MENU] != 0 && (npcMode == 1 || npcMode == 2)) ||
           game.dialogOpen[DLG_SELL_CONFIRM] != 0;
}

// The kinds an ingredient slot accepts in each mode. The recipe page takes anything and leaves the
// judgement to CheckManufactureIngredients. The running modes, the list and the result page take
// nothing, so the slots cannot be filled while a counter runs.
bool TakesKind(int mode, int kind) {
    switch (mode) {
        case kAlchemy:
            return kind == 0 || kind == ITEM_KIND_STACK || kind == ITEM_KIND_FOOD;
        case kRecipe:
            return true;
        case kCrafting:
            return kind == 0 || kind == ITEM_KIND_EQUIPMENT || kind == ITEM_KIND_STACK ||
                   kind == ITEM_KIND_MATERIAL;
        default:
            return false;
    }
}

}  // namespace

// A const object at namespace scope is private to its file by default; extern makes this row
// visible to the others. The small wrappers above only adapt the handlers' parameters to the row's
// function types.
extern const DialogRow kDlgManufactureRow = {
    .id = DLG_MANUFACTURE,
    .draw = Draw,
    .click = Click,
    .press = DlgManufacturePress,
    .drop = Drop,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
};

// Uses up one waiting manufacture and says how to show its result. The result page is chosen when
// the dialog is closed or still on the waiting page; if the player has gone elsewhere in it, only
// a notice is given and that page stays.
ManufactureAnswer TakeManufactureAnswer(CGame& game) {
    CDialogBox& box = Box(game);
    if (!EndWaiting(box.extras[kManufacturesWaiting])) return ManufactureAnswer::kNoneWaiting;
    const bool waitingPage = game.dialogOpen[DLG_MANUFACTURE] == 0 || box.mode == kManufacturing;
    return waitingPage ? ManufactureAnswer::kResultPage : ManufactureAnswer::kNoticeOnly;
}

// The counterpart for crafts. There is no page to choose, as the dialog closes when the craft is
// sent.
bool EndCraftRequest(CGame& game) {
    return EndWaiting(Box(game).extras[kCraftsWaiting]);
}

// Null for a slot number outside 0 to 5, for an empty slot, for an index past the bag and for a
// bag place without an item. Do not use it on the result page, where a value need not be a bag
// index.
const CItem* ManufactureSlotItem(const CGame& game, int slot) {
    if (slot < 0 || slot >= kSlots) return nullptr;
    const int32_t index = game.dialogs[DLG_MANUFACTURE].values[slot];
    if (index < 0 || static_cast<size_t>(index) >= game.bagItems.size()) return nullptr;
    return game.bagItems[static_cast<size_t>(index)].get();
}

const CBuildItem* ChosenRecipe(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_MANUFACTURE];
    // An empty name means that nothing is chosen. It has to be tested, because the index byte is 0
    // then and would point at the first entry.
    if (box.text[kChosenName] == 0) return nullptr;
    const CBuildItem* const entry = Entry(game, Byte(box, kChosen));
    // The index alone is not enough, since a rebuilt list may hold another recipe at that place.
    // Both must agree, or the choice counts as lost.
    if (entry == nullptr ||
        std::strncmp(entry->name, box.text + kChosenName, kItemNameChars) != 0) {
        return nullptr;
    }
    return entry;
}

// True for modes 3 to 6 of the open dialog, which are the pages that read the recipe list.
bool ManufactureShowsRecipes(const CGame& game) {
    const int mode = game.dialogs[DLG_MANUFACTURE].mode;
    return game.dialogOpen[DLG_MANUFACTURE] != 0 && mode >= kRecipeList && mode <= kResult;
}

// To be called after the list was rebuilt: it looks the kept name up and stores its new index. If
// a recipe moved from entry 5 to entry 3, kChosen becomes 3 and the page stays as it is. The name,
// not the index, is what identifies the choice.
void FindChosenRecipeAgain(CGame& game) {
    CDialogBox& box = Box(game);
    if (box.text[kChosenName] == 0 || box.mode < kRecipe || box.mode > kResult) return;
    for (size_t i = 0; i < game.buildableItems.size(); ++i) {
        const CBuildItem* const entry = game.buildableItems[i].get();
        if (entry != nullptr &&
            std::strncmp(entry->name, box.text + kChosenName, kItemNameChars) == 0) {
            SetByte(box, kChosen, static_cast<int>(i));
            // The bag change that rebuilt the list may have changed what the slots hold.
            if (game.dialogOpen[DLG_MANUFACTURE] != 0 && box.mode == kRecipe) {
                SetByte(box, kEnabled, CheckManufactureIngredients(game) ? 1 : 0);
            }
            return;
        }
    }
    // The recipe is gone from the list. An open dialog goes back to the list and frees its
    // ingredients; a closed one holds none, so only the name is cleared.
    if (game.dialogOpen[DLG_MANUFACTURE] != 0) {
        ReturnToList(game);
    } else {
        ForgetChosen(box);
    }
}

void DlgManufactureDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    CDialogBox& box = Box(game);
    switch (box.mode) {
        case kAlchemy:
        case kCrafting:
            DrawPutting(game, box, mouseX, mouseY, Shaken(game, box));
            return;
        case kMixing:
            DrawPutting(game, box, mouseX, mouseY, Shaken(game, box));
            Step(game, box, kChosen);
            // The click starts the counter at 1, so the request goes out after four steps. It is
            // sent before the close, while the slots still hold their items, and the close ends
            // these frames, so it is sent once.
            if (Byte(box, kChosen) >= 5) {
                SendMixPotion(game);
                game.CloseDialogBox(DLG_MANUFACTURE);
                game.PlaySoundEffect(SOUND_EFFECT, kSoundWorkDone, 0, 0);
            }
            return;
        case kCraftRunning:
            DrawCraftRunning(game, Shaken(game, box));
            Step(game, box, kProgress);
            if (Byte(box, kProgress) >= 5) {
                // Counted only when the send reports 1; otherwise a later result would find a
                // request waiting that never went out. The count lives in the extras and so
                // survives the close on the next line.
                if (SendCraft(game) == 1) ++box.extras[kCraftsWaiting];
                game.CloseDialogBox(DLG_MANUFACTURE);
                game.PlaySoundEffect(SOUND_EFFECT, kSoundWorkDone, 0, 0);
            }
            return;
        case kRecipeList:
            DrawList(game, box, mouseX, mouseY, wheel, leftButton);
            return;
        case kRecipe:
            DrawRecipe(game, box, mouseX, mouseY);
            return;
        case kManufacturing:
            DrawManufacturing(game, box);
            return;
        case kResult:
            DrawResult(game, box, mouseX, mouseY);
            return;
        default:
            return;
    }
}

void DlgManufactureClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    switch (box.mode) {
        case kAlchemy:
            if (!InDialogArea(box, mouseX, mouseY, kTryNow)) return;
            box.mode = kMixing;
            // Starts at 1 and not at 0, because this byte is also the shake's amplitude and 0
            // would leave the box still for the first second.
            SetByte(box, kChosen, 1);
            // Restarts the second here. Without it the time of an earlier run would be compared,
            // and the counter would step in the very next frame.
            box.values[kStepTime] = static_cast<int32_t>(game.drawTime);
            PlayClickSound(game);
            AddNotice(game, "Mixing a potion...");
            game.PlaySoundEffect(SOUND_EFFECT, kSoundMixing, 0, 0);
            return;
        case kRecipeList:
            for (int i = 0; i < kRows; ++i) {
                const CBuildItem* const entry = Entry(game, box.view + i);
                if (entry == nullptr) continue;
                const DialogArea row = {kRowLeft, 63 + 15 * i, kRowRight, 77 + 15 * i};
                if (!InDialogArea(box, mouseX, mouseY, row)) continue;
                box.mode = kRecipe;
                SetByte(box, kChosen, box.view + i);
                // Cleared first so that the rest of a longer earlier name cannot remain and the
                // byte after the copied characters is zero. FindChosenRecipeAgain and the request
                // both rely on this text.
                ForgetChosen(box);
                std::memcpy(box.text + kChosenName, entry->name, kItemNameChars);
                PlayClickSound(game);
                return;
            }
            return;
        case kRecipe: {
            if (InDialogArea(box, mouseX, mouseY, kRecipeBack)) {
                Back(game);
                return;
            }
            const CBuildItem* const recipe = ChosenRecipe(game);
            // Repeats the conditions under which the button is drawn as enabled, since a click can
            // reach the area while the label is off or not drawn.
            if (recipe == nullptr || recipe->canBuild != 1 || Byte(box, kEnabled) != 1 ||
                !InDialogArea(box, mouseX, mouseY, kManufacture)) {
                return;
            }
            box.mode = kManufacturing;
            SetByte(box, kProgress, 0);
            box.values[kStepTime] = static_cast<int32_t>(game.drawTime);
            PlayClickSound(game);
            game.PlaySoundEffect(SOUND_EFFECT, kSoundWorking, 0, 0);
            return;
        }
        case kResult:
            if (InDialogArea(box, mouseX, mouseY, kBack)) Back(game);
            return;
        case kCrafting:
            if (!InDialogArea(box, mouseX, mouseY, kTryNow)) return;
            // One slot is enough to decide: Drop fills the first empty slot, but a press can empty
            // this one again while others stay filled, and the craft is then refused with the
            // notice.
            if (box.values[kManufactureResultSlot] == -1) {
                AddNotice(game,
                          "There is not enough crafting materials. Please put in more materials.");
                PlayClickSound(game);
                return;
            }
            box.mode = kCraftRunning;
            // Counting from 1 to 5 takes four steps. kChosen stays 0, so the box itself does not
            // shake as it does for mixing.
            SetByte(box, kProgress, 1);
            box.values[kStepTime] = static_cast<int32_t>(game.drawTime);
            PlayClickSound(game);
            AddNotice(game, "Crafting the item in progress");
            game.PlaySoundEffect(SOUND_EFFECT, kSoundCrafting, 0, 0);
            return;
        default:
            return;
    }
}

// Puts the dragged bag item into the first empty slot. Each refusal comes before any change, so a
// refused drop leaves the slots, the button flag and the item's hold as they were.
void DlgManufactureDrop(CGame& game) {
    CDialogBox& box = Box(game);
    const int i = game.dragSource;
    const CItem* const item = BagItemAt(game, i);
    if (game.currentCommand < 0 || item == nullptr || BagItemBusy(game, i)) return;
    if (TransactionOpen(game)) {
        AddNotice(game, "Item transaction not finished.");
        return;
    }
    if (!TakesKind(box.mode, item->kind)) return;
    // A stack may lie in several slots, one unit each, but no more often than it has units: with a
    // count of 3, the third drop finds 2 placed and passes, and the fourth finds 3 and is ignored.
    if ((box.mode == kAlchemy || box.mode == kRecipe) && item->kind == ITEM_KIND_STACK) {
        int placed = 0;
        for (int s = 0; s < kSlots; ++s) placed += box.values[s] == i ? 1 : 0;
        if (placed >= item->count) return;
    }
    int free = -1;
    for (int s = 0; s < kSlots && free < 0; ++s) {
        if (box.values[s] == -1) free = s;
    }
    if (free < 0) {
        AddNotice(game, "There is no more space for ingredients.");
        return;
    }
    box.values[free] = i;
    // Checked after the slot is filled, because the check has to see the new ingredient.
    if (box.mode == kRecipe) SetByte(box, kEnabled, CheckManufactureIngredients(game) ? 1 : 0);
    // A stack of more than one is left unheld so that the player can drag it in again for another
    // slot. Single items are held, and stay so until they are pressed out or the dialog lets them
    // go.
    if (!(item->kind == ITEM_KIND_STACK && item->count > 1)) HoldBagItem(game, i, DLG_MANUFACTURE);
}

// Takes an ingredient back out of its slot and onto the mouse. It returns 1 when a picture was hit
// and 0 otherwise, including on the pages whose slots may not be changed.
int DlgManufacturePress(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = Box(game);
    if (box.mode != kAlchemy && box.mode != kRecipe && box.mode != kCrafting) return 0;
    const Point* const anchors = box.mode == kRecipe ? kRecipeAnchors : kPressAnchors;
    for (int s = 0; s < kSlots; ++s) {
        const CItem* const item = ManufactureSlotItem(game, s);
        if (item == nullptr) continue;
        CSprite* const sprite = ItemSprite(game, item->sprite);
        if (sprite == nullptr) continue;
        // Works out the picture's rectangle at its resting place, whatever the last drawing left
        // there. The sprite may be shared by several slots, so the rectangle has to be computed
        // afresh for each.
        sprite->CalcDrawRect(box.x + anchors[s].x, box.y + anchors[s].y, item->spriteFrame);
        const platform::Rect& r = sprite->drawnRect;
        if (!(mouseX > r.left && mouseX < r.right && mouseY > r.top && mouseY < r.bottom)) {
            continue;
        }
        // The index is kept before the slot is emptied, as both the release and the new drag need
        // it.
        const int index = box.values[s];
        box.values[s] = -1;
        ReleaseBagItem(game, index, DLG_MANUFACTURE);
        StartDrag(game, kDragItem, index, sprite->pivotX - r.left + mouseX + 5,
                  sprite->pivotY - r.top + mouseY + 10);
        // Removing an ingredient may break the recipe, so the flag is worked out again, after the
        // slot was emptied.
        if (box.mode == kRecipe) SetByte(box, kEnabled, CheckManufactureIngredients(game) ? 1 : 0);
        return 1;
    }
    return 0;
}

// Reports the bag indexes in the slots under this dialog's id. A closed dialog names nothing,
// since its old values may remain after the close.
void NameManufactureItems(const CGame& game, BagItemNamers& out) {
    // The result page's values are no bag slots: value 0 is the product's kind.
    const CDialogBox& box = game.dialogs[DLG_MANUFACTURE];
    if (game.dialogOpen[DLG_MANUFACTURE] == 0 || !SlotsHoldIngredients(box)) return;
    for (int i = 0; i < kSlots; ++i) out.Add(game, DLG_MANUFACTURE, box.values[i]);
}

// For a bag place whose item is no longer to be used here. It only empties the slots and releases
// nothing.
void ForgetManufactureItem(CGame& game, int slot) {
    CDialogBox& box = Box(game);
    // A negative slot is turned away because -1 would match the empty slots and count them as
    // forgotten.
    if (game.dialogOpen[DLG_MANUFACTURE] == 0 || slot < 0 || !SlotsHoldIngredients(box)) return;
    bool forgot = false;
    for (int i = 0; i < kSlots; ++i) {
        // The loop runs to the end instead of stopping at the first match, since a stack can fill
        // several slots with the same index.
        if (box.values[i] != slot) continue;
        box.values[i] = -1;
        forgot = true;
    }
    if (forgot && box.mode == kRecipe) {
        SetByte(box, kEnabled, CheckManufactureIngredients(game) ? 1 : 0);
    }
}
