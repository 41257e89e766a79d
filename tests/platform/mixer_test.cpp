// The software mixer: formats, saturation, volume and pan, once-only and looping plays,
// 8-bit silence, resampling, the play record and the buffers' life beside the mixer.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Mixer;
using platform::SoundBuffer;
using platform::WaveFormat;

// These tests run the mixer without a sound device: each one builds a Mixer, fills buffers made by
// it, starts them with Play and pulls output by calling Mix itself, so time advances only by the
// frames asked for. Output is interleaved 16-bit stereo at 44100 frames per second, whatever the
// format of the buffers. The first constructor flag opens the mixer and the second turns on the
// record of plays. Positions are counted in bytes of the source buffer, while Mix counts output
// frames. Format derives the block size from channels and bits, for example 2 * 16 / 8 = 4, so
// tests of a wrong block size fill in WaveFormat by hand.
WaveFormat Format(uint16_t channels, uint16_t bits, uint32_t rate = 44100) {
    return WaveFormat{channels, rate, bits, static_cast<uint16_t>(channels * bits / 8)};
}

// A 16-bit buffer whose every sample (each channel) is value.
std::unique_ptr<SoundBuffer> Constant16(Mixer& mixer, int16_t value, uint32_t frames,
                                        uint16_t channels = 1, uint32_t rate = 44100,
                                        const std::string& name = "constant") {
    // The size is in bytes: 64 mono frames need 64 * 1 * 2 = 128.
    auto buffer = mixer.CreateBuffer(Format(channels, 16, rate), frames * channels * 2, name);
    if (buffer == nullptr) return nullptr;
    auto* samples = reinterpret_cast<int16_t*>(buffer->Data());
    for (uint32_t i = 0; i < frames * channels; ++i) samples[i] = value;
    return buffer;
}

std::vector<int16_t> MixFrames(Mixer& mixer, uint32_t frames) {
    // Two values per frame, left then right, even when only mono buffers are playing.
    std::vector<int16_t> out(frames * 2, 0x5555);  // garbage that Mix must overwrite
    mixer.Mix(out.data(), frames);
    return out;
}

// Output frames (of a stereo vector) in which either side is not silent.
int SoundingFrames(const std::vector<int16_t>& out) {
    int n = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) n += (out[i] != 0 || out[i + 1] != 0);
    return n;
}

TEST(MixerTest, GainOfAttenuation) {
    struct Case {
        int32_t hundredthsDb;
        float gain;
    };
    // The gain is 10 to the power of hundredthsDb / 2000, so -600 gives 10^-0.3 = 0.50119. At
    // -10000 and below the result is exactly 0 rather than the tiny value of the formula, and
    // positive input is held at 1: the mixer attenuates but does not amplify.
    const Case cases[] = {{0, 1.0f},      {-600, 0.50119f},     {-2000, 0.1f},
                          {-4000, 0.01f}, {-9999, 1.00115e-5f}, {-10000, 0.0f},
                          {-20000, 0.0f}, {500, 1.0f}};
    for (const Case& c : cases) {
        // The tolerance is relative, a thousandth of the gain, plus a tiny absolute part so that
        // the rows with gain 0 do not demand a tolerance of 0.
        EXPECT_NEAR(platform::GainOfAttenuation(c.hundredthsDb), c.gain, c.gain * 1e-3 + 1e-9)
            << c.hundredthsDb;
    }
}

TEST(MixerTest, FormatsAcceptedAndRefused) {
    struct Case {
        std::string name;
        WaveFormat format;
        uint32_t bytes;
        bool made;
    };
    // The refused rows mostly sit just outside a limit, such as 192001 beside 192000. A stereo
    // 16-bit block is 4 bytes, so 7 bytes are accepted with one whole block and a remainder, while
    // 3 bytes hold no block and are refused. The row with the wrong block align claims 2 bytes
    // where 4 are needed.
    const Case cases[] = {
        {"mono 8", Format(1, 8), 100, true},
        {"stereo 8", Format(2, 8), 100, true},
        {"mono 16", Format(1, 16, 22050), 100, true},
        {"stereo 16 at 11025", Format(2, 16, 11025), 100, true},
        {"trailing partial block", Format(2, 16), 7, true},
        {"rate 1", Format(1, 16, 1), 4, true},
        {"rate 192000", Format(1, 16, 192000), 4, true},
        {"three channels", WaveFormat{3, 44100, 16, 6}, 60, false},
        {"no channels", WaveFormat{0, 44100, 16, 0}, 60, false},
        {"24 bits", WaveFormat{1, 44100, 24, 3}, 60, false},
        {"block align wrong", WaveFormat{2, 44100, 16, 2}, 60, false},
        {"rate 0", Format(1, 16, 0), 60, false},
        {"rate 192001", Format(1, 16, 192001), 60, false},
        {"empty", Format(1, 16), 0, false},
        {"less than a block", Format(2, 16), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(true, false);
        auto buffer = mixer.CreateBuffer(c.format, c.bytes, c.name);
        EXPECT_EQ(buffer != nullptr, c.made);
        if (buffer != nullptr) {
            // The size is kept as asked for, including a trailing partial block: 7 stays 7 and is
            // not cut to 4.
            EXPECT_EQ(buffer->Size(), c.bytes);
            // New memory is zero for every format. That is silence for 16-bit samples but the
            // lowest level for 8-bit ones, whose silence is 128, so whoever fills an 8-bit buffer
            // must write all of it.
            for (uint32_t i = 0; i < c.bytes; ++i) ASSERT_EQ(buffer->Data()[i], 0);
        }
    }
    // A mixer that is not open hands out no buffers, yet Mix still has to overwrite the caller's
    // memory with silence.
    Mixer closed(false, true);
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.CreateBuffer(Format(1, 16), 100, "x"), nullptr);
    EXPECT_EQ(SoundingFrames(MixFrames(closed, 16)), 0);
}

TEST(MixerTest, SumsSaturateInsteadOfWrapping) {
    struct Case {
        std::string name;
        int16_t a, b;
        int16_t out;
    };
    // In the row just over the limit the sum is 33000, which would wrap to -32536 in 16 bits and
    // be heard as a loud click; it has to stop at 32767.
    const Case cases[] = {
        {"two full positive", 32767, 32767, 32767},
        {"two full negative", -32768, -32768, -32768},
        {"just over", 20000, 13000, 32767},
        {"cancelling", 30000, -30000, 0},
        {"in range", 1000, 2000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(true, false);
        // 64 frames outlast the 8 that are mixed, so both buffers contribute to every output value
        // checked.
        auto a = Constant16(mixer, c.a, 64);
        auto b = Constant16(mixer, c.b, 64);
        a->Play(false);
        b->Play(false);
        const auto out = MixFrames(mixer, 8);
        for (const int16_t s : out) ASSERT_EQ(s, c.out);
    }
}

TEST(MixerTest, VolumeAndPan) {
    struct Case {
        std::string name;
        int32_t volume, pan;
        int left, right;
    };
    const int full = 16000;
    const int half = static_cast<int>(std::lround(16000 * 0.501187));  // -6 dB
    // Pan is an attenuation in the same hundredths of a decibel as volume, applied only to the
    // side away from the pan. Attenuations add up: volume -600 with pan 600 leaves the left at
    // -1200, which is 16000 * 0.251189 = 4019, while the right has only the volume and gets 8019.
    const Case cases[] = {
        {"full", 0, 0, full, full},
        {"silent", -10000, 0, 0, 0},
        {"minus 6 dB", -600, 0, half, half},
        {"below the floor is clamped silent", -30000, 0, 0, 0},
        {"above full is clamped", 800, 0, full, full},
        {"pan right attenuates left", 0, 600, half, full},
        {"pan left attenuates right", 0, -600, full, half},
        {"hard right", 0, 10000, 0, full},
        {"hard left", 0, -10000, full, 0},
        {"pan beyond the range is clamped", 0, 20000, 0, full},
        {"volume and pan together", -600, 600, static_cast<int>(std::lround(16000 * 0.251189)),
         half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(true, false);
        auto buffer = Constant16(mixer, full, 64);
        buffer->SetVolume(c.volume);
        buffer->SetPan(c.pan);
        // The getters must return the clamped values, not those passed in, such as the volume of
        // -30000.
        EXPECT_GE(buffer->Volume(), platform::kVolumeMin);
        EXPECT_LE(buffer->Volume(), platform::kVolumeMax);
        EXPECT_GE(buffer->Pan(), platform::kPanLeft);
        EXPECT_LE(buffer->Pan(), platform::kPanRight);
        buffer->Play(false);
        const auto out = MixFrames(mixer, 4);
        // One step of slack allows for a gain product that is truncated instead of rounded.
        EXPECT_NEAR(out[0], c.left, 1);
        EXPECT_NEAR(out[1], c.right, 1);
    }
}

TEST(MixerTest, SampleFormatsDecode) {
    struct Case {
        std::string name;
        uint16_t channels, bits;
        std::vector<uint8_t> frame;
        int16_t left, right;
    };
    // An 8-bit sample is unsigned around 128 and is scaled by 256: 255 becomes 127 * 256 = 32512,
    // and 0 becomes -32768. The top therefore falls short of 32767. Mono samples go to both sides
    // unchanged; stereo rows use different values on each side so that swapped channels would
    // show.
    const Case cases[] = {
        {"8-bit centre is silence", 1, 8, {128}, 0, 0},
        {"8-bit top", 1, 8, {255}, 32512, 32512},
        {"8-bit bottom", 1, 8, {0}, -32768, -32768},
        {"8-bit stereo", 2, 8, {192, 64}, 16384, -16384},
        {"16-bit little-endian", 1, 16, {0x34, 0x12}, 0x1234, 0x1234},
        {"16-bit negative", 1, 16, {0x00, 0x80}, -32768, -32768},
        {"16-bit stereo", 2, 16, {0x10, 0x00, 0xF0, 0xFF}, 16, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(true, false);
        const uint32_t frames = 8;
        // The byte vector holds one frame, so its length doubles as the block size, and the same
        // frame is repeated through the buffer.
        auto buffer = mixer.CreateBuffer(Format(c.channels, c.bits), frames * c.frame.size(), "x");
        ASSERT_NE(buffer, nullptr);
        for (uint32_t f = 0; f < frames; ++f) {
            std::copy(c.frame.begin(), c.frame.end(), buffer->Data() + f * c.frame.size());
        }
        buffer->Play(false);
        const auto out = MixFrames(mixer, frames);
        for (uint32_t f = 0; f < frames; ++f) {
            ASSERT_EQ(out[f * 2], c.left);
            ASSERT_EQ(out[f * 2 + 1], c.right);
        }
    }
}

TEST(MixerTest, OnceOnlyPlayStopsAndRewinds) {
    Mixer mixer(true, false);
    auto buffer = Constant16(mixer, 1000, 100);
    ASSERT_TRUE(buffer->Play(false));
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_FALSE(buffer->IsLooping());
    auto out = MixFrames(mixer, 40);
    EXPECT_EQ(buffer->Position(), 80u);  // bytes: 40 frames of 2 bytes
    out = MixFrames(mixer, 100);
    // 40 of the 100 frames were used by the first call, which leaves 60 for this one.
    EXPECT_EQ(SoundingFrames(out), 60);  // the rest of the buffer, then silence
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 0u);

    // Ending exactly at the end of a mix call stops it too.
    buffer->Play(false);
    // The mix takes exactly the 100 frames there are. The buffer must stop within this call and
    // not wait for the next one to notice the end.
    MixFrames(mixer, 100);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 0u);
}

TEST(MixerTest, StopKeepsThePositionAndPlayResumes) {
    Mixer mixer(true, false);
    auto buffer = Constant16(mixer, 1000, 100, 2);
    buffer->Play(false);
    MixFrames(mixer, 30);
    buffer->Stop();
    EXPECT_FALSE(buffer->IsPlaying());
    // A stereo 16-bit frame has 4 bytes, so 30 frames put the position at 120.
    EXPECT_EQ(buffer->Position(), 30u * 4);
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 10)), 0);
    buffer->Play(false);
    // Play goes on from frame 30 instead of starting over, so 70 frames sound. A restart would
    // give 100.
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 200)), 70);
    // Byte 203 is rounded down to the start of its frame, 200. A position inside a frame would mix
    // up channels and sample bytes.
    buffer->SetPosition(50 * 4 + 3);  // inside frame 50
    EXPECT_EQ(buffer->Position(), 50u * 4);
    // 400 equals the size of the buffer and is the first invalid position. The call changes
    // nothing, so the position stays at 200 and is not clamped to the end.
    buffer->SetPosition(100 * 4);  // past the end: refused
    EXPECT_EQ(buffer->Position(), 50u * 4);
}

TEST(MixerTest, LoopingWraps) {
    Mixer mixer(true, false);
    // 8 bytes of mono 16-bit sound make 4 frames, short enough for a single Mix call to wrap more
    // than once.
    auto buffer = mixer.CreateBuffer(Format(1, 16), 8, "loop");
    auto* samples = reinterpret_cast<int16_t*>(buffer->Data());
    for (int i = 0; i < 4; ++i) samples[i] = static_cast<int16_t>((i + 1) * 1000);
    buffer->Play(true);
    EXPECT_TRUE(buffer->IsLooping());
    const auto out = MixFrames(mixer, 10);
    const int16_t want[10] = {1000, 2000, 3000, 4000, 1000, 2000, 3000, 4000, 1000, 2000};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i * 2], want[i]) << i;
    EXPECT_TRUE(buffer->IsPlaying());
    // 10 frames over a loop of 4 end at 10 mod 4 = 2, which is byte 4.
    EXPECT_EQ(buffer->Position(), 4u);  // frame 2
    // One call covers 1000 rounds of the loop, so wrapping has to work repeatedly inside a call.
    MixFrames(mixer, 4000);
    EXPECT_TRUE(buffer->IsPlaying());
}

TEST(MixerTest, ResamplingFollowsTheRate) {
    struct Case {
        std::string name;
        uint32_t rate;
        uint32_t frequency;  // SetFrequency; 0 = the buffer's own rate
        int outputFrames;
    };
    // The expected length is 1000 source frames * 44100 / the playing rate: 11025 gives 4000.
    // SetFrequency replaces the buffer's own rate in this sum, so 22050 raised to 44100 gives
    // 1000.
    const Case cases[] = {
        {"22050 plays twice as long", 22050, 0, 2000},
        {"11025 four times", 11025, 0, 4000},
        {"44100 as it is", 44100, 0, 1000},
        {"88200 half", 88200, 0, 500},
        {"22050 raised to 44100", 22050, 44100, 1000},
        {"44100 lowered to 22050", 44100, 22050, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(true, false);
        auto buffer = Constant16(mixer, 500, 1000, 1, c.rate);
        buffer->SetFrequency(c.frequency);
        buffer->Play(false);
        // 5000 frames exceed the longest case, so the play ends and rewinds within this call and
        // the second play below starts from frame 0. The tolerance of 2 allows for fractional
        // steps at the end of the buffer.
        EXPECT_NEAR(SoundingFrames(MixFrames(mixer, 5000)), c.outputFrames, 2);
        // Back to the own rate.
        buffer->SetFrequency(0);
        buffer->Play(false);
        EXPECT_NEAR(SoundingFrames(MixFrames(mixer, 5000)), 1000.0 * 44100 / c.rate, 2);
    }
}

TEST(MixerTest, RecordsEveryPlay) {
    Mixer recording(true, true);
    auto a = Constant16(recording, 1, 10, 1, 22050, "sounds\\C1.wav");
    auto b = Constant16(recording, 1, 10, 1, 22050, "music");
    a->SetVolume(-1000);
    a->SetPan(-300);
    a->Play(false);
    b->Play(true);
    // Changed after the first play on purpose: each record keeps the settings from the moment of
    // its Play call, so the first entry must still show -300. This one shows 10000, the clamped
    // pan.
    a->SetPan(20000);
    // The buffer is still playing, since nothing has been mixed, and the repeated Play is recorded
    // all the same.
    a->Play(false);
    const auto& plays = recording.Plays();
    ASSERT_EQ(plays.size(), 3u);
    struct Want {
        std::string name;
        bool loop;
        int32_t volume, pan;
    };
    const Want want[] = {{"sounds\\C1.wav", false, -1000, -300},
                         {"music", true, 0, 0},
                         {"sounds\\C1.wav", false, -1000, 10000}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plays[i].name, want[i].name);
        EXPECT_EQ(plays[i].loop, want[i].loop);
        EXPECT_EQ(plays[i].volume, want[i].volume);
        EXPECT_EQ(plays[i].pan, want[i].pan);
    }

    // With the second flag off, plays happen but leave no record.
    Mixer silent(true, false);
    auto c = Constant16(silent, 1, 10);
    c->Play(false);
    EXPECT_TRUE(silent.Plays().empty());
}

TEST(MixerTest, LostBufferRefusesToPlay) {
    Mixer mixer(true, true);
    auto buffer = Constant16(mixer, 1000, 100);
    buffer->Play(true);
    // Losing the buffer stops a running play, even a looping one, without a call to Stop.
    buffer->SetLost(true);
    EXPECT_TRUE(buffer->IsLost());
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_FALSE(buffer->Play(false));
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 10)), 0);
    // Only the play made before the loss is counted; the refused one leaves no entry.
    EXPECT_EQ(mixer.Plays().size(), 1u);
}

TEST(MixerTest, BuffersAndMixerMayGoInEitherOrder) {
    auto mixer = std::make_unique<Mixer>(true, true);
    auto first = Constant16(*mixer, 1000, 100);
    auto second = Constant16(*mixer, 1000, 100);
    first->Play(true);
    second->Play(true);
    first.reset();  // detaches: the mixer no longer reads it
    // Both buffers hold 1000, so a sum of 2000 here would mean that the destroyed one is still
    // mixed.
    EXPECT_EQ(MixFrames(*mixer, 4)[0], 1000);
    mixer.reset();  // the buffer outlives the mixer and stays usable
    EXPECT_TRUE(second->Play(false));
    second->Stop();
    second->SetVolume(-100);
    EXPECT_EQ(second->Volume(), -100);
}

// The sanitizers are the check here: buffers made, played and destroyed while the audio thread
// mixes must never be read after they are freed.
TEST(MixerTest, MixOnAnotherThreadWhileTheGamePlays) {
    // Declared before the thread and the buffers, so it is destroyed after them.
    Mixer mixer(true, false);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<int16_t> out(256 * 2);
        while (!done.load()) mixer.Mix(out.data(), 256);
    });
    for (int i = 0; i < 200; ++i) {
        // Each round makes a new buffer and destroys it at the end of the loop body. The channel
        // count alternates and the rate climbs from 22050 to 24040, so the audio thread meets
        // changing formats.
        auto buffer = Constant16(mixer, 100, 300, 1 + i % 2, 22050 + i * 10);
        buffer->SetVolume(-i);
        buffer->Play(i % 3 == 0);
        // A byte offset of at most 199, inside even the smaller mono buffer of 600 bytes, so the
        // call is not refused.
        buffer->SetPosition(static_cast<uint32_t>(i));
        (void)buffer->Position();
        buffer->Stop();
        // Started again just before the buffer goes out of scope, so its destruction may meet a
        // play that the audio thread is mixing.
        buffer->Play(false);
    }
    // The flag must be set before join, or the audio loop would never end; join must come before
    // the mixer is destroyed, because the thread uses it by reference.
    done.store(true);
    audio.join();
}

}  // namespace
