// Window-message ids, virtual-key numbers and socket event bits of the platform's event queue.
// The numbers are the ones the game's message handling was designed around, so its tables and
// wire-level semantics (socket event words, key codes) stay as the game expects them.
#pragma once

#include <cstdint>

namespace platform {

// A posted message: an id and two parameters, as the game's window procedure receives them.
struct Message {
    uint32_t id = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Messages the platform itself produces.
inline constexpr uint32_t kMsgDestroy = 0x0002;      // the main window is being destroyed
inline constexpr uint32_t kMsgClose = 0x0010;        // the user asked to close the window
inline constexpr uint32_t kMsgQuit = 0x0012;         // ends the message loop; wParam = exit code
inline constexpr uint32_t kMsgActivateApp = 0x001C;  // wParam 1 activated, 0 deactivated
inline constexpr uint32_t kMsgKeyDown = 0x0100;      // wParam = virtual key
inline constexpr uint32_t kMsgKeyUp = 0x0101;        // wParam = virtual key
inline constexpr uint32_t kMsgChar = 0x0102;         // wParam = one Windows-1252 byte
inline constexpr uint32_t kMsgSysKeyDown = 0x0104;   // a key pressed with Alt held
inline constexpr uint32_t kMsgSysKeyUp = 0x0105;
inline constexpr uint32_t kMsgImeComposition =
    0x010F;  // lParam = kCompositionResult / kCompositionString
inline constexpr uint32_t kMsgSysCommand = 0x0112;
// SIGTERM or SIGINT arrived: the trusted local request to leave (the game decides what it means).
inline constexpr uint32_t kMsgTerminateRequest = 0x8001;
// First id free for the game's own messages (the tick, the socket events and so on).
inline constexpr uint32_t kMsgUser = 0x0400;

// Flags of kMsgImeComposition: which composition text changed.
inline constexpr intptr_t kCompositionString = 0x0008;  // the open composition
inline constexpr intptr_t kCompositionResult = 0x0800;  // a finished result

// System commands carried by kMsgSysCommand (wParam & 0xFFF0).
inline constexpr uintptr_t kSysCommandScreenSave = 0xF140;
inline constexpr uintptr_t kSysCommandMonitorPower = 0xF170;

// Socket events, the low 16 bits of a socket message's lParam; the high 16 bits carry the error.
inline constexpr uint32_t kSocketRead = 1;
inline constexpr uint32_t kSocketWrite = 2;
inline constexpr uint32_t kSocketConnect = 16;
inline constexpr uint32_t kSocketClose = 32;
inline constexpr uint32_t kSocketAllEvents =
    kSocketRead | kSocketWrite | kSocketConnect | kSocketClose;

inline constexpr intptr_t MakeSocketEvent(uint32_t event, uint32_t error) {
    return static_cast<intptr_t>((event & 0xFFFF) | ((error & 0xFFFF) << 16));
}
inline constexpr uint32_t SocketEventOf(intptr_t lParam) {
    return static_cast<uint32_t>(lParam) & 0xFFFF;
}
inline constexpr uint32_t SocketErrorOf(intptr_t lParam) {
    return (static_cast<uint32_t>(lParam) >> 16) & 0xFFFF;
}

// Virtual-key numbers.
namespace vk {
inline constexpr int kLButton = 0x01;
inline constexpr int kRButton = 0x02;
inline constexpr int kMButton = 0x04;
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;  // Alt
inline constexpr int kPause = 0x13;
inline constexpr int kCapital = 0x14;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPrior = 0x21;  // Page Up
inline constexpr int kNext = 0x22;   // Page Down
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kSnapshot = 0x2C;  // Print Screen
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
inline constexpr int kLWin = 0x5B;
inline constexpr int kRWin = 0x5C;
inline constexpr int kNumpad0 = 0x60;  // up to kNumpad0 + 9
inline constexpr int kMultiply = 0x6A;
inline constexpr int kAdd = 0x6B;
inline constexpr int kSubtract = 0x6D;
inline constexpr int kDecimal = 0x6E;
inline constexpr int kDivide = 0x6F;
inline constexpr int kF1 = 0x70;  // up to kF1 + 11 for F12
inline constexpr int kNumLock = 0x90;
inline constexpr int kScroll = 0x91;
inline constexpr int kOem1 = 0xBA;       // ;:
inline constexpr int kOemPlus = 0xBB;    // =+
inline constexpr int kOemComma = 0xBC;   // ,<
inline constexpr int kOemMinus = 0xBD;   // -_
inline constexpr int kOemPeriod = 0xBE;  // .>
inline constexpr int kOem2 = 0xBF;       // /?
inline constexpr int kOem3 = 0xC0;       // `~
inline constexpr int kOem4 = 0xDB;       // [{
inline constexpr int kOem5 = 0xDC;       // \|
inline constexpr int kOem6 = 0xDD;       // ]}
inline constexpr int kOem7 = 0xDE;       // '"
inline constexpr int kCount = 256;
}  // namespace vk

}  // namespace platform
