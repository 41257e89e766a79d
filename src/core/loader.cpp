// ScreenLoading: the staged loader. Each call loads the sprite rows of one step of the
// sprite numbering table; the last step also makes the sound-effect objects and opens the
// main menu.
#include "core/loader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/sprite_numbering.h"
#include "media/screen_mode.h"
#include "media/sprite_archive.h"
#include "platform/files.h"
#include "platform/platform.h"

// The archives the loader has opened, by game path: kept from the first row to the last step
// so that an archive whose rows lie in several steps is opened, and its index read, once.
struct LoaderArchives {
    std::unordered_map<std::string, std::unique_ptr<SpriteArchiveFile>> open;
};

namespace {

constexpr int8_t kLastStep = 100;

// The archive a row reads, opened by the first row that names it; null while the tree lacks it
// (a later row looks for it again).
SpriteArchiveFile* ArchiveOf(CGame& game, const SpriteLoadRow& row) {
    if (game.loaderArchives == nullptr) game.loaderArchives = std::make_shared<LoaderArchives>();
    auto& open = game.loaderArchives->open;
    const std::string path = SpriteArchivePath(row.archive, row.isPak);
    auto it = open.find(path);
    if (it == open.end()) {
        std::unique_ptr<SpriteArchiveFile> file = SpriteArchiveFile::Open(game.host.files(), path);
        if (file == nullptr) return nullptr;
        it = open.emplace(path, std::move(file)).first;
    }
    return it->second.get();
}

// Direct constructions of one row: each listed entry is built into its slot. An entry past the
// archive's stored count is not read (it lies outside the index) and its slot keeps what it
// held, so that an earlier "b" archive stays where the plain one is shorter. A damaged entry
// leaves its slot empty.
template <size_t N>
void ConstructDirect(CGame& game, std::array<std::unique_ptr<CSprite>, N>& table,
                     const SpriteLoadRow& row) {
    SpriteArchiveFile* const file = ArchiveOf(game, row);
    if (file == nullptr) return;
    uint32_t stored = 0;
    if (!file->ReadEntryCount(!row.isPak, stored)) return;
    for (const SpriteSlotRun& run : row.runs) {
        for (int32_t i = 0; i < run.count; ++i) {
            const int64_t slot = int64_t{run.slot} + i;
            const int64_t entry = int64_t{run.entry} + int64_t{i} * run.entryStep;
            if (slot < 0 || slot >= static_cast<int64_t>(N)) continue;
            if (entry < 0 || entry >= int64_t{stored}) continue;
            table[static_cast<size_t>(slot)] =
                CSprite::FromArchive(*file, &game.display, row.archive, static_cast<int>(entry),
                                     row.tint, row.smallIndex);
        }
    }
}

// A counted row: the archive's first entries into a run of slots. Effects never follow the
// time of day.
void LoadCounted(CGame& game, const SpriteLoadRow& row) {
    if (row.runs.empty()) return;
    SpriteArchiveFile* const file = ArchiveOf(game, row);
    if (file == nullptr) return;
    const SpriteSlotRun& run = row.runs.front();
    const auto first = static_cast<int16_t>(run.slot);
    const auto count = static_cast<int16_t>(run.count);
    switch (row.table) {
        case SpriteTable::kSprites:
            LoadArchiveInto(game.sprites, *file, &game.display, row.archive, first, count, row.tint,
                            row.isPak);
            break;
        case SpriteTable::kTiles:
            LoadArchiveInto(game.tileSprites, *file, &game.display, row.archive, first, count,
                            row.tint, row.isPak);
            break;
        case SpriteTable::kEffects:
            LoadArchiveInto(game.effectSprites, *file, &game.display, row.archive, first, count,
                            false, row.isPak);
            break;
    }
}

// Orders rows and step values by step, for finding the rows of one step.
struct ByStep {
    bool operator()(const SpriteLoadRow& row, int8_t step) const { return row.step < step; }
    bool operator()(int8_t step, const SpriteLoadRow& row) const { return step < row.step; }
};

// One sound object per wave file of the three banks; each reads its file on its first play.
void CreateSoundEffects(CGame& game) {
    using Bank = std::array<std::unique_ptr<CSoundBuffer>, 200> CoreState::*;
    static constexpr std::array<Bank, kSoundBanks.size()> kBankTables = {
        &CoreState::soundsC, &CoreState::soundsM, &CoreState::soundsE};
    for (size_t b = 0; b < kSoundBanks.size(); ++b) {
        auto& bank = game.*kBankTables[b];
        for (int n = 1; n <= kSoundBanks[b].count && static_cast<size_t>(n) < bank.size(); ++n) {
            char name[32];
            std::snprintf(name, sizeof(name), "sounds\\%c%d.wav", kSoundBanks[b].letter, n);
            bank[static_cast<size_t>(n)] =
                std::make_unique<CSoundBuffer>(game.sound.device, &game.host, name, 0);
        }
    }
}

}  // namespace

void LoadSpriteRow(CGame& game, const SpriteLoadRow& row) {
    if (row.screenMode != 0 && row.screenMode != GetScreenMode()) return;
    if (row.kind != SpriteRowKind::kDirect) {
        LoadCounted(game, row);
        return;
    }
    switch (row.table) {
        case SpriteTable::kSprites:
            ConstructDirect(game, game.sprites, row);
            break;
        case SpriteTable::kTiles:
            ConstructDirect(game, game.tileSprites, row);
            break;
        case SpriteTable::kEffects:
            ConstructDirect(game, game.effectSprites, row);
            break;
    }
}

void ScreenLoading(CGame& game, bool drawProgress) {
    // A step looks up its archives in one burst: the sprite folder's listing is checked once
    // per step, and an archive the tree lacks costs no system call.
    const platform::FileSystem::LookupBurst lookups(game.host.files());
    if (drawProgress) game.DrawLoadingScreen();
    const auto* const at = std::find(kLoadingSteps.begin(), kLoadingSteps.end(), game.loadingStep);
    if (at == kLoadingSteps.end()) return;

    const std::vector<SpriteLoadRow>& rows = SpriteLoadRows();
    const auto [first, last] =
        std::equal_range(rows.begin(), rows.end(), game.loadingStep, ByStep{});
    for (auto row = first; row != last; ++row) LoadSpriteRow(game, *row);

    if (game.loadingStep != kLastStep) {
        game.loadingStep = *(at + 1);
        return;
    }
    game.loaderArchives.reset();
    if (game.soundAvailable != 0) CreateSoundEffects(game);
    game.SetGameMode(MODE_MAIN_MENU);
}
