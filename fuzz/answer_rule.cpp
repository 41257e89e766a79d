// The request table's answers by their messages, and the state an answer could change.
#include "answer_rule.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "net/notify_dispatch.h"
#include "net/request_table.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace fuzz_support {

namespace {

bool Resolve(const std::string& name, TableAnswer& answer) {
    answer.name = name;
    if (name.rfind("NOTIFY_", 0) == 0) {
        for (const NotificationRoute& route : NotificationRoutes()) {
            if (name != route.name) continue;
            answer.msgId = MSG_NOTIFY;
            answer.code = route.code;
            return true;
        }
        return false;
    }
    for (const GameMessageRoute& route : GameMessageRoutes()) {
        if (name != route.name) continue;
        answer.msgId = route.msgId;
        answer.code = 0;
        return true;
    }
    return false;
}

bool NameCharacter(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0 ||
           std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::vector<TableAnswer> AnswersOfRow(const char* answers) {
    std::vector<std::string> names;
    const std::string text = answers;
    for (size_t at = 0; at < text.size();) {
        if (!NameCharacter(text[at]) || (at > 0 && NameCharacter(text[at - 1]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && NameCharacter(text[end])) ++end;
        const std::string name = text.substr(at, end - at);
        at = end;
        if (name.rfind("MSG_", 0) != 0 && name.rfind("NOTIFY_", 0) != 0) continue;
        // "A_1 .. A_4": every name from the last one's number to this one's.
        const size_t start = end - name.size();
        if (!names.empty() && start >= 4 && text.compare(start - 4, 4, " .. ") == 0) {
            const std::string first = names.back();
            const size_t cut = first.find_last_not_of("0123456789") + 1;
            const size_t cutHere = name.find_last_not_of("0123456789") + 1;
            if (cut < first.size() && cutHere < name.size() &&
                first.compare(0, cut, name, 0, cutHere) == 0) {
                const int from = std::atoi(first.c_str() + cut);
                const int to = std::atoi(name.c_str() + cutHere);
                for (int n = from + 1; n < to; ++n) {
                    names.push_back(first.substr(0, cut) + std::to_string(n));
                }
            }
        }
        names.push_back(name);
        // "NAME(_ALT)": the name with its suffix too.
        if (at < text.size() && text[at] == '(') {
            const size_t close = text.find(')', at);
            if (close != std::string::npos && close > at + 1 && text[at + 1] == '_') {
                names.push_back(name + text.substr(at + 1, close - at - 1));
            }
        }
    }
    std::vector<TableAnswer> resolved;
    for (const std::string& name : names) {
        TableAnswer answer;
        if (Resolve(name, answer)) resolved.push_back(answer);
    }
    return resolved;
}

bool IsTableAnswer(const uint8_t* message, size_t length) {
    if (length < 4) return false;
    uint32_t id = 0;
    std::memcpy(&id, message, 4);
    uint16_t code = 0;
    if (id == MSG_NOTIFY) {
        if (length < 6) return false;
        std::memcpy(&code, message + 4, 2);
    }
    static const std::vector<TableAnswer> all = [] {
        std::vector<TableAnswer> list;
        for (const WaitedRequest& row : kWaitedRequests) {
            for (const TableAnswer& answer : AnswersOfRow(row.answers)) list.push_back(answer);
        }
        return list;
    }();
    return std::any_of(all.begin(), all.end(), [&](const TableAnswer& answer) {
        return answer.msgId == id && answer.code == code;
    });
}

std::string AnswerState(const CGame& game) {
    std::string s;
    char line[200];
    const auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        s += line;
    };
    for (int id = 0; id < kDialogCount; ++id) {
        const CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
        add("dialog %d open %d mode %d view %d text %.128s scroll %d values", id,
            game.dialogOpen[id], box.mode, box.view, box.text, box.scrollDragging);
        for (const int32_t v : box.values) add(" %d", v);
        s += " extras";
        for (const int32_t v : box.extras) add(" %d", v);
        s += "\n";
    }
    add("topmost %d\n", game.TopmostDialog());
    add("input %d %p\n", game.textInputActive, static_cast<const void*>(game.textInputBuffer));
    add("guild %.22s rank %d arena %d contribution %d craft %d\n", game.guildName, game.guildRank,
        game.reservedArena, game.contribution, game.craftResult);
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const CItem* item = game.bagItems[static_cast<size_t>(slot)].get();
        add("bag %d", slot);
        if (item != nullptr) {
            add(" %.20s count %d endurance %d attribute %u", item->name, item->count,
                item->endurance, item->attribute);
        }
        add(" holder %d request %d deposit %u\n", game.bagItemHolder[slot],
            game.bagItemRequest[slot], game.bagItemDepositOrder[slot]);
    }
    for (size_t i = 0; i < game.bankItems.size(); ++i) {
        if (game.bankItems[i] != nullptr) add("bank %zu %.20s\n", i, game.bankItems[i]->name);
    }
    add("trades page %d row %d:", game.tradeListKind, game.selectedTradeRow);
    for (const CTradeOffer& offer : game.tradeList) add(" %.21s", offer.name);
    add("\nquest offers %zu\n", game.offeredQuests.size());
    add("npc health %d/%d valid %d\n", game.npcHealth, game.npcMaxHealth, game.npcHealthValid);
    for (const CGuildNameCacheEntry& entry : game.guildNameCache) {
        if (entry.name[0] != '\0')
            add("guild name %.10s %.22s %d\n", entry.name, entry.guildName, entry.rank);
    }
    add("home %.10s citizen %d teleports %d\n", game.homeTown, game.isCitizen, game.teleportCount);
    add("stall open %d set up %d\n", game.marketOpen, game.marketSetupActive);
    add("top lists asked %d\n", game.topListsAsked);
    for (const std::string& name : game.marketNames) add("seller %.10s\n", name.c_str());
    add("search %.10s\n", game.marketSearchText);
    for (const CMarketListing& l : game.marketListings) add("listing %d\n", l.listingId);
    for (size_t i = 0; i < game.marketBuyItems.size(); ++i) {
        if (game.marketBuyItems[i] != nullptr) {
            add("stall item %zu %.20s\n", i, game.marketBuyItems[i]->name);
        }
    }
    add("stall currency %d echo %d\n", game.marketBuyCurrency, game.marketStallEcho);
    for (const CEventLine& l : game.upperEventLines) add("event %u %.96s\n", l.type, l.text);
    for (const CEventLine& l : game.lowerEventLines) add("notice %u %.96s\n", l.type, l.text);
    const auto& plays = game.host.audio().Plays();
    add("sounds %zu", plays.size());
    if (!plays.empty()) add(" last %.60s", plays.back().name.c_str());
    s += "\n";
    return s;
}

namespace {

// The answers that change something with no request waiting, each with its reason.
struct UnaskedChange {
    const char* answer;
    const char* lines[3];
};
constexpr UnaskedChange kUnaskedChanges[] = {
    // An upgrade's item notices: the item's fields follow the server whatever waits (the
    // table's row), and the notice plays its sounds with them, as the item notices' Part says.
    {"NOTIFY_ITEM_UPGRADED", {"bag ", "sounds ", nullptr}},
    {"NOTIFY_ITEM_REPLACED", {"bag ", "sounds ", nullptr}},
    {"NOTIFY_ITEM_REPLACED_ALT", {"bag ", "sounds ", nullptr}},
    {"NOTIFY_ITEM_ATTRIBUTE", {"bag ", "sounds ", nullptr}},
    // An item given to an NPC is an item notice: the bag follows the server, with its line.
    {"NOTIFY_ITEM_GIVEN_TO_NPC", {"bag ", "notice ", nullptr}},
    // Also the answer to a purchase, which the table does not wait for: its line.
    {"NOTIFY_NOT_ENOUGH_GOLD", {"notice ", nullptr, nullptr}},
    // A repair's result is an item notice too: the item's endurance follows the server, with
    // its line, whatever waits.
    {"NOTIFY_ITEM_REPAIRED", {"bag ", "notice ", nullptr}},
    // An opening of the own stall that nothing waits for is closed again at once: the close
    // sent is counted in the stall's record, so that its answer is known for the close's.
    {"NOTIFY_OWN_STALL_STATE", {"dialog 49 ", nullptr, nullptr}},
    // A refresh marks the currency that comes right behind it as its own run: the stall
    // browse's record, with or without a browse.
    {"NOTIFY_STALL_REFRESH", {"dialog 54 ", nullptr, nullptr}},
};

bool Allowed(const std::string& line, const char* const* allowed) {
    for (; allowed != nullptr && *allowed != nullptr; ++allowed) {
        if (line.rfind(*allowed, 0) == 0) return true;
    }
    return false;
}

}  // namespace

const char* const* UnaskedChanges(uint32_t msgId, uint16_t code) {
    for (const UnaskedChange& change : kUnaskedChanges) {
        TableAnswer answer;
        if (Resolve(change.answer, answer) && answer.msgId == msgId && answer.code == code) {
            return change.lines;
        }
    }
    return nullptr;
}

std::string ChangedLines(const std::string& before, const std::string& after,
                         const char* const* allowed) {
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (const auto& [text, lines] : {std::pair{&before, &a}, std::pair{&after, &b}}) {
        size_t start = 0;
        for (size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1)
            lines->push_back(text->substr(start, end - start));
    }
    std::string changed;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string was = i < a.size() ? a[i] : "";
        const std::string is = i < b.size() ? b[i] : "";
        if (was == is || (Allowed(was, allowed) && Allowed(is, allowed))) continue;
        changed += "was: " + was + "\nnow: " + is + "\n";
    }
    return changed;
}

}  // namespace fuzz_support
