"""Checks the decoder of captured client bytes: frames split across the capture, names and
masked bodies as the record has them, and the complaints of --check."""

import io
import json
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import codec  # noqa: E402
import decode  # noqa: E402
import messages as m  # noqa: E402

KEY = bytes(range(0x10, 0x10 + codec.KEY_LENGTH))


def frame(body, key_byte=0):
    return codec.encode_frame(body, KEY, key_byte).hex()


class DecodeTest(unittest.TestCase):
    def test_messages_per_connection_with_passwords_masked(self):
        login = m.ACCOUNT_LOGIN.build(account="demo1", password="secret", world="RUV")
        keep_alive = bytes.fromhex("15ac0000 0000 04030201")
        entries, failures = decode.decode_capture(
            [f"login {frame(login)}", f"game {frame(keep_alive, 0x33)}{frame(keep_alive)}"],
            KEY, check=False)
        self.assertEqual(failures, [])
        self.assertEqual([(e["server"], e["connection"], e["name"]) for e in entries],
                         [("login", 0, "MSG_ACCOUNT_LOGIN"), ("game", 0, "MSG_KEEP_ALIVE"),
                          ("game", 0, "MSG_KEEP_ALIVE")])
        self.assertNotIn(b"secret".hex(), entries[0]["body"])
        self.assertIn(b"demo1".hex(), entries[0]["body"])
        self.assertEqual(entries[1]["key_byte"], 0x33)
        self.assertEqual(entries[2]["body"], keep_alive.hex())

    def test_check_reports_bad_lengths_and_unfinished_frames(self):
        keep_alive = bytes.fromhex("15ac0000 0000 04030201")
        cases = [
            ("one byte too long", frame(keep_alive + b"\0"), 1),
            ("unknown id", frame(bytes.fromhex("ffff0000 0000")), 1),
            ("cut inside a frame", frame(keep_alive)[:-2], 1),
            ("whole", frame(keep_alive), 0),
        ]
        for name, data, count in cases:
            with self.subTest(name):
                _, failures = decode.decode_capture([f"game {data}"], KEY, check=True)
                self.assertEqual(len(failures), count, failures)

    def test_serve_answers_each_capture_on_its_own(self):
        keep_alive = bytes.fromhex("15ac0000 0000 04030201")
        source = io.StringIO(f"capture\ngame {frame(keep_alive)}\nend\n"
                             f"capture check\ngame {frame(keep_alive)[:-2]}\nend\n"
                             "capture\ngame zz\nend\n")
        sink = io.StringIO()
        decode.serve(KEY, source, sink)
        answers = [a.splitlines() for a in sink.getvalue().split("end\n")]
        self.assertEqual(len(answers), 4)
        self.assertEqual(len(answers[0]), 1)
        self.assertEqual(json.loads(answers[0][0])["connection"], 0)
        self.assertEqual(len(answers[1]), 1)
        self.assertTrue(answers[1][0].startswith("failed: game#0 ended with"), answers[1])
        self.assertTrue(answers[2][0].startswith("failed: the decoder could not"), answers[2])
        self.assertEqual(answers[3], [])


if __name__ == "__main__":
    unittest.main()
