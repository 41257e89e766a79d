// Static PCM sound buffers mixed into one stereo 16-bit output with saturation. Volume is an
// attenuation in hundredths of a decibel (0 full, -10000 silent); pan uses the same law per side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WaveFormat {
    uint16_t channels = 1;  // 1 or 2
    uint32_t samplesPerSec = 22050;
    uint16_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
    uint16_t blockAlign = 2;      // bytes per sample frame
};

inline constexpr int32_t kVolumeMin = -10000;
inline constexpr int32_t kVolumeMax = 0;
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanRight = 10000;

class SoundBuffer {
  public:
    virtual ~SoundBuffer() = default;

    // The sample bytes, zero-filled at creation; write them before playing.
    virtual uint8_t* Data() = 0;
    virtual uint32_t Size() const = 0;
    virtual const WaveFormat& Format() const = 0;

    // Starts from the current position, once or looping. A once-only play that reaches the
    // end stops and its position goes back to 0.
    virtual bool Play(bool loop) = 0;
    // Stops and keeps the position.
    virtual void Stop() = 0;
    virtual void SetPosition(uint32_t byteOffset) = 0;
    virtual uint32_t Position() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsLooping() const = 0;
    // A lost buffer must be released and made again; tests set it.
    virtual bool IsLost() const = 0;
    virtual void SetLost(bool lost) = 0;

    virtual void SetVolume(int32_t hundredthsDb) = 0;  // clamped to -10000..0
    virtual int32_t Volume() const = 0;
    virtual void SetPan(int32_t pan) = 0;  // clamped to -10000..10000
    virtual int32_t Pan() const = 0;
    // 0 restores the buffer's own rate.
    virtual void SetFrequency(uint32_t samplesPerSec) = 0;
};

// What the headless backend records of every play.
struct PlayRecord {
    std::string name;  // the buffer's name given at creation
    bool loop = false;
    int32_t volume = 0;
    int32_t pan = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // False when no output could be opened: the game then runs silent.
    virtual bool IsOpen() const = 0;
    // True when the device is closed because audio was switched off on purpose, which is no
    // error to report.
    virtual bool SwitchedOff() const = 0;
    // A new buffer of that many bytes, or null when the format is not supported or the device
    // is closed. The name is only for diagnostics and the play record.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes,
                                                      const std::string& name) = 0;
    // Mixes the next frames of 44100 Hz stereo output (what the audio thread asks for); the
    // headless backend's tests call it to move playback on.
    virtual void Mix(int16_t* stereoOut, uint32_t frames) = 0;
    // Every play so far (empty on a real device, which does not record).
    virtual const std::vector<PlayRecord>& Plays() const = 0;
};

// Gain factor of an attenuation in hundredths of a decibel: 10^(v / 2000); 0 at -10000.
float GainOfAttenuation(int32_t hundredthsDb);

}  // namespace platform
