// The selected spell and the first five hot keys, kept between runs in the platform's
// key-value store (the registry's stand-in), each as its value plus 1 so that 0 means none.
#include <optional>
#include <string>

#include "core/game.h"
#include "platform/key_value_store.h"
#include "platform/platform.h"

namespace {

const std::string kShortcutKey = "Software\\Orvantique\\Kestrovia\\Settings";
constexpr int kStoredHotkeys = 5;
constexpr int64_t kLastSpell = 99;
constexpr int64_t kLastShortcut = 199;

std::string ShortcutName(int index) {
    return "ShortCut" + std::to_string(index);
}

// The field of a stored value: the value less 1 when that lies in 0..last, else -1.
int16_t FieldOfStored(uint32_t stored, int64_t last) {
    const int64_t value = static_cast<int64_t>(stored) - 1;
    return value >= 0 && value <= last ? static_cast<int16_t>(value) : int16_t{-1};
}

uint32_t StoredOfField(int16_t field, int64_t last) {
    return field >= 0 && field <= last ? static_cast<uint32_t>(field) + 1 : 0;
}

}  // namespace

void CGame::LoadRegistrySettings() {
    selectedMagic = -1;
    hotkeySelection = -1;
    // The sixth entry is never stored: it starts unbound like the others.
    for (int16_t& entry : hotkeys) entry = -1;

    const platform::KeyValueStore& store = host.store();
    const std::optional<uint32_t> magic = store.GetNumber(kShortcutKey, "Magic");
    if (!magic.has_value()) return;
    selectedMagic = FieldOfStored(*magic, kLastSpell);
    // The first value missing ends the reading: the later ones stay unbound.
    for (int i = 0; i < kStoredHotkeys; ++i) {
        const std::optional<uint32_t> shortcut = store.GetNumber(kShortcutKey, ShortcutName(i));
        if (!shortcut.has_value()) return;
        hotkeys[i] = FieldOfStored(*shortcut, kLastShortcut);
    }
}

void CGame::SaveRegistrySettings() {
    platform::KeyValueStore& store = host.store();
    store.SetNumber(kShortcutKey, "Magic", StoredOfField(selectedMagic, kLastSpell));
    for (int i = 0; i < kStoredHotkeys; ++i) {
        store.SetNumber(kShortcutKey, ShortcutName(i), StoredOfField(hotkeys[i], kLastShortcut));
    }
    // Like the registry, a store that cannot be written is not reported.
    store.Save();
}
