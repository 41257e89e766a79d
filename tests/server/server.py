"""The scripted test server: a login server and a game server on loopback ports, each driven by
a scenario, recording every message it receives.

A scenario gives each server a list of scripts, one per accepted connection in the order the
connections come (the client opens a new login connection per request), and optionally a
script for every further connection. A script is a list of steps:

  expect(message, fields, check, timeout, key_byte)  the next frame is that message (a name
      or an id; None for any), its decoded fields equal the given values (or satisfy the given
      callables), check(received) is true
  expect_close(timeout)      the peer closes the connection before sending anything more
  send(message, fields, key_byte, chunks, gap)  builds a message by name and sends it framed;
      field values may be callables of the context; chunks splits the bytes (1: byte by byte)
  send_raw(data, chunks, gap)  sends bytes as they are (data may be a callable of the context)
  stall(seconds)             waits
  close()                    closes the connection
  hold(timeout)              records whatever comes until the peer closes (or the timeout)
  serve(responder)           answers every message with responder(context, received), which
                             gives the steps to run in reply, until the peer closes
The connection is closed when its script ends. Messages are named as in messages.BUILDERS; a
login reply that is given no msg_id carries the id of the request it answers. The first step
that fails ends its script and is kept in ScriptedServer.failures.

Command line:
  python3 tests/server/server.py --scenario <name or file.py> [--login-port N] [--game-port N]
      [--settings FILE] [--record FILE] [--timeout SECONDS] [--quiet]
prints "login-port N" and "game-port N" on standard output (the login port defaults to the one
of the settings, 0 picks a free one), logs to standard error, runs until the scenario ends (or
it is killed), prints "failed: ..." per failure and "scenario passed" or "scenario failed", and
exits with 0 when every step passed, 1 otherwise. --record appends every received message as a
JSON line, passwords masked. A scenario file is a Python file defining scenario(settings) or
SCENARIO. Nothing is ever bound outside 127.0.0.1.
"""

import argparse
import dataclasses
import json
import os
import pathlib
import random
import runpy
import socket
import struct
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
if __name__ == "__main__":
    # Scenario files import this module as "server": let them get this very one.
    sys.modules.setdefault("server", sys.modules["__main__"])

import codec  # noqa: E402
import messages as m  # noqa: E402
import settings as settings_module  # noqa: E402
import world as world_module  # noqa: E402

HOST = "127.0.0.1"
# Waits for the client scale with KV_TEST_TIME_SCALE, as the C++ tests' limits do.
TIME_SCALE = max(1, min(100, int(os.environ.get("KV_TEST_TIME_SCALE", "1") or "1")))
DEFAULT_TIMEOUT = 10.0 * TIME_SCALE
DEFAULT_GAP = 0.01
ACCEPT_POLL = 0.05  # how often the accept loops look whether the server is stopping
MASK = "***"


# --- Steps ---------------------------------------------------------------------------------------

@dataclasses.dataclass
class Expect:
    message: object = None
    fields: dict = dataclasses.field(default_factory=dict)
    check: object = None
    timeout: float = DEFAULT_TIMEOUT
    key_byte: object = None


@dataclasses.dataclass
class ExpectClose:
    timeout: float = DEFAULT_TIMEOUT


@dataclasses.dataclass
class Send:
    message: str
    fields: dict = dataclasses.field(default_factory=dict)
    key_byte: object = None
    chunks: object = None
    gap: float = DEFAULT_GAP


@dataclasses.dataclass
class SendRaw:
    data: object
    chunks: object = None
    gap: float = DEFAULT_GAP


@dataclasses.dataclass
class Stall:
    seconds: float


@dataclasses.dataclass
class Close:
    pass


@dataclasses.dataclass
class Hold:
    timeout: object = None


@dataclasses.dataclass
class Serve:
    responder: object


def expect(message=None, fields=None, check=None, timeout=DEFAULT_TIMEOUT, key_byte=None):
    return Expect(message, dict(fields or {}), check, timeout, key_byte)


def expect_close(timeout=DEFAULT_TIMEOUT):
    return ExpectClose(timeout)


def send(message, fields=None, key_byte=None, chunks=None, gap=DEFAULT_GAP):
    return Send(message, dict(fields or {}), key_byte, chunks, gap)


def send_raw(data, chunks=None, gap=DEFAULT_GAP):
    return SendRaw(data, chunks, gap)


def stall(seconds):
    return Stall(seconds)


def close():
    return Close()


def hold(timeout=None):
    return Hold(timeout)


def serve(responder):
    return Serve(responder)


@dataclasses.dataclass
class Scenario:
    """Scripts of the login and game servers, one per connection in accept order; the *_rest
    script, when given, serves every connection after those (and the scenario never ends). The
    state is the context's shared state at the start."""
    login: list = dataclasses.field(default_factory=list)
    game: list = dataclasses.field(default_factory=list)
    login_rest: object = None
    game_rest: object = None
    state: dict = dataclasses.field(default_factory=dict)  # what the servers start with


# --- What the servers receive ----------------------------------------------------------------

@dataclasses.dataclass
class Received:
    server: str  # "login" or "game"
    connection: int  # the connection's number on that server, from 0
    time: float
    frame: codec.Frame
    name: object  # the message's name when known
    fields: dict  # decoded fields (msg_id and sub_type at least, when the body has them)

    @property
    def body(self):
        return self.frame.body

    @property
    def msg_id(self):
        return self.fields.get("msg_id")

    @property
    def sub_type(self):
        return self.fields.get("sub_type")

    def masked_fields(self):
        hidden = m.masked_fields(self.name)
        return {k: (MASK if k in hidden else v) for k, v in self.fields.items()}

    def masked_body(self):
        body = bytearray(self.frame.body)
        for offset, width in m.masked_ranges(self.name):
            end = min(offset + width, len(body))
            body[offset:end] = b"*" * max(end - offset, 0)
        return bytes(body)

    def describe(self):
        """One log line: ids, lengths and fields, with passwords masked."""
        if self.frame.too_long:
            return f"frame length {self.frame.length} out of range (key byte {self.frame.key_byte})"
        ids = ""
        if self.msg_id is not None:
            ids = f" id=0x{self.msg_id:X} sub=0x{self.sub_type:04X}"
        shown = {k: v for k, v in self.masked_fields().items() if k not in ("msg_id", "sub_type")}
        fields = "".join(f" {k}={v!r}" for k, v in shown.items())
        return (f"{self.name or 'message'}{ids} length={len(self.frame.body)}"
                f" key=0x{self.frame.key_byte:02X}{fields}")

    def to_record(self):
        def plain(v):
            return v.hex() if isinstance(v, (bytes, bytearray)) else v
        return {"server": self.server, "connection": self.connection,
                "key_byte": self.frame.key_byte, "frame_length": self.frame.length,
                "too_long": self.frame.too_long, "name": self.name,
                "fields": {k: plain(v) for k, v in self.masked_fields().items()},
                "body": self.masked_body().hex()}


class ScenarioFailure(Exception):
    pass


class PeerClosed(Exception):
    pass


@dataclasses.dataclass
class Context:
    """What callables of a scenario see."""
    server: object  # the ScriptedServer
    name: str  # "login" or "game"
    connection: int
    received: list  # messages received on this connection
    state: dict  # shared by the whole scenario

    @property
    def settings(self):
        return self.server.settings

    @property
    def login_port(self):
        return self.server.login_port

    @property
    def game_port(self):
        return self.server.game_port

    @property
    def last(self):
        return self.received[-1] if self.received else None


def _split(data, chunks):
    if chunks is None:
        return [data]
    if isinstance(chunks, int):
        return [data[i:i + chunks] for i in range(0, len(data), chunks)] or [data]
    pieces, at = [], 0
    for size in chunks:
        pieces.append(data[at:at + size])
        at += size
    if at < len(data):
        pieces.append(data[at:])
    return pieces


def _resolve(value, ctx):
    return value(ctx) if callable(value) else value


# --- One connection ---------------------------------------------------------------------------

class Connection:
    def __init__(self, server, name, number, sock):
        self.server = server
        self.name = name
        self.number = number
        self.sock = sock
        self.reader = codec.FrameReader(server.settings.scramble_key)
        self.frames = []
        self.eof = False
        self.ctx = Context(server, name, number, [], server.state)
        self.tag = f"{name}#{number}"

    def log(self, text):
        self.server.log(f"{self.tag} {text}")

    def next_frame(self, timeout):
        """The next frame, or PeerClosed; TimeoutError when none came in time (timeout None:
        no limit)."""
        deadline = None if timeout is None else time.monotonic() + timeout
        while not self.frames:
            if self.eof:
                raise PeerClosed()
            left = None if deadline is None else deadline - time.monotonic()
            if left is not None and left <= 0:
                raise TimeoutError()
            self.sock.settimeout(left)
            try:
                data = self.sock.recv(65536)
            except socket.timeout:
                raise TimeoutError() from None
            except OSError:
                data = b""
            if not data:
                self.eof = True
                if self.reader.pending:
                    self.log(f"closed with {self.reader.pending} bytes of an unfinished frame")
                continue
            self.frames.extend(self.reader.feed(data))
        frame = self.frames.pop(0)
        if frame.too_long:
            name, fields = None, {}
        else:
            name, fields = m.parse_client(frame.body)
        received = Received(self.name, self.number, time.time(), frame, name, fields)
        self.ctx.received.append(received)
        self.server.record(received)
        self.log("recv " + received.describe())
        return received

    def send_bytes(self, data, chunks=None, gap=DEFAULT_GAP):
        pieces = _split(data, chunks)
        self.sock.settimeout(DEFAULT_TIMEOUT)
        try:
            for index, piece in enumerate(pieces):
                if index:
                    time.sleep(gap)
                self.sock.sendall(piece)
        except OSError as error:
            raise ScenarioFailure(f"send failed: {error}") from None

    def build(self, step):
        fields = {k: _resolve(v, self.ctx) for k, v in step.fields.items()}
        if step.message in m.REPLY_IDS_FREE and "msg_id" not in fields:
            # Login replies carry the id of the request they answer.
            fields["msg_id"] = self.ctx.last.msg_id if self.ctx.last and self.ctx.last.msg_id else 0
        return m.build(step.message, **fields)

    def run_step(self, step):
        if isinstance(step, Expect):
            self.expect(step)
        elif isinstance(step, ExpectClose):
            try:
                received = self.next_frame(step.timeout)
            except PeerClosed:
                return
            except TimeoutError:
                raise ScenarioFailure(f"the peer kept the connection open for {step.timeout} s")
            raise ScenarioFailure(f"expected the peer to close, got {received.name or received.msg_id}")
        elif isinstance(step, Send):
            body = self.build(step)
            key_byte = _resolve(step.key_byte, self.ctx)
            key_byte = random.randint(1, 255) if key_byte is None else key_byte
            self.log(f"send {step.message} length={len(body)}"
                     + (f" in {len(_split(body, step.chunks))} chunks" if step.chunks else ""))
            frame = codec.encode_frame(body, self.server.settings.scramble_key, key_byte)
            self.send_bytes(frame, step.chunks, step.gap)
        elif isinstance(step, SendRaw):
            data = bytes(_resolve(step.data, self.ctx))
            self.log(f"send {len(data)} raw bytes")
            self.send_bytes(data, step.chunks, step.gap)
        elif isinstance(step, Stall):
            time.sleep(step.seconds)
        elif isinstance(step, Close):
            raise _Closed()
        elif isinstance(step, Hold):
            try:
                while True:
                    self.next_frame(step.timeout)
            except (PeerClosed, TimeoutError):
                return
        elif isinstance(step, Serve):
            while True:
                try:
                    received = self.next_frame(None)
                except PeerClosed:
                    return
                for reply in step.responder(self.ctx, received) or ():
                    self.run_step(reply)
        else:
            raise ScenarioFailure(f"unknown step {step!r}")

    def expect(self, step):
        wanted = step.message
        try:
            received = self.next_frame(step.timeout)
        except PeerClosed:
            raise ScenarioFailure(f"the peer closed; expected {wanted}") from None
        except TimeoutError:
            raise ScenarioFailure(f"nothing within {step.timeout} s; expected {wanted}") from None
        got = received.name or (f"0x{received.msg_id:X}" if received.msg_id is not None else "?")
        if received.frame.too_long:
            raise ScenarioFailure(f"frame length {received.frame.length} out of range; expected {wanted}")
        if isinstance(wanted, str) and received.name != wanted:
            raise ScenarioFailure(f"expected {wanted}, got {got}")
        if isinstance(wanted, int) and received.msg_id != wanted:
            raise ScenarioFailure(f"expected id 0x{wanted:X}, got {got}")
        if step.key_byte is not None:
            key_byte = _resolve(step.key_byte, self.ctx)
            if received.frame.key_byte != key_byte:
                raise ScenarioFailure(f"{got}: key byte 0x{received.frame.key_byte:02X},"
                                      f" expected 0x{key_byte:02X}")
        hidden = m.masked_fields(received.name)
        for field, expected in step.fields.items():
            if field not in received.fields:
                raise ScenarioFailure(f"{got}: no field '{field}'")
            value = received.fields[field]
            ok = expected(value) if callable(expected) else value == expected
            if not ok:
                shown = MASK if field in hidden else repr(value)
                raise ScenarioFailure(f"{got}: field '{field}' is {shown}, not as expected")
        if step.check is not None and not step.check(received):
            raise ScenarioFailure(f"{got}: check failed")

    def run(self, script):
        try:
            for number, step in enumerate(script):
                try:
                    self.run_step(step)
                except ScenarioFailure as failure:
                    self.server.fail(f"{self.tag} step {number} ({type(step).__name__}): {failure}")
                    return
                except (KeyError, ValueError, TypeError, struct.error) as error:
                    # A scenario's own mistake, or a responder fed a body it cannot read.
                    self.server.fail(f"{self.tag} step {number} ({type(step).__name__}):"
                                     f" {type(error).__name__}: {error}")
                    return
        except _Closed:
            pass
        finally:
            try:
                self.sock.close()
            except OSError:
                pass
            self.log("closed")


class _Closed(Exception):
    """A close step ends the script."""


# --- The two servers --------------------------------------------------------------------------

class ScriptedServer:
    """Both servers of one scenario. Use as a context manager, or start() and stop()."""

    def __init__(self, scenario, settings=None, login_port=0, game_port=0, log=None,
                 record=None):
        self.scenario = scenario
        self.settings = settings or settings_module.load()
        self.wanted_ports = {"login": login_port, "game": game_port}
        self.log_sink = log
        self.record_sink = record
        self.state = dict(scenario.state)
        self.failures = []
        self._received = []
        self._lock = threading.Lock()
        self._listeners = {}
        self._threads = []
        self._connections = []
        self._open_scripts = len(scenario.login) + len(scenario.game)
        self._done = threading.Event()
        self._stopping = threading.Event()
        self.login_port = self.game_port = None

    # recording -------------------------------------------------------------------------------
    def log(self, text):
        if self.log_sink:
            with self._lock:
                self.log_sink(text)

    def record(self, received):
        with self._lock:
            self._received.append(received)
            if self.record_sink:
                self.record_sink(received.to_record())

    def fail(self, text):
        with self._lock:
            self.failures.append(text)
        self.log("FAILED " + text)

    @property
    def received(self):
        with self._lock:
            return list(self._received)

    def messages(self, server=None, name=None):
        """What arrived, optionally only on one server and only of one message name."""
        return [r for r in self.received
                if (server is None or r.server == server) and (name is None or r.name == name)]

    # running ---------------------------------------------------------------------------------
    def start(self):
        for name in ("login", "game"):
            listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            listener.bind((HOST, self.wanted_ports[name]))
            listener.listen(8)
            self._listeners[name] = listener
        self.login_port = self._listeners["login"].getsockname()[1]
        self.game_port = self._listeners["game"].getsockname()[1]
        for name, listener in self._listeners.items():
            thread = threading.Thread(target=self._accept_loop, args=(name, listener), daemon=True)
            thread.start()
            self._threads.append(thread)
        self._check_done()
        return self

    def _scripts(self, name):
        if name == "login":
            return self.scenario.login, self.scenario.login_rest
        return self.scenario.game, self.scenario.game_rest

    def _accept_loop(self, name, listener):
        scripts, rest = self._scripts(name)
        number = 0
        listener.settimeout(ACCEPT_POLL)
        while not self._stopping.is_set():
            try:
                sock, _ = listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            connection = Connection(self, name, number, sock)
            with self._lock:
                self._connections.append(connection)
            connection.log("connected")
            if number < len(scripts):
                script, counted = scripts[number], True
            elif rest is not None:
                script, counted = rest, False
            else:
                self.fail(f"{name}#{number}: a connection the scenario does not expect")
                sock.close()
                number += 1
                continue
            thread = threading.Thread(target=self._run_script,
                                      args=(connection, script, counted), daemon=True)
            thread.start()
            self._threads.append(thread)
            number += 1

    def _run_script(self, connection, script, counted):
        connection.run(script)
        if counted:
            with self._lock:
                self._open_scripts -= 1
            self._check_done()

    def _check_done(self):
        if (self._open_scripts == 0 and self.scenario.login_rest is None
                and self.scenario.game_rest is None):
            self._done.set()

    def wait(self, timeout=None):
        """True when every script has run (passed or failed) within the timeout."""
        return self._done.wait(timeout)

    @property
    def passed(self):
        return self._done.is_set() and not self.failures

    def stop(self):
        self._stopping.set()
        for listener in self._listeners.values():
            try:
                listener.close()
            except OSError:
                pass
        with self._lock:
            connections = list(self._connections)
        for connection in connections:
            try:
                connection.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        for thread in self._threads:
            thread.join(timeout=2)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


# --- The demo: an account with characters, creation, deletion and world entry --------------

DEMO_MAP = "aresden"
DEMO_WORLD = "RUV"


def _demo_character(name, gender, skin, level, map_code=DEMO_MAP, hair_style=0, hair_colour=0,
                    underwear=0, stats=(10, 10, 10, 10, 10, 10)):
    strength, vitality, dexterity, intelligence, magic, charisma = stats
    return {"name": name, "form": 1,
            "appearance1": (hair_style << 8) | (hair_colour << 4) | underwear,
            "gender": gender, "skin": skin, "level": level, "experience": level * 100,
            "strength": strength, "vitality": vitality, "dexterity": dexterity,
            "intelligence": intelligence, "magic": magic, "charisma": charisma, "map": map_code}


def _demo_characters(state):
    return state.setdefault("characters", [
        _demo_character("Aldric", 1, 1, 12, hair_style=2, hair_colour=3, underwear=1,
                        stats=(14, 12, 12, 10, 10, 12)),
        _demo_character("Brisa", 2, 2, 7, hair_style=5, hair_colour=8, underwear=4,
                        stats=(10, 11, 12, 14, 13, 10)),
    ])


def guild_scenario(settings):
    """The demo whose account lists first a character that can make a guild: level 20,
    charisma 10 and no guild; the other characters stay as the demo has them. The two party
    players stand in its world besides the demo's people."""
    founder = _demo_character(world_module.guild.FOUNDER, 1, 1, 20)
    scenario = demo_scenario(settings)
    scenario.state["characters"] = [founder] + _demo_characters({})
    scenario.state["owners"] = world_module.guild.PLAYERS
    return scenario


def demo_login(ctx, r):
    """Any account and password are accepted; the demo account's characters are kept for the
    whole run, so creation and deletion show in the next list."""
    characters = _demo_characters(ctx.state)
    f = r.fields
    if r.name == "MSG_ACCOUNT_LOGIN":
        return [send("CHARACTER_LIST", {"characters": list(characters),
                                        "version": ctx.settings.client_version})]
    if r.name == "MSG_CREATE_ACCOUNT":
        return [send("MSG_ACCOUNT_CREATED")]
    if r.name == "MSG_CREATE_CHARACTER":
        if not f["name"] or any(c["name"] == f["name"] for c in characters):
            return [send("MSG_CHARACTER_NAME_TAKEN")]
        if len(characters) >= m.MAX_CHARACTERS:
            return [send("MSG_CHARACTER_CREATE_FAILED")]
        characters.append(_demo_character(
            f["name"], f["gender"], f["skin"], 1, hair_style=f["hair_style"],
            hair_colour=f["hair_colour"], underwear=f["underwear"],
            stats=(f["strength"], f["vitality"], f["dexterity"], f["intelligence"], f["magic"],
                   f["charisma"])))
        return [send("MSG_CHARACTER_CREATED", {"characters": list(characters)})]
    if r.name == "MSG_DELETE_CHARACTER":
        slot = r.sub_type - 1
        if not 0 <= slot < len(characters) or characters[slot]["name"] != f["name"]:
            return [send("MSG_CHARACTER_DELETE_REFUSED")]
        del characters[slot]
        return [send("MSG_CHARACTER_DELETED", {"characters": list(characters)})]
    if r.name == "MSG_ENTER_GAME":
        ctx.state["entering"] = f["name"]
        return [send("MSG_ENTER_GAME_GRANTED", {"address": HOST, "port": ctx.game_port})]
    if r.name == "MSG_CHANGE_PASSWORD":
        ok = f["new_password"] and f["new_password"] == f["new_password_again"]
        return [send("MSG_PASSWORD_CHANGED" if ok else "MSG_PASSWORD_CHANGE_FAILED")]
    return []


def _demo_world(ctx):
    """The world of this game connection (each connection is one player's): the scenario's
    kind of world (the state's "world", called with the settings and the characters), the demo
    town's by default."""
    worlds = ctx.state.setdefault("worlds", {})
    if ctx.connection not in worlds:
        make = ctx.state.get("world")
        if make is None:
            worlds[ctx.connection] = world_module.World(
                ctx.settings, _demo_characters(ctx.state),
                replies=ctx.state.get("replies", ()))
        else:
            worlds[ctx.connection] = make(ctx.settings, _demo_characters(ctx.state))
        worlds[ctx.connection].owners.update(
            (o["object_id"], dict(o)) for o in ctx.state.get("owners", ()))
    return worlds[ctx.connection]


def demo_game(ctx, r):
    """Accepts a join that carries the shared check values, then sends the character, its items
    and the world around it, and answers motion and object requests (see world.py), the side
    menu's, the friends' and the crafting requests. Every scenario's game server answers with
    these first and adds its own."""
    import crafting
    import friends
    import side_menu
    return [send(name, fields) for name, fields in _demo_world(ctx).answer(
        r.name, r.fields, r.sub_type)] + side_menu.replies(ctx, r) + friends.replies(ctx, r) + \
        crafting.replies(ctx, r)


def demo_scenario(settings, replies=(), world=None):
    """The demo account and world; replies, when given, script the motion replies (see
    world.py); world, when given, makes each connection's world from the settings and the
    characters instead of the demo town."""
    state = {"replies": list(replies)}
    if world is not None:
        state["world"] = world
    return Scenario(login_rest=[serve(demo_login)], game_rest=[serve(demo_game)], state=state)


# --- Client messages: every message the game server receives must decode whole ----------------

def check_client_message(ctx, r):
    """Fails the scenario for a message this server cannot decode, or whose length is not the
    exact length of its layout."""
    if r.frame.too_long or r.name is None or r.msg_id is None:
        raise ScenarioFailure(f"undecoded message {r.describe()}")
    if r.msg_id == m.MSG_CHAT:
        if "text" not in r.fields:
            raise ScenarioFailure(f"chat line without its terminated text: {r.describe()}")
        return []
    wanted = m.expected_size(r.msg_id, r.sub_type, len(r.body))
    if wanted is None or wanted != len(r.body):
        raise ScenarioFailure(f"{r.name}: {len(r.body)} bytes, its layout has {wanted}")
    return []


def client_messages_scenario(settings):
    """One game connection that takes client messages until the client closes; run with
    --record to keep what arrived."""
    return Scenario(game=[[serve(check_client_message)]])


def notifications_scenario(settings):
    """The demo world, then every notification (see notifications.py)."""
    import notifications
    return notifications.scenario(settings)


SCENARIOS = {"demo": demo_scenario, "client_messages": client_messages_scenario,
             "notifications": notifications_scenario, "guild": guild_scenario}


def load_scenario(name_or_path, settings):
    if name_or_path in SCENARIOS:
        return SCENARIOS[name_or_path](settings)
    path = pathlib.Path(name_or_path)
    if not path.is_file():
        raise SystemExit(f"no scenario named {name_or_path!r} (built in: {', '.join(SCENARIOS)})")
    namespace = runpy.run_path(str(path))
    if "scenario" in namespace:
        return namespace["scenario"](settings)
    if "SCENARIO" in namespace:
        return namespace["SCENARIO"]
    raise SystemExit(f"{path} defines neither scenario(settings) nor SCENARIO")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Scripted login and game test server.")
    parser.add_argument("--scenario", required=True, help="a built-in name or a .py file")
    parser.add_argument("--login-port", type=int, default=None,
                        help="0 picks a free port (default: the login port of the settings)")
    parser.add_argument("--game-port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--settings", help="a settings file over config/defaults.cfg")
    parser.add_argument("--record", help="append every received message as a JSON line here")
    parser.add_argument("--timeout", type=float, help="give up after this many seconds")
    parser.add_argument("--quiet", action="store_true", help="no log on standard error")
    args = parser.parse_args(argv)

    settings = settings_module.load(args.settings)
    scenario = load_scenario(args.scenario, settings)
    record_file = open(args.record, "a", encoding="utf-8") if args.record else None

    def write_record(entry):
        record_file.write(json.dumps(entry) + "\n")
        record_file.flush()

    def log(text):
        print(f"{time.strftime('%H:%M:%S')} {text}", file=sys.stderr, flush=True)

    server = ScriptedServer(
        scenario, settings,
        settings.login_server_port if args.login_port is None else args.login_port,
        args.game_port, None if args.quiet else log, write_record if record_file else None)
    try:
        server.start()
    except OSError as error:
        # A port in use (or not ours to take): one line, not a trace, for the scripts that
        # start the server and try another port.
        server.stop()
        print(f"server.py: cannot listen on {HOST}: {error.strerror}", file=sys.stderr)
        return 1
    print(f"login-port {server.login_port}", flush=True)
    print(f"game-port {server.game_port}", flush=True)
    try:
        finished = server.wait(args.timeout)
    except KeyboardInterrupt:
        finished = False
    server.stop()
    if record_file:
        record_file.close()
    if not finished and args.timeout is not None:
        server.failures.append(f"the scenario did not end within {args.timeout} s")
    for failure in server.failures:
        print(f"failed: {failure}", flush=True)
    print("scenario passed" if finished and not server.failures else "scenario failed",
          flush=True)
    return 0 if finished and not server.failures else 1


if __name__ == "__main__":
    sys.exit(main())
