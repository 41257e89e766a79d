// YWSound, the sound device, and CSoundBuffer, one wave file played through up to two
// platform sound buffers that are loaded on first use.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "platform/files.h"

namespace platform {
class Platform;
}

// The sound kinds of CGame::PlaySoundEffect: the letters that begin the banks' file names.
inline constexpr char SOUND_CHARACTER = 'C';  // 67
inline constexpr char SOUND_MONSTER = 'M';    // 77
inline constexpr char SOUND_EFFECT = 'E';     // 69

// Numbers of the effect bank (SOUND_EFFECT) that the game plays by name, called for what they
// mark.
inline constexpr int kSoundSpellImpact = 1;    // an effect's update, placed by its cell
inline constexpr int kSoundItemWornOut = 10;   // an item exhausted or broken
inline constexpr int kSoundItemDrop = 11;      // an item dropped to the ground
inline constexpr int kSoundClick = 14;         // every button and hot spot
inline constexpr int kSoundFishCaught = 17;    // with kSoundSuccess, a fish caught
inline constexpr int kSoundItemGained = 20;    // "You got ..."
inline constexpr int kSoundPointsGained = 21;  // a rise of a counted value
inline constexpr int kSoundAnnouncement = 22;  // a server announcement
inline constexpr int kSoundSuccess = 23;       // a success, a gain, a lesson learned
inline constexpr int kSoundFailure = 24;       // a failure, a loss, a cancelled exchange
inline constexpr int kSoundNotice = 25;        // a banner, an event notice, a question
inline constexpr int kSoundEquip = 28;         // an item put on
inline constexpr int kSoundItemPlaced = 29;    // an item taken off or laid in a dialog
inline constexpr int kSoundAbilityReady = 30;  // the special ability can be used
inline constexpr int kSoundNightFalls = 31;    // the day-night change to night
inline constexpr int kSoundDayBreaks = 32;     // the day-night change to day
inline constexpr int kSoundAbilitySet = 34;    // a special ability set
inline constexpr int kSoundAbilityUsed = 35;   // the special ability used
inline constexpr int kSoundMixing = 41;        // a potion's mixing begins
inline constexpr int kSoundWorkDone = 42;      // a mixing or crafting ends
inline constexpr int kSoundWorking = 44;       // manufacture, stone craft or upgrade begins
inline constexpr int kSoundCrafting = 51;      // a crafting begins
inline constexpr int kSoundPendantOn = 52;     // a bonus pendant worn, an ability's end
inline constexpr int kSoundPendantOff = 53;    // the angelic pendant taken off

// Numbers of the character bank (SOUND_CHARACTER) that come in a male and a female voice.
inline constexpr int kSoundHurtMale = 12;  // a cry of pain, a war lost
inline constexpr int kSoundHurtFemale = 13;
inline constexpr int kSoundEatMale = 19;
inline constexpr int kSoundEatFemale = 20;
inline constexpr int kSoundCheerMale = 21;  // level up, quest done, rank up
inline constexpr int kSoundCheerFemale = 22;

class YWSound {
  public:
    explicit YWSound(platform::AudioDevice& output);
    virtual ~YWSound() = default;
    YWSound(const YWSound&) = delete;
    YWSound& operator=(const YWSound&) = delete;

    // Takes the output device when it is open; without one the game runs silent. The failure
    // is written to the host's debug output when a host is given.
    bool Init(platform::Platform* host = nullptr);

    // The device when Init found it open, else null.
    platform::AudioDevice* device = nullptr;

  private:
    platform::AudioDevice& output_;
};

class CSoundBuffer {
  public:
    // An object without a device: every play does nothing.
    CSoundBuffer() = default;
    // One wave file of the data tree (a game path shorter than 32 characters; a longer one is
    // cut). restartMode 1: a new play restarts the playing buffer (music); 0: it goes to the
    // other buffer, so that an effect can sound twice at once. A null device or host gives an
    // object that plays nothing.
    CSoundBuffer(platform::AudioDevice* device, platform::Platform* host, const char* fileName,
                 int32_t restartMode);
    virtual ~CSoundBuffer() = default;
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // Plays once, or looping when loop is non-zero, at a volume in hundredths of a decibel
    // and a pan (clamped to -10000..10000). 1 when a buffer started, 0 otherwise.
    int Play(int loop, int pan, int volume);
    // Sets the volume of every existing buffer.
    void SetVolume(int volume);
    // Stops every existing buffer; unless keepPosition is non-zero they are rewound.
    void Stop(int keepPosition);
    // Frees both buffers; the next play loads them again.
    void ReleaseBuffers();

    // Loads the wave file into buffer index (0 or 1) when that slot is empty; 1 on success. A
    // buffer whose samples could not be read is released again.
    int LoadWave(int index);
    // A zero-filled buffer of dataBytes in slot index when it is empty; 1 when it was made.
    int CreateBuffer(int index, uint32_t dataBytes, uint32_t samplesPerSec, uint16_t bitsPerSample,
                     uint16_t blockAlign, bool stereo);
    // Reads the buffer's samples from the file at dataOffset and sets the file's own rate; 1
    // when every byte was read.
    int FillBuffer(int index, platform::File& file, uint64_t dataOffset, uint32_t dataBytes);
    // The buffer the next play uses, loaded, restarted or switched as needed; null when its
    // load failed. Stamps lastPlayTime.
    platform::SoundBuffer* GetPlayableBuffer();

    platform::AudioDevice* device = nullptr;
    char fileName[32] = {};
    std::unique_ptr<platform::SoundBuffer> buffers[2];
    uint8_t currentBuffer = 0;  // the buffer of the last play
    int32_t restartMode = 0;
    int32_t looping = 0;  // the last play was looping
    uint32_t lastPlayTime = 0;

  private:
    // Makes sure buffer index is there and not lost: loads it when missing, and releases and
    // loads it again when the device lost it. False when it could not be loaded.
    bool Ready(int index);

    platform::Platform* host_ = nullptr;
    // A file that exists but cannot be played is reported once, not on every play.
    bool refusalReported_ = false;
};
