"""Writes the sample sounds: short PCM wave files for the three effect banks the loader names
and two pieces of background music. Each sound is a tone of its own pitch, so that a listener
(or a test) can tell which one played; all arithmetic is integer, so every run gives the same
bytes.

Wave layout (little-endian):
  0   "RIFF", u32 size of the rest of the file, "WAVE"
  12  "fmt " chunk of 16 bytes: u16 format (1 = PCM), u16 channels, u32 samples per second,
      u32 bytes per second, u16 block align (bytes per sample frame), u16 bits per sample
  36  "data" chunk: u32 number of sample bytes, then the samples, channels interleaved;
      8-bit samples are unsigned (silence 128), 16-bit samples signed
"""

import functools
import struct

# How many sounds of each bank the loader asks for, and the format of the bank's files.
BANKS = {
    "C": (24, {"channels": 1, "bits": 8}),
    "M": (156, {"channels": 1, "bits": 8}),
    "E": (53, {"channels": 2, "bits": 16}),
}
EFFECT_RATE = 11025
EFFECT_MS = 50

MUSIC_RATE = 22050
NOTE_MS = 250
# The default music and the one of dungeons: a rising and a falling run of notes.
MUSIC = {
    "MainTm": (262, 330, 392, 523),
    "dungeon": (440, 349, 294, 220),
}


def encode(samples, channels, bits, rate):
    """A PCM wave file of sample frames (one tuple of channel values per frame, each value
    a signed amplitude in -32768..32767 that 8-bit files shift to unsigned)."""
    data = bytearray()
    for frame in samples:
        for value in frame:
            if bits == 8:
                data.append((value >> 8) + 128)
            else:
                data += struct.pack("<h", value)
    block_align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block_align, block_align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + bytes(data)
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def triangle(index, frequency, rate, amplitude):
    """The triangle wave of that frequency and peak at sample index, in integers."""
    period = 4 * amplitude
    x = (index * frequency * period // rate) % period
    return (x if x < 2 * amplitude else period - x) - amplitude


def tone(frequency, count, rate, amplitude):
    """count samples of a triangle tone that fades out over its last quarter, so that a sound
    ends without a click."""
    fade = max(count // 4, 1)
    out = []
    for i in range(count):
        value = triangle(i, frequency, rate, amplitude)
        left = count - i
        if left < fade:
            value = value * left // fade
        out.append(value)
    return out


# The pitch of sound n of a bank is base + step * n, in ranges that do not overlap.
PITCH = {"C": (300, 20), "M": (800, 10), "E": (2400, 20)}


def effect_wav(kind, number):
    """Sound number of a bank: 50 ms of a tone of its own pitch. Stereo files carry the tone
    an octave lower on the right."""
    _, fmt = BANKS[kind]
    base, step = PITCH[kind]
    frequency = base + step * number
    count = EFFECT_RATE * EFFECT_MS // 1000
    left = tone(frequency, count, EFFECT_RATE, 12000)
    if fmt["channels"] == 1:
        frames = [(v,) for v in left]
    else:
        right = tone(frequency // 2, count, EFFECT_RATE, 8000)
        frames = list(zip(left, right))
    return encode(frames, fmt["channels"], fmt["bits"], EFFECT_RATE)


def music_wav(name):
    """One second of music: four notes in 16-bit stereo, the same on both sides."""
    count = MUSIC_RATE * NOTE_MS // 1000
    frames = []
    for frequency in MUSIC[name]:
        frames += [(v, v) for v in tone(frequency, count, MUSIC_RATE, 10000)]
    return encode(frames, 2, 16, MUSIC_RATE)


def outputs():
    """Each sound file of the tree and the function that makes its bytes."""
    files = {}
    for kind, (count, _) in BANKS.items():
        for number in range(1, count + 1):
            files[f"sounds/{kind}{number}.wav"] = functools.partial(effect_wav, kind, number)
    for name in MUSIC:
        files[f"music/{name}.wav"] = functools.partial(music_wav, name)
    return files
