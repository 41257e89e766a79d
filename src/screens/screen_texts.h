// The texts the character and result screens show, as tables: the help lines of the creation
// form, the messages of the login result box, and the points a new character starts with.
#pragma once

#include <array>
#include <cstdint>

// Up to five help lines; unused entries are null.
using HelpLines = std::array<const char*, 5>;

inline constexpr HelpLines kCreateHelpName = {"Enter a character name."};
inline constexpr std::array<HelpLines, 5> kCreateHelpLooks = {{
    {"Select character's gender."},
    {"Select character's skin."},
    {"Select character's hairstyle."},
    {"Select character's hair color."},
    {"Select the color of underwear."},
}};
inline constexpr std::array<HelpLines, 6> kCreateHelpStats = {{
    {"Determine your character's initial", "strength assigned. As STR is",
     "increased, character's maximum", "HP and maximum stamina increases.",
     "You can equip heavier weapons and shields."},
    {"Determine your character's initial", "vitality assigned. As VIT is",
     "increased, the max. HP greatly", "increases as the recovery amount.",
     "Physical damage absorption slightly increases."},
    {"Determine your character's initial", "dexterity assigned. As DEX is",
     "increased, evasion from physical hits", "(defense ratio) and hit probability increases."},
    {"Determine your character's initial", "intelligence assigned. As INT is",
     "increased, more magic can be learned,", "casting probability and maximum MP increases."},
    {"Determine your character's initial", "magic assigned. As MAG is",
     "increased, magical resistance increases", "as well as maximum MP and MP recovery."},
    {"Determine your character's initial", "charisma assigned. If CHR is increased",
     "to a certain amount, you can form a", "guild. Cost of item purchase is reduced."},
}};
// Create (when the form may be sent), cancel, Warrior, Mage, Priest.
inline constexpr std::array<HelpLines, 5> kCreateHelpButtons = {{
    {"Create with the character", "with the above settings."},
    {"Return to the main selecting menu."},
    {"Sets stats for a basic Warrior"},
    {"Sets stats for a basic Mage"},
    {"Sets stats for a basic Priest"},
}};
inline constexpr HelpLines kCreateHelpNoName = {"Please enter a character name."};
inline constexpr HelpLines kCreateHelpPointsLeft = {"You need to select your character class."};
inline constexpr HelpLines kCreateHelpBadName = {
    "Cannot use special characters ", "in your character's name. Please", "type another name."};

// The help of the create button: why the form cannot be sent, or what sending does.
const HelpLines& CreateButtonHelp(const char* name, int pointsLeft);

struct DerivedPoints {
    int hitPoints;
    int manaPoints;
    int staminaPoints;
};
DerivedPoints NewCharacterPoints(int strength, int vitality, int intelligence, int magic);

// ---- Login result box ----

struct ResultLine {
    int y;  // below the box offset
    const char* text;
};

// One message of the result box, by the second character of the code. Positions are below
// and right of the box offset; the lines are centred between linesLeft and 453.
struct ResultText {
    char key;
    const char* title;  // null: no title
    int titleX;
    int titleY;
    const char* title2;  // a second title line, or null
    int title2X;
    int title2Y;
    int linesLeft;
    std::array<ResultLine, 3> lines;
};

// The line of a blocked account that carries the date: formatted with year, month and day.
inline constexpr char kBlockDateLine[] = "Block date: Until %dY %dM %dD";

// The message of a result code's second character; for 'H' the text depends on whether the
// block has a date (a year other than 0). Null for a character with no message.
const ResultText* FindResultText(char key, bool blockHasDate);

// Where the result box returns: by the first character of the code and, for the codes that
// name no screen, by the request that was sent.
int8_t ResultReturnMode(const char* code, uint32_t pendingRequest);
// The background code of the screen drawn behind the result box, by the first character.
char ResultBackground(char first);
