// Running the headless client against servers frame by frame: the socket events it gets are
// handed to the game as the window procedure would, and the servers answer between frames.
#pragma once

#include <functional>

#include "support/screen_driver.h"

namespace test_support {

// Runs frames (2 ms of the fake clock each) and hands the socket events to the game until the
// condition holds or the rounds run out (about five seconds of the fake clock by default);
// between rounds, serve() lets the servers answer. Whether the condition holds at the end.
bool RunRoad(ScreenDriver& driver, const std::function<bool()>& done,
             const std::function<void()>& serve, int rounds = 2500);

}  // namespace test_support
