// The game state that the data files fill: spells, skills, recipes, item names, the game
// message list and the content pages (text dialog, NPC talk, shop goods).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/game_records.h"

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
    int32_t shopCurrency = 0;
};
