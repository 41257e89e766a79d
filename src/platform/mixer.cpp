// The software mixer: static PCM buffers (8-bit unsigned or 16-bit signed, mono or stereo, any
// rate) stepped to 44100 Hz by a fixed-point position and summed into stereo 16-bit output with
// saturation, with volume and pan as attenuations in hundredths of a decibel.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr uint32_t kMaxRate = 192000;
// The largest buffer the sound interface the game was written for would make.
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr int kFracBits = 32;  // source frames in 32.32 fixed point

uint64_t StepOf(uint32_t rate) {
    return (static_cast<uint64_t>(rate) << kFracBits) / kMixRate;
}

}  // namespace

float GainOfAttenuation(int32_t hundredthsDb) {
    if (hundredthsDb <= kVolumeMin) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// The play state of one buffer, read by Mix under the mixer's mutex.
struct Mixer::Voice {
    Mixer* mixer = nullptr;  // null once detached (the mixer went first)
    const uint8_t* data = nullptr;
    uint32_t frames = 0;  // whole sample frames in the data
    WaveFormat format;
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;  // in source frames, 32.32 fixed point
    uint64_t step = 0;      // source frames per output frame, 32.32 fixed point
    int32_t volume = 0;
    int32_t pan = 0;
};

namespace {

// Locks the mixer's mutex while the voice is attached; a detached voice has no audio thread
// reading it and needs no lock.
class VoiceLock {
  public:
    explicit VoiceLock(const Mixer::Voice& voice) {
        if (voice.mixer != nullptr) lock_ = std::unique_lock<std::mutex>(voice.mixer->Lock());
    }

  private:
    std::unique_lock<std::mutex> lock_;
};

class MixerBuffer final : public SoundBuffer {
  public:
    MixerBuffer(Mixer& mixer, const WaveFormat& format, uint32_t bytes, std::string name)
        : data_(bytes, 0), name_(std::move(name)) {
        voice_.format = format;
        voice_.data = data_.data();
        voice_.frames = bytes / format.blockAlign;
        voice_.step = StepOf(format.samplesPerSec);
        mixer.Attach(&voice_);
    }
    ~MixerBuffer() override {
        if (voice_.mixer != nullptr) voice_.mixer->Detach(&voice_);
    }

    uint8_t* Data() override { return data_.data(); }
    uint32_t Size() const override { return static_cast<uint32_t>(data_.size()); }
    const WaveFormat& Format() const override { return voice_.format; }

    bool Play(bool loop) override {
        if (lost_) return false;
        PlayRecord record;
        Mixer* mixer = nullptr;
        {
            VoiceLock lock(voice_);
            voice_.playing = true;
            voice_.looping = loop;
            record = PlayRecord{name_, loop, voice_.volume, voice_.pan};
            mixer = voice_.mixer;
        }
        if (mixer != nullptr) mixer->Record(record);
        return true;
    }
    void Stop() override {
        VoiceLock lock(voice_);
        voice_.playing = false;
    }
    void SetPosition(uint32_t byteOffset) override {
        const uint32_t frame = byteOffset / voice_.format.blockAlign;
        VoiceLock lock(voice_);
        // An offset past the end is refused, as the sound interface does; the position stays.
        if (frame >= voice_.frames && frame != 0) return;
        voice_.position = static_cast<uint64_t>(frame) << kFracBits;
    }
    uint32_t Position() const override {
        VoiceLock lock(voice_);
        return static_cast<uint32_t>(voice_.position >> kFracBits) * voice_.format.blockAlign;
    }
    bool IsPlaying() const override {
        VoiceLock lock(voice_);
        return voice_.playing;
    }
    bool IsLooping() const override {
        VoiceLock lock(voice_);
        return voice_.looping;
    }
    bool IsLost() const override { return lost_; }
    void SetLost(bool lost) override {
        lost_ = lost;
        if (lost) Stop();
    }

    void SetVolume(int32_t hundredthsDb) override {
        VoiceLock lock(voice_);
        voice_.volume = std::clamp(hundredthsDb, kVolumeMin, kVolumeMax);
    }
    int32_t Volume() const override {
        VoiceLock lock(voice_);
        return voice_.volume;
    }
    void SetPan(int32_t pan) override {
        VoiceLock lock(voice_);
        voice_.pan = std::clamp(pan, kPanLeft, kPanRight);
    }
    int32_t Pan() const override {
        VoiceLock lock(voice_);
        return voice_.pan;
    }
    void SetFrequency(uint32_t samplesPerSec) override {
        const uint32_t rate =
            samplesPerSec == 0 ? voice_.format.samplesPerSec : std::min(samplesPerSec, kMaxRate);
        VoiceLock lock(voice_);
        voice_.step = StepOf(rate);
    }

  private:
    std::vector<uint8_t> data_;
    std::string name_;
    bool lost_ = false;
    Mixer::Voice voice_;
};

// One sample frame of the voice as 16-bit left and right values.
inline void ReadFrame(const Mixer::Voice& v, uint32_t frame, int32_t& left, int32_t& right) {
    const uint8_t* p = v.data + static_cast<size_t>(frame) * v.format.blockAlign;
    if (v.format.bitsPerSample == 8) {
        left = (static_cast<int32_t>(p[0]) - 128) << 8;
        right = v.format.channels == 2 ? (static_cast<int32_t>(p[1]) - 128) << 8 : left;
    } else {
        left = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
        right = v.format.channels == 2
                    ? static_cast<int16_t>(static_cast<uint16_t>(p[2] | (p[3] << 8)))
                    : left;
    }
}

}  // namespace

Mixer::Mixer(bool open, bool record, bool switchedOff)
    : open_(open), record_(record), switchedOff_(switchedOff) {}

Mixer::~Mixer() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice* voice : voices_) voice->mixer = nullptr;
    voices_.clear();
}

std::unique_ptr<SoundBuffer> Mixer::CreateBuffer(const WaveFormat& format, uint32_t bytes,
                                                 const std::string& name) {
    if (!open_) return nullptr;
    if (format.channels < 1 || format.channels > 2) return nullptr;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return nullptr;
    if (format.blockAlign != format.channels * (format.bitsPerSample / 8)) return nullptr;
    if (format.samplesPerSec < 1 || format.samplesPerSec > kMaxRate) return nullptr;
    // A trailing partial frame is kept in the data but never played.
    if (bytes < format.blockAlign || bytes > kMaxBufferBytes) return nullptr;
    return std::make_unique<MixerBuffer>(*this, format, bytes, name);
}

void Mixer::Attach(Voice* voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voice->mixer = this;
    voices_.push_back(voice);
}

void Mixer::Detach(Voice* voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
    voice->mixer = nullptr;
}

void Mixer::Record(const PlayRecord& record) {
    if (!record_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    plays_.push_back(record);
}

void Mixer::Mix(int16_t* stereoOut, uint32_t frames) {
    if (stereoOut == nullptr || frames == 0) return;
    // Sums are kept in 32 bits per chunk and clamped once at the end.
    constexpr uint32_t kChunk = 512;
    int32_t sum[kChunk * 2];
    std::lock_guard<std::mutex> lock(mutex_);
    for (uint32_t done = 0; done < frames; done += kChunk) {
        const uint32_t count = std::min(kChunk, frames - done);
        std::fill(sum, sum + count * 2, 0);
        for (Voice* v : voices_) {
            if (!v->playing || v->frames == 0) continue;
            const float gain = GainOfAttenuation(v->volume);
            const float gainLeft = gain * (v->pan > 0 ? GainOfAttenuation(-v->pan) : 1.0f);
            const float gainRight = gain * (v->pan < 0 ? GainOfAttenuation(v->pan) : 1.0f);
            const uint64_t end = static_cast<uint64_t>(v->frames) << kFracBits;
            for (uint32_t i = 0; i < count; ++i) {
                if (v->position >= end) {
                    if (!v->looping) {
                        v->playing = false;
                        v->position = 0;
                        break;
                    }
                    v->position %= end;
                }
                int32_t left = 0, right = 0;
                ReadFrame(*v, static_cast<uint32_t>(v->position >> kFracBits), left, right);
                sum[i * 2] += static_cast<int32_t>(std::lrint(left * gainLeft));
                sum[i * 2 + 1] += static_cast<int32_t>(std::lrint(right * gainRight));
                v->position += v->step;
            }
            // A once-only play that ended exactly on the last output frame stops now too.
            if (v->playing && !v->looping && v->position >= end) {
                v->playing = false;
                v->position = 0;
            }
        }
        int16_t* out = stereoOut + static_cast<size_t>(done) * 2;
        for (uint32_t i = 0; i < count * 2; ++i) {
            out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
        }
    }
}

}  // namespace platform
