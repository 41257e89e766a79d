"""Reads config/protocol_choices.cfg: protocol values of this project's own choosing that client
and server must share. The client build turns every line into a constant; the server takes them
from here, so the two never drift.

The file holds one "key = value" per line, the value a number (decimal, or hexadecimal with
0x); blank lines and lines starting with '#' are ignored.
"""

import pathlib

import settings

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHOICES_PATH = ROOT / "config" / "protocol_choices.cfg"


def parse_text(text, source="<text>"):
    """key -> value of every line; raises ValueError naming the file and line for a malformed
    line, a repeated key or a value that is not a number."""
    values = {}
    for where, key, value in settings.key_value_lines(text, source):
        try:
            values[key] = int(value, 0)
        except ValueError:
            raise ValueError(f"{where}: {key}: '{value}' is not a number") from None
    return values


def load(path=CHOICES_PATH):
    path = pathlib.Path(path)
    return parse_text(path.read_text(encoding="utf-8"), str(path))


CHOICES = load()


def value(key):
    """The value of one choice; KeyError names the key when the file lacks it."""
    if key not in CHOICES:
        raise KeyError(f"{CHOICES_PATH} has no '{key}'")
    return CHOICES[key]
