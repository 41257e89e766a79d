// Weather particles, rain and snow, the time of day, and the additive lines and lightning bolt.
#include "world/weather.h"

#include "core/game.h"

void CGame::ApplyWeather(int, uint8_t) {
    // placeholder
}

void CGame::UpdateWeather() {
    // placeholder
}

void CGame::DrawWeather() {
    // placeholder
}

void CGame::DrawAdditiveLine(int, int, int, int, int, int, int) {
    // placeholder
}

void CGame::DrawHalfAdditiveLine(int, int, int, int, int, int, int) {
    // placeholder
}

void CGame::DrawLightningBolt(int, int, int, int, int, int, int) {
    // placeholder
}

void OnNotifyWeather(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnNotifyTimeOfDay(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}
