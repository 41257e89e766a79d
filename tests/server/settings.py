"""Reads the protocol settings shared by the client and the test server: config/defaults.cfg,
optionally overridden by another file of the same format (a client.cfg, or a file given on the
command line)."""

import dataclasses
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULTS_PATH = ROOT / "config" / "defaults.cfg"
CLIENT_CFG_NAME = "client.cfg"

KEY_LENGTH = 35
ADDRESS_MAX_LENGTH = 15


@dataclasses.dataclass(frozen=True)
class Settings:
    login_server_address: str
    login_server_port: int
    scramble_key: bytes
    join_key_byte: int
    join_check_value_1: int
    join_check_value_2: int
    client_version: tuple

    @property
    def join_check_values(self):
        return (self.join_check_value_1, self.join_check_value_2)


def _number(text, low, high):
    value = int(text, 0)
    if not low <= value <= high:
        raise ValueError(f"{value} is outside {low}..{high}")
    return value


def _address(text):
    if not text or len(text) > ADDRESS_MAX_LENGTH:
        raise ValueError(f"an address of 1 to {ADDRESS_MAX_LENGTH} characters is expected")
    return text


def _key(text):
    key = bytes.fromhex(text)
    if len(key) != KEY_LENGTH:
        raise ValueError(f"{KEY_LENGTH} bytes are expected, not {len(key)}")
    return key


U32_MAX = 0xFFFFFFFF
I32_MAX = 0x7FFFFFFF

# key in the file -> how its text becomes a value
PARSERS = {
    "login_server_address": _address,
    "login_server_port": lambda t: _number(t, 1, 65535),
    "scramble_key": _key,
    "join_key_byte": lambda t: _number(t, 0, 255),
    "join_check_value_1": lambda t: _number(t, 0, U32_MAX),
    "join_check_value_2": lambda t: _number(t, 0, U32_MAX),
    "client_version_1": lambda t: _number(t, -I32_MAX - 1, I32_MAX),
    "client_version_2": lambda t: _number(t, -I32_MAX - 1, I32_MAX),
    "client_version_3": lambda t: _number(t, -I32_MAX - 1, I32_MAX),
    "download_page": lambda t: t,
}


def key_value_lines(text, source="<text>"):
    """(where, key, value) of every "key = value" line of a file of this format, blank lines
    and lines starting with '#' left out; raises ValueError naming the file and line for a
    line without '=' or a key set twice."""
    seen = set()
    for number, raw in enumerate(text.splitlines(), start=1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = f"{source}:{number}"
        key, equals, value = line.partition("=")
        key, value = key.strip(), value.strip()
        if not equals or not key:
            raise ValueError(f"{where}: 'key = value' expected")
        if key in seen:
            raise ValueError(f"{where}: '{key}' is set twice")
        seen.add(key)
        yield where, key, value


def parse_text(text, source="<text>"):
    """The key = value pairs of one settings file, each value parsed; raises ValueError naming
    the file and line for a malformed line, an unknown or repeated key or a bad value."""
    values = {}
    for where, key, value in key_value_lines(text, source):
        if key not in PARSERS:
            raise ValueError(f"{where}: unknown setting '{key}'")
        try:
            values[key] = PARSERS[key](value)
        except ValueError as error:
            raise ValueError(f"{where}: {key}: {error}") from None
    return values


def read_file(path):
    path = pathlib.Path(path)
    return parse_text(path.read_text(encoding="utf-8"), str(path))


def load(override=None, defaults=DEFAULTS_PATH):
    """The defaults, with the keys of the override file (when given) in their place."""
    values = read_file(defaults)
    missing = sorted(set(PARSERS) - set(values))
    if missing:
        raise ValueError(f"{defaults}: missing settings {', '.join(missing)}")
    if override is not None:
        values.update(read_file(override))
    return Settings(
        login_server_address=values["login_server_address"],
        login_server_port=values["login_server_port"],
        scramble_key=values["scramble_key"],
        join_key_byte=values["join_key_byte"],
        join_check_value_1=values["join_check_value_1"],
        join_check_value_2=values["join_check_value_2"],
        client_version=(values["client_version_1"], values["client_version_2"],
                        values["client_version_3"]),
    )


def load_for_data_root(data_root, defaults=DEFAULTS_PATH):
    """The settings a client running in data_root sees: its client.cfg over the defaults."""
    client_cfg = pathlib.Path(data_root) / CLIENT_CFG_NAME
    return load(client_cfg if client_cfg.is_file() else None, defaults)
