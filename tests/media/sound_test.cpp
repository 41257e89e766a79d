// The sound layer: the two-buffer play rule of effects and the restart of music, loading on
// demand with lost and released buffers, refused files, Stop, volume and pan, and
// CGame::PlaySoundEffect with its banks and its law of volume by distance.
#include "media/sound.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless_host.h"
#include "platform/mixer.h"
#include "support/headless_client.h"
#include "support/wave_bytes.h"

namespace {

using test_support::Chunk;
using test_support::FormatBody;
using test_support::HeadlessClient;
using test_support::PcmWave;
using test_support::RiffWave;
using test_support::WaveFormatFields;

// The fields run format tag, channels, frames per second and bits per sample. Tag 1 is PCM; a test
// further down uses tag 3, floating point, as a format that must be refused.
const WaveFormatFields kMono8{1, 1, 11025, 8, 0};
const WaveFormatFields kStereo16{1, 2, 11025, 16, 0};

// 50 ms of 8-bit mono at 11025 Hz: 551 sample frames of a ramp, so that every byte differs
// from the zeros a new buffer holds.
std::string Ramp(size_t bytes) {
    std::string samples(bytes, '\0');
    // The values run from 1 to 250 and start over, so index 249 gives 250 and index 250 gives 1.
    // No byte is ever 0.
    for (size_t i = 0; i < bytes; ++i) samples[i] = static_cast<char>(1 + i % 250);
    return samples;
}
const std::string kEffectSamples = Ramp(551);

// Gives each test a fresh headless client whose data folder already holds one playable effect. The
// sounds get pointers to the client's audio device and host, so they must be gone before the
// client; locals of a test body and members of a derived fixture are.
class SoundTest : public ::testing::Test {
  protected:
    SoundTest() { client.data().WriteFile("sounds/E1.wav", PcmWave(kMono8, kEffectSamples)); }

    platform::HeadlessPlatform& host() { return client.host(); }
    const std::vector<platform::PlayRecord>& plays() { return host().audio().Plays(); }

    // A restartMode of 0 gives the alternating play of effects, 1 the restart in place that music
    // uses. Nothing is loaded here: the slots stay empty until a Play, LoadWave or CreateBuffer.
    std::unique_ptr<CSoundBuffer> Sound(const char* fileName, int32_t restartMode) {
        return std::make_unique<CSoundBuffer>(&host().audio(), &host(), fileName, restartMode);
    }

    // Moves every playing buffer on by that many frames of output (44100 Hz).
    void Advance(uint32_t outputFrames) {
        // Two samples for each frame, left and right. The mixed output is thrown away; what counts
        // is that mixing moves the play positions on, one frame of an 11025 Hz source for every
        // four frames of output.
        std::vector<int16_t> out(outputFrames * 2);
        host().audio().Mix(out.data(), outputFrames);
    }

    HeadlessClient client;
};

// Play takes the loop flag, the pan and the volume. With restart mode 0 a play goes to the other
// slot only while the current one is still sounding, so two plays can overlap and a third has to
// cut off the older.
TEST_F(SoundTest, QuickPlaysOfAnEffectAlternateBuffersAndTheThirdRestartsTheFirst) {
    const auto effect = Sound("sounds\\E1.wav", 0);
    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    EXPECT_EQ(effect->currentBuffer, 0);
    EXPECT_EQ(effect->buffers[1], nullptr);
    Advance(400);  // 100 frames of the 11025 Hz source
    ASSERT_EQ(effect->buffers[0]->Position(), 100u);

    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    EXPECT_EQ(effect->currentBuffer, 1);
    EXPECT_TRUE(effect->buffers[0]->IsPlaying());
    EXPECT_EQ(effect->buffers[0]->Position(), 100u);  // the first play runs on
    Advance(400);

    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    EXPECT_EQ(effect->currentBuffer, 0);
    EXPECT_TRUE(effect->buffers[0]->IsPlaying());
    // By now buffer 0 had run 200 frames, two advances of 100, so a 0 can only come from a
    // restart, while buffer 1 is left at its own 100.
    EXPECT_EQ(effect->buffers[0]->Position(), 0u);  // cut off and started again
    EXPECT_TRUE(effect->buffers[1]->IsPlaying());
    EXPECT_EQ(effect->buffers[1]->Position(), 100u);
    EXPECT_EQ(plays().size(), 3u);
}

// With restart mode 1 the second play takes the same slot even though it is still sounding, so the
// music does not overlap itself and the second slot stays empty.
TEST_F(SoundTest, MusicPlayedWhilePlayingRestartsOnTheSameBuffer) {
    const auto music = Sound("sounds\\E1.wav", 1);
    ASSERT_EQ(music->Play(1, 0, -400), 1);
    Advance(400);
    ASSERT_EQ(music->Play(1, 0, -400), 1);
    EXPECT_EQ(music->currentBuffer, 0);
    EXPECT_EQ(music->buffers[1], nullptr);
    EXPECT_EQ(music->buffers[0]->Position(), 0u);
    EXPECT_TRUE(music->buffers[0]->IsPlaying());
    EXPECT_TRUE(music->buffers[0]->IsLooping());
    EXPECT_EQ(music->looping, 1);
}

TEST_F(SoundTest, AFinishedPlayLeavesItsBufferForTheNext) {
    const auto effect = Sound("sounds\\E1.wav", 0);
    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    // At four output frames to a source frame the sound ends after 2204. The next play then finds
    // the current slot idle and has no reason to fill the second.
    Advance(4000);  // longer than the 551 source frames
    ASSERT_FALSE(effect->buffers[0]->IsPlaying());
    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    EXPECT_EQ(effect->currentBuffer, 0);
    EXPECT_EQ(effect->buffers[1], nullptr);
}

TEST_F(SoundTest, LostAndReleasedBuffersAreLoadedAgainOnTheNextPlay) {
    const auto effect = Sound("sounds\\E1.wav", 0);
    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    effect->buffers[0]->SetLost(true);
    // The play stays on slot 0: a lost buffer is loaded again where it is, and the play does not
    // move on to the other slot.
    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    EXPECT_EQ(effect->currentBuffer, 0);
    EXPECT_FALSE(effect->buffers[0]->IsLost());
    EXPECT_TRUE(effect->buffers[0]->IsPlaying());

    // The other buffer lost while the current one plays: the switch to it reloads it.
    ASSERT_EQ(effect->Play(0, 0, 0), 1);  // on buffer 1
    ASSERT_EQ(effect->Play(0, 0, 0), 1);  // on buffer 0 again
    ASSERT_EQ(effect->currentBuffer, 0);
    effect->buffers[1]->SetLost(true);
    ASSERT_EQ(effect->Play(0, 0, 0), 1);
    EXPECT_EQ(effect->currentBuffer, 1);
    EXPECT_FALSE(effect->buffers[1]->IsLost());
    EXPECT_TRUE(effect->buffers[1]->IsPlaying());

    effect->ReleaseBuffers();
    EXPECT_EQ(effect->buffers[0], nullptr);
    EXPECT_EQ(effect->buffers[1], nullptr);
    EXPECT_EQ(effect->Play(0, 0, 0), 1);
    // The slot is taken from currentBuffer because the test does not fix which one a play uses
    // after a release. Comparing the bytes shows that the samples were read again and not just a
    // buffer made.
    EXPECT_EQ(std::memcmp(effect->buffers[effect->currentBuffer]->Data(), kEffectSamples.data(),
                          kEffectSamples.size()),
              0);
}

TEST_F(SoundTest, TheBufferGetsTheFilesFormatAndSamples) {
    const std::string stereoSamples = Ramp(400);
    struct Row {
        const char* name;
        std::string bytes;
        const std::string& samples;
        uint16_t channels, bits;
    };
    // The 400 bytes of the stereo row are 100 frames of 4 bytes. Its LIST chunk has a body of 3
    // bytes, and RIFF pads odd bodies to an even length, so a reader that skips exactly 3 bytes
    // would miss the fmt chunk behind it.
    const Row rows[] = {
        {"8-bit mono", PcmWave(kMono8, kEffectSamples), kEffectSamples, 1, 8},
        {"16-bit stereo after other chunks",
         RiffWave({Chunk("LIST", "odd"), Chunk("fmt ", FormatBody(kStereo16)),
                   Chunk("data", stereoSamples)}),
         stereoSamples, 2, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        client.data().WriteFile("sounds/x.wav", row.bytes);
        const auto sound = Sound("sounds\\X.WAV", 0);
        ASSERT_EQ(sound->LoadWave(0), 1);
        const platform::SoundBuffer& buffer = *sound->buffers[0];
        EXPECT_EQ(buffer.Format().channels, row.channels);
        EXPECT_EQ(buffer.Format().bitsPerSample, row.bits);
        EXPECT_EQ(buffer.Format().samplesPerSec, 11025u);
        ASSERT_EQ(buffer.Size(), row.samples.size());
        EXPECT_EQ(std::memcmp(sound->buffers[0]->Data(), row.samples.data(), row.samples.size()),
                  0);
        EXPECT_EQ(sound->LoadWave(0), 0);  // the slot is taken
    }
}

TEST_F(SoundTest, AFileThatCannotBePlayedPlaysNothingAndIsTriedAgain) {
    // Only the four-letter tag changes, from RIFF to RIFX; the rest stays a valid wave file, so
    // the refusal can only come from the tag.
    client.data().WriteFile("sounds/bad.wav", "RIFX" + PcmWave(kMono8, "abcd").substr(4));
    client.data().WriteFile("sounds/float.wav",
                            PcmWave({3, 1, 11025, 32, 0}, std::string(16, '\1')));
    client.data().WriteFile("sounds/empty.wav", PcmWave(kMono8, ""));
    client.data().WriteFile("sounds/cut.wav", RiffWave({Chunk("fmt ", FormatBody(kMono8)),
                                                        Chunk("data", kEffectSamples, 90000)}));
    struct Row {
        const char* name;
        platform::AudioDevice* device;
        const char* fileName;
    };
    const Row rows[] = {
        {"missing file", &host().audio(), "sounds\\none.wav"},
        {"not a wave file", &host().audio(), "sounds\\bad.wav"},
        {"floating-point samples", &host().audio(), "sounds\\float.wav"},
        {"header without samples", &host().audio(), "sounds\\empty.wav"},
        {"data chunk past the end of the file", &host().audio(), "sounds\\cut.wav"},
        {"no device", nullptr, "sounds\\E1.wav"},
    };
    // A fixed time, so that the check of lastPlayTime below can show that a play that failed still
    // records when it was tried.
    host().fakeClock().Set(5000);
    for (const Row& row : rows) {
        CSoundBuffer sound(row.device, &host(), row.fileName, 0);
        EXPECT_EQ(sound.Play(0, 0, 0), 0) << row.name;
        EXPECT_EQ(sound.Play(0, 0, 0), 0) << row.name;
        EXPECT_EQ(sound.buffers[0], nullptr) << row.name;
        EXPECT_EQ(sound.buffers[1], nullptr) << row.name;
    }
    EXPECT_TRUE(plays().empty());

    // Every play tries the load again, so a file that turns up later plays.
    CSoundBuffer late(&host().audio(), &host(), "sounds\\late.wav", 0);
    EXPECT_EQ(late.Play(0, 0, 0), 0);
    EXPECT_EQ(late.lastPlayTime, 5000u);
    client.data().WriteFile("sounds/late.wav", PcmWave(kMono8, kEffectSamples));
    EXPECT_EQ(late.Play(0, 0, 0), 1);
}

TEST_F(SoundTest, AShortReadLeavesTheBufferUnfilled) {
    // The file is 48 bytes: 12 of RIFF header, 24 of fmt chunk, 8 of data chunk header, then the 4
    // samples. That puts the samples at offset 44, the offset given to FillBuffer below.
    client.data().WriteFile("sounds/short.wav", PcmWave(kMono8, "abcd"));
    const auto sound = Sound("sounds\\short.wav", 0);
    ASSERT_EQ(sound->CreateBuffer(0, 100, 11025, 8, 1, false), 1);
    EXPECT_EQ(sound->CreateBuffer(0, 100, 11025, 8, 1, false), 0);  // the slot is taken
    EXPECT_EQ(sound->CreateBuffer(2, 100, 11025, 8, 1, false), 0);  // no such slot
    const auto file = host().files().Open("sounds\\short.wav", platform::FileMode::kRead);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(sound->FillBuffer(0, *file, 44, 100), 0);  // 4 of 100 bytes there
    EXPECT_EQ(sound->FillBuffer(0, *file, 44, 101), 0);  // more than the buffer holds
    EXPECT_EQ(sound->FillBuffer(1, *file, 44, 4), 0);    // no buffer in that slot
    EXPECT_EQ(sound->LoadWave(-1), 0);
}

TEST_F(SoundTest, StopSkipsAMissingBufferAndStopsTheOther) {
    struct Row {
        const char* name;
        bool firstMissing;
        int keepPosition;
    };
    const Row rows[] = {
        {"first missing, rewound", true, 0},
        {"first missing, position kept", true, 1},
        {"both there, rewound", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sound = Sound("sounds\\E1.wav", 0);
        // Two plays with no mixing between them leave both buffers sounding from 0, so the single
        // advance of 400 puts both at 100.
        sound->Play(1, 0, 0);
        sound->Play(1, 0, 0);
        Advance(400);
        if (row.firstMissing) sound->buffers[0].reset();
        sound->Stop(row.keepPosition);
        for (const auto& buffer : sound->buffers) {
            if (buffer == nullptr) continue;
            EXPECT_FALSE(buffer->IsPlaying());
            EXPECT_EQ(buffer->Position(), row.keepPosition != 0 ? 100u : 0u);
        }
        // The loop above skips null slots and would pass with nothing to look at; this makes sure
        // that buffer 1 was really checked.
        ASSERT_NE(sound->buffers[1], nullptr);
    }
}

// The pan belongs to one play, the volume to the whole sound. The second play at -700 also turns
// down the first, still sounding at -300, but leaves its pan alone. Pans beyond 10000 either way
// are clamped, so 20000 becomes 10000.
TEST_F(SoundTest, PlaySetsTheVolumeOnBothBuffersAndThePanOnItsOwn) {
    const auto sound = Sound("sounds\\E1.wav", 0);
    host().fakeClock().Set(777);
    ASSERT_EQ(sound->Play(0, 20000, -300), 1);
    EXPECT_EQ(sound->lastPlayTime, 777u);
    ASSERT_EQ(sound->Play(0, -20000, -700), 1);
    EXPECT_EQ(sound->buffers[0]->Volume(), -700);
    EXPECT_EQ(sound->buffers[1]->Volume(), -700);
    EXPECT_EQ(sound->buffers[0]->Pan(), 10000);
    EXPECT_EQ(sound->buffers[1]->Pan(), -10000);
    ASSERT_EQ(plays().size(), 2u);
    // The record keeps the values of the moment of the play, so its volume is still -300 although
    // the buffer has since gone to -700.
    EXPECT_EQ(plays()[0].pan, 10000);
    EXPECT_EQ(plays()[0].volume, -300);
    EXPECT_EQ(plays()[0].name, "sounds\\E1.wav");

    sound->SetVolume(-1500);
    EXPECT_EQ(sound->buffers[0]->Volume(), -1500);
    EXPECT_EQ(sound->buffers[1]->Volume(), -1500);
}

TEST(YWSoundTest, OnlyADeviceThatFailedIsReported) {
    test_support::PlatformTempDir data;
    platform::PlatformOptions options;
    options.headless = true;
    options.dataRoot = data.Path();
    const auto host = platform::CreateHeadlessPlatform(options);
    struct Case {
        const char* name;
        bool switchedOff;
        size_t reports;
    };
    for (const Case& c : {Case{"switched off on purpose", true, 0}, Case{"failed", false, 1}}) {
        platform::Mixer closed(/*open=*/false, /*record=*/false, c.switchedOff);
        // The host is shared by both cases and its texts pile up, so only the growth since this
        // point is compared.
        const size_t before = host->DebugTexts().size();
        YWSound sound(closed);
        EXPECT_FALSE(sound.Init(host.get()));
        EXPECT_EQ(host->DebugTexts().size() - before, c.reports) << c.name;
    }
}

TEST(YWSoundTest, TheDeviceIsTakenOnlyWhenOpen) {
    for (const bool audio : {true, false}) {
        test_support::PlatformTempDir data;
        platform::PlatformOptions options;
        options.headless = true;
        options.audio = audio;
        options.dataRoot = data.Path();
        const auto host = platform::CreateHeadlessPlatform(options);
        YWSound sound(host->audio());
        EXPECT_EQ(sound.Init(host.get()), audio);
        EXPECT_EQ(sound.device, audio ? &host->audio() : nullptr);
    }
}

// CGame::PlaySoundEffect over sounds of the three banks.
class PlaySoundEffectTest : public SoundTest {
  protected:
    PlaySoundEffectTest() : game(std::make_unique<CGame>(host())) {
        for (const char* name : {"C7", "M7", "E7"}) {
            client.data().WriteFile(std::string("sounds/") + name + ".wav",
                                    PcmWave(kMono8, kEffectSamples));
        }
        // Each bank's sound in slot 7 has a file of its own, so the name in the play record tells
        // which bank was used.
        game->soundsC[7] = Sound("sounds\\C7.wav", 0);
        game->soundsM[7] = Sound("sounds\\M7.wav", 0);
        game->soundsE[7] = Sound("sounds\\E7.wav", 0);
        // The slots at the ends of the banks hold sounds, so that a number read past either
        // end of a bank would find one and play it.
        game->soundsC[199] = Sound("sounds\\C7.wav", 0);
        // If the banks lie one after another, number 200 of C lands on soundsM[0], number 200 of M
        // on soundsE[0] and number -1 of M on soundsC[199]. Empty slots there would stay silent
        // and hide a missing range check.
        game->soundsM[0] = Sound("sounds\\M7.wav", 0);
        game->soundsM[199] = Sound("sounds\\M7.wav", 0);
        game->soundsE[0] = Sound("sounds\\E7.wav", 0);
        game->soundAvailable = 1;
        game->soundOn = 1;
        game->soundVolume = 100;
    }

    // The record of the one play that the call made, or null when it played nothing.
    const platform::PlayRecord* PlayedBy(char kind, int number, int distance, int pan) {
        const size_t before = plays().size();
        game->PlaySoundEffect(kind, number, distance, pan);
        if (plays().size() == before) return nullptr;
        // EXPECT and not ASSERT, because the fatal macros return without a value and so need a
        // function of type void.
        EXPECT_EQ(plays().size(), before + 1);
        return &plays().back();
    }

    std::unique_ptr<CGame> game;
};

// The volume is 20 * (level - 100) less 200 for each step of distance. Level 50 beside gives
// -1000; level 40 at -2 gives -1200 + 400 = -800. Level 100 at -3 would give 600 and is held at 0.
// At -2000, as for level 100 at distance 10 or level 50 at 5, nothing is played, while -1800 is
// still heard.
TEST_F(PlaySoundEffectTest, VolumeFallsWithDistanceAndQuietSoundsAreSkipped) {
    struct Row {
        const char* name;
        int32_t soundLevel;
        int distance;
        int pan;
        bool plays;
        int32_t volume;  // hundredths of a decibel
        int32_t playedPan;
    };
    // The INT_MIN rows need the inputs brought into range before the arithmetic: INT_MIN * 200
    // does not fit an int.
    const Row rows[] = {
        {"level 100, beside", 100, 0, 0, true, 0, 0},
        {"level 100, distance 5", 100, 5, 0, true, -1000, 0},
        {"level 100, distance 9", 100, 9, 0, true, -1800, 0},
        {"level 100, distance 10 is too quiet", 100, 10, 0, false, 0, 0},
        {"level 100, distance 40 counts as 10", 100, 40, 0, false, 0, 0},
        {"level 50, beside", 50, 0, 0, true, -1000, 0},
        {"level 50, distance 5 is too quiet", 50, 5, 0, false, 0, 0},
        {"level 0, beside", 0, 0, 0, false, 0, 0},
        {"level 40, negative distance raises it", 40, -2, 0, true, -800, 0},
        {"never louder than full", 100, -3, 0, true, 0, 0},
        {"the lowest distance", 100, INT_MIN, 0, true, 0, 0},
        {"pan as given", 100, 1, -2500, true, -200, -2500},
        {"pan clamped right", 100, 1, 20000, true, -200, 10000},
        {"pan clamped left", 100, 1, INT_MIN, true, -200, -10000},
    };
    for (const Row& row : rows) {
        game->soundVolume = row.soundLevel;
        const platform::PlayRecord* played = PlayedBy('E', 7, row.distance, row.pan);
        ASSERT_EQ(played != nullptr, row.plays) << row.name;
        if (played == nullptr) continue;
        EXPECT_EQ(played->volume, row.volume) << row.name;
        EXPECT_EQ(played->pan, row.playedPan) << row.name;
        EXPECT_FALSE(played->loop) << row.name;
    }
}

TEST_F(PlaySoundEffectTest, TheKindPicksTheBankAndOtherCallsPlayNothing) {
    struct Row {
        char kind;
        const char* file;
    };
    for (const Row& row :
         {Row{SOUND_CHARACTER, "sounds\\C7.wav"}, Row{SOUND_MONSTER, "sounds\\M7.wav"},
          Row{SOUND_EFFECT, "sounds\\E7.wav"}}) {
        const platform::PlayRecord* played = PlayedBy(row.kind, 7, 0, 0);
        ASSERT_NE(played, nullptr) << row.kind;
        EXPECT_EQ(played->name, row.file);
    }

    struct Silent {
        const char* name;
        char kind;
        int number;
    };
    // Slot 7 is filled in every bank, so for the first two rows only the kind can cause the
    // silence; slot 8 is a valid number with nothing in it.
    const Silent silent[] = {
        {"another kind", 'X', 7},
        {"lower-case kind", 'e', 7},
        {"empty slot", 'E', 8},
        {"number below the bank", 'M', -1},
        {"number 200", 'C', 200},
        {"number 200 of the monsters", 'M', 200},
        {"number far past the bank", 'E', INT_MAX},
    };
    for (const Silent& row : silent) {
        EXPECT_EQ(PlayedBy(row.kind, row.number, 0, 0), nullptr) << row.name;
    }

    game->soundOn = 0;
    EXPECT_EQ(PlayedBy('E', 7, 0, 0), nullptr) << "sound setting off";
    // Set back to 1 so that the next silence comes from soundAvailable alone.
    game->soundOn = 1;
    game->soundAvailable = 0;
    EXPECT_EQ(PlayedBy('E', 7, 0, 0), nullptr) << "no sound device";
}

}  // namespace
