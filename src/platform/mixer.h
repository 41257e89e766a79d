// The software mixer behind both audio backends: static PCM buffers resampled to 44100 Hz
// stereo and summed with saturation. The SDL backend calls Mix from its audio thread; the
// headless backend has no thread and records every play instead.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"

namespace platform {

inline constexpr uint32_t kMixRate = 44100;

class Mixer final : public AudioDevice {
  public:
    // open: whether buffers can be made at all (a closed device makes none).
    // record: keep a PlayRecord of every Play.
    // switchedOff: closed because audio was turned off on purpose.
    Mixer(bool open, bool record, bool switchedOff = false);
    ~Mixer() override;

    bool IsOpen() const override { return open_; }
    bool SwitchedOff() const override { return switchedOff_; }
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes,
                                              const std::string& name) override;
    void Mix(int16_t* stereoOut, uint32_t frames) override;
    const std::vector<PlayRecord>& Plays() const override { return plays_; }

    // Used by the buffers; the mutex guards every buffer's play state against the audio thread.
    struct Voice;
    std::mutex& Lock() { return mutex_; }
    void Attach(Voice* voice);
    void Detach(Voice* voice);
    void Record(const PlayRecord& record);

  private:
    bool open_;
    bool record_;
    bool switchedOff_;
    std::mutex mutex_;
    std::vector<Voice*> voices_;
    std::vector<PlayRecord> plays_;
};

}  // namespace platform
