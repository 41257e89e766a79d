// YWSound, the sound device, and CSoundBuffer, one wave file played through up to two
// platform sound buffers that are loaded on first use.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"

class YWSound {
    // placeholder: the device check only; the wave loading comes with the sound layer.
  public:
    explicit YWSound(platform::AudioDevice& output);
    virtual ~YWSound() = default;
    YWSound(const YWSound&) = delete;
    YWSound& operator=(const YWSound&) = delete;

    // True when an output device is open; without one the game runs silent.
    bool Init();

    platform::AudioDevice* device = nullptr;

  private:
    platform::AudioDevice& output_;
};

class CSoundBuffer {
    // placeholder: the fields the idle release and the stop need; loading and playing come
    // with the sound layer.
  public:
    CSoundBuffer() = default;
    virtual ~CSoundBuffer() = default;
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // Stops both buffers; unless keepPosition is non-zero they are rewound.
    void Stop(int keepPosition);
    // Frees both buffers; the next play loads them again.
    void ReleaseBuffers();

    std::unique_ptr<platform::SoundBuffer> buffers[2];
    uint8_t currentBuffer = 0;
    int32_t restartMode = 0;
    int32_t looping = 0;
    uint32_t lastPlayTime = 0;
};
