// CGame::PlaySoundEffect: the one call that plays a sound effect, from its bank, at a volume
// that falls with the distance.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "core/game.h"

namespace {

constexpr int64_t kFarthest = 10;
// At this attenuation (hundredths of a decibel) or below an effect is not worth playing.
constexpr int64_t kTooQuiet = -2000;

}  // namespace

void CGame::PlaySoundEffect(char kind, int number, int distance, int pan) {
    if (soundAvailable == 0 || soundOn == 0) return;
    // Each step of distance takes 10 points of the sound level, each point 0.2 dB.
    const int64_t d = std::min<int64_t>(distance, kFarthest);
    const int64_t volume = std::min<int64_t>((int64_t{soundVolume} - 100 - 10 * d) * 20, 0);
    if (volume <= kTooQuiet) return;

    std::array<std::unique_ptr<CSoundBuffer>, 200>* bank = nullptr;
    switch (kind) {
        case SOUND_CHARACTER:
            bank = &soundsC;
            break;
        case SOUND_MONSTER:
            bank = &soundsM;
            break;
        case SOUND_EFFECT:
            bank = &soundsE;
            break;
        default:
            return;
    }
    // Sound numbers come from server messages too: one outside the bank is ignored.
    if (number < 0 || static_cast<size_t>(number) >= bank->size()) return;
    CSoundBuffer* const sound = (*bank)[static_cast<size_t>(number)].get();
    if (sound != nullptr) sound->Play(0, pan, static_cast<int>(volume));
}
