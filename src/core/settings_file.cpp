// The per-character settings file "DATA\<name>\Settings.cfg": 38 options as "Key = value"
// lines. One table of options serves the reader, the writer and the defaults.
#include "core/settings_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "core/app.h"
#include "core/core.h"
#include "core/game.h"
#include "core/sprite_numbering.h"
#include "data/config_readers.h"
#include "media/media.h"
#include "media/str_tok.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace {

constexpr char kSettingsFolder[] = "DATA";
constexpr char kSettingsFile[] = "Settings.cfg";
constexpr char kSettingsDelimiters[] = "= \t\n";
// The character's name becomes a folder name: only these characters, at most this many.
constexpr size_t kMaxNameChars = 10;

// How a value read from the file becomes the field's value.
enum class ReadRule : uint8_t {
    kFlag,         // 1 exactly when the value is 1, else 0; written as 0/1
    kGuideMap,     // 1 opens the guide map box, anything else does nothing; written 0/1
    kVolume,       // the low byte as a signed byte; below 0 or above 100 gives 100
    kBarType,      // the low 16 bits, signed; outside 0..2 gives 0; opens or closes icon bars
    kGridColour,   // the low 16 bits, signed; made to match the transparency after the file
    kDetail,       // the low byte as a signed byte; below 0 or above 3 gives 3
    kGroundItems,  // 1 gives the limit 100, anything else 300; written 1 for 100
    kResolution,   // the low 16 bits, signed; outside 0..2 gives 0
};

// One archive that an option switches between its alternative ("b") set and its plain one,
// into the slots the staged loader gives it.
struct SpriteReload {
    SpriteTable table;
    const char* plain;
    const char* alternative;
    int16_t first;
    int16_t count;
    bool isPak;
    bool tint;
};

constexpr SpriteReload kRedStepsSprites[] = {
    {SpriteTable::kEffects, "effect2", "effect2b", 10, 3, true, false},
};
constexpr SpriteReload kLowSprites[] = {
    {SpriteTable::kEffects, "effect7", "effect7b", 45, 12, true, false},
    {SpriteTable::kEffects, "effect11", "effect11b", 89, 14, true, false},
    {SpriteTable::kEffects, "Magic-Effect", "Magic-Effectb", 168, 5, false, false},
};
constexpr SpriteReload kRoofSprites[] = {
    {SpriteTable::kTiles, "Tile422-429", "Tile422-429b", 422, 8, true, true},
    {SpriteTable::kTiles, "Tile382-387", "Tile382-387b", 382, 6, true, true},
    {SpriteTable::kTiles, "Tile370-381", "Tile370-381b", 370, 12, true, true},
    {SpriteTable::kTiles, "objects7", "objects7b", 242, 7, true, true},
};
constexpr SpriteReload kCandySprites[] = {
    {SpriteTable::kSprites, "item-pack", "item-packb", 301, 6, true, false},
};

// Field access by member: the options of the core state, whatever their width.
template <auto Field>
int32_t Get(const CGame& game) {
    return static_cast<int32_t>(game.*Field);
}
template <auto Field>
void Set(CGame& game, int32_t value) {
    using FieldType = std::remove_reference_t<decltype(game.*Field)>;
    game.*Field = static_cast<FieldType>(value);
}

int32_t GetGuideMap(const CGame& game) {
    return GuideMapOpenState(game);
}
// The guide map's option only ever opens the box; a closed box stays as it is.
void SetGuideMap(CGame& game, int32_t value) {
    if (value == 1) OpenGuideMap(game);
}
int32_t GetModernMouse(const CGame& game) {
    return game.input.absoluteCursor;
}
void SetModernMouse(CGame& game, int32_t value) {
    SetOptimizedMouse(game, static_cast<uint8_t>(value));
}

using SettingGetter = int32_t (*)(const CGame&);
using SettingSetter = void (*)(CGame&, int32_t);

struct SettingRow {
    constexpr SettingRow(const char* key_, SettingGetter get_, SettingSetter set_, ReadRule rule_,
                         int32_t defaultValue_, bool windowsKeyHook_ = false,
                         std::span<const SpriteReload> reloads_ = {})
        : key(key_),
          get(get_),
          set(set_),
          rule(rule_),
          defaultValue(defaultValue_),
          windowsKeyHook(windowsKeyHook_),
          reloads(reloads_) {}

    const char* key;
    SettingGetter get;
    SettingSetter set;  // stores a value as the read rule made it
    ReadRule rule;
    int32_t defaultValue;                   // stored when there is no file
    bool windowsKeyHook;                    // the hook follows the option after each read
    std::span<const SpriteReload> reloads;  // switched after each read
};

// Table order is the order in which keys are matched (the last match wins, so "SoundLevel"
// beats "Sound"); kWriteOrder is the order of the written lines.
constexpr SettingRow kSettingRows[] = {
    {"SettingM", Get<&CoreState::settingM>, Set<&CoreState::settingM>, ReadRule::kFlag, 0},
    {"GuideMap", GetGuideMap, SetGuideMap, ReadRule::kGuideMap, 1},
    {"Zoom", Get<&CoreState::guideMapZoom>, Set<&CoreState::guideMapZoom>, ReadRule::kFlag, 1},
    {"AutoSS", Get<&CoreState::autoScreenshot>, Set<&CoreState::autoScreenshot>, ReadRule::kFlag,
     0},
    {"Sound", Get<&CoreState::soundOn>, Set<&CoreState::soundOn>, ReadRule::kFlag, 1},
    {"Music", Get<&CoreState::musicOn>, Set<&CoreState::musicOn>, ReadRule::kFlag, 1},
    {"SoundLevel", Get<&CoreState::soundVolume>, Set<&CoreState::soundVolume>, ReadRule::kVolume,
     100},
    {"MusicLevel", Get<&CoreState::musicVolume>, Set<&CoreState::musicVolume>, ReadRule::kVolume,
     100},
    {"Shout", Get<&CoreState::shoutsOn>, Set<&CoreState::shoutsOn>, ReadRule::kFlag, 1},
    {"Whisper", Get<&CoreState::whispersOn>, Set<&CoreState::whispersOn>, ReadRule::kFlag, 1},
    {"BarType", Get<&CoreState::hudStyle>, Set<&CoreState::hudStyle>, ReadRule::kBarType, 0},
    {"ShowGrid", Get<&CoreState::showGrid>, Set<&CoreState::showGrid>, ReadRule::kFlag, 0},
    {"GridColor", Get<&CoreState::gridColour>, Set<&CoreState::gridColour>, ReadRule::kGridColour,
     0},
    {"GridTransparency", Get<&CoreState::gridTransparent>, Set<&CoreState::gridTransparent>,
     ReadRule::kFlag, 0},
    {"Transparency", Get<&CoreState::transparentDialogs>, Set<&CoreState::transparentDialogs>,
     ReadRule::kFlag, 0},
    {"Windows-Key", Get<&CoreState::windowsKeyAllowed>, Set<&CoreState::windowsKeyAllowed>,
     ReadRule::kFlag, 0, true},
    {"Detail", Get<&CoreState::detailLevel>, Set<&CoreState::detailLevel>, ReadRule::kDetail, 2},
    {"Item-Grounds", Get<&CoreState::groundItemLimit>, Set<&CoreState::groundItemLimit>,
     ReadRule::kGroundItems, 100},
    {"Glares", Get<&CoreState::showGlares>, Set<&CoreState::showGlares>, ReadRule::kFlag, 1},
    {"Stars", Get<&CoreState::showStars>, Set<&CoreState::showStars>, ReadRule::kFlag, 1},
    {"Shadows", Get<&CoreState::showShadows>, Set<&CoreState::showShadows>, ReadRule::kFlag, 1},
    {"Colors", Get<&CoreState::showColours>, Set<&CoreState::showColours>, ReadRule::kFlag, 1},
    {"Trees", Get<&CoreState::hideTrees>, Set<&CoreState::hideTrees>, ReadRule::kFlag, 0},
    {"Steeps", Get<&CoreState::showSteps>, Set<&CoreState::showSteps>, ReadRule::kFlag, 1},
    {"Afks", Get<&CoreState::showAfk>, Set<&CoreState::showAfk>, ReadRule::kFlag, 1},
    {"RedSteeps", Get<&CoreState::redSteps>, Set<&CoreState::redSteps>, ReadRule::kFlag, 0, false,
     kRedStepsSprites},
    {"BarraNpc", Get<&CoreState::npcHealthBar>, Set<&CoreState::npcHealthBar>, ReadRule::kFlag, 0},
    {"LowSprites", Get<&CoreState::lowSprites>, Set<&CoreState::lowSprites>, ReadRule::kFlag, 0,
     false, kLowSprites},
    {"Resolution", Get<&CoreState::resolutionSetting>, Set<&CoreState::resolutionSetting>,
     ReadRule::kResolution, 0},
    {"Roofs", Get<&CoreState::roofs>, Set<&CoreState::roofs>, ReadRule::kFlag, 0, false,
     kRoofSprites},
    {"TransBag", Get<&CoreState::transparentBag>, Set<&CoreState::transparentBag>, ReadRule::kFlag,
     0},
    {"StaggerDmg", Get<&CoreState::staggerDamage>, Set<&CoreState::staggerDamage>, ReadRule::kFlag,
     0},
    {"CandySize", Get<&CoreState::candySize>, Set<&CoreState::candySize>, ReadRule::kFlag, 0, false,
     kCandySprites},
    {"ShowShin", Get<&CoreState::showShine>, Set<&CoreState::showShine>, ReadRule::kFlag, 0},
    {"ModernMouse", GetModernMouse, SetModernMouse, ReadRule::kFlag, 0},
    {"OldCamera", Get<&CoreState::oldCamera>, Set<&CoreState::oldCamera>, ReadRule::kFlag, 0},
    {"NetGraph", Get<&CoreState::netGraph>, Set<&CoreState::netGraph>, ReadRule::kFlag, 1},
    {"QuestHelper", Get<&CoreState::questHelper>, Set<&CoreState::questHelper>, ReadRule::kFlag, 1},
};
constexpr size_t kSettingCount = std::size(kSettingRows);
static_assert(kSettingCount == 38);

// The table's order, with "Detail" and "Item-Grounds" written before "Windows-Key".
constexpr std::array<uint8_t, kSettingCount> kWriteOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 15, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};

// The decimal value of a token: leading blanks, an optional sign, then digits up to the first
// other character; 0 without digits. A number past 32 bits stops at the nearest limit.
int32_t SettingValue(const char* token) {
    while (*token == ' ' || (*token >= '\t' && *token <= '\r')) ++token;
    const bool negative = *token == '-';
    if (*token == '-' || *token == '+') ++token;
    int64_t value = 0;
    for (; *token >= '0' && *token <= '9'; ++token) {
        value = value * 10 + (*token - '0');
        if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

// The game path of the character's file, or nothing when the name cannot be a folder name. An
// empty name means the file directly in "DATA".
std::optional<std::string> SettingsFolder(const char* playerName, size_t capacity) {
    const size_t length = strnlen(playerName, capacity);
    if (length > kMaxNameChars) return std::nullopt;
    std::string folder = kSettingsFolder;
    if (length == 0) return folder;
    for (size_t i = 0; i < length; ++i) {
        const char c = playerName[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) return std::nullopt;
    }
    return folder + "\\" + std::string(playerName, length);
}

void ReloadSprites(CGame& game, const SpriteReload& reload, bool alternative) {
    const char* name = alternative ? reload.alternative : reload.plain;
    switch (reload.table) {
        case SpriteTable::kSprites:
            game.LoadSpriteArchive(name, reload.first, reload.count, reload.tint, reload.isPak);
            break;
        case SpriteTable::kTiles:
            game.LoadTileSpriteArchive(name, reload.first, reload.count, reload.tint, reload.isPak);
            break;
        case SpriteTable::kEffects:
            game.LoadEffectSpriteArchive(name, reload.first, reload.count, false, reload.isPak);
            break;
    }
}

// Stores one value read from the file by its row's rule and applies its side effects.
void ApplySetting(CGame& game, const SettingRow& row, int32_t value) {
    switch (row.rule) {
        case ReadRule::kFlag:
            row.set(game, value == 1 ? 1 : 0);
            break;
        case ReadRule::kGuideMap:
            row.set(game, value);
            break;
        case ReadRule::kVolume: {
            const auto level = static_cast<int8_t>(value & 0xFF);
            row.set(game, level < 0 || level > 100 ? 100 : level);
            break;
        }
        case ReadRule::kBarType: {
            auto style = static_cast<int16_t>(value & 0xFFFF);
            if (style < 0 || style > 2) style = 0;
            row.set(game, style);
            ShowBarStyle(game);
            break;
        }
        case ReadRule::kGridColour:
            row.set(game, static_cast<int16_t>(value & 0xFFFF));
            break;
        case ReadRule::kDetail: {
            const auto detail = static_cast<int8_t>(value & 0xFF);
            row.set(game, detail < 0 || detail > 3 ? 3 : detail);
            break;
        }
        case ReadRule::kGroundItems:
            row.set(game, value == 1 ? 100 : 300);
            break;
        case ReadRule::kResolution: {
            const auto resolution = static_cast<int16_t>(value & 0xFFFF);
            row.set(game, resolution < 0 || resolution > 2 ? 0 : resolution);
            break;
        }
    }
    if (row.windowsKeyHook) SetWindowsKeyHook(game.host.input(), row.get(game) == 1 ? 0 : 1);
    for (const SpriteReload& reload : row.reloads) ReloadSprites(game, reload, row.get(game) == 1);
}

// The grid colour's parity follows the transparency: odd colours are the transparent ones.
void MatchGridColourToTransparency(CGame& game) {
    const int16_t colour = game.gridColour;
    const int32_t transparent = game.gridTransparent;
    if (colour < 0 || colour > 9) {
        game.gridColour = transparent == 1 ? 1 : 0;
    } else if (colour % 2 == 0 && transparent != 0) {
        game.gridColour = static_cast<int16_t>(colour + 1);
    } else if (colour % 2 == 1 && transparent == 0) {
        game.gridColour = static_cast<int16_t>(colour - 1);
    }
}

void ApplyDefaultSettings(CGame& game) {
    for (const SettingRow& row : kSettingRows) row.set(game, row.defaultValue);
    game.showItemBoxes = 1;
}

}  // namespace

void ApplySettingsText(CGame& game, const char* text) {
    CStrTok tokens(text, kSettingsDelimiters);
    const SettingRow* pending = nullptr;  // the key whose value comes next
    bool gridColourRead = false;
    while (const char* token = tokens.GetToken()) {
        if (pending == nullptr) {
            for (const SettingRow& row : kSettingRows) {
                if (HasKeyword(token, row.key)) pending = &row;
            }
            continue;
        }
        ApplySetting(game, *pending, SettingValue(token));
        if (pending->rule == ReadRule::kGridColour) gridColourRead = true;
        pending = nullptr;
    }
    if (gridColourRead) MatchGridColourToTransparency(game);
}

void CGame::LoadSettings() {
    const std::optional<std::string> folder = SettingsFolder(playerName, sizeof(playerName));
    if (!folder) {
        ApplyDefaultSettings(*this);
        return;
    }
    // The folders are made here, so that a later write finds them.
    host.files().CreateFolder(kSettingsFolder);
    host.files().CreateFolder(*folder);
    const std::optional<std::string> text = host.files().ReadText(*folder + "\\" + kSettingsFile);
    if (!text) {
        ApplyDefaultSettings(*this);
        return;
    }
    ApplySettingsText(*this, text->c_str());
}

void CGame::SaveSettings() {
    const std::optional<std::string> folder = SettingsFolder(playerName, sizeof(playerName));
    if (!folder) return;
    std::string text;
    for (const uint8_t index : kWriteOrder) {
        const SettingRow& row = kSettingRows[index];
        int32_t value = row.get(*this);
        switch (row.rule) {
            case ReadRule::kFlag:
            case ReadRule::kGuideMap:
                value = value != 0 ? 1 : 0;
                break;
            case ReadRule::kGroundItems:
                value = value == 100 ? 1 : 0;
                break;
            default:
                break;
        }
        char line[256];
        std::snprintf(line, sizeof(line), "%s = %d\r\n", row.key, value);
        text += line;
    }
    // A folder that reading has not made yet means no file: writing makes no folders.
    host.files().WriteText(*folder + "\\" + kSettingsFile, text);
}

namespace {

const SettingRow* FindSettingRow(const char* key) {
    for (const SettingRow& row : kSettingRows) {
        if (std::strcmp(row.key, key) == 0) return &row;
    }
    return nullptr;
}

}  // namespace

int32_t GetSettingOption(const CGame& game, const char* key) {
    const SettingRow* const row = FindSettingRow(key);
    return row != nullptr ? row->get(game) : 0;
}

void SetSettingOption(CGame& game, const char* key, int32_t value) {
    const SettingRow* const row = FindSettingRow(key);
    if (row == nullptr) return;
    row->set(game, value);
    for (const SpriteReload& reload : row->reloads) ReloadSprites(game, reload, value != 0);
}
