"""The guildhall officer's and the party's answers: each request gets the reply its values ask
for, as whole messages the client reads."""

import struct
import unittest

import guild
import messages as m


def _built(replies):
    return [m.build(name, **fields) for name, fields in replies]


class GuildAnswersTest(unittest.TestCase):
    def test_guild_results(self):
        cases = [
            ("made", "MSG_CREATE_GUILD", {"guild": "Iron"}, 0, [0xDC19, guild.CMD_CONFIRM]),
            ("taken", "MSG_CREATE_GUILD", {"guild": "Taken"}, 0, [0xDC19, guild.CMD_REJECT]),
            ("broken up", "MSG_DISBAND_GUILD", {"guild": "Iron"}, 0, [0xDC20, guild.CMD_CONFIRM]),
            ("arena 1 booked", "MSG_BOOK_ARENA", {"arena": 1}, 0, [0xDC46, guild.CMD_CONFIRM]),
        ]
        for name, request, fields, sub_type, header in cases:
            with self.subTest(name):
                (reply,) = _built(guild.answer(request, fields, sub_type))
                self.assertEqual(list(struct.unpack_from("<IH", reply)), header)

    def test_every_arena_reason(self):
        for arena, reason in zip(range(3, 9), (0, -1, -2, -3, -4, -5)):
            with self.subTest(arena=arena):
                (reply,) = _built(guild.answer("MSG_BOOK_ARENA", {"arena": arena}, 0))
                self.assertEqual(struct.unpack("<IHi", reply), (0xDC46, guild.CMD_REJECT, reason))

    def test_party_answers(self):
        invited = _built(guild.answer("MSG_COMMON_COMMAND", {"value1": 1, "text": "Brisa"},
                                      guild.CMD_PARTY))
        refused = _built(guild.answer("MSG_COMMON_COMMAND", {"value1": 1, "text": "Cato"},
                                      guild.CMD_PARTY))
        self.assertEqual(struct.unpack_from("<hH", invited[0], 6), (1, 1))
        self.assertEqual(struct.unpack_from("<hH", refused[0], 6), (1, 0))
        listed = _built(guild.answer("MSG_COMMON_COMMAND", {"value1": 2}, guild.CMD_PARTY))
        self.assertEqual(struct.unpack_from("<hHH", listed[0], 6), (5, 0, 3))
        self.assertEqual(listed[0][12:17], b"Aldri")
        # A place and a health notice for each member.
        self.assertEqual(len(listed), 1 + 2 * len(guild.PARTY))

    def test_burst_is_nine_notices(self):
        burst = _built(guild.guild_burst())
        self.assertEqual(len(burst), 9)
        for message in burst:
            self.assertEqual(struct.unpack_from("<I", message)[0], guild.MSG_NOTIFY)


if __name__ == "__main__":
    unittest.main()


class GuildScenarioTest(unittest.TestCase):
    def test_founder_enters_as_a_traveller_without_a_guild_and_the_others_as_members(self):
        import server
        import world

        characters = server.guild_scenario(None).state["characters"]
        founder = characters[0]
        self.assertEqual((founder["name"], founder["level"], founder["charisma"]),
                         (guild.FOUNDER, 20, 10))
        # The account's list still carries every demo character, and only known fields.
        self.assertEqual([c["name"] for c in characters[1:]],
                         [c["name"] for c in server._demo_characters({})])
        m.build("CHARACTER_LIST", characters=characters, version=(1, 0, 0))
        for name, expected in [(guild.FOUNDER, ("NONE", "NONE", -1)),
                               ("Aldric", ("aresden", "Iron_Wolves", 1))]:
            with self.subTest(name):
                entered = world.World(characters=characters).enter(name,
                                                                   m.SCREEN_MODE_800X600)
                fields = dict(entered)["MSG_PLAYER_CHARACTER"]
                self.assertEqual((fields["home_town"], fields["guild_name"],
                                  fields["guild_rank"]), expected)
