// What the side menu changes of the core: the options its settings pages switch at once (sound
// and music with their side effects, the music volume while it plays), the chat input a paid
// command replaces and the change-city countdown it starts.
#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "platform/audio.h"

namespace {

// Event lines of the settings rows: the notice type, always added.
constexpr int kSettingsLineType = 10;
constexpr size_t kRainSound = 38;

void SettingsLine(CGame& game, const char* text) {
    game.AddEventLine(text, kSettingsLineType, 1);
}

bool MusicPlaying(const CSoundBuffer& music) {
    if (music.currentBuffer > 1) return false;
    const auto& buffer = music.buffers[music.currentBuffer];
    return buffer != nullptr && buffer->IsPlaying();
}

}  // namespace

void SetShowItemBoxes(CGame& game, int32_t on) {
    game.showItemBoxes = on;
}

void ToggleSoundOption(CGame& game) {
    if (game.soundAvailable == 0) return;
    if (game.soundOn != 0) {
        if (game.soundsE[kRainSound] != nullptr) game.soundsE[kRainSound]->Stop(0);
        game.soundOn = 0;
        SettingsLine(game, "Sound Off");
    } else {
        game.soundOn = 1;
        SettingsLine(game, "Sound On");
    }
}

void ToggleMusicOption(CGame& game) {
    if (game.soundAvailable == 0) return;
    if (game.musicOn != 0) {
        game.musicOn = 0;
        SettingsLine(game, "Music Off");
        if (game.music != nullptr) game.music->Stop(0);
        game.music.reset();
    } else {
        game.musicOn = 1;
        SettingsLine(game, "Music On");
        game.PlayMapMusic();
    }
}

void SetMusicVolumeLive(CGame& game, int32_t volume) {
    game.musicVolume = static_cast<decltype(game.musicVolume)>(volume);
    if (game.soundAvailable == 0 || game.music == nullptr || !MusicPlaying(*game.music)) return;
    const int level =
        std::clamp(volume * 20 - 2000, int{platform::kVolumeMin}, int{platform::kVolumeMax});
    game.music->Stop(1);
    game.music->Play(1, 0, level);
}

void ReplaceChatInput(CGame& game, const char* text) {
    std::memset(game.chatInput, 0, sizeof(game.chatInput));
    std::strncpy(game.chatInput, text, sizeof(game.chatInput) - 2);
}

void StartChangeCityCountdown(CGame& game, uint8_t seconds) {
    game.changeCityCountdown = seconds;
}
