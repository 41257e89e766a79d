// The crusade's structure table as its blocks arrive, the map information request, and the
// pages of the text dialog the war fills: the report of a side, the player's reward and the
// war's outcome.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_ids.h"
#include "media/sound.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/message_layout.h"
#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/crusade_dialogs.h"
#include "ui_town/ui_town.h"

namespace {

constexpr int kStructureCount = 300;
constexpr size_t kStructureRecordBytes = 6;
constexpr int kLinesShown = 18;
// The report needs every entry of the list up to this one.
constexpr size_t kLastReportEntry = 91;

constexpr int kFirstSide = 1;
constexpr int kSecondSide = 2;

// The lines of a result page: a number is the text of that game message entry, a text stands
// for itself.
struct Line {
    int entry;
    const char* text;
    constexpr Line(int n) : entry(n), text(nullptr) {}     // NOLINT: entries read as numbers
    constexpr Line(const char* t) : entry(-1), text(t) {}  // NOLINT
};

void WriteLines(CGame& game, int first, std::initializer_list<Line> lines) {
    int index = first;
    for (const Line& line : lines) {
        SetTextDialogLine(game, index++,
                          line.text != nullptr
                              ? line.text
                              : GameMessageText(game, static_cast<size_t>(line.entry)));
    }
}

void WriteBlanks(CGame& game, int first, int last) {
    for (int i = first; i <= last; ++i) SetTextDialogLine(game, i, " ");
}

void PlayEffect(CGame& game, int n) {
    game.PlaySoundEffect(SOUND_EFFECT, n, 0, 0);
}
void PlayCharacter(CGame& game, int n) {
    game.PlaySoundEffect(SOUND_CHARACTER, n, 0, 0);
}
void PlayVictory(CGame& game) {
    PlayEffect(game, kSoundSuccess);
    PlayCharacter(game, kSoundCheerMale);
    PlayCharacter(game, kSoundCheerFemale);
}
void PlayDefeat(CGame& game) {
    PlayEffect(game, kSoundFailure);
    PlayCharacter(game, kSoundHurtMale);
    PlayCharacter(game, kSoundHurtFemale);
}

// Entry n followed by a number, as one line.
void WriteEntryValue(CGame& game, int index, size_t entry, int32_t value) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d", GameMessageText(game, entry), value);
    SetTextDialogLine(game, index, line);
}

bool ReportEntriesPresent(const CGame& game) {
    for (size_t n = 0; n <= kLastReportEntry; ++n) {
        if (game.gameMessages[n] == nullptr) return false;
    }
    return true;
}

// Lines 10 to 17 of the report and its sounds, by the player's relation to the named side.
void WriteReportClosing(CGame& game, bool namedSidesCitizen, int32_t value1, int32_t value2) {
    if (game.isCitizen == 0) {
        PlayEffect(game, kSoundNotice);
        return;
    }
    if (namedSidesCitizen) {
        if (value2 != 0 && value1 != 0) {
            PlayDefeat(game);
            WriteLines(game, 10, {75, 76, 77, 78, 79, 80, 81, 82});
        } else if (value2 != 0) {
            PlayEffect(game, kSoundFailure);
            WriteLines(game, 10, {83, 84, 85, 86, 87, 88, 89, 90});
        } else {
            PlayEffect(game, kSoundNotice);
            WriteLines(game, 10, {69, 70, 71, 72, 73, 74, " ", " "});
        }
        return;
    }
    if (value2 != 0 && value1 != 0) {
        PlayVictory(game);
        WriteLines(game, 10, {63, 64, 65});
        WriteBlanks(game, 13, kLinesShown - 1);
    } else if (value2 != 0) {
        PlayEffect(game, kSoundSuccess);
        WriteLines(game, 10, {66, 67, 68});
        WriteBlanks(game, 13, kLinesShown - 1);
    } else {
        PlayEffect(game, kSoundNotice);
        WriteLines(game, 10, {59, 60, 61, 62});
        WriteBlanks(game, 14, kLinesShown - 1);
    }
}

void OpenResultPage(CGame& game) {
    game.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
}

}  // namespace

void OnNotifyCrusadeStructures(CGame& game, const uint8_t* message, uint32_t length, int flag) {
    MessageCursor c = CursorAt(message, length);
    char mapCode[11];
    GetText(c, mapCode, 10);
    const int16_t first = ReadI16(c);
    const int8_t count = ReadI8(c);
    if (c.IsShort()) return;
    std::memset(game.crusadeStructureMap, 0, sizeof game.crusadeStructureMap);
    std::memcpy(game.crusadeStructureMap, mapCode, 10);
    // A count past the message's bytes stores only the whole records that are there.
    const int present = static_cast<int>(RecordsPresent(count, c, kStructureRecordBytes));
    for (int i = 0; i < present; ++i) {
        CCrusadeStructure record;
        record.type = ReadU8(c);
        record.x = ReadI16(c);
        record.y = ReadI16(c);
        record.side = ReadU8(c);
        const int index = first + i;
        if (index >= 0 && index < kStructureCount) game.crusadeStructures[index] = record;
    }
    if (flag == 1) {
        // The rest of the table after the block is emptied; a block that starts before the
        // table empties it from entry 0.
        int from = first + present;
        if (from < 0) from = 0;
        for (int i = from; i < kStructureCount; ++i)
            game.crusadeStructures[i] = CCrusadeStructure{};
    }
}

void OnNotifyCrusadeStructuresFirst(CGame& game, const uint8_t* message, uint32_t length) {
    OnNotifyCrusadeStructures(game, message, length, 0);
}

void OnNotifyCrusadeStructuresMore(CGame& game, const uint8_t* message, uint32_t length) {
    OnNotifyCrusadeStructures(game, message, length, 1);
}

void AddCrusadeReportRow(CGame& game, const char* side, const int32_t values[4],
                         const int32_t extra[4], int extraCount) {
    // A text page still open closes first, as for the reward and the outcome, so that the
    // report shows from its first line.
    game.CloseDialogBox(DLG_TEXT);
    ClearTextDialogLines(game);
    if (!ReportEntriesPresent(game)) return;
    const bool firstSide = std::strcmp(side, "aresden") == 0;
    const bool secondSide = std::strcmp(side, "elvine") == 0;
    if (firstSide || secondSide) {
        if (firstSide) {
            WriteLines(game, 0, {2, 3, " "});
        } else {
            WriteLines(game, 0, {7, 8, " "});
        }
        WriteEntryValue(game, 3, 4, values[0]);
        WriteEntryValue(game, 4, 5, values[1]);
        WriteEntryValue(game, 5, 6, values[2]);
        WriteEntryValue(game, 6, 58, values[3]);
        SetTextDialogLine(game, 7, " ");
        int32_t durability[4] = {};
        for (int i = 0; i < extraCount && i < 4; ++i) durability[i] = extra[i];
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %d %d %d", "Building durability :", durability[0],
                      durability[1], durability[2], durability[3]);
        SetTextDialogLine(game, 8, line);
        SetTextDialogLine(game, 9, " ");
        const bool namedSidesCitizen = firstSide == (game.isAresden != 0);
        WriteReportClosing(game, namedSidesCitizen, values[0], values[1]);
    }
    OpenResultPage(game);
}

void OnNotifyCrusadeReportRow(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // Every number of the report is signed: a side's loss comes as a negative value.
    int32_t values[4];
    values[0] = ReadI16(c);
    values[1] = ReadI16(c);
    values[2] = ReadI16(c);
    char side[11];
    GetText(c, side, 10);
    values[3] = ReadI16(c);
    const int16_t count = ReadI16(c);
    if (c.IsShort()) return;
    const int extraCount = count < 0 ? 0 : count > 4 ? 4 : count;
    int32_t extra[4] = {};
    for (int i = 0; i < extraCount; ++i) extra[i] = ReadI16(c);
    if (c.IsShort()) return;
    AddCrusadeReportRow(game, side, values, extra, extraCount);
}

void ShowCrusadeReward(CGame& game, int32_t value) {
    game.CloseDialogBox(DLG_TEXT);
    ClearTextDialogLines(game);
    if (value > 0) {
        PlayVictory(game);
        char exp[48];
        std::snprintf(exp, sizeof exp, "+%dExp Points!", value);
        WriteLines(game, 0, {22, 23, " ", 24, 25, 26, " ", 27, exp});
        WriteBlanks(game, 9, kLinesShown - 1);
    } else if (value < 0) {
        PlayDefeat(game);
        WriteLines(game, 0, {28, 29, " ", 30, 31, 32, " ", 33, 34});
        WriteBlanks(game, 9, kLinesShown - 1);
    } else {
        PlayEffect(game, kSoundNotice);
        WriteLines(game, 0, {50, 51, 52, " ", 53, 54, 55, 56});
        WriteBlanks(game, 8, kLinesShown - 1);
    }
    OpenResultPage(game);
}

void ShowCrusadeOutcome(CGame& game, int32_t winner) {
    game.CloseDialogBox(DLG_TEXT);
    ClearTextDialogLines(game);
    const bool known = winner >= 0 && winner <= kSecondSide;
    if (winner == kFirstSide) {
        WriteLines(game, 0, {35, 38, 39, " "});
    } else if (winner == kSecondSide) {
        WriteLines(game, 0, {35, 40, 41, " "});
    } else if (winner == 0) {
        WriteLines(game, 0, {35, 36, 37, " "});
    }
    const int ownSide = game.isAresden != 0 ? kFirstSide : kSecondSide;
    if (game.isCitizen == 0) {
        if (known) PlayEffect(game, kSoundNotice);
        WriteBlanks(game, 4, kLinesShown - 1);
    } else if (winner == 0) {
        PlayEffect(game, kSoundNotice);
        WriteBlanks(game, 4, kLinesShown - 1);
    } else if (winner == ownSide) {
        PlayVictory(game);
        WriteLines(game, 4, {42, 43, 44, 45});
        WriteBlanks(game, 8, kLinesShown - 1);
    } else {
        // Any winner but the own side, an unknown one too, is the other side's win.
        PlayDefeat(game);
        if (known) WriteLines(game, 4, {46, 47, 48, 49});
        WriteBlanks(game, 8, kLinesShown - 1);
    }
    OpenResultPage(game);
    game.CloseDialogBox(DLG_CRUSADE_COMMANDER);
    game.CloseDialogBox(DLG_CRUSADE_CONSTRUCTOR);
    game.CloseDialogBox(DLG_CRUSADE_SOLDIER);
}

void RequestCrusadeMapInfo(CGame& game, const char* mapName, int32_t kind) {
    SendCrusadeMapQuery(game, kind, mapName);
}
