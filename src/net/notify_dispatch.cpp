// DispatchNotification: every notification code of the game server to its handler, by one
// sorted table; and the motion unlocks that a notification schedules.
#include "net/notify_dispatch.h"

#include <algorithm>
#include <iterator>

#include "core/game.h"
#include "features/features.h"
#include "net/common_commands.h"
#include "net/game_replies.h"
#include "net/message_layout.h"
#include "net/net.h"
#include "net/notify_character.h"
#include "net/notify_codes.h"
#include "net/notify_connection.h"
#include "net/notify_crafting.h"
#include "net/notify_events.h"
#include "net/notify_hunt_bag.h"
#include "net/notify_items.h"
#include "net/notify_quests.h"
#include "net/notify_social.h"
#include "ui_town/ui_town.h"
#include "world/weather.h"
#include "world/world.h"

namespace {

// Routes each server notification to its handler and keeps a small queue of delayed motion
// unlocks. DispatchNotification reads the code from the message header, FindNotificationRoute
// looks it up in this constant table by binary search, and the handler found gets the whole
// message. Several codes may share one handler, as with OnNotifyCounter or ShowFixedNotice. The
// unlock queue lives in CGame as an array of due times and a count: ScheduleMotionUnlock appends,
// RunDueMotionUnlocks removes from the front, and MsUntilMotionUnlock reports the wait for the
// first. The queue relies on its entries staying in due order.
constexpr NotificationRoute kRoutes[] = {
    {CMD_GUILD_JOIN_APPROVED, "CMD_GUILD_JOIN_APPROVED", OnNotifyGuildJoinApproved},
    {CMD_GUILD_JOIN_REFUSED, "CMD_GUILD_JOIN_REFUSED", OnNotifyGuildJoinRefused},
    {CMD_GUILD_LEAVE_APPROVED, "CMD_GUILD_LEAVE_APPROVED", OnNotifyGuildLeaveApproved},
    {CMD_GUILD_LEAVE_REFUSED, "CMD_GUILD_LEAVE_REFUSED", OnNotifyGuildLeaveRefused},
    {NOTIFY_ANNOUNCEMENT, "NOTIFY_ANNOUNCEMENT", OnNotifyAnnouncement},
    {NOTIFY_ITEM_ENDURANCE, "NOTIFY_ITEM_ENDURANCE", OnNotifyItemEndurance},
    {NOTIFY_STAT_CHANGES_RESET, "NOTIFY_STAT_CHANGES_RESET", OnNotifyStatsUnchanged},
    {NOTIFY_PARTY_MEMBER_LOCATION, "NOTIFY_PARTY_MEMBER_LOCATION", OnNotifyPartyMemberLocation},
    {NOTIFY_PARTY_MEMBER_HP, "NOTIFY_PARTY_MEMBER_HP", OnNotifyPartyMemberHp},
    {NOTIFY_PARTY_MEMBER_NAME, "NOTIFY_PARTY_MEMBER_NAME", OnNotifyPartyMemberName},
    {NOTIFY_GUILD_JOIN_REQUEST, "NOTIFY_GUILD_JOIN_REQUEST", OnNotifyGuildJoinRequest},
    {NOTIFY_GUILD_LEAVE_REQUEST, "NOTIFY_GUILD_LEAVE_REQUEST", OnNotifyGuildLeaveRequest},
    {NOTIFY_GUILD_DISMISSED, "NOTIFY_GUILD_DISMISSED", OnNotifyGuildDismissed},
    {NOTIFY_GUILD_MEMBER_JOINED, "NOTIFY_GUILD_MEMBER_JOINED", OnNotifyGuildMemberJoined},
    {NOTIFY_GUILD_MEMBER_LEFT, "NOTIFY_GUILD_MEMBER_LEFT", OnNotifyGuildMemberLeft},
    {NOTIFY_GUILD_MEMBER_ONLINE, "NOTIFY_GUILD_MEMBER_ONLINE", OnNotifyGuildMemberOnline},
    {NOTIFY_EXCHANGE_ITEM_REMOVED, "NOTIFY_EXCHANGE_ITEM_REMOVED", OnNotifyExchangeItemRemoved},
    {NOTIFY_EXCHANGE_WARNING, "NOTIFY_EXCHANGE_WARNING", OnNotifyExchangeWarning},
    {NOTIFY_EXCHANGE_PARTNER_CONFIRMED, "NOTIFY_EXCHANGE_PARTNER_CONFIRMED",
     OnNotifyExchangePartnerConfirmed},
    {NOTIFY_STALL_REFRESH, "NOTIFY_STALL_REFRESH", OnNotifyStallRefresh},
    {NOTIFY_STALL_ITEM, "NOTIFY_STALL_ITEM", OnNotifyStallItem},
    {NOTIFY_STALL_CURRENCY, "NOTIFY_STALL_CURRENCY", OnNotifyStallCurrency},
    {NOTIFY_OWN_STALL_STATE, "NOTIFY_OWN_STALL_STATE", OnNotifyOwnStallState},
    {NOTIFY_CLOSE_CLIENT, "NOTIFY_CLOSE_CLIENT", OnNotifyCloseClient},
    {NOTIFY_PLAYER_COUNT, "NOTIFY_PLAYER_COUNT", OnNotifyPlayerCount},
    {NOTIFY_TOP_LISTS, "NOTIFY_TOP_LISTS", OnNotifyTopLists},
    {NOTIFY_REPUTATION, "NOTIFY_REPUTATION", OnNotifyCounter},
    {NOTIFY_ITEM_OBTAINED, "NOTIFY_ITEM_OBTAINED", OnNotifyItemObtained},
    {NOTIFY_BAG_FULL, "NOTIFY_BAG_FULL", OnNotifyBagFull},
    {NOTIFY_ITEM_PURCHASED, "NOTIFY_ITEM_PURCHASED", OnNotifyItemPurchased},
    {NOTIFY_HP, "NOTIFY_HP", OnNotifyHP},
    {NOTIFY_NOT_ENOUGH_GOLD, "NOTIFY_NOT_ENOUGH_GOLD", OnNotifyNotEnoughGold},
    {NOTIFY_PLAYER_DIED, "NOTIFY_PLAYER_DIED", OnNotifyPlayerDied},
    {NOTIFY_EXPERIENCE, "NOTIFY_EXPERIENCE", OnNotifyExperience},
    {NOTIFY_MAGIC_LEARNED, "NOTIFY_MAGIC_LEARNED", OnNotifyMagicLearned},
    {NOTIFY_MAGIC_LEARN_FAILED, "NOTIFY_MAGIC_LEARN_FAILED", OnNotifyMagicLearnFailed},
    {NOTIFY_SKILL_LEARNED, "NOTIFY_SKILL_LEARNED", OnNotifySkillLearned},
    {NOTIFY_MP, "NOTIFY_MP", OnNotifyMP},
    {NOTIFY_SP, "NOTIFY_SP", OnNotifySP},
    {NOTIFY_LEVEL_UP, "NOTIFY_LEVEL_UP", OnNotifyLevelUp},
    {NOTIFY_ITEM_WORN_OUT, "NOTIFY_ITEM_WORN_OUT", OnNotifyItemWornOut},
    {NOTIFY_ITEM_DEPOSITED, "NOTIFY_ITEM_DEPOSITED", OnNotifyItemDeposited},
    {NOTIFY_PK_PENALTY, "NOTIFY_PK_PENALTY", OnNotifyPKPenalty},
    {NOTIFY_CRIMINAL_KILL, "NOTIFY_CRIMINAL_KILL", OnNotifyCriminalKill},
    {NOTIFY_ENEMY_KILL, "NOTIFY_ENEMY_KILL", OnNotifyEnemyKill},
    {NOTIFY_ITEM_GIVEN_TO_NPC, "NOTIFY_ITEM_GIVEN_TO_NPC", OnNotifyItemGivenToNpc},
    {NOTIFY_ITEM_DROPPED, "NOTIFY_ITEM_DROPPED", OnNotifyItemDropped},
    {NOTIFY_ITEM_USED_UP, "NOTIFY_ITEM_USED_UP", OnNotifyItemUsedUp},
    {NOTIFY_SKILL_LEVEL, "NOTIFY_SKILL_LEVEL", OnNotifySkillLevel},
    {NOTIFY_UNUSED, "NOTIFY_UNUSED", OnNotifyUnused},
    {NOTIFY_ITEM_COUNT, "NOTIFY_ITEM_COUNT", OnNotifyItemCount},
    {NOTIFY_DEPOSIT_FULL, "NOTIFY_DEPOSIT_FULL", OnNotifyDepositFull},
    {NOTIFY_MAGIC_EFFECT_ON, "NOTIFY_MAGIC_EFFECT_ON", OnNotifyMagicEffectOn},
    {NOTIFY_MAGIC_EFFECT_OFF, "NOTIFY_MAGIC_EFFECT_OFF", OnNotifyMagicEffectOff},
    {NOTIFY_ABILITY_RESULT, "NOTIFY_ABILITY_RESULT", OnNotifyAbilityResult},
    {NOTIFY_SELL_REFUSED, "NOTIFY_SELL_REFUSED", OnNotifySellRefused},
    {NOTIFY_SELL_OFFER, "NOTIFY_SELL_OFFER", OnNotifySellOffer},
    {NOTIFY_REPAIR_REFUSED, "NOTIFY_REPAIR_REFUSED", OnNotifyRepairRefused},
    {NOTIFY_REPAIR_OFFER, "NOTIFY_REPAIR_OFFER", OnNotifyRepairOffer},
    {NOTIFY_ITEM_REPAIRED, "NOTIFY_ITEM_REPAIRED", OnNotifyItemRepaired},
    {NOTIFY_SELL_CONFIRM_CLOSE, "NOTIFY_SELL_CONFIRM_CLOSE", OnNotifySellConfirmClose},
    {NOTIFY_PLAYER_ONLINE, "NOTIFY_PLAYER_ONLINE", OnNotifyPlayerOnline},
    {NOTIFY_PLAYER_OFFLINE, "NOTIFY_PLAYER_OFFLINE", OnNotifyPlayerOffline},
    {NOTIFY_WHISPER_ON, "NOTIFY_WHISPER_ON", OnNotifyWhisperMode},
    {NOTIFY_WHISPER_OFF, "NOTIFY_WHISPER_OFF", ShowFixedNotice},
    {NOTIFY_PLAIN_TEXT, "NOTIFY_PLAIN_TEXT", OnNotifyPlainText},
    {NOTIFY_TRAVELER_LEVEL_CAP, "NOTIFY_TRAVELER_LEVEL_CAP", ShowFixedNotice},
    {NOTIFY_HUNGER, "NOTIFY_HUNGER", OnNotifyHunger},
    {NOTIFY_RECALL_TIMEOUT, "NOTIFY_RECALL_TIMEOUT", ShowFixedNotice},
    {NOTIFY_TIME_OF_DAY, "NOTIFY_TIME_OF_DAY", OnNotifyTimeOfDay},
    {NOTIFY_CHAT_PENALTY, "NOTIFY_CHAT_PENALTY", OnNotifyChatPenalty},
    {NOTIFY_ADMIN_COMMAND_REFUSED, "NOTIFY_ADMIN_COMMAND_REFUSED", ShowFixedNotice},
    {NOTIFY_EVALUATE_REFUSED, "NOTIFY_EVALUATE_REFUSED", OnNotifyEvaluateRefused},
    {NOTIFY_EVALUATION_GIVEN, "NOTIFY_EVALUATION_GIVEN", OnNotifyEvaluationGiven},
    {NOTIFY_HIGHLIGHT_TEXT, "NOTIFY_HIGHLIGHT_TEXT", OnNotifyHighlightText},
    {NOTIFY_FISHING_STARTED, "NOTIFY_FISHING_STARTED", OnNotifyFishingStarted},
    {NOTIFY_FISH_CHANCE, "NOTIFY_FISH_CHANCE", OnNotifyFishChance},
    {NOTIFY_FISH_CAUGHT, "NOTIFY_FISH_CAUGHT", OnNotifyFishCaught},
    {NOTIFY_FISH_FAILED, "NOTIFY_FISH_FAILED", OnNotifyFishFailed},
    {NOTIFY_FISHING_ENDED, "NOTIFY_FISHING_ENDED", OnNotifyFishingEnded},
    {NOTIFY_WEATHER, "NOTIFY_WEATHER", OnNotifyWeather},
    {NOTIFY_PRIZE_GOLD, "NOTIFY_PRIZE_GOLD", OnNotifyPrizeGold},
    {NOTIFY_UPPER_TEXT, "NOTIFY_UPPER_TEXT", OnNotifyUpperText},
    {NOTIFY_SAFE_ATTACK_MODE, "NOTIFY_SAFE_ATTACK_MODE", OnNotifySafeAttackMode},
    {NOTIFY_CRIT_COUNT, "NOTIFY_CRIT_COUNT", OnNotifyCounter},
    {NOTIFY_CRIT_COUNT_8, "NOTIFY_CRIT_COUNT_8", OnNotifyCounter},
    {NOTIFY_CRIT_COUNT_ALT, "NOTIFY_CRIT_COUNT_ALT", OnNotifyCounter},
    {NOTIFY_POTION_BAD_INGREDIENTS, "NOTIFY_POTION_BAD_INGREDIENTS", ShowFixedNotice},
    {NOTIFY_POTION_SKILL_LOW, "NOTIFY_POTION_SKILL_LOW", ShowFixedNotice},
    {NOTIFY_POTION_FAILED, "NOTIFY_POTION_FAILED", ShowFixedNotice},
    {NOTIFY_POTION_MIXED, "NOTIFY_POTION_MIXED", ShowFixedNotice},
    {NOTIFY_QUEST_OFFER, "NOTIFY_QUEST_OFFER", OnNotifyQuestOffer},
    {NOTIFY_DEBUG_VALUES, "NOTIFY_DEBUG_VALUES", OnNotifyDebugValues},
    {NOTIFY_SKILL_SELECTED, "NOTIFY_SKILL_SELECTED", OnNotifySkillSelected},
    {NOTIFY_EQUIPMENT_RELEASED, "NOTIFY_EQUIPMENT_RELEASED", OnNotifyEquipmentReleased},
    {NOTIFY_FLAG_PLACE_REFUSED, "NOTIFY_FLAG_PLACE_REFUSED", ShowFixedNotice},
    {NOTIFY_EXCHANGE_START, "NOTIFY_EXCHANGE_START", OnNotifyExchangeOpened},
    {NOTIFY_EXCHANGE_ITEM_ADDED, "NOTIFY_EXCHANGE_ITEM_ADDED", OnNotifyExchangeItem},
    {NOTIFY_EXCHANGE_CANCELLED, "NOTIFY_EXCHANGE_CANCELLED", OnNotifyExchangeCancelled},
    {NOTIFY_EXCHANGE_DONE, "NOTIFY_EXCHANGE_DONE", OnNotifyExchangeDone},
    {NOTIFY_GIVE_ITEM_DROPPED, "NOTIFY_GIVE_ITEM_DROPPED", OnNotifyGiveItemDropped},
    {NOTIFY_ITEM_GIVEN, "NOTIFY_ITEM_GIVEN", OnNotifyItemGiven},
    {NOTIFY_ITEM_THROWN_AWAY, "NOTIFY_ITEM_THROWN_AWAY", OnNotifyItemThrownAway},
    {NOTIFY_ITEM_DYED, "NOTIFY_ITEM_DYED", OnNotifyItemDyed},
    {NOTIFY_QUEST_STATUS, "NOTIFY_QUEST_STATUS", OnNotifyQuestStatus},
    {NOTIFY_QUEST_CANCELLED, "NOTIFY_QUEST_CANCELLED", OnNotifyQuestCancelled},
    {NOTIFY_QUEST_COMPLETED, "NOTIFY_QUEST_COMPLETED", OnNotifyQuestCompleted},
    {NOTIFY_PRIZE, "NOTIFY_PRIZE", OnNotifyPrize},
    {NOTIFY_MANUFACTURE_DONE, "NOTIFY_MANUFACTURE_DONE", OnNotifyManufactureDone},
    {NOTIFY_MANUFACTURE_FAILED, "NOTIFY_MANUFACTURE_FAILED", OnNotifyManufactureFailed},
    {NOTIFY_OBSERVER_MODE, "NOTIFY_OBSERVER_MODE", OnNotifyObserverMode},
    {NOTIFY_ATTACK_PROHIBITION, "NOTIFY_ATTACK_PROHIBITION", OnNotifyAttackProhibition},
    {NOTIFY_DAMAGE_TAKEN, "NOTIFY_DAMAGE_TAKEN", OnNotifyDamageTaken},
    {NOTIFY_FORCED_LOGOUT, "NOTIFY_FORCED_LOGOUT", OnNotifyForcedLogout},
    {NOTIFY_ARENA_RESERVATION, "NOTIFY_ARENA_RESERVATION", OnNotifyArenaReservation},
    {NOTIFY_GUILD_RIGHTS_MISSING, "NOTIFY_GUILD_RIGHTS_MISSING", ShowFixedNotice},
    {NOTIFY_GUILD_MEMBER_BANISHED, "NOTIFY_GUILD_MEMBER_BANISHED", ShowFixedNotice},
    {NOTIFY_NOT_GUILD_MEMBER, "NOTIFY_NOT_GUILD_MEMBER", ShowFixedNotice},
    {NOTIFY_PARTY_INVITATION, "NOTIFY_PARTY_INVITATION", OnNotifyPartyInvitation},
    {NOTIFY_SIDE_SCORES, "NOTIFY_SIDE_SCORES", OnNotifySideScores},
    {NOTIFY_GOAL, "NOTIFY_GOAL", OnNotifyGoal},
    {NOTIFY_SPECIAL_ABILITY_READY, "NOTIFY_SPECIAL_ABILITY_READY", OnNotifySpecialAbilityReady},
    {NOTIFY_SPECIAL_ABILITY_STATUS, "NOTIFY_SPECIAL_ABILITY_STATUS", OnNotifySpecialAbilityStatus},
    {NOTIFY_CRUSADE_STATE, "NOTIFY_CRUSADE_STATE", OnNotifyCrusadeState},
    {NOTIFY_MOVE_RESTRICTED, "NOTIFY_MOVE_RESTRICTED", OnNotifyMoveRestricted},
    {NOTIFY_CRUSADE_STRUCTURES, "NOTIFY_CRUSADE_STRUCTURES", OnNotifyCrusadeStructuresFirst},
    {NOTIFY_CRUSADE_STRUCTURES_MORE, "NOTIFY_CRUSADE_STRUCTURES_MORE",
     OnNotifyCrusadeStructuresMore},
    {NOTIFY_CRUSADE_BANNER, "NOTIFY_CRUSADE_BANNER", OnNotifyCrusadeBanner},
    {NOTIFY_CRUSADE_EFFECTS, "NOTIFY_CRUSADE_EFFECTS", OnNotifyCrusadeEffects},
    {NOTIFY_CRUSADE_REPORT, "NOTIFY_CRUSADE_REPORT", OnNotifyCrusadeReportRow},
    {NOTIFY_CRUSADE_MESSAGE, "NOTIFY_CRUSADE_MESSAGE", OnNotifyCrusadeMessage},
    {NOTIFY_CRUSADE_POINTS, "NOTIFY_CRUSADE_POINTS", OnNotifyCrusadePoints},
    {NOTIFY_CRUSADE_TARGETS, "NOTIFY_CRUSADE_TARGETS", OnNotifyCrusadeTargets},
    {NOTIFY_CRUSADE_NOTICE, "NOTIFY_CRUSADE_NOTICE", OnNotifyCrusadeNotice},
    {NOTIFY_PARTY, "NOTIFY_PARTY", OnNotifyParty},
    {NOTIFY_ITEM_UPGRADED, "NOTIFY_ITEM_UPGRADED", OnNotifyItemUpgraded},
    {NOTIFY_MAJESTIC_POINTS, "NOTIFY_MAJESTIC_POINTS", OnNotifyMajesticPoints},
    {NOTIFY_ITEM_REPLACED, "NOTIFY_ITEM_REPLACED", OnNotifyItemReplaced},
    {NOTIFY_SLATE_COMPLETED, "NOTIFY_SLATE_COMPLETED", ShowFixedNotice},
    {NOTIFY_SLATES_BROKEN, "NOTIFY_SLATES_BROKEN", ShowFixedNotice},
    {NOTIFY_ITEM_REPLACED_ALT, "NOTIFY_ITEM_REPLACED_ALT", OnNotifyItemReplaced},
    {NOTIFY_GUILD_NAME, "NOTIFY_GUILD_NAME", OnNotifyGuildName},
    {NOTIFY_FORCED_RECALL, "NOTIFY_FORCED_RECALL", OnNotifyForcedRecall},
    {NOTIFY_UPGRADE_REFUSED, "NOTIFY_UPGRADE_REFUSED", OnNotifyUpgradeRefused},
    {NOTIFY_FARM_LIMIT, "NOTIFY_FARM_LIMIT", ShowFixedNotice},
    {NOTIFY_FARM_SKILL_LOW, "NOTIFY_FARM_SKILL_LOW", ShowFixedNotice},
    {NOTIFY_FARM_AREA_INVALID, "NOTIFY_FARM_AREA_INVALID", ShowFixedNotice},
    {NOTIFY_STATS_CHANGED, "NOTIFY_STATS_CHANGED", OnNotifyStatsChanged},
    {NOTIFY_STATS_UNCHANGED, "NOTIFY_STATS_UNCHANGED", OnNotifyStatsUnchanged},
    {NOTIFY_ABILITIES_CHANGED, "NOTIFY_ABILITIES_CHANGED", OnNotifyAbilities},
    {NOTIFY_STATS_UNCHANGED_ALT, "NOTIFY_STATS_UNCHANGED_ALT", OnNotifyStatsUnchanged},
    {NOTIFY_RESURRECT_OFFER, "NOTIFY_RESURRECT_OFFER", OnNotifyResurrectOffer},
    {NOTIFY_SLATE_INVINCIBLE, "NOTIFY_SLATE_INVINCIBLE", OnNotifySlate},
    {NOTIFY_SLATE_MANA, "NOTIFY_SLATE_MANA", OnNotifySlate},
    {NOTIFY_SLATE_EXPERIENCE, "NOTIFY_SLATE_EXPERIENCE", OnNotifySlate},
    {NOTIFY_SLATE_ENDED, "NOTIFY_SLATE_ENDED", OnNotifySlate},
    {NOTIFY_RECALL_FORBIDDEN, "NOTIFY_RECALL_FORBIDDEN", ShowFixedNotice},
    {NOTIFY_MAP_FLAG_SET, "NOTIFY_MAP_FLAG_SET", OnNotifyMapFlagSet},
    {NOTIFY_MAP_FLAG_CLEAR, "NOTIFY_MAP_FLAG_CLEAR", OnNotifyMapFlagClear},
    {NOTIFY_ABADDON_DEFEATED, "NOTIFY_ABADDON_DEFEATED", OnNotifyAbaddonDefeated},
    {NOTIFY_MONSTERS_LEFT, "NOTIFY_MONSTERS_LEFT", OnNotifyMonstersLeft},
    {NOTIFY_ANGELIC_BONUS_RESET, "NOTIFY_ANGELIC_BONUS_RESET", OnNotifyAngelicBonusReset},
    {NOTIFY_CRAFT_DONE, "NOTIFY_CRAFT_DONE", OnNotifyCraftDone},
    {NOTIFY_CRAFT_FAILED, "NOTIFY_CRAFT_FAILED", OnNotifyCraftFailed},
    {NOTIFY_QUEST_PROGRESS, "NOTIFY_QUEST_PROGRESS", OnNotifyQuestProgress},
    {NOTIFY_ABILITIES, "NOTIFY_ABILITIES", OnNotifyAbilities},
    {NOTIFY_ITEM_ATTRIBUTE, "NOTIFY_ITEM_ATTRIBUTE", OnNotifyItemAttribute},
    {NOTIFY_STATUS_DEFENCE, "NOTIFY_STATUS_DEFENCE", OnNotifyStatusDefence},
    {NOTIFY_STATUS_BONUS, "NOTIFY_STATUS_BONUS", OnNotifyStatusBonus},
    {NOTIFY_EVENT_RESULTS, "NOTIFY_EVENT_RESULTS", OnNotifyEventResults},
    {NOTIFY_STAT_POINTS, "NOTIFY_STAT_POINTS", OnNotifyStatPoints},
    {NOTIFY_FRIEND_STATE, "NOTIFY_FRIEND_STATE", OnNotifyFriendState},
    {NOTIFY_FRIEND_ONLINE, "NOTIFY_FRIEND_ONLINE", OnNotifyFriendOnline},
    {NOTIFY_STATUS_DATA, "NOTIFY_STATUS_DATA", OnNotifyStatusData},
    {NOTIFY_KILL_MESSAGE, "NOTIFY_KILL_MESSAGE", OnNotifyKillMessage},
    {NOTIFY_COINS, "NOTIFY_COINS", OnNotifyCounter},
    {NOTIFY_NOT_ENOUGH_CURRENCY, "NOTIFY_NOT_ENOUGH_CURRENCY", OnNotifyNotEnoughCurrency},
    {NOTIFY_ENEMY_KILLS_8, "NOTIFY_ENEMY_KILLS_8", OnNotifyCounter},
    {NOTIFY_CRIT_COUNT_16, "NOTIFY_CRIT_COUNT_16", OnNotifyCounter},
    {NOTIFY_ENEMY_KILLS_16, "NOTIFY_ENEMY_KILLS_16", OnNotifyCounter},
    {NOTIFY_ENEMY_KILLS_32, "NOTIFY_ENEMY_KILLS_32", OnNotifyCounter},
    {NOTIFY_CONTRIBUTION_8, "NOTIFY_CONTRIBUTION_8", OnNotifyCounter},
    {NOTIFY_CONTRIBUTION_16, "NOTIFY_CONTRIBUTION_16", OnNotifyCounter},
    {NOTIFY_CONTRIBUTION_32, "NOTIFY_CONTRIBUTION_32", OnNotifyCounter},
    {NOTIFY_ACHIEVEMENT_PROGRESS, "NOTIFY_ACHIEVEMENT_PROGRESS", OnNotifyAchievementProgress},
    {NOTIFY_HAPPY_HOUR_ON, "NOTIFY_HAPPY_HOUR_ON", OnNotifyFixedBanner},
    {NOTIFY_HAPPY_HOUR_OFF, "NOTIFY_HAPPY_HOUR_OFF", OnNotifyFixedBanner},
    {NOTIFY_HAPPY_DAY_ON, "NOTIFY_HAPPY_DAY_ON", OnNotifyFixedBanner},
    {NOTIFY_HAPPY_DAY_OFF, "NOTIFY_HAPPY_DAY_OFF", OnNotifyFixedBanner},
    {NOTIFY_RUSH_EVENT, "NOTIFY_RUSH_EVENT", OnNotifyRushEvent},
    {NOTIFY_RELIC_HEALTH, "NOTIFY_RELIC_HEALTH", OnNotifyRelicHealth},
    {NOTIFY_RELIC_STATE, "NOTIFY_RELIC_STATE", OnNotifyRelicState},
    {NOTIFY_PLAY_MODE_CHANGED, "NOTIFY_PLAY_MODE_CHANGED", OnNotifyPlayModeChanged},
    {NOTIFY_CTF_EVENT, "NOTIFY_CTF_EVENT", OnNotifyCtfEvent},
    {NOTIFY_CTF_STATE, "NOTIFY_CTF_STATE", OnNotifyCtfState},
    {NOTIFY_TOWER_DEFENSE_EVENT, "NOTIFY_TOWER_DEFENSE_EVENT", OnNotifyTowerDefenseEvent},
    {NOTIFY_TOWER_COUNT, "NOTIFY_TOWER_COUNT", OnNotifyTowerCount},
    {NOTIFY_ALL_VS_ALL_STARTED, "NOTIFY_ALL_VS_ALL_STARTED", OnNotifyFixedBanner},
    {NOTIFY_ALL_VS_ALL_ENDED, "NOTIFY_ALL_VS_ALL_ENDED", OnNotifyAllVsAllEnded},
    {NOTIFY_ALL_VS_ALL_OPEN, "NOTIFY_ALL_VS_ALL_OPEN", OnNotifyFixedBanner},
    {NOTIFY_APOCALYPSE_OPEN, "NOTIFY_APOCALYPSE_OPEN", OnNotifyFixedBanner},
    {NOTIFY_APOCALYPSE_CLOSED, "NOTIFY_APOCALYPSE_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_CITY_WAR_ENDED, "NOTIFY_CITY_WAR_ENDED", OnNotifyWarEnded},
    {NOTIFY_MAP_PRICE_CLOSED, "NOTIFY_MAP_PRICE_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_CITY_WAR_STATE, "NOTIFY_CITY_WAR_STATE", OnNotifyWarState},
    {NOTIFY_WORLD_WAR_ENDED, "NOTIFY_WORLD_WAR_ENDED", OnNotifyWarEnded},
    {NOTIFY_WORLD_WAR_STATE, "NOTIFY_WORLD_WAR_STATE", OnNotifyWarState},
    {NOTIFY_SUMMON_EVENT_STATE, "NOTIFY_SUMMON_EVENT_STATE", OnNotifySummonEventState},
    {NOTIFY_SUMMON_EVENT_ROUND, "NOTIFY_SUMMON_EVENT_ROUND", OnNotifySummonEventRound},
    {NOTIFY_HELL_OF_DEATH_EVENT, "NOTIFY_HELL_OF_DEATH_EVENT", OnNotifyHellOfDeathEvent},
    {NOTIFY_SIDE_HEALTH, "NOTIFY_SIDE_HEALTH", OnNotifySideHealth},
    {NOTIFY_FINAL_FIGHT_OPEN, "NOTIFY_FINAL_FIGHT_OPEN", OnNotifyFixedBanner},
    {NOTIFY_FINAL_FIGHT_CLOSED, "NOTIFY_FINAL_FIGHT_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_COUNTER_TOP_TEN, "NOTIFY_COUNTER_TOP_TEN", OnNotifyCounterTopTen},
    {NOTIFY_COUNTER_SCORE, "NOTIFY_COUNTER_SCORE", OnNotifyCounterScore},
    {NOTIFY_EXTREME_FIGHT_CLOSED, "NOTIFY_EXTREME_FIGHT_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_EXTREME_FIGHT_OPEN, "NOTIFY_EXTREME_FIGHT_OPEN", OnNotifyFixedBanner},
    {NOTIFY_TOWER_OF_HELL_CLOSED, "NOTIFY_TOWER_OF_HELL_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_TOWER_OF_HELL_OPEN, "NOTIFY_TOWER_OF_HELL_OPEN", OnNotifyFixedBanner},
    {NOTIFY_DISCONNECT, "NOTIFY_DISCONNECT", OnNotifyDisconnect},
    {NOTIFY_QUEST_X2_ON, "NOTIFY_QUEST_X2_ON", OnNotifyFixedBanner},
    {NOTIFY_QUEST_X3_ON, "NOTIFY_QUEST_X3_ON", OnNotifyFixedBanner},
    {NOTIFY_QUEST_X2_OFF, "NOTIFY_QUEST_X2_OFF", OnNotifyFixedBanner},
    {NOTIFY_QUEST_X3_OFF, "NOTIFY_QUEST_X3_OFF", OnNotifyFixedBanner},
    {NOTIFY_HUNT_MAP_OPEN, "NOTIFY_HUNT_MAP_OPEN", OnNotifyFixedBanner},
    {NOTIFY_HUNT_MAP_CLOSED, "NOTIFY_HUNT_MAP_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_PVP_EVENT_OPEN, "NOTIFY_PVP_EVENT_OPEN", OnNotifyFixedBanner},
    {NOTIFY_PVP_EVENT_CLOSED, "NOTIFY_PVP_EVENT_CLOSED", OnNotifyFixedBanner},
    {NOTIFY_WORLD_WAR_EXTREME_ENDED, "NOTIFY_WORLD_WAR_EXTREME_ENDED", OnNotifyWarEnded},
    {NOTIFY_WORLD_WAR_EXTREME_STATE, "NOTIFY_WORLD_WAR_EXTREME_STATE", OnNotifyWarState},
    {NOTIFY_MOTION_UNLOCK, "NOTIFY_MOTION_UNLOCK", OnNotifyMotionUnlock},
    {NOTIFY_ALL_EKS_ON, "NOTIFY_ALL_EKS_ON", OnNotifyFixedBanner},
    {NOTIFY_ALL_EKS_OFF, "NOTIFY_ALL_EKS_OFF", OnNotifyFixedBanner},
    {NOTIFY_ALL_DK_EKS_ON, "NOTIFY_ALL_DK_EKS_ON", OnNotifyFixedBanner},
    {NOTIFY_ALL_DK_EKS_OFF, "NOTIFY_ALL_DK_EKS_OFF", OnNotifyFixedBanner},
    {NOTIFY_LOAD_DIALOG_SPRITES, "NOTIFY_LOAD_DIALOG_SPRITES", OnNotifyLoadDialogSprites},
    {NOTIFY_HUNT_BAG_CONTENTS, "NOTIFY_HUNT_BAG_CONTENTS", OnNotifyHuntBagContents},
    {NOTIFY_HUNT_BAG_ADDED, "NOTIFY_HUNT_BAG_ADDED", OnNotifyHuntBagAdded},
    {NOTIFY_STONE_RESULT, "NOTIFY_STONE_RESULT", OnNotifyStoneResult},
    {NOTIFY_HUNT_BAG_MODE, "NOTIFY_HUNT_BAG_MODE", OnNotifyHuntBagMode},
    {NOTIFY_HUNT_BAG_VIEWERS, "NOTIFY_HUNT_BAG_VIEWERS", OnNotifyHuntBagViewers},
    {NOTIFY_RECIPE_CRAFT_RESULT, "NOTIFY_RECIPE_CRAFT_RESULT", OnNotifyRecipeCraftResult},
    {NOTIFY_EVENT_TOGGLE, "NOTIFY_EVENT_TOGGLE", OnNotifyEventToggle},
    {NOTIFY_EVENT_STATE, "NOTIFY_EVENT_STATE", OnNotifyEventState},
};

// Compares each route with the one before it, which is why the index starts at 1. Being constexpr,
// it runs in the static_assert below, so a misplaced row stops the build and costs nothing at run
// time.
constexpr bool SortedByCode() {
    for (size_t i = 1; i < std::size(kRoutes); ++i) {
        // The test is >= and not >, so equal codes fail as well as descending ones: 5, 7, 7 is
        // rejected at the third row. Without that, a second route for the same code could sit in
        // the table and never be found, since the search stops at the first match.
        if (kRoutes[i - 1].code >= kRoutes[i].code) return false;
    }
    return true;
}
// A new route must go at the place its numeric code demands, not at the end or next to related
// names. In an unsorted table std::lower_bound could miss codes that are present, and their
// notifications would be dropped without a sign.
static_assert(SortedByCode(), "routes are looked up by a binary search");
// Catches a row lost or added by accident, which the order check alone would let through: removing
// a row from a sorted table leaves it sorted. Whoever adds or removes a route on purpose has to
// change this number, and the counts in the message, along with it.
static_assert(std::size(kRoutes) == 244, "240 notification codes and 4 guild answers");

}  // namespace

// The span views the constant table itself and copies nothing. The table has static storage, so
// the span and the name pointers in its rows stay valid for the whole run of the program, and
// callers can only read them.
std::span<const NotificationRoute> NotificationRoutes() {
    return kRoutes;
}

// Returns a pointer into the table, which the caller does not own and need not release. Null is
// the normal answer for a code without a route, so callers have to test for it, as
// DispatchNotification does. With 244 sorted rows a lookup takes about eight comparisons.
const NotificationRoute* FindNotificationRoute(uint16_t code) {
    // std::lower_bound gives the first route whose code is not less than the one asked for, which
    // is not yet a match. With codes 10, 20 and 30, asking for 20 lands on 20, asking for 25 lands
    // on 30, and asking for 31 gives the end of the table. The lambda takes a route and a bare
    // code, in that order, because that is how lower_bound calls its comparison.
    const auto* const found =
        std::lower_bound(std::begin(kRoutes), std::end(kRoutes), code,
                         [](const NotificationRoute& route, uint16_t c) { return route.code < c; });
    // The end test must come first, since the end pointer may not be dereferenced. The equality
    // test then turns a landing on the next higher code into null; in the example above, 25 would
    // otherwise be answered with the route of 30.
    return found != std::end(kRoutes) && found->code == code ? found : nullptr;
}

// Only the header is checked here. Whether the fields of a given notification are all present is
// left to its handler, which knows its own layout, so a new handler that reads fields must test
// for a short message itself. The handler runs before this function returns, and nothing here
// keeps the message pointer afterwards.
void DispatchNotification(CGame& game, const uint8_t* message, uint32_t length) {
    // Both conditions must hold before the header is read: the code sits inside it, so a shorter
    // message has no code to look up.
    if (message == nullptr || length < kMessageHeaderSize) return;
    const NotificationRoute* const route =
        FindNotificationRoute(ReadMessageHeader(message, length).subType);
    // The message is passed on from its start, header included. A handler that serves several
    // codes can therefore read the code again to tell them apart, and length counts the header
    // too. A code without a route ends here silently.
    if (route != nullptr) route->handler(game, message, length);
}

// Appends one due time to the queue in CGame. Every entry is given the same delay, so the queue
// stays sorted without any search as long as successive calls pass a clock value that does not run
// backwards. That clock has to be the same one that is given to RunDueMotionUnlocks and
// MsUntilMotionUnlock, because the stored times are compared with it directly.
void ScheduleMotionUnlock(CGame& game, uint32_t now) {
    // The sum may wrap past the top of 32 bits, and that is expected: with now at 4294967280 the
    // due time becomes 34. The readers of the queue subtract and look at the sign, so the small
    // number still counts as 50 ms ahead.
    const uint32_t due = now + kMotionUnlockDelayMs;
    // Unlocks come due in the order they came; with every place taken, the newest unlock
    // takes the last place, which it would have followed anyway.
    if (game.motionUnlockCount < std::size(game.motionUnlockDue)) {
        // The count is both the number of unlocks held and the index of the next free place, so
        // the time is stored at the old count before it goes up.
        game.motionUnlockDue[game.motionUnlockCount++] = due;
    } else {
        // The count stays as it is, and the time that was in the last place is replaced. In a
        // queue of four holding 100, 110, 120 and 130, a new time of 140 leaves 100, 110, 120 and
        // 140. The order is kept, the earlier unlocks keep their times, and nothing is written
        // past the array.
        game.motionUnlockDue[std::size(game.motionUnlockDue) - 1] = due;
    }
}

// Releases the unlocks at the front of the queue that have come due, then closes the gap. Because
// the queue is in due order, the loop can stop at the first one that is still ahead. With now at
// 100 and due times 60, 90 and 120, the differences are 40, 10 and -20, so two unlocks run and 120
// remains. The signed difference holds across a clock wrap as long as the two times lie less than
// 2^31 ms, about 24 days, apart.
void RunDueMotionUnlocks(CGame& game, uint32_t now) {
    size_t done = 0;
    // Differences of the wrapping clock: an unlock is due once now has reached it.
    while (done < game.motionUnlockCount &&
           static_cast<int32_t>(now - game.motionUnlockDue[done]) >= 0) {
        // Called once for each due unlock, not once for the batch, so two notices that came due
        // between two calls give two calls here. The queue itself is not changed until the loop is
        // over.
        UnlockCommands(game);
        ++done;
    }
    // Besides saving work when nothing is due, this keeps std::copy within its rules: with done at
    // 0 the destination would be the start of the source range, which std::copy does not allow.
    if (done == 0) return;
    // Moves the remaining times to the front, so that index 0 is again the earliest. Source and
    // destination can overlap, which is fine for std::copy here because the destination begins
    // before the source and the copy runs forward. If every unlock was due, the range is empty and
    // nothing moves.
    std::copy(game.motionUnlockDue + done, game.motionUnlockDue + game.motionUnlockCount,
              game.motionUnlockDue);
    // The old times beyond the new count stay in the array but are not read again, since the
    // functions here look only below the count. The result cannot go negative, because the loop
    // stops done at the count; the cast only narrows the wider type of the subtraction.
    game.motionUnlockCount = static_cast<uint8_t>(game.motionUnlockCount - done);
}

// Tells a caller how long it can wait before RunDueMotionUnlocks has work. UINT32_MAX means that
// no unlock is held and is not a time to add to a clock; 0 means that one is due already. It
// changes nothing, so an overdue unlock goes on giving 0 until RunDueMotionUnlocks removes it.
uint32_t MsUntilMotionUnlock(const CGame& game, uint32_t now) {
    // The unlocks come due in the order they are held: the first is the earliest.
    if (game.motionUnlockCount == 0) return UINT32_MAX;
    // The unsigned subtraction wraps and the cast gives it a sign, as in RunDueMotionUnlocks but
    // with the operands swapped. With a due time of 34 just after a wrap and now at 4294967280
    // just before it, the result is 50.
    const auto left = static_cast<int32_t>(game.motionUnlockDue[0] - now);
    // A due time of 150 gives 30 at 120, 0 at 150 and, by the clamp, 0 at 170. Without the clamp
    // the -20 at 170 would turn into 4294967276 as an unsigned number and look like a wait of
    // weeks.
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}
