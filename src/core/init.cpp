// CGame::Init: the initialisation once the window exists: the command-line tokens, sound, the
// checks and readers of the data files, display and mouse, the first sprites, the map data,
// the colour tables and the game message list.
#include <cctype>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/loader.h"
#include "core/sprite_numbering.h"
#include "data/config_readers.h"
#include "features/content_files.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/str_tok.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr char kCommandLineDelimiters[] = "&= ,\t\n";
// A launcher marks the command line with this word; the client sends the word that replaces
// it on to the login server.
constexpr char kLauncherWord[] = "kvlaunch";
constexpr char kLauncherReplacement[] = "kvweb";

// A data check of start-up and the message box shown when it fails.
struct DataCheck {
    const StartupFailure* failure;
    int (*run)(CGame& game);
};
// The checks before the display opens, in order; the quest files come between the spells and
// the skills.
constexpr DataCheck kChecksBeforeQuests[] = {
    {&kTreesArchiveFailure, [](CGame& game) { return CheckTreesArchive(game.host.files()); }},
    {&kBuildItemConfigFailure, [](CGame& game) { return game.LoadBuildItemConfig(); }},
    {&kItemNamesFailure, [](CGame& game) { return game.LoadItemNames(); }},
    {&kMagicConfigFailure, [](CGame& game) { return game.LoadMagicConfig(); }},
};

// Colour index and colour of the two tint sets; indices not listed stay 0.
struct TintColour {
    int index;
    uint32_t colour;
};
constexpr TintColour kWeaponColours[] = {
    {1, RGB(70, 70, 80)},    {2, RGB(70, 70, 80)},    {3, RGB(70, 70, 80)},
    {4, RGB(70, 100, 70)},   {5, RGB(130, 90, 10)},   {6, RGB(42, 53, 111)},
    {7, RGB(145, 145, 145)}, {8, RGB(120, 100, 120)}, {9, RGB(75, 10, 10)},
};
constexpr TintColour kMainColours[] = {
    {0, RGB(100, 100, 100)},  {1, RGB(40, 40, 96)},  {2, RGB(79, 79, 62)},
    {3, RGB(135, 104, 30)},   {4, RGB(127, 18, 0)},  {5, RGB(10, 60, 10)},
    {6, RGB(40, 40, 40)},     {7, RGB(47, 79, 80)},  {8, RGB(127, 52, 90)},
    {9, RGB(90, 60, 90)},     {10, RGB(0, 35, 60)},  {11, RGB(105, 90, 70)},
    {12, RGB(100, 100, 100)}, {13, RGB(85, 85, 8)},  {14, RGB(75, 10, 10)},
    {15, RGB(100, 100, 100)}, {16, RGB(0, 153, 0)},  {17, RGB(204, 102, 0)},
    {18, RGB(153, 153, 153)}, {19, RGB(153, 0, 0)},  {20, RGB(0, 0, 153)},
    {21, RGB(0, 153, 153)},   {22, RGB(32, 0, 32)},  {23, RGB(153, 153, 0)},
    {24, RGB(153, 0, 153)},   {25, RGB(76, 0, 153)}, {26, RGB(102, 51, 0)},
    {27, RGB(0, 0, 255)},     {28, RGB(0, 255, 0)},  {29, RGB(255, 0, 0)},
    {30, RGB(100, 100, 100)},
};

template <size_t N>
void CopyCut(char (&buffer)[N], const char* text) {
    std::memset(buffer, 0, N);
    std::memcpy(buffer, text, strnlen(text, N - 1));
}

void FillTints(const CGame& game, std::span<const TintColour> colours, int16_t* r, int16_t* g,
               int16_t* b) {
    for (const TintColour& tint : colours) {
        game.misc.SplitColor(game.display.pixelFormat, tint.colour, &r[tint.index], &g[tint.index],
                             &b[tint.index]);
    }
}

}  // namespace

int CGame::Init(const char* commandLine) {
    for (auto& sprite : sprites) sprite.reset();
    if (commandLine != nullptr) {
        std::memset(commandTokens, 0, sizeof(commandTokens));
        CopyCut(commandLineCopy, commandLine);
        CStrTok tokens(commandLineCopy, kCommandLineDelimiters);
        // Tokens past the fifth are read and dropped.
        for (size_t i = 0; const char* token = tokens.GetToken(); ++i) {
            if (i < std::size(commandTokens)) CopyCut(commandTokens[i], token);
        }
    }
    CopyCut(firstTokenLower, commandTokens[0]);
    for (char& c : firstTokenLower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (std::strncmp(firstTokenLower, kLauncherWord, std::strlen(kLauncherWord)) == 0) {
        CopyCut(commandTokens[0], kLauncherReplacement);
    }

    // The data files are looked up in one burst: each folder's listing is checked once.
    const platform::FileSystem::LookupBurst lookups(host.files());
    // The login server, the protocol keys and the client version: client.cfg over the defaults.
    LoadClientConfig(*this);
    UnlockCommands(*this);
    modeStartTime = frameTime;
    // Without an output device the game runs silent; that is no failure.
    const int hasSound = sound.Init(&host) ? 1 : 0;
    soundAvailable = hasSound;
    soundOn = hasSound;
    musicOn = hasSound;
    screens::HideConnectingScreen(*this);

    const auto fail = [this](const StartupFailure& failure) {
        host.ShowMessageBox(failure.caption, failure.text);
        return 0;
    };
    for (const DataCheck& check : kChecksBeforeQuests) {
        if (check.run(*this) == 0) return fail(*check.failure);
    }
    for (const QuestFile& file : kQuestFiles) {
        if (LoadQuestFile(file.name, file.questType) == 0) return fail(file.failure);
    }
    if (LoadSkillConfig() == 0) return fail(kSkillConfigFailure);
    constexpr StartupFailure kDisplayFailure{"ERROR", "This program requires DirectX7.0a!"};
    if (!display.Init(screenSize800Requested, screenSize640Requested, screenSize1024Requested)) {
        return fail(kDisplayFailure);
    }
    if (!input.Init()) return fail(kDisplayFailure);
    if (LoadAchievements() == 0) return fail(kAchievementsFailure);

    for (const SpriteLoadRow& row : FirstSpriteRows()) LoadSpriteRow(*this, row);

    // Without the map data the world cannot be entered, but the front end still runs.
    CreateWorldMap(*this);

    screens::ForgetAccountAndPreview(*this);
    SetStartUpPlayerType(*this);
    PutIconBarLast(*this);
    soundVolume = 100;
    musicVolume = 100;
    // The market's purchase count and currency and the shop's item record start empty with the
    // market's state: the game is initialised once, right after it is made.

    FillTints(*this, kWeaponColours, weaponColourTableR, weaponColourTableG, weaponColourTableB);
    FillTints(*this, kMainColours, colourTableR, colourTableG, colourTableB);

    LoadGameMessageList();
    std::memset(worldName, 0, sizeof(worldName));
    return 1;
}
