// Game modes: which screen runs. Changed only through CGame::SetGameMode.
#pragma once

#include <cstdint>

inline constexpr int8_t MODE_TERMINATED = -2;
inline constexpr int8_t MODE_QUIT = -1;
inline constexpr int8_t MODE_MAIN_MENU = 0;
inline constexpr int8_t MODE_CONNECTING = 1;
inline constexpr int8_t MODE_LOADING = 2;
inline constexpr int8_t MODE_WAITING_INIT_DATA = 3;
inline constexpr int8_t MODE_IN_WORLD = 4;
inline constexpr int8_t MODE_CONNECTION_LOST = 5;
inline constexpr int8_t MODE_MESSAGE = 6;
inline constexpr int8_t MODE_CREATE_ACCOUNT = 7;
inline constexpr int8_t MODE_LOGIN = 8;
inline constexpr int8_t MODE_CHARACTER_IN_USE = 9;
inline constexpr int8_t MODE_SELECT_CHARACTER = 10;
inline constexpr int8_t MODE_CREATE_CHARACTER = 11;
inline constexpr int8_t MODE_WAITING_RESPONSE = 12;
inline constexpr int8_t MODE_DELETE_CHARACTER = 13;
inline constexpr int8_t MODE_LOGIN_RESULT = 14;
inline constexpr int8_t MODE_CHANGE_PASSWORD = 15;
inline constexpr int8_t MODE_VERSION_MISMATCH = 17;
// Never held: SetGameMode turns it into MODE_LOGIN for the world "RUV".
inline constexpr int8_t MODE_SELECT_SERVER = 20;
