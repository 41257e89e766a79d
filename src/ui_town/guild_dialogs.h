// The guild menu (DLG_GUILD_MENU) and the guild request queue (DLG_GUILD_REQUEST): their
// handlers, the menu's entries as the player sees them, and the queue.
#pragma once

#include <cstdint>

class CGame;

// ---- Guild menu ----

void DlgGuildMenuDraw(CGame& game, int mouseX, int mouseY);
void DlgGuildMenuClick(CGame& game, int mouseX, int mouseY);

// The six entries of the menu's main page, top to bottom.
inline constexpr int kGuildMenuEntries = 6;
// How an entry of the main page shows with the pointer at (mouseX, mouseY), and what a click
// there does: the page it turns to, or -1 when the click does nothing.
struct GuildMenuEntryView {
    const char* text;
    uint8_t r, g, b;
    int clickMode;
};
GuildMenuEntryView GuildMenuEntryAt(const CGame& game, int entry, int mouseX, int mouseY);

// ---- Guild requests ----

// The kinds of queue entry; 0 marks a free entry.
inline constexpr uint8_t GUILD_REQUEST_JOIN = 1;
inline constexpr uint8_t GUILD_REQUEST_LEAVE = 2;
inline constexpr uint8_t GUILD_REQUEST_JOIN_APPROVED = 3;
inline constexpr uint8_t GUILD_REQUEST_JOIN_REFUSED = 4;
inline constexpr uint8_t GUILD_REQUEST_LEAVE_APPROVED = 5;
inline constexpr uint8_t GUILD_REQUEST_LEAVE_REFUSED = 6;
inline constexpr uint8_t GUILD_REQUEST_DISMISSED = 7;

// Stores an entry at the first free place (20 bytes of the name, zero-terminated within
// them); a full queue drops it.
void PushGuildRequest(CGame& game, const char* name, uint8_t kind);
// Removes the head entry and moves the rest up by one place.
void PopGuildRequest(CGame& game);
void DlgGuildRequestDraw(CGame& game, int mouseX, int mouseY);
void DlgGuildRequestClick(CGame& game, int mouseX, int mouseY);
