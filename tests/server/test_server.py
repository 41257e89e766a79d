"""Drives the scripted servers with a tiny client built on the codec: scripted exchanges, chunked
sends, failures and what the log shows of them, the demo from login to world entry, the command
line, and the settings files."""

import json
import pathlib
import socket
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import codec  # noqa: E402
import messages as m  # noqa: E402
import settings  # noqa: E402
from server import (Scenario, ScriptedServer, close, expect, expect_close, send,  # noqa: E402
                    send_raw, serve, stall)

SETTINGS = settings.load()
KEY = SETTINGS.scramble_key
PASSWORD = "s3cr3tpw"
TIMEOUT = 10


class Client:
    """One connection of the client: framed, scrambled requests and whole replies."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
        self.reader = codec.FrameReader(KEY)
        self.frames = []

    def send(self, body, key_byte=0x21, chunk=None):
        data = codec.encode_frame(body, KEY, key_byte)
        for at in range(0, len(data), chunk or len(data)):
            self.sock.sendall(data[at:at + (chunk or len(data))])

    def receive(self):
        while not self.frames:
            data = self.sock.recv(65536)
            if not data:
                raise EOFError("the server closed")
            self.frames += self.reader.feed(data)
        return self.frames.pop(0).body

    def closed_by_peer(self):
        return self.sock.recv(1) == b""

    def close(self):
        self.sock.close()


def login_request(account="demo", password=PASSWORD):
    return m.ACCOUNT_LOGIN.build(account=account, password=password, world="RUV")


def run(scenario):
    log = []
    return ScriptedServer(scenario, SETTINGS, log=log.append), log


class ScriptTest(unittest.TestCase):
    def test_account_login_gets_the_character_list_of_the_scenario(self):
        characters = [{"name": "Aldric", "level": 12}, {"name": "Gone", "form": 0}]
        for chunks in (None, 1, [1, 2, 9]):
            with self.subTest(chunks=chunks):
                server, log = run(Scenario(login=[[
                    expect("MSG_ACCOUNT_LOGIN", {"account": "demo", "password": PASSWORD,
                                                 "world": lambda w: w == "RUV"}),
                    send("CHARACTER_LIST", {"characters": characters,
                                            "version": lambda ctx: ctx.settings.client_version},
                         chunks=chunks, gap=0.001),
                    expect_close(),
                ]]))
                with server:
                    client = Client(server.login_port)
                    client.send(login_request(), chunk=chunks if isinstance(chunks, int) else None)
                    reply = client.receive()
                    client.close()
                    self.assertTrue(server.wait(TIMEOUT))
                self.assertEqual(server.failures, [])
                msg_id, code = codec.read_message_header(reply)
                self.assertEqual((msg_id, code), (m.MSG_ACCOUNT_LOGIN, m.CMD_CONFIRM))
                parsed = m.parse_character_list_reply(reply)
                self.assertEqual(parsed["version"], SETTINGS.client_version)
                self.assertEqual([c["name"] for c in parsed["characters"]], ["Aldric", "Gone"])
                (received,) = server.messages("login")
                self.assertEqual((received.name, received.fields["password"]),
                                 ("MSG_ACCOUNT_LOGIN", PASSWORD))
                self.assertFalse(any(PASSWORD in line for line in log))

    def test_mismatches_fail_the_scenario_without_showing_a_password(self):
        # name -> (expect step, what the client sends, a text the failure names)
        cases = {
            "wrong password": (expect("MSG_ACCOUNT_LOGIN", {"password": "other"}),
                               login_request(), "'password'"),
            "wrong message": (expect("MSG_CREATE_ACCOUNT"), login_request(), "MSG_ACCOUNT_LOGIN"),
            "wrong key byte": (expect("MSG_ACCOUNT_LOGIN", key_byte=0x6B), login_request(),
                               "key byte"),
            "failed check": (expect(check=lambda r: r.fields["account"] == "x"),
                             login_request(), "check"),
            "nothing in time": (expect("MSG_ACCOUNT_LOGIN", timeout=0.2), None, "nothing"),
        }
        for name, (step, request, named) in cases.items():
            with self.subTest(name):
                server, log = run(Scenario(login=[[step]]))
                with server:
                    client = Client(server.login_port)
                    if request:
                        client.send(request)
                    self.assertTrue(server.wait(TIMEOUT))
                    client.close()
                self.assertEqual(len(server.failures), 1)
                self.assertIn(named, server.failures[0])
                self.assertFalse(any(PASSWORD in line for line in log + server.failures))

    def test_raw_bytes_stall_and_close(self):
        raw = codec.encode_frame(m.build("MSG_ENTER_GAME_REFUSED", reason=3), KEY, 7)
        server, _ = run(Scenario(login=[[
            expect("MSG_ACCOUNT_LOGIN"), send_raw(raw, chunks=1, gap=0.001), stall(0.05), close()]]))
        with server:
            client = Client(server.login_port)
            client.send(login_request())
            reply = client.receive()
            self.assertTrue(client.closed_by_peer())
            client.close()
            self.assertTrue(server.wait(TIMEOUT))
        self.assertEqual(server.failures, [])
        self.assertEqual(reply, bytes(4) + b"\x09\xFB\x03")

    def test_a_connection_the_scenario_does_not_expect_is_a_failure(self):
        server, _ = run(Scenario(login=[[expect_close()]]))
        with server:
            Client(server.login_port).close()
            self.assertTrue(server.wait(TIMEOUT))
            extra = Client(server.login_port)
            self.assertTrue(extra.closed_by_peer())
            extra.close()
        self.assertEqual(len(server.failures), 1)
        self.assertIn("does not expect", server.failures[0])


class DemoTest(unittest.TestCase):
    def exchange(self, port, body):
        client = Client(port)
        client.send(body)
        reply = client.receive()
        client.close()
        return reply

    def test_from_login_to_world_entry(self):
        server, log = run(Scenario(login_rest=[serve(__import__("server").demo_login)],
                                   game_rest=[serve(__import__("server").demo_game)]))
        with server:
            port = server.login_port
            listed = m.parse_character_list_reply(self.exchange(port, login_request()))
            names = [c["name"] for c in listed["characters"]]
            self.assertEqual(listed["version"], SETTINGS.client_version)

            created = self.exchange(port, m.CREATE_CHARACTER.build(
                name="Nova", account="demo", password=PASSWORD, world="RUV", gender=2, skin=3,
                hair_style=4, strength=14, vitality=14, dexterity=14, intelligence=10, magic=10,
                charisma=8))
            self.assertEqual(codec.read_message_header(created)[1], m.MSG_CHARACTER_CREATED)
            self.assertEqual([c["name"] for c in m.parse_character_list_reply(created)["characters"]],
                             names + ["Nova"])
            taken = self.exchange(port, m.CREATE_CHARACTER.build(name="Nova"))
            self.assertEqual(codec.read_message_header(taken)[1], m.MSG_CHARACTER_NAME_TAKEN)

            deleted = self.exchange(port, m.DELETE_CHARACTER.build(sub_type=1, name=names[0]))
            self.assertEqual([c["name"] for c in m.parse_character_list_reply(deleted)["characters"]],
                             names[1:] + ["Nova"])

            granted = self.exchange(port, m.ENTER_GAME.build(
                sub_type=m.MSG_ENTER_GAME_NORMAL, name="Nova", account="demo", password=PASSWORD))
            fields = m.ENTER_GAME_GRANTED.parse(granted)
            self.assertEqual((fields["address"], fields["port"]), ("127.0.0.1", server.game_port))

            game = Client(server.game_port)
            join = dict(check1=SETTINGS.join_check_value_1, check2=SETTINGS.join_check_value_2,
                        name="Nova", account="demo", password=PASSWORD,
                        screen_mode=m.SCREEN_MODE_800X600)
            game.send(m.PLAYER_JOIN.build(**join), key_byte=SETTINGS.join_key_byte)
            self.assertEqual(codec.read_message_header(game.receive()),
                             (m.MSG_PLAYER_JOIN_RESULT, m.CMD_CONFIRM))
            game.send(m.WORLD_REQUEST.build(**join), key_byte=SETTINGS.join_key_byte)
            character, items, world = game.receive(), game.receive(), game.receive()
            game.close()
        self.assertEqual(codec.read_message_header(character)[0], m.MSG_PLAYER_CHARACTER)
        self.assertEqual(m.PLAYER_CHARACTER.parse(character)["strength"], 14)
        self.assertEqual(codec.read_message_header(items)[0], m.MSG_PLAYER_ITEMS)
        self.assertEqual(m.WORLD_DATA.parse(world)["owner_type"], 6)  # female, skin 3
        self.assertEqual(server.failures, [])
        self.assertFalse(any(PASSWORD in line for line in log))

        # A join with other check values is refused.
        server, _ = run(Scenario(game=[[serve(__import__("server").demo_game)]]))
        with server:
            game = Client(server.game_port)
            game.send(m.PLAYER_JOIN.build(check1=1, check2=2))
            self.assertEqual(codec.read_message_header(game.receive())[1], m.CMD_REJECT)
            game.close()


class CommandLineTest(unittest.TestCase):
    def test_scenario_file_ports_record_and_exit_code(self):
        scenario = textwrap.dedent("""
            from server import Scenario, expect, send, expect_close
            def scenario(settings):
                return Scenario(login=[[
                    expect("MSG_ACCOUNT_LOGIN", {"account": "demo"}),
                    send("MSG_ENTER_GAME_GRANTED",
                         {"address": "127.0.0.1", "port": lambda ctx: ctx.game_port}),
                    expect_close()]])
            """)
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "grant.py"
            path.write_text(scenario)
            record = pathlib.Path(folder) / "record.jsonl"
            process = subprocess.Popen(
                [sys.executable, "-B", str(HERE / "server.py"), "--scenario", str(path),
                 "--login-port", "0", "--record", str(record), "--timeout", "20"],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                login_port = int(process.stdout.readline().split()[1])
                game_port = int(process.stdout.readline().split()[1])
                client = Client(login_port)
                client.send(login_request())
                granted = m.ENTER_GAME_GRANTED.parse(client.receive())
                client.close()
                out, err = process.communicate(timeout=TIMEOUT)
            finally:
                process.kill()
                process.wait()
            self.assertEqual(process.returncode, 0, out + err)
            self.assertIn("scenario passed", out)
            self.assertEqual(granted["port"], game_port)
            self.assertNotIn(PASSWORD, err)
            (entry,) = [json.loads(line) for line in record.read_text().splitlines()]
            self.assertEqual((entry["server"], entry["name"], entry["fields"]["account"]),
                             ("login", "MSG_ACCOUNT_LOGIN", "demo"))
            self.assertEqual(entry["fields"]["password"], "***")
            self.assertNotIn(PASSWORD.encode().hex(), entry["body"])


class SettingsTest(unittest.TestCase):
    def test_defaults(self):
        self.assertEqual((SETTINGS.login_server_address, SETTINGS.login_server_port),
                         ("127.0.0.1", 9735))
        self.assertEqual(len(KEY), 35)
        self.assertGreater(len(set(KEY)), 20)
        self.assertEqual(SETTINGS.client_version, (111111111, 333333333, 111111111))

    def test_override_file(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            self.assertEqual(settings.load_for_data_root(root), SETTINGS)
            (root / "client.cfg").write_text("# local server\nlogin_server_port = 12000\n"
                                             "join_check_value_1 = 0x10\n")
            local = settings.load_for_data_root(root)
            self.assertEqual((local.login_server_port, local.join_check_value_1), (12000, 16))
            self.assertEqual(local.scramble_key, KEY)

    def test_malformed_files(self):
        cases = {
            "no equals sign": "login_server_port 9735",
            "unknown key": "colour = blue",
            "set twice": "join_key_byte = 1\njoin_key_byte = 2",
            "short key": "scramble_key = 0011",
            "port out of range": "login_server_port = 70000",
            "byte out of range": "join_key_byte = 256",
            "address too long": "login_server_address = 1234567890123456",
        }
        for name, text in cases.items():
            with self.subTest(name):
                with self.assertRaisesRegex(ValueError, r"^x\.cfg:\d+: "):
                    settings.parse_text(text, "x.cfg")


if __name__ == "__main__":
    unittest.main()


class ClientMessagesScenarioTest(unittest.TestCase):
    """The scenario that takes client messages: whole, exactly sized messages pass; a message
    cut short, or one the server cannot decode, fails it."""

    def run_scenario(self, *bodies):
        from server import client_messages_scenario
        with ScriptedServer(client_messages_scenario(SETTINGS)) as server:
            client = Client(server.game_port)
            for body in bodies:
                client.send(body)
            client.close()
            self.assertTrue(server.wait(TIMEOUT))
            return server.failures

    def test_exact_messages_pass(self):
        item_position = m.FIXED["MSG_ITEM_POSITION"].build(bag_index=7, x=40, y=30)
        self.assertEqual(item_position.hex(), "46ac0000000007280" + "01e00")
        chat = (m.message_header(m.MSG_CHAT) + m.CHAT_HEAD.pack({"name": "Aldric", "channel": 1})
                + b"hi\0")
        self.assertEqual(self.run_scenario(item_position, chat), [])

    def test_short_or_unknown_messages_fail(self):
        cases = [("cut short", m.FIXED["MSG_ITEM_POSITION"].build()[:-1]),
                 ("chat without terminator", m.message_header(m.MSG_CHAT) + bytes(15) + b"hi"),
                 ("no message header", b"\x01\x02")]
        for name, body in cases:
            with self.subTest(name):
                self.assertEqual(len(self.run_scenario(body)), 1)
