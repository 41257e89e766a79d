"""Writes the seed corpus of the login reply fuzz harness (fuzz/corpus/login_reply/): every
reply code of the login server, the character lists in both record forms and with counts past
the slots or the message, the hand-over and the refusals, made with the test server's message
builders.

Usage: python3 fuzz/login_reply_seeds.py
"""

import pathlib
import shutil
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "server"))

import messages as m  # noqa: E402

OUT = ROOT / "fuzz" / "corpus" / "login_reply"
VERSION = (111111111, 333333333, 111111111)  # the client's default version triple


def hero(n, form=1):
    return {"name": f"Hero{n}", "form": form, "gender": 1 + n % 2, "level": 10 + n,
            "experience": 1000 * n, "map": "town"}


def seeds():
    for name in sorted(m.BARE_REPLIES):
        yield f"{name.lower()}.bin", m.build(name, msg_id=0x12345678)
    yield "blocked.bin", m.build("BLOCKED", year=2027, month=3, day=9)
    yield "blocked_short.bin", m.build("BLOCKED", year=2027)[:10]
    for reason in (0, 1, 7, 8):
        yield f"enter_refused_{reason}.bin", m.build("MSG_ENTER_GAME_REFUSED", reason=reason)
    yield "enter_refused_empty.bin", m.build("MSG_ENTER_GAME_REFUSED")[:6]
    yield "enter_granted.bin", m.build("MSG_ENTER_GAME_GRANTED", address="127.0.0.1",
                                       port=9736, kept=bytes(range(20)))
    yield "enter_granted_bad_address.bin", m.build("MSG_ENTER_GAME_GRANTED",
                                                   address="127.0.0.256", port=9736)
    yield "enter_granted_long_address.bin", m.build("MSG_ENTER_GAME_GRANTED",
                                                    address="1234567890123456", port=1)

    four = [hero(n) for n in range(4)]
    yield "login_list_4.bin", m.build("CHARACTER_LIST", characters=four, version=VERSION)
    yield "login_list_0.bin", m.build("CHARACTER_LIST", version=VERSION)
    yield "login_list_old_version.bin", m.build("CHARACTER_LIST", characters=four[:2])
    yield "login_list_5.bin", m.build("CHARACTER_LIST", characters=four + [hero(4)],
                                      version=VERSION)
    yield "login_list_short_forms.bin", m.build(
        "CHARACTER_LIST", characters=[hero(0, form=0), hero(1), hero(2, form=0)], version=VERSION)
    yield "login_list_count_past_message.bin", m.build("CHARACTER_LIST", characters=four[:1],
                                                       version=VERSION, count=4)
    yield "login_list_count_negative.bin", m.build("CHARACTER_LIST", characters=four,
                                                   version=VERSION, count=-1)
    yield "login_list_cut_record.bin", m.build("CHARACTER_LIST", characters=four[:2],
                                               version=VERSION)[:-40]
    yield "login_list_no_count.bin", m.build("CHARACTER_LIST", version=VERSION)[:31]
    # Names that fill their field: the stored copies must still end.
    full = [dict(hero(n), name="ABCDEFGHIJ", map="MAPNAMEXYZ") for n in range(4)]
    yield "login_list_full_names.bin", m.build("CHARACTER_LIST", characters=full,
                                               version=VERSION)
    yield "created_list_3.bin", m.build("MSG_CHARACTER_CREATED", characters=four[:3])
    yield "created_list_count_127.bin", m.build("MSG_CHARACTER_CREATED", characters=four,
                                                count=127)
    yield "deleted_list_1.bin", m.build("MSG_CHARACTER_DELETED", characters=four[:1])
    yield "deleted_list_empty.bin", m.build("MSG_CHARACTER_DELETED")
    yield "unknown_code.bin", struct.pack("<IH", 0x12345678, 0x1234) + bytes(8)
    yield "header_only_cut.bin", struct.pack("<IH", 0, m.CMD_CONFIRM)[:5]


def write(out, items):
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name, data in items:
        (out / name).write_bytes(data)


def main():
    write(OUT, seeds())
    return 0


if __name__ == "__main__":
    sys.exit(main())
