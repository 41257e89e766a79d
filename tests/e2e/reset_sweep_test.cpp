// A game that has been played and left is a fresh game again: a character enters the sample
// town, every dialog is opened and clicked, a bag item is dropped on each dialog that takes
// one, and the player logs out (or the connection is lost); back at the character list, every
// field of every state struct equals that of a game that has only just logged in, except the
// fields named below with the reason they are kept.
//
// The structs are compared field by field from a list per struct (e2e/game_state_fields.h),
// not as byte images: they hold owning pointers, lists and padding, whose bytes differ between
// two equal games. The list is checked against the struct's own bytes instead, so that a field
// added to a struct without a place in its list fails the sweep.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "e2e/game_state_fields.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_dispatch.h"
#include "net/notify_fixture.h"
#include "support/game_road.h"
#include "support/sprite_draw_log.h"
#include "support/text_draw_log.h"
#include "support/world_road.h"
#include "ui/event_line.h"
#include "ui/hud_texts.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using reset_sweep::FieldsOf;
using state_fields::Field;
using test_support::Answer;
using test_support::ClientFrame;
using test_support::WorldRoad;

// The fields a new character finds as the previous session left them, and why.
struct Kept {
    const char* field;
    const char* reason;
};
const Kept kKept[] = {
    // Compared by their own rules below.
    {"UiState::dialogs", "compared dialog by dialog below"},
    {"UiState::upperEventLines",
     "compared by their texts below; the reset stamps them with its time"},
    {"UiState::lowerEventLines", "as the upper lines"},
    {"UiState::dialogOrder",
     "compared below: its last slots, where the bottom panel sits, stay as they were"},

    // Readings of the clock, and what the first in-world frame sets anew (the duties, the
    // frame-rate sample, the redraw).
    {"CoreState::frameTime", "clock: the start of the frame"},
    {"CoreState::modeStartTime", "clock: the frame of the last mode change"},
    {"CoreState::frameRestUntil", "clock: the message loop's next wake-up"},
    {"CoreState::timerStamp150ms", "clock: set on the first in-world frame"},
    {"CoreState::timerStamp2s", "as timerStamp150ms"},
    {"CoreState::timerStamp5s", "as timerStamp150ms"},
    {"CoreState::timerStamp8s", "as timerStamp150ms"},
    {"CoreState::timerStampKeepAlive", "as timerStamp150ms"},
    {"CoreState::experienceChangeTime", "clock: set on the first in-world frame"},
    {"CoreState::frameStamps", "clock: set on the first in-world frame"},
    {"CoreState::frameCounter", "frame-rate sample: zeroed on the first in-world frame"},
    {"CoreState::fps", "frame-rate sample: measured anew every second in the world"},
    {"CoreState::idleSeconds", "seconds since a key was let go: counted, read by nothing"},
    {"WorldState::drawTime", "clock: taken at every in-world frame"},
    {"WorldState::objectLayerTime", "clock: the reset sets it to now"},
    {"WorldState::groundItemBlinkTime", "clock of the ground-item cursor blink"},
    {"WorldState::groundItemBlinkTimeSet", "as groundItemBlinkTime"},
    {"WorldState::worldRedraw", "the first in-world frame asks for a redraw"},
    {"ScreensState::screenAnimationTime", "clock of the selection screen's pulses"},
    {"ScreensState::previewTurnTime", "clock of the turning preview"},
    {"ScreensState::connectionLostTime", "clock: the connection-lost screen's first frame"},
    {"ScreensState::glarePulse2", "the screens' glare pulse, a running animation"},
    {"ScreensState::glarePulse2Rising", "as glarePulse2"},

    // Scratch that every use writes before it reads.
    {"CoreState::textBuffer", "shared scratch text"},
    {"NetState::receivedMessage", "the message being dispatched, copied anew for each"},
    {"UiState::pressX", "the point of the last press, written by every press"},
    {"UiState::pressY", "as pressX"},
    {"UiState::dragSource", "read only while dragKind is set, which the reset clears"},
    {"UiState::dragOffsetX", "as dragSource"},
    {"UiState::dragOffsetY", "as dragSource"},
    {"UiState::chatAllShown", "recomputed from chatChannelShown at every chat history draw"},
    {"DataState::shopCurrency", "set with each shop's goods when its page is read"},

    // What the next login or world entry sets before anything reads it. The reset names none
    // of these: the place, level and stats are left to world entry.
    {"NetState::gameServerAddress", "set by each enter-game reply"},
    {"NetState::gameServerPort", "as gameServerAddress"},
    {"ScreensState::playerName",
     "the character picked last; the selection sets it, and the reset's settings load "
     "reads it"},
    {"ScreensState::mapName", "set with the character picked"},
    {"ScreensState::enterGameSubType", "set by each enter-game or deletion request"},
    {"WorldState::commandReady",
     "not in the reset; a standing player's motion ends within a "
     "second and sets it"},
    {"WorldState::mapDisplayName", "world entry"},
    {"WorldState::mapIndex", "world entry"},
    {"WorldState::mapOriginX", "world entry"},
    {"WorldState::mapOriginY", "world entry"},
    {"WorldState::viewX", "world entry"},
    {"WorldState::viewY", "world entry"},
    {"WorldState::viewTargetX", "world entry"},
    {"WorldState::viewTargetY", "world entry"},
    {"PlayerState::playerObjectId", "world entry's character message"},
    {"PlayerState::playerX", "as playerObjectId"},
    {"PlayerState::playerY", "as playerObjectId"},
    {"PlayerState::playerDirection", "as playerObjectId"},
    {"PlayerState::playerType", "as playerObjectId"},
    {"PlayerState::playerAppearance", "as playerObjectId"},
    {"PlayerState::playerColours", "as playerObjectId"},
    {"PlayerState::playerStatus", "as playerObjectId"},
    {"PlayerState::isAresden", "as playerObjectId"},
    {"PlayerState::isElvine", "as playerObjectId"},
    {"PlayerState::isCitizen", "as playerObjectId"},
    {"PlayerState::isHunter", "as playerObjectId"},
    {"PlayerState::hp", "as playerObjectId"},
    {"PlayerState::mp", "as playerObjectId"},
    {"PlayerState::sp", "as playerObjectId"},
    {"PlayerState::experience", "as playerObjectId"},
    {"PlayerState::enemyKills", "as playerObjectId"},
    {"PlayerState::prizeGold", "as playerObjectId"},
    {"PlayerState::level", "as playerObjectId"},
    {"PlayerState::strength", "as playerObjectId"},
    {"PlayerState::intelligence", "as playerObjectId"},
    {"PlayerState::vitality", "as playerObjectId"},
    {"PlayerState::dexterity", "as playerObjectId"},
    {"PlayerState::magic", "as playerObjectId"},
    {"PlayerState::charisma", "as playerObjectId"},
    {"PlayerState::bonusStr", "as playerObjectId"},
    {"PlayerState::bonusInt", "as playerObjectId"},
    {"PlayerState::bonusDex", "as playerObjectId"},
    {"PlayerState::bonusMag", "as playerObjectId"},
    {"PlayerState::locationName", "world entry's location"},
    {"PlayerState::destinationX", "read only while a command runs; the reset stops it"},
    {"PlayerState::destinationY", "as destinationX"},
    {"UiState::bagItemEquipped", "world entry's item list empties the whole bag state first"},
    {"UiState::bagOrder", "as bagItemEquipped"},
    {"UiState::equippedItems", "as bagItemEquipped"},

    // Kept once per run.
    {"FeaturesState::newsRequested",
     "1 at construction only: the news "
     "file's size is sent once per run"},

    // The quantity entry's number and target: every opening writes them before they show.
    {"TownState::quantityText", "the entry's opening writes the count offered first"},
    {"UiState::dialogs[17].values", "every opener of the entry writes its target"},

    // The stone craft's layout values, set once at start-up and changed only by its own use.
    {"UiState::dialogs[82].values", "the stone craft's layout values and its held item"},
    // World entry clears it with the other effects of the last world.
    {"PlayerState::confused", "world entry clears the confusion a magic effect notice set"},

    // Written by what the server tells, and read only where the reset's own rules make it
    // harmless.
    {"NetState::alternateDialogSprites",
     "world entry's character message sets it before anything reads it"},
    {"NetState::motionUnlockDue", "read only below motionUnlockCount, which the reset clears"},
    {"NetState::refusedSends",
     "counts the refused sends over the game's life: a check that reads it after a logout still "
     "sees a refusal made before"},
    {"CoreState::levelUpNoticeShown", "\"Level up!\" is yellow only the first time after start"},
    // Records of dialogs that a notification fills, each written whole by the message that
    // opens the dialog again before it shows: the sale or repair offer, the fishing start, the
    // manufacture result; the quest dialog's mode, which its answers set whether or
    // not the dialog is open; the party dialog, whose page the invitation or the menu sets.
    {"UiState::dialogs[23]", "the sell confirmation's offer"},
    {"UiState::dialogs[24]", "the fishing dialog's catch"},
    {"UiState::dialogs[26]", "the manufacture dialog's result"},
    {"UiState::dialogs[28]", "the quest dialog's mode"},
    {"UiState::dialogs[32]", "the party dialog's invitation"},

    // A dialog record keeps everything but values[17], view and scrollDragging: the player's
    // layout, and the values a dialog's opening and use write.
    {"CDialogBox::x", "the player's layout"},
    {"CDialogBox::y", "as x"},
    {"CDialogBox::width", "as x"},
    {"CDialogBox::height", "as x"},
    {"UiState::dialogs[12].values", "the level-up dialog's values"},
    {"UiState::dialogs[21].values", "the NPC talk's values"},
    {"UiState::dialogs[34].values", "the item upgrade's values"},
    {"UiState::dialogs[40].values", "the slates' slots: opening sets them to -1"},
    {"UiState::dialogs[57].values", "the coin shop's values"},
    {"UiState::dialogs[58].values", "the trade shop's values"},
    {"UiState::dialogs[72].values", "the enchanting dialog's values"},
    {"UiState::dialogs[52].values", "the side menu's values: its opening writes each it reads"},
    {"UiState::dialogs[52].mode", "as dialogs[52].values"},
};

bool IsKept(const std::string& name) {
    for (const Kept& kept : kKept) {
        if (name == kept.field) return true;
    }
    return false;
}

// The fields of S that differ between the fresh and the used game and are not kept.
template <class S>
void ExpectSame(const S& fresh, const S& used) {
    for (const Field<S>& field : FieldsOf<S>()) {
        if (IsKept(field.name)) continue;
        EXPECT_TRUE(field.same(fresh, used))
            << field.name << " survives: fresh " << field.show(fresh) << ", after the session "
            << field.show(used);
    }
}

// One field of a dialog record: its name, and whether and how the two records differ.
struct RecordField {
    std::string name;
    std::string fresh;
    std::string used;
};

// Every field of a dialog record by its name, in two records at once.
template <class A, class B, class Visit>
void ForEachRecordField(A& a, B& b, Visit&& visit) {
    for (size_t n = 0; n < std::size(a.values); ++n) {
        visit("values[" + std::to_string(n) + "]", a.values[n], b.values[n]);
    }
    visit("x", a.x, b.x);
    visit("y", a.y, b.y);
    visit("width", a.width, b.width);
    visit("height", a.height, b.height);
    visit("view", a.view, b.view);
    visit("text", a.text, b.text);
    visit("mode", a.mode, b.mode);
    visit("scrollDragging", a.scrollDragging, b.scrollDragging);
    for (size_t n = 0; n < std::size(a.extras); ++n) {
        visit("extras[" + std::to_string(n) + "]", a.extras[n], b.extras[n]);
    }
}

std::vector<RecordField> DialogFields(const CDialogBox& a, const CDialogBox& b) {
    std::vector<RecordField> out;
    ForEachRecordField(a, b, [&](const std::string& name, const auto& x, const auto& y) {
        if (!state_fields::Same(x, y)) {
            out.push_back({name, state_fields::Show(x), state_fields::Show(y)});
        }
    });
    return out;
}

// A record's field kept by name: for every dialog ("CDialogBox::x"), for one record whole
// ("UiState::dialogs[23]"), a group of its fields ("UiState::dialogs[17].values") or one field
// ("UiState::dialogs[17].values[10]").
bool DialogFieldKept(size_t id, const std::string& field) {
    const std::string record = "UiState::dialogs[" + std::to_string(id) + "]";
    const std::string unindexed = field.substr(0, field.find('['));
    return IsKept(record + "." + field) || IsKept(record) || IsKept(record + "." + unindexed) ||
           IsKept("CDialogBox::" + unindexed);
}

// The dialog records the table keeps fields of: every field of these but the player's layout is
// moved before the reset, and each is then opened in the fresh and the used game alike: what it
// shows and sends must agree, which is what keeping its fields claims.
std::set<size_t> RecordsWithKeptFields() {
    std::set<size_t> ids;
    for (const Kept& kept : kKept) {
        const std::string name = kept.field;
        const std::string prefix = "UiState::dialogs[";
        if (name.starts_with(prefix)) ids.insert(std::stoul(name.substr(prefix.size())));
    }
    return ids;
}

// The dialog records, dialog by dialog and field by field.
void ExpectSameDialogs(const CGame& fresh, const CGame& used) {
    for (size_t id = 0; id < kDialogCount; ++id) {
        for (const RecordField& field : DialogFields(fresh.dialogs[id], used.dialogs[id])) {
            if (DialogFieldKept(id, field.name)) continue;
            ADD_FAILURE() << "UiState::dialogs[" << id << "]." << field.name << " survives: fresh "
                          << field.fresh << ", after the session " << field.used;
        }
    }
}

// The event lines: emptied (their kinds, which only colour a text, and the reset's time stamp
// left aside).
void ExpectSameEventLines(const CGame& fresh, const CGame& used) {
    for (size_t n = 0; n < std::size(fresh.upperEventLines); ++n) {
        const CEventLine* const lines[][2] = {
            {&fresh.upperEventLines[n], &used.upperEventLines[n]},
            {&fresh.lowerEventLines[n], &used.lowerEventLines[n]}};
        for (const auto& pair : lines) {
            EXPECT_STREQ(pair[0]->text, pair[1]->text) << "event line " << n;
        }
    }
}

// The fields not moved before the reset, and why: first those a fresh game holds from what
// runs before the reset, or that every use writes before it reads; moved after the login,
// they would stay, and rightly.
const Kept kNotMoved[] = {
    {"CoreState::appActive",
     "written by the start-up, the login or the screens before the character list"},
    {"CoreState::colourTableB", "as above"},
    {"CoreState::colourTableG", "as above"},
    {"CoreState::colourTableR", "as above"},
    {"CoreState::commandLineCopy", "as above"},
    {"CoreState::commandTokens", "as above"},
    {"CoreState::firstTokenLower", "as above"},
    {"CoreState::frameMayRest", "as above"},
    {"CoreState::gameMode", "as above"},
    {"CoreState::loadingStep", "as above"},
    {"CoreState::screenFrame", "as above"},
    {"CoreState::screenSize1024Requested", "as above"},
    {"CoreState::screenSize640Requested", "as above"},
    {"CoreState::screenSize800Requested", "as above"},
    {"CoreState::soundAvailable", "as above"},
    {"CoreState::weaponColourTableB", "as above"},
    {"CoreState::weaponColourTableG", "as above"},
    {"CoreState::weaponColourTableR", "as above"},
    {"CoreState::worldName", "as above"},
    {"NetState::blockDate", "as above"},
    {"NetState::characterCount", "as above"},
    {"NetState::enterGameExtra", "as above"},
    {"NetState::gameServerAddressMode", "as above"},
    {"NetState::loginServerAddress", "as above"},
    {"NetState::loginServerIp", "as above"},
    {"NetState::loginServerPort", "as above"},
    {"NetState::pendingLoginRequest", "as above"},
    {"ScreensState::accountEmail", "as above"},
    {"ScreensState::accountName", "as above"},
    {"ScreensState::accountPassword", "as above"},
    {"ScreensState::connectingScreenShown", "as above"},
    {"ScreensState::formAccountText", "as above"},
    {"ScreensState::formAnswerText", "as above"},
    {"ScreensState::formExtraText1", "as above"},
    {"ScreensState::formExtraText2", "as above"},
    {"ScreensState::formPasswordText", "as above"},
    {"ScreensState::formQuizText", "as above"},
    {"ScreensState::formQuizUnderscored", "as above"},
    {"ScreensState::formRetypeText", "as above"},
    {"ScreensState::inputFocus", "as above"},
    {"ScreensState::loginAccountText", "as above"},
    {"ScreensState::loginPasswordText", "as above"},
    {"ScreensState::mainMenuReported", "as above"},
    {"ScreensState::menuFocus", "as above"},
    {"ScreensState::menuItemCount", "as above"},
    {"ScreensState::newCharacterCha", "as above"},
    {"ScreensState::newCharacterName", "as above"},
    {"ScreensState::newCharacterPointsLeft", "as above"},
    {"ScreensState::newCharacterValues", "as above"},
    {"ScreensState::newPassword", "as above"},
    {"ScreensState::newPasswordConfirm", "as above"},
    {"ScreensState::passwordFormAccount", "as above"},
    {"ScreensState::passwordFormConfirm", "as above"},
    {"ScreensState::passwordFormNew", "as above"},
    {"ScreensState::passwordFormOld", "as above"},
    {"ScreensState::previewDirection", "as above"},
    {"ScreensState::previewFrame", "as above"},
    {"ScreensState::previewTick", "as above"},
    {"ScreensState::quickReturnOnLost", "as above"},
    {"ScreensState::screenCode", "as above"},
    {"ScreensState::selectCharacterReported", "as above"},
    {"ActorsState::drawAdminLevel", "the owner being drawn: written before every draw"},
    {"ActorsState::drawAppearance", "as above"},
    {"ActorsState::drawChatIndex", "as above"},
    {"ActorsState::drawColourA", "as above"},
    {"ActorsState::drawColourB", "as above"},
    {"ActorsState::drawDirection", "as above"},
    {"ActorsState::drawEffectValue", "as above"},
    {"ActorsState::drawFrame", "as above"},
    {"ActorsState::drawMotion", "as above"},
    {"ActorsState::drawName", "as above"},
    {"ActorsState::drawObjectId", "as above"},
    {"ActorsState::drawOwnerType", "as above"},
    {"ActorsState::drawStatus", "as above"},
    {"ActorsState::drawValue3", "as above"},
    {"CoreState::ctrlChordLetters",
     "the keyboard, not the character: held keys and the flags the screens consume"},
    {"CoreState::ctrlDown", "as above"},
    {"CoreState::enterPressed", "as above"},
    {"CoreState::escapePressed", "as above"},
    {"CoreState::framesSinceCtrl", "as above"},
    {"CoreState::menuMoveRequest", "as above"},
    {"CoreState::shiftDown", "as above"},
    {"CoreState::toggleScreenEnabled", "as above"},
    {"CoreState::textInputMaxLength",
     "the place and length of the running text input: written by every start of one"},
    {"CoreState::textInputX", "as above"},
    {"CoreState::textInputY", "as above"},
    // Kept across characters on purpose.
    {"CoreState::hotkeys",
     "the hot keys are stored between runs, whichever character plays: not the character's"},
    {"CoreState::selectedMagic", "as hotkeys"},
    {"FeaturesState::englishText", "the player's language of the bilingual dialogs, for the run"},
    {"FeaturesState::settingsFirstPage",
     "the settings page the side menu shows; only its own page button turns it"},
    {"FeaturesState::offeredQuests",
     "the server's quest offers: replaced by its next list, never by a new character"},
    {"FeaturesState::selectedQuestRow", "the offer chosen in that list, kept with it"},
    {"FeaturesState::tradeAmountText", "the trade ball's amount keeps its text between openings"},
    {"UiState::mobSpotsShown", "the guide map's mob list, open or not: kept across maps too"},
    {"UiState::selectedMobType", "the mob type the guide map blinks: kept across maps too"},
    // Read from the data files or never changed.
    {"FeaturesState::statedQuestStats", "read from the quest files at start-up"},
    {"UiState::mobSpotCount", "the spots of the map's file: read again when the map differs"},
    {"UiState::mobSpotMap", "as mobSpotCount"},
    {"FeaturesState::deathmatchKillGoal", "never written: the Deathmatch kill goal is 100"},
    {"PlayerState::maxLevel", "never written: the highest level is 200"},
    {"MarketState::marketBuyItemCount", "set by the start-up, read by nothing"},
    // What the next world entry, or the screens on the way to it, set before anything reads
    // them.
    {"CoreState::restartCountdown", "world entry stops the restart countdown"},
    {"CoreState::restartCountdownTime", "as restartCountdown"},
    {"TownState::shopPriceModifier", "world entry takes the map's price change"},
    {"UiState::guideMapTime", "world entry clears the guide map's zoom"},
    {"UiState::guideMapZoomX", "as guideMapTime"},
    {"WorldState::viewStepX",
     "world entry puts the view on its target, and the first camera step then zeroes it"},
    {"WorldState::viewStepY", "as viewStepX"},
    {"MarketState::marketOpen", "the character list clears it on each of its frames"},
    {"UiState::noRepeatRequests",
     "the main menu, which every way out of the world passes, clears it on each frame"},
    {"UiState::noRepeatRequestCount", "as noRepeatRequests"},
    {"UiState::noRepeatRequestNames", "read only below noRepeatRequestCount"},
    // Written before they are read by what shows or sends them.
    {"CoreState::chatInput", "every start of the chat line writes it first"},
    {"DataState::specialItemName", "every item naming sets it before the name is drawn"},
    {"FeaturesState::tradeListKind", "both openers of the trades dialog set its page first"},
    {"FeaturesState::tradeBallKind", "the ball chosen sets it as its confirmation opens"},
    {"FeaturesState::tradeAmount", "written by each purchase before it is sent"},
    {"FeaturesState::enchantDropdownOpen", "the enchanting dialog's opening sets it"},
    {"FeaturesState::enchantDropdownChoice", "as enchantDropdownOpen"},
    {"FeaturesState::enchantDropdownGuard", "as enchantDropdownOpen"},
    {"FeaturesState::enchantDropdownHover", "as enchantDropdownOpen"},
    {"FeaturesState::enchantValues",
     "worked out on each frame of the upgrade page, the only way to the confirmation that "
     "reads them"},
    {"FeaturesState::enchantCostText", "as enchantValues"},
    {"TownState::heroItemScratch",
     "the city hall's item click writes it as it turns to the page that shows it"},
    {"WorldState::cursorBlink", "each pass of the object layer works it out anew"},
    {"WorldState::focusName", "as cursorBlink"},
    {"WorldState::focusX", "as cursorBlink"},
    {"WorldState::focusY", "as cursorBlink"},
    {"WorldState::lookAppearance",
     "read only while lookObjectId is set, which the reset clears; the copy that sets it "
     "writes these"},
    {"WorldState::lookColourA", "as lookAppearance"},
    {"WorldState::lookColourB", "as lookAppearance"},
    {"WorldState::lookName", "as lookAppearance"},
    {"WorldState::lookStatus", "as lookAppearance"},
    {"CoreState::observerTime",
     "read only while observing, which the reset ends; the start of observing stamps it"},
    {"ActorsState::npcHealthRequestDue",
     "the 2-second tick's request flag: the next world's first NPC is asked for at once either "
     "way"},
    {"PlayerState::walkSecondPass",
     "the turn sense of a walk's path choice, worked out anew for each walk"},
    // Clocks and running animations.
    {"CoreState::lastChatSendTime", "clock of the last chat line sent"},
    {"UiState::rightCloseTime", "clock of the last right press on a dialog"},
    {"WorldState::groundItemBlinkPhase", "as groundItemBlinkTime"},
    {"WorldState::treeLightCounter", "the tree lights' running animation, as glarePulse2"},
    {"WorldState::treeLightX", "as treeLightCounter"},
    {"WorldState::treeLightY", "as treeLightCounter"},
};

bool NotMoved(const std::string& name) {
    for (const Kept& field : kNotMoved) {
        if (name == field.field) return true;
    }
    return false;
}

// Every listed field moved away from its value, then the reset: a field the reset forgets
// fails the sweep whether or not the session changed it.
void MoveEveryFieldAndReset(CGame& game) {
    reset_sweep::ForEachState([&]<class S>(const char*) {
        S& state = game;
        for (const Field<S>& field : FieldsOf<S>()) {
            if (IsKept(field.name) || NotMoved(field.name)) continue;
            field.perturb(state);
        }
    });
    // The fields of the records the table keeps, each moved as far as the table keeps it.
    for (const size_t id : RecordsWithKeptFields()) {
        CDialogBox& record = game.dialogs[id];
        ForEachRecordField(record, record, [&](const std::string& name, auto& field, auto&) {
            if (DialogFieldKept(id, name) &&
                !IsKept("CDialogBox::" + name.substr(0, name.find('[')))) {
                state_fields::Perturb(field);
            }
        });
    }
    for (int slot = 0; slot < kLastManagedSlot; ++slot) game.dialogOrder[slot] = DLG_INVENTORY;
    game.ResetGameState();
}

// The stacking order: the slots the dialogs take emptied, the last ones as the fresh game has
// them.
void ExpectSameDialogOrder(const CGame& fresh, const CGame& used) {
    for (size_t slot = 0; slot < std::size(fresh.dialogOrder); ++slot) {
        EXPECT_EQ(int{fresh.dialogOrder[slot]}, int{used.dialogOrder[slot]})
            << "order slot " << slot;
    }
}

// What an open dialog shows, then closed: its page, the texts it draws and where, and the sprites
// it draws and where.
std::string LookAndClose(CGame& game, int id) {
    std::string look = "open " + std::to_string(game.dialogOpen[id]);
    if (game.dialogOpen[id] != 0) {
        look += " mode " + std::to_string(game.dialogs[static_cast<size_t>(id)].mode);
        test_support::SpriteDrawLog sprites;
        test_support::TextDrawLog texts(game.display);
        DrawDialog(game, id, -1000, -1000, 0, 0);
        for (const auto& line : texts.lines) {
            look += "|" + line.text + "@" + std::to_string(line.x) + "," + std::to_string(line.y);
        }
        for (const auto& d : sprites.draws) {
            look += "|" + d.name + "/" + std::to_string(d.frame) + "@" + std::to_string(d.x) + "," +
                    std::to_string(d.y);
        }
    }
    game.CloseDialogBox(id);
    return look;
}

// The records that a server message opens, by the message that opens them (the test server's
// own script), and the message each is opened with here.
struct MessageOpener {
    int dialog;
    const char* notification;
};
constexpr MessageOpener kMessageOpeners[] = {
    {DLG_SELL_CONFIRM, "NOTIFY_SELL_OFFER"},      {DLG_FISHING, "NOTIFY_FISHING_STARTED"},
    {DLG_MANUFACTURE, "NOTIFY_MANUFACTURE_DONE"}, {DLG_QUEST, "NOTIFY_QUEST_STATUS"},
    {DLG_PARTY, "NOTIFY_PARTY_INVITATION"},
};

// The records whose fields are kept open alike with the fields the session left and with a
// fresh game's: opened in the used game as the game opens them (by its message where a message
// opens it), once as the reset left the record (its kept fields moved away first) and once with
// the kept fields put back to the fresh game's, the dialog shows and draws the same.
void ExpectKeptRecordsOpenAlike(const CGame& fresh, CGame& used) {
    static const std::vector<std::pair<std::string, std::string>> script =
        notify_test::ServerScript();
    for (const size_t id : RecordsWithKeptFields()) {
        const int dialog = static_cast<int>(id);
        std::string message;
        for (const MessageOpener& o : kMessageOpeners) {
            if (o.dialog != dialog) continue;
            for (const auto& [name, bytes] : script) {
                if (name == o.notification) message = bytes;
            }
            ASSERT_FALSE(message.empty()) << o.notification << " is not in the script";
        }
        const auto open = [&] {
            if (message.empty()) {
                used.OpenDialogBox(dialog, 0, 0, 0, nullptr);
            } else {
                DispatchNotification(used, reinterpret_cast<const uint8_t*>(message.data()),
                                     static_cast<uint32_t>(message.size()));
            }
            return LookAndClose(used, dialog);
        };
        const CDialogBox left = used.dialogs[id];
        const std::string asLeft = open();
        CDialogBox putBack = left;
        ForEachRecordField(putBack, fresh.dialogs[id],
                           [&](const std::string& name, auto& field, const auto& freshField) {
                               if (DialogFieldKept(id, name))
                                   std::memcpy(&field, &freshField, sizeof field);
                           });
        used.dialogs[id] = putBack;
        const std::string asFresh = open();
        if (asLeft == asFresh) continue;
        size_t at = 0;
        while (at < asLeft.size() && at < asFresh.size() && asLeft[at] == asFresh[at]) ++at;
        const size_t from = at > 40 ? at - 40 : 0;
        ADD_FAILURE() << "dialog " << id << " opens otherwise with the kept fields the session "
                      << "left: ..." << asLeft.substr(from, 120) << "\n  with a fresh game's: ..."
                      << asFresh.substr(from, 120);
    }
}

void ExpectFreshGame(CGame& fresh, CGame& used) {
    reset_sweep::ForEachState([&]<class S>(const char*) { ExpectSame<S>(fresh, used); });
    ExpectSameDialogs(fresh, used);
    ExpectSameEventLines(fresh, used);
    ExpectSameDialogOrder(fresh, used);
    ExpectKeptRecordsOpenAlike(fresh, used);
}

// A game that has logged in and stands at the character list.
struct FreshGame {
    WorldRoad road{SCREEN_MODE_800X600, 10, 5};
    FreshGame() {
        road.game.InitDialogLayout();
        test_support::LogInToCharacterList(road.driver,
                                           [this](int8_t mode) { return road.RunUntilMode(mode); });
    }
};

// A game that enters the town and opens and clicks every dialog.
struct UsedGame {
    WorldRoad road{SCREEN_MODE_800X600, 10, 5};
    CGame& game = road.game;

    UsedGame() { game.InitDialogLayout(); }

    // The character of the town's snapshot carries items in bag slots 0 to 5.
    static constexpr int kBagItemsAtEntry = 6;
    int nextItem = 0;

    void Play() {
        ASSERT_EQ(road.dump.bodies.size(), 3u) << "the world's dump did not run";
        road.EnterTheWorld();
        ASSERT_EQ(game.gameMode, MODE_IN_WORLD);
        for (const DialogRow* row : DialogRows()) {
            if (row->id == DLG_ICON_BAR || row->id == DLG_SYSTEM_MENU) continue;
            game.OpenDialogBox(row->id, 0, 0, 0, "");
            Serve(2);
            const CDialogBox& box = game.dialogs[row->id];
            if (game.dialogOpen[row->id] != 0) {
                Click(box.x + box.width / 2, box.y + box.height / 2);
            }
            // A bag item dropped on every dialog that takes drops, the bag's items in turn.
            if (row->drop != nullptr && game.dialogOpen[row->id] != 0) {
                StartDrag(game, kDragItem, nextItem++ % kBagItemsAtEntry, 0, 0);
                DispatchItemDrop(game, box.x + box.width / 2, box.y + box.height / 2);
                Serve(2);
            }
            ASSERT_EQ(game.gameMode, MODE_IN_WORLD) << "dialog " << row->id;
        }
    }
    void LogOut() {
        game.OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, "");
        Serve(1);
        const CDialogBox& menu = game.dialogs[DLG_SYSTEM_MENU];
        Click(menu.x + 40, menu.y + 85);
        ASSERT_NE(game.logoutCountdown, 255);
        ASSERT_TRUE(road.RunUntilMode(MODE_MAIN_MENU, 10000)) << int{game.gameMode};
    }
    void LoseTheConnection() {
        road.onGame = [](const ClientFrame&) { return Answer{{}, true}; };
        ASSERT_TRUE(road.RunUntilMode(MODE_CONNECTION_LOST, 10000)) << int{game.gameMode};
        road.onGame = nullptr;
        ASSERT_TRUE(road.RunUntilMode(MODE_MAIN_MENU, 5000)) << int{game.gameMode};
    }
    void LogInAgain() {
        test_support::LogInToCharacterList(road.driver,
                                           [this](int8_t mode) { return road.RunUntilMode(mode); });
    }
    // The server answers the next frame the client sends (a keep-alive sent here) with these
    // messages, once; the frames after it are served for `frames` frames.
    void Tell(std::vector<std::string> messages, int frames) {
        bool told = false;
        road.onGame = [&](const ClientFrame&) {
            if (told) return Answer{};
            told = true;
            return Answer{messages, false};
        };
        game.SendGameMessage(MSG_KEEP_ALIVE, CMD_CONFIRM, 0, 0, 0, 0, nullptr, 0);
        Serve(frames);
        road.onGame = nullptr;
        ASSERT_TRUE(told);
    }
    // A click on the dialogs at a screen point, as the release of a press there hands it on.
    void Click(int x, int y) {
        DispatchDialogClick(game, x, y);
        Serve(2);
    }
    // Frames with the servers answering between them.
    void Serve(int frames) {
        test_support::RunRoad(
            road.driver, [] { return false; }, [this] { road.server.Pump(); }, frames);
    }
};

// A game played, left the given way and logged into again holds what a fresh one holds.
void ExpectFreshAfterLeaving(void (UsedGame::*leave)()) {
    FreshGame fresh;
    UsedGame used;
    ASSERT_NO_FATAL_FAILURE(used.Play());
    ASSERT_NO_FATAL_FAILURE((used.*leave)());
    ASSERT_NO_FATAL_FAILURE(used.LogInAgain());
    MoveEveryFieldAndReset(used.game);
    ExpectFreshGame(fresh.road.game, used.game);
}

TEST(ResetSweepTest, LoggingOutLeavesAFreshGame) {
    ExpectFreshAfterLeaving(&UsedGame::LogOut);
}

TEST(ResetSweepTest, ALostConnectionLeavesAFreshGame) {
    ExpectFreshAfterLeaving(&UsedGame::LoseTheConnection);
}

// What the game server tells a player in the world: every notification of the test server's
// script (the disconnect notice and the forced logout, which end the session on roads of their
// own, left out), and the
// game messages that set values, markers, market lists, scores and the focused NPC's health.
std::vector<std::string> ServerNews() {
    using test_support::MessageBytes;
    std::vector<std::string> news;
    for (const auto& [name, message] : notify_test::ServerScript()) {
        if (name != "NOTIFY_DISCONNECT" && name != "NOTIFY_FORCED_LOGOUT") news.push_back(message);
    }
    const auto value = [](const char* key, int32_t v1, int32_t v2) {
        return MessageBytes(MSG_SET_VALUE, 0)
            .Text(key, 30)
            .U32(static_cast<uint32_t>(v1))
            .U32(static_cast<uint32_t>(v2))
            .bytes();
    };
    for (const char* key : {"/rebirthlevel", "/rebirthstatus", "/rebirthenabled", "/coins", "/rep",
                            "/majs", "/contrib", "/eks", "/freecmd", "/responseping"}) {
        news.push_back(value(key, 7, 0));
    }
    // Magic effects that hold the player, confuse him and copy looks, beside the script's own.
    for (const auto& [effect, kind] : {std::pair{12, 1}, std::pair{16, 2}, std::pair{16, 4},
                                       std::pair{17, 1}, std::pair{18, 2}}) {
        news.push_back(MessageBytes(MSG_NOTIFY, NOTIFY_MAGIC_EFFECT_ON)
                           .U16(static_cast<uint32_t>(effect))
                           .U16(static_cast<uint32_t>(kind))
                           .Zeros(4)
                           .bytes());
    }
    news.push_back(value("/shards", 3, 4));
    news.push_back(value("/fragment_exp", 5, 0));
    // The rank feature: the bonuses, level and points, the nearby players' ranks and the candy
    // keys.
    news.push_back(
        MessageBytes(MSG_RANK_STATUS, 0).U16(3).U16(4).U16(5).U16(6).U16(7).U32(9).U32(11).bytes());
    news.push_back(MessageBytes(MSG_RANK_LEVEL_UP, 0).U16(8).U32(10).bytes());
    news.push_back(MessageBytes(MSG_RANK_VALUES, 0).U32(12).U32(13).bytes());
    news.push_back(MessageBytes(MSG_PLAYER_RANKS, 0).U32(1).U32(30).U16(2).U16(50).U16(1).bytes());
    news.push_back(MessageBytes(MSG_ENABLE_RED_CANDY_KEY, 0).U16(1).bytes());
    news.push_back(MessageBytes(MSG_ENABLE_BLUE_CANDY_KEY, 0).U16(1).bytes());
    news.push_back(MessageBytes(MSG_ADD_MAP_MARKER, 0).U32(5).U16(40).U16(50).bytes());
    news.push_back(MessageBytes(MSG_SHOW_MAP_MARKERS, 0).U16(1).bytes());
    news.push_back(MessageBytes(MSG_NPC_HEALTH, 0).U32(30).U32(60).bytes());
    // The description of the ground item under the cursor, for its tooltip.
    news.push_back(
        MessageBytes(MSG_GROUND_ITEM_INFO, 0).Text("LongSword", 20).U32(1).Zeros(21).bytes());
    news.push_back(MessageBytes(MSG_KILL_DEATH_COUNT, 0).U32(2).U32(1).bytes());
    news.push_back(MessageBytes(MSG_MARKET_SELLER_LIST, 0).U16(1).Text("Seller", 10).bytes());
    news.push_back(MessageBytes(MSG_MARKET_ITEM_LIST, 0)
                       .Text("Seller", 10)
                       .U16(1)
                       .U32(9)
                       .Text("Apple", 20)
                       .Zeros(36)
                       .bytes());
    return news;
}

TEST(ResetSweepTest, WhatTheServerToldLeavesAFreshGame) {
    FreshGame fresh;
    UsedGame used;
    ASSERT_NO_FATAL_FAILURE(used.road.EnterTheWorld());
    const std::vector<std::string> news = ServerNews();
    ASSERT_GT(news.size(), 200u) << "the test server's script did not run";
    ASSERT_NO_FATAL_FAILURE(used.Tell(news, 5));
    ASSERT_EQ(used.game.gameMode, MODE_IN_WORLD);
    ASSERT_NO_FATAL_FAILURE(used.LogOut());
    ASSERT_NO_FATAL_FAILURE(used.LogInAgain());
    MoveEveryFieldAndReset(used.game);
    ExpectFreshGame(fresh.road.game, used.game);
}

// The scene's own state: snow falling (and settling) and the body last picked under the
// mouse. Neither may reach the next character: a crystal hovered before any owner is picked
// would redraw the last session's body, highlighted where it stood.
TEST(ResetSweepTest, TheScenesStateLeavesAFreshGame) {
    using test_support::MessageBytes;
    FreshGame fresh;
    UsedGame used;
    ASSERT_NO_FATAL_FAILURE(used.road.EnterTheWorld());
    CGame& game = used.game;
    ASSERT_NO_FATAL_FAILURE(
        used.Tell({MessageBytes(MSG_NOTIFY, NOTIFY_WEATHER).U8(5).bytes()}, 40));
    ASSERT_EQ(game.weather, 5);
    // The record the object layer keeps of the body last picked under the mouse (the sample
    // art draws no bodies here, so the pick is written as the layer writes it).
    game.focusRecord.look.objectId = 7;
    game.focusRecord.look.ownerType = 1;
    game.focusRecord.look.motion = MOTION_STOP;
    std::strcpy(game.focusRecord.look.name, "Aldric");
    game.focusRecord.screenX = 400;
    game.focusRecord.screenY = 304;
    // The ground item last asked about, with the cursor still resting on it.
    SetGroundItemHover(game, 3, 1, 98, 102, game.frameTime);
    ASSERT_NO_FATAL_FAILURE(used.LogOut());
    ASSERT_NO_FATAL_FAILURE(used.LogInAgain());
    MoveEveryFieldAndReset(used.game);
    ExpectFreshGame(fresh.road.game, used.game);
}

// The ground item last described under Shift: the next character, resting the cursor on a
// ground item of the same picture on the same cell, must ask the server rather than be shown
// the last session's description.
TEST(ResetSweepTest, TheGroundItemTooltipLeavesAFreshGame) {
    using test_support::MessageBytes;
    FreshGame fresh;
    UsedGame used;
    ASSERT_NO_FATAL_FAILURE(used.road.EnterTheWorld());
    CGame& game = used.game;
    const HudCell cell{static_cast<int16_t>(game.playerX + 1), game.playerY};
    CTile* const tile = game.mapData->ViewCell(cell.x, cell.y);
    ASSERT_NE(tile, nullptr);
    tile->itemSprite = 6;
    tile->itemSpriteFrame = 2;
    bool asked = false;
    used.road.onGame = [&](const ClientFrame& frame) {
        if (frame.msgId != MSG_GROUND_ITEM_INFO) return Answer{};
        asked = true;
        return Answer{{MessageBytes(MSG_GROUND_ITEM_INFO, 0).Text("Arrow", 20).Zeros(40).bytes()},
                      false};
    };
    game.shiftDown = 1;
    game.cursorBlink = 1;
    UpdateGroundItemTooltip(game, 300, 300, cell, game.frameTime + 1000);
    game.shiftDown = 0;
    used.Serve(3);
    used.road.onGame = nullptr;
    ASSERT_TRUE(asked);
    ASSERT_NE(game.groundItemInfo, nullptr);
    ASSERT_NO_FATAL_FAILURE(used.LogOut());
    ASSERT_NO_FATAL_FAILURE(used.LogInAgain());
    MoveEveryFieldAndReset(used.game);
    ExpectFreshGame(fresh.road.game, used.game);
}

// The hunt bag's window state told to the server: the next session's server has been told
// nothing, so a leader who left with the bag open must not tell it the bag closed.
TEST(ResetSweepTest, TheHuntBagsWatchLeavesAFreshGame) {
    FreshGame fresh;
    UsedGame used;
    ASSERT_NO_FATAL_FAILURE(used.road.EnterTheWorld());
    CGame& game = used.game;
    std::strcpy(game.partyMemberNames[0], game.playerName);
    game.OpenDialogBox(DLG_HUNT_BAG, 0, 0, 0, nullptr);
    used.Serve(3);
    ASSERT_NO_FATAL_FAILURE(used.LogOut());
    ASSERT_NO_FATAL_FAILURE(used.LogInAgain());
    MoveEveryFieldAndReset(used.game);
    ExpectFreshGame(fresh.road.game, used.game);
}

// Each struct's list names every field it has, and every kept field is a listed one.
template <class S>
void ExpectWholeList(const char* structName, const S& sample, std::set<std::string>& names) {
    const std::vector<Field<S>> fields = FieldsOf<S>();
    EXPECT_EQ(state_fields::UnlistedBytes(sample, fields), std::vector<std::string>{})
        << structName << " has fields its list lacks";
    for (const Field<S>& field : fields) names.insert(field.name);
}

TEST(ResetSweepTest, TheFieldListsAreWhole) {
    FreshGame fresh;
    const CGame& g = fresh.road.game;
    std::set<std::string> names;
    reset_sweep::ForEachState(
        [&]<class S>(const char* structName) { ExpectWholeList<S>(structName, g, names); });
    // A dialog record's fields by their names, for any record.
    std::set<std::string> recordFields;
    CDialogBox record;
    ForEachRecordField(record, record, [&](const std::string& name, const auto&, const auto&) {
        recordFields.insert(name);
        recordFields.insert(name.substr(0, name.find('[')));
    });
    for (const Kept& kept : kKept) {
        const std::string field = kept.field;
        if (field.starts_with("CDialogBox::")) {
            EXPECT_EQ(recordFields.count(field.substr(field.find("::") + 2)), 1u)
                << field << " is no field of a dialog record";
            continue;
        }
        if (field.starts_with("UiState::dialogs[")) {
            const size_t dot = field.find("].");
            EXPECT_TRUE(dot == std::string::npos || recordFields.count(field.substr(dot + 2)) == 1)
                << field << " names no field of a record";
            continue;
        }
        EXPECT_EQ(names.count(field), 1u) << field << " is no listed field";
    }
}

}  // namespace
