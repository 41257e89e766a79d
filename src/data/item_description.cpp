// Item texts: the shown name with count, effect prefix and upgrade level, and the description
// lines decoded from the item's attribute word.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/game.h"
#include "data/data.h"

namespace {

// Names that start with one of these are drawn in the highlight colour. Each entry is a
// prefix: some stop short of a whole item name on purpose.
constexpr const char* kSpecialNamePrefixes[] = {"AcientTablet",
                                                "NecklaceOf",
                                                "DarkElfBow",
                                                "DarkExecutor",
                                                "The_Devastator",
                                                "DemonSlaye",
                                                "LightingBlad",
                                                "5thAnniversar",
                                                "RubyRing",
                                                "SapphireRing",
                                                "Ringof",
                                                "MagicNecklace",
                                                "MagicWand(M.Shield)",
                                                "MagicWand(MS30-LLF)",
                                                "Merien",
                                                "BerserkWand",
                                                "ResurWand",
                                                "Blood",
                                                "Swordof",
                                                "StoneOf",
                                                "ZemstoneofSacrifice",
                                                "StormBringer",
                                                "Aresden",
                                                "Elvine",
                                                "EmeraldRing",
                                                "Excaliber",
                                                "Xelima",
                                                "Kloness",
                                                "aHero",
                                                "eHero",
                                                "Power",
                                                "Neck"};
// Descriptions made from bare fields (the message handlers') leave out the last two.
constexpr size_t kFieldSpecialPrefixes = std::size(kSpecialNamePrefixes) - 2;

// The four stat pendants add their bonus value to the upgrade level shown.
constexpr std::string_view kPendantPrefix = "AngelicPandent";

// A description line: `before`, then the effect value times `multiplier` and `after` when
// the multiplier is not 0. A null `before` is no line at all.
struct EffectLine {
    const char* before = nullptr;
    int multiplier = 0;
    const char* after = "";
};

struct PrimaryEffect {
    const char* prefix;  // put in front of the shown name
    EffectLine line;
};

// By primary effect kind (bits 20 to 23), 0 to 15.
constexpr PrimaryEffect kPrimaryEffects[16] = {
    {"", {}},
    {"Critical ", {"Critical Hit Damage+", 1}},
    {"Poisoning ", {"Poison Damage+", 5}},
    {"Righteous ", {}},
    {"", {}},
    {"Agile ", {"Attack Speed -1"}},
    {"Light ", {"", 4, "% light"}},
    {"Sharp ", {"Damage added"}},
    {"Strong ", {"Endurance +", 7, "%"}},
    {"Ancient ", {"Extra Damage added"}},
    {"Special ", {"Magic Casting Probability+", 3, "%"}},
    {"Mana Converting ", {"Replace ", 1, "% damage to mana"}},
    {"Critical ", {"Crit Increase Chance ", 1, "%"}},
    {"", {}},
    {"", {}},
    {"", {}},
};

// By secondary effect kind (bits 12 to 15), 0 to 15; kinds 13 to 15 give an empty line.
constexpr EffectLine kSecondaryEffects[16] = {
    {},
    {"Poison Resistance+", 7, "%"},
    {"Hitting Probability+", 7},
    {"Defense Ratio+", 7},
    {"HP recovery ", 7, "%"},
    {"SP recovery ", 7, "%"},
    {"MP recovery ", 7, "%"},
    {"Magic Resistance+", 7, "%"},
    {"Physical Absorption+", 3, "%"},
    {"Magic Absorption+", 3, "%"},
    {"Consecutive Attack Damage+", 1},
    {"Experience+", 10, "%"},
    {"Gold+", 10, "%"},
    {""},
    {""},
    {""},
};

uint32_t Field(uint32_t attribute, uint32_t mask, int shift) {
    return (attribute & mask) >> shift;
}

void Append(ItemText& out, const char* text) {
    const size_t used = std::strlen(out);
    std::snprintf(out + used, sizeof out - used, "%s", text);
}

void AppendLine(ItemText& out, const EffectLine& line, uint32_t value) {
    if (line.before == nullptr) return;
    ItemText text;
    if (line.multiplier == 0) {
        std::snprintf(text, sizeof text, "%s", line.before);
    } else {
        std::snprintf(text, sizeof text, "%s%d%s", line.before,
                      static_cast<int>(value) * line.multiplier, line.after);
    }
    Append(out, text);
}

bool HasSpecialPrefix(const char* internalName, size_t prefixes) {
    for (size_t i = 0; i < prefixes; ++i) {
        const char* const prefix = kSpecialNamePrefixes[i];
        if (std::strncmp(internalName, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

// The shown name of an internal name: the first exact match of the item-name table, else the
// internal name itself.
const char* FindItemDisplayName(const DataState& data, const char* internalName) {
    for (const auto& entry : data.itemNames) {
        if (entry != nullptr && std::strcmp(entry->name, internalName) == 0) {
            return entry->displayName;
        }
    }
    return internalName;
}

// Empties the outputs and decides the highlight from the name alone.
void BeginItemDescription(DataState& data, const char* internalName, bool fromFields,
                          ItemText& name, ItemText& line1, ItemText& line2) {
    data.specialItemName = 0;
    name[0] = line1[0] = line2[0] = '\0';
    const size_t prefixes = fromFields ? kFieldSpecialPrefixes : std::size(kSpecialNamePrefixes);
    if (HasSpecialPrefix(internalName, prefixes)) data.specialItemName = 1;
}

// The effect prefix and lines, then the upgrade level.
void FinishItemDescription(DataState& data, const char* internalName, uint32_t attribute,
                           int32_t bonus, ItemText& name, ItemText& line1, ItemText& line2) {
    const uint32_t primary = Field(attribute, ITEM_ATTR_PRIMARY_KIND, 20);
    const uint32_t secondary = Field(attribute, ITEM_ATTR_SECONDARY_KIND, 12);
    const uint32_t primaryValue = Field(attribute, ITEM_ATTR_PRIMARY_VALUE, 16);
    const uint32_t secondaryValue = Field(attribute, ITEM_ATTR_SECONDARY_VALUE, 8);
    if (primary != 0 || secondary != 0) {
        data.specialItemName = 1;
        if (primary != 0) {
            ItemText prefixed;
            std::snprintf(prefixed, sizeof prefixed, "%s%s", kPrimaryEffects[primary].prefix, name);
            std::memcpy(name, prefixed, sizeof name);
            AppendLine(line1, kPrimaryEffects[primary].line, primaryValue);
            if (secondary != 0) AppendLine(line2, kSecondaryEffects[secondary], secondaryValue);
        } else {
            AppendLine(line1, kSecondaryEffects[secondary], secondaryValue);
        }
    }

    int32_t level = static_cast<int32_t>(Field(attribute, ITEM_ATTR_UPGRADE, 28));
    if (std::string_view(internalName).starts_with(kPendantPrefix)) level += bonus;
    // A level of 0 or below shows nothing: a "+-n" suffix would mean nothing to the player.
    if (level <= 0) return;
    const size_t length = std::strlen(name);
    if (length >= 2 && name[length - 2] == '+') {
        // The shown name carries a level already: the two are added up.
        const char last[2] = {name[length - 1], '\0'};
        name[length - 2] = '\0';
        ItemText merged;
        std::snprintf(merged, sizeof merged, "%s+%d", name, level + std::atoi(last));
        std::memcpy(name, merged, sizeof name);
        return;
    }
    ItemText suffix;
    std::snprintf(suffix, sizeof suffix, "+%d", level);
    Append(name, suffix);
}

// A whole item; line3, when given, takes the completion of a crafted item.
void DescribeItem(DataState& data, const CItem& item, ItemText& name, ItemText& line1,
                  ItemText& line2, ItemText* line3) {
    BeginItemDescription(data, item.name, false, name, line1, line2);
    if (line3 != nullptr) (*line3)[0] = '\0';
    const char* const displayName = FindItemDisplayName(data, item.name);

    if ((item.attribute & ITEM_ATTR_CRAFTED) != 0) {
        data.specialItemName = 1;
        std::snprintf(name, sizeof name, "%s", displayName);
        const bool hasValues =
            (item.attribute & (ITEM_ATTR_SECONDARY_VALUE | ITEM_ATTR_PRIMARY_VALUE)) != 0;
        const int quality = item.craftQuality;
        if (item.kind == ITEM_KIND_MATERIAL) {
            std::snprintf(line1, sizeof line1, "Purity: %d%%", quality);
        } else if (line3 != nullptr) {
            // The market tooltip shows the completion always, on a line of its own.
            std::snprintf(*line3, sizeof *line3, "Completion: %d%%",
                          item.equipPosition == 11 ? quality : quality + 100);
        } else if (item.equipPosition == 11) {
            std::snprintf(line1, sizeof line1, "Completion: %d%%", quality);
        } else if (!hasValues) {
            std::snprintf(line1, sizeof line1, "Completion: %d%%", quality + 100);
        }
    } else if (item.count == 1) {
        std::snprintf(name, sizeof name, "%s", displayName);
    } else {
        std::snprintf(name, sizeof name, "%d %s", static_cast<int>(item.count), displayName);
    }
    FinishItemDescription(data, item.name, item.attribute, item.bonusValue, name, line1, line2);
}

}  // namespace

void CGame::GetItemDescription(const CItem& item, ItemText& name, ItemText& line1,
                               ItemText& line2) {
    DescribeItem(*this, item, name, line1, line2, nullptr);
}

void CGame::GetItemDescriptionWithQuality(const CItem& item, ItemText& name, ItemText& line1,
                                          ItemText& line2, ItemText& line3) {
    DescribeItem(*this, item, name, line1, line2, &line3);
}

void CGame::GetItemDescriptionFromFields(const char* itemName, uint32_t attribute, ItemText& name,
                                         ItemText& line1, ItemText& line2, int32_t bonus) {
    // The name comes from a message: at most a whole name field is looked at.
    char internalName[kItemNameChars + 1] = {};
    if (itemName != nullptr) std::strncpy(internalName, itemName, kItemNameChars);
    BeginItemDescription(*this, internalName, true, name, line1, line2);
    std::snprintf(name, sizeof name, "%s", FindItemDisplayName(*this, internalName));
    FinishItemDescription(*this, internalName, attribute, bonus, name, line1, line2);
}

void ItemShownName(CGame& game, const CItem& item, ItemText& name) {
    ItemText line1, line2;
    game.GetItemDescription(item, name, line1, line2);
}
