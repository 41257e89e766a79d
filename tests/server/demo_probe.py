"""Feeds client messages to a scenario's game server without a socket and names what it
answers: for the tests of what the demo world answers."""

import pathlib
import struct
import types

import codec
import messages as m
import notifications
import server
import settings as settings_module

SETTINGS = settings_module.load()
SOURCE = pathlib.Path(__file__).resolve().parents[2]
NOTIFY_NAMES = {code: name for name, code in notifications.CODES.items()}
SERVER_NAMES = {msg_id: name for name, msg_id, _ in m.GAME_SERVER_MESSAGES}


def common(sub_type, value1=0, value2=0, value3=0, text=None, value4=0, dir=0):
    """A common command in the value form or, with a text, in the text form."""
    if sub_type in (m.CMD_SLATES_COMBINE, m.CMD_MIX_POTION):
        return m.COMMON_SLOTS.build(sub_type=sub_type, dir=dir, slots=bytes([255] * 6))
    if sub_type in (m.CMD_MANUFACTURE, m.CMD_CRAFT):
        return m.COMMON_NAMED_SLOTS.build(sub_type=sub_type, dir=dir, text=text or "",
                                          slots=bytes([255] * 6))
    if text is None:
        return m.COMMON_VALUES.build(sub_type=sub_type, dir=dir, value1=value1, value2=value2,
                                     value3=value3)
    return m.COMMON_TEXT.build(sub_type=sub_type, dir=dir, value1=value1, value2=value2,
                               value3=value3, text=text, value4=value4)


def motion_layout(msg_id, command=0, **fields):
    """A message of the motion layout (the motion request and the ids without a layout)."""
    return codec.message_header(msg_id, command) + m.MOTION_LAYOUT.pack(fields)


def chat(text):
    return codec.message_header(m.MSG_CHAT, 0) + m.CHAT_HEAD.pack({"name": "Aldric"}) + \
        text.encode("cp1252") + b"\0"


def request(msg_id, sub_type=0, **fields):
    """A client message of its own fixed layout."""
    return m.CLIENT_MESSAGES[msg_id].build(sub_type=sub_type or None, **fields)


def answer_names(body):
    """The name of a message the server sends: a notification by its code, another message by
    its id."""
    msg_id, code = codec.read_message_header(body)
    if msg_id == notifications.MSG_NOTIFY:
        return NOTIFY_NAMES.get(code, f"NOTIFY 0x{code:04X}")
    return SERVER_NAMES.get(msg_id, f"0x{msg_id:X}")


class Session:
    """One game connection of a scenario: its context, and what it answers each message."""

    def __init__(self, scenario):
        self.scenario = scenario
        self.ctx = types.SimpleNamespace(state=dict(scenario.state), connection=0,
                                         settings=SETTINGS, game_port=0, server=None)
        self.responder = scenario.game_rest[0].responder

    def bodies(self, body):
        """The whole messages the server answers the body with."""
        name, fields = m.parse_client(body)
        received = types.SimpleNamespace(name=name, fields=fields, body=body,
                                         sub_type=fields.get("sub_type"),
                                         msg_id=fields.get("msg_id"))
        out = []
        for step in self.responder(self.ctx, received) or ():
            if isinstance(step, server.Send):
                values = {k: v(self.ctx) if callable(v) else v for k, v in step.fields.items()}
                out.append(m.build(step.message, **values))
            else:
                data = step.data(self.ctx) if callable(step.data) else step.data
                reader = codec.FrameReader(SETTINGS.scramble_key)
                out += [frame.body for frame in reader.feed(bytes(data))]
        return out

    def names(self, body):
        return [answer_names(b) for b in self.bodies(body)]

    def enter(self, name="Aldric"):
        self.names(request(m.MSG_PLAYER_JOIN, name=name, account="demo1",
                           check1=SETTINGS.join_check_values[0],
                           check2=SETTINGS.join_check_values[1]))
        return self.names(request(m.MSG_WORLD_REQUEST, name=name,
                                  screen_mode=m.SCREEN_MODE_800X600))
