// The spell book (DLG_MAGIC) and the skills dialog (DLG_SKILLS): their handlers, and the
// rules behind what they show (the spells a page lists, a circle's casting chance, the span
// of the skill list) for the dialogs and their tests.
#pragma once

#include <cstdint>
#include <vector>

class CGame;

// Spells 0..99, ten to a page (circle); the number ending in 9 of each page is never listed.
inline constexpr int kMagicPages = 10;
inline constexpr int kSpellsPerPage = 10;
inline constexpr int kListedSpellsPerPage = 9;
inline constexpr int kSpellCount = kMagicPages * kSpellsPerPage;
// pendingTarget and hotkeySelection name a spell as its number plus this.
inline constexpr int kSpellSelectionBase = 100;

// The spells a page lists, in order: learned and defined, at most nine.
std::vector<int> MagicPageSpells(const CGame& game, int page);
// The chance in percent (1..100) of a successful cast of a spell of the page's circle.
int CastingChance(const CGame& game, int page);

void DlgMagicDraw(CGame& game, int mouseX, int mouseY, int wheel);
void DlgMagicClick(CGame& game, int mouseX, int mouseY);
// 1 when a spell was picked up for dragging, else 0.
int DlgMagicPress(CGame& game, int mouseX, int mouseY);

// The skills dialog shows 17 rows of skill numbers from its view on.
inline constexpr int kSkillRows = 17;
// How many skill numbers the list runs over: up to the highest defined skill, so that every
// skill can be scrolled to even where the numbering has gaps.
int SkillListSpan(const CGame& game);

void DlgSkillsDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgSkillsClick(CGame& game, int mouseX, int mouseY);
