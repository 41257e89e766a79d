// What the town dialog tests share: bag items made to order and the common commands sent,
// read back field by field from the decoder's hex.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "net/message_ids.h"
#include "support/bag_fixture.h"
#include "ui/dialog_fixture.h"

namespace town_test {

// One MSG_COMMON_COMMAND as sent, or the text of a chat line (sub 0xFFFF).
struct Command {
    uint16_t sub = 0;
    int dir = 0;
    int32_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    std::string text;
};

inline std::vector<uint8_t> Bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

inline int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                uint32_t{b[at + 3]} << 24);
}

inline std::string TextAt(const std::vector<uint8_t>& b, size_t at, size_t width) {
    std::string text;
    for (size_t i = at; i < at + width && i < b.size() && b[i] != 0; ++i) {
        text.push_back(static_cast<char>(b[i]));
    }
    return text;
}

// The messages sent since the last call: common commands by their fields (the text form's
// value 4 when the message has it), chat lines by their text.
inline std::vector<Command> Commands(dialog_test::DialogFixture& f) {
    std::vector<Command> out;
    for (const test_support::DecodedMessage& m : f.Sent()) {
        const std::vector<uint8_t> b = Bytes(m.body);
        Command c;
        if (m.name == "MSG_CHAT") {
            c.sub = 0xFFFF;
            c.text = TextAt(b, 6 + 15, 200);
        } else {
            c.sub = static_cast<uint16_t>(b.size() >= 6 ? b[4] | b[5] << 8 : 0);
            c.dir = b.size() > 10 ? b[10] : 0;
            c.v1 = I32(b, 11);
            c.v2 = I32(b, 15);
            c.v3 = I32(b, 19);
            if (b.size() >= 57) {
                c.text = TextAt(b, 23, 30);
                c.v4 = I32(b, 53);
            }
        }
        out.push_back(c);
    }
    return out;
}

// A bag item made to order (shared with the other dialog tests).
using test_support::PutItem;

}  // namespace town_test
