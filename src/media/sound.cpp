// YWSound and CSoundBuffer.
#include "media/sound.h"

YWSound::YWSound(platform::AudioDevice& output) : output_(output) {}

bool YWSound::Init() {
    // placeholder
    device = output_.IsOpen() ? &output_ : nullptr;
    return device != nullptr;
}

void CSoundBuffer::Stop(int keepPosition) {
    // placeholder
    for (auto& buffer : buffers) {
        if (buffer == nullptr) continue;
        buffer->Stop();
        if (keepPosition == 0) buffer->SetPosition(0);
    }
}

void CSoundBuffer::ReleaseBuffers() {
    for (auto& buffer : buffers) buffer.reset();
}
