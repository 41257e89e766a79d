// Fuzzes the reader of the per-character settings file: any bytes as the file's text, read
// over the defaults. Every option must end within the values its rule allows, the dialogs the
// options open or close must keep the game's invariants, and writing the options and reading
// the written file back must give the same options.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/settings_file.h"
#include "fuzz_host.h"
#include "game_invariants.h"
#include "media/screen_mode.h"

namespace {

// The character whose file the written options go to; read once, so that its folder exists.
constexpr char kCharacter[] = "Fuzz";

// The options whose rule stores 0 or 1.
std::vector<int32_t> Flags(const CGame& g) {
    return {g.settingM,
            g.guideMapZoom,
            g.autoScreenshot,
            g.soundOn,
            g.musicOn,
            g.shoutsOn,
            g.whispersOn,
            g.showGrid,
            g.gridTransparent,
            g.transparentDialogs,
            g.windowsKeyAllowed,
            g.showGlares,
            g.showStars,
            g.showShadows,
            g.showColours,
            g.hideTrees,
            g.showSteps,
            g.showAfk,
            g.redSteps,
            g.npcHealthBar,
            g.lowSprites,
            g.roofs,
            g.transparentBag,
            g.staggerDamage,
            g.candySize,
            g.showShine,
            g.input.absoluteCursor,
            g.oldCamera,
            g.netGraph,
            g.questHelper};
}

// Every option as the file stores it; the grid colour at this index.
constexpr size_t kGridColourOption = 33;
std::vector<int32_t> Options(const CGame& g) {
    std::vector<int32_t> options = Flags(g);
    if (options.size() != kGridColourOption - 3) std::abort();
    options.insert(options.end(),
                   {g.soundVolume, g.musicVolume, g.hudStyle, g.gridColour, g.detailLevel,
                    g.groundItemLimit, g.resolutionSetting, g.dialogOpen[DLG_GUIDE_MAP]});
    return options;
}

[[noreturn]] void Fail(const char* what, long value) {
    std::fprintf(stderr, "settings: %s (%ld)\n", what, value);
    std::abort();
}

void Within(const char* what, long value, long low, long high) {
    if (value < low || value > high) Fail(what, value);
}

void CheckOptions(const CGame& g) {
    for (const int32_t flag : Flags(g)) Within("a flag", flag, 0, 1);
    Within("sound volume", g.soundVolume, 0, 100);
    Within("music volume", g.musicVolume, 0, 100);
    Within("bar type", g.hudStyle, 0, 2);
    Within("grid colour", g.gridColour, 0, 9);
    Within("detail", g.detailLevel, 0, 3);
    if (g.groundItemLimit != 100 && g.groundItemLimit != 300) {
        Fail("ground items", g.groundItemLimit);
    }
    Within("resolution", g.resolutionSetting, 0, 2);
}

struct Harness {
    fuzz_support::FuzzHost fuzzHost;
    std::unique_ptr<CGame> game;

    Harness() {
        SetScreenMode(SCREEN_MODE_800X600);
        game = std::make_unique<CGame>(fuzzHost.host());
        game->ResetGameState();
        std::strcpy(game->playerName, kCharacter);
        game->LoadSettings();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    CGame& game = *harness.game;
    // The defaults first: a name without a file of its own reads none.
    game.playerName[0] = '\0';
    game.LoadSettings();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ApplySettingsText(game, text.c_str());
    CheckOptions(game);
    fuzz_support::CheckDialogs(game);

    const std::vector<int32_t> read = Options(game);
    // The grid colour follows the transparency only when the file names a colour: one that
    // names the transparency alone leaves them apart, and the written file, which names both,
    // brings them together.
    const bool colourApart = (game.gridColour % 2 == 1) != (game.gridTransparent != 0);
    std::strcpy(game.playerName, kCharacter);
    game.SaveSettings();
    game.LoadSettings();
    const std::vector<int32_t> readBack = Options(game);
    for (size_t i = 0; i < read.size(); ++i) {
        if (colourApart && i == kGridColourOption) continue;
        if (readBack[i] != read[i]) Fail("the written file reads back otherwise, option", i);
    }
    return 0;
}
