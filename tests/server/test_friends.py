"""The friends dialog's and rebirth's replies of the demo world, decoded back."""

import struct
import types
import unittest

import codec
import friends
import messages as m
import server
import settings as settings_module


class FriendsRepliesTest(unittest.TestCase):
    def setUp(self):
        self.ctx = types.SimpleNamespace(settings=settings_module.load(), state={})

    def bodies(self, name, fields=None, sub_type=0):
        r = types.SimpleNamespace(name=name, fields=fields or {}, sub_type=sub_type)
        out = []
        for step in friends.replies(self.ctx, r):
            self.assertIsInstance(step, server.SendRaw)
            frames = codec.FrameReader(self.ctx.settings.scramble_key).feed(step.data)
            self.assertEqual(len(frames), 1)
            out.append(frames[0].body)
        return out

    def test_friend_states_and_the_online_notice(self):
        for name, index, online in (("Talia", 3, 1), (b"Talia", 0, 1), ("Nobody", 18, 0)):
            state = self.bodies("MSG_COMMON_COMMAND", {"value1": index, "text": name},
                                friends.CMD_FRIEND_QUERY)
            self.assertEqual(state, [struct.pack("<IHbb", 0xDC51, 0xDE03, index, online)])
        self.assertEqual(self.bodies("MSG_COMMON_COMMAND", {"value1": 19, "text": "Talia"},
                                     friends.CMD_FRIEND_QUERY), [])
        notice = self.bodies("MSG_CHAT", {"text": b"friend online Brisa"})
        self.assertEqual(notice, [struct.pack("<IH", 0xDC51, 0xDE04) + b"Brisa" + b"\0" * 5])

    def test_thirty_guild_members_with_the_master_second(self):
        members = self.bodies("MSG_COMMON_COMMAND", {}, friends.CMD_GUILD_ONLINE_QUERY)
        self.assertEqual(len(members), 30)
        self.assertTrue(all(len(m) == 17 and m[4:6] == b"\x27\xdc" for m in members))
        self.assertEqual([m[6] for m in members[:3]], [5, 0, 5])
        self.assertEqual(members[1][7:].rstrip(b"\0"), b"GuildBoss")

    def test_rebirth_and_switch_set_the_values(self):
        def values(messages):
            return [(m[6:36].rstrip(b"\0").decode(), struct.unpack_from("<i", m, 36)[0])
                    for m in messages if struct.unpack_from("<I", m)[0] == 0xC91D]
        rebirth = self.bodies("MSG_CHAT", {"text": "/reqrebirth"})
        self.assertEqual(values(rebirth), [("/rebirthlevel", 1), ("/rebirthstatus", 1),
                                           ("/rebirthenabled", 0)])
        self.assertEqual(rebirth[-1], struct.pack("<IH", 0x1F49, 0))
        self.assertEqual(values(self.bodies("MSG_CHAT", {"text": "/reqswitch"})),
                         [("/rebirthstatus", 0)])
        self.assertEqual(values(self.bodies("MSG_CHAT", {"text": "/reqrebirth"})),
                         [("/rebirthlevel", 2), ("/rebirthstatus", 1), ("/rebirthenabled", 0)])
        self.assertEqual(self.bodies("MSG_CHAT", {"text": "/to Talia"}), [])

    def test_the_requests_decode_with_their_values(self):
        head = m.message_header(m.MSG_COMMON_COMMAND, m.CMD_FRIEND_QUERY) + b"\0" * 5
        query = head + struct.pack("<iii", 4, 0, 0) + b"Talia".ljust(30, b"\0") + b"\0" * 4
        name, fields = m.parse_client(query)
        self.assertEqual((name, fields["command"], fields["value1"], fields["text"]),
                         ("MSG_COMMON_COMMAND", "CMD_FRIEND_QUERY", 4, "Talia"))
        guild = m.message_header(m.MSG_COMMON_COMMAND, m.CMD_GUILD_ONLINE_QUERY) + b"\0" * 21
        self.assertEqual(m.parse_client(guild)[1]["command"], "CMD_GUILD_ONLINE_QUERY")
        stats = m.message_header(m.MSG_STATS_CHANGE) + struct.pack("<hhhhhhH", 1, 0, -1, 0, 0, 0, 1)
        name, fields = m.parse_client(stats)
        self.assertEqual((name, fields["strength"], fields["dexterity"], fields["majestic_points"]),
                         ("MSG_STATS_CHANGE", 1, -1, 1))
        for line in ("/to Talia", "/ban Member07", "/reqrebirth", "/reqswitch"):
            chat = (m.message_header(m.MSG_CHAT) + struct.pack("<HH", 0, 0)
                    + b"Aldric".ljust(10, b"\0") + b"\0" + line.encode() + b"\0")
            name, fields = m.parse_client(chat)
            self.assertEqual((name, fields["text"]), ("MSG_CHAT", line))


if __name__ == "__main__":
    unittest.main()
