"""Checks what the test server's record holds, for the scripts that wait until a message the
client sent has reached the server instead of sleeping for a fixed time.

  python3 record_view.py holds RECORD.jsonl NAME [COUNT] [FIELD=VALUE...]
      passes when the record holds at least COUNT (default 1) messages named NAME whose fields
      have those values (a number in any form Python reads, e.g. sub_type=0xAC60, else a text)
"""

import json
import pathlib
import sys


def value(text):
    try:
        return int(text, 0)
    except ValueError:
        return text


def holds(path, name, count, wanted):
    record = pathlib.Path(path)
    lines = record.read_text(encoding="utf-8").splitlines() if record.exists() else []
    found = 0
    for line in lines:
        try:
            entry = json.loads(line)
        except json.JSONDecodeError:
            continue  # a line the server is still writing
        fields = entry.get("fields") or {}
        if entry.get("name") == name and all(fields.get(k) == v for k, v in wanted.items()):
            found += 1
    print(f"{name} {wanted}: {found} of {count}")
    return found >= count


def main(argv):
    if len(argv) < 3 or argv[0] != "holds":
        raise SystemExit(__doc__)
    rest = argv[3:]
    count = 1
    if rest and "=" not in rest[0]:
        count, rest = int(rest[0]), rest[1:]
    wanted = {}
    for pair in rest:
        field, _, text = pair.partition("=")
        wanted[field] = value(text)
    return 0 if holds(argv[1], argv[2], count, wanted) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
