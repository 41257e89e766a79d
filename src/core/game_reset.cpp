// CGame::ResetGameState: empties everything of the previous character, so that the next one
// enters the world with the state of a fresh start. Each state struct resets its own fields.
#include "core/game.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "world/world.h"

void CGame::ResetGameState() {
    ResetCoreForNewCharacter();
    // The next character's server has been told nothing of the window yet, and a free-command
    // notice of the last character must not unlock the next one's first step.
    focusNoticeState = 0;
    freeCommandPending = 0;
    ResetWorldForNewCharacter(host.clock().NowMs());
    ResetPlayerForNewCharacter();
    ResetContentForNewCharacter();
    ResetUiForNewCharacter(frameTime);
    ResetTownForNewCharacter();
    ResetGuildNamesForNewCharacter();
    ResetNpcHealthForNewCharacter();
    ResetFeaturesForNewCharacter();
    ResetMuteListForNewCharacter();
    ResetCommandsForNewCharacter();
    ResetNetForNewCharacter();
    // The rank bonuses and the candy keys are the previous character's until the server
    // reports the next one's.
    SetRankBonuses(*this, 0, 0, 0, 0);
    rankFlagA = 0;
    rankFlagB = 0;

    // Settings: the alternative sprite sets are switched off so that the settings file
    // switches them on again where it asks for them.
    transparentBag = 0;
    lowSprites = 0;
    redSteps = 0;
    candySize = 0;
    LoadSettings();
    groundItemLimit = 100;
    showItemBoxes = 1;
    showAfk = 1;
    showSteps = 1;
    hideTrees = 1;
    showColours = 1;
    showShadows = 1;
    showStars = 1;
    showGlares = 1;
}
