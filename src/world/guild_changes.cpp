// The player's guild as the guild dialogs and notices change it.
#include <cstring>

#include "core/game.h"
#include "world/world.h"

void SetGuild(CGame& game, const char* name, int32_t rank) {
    std::memset(game.guildName, 0, sizeof game.guildName);
    std::memcpy(game.guildName, name, strnlen(name, 20));
    game.guildRank = rank;
}

void SetGuildRank(CGame& game, int32_t rank) {
    game.guildRank = rank;
}
