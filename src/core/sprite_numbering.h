// The sprite numbering: which archive entries the staged loader puts into which slots of the
// three sprite tables, step by step, kept as data that the loader runs and tests read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Which table of the game object a row fills.
enum class SpriteTable : uint8_t { kSprites, kTiles, kEffects };

enum class SpriteRowKind : uint8_t {
    // Entries 0 .. count - 1 into consecutive slots, as far as the archive's stored count goes.
    kCounted,
    // The same, through the .pak loader of the newer interface art.
    kCountedPak,
    // Listed slot and entry pairs, each constructed from the one open archive file.
    kDirect,
};

// Slots slot .. slot + count - 1 receive entries entry, entry + entryStep, ... A counted row
// has one run with entry 0 and step 1.
struct SpriteSlotRun {
    int32_t slot = 0;
    int32_t entry = 0;
    int32_t count = 1;
    int32_t entryStep = 1;
};

struct SpriteLoadRow {
    int8_t step = 0;
    SpriteRowKind kind = SpriteRowKind::kCounted;
    SpriteTable table = SpriteTable::kSprites;
    const char* archive = "";
    bool isPak = true;       // "sprites\<archive>.pak", else ".apk"
    bool tint = false;       // the sprites follow the day and night tint
    bool smallIndex = true;  // direct rows: 8-byte index entries, else 77-byte ones
    int16_t screenMode = 0;  // 0: at every size; else only at that SCREEN_MODE_
    std::vector<SpriteSlotRun> runs;
};

// The loader's steps in order; each is also the progress percentage shown before it loads.
inline constexpr std::array<int8_t, 27> kLoadingSteps = {0,  4,  8,  12, 16, 20, 24, 28, 32,
                                                         36, 40, 44, 48, 52, 56, 60, 64, 68,
                                                         72, 76, 80, 84, 88, 92, 96, 98, 100};

// Every row of every step: steps in ascending order, the rows of a step in the order they run.
const std::vector<SpriteLoadRow>& SpriteLoadRows();

// The first dialog, interface and font art, which initialisation loads before the loader's
// steps.
const std::vector<SpriteLoadRow>& FirstSpriteRows();

// The sound banks made at the last step: file letter and how many sounds, numbered from 1.
struct SoundBankRow {
    char letter;
    int count;
};
inline constexpr std::array<SoundBankRow, 3> kSoundBanks = {{{'C', 24}, {'M', 156}, {'E', 53}}};
