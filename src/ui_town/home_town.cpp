// The home-town rule of the guild notices and the citizenship answer.
#include <cstring>

#include "ui_town/ui_town.h"
#include "world/world.h"

// Cuts the town name to ten bytes, takes the flags of the first rule it matches and passes both to
// SetHomeTown; an unmatched name keeps the default flags.
void ApplyHomeTown(CGame& game, const char* town) {
    char name[11] = {};
    // The eleventh byte stays zero, which ends the string for the compares below.
    std::memcpy(name, town, strnlen(town, 10));
    struct TownRule {
        const char* name;
        bool exact;
        HomeTownFlags flags;
    };
    static constexpr TownRule kRules[] = {{"aresden", true, {1, 0, 1, 0}},
                                          {"arehunter", false, {1, 0, 1, 1}},
                                          {"elvine", false, {0, 1, 1, 0}},
                                          {"elvhunter", false, {0, 1, 1, 1}}};
    HomeTownFlags flags;  // a traveller
    for (const TownRule& rule : kRules) {
        // An exact rule rejects "aresden1", while a prefix rule accepts "elvine1".
        const bool match = rule.exact ? std::strcmp(name, rule.name) == 0
                                      : std::strncmp(name, rule.name, std::strlen(rule.name)) == 0;
        if (match) {
            flags = rule.flags;
            break;
        }
    }
    SetHomeTown(game, name, flags);
}
