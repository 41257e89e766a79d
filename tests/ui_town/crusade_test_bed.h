// A headless game for the crusade tests: the dialog fixture with the war's sounds in the
// recording bank, game message entries 0 to 91 as "M<n>", and readers of the text dialog's
// lines, the sounds played and the common commands sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "data/data.h"
#include "media/sound.h"
#include "support/wave_bytes.h"
#include "ui/dialog_fixture.h"

namespace crusade_test {

// A structure notification: the map code, the first index and the count as sent, then
// `records` records, record k being (type 36 + k % 7, x 100 + k, y 200 + k, side k % 2).
inline std::string StructureBlock(const char* map, int16_t first, int8_t count, int records) {
    std::string m(6, '\0');
    char code[10] = {};
    std::strncpy(code, map, sizeof code);
    m.append(code, sizeof code);
    m += static_cast<char>(first & 0xff);
    m += static_cast<char>((first >> 8) & 0xff);
    m += static_cast<char>(count);
    for (int k = 0; k < records; ++k) {
        const int x = 100 + k;
        const int y = 200 + k;
        m += static_cast<char>(36 + k % 7);
        m += static_cast<char>(x & 0xff);
        m += static_cast<char>(x >> 8);
        m += static_cast<char>(y & 0xff);
        m += static_cast<char>(y >> 8);
        m += static_cast<char>(k % 2);
    }
    return m;
}

// A common command as the client sent it.
struct Command {
    uint16_t command = 0;
    int32_t value1 = 0, value2 = 0, value3 = 0;
    std::string text;
    bool operator==(const Command&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Command& c) {
    return out << std::hex << c.command << std::dec << "(" << c.value1 << "," << c.value2 << ","
               << c.value3 << ",\"" << c.text << "\")";
}

class CrusadeBed : public ::testing::Test {
  protected:
    CrusadeBed() {
        for (const char* name : {"E23", "E24", "E25", "C12", "C13", "C21", "C22"}) LoadSound(name);
        for (int n = 0; n <= 91; ++n) {
            game.gameMessages[static_cast<size_t>(n)] =
                std::make_unique<CMsg>(0, ("M" + std::to_string(n)).c_str(), 0);
        }
        for (int page = 800; page <= 813; ++page) {
            f.tree().Write("contents/contents" + std::to_string(page) + ".txt",
                           "page " + std::to_string(page) + "\n");
        }
        f.host().fakeClock().Set(1000000);
        game.frameTime = 1000000;
    }

    // The sounds played since the last call, by their names ("E23", "C21"); the click is
    // "E14".
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        const auto& plays = f.host().audio().Plays();
        for (size_t i = seen_; i < plays.size(); ++i) {
            const std::string& path = plays[i].name;
            const size_t slash = path.find_last_of('\\');
            names.push_back(path.substr(slash + 1, path.size() - slash - 5));
        }
        seen_ = plays.size();
        return names;
    }

    // Text dialog line i; "-" for a line not set.
    std::string Line(int i) {
        const CMsg* line = game.textDialogLines[static_cast<size_t>(i)].get();
        return line != nullptr ? std::string(line->text.get()) : std::string("-");
    }
    std::vector<std::string> Lines(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(Line(i));
        return out;
    }
    void SetTextLine(int i, const char* text) { SetTextDialogLine(game, i, text); }
    // The help page the text dialog shows ("page 813"), "" while it is closed.
    std::string TextPage() { return game.dialogOpen[DLG_TEXT] != 0 ? Line(0) : ""; }

    // The common commands sent since the last call.
    std::vector<Command> Sent() {
        std::vector<Command> out;
        for (const test_support::DecodedMessage& m : f.Sent()) {
            EXPECT_EQ(m.name, "MSG_COMMON_COMMAND");
            const std::vector<uint8_t> b = Bytes(m.body);
            if (b.size() < 23) continue;
            Command c;
            c.command = static_cast<uint16_t>(b[4] | b[5] << 8);
            c.value1 = I32(b, 11);
            c.value2 = I32(b, 15);
            c.value3 = I32(b, 19);
            if (b.size() == 57)
                c.text = std::string(reinterpret_cast<const char*>(&b[23]),
                                     strnlen(reinterpret_cast<const char*>(&b[23]), 30));
            out.push_back(c);
        }
        return out;
    }

    dialog_test::DialogFixture f;
    CGame& game = f.game();

  private:
    void LoadSound(const char* name) {
        const test_support::WaveFormatFields mono8{1, 1, 11025, 8, 0};
        const std::string path = std::string("sounds/") + name + ".wav";
        f.tree().Write(path, test_support::PcmWave(mono8, std::string(64, '\x40')));
        auto& bank = name[0] == 'E' ? game.soundsE : game.soundsC;
        bank[static_cast<size_t>(std::atoi(name + 1))] = std::make_unique<CSoundBuffer>(
            &f.host().audio(), &f.host(), (std::string("sounds\\") + name + ".wav").c_str(), 0);
    }
    static std::vector<uint8_t> Bytes(const std::string& hex) {
        std::vector<uint8_t> out;
        std::string digits;
        for (const char ch : hex) {
            if (ch != ' ') digits += ch;
        }
        for (size_t i = 0; i + 1 < digits.size(); i += 2) {
            out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        }
        return out;
    }
    static int32_t I32(const std::vector<uint8_t>& b, size_t at) {
        return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | b[at + 1] << 8 |
                                    b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
    }

    size_t seen_ = 0;
};

}  // namespace crusade_test
