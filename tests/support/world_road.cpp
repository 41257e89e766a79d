// The road into the world on the in-memory network.
#include "support/world_road.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "core/game.h"
#include "core/game_modes.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "support/message_bytes.h"
#include "support/platform_temp_dir.h"
#include "support/python.h"
#include "world/map_data.h"

namespace test_support {
namespace {

// Two digits make one byte, so "0aff" gives 0A FF. A single digit left at the end is dropped, and
// a pair that holds no number makes std::stoi throw.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

}  // namespace

// Returns a reference into a static map, whose entries do not move when others are added;
// WorldRoad holds on to it for its whole life.
const WorldDump& WorldDumpFor(int16_t screenMode, int pivotX, int pivotY) {
    static std::map<std::tuple<int, int, int>, WorldDump> dumps;
    const auto key = std::make_tuple(int{screenMode}, pivotX, pivotY);
    const auto found = dumps.find(key);
    if (found != dumps.end()) return found->second;
    // The entry is made before the script runs, so a failure below leaves an empty dump under this
    // key, and later calls with the same arguments return it without another try.
    WorldDump& dump = dumps[key];
    const char* source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr) return dump;
    PlatformTempDir dir;
    const std::string out = dir.Path() + "/dump.txt";
    // The output goes through a file because std::system hands back only a status. -B keeps Python
    // from writing bytecode caches into the source tree, and the quotes let the paths contain
    // spaces.
    const std::string command = std::string(PythonInterpreter()) + " -B '" + std::string(source) +
                                "/tests/server/world.py' --screen-mode " +
                                std::to_string(screenMode) + " --pivot " + std::to_string(pivotX) +
                                " " + std::to_string(pivotY) + " > '" + out + "'";
    if (std::system(command.c_str()) != 0) return dump;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        WorldThing thing;
        // The first word of a line decides which fields follow, separated by blanks. Fields that a
        // kind does not carry keep their defaults (an item's id stays 0), and lines of an unknown
        // kind are skipped.
        words >> thing.kind;
        if (thing.kind == "body") {
            std::string hex;
            words >> hex;
            dump.bodies.push_back(FromHex(hex));
        } else if (thing.kind == "file") {
            std::string path, hex;
            words >> path >> hex;
            dump.files.emplace_back(path, FromHex(hex));
        } else if (thing.kind == "owner" || thing.kind == "corpse") {
            words >> thing.id >> thing.x >> thing.y >> thing.type >> thing.name;
            dump.things.push_back(thing);
        } else if (thing.kind == "item") {
            words >> thing.x >> thing.y >> thing.type >> thing.frame >> thing.colour;
            dump.things.push_back(thing);
        } else if (thing.kind == "dynamic") {
            words >> thing.x >> thing.y >> thing.type;
            dump.things.push_back(thing);
        }
    }
    return dump;
}

void LogInToCharacterList(ScreenDriver& driver, const std::function<bool(int8_t)>& runUntilMode) {
    driver.EnterMode(MODE_SELECT_SERVER);
    driver.Frame();
    driver.Type("demo1");
    driver.Enter();
    driver.Frame();
    driver.Type("secret");
    driver.Enter();
    // A failed ASSERT returns from this function only: LogInAndPlay still presses Enter
    // afterwards, and its caller has to check the mode it ends in.
    ASSERT_TRUE(runUntilMode(MODE_SELECT_CHARACTER)) << int{driver.game().gameMode};
    driver.Frame();
}

void LogInAndPlay(ScreenDriver& driver, const std::function<bool(int8_t)>& runUntilMode) {
    LogInToCharacterList(driver, runUntilMode);
    driver.Enter();
}

// The initialisers depend on the order in which the members are declared: game refers into driver,
// and server takes the driver's network and the game's scramble key.
WorldRoad::WorldRoad(int16_t screenMode, int pivotX, int pivotY)
    : driver(screenMode),
      game(driver.game()),
      server(*driver.host().memoryNet(), game.clientConfig.scrambleKey, kLoginPort, kGamePort),
      dump(WorldDumpFor(screenMode, pivotX, pivotY)) {
    game.clientConfig.loginServerPort = kLoginPort;
    game.mapData = std::make_unique<CMapData>(game);
    for (const auto& [path, bytes] : dump.files) driver.tree().Write(path, bytes);
    // Both handlers capture this, so they hold only while the object stays at its address.
    // characterName and onGame are read when a message arrives, so a test may set them after
    // construction.
    server.SetLogin([this](const ClientFrame& frame) { return Login(frame); });
    server.SetGame([this](const ClientFrame& frame) { return Game(frame); });
}

Answer WorldRoad::Login(const ClientFrame& r) {
    const int32_t* version = game.clientConfig.clientVersion;
    if (r.msgId == MSG_ACCOUNT_LOGIN) {
        // The reply repeats the client's own configured version, so the two agree whatever version
        // the client is built with.
        MessageBytes reply =
            LoginReply(CMD_CONFIRM).LoginHead(version[0], version[1], version[2], 1);
        reply.LongRecord(characterName.c_str(), 1, 12, "aresden");
        return Answer{{reply.bytes()}, false};
    }
    if (r.msgId == MSG_ENTER_GAME) {
        MessageBytes granted = LoginReply(MSG_ENTER_GAME_GRANTED);
        // The client is sent to the port that the constructor gave the server for its game side;
        // the two must stay the same.
        granted.Text("127.0.0.1", 16).U16(kGamePort).Zeros(20);
        return Answer{{granted.bytes()}, false};
    }
    return {};
}

Answer WorldRoad::Game(const ClientFrame& r) {
    if (r.msgId == MSG_PLAYER_JOIN) {
        const uint16_t result = r.TextAt(14, 10) == "Refused" ? CMD_REJECT : CMD_CONFIRM;
        return Answer{{MessageBytes(MSG_PLAYER_JOIN_RESULT, result).bytes()}, false};
    }
    // The join and this request are answered before onGame is asked, so a test's handler does not
    // see them. With an empty dump there are no bodies to send.
    if (r.msgId == MSG_WORLD_REQUEST) return Answer{dump.bodies, false};
    if (onGame) return onGame(r);
    return {};
}

bool WorldRoad::RunUntilMode(int8_t mode, int rounds) {
    return RunRoad(
        driver, [&] { return game.gameMode == mode; }, [this] { server.Pump(); }, rounds);
}

// The last run's condition is never true, so its limit of 5 rounds is what ends it, and its result
// is ignored. If the world is not reached, the ASSERT returns before those rounds.
void WorldRoad::EnterTheWorld() {
    LogInAndPlay(driver, [this](int8_t mode) { return RunUntilMode(mode); });
    ASSERT_TRUE(RunUntilMode(MODE_IN_WORLD)) << int{game.gameMode};
    // The frames after the entry run too.
    RunRoad(
        driver, [] { return false; }, [this] { server.Pump(); }, 5);
}

std::vector<std::string> WorldRoad::GameMessages() {
    std::vector<std::string> failures;
    std::vector<std::string> names;
    // The decoder gets the streams of both servers, so the login messages are filtered out here by
    // server name.
    for (const auto& message : DecodeClientStreams(server.Streams(), true, &failures)) {
        if (message.server == "game") names.push_back(message.name);
    }
    // failures.front() is evaluated only when the check fails, so an empty list is not read.
    // EXPECT does not return, and the names decoded so far still reach the caller.
    EXPECT_TRUE(failures.empty()) << failures.front();
    return names;
}

}  // namespace test_support
