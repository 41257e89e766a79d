// The hot keys of a released key: one table of the plain keys and one of the Ctrl letters, each
// row with its conditions and effect, and the longer effects (Esc in the world, whisper
// partners, candy keys, special ability, friends, mute, whisper, sound).
#include "core/hot_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/world_frame.h"
#include "features/features.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

namespace vk = platform::vk;

// Names are compared and printed up to this length; buffers that hold a sender are one character
// longer, for the terminator.
constexpr size_t kMaxNameChars = kChatSenderChars;

bool InWorld(const CGame& game) {
    return game.gameMode == MODE_IN_WORLD;
}

// Options are applied by writing the settings file and reading it back.
void Save(CGame& game) {
    // The write must come first: reading back before it would put the file's old value over the
    // option just changed.
    game.SaveSettings();
    game.LoadSettings();
}

// ---- Esc, whisper partners, candies, special ability ----

void EscapeInWorld(CGame& game) {
    // 255 means that no logout is counting down. With Shift an observer starts the countdown at 1,
    // and a countdown already running is left alone. This branch also keeps the same key press
    // from reaching the one that stops a logout.
    if (game.observing == 1 && game.shiftDown != 0) {
        // The observer leaves at the next step of the logout countdown.
        if (game.logoutCountdown == 255) game.logoutCountdown = 1;
        CloseSystemMenu(game);
        game.PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
    } else if (game.logoutCountdown != 255 && game.forcedLogout == 0) {
        // Only a countdown that is running and not forced gets here; a forced logout goes on
        // whatever the player presses.
        game.logoutCountdown = 255;
        AddNotice(game, "Logout count stopped.");
        SendLogoutCancel(game);
    }
    // Tested apart from the logout, so one Esc can both stop the countdown and cancel the
    // targeting.
    if (game.targeting == 1) {
        EndTargeting(game);
        AddNotice(game, "Canceled");
    }
    SetHelpDialogPending(game, 0);
}

// Up (+1) or Down (-1): the next whisper partner, and a "/to" line for it.
void SelectWhisperPartner(CGame& game, int step) {
    // The highest filled slot, not the number of partners: gaps below it still count as steps.
    int last = 0;
    for (int i = 0; i < static_cast<int>(game.whisperTargets.size()); ++i) {
        if (game.whisperTargets[static_cast<size_t>(i)] != nullptr) last = i;
    }
    // With slots 0 and 2 filled, last is 2: Up from 2 gives 3 and wraps to 0, Down from 0 gives -1
    // and wraps to 2. With no partner at all, last is 0 and the mode ends at 0.
    int mode = game.whisperMode + step;
    if (mode > last) mode = 0;
    if (mode < 0) mode = last;
    SetWhisperMode(game, mode);
    const CMsg* const partner = game.whisperTargets[static_cast<size_t>(mode)].get();
    // An empty slot has already become the current mode, so the next press moves on from it; it
    // just opens no chat line.
    if (partner == nullptr) return;
    char line[sizeof(game.chatInput)];
    std::snprintf(line, sizeof(line), "/to %.*s", static_cast<int>(kMaxNameChars),
                  partner->text.get());
    StartChatInput(game, line);
}

// Asks the server to use the first bag item with exactly this name that is not busy. The slot
// number is what identifies the item in the request and in the hold. If none is found, nothing
// happens and no notice is shown.
void UseCandy(CGame& game, const char* candy) {
    for (size_t i = 0; i < game.bagItems.size(); ++i) {
        const CItem* const item = game.bagItems[i].get();
        if (item == nullptr || BagItemBusy(game, static_cast<int>(i)) ||
            std::strcmp(item->name, candy) != 0) {
            continue;
        }
        SendUseCandy(game, static_cast<int32_t>(i));
        HoldBagItem(game, static_cast<int>(i), kHeldByRequest);
        BeginItemUse(game);
        // Leaving at the first match limits a key press to one candy, however many the bag holds.
        return;
    }
}

// The order of the tests decides the answer: nothing equipped, ready to use, already in use, and
// last the time still to wait.
void UseSpecialAbility(CGame& game) {
    struct AbilityTexts {
        int32_t ability;
        const char* seconds;
        const char* minutes;
    };
    // The texts are printf formats: each takes exactly one int, and %% prints a single percent
    // sign. An ability number without a row leaves the text buffer empty.
    static constexpr AbilityTexts kTexts[] = {
        {1, "Ability that decreases enemy's HP by 50%%: Can be used after %d sec",
         "Ability that decreases enemy's HP by 50%%: Can be used after %d minutes"},
        {2, "Ability that freezes enemy: Can be used after %d sec",
         "Ability that freezes enemy: Can be used after %d minutes"},
        {3, "Ability that paralyzes enemy: Can be used after %d sec",
         "Ability that paralyzes enemy: Can be used after %d minutes"},
        {4, "Ability that kills enemy at one time: Can be used after %d sec",
         "Ability that kills enemy at one time: Can be used after %d minutes"},
        {5, "Ability that earns same HP as you decrease enemy's HP: Can use after %dSec",
         "Ability that earns same HP as you decrease enemy's HP: Can use after %dMin"},
        {50, "Ability that exhausts enemy's weapon: Can be used after %d sec",
         "Ability that exhausts enemy's weapon: Can be used after %d minutes"},
        {51, "Ability that protects from physical attack: Can be used after %d sec",
         "Ability that protects from physical attack: Can be used after %d minutes"},
        {52, "Ability that makes character untouchable: Can be used after %d sec",
         "Ability that makes character untouchable: Can be used after %d minutes"},
    };
    const int32_t ability = game.specialAbilityState;
    if (ability == 0) {
        AddNotice(game, "No item with special ability is equipped.");
        return;
    }
    if (game.specialAbilityReady == 1) {
        SendSpecialAbility(game);
        // Cleared as soon as the request is sent, so a second press falls through to the notices
        // below instead of sending another request.
        SetSpecialAbilityReady(game, 0);
        return;
    }
    // Bits 4 to 7 of this appearance value are nonzero while an ability is in effect.
    if ((game.playerAppearance[3] & 0x00F0) != 0) {
        AddNotice(game, "You are already using a special ability.");
        return;
    }
    // The unsigned 32-bit difference stays right when the millisecond clock wraps: from 4294967000
    // to 704 it gives 1000 ms.
    const uint32_t elapsed = game.host.clock().NowMs() - game.specialAbilityTime;
    // specialAbilityType serves here as the whole wait in seconds. The signed 64-bit subtraction
    // can go below zero and is then raised to 0. With 1200 and 75500 ms elapsed, 75 s have passed
    // and 1125 s remain.
    const int64_t remaining =
        std::max<int64_t>(0, int64_t{game.specialAbilityType} - int64_t{elapsed / 1000});
    std::memset(game.textBuffer, 0, sizeof(game.textBuffer));
    for (const AbilityTexts& row : kTexts) {
        if (row.ability != ability) continue;
        // Minutes are rounded down: 59 s shows as 59 sec, 60 to 119 s as 1, and 1125 s as 18
        // minutes.
        if (remaining < 60) {
            std::snprintf(game.textBuffer, sizeof(game.textBuffer), row.seconds,
                          static_cast<int>(remaining));
        } else {
            std::snprintf(game.textBuffer, sizeof(game.textBuffer), row.minutes,
                          static_cast<int>(remaining / 60));
        }
    }
    AddNotice(game, game.textBuffer);
}

void RecallChatLine(CGame& game) {
    // A count or price being typed, a guild name being typed, and the trade balls' amount
    // keep their entry: the chat line does not start over it.
    if (DialogEntryOnTop(game)) return;
    // strchr also finds the terminator of its string, so an empty last line would count as a
    // match; the second test lets it through, and the entry opens empty. Lines that begin with one
    // of the four signs are not recalled.
    if (std::strchr("!~^@", game.lastChatLine[0]) != nullptr && game.lastChatLine[0] != '\0') {
        return;
    }
    StartChatInput(game, game.lastChatLine);
}

// ---- The character under the mouse and the sender of a chat line ----

// The object pass leaves the drawing record at the object under the mouse only when it found
// one (a focus cell); otherwise the record still names whatever was drawn last.
bool CharacterUnderMouse(const CGame& game) {
    // The focus test must hold before the drawing record means anything. During a crusade a
    // character with a negative relation is refused too, so its name reaches neither the friend
    // list nor a whisper.
    return game.focusX != 0 && game.drawOwnerType < 7 && game.drawName[0] != '\0' &&
           game.lookObjectId == 0 &&
           (game.crusadeActive == 0 || game.GetRelation(game.drawStatus, game.drawOwnerType) >= 0);
}

// The sender of the chat history line under the mouse (1 to 10 characters); false when the
// mouse is on no line of the history, or the line has no sender's name.
bool ChatLineSender(CGame& game, char (&sender)[kMaxNameChars + 1], bool& onLine) {
    // A reading that fails leaves the last position.
    int16_t x = game.input.x, y = game.input.y, wheel = game.input.wheel;
    // The mouse reading also delivers the two buttons; only the position is used here.
    uint8_t left = 0, right = 0;
    game.input.UpdateMouseState(&x, &y, &wheel, &left, &right);
    return ChatHistorySenderAt(game, x, y, sender, onLine);
}

// Refuses the player's own name and a name already listed before it tries to add, so a full list
// is reported only for a name that is really new.
void MuteSender(CGame& game, const char* name) {
    if (std::strncmp(name, game.playerName, kMaxNameChars) == 0) {
        AddNotice(game, "You can't refuse your own messages.");
        return;
    }
    // mutedLast is the index of the last entry, not a count, hence the <=; a negative value skips
    // the loop. The second bound keeps the index inside the array.
    for (int i = 0; i <= game.mutedLast && i < CGame::kMutedMax; ++i) {
        if (std::strncmp(game.mutedNames[i].name, name, kMaxNameChars) == 0) {
            AddNotice(game, "User in the Mute list");
            return;
        }
    }
    if (!AddMutedName(game, name, false)) {
        game.AddEventLine("Mute List is Full", 0, 1);
        return;
    }
    char line[96];
    std::snprintf(line, sizeof(line), "Character %s has been listed on the message refusing list.",
                  name);
    AddNotice(game, line);
    // Reached only when a name was added; the refusals above leave the saved list as it is.
    game.SaveMuteList();
}

// ---- The Ctrl letters ----

void CtrlA(CGame& game) {
    ToggleAutoAttack(game);
    AddNotice(game, game.autoAttack != 0 ? "Auto Attack Mode has been enabled."
                                         : "Auto Attack Mode has been disabled.");
}

void CtrlB(CGame& game) {
    // The style goes 0, 1, 2 and back to 0. A value outside this range is kept and shows no
    // notice, but the settings are still saved.
    if (game.hudStyle >= 0 && game.hudStyle <= 2) {
        game.hudStyle = (game.hudStyle + 1) % 3;
        ShowBarStyle(game);
    }
    Save(game);
}

void CtrlC(CGame& game) {
    game.SendChatCommand("/getcrits");
}

void CtrlD(CGame& game) {
    static constexpr const char* kLevels[] = {"Detail Level : Low", "Detail Level : Medium",
                                              "Detail Level : High", "Detail Level : User Config"};
    // After 3 comes 0. The clamp below protects only the label lookup: a stored -5 becomes -4 and
    // is shown as Low.
    game.detailLevel = game.detailLevel + 1 > 3 ? 0 : game.detailLevel + 1;
    AddNotice(game, kLevels[std::clamp(game.detailLevel, 0, 3)]);
    Save(game);
}

void CtrlE(CGame& game) {
    ToggleStoneCraft(game);
}

void CtrlF(CGame& game) {
    // Another character under the mouse is added and the list stays as it was; over the player's
    // own character, or over none, the key toggles the friends list.
    if (CharacterUnderMouse(game) && std::strncmp(game.drawName, game.playerName, 12) != 0) {
        game.AddFriend(game.drawName);
        return;
    }
    ToggleFriends(game);
}

void CtrlG(CGame& game) {
    ToggleKillList(game);
}

void CtrlH(CGame& game) {
    // Subtracting from 1 swaps 0 and 1. The grid colour moves with it, one up when the dialogs
    // turn transparent and one down when they turn solid, within 0 to 9: 4 becomes 5 and then 4
    // again.
    game.transparentDialogs = 1 - game.transparentDialogs;
    game.gridColour =
        static_cast<int16_t>(game.transparentDialogs != 0 ? std::min(game.gridColour + 1, 9)
                                                          : std::max(game.gridColour - 1, 0));
    Save(game);
}

void CtrlM(CGame& game) {
    // The place is tested before the mouse. Only the first 7 characters are compared, so any
    // location name that begins with them shows the score.
    if (std::strncmp(game.locationName, "Counter", 7) == 0) {
        ToggleCounterScore(game);
        return;
    }
    if (std::strncmp(game.locationName, "market", 6) == 0) {
        // On the market the key belongs to the stall alone: off a market spot it does nothing, and
        // it never goes on to muting or the guide map.
        if (!game.IsOnMarketSpot()) return;
        ToggleOwnStall(game);
        return;
    }
    char sender[kMaxNameChars + 1] = {};
    bool onLine = false;
    if (ChatLineSender(game, sender, onLine)) {
        MuteSender(game, sender);
    } else if (!onLine) {
        // Only a mouse outside the chat history toggles the map; a history line without a sender
        // leaves everything unchanged.
        ToggleGuideMap(game);
        Save(game);
    }
}

void CtrlN(CGame& game) {
    // The range is checked before the slot is read, so a slot number outside the array simply
    // counts as no quest.
    const int slot = game.currentQuestSlot;
    const bool hasQuest = slot >= 0 && slot < static_cast<int>(std::size(game.questSlots)) &&
                          game.questSlots[slot].kind != 0;
    // Successive presses go from nothing to the net graph, then graph and quest helper, then
    // nothing. Without a quest the helper step is left out, and the second press turns the graph
    // off.
    if (game.netGraph != 1) {
        game.netGraph = 1;
    } else if (game.questHelper == 0 && hasQuest) {
        game.questHelper = 1;
    } else {
        game.netGraph = 0;
        game.questHelper = 0;
    }
}

void CtrlP(CGame& game) {
    ToggleSideMenu(game);
}

void CtrlQ(CGame& game) {
    ToggleCharacterQuests(game);
}

void CtrlR(CGame& game) {
    ToggleRunMode(game);
    AddNotice(game,
              game.runMode != 0 ? "Converted to running mode." : "Converted to walking mode.");
}

void CtrlS(CGame& game) {
    // From both on, the first press turns off the music, the second the sound, and the third turns
    // both on again. Each of the first two returns early, so one press takes one step.
    if (game.musicOn == 1) {
        game.musicOn = 0;
        if (game.soundAvailable != 0 && game.music != nullptr) {
            // The music is stopped before its object is released.
            game.music->Stop(0);
            game.music.reset();
        }
        AddNotice(game, "Music Off");
        return;
    }
    if (game.soundOn == 1) {
        constexpr size_t kRainSound = 38;
        // Clearing soundOn stops nothing that is already playing, so the rain is stopped here
        // explicitly.
        if (game.soundsE[kRainSound] != nullptr) game.soundsE[kRainSound]->Stop(0);
        game.soundOn = 0;
        AddNotice(game, "Sound Off");
        return;
    }
    // Without a sound device both flags stay off and no notice claims otherwise.
    if (game.soundAvailable != 0) {
        game.musicOn = 1;
        AddNotice(game, "Music On");
        game.soundOn = 1;
        AddNotice(game, "Sound On");
    }
    game.PlayMapMusic();
    Save(game);
}

void CtrlT(CGame& game) {
    char sender[kMaxNameChars + 1] = {};
    bool onLine = false;
    char line[100] = {};
    // The chat line under the mouse wins over a character there. Either one sends the finished
    // "/to" line at once; with neither, the entry opens with "/to " for the player to type the
    // name.
    if (ChatLineSender(game, sender, onLine)) {
        std::snprintf(line, sizeof(line), "/to %s", sender);
    } else if (onLine) {
        // A history row without a sender: the key does nothing more, as for Ctrl+M.
        return;
    } else if (CharacterUnderMouse(game)) {
        std::snprintf(line, sizeof(line), "/to %.*s", static_cast<int>(kMaxNameChars),
                      game.drawName);
    } else {
        StartChatInput(game, "/to ");
        return;
    }
    SendChat(game, line);
}

void CtrlW(CGame& game) {
    SendCtrlWRequest(game);
}

void CtrlX(CGame& game) {
    ToggleSystemMenu(game);
}

void CtrlY(CGame& game) {
    if (game.crusadeActive == 0) {
        ToggleEventMenu(game);
        return;
    }
    static constexpr void (*kDutyDialogs[])(CGame&) = {
        ToggleCrusadeSoldierDialog, ToggleCrusadeConstructorDialog, ToggleCrusadeCommanderDialog};
    // Duties 1, 2 and 3 pick entries 0, 1 and 2: soldier, constructor, commander. With any other
    // duty the key does nothing during a crusade.
    if (game.crusadeDuty >= 1 && game.crusadeDuty <= 3) kDutyDialogs[game.crusadeDuty - 1](game);
}

// ---- The tables ----

enum Need : uint8_t {
    // The values are bits, so a row can ask for both conditions: kWorld | kNoTextInput is 3. A
    // further condition would need the next free bit, 4.
    kAlways = 0,
    kWorld = 1,        // only in the world
    kNoTextInput = 2,  // only while no text input is active
};

struct HotKey {
    int key;
    uint8_t needs;
    void (*run)(CGame& game);
};

// Letters are listed as capitals because the virtual-key codes of letters are those of the capital
// letters. H and Z share one effect, and M and N work even while text is being typed.
constexpr HotKey kCtrlKeys[] = {
    {'A', kNoTextInput, CtrlA}, {'B', kNoTextInput, CtrlB}, {'C', kNoTextInput, CtrlC},
    {'D', kNoTextInput, CtrlD}, {'E', kNoTextInput, CtrlE}, {'F', kNoTextInput, CtrlF},
    {'G', kNoTextInput, CtrlG}, {'H', kNoTextInput, CtrlH}, {'Z', kNoTextInput, CtrlH},
    {'M', kAlways, CtrlM},      {'N', kAlways, CtrlN},      {'P', kNoTextInput, CtrlP},
    {'Q', kNoTextInput, CtrlQ}, {'R', kNoTextInput, CtrlR}, {'S', kNoTextInput, CtrlS},
    {'T', kNoTextInput, CtrlT}, {'W', kNoTextInput, CtrlW}, {'X', kNoTextInput, CtrlX},
    {'Y', kNoTextInput, CtrlY},
};

void Tab(CGame& game) {
    // Shift+Tab goes back; both wrap around the screen's items.
    screens::StepMenuFocus(game, game.shiftDown != 0);
    // The menu focus moves in every mode, but the combat mode is toggled only in the world.
    if (InWorld(game)) {
        SendToggleCombatMode(game);
    }
}

void Escape(CGame& game) {
    // The flag is set in every mode; only the world adds effects of its own.
    game.escapePressed = 1;
    if (InWorld(game)) EscapeInWorld(game);
}

void Up(CGame& game) {
    // The move requests run clockwise: 1 up, 2 right, 3 down, 4 left.
    game.menuMoveRequest = 1;
    if (InWorld(game)) SelectWhisperPartner(game, 1);
}

void Down(CGame& game) {
    game.menuMoveRequest = 3;
    if (InWorld(game)) SelectWhisperPartner(game, -1);
}

void Home(CGame& game) {
    if (std::strcmp(game.mapName, "dm") == 0) return;
    SendHomeKey(game);
}

void RedCandy(CGame& game) {
    // The candy rows carry no world condition; the rank flag, which ResetGameState clears, and a
    // living character are what let the key act.
    if (game.rankFlagA != 0 && game.hp > 0) UseCandy(game, "RedCandy");
}

void BlueCandy(CGame& game) {
    if (game.rankFlagB != 0 && game.hp > 0) UseCandy(game, "BlueCandy");
}

void ZoomIn(CGame& game) {
    game.guideMapZoom = 1;
    Save(game);
}

void ZoomOut(CGame& game) {
    game.guideMapZoom = 0;
    Save(game);
}

void SideMenuUp(CGame& game) {
    // With the side menu open this key counts as Up, including the step to the next whisper
    // partner in the world.
    if (SideMenuOpen(game)) Up(game);
}

// The table runs on release, which is why the Shift and Ctrl rows clear their flags. Function keys
// have consecutive codes, so kF1 + 3 is F4 and kF1 + 11 is F12.
constexpr HotKey kPlainKeys[] = {
    {vk::kTab, kAlways, Tab},
    {vk::kReturn, kAlways, [](CGame& g) { g.enterPressed = 1; }},
    {vk::kShift, kAlways, [](CGame& g) { g.shiftDown = 0; }},
    {vk::kControl, kAlways, [](CGame& g) { g.ctrlDown = 0; }},
    {vk::kEscape, kAlways, Escape},
    {vk::kPrior, kWorld | kNoTextInput, UseSpecialAbility},
    {vk::kEnd, kNoTextInput, RecallChatLine},
    {vk::kHome, kWorld, Home},
    {vk::kLeft, kAlways, [](CGame& g) { g.menuMoveRequest = 4; }},
    {vk::kUp, kAlways, Up},
    {vk::kRight, kAlways, [](CGame& g) { g.menuMoveRequest = 2; }},
    {vk::kDown, kAlways, Down},
    {vk::kSnapshot, kAlways, [](CGame& g) { g.TakeScreenshot(); }},
    {vk::kInsert, kAlways, RedCandy},
    {vk::kDelete, kAlways, BlueCandy},
    {vk::kAdd, kNoTextInput, ZoomIn},
    {vk::kSubtract, kNoTextInput, ZoomOut},
    {vk::kF1, kAlways, [](CGame& g) { g.UseHotkey(0); }},
    {vk::kF1 + 1, kAlways, [](CGame& g) { g.UseHotkey(1); }},
    {vk::kF1 + 2, kAlways, [](CGame& g) { g.UseHotkey(2); }},
    {vk::kF1 + 3, kWorld, [](CGame& g) { g.StartCasting(g.selectedMagic); }},
    {vk::kF1 + 4, kAlways, ToggleCharacterDialog},
    {vk::kF1 + 5, kAlways, ToggleInventory},
    {vk::kF1 + 6, kAlways, ToggleMagicDialog},
    {vk::kF1 + 7, kAlways, ToggleSkillsDialog},
    {vk::kF1 + 8, kAlways, ToggleChatHistory},
    {vk::kF1 + 9, kNoTextInput, SideMenuUp},
    {vk::kF1 + 10, kAlways, [](CGame& g) { g.transparentDialogs = 1 - g.transparentDialogs; }},
    {vk::kF1 + 11, kNoTextInput, ToggleSystemMenu},
};

// Only the bits that are set are tested, so a row with kAlways passes in every mode and during
// text input.
bool NeedsHold(const CGame& game, uint8_t needs) {
    if ((needs & kWorld) != 0 && !InWorld(game)) return false;
    if ((needs & kNoTextInput) != 0 && game.textInputActive != 0) return false;
    return true;
}

}  // namespace

void RunHotKey(CGame& game, int virtualKey, bool ctrlHeld) {
    // The Ctrl letters act only in the world; Ctrl with any other key acts as the plain key
    // (F1 to F3 bind instead of use, which the hot key itself tells by Ctrl).
    if (ctrlHeld && virtualKey >= 'A' && virtualKey <= 'Z') {
        if (!InWorld(game)) return;
        for (const HotKey& row : kCtrlKeys) {
            // The loop does not stop at a match: two rows with the same key would both run, the
            // second tested against the state the first left. Neither table lists a key twice.
            if (row.key == virtualKey && NeedsHold(game, row.needs)) row.run(game);
        }
        // A Ctrl letter ends here even without a row or with its condition unmet, so it never
        // reaches the plain keys.
        return;
    }
    for (const HotKey& row : kPlainKeys) {
        if (row.key == virtualKey && NeedsHold(game, row.needs)) row.run(game);
    }
}
