// The game state that the data files fill: spells, skills, recipes, item names, the game
// message list and the content pages (text dialog, NPC talk, shop goods); the event flags and
// the player's values that the item texts and equip rules read.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "data/event_flags.h"
#include "data/game_records.h"

// The texts that describe an item: its shown name and its description lines. The longest
// name (effect prefix, count, shown name and upgrade level) stays below 90 characters.
inline constexpr size_t kItemTextSize = 96;
using ItemText = char[kItemTextSize];
// A map's shown name, or its code when it has none.
inline constexpr size_t kMapDisplayNameSize = 32;
using MapDisplayName = char[kMapDisplayNameSize];
// An NPC's or monster's name (the longest has 23 characters).
inline constexpr size_t kNpcNameSize = 24;
using NpcName = char[kNpcNameSize];

// One category of a shop's goods: the slots of `shopItems` it spans and its title.
struct CShopPage {
    int32_t firstItem = 0;  // -1: the slot is empty
    int32_t lastItem = 0;   // inclusive
    char title[30] = {};
};

// The tables are filled by the readers below from the text of their files; CGame reads the
// files through the platform and hands the text on. The text ends at its first zero byte, as
// a C string does. Each returns what its file's reader returns.
struct DataState {
    // The manufacture recipes, in file order, after deleting the old ones. 1 when the text
    // ended between records; 0 when it ended inside one (the partial recipe stays), or a
    // number does not fit or a recipe finds the table full (the reading stops there).
    int ParseBuildItemConfig(const char* text);
    // The item names, in file order. 1, also when the text ended inside a record (the partial
    // record stays); 0 when a record finds the table full.
    int ParseItemNames(const char* text);
    // The spells, by spell number, into an empty table. 1 when the text ended between
    // records; 0 at the first bad token (records read so far stay) or inside a record.
    int ParseMagicConfig(const char* text);
    // The skills, by skill number, the same way.
    int ParseSkillConfig(const char* text);
    // The game texts, one per token, from slot 0, after deleting the old ones; tokens past
    // the last slot are dropped.
    void ParseGameMessageList(const char* text);
    // A shop's goods into `shopItems` (from slot 0, in file order), `shopPages`, the currency
    // and its word. 1 when the text ended between records; 0 when it ended inside one (the
    // partial item stays, uncounted), or an item or title found its table full (the reading
    // stops there, and the last page is left open).
    int ParseShopContents(const char* text);
    // The lines of a text page into the table, from slot 0, after deleting the old ones; empty
    // lines vanish, a line keeps at most 255 characters and lines past the table are dropped.
    // Returns the number of lines.
    static int ParseTextLines(const char* text, std::array<std::unique_ptr<CMsg>, 300>& lines);

    std::array<std::unique_ptr<CMagic>, 100> magics;
    std::array<std::unique_ptr<CSkill>, 60> skills;
    std::array<std::unique_ptr<CBuildItem>, 150> buildItems;
    std::array<std::unique_ptr<CItemName>, 1200> itemNames;
    std::array<std::unique_ptr<CMsg>, 300> gameMessages;

    // Content pages.
    std::array<std::unique_ptr<CMsg>, 300> textDialogLines;
    std::array<std::unique_ptr<CMsg>, 300> npcTalkLines;
    std::array<std::unique_ptr<CItem>, 300> shopItems;
    CShopPage shopPages[50];
    int32_t shopCurrency = 0;  // -1 none given, 1..4 by the word, 99 pages without one
    char shopCurrencyName[20] = {};

    // ---- Item texts ----
    int32_t specialItemName = 0;  // 1: the last described item is drawn in the highlight colour

    // ---- Timed events ----
    CEventFlags eventFlags;

    // The shop goods and content pages of the previous character are gone.
    void ResetContentForNewCharacter() {
        for (auto& item : shopItems) item.reset();
        for (auto& line : textDialogLines) line.reset();
        for (auto& line : npcTalkLines) line.reset();
        for (CShopPage& page : shopPages) page = CShopPage{-1, -1, {}};
        std::memset(shopCurrencyName, 0, sizeof shopCurrencyName);
        eventFlags = CEventFlags{};
    }
};
