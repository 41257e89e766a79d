// Weather and the time of day: the two notifications that set them.
#pragma once

#include <cstdint>

class CGame;

// NOTIFY_WEATHER: the byte at message offset 6 is the weather kind.
void OnNotifyWeather(CGame& game, const uint8_t* message, uint32_t length);
// NOTIFY_TIME_OF_DAY: the byte at message offset 6 is 1 day, 2 night, 3 snowy night.
void OnNotifyTimeOfDay(CGame& game, const uint8_t* message, uint32_t length);
