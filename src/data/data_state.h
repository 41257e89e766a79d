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

struct DataState {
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
