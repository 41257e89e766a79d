// The shared steps of the notification handlers: event lines, sounds, the player's balloon and
// the checked bag lookups.
#include "net/notify_common.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "actors/actors.h"
#include "core/game.h"
#include "ui/ui.h"
#include "world/floating_texts.h"
#include "world/map_data.h"
#include "world/world.h"

void NoticeLine(CGame& game, const char* text, int type) {
    game.AddEventLine(text, type, 1);
}

// The formatted text is cut at 255 characters plus the terminator, so a longer line loses its end
// rather than overrunning the buffer.
void NoticeLinef(CGame& game, int type, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    game.AddEventLine(text, type, 1);
}

void PlayFanfare(CGame& game) {
    game.PlaySoundEffect(SOUND_CHARACTER,
                         IsMaleType(game.playerType) ? kSoundCheerMale : kSoundCheerFemale, 0, 0);
}

void PlaySuccessSounds(CGame& game) {
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 5, 0);
    PlayFanfare(game);
}

bool ShowPlayerBalloon(CGame& game, uint8_t kind, const char* text) {
    return AttachBalloon(game, game.playerObjectId, game.playerX, game.playerY, kind, text);
}

// Does nothing for an empty lookup or an item that isn't worn; otherwise it announces the release
// by the item's name and then clears the worn mark.
void ReleaseIfWorn(CGame& game, int slot) {
    const CItem* const item = BagItemAt(game, slot);
    // The null test comes first, so a slot the lookup turns down is never used as an index into
    // bagItemEquipped.
    if (item == nullptr || game.bagItemEquipped[slot] != 1) return;
    ItemText name, line1, line2;
    game.GetItemDescription(*item, name, line1, line2);
    AddNoticef(game, "Item %s: equipment has been released.", name);
    MarkBagItemUnworn(game, slot);
}

// The comparison ends at a terminator or after 10 characters, so full-width names need no
// terminator, and names that differ only from the 11th character on count as equal.
bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, 10) == 0;
}
