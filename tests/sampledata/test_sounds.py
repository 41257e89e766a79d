"""Checks the sample sounds: the wave headers against hand-written bytes, the banks and music
the client asks for, and that every sound is its own tone and the same on every run."""

import pathlib
import struct
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))

import sounds  # noqa: E402

# C1: 8-bit mono at 11025 Hz, 551 sample bytes and a pad byte; E1: 16-bit stereo, 2204 bytes.
C1_HEADER = (b"RIFF\x4c\x02\x00\x00WAVE"
             b"fmt \x10\x00\x00\x00\x01\x00\x01\x00\x11\x2b\x00\x00\x11\x2b\x00\x00\x01\x00\x08\x00"
             b"data\x27\x02\x00\x00")
E1_HEADER = (b"RIFF\xc0\x08\x00\x00WAVE"
             b"fmt \x10\x00\x00\x00\x01\x00\x02\x00\x11\x2b\x00\x00\x44\xac\x00\x00\x04\x00\x10\x00"
             b"data\x9c\x08\x00\x00")


class SoundsTest(unittest.TestCase):
    def test_headers_match_the_hand_written_bytes(self):
        for make, header, total in ((lambda: sounds.effect_wav("C", 1), C1_HEADER, 596),
                                    (lambda: sounds.effect_wav("E", 1), E1_HEADER, 2248)):
            data = make()
            self.assertEqual(data[:44], header)
            self.assertEqual(len(data), total)

    def test_the_tree_holds_every_bank_sound_and_the_music(self):
        files = sounds.outputs()
        expected = {f"sounds/{kind}{n}.wav" for kind, last in (("C", 24), ("M", 156), ("E", 53))
                    for n in range(1, last + 1)}
        expected |= {"music/MainTm.wav", "music/dungeon.wav"}
        self.assertEqual(set(files), expected)

    def test_each_sound_is_its_own_tone_and_deterministic(self):
        files = sounds.outputs()
        seen = {}
        for path, make in files.items():
            data = make()
            self.assertEqual(data, make(), path)
            size = struct.unpack_from("<I", data, 40)[0]
            samples = data[44:44 + size]
            self.assertGreater(len(set(samples)), 16, f"{path} is not a tone")
            self.assertIsNone(seen.get(samples), f"{path} sounds like another file")
            seen[samples] = path


if __name__ == "__main__":
    unittest.main()
