// The state of the dialog framework and the head-up display: the dialog records with their
// open flags and stacking order, the bag, chat history, event lines and the banner.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/game_records.h"
#include "kit/dialog_box.h"
#include "kit/dialog_ids.h"
#include "ui/event_line.h"

// One row of the chat history dialog: a listed history line, copied while the dialog is drawn.
struct CChatHistoryLine {
    int16_t index = 999;  // the line's position among the listed lines; 999 = empty row
    char text[78] = {};
    int32_t channel = 999;  // 999 = empty row
};

// A marker the server put on the guide map.
struct CGuideMapMarker {
    int16_t x = 0;
    int16_t y = 0;
    int32_t key = 0;
    uint32_t timeAdded = 0;
};

// One spawn spot of a monster type: the centre of a generator's rectangle.
struct CMobSpot {
    int16_t x = 0;
    int16_t y = 0;
    int32_t mobType = 0;
};
inline constexpr int kMaxMobSpots = 256;

struct UiState {
    // ---- Dialogs ----
    std::array<CDialogBox, kDialogCount> dialogs;
    int32_t dialogOpen[kDialogCount] = {};
    // Stacking order: dialog ids, 0 = empty; slots 0..97 packed from 0, most recent highest;
    // slot 99 the bottom panel.
    int8_t dialogOrder[kDialogCount] = {};
    // What a closing dialog leaves for its opener.
    int32_t dialogCloseValues[3] = {};

    // ---- Pressing and dragging dialogs ----
    // What is dragged (kDragNothing, kDragBox, kDragItem or kDragSpell of kit/kit.h), and its
    // source: the dialog id (a box) or the item index (an item or spell).
    int32_t dragKind = 0;
    int16_t dragSource = 0;
    int16_t dragOffsetX = 0;  // mouse minus the box's corner at the press
    int16_t dragOffsetY = 0;
    int16_t pressX = 0;  // mouse at the last left press on a dialog
    int16_t pressY = 0;
    uint32_t rightCloseTime = 0;  // drawTime of the last right press that hit a dialog
    // Set when a press already handled the item being dragged: its next drop outside every
    // box only clears it.
    int32_t dropHandled = 0;

    // ---- Bag ----
    std::array<std::unique_ptr<CItem>, 50> bagItems;
    int32_t bagItemEquipped[50] = {};
    // Who holds each bag item (kHeldByNobody, an open dialog's id, a request); only
    // ui's hold and release functions write it. bagItemLocked says the same as a flag.
    int16_t bagItemHolder[50] = {};
    int32_t bagItemLocked[50] = {};
    // The request waiting for the server's answer about each bag item (kHeldByRequest,
    // kHeldByPriceQuery, or kHeldByNobody when none waits): set with a request's hold, ended by
    // the answer, so that a hold no request keeps, or a request whose item went free, shows.
    // An arriving stack frees the item of a request that still waits: marked beside it.
    int16_t bagItemRequest[50] = {};
    uint8_t bagItemFreedByStack[50] = {};
    // A waiting give that is a deposit with the warehouse keeper: its place in the order the
    // deposits went out (0 for none), since the keeper's refusal names no slot.
    uint32_t bagItemDepositOrder[50] = {};
    uint32_t lastDepositOrder = 0;
    uint8_t bagOrder[50] = {};       // drawing order of the bag's items, 0xFF = empty
    int32_t equippedItems[15] = {};  // bag index worn at each equip position, -1 none

    // ---- Chat ----
    std::array<std::unique_ptr<CMsg>, 300> chatHistory;
    int32_t chatHistoryScroll = 1;
    // Per channel (24 for local): its own index filters the channel out, 99 lists it.
    int16_t chatChannelShown[25] = {};
    // 1 when none of the history dialog's seven channel buttons filters its channel out.
    int32_t chatAllShown = 0;
    // The rows of the chat history dialog: the newest listed lines, newest first.
    CChatHistoryLine chatHistoryLines[80];
    // The last five whisper partners, newest first; whisperMode 5 = none chosen.
    std::array<std::unique_ptr<CMsg>, 5> whisperTargets;
    int8_t whisperMode = 5;

    // ---- Event lines and banner ----
    CEventLine upperEventLines[6];
    CEventLine lowerEventLines[6];
    char bannerText[64] = {};
    uint8_t bannerSeconds = 0;  // how long the banner shows
    uint32_t bannerStartTime = 0;

    // ---- Dropping items: the no-asking memory ----
    int32_t noRepeatRequests = 0;  // the option "No asking for a same item"
    char noRepeatRequestNames[21][25] = {};
    int32_t noRepeatRequestCount = 0;

    // ---- Guide map ----
    // The monster spawn spots of the map mobSpotMap, as its content file lists them.
    std::array<CMobSpot, kMaxMobSpots> mobSpots = {};
    int32_t mobSpotCount = 0;
    char mobSpotMap[32] = {};
    uint8_t mobSpotsShown = 0;     // the mob list panel is open
    int32_t selectedMobType = -1;  // the mob type whose spots blink, -1 none
    int32_t guideMapZoomX = 0;
    uint32_t guideMapTime = 0;
    std::vector<CGuideMapMarker> guideMapMarkers;  // in the order they were added
    uint8_t guideMapMarkersShown = 0;

    // ---- Head-up values the frame counts down or shows ----
    // Seconds left on the five magic effect icons (the second is invisibility).
    int16_t magicEffectIcons[5] = {};
    int32_t summonNextRound = 0;  // the summon event waits for its next round
    int32_t deathmatchKills = 0;
    int32_t deathmatchDeaths = 0;
    int32_t counterLevel = 0;
    // The hunt bag's open state as the server was last told of it.
    int32_t huntBagOpenReported = 0;

    UiState();
    // Closes every dialog (without its clean-up; the bottom panel keeps its slot) and empties
    // the bag, chat, event lines and banner of the previous character; frameTime stamps the
    // emptied event lines.
    void ResetUiForNewCharacter(uint32_t frameTime);
};
