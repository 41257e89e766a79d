// The game object's construction with its defaults, its release at shutdown, and the two
// resource services of the frame and the tick: restoring lost sprite surfaces and releasing
// idle surfaces and sound buffers.
#include "core/game.h"

#include "core/game_modes.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "world/effect.h"
#include "world/map_data.h"

namespace {

// Idle limits of the resource release, ms.
constexpr uint32_t kSpriteIdleMs = 60000;
constexpr uint32_t kSoundIdleMs = 30000;

template <typename Table>
void ReleaseAll(Table& table) {
    for (auto& slot : table) slot.reset();
}

// Time since a use stamp, as a signed difference of the wrapping clock: a stamp taken later in
// the frame than `now` (a sound started or a sprite drawn after the frame began) is fresh.
bool IdleLongerThan(uint32_t now, uint32_t stamp, uint32_t limit) {
    return platform::MsSince(now, stamp) > static_cast<int32_t>(limit);
}

void ReleaseIdleSprites(std::unique_ptr<CSprite>* first, size_t count, uint32_t now) {
    for (size_t i = 0; i < count; ++i) {
        CSprite* const sprite = first[i].get();
        if (sprite == nullptr || sprite->needsBuild != 0 || sprite->busy != 0) continue;
        if (IdleLongerThan(now, sprite->lastUseTime, kSpriteIdleMs)) sprite->ReleaseSurface();
    }
}

void RestoreLostSprites(std::unique_ptr<CSprite>* first, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (first[i] != nullptr) first[i]->RestoreSurface();
    }
}

void ReleaseIdleSound(CSoundBuffer* sound, uint32_t now) {
    // A looping sound (rain, ambience) keeps its buffers however long ago it started.
    if (sound == nullptr || sound->looping != 0) return;
    if (IdleLongerThan(now, sound->lastPlayTime, kSoundIdleMs)) sound->ReleaseBuffers();
}

}  // namespace

CGame::CGame(platform::Platform& host)
    : host(host), misc(), input(host.input()), display(host), sound(host.audio()), curse() {
    // Every state struct carries its own start values; the shortcuts come from the store.
    LoadRegistrySettings();
}

CGame::~CGame() = default;

void CGame::Shutdown() {
    SaveRegistrySettings();
    SetGameMode(MODE_TERMINATED);

    ReleaseAll(sprites);
    ReleaseAll(tileSprites);
    ReleaseAll(effectSprites);
    for (size_t i = 0; i < soundsC.size(); ++i) {
        soundsC[i].reset();
        soundsM[i].reset();
        soundsE[i].reset();
    }
    music.reset();
    ReleaseAll(characters);
    ReleaseAll(bagItems);
    ReleaseAll(bankItems);
    ReleaseAll(marketBuyItems);
    ReleaseAll(effects);
    ReleaseAll(floatingTexts);
    ReleaseAll(chatHistory);
    ReleaseAll(whisperTargets);
    ReleaseAll(shopItems);
    ReleaseAll(magics);
    ReleaseAll(skills);
    ReleaseAll(textDialogLines);
    ReleaseAll(npcTalkLines);
    ReleaseAll(buildItems);
    ReleaseAll(buildableItems);
    ReleaseAll(gameMessages);
    ReleaseAll(itemNames);
    ReleaseAll(killMessages);
    mapData.reset();
    // With the sockets gone, a socket event that is still on its way finds no connection.
    gameSocket.reset();
    loginSocket.reset();
    shopItemInfo.reset();
    groundItemInfo.reset();
}

void CGame::RestoreSprites() {
    // Every table: a tile or effect surface left lost would never be drawn again, since a
    // lost surface is neither released by the idle release nor rebuilt by a draw.
    RestoreLostSprites(sprites.data(), sprites.size());
    RestoreLostSprites(tileSprites.data(), tileSprites.size());
    RestoreLostSprites(effectSprites.data(), effectSprites.size());
}

void CGame::ReleaseIdleResources() {
    const uint32_t now = frameTime;
    ReleaseIdleSprites(sprites.data(), sprites.size(), now);
    ReleaseIdleSprites(tileSprites.data(), tileSprites.size(), now);
    ReleaseIdleSprites(effectSprites.data(), effectSprites.size(), now);
    // The music buffer is never released here: it is the one sound that plays on and on.
    for (size_t i = 0; i < soundsC.size(); ++i) {
        ReleaseIdleSound(soundsC[i].get(), now);
        ReleaseIdleSound(soundsM[i].get(), now);
        ReleaseIdleSound(soundsE[i].get(), now);
    }
}
