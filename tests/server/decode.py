"""Decodes what a client wrote, captured without a server: the same frame reader, message
layouts and password masking as the scripted server's record.

  python3 tests/server/decode.py [--settings FILE] [--check] CAPTURE
  python3 tests/server/decode.py [--settings FILE] --serve

CAPTURE holds one line per connection, in the order they were made: the server's name ("login"
or "game") and every byte the client wrote on it, in hex. Each message goes to standard output
as the JSON line --record would write for it. With --check, a message that does not decode
whole, or whose length is not the length of its layout, prints "failed: ..." as the scripted
server does, and so does a connection that ends inside a frame. Exits with 1 after a failure.

With --serve, the decoder stays up for a test that decodes many captures, so that Python starts
once: it reads captures from standard input, each a line "capture" (or "capture check"), the
capture's lines and a line "end", and answers each with its output and a line "end", until its
input ends.
"""

import argparse
import json
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import codec  # noqa: E402
import messages as m  # noqa: E402
import server  # noqa: E402
import settings as settings_module  # noqa: E402


def decode_stream(name, number, data, key):
    """The messages of one connection, and the count of bytes left in an unfinished frame."""
    reader = codec.FrameReader(key)
    out = []
    for frame in reader.feed(data):
        parsed_name, fields = (None, {}) if frame.too_long else m.parse_client(frame.body)
        out.append(server.Received(name, number, time.time(), frame, parsed_name, fields))
    return out, reader.pending


def decode_capture(lines, key, check):
    """(record entries, failures) for the lines of a capture."""
    entries, failures, numbers = [], [], {}
    for line in lines:
        parts = line.split()
        if not parts:
            continue
        name = parts[0]
        data = bytes.fromhex(parts[1]) if len(parts) > 1 else b""
        number = numbers.get(name, 0)
        numbers[name] = number + 1
        received, pending = decode_stream(name, number, data, key)
        for r in received:
            entries.append(r.to_record())
            if check:
                try:
                    server.check_client_message(None, r)
                except server.ScenarioFailure as failure:
                    failures.append(f"{name}#{number} {failure}")
        if check and pending:
            failures.append(f"{name}#{number} ended with {pending} bytes of an unfinished frame")
    return entries, failures


def answer(lines, key, check):
    """The output lines for one capture."""
    entries, failures = decode_capture(lines, key, check)
    return [json.dumps(entry) for entry in entries] + [f"failed: {f}" for f in failures]


def serve(key, source, sink):
    """Answers the captures read from source until it ends (see --serve)."""
    lines, check = None, False
    for line in source:
        line = line.strip()
        if lines is None:
            if line.startswith("capture"):
                lines, check = [], line == "capture check"
            continue
        if line != "end":
            lines.append(line)
            continue
        try:
            out = answer(lines, key, check)
        except Exception as error:  # noqa: BLE001  (a bad capture fails its test, not the rest)
            out = [f"failed: the decoder could not read the capture: {error!r}"]
        sink.write("".join(o + "\n" for o in out) + "end\n")
        sink.flush()
        lines = None


def main(argv=None):
    parser = argparse.ArgumentParser(description="Decodes captured client bytes.")
    parser.add_argument("capture", nargs="?", help="lines of: server name, hex bytes")
    parser.add_argument("--settings", help="a settings file over config/defaults.cfg")
    parser.add_argument("--check", action="store_true", help="check every message's layout")
    parser.add_argument("--serve", action="store_true", help="decode captures from stdin")
    args = parser.parse_args(argv)
    key = settings_module.load(args.settings).scramble_key
    if args.serve:
        serve(key, sys.stdin, sys.stdout)
        return 0
    if args.capture is None:
        parser.error("a capture file, or --serve")
    with open(args.capture, encoding="ascii") as capture:
        entries, failures = decode_capture(capture.read().splitlines(), key, args.check)
    for entry in entries:
        print(json.dumps(entry))
    for failure in failures:
        print(f"failed: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
