// The game-server replies of the town dialogs: guild creation and disbanding, citizenship,
// the warehouse, the teleport list and the arena booking.
#include "ui_town/town_messages.h"
