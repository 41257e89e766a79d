// The kit includes its own headers and those of the folders below it; a header of a folder that
// uses it is a finding, however little the kit takes from it. An include in a comment is none:
// #include "features/features.h"
#include "core/game.h"
#include "kit/kit.h"
#include "ui/ui.h"            // foreign
#include "ui_town/ui_town.h"  // foreign
// A path is judged by the folder it leads to, not by its first word.
#include "../kit/kit.h"
#include "../ui/ui.h"                // foreign
#include "kit/../ui_town/ui_town.h"  // foreign

int KitLeafDialogs(const CGame&) {
    return 0;
}
