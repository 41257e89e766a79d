// The SDL audio device feeding the software mixer.

#include "platform/sdl/sdl_audio.h"

#include <cstdio>

namespace platform::sdl {
namespace {

constexpr int kChannels = 2;
constexpr uint16_t kCallbackFrames = 1024;  // about 23 ms at 44100 Hz

}  // namespace

SdlAudio::SdlAudio(bool wanted) {
    if (!wanted) {
        mixer_ = std::make_unique<Mixer>(false, false, /*switchedOff=*/true);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kestrovia: no audio (%s); the game runs silent\n", SDL_GetError());
        mixer_ = std::make_unique<Mixer>(false, false);
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kMixRate);
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kCallbackFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "kestrovia: cannot open the audio device (%s); the game runs silent\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        mixer_ = std::make_unique<Mixer>(false, false);
        return;
    }
    // The device opens paused: the mixer exists before the callback can first run.
    mixer_ = std::make_unique<Mixer>(true, false);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    Close();
}

void SdlAudio::Close() {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 1);
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const uint32_t frames = static_cast<uint32_t>(bytes) / (kChannels * sizeof(int16_t));
    audio->mixer_->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform::sdl
