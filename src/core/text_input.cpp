// Text entry: the one current text input, the character and composition messages that edit it,
// and its drawing with the blinking caret, plain or masked for passwords.
#include "core/text_input.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace {

constexpr unsigned char kBackspace = 8;
// Codes below this one are control characters: only backspace edits, the rest are dropped
// (Tab, Enter and Escape act through the key handlers).
constexpr unsigned char kFirstPrintable = 0x20;
constexpr size_t kCompositionLimit = sizeof(CoreState::imeComposition) - 1;
constexpr char kMaskCharacter = '*';
constexpr char kCaret[] = "_";
// The caret is shown for the first 210 ms of every 400 ms.
constexpr uint32_t kCaretPeriodMs = 400;
constexpr uint32_t kCaretShownMs = 210;

// The line is drawn three times in black one pixel off, then in white on top.
struct DrawPass {
    int dx;
    int dy;
    uint32_t colorRef;
};
constexpr DrawPass kDrawPasses[] = {
    {1, 1, 0x000000}, {0, 1, 0x000000}, {1, 0, 0x000000}, {0, 0, 0xFFFFFF}};

// The length of the current text: its bytes before the terminator, never more than the
// maxLength - 1 bytes the buffer may hold, so no edit reaches past the caller's buffer even
// when it was handed over without a terminator inside it.
size_t TextLength(const CoreState& state) {
    if (state.textInputBuffer == nullptr || state.textInputMaxLength == 0) return 0;
    const size_t limit = state.textInputMaxLength - 1u;
    return strnlen(state.textInputBuffer, limit);
}

// Appends bytes to the current text when the text and they together leave room for the
// terminator; false when they do not fit (nothing is appended then).
bool AppendToText(CoreState& state, const char* bytes, size_t count) {
    const size_t length = TextLength(state);
    if (state.textInputBuffer == nullptr || length + count >= state.textInputMaxLength) {
        return false;
    }
    std::memcpy(state.textInputBuffer + length, bytes, count);
    state.textInputBuffer[length + count] = '\0';
    return true;
}

void SetComposition(CoreState& state, const std::string& text) {
    const size_t count = std::min(text.size(), kCompositionLimit);
    std::memcpy(state.imeComposition, text.data(), count);
    state.imeComposition[count] = '\0';
}

// The platform's composition text as the input keeps it: its first 4 bytes, without control
// codes (a zero byte among them would cut it short).
std::string ReadComposition(platform::Platform& host, bool result) {
    const std::string whole = host.input().CompositionText(result);
    std::string kept;
    for (const char c : std::string_view(whole).substr(0, kCompositionLimit)) {
        if (static_cast<unsigned char>(c) >= kFirstPrintable) kept.push_back(c);
    }
    return kept;
}

// One typed character: true when the message was consumed.
bool TypeCharacter(CoreState& state, unsigned char c) {
    if (c == kBackspace) {
        const size_t length = TextLength(state);
        if (length == 0) return true;  // a pending composition stays
        const auto* text = reinterpret_cast<const unsigned char*>(state.textInputBuffer);
        const size_t width =
            GetDbcsByteClass(text, static_cast<int>(length - 1)) == BYTE_CLASS_SINGLE ? 1 : 2;
        state.textInputBuffer[length - std::min(width, length)] = '\0';
        state.imeComposition[0] = '\0';
        return true;
    }
    if (c < kFirstPrintable) return true;
    const char byte = static_cast<char>(c);
    // A character beyond the maximum length is left to the rest of the window procedure.
    return AppendToText(state, &byte, 1);
}

}  // namespace

int GetDbcsByteClass(const unsigned char* text, int index) {
    (void)text;
    (void)index;
    return BYTE_CLASS_SINGLE;
}

void CGame::StartTextInput(int x, int y, uint8_t maxLength, char* buffer) {
    textInputX = x;
    textInputY = y;
    textInputMaxLength = maxLength;
    textInputBuffer = buffer;
    imeComposition[0] = '\0';
    textInputActive = 1;
}

void CGame::EndTextInput() {
    textInputActive = 0;
    if (imeComposition[0] == '\0') return;
    // A pending composition is committed when it fits, else dropped.
    AppendToText(*this, imeComposition, std::strlen(imeComposition));
    imeComposition[0] = '\0';
}

void CGame::ClearTextInput() {
    if (textInputBuffer != nullptr && textInputMaxLength > 0) textInputBuffer[0] = '\0';
    imeComposition[0] = '\0';
}

void GetTextInput(const CGame& game, char* destination) {
    if (destination == nullptr) return;
    const size_t length = TextLength(game);
    if (length > 0) std::memcpy(destination, game.textInputBuffer, length);
    destination[length] = '\0';
}

void CGame::DrawTextInput(int mode) {
    if (textInputBuffer == nullptr) return;
    // The line is built in the scratch text, cut to its size whatever the maximum length.
    size_t used = 0;
    const auto append = [&](const char* bytes, size_t count) {
        count = std::min(count, sizeof(textBuffer) - 1 - used);
        std::memcpy(textBuffer + used, bytes, count);
        used += count;
    };
    const size_t length = TextLength(*this);
    append(textInputBuffer, length);
    const size_t compositionLength = std::strlen(imeComposition);
    if (compositionLength > 0 && length + compositionLength < textInputMaxLength) {
        append(imeComposition, compositionLength);
    }
    if (mode == 1) std::memset(textBuffer, kMaskCharacter, used);
    if (frameTime % kCaretPeriodMs < kCaretShownMs) append(kCaret, sizeof(kCaret) - 1);
    textBuffer[used] = '\0';
    for (const DrawPass& pass : kDrawPasses) {
        DrawText(textInputX + pass.dx, textInputY + pass.dy, textBuffer, pass.colorRef);
    }
}

bool CGame::HandleTextInputMessage(const platform::Message& message) {
    // The buffer of an ended input is no longer edited.
    if (textInputBuffer == nullptr || textInputActive == 0) return false;
    if (message.id == platform::kMsgChar) {
        return TypeCharacter(*this, static_cast<unsigned char>(message.wParam & 0xFF));
    }
    if (message.id != platform::kMsgImeComposition) return false;

    imeComposition[0] = '\0';
    if ((message.lParam & platform::kCompositionResult) != 0) {
        // A finished result joins the text whole, or not at all.
        const std::string result = ReadComposition(host, true);
        AppendToText(*this, result.data(), result.size());
    } else if ((message.lParam & platform::kCompositionString) != 0) {
        // The open composition is shown behind the text only while both fit.
        const std::string open = ReadComposition(host, false);
        if (TextLength(*this) + open.size() < textInputMaxLength) SetComposition(*this, open);
    }
    return true;
}
