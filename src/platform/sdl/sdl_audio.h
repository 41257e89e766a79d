// The SDL audio device: 44100 Hz signed 16-bit stereo, filled from the software mixer on SDL's
// audio thread. Without a device the mixer is closed and the game runs silent.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/mixer.h"

namespace platform::sdl {

class SdlAudio {
  public:
    // wanted false: no device is opened (the mixer is closed, nothing is reported).
    explicit SdlAudio(bool wanted);
    // Closes the device before the mixer goes, so the audio thread never sees a dead mixer.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    Mixer& mixer() { return *mixer_; }
    void Close();

  private:
    static void Callback(void* self, Uint8* stream, int bytes);

    std::unique_ptr<Mixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

}  // namespace platform::sdl
