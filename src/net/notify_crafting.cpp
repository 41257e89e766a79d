// Fishing, manufacturing, crafting, stones and recipes answered by the server.
#include "net/notify_crafting.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "net/notify_common.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

// Turns the server's answers about fishing, manufacturing, crafting, stones and recipes into
// notices, sounds and dialog changes. The dispatch table calls each handler with the whole
// message; those that need fields read them through a cursor and return before touching the game
// if it ran short, so a truncated message has no partial effect. The manufacture and craft
// handlers also go on only if their request was still waiting, which TakeManufactureAnswer and
// EndCraftRequest tell them. Nothing is kept here: all state lives in the CGame passed in.
constexpr int32_t kManufactureQualityCap = 10000;

void PlayFailureSound(CGame& game) {
    game.PlaySoundEffect(SOUND_EFFECT, kSoundFailure, 5, 0);
}

// The manufacture dialog shown again on its result page.
void ShowManufactureResult(CGame& game, int success, int quality) {
    game.CloseDialogBox(DLG_MANUFACTURE);
    game.OpenDialogBox(DLG_MANUFACTURE, 6, success, quality, nullptr);
}

}  // namespace

void OnNotifyFishingStarted(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t fish = ReadU16(c);
    const int16_t a = ReadI16(c);
    const int16_t b = ReadI16(c);
    char name[21];
    GetText(c, name, 20);
    if (c.IsShort()) return;
    // A fishing dialog still open shows the new catch's value as a new one would.
    game.CloseDialogBox(DLG_FISHING);
    // The dialog is opened before SetFishingCatch hands over the two values, so they go to the
    // newly opened dialog and not to the one just closed.
    game.OpenDialogBox(DLG_FISHING, 0, 0, fish, name);
    SetFishingCatch(game, a, b);
    AddNotice(game, "Started to fish...");
}

void OnNotifyFishChance(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t percent = ReadU16(c);
    if (c.IsShort()) return;
    SetFishingChance(game, percent);
}

void OnNotifyFishCaught(CGame& game, const uint8_t*, uint32_t) {
    AddNotice(game, "You were successful on fishing!!! ");
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 5, 0);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundFishCaught, 5, 0);
    PlayFanfare(game);
}

void OnNotifyFishFailed(CGame& game, const uint8_t*, uint32_t) {
    AddNotice(game, "You failed to fish...");
    PlayFailureSound(game);
}

void OnNotifyFishingEnded(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t reason = ReadI16(c);
    if (c.IsShort()) return;
    static constexpr const char* kReasons[] = {
        "You can't fish anymore because you were disturbed!",
        "The other player took first the fish. What a pity it is!",
        "You can't fish anymore. The fish left!"};
    // Guards the array index. A reason outside 0 to 2, such as 3, shows nothing and also leaves
    // the fishing dialog open.
    if (reason < 0 || reason > 2) return;
    AddNotice(game, kReasons[reason]);
    game.CloseDialogBox(DLG_FISHING);
}

// The waiting answer is taken only once the message has proved complete, and it decides whether
// the result page opens or just the notice and sounds follow. For the page, a quality of 9999 is
// passed as 9999, 10000 as 0 and 10250 as -250.
void OnNotifyManufactureDone(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t quality = ReadI16(c);
    const int16_t value = ReadI16(c);
    if (c.IsShort()) return;
    const ManufactureAnswer answer = TakeManufactureAnswer(game);
    if (answer == ManufactureAnswer::kNoneWaiting) return;
    // A quality of 10000 or more reaches the dialog as 10000 minus it, as the client always
    // passed it; lower qualities pass unchanged.
    const int32_t shown =
        quality < kManufactureQualityCap ? quality : kManufactureQualityCap - quality;
    if (answer == ManufactureAnswer::kResultPage) {
        ShowManufactureResult(game, 1, shown);
        SetManufactureResultValue(game, value);
    }
    AddNotice(game, "Item manufacture success!");
    PlaySuccessSounds(game);
}

void OnNotifyManufactureFailed(CGame& game, const uint8_t*, uint32_t) {
    const ManufactureAnswer answer = TakeManufactureAnswer(game);
    if (answer == ManufactureAnswer::kNoneWaiting) return;
    if (answer == ManufactureAnswer::kResultPage) ShowManufactureResult(game, 0, 0);
    AddNotice(game, "Failed on manufacturing item.");
    PlayFailureSound(game);
}

// Contribution is charged only here, on success: with 500 held and a craftResult of 120, the new
// value is 380. The subtraction runs in 64 bits so it cannot overflow before the cast, and
// ClearCraftResult must stay after it because it reads craftResult.
void OnNotifyCraftDone(CGame& game, const uint8_t*, uint32_t) {
    if (!EndCraftRequest(game)) return;
    SetPlayerValue(game, PlayerValue::kContribution,
                   static_cast<int32_t>(int64_t{game.contribution} - game.craftResult));
    ClearCraftResult(game);
    game.CloseDialogBox(DLG_SHUTDOWN_NOTICE);
    AddNotice(game, "Item manufacture success!");
    PlaySuccessSounds(game);
}

void OnNotifyCraftFailed(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t reason = ReadI32(c);
    // The order of the test matters: a short message returns before EndCraftRequest is called, so
    // it does not end the request.
    if (c.IsShort() || !EndCraftRequest(game)) return;
    ClearCraftResult(game);
    AddNotice(game, reason == 1   ? "There is not enough material"
                    : reason == 2 ? "There is not enough Contribution Point"
                                  : "Crafting failed");
    PlayFailureSound(game);
}

void OnNotifyStoneResult(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t slot = ReadI16(c);
    c.Skip(4);
    const uint8_t success = ReadU8(c);
    if (c.IsShort()) return;
    constexpr int kStoneFailed = 1;
    if (TakeStoneResult(game, slot, success != 0) == kStoneFailed) {
        AddNotice(game, "No se pudo aplicar la piedra.");
    }
}

void OnNotifyRecipeCraftResult(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t success = ReadU8(c);
    if (c.IsShort()) return;
    if (success == 0) {
        AddNotice(game, "No se pudo craftear: faltan materiales o no hay espacio.");
        return;
    }
    // The name comes from the recipe the craft dialog holds, so it is read before that dialog is
    // closed. The failure branch above leaves the dialog open.
    AddNoticef(game, "%s creado con exito!", RecipeProductName(CraftDialogRecipe(game)));
    if (game.dialogOpen[DLG_RECIPE_CRAFT] != 0) game.CloseDialogBox(DLG_RECIPE_CRAFT);
}
