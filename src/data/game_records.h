// The game records: items, item names, spells, skills, manufacture recipes, the characters
// of the account, and the text lines of chat, floating texts and content pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

// Widths of the fixed text fields, in characters; each array holds one more for the
// terminator.
inline constexpr size_t kItemNameChars = 20;     // item, ingredient, recipe and skill names
inline constexpr size_t kDisplayNameChars = 50;  // the names shown for items
inline constexpr size_t kMagicNameChars = 30;
inline constexpr size_t kCharacterNameChars = 10;  // character and map names

inline constexpr int kItemEffectValues = 6;
inline constexpr int kBuildItemIngredients = 6;

// Bit fields of the item attribute word (CItem::attribute).
inline constexpr uint32_t ITEM_ATTR_CRAFTED = 0x00000001;
inline constexpr uint32_t ITEM_ATTR_SECONDARY_VALUE = 0x00000F00;
inline constexpr uint32_t ITEM_ATTR_SECONDARY_KIND = 0x0000F000;
inline constexpr uint32_t ITEM_ATTR_PRIMARY_VALUE = 0x000F0000;
inline constexpr uint32_t ITEM_ATTR_PRIMARY_KIND = 0x00F00000;
inline constexpr uint32_t ITEM_ATTR_UPGRADE = 0xF0000000;

// Item kinds (CItem::kind) that the client tells apart; any other kind is used up when used.
inline constexpr uint8_t ITEM_KIND_EQUIPMENT = 1;
inline constexpr uint8_t ITEM_KIND_CONSUMABLE = 3;  // used by a request, busy until answered
inline constexpr uint8_t ITEM_KIND_STACK = 5;       // a new one joins the stack of its name
inline constexpr uint8_t ITEM_KIND_ARROW = 6;       // stacked as kind 5
inline constexpr uint8_t ITEM_KIND_FOOD = 7;        // used by a request, busy until answered
inline constexpr uint8_t ITEM_KIND_POSITION = 8;    // used on a map position
inline constexpr uint8_t ITEM_KIND_INSTANT = 9;     // used by a request, never busy
inline constexpr uint8_t ITEM_KIND_TOOL = 10;       // kept while it lasts (anvils, bowls, slates)
inline constexpr uint8_t ITEM_KIND_ON_ITEM = 11;    // used on another bag item
inline constexpr uint8_t ITEM_KIND_MATERIAL = 12;   // crafted material: its quality is purity

// Copies a text into a fixed field: the field is cleared first, so a shorter text leaves no
// trace of a longer one, and a text that does not fit is cut to the field's width.
template <size_t N>
void CopyTextField(char (&field)[N], std::string_view text) {
    static_assert(N > 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// One item wherever it lies: bag, warehouse, shop list, another player's stall, the ground.
// Copied as a whole value where a list keeps its own copy.
class CItem {
  public:
    // Fields that every creator sets start at 0 as well, so nothing reads an unset value.
    CItem() = default;
    virtual ~CItem() = default;
    CItem(const CItem&) = default;
    CItem& operator=(const CItem&) = default;

    char name[kItemNameChars + 1] = {};  // internal name: the key of names and equip rules
    uint8_t kind = 0;                    // ITEM_KIND_ above
    uint8_t equipPosition = 0;           // index into the equipped items; 0 not wearable
    uint8_t colour = 0;                  // tint of the item sprite
    uint8_t attackSpeed = 0;
    uint8_t gender = 0;  // 0 any, 1 male only, 2 female only
    int16_t levelLimit = 0;
    int16_t sprite = 0;
    int16_t spriteFrame = 0;
    int16_t bagX = 0;  // position inside the bag panel
    int16_t bagY = 0;
    int16_t craftQuality = 0;  // purity, or completion of a crafted item
    int16_t bonusValue = 0;
    // Weapons: damage dice (count, faces, added) against small and against large targets.
    // Armour: defence percentage, the kind of stat required and the value required.
    int16_t effectValues[kItemEffectValues] = {};
    int32_t endurance = 0;
    int32_t maxEndurance = 0;
    int32_t price = 0;
    int32_t weight = 0;  // hundredths of a stone
    int32_t count = 0;   // stack count; 1 for a single item
    uint32_t attribute = 0;
    int16_t warehousePage = 0;
};

// One line of the item-name file: the internal name and the name shown to the player.
class CItemName {
  public:
    CItemName() = default;
    virtual ~CItemName() = default;

    char name[kItemNameChars + 1] = {};
    char displayName[kDisplayNameChars + 1] = {};
};

// One spell definition. A '-' in the name is shown as a blank by the spell dialogs.
class CMagic {
  public:
    CMagic() = default;
    virtual ~CMagic() = default;

    char name[kMagicNameChars + 1] = {};
    int32_t manaCost = 0;
    int32_t intRequired = 0;  // Int needed to learn it
    int32_t price = 0;        // learning cost in gold
    int32_t extraValue = 0;   // kept as read; the client does not use it
    uint8_t inShop = 0;       // 1 when the magic shop lists it
};

// One skill definition and the player's level in it.
class CSkill {
  public:
    CSkill() = default;
    virtual ~CSkill() = default;

    char name[kItemNameChars + 1] = {};
    int32_t level = 0;     // the player's ability, percent
    int32_t isUsable = 0;  // 1 when it can be used from the skill dialog
    uint8_t useKind = 0;   // kinds 0 and 2 send the use request from the skill dialog
};

// One manufacture recipe. Copied as a whole into the list of recipes the bag can make now.
class CBuildItem {
  public:
    CBuildItem() = default;
    virtual ~CBuildItem() = default;
    CBuildItem(const CBuildItem&) = default;
    CBuildItem& operator=(const CBuildItem&) = default;

    int32_t canBuild = 0;  // 1 when every ingredient check passed
    char name[kItemNameChars + 1] = {};
    int32_t skillLevel = 0;  // manufacturing level required
    int32_t maxSkillLevel = 0;
    int32_t resultSprite = 0;
    int32_t resultSpriteFrame = 0;
    char ingredientNames[kBuildItemIngredients][kItemNameChars + 1] = {};
    int32_t ingredientCounts[kBuildItemIngredients] = {};   // 0: no ingredient in this place
    int32_t ingredientPresent[kBuildItemIngredients] = {};  // 1: the bag holds enough of it
};

// One slot of the account's character list. Gender 0 marks an empty slot, whose other
// fields mean nothing.
class CCharInfo {
  public:
    CCharInfo() = default;
    virtual ~CCharInfo() = default;

    char name[kCharacterNameChars + 1] = {};
    char mapName[kCharacterNameChars + 1] = {};
    int16_t skinColour = 0;  // 1 to 3
    int16_t gender = 0;      // 1 male, 2 female, 0 empty slot
    int16_t appearance[4] = {};
    int16_t stats[6] = {};
    int32_t level = 0;
    int32_t experience = 0;
    int32_t colourWord = 0;     // eight 4-bit equipment colour indexes
    int16_t keptWords[5] = {};  // carried by the list, not shown by the screens
};

// One line of text: chat, a floating text, a notice, a line of a text file. It owns a copy
// of its text, exactly as long as the text.
class CMsg {
  public:
    explicit CMsg(uint8_t type = 0, const char* text = "", int32_t time = 0);
    virtual ~CMsg() = default;
    CMsg(const CMsg&) = delete;
    CMsg& operator=(const CMsg&) = delete;

    uint8_t type;  // chat channel, notice, floating-text kind; 0 for lines of text files
    std::unique_ptr<char[]> text;  // never null: an empty text is an empty copy
    int16_t screenX = 0;           // the owner's text anchor, refreshed when it is drawn
    int16_t screenY = 0;
    int32_t time;            // creation time, ms
    int32_t objectId = -1;   // the map object it belongs to; -1 none
    int32_t stackLevel = 1;  // stacking over its owner; 1 = newest
};
