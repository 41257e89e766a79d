// The item notifications: the bag kept in step with the server (items obtained, bought, used,
// dropped, given, repaired, dyed, upgraded or replaced), shop refusals and other players'
// stalls. The exchange between two players is the town's (ui_town/ui_town.h).
#pragma once

#include <cstdint>

class CGame;

void OnNotifyItemObtained(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemPurchased(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyBagFull(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyNotEnoughGold(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemWornOut(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemDropped(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemUsedUp(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemCount(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEquipmentReleased(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGiveItemDropped(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemGiven(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemThrownAway(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemDyed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemUpgraded(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMajesticPoints(CGame& game, const uint8_t* message, uint32_t length);
// NOTIFY_ITEM_REPLACED and NOTIFY_ITEM_REPLACED_ALT alike.
void OnNotifyItemReplaced(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyUpgradeRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemAttribute(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyNotEnoughCurrency(CGame& game, const uint8_t* message, uint32_t length);
// NOTIFY_ITEM_ENDURANCE (net/game_replies.cpp, with the other single item values).
void OnNotifyItemEndurance(CGame& game, const uint8_t* message, uint32_t length);

// Other players' stalls and the own stall.
void OnNotifyStallRefresh(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStallCurrency(CGame& game, const uint8_t* message, uint32_t length);
// One item of the browsed stall (net/notify_stall_item.cpp).
void OnNotifyStallItem(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyOwnStallState(CGame& game, const uint8_t* message, uint32_t length);
