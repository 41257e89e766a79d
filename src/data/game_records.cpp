// The text line record: its private copy of the text.
#include "data/game_records.h"

CMsg::CMsg(uint8_t type, const char* text, int32_t time) : type(type), time(time) {
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    this->text = std::make_unique<char[]>(length + 1);  // zero-filled: the terminator is set
    if (length > 0) std::memcpy(this->text.get(), text, length);
}
