// The client-side equip check: the item whitelist of the two Dark Knight event maps and the
// stats that the high-end weapons and wands need.
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/game.h"

namespace {

// Locations that count as the event maps: compared over these characters only.
constexpr std::string_view kEventMapPrefixes[] = {"EventDk", "evento14"};

// The only items that may be worn on the event maps, compared as whole names.
constexpr std::string_view kEventMapItems[] = {
    "DarkKnightHauberk",    "DarkKnightFullHelm",   "DarkKnightLeggings", "DarkKnightPlateMail",
    "DarkMageHauberk",      "DarkMageChainMail",    "DarkMageLeggings",   "DarkMageRobe",
    "DarkMageLedderArmor",  "DarkMageScaleMail",    "DarkKnightHauberkW", "DarkKnightFullHelmW",
    "DarkKnightLeggingsW",  "DarkKnightPlateMailW", "DarkMageHauberkW",   "DarkMageChainMailW",
    "DarkMageLeggingsW",    "DarkMageRobeW",        "SangAhFlameberge",   "DarkKnightFlameberge",
    "DarkKnightGreatSword", "DarkKnightFlamebergW", "SangAhGiantSword",   "DarkKnightGiantSword",
    "BlackKnightTemple",    "DarkKnightHammer",     "DarkKnightBHammer",  "DarkKnightBBHammer",
    "DarkMageMagicStaff",   "DarkMageMagicStaffW",  "DarkMageMagicWand",  "BlackMageTemple",
    "DarkKnightRapier",     "DarkMageHat(W)",       "DarkMageHat(M)",
};
// Ties the list to its expected length: adding or dropping a name stops the build until this
// number is changed too.
static_assert(std::size(kEventMapItems) == 35);

constexpr char kEventMapRefusal[] = "En este mapa solo puedes usar Items DK";

// Effective stats needed by a group of items; 0 = not checked.
struct StatNeeds {
    // The rows of kRequirements fill these by position, so the order of the four fields matters:
    // {0, 65, 200, 0} asks for 65 intl and 200 dex, and leaves str and mag unchecked.
    int str = 0;
    int intl = 0;
    int dex = 0;
    int mag = 0;
};

// The name must match in full, so the (MS.30) and (MS.10) forms of one wand each need a row of
// their own.
struct Requirement {
    std::string_view name;
    StatNeeds needs;
    const char* refusal;
};

// These texts repeat the thresholds by hand. A change to the numbers of a row needs a matching
// change to its text, because nothing compares the two.
constexpr char k65Int200Dex[] = "You need 65 int and 200 dex to equip";
constexpr char k99Int99Mag[] = "You need 99 int and 99 mag to equip";
constexpr char k200Str200Dex[] = "You need 200 str and 200 dex to equip";
constexpr char k200Int200Mag[] = "You need 200 int and 200 mag to equip";
constexpr char k100Int200Mag[] = "You need 100 int and 200 mag to equip";
constexpr char k200Dex[] = "You need 200 dex to equip";
constexpr char k100Dex[] = "You need 100 dex to equip";
constexpr char k150Dex[] = "You need 150 dex to equip";

// Whole names, looked up in this order.
constexpr Requirement kRequirements[] = {
    {"StormBringer", {0, 65, 200, 0}, k65Int200Dex},
    {"ResurWand(MS.30)", {0, 99, 0, 99}, k99Int99Mag},
    {"ResurWand(MS.10)", {0, 99, 0, 99}, k99Int99Mag},
    {"PowerHeroSword", {200, 0, 200, 0}, k200Str200Dex},
    {"StripIceHammer", {200, 0, 200, 0}, k200Str200Dex},
    {"AresdenStormBringer", {0, 65, 200, 0}, k65Int200Dex},
    {"ElvineStormBringer", {0, 65, 200, 0}, k65Int200Dex},
    {"PowerHeroWand", {0, 200, 0, 200}, k200Int200Mag},
    {"BerserkWand(MS.30)", {0, 200, 0, 200}, k200Int200Mag},
    {"BerserkWand(MS.10)", {0, 200, 0, 200}, k200Int200Mag},
    {"PkssWand(MS.40)", {0, 200, 0, 200}, k200Int200Mag},
    {"BlackZWand(MS.32)", {0, 200, 0, 200}, k200Int200Mag},
    {"PkssWand(MS.20)", {0, 200, 0, 200}, k200Int200Mag},
    {"KlonessWand(MS.30)", {0, 100, 0, 200}, k100Int200Mag},
    {"KlonessWand(MS.10)", {0, 100, 0, 200}, k100Int200Mag},
    {"PkssBarbarian", {0, 0, 200, 0}, k200Dex},
    {"PkssBlade", {0, 0, 200, 0}, k200Dex},
    {"PkssAxe", {0, 0, 200, 0}, k200Dex},
    {"KlonessBlade", {0, 0, 200, 0}, k200Dex},
    {"KlonessAxe", {0, 0, 200, 0}, k200Dex},
    {"BlackHammer", {0, 0, 200, 0}, k200Dex},
    {"BlackDevastator", {0, 0, 100, 0}, k100Dex},
    {"The_Devastator", {0, 0, 100, 0}, k100Dex},
    {"AresElfBow", {0, 0, 100, 0}, k100Dex},
    {"ElvinElfBow", {0, 0, 100, 0}, k100Dex},
    {"DarkElfBow", {0, 0, 100, 0}, k100Dex},
    {"DarkExecutor", {0, 0, 100, 0}, k100Dex},
    {"LightingBlade", {0, 0, 150, 0}, k150Dex},
    {"DemonSlayer", {0, 0, 150, 0}, k150Dex},
    {"GiantBattleHammer", {0, 0, 150, 0}, k150Dex},
};

// N is deduced from the array, so the scan follows the list's length. The comparison is exact in
// length and case: "DarkMageRobe" does not match "DarkMageRobeW".
template <size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
    for (const std::string_view listed : names) {
        if (listed == name) return true;
    }
    return false;
}

// A stat passes at its threshold; a stat the row does not name always passes.
bool Meets(int64_t effective, int need) {
    // Zero is tested first, so an unchecked stat passes even if penalties pull its sum below 0.
    return need == 0 || effective >= need;
}

}  // namespace

// Returns 1 when the item may be worn and 0 when not. A bad index or an empty slot is refused
// without a word; a refusal by map or stats also adds an event line.
int CGame::CheckEquipRestrictions(int8_t bagIndex) {
    if (bagIndex < 0 || static_cast<size_t>(bagIndex) >= bagItems.size()) return 0;
    const CItem* const item = bagItems[static_cast<size_t>(bagIndex)].get();
    if (item == nullptr) return 0;
    // The length is capped at the array size, so a name without a terminator is not read past its
    // field. The view borrows the item's own characters.
    const std::string_view name(item->name, strnlen(item->name, sizeof item->name));

    const std::string_view location(locationName, strnlen(locationName, sizeof locationName));
    bool onEventMap = false;
    for (const std::string_view prefix : kEventMapPrefixes)
        onEventMap |= location.starts_with(prefix);
    // The map rule comes before the stat rule: a StormBringer on an event map gets the map
    // refusal, however high the player's stats are. Elsewhere the list is not consulted.
    if (onEventMap && !Contains(kEventMapItems, name)) {
        AddEventLine(kEventMapRefusal, kEventLineNotice, 1);
        return 0;
    }

    // The first row with this name decides, as both outcomes return from inside the loop; a second
    // row for the same name would have no effect.
    for (const Requirement& requirement : kRequirements) {
        if (requirement.name != name) continue;
        const StatNeeds& needs = requirement.needs;
        // Each sum is widened to 64 bits before adding, so large bonuses cannot overflow it. For
        // StormBringer, intelligence 50 with bonuses 10 and 5 gives 65 and passes, while a
        // dexterity sum of 199 fails the 200 needed.
        const bool passes = Meets(int64_t{strength} + bonusStr + rankBonusStr, needs.str) &&
                            Meets(int64_t{intelligence} + bonusInt + rankBonusInt, needs.intl) &&
                            Meets(int64_t{dexterity} + bonusDex + rankBonusDex, needs.dex) &&
                            Meets(int64_t{magic} + bonusMag + rankBonusMag, needs.mag);
        if (passes) return 1;
        // One text serves the whole row, so it names both stats even when only one falls short.
        AddEventLine(requirement.refusal, kEventLineNotice, 1);
        return 0;
    }
    // An item without a row has no stat needs here; the listed event map items all end at this
    // point.
    return 1;
}
