// Named integer and text values grouped under keys, kept in one file: what the game would keep
// in the registry. Loaded when made, written by Save.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
  public:
    // An empty path keeps the values in memory only (the headless backend and tests).
    explicit KeyValueStore(std::string path);

    std::optional<uint32_t> GetNumber(const std::string& key, const std::string& name) const;
    void SetNumber(const std::string& key, const std::string& name, uint32_t value);
    std::optional<std::string> GetText(const std::string& key, const std::string& name) const;
    void SetText(const std::string& key, const std::string& name, const std::string& value);
    void Remove(const std::string& key, const std::string& name);

    // Replaces every value by those of a store file's text: "key\name = n:number" or
    // "= s:text" lines with escapes; comments, blank and damaged lines are skipped.
    void LoadText(std::string_view content);
    // The store file's text of every value, which LoadText reads back to the same values.
    std::string Text() const;

    // Writes every value to the file (folders made first). False when it cannot be written.
    bool Save() const;
    const std::string& Path() const { return path_; }

  private:
    void Load();

    std::string path_;
    std::map<std::string, std::string> values_;  // "key\name" -> "n:123" or "s:text"
};

// The default store file: $XDG_CONFIG_HOME/kestrovia/settings.reg, or ~/.config/...;
// KESTROVIA_CONFIG_DIR overrides the folder.
std::string DefaultKeyValueStorePath();

}  // namespace platform
