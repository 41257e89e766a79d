"""Checks the demo world: what it shows at entry for each screen size, its answers to motion and
object requests (by its own rules and by a script), the dump for tests that play the server,
and the world over a real connection."""

import pathlib
import subprocess
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import codec  # noqa: E402
import messages as m  # noqa: E402
import settings  # noqa: E402
import world as w  # noqa: E402
from server import ScriptedServer, demo_scenario  # noqa: E402
from test_server import Client  # noqa: E402

SETTINGS = settings.load()
ROAD_EAST = 3  # the player stands on the main road, which runs east and west


def entered(screen_mode=m.SCREEN_MODE_800X600, replies=()):
    world = w.World(SETTINGS, replies=replies)
    answers = world.enter("Aldric", screen_mode)
    return world, dict(answers)


class EntryTest(unittest.TestCase):
    def test_world_data_shows_everything_around_the_player_at_every_size(self):
        for mode in w.SHOWN:
            with self.subTest(screen_mode=mode):
                world, answers = entered(mode)
                data = answers["MSG_WORLD_DATA"]
                self.assertEqual((data["pivot_x"], data["pivot_y"]), w.DEMO_PIVOT)
                self.assertEqual(data["map"], "aresden")
                cells = data["cells"]
                owners = [c["owner"]["object_id"] for c in cells if "owner" in c]
                corpses = [c["corpse"]["object_id"] for c in cells if "corpse" in c]
                self.assertEqual(sorted(owners),
                                 [1, 2, 3, 6, 7, 8, 10001, 10002, 10004, 10005, 10006, 10007]
                                 + [n["object_id"] for n in w.TOWN_NPCS])
                self.assertEqual(sorted(corpses), [4, 5, 10003, 10008, 10009])
                self.assertEqual(sum("item" in c for c in cells), 3)
                self.assertEqual(sum("dynamic" in c for c in cells), 3)
                self.assertTrue(any(len(c) == 6 for c in cells))  # one cell holds all four
                first_column, first_row, width, height = w.SHOWN[mode]
                for cell in cells:
                    self.assertTrue(0 <= cell["dx"] < width and 0 <= cell["dy"] < height)
                player = next(c for c in cells if c.get("owner", {}).get("object_id") == 1)
                self.assertEqual((player["dx"], player["dy"]),
                                 (w.PLAYER_COLUMN - first_column, w.PLAYER_ROW - first_row))
                # Every occupant stands on ground that may be walked, and NPCs have names.
                for cell in cells:
                    x, y = data["pivot_x"] + first_column + cell["dx"], \
                        data["pivot_y"] + first_row + cell["dy"]
                    self.assertTrue(world.walkable[y][x], (x, y))
                    for part in ("owner", "corpse"):
                        if part in cell:
                            self.assertTrue(cell[part]["name"])
                body = m.build("MSG_WORLD_DATA", **data)
                parsed, end = m.parse_map_snapshot(body, m.WORLD_DATA.size)
                self.assertEqual(end, len(body))
                self.assertEqual(len(parsed), len(cells))

    def test_the_world_shows_every_kind_of_owner_the_client_draws(self):
        _, answers = entered()
        cells = answers["MSG_WORLD_DATA"]["cells"]
        owners = [c["owner"] for c in cells if "owner" in c]
        corpses = [c["corpse"] for c in cells if "corpse" in c]
        self.assertTrue({1, 3, 4, 5} <= {o["owner_type"] for o in owners})
        self.assertTrue({10, 14, 15, 21, 28} <= {o["owner_type"] for o in owners})
        self.assertTrue({1, 4, 10, 14, 28} <= {c["owner_type"] for c in corpses})
        # Between them the other players wear every layer (appearance field: word, shift)
        # and carry colours in both colour words.
        layers = {"weapon": (2, 4), "shield": (2, 0), "armour": (3, 12), "hauberk": (3, 0),
                  "leggings": (3, 8), "helm": (3, 4), "mantle": (4, 8), "shoes": (4, 12)}
        players = [o for o in owners if o["object_id"] not in (0, w.PLAYER_ID)
                   and o["object_id"] < m.PLAYER_ID_LIMIT]
        for layer, (word, shift) in layers.items():
            with self.subTest(layer=layer):
                self.assertTrue(any(p.get(f"appearance{word}", 0) >> shift & 0xF
                                    for p in players))
        self.assertTrue(all(any(p.get(word) for p in players) for word in ("colour1", "colour2")))
        # Corpses of one name replace each other in the client, so every name differs.
        names = [c["name"] for c in corpses]
        self.assertEqual(len(names), len(set(names)))

    def test_items_and_character(self):
        _, answers = entered()
        items = answers["MSG_PLAYER_ITEMS"]
        self.assertTrue(any(i.get("worn") for i in items["bag"]))
        self.assertTrue(items["warehouse"] and items["spells"] and items["skills"])
        body = m.build("MSG_PLAYER_ITEMS", **items)
        self.assertEqual(body[6], len(items["bag"]))
        self.assertEqual(m.PLAYER_CHARACTER.parse(
            m.build("MSG_PLAYER_CHARACTER", **answers["MSG_PLAYER_CHARACTER"]))["guild_name"],
            "Iron_Wolves")


class MotionTest(unittest.TestCase):
    def request(self, world, motion=m.MOTION_MOVE, direction=ROAD_EAST, at=None):
        x, y = at or (world.player["x"], world.player["y"])
        name, fields = world.motion({"x": x, "y": y, "dir": direction}, motion)
        self.assertEqual(name, "MSG_MOTION_REPLY")
        return fields

    def test_free_cells_move_others_reject_and_other_motions_are_accepted(self):
        world, _ = entered()
        world.player["x"], world.player["y"] = start = (22, 20)  # 13 cells west of the slime
        moved = self.request(world)
        self.assertEqual(moved["kind"], m.MOTION_REPLY_MOVED)
        self.assertEqual(moved["stamina_cost"], 0)
        self.assertEqual((world.player["x"], world.player["y"]), (start[0] + 1, start[1]))
        # The origin is that of the new view; the cells all lie on its east edge.
        self.assertEqual((moved["origin_x"], moved["origin_y"]),
                         (start[0] + 1 - w.PLAYER_COLUMN + 7, start[1] - w.PLAYER_ROW + 8))
        self.assertEqual([(c["dx"], c["owner"]["name"]) for c in moved["cells"]], [(25, "Slime")])
        body = m.build("MSG_MOTION_REPLY", **moved)
        self.assertEqual(len(m.parse_motion_reply(body)["cells"]), len(moved["cells"]))

        self.assertEqual(self.request(world, m.MOTION_RUN, 1)["stamina_cost"], w.RUN_STAMINA)
        south = self.request(world, m.MOTION_MOVE, 5)  # back south
        self.assertEqual(south["kind"], m.MOTION_REPLY_MOVED)
        self.assertTrue(all(c["dy"] == 19 for c in south["cells"]))

        # Another occupant's cell, a stale position and the town wall are refused.
        world.player["x"], world.player["y"] = 35, 20  # west of the slime at (36, 20)
        refused = self.request(world)
        self.assertEqual((refused["kind"], refused["x"], refused["y"]),
                         (m.MOTION_REPLY_REJECTED, 35, 20))
        self.assertEqual(self.request(world, at=(34, 20), direction=7)["kind"],
                         m.MOTION_REPLY_REJECTED)
        world.player["x"], world.player["y"] = 1, 1
        self.assertEqual(self.request(world, direction=8)["kind"], m.MOTION_REPLY_REJECTED)
        self.assertEqual((world.player["x"], world.player["y"]), (1, 1))

        self.assertEqual(self.request(world, m.MOTION_ATTACK)["kind"], m.MOTION_REPLY_ACCEPTED)
        self.assertEqual(self.request(world, m.MOTION_STOP)["kind"], m.MOTION_REPLY_ACCEPTED)

    def test_a_script_decides_the_next_replies(self):
        world, _ = entered(replies=["rejected", "recentre", "moved", "accepted_alt",
                                    "recentre_sound"])
        kinds = [self.request(world, m.MOTION_ATTACK if i == 2 else m.MOTION_MOVE)
                 for i in range(6)]
        self.assertEqual([k["kind"] for k in kinds],
                         [m.MOTION_REPLY_REJECTED, m.MOTION_REPLY_RECENTRE,
                          m.MOTION_REPLY_MOVED, m.MOTION_REPLY_ACCEPTED_ALT,
                          m.MOTION_REPLY_RECENTRE_SOUND, m.MOTION_REPLY_MOVED])
        recentre = kinds[1]
        self.assertEqual((recentre["object_id"], recentre["name"]), (1, "Aldric"))
        self.assertEqual(len(m.build("MSG_MOTION_REPLY", **recentre)), 46)

    def test_the_first_motion_makes_the_fading_corpse_leave_the_view(self):
        world, answers = entered()
        fading = [c["corpse"]["object_id"] for c in answers["MSG_WORLD_DATA"]["cells"]
                  if c.get("corpse", {}).get("object_id") == 10009]
        self.assertEqual(fading, [10009])  # a steady corpse at entry
        first = world.answer("MSG_MOTION_REQUEST", {"x": 1, "y": 1, "dir": ROAD_EAST},
                             m.MOTION_STOP)
        self.assertEqual([name for name, _ in first], ["MSG_MOTION_REPLY", "MSG_OWNER_PRESENCE"])
        body = m.build(*first[1][:1], **first[1][1])
        record = m.parse_owner_record(body)
        self.assertEqual((record["sub_type"], record["object_id"], record["name"]),
                         (m.CMD_REJECT, 10009, "Trol2"))
        # Forgotten: no answer to the client's request for it, and no second fade.
        self.assertIsNone(world.object_info(10009))
        again = world.answer("MSG_MOTION_REQUEST", {"x": 1, "y": 1, "dir": ROAD_EAST},
                             m.MOTION_STOP)
        self.assertEqual([name for name, _ in again], ["MSG_MOTION_REPLY"])

    def test_object_information(self):
        world, _ = entered()
        for object_id, dead, size in [(10002, 0, 27), (2, 0, 47), (4, 1, 47), (10003, 1, 27)]:
            with self.subTest(object_id=object_id):
                name, fields = world.object_info(object_id)
                body = m.build(name, **fields)
                self.assertEqual(len(body), size)
                parsed = m.parse_owner_record(body)
                self.assertEqual((parsed["sub_type"], parsed["object_id"], parsed["dead"]),
                                 (m.MOTION_STOP, object_id, dead))
                self.assertTrue(parsed["name"])
        self.assertIsNone(world.object_info(777))

    def test_a_chat_line_comes_back_spoken_by_the_player(self):
        world, _ = entered()
        [(name, fields)] = world.answer("MSG_CHAT", {"channel": 2, "text": "hello"}, 0)
        chat = m.parse_chat(m.build(name, **fields))
        self.assertEqual((chat["sub_type"], chat["x"], chat["y"], chat["name"], chat["channel"],
                          chat["text"]),
                         (w.PLAYER_ID, world.player["x"], world.player["y"], "Aldric", 2, "hello"))
        self.assertEqual(world.answer("MSG_CHAT", {"msg_id": m.MSG_CHAT, "sub_type": 0}, 0), [])


class DumpTest(unittest.TestCase):
    def test_dump_lists_the_bodies_and_every_thing_in_the_snapshot(self):
        out = subprocess.run([sys.executable, "-B", str(HERE / "world.py"), "--screen-mode", "2",
                              "--pivot", "100", "50"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
        kinds = [line.split()[0] for line in out]
        self.assertEqual(kinds[:4], ["body"] * 3 + ["file"])
        self.assertEqual(bytes.fromhex(out[3].split()[2])[:8], b"MAPSIZEX")
        world = bytes.fromhex(out[2].split()[1])
        self.assertEqual(m.WORLD_DATA.parse(world)["pivot_x"], 100)
        self.assertEqual(kinds.count("owner"), 1)  # the player alone: the town lies elsewhere
        default = subprocess.run([sys.executable, "-B", str(HERE / "world.py")],
                                 capture_output=True, text=True, check=True).stdout.splitlines()
        self.assertIn("owner 1 29 22 1 Aldric", default)
        self.assertIn("corpse 10003 31 16 10 Slim2", default)
        self.assertIn("dynamic 38 18 6", default)


class ConnectionTest(unittest.TestCase):
    def test_motion_and_object_requests_over_the_demo_server(self):
        server = ScriptedServer(demo_scenario(SETTINGS, replies=["accepted"]), SETTINGS)
        with server:
            game = Client(server.game_port)
            join = dict(check1=SETTINGS.join_check_value_1, check2=SETTINGS.join_check_value_2,
                        name="Aldric", account="demo", screen_mode=m.SCREEN_MODE_1024X768)
            game.send(m.PLAYER_JOIN.build(**join), key_byte=SETTINGS.join_key_byte)
            game.receive()
            game.send(m.WORLD_REQUEST.build(**join), key_byte=SETTINGS.join_key_byte)
            world = [game.receive() for _ in range(3)][2]
            first = m.parse_map_snapshot(world, m.WORLD_DATA.size)[0]
            self.assertTrue(all(0 <= c["dx"] < 33 and 0 <= c["dy"] < 25 for c in first))
            motion = m.motion_message("MSG_MOTION_REQUEST", m.MSG_MOTION_REQUEST, m.MOTION_MOVE)
            for _ in range(2):  # scripted, then by the world's rules
                game.send(motion.build(sub_type=m.MOTION_MOVE, x=29, y=22, dir=ROAD_EAST))
            bodies = [game.receive() for _ in range(3)]
            # The fading corpse leaves the view after the first reply.
            self.assertEqual(m.read_message_header(bodies.pop(1)),
                             (m.MSG_OWNER_PRESENCE, m.CMD_REJECT))
            replies = [m.parse_motion_reply(body) for body in bodies]
            self.assertEqual([r["sub_type"] for r in replies],
                             [m.MOTION_REPLY_ACCEPTED, m.MOTION_REPLY_MOVED])
            self.assertEqual(replies[1]["origin_x"], 30 - w.PLAYER_COLUMN + 3)
            game.send(codec.message_header(m.MSG_OBJECT_INFO_REQUEST, 10001))
            info = m.parse_owner_record(game.receive())
            self.assertEqual((info["object_id"], info["name"]), (10001, "Shop1"))
            game.close()
        self.assertEqual(server.failures, [])


if __name__ == "__main__":
    unittest.main()
