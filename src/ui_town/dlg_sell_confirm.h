// The sale or repair confirmation (DLG_SELL_CONFIRM): what the bag's book-keeping asks of it.
#pragma once

class CGame;

// True while the open confirmation waits for the server to finish the sale or repair of the
// slot's item (Yes was clicked): the server holds the item until its answer.
bool SaleRunsOn(const CGame& game, int slot);
