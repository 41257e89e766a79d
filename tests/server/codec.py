"""The wire format of both servers: the 7-byte frame header, the payload scrambling, an
incremental frame reader, the 6-byte message header and fixed-width text fields."""

import dataclasses
import struct

FRAME_HEADER_SIZE = 7
FRAME_PREFIX_SIZE = 3  # key byte and frame length: what a receiver reads before the rest
MAX_BODY = 30000  # the largest body that may be sent and the largest frame rest received
MAX_FRAME_LENGTH = FRAME_PREFIX_SIZE + MAX_BODY  # 30003
MESSAGE_HEADER_SIZE = 6
KEY_LENGTH = 35
KEY_USED = 33  # the key index walks 0..32 and back

FRAME_PREFIX = struct.Struct("<BH")
MESSAGE_HEADER = struct.Struct("<IH")

TEXT_ENCODING = "cp1252"


def key_index(i):
    """Key index of body byte i: 0, 1, ... 32, 31, ... 1, 0, 1, ... (period 64)."""
    m = i % 64
    return m if m <= 32 else 64 - m


def _check_key(key):
    if len(key) < KEY_USED:
        raise ValueError(f"a scrambling key of at least {KEY_USED} bytes is needed")


def scramble(body, key):
    """The body as it goes on the wire. Arithmetic is on 8 bits, i and n - i included."""
    _check_key(key)
    n = len(body)
    out = bytearray(body)
    for i, b in enumerate(out):
        k = key[key_index(i)]
        b = (b + (k ^ (i & 0xFF))) & 0xFF
        out[i] = b ^ ((n - i) & 0xFF) ^ k
    return bytes(out)


def unscramble(body, key):
    """The body as the sender built it, from the scrambled bytes."""
    _check_key(key)
    n = len(body)
    out = bytearray(body)
    for i, b in enumerate(out):
        k = key[key_index(i)]
        b = b ^ ((n - i) & 0xFF) ^ k
        out[i] = (b - (k ^ (i & 0xFF))) & 0xFF
    return bytes(out)


def encode_frame(body, key, key_byte=0, reserved=bytes(4)):
    """Header and scrambled body of one frame; the key byte travels in clear and takes no part
    in the scrambling."""
    if len(body) > MAX_BODY:
        raise ValueError(f"a body of {len(body)} bytes is longer than {MAX_BODY}")
    if len(reserved) != 4:
        raise ValueError("the reserved header field has 4 bytes")
    return (FRAME_PREFIX.pack(key_byte & 0xFF, len(body) + FRAME_HEADER_SIZE) + bytes(reserved)
            + scramble(body, key))


@dataclasses.dataclass(frozen=True)
class Frame:
    """One frame as received. length is the announced frame length. A frame announced shorter
    than 7 bytes ends after its announced length and has no body (its reserved bytes are cut
    short). too_long marks an announced length outside 3..30003: nothing of the frame is kept
    and the reader goes on with the bytes that follow as the next header."""
    key_byte: int
    length: int
    reserved: bytes = b""
    body: bytes = b""
    too_long: bool = False


class FrameReader:
    """Takes bytes in any chunking and gives whole frames, bodies unscrambled, in the way the
    client's receiver cuts them: 3 bytes of key byte and length, then length - 3 more bytes."""

    def __init__(self, key, unscramble_bodies=True):
        _check_key(key)
        self.key = key
        self.unscramble_bodies = unscramble_bodies
        self.buffer = bytearray()

    def feed(self, data):
        self.buffer += data
        frames = []
        while len(self.buffer) >= FRAME_PREFIX_SIZE:
            key_byte, length = FRAME_PREFIX.unpack_from(self.buffer, 0)
            rest = length - FRAME_PREFIX_SIZE
            if rest < 0 or rest > MAX_BODY:
                del self.buffer[:FRAME_PREFIX_SIZE]
                frames.append(Frame(key_byte, length, too_long=True))
                continue
            if len(self.buffer) < length:
                break
            frame = bytes(self.buffer[:length])
            del self.buffer[:length]
            body = frame[FRAME_HEADER_SIZE:]
            if self.unscramble_bodies:
                body = unscramble(body, self.key)
            frames.append(Frame(key_byte, length, frame[FRAME_PREFIX_SIZE:FRAME_HEADER_SIZE],
                                body))
        return frames

    @property
    def pending(self):
        """Bytes of an incomplete frame held back."""
        return len(self.buffer)


def message_header(msg_id, sub_type=0):
    return MESSAGE_HEADER.pack(msg_id & 0xFFFFFFFF, sub_type & 0xFFFF)


def read_message_header(body):
    """(message id, sub-type), or None for a body shorter than the message header."""
    if len(body) < MESSAGE_HEADER_SIZE:
        return None
    return MESSAGE_HEADER.unpack_from(body, 0)


def put_text(text, width):
    """A fixed-width text field: zero-padded, cut at the width, no terminator when full."""
    if isinstance(text, str):
        text = text.encode(TEXT_ENCODING)
    return bytes(text[:width]).ljust(width, b"\0")


def get_text(field):
    """The text of a fixed-width field: its bytes up to the first zero byte."""
    return bytes(field).split(b"\0", 1)[0].decode(TEXT_ENCODING, errors="replace")
