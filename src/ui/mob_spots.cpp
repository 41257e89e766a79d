// The monster spawn spots of a map, read from the "spot-mob-generator" lines of its content
// file, and the monster types the guide map names and draws, with their icons.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "core/game.h"
#include "platform/platform.h"
#include "ui/guide_map.h"

namespace {

// A colour per name, the same for every type that shares the name: bright enough to stand out
// on the map picture.
constexpr MobType Mob(int32_t type, const char* name) {
    uint32_t hash = 2166136261u;
    for (const char* c = name; *c != 0; ++c) {
        hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
    }
    const auto channel = [hash](int shift) {
        return static_cast<uint8_t>(80 + ((hash >> shift) & 0xFF) * 175 / 255);
    };
    return {type, name, channel(0), channel(8), channel(16)};
}

// Looked up in this order; several types share a name, and so an icon.
constexpr MobType kMobTypes[] = {
    Mob(10, "Slime"),       Mob(11, "Skeleton"),      Mob(12, "Stone-Golem"),
    Mob(13, "Cyclops"),     Mob(14, "Orc"),           Mob(17, "Scorpion"),
    Mob(18, "Zombie"),      Mob(22, "Amphis"),        Mob(23, "Clay-Golem"),
    Mob(27, "Hellbound"),   Mob(28, "Troll"),         Mob(29, "Orge"),
    Mob(30, "Liche"),       Mob(31, "Demon"),         Mob(32, "Unicorn"),
    Mob(33, "Werewolf"),    Mob(34, "Stalker"),       Mob(48, "Stalker"),
    Mob(49, "Hellclaw"),    Mob(50, "Tigerworm"),     Mob(52, "Tigerworm"),
    Mob(53, "Beholder"),    Mob(54, "Beholder"),      Mob(56, "Cat"),
    Mob(59, "Ettin"),       Mob(63, "Frost"),         Mob(61, "Rudolph"),
    Mob(66, "Wyvern"),      Mob(70, "Barlog"),        Mob(73, "Fire Wyvern"),
    Mob(71, "Centaurus"),   Mob(86, "Red Demon"),     Mob(93, "Ice Worm"),
    Mob(94, "Fire Worm"),   Mob(95, "Blue Demon"),    Mob(96, "Red Demon"),
    Mob(97, "GEttin"),      Mob(98, "Ice Lizard"),    Mob(99, "Butcher"),
    Mob(101, "Fire Snoob"), Mob(103, "Giant Spider"), Mob(104, "Diablo"),
    Mob(105, "Phantom"),    Mob(106, "Yeti"),         Mob(107, "Grand Ettin"),
    Mob(112, "Hellclaw"),   Mob(113, "Liche"),        Mob(114, "Fire Wyvern"),
    Mob(115, "Butcher"),    Mob(116, "Troll"),        Mob(119, "Demon"),
    Mob(108, "Hell Death"), Mob(109, "Light Worm"),   Mob(65, "Ice Golem"),
    Mob(79, "Nizie"),
};
static_assert(std::size(kMobTypes) == 55);

constexpr char kGeneratorKey[] = "spot-mob-generator";
// fgets with a 256-byte buffer: a longer line is read in pieces of 255 characters.
constexpr size_t kLinePiece = 255;
constexpr int kGeneratorNumbers = 8;
constexpr int64_t kMaxRectangleSide = 100;  // a rectangle this wide or high is no spot
constexpr int64_t kMinSpotDistanceSquared = 900;

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void SkipBlanks(std::string_view& rest) {
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
}

// A decimal number as "%d" reads it: blanks, a sign, digits. A number past 32 bits is refused.
bool ReadNumber(std::string_view& rest, int64_t& out) {
    SkipBlanks(rest);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || std::isdigit(static_cast<unsigned char>(rest.front())) == 0) return false;
    int64_t value = 0;
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front())) != 0) {
        value = value * 10 + (rest.front() - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
        rest.remove_prefix(1);
    }
    out = negative ? -value : value;
    return out >= std::numeric_limits<int32_t>::min() && out <= std::numeric_limits<int32_t>::max();
}

// The eight numbers of "spot-mob-generator = %d %d %d %d %d %d %d %d"; false unless all are
// there.
bool ReadGeneratorLine(std::string_view line, int64_t (&numbers)[kGeneratorNumbers]) {
    if (!line.starts_with(kGeneratorKey)) return false;
    line.remove_prefix(std::size(kGeneratorKey) - 1);
    SkipBlanks(line);
    if (line.empty() || line.front() != '=') return false;
    line.remove_prefix(1);
    for (int64_t& number : numbers) {
        if (!ReadNumber(line, number)) return false;
    }
    return true;
}

// The spot of one line's numbers (3 to 6 the rectangle, 7 the type); none for a rectangle too
// big, or a centre that a spot cannot hold.
std::optional<CMobSpot> SpotOf(const int64_t (&numbers)[kGeneratorNumbers]) {
    const int64_t x1 = numbers[2];
    const int64_t y1 = numbers[3];
    const int64_t x2 = numbers[4];
    const int64_t y2 = numbers[5];
    if (x2 - x1 >= kMaxRectangleSide || y2 - y1 >= kMaxRectangleSide) return std::nullopt;
    const int64_t x = (x1 + x2) / 2;
    const int64_t y = (y1 + y2) / 2;
    constexpr int64_t kLow = std::numeric_limits<int16_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int16_t>::max();
    if (x < kLow || x > kHigh || y < kLow || y > kHigh) return std::nullopt;
    return CMobSpot{static_cast<int16_t>(x), static_cast<int16_t>(y),
                    static_cast<int32_t>(numbers[6])};
}

bool NearAnEarlierSpot(std::span<const CMobSpot> earlier, const CMobSpot& spot) {
    for (const CMobSpot& other : earlier) {
        if (other.mobType != spot.mobType) continue;
        const int64_t dx = other.x - spot.x;
        const int64_t dy = other.y - spot.y;
        if (dx * dx + dy * dy < kMinSpotDistanceSquared) return true;
    }
    return false;
}

}  // namespace

int ParseMobSpots(std::string_view text, std::span<CMobSpot> spots) {
    size_t count = 0;
    while (!text.empty() && count < spots.size()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        for (; !line.empty() && count < spots.size();
             line.remove_prefix(std::min(line.size(), kLinePiece))) {
            int64_t numbers[kGeneratorNumbers] = {};
            if (!ReadGeneratorLine(line.substr(0, kLinePiece), numbers)) continue;
            const std::optional<CMobSpot> spot = SpotOf(numbers);
            if (!spot || NearAnEarlierSpot(spots.first(count), *spot)) continue;
            spots[count++] = *spot;
        }
    }
    return static_cast<int>(count);
}

void MobSpotMapCode(const CGame& game, char (&code)[sizeof CGame::mobSpotMap]) {
    std::memset(code, 0, sizeof code);
    std::memcpy(code, game.mapName,
                std::min(strnlen(game.mapName, sizeof game.mapName), sizeof code - 1));
}

bool MobSpotsAreForThisMap(const CGame& game) {
    char code[sizeof CGame::mobSpotMap];
    MobSpotMapCode(game, code);
    return std::strncmp(code, game.mobSpotMap, sizeof code) == 0;
}

void LoadMobSpots(CGame& game) {
    game.mobSpotCount = 0;
    MobSpotMapCode(game, game.mobSpotMap);
    char path[64];
    std::snprintf(path, sizeof path, "contents\\%s.txt", game.mobSpotMap);
    const std::optional<std::string> text = game.host.files().ReadText(path);
    if (!text) return;
    game.mobSpotCount = ParseMobSpots(*text, game.mobSpots);
}

const MobType* FindMobType(int32_t type) {
    for (const MobType& mob : kMobTypes) {
        if (mob.type == type) return &mob;
    }
    return nullptr;
}

// A map pin: a round head with two eyes over a point, outlined in black, with a faint rim that
// the guide map leaves out (its alpha is below what it draws).
MobIconPixel MobIconPixelAt(const MobType& mob, int row, int column) {
    constexpr MobIconPixel kClear = {0, 0, 0, 0};
    constexpr MobIconPixel kOutline = {0, 0, 0, 255};
    constexpr MobIconPixel kEye = {255, 255, 255, 255};
    constexpr MobIconPixel kRim = {0, 0, 0, 48};
    if (row < 0 || row >= kMobIconHeight || column < 0 || column >= kMobIconWidth) return kClear;
    const MobIconPixel fill = {mob.r, mob.g, mob.b, 255};
    // Offsets from the head's centre (9, 9), in half pixels.
    const int dx = 2 * column + 1 - 18;
    const int dy = 2 * row + 1 - 18;
    const int distance = dx * dx + dy * dy;
    if (row < 9 || distance <= 16 * 16) {
        if (distance > 18 * 18) return kClear;
        if (distance > 16 * 16) return kRim;
        if (distance > 13 * 13) return kOutline;
        const bool eyeRow = row == 6 || row == 7;
        if (eyeRow && (column == 5 || column == 6 || column == 11 || column == 12)) return kEye;
        return fill;
    }
    // The point narrows from the head's width at row 9 to one pixel pair at the bottom.
    const int halfWidth = (kMobIconHeight - row) * 16 / (kMobIconHeight - 9);
    const int across = dx < 0 ? -dx : dx;
    if (across > halfWidth) return kClear;
    if (across > halfWidth - 3 || row == kMobIconHeight - 1) return kOutline;
    return fill;
}

MobList BuildMobList(const CGame& game) {
    MobList list;
    const int spots = std::min(game.mobSpotCount, kMaxMobSpots);
    for (int i = 0; i < spots && list.count < kMaxMobListNames; ++i) {
        const MobType* mob = FindMobType(game.mobSpots[static_cast<size_t>(i)].mobType);
        if (mob == nullptr) continue;
        bool named = false;
        for (int k = 0; k < list.count && !named; ++k) {
            named = std::strcmp(list.rows[k]->name, mob->name) == 0;
        }
        if (!named) list.rows[list.count++] = mob;
    }
    return list;
}
