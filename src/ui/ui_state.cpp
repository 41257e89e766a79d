// The dialog framework's start values and its reset for a new character.
#include "ui/ui_state.h"

#include <cstring>

#include "kit/dialog_table.h"
#include "kit/kit.h"

UiState::UiState() {
    for (const DialogRow* const row : DialogRows()) {
        if (row->atGameStart != nullptr) row->atGameStart(dialogs[static_cast<size_t>(row->id)]);
    }
}

void UiState::ResetUiForNewCharacter(uint32_t frameTime) {
    for (auto& item : bagItems) item.reset();
    for (auto& line : chatHistory) line.reset();
    for (auto& target : whisperTargets) target.reset();

    for (int32_t& open : dialogOpen) open = 0;
    for (int slot = 0; slot < kLastManagedSlot; ++slot) dialogOrder[slot] = 0;
    ResetDialogsForNewCharacter(dialogs);
    for (int16_t& shown : chatChannelShown) shown = 99;
    std::memset(bannerText, 0, sizeof(bannerText));
    bannerSeconds = 0;
    bannerStartTime = 0;
    // The lines keep their types.
    for (CEventLine& line : upperEventLines) line = CEventLine{frameTime, line.type, {}};
    for (CEventLine& line : lowerEventLines) line = CEventLine{frameTime, line.type, {}};
    for (int32_t& value : dialogCloseValues) value = 0;
    dragKind = 0;
    // Nothing of the last session stays held: its dialogs and requests are gone.
    for (int16_t& holder : bagItemHolder) holder = 0;
    for (int32_t& locked : bagItemLocked) locked = 0;
    // What the server told the previous character: its whisper partner (the partners are
    // gone), its effect icons, its guide-map markers and its scores.
    whisperMode = 5;
    for (int16_t& seconds : magicEffectIcons) seconds = 0;
    guideMapMarkers.clear();
    guideMapMarkersShown = 0;
    deathmatchKills = 0;
    deathmatchDeaths = 0;
    counterLevel = 0;
    for (int16_t& request : bagItemRequest) request = 0;
    for (uint8_t& freed : bagItemFreedByStack) freed = 0;
    for (uint32_t& order : bagItemDepositOrder) order = 0;
    lastDepositOrder = 0;
    // The next session's server has been told nothing of the hunt bag's window.
    huntBagOpenReported = 0;
    // The summon event's wait for its next round, the chat history's place in the lines just
    // emptied, and a quick-bar press whose drop never came.
    summonNextRound = 0;
    chatHistoryScroll = 1;
    dropHandled = 0;
}
