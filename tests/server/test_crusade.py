"""The crusade scenario: the requests of the crusade dialogs decoded from the client's bytes
with their sub-codes and values, and the notifications the server answers them with."""

import pathlib
import struct
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import crusade  # noqa: E402
import messages as m  # noqa: E402
import notifications  # noqa: E402


def common(sub_type, v1=0, v2=0, v3=0, text=None):
    """A common command as the client builds it: the value form, or the text form."""
    body = struct.pack("<IHHHBiii", m.MSG_COMMON_COMMAND, sub_type, 100, 200, 0, v1, v2, v3)
    if text is None:
        return body + struct.pack("<I", 12345)
    return body + text.encode().ljust(30, b"\0") + struct.pack("<i", 0)


def codes(messages):
    names = {v: k for k, v in notifications.CODES.items()}
    return [names[struct.unpack_from("<H", msg, 4)[0]] for msg in messages]


class CrusadeRequests(unittest.TestCase):
    def answer(self, war, body):
        name, fields = m.parse_client(body)
        self.assertEqual(name, "MSG_COMMON_COMMAND")
        return war.command(fields["sub_type"], fields)

    def test_each_request_is_decoded_with_its_values(self):
        war = crusade.Crusade(points=2000)
        cases = [
            (common(crusade.CMD_CRUSADE_DUTY, 3), ("CMD_CRUSADE_DUTY", 3, 0, 0, ""),
             ["NOTIFY_CRUSADE_STATE", "NOTIFY_CRUSADE_POINTS", "NOTIFY_CRUSADE_TARGETS"]),
            (common(crusade.CMD_CRUSADE_MAP_QUERY, 3, text="middleland"),
             ("CMD_CRUSADE_MAP_QUERY", 3, 0, 0, "middleland"),
             ["NOTIFY_CRUSADE_STRUCTURES", "NOTIFY_CRUSADE_STRUCTURES_MORE",
              "NOTIFY_CRUSADE_TARGETS"]),
            (common(crusade.CMD_SET_TELEPORT_POINT, 253, 262, text="middleland"),
             ("CMD_SET_TELEPORT_POINT", 253, 262, 0, "middleland"), ["NOTIFY_CRUSADE_TARGETS"]),
            (common(crusade.CMD_SET_BUILD_POINT, 30, 494, text="middleland"),
             ("CMD_SET_BUILD_POINT", 30, 494, 0, "middleland"), ["NOTIFY_CRUSADE_TARGETS"]),
            (common(crusade.CMD_CRUSADE_SUMMON, 51, 1, 1), ("CMD_CRUSADE_SUMMON", 51, 1, 1, ""),
             ["NOTIFY_CRUSADE_POINTS"]),
            # 500 points are left: a golem is too dear.
            (common(crusade.CMD_CRUSADE_SUMMON, 47, 1, 0), ("CMD_CRUSADE_SUMMON", 47, 1, 0, ""),
             []),
            (common(crusade.CMD_CRUSADE_TELEPORT), ("CMD_CRUSADE_TELEPORT", 0, 0, 0, ""), []),
        ]
        for body, request, answered in cases:
            with self.subTest(request[0]):
                self.assertEqual(codes(self.answer(war, body)), answered)
                self.assertEqual(war.requests[-1], request)
        self.assertEqual(war.duty, 3)
        self.assertEqual(war.points, 500)
        # The targets carry both points as set.
        body = war.targets()[6:]
        self.assertEqual(struct.unpack_from("<hh", body, 0), (253, 262))
        self.assertEqual(body[4:14].rstrip(b"\0"), b"middleland")
        self.assertEqual(struct.unpack_from("<hh", body, 14), (30, 494))

    def test_structure_blocks_end_with_the_end_code(self):
        blocks = crusade.structure_blocks([(42, i, i, 0) for i in range(9)], block=4)
        self.assertEqual(codes(blocks), ["NOTIFY_CRUSADE_STRUCTURES"] * 2
                         + ["NOTIFY_CRUSADE_STRUCTURES_MORE"])
        firsts = [struct.unpack_from("<hb", b, 16) for b in blocks]
        self.assertEqual(firsts, [(0, 4), (4, 4), (8, 1)])
        self.assertEqual(len(blocks[0]), 19 + 4 * 6)

    def test_chat_lines_drive_the_war(self):
        war = crusade.Crusade()
        cases = [
            ("crusade start 0", (1, 0, 0, 0)),
            ("crusade start 2", (1, 2, 0, 0)),
            ("crusade reward 1500", (0, 0, 1500, 0)),
            ("crusade reward -3", (0, 0, -3, 0)),
            ("crusade end 1", (0, 0, 0, 1)),
            ("crusade end 2", (0, 0, 0, 2)),
            ("crusade end 0", (0, 0, 0, 0)),
            ("crusade end -1", (0, 0, 0, -1)),
        ]
        for line, fields in cases:
            with self.subTest(line):
                (msg,) = war.chat(line)
                self.assertEqual(codes([msg]), ["NOTIFY_CRUSADE_STATE"])
                self.assertEqual(struct.unpack_from("<iiii", msg, 6), fields)
        for side in ("aresden", "elvine"):
            (msg,) = war.chat(f"crusade report {side} 1 0")
            self.assertEqual(msg[12:22].rstrip(b"\0"), side.encode())
            self.assertEqual(struct.unpack_from("<HH", msg, 6), (1, 0))
        self.assertEqual(war.chat("hello there"), [])


if __name__ == "__main__":
    unittest.main()
