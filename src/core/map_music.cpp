// CGame::PlayMapMusic: the background music by location, a snowy night's own music, and the
// rule that a file already playing goes on undisturbed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/game.h"
#include "platform/audio.h"

namespace {

// The music of the locations whose code begins with the prefix; first match wins.
struct LocationMusic {
    const char* prefix;
    const char* file;
};
constexpr LocationMusic kLocationMusic[] = {
    {"aresden", "music\\aresden.wav"},       {"elvine", "music\\elvine.wav"},
    {"dglv", "music\\dungeon.wav"},          {"middled1", "music\\dungeon.wav"},
    {"middleland", "music\\middleland.wav"}, {"druncncity", "music\\druncncity.wav"},
    {"inferniaA", "music\\middleland.wav"},  {"inferniaB", "music\\middleland.wav"},
    {"maze", "music\\dungeon.wav"},          {"abaddon", "music\\abaddon.wav"},
};
constexpr const char* kSnowyNightMusic = "music\\Carol.wav";
constexpr const char* kDefaultMusic = "music\\MainTm.wav";
constexpr int32_t kMusicRestartMode = 1;

const char* ChooseMusic(const CGame& game) {
    if (game.isNight == 1 && game.weather >= 4) return kSnowyNightMusic;
    for (const LocationMusic& row : kLocationMusic) {
        if (std::strncmp(game.locationName, row.prefix, std::strlen(row.prefix)) == 0) {
            return row.file;
        }
    }
    return kDefaultMusic;
}

bool IsPlaying(const CSoundBuffer& music) {
    if (music.currentBuffer > 1) return false;
    const auto& buffer = music.buffers[music.currentBuffer];
    return buffer != nullptr && buffer->IsPlaying();
}

}  // namespace

void CGame::PlayMapMusic() {
    if (soundAvailable == 0) {
        if (music != nullptr) music->Stop(0);
        music.reset();
        return;
    }
    const char* const file = ChooseMusic(*this);
    if (music != nullptr) {
        // A music stopped on the way out of the world is started again on the way back in.
        if (std::strcmp(music->fileName, file) == 0 && IsPlaying(*music)) return;
        music->Stop(0);
        music.reset();
    }
    const int64_t volume = std::clamp<int64_t>(int64_t{musicVolume} * 20 - 2000,
                                               platform::kVolumeMin, platform::kVolumeMax);
    music = std::make_unique<CSoundBuffer>(sound.device, &host, file, kMusicRestartMode);
    music->Play(1, 0, static_cast<int>(volume));
}
