"""Checks the frame codec against byte vectors worked out by hand from the frame and scrambling
rules, then round trips, the key walk and the frame-length limits of the reader."""

import pathlib
import random
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import codec  # noqa: E402

# Test key: key[k] = 0x10 + 0x11 * k (low 8 bits) for k = 0..32, so each byte of the hand
# tables can be read off; the two unused bytes 33 and 34 are 0xEE.
KEY = bytes((0x10 + 0x11 * k) & 0xFF for k in range(33)) + b"\xEE\xEE"

# Scrambling a 5-byte body, n = 5. Each byte: b + (key[k] ^ i), low 8 bits, then ^ (n - i) ^ key[k].
#  i  b     k  key[k]  key^i  b+(key^i)  n-i  ^(n-i)  ^key  -> sent
#  0  0x41  0  0x10    0x10   0x51       5    0x54    0x44
#  1  0x42  1  0x21    0x20   0x62       4    0x66    0x47
#  2  0x43  2  0x32    0x30   0x73       3    0x70    0x42
#  3  0x00  3  0x43    0x40   0x40       2    0x42    0x01
#  4  0xFF  4  0x54    0x50   0x4F(14F)  1    0x4E    0x1A
SHORT_PLAIN = bytes([0x41, 0x42, 0x43, 0x00, 0xFF])
SHORT_SCRAMBLED = bytes([0x44, 0x47, 0x42, 0x01, 0x1A])

# A 300-byte body of 0xC0 bytes: n = 300, whose low 8 bits are 44; i and n - i count by their
# low 8 bits; the key index turns at 32 and at 0 (period 64).
#  i    i&FF  k   key[k]  key^i  0xC0+(key^i)  (n-i)&FF  ^(n-i)  ^key  -> sent
#  33   0x21  31  0x1F    0x3E   0xFE          0x0B      0xF5    0xEA
#  64   0x40  0   0x10    0x50   0x10(110)     0xEC      0xFC    0xEC
#  255  0xFF  1   0x21    0xDE   0x9E(19E)     0x2D      0xB3    0x92
#  256  0x00  0   0x10    0x10   0xD0          0x2C      0xFC    0xEC
#  299  0x2B  21  0x75    0x5E   0x1E(11E)     0x01      0x1F    0x6A
LONG_PLAIN = bytes([0xC0]) * 300
LONG_SCRAMBLED_AT = {33: 0xEA, 64: 0xEC, 255: 0x92, 256: 0xEC, 299: 0x6A}

# The frame of the short body with key byte 0x9C: key byte, u16 length 12 (= 5 + 7), four
# reserved zero bytes, the scrambled body.
SHORT_FRAME = bytes([0x9C, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00]) + SHORT_SCRAMBLED


def prefix(length, key_byte=0x55):
    return bytes([key_byte, length & 0xFF, length >> 8])


class HandVectorTest(unittest.TestCase):
    def test_short_body_scrambles_to_the_hand_computed_bytes(self):
        self.assertEqual(codec.scramble(SHORT_PLAIN, KEY), SHORT_SCRAMBLED)
        self.assertEqual(codec.unscramble(SHORT_SCRAMBLED, KEY), SHORT_PLAIN)

    def test_long_body_counts_i_and_n_minus_i_on_8_bits(self):
        scrambled = codec.scramble(LONG_PLAIN, KEY)
        for i, expected in LONG_SCRAMBLED_AT.items():
            with self.subTest(i=i):
                self.assertEqual(scrambled[i], expected)
        self.assertEqual(codec.unscramble(scrambled, KEY), LONG_PLAIN)

    def test_frame_of_the_short_body(self):
        self.assertEqual(codec.encode_frame(SHORT_PLAIN, KEY, key_byte=0x9C), SHORT_FRAME)
        (frame,) = codec.FrameReader(KEY).feed(SHORT_FRAME)
        self.assertEqual((frame.key_byte, frame.length, frame.body), (0x9C, 12, SHORT_PLAIN))

    def test_key_byte_and_reserved_bytes_take_no_part(self):
        a = codec.encode_frame(SHORT_PLAIN, KEY, key_byte=1)
        b = codec.encode_frame(SHORT_PLAIN, KEY, key_byte=255, reserved=b"\xAA\xBB\xCC\xDD")
        self.assertEqual(a[7:], b[7:])
        (frame,) = codec.FrameReader(KEY).feed(b)
        self.assertEqual((frame.reserved, frame.body), (b"\xAA\xBB\xCC\xDD", SHORT_PLAIN))


class KeyWalkTest(unittest.TestCase):
    def test_key_index_walks_up_to_32_and_back_with_period_64(self):
        one_period = list(range(33)) + list(range(31, 0, -1))
        self.assertEqual(len(one_period), 64)
        self.assertEqual([codec.key_index(i) for i in range(320)], one_period * 5)

    def test_seventy_bytes_use_indices_0_to_32_31_to_1_then_0_to_5(self):
        expected = list(range(33)) + list(range(31, 0, -1)) + list(range(6))
        self.assertEqual([codec.key_index(i) for i in range(70)], expected)
        self.assertEqual(codec.key_index(64), 0)

    def test_only_the_bytes_of_a_key_index_depend_on_that_key_byte(self):
        body = bytes(random.Random(1).randrange(256) for _ in range(200))
        base = codec.scramble(body, KEY)
        for k in (0, 17, 32, 33, 34):
            with self.subTest(k=k):
                changed = bytearray(KEY)
                changed[k] ^= 0x5A
                other = codec.scramble(body, bytes(changed))
                differing = {i for i in range(len(body)) if base[i] != other[i]}
                self.assertEqual(differing, {i for i in range(len(body)) if codec.key_index(i) == k})


class RoundTripTest(unittest.TestCase):
    def test_every_length_from_1_to_400_round_trips(self):
        rng = random.Random(7)
        for n in range(1, 401):
            body = bytes(rng.randrange(256) for _ in range(n))
            scrambled = codec.scramble(body, KEY)
            self.assertEqual(codec.unscramble(scrambled, KEY), body, n)

    def test_reader_takes_frames_in_any_chunking(self):
        rng = random.Random(3)
        bodies = [bytes(rng.randrange(256) for _ in range(n)) for n in (0, 1, 6, 63, 64, 65, 300)]
        stream = b"".join(codec.encode_frame(b, KEY, key_byte=n + 1) for n, b in enumerate(bodies))
        for name, sizes in [("whole", [len(stream)]), ("byte by byte", [1] * len(stream)),
                            ("odd pieces", [2, 5, 3, 7, 11] * 200)]:
            with self.subTest(name):
                reader, frames, at = codec.FrameReader(KEY), [], 0
                for size in sizes:
                    frames += reader.feed(stream[at:at + size])
                    at += size
                self.assertEqual([f.body for f in frames], bodies)
                self.assertEqual([f.key_byte for f in frames], list(range(1, len(bodies) + 1)))
                self.assertEqual(reader.pending, 0)


class FrameLengthTest(unittest.TestCase):
    # announced frame length -> (too long, body length of the frame read)
    CASES = [
        (0, True, 0),
        (1, True, 0),
        (2, True, 0),
        (3, False, 0),  # complete after its first three bytes
        (7, False, 0),
        (12, False, 5),  # shorter than a message header, still passed on
        (13, False, 6),
        (30003, False, 29996),  # rest of 30000 bytes: the largest accepted
        (30004, True, 0),
    ]

    def test_announced_lengths(self):
        follower = codec.encode_frame(b"\x01\x02", KEY, key_byte=0x77)
        for length, too_long, body_length in self.CASES:
            with self.subTest(length=length):
                rest = bytes(max(length - 3, 0)) if not too_long else b""
                frames = codec.FrameReader(KEY).feed(prefix(length) + rest + follower)
                self.assertEqual(frames[0].too_long, too_long)
                self.assertEqual(frames[0].length, length)
                self.assertEqual(len(frames[0].body), body_length)
                # After a refused length the next bytes are read as a new header.
                self.assertEqual(frames[1].body, b"\x01\x02")
                self.assertEqual(len(frames), 2)

    def test_message_header_of_short_bodies(self):
        self.assertIsNone(codec.read_message_header(bytes(5)))
        self.assertEqual(codec.read_message_header(bytes.fromhex("98fa00000f14")), (0xFA98, 0x140F))

    def test_body_limit_when_sending(self):
        self.assertEqual(len(codec.encode_frame(bytes(codec.MAX_BODY), KEY)), 30007)
        with self.assertRaises(ValueError):
            codec.encode_frame(bytes(codec.MAX_BODY + 1), KEY)


class TextFieldTest(unittest.TestCase):
    CASES = [
        ("short", "abc", 10, b"abc" + bytes(7)),
        ("full, no terminator", "abcdefghij", 10, b"abcdefghij"),
        ("cut at the width", "abcdefghijkl", 10, b"abcdefghij"),
        ("empty", "", 4, bytes(4)),
        ("Windows-1252", "Ñu", 4, b"\xd1u\0\0"),
    ]

    def test_put_and_get(self):
        for name, text, width, wire in self.CASES:
            with self.subTest(name):
                self.assertEqual(codec.put_text(text, width), wire)
                self.assertEqual(codec.get_text(wire), text[:width])


if __name__ == "__main__":
    unittest.main()
