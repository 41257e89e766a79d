"""Checks the message layouts: sizes and field offsets, and a few messages written out byte for
byte, so that a layout mistake cannot hide behind a builder and a parser that agree."""

import pathlib
import struct
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import messages as m  # noqa: E402

# message -> (size, {field: offset from the start of the message})
LAYOUTS = [
    (m.ACCOUNT_LOGIN, 56, {"account": 6, "password": 16, "world": 26}),
    (m.CREATE_ACCOUNT, 147, {"account": 6, "password": 18, "email": 30, "quiz": 82, "answer": 127}),
    (m.CREATE_CHARACTER, 77, {"name": 6, "account": 16, "password": 26, "world": 36, "gender": 66,
                              "skin": 67, "hair_style": 68, "hair_colour": 69, "underwear": 70,
                              "strength": 71, "charisma": 76}),
    (m.DELETE_CHARACTER, 66, {"name": 6, "account": 16, "password": 26, "world": 36}),
    (m.ENTER_GAME, 200, {"name": 6, "map": 16, "account": 26, "password": 36, "level": 46,
                         "world": 50, "token": 80}),
    (m.CHANGE_PASSWORD, 128, {"account": 6, "password": 16, "new_password": 26,
                              "new_password_again": 36, "world": 46, "email": 76}),
    (m.BLOCKED, 18, {"year": 6, "month": 10, "day": 14}),
    (m.ENTER_GAME_GRANTED, 44, {"address": 6, "port": 22, "kept": 24}),
    (m.ENTER_GAME_REFUSED, 7, {"reason": 6}),
    (m.PLAYER_JOIN, 47, {"check1": 6, "check2": 10, "name": 14, "account": 24, "password": 34,
                         "observing": 44, "screen_mode": 45}),
    (m.PLAYER_CHARACTER, 80, {"hp": 6, "level": 12, "strength": 16, "intelligence": 17,
                              "charisma": 21, "stat_points": 22, "experience": 24,
                              "prize_gold": 36, "home_town": 40, "guild_name": 50,
                              "guild_rank": 70, "reserved_arena": 74,
                              "alternate_dialog_sprites": 79}),
    (m.FIXED["MSG_MARKET_BUY_ITEM"], 48, {"seller": 6, "listing": 16, "price": 20, "item": 24,
                                          "attribute": 44}),
    (m.FIXED["MSG_CREATE_GUILD"], 56, {"name": 6, "account": 16, "password": 26, "guild": 36}),
    (m.FIXED["MSG_ITEM_POSITION"], 11, {"bag_index": 6, "x": 7, "y": 9}),
    (m.FIXED["MSG_SELL_LIST"], 70, {"bag_index0": 6, "count0": 7, "bag_index11": 61,
                                    "unused": 66}),
    (m.FIXED["MSG_STALL_OPEN"], 24, {"x": 6, "y": 10, "owner": 14}),
    (m.FIXED["MSG_STALL_BUY"], 20, {"row": 6, "value": 8, "owner": 10}),
    (m.FIXED["MSG_TRADE_BUY"], 16, {"kind": 6, "row": 8, "quantity": 12}),
    (m.FIXED["MSG_CONVERT_BALLS"], 12, {"ball": 6, "amount": 8}),
    (m.FIXED["MSG_STATS_CHANGE"], 20, {"strength": 6, "charisma": 16, "majestic_points": 18}),
    (m.COMMON_SLOTS, 18, {"x": 6, "y": 8, "dir": 10, "slots": 11}),
    (m.COMMON_NAMED_SLOTS, 37, {"text": 11, "slots": 31}),
    (m.COMMON_VALUES, 27, {"value1": 11, "value2": 15, "value3": 19, "time": 23}),
    (m.COMMON_TEXT, 57, {"text": 23, "value4": 53}),
    (m.WORLD_DATA, 59, {"object_id": 6, "pivot_x": 8, "owner_type": 12, "appearance1": 14,
                        "colour1": 22, "status": 30, "map": 34, "location": 44,
                        "day_night": 54, "weather": 55, "not_placed": 56,
                        "price_modifier": 57, "admin": 58}),
    (m.OWNER_MOTION_PLAYER, 47, {"object_id": 6, "x": 8, "y": 10, "owner_type": 12, "dir": 14,
                                 "name": 15, "appearance1": 25, "appearance4": 31,
                                 "colour1": 33, "colour2": 37, "status": 41, "admin": 45,
                                 "dead": 46}),
    (m.OWNER_MOTION_NPC, 27, {"name": 15, "appearance2": 20, "status": 22, "dead": 26}),
    (m.OWNER_PRESENCE_PLAYER, 46, {"admin": 45}),
    (m.OWNER_PRESENCE_NPC, 26, {"status": 22}),
    (m.MAP_VIEW_EVENT, 18, {"x": 6, "y": 8, "a": 10, "b": 12, "c": 14, "param": 16}),
    (m.DYNAMIC_OBJECT_MESSAGE, 12, {"x": 6, "y": 8, "type": 10}),
    (m.MAP_STEP_HEAD, 11, {"origin_x": 6, "origin_y": 8, "dir": 10}),
    (m.MOTION_REPLY_MOVED_HEAD, 13, {"origin_x": 6, "origin_y": 8, "dir": 10,
                                     "stamina_cost": 11}),
]

# record layout -> (size, {field: offset in the record})
RECORDS = [
    (m.CHARACTER_RECORD, 65, {"form": 10, "appearance1": 11, "gender": 19, "skin": 21,
                              "level": 23, "experience": 25, "strength": 29, "charisma": 39,
                              "colour": 41, "kept1": 45, "map": 55}),
    (m.BAG_RECORD, 50, {"count": 20, "kind": 24, "equip_position": 25, "worn": 26,
                        "level_limit": 27, "gender": 29, "endurance": 30, "weight": 32,
                        "sprite": 34, "sprite_frame": 36, "colour": 38, "craft_quality": 39,
                        "attribute": 41, "bonus_value": 45, "bag_x": 46, "bag_y": 48}),
    (m.WAREHOUSE_RECORD, 46, {"count": 20, "level_limit": 26, "gender": 28, "endurance": 29,
                              "attribute": 40, "bonus_value": 44, "warehouse_page": 45}),
    (m.PLAYER_OWNER, 36, {"dir": 4, "appearance1": 5, "colour1": 13, "status": 21, "name": 25,
                          "admin": 35}),
    (m.PLAYER_CORPSE, 35, {}),
    (m.NPC_OWNER, 16, {"appearance2": 5, "status": 7, "name": 11}),
]


class LayoutTest(unittest.TestCase):
    def test_message_sizes_and_offsets(self):
        for message, size, offsets in LAYOUTS:
            with self.subTest(message.name):
                self.assertEqual(message.size, size)
                for field, offset in offsets.items():
                    self.assertEqual(message.offset(field), offset, field)

    def test_record_sizes_and_offsets(self):
        for layout, size, offsets in RECORDS:
            with self.subTest(size=size):
                self.assertEqual(layout.size, size)
                for field, offset in offsets.items():
                    self.assertEqual(layout.offsets[field], offset, field)


class WireBytesTest(unittest.TestCase):
    def test_account_login_request(self):
        wire = (b"\x98\xFA\x00\x00" b"\x00\x00" + b"demo" + bytes(6) + b"0123456789"
                + b"RUV" + bytes(27))
        self.assertEqual(m.ACCOUNT_LOGIN.build(account="demo", password="0123456789",
                                               world="RUV"), wire)
        self.assertEqual(m.parse_client(wire), ("MSG_ACCOUNT_LOGIN", {
            "msg_id": 0xFA98, "sub_type": 0, "account": "demo", "password": "0123456789",
            "world": "RUV"}))

    def test_enter_game_granted(self):
        wire = (b"\x14\xFA\x00\x00" b"\x10\xFB" + b"127.0.0.1" + bytes(7) + b"\x39\x30"
                + bytes(20))
        self.assertEqual(m.build("MSG_ENTER_GAME_GRANTED", msg_id=0xFA14, address="127.0.0.1",
                                 port=12345), wire)

    def test_character_lists_put_their_count_and_records_where_the_client_reads_them(self):
        long_a = {"name": "Aldric", "level": 12, "map": "aresden"}
        short = {"name": "Gone", "form": 0}
        long_b = {"name": "Brisa", "gender": 2}
        for code, count_at in [(m.CMD_CONFIRM, 31), (m.MSG_CHARACTER_CREATED, 16),
                               (m.MSG_CHARACTER_DELETED, 7)]:
            with self.subTest(code=hex(code)):
                body = m.character_list_reply(code, [long_a, short, long_b], version=(1, 2, 3))
                first = count_at + 1
                self.assertEqual(struct.unpack_from("<H", body, 4)[0], code)
                self.assertEqual(body[count_at], 3)
                self.assertEqual(body[first:first + 6], b"Aldric")
                self.assertEqual(body[first + 10], 1)  # long form
                self.assertEqual(struct.unpack_from("<H", body, first + 23)[0], 12)
                self.assertEqual(body[first + 55:first + 62], b"aresden")
                self.assertEqual(body[first + 65:first + 69], b"Gone")
                self.assertEqual(body[first + 75], 0)  # short form
                self.assertEqual(body[first + 115:first + 120], b"Brisa")  # 65 + 50
                self.assertEqual(struct.unpack_from("<H", body, first + 115 + 19)[0], 2)
                tail = 8 if code == m.CMD_CONFIRM else 0
                self.assertEqual(len(body), first + 65 + 50 + 65 + tail)
                parsed = m.parse_character_list_reply(body)
                self.assertEqual([c["name"] for c in parsed["characters"]],
                                 ["Aldric", "Gone", "Brisa"])
        body = m.character_list_reply(m.CMD_CONFIRM, [], version=(111111111, 333333333, 111111111))
        self.assertEqual(struct.unpack_from("<3i", body, 6), (111111111, 333333333, 111111111))

    def test_negative_count(self):
        body = m.build("CHARACTER_LIST", characters=[], count=-1)
        self.assertEqual(body[31], 0xFF)
        self.assertEqual(m.parse_character_list_reply(body)["characters"], [])

    def test_player_items_lists_and_tables(self):
        body = m.player_items(bag=[{"name": "Dagger", "worn": 1, "bag_x": 40}],
                              warehouse=[{"name": "Gold", "warehouse_page": -1}, {}],
                              spells=[1, 0, 1], skills=[0, 100])
        self.assertEqual(body[6], 1)
        self.assertEqual(body[7:13], b"Dagger")
        self.assertEqual(body[7 + 26], 1)
        self.assertEqual(struct.unpack_from("<h", body, 7 + 46)[0], 40)
        self.assertEqual(struct.unpack_from("<H", body, 57)[0], 2)
        self.assertEqual(body[59 + 45], 0xFF)
        spells = 59 + 2 * 46
        self.assertEqual(body[spells:spells + 4], b"\x01\x00\x01\x00")
        self.assertEqual(body[spells + 100:spells + 102], b"\x00\x64")
        self.assertEqual(len(body), spells + 160)

    def test_world_data_snapshot_with_every_part_of_a_cell(self):
        body = m.world_data(
            cells=[{"dx": -1, "dy": 2, "owner": {"object_id": 1, "name": "Aldric"},
                    "corpse": {"object_id": 10001, "name": "Slime"},
                    "item": {"sprite": 6, "frame": 0, "colour": 3},
                    "dynamic": {"type": 5}}],
            object_id=1, map="aresden")
        self.assertEqual(body[34:41], b"aresden")
        snapshot = body[59:]
        self.assertEqual(struct.unpack_from("<hhhB", snapshot, 0), (1, -1, 2, 0x0F))
        owner = 7
        self.assertEqual(snapshot[owner + 25:owner + 31], b"Aldric")
        corpse = owner + 36
        self.assertEqual(struct.unpack_from("<H", snapshot, corpse)[0], 10001)
        self.assertEqual(snapshot[corpse + 11:corpse + 16], b"Slime")
        item = corpse + 16
        self.assertEqual(struct.unpack_from("<hhB", snapshot, item), (6, 0, 3))
        self.assertEqual(struct.unpack_from("<HH", snapshot, item + 5), (0, 5))
        self.assertEqual(len(snapshot), item + 9)

    def test_motion_layout_by_command(self):
        for command, size, time_at in [(m.MOTION_ATTACK, 23, 19), (13, 21, 17)]:
            with self.subTest(command=command):
                message = m.motion_message("MSG_MOTION_REQUEST", m.MSG_MOTION_REQUEST, command)
                self.assertEqual((message.size, message.offset("time")), (size, time_at))
                body = message.build(sub_type=command, x=10, y=20, dir=3, time=99)
                name, fields = m.parse_client(body)
                self.assertEqual((name, fields["x"], fields["dir"], fields["time"]),
                                 ("MSG_MOTION_REQUEST", 10, 3, 99))


if __name__ == "__main__":
    unittest.main()


class WorldMessagesTest(unittest.TestCase):
    def test_owner_motion_forms_by_id_and_motion(self):
        player = m.owner_motion(m.MOTION_MOVE, 12, x=30, y=-2, owner_type=4, dir=3, name="Cyrene",
                                appearance2=0xF000, colour2=-1, status=0x10, admin=2, dead=1)
        self.assertEqual(player[:6], b"\x10\x0a\x00\x00\x0d\x00")
        self.assertEqual(struct.unpack_from("<HhhhB", player, 6), (12, 30, -2, 4, 3))
        self.assertEqual(player[15:21], b"Cyrene")
        self.assertEqual(struct.unpack_from("<H", player, 27)[0], 0xF000)
        self.assertEqual(struct.unpack_from("<iiBb", player, 37), (-1, 0x10, 2, 1))
        npc = m.owner_motion(m.MOTION_STOP, 10002, x=5, y=6, owner_type=10, name="Slime",
                             appearance2=7, status=9)
        self.assertEqual(len(npc), 27)
        self.assertEqual(npc[15:20], b"Slime")
        self.assertEqual(struct.unpack_from("<HiB", npc, 20), (7, 9, 0))
        self.assertEqual(m.parse_owner_record(npc)["name"], "Slime")

        # Short records: id + 30000, then the fields of the motion.
        cases = [
            (m.MOTION_ATTACK, {"dx": -2, "dy": 3, "param3": 500}, b"\x05\xfe\x03\xf4\x01"),
            (m.MOTION_DAMAGE, {"damage": 300, "param2": -1}, b"\x05\x2c\x01\xff"),
            (m.MOTION_DAMAGE_MOVE, {"damage": 12, "param2": 2}, b"\x05\x0c\x00\x02"),
            (m.MOTION_MAGIC, {"spell": 43, "param2": 1}, b"\x05\x2b\x01"),
            (m.MOTION_DYING, {"damage": 40, "param2": 0, "x": 120, "y": -1},
             b"\x05\x28\x00\x00\x78\x00\xff\xff"),
            (m.MOTION_RUN, {}, b"\x05"),
        ]
        for motion, fields, tail in cases:
            with self.subTest(motion=motion):
                body = m.owner_motion(motion, 30000 + 10002, dir=5, **fields)
                self.assertEqual(struct.unpack_from("<IHH", body, 0),
                                 (m.MSG_OWNER_MOTION, motion, 40002))
                self.assertEqual(body[8:], tail)
                parsed = m.parse_owner_record(body)
                self.assertEqual({k: parsed[k] for k in fields}, fields)

    def test_presence_view_events_dynamic_objects_and_steps(self):
        leave = m.build("MSG_OWNER_PRESENCE", sub_type=m.CMD_REJECT, object_id=2, x=1, y=1)
        self.assertEqual((len(leave), struct.unpack_from("<H", leave, 4)[0]), (46, m.CMD_REJECT))
        drop = m.build("MSG_MAP_VIEW_EVENT", sub_type=m.CMD_ITEM_DROP, x=30, y=23, sprite=6,
                       frame=0, colour=0x1FF)
        self.assertEqual(drop[4:], b"\x02\x0a\x1e\x00\x17\x00\x06\x00\x00\x00\xff\x01\x00\x00")
        cast = m.map_view_event(m.CMD_MAGIC_CAST, 1, 2, dest_x=3, dest_y=4, effect=5, param=-6)
        self.assertEqual(struct.unpack_from("<hhhhHh", cast, 6), (1, 2, 3, 4, 5, -6))
        self.assertEqual((m.CMD_GROUND_ITEM_UPDATE, m.CMD_GUILD_NAMES_CLEAR), (0x0A07, 0x0A09))
        fire = m.build("MSG_DYNAMIC_OBJECT", sub_type=m.CMD_CONFIRM, x=-3, y=4, type=1)
        self.assertEqual(fire, b"\x12\x0a\x00\x00\x14\x0f\xfd\xff\x04\x00\x01\x00")
        step = m.build("MSG_MAP_STEP", origin_x=17, origin_y=14, dir=3,
                       cells=[{"dx": 25, "dy": 0, "dynamic": {"type": 6}}])
        self.assertEqual(step[6:11], b"\x11\x00\x0e\x00\x03")
        self.assertEqual(m.parse_map_snapshot(step, 11)[0],
                         [{"dx": 25, "dy": 0, "dynamic": {"unread": 0, "type": 6}}])

    def test_motion_reply_of_every_kind(self):
        moved = m.motion_reply(m.MOTION_REPLY_MOVED, origin_x=18, origin_y=13, dir=3,
                               stamina_cost=-1, cells=[{"dx": 25, "dy": 4, "item": {"sprite": 6}}])
        self.assertEqual(moved[:13], b"\x14\xdc\x00\x00\xd2\x07\x12\x00\x0d\x00\x03\xff\x00")
        self.assertEqual(m.parse_motion_reply(moved)["cells"][0]["item"]["sprite"], 6)
        for kind in (m.MOTION_REPLY_ACCEPTED, m.MOTION_REPLY_ACCEPTED_ALT):
            self.assertEqual(m.motion_reply(kind), struct.pack("<IH", m.MSG_MOTION_REPLY, kind))
        rejected = m.motion_reply(m.MOTION_REPLY_REJECTED, x=29, y=-22)
        self.assertEqual(rejected[4:], b"\x16\x08\x1d\x00\xea\xff")
        for kind in (m.MOTION_REPLY_RECENTRE, m.MOTION_REPLY_RECENTRE_SOUND):
            body = m.motion_reply(kind, object_id=1, x=29, y=22, owner_type=1, dir=5,
                                  name="Aldric", appearance1=0x1000, status=4, admin=1)
            self.assertEqual(len(body), 46)
            self.assertEqual(struct.unpack_from("<HhhhB", body, 6), (1, 29, 22, 1, 5))
            self.assertEqual(body[15:21], b"Aldric")
            self.assertEqual((body[41], body[45]), (4, 1))
            self.assertEqual(m.parse_motion_reply(body)["appearance1"], 0x1000)
        with self.assertRaises(KeyError):
            m.motion_reply(m.MOTION_REPLY_ACCEPTED, x=1)

    def test_snapshot_reads_back_what_it_packs(self):
        cells = [{"dx": 0, "dy": -1, "owner": {"object_id": 3, "owner_type": 1, "dir": 2,
                                               "name": "Doran", "admin": 1}},
                 {"dx": 4, "dy": 9, "owner": {"object_id": 10001, "name": "Shop1"},
                  "corpse": {"object_id": 4, "name": "Ewan"}}]
        data = m.map_snapshot(cells)
        parsed, end = m.parse_map_snapshot(data)
        self.assertEqual(end, len(data))
        self.assertEqual(len(data), 2 + 5 + 36 + 5 + 16 + 35)
        self.assertEqual(parsed[0]["owner"]["admin"], 1)
        self.assertEqual(parsed[1]["owner"]["name"], "Shop1")
        self.assertEqual(parsed[1]["corpse"]["name"], "Ewan")


class GameServerMessagesTest(unittest.TestCase):
    def test_the_list_agrees_with_the_ids_the_server_sends_by(self):
        names = [name for name, _, _ in m.GAME_SERVER_MESSAGES]
        ids = [msg_id for _, msg_id, _ in m.GAME_SERVER_MESSAGES]
        self.assertEqual(len(set(names)), len(names))
        self.assertEqual(len(set(ids)), len(ids))
        self.assertEqual(ids, sorted(ids))
        for name, msg_id, gets in m.GAME_SERVER_MESSAGES:
            with self.subTest(name):
                self.assertIn(gets, ("whole", "body", "nothing"))
                self.assertEqual(getattr(m, name, msg_id), msg_id)


class ProtocolChoicesTest(unittest.TestCase):
    def test_values_and_malformed_files(self):
        import protocol
        self.assertEqual(protocol.parse_text("# note\n\na = 0x10\nb=7\n"), {"a": 16, "b": 7})
        for text in ("a", "a = x", "a = 1\na = 2", "= 3"):
            with self.subTest(text=text), self.assertRaises(ValueError):
                protocol.parse_text(text)
        with self.assertRaises(KeyError):
            protocol.value("no_such_choice")
        self.assertEqual(protocol.value("owner_status_invisible"), m.OWNER_STATUS_INVISIBLE)


class ClientFormsTest(unittest.TestCase):
    def test_common_command_form_by_sub_code_and_length(self):
        cases = [(m.CMD_MIX_POTION, 18, m.COMMON_SLOTS), (m.CMD_CRAFT, 37, m.COMMON_NAMED_SLOTS),
                 (0xAC44, 27, m.COMMON_VALUES), (0x0A02, 57, m.COMMON_TEXT)]
        for sub_type, length, form in cases:
            self.assertIs(m.common_command_message(sub_type, length), form, hex(sub_type))

    def test_a_magic_cast_names_its_spell_plus_the_offset(self):
        values = struct.pack("<iiiI", 30, 40, 143, 0)
        body = m.message_header(m.MSG_COMMON_COMMAND, m.CMD_MAGIC_CAST) + b"\0" * 5 + values
        name, fields = m.parse_client(body)
        self.assertEqual((name, fields["value3"], fields["spell"]), ("MSG_COMMON_COMMAND", 143, 43))

    def test_town_requests_are_named_with_their_values(self):
        # The give of the NPC menu: the bag index as the direction, count, cell, item and the
        # target's object id.
        values = struct.pack("<iii", 12, 104, 121) + b"Arrow".ljust(30, b"\0")
        body = (m.message_header(m.MSG_COMMON_COMMAND, m.CMD_GIVE_ITEM) + b"\0" * 4 + b"\x06"
                + values + struct.pack("<i", 4321))
        name, fields = m.parse_client(body)
        self.assertEqual(name, "MSG_COMMON_COMMAND")
        self.assertEqual((fields["command"], fields["dir"], fields["value1"], fields["value2"],
                          fields["value3"], fields["text"], fields["value4"]),
                         ("CMD_GIVE_ITEM", 6, 12, 104, 121, "Arrow", 4321))
        for sub_type, command in m.TOWN_COMMANDS.items():
            body = m.message_header(m.MSG_COMMON_COMMAND, sub_type) + b"\0" * 21
            self.assertEqual(m.parse_client(body)[1]["command"], command)

    def test_chat_needs_its_terminated_text(self):
        head = m.message_header(m.MSG_CHAT) + struct.pack("<HH", 1, 2) + b"Aldric".ljust(10, b"\0")
        name, fields = m.parse_client(head + b"\x02hello\0")
        self.assertEqual((name, fields["text"], fields["channel"]), ("MSG_CHAT", "hello", 2))
        _, fields = m.parse_client(head + b"\x02hello")
        self.assertNotIn("text", fields)

    def test_ids_without_a_layout_take_the_motion_layout(self):
        self.assertEqual(m.client_message(m.MSG_LOGOUT, 0).size, 21)
        self.assertEqual(m.client_message(m.MSG_MOTION_REQUEST, m.MOTION_ATTACK).size, 23)
