// The labels under the owner in focus, the NPC health request, the guild-name cache and the
// party gauges over party members and the player himself.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "actors/actors.h"
#include "actors/owner_appearance.h"
#include "actors/owner_draw_steps.h"
#include "actors/owner_status.h"
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/xsocket.h"

namespace {

// Names compare over the 10 characters that the owner records carry.
constexpr size_t kNameKey = 10;
// Bounds the walks over the party names and the gauge's slot check, so the party arrays must hold
// at least this many entries.
constexpr int kPartySlots = 15;
constexpr int kGaugeWidth = 54;
constexpr int kGaugeSprite = 88;
constexpr size_t kNpcHealthRequestSize = 300;

// Appends text to a terminated buffer, cut where the buffer ends.
template <size_t N>
void Append(char (&buffer)[N], const char* text) {
    // Looks for the end within N - 1 characters, and strncat adds its terminator after the N - 1 -
    // used it may copy, so the result always fits. A full buffer takes nothing more.
    const size_t used = strnlen(buffer, N - 1);
    std::strncat(buffer, text, N - 1 - used);
}

// The 10-character name of an owner record as a terminated text.
struct Name {
    // One byte longer than the key and zeroed first: strncpy adds no terminator to a name that
    // fills all 10 characters, and the last zero supplies it.
    char text[kNameKey + 1] = {};
    explicit Name(const char* name) { std::strncpy(text, name, kNameKey); }
};

// Two empty names compare equal, so callers that search slots rule out an empty name first. Names
// that differ only after the tenth character also count as the same.
bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, kNameKey) == 0;
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The width of a gauge of `value` out of `maximum` (above 0), 0 .. kGaugeWidth.
int GaugeWidth(int64_t value, int64_t maximum) {
    // Multiplies before dividing, in 64 bits, so small values are not lost and large ones do not
    // overflow: 75 of 100 gives 4050 / 100 = 40. A negative value gives an empty gauge.
    return static_cast<int>(std::clamp<int64_t>(value * kGaugeWidth / maximum, 0, kGaugeWidth));
}

// Frame 1 of the gauge sprite is the empty frame; the fills use frames 0, 2 and 3 of the same
// sprite.
void DrawGaugeFrame(CGame& game, int x, int y, uint32_t time) {
    BlitOwnerSprite(game, kGaugeSprite, SpriteSet::kInterface, false, Blit::kDraw, x, y, 1, {},
                    time);
}

void DrawGaugeFill(CGame& game, int x, int y, int frame, int width, uint32_t time) {
    // A partial width needs the sprite itself, so it is fetched here, and a sprite that is not
    // available leaves the gauge empty.
    if (CSprite* const sprite = OwnerSprite(game, kGaugeSprite, SpriteSet::kInterface, false)) {
        sprite->DrawPartialWidth(x, y, frame, width, time);
    }
}

// The special ability of bits 8 to 11 of a monster's status; null for none.
const char* AbilityName(int32_t status) {
    static constexpr const char* kAbilities[] = {
        nullptr,
        "Clairvoyant",
        "Destruction of Magic Protection",
        "Anti-Physical Damage",
        "Anti-Magic Damage",
        "Poisonous",
        "Critical Poisonous",
        "Explosive",
        "Critical Explosive",
    };
    // The status is made unsigned before masking and shifting, so its sign bit cannot spill into
    // the index.
    const auto ability = static_cast<size_t>(
        (static_cast<uint32_t>(status) & OWNER_STATUS_ABILITY) >> OWNER_STATUS_ABILITY_SHIFT);
    // Four bits can hold up to 15 but the table ends at 8; values 9 to 15 are treated as no
    // ability.
    return ability < std::size(kAbilities) ? kAbilities[ability] : nullptr;
}

// The NPC's hit-point bar: a dark block, the red fill, a black frame and the percentage. The
// percentage is worked out in 64 bits and held to 0..100, whatever the server sent.
void DrawNpcHpBar(CGame& game, int x, int y, const char* name) {
    // Divides by the maximum, so the caller must have ruled out 0. Health 45 of 60 gives 75
    // percent.
    const int64_t percent =
        std::clamp<int64_t>(int64_t{game.npcHealth} * 100 / game.npcMaxHealth, 0, 100);
    // The bar has 62 columns inside its frame: 75 percent fills 46 of them, and 100 percent ends
    // at x + 57, right beside the frame's column at x + 58.
    const int fill = static_cast<int>(percent * 62 / 100);
    const bool tall = std::strcmp(name, "Abaddon") == 0 || std::strcmp(name, "Hell Abaddon") == 0;
    const int top = y + (tall ? 131 : 34);
    DXC_ddraw& display = game.display;
    for (int row = top - 1; row <= top + 13; ++row) {
        for (int column = x - 5; column <= x + 58; ++column) {
            display.PutPixel(column, row, 20, 20, 20);
        }
    }
    for (int row = top; row <= top + 12; ++row) {
        for (int column = x - 4; column <= x - 5 + fill; ++column) {
            display.PutPixel(column, row, 220, 40, 40);
        }
    }
    // The frame is drawn after the fill, over the outermost pixels of the dark block.
    for (int column = x - 5; column <= x + 58; ++column) {
        display.PutPixel(column, top - 1, 0, 0, 0);
        display.PutPixel(column, top + 13, 0, 0, 0);
    }
    for (int row = top - 1; row <= top + 13; ++row) {
        display.PutPixel(x - 5, row, 0, 0, 0);
        display.PutPixel(x + 58, row, 0, 0, 0);
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", static_cast<int>(percent));
    game.DrawCenteredShadowedText(x - 5, x + 59, top - 2, text, 255, 255, 255);
}

// The guild line of a player label; true when there is one.
bool AddGuildLine(OwnerLabel& label, const char* guild, int32_t rank, bool eventMap) {
    // A negative rank means no guild is known. Fresh cache entries carry -1, so a player's guild
    // line stays away until an answer has filled the entry.
    if (rank < 0) return false;
    char line[kLabelTextSize];
    if (eventMap) {
        std::snprintf(line, sizeof(line), "?????");
    } else {
        std::snprintf(line, sizeof(line), rank == 0 ? "%s Guildmaster" : "%s Guildsman", guild);
    }
    label.Add(14, line, 180, 180, 180);
    return true;
}

// The citizenship of a player.
const char* CitizenshipText(bool citizen, bool firstTown, bool civilian, bool criminal) {
    // Criminal outranks civilian, and combatant is what remains when neither holds.
    if (!citizen) return criminal ? "Assassin" : "Traveller";
    if (firstTown) {
        return criminal ? "Aresden Criminal" : civilian ? "Aresden Civilian" : "Aresden Combatant";
    }
    return criminal ? "Elvine Criminal" : civilian ? "Elvine Civilian" : "Elvine Combatant";
}

// The guild and citizenship lines of a player label; the offset they push the level lines by.
int AddAllegianceLines(CGame& game, OwnerLabel& label, const Name& name, bool himself,
                       int32_t status, int relation) {
    // On these maps the label hides who a player is: the guild line becomes question marks and the
    // citizenship gives way to one fixed word.
    const bool eventMap =
        StartsWith(game.locationName, "evento13") || StartsWith(game.locationName, "evento14");
    int offset = 0;
    bool citizen = false;
    bool firstTown = false;
    bool civilian = false;
    bool criminal = false;
    // The player's own allegiance is read from the game's fields, so his own label needs neither
    // the cache nor a query.
    if (himself) {
        if (AddGuildLine(label, game.guildName, game.guildRank, eventMap)) offset = 14;
        citizen = game.isCitizen != 0;
        firstTown = game.isAresden != 0;
        civilian = game.isHunter != 0;
    } else {
        int index = 0;
        // On a hit the index names the player's entry; on a miss it names an entry just cleared
        // and claimed for him, which the query below then refers to.
        if (LookupGuildName(game, name.text, index) == 1) {
            CGuildNameCacheEntry& entry = game.guildNameCache[index];
            if (std::strcmp(entry.guildName, "NONE") == 0) {
                // No guild: the entry is the first to give way to another name.
                entry.time = 0;
            } else if (entry.guildName[0] != '\0' &&
                       AddGuildLine(label, entry.guildName, entry.rank, eventMap)) {
                entry.time = game.drawTime;
                offset = 14;
            }
        } else {
            // Sent on a miss alone. The miss has already stored the name in the cache, so the
            // following draws find it and do not ask again while the entry lasts.
            SendGuildNameQuery(game, game.drawObjectId, index);
            // The socket is tested after the send, and the query counts as awaiting an answer just
            // when a socket is there.
            if (game.gameSocket != nullptr) ++game.guildNameQueries[index].unanswered;
        }
        citizen = HasStatus(status, OWNER_STATUS_CITIZEN);
        firstTown = HasStatus(status, OWNER_STATUS_SIDE);
        civilian = HasStatus(status, OWNER_STATUS_CIVILIAN);
        criminal = HasStatus(status, OWNER_STATUS_CRIMINAL);
    }
    // The citizenship goes one line below the guild: 28 with a guild line, 14 without.
    const int dy = offset + 14;
    // On an event map each player, himself included, is labelled the same.
    if (eventMap) {
        label.Add(dy, "Enemy", 255, 0, 0);
        return offset;
    }
    const char* const text = CitizenshipText(citizen, firstTown, civilian, criminal);
    // Green for himself and for a positive relation, red for a negative one, blue for neutral.
    if (himself || relation > 0) {
        label.Add(dy, text, 30, 200, 30);
    } else if (relation < 0) {
        label.Add(dy, text, 255, 0, 0);
    } else {
        label.Add(dy, text, 50, 50, 255);
    }
    // Counts the guild line alone; the level lines allow for the citizenship line in their own
    // distances.
    return offset;
}

// The level lines of a player label, for players at the maximum level.
void AddLevelLines(const CGame& game, OwnerLabel& label, bool himself, int32_t status, int objectId,
                   int offset) {
    const bool special = HasStatus(status, OWNER_STATUS_SPECIAL);
    char line[kLabelTextSize];
    if (himself) {
        if (game.rebirthLevel != 0) {
            std::snprintf(line, sizeof(line), "Level %d (+%d)", game.level, game.rebirthLevel);
        } else {
            std::snprintf(line, sizeof(line), "Level %d", game.level);
        }
        // With a guild line the offset is 14, so the level stands at 42 and the line after it at
        // 56.
        label.Add(offset + 28, line, 255, 255, 0);
        if (game.alternateDialogSprites != 0 || special) {
            label.Add(offset + 42, "Solvaine", 0, 200, 255);
        }
        return;
    }
    // Both start at -1 as a mark for unknown, and the level line is added only when both have been
    // replaced.
    int level = -1;
    int rebirth = -1;
    game.FindPlayerLevelInfo(objectId, level, rebirth);
    if (level != -1 && rebirth != -1) {
        if (rebirth != 0) {
            std::snprintf(line, sizeof(line), "Level %d (+%d)", level, rebirth);
        } else {
            std::snprintf(line, sizeof(line), "Level %d", level);
        }
        label.Add(offset + 32, line, 255, 255, 0);
    }
    // Has its own fixed distance, so it stays in the same place whether or not a level line was
    // added above it.
    if (special) label.Add(offset + 46, "Solvaine", 0, 200, 255);
}

}  // namespace

// A full label drops further lines silently, and text longer than a line is cut with its
// terminator kept, so callers need not check either.
void OwnerLabel::Add(int dy, const char* text, int r, int g, int b, LabelStyle style) {
    if (count >= static_cast<int>(lines.size())) return;
    LabelLine& line = lines[static_cast<size_t>(count++)];
    line.dy = dy;
    std::snprintf(line.text, sizeof(line.text), "%s", text);
    line.r = r;
    line.g = g;
    line.b = b;
    line.style = style;
}

void DrawLabel(CGame& game, int x, int y, const OwnerLabel& label) {
    for (int i = 0; i < label.count; ++i) {
        const LabelLine& line = label.lines[static_cast<size_t>(i)];
        if (line.style == LabelStyle::kStyledBitmap) {
            game.DrawStyledBitmapText(x, y + line.dy, line.text, line.r, line.g, line.b, 0, 2);
        } else {
            game.DrawShadowedText(x, y + line.dy, line.text, line.r, line.g, line.b);
        }
    }
}

// Answers 1 or 0 as an int, and the label code compares it with 0: a 0 means the type may show a
// bar.
int HasNoHpBar(int ownerType) {
    static constexpr int kNoBar[] = {15, 19, 20,  21,  24,  25,  26,  67,  68,
                                     69, 90, 111, 125, 126, 127, 129, 130, 131};
    return std::find(std::begin(kNoBar), std::end(kNoBar), ownerType) != std::end(kNoBar) ? 1 : 0;
}

void RequestNpcHp(CGame& game, int objectId) {
    // The socket may be gone (a failed send drops it) while the label is still drawn.
    if (game.gameSocket == nullptr) return;
    uint8_t body[kNpcHealthRequestSize] = {};
    // The id fills bytes 0 to 3 and the object bytes 6 and 7, each lowest byte first, so object
    // 0x1234 is sent as 0x34, 0x12. Bytes 4 and 5 and the rest of the 300 stay 0.
    const uint32_t id = MSG_NPC_HEALTH_REQUEST;
    const auto object = static_cast<uint16_t>(objectId);
    for (int i = 0; i < 4; ++i) body[i] = static_cast<uint8_t>(id >> (8 * i));
    body[6] = static_cast<uint8_t>(object);
    body[7] = static_cast<uint8_t>(object >> 8);
    game.gameSocket->SendFrame(body, static_cast<int>(sizeof(body)), 0);
    // Waits for its answer; with every place taken, the oldest request is given up.
    int32_t& count = game.npcHealthAskedCount;
    // The requests are kept in the order sent. When the list is full, all move down one place,
    // which drops the oldest, and the new one takes the last place.
    if (count >= kNpcHealthQueries) {
        std::copy(std::begin(game.npcHealthAsked) + 1, std::end(game.npcHealthAsked),
                  std::begin(game.npcHealthAsked));
        count = kNpcHealthQueries - 1;
    }
    game.npcHealthAsked[count++] = static_cast<int16_t>(objectId);
}

// Builds the lines without drawing or asking for anything: name with status words at 0, relation
// at 14, ability at 28. The first line also serves the caller as the name handed to the health
// bar.
OwnerLabel NpcLabelLines(const CGame& game, int ownerType, int32_t status) {
    OwnerLabel label;
    NpcName display = {};
    game.NpcDisplayName(static_cast<int16_t>(ownerType), display);
    char name[kLabelTextSize] = {};
    Append(name, display);
    if (HasStatus(status, OWNER_STATUS_BERSERK)) Append(name, " Berserk");
    if (HasStatus(status, OWNER_STATUS_FROZEN)) Append(name, " Frozen");
    label.Add(0, name, 255, 255, 255);

    // The three cases exclude each other in this order: an observer sees the name again in blue, a
    // viewer under an illusion or with a look object set sees no relation, and all others see the
    // real one.
    if (game.observing != 0) {
        label.Add(14, name, 50, 50, 255);
    } else if (game.illusionActive != 0 || game.lookObjectId != 0) {
        label.Add(14, "(Unknown)", 150, 150, 150);
    } else {
        const int relation = game.GetRelation(status, ownerType);
        // Zero, exactly 1 and negative values are handled; any other positive relation adds no
        // line here.
        if (relation == 0) {
            label.Add(14, "Neutral", 50, 50, 255);
        } else if (relation == 1) {
            label.Add(14, "(Friendly)", 30, 255, 30);
        } else if (relation < 0) {
            label.Add(14, "(Enemy)", 255, 0, 0);
        }
    }

    if (const char* const ability = AbilityName(status)) {
        // The bitmap font is used for ASCII text; other text goes through the plain shadowed
        // drawing with a colour of its own.
        if (game.misc.IsAscii(ability) != 0) {
            label.Add(28, ability, 4 * game.colourTableR[13], 4 * game.colourTableG[13],
                      4 * game.colourTableB[13], LabelStyle::kStyledBitmap);
        } else {
            label.Add(28, ability, 240, 240, 70);
        }
    }
    return label;
}

void DrawNpcLabel(CGame& game, int x, int y, int ownerType, int32_t status, int objectId) {
    const OwnerLabel label = NpcLabelLines(game, ownerType, status);
    DrawLabel(game, x, y, label);

    // The NPC in focus is asked for at once and then every 2 seconds.
    const auto id = static_cast<int16_t>(objectId);
    // The two branches exclude each other, so one draw sends at most one request. The flag is
    // lowered here, and the next request for the same NPC waits until it is raised again.
    if (game.npcHealthRequestDue != 0) {
        game.npcHealthRequestDue = 0;
        // The values held belong to the NPC last asked for, which may not be this one.
        if (game.npcHealthObjectId != id) game.npcHealthValid = 0;
        game.npcHealthObjectId = id;
        RequestNpcHp(game, objectId);
    } else if (game.npcHealthObjectId != id) {
        // The focus has moved to another NPC: its predecessor's values are voided before the
        // request goes out, so the bar stays hidden until valid values are in.
        game.npcHealthValid = 0;
        game.npcHealthObjectId = id;
        RequestNpcHp(game, objectId);
    }

    // The test for a maximum of 0 guards the division inside the bar, and an NPC with no health
    // left shows no bar.
    if (HasNoHpBar(ownerType) == 0 && game.npcHealthValid != 0 && game.npcMaxHealth != 0 &&
        game.npcHealth > 0 && game.npcHealthBar != 0) {
        DrawNpcHpBar(game, x, y, label.lines[0].text);
    }
}

// Returns 1 with the index of the entry that holds the name, or 0 with the index of an entry it
// has just taken over for it. Both ways the entry's time is renewed, which protects it from being
// reused soon.
int LookupGuildName(CGame& game, const char* name, int& index) {
    for (int i = 0; i < kGuildNameCacheSize; ++i) {
        CGuildNameCacheEntry& entry = game.guildNameCache[i];
        if (SameName(entry.name, name)) {
            entry.time = game.drawTime;
            index = i;
            return 1;
        }
    }
    // The least recently used entry; never-used entries (time 0) go first, the lowest index
    // winning a tie.
    int oldest = 0;
    // The strict comparison keeps the earlier entry when times are equal.
    for (int i = 1; i < kGuildNameCacheSize; ++i) {
        if (game.guildNameCache[i].time < game.guildNameCache[oldest].time) oldest = i;
    }
    CGuildNameCacheEntry& entry = game.guildNameCache[oldest];
    // The answers still to come for the entry asked for the name it gives up.
    GuildNameQueries& queries = game.guildNameQueries[oldest];
    queries.stale = queries.unanswered;
    // The old guild is wiped along with the name, so the new player is not shown with the guild of
    // the one before him while the answer is awaited.
    std::memset(entry.guildName, 0, sizeof(entry.guildName));
    std::memset(entry.name, 0, sizeof(entry.name));
    std::strncpy(entry.name, name, kNameKey);
    entry.time = game.drawTime;
    // Marks the guild as unknown, which keeps AddGuildLine from adding a line.
    entry.rank = -1;
    index = oldest;
    return 0;
}

// Building the lines is not free of effects: for another player it can claim a guild cache entry
// and send a query. It reads drawObjectId and drawTime from the draw state besides its arguments.
OwnerLabel PlayerLabelLines(CGame& game, const char* rawName, int32_t status, int objectId) {
    OwnerLabel label;
    const Name name(rawName);
    const bool himself = SameName(name.text, game.playerName);
    const int relation = game.GetRelation(status, 1);

    char line[kLabelTextSize] = {};
    // While a look object is set, the name is masked, and the party suffix is left out too, since
    // it would give the player away.
    const bool hidden = game.lookObjectId != 0;
    if (hidden) {
        Append(line, "?????");
    } else if (game.crusadeActive != 0 && game.warEvents[0] != 0 && game.warEvents[1] != 0 &&
               game.warEvents[3] != 0 && StartsWith(game.locationName, "FightMap")) {
        // Ids from 10000 up are named as mercenaries before the relation is looked at; below that,
        // an enemy shows his object number in place of his name.
        if (game.drawObjectId >= 10000) {
            Append(line, "Mercenary");
        } else if (relation == -1) {
            std::snprintf(line, sizeof(line), "%d", game.drawObjectId);
        } else {
            Append(line, name.text);
        }
    } else {
        Append(line, name.text);
    }
    // An empty name would match an unused party slot, so it is ruled out first.
    if (!hidden && game.partyState != 0 && name.text[0] != '\0') {
        for (int slot = 0; slot < kPartySlots; ++slot) {
            if (SameName(name.text, game.partyMemberNames[slot])) {
                Append(line, ", Party Member");
                break;
            }
        }
    }

    // This map has a short label of its own: two lines, then out, without status words, guild,
    // citizenship or level, and so without a guild query.
    if (std::strcmp(game.mapName, "dm") == 0) {
        // Puts the plain name back for the player himself, dropping a mask or party suffix built
        // above.
        if (himself) std::snprintf(line, sizeof(line), "%s", name.text);
        label.Add(4, line, 255, 255, 255);
        label.Add(18, himself ? "Combatant" : "Enemy Player", 255, 0, 9);
        return label;
    }
    if (HasStatus(status, OWNER_STATUS_BERSERK)) Append(line, " Berserk");
    if (HasStatus(status, OWNER_STATUS_FURIOUS)) Append(line, " Furious");
    if (HasStatus(status, OWNER_STATUS_FROZEN)) Append(line, " Frozen");
    label.Add(0, line, 255, 255, 255);

    int offset = 0;
    // Here the allegiance lines are skipped and the offset stays 0, so level lines keep their
    // distance as if there were no guild line.
    if (std::strcmp(game.locationName, "avaevent") != 0) {
        offset = AddAllegianceLines(game, label, name, himself, status, relation);
    }
    // The level tested is that of the player at this client, also when the label belongs to
    // someone else.
    if (game.level >= game.maxLevel) AddLevelLines(game, label, himself, status, objectId, offset);
    return label;
}

void DrawPlayerLabel(CGame& game, int x, int y, const char* name, int32_t status, int objectId) {
    DrawLabel(game, x, y, PlayerLabelLines(game, name, status, objectId));
}

void DrawPartyMemberHpBar(CGame& game, int x, int y, int partySlot, uint32_t time) {
    // The slot indexes the party positions, so one outside 0 to 14 draws nothing.
    if (partySlot < 0 || partySlot >= kPartySlots) return;
    // The health arrives as a percentage, so 50 fills 27 of the 54 pixels.
    const int width = GaugeWidth(game.partyMemberPositions[partySlot].hpPercent, 100);
    DrawGaugeFrame(game, x - 25, y + 14, time);
    DrawGaugeFill(game, x - 25, y + 14, 0, width, time);
}

void DrawPlayerBars(CGame& game, int x, int y, uint32_t time) {
    // The sums are widened to 64 bits from their first term, so adding the bonuses cannot
    // overflow.
    const int64_t strength = int64_t{game.strength} + game.bonusStr + game.rankBonusStr;
    const int64_t intelligence = int64_t{game.intelligence} + game.bonusInt + game.rankBonusInt;
    const int64_t magic = int64_t{game.magic} + game.bonusMag + game.rankBonusMag;
    const int64_t level = game.level;
    struct Gauge {
        // A reference into the game, so capping the gauge changes the player's own value.
        int32_t& current;
        int64_t maximum;
        int fillFrame;
        int dy;
    };
    // The maxima are worked out from the stats. Strength 100, level 50 and vitality 40 give 50 +
    // 100 + 120 = 270 hit points and (100 + 50) * 2 = 300 for sp; halves are rounded down.
    const Gauge gauges[] = {
        {game.hp, strength / 2 + level * 2 + int64_t{game.vitality} * 3, 0, 14},
        {game.mp, intelligence / 2 + (magic + level) * 2, 2, 17},
        {game.sp, (strength + level) * 2, 3, 20},
    };
    for (const Gauge& gauge : gauges) {
        // A value above its maximum is lowered in the game itself, not just for drawing, so the
        // numbers shown elsewhere agree with the gauge.
        if (gauge.current > gauge.maximum) gauge.current = static_cast<int32_t>(gauge.maximum);
        DrawGaugeFrame(game, x - 25, y + gauge.dy, time);
        // Without a maximum (no stats yet) only the empty gauge shows.
        if (gauge.maximum <= 0) continue;
        DrawGaugeFill(game, x - 25, y + gauge.dy, gauge.fillFrame,
                      GaugeWidth(gauge.current, gauge.maximum), time);
    }
}

void DrawPartyBarsOf(CGame& game, int x, int y, uint32_t time) {
    // A nameless owner is no party member: an empty slot would match it.
    if (game.drawName[0] == '\0') return;
    const bool himself = IsOwnCharacter(game);
    // The player himself is left out here because his own gauges below take the same place over
    // his figure.
    if (game.partyState != 0 && !himself) {
        for (int slot = 0; slot < kPartySlots; ++slot) {
            if (SameName(game.partyMemberNames[slot], game.drawName)) {
                DrawPartyMemberHpBar(game, x, y, slot, time);
            }
        }
    }
    // Depends on the HUD style and not on a party: with style 2 the player sees his three gauges
    // even when alone.
    if (game.hudStyle == 2 && himself) DrawPlayerBars(game, x, y, time);
}
