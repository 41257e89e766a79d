// The client run frame by frame against servers.
#include "support/game_road.h"

#include "core/window_messages.h"
#include "platform/event_queue.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace test_support {

// Each round empties the platform's event queue, handing login and game socket messages to the
// game and dropping the rest, then lets the servers answer and advances one frame. Events that
// serve() queues therefore wait for a later poll.
bool RunRoad(ScreenDriver& driver, const std::function<bool()>& done,
             const std::function<void()>& serve, int rounds) {
    CGame& game = driver.game();
    // The condition is tested before each round, so one that already holds runs no frame.
    for (int i = 0; i < rounds && !done(); ++i) {
        platform::Message message;
        while (driver.host().events().Poll(message)) {
            if (message.id == kMsgLoginSocket)
                game.OnLoginSocketEvent(message.wParam, message.lParam);
            if (message.id == kMsgGameSocket)
                game.OnGameSocketEvent(message.wParam, message.lParam);
        }
        serve();
        driver.Frame(2);
    }
    return done();
}

}  // namespace test_support
