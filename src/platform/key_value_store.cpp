// The registry stand-in: values kept as lines "key\name = n:123" or "key\name = s:text" in one
// file, read leniently (damaged lines are skipped) and written atomically.
//
// Names are written with '%', '=', '#', blanks and control bytes as %XX so that the first '='
// of a line always separates and no value line reads as a comment; text values escape '\' as
// "\\", line feed as "\n", carriage return as "\r" and other control bytes as "\xHH".
#include "platform/key_value_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// Settings live in memory as one sorted map from joined names to typed strings, and the file is
// just that map written out in escaped form. Loading reads the whole file, splits it into lines,
// and lets each line pass through the unescape helpers, whose empty result drops that line alone.
// Getters and setters touch only the map, so a change reaches the disk when Save is called and not
// before. Save builds the text with Text, makes the folders, and replaces the file by renaming a
// finished temporary over it.
constexpr char kHex[] = "0123456789ABCDEF";

// Takes both letter cases, although the escapers write upper case, so hand-edited files load too.
// -1 marks anything else, and callers must test for it before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Works byte by byte through unsigned char, so that bytes from 0x80 up are not taken for negative
// control codes and pass unchanged. A space becomes %20: 0x20 gives the digits 2 and 0.
std::string EscapeName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || c == '=' || c == ' ' || c == '#' || u < 0x20 || u == 0x7F) {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes EscapeName and refuses what it would never have left bare: '=', a blank or a control
// byte. An empty name is refused as well, so a line starting with '=' is dropped.
std::optional<std::string> UnescapeName(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "a%2" the '%' is at 1, and 1 + 2 reaches
            // the size 3, so the name is rejected.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '=' || c == ' ' || static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// The backslash itself has to be escaped, or a text holding a backslash followed by n would come
// back as a line feed.
std::string EscapeText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapeText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A raw tab is accepted, though EscapeText writes it as \x09; other raw control bytes mark
        // the line as damaged.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                if (i + 2 >= text.size()) return std::nullopt;
                const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The stored form of a value ("n:123" or "s:text", unescaped) from its written form, or
// nothing when the written form is damaged.
std::optional<std::string> ParseValue(std::string_view text) {
    // The type letter and colon must come first, and blanks after the colon belong to the value:
    // "s: a" is a text that starts with a blank.
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    if (text[0] == 'n') {
        uint32_t number = 0;
        if (body.empty()) return std::nullopt;
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), number);
        // The digits must fill the whole body and fit 32 bits, so "12x", "-1" and "4294967296" are
        // all rejected.
        if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
        // Printing the number again gives one stored form: "n:007" is kept as "n:7".
        return "n:" + std::to_string(number);
    }
    if (text[0] == 's') {
        std::optional<std::string> value = UnescapeText(body);
        if (!value) return std::nullopt;
        return "s:" + *value;
    }
    return std::nullopt;
}

// Builds the map key used by every getter and setter. Only the joined form is stored, so key "A\B"
// with name "C" and key "A" with name "B\C" reach the same entry.
std::string FullName(const std::string& key, const std::string& name) {
    return key + "\\" + name;
}

// Makes missing parents first by calling itself on the part before the last slash. For "/a/b" with
// neither present, it makes "/a", then "/a/b"; the slash > 0 test ends the climb at the root.
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) {
        return false;
    }
    // EEXIST counts as success because another process may make the folder between the stat and
    // this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// write may take fewer bytes than asked, so this goes on from where the last call stopped; a call
// interrupted by a signal is repeated.
bool WriteWhole(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    Load();
}

void KeyValueStore::Load() {
    values_.clear();
    if (path_.empty()) return;
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    // A file that cannot be opened leaves the store empty without an error, as on a first run.
    if (file == nullptr) return;
    std::string content;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
    std::fclose(file);
    LoadText(content);
}

void KeyValueStore::LoadText(std::string_view content) {
    values_.clear();
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        // Lets files with CRLF line ends load; a '\r' inside a text value is written as an escape
        // and is not affected.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view name = line.substr(0, eq);
        std::string_view value = line.substr(eq + 1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        const std::optional<std::string> fullName = UnescapeName(name);
        const std::optional<std::string> stored = ParseValue(value);
        if (!fullName || !stored) continue;
        // When a name occurs twice, the last good line wins.
        values_[*fullName] = *stored;
    }
}

std::optional<uint32_t> KeyValueStore::GetNumber(const std::string& key,
                                                 const std::string& name) const {
    const auto it = values_.find(FullName(key, name));
    // A text under this name gives nothing instead of being converted.
    if (it == values_.end() || it->second.rfind("n:", 0) != 0) return std::nullopt;
    uint32_t number = 0;
    const std::string& s = it->second;
    // The result needs no check: SetNumber and ParseValue both store digits that std::to_string
    // made from a uint32_t.
    std::from_chars(s.data() + 2, s.data() + s.size(), number);
    return number;
}

void KeyValueStore::SetNumber(const std::string& key, const std::string& name, uint32_t value) {
    values_[FullName(key, name)] = "n:" + std::to_string(value);
}

std::optional<std::string> KeyValueStore::GetText(const std::string& key,
                                                  const std::string& name) const {
    const auto it = values_.find(FullName(key, name));
    if (it == values_.end() || it->second.rfind("s:", 0) != 0) return std::nullopt;
    return it->second.substr(2);
}

// Replaces whatever was there, a number included. The prefix keeps types apart even for a text
// such as "n:5", which is stored as "s:n:5".
void KeyValueStore::SetText(const std::string& key, const std::string& name,
                            const std::string& value) {
    values_[FullName(key, name)] = "s:" + value;
}

void KeyValueStore::Remove(const std::string& key, const std::string& name) {
    values_.erase(FullName(key, name));
}

// The map is sorted, so equal values give equal text whatever order they were set in.
std::string KeyValueStore::Text() const {
    std::string content = "# Kestrovia settings: key\\name = n:number or s:text\n";
    for (const auto& [fullName, stored] : values_) {
        content += EscapeName(fullName);
        content += " = ";
        if (stored.rfind("s:", 0) == 0) {
            content += "s:" + EscapeText(std::string_view(stored).substr(2));
        } else {
            content += stored;
        }
        content += '\n';
    }
    return content;
}

bool KeyValueStore::Save() const {
    if (path_.empty()) return true;  // kept in memory only
    const std::string content = Text();

    const size_t slash = path_.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path_.substr(0, slash))) {
        return false;
    }
    // Write a temporary file beside the target and rename it over, so that a crash leaves
    // either the old file or the new one.
    const std::string temp = path_ + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The data is forced to disk before the rename, so the final name does not come to point at
    // contents still unwritten. close runs even after a failed write, so the descriptor is
    // released on every path.
    const bool written = WriteWhole(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path_.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Tries the override folder, then the XDG folder, then the home folder, from HOME or else the
// password database. If no home is found the path is empty, which makes a store that stays in
// memory.
std::string DefaultKeyValueStorePath() {
    // An unset variable and an empty one both come back as an empty string, so both fall through
    // to the next choice.
    const auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    const std::string configDir = env("KESTROVIA_CONFIG_DIR");
    if (!configDir.empty()) return configDir + "/settings.reg";
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const std::string xdg = env("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/kestrovia/settings.reg";
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            home = pw->pw_dir;
        }
    }
    if (home.empty()) return "";
    return home + "/.config/kestrovia/settings.reg";
}

}  // namespace platform
