// Reading the client's settings: the embedded defaults, then client.cfg of the data root.
#include "core/client_config.h"

#include <charconv>
#include <cstring>

#include "config/defaults_cfg.h"
#include "core/game.h"
#include "net/net.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {

// Narrows the view from both ends without copying, so the result points into the caller's text and
// lives only as long as it. Text of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
    // The carriage return counts as blank so that files with CRLF line ends read the same; the
    // newline is already gone when a line gets here.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number, or hexadecimal with 0x, within [low, high].
bool ParseNumber(std::string_view text, int64_t low, int64_t high, int64_t& out) {
    // The sign is taken off before the prefix is looked for, so "-0x10" gives -16. A bare "0x" is
    // too short to count as a prefix and then fails as a decimal, because the parse stops at the
    // x.
    int base = 10;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up: "12a" stops at the a and is refused, as are an empty text
    // and a number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    // Keeps the conversion to signed, and the negation, within int64_t.
    if (value > static_cast<uint64_t>(INT64_MAX)) return false;
    const int64_t signedValue =
        negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    if (signedValue < low || signedValue > high) return false;
    out = signedValue;
    return true;
}

// Takes exactly two hexadecimal digits per key byte, first byte first, with no prefix or
// separators: "1F" becomes 31. A failure midway leaves the earlier bytes overwritten, which is
// harmless because ApplyConfigText passes in a copy.
bool ParseKey(std::string_view text, ScrambleKey& key) {
    if (text.size() != key.size() * 2) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        uint32_t byte = 0;
        const char* first = text.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // A pair with only one valid digit, such as "1g", parses without an error but ends early;
        // the end check catches it.
        if (error != std::errc() || end != first + 2) return false;
        key[i] = static_cast<uint8_t>(byte);
    }
    return true;
}

// Checks the length alone, not the form of the address. At most 15 characters fit, since the
// field's last byte must stay zero as the terminator.
bool ParseAddress(std::string_view text, ClientConfig& config) {
    if (text.empty() || text.size() >= sizeof config.loginServerAddress) return false;
    std::memset(config.loginServerAddress, 0, sizeof config.loginServerAddress);
    std::memcpy(config.loginServerAddress, text.data(), text.size());
    return true;
}

// A text setting of at least one character that fits its field with a terminator.
template <size_t N>
bool ParseText(std::string_view text, char (&field)[N]) {
    if (text.empty() || text.size() >= N) return false;
    // Clearing first removes the tail of a longer earlier value and supplies the terminator.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size());
    return true;
}

// One numeric setting: where it goes and its range.
template <typename Field>
bool SetNumber(std::string_view text, int64_t low, int64_t high, Field& field) {
    int64_t value = 0;
    if (!ParseNumber(text, low, high, value)) return false;
    // The cast keeps the value only if low and high lie within the range of Field; each row of
    // kSettings must see to that.
    field = static_cast<Field>(value);
    return true;
}

// One row per accepted key. apply parses the value into its field and returns false when the value
// is unusable; the lambdas capture nothing, so they convert to plain function pointers.
struct Setting {
    const char* key;
    bool (*apply)(std::string_view value, ClientConfig& config);
    bool secret;  // a bad value is not repeated in the message
};

constexpr int64_t kI32Min = INT32_MIN;
constexpr int64_t kI32Max = INT32_MAX;
constexpr int64_t kU32Max = UINT32_MAX;

// A new setting needs a row here, or its key is reported as unknown. Keys match exactly, including
// case.
constexpr Setting kSettings[] = {
    {"login_server_address", [](std::string_view v, ClientConfig& c) { return ParseAddress(v, c); },
     false},
    {"login_server_port",
     [](std::string_view v, ClientConfig& c) { return SetNumber(v, 1, 65535, c.loginServerPort); },
     false},
    {"scramble_key", [](std::string_view v, ClientConfig& c) { return ParseKey(v, c.scrambleKey); },
     true},
    {"join_key_byte",
     [](std::string_view v, ClientConfig& c) { return SetNumber(v, 0, 255, c.joinKeyByte); },
     false},
    {"join_check_value_1",
     [](std::string_view v, ClientConfig& c) {
         return SetNumber(v, 0, kU32Max, c.joinCheckValue1);
     },
     false},
    {"join_check_value_2",
     [](std::string_view v, ClientConfig& c) {
         return SetNumber(v, 0, kU32Max, c.joinCheckValue2);
     },
     false},
    {"client_version_1",
     [](std::string_view v, ClientConfig& c) {
         return SetNumber(v, kI32Min, kI32Max, c.clientVersion[0]);
     },
     false},
    {"client_version_2",
     [](std::string_view v, ClientConfig& c) {
         return SetNumber(v, kI32Min, kI32Max, c.clientVersion[1]);
     },
     false},
    {"client_version_3",
     [](std::string_view v, ClientConfig& c) {
         return SetNumber(v, kI32Min, kI32Max, c.clientVersion[2]);
     },
     false},
    {"download_page",
     [](std::string_view v, ClientConfig& c) { return ParseText(v, c.downloadPage); }, false},
};

}  // namespace

void ApplyConfigText(std::string_view text, std::string_view source, ClientConfig& config,
                     std::vector<std::string>& problems) {
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        // A last line without a newline leaves an empty rest, which ends the loop.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the one an editor shows.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        // A # starts a comment only at the beginning of a line; after a value it is part of that
        // value.
        if (line.empty() || line.front() == '#') continue;
        const std::string where = std::string(source) + ":" + std::to_string(lineNumber) + ": ";
        // The first equals sign divides the line, so "download_page = a?b=c" keeps "a?b=c" as its
        // value.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(where + "'key = value' expected; line ignored");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        const Setting* setting = nullptr;
        for (const Setting& row : kSettings) {
            if (key == row.key) setting = &row;
        }
        if (setting == nullptr) {
            problems.push_back(where + "unknown setting '" + std::string(key) + "' ignored");
            continue;
        }
        // The value is applied to a copy that replaces config only on success, so a parser that
        // fails halfway cannot leave a mixed setting. When a key is repeated, the last usable line
        // wins.
        ClientConfig changed = config;
        if (!setting->apply(value, changed)) {
            problems.push_back(where + "bad value for '" + std::string(key) + "'" +
                               (setting->secret ? "" : " ('" + std::string(value) + "')") +
                               "; the previous value is kept");
            continue;
        }
        config = changed;
    }
}

// Fields that the embedded text does not set keep the initial values of ClientConfig. Messages
// about that text stay in the local list and are not passed on.
ClientConfig DefaultClientConfig() {
    ClientConfig config;
    std::vector<std::string> problems;
    ApplyConfigText(kDefaultsCfgText, "defaults.cfg", config, problems);
    return config;
}

ClientConfig LoadClientConfig(const platform::FileSystem& files,
                              std::vector<std::string>& problems) {
    ClientConfig config = DefaultClientConfig();
    // A file that cannot be read gives no text and no message, and the defaults stand. Otherwise
    // only the keys it names change.
    if (const std::optional<std::string> text = files.ReadText("client.cfg")) {
        ApplyConfigText(*text, "client.cfg", config, problems);
    }
    return config;
}

void LoadClientConfig(CGame& game) {
    std::vector<std::string> problems;
    // The settings are stored even when some lines were refused, as each bad line costs only its
    // own setting. This call also fills the list that the loop below prints.
    SetClientConfig(game, ::LoadClientConfig(game.host.files(), problems));
    for (const std::string& problem : problems) game.host.DebugOutput("settings: " + problem);
}
