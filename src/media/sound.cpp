// YWSound and CSoundBuffer: the device check, loading a wave file into a platform buffer on
// demand, and the two-buffer play rule.
#include "media/sound.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "media/wave_file.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace {

// A wave file of the data tree, read at offsets.
class FileWaveSource final : public WaveSource {
  public:
    explicit FileWaveSource(platform::File& file) : file_(file), size_(file.Size()) {}
    uint64_t Size() const override { return size_ < 0 ? 0 : static_cast<uint64_t>(size_); }
    size_t ReadAt(uint64_t offset, uint8_t* out, size_t bytes) override {
        if (offset > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return 0;
        if (!file_.Seek(static_cast<int64_t>(offset))) return 0;
        return file_.Read(out, bytes);
    }

  private:
    platform::File& file_;
    int64_t size_;
};

bool IsBufferIndex(int index) {
    return index == 0 || index == 1;
}

}  // namespace

YWSound::YWSound(platform::AudioDevice& output) : output_(output) {}

bool YWSound::Init(platform::Platform* host) {
    device = output_.IsOpen() ? &output_ : nullptr;
    // A device switched off on purpose is no failure worth a word.
    if (device == nullptr && host != nullptr && !output_.SwitchedOff()) {
        host->DebugOutput("DirectSoundCreate error...\n");
    }
    return device != nullptr;
}

CSoundBuffer::CSoundBuffer(platform::AudioDevice* device, platform::Platform* host,
                           const char* fileName, int32_t restartMode)
    : device(device), restartMode(restartMode), host_(host) {
    std::snprintf(this->fileName, sizeof this->fileName, "%s", fileName != nullptr ? fileName : "");
}

int CSoundBuffer::Play(int loop, int pan, int volume) {
    if (device == nullptr || host_ == nullptr) return 0;
    platform::SoundBuffer* const buffer = GetPlayableBuffer();
    if (buffer == nullptr) return 0;
    SetVolume(volume);
    buffer->SetPan(std::clamp(pan, platform::kPanLeft, platform::kPanRight));
    looping = loop != 0 ? 1 : 0;
    return buffer->Play(loop != 0) ? 1 : 0;
}

void CSoundBuffer::SetVolume(int volume) {
    for (auto& buffer : buffers) {
        if (buffer != nullptr) buffer->SetVolume(volume);
    }
}

void CSoundBuffer::Stop(int keepPosition) {
    // A missing buffer is skipped; the other one is still stopped.
    for (auto& buffer : buffers) {
        if (buffer == nullptr) continue;
        buffer->Stop();
        if (keepPosition == 0) buffer->SetPosition(0);
    }
}

void CSoundBuffer::ReleaseBuffers() {
    for (auto& buffer : buffers) buffer.reset();
}

int CSoundBuffer::LoadWave(int index) {
    if (!IsBufferIndex(index) || buffers[index] != nullptr) return 0;
    if (device == nullptr || host_ == nullptr) return 0;
    // A missing file is no error worth a word: every later play simply tries again.
    const std::unique_ptr<platform::File> file =
        host_->files().Open(fileName, platform::FileMode::kRead);
    if (file == nullptr) return 0;

    FileWaveSource source(*file);
    const WaveHeader header = ReadWaveHeader(source);
    const char* refusal = nullptr;
    if (header.error != WaveError::kNone) {
        refusal = WaveErrorText(header.error);
    } else if (CreateBuffer(index, header.dataBytes, header.format.samplesPerSec,
                            header.format.bitsPerSample, header.format.blockAlign,
                            header.format.channels == 2) == 0) {
        refusal = "a format the sound device does not take";
    }
    if (refusal != nullptr) {
        if (!refusalReported_) {
            host_->DebugOutput(std::string(fileName) + ": " + refusal + "\n");
            refusalReported_ = true;
        }
        return 0;
    }
    // A buffer left with the zeros it was made with would play silence until released: one
    // whose samples could not be read is dropped, and the next play tries again.
    if (FillBuffer(index, *file, header.dataOffset, header.dataBytes) == 0) {
        buffers[index].reset();
        return 0;
    }
    return 1;
}

int CSoundBuffer::CreateBuffer(int index, uint32_t dataBytes, uint32_t samplesPerSec,
                               uint16_t bitsPerSample, uint16_t blockAlign, bool stereo) {
    if (!IsBufferIndex(index) || buffers[index] != nullptr || device == nullptr) return 0;
    platform::WaveFormat format;
    format.channels = stereo ? 2 : 1;
    format.samplesPerSec = samplesPerSec;
    format.bitsPerSample = bitsPerSample;
    format.blockAlign = blockAlign;
    buffers[index] = device->CreateBuffer(format, dataBytes, fileName);
    return buffers[index] != nullptr ? 1 : 0;
}

int CSoundBuffer::FillBuffer(int index, platform::File& file, uint64_t dataOffset,
                             uint32_t dataBytes) {
    if (!IsBufferIndex(index) || buffers[index] == nullptr) return 0;
    platform::SoundBuffer& buffer = *buffers[index];
    if (dataBytes > buffer.Size()) return 0;
    if (dataOffset > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
        !file.Seek(static_cast<int64_t>(dataOffset))) {
        return 0;
    }
    if (file.Read(buffer.Data(), dataBytes) != dataBytes) return 0;
    buffer.SetFrequency(0);
    return 1;
}

bool CSoundBuffer::Ready(int index) {
    if (buffers[index] != nullptr && buffers[index]->IsLost()) buffers[index].reset();
    if (buffers[index] == nullptr) LoadWave(index);
    return buffers[index] != nullptr;
}

platform::SoundBuffer* CSoundBuffer::GetPlayableBuffer() {
    if (currentBuffer > 1) currentBuffer = 0;
    platform::SoundBuffer* const current = buffers[currentBuffer].get();
    if (current == nullptr || current->IsLost()) {
        Ready(currentBuffer);
    } else if (current->IsPlaying()) {
        if (restartMode == 1) {
            current->Stop();
            current->SetPosition(0);
        } else {
            // The running play goes on; the new one takes the other buffer, cutting off that
            // buffer's own play when it is still running.
            currentBuffer = currentBuffer == 0 ? 1 : 0;
            if (Ready(currentBuffer) && buffers[currentBuffer]->IsPlaying()) {
                buffers[currentBuffer]->Stop();
                buffers[currentBuffer]->SetPosition(0);
            }
        }
    }
    if (host_ != nullptr) lastPlayTime = host_->clock().NowMs();
    return buffers[currentBuffer].get();
}
