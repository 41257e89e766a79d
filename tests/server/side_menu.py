"""What the test server sends for the side menu and the score dialogs: the six Top 15 lists, the
status values, event results, kill lines of both kinds, the Counter scores, the Deathmatch top
list, the news text and the event revival question, as whole messages or notification bodies
(from offset 6)."""

import struct

MSG_NOTIFY = 0xDC51
MSG_DEATHMATCH_TOP = 0xC83D
MSG_NEWS_TEXT = 0xDC48
MSG_SET_VALUE = 0xC91D
NOTIFY_TOP_LISTS = 0xDC49

TOWNS = (1, 2, 0)


def _name(text, width):
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def top_list_body(index):
    """List `index` (0..5): fifteen rows; the assassin list (3) has no town byte."""
    body = struct.pack("<b", index)
    for k in range(15):
        name = _name(f"Top{index}Row{k}", 11)
        count = 100 * (index + 1) - k
        if index == 3:
            body += name + struct.pack("<i", count)
        else:
            body += name + struct.pack("<Bi", TOWNS[k % 3], count)
    return body


def top_list_messages():
    """One NOTIFY_TOP_LISTS message per list, as the server answers MSG_TOP_LISTS_REQUEST."""
    return [struct.pack("<IH", MSG_NOTIFY, NOTIFY_TOP_LISTS) + top_list_body(i) for i in range(6)]


def deathmatch_top(rows):
    """MSG_DEATHMATCH_TOP with (name, kills, deaths) rows."""
    body = struct.pack("<IHh", MSG_DEATHMATCH_TOP, 0, len(rows))
    for name, kills, deaths in rows:
        body += _name(name, 12) + struct.pack("<ii", kills, deaths)
    return body


NOTIFY_BODIES = {
    "NOTIFY_TOP_LISTS": top_list_body(0),
    "NOTIFY_STATUS_DATA": struct.pack("<iiiiii", 1234, 56, 789, 3, 12, 7),
    "NOTIFY_STATUS_BONUS": struct.pack("<HHHBB", 40, 12, 9, 5, 6),
    "NOTIFY_STATUS_DEFENCE": struct.pack("<bbbbbbbbH", 20, 15, 3, 4, 25, 10, -1, 6, 8),
    "NOTIFY_EVENT_RESULTS": struct.pack("<bhhhb", 0, 4, 2, 1, 1),
    "NOTIFY_KILL_MESSAGE": b"Aldric killed Brute\0\x01",
    "NOTIFY_COUNTER_TOP_TEN": b"".join(
        _name(f"Counter{i}", 11) + struct.pack("<hhh", 40 - i, 10 - i, i) for i in range(10)),
    "NOTIFY_COUNTER_SCORE": struct.pack("<hhh", 35, 4, 2),
}

# A criminal kill line and the Deathmatch list, sent after the notifications' bodies.
EXTRA_MESSAGES = top_list_messages()[1:] + [
    struct.pack("<IH", MSG_NOTIFY, 0xDE06) + b"Brisa killed a criminal\0\x00",
    deathmatch_top([("Aldric", 12, 3), ("Brisa", 9, 5)]),
]


# The demo world's news: sent to a client that reports no news file (size 0).
NEWS_TEXT = ("$Demo news\n"
             "The test server's news page: the client stores it as its news file.\n")


def news_text():
    """MSG_NEWS_TEXT with the demo news, zero-terminated."""
    return struct.pack("<IH", MSG_NEWS_TEXT, 0) + NEWS_TEXT.encode("cp1252") + b"\0"


def set_value(key, value1=0, value2=0):
    """MSG_SET_VALUE: a 30-byte key text and two i32 values."""
    head = struct.pack("<IH", MSG_SET_VALUE, 0)
    return head + _name(key, 30) + struct.pack("<ii", value1, value2)


def _notify(name, body):
    import notifications
    return struct.pack("<IH", MSG_NOTIFY, notifications.CODES[name]) + body


def replies(ctx, r):
    """Raw frames answering the side menu's requests in the demo world: the six lists for
    MSG_TOP_LISTS_REQUEST, the three status notices for MSG_STATUS_REQUEST and the Deathmatch
    list for the chat command "/reqtopdm", the news text to a client without a news file,
    and the "/revive" value (the event revival question) for the chat line "event revive"."""
    import codec
    import server

    messages = []
    if r.name == "MSG_TOP_LISTS_REQUEST":
        messages = top_list_messages()
    elif r.name == "MSG_STATUS_REQUEST":
        messages = [_notify(n, NOTIFY_BODIES[n])
                    for n in ("NOTIFY_STATUS_DATA", "NOTIFY_STATUS_BONUS", "NOTIFY_STATUS_DEFENCE")]
    elif r.name == "MSG_CHAT" and r.fields.get("text") in ("/reqtopdm", b"/reqtopdm"):
        messages = [deathmatch_top([("Aldric", 12, 3), ("Brisa", 9, 5)])]
    elif r.name == "MSG_CHAT" and r.fields.get("text") in ("event revive", b"event revive"):
        messages = [set_value("/revive")]
    elif r.name == "MSG_NEWS_FILE_SIZE" and r.fields.get("size") == 0:
        messages = [news_text()]
    return [server.send_raw(codec.encode_frame(message, ctx.settings.scramble_key, 1))
            for message in messages]
