// Services of the dialogs that the command processor calls and whose dialogs are not built
// yet: each does the least its caller needs.
#include "core/game.h"
