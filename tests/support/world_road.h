// The road into the world on the in-memory network: a login server that lists one character and
// grants its entry, and a game server that answers the join and the world request with what the
// test server's world sends (tests/server/world.py, run once per screen size and pivot).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/game_road.h"
#include "support/memory_server.h"
#include "support/screen_driver.h"

namespace test_support {

// One thing of the world's snapshot.
struct WorldThing {
    std::string kind;  // "owner", "corpse", "item", "dynamic"
    int id = 0;        // owners and corpses
    int x = 0, y = 0;
    int type = 0;  // owner type, item sprite or dynamic object type
    std::string name;
    int frame = 0, colour = 0;  // items
};

struct WorldDump {
    std::vector<std::string> bodies;                         // character, items, world data
    std::vector<std::pair<std::string, std::string>> files;  // path, bytes
    std::vector<WorldThing> things;
};

// The world's dump, run once per arguments (empty when the script cannot run).
const WorldDump& WorldDumpFor(int16_t screenMode, int pivotX, int pivotY);

// Logs in with the demo account from wherever the client stands, and waits for the character
// list; runUntilMode runs frames until the mode is reached.
void LogInToCharacterList(ScreenDriver& driver, const std::function<bool(int8_t)>& runUntilMode);
// The same, then picks the first character and presses "Play" (Enter).
void LogInAndPlay(ScreenDriver& driver, const std::function<bool(int8_t)>& runUntilMode);

// The login and game servers on the in-memory network: the account lists one character, whose
// entry is granted; the game server answers with the world's dump, and refuses the join of a
// character named "Refused". Further game messages go to `onGame` when it is set.
class WorldRoad {
  public:
    static constexpr uint16_t kLoginPort = 9735;
    static constexpr uint16_t kGamePort = 9736;

    WorldRoad(int16_t screenMode, int pivotX, int pivotY);

    Answer Login(const ClientFrame& r);
    Answer Game(const ClientFrame& r);
    bool RunUntilMode(int8_t mode, int rounds = 2500);
    // Logs in, plays and runs the first frames in the world.
    void EnterTheWorld();
    // The names of the messages the game server received, through the test server's decoder.
    std::vector<std::string> GameMessages();

    ScreenDriver driver;
    CGame& game;
    MemoryServer server;
    const WorldDump& dump;
    std::string characterName = "Aldric";
    Responder onGame;
};

}  // namespace test_support
