// Which list the trades dialog shows, as the Trade Officer's menu chooses it.
#include "core/game.h"
#include "features/features.h"

void ShowTradeList(CGame& game, int32_t kind) {
    game.tradeListKind = kind;
}
